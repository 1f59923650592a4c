// Tests of the master-file reader and of the interpretation of the master lines.
#include <gtest/gtest.h>

#include "core/CreateArray_routines.hpp"
#include "modelfiles/MasterRead_routines.hpp"
#include "modelfiles/ModelFilesTestSupport.hpp"
#include "modelfiles/SpeciesRead_routines.hpp"
#include "species/Tessel_related.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamEquations_reference.hpp"
#include "params/ParamModels_reference.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/ReactionEquations_Reference.hpp"

using namespace ModelFilesTest;
using namespace MasterRead_routines;
using namespace Tessel_related;

namespace {

const std::string q = "\"";

//! Heads of sections 1 to 11 with the given data lines (empty: none), then section 12.
std::string masterFile(const std::vector<std::string>& data, const std::vector<std::string>& last,
                       const std::string& tail = "FINISH\n") {
  std::string s;
  for (size_t k = 0; k < 11; ++k) {
    s += "BEGIN " + std::to_string(k + 1) + "\n";
    // An empty or absent entry writes the head alone, not a blank line, so it adds nothing to the
    // line count.
    if (k < data.size() && !data[k].empty()) s += data[k] + "\n";
  }
  s += "BEGIN 12\n";
  for (const std::string& l : last) s += l + "\n";
  return s + tail;
}

// Section 12 must hold 24 lines, as many as there are parameter types. A name with nothing after
// its colon asks for no equation, which makes this the neutral filling.
std::vector<std::string> emptyLast() { return std::vector<std::string>(24, "BC(CA):"); }

void readMaster(const TestSupport::ScratchDir& dir, const std::string& content) {
  openFile(dir, "Pitzer.mst", content);
  ReadMasterFile(unit);
}

// The text mixes what the reader has to tolerate: heads in lower case or with a label after the
// number, blank lines, whole-line comments with # or !, and a remark behind data. FINISHED serves
// as the end marker as well as FINISH, and the text after it does no harm.
TEST(ReadMasterFile, KeepsTheDataLinesOfEverySection) {
  TestSupport::ScratchDir dir;
  std::vector<std::string> last = emptyLast();
  last[0] = "BEGIN 7";  // a head among the 24 lines is one of them
  last[23] = "NU(NAA): (CO2 NA NA 1)";
  readMaster(dir, "# master file\nbegin 1: counts\n2 1 0\n\nBEGIN 2\nna k  cl # remark\n! comment\n"
                  "BEGIN 3\nBEGIN 4\nNO\nBEGIN 5\nBEGIN 6\nBEGIN 7\nBEGIN 8\nBEGIN 9\nBEGIN 10\nBEGIN 11\nYes\n"
                  "BEGIN 12: equations\n" +
                      [&] {
                        std::string s;
                        for (const std::string& l : last) s += l + "\n";
                        return s;
                      }() +
                      "FINISHED\nanything after the end\n");
  // One element for each of sections 1 to 11 and one for each of the 24 lines of section 12 make
  // 35.
  EXPECT_EQ(BufferArray.extent(), 35);
  EXPECT_EQ(BufferArray(1), "2 1 0");
  // The line is stored in upper case and without its remark, but the two blanks between K and CL
  // stay.
  EXPECT_EQ(BufferArray(2), "NA K  CL");
  EXPECT_EQ(BufferArray(3), "");
  // A section without data still takes its element, so the index remains the section number and
  // the NO of section 4 is found at 4.
  EXPECT_EQ(BufferArray(4), "NO");
  EXPECT_EQ(BufferArray(11), "YES");
  // Line n of section 12 goes to element 11 + n: the first to 12, the twenty-fourth to 35. Within
  // these lines a section head is taken as plain data.
  EXPECT_EQ(BufferArray(12), "BEGIN 7");
  EXPECT_EQ(BufferArray(13), "BC(CA):");
  EXPECT_EQ(BufferArray(35), "NU(NAA): (CO2 NA NA 1)");
}

// A head followed directly by the next head is no fault in the reader. Whether a blank is
// acceptable is decided later, when AssignMasterData interprets the section.
TEST(ReadMasterFile, SectionsWithoutDataLinesStayBlank) {
  TestSupport::ScratchDir dir;
  readMaster(dir, masterFile({}, emptyLast()));
  for (int64 k = 1; k <= 11; ++k) EXPECT_EQ(BufferArray(k), "") << k;
}

TEST(ReadMasterFile, FaultsAndTheirMessages) {
  struct Case {
    const char* what;
    // A std::string, because the UTF-16 case contains zero bytes and must be given its length, 2
    // bytes of mark plus 8 characters of 2 bytes, 18 in all. Its literal is split after \xFE and
    // before the 1, since B would otherwise be read as a further hex digit and 1 as a further
    // octal digit.
    std::string file;
    std::vector<std::string> message;
  };
  const std::string line5 = "BEGIN 5";
  const std::vector<Case> cases = {
      {"FINISH before section 1", "\nFINISH now\n",
       {"Error: the end-of-data marker \"FINISH\" has been found on",
        "line 2 while searching for the first data section (no.",
        "1) in file Pitzer.mst. This should not occur. The first 75",
        "characters of the line are printed below. Stop in routine", "ReadMasterFile (module MasterRead_routines).", "",
        q + pad("FINISH NOW", 75) + q}},
      {"section 2 first", "BEGIN 2: species\n",
       {"Error: the start of data section 2 has been found on",
        "line 1 of file Pitzer.mst while searching for the first data",
        "section (no. 1). This should not occur. The first 75", "characters of the line are printed below. Stop in",
        "routine ReadMasterFile (module MasterRead_routines).", "", q + pad("BEGIN 2: SPECIES", 75) + q}},
      {"end of file in section 3", "BEGIN 1\n1 1 0\nBEGIN 2\nNA CL\nBEGIN 3\n",
       {"Error: end-of-file encountered at line 6 of file Pitzer.mst",
        "when trying to read a line of data within section 3.",
        "Stop in routine ReadMasterFile (module MasterRead_routines)."}},
      {"END line", "BEGIN 1\nEND\n",
       {"Error: an end-of-section marker \"END\" has been found on",
        "line 2 of file Pitzer.mst while searching for a line of data",
        "within section 1. This should not occur. The first 75", "characters of the line are shown below. Stop in routine",
        "ReadMasterFile (module MasterRead_routines).", "", q + pad("END", 75) + q}},
      {"FINISH in section 2", "BEGIN 1\nBEGIN 2\nFINISH\n",
       {"Error: the end-of-data marker \"FINISH\" has been found on line",
        "3 of file Pitzer.mst, where it is not expected. The end-of-data",
        "marker indicates that there are no more data in the file,",
        "and should occur only after the final data section (number ",
        "12). The first 75 characters of the line are shown", "below. Stop in routine ReadMasterFile (module",
        "MasterRead_routines).", "", q + pad("FINISH", 75) + q}},
      {"continuation line", "BEGIN 1\n1 1 0\n& 2\n",
       {"Error: the marker for a continuation line \"&\" has been",
        "found on line 3 of file Pitzer.mst, within data section",
        "1. Continuation lines are not permitted within this", "file. The first 75 characters of the line are shown",
        "below. Stop in routine ReadMasterFile (module", "MasterRead_routines).", "", q + pad("& 2", 75) + q}},
      {"two data lines in section 2", "BEGIN 1\n2 1 0\nBEGIN 2\nNA K\nCL\n",
       {"Error: line 5 of file Pitzer.mst appears to contain data,",
        "but this is not expected (the data have already been read",
        "from a previous line.) The current data section number is    2, and the value of the line type is 0. The first",
        "75 characters of the line are printed below. Stop in", "routine ReadMasterFile (module MasterRead_routines).",
        "", q + pad("CL", 75) + q}},
      {"saved with a byte-order mark", "\xEF\xBB\xBF" + masterFile({}, emptyLast()),
       {"Error: file Pitzer.mst begins with a byte-order mark (line 1).",
        "It must be saved as plain text (ASCII), without the mark.",
        "Stop in routine ReadLine (module GeneralRead_routines)."}},
      {"saved as UTF-16", std::string("\xFF\xFE" "B\0E\0G\0I\0N\0 \0" "1\0\n\0", 18),
       {"Error: file Pitzer.mst appears to be encoded as UTF-16 (line 1).",
        "It must be saved as plain text (ASCII) for it to be read.",
        "Stop in routine ReadLine (module GeneralRead_routines)."}},
      {"section 5 after 3", "BEGIN 1\nBEGIN 2\nbegin 3: model\n" + line5 + "\n",
       {"Error: the start of data section number 5 was found", "on line 4 of file Pitzer.mst, but section number 4",
        "was expected. The first 75 characters of the line", "are printed below. Stop in routine ReadMasterFile (module",
        "MasterRead_routines).", "", q + pad("BEGIN 5", 75) + q}},
      {"FINISH among the 24 lines", masterFile({}, {"BC(CA):", "FINISH"}),
       {"Error: the end-of-data marker has been found on line 14while reading data in section number 12 of file",
        "Pitzer.mst. This should not occur. Stop in routine", "ReadLastSection in module MasterRead_routines."}},
      {"end of file among the 24 lines", masterFile({}, {"BC(CA):"}, ""),
       {"Error: end-of-file encountered at line 14 of file Pitzer.mst",
        "when trying to read a line of data within section 12.",
        "Stop in routine ReadLastSection (module MasterRead_routines)."}},
      {"end of file after the 24 lines", masterFile({}, emptyLast(), ""),
       {"Error: end-of-file encountered at line 37 of file Pitzer.mst",
        "when trying to read a line of data within section 12.",
        "Stop in routine ReadLastSection (module MasterRead_routines)."}},
      {"a 25th line that is not FINISH", masterFile({}, emptyLast(), "MU(N3):\nFINISH\n"),
       {"Error: something other than the end-of-data marker (FINISH)",
        "has been found at the start of line 37, the first non-",
        "blank, non-comment, line following the last data section in",
        "file Pitzer.mst. Stop in routine ReadLastSection (module ", "MasterRead_routines). The first 50 characters of the",
        "line are shown below:", "", q + pad("MU(N3):", 50) + q}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::ScratchDir dir;
    // The read happens in a child because a fault ends the process; the directory is made outside
    // it and is new for each case.
    const auto run = inChild([&] { readMaster(dir, c.file); });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, message(c.message));
  }
  // A file that stops before its first head fails in the section search.
  TestSupport::ScratchDir dir;
  const auto run = inChild([&] { readMaster(dir, "# nothing\n"); });
  EXPECT_EQ(run.exitCode, 1);
  // This message belongs to the search for a section head, so just the name of that routine is
  // looked for, not the full text.
  EXPECT_NE(run.console.find("SectionStart"), std::string::npos);
}

// ----- interpretation ------------------------------------------------------------------------

//! The reference lists, the catalogue and the reaction equations, as the start-up has them
//! before the master data are interpreted; then the master lines.
void prepare(const std::vector<std::string>& lines) {
  {
    // The inner block limits the life of the directory: the catalogue is read and its unit closed
    // before the directory goes at the closing brace. The same unit number is then free for
    // another file.
    TestSupport::ScratchDir dir;
    openFile(dir, "Pitzer.par", TestSupport::readFile(TestSupport::fixture("catalogue/reference_species.par")));
    int64 LineNo = 0;
    SpeciesRead_routines::ReadSpeciesLists(LineNo, unit);
    IO::close(unit);
  }
  ParamEquations_reference::InitParamEqns();
  ReactionEquations_Reference::InitReactionEquations();
  // The array gets the layout ReadMasterFile leaves, 11 sections and then 24 lines, but the reader
  // itself is not run. Callers must therefore pass text as the reader would store it, in upper
  // case and without remarks.
  CreateArray_routines::CreateArray(BufferArray, "BufferArray", 750, 35);
  int64 iSection = 0;
  for (const std::string& l : lines) BufferArray(++iSection) = l;
  // Elements 12 to 35 that were not given need at least a name and a colon, because a line without
  // a colon stops the run when the last section is interpreted.
  for (int64 k = 12; k <= 35; ++k)
    if (BufferArray(k).empty()) BufferArray(k) = "BC(CA):";
}

// The counts divide the symbols in order: 2 2 1 takes NA and MG as cations, CL and SO4 as anions
// and CO2 as the neutral.
TEST(AssignMasterData, SpeciesWithTheirReferenceData) {
  prepare({"2 2 1", "NA MG CL SO4 CO2"});
  AssignMasterData();
  EXPECT_EQ(NC, 2);
  EXPECT_EQ(CatNames(2), "MG");
  // This is the position in the reference list, not in the system: MG is the second cation here
  // but the fourth of the catalogue. Reordering the catalogue fixture changes the value.
  EXPECT_EQ(iCatRef(2), 4);
  EXPECT_BIT_EQ(CatCHRG(2), 2.0Q);
  EXPECT_BIT_EQ(CatMolarMass(2), Real::parse("24.305"));
  EXPECT_EQ(AnNames(2), "SO4");
  EXPECT_EQ(iAnRef(2), 2);
  EXPECT_BIT_EQ(AnCHRG(2), 2.0Q);  // a magnitude
  EXPECT_EQ(iNeutRef(1), 3);
  EXPECT_BIT_EQ(NeutMolarMass(1), Real::parse("44.0095"));
  EXPECT_TRUE(IonsPresent);
  EXPECT_TRUE(NeutralsPresent);
  // Section 3 was left blank, which has the same effect on these two as model code 0.
  EXPECT_EQ(CalcSource.Params(1), "file");
  EXPECT_EQ(CalcSource.Params(2), "file");
}

// The codes fall into three groups: blank and 0 take both parts from the file, 1 to 4 select a
// built-in model, and -1 to -3 mark the first part, the second or both as the user's.
TEST(AssignMasterData, ModelCodes) {
  struct Case {
    const char* code;
    const char* p1;
    const char* p2;
    // The expected model number after the call; 99 stands for untouched, because a blank section 3
    // leaves the current model as it was while 0 sets it.
    int64 iModel;
  };
  for (const Case& c : {Case{"", "file", "file", 99}, Case{"0", "file", "file", 0}, Case{"1", "model", "model", 1},
                        Case{"2", "model", "model", 2}, Case{"3", "model", "model", 3}, Case{"4", "model", "model", 4},
                        Case{"-1", "user", "file", -1}, Case{"-2", "file", "user", -2}, Case{"-3", "user", "user", -3}}) {
    SCOPED_TRACE(c.code);
    // Each code runs in its own child so that the model number and the equation list left by one
    // do not reach the next. Checks inside a child cannot report to the parent's test, so each
    // failure stops with its own number, 2 to 5, which shows up as the exit code.
    const auto run = inChild([&] {
      prepare({"1 1 0", "NA CL", c.code});
      // A value that no code can produce, so that an assignment is told apart from none.
      ParamModels_reference::iCurrentModel = 99;
      // The test sets up model 4 by its own call, which has to come before the master data are
      // interpreted.
      if (std::string(c.code) == "4") ParamModels_reference::BuildParamModel4();
      AssignMasterData();
      if (CalcSource.Params(1) != c.p1 || CalcSource.Params(2) != c.p2) FatalStop_routines::PlainStop(2);
      if (ParamModels_reference::iCurrentModel != c.iModel) FatalStop_routines::PlainStop(3);
      // A built-in model brings its equations and reactions for the species present.
      const bool lModel = std::string(c.p1) == "model";
      if (lModel && (ParamEquations::nEquationList < 1 || ParamEquations::EquationList(1).iModel != c.iModel))
        FatalStop_routines::PlainStop(4);
      // With code 0 the last section is read too, but prepare filled it with names that have no
      // sets, so the list has to stay empty.
      if (!lModel && ParamEquations::nEquationList != 0) FatalStop_routines::PlainStop(5);
    });
    EXPECT_EQ(run.exitCode, 0) << run.console;
  }
  struct Fault {
    const char* code;
    std::vector<std::string> message;
  };
  // 5 and -4 are the first values beyond the valid range of -3 to 4. A word in place of the
  // integer is a read error instead, with status 5010, and this message quotes the line.
  for (const Fault& f :
       {Fault{"7",
              {"Error: the model number (7) entered in section 3", "of file Pitzer.mst exceeds the maximum value of 4. Stop in",
               "in routine AssignMasterData (module ReadMaster_routines)"}},
        Fault{"5",
              {"Error: the model number (5) entered in section 3", "of file Pitzer.mst exceeds the maximum value of 4. Stop in",
               "in routine AssignMasterData (module ReadMaster_routines)"}},
        Fault{"-4",
              {"Error: an invalid entry (-4) has been found in section",
               " 3 of file Pitzer.mst. Stop in routine AssignMasterData (module", "ReadMaster_routines)"}},
        Fault{"TWO",
              {"Error: an error has occurred while trying to read data", "(an integer numerical code) from",
               "section  3 of file Pitzer.mst. The value of IOSTAT is 5010", "Stop in routine AssignMasterData (module",
               "ReadMaster_routines). The first 50 characters of the", "line are shown below:", "",
               q + pad("TWO", 50) + q}}}) {
    SCOPED_TRACE(f.code);
    const auto run = inChild([&] {
      prepare({"1 1 0", "NA CL", f.code});
      AssignMasterData();
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, message(f.message));
  }
}

// Counts are held to their ranges, up to 50 cations and 45 neutrals, and ions must come with both
// charges or not at all. A system of neutrals alone is therefore valid.
TEST(AssignMasterData, CountsAndTheirChecks) {
  {
    const auto run = inChild([] {
      prepare({"0 0 3", "CO2 NH3 BOH3"});
      AssignMasterData();
      if (IonsPresent || !NeutralsPresent || NN != 3) FatalStop_routines::PlainStop(2);
    });
    EXPECT_EQ(run.exitCode, 0) << run.console;
  }
  struct Fault {
    const char* counts;
    // The whole console text and not a list of lines, because the messages on the counts start
    // without the empty record while the one on a failed read starts with it.
    std::string message;
  };
  // 51 and 46 lie one above their limits. For -1 2 0 the range message is expected, not the one on
  // a single charge type. In the last case the third number is missing, which the read reports as
  // end of line, status -1.
  const std::vector<Fault> faults = {
      {"2 0 0", messageNoGap({"Error: the numbers of cations (2) and the numbers of",
                              "anions (0) entered in the master file Pitzer.mst must both",
                              "zero or greater than zero (a solution cannot contain ions",
                              "only a single charge type). Stop in routine", "TestSpeciesNumbers (module MasterRead_routines."})},
      {"51 1 0", messageNoGap({"Error: the number of cations (51) specified in the master",
                               "file Pitzer.mst is either less than zero or exceeds the permitted",
                               "maximum of 50 for the program. Stop in routine",
                               "TestSpeciesNumbers (module MasterRead_routines."})},
      {"-1 2 0", messageNoGap({"Error: the number of cations (-1) specified in the master",
                               "file Pitzer.mst is either less than zero or exceeds the permitted",
                               "maximum of 50 for the program. Stop in routine",
                               "TestSpeciesNumbers (module MasterRead_routines."})},
      {"1 1 46", messageNoGap({"Error: the number of neutral species (46) specified in the master",
                               "file Pitzer.mst is either less than zero or exceeds the permitted",
                               "maximum of 45 for the program. Stop in routine",
                               "TestSpeciesNumbers (module MasterRead_routines."})},
      {"1 1", message({"Error: an end-of-line was encountered while trying to read",
                       "data (numbers of cations, anions, and neutral species) from",
                       "section  1 of file Pitzer.mst. The value of IOSTAT is -1", "Stop in routine AssignMasterData (module",
                       "ReadMaster_routines). The first 50 characters of the", "line are shown below:", "",
                       q + pad("1 1", 50) + q})},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.counts);
    const auto run = inChild([&] {
      // Two symbols are given whatever the counts ask for. The refusal of 51 1 0 must therefore
      // come before section 2 is read, or the message would be the one on missing symbols.
      prepare({f.counts, "NA CL"});
      AssignMasterData();
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, f.message);
  }
}

// These faults lie in section 2, with counts that are valid in themselves.
TEST(AssignMasterData, SpeciesFaults) {
  struct Fault {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> message;
  };
  // The kind named in a message follows from the place of the symbol: with counts 1 1 1 the third
  // one, XYZ, is looked up among the neutrals. In the first case the counts ask for three symbols
  // and the line has two.
  const std::vector<Fault> faults = {
      {"too few symbols", {"2 1 0", "NA CL"},
       {"Error: an end-of-line was encountered while trying to read",
        "data (cation, anion, and neutral species symbols) from",
        "section  2 of file Pitzer.mst. The value of IOSTAT is -1", "Stop in routine AssignMasterData (module",
        "ReadMaster_routines). The first 50 characters of the", "line are shown below:", "", q + pad("NA CL", 50) + q}},
      {"a symbol the list lacks", {"1 1 1", "NA CL XYZ"},
       {"Error: the neutral \"XYZ\" that has been specified is not", "present in the master list of 17 neutrals that are",
        "available. Stop in routine AssignRefSpecies (module", "MasterRead_routines)."}},
      {"a species named twice", {"2 1 0", "NA NA CL"},
       {"Error: the cation \"NA\" has been entered more than once in",
        "section 2 of file Pitzer.mst. Each species of the system must be",
        "named once only. Stop in routine AssignMasterData (module", "ReadMaster_routines)."}},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    const auto run = inChild([&] {
      prepare(f.lines);
      AssignMasterData();
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, message(f.message));
  }
}

// The entries after the species are sections 3 to 11 in order, so YES, NOPE and a blank are
// sections 4, 5 and 6, and the second 2 is section 7.
TEST(AssignMasterData, Options) {
  prepare({"1 1 1", "NA CL CO2", "2", "YES", "NOPE", "", "2", "NO", "YES", "", "NO"});
  ParamModels_reference::BuildParamModel4();
  AssignMasterData();
  EXPECT_TRUE(CalcSource.lReadParFile);
  // NOPE counts as a no, so the entry need not be the exact word; MAYBE, in a later test, is
  // refused.
  EXPECT_FALSE(CalcSource.lReadRcnFile);
  EXPECT_FALSE(CalcSource.lStoredEqns);
  // Taken from section 7, where the test entered 2; the value is 1 in the next test, where that
  // section is not looked at.
  EXPECT_EQ(iDH, 2);
  EXPECT_TRUE(ExtendedBinaryParams);
  EXPECT_FALSE(ExtendedTernaryParams);
  EXPECT_FALSE(SymmetricalMixTerms);
}

TEST(AssignMasterData, UserParametersLeaveTheirSectionsUnread) {
  // Code -1: sections 4, 5, 7, 8 and 12 are not looked at; section 6 is.
  prepare({"1 1 0", "NA CL", "-1", "MAYBE", "MAYBE", "OH 2", "X", "MAYBE"});
  // Without a colon this line would stop the run if it were interpreted, just as MAYBE would in a
  // yes/no section. Reaching the checks below is thus the proof that these sections were skipped.
  BufferArray(12) = "no colon here";
  AssignMasterData();
  // The single pair OH 2 of section 6 makes one stored equation and turns lStoredEqns on.
  EXPECT_EQ(ReactionEquations_List::nStoredEqn, 1);
  EXPECT_EQ(CalcSource.Params(1), "user");
  EXPECT_TRUE(CalcSource.lStoredEqns);
  EXPECT_EQ(iDH, 1);
}

// The entry is the ninth, so the blanks before it also show that sections 3 to 8 may be empty
// without a fault.
TEST(AssignMasterData, YesNoFaults) {
  const auto run = inChild([] {
    prepare({"1 1 0", "NA CL", "", "", "", "", "", "", "MAYBE"});
    AssignMasterData();
  });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, message({"Error: a failure has occurred while trying to recognise",
                                  "data entries (\"yes\" or \"no\", without quotes) in",
                                  "section  9 of file Pitzer.mst. Stop in routine",
                                  "AssignMasterData (module ReadMaster_routines). The first",
                                  "50 characters of the line are shown below:", "", q + pad("MAYBE", 50) + q}));
}

TEST(AssignMasterData, EquationsOfTheLastSection) {
  // NA-CL and MG-CL of the system; NA-SO4 and NA-BR name anions the system lacks; a set with
  // number 0 is dropped before its (misspelt) symbols are looked at; the misspelt symbol after
  // the absent K is not examined; a bogus name with nothing after its colon is passed over.
  prepare({"2 1 0", "NA MG CL", "0"});
  // Of the six sets two remain, NA CL and MG CL. Sets may be separated by a comma, a blank or
  // both.
  BufferArray(12) = "BC(CA): (NA CL 1), (NA SO4 1) (QQ ZZ 0) (NA BR 1) (K XX 1) (MG CL 1)";
  BufferArray(13) = "NOT A NAME:";
  // The name before the colon selects the parameter, not the position of the line: THETA(CC) is
  // type 2 but stands third here.
  BufferArray(14) = "THETA(CC): (NA MG 1)";
  AssignMasterData();
  // Two entries from the BC(CA) line and one from the THETA(CC) line, in the order of the file.
  ASSERT_EQ(ParamEquations::nEquationList, 3);
  const auto& e1 = ParamEquations::EquationList(1);
  EXPECT_EQ(e1.iParam, 1);
  EXPECT_EQ(e1.iModel, 0);
  EXPECT_GT(e1.iEqnRef, 0);
  EXPECT_EQ(e1.iSpeciesRef(1), 1);
  EXPECT_EQ(e1.iSpeciesRef(2), 1);
  // The index refers to the species of the system and not to the reference list: MG is cation 2
  // here, though the catalogue has it fourth.
  EXPECT_EQ(ParamEquations::EquationList(2).iSpeciesRef(1), 2);
  EXPECT_EQ(ParamEquations::EquationList(3).iParam, 2);
  // The parentheses of the lines are blanked in place.
  EXPECT_EQ(BufferArray(14), "THETA(CC):  NA MG 1");
}

// The faults are met at successive stages of one line: finding the colon, counting the sets,
// reading symbols and numbers, and looking up species and equation.
TEST(AssignMasterData, FaultsOfTheLastSection) {
  // One set more than the 50 that a line may hold.
  const std::string sets51 = [] {
    std::string s;
    for (int i = 0; i < 51; ++i) s += "(NA CL 1)";
    return s;
  }();
  struct Fault {
    const char* what;
    std::string line;
    std::vector<std::string> message;
  };
  // Once the colon is found, a message quotes the text behind it. There (NX CL 1) has become NX CL
  // 1 with two blanks before and one after: the blank that followed the colon and one for each
  // parenthesis.
  const std::vector<Fault> faults = {
      {"no colon", "BC(CA) (NA CL 1)",
       {"Error: a failure has occurred while trying to recognise", "data entries (for parameter equations) in",
        "section 12 of file Pitzer.mst. A colon \":\" is expected before",
        "the data. Stop in routine AssignMasterData (module", "ReadMaster_routines). The first 50 characters of the",
        "line are shown below:", "", q + pad("BC(CA) (NA CL 1)", 50) + q}},
      {"a misspelt symbol", "BC(CA): (NX CL 1)",
       {"Error: the species \"NX\" that has been entered for an",
        "equation for parameter BC(CA) in file Pitzer.mst is not present",
        "in the reference list of all possible species. Stop",
        "in routine AssignParamEqns (module MasterRead_routines). The",
        "first 50 characters of the line (with parentheses and", "comments removed) are shown below:", "",
        q + pad("  NX CL 1 ", 50) + q}},
      {"no catalogue equation", "BC(CA): (NA CL 9)",
       {"Error: no built-in equation with the relative number 9 exists",
        "for parameter BC(CA) and the species NA, CL, as requested in",
        "file Pitzer.mst. Check the species and the number in the last",
        "section of the master file. Stop in routine AssignParamEqns",
        "(module MasterRead_routines). The first 50 characters of the",
        "line (with parentheses and comments removed) are shown below:", "", q + pad("  NA CL 9 ", 50) + q}},
      {"a set without its number", "THETA(CC): (NA MG)",
       {"Error: there has been an end-of-line error (iErr = -1)", "while trying to read 1 sets of species names and",
        "equation numbers for parameter THETA(CC)      from file Pitzer.mst. Stop",
        "in routine AssignParamEqns (module MasterRead_routines). The",
        "first 50 characters of the line (with parentheses and", "comments removed) are shown below:", "",
        q + pad("  NA MG ", 50) + q}},
      {"a word for the number", "THETA(CC): (NA MG one)",
       {"Error: there has been an error (iErr = 5010) while", "trying to read 1 sets of species names and equation",
        "numbers for parameter THETA(CC)      from file Pitzer.mst. Stop in",
        "routine AssignParamEqns (module MasterRead_routines). The",
        "first 50 characters of the line (with parentheses and", "comments removed) are shown below:", "",
        q + pad("  NA MG ONE ", 50) + q}},
      {"51 sets", "BC(CA):" + sets51,
       {"Error: the number of equation entries (51) on this line,",
        "of file Pitzer.mst, for parameter BC(CA), exceeds the internally",
        "set limit of 50. Stop in routine AssignParamEqns (module",
        "MasterRead_routines). The first 50 characters of the",
        "line (with parentheses and comments removed) are shown below:", "", q + sets51.substr(0, 50) + q}},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    const auto run = inChild([&] {
      prepare({"2 1 0", "NA MG CL", "0"});
      std::string line = f.line;
      // prepare bypasses the reader, so its change to upper case is done here; hence ONE in the
      // expected text for the entry one. The cast to unsigned char is needed because toupper is
      // undefined for negative values other than EOF.
      for (char& ch : line) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      // Any element from 12 to 35 would do, since the line names its own parameter. Those before
      // it hold names without sets and pass.
      BufferArray(20) = line;
      AssignMasterData();
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, message(f.message));
  }
  // A name outside the table is refused once sets follow it.
  const auto run = inChild([] {
    prepare({"2 1 0", "NA MG CL", "0"});
    // The same name with nothing after the colon was passed over in the test above; the set makes
    // the lookup necessary.
    BufferArray(20) = "NOT A NAME: (NA CL 1)";
    AssignMasterData();
  });
  EXPECT_EQ(run.exitCode, 1);
  // Part of the first line is enough here, as the full text with its list of names is checked in
  // the tests of the parameter table.
  EXPECT_NE(run.console.find("\"NOT A NAME\", entered in the last"), std::string::npos) << run.console;
}

} // namespace
