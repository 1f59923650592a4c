// Tests of the reader of the reference species lists.
#include <gtest/gtest.h>

#include <sstream>

#include "core/GeneralRead_routines.hpp"
#include "modelfiles/ModelFilesTestSupport.hpp"
#include "modelfiles/SpeciesRead_routines.hpp"
#include "species/Species_reference.hpp"
#include "support/ReferenceSpeciesFixture.hpp"

using namespace ModelFilesTest;
using Species_reference::ReferenceSpecies;
using SpeciesRead_routines::ReadSpeciesLists;

namespace {

//! Entry lines of n generated ions "C1", "C2", ... (five a line), charge 1 and molar mass i.
std::string ionLines(const std::string& prefix, int n, bool lCharged) {
  // For n = 6 with charges and prefix "C" the text is "C1 1 1.5  C2 1 2.5" and so on up to C5 on
  // one line, then "C6 1 6.5" on a second. Without charges an entry is just symbol and molar mass,
  // the form the reader takes for neutral species.
  std::ostringstream s;
  for (int i = 1; i <= n; ++i) {
    s << prefix << i << ' ';
    if (lCharged) s << 1 << ' ';
    // The line breaks after every fifth entry and after the last one. A last entry that is also a
    // fifth gets a single break, so n = 5 gives one line and no blank line that would shift the
    // line counts the tests check.
    s << i << ".5" << (i % 5 == 0 || i == n ? "\n" : "  ");
  }
  return s.str();
}

std::string section(int iSection, const std::string& countLine, const std::string& entries) {
  // Nothing is put between entries and END, so entries must be empty or finish with a newline;
  // otherwise END would be glued to the last entry. A section takes three lines plus its entry
  // lines.
  return "BEGIN " + std::to_string(iSection) + "\n" + countLine + "\n" + entries + "END\n";
}

//! A file of the three lists of nc, na, nn generated species.
std::string lists(int nc, int na, int nn) {
  // The reader insists on the order 10, 11, 12; the fault case that starts with section 11 shows
  // it stopping on any other first section.
  return section(10, "Cations: " + std::to_string(nc), ionLines("C", nc, true)) +
         section(11, "Anions: " + std::to_string(na), ionLines("A", na, true)) +
         section(12, "Neutrals: " + std::to_string(nn), ionLines("N", nn, false));
}

const std::string twoLists = section(10, "n: 1", "NA 1 22.98977\n") + section(11, "n: 1", "CL 1 35.453\n");

TEST(ReadSpeciesLists, ReadsTheCatalogueLists) {
  TestSupport::ScratchDir dir;
  openFile(dir, "Pitzer.par", TestSupport::readFile(TestSupport::fixture("catalogue/reference_species.par")));
  // Starting from 99 shows that the reader restarts the line count itself, since 29 is expected at
  // the end.
  int64 LineNo = 99;
  ReadSpeciesLists(LineNo, unit);
  EXPECT_EQ(Species_reference::nRefCations, 28);
  EXPECT_EQ(Species_reference::nRefAnions, 17);
  EXPECT_EQ(Species_reference::nRefNeutrals, 17);
  // The arrays are sized to the count given in the file, with no spare elements.
  EXPECT_EQ(Species_reference::RefCations.extent(), 28);
  EXPECT_EQ(Species_reference::RefAnions.extent(), 17);
  EXPECT_EQ(Species_reference::RefNeutrals.extent(), 17);
  // Entries at the start, middle and end of lines, the widest symbol, and the short last lines.
  struct Entry {
    int type;
    // Both type and i count from 1: type picks cations, anions or neutrals, and i is the position
    // in that list.
    int64 i;
    const char* Name;
    int64 Charge;
    const char* MolarMass;
  };
  // With five entries a line, CA at 5 ends the first cation line and SR at 6 opens the second. The
  // 28 cations leave three entries for their last line, and the 17 anions and 17 neutrals leave
  // two each, which is why ZNOH, SIOOH3 and ZNOH2 are checked.
  const Entry table[] = {{1, 1, "H", 1, "1.00794"},          {1, 5, "CA", 2, "40.078"},
                         {1, 6, "SR", 2, "87.62"},           {1, 18, "CU[2]HCO3", 1, "124.56284"},
                         {1, 12, "AL", 3, "26.981538"},      {1, 28, "ZNOH", 1, "82.41634"},
                         {2, 1, "CL", 1, "35.453"},          {2, 10, "PO4", 3, "94.971361"},
                         {2, 17, "SIOOH3", 1, "95.10692"},   {3, 1, "TRIS", 0, "121.13504"},
                         {3, 8, "SRCO3", 0, "147.6289"},     {3, 17, "ZNOH2", 0, "99.42368"}};
  const Array1<ReferenceSpecies>* lists[3] = {&Species_reference::RefCations, &Species_reference::RefAnions,
                                              &Species_reference::RefNeutrals};
  for (const Entry& e : table) {
    SCOPED_TRACE(e.Name);
    const ReferenceSpecies& r = (*lists[e.type - 1])(e.i);
    EXPECT_EQ(r.Name, e.Name);
    EXPECT_EQ(r.Charge, e.Charge);
    // The stored reference number has to equal the element's own position in its list.
    EXPECT_EQ(r.iSpeciesRef, e.i);
    // The expected value is parsed from the same decimal text as in the file and compared bit for
    // bit, so no rounding tolerance hides a different conversion.
    EXPECT_BIT_EQ(r.MolarMass, Real::parse(e.MolarMass));
  }
  // Anion charges stay magnitudes; neutral charges are 0.
  EXPECT_EQ(Species_reference::RefAnions(2).Name, "SO4");
  EXPECT_EQ(Species_reference::RefAnions(2).Charge, 2);
  EXPECT_EQ(Species_reference::RefNeutrals(1).Charge, 0);
  // The file is left after the END of section 12: its line count ends there, and the next
  // significant line is the one after it.
  EXPECT_EQ(LineNo, 29);
  std::string next;
  // Reading on with the same unit and LineNo shows that the reader leaves the file open and has
  // not consumed the end-of-data marker.
  GeneralRead_routines::ReadLine(next, 750, LineNo, unit, "Pitzer.par");
  EXPECT_EQ(next, "FINISH");
}

// The loader the other tests use reads the fixture as the program does and renumbers what is left.
TEST(LoadReferenceSpecies, LeavesOutSymbolsAndNumbersTheRest) {
  // One symbol is a cation and the other a neutral species, so those two lists shrink by one each
  // (28 to 27, 17 to 16) while the anions stay at 17.
  TestSupport::LoadReferenceSpecies({"NA", "SRCO3"});
  EXPECT_EQ(Species_reference::nRefCations, 27);
  EXPECT_EQ(Species_reference::nRefAnions, 17);
  EXPECT_EQ(Species_reference::nRefNeutrals, 16);
  EXPECT_EQ(Species_reference::RefNeutrals.extent(), 16);
  EXPECT_EQ(Species_reference::RefCations(2).Name, "K");
  EXPECT_EQ(Species_reference::RefCations(2).iSpeciesRef, 2);
  // SRCO3 held position 8 in the full list, so CDOH2 moves up from 9 to 8, and its reference
  // number has to move with it. ZNOH2 likewise goes from 17 to 16.
  EXPECT_EQ(Species_reference::RefNeutrals(8).Name, "CDOH2");
  EXPECT_EQ(Species_reference::RefNeutrals(8).iSpeciesRef, 8);
  EXPECT_EQ(Species_reference::RefNeutrals(16).Name, "ZNOH2");
  // A second load replaces the lists.
  TestSupport::LoadReferenceSpecies();
  // SRCO3 is back at position 8, so the omissions of the first load do not carry over into the
  // next.
  EXPECT_EQ(Species_reference::nRefNeutrals, 17);
  EXPECT_EQ(Species_reference::RefNeutrals(8).Name, "SRCO3");
}

TEST(ReadSpeciesLists, ListSizesAndTheLinesTheyTake) {
  struct Case {
    // Number of neutral species. 5 just fills one entry line, 6 needs a second line for a single
    // entry, and 100 is the largest count the reader accepts, filling 20 lines. Section 12 then
    // takes 4, 5 and 23 lines.
    int n;
    int64 lastLineNo;  // line count after the END of section 12
  };
  // Sections 10 and 11 take 4 lines each with one entry line; section 12: head, count, its entry
  // lines and END.
  for (const Case c : {Case{5, 8 + 4}, Case{6, 8 + 5}, Case{100, 8 + 23}}) {
    SCOPED_TRACE(c.n);
    // The lists are shared state that outlives a pass of this loop, and CreatSpeciesStructure
    // stops the program when given an array that is already allocated. Each pass therefore has to
    // begin with all three released.
    for (Array1<ReferenceSpecies>* a : {&Species_reference::RefCations, &Species_reference::RefAnions,
                                        &Species_reference::RefNeutrals})
      if (a->allocated()) a->deallocate();
    TestSupport::ScratchDir dir;
    openFile(dir, "Pitzer.par", lists(1, 1, c.n));
    int64 LineNo = 0;
    ReadSpeciesLists(LineNo, unit);
    EXPECT_EQ(LineNo, c.lastLineNo);
    ASSERT_EQ(Species_reference::nRefNeutrals, c.n);
    ASSERT_EQ(Species_reference::RefNeutrals.extent(), c.n);
    // The last element shows that the final, possibly short, line was read in full: for n = 6 it
    // must be N6 with molar mass 6.5.
    const ReferenceSpecies& last = Species_reference::RefNeutrals(c.n);
    EXPECT_EQ(last.Name, "N" + std::to_string(c.n));
    EXPECT_EQ(last.iSpeciesRef, c.n);
    EXPECT_BIT_EQ(last.MolarMass, Real::parse(std::to_string(c.n) + ".5"));
  }
}

TEST(ReadSpeciesLists, FreeFormsOfCountAndEntryLines) {
  TestSupport::ScratchDir dir;
  // Text before ":" is free, text after the count is ignored, a sixth entry on a line of five is
  // ignored, symbols are upper-cased and cut to 12 characters, comments and blank lines count.
  openFile(dir, "Pitzer.par",
           "# reference lists\n\n"
           "BEGIN 10\nNUMBER OF CATIONS: 5 SPECIES\n"
           "na 1 22.98977 k 1 39.0983, mg 2 24.305  ca 2 40.078  sr 2 87.62  h 1 1.00794\n"
           "END\n"
           "BEGIN 11\n: 1\nABCDEFGHIJKLMNOP 1 35.453 ! a long name\nEND\n"
           "BEGIN 12\nx: 2\nCO2 44.0095 NH3 17.03052\nEND\n");
  int64 LineNo = 0;
  ReadSpeciesLists(LineNo, unit);
  EXPECT_EQ(LineNo, 14);
  ASSERT_EQ(Species_reference::nRefCations, 5);
  EXPECT_EQ(Species_reference::RefCations(1).Name, "NA");
  // MG comes third although a comma, not a blank, stands before it, so both work as separators.
  EXPECT_EQ(Species_reference::RefCations(3).Name, "MG");
  EXPECT_EQ(Species_reference::RefCations(3).Charge, 2);
  // SR is the fifth and last cation counted; the H entry after it on the same line is dropped
  // without an error.
  EXPECT_EQ(Species_reference::RefCations(5).Name, "SR");
  // The symbol in the file has 16 letters, of which the first 12 are kept; the trailing "!" text
  // is not taken as data.
  EXPECT_EQ(Species_reference::RefAnions(1).Name, "ABCDEFGHIJKL");
  EXPECT_EQ(Species_reference::RefNeutrals(2).Name, "NH3");
  // Neutral entries have two fields, so the reader supplies the charge of 0 itself.
  EXPECT_EQ(Species_reference::RefNeutrals(2).Charge, 0);
  EXPECT_BIT_EQ(Species_reference::RefNeutrals(2).MolarMass, Real::parse("17.03052"));
}

TEST(ReadSpeciesLists, RepeatedSymbolsAreKept) {
  TestSupport::ScratchDir dir;
  openFile(dir, "Pitzer.par",
           section(10, "n: 2", "NA 1 22.98977 NA 1 23\n") + section(11, "n: 1", "CL 1 35.453\n") +
               section(12, "n: 1", "CO2 44.0095\n"));
  int64 LineNo = 0;
  ReadSpeciesLists(LineNo, unit);
  // The reader neither merges nor rejects a repeated symbol: both entries count towards the 2
  // announced and keep their own positions.
  ASSERT_EQ(Species_reference::nRefCations, 2);
  EXPECT_EQ(Species_reference::RefCations(2).Name, "NA");
  int64 ref = 0;
  // Only the reference number is asked for, so null pointers stand in for the other two results.
  // The lookup gives the first match, which means the second NA can be reached by position but not
  // by name.
  Species_reference::getSpeciesPropByName(nullptr, nullptr, &ref, 1, "NA");
  EXPECT_EQ(ref, 1);
}

// One faulty input: a label for the failure trace, the whole text of the file, and the lines of
// the message expected when the reader stops.
struct FaultCase {
  const char* what;
  std::string file;
  std::vector<std::string> message;
};

TEST(ReadSpeciesLists, FaultsAndTheirMessages) {
  // The messages end with the offending line in quotes, padded to 50 characters. It appears in
  // upper case even where the file has lower case, because the reader converts a line before it
  // reports it.
  const std::string q = "\"";
  const std::vector<FaultCase> cases = {
      {"count 0", section(10, "Cations: 0", ""),
       {"Error: the number of cations that has been entered on line    2",
        "of file Pitzer.par is either less than zero or greater than", "the maximum allowed ( 100). This maximum is set",
        "internally. Stop in routine ReadSpeciesLists (module", "SpeciesRead_routines). The first  50 characters of the",
        "the line are shown below:", "", q + pad("CATIONS: 0", 50) + q}},
      {"count 101", twoLists + section(12, "N: 101", ""),
       {"Error: the number of neutral species that has been entered on line   10",
        "of file Pitzer.par is either less than zero or greater than", "the maximum allowed ( 100). This maximum is set",
        "internally. Stop in routine ReadSpeciesLists (module", "SpeciesRead_routines). The first  50 characters of the",
        "the line are shown below:", "", q + pad("N: 101", 50) + q}},
      {"no colon", "! comment\nBEGIN 10\nCations 44\n",
       {"Error: a semi-colon \":\" is expected on line    3 of file",
        "Pitzer.par (section   10), but has not been found. The number",
        "of species to be read follows the semi-colon. Stop in",
        "routine ReadSpeciesLists (module SpeciesRead_routines). The",
        "first  50 characters of the line are shown below:", "", q + pad("CATIONS 44", 50) + q}},
      {"nothing after the colon", "BEGIN 10\nCations:\n",
       {"Error: there has been an end-of-line error (IOSTAT =   -1)",
        "while trying to read the number of cations from line    2 of",
        "file Pitzer.par. Stop in routine ReadSpeciesLists (module",
        "SpeciesRead_routines). The first  50 characters of the", "line are shown below:", "",
        q + pad("CATIONS:", 50) + q}},
      {"first section 11", "BEGIN 11\n",
       {"Error: the section (  11) that starts on line    1 of",
        "file Pitzer.par appears to be out of order. Section number   10",
        "is expected. Stop in routine ReadSpeciesLists (module", "SpeciesRead_routines). The first  50 characters of the",
        "line are shown below:", "", q + pad("BEGIN 11", 50) + q}},
      {"four entries where five are due", section(10, "n: 5", "A 1 1 B 1 2 C 1 3 D 1 4\n"),
       {"Error: there has been an end-of-line error (IOSTAT =   -1)",
        "while trying to read cations names and properties from line", "   3 of file Pitzer.par. Stop in routine ReadList (module",
        "SpeciesRead_routines). The first  50 characters of the", "line are shown below:", "",
        q + pad("A 1 1 B 1 2 C 1 3 D 1 4", 50) + q}},
      {"neutral pairs read as ions", section(10, "n: 2", "CO2 44.0095 NH3 17.03052\n"),
       {"Error: there has been an error (IOSTAT = 5010) while",
        "trying to read cations names and properties from line    3", "of file Pitzer.par. Stop in routine ReadList (module",
        "SpeciesRead_routines). The first  50 characters of the", "line are shown below:", "",
        q + pad("CO2 44.0095 NH3 17.03052", 50) + q}},
      {"END right after the count", "BEGIN 10\nn: 3\nEND\n",
       {"Error: the non-blank, non-comment, line in section   10",
        "of file Pitzer.par (at line number     3)  does not appear to", "contain data. Stop in routine ReadList (module",
        "SpeciesRead_routines). The first  50 characters of the", "line are shown below:", "", q + pad("END", 50) + q}},
      {"an entry line too many", "BEGIN 10\nn: 1\nNA 1 22.98977\nK 1 39.0983\nEND\n",
       {"Error: failed to find the end section marker \"END\" for",
        "data section   10 in file Pitzer.par. This marker should be",
        "on the first non-blank, non-comment, line following the",
        "list of cations. Stop in routine ReadSpeciesLists (module",
        "SpeciesRead_routines). The first  50 characters of the", "line are shown below:", "",
        q + pad("K 1 39.0983", 50) + q}},
      {"a signed anion charge", section(10, "n: 1", "NA 1 22.98977\n") + section(11, "n: 2", "BR 1 79.904 CL -1 35.453\n"),
       {"Error: the charge (-1) given for the anion \"CL\" on line 7",
        "of file Pitzer.par is less than 1. Charges of cations, and",
        "of anions as magnitudes, must be whole numbers greater than",
        "zero. Stop in routine ReadList (module SpeciesRead_routines).",
        "The first 50 characters of the line are shown below:", "", q + pad("BR 1 79.904 CL -1 35.453", 50) + q}},
      {"a charge beyond the activity model's tables", section(10, "n: 2", "NA 1 22.98977 XX 11 100\n"),
       {"Error: the charge (11) given for the cation \"XX\" on line 3",
        "of file Pitzer.par is greater than 10, the largest charge",
        "magnitude that the activity model provides for. Stop in", "routine ReadList (module SpeciesRead_routines).",
        "The first 50 characters of the line are shown below:", "", q + pad("NA 1 22.98977 XX 11 100", 50) + q}},
      {"a charge of 65536", section(10, "n: 1", "NA 1 22.98977\n") + section(11, "n: 1", "CL 65536 35.453\n"),
       {"Error: the charge (65536) given for the anion \"CL\" on line 7",
        "of file Pitzer.par is greater than 10, the largest charge",
        "magnitude that the activity model provides for. Stop in", "routine ReadList (module SpeciesRead_routines).",
        "The first 50 characters of the line are shown below:", "", q + pad("CL 65536 35.453", 50) + q}},
      {"a molar mass of zero", section(10, "n: 1", "NA 1 0\n"),
       {"Error: the molar mass given for the cation \"NA\" on line 3",
        "of file Pitzer.par is  0.00000E+00 g/mol. A molar mass must be", "greater than zero. Stop in routine ReadList",
        "(module SpeciesRead_routines).", "The first 50 characters of the line are shown below:", "",
        q + pad("NA 1 0", 50) + q}},
      {"a negative molar mass of a neutral species", twoLists + section(12, "n: 2", "CO2 44.0095 NH3 -17.03052\n"),
       {"Error: the molar mass given for the neutral species \"NH3\" on line 11",
        "of file Pitzer.par is -1.70305E+01 g/mol. A molar mass must be", "greater than zero. Stop in routine ReadList",
        "(module SpeciesRead_routines).", "The first 50 characters of the line are shown below:", "",
        q + pad("CO2 44.0095 NH3 -17.03052", 50) + q}},
      {"FINISH instead of a list", twoLists + "FINISH\n",
       {"Error: the end-of-data marker has been found on line    9of file Pitzer.par while searching for the data section that",
        "contains the reference list of neutral species. Stop in routine",
        "ReadSpeciesLists (module SpeciesRead_routines)."}},
      {"end of file before the count", "BEGIN 10\n",
       {"Error: end-of-file encountered at line    2 of file Pitzer.par",
        "when trying to read a line of data (containing the number",
        "of species to be read within data section   10). Stop in",
        "routine ReadSpeciesLists (module SpeciesRead_routines)."}},
      {"end of file among the entries", "BEGIN 10\nn: 6\nA 1 1 B 1 2 C 1 3 D 1 4 E 1 5\n",
       {"Error: end-of-file encountered at line    4 of file Pitzer.par",
        "when trying to read a line of data (containing species and",
        "their properties) within data section   10. Stop", "in routine ReadList (module SpeciesRead_routines)."}},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The reader has to stop on every one of these files; a normal return would mean that a fault
    // went unnoticed.
    expectParFileStop(c.file, [](int64& LineNo) { ReadSpeciesLists(LineNo, unit); }, c.message);
  }
}

TEST(CreatSpeciesStructure, RefusesAListThatExists) {
  // The second call ends the process, so both run in a child and the test program lives on to
  // check the exit code and console text.
  const auto run = inChild([] {
    Array1<ReferenceSpecies> list;
    // The array starts unallocated, so this call succeeds and sets up the state that the next,
    // identical call must refuse.
    SpeciesRead_routines::CreatSpeciesStructure(list, 3, "anions");
    SpeciesRead_routines::CreatSpeciesStructure(list, 3, "anions");
  });
  EXPECT_EQ(run.exitCode, 1);
  // The label passed as third argument, here "anions", is what the message uses to name the list.
  EXPECT_EQ(run.console, message({"Error: the structure for the anions is already allocated.",
                                  "This should not occur. Stop in routine CreatSpeciesStructure",
                                  "(module Speciesread_routines)."}));
}

} // namespace
