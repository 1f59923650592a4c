// Tests of the reading of Uncert.mst (sections 1 to 4, section 5) and of the covariance-matrix
// files into CMatrix.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <tuple>

#include "core/CreateArray_routines.hpp"
#include "uncertainty/Uncert_routines.hpp"
#include "uncertainty/UncertTestSupport.hpp"

using namespace Uncert_routines;
using namespace UncertTest;
using TestSupport::ScratchDir;
namespace fs = std::filesystem;

namespace {

// The quotation mark that messages put round an echoed input line.
const std::string q = "\"";

//! The outputs of ReadMaster.
struct Master {
  // LineNo goes into the reader as well as out of it: it starts at 0 and counts every physical
  // line, blank and comment lines too, so that section 5 can go on from where section 4 ended.
  int64 LineNo = 0, nSolutions = 0, nCat = 0, nAn = 0, nNeut = 0;
  NameList Cat, An, Neut;
  bool Special = false, Seawater = false, ASWbuffer = false, Option10 = false, Option11 = false;
  // nList(i) is the number of names in List(i); the six lists belong to the list lines of section
  // 3.
  FixedArray<int64, 6> nList;
  FixedArray<NameList, 6> List;
  std::string Path;
  // Uncert.mst must already be open on iUncertMstUnit and stand at its first line when LineNo is
  // 0.
  void read() {
    ReadMaster(LineNo, nSolutions, nCat, nAn, nNeut, Cat, An, Neut, Special, Seawater, ASWbuffer, nList, List,
               Option10, Option11, Path);
  }
};

// The unit is left open on return, so a caller can read section 5 next, and one that opens several
// files in turn must close it between them.
Master readMaster(const ScratchDir& dir, const std::vector<std::string>& file) {
  openMst(dir, joined(file));
  Master m;
  m.read();
  return m;
}

// lineNo counts from 1, as in the messages: with(ex, 5, ...) replaces ex[4], the line of section
// 2. A number beyond the file throws instead of growing it.
std::vector<std::string> with(std::vector<std::string> file, size_t lineNo, const std::string& line) {
  file.at(lineNo - 1) = line;
  return file;
}

// Keeps the first nLines lines, so the reader meets the end of file at line nLines + 1.
std::vector<std::string> upTo(std::vector<std::string> file, size_t nLines) {
  file.resize(nLines);
  return file;
}

// ----- Sections 1 to 4 --------------------------------------------------------------------------

TEST(ReadMaster, ReadsTheExampleFileAndItsSection5) {
  ScratchDir dir;
  dir.copyFixture("uncertainty/example/Uncert.mst");
  ASSERT_EQ(IO::open(FatalStop_routines::iUncertMstUnit, (dir / "Uncert.mst").string(), "OLD"), 0);
  Master m;
  m.read();
  EXPECT_EQ(m.nSolutions, 1);
  EXPECT_EQ(m.nCat, 2);
  EXPECT_EQ(m.nAn, 1);
  EXPECT_EQ(m.nNeut, 0);
  EXPECT_EQ(m.Cat(1), "H");
  EXPECT_EQ(m.Cat(2), "NA");
  // Places beyond the count stay blank, so a list can be searched over its whole length without
  // its count.
  EXPECT_EQ(m.Cat(3), "");
  EXPECT_EQ(m.An(1), "CL");
  EXPECT_FALSE(m.Special);
  EXPECT_TRUE(m.Seawater);
  EXPECT_FALSE(m.ASWbuffer);
  EXPECT_FALSE(m.Option10);
  EXPECT_TRUE(m.Option11);
  const int64 counts[] = {1, 1, 0, 2, 0, 0};
  for (int64 i = 1; i <= 6; ++i) EXPECT_EQ(m.nList(i), counts[i - 1]) << "list " << i;
  EXPECT_EQ(m.List(1)(1), "H");
  EXPECT_EQ(m.List(2)(1), "CL");
  EXPECT_EQ(m.List(4)(1), "H");
  EXPECT_EQ(m.List(4)(2), "NA");
  EXPECT_EQ(m.Path, "C:/cov/");
  // The reader stops on the directory line, the last of section 4, and has not yet taken the
  // marker of section 5.
  EXPECT_EQ(m.LineNo, 19);

  ReadParamsFiles(m.LineNo, m.Path, UncertEntries, UncertGroups, nUncertEntries, nGroups, m.nCat, m.nAn, m.nNeut,
                  m.Cat, m.An, m.Neut);
  EXPECT_EQ(m.LineNo, 23);
  ASSERT_EQ(nUncertEntries, 1);
  ASSERT_EQ(nGroups, 1);
  const UncertEntry& e = UncertEntries(1);
  // Type 2 is THETA_CC, which takes two cations. The species types are 1 for a cation, 2 for an
  // anion and 3 for a neutral, and the unused third place of both arrays is 0.
  EXPECT_EQ(e.iParamType, 2);
  EXPECT_EQ(e.nSpecies, 2);
  EXPECT_EQ(std::make_tuple(e.iType(1), e.iType(2), e.iType(3)), std::make_tuple(1, 1, 0));
  EXPECT_EQ(std::make_tuple(e.iSpecies(1), e.iSpecies(2), e.iSpecies(3)), std::make_tuple(1, 2, 0));
  EXPECT_EQ(e.iGroup, 1);
  // The file name is built from three parts: the directory of section 4, the interaction type as a
  // subdirectory, and the quoted name of the data line.
  EXPECT_EQ(UncertGroups(1).FileName, "C:/cov/theta/theta.dat");
  // B/C entries are counted apart from the others because each takes five rows of the matrix and
  // any other entry takes one.
  EXPECT_EQ(UncertGroups(1).nBCEntries, 0);
  EXPECT_EQ(UncertGroups(1).nOtherEntries, 1);
}

TEST(ReadMaster, CaseCommentsQuotesAndLongNames) {
  ScratchDir dir;
  // The changes by index come first and the insertion last, since the three extra lines move
  // everything after section 2 down by three.
  std::vector<std::string> file = exampleLines();
  file[1] = "cations: 2 h, 'na' # trailing remark";
  file[3] = "Neutrals: 2, CO2 nh3ammoniaplus";
  file[7] = "Seawater: Yes";
  file[10] = "List 2: na, k";
  file[9] = "List 1: NA K / CL";  // "/" ends the list
  file.insert(file.begin() + 5, {"", "   # a comment between the lines of a section", "! and another"});
  const Master m = readMaster(dir, file);
  EXPECT_EQ(m.Cat(1), "H");
  EXPECT_EQ(m.Cat(2), "NA");
  EXPECT_EQ(m.nNeut, 2);
  EXPECT_EQ(m.Neut(1), "CO2");
  EXPECT_EQ(m.Neut(2), "NH3AMMONIAPL");  // the first 12 characters
  EXPECT_TRUE(m.Seawater);
  EXPECT_EQ(m.nList(1), 2);
  EXPECT_EQ(m.List(1)(2), "K");
  EXPECT_EQ(m.nList(2), 2);
  EXPECT_EQ(m.List(2)(1), "NA");
  EXPECT_EQ(m.List(2)(2), "K");
  EXPECT_EQ(m.LineNo, 22);  // the three inserted lines count
}

// The value after the colon gets forward slashes and a closing slash, keeps its case and loses a
// trailing comment. A blank value stays empty and does not become "/", which would mean the root
// directory.
TEST(ReadMaster, DirectoryOfTheMatrixFiles) {
  const std::pair<std::string, std::string> cases[] = {
      {"PathBaeCovmx: C:/data/cov", "C:/data/cov/"},
      {"PathBaeCovmx: C:\\data\\cov\\", "C:/data/cov/"},
      {"PathBaeCovmx: ./Cov\\Mine/", "./Cov/Mine/"},
      {"PathBaeCovmx:", ""},
      {"PathBaeCovmx:    ", ""},
      {"Directory:   ../Data/Cov # the rest is a comment", "../Data/Cov/"},
      {"  PathBaeCovmx: #", ""},
  };
  // The case with "Directory:" shows that the text before the colon is not checked; the line is
  // known by its position after the heading of section 4.
  for (const auto& [line, path] : cases) {
    ScratchDir dir;
    EXPECT_EQ(readMaster(dir, with(exampleLines(), 19, line)).Path, path) << line;
    // The next case opens another file on the same unit.
    IO::close(FatalStop_routines::iUncertMstUnit);
  }
}

struct FaultCase {
  const char* what;
  // The whole input file, one element for each line.
  std::vector<std::string> file;
  bool lGap;  // the message opens with an empty record
  // The lines of the message alone; message() and messageNoGap() add what surrounds them.
  std::vector<std::string> message;
};

// Every fault ends the process, so each case gets a child and a directory of its own. The whole
// console is compared, so an additional line of output is a failure as well.
void expectStops(const FaultCase& c, const std::function<void(const ScratchDir&)>& read) {
  ScratchDir dir;
  const auto run = inChild([&] { read(dir); });
  EXPECT_EQ(run.exitCode, 1) << c.what;
  EXPECT_EQ(run.console, c.lGap ? message(c.message) : messageNoGap(c.message)) << c.what;
}

TEST(ReadMaster, FaultsAndTheirMessages) {
  const std::vector<std::string> ex = exampleLines();
  // Special and ASWbuffer are both set with Seawater off between them, so a check of neighbouring
  // options alone would not find the clash. The capital Y also counts as yes.
  std::vector<std::string> bothFirstAndThird = with(with(with(ex, 7, "Special: y"), 8, "Seawater: n"), 9,
                                                    "ASWbuffer: Y");
  // One name more than the 50 a list can hold. The echo of this line in the message is cut at 50
  // characters, which is just after N13.
  std::string names51 = "List 1:";
  for (int i = 1; i <= 51; ++i) names51 += " N" + std::to_string(i);
  // A file cut short anywhere says where it ends and what it still lacks.
  auto endsAt = [](int64 lineNo, const std::string& where) {
    return std::vector<std::string>{"Error: the end of file Uncert.mst was reached at line " + std::to_string(lineNo),
                                    where + ". Stop in routine", "ReadMaster (module Uncert_routines)."};
  };
  const std::vector<FaultCase> cases = {
      {"empty file", {}, true, endsAt(1, "before the start of section 1")},
      {"end of file before section 2", upTo(ex, 4), true, endsAt(5, "before the start of section 2")},
      {"end of file before section 3", upTo(ex, 5), true, endsAt(6, "before the start of section 3")},
      {"end of file before the options of section 3", upTo(ex, 6), true,
       endsAt(7, "while reading section 3, which has 11 lines")},
      {"end of file in the lists of section 3", upTo(ex, 12), true,
       endsAt(13, "while reading section 3, which has 11 lines")},
      {"end of file before option 11", with(upTo(ex, 16), 16, "  # Option 10 commented out"), true,
       endsAt(17, "while reading section 3, which has 11 lines")},
      {"end of file before section 4", upTo(ex, 17), true, endsAt(18, "before the start of section 4")},
      {"end of file before the directory line", upTo(ex, 18), true,
       endsAt(19, "while reading section 4, before its directory line")},
      {"section 3 where 2 is expected", with(ex, 5, "3. nSolutions: 1"), true,
       {"Error: the expected section number (2) has not been",
        "found in file Uncert.mst on the current line. This should not",
        "occur. Stop in routine ReadMaster (module Uncert_Routines).", "The first 50 chars of Line are printed below:",
        "", q + pad("3. NSOLUTIONS: 1", 50) + q}},
      {"nSolutions not a number", with(ex, 5, "2. nSolutions: many"), true,
       {"Error: there has been a read failure or end-of-line error",
        "when trying to read the value of nSolutions from the line",
        "beginning \"2.\" in file Uncert.mst. The line number is",
        "5. Stop in routine ReadMaster (module Uncert_routines)."}},
      {"nSolutions missing", with(ex, 5, "2. nSolutions:"), true,
       {"Error: there has been a read failure or end-of-line error",
        "when trying to read the value of nSolutions from the line",
        "beginning \"2.\" in file Uncert.mst. The line number is",
        "5. Stop in routine ReadMaster (module Uncert_routines)."}},
      {"first and third options", bothFirstAndThird, true,
       {"Error: no more than one of the \"special\", \"seawater\", or",
        "\"ASWbuffer\" options in section (3) of file Uncert.mst can", "be selected. Stop in routine ReadMaster (module",
        "Uncert_routines)."}},
      {"end of file before the anions", upTo(ex, 2), true,
       {"Error: the end of the file was reached when looking for a",
        "line of data, in section (1) of file Uncert.mst, specifying the",
        "anions present in solution. Stop in routine ReadSystemComp", "(module Uncert_routines)."}},
      {"anion marker misspelt", with(ex, 3, "Anion: 1 Cl"), true,
       {"Error: failed to find marker \"Anions:\" for a row of anions",
        "at the expected position in section (1) of file Uncert.mst.",
        "Stop in routine ReadSystemComp (module Uncert_routines)."}},
      {"neutral line without a count", with(ex, 4, "Neutrals:"), true,
       {"Error: the end of the line was reached, or there was some",
        "other error, while trying to read 0 neutrals from section",
        "(1) (at line 4 of file Uncert.mst). Stop in routine", "ReadSystemComp (module Uncert_routines)."}},
      {"one cation short", with(ex, 2, "Cations: 3 H Na"), true,
       {"Error: the end of the line was reached, or there was some",
        "other error, while trying to read 3 cations from section",
        "(1) (at line 2 of file Uncert.mst). Stop in routine", "ReadSystemComp (module Uncert_routines)."}},
      {"option without colon", with(ex, 7, "Special n"), false,
       {"Failed to find the : symbol in an input line", "for a logical (y/n) option. Stop in routine ReadOption",
        "(module Uncert_routines). The first 50 chars of Line are", "printed below:", "", "\"SPECIAL N\""}},
      {"option line ending in its colon", with(ex, 8, "Seawater:"), false,
       {"End-of-line encountered when reading a character",
        "indicating the value of an option (y/n). Stop in routine",
        "routine ReadOption (module Uncert_routines). The first 50", "chars of Line are printed below:", "",
        "\"SEAWATER:\""}},
      {"option unreadable", with(ex, 16, "Option 10: 'y'n"), false,
       {"Failure while trying to read a character", "indicating the value of an option (y/n). Stop in routine",
        "ReadOption (module Uncert_routines). The first 50 chars of", "Line are printed below:", "",
        "\"OPTION 10: 'Y'N\""}},
      {"option true", with(ex, 9, "ASWbuffer: true"), false,
       {"Failed to find either of the symbols y or n", "in an input line for options. Stop in routine ReadOption",
        "(module Uncert_routines). The first 50 chars of Line are", "printed below:", "", "\"ASWBUFFER: TRUE\""}},
      {"list without colon", with(ex, 12, "List 3"), false,
       {"Failed to find the : symbol in the input line.",
        "Stop in routine ReadListNames (module Uncert_routines). The", "first 50 chars of Line are printed below:", "",
        "\"LIST 3\""}},
      {"list unreadable", with(ex, 13, "List 4: 'H'Na"), false,
       {"Failed to read values from section 3. Stop in",
        "routine ReadListNames (module Uncert_routines). The first 50", "chars of Line are printed below:", "",
        "\"LIST 4: 'H'NA\""}},
      {"51 cations", with(ex, 2, "Cations: 51 H Na"), true,
       {"Error: the number of cations (51) on line 2 of file Uncert.mst",
        "is outside the range 0 to 50. Stop in routine ReadSystemComp", "(module Uncert_routines)."}},
      {"negative anion count", with(ex, 3, "Anions: -1"), true,
       {"Error: the number of anions (-1) on line 3 of file Uncert.mst",
        "is outside the range 0 to 50. Stop in routine ReadSystemComp", "(module Uncert_routines)."}},
      {"51 names on a list line", with(ex, 10, names51), false,
       {"More than 50 names have been given on a line of",
        "section 3 of file Uncert.mst. Stop in routine ReadListNames (module",
        "Uncert_routines). The first 50 chars of Line are printed below:", "",
        q + pad("LIST 1: N1 N2 N3 N4 N5 N6 N7 N8 N9 N10 N11 N12 N13", 50) + q}},
  };
  // A fresh Master for each case keeps LineNo at 0, on which the line numbers in the messages
  // depend.
  for (const FaultCase& c : cases)
    expectStops(c, [&](const ScratchDir& dir) {
      openMst(dir, joined(c.file));
      Master m;
      m.read();
    });
}

// ----- Section 5 ---------------------------------------------------------------------------------

//! The system of the section-5 tests.
const NameList kCat = names({"H", "NA", "K"});
// The species numbers expected below are positions in these lists, counted from 1 within each
// type: CL is anion 1 and SO4 is anion 2.
const NameList kAn = names({"CL", "SO4"});
const NameList kNeut = names({"CO2", "NH3", "BOH3"});

//! Reads a file that starts with the section-5 marker (line 1) into the module's tables.
void readSection5(const ScratchDir& dir, const std::vector<std::string>& lines5, int64& LineNo,
                  const std::string& path = "P/") {
  // The file starts directly with the marker of section 5, so LineNo is set to 0 and the numbers
  // in the messages are positions in lines5.
  openMst(dir, joined(lines5));
  LineNo = 0;
  // The counts 3, 2 and 3 are the lengths of kCat, kAn and kNeut and must change with them.
  ReadParamsFiles(LineNo, path, UncertEntries, UncertGroups, nUncertEntries, nGroups, 3, 2, 3, kCat, kAn, kNeut);
}

// Places beyond nSpecies are 0 and take part in the comparison, so a number left over from an
// earlier entry would show.
std::tuple<int64, int64, int64> species(const UncertEntry& e) {
  return {e.iSpecies(1), e.iSpecies(2), e.iSpecies(3)};
}

TEST(ReadParamsFiles, EntriesGroupsAndFileNames) {
  ScratchDir dir;
  int64 LineNo = 0;
  readSection5(dir,
               {"5. Parameters", "", "# two groups", "   Interaction: Mixed",
                "2 theta_cc(H Na), bc(na,cl) 'Cov,File.DAT'", "Interaction: sub\\dir",
                "3, LNKEQL_N(co2), MU_NNN(CO2, NH3, BOH3), eta_nca(boh3,k,cl), 'x\\y.dat'",
                "Interaction: two words", "1, PSI_AAC(CL,SO4,NA) , 'a b.dat' ! not a comment here", "END",
                "1, THETA_CC(H,NA), 'never read.dat'"},
               LineNo);
  EXPECT_EQ(LineNo, 10);
  ASSERT_EQ(nUncertEntries, 6);
  // A group is one data line with its matrix file, not one interaction line. Here each interaction
  // line has a single data line, so both counts are 3.
  ASSERT_EQ(nGroups, 3);
  // The name that stands furthest left is taken first, not the one earlier in the table.
  EXPECT_EQ(UncertEntries(1).iParamType, 2);
  EXPECT_EQ(species(UncertEntries(1)), std::make_tuple(1, 2, 0));
  // BC is the first name of the type table but the second on its line. Entries must follow the
  // line, because their order fixes which rows of the matrix file belong to which parameter.
  EXPECT_EQ(UncertEntries(2).iParamType, 1);
  EXPECT_EQ(species(UncertEntries(2)), std::make_tuple(2, 1, 0));
  EXPECT_EQ(UncertEntries(3).iParamType, 27);
  EXPECT_EQ(UncertEntries(3).nSpecies, 1);
  EXPECT_EQ(species(UncertEntries(3)), std::make_tuple(1, 0, 0));
  EXPECT_EQ(UncertEntries(4).iParamType, 16);
  // The three neutrals stand in the order of section 1, giving 1, 2, 3; within one type the order
  // is checked, as the faults below show.
  EXPECT_EQ(species(UncertEntries(4)), std::make_tuple(1, 2, 3));
  EXPECT_EQ(UncertEntries(5).iParamType, 11);
  EXPECT_EQ(species(UncertEntries(5)), std::make_tuple(3, 3, 1));  // three types: no order to test
  EXPECT_EQ(UncertEntries(6).iParamType, 5);
  EXPECT_EQ(species(UncertEntries(6)), std::make_tuple(1, 2, 2));
  const int64 groupOf[] = {1, 1, 2, 2, 2, 3};
  for (int64 k = 1; k <= 6; ++k) EXPECT_EQ(UncertEntries(k).iGroup, groupOf[k - 1]) << k;
  // A comma inside the apostrophes belongs to the file name, and the name keeps its case, although
  // parameter and species names on the same line may be written in either case.
  EXPECT_EQ(UncertGroups(1).FileName, "P/Mixed/Cov,File.DAT");
  EXPECT_EQ(UncertGroups(1).nBCEntries, 1);
  EXPECT_EQ(UncertGroups(1).nOtherEntries, 1);
  // Backslashes become slashes both in the interaction type and in the file name, so each may add
  // further directories.
  EXPECT_EQ(UncertGroups(2).FileName, "P/sub/dir/x/y.dat");
  EXPECT_EQ(UncertGroups(2).nOtherEntries, 3);
  EXPECT_EQ(UncertGroups(3).FileName, "P/two/a b.dat");  // the interaction type is one free-format word
}

TEST(ReadParamsFiles, FaultsAndTheirMessages) {
  // Messages that show the first 50 characters of a line fill a shorter one with blanks, so the
  // closing quotation mark always stands at the same place.
  auto quoted50 = [](const std::string& l) { return q + pad(l, 50) + q; };
  // This message shows the line as it was written, in its own case and without padding, unlike the
  // ones that go through quoted50.
  auto outOfOrder = [&](const std::string& line) {
    return std::vector<std::string>{"Error: the order of species (of the same type) appears to",
                                    "be incorrect this parameter. Species of the same type must",
                                    "appear in the parameters in section 5 in the same order as",
                                    "in section 1. For example, if cations H and Na are in that",
                                    "order in section 1, then theta_cc for these cations must be",
                                    "specified as theta_cc(H,Na) and *not* theta_cc(Na,H). The",
                                    "line is printed below:",
                                    "",
                                    q + line + q};
  };
  // A line that is neither blank, a # comment, an interaction line nor END is taken for a data
  // line and must begin with a count. Lower-case "interaction:" and "end", and lines beginning
  // with "!", therefore end in this message.
  auto noCount = [&](int64 lineNo, const std::string& line) {
    return std::vector<std::string>{"Error: unable to read an integer value for the number of",
                                    "items on line " + std::to_string(lineNo) + " of file Uncert.mst. Stop in routine",
                                    "ReadParamsFiles (module Uncert_routines). The first 50",
                                    "characters of the line are given below:", "", quoted50(line)};
  };
  auto data = [](const std::string& line) {
    return std::vector<std::string>{"5.", "Interaction: t", line, "END"};
  };
  // A file name counts only between apostrophes; without them, or with nothing between them, the
  // same message appears.
  const std::string noName = "1, THETA_CC(H,NA), f.dat";
  const std::string emptyName = "1, THETA_CC(H,NA), ''";
  // Several cases pin down rules of the parser. THETA_CC(H,H) is refused like a reversed pair, so
  // numbers within one type must strictly increase. A repeated parameter is found whatever its
  // case or blanks, within a line and across groups. When fewer parameters stand on a line than
  // its count says, the message shows only the rest of the line after those already taken, with
  // commas turned into blanks.
  const std::vector<FaultCase> cases = {
      {"section 6 first", {"6. Parameters"}, true,
       {"Failed to find the start of section 5 of the mst file.",
        "Stop in routine ReadParamsFiles (module Uncert_routines).", "The line is printed below:", "",
        "\"6. PARAMETERS\""}},
      {"interaction without type", {"5.", "Interaction:", "END"}, true,
       {"Error: unable to read the interaction type for the next set",
        "of covariances on line 2 of file Uncert.mst. Stop in routine",
        "ReadParamsFiles (module Uncert_routines). The first 50", "characters of the line are given below:", "",
        quoted50("Interaction:")}},
      {"lower-case interaction line after blank and comment lines",
       {"5.", "", "# comment", "interaction: theta", "END"}, true, noCount(4, "interaction: theta")},
      {"lower-case end line", {"5.", "Interaction: t", "1, THETA_CC(H,NA), 'f.dat'", "end"}, true, noCount(4, "end")},
      {"a line beginning with !", {"5.", "! a note", "END"}, true, noCount(2, "! a note")},
      {"unknown parameter", data("1, FOO(H,NA), 'f.dat'"), true,
       {"Failed to find a parameter name in the following line or",
        "substring read from the Uncert.mst file. Stop in routine",
        "getParamType (module Uncert_routines). The line or substring", "is printed below:", "",
        "\"1  FOO(H NA)  'F.DAT'\""}},
      {"fewer parameters than counted", data("2, THETA_CC(H,NA), 'f.dat'"), true,
       {"Failed to find a parameter name in the following line or",
        "substring read from the Uncert.mst file. Stop in routine",
        "getParamType (module Uncert_routines). The line or substring", "is printed below:", "", "\"  'F.DAT'\""}},
      {"species missing", data("1, THETA_CC(H), 'f.dat'"), true,
       {"Failed to read one of 2 species names from a line in", "in section 5. The line is printed below:", "",
        "\"1, THETA_CC(H), 'f.dat'\""}},
      {"species not in section 1", data("1, THETA_CC(H,Li), 'f.dat'"), true,
       {"Failed to find species \"LI\" (in a parameter in section",
        "5) in the list given in section 1. Stop in routine", "getSpeciesNumbers (module Uncert_routines)."}},
      {"theta_cc out of order", data("1, THETA_CC(Na,H), 'f.dat'"), true, outOfOrder("1, THETA_CC(Na,H), 'f.dat'")},
      {"theta_cc of one species", data("1, THETA_CC(H,H), 'f.dat'"), true, outOfOrder("1, THETA_CC(H,H), 'f.dat'")},
      {"psi_cca out of order", data("1, PSI_CCA(K,H,CL), 'f.dat'"), true, outOfOrder("1, PSI_CCA(K,H,CL), 'f.dat'")},
      {"nu_ncc out of order", data("1, NU_NCC(CO2,K,NA), 'f.dat'"), true, outOfOrder("1, NU_NCC(CO2,K,NA), 'f.dat'")},
      {"mu_nnn with its last two out of order", data("1, MU_NNN(CO2,BOH3,NH3), 'f.dat'"), true,
       outOfOrder("1, MU_NNN(CO2,BOH3,NH3), 'f.dat'")},
      {"no items", data("0, THETA_CC(H,NA), 'f.dat'"), true,
       {"Error: the number of items (0) on line 3 of file Uncert.mst",
        "is not positive: a data line must name at least one parameter",
        "and its covariance matrix file. Stop in routine", "ReadParamsFiles (module Uncert_routines). The first 50",
        "characters of the line are given below:", "", quoted50("0, THETA_CC(H,NA), 'f.dat'")}},
      {"negative items", {"5.", "Interaction: t", "1, THETA_CC(H,NA), 'a.dat'", "-1, 'b.dat'", "END"}, true,
       {"Error: the number of items (-1) on line 4 of file Uncert.mst",
        "is not positive: a data line must name at least one parameter",
        "and its covariance matrix file. Stop in routine", "ReadParamsFiles (module Uncert_routines). The first 50",
        "characters of the line are given below:", "", quoted50("-1, 'b.dat'")}},
      {"data line before any interaction line", {"5.", "1, THETA_CC(H,NA), 'f.dat'", "END"}, true,
       {"Error: line 2 of file Uncert.mst names a covariance matrix file",
        "before any \"Interaction:\" line has given its directory. Stop in routine",
        "ReadParamsFiles (module Uncert_routines). The first 50", "characters of the line are given below:", "",
        quoted50("1, THETA_CC(H,NA), 'f.dat'")}},
      {"no file name", data(noName), true,
       {"Error: no covariance matrix file name between apostrophes",
        "has been found on line 3 of file Uncert.mst. Stop in routine",
        "ReadParamsFiles (module Uncert_routines). The first 50", "characters of the line are given below:", "",
        quoted50(noName)}},
      {"empty file name", data(emptyName), true,
       {"Error: no covariance matrix file name between apostrophes",
        "has been found on line 3 of file Uncert.mst. Stop in routine",
        "ReadParamsFiles (module Uncert_routines). The first 50", "characters of the line are given below:", "",
        quoted50(emptyName)}},
      {"one parameter twice in a group", data("2, THETA_CC(H,NA), theta_cc(h,na), 'f.dat'"), true,
       {"Error: the parameter THETA_CC(H,NA) on line 3 of file Uncert.mst",
        "has already been given in section 5. Each parameter may be",
        "named only once, or its uncertainty would be counted twice.",
        "Stop in routine ReadParamsFiles (module Uncert_routines)."}},
      {"one parameter in two groups",
       {"5.", "Interaction: a", "1, BC(NA,CL), 'a.dat'", "Interaction: b", "1, bc(Na, Cl), 'b.dat'", "END"}, true,
       {"Error: the parameter BC(NA,CL) on line 5 of file Uncert.mst",
        "has already been given in section 5. Each parameter may be",
        "named only once, or its uncertainty would be counted twice.",
        "Stop in routine ReadParamsFiles (module Uncert_routines)."}},
      {"end of file before section 5", {"", "# nothing but a comment"}, true,
       {"Error: the end of file Uncert.mst was reached at line 3", "before the start of section 5. Stop in routine",
        "ReadParamsFiles (module Uncert_routines)."}},
      {"end of file in section 5", {"5.", "Interaction: t", "1, THETA_CC(H,NA), 'f.dat'"}, true,
       {"Error: the end of file Uncert.mst was reached at line 4",
        "while reading section 5, before its \"END\" line. Stop in routine",
        "ReadParamsFiles (module Uncert_routines)."}},
  };
  for (const FaultCase& c : cases)
    expectStops(c, [&](const ScratchDir& dir) {
      // Its own LineNo in each child; readSection5 sets it to 0 before reading.
      int64 LineNo = 0;
      readSection5(dir, c.file, LineNo);
    });
}

TEST(ReadParamsFiles, TablesAreNeverOverrun) {
  // 50 cations and 50 anions, so that enough distinct parameters can be named.
  std::vector<std::string> c, a;
  // 50 is the largest number of names a list holds. The generated names are capitals already, as
  // the reader compares them in capitals.
  for (int i = 1; i <= 50; ++i) {
    c.push_back("C" + std::to_string(i));
    a.push_back("A" + std::to_string(i));
  }
  const NameList cat = names(c), an = names(a);
  // 50 cations give 50 * 49 / 2 = 1225 pairs, more than the 501 needed. The second number is above
  // the first in each, so no pair breaks the order rule, and none occurs twice.
  std::vector<std::string> thetaPairs;  // THETA_CC of distinct cation pairs
  for (int i = 1; i <= 50; ++i)
    for (int j = i + 1; j <= 50; ++j) thetaPairs.push_back("THETA_CC(C" + std::to_string(i) + ",C" + std::to_string(j) + ")");
  // Spreads the parameters over data lines of perLine each, the last line taking what is left: 501
  // parameters at 20 a line make 25 full lines and one with a single parameter. perLine = 1 makes
  // one group for each parameter.
  auto section = [](const std::vector<std::string>& params, size_t perLine) {
    std::vector<std::string> s = {"5.", "Interaction: t"};
    for (size_t k = 0; k < params.size(); k += perLine) {
      // The count at the start of a line must match the names on it, so the shorter last line
      // needs its own.
      const size_t n = std::min(perLine, params.size() - k);
      std::string line = std::to_string(n);
      for (size_t i = 0; i < n; ++i) line += " " + params[k + i];
      s.push_back(line + " 'f.dat'");
    }
    s.push_back("END");
    return s;
  };
  std::vector<std::string> bc;  // 201 B/C sets: 1005 rows
  // 15 cations times 14 anions would give 210 sets; both loops end as soon as 201 are there.
  for (int i = 1; i <= 15 && bc.size() < 201; ++i)
    for (int j = 1; j <= 14 && bc.size() < 201; ++j)
      bc.push_back("BC(C" + std::to_string(i) + ",A" + std::to_string(j) + ")");
  const std::vector<std::string> entries501(thetaPairs.begin(), thetaPairs.begin() + 501);
  const std::vector<std::string> bc200(bc.begin(), bc.begin() + 200);
  struct Case {
    const char* what;
    std::vector<std::string> file;
    std::string text;
    int64 nEntriesOk;  // without the last parameter, the section is read in full
  };
  // Each case goes one step over one limit. With 501 files there are also 501 parameters, and the
  // message about files is the one expected, so that limit is tested first. The 201 B/C sets stay
  // far below 500 parameters and exceed only the rows: 201 * 5 = 1005.
  const Case cases[] = {
      {"501 parameters", section(entries501, 20), "500 parameters", 500},
      {"501 files", section(entries501, 1), "500 covariance matrix files", 500},
      {"1005 rows", section(bc, 10), "1000 rows of the covariance matrix", 200},
  };
  for (const Case& k : cases) {
    ScratchDir dir;
    const int64 lastLine = static_cast<int64>(k.file.size()) - 1;
    const auto run = inChild([&] {
      openMst(dir, joined(k.file));
      int64 LineNo = 0;
      // No parameter here names a neutral, so an empty list with count 0 is enough.
      ReadParamsFiles(LineNo, "P/", UncertEntries, UncertGroups, nUncertEntries, nGroups, 50, 50, 0, cat, an,
                      NameList());
    });
    EXPECT_EQ(run.exitCode, 1) << k.what;
    EXPECT_EQ(run.console, message({"Error: more than " + k.text + " have been given in section 5 of file Uncert.mst",
                                    "(the limit is reached on line " + std::to_string(lastLine) +
                                        "). Stop in routine ReadParamsFiles",
                                    "(module Uncert_routines)."}))
        << k.what;
  }
  // The full tables themselves are accepted.
  ScratchDir dir;
  int64 LineNo = 0;
  // One parameter on each line fills the table of entries and the table of groups to their last
  // place in one reading.
  openMst(dir, joined(section(std::vector<std::string>(thetaPairs.begin(), thetaPairs.begin() + 500), 1)));
  ReadParamsFiles(LineNo, "P/", UncertEntries, UncertGroups, nUncertEntries, nGroups, 50, 50, 0, cat, an, NameList());
  EXPECT_EQ(nUncertEntries, 500);
  EXPECT_EQ(nGroups, 500);
  // The second file is opened on the same unit.
  IO::close(FatalStop_routines::iUncertMstUnit);
  openMst(dir, joined(section(bc200, 7)));
  ReadParamsFiles(LineNo, "P/", UncertEntries, UncertGroups, nUncertEntries, nGroups, 50, 50, 0, cat, an, NameList());
  // 200 sets of five rows fill the 1000 rows exactly, so the limit itself is still allowed.
  EXPECT_EQ(nUncertEntries, 200);
}

// ----- Labels, lookups ---------------------------------------------------------------------------

TEST(AssignRowLabels, FiveRowsForABCSetOneForEveryOtherEntry) {
  // The values of an entry are, in order, the parameter type, the number of species, their types,
  // their numbers and the group. The B/C set is put second, so that rows and entries no longer run
  // in step after it.
  FixedArray<UncertEntry, nEntriesMax> e;
  e(1) = {2, 2, {{1, 1, 0}}, {{1, 2, 0}}, 1};
  e(2) = {1, 2, {{1, 2, 0}}, {{2, 1, 0}}, 2};
  e(3) = {27, 1, {{3, 0, 0}}, {{1, 0, 0}}, 2};
  e(4) = {3, 3, {{1, 1, 2}}, {{1, 2, 1}}, 3};
  AssignRowLabels(4, e, UncertRows, kCat, kAn, kNeut);
  // Entry, group and label of each row. Entry 1 takes row 1, the B/C set takes rows 2 to 6 under
  // one label, and entries 3 and 4 follow in rows 7 and 8.
  const std::vector<std::tuple<int64, int64, std::string>> want = {
      {1, 1, "THETA_CC(H,NA)"}, {2, 2, "BC(NA,CL)"}, {2, 2, "BC(NA,CL)"}, {2, 2, "BC(NA,CL)"},
      {2, 2, "BC(NA,CL)"},      {2, 2, "BC(NA,CL)"}, {3, 2, "LNKEQL_N(CO2)"}, {4, 3, "PSI_CCA(H,NA,CL)"}};
  for (size_t l = 1; l <= want.size(); ++l) {
    const UncertRow& r = UncertRows(static_cast<int64>(l));
    EXPECT_EQ(std::make_tuple(r.iEntry, r.iGroup, r.Label), want[l - 1]) << "row " << l;
  }
  // The row after the last one in use is blank, so entry number 0 marks the end of the rows.
  EXPECT_EQ(UncertRows(9).iEntry, 0);
  EXPECT_EQ(UncertRows(9).Label, "");

  // Species types run from 1 to 3. A 4 cannot come from the reader, which takes the types from its
  // table, so the entry is made by hand to reach the stop in getName.
  e(5) = {2, 1, {{4, 0, 0}}, {{1, 0, 0}}, 3};
  const auto run = inChild([&] { AssignRowLabels(5, e, UncertRows, kCat, kAn, kNeut); });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, message({"Error: species type (4) not recognised. Stop in routine", "getName."}));
}

TEST(getSpec, PositionInTheWholeListOrAStop) {
  // No count is passed: the search goes over the whole list, and the blank places after the last
  // name do no harm.
  EXPECT_EQ(getSpec("NA", kCat), 2);
  // Trailing blanks do not count, as in a comparison of Fortran character values.
  EXPECT_EQ(getSpec("K   ", kCat), 3);
  const auto run = inChild([&] { getSpec("LI", kCat); });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, message({"Failed to recognise the species name \"LI\". Stop in", "routine getSpec."}));
}

// ----- The whole start: matrix files ------------------------------------------------------------

//! A copy of the seven-row fixture in dir.
void copySevenRows(const ScratchDir& dir) {
  // The tests that follow damage or remove files, so they work on a copy and leave the fixture as
  // it is.
  fs::copy(TestSupport::fixture("uncertainty/sevenrows"), dir.path(), fs::copy_options::recursive);
}

void start(const ScratchDir& dir) {
  int64 nSolutions = 0, nCat = 0, nAn = 0, nNeut = 0;
  NameList cat, an, neut;
  // The path needs its closing slash because file names are appended to it directly.
  const std::string path = dir.path().string() + "/";
  CMatrix.deallocate();  // made by an earlier test of this process
  // "ARG" makes the start take the directory from PathMst, so the test does not depend on the
  // working directory of the process.
  UncertStart(nSolutions, cat, an, neut, nCat, nAn, nNeut, "ARG", &path);
}

TEST(UncertStart, SevenRowMatrixOfTwoGroups) {
  ScratchDir dir;
  copySevenRows(dir);
  start(dir);
  EXPECT_EQ(PathBaeCovmx, dir.path().string() + "/");  // blank in the file: the directory of Uncert.mst
  EXPECT_EQ(UncertGroups(1).FileName, dir.path().string() + "/theta/Cov_Theta.dat");
  ASSERT_EQ(CMatrix.extent(1), 7);
  ASSERT_EQ(CMatrix.extent(2), 7);
  // The block of the first group: two theta entries, so 2 by 2. The Q suffix keeps the literals in
  // quadruple precision; a double would differ in its last digits from the number read from the
  // file.
  const real16 theta[2][2] = {{1.5e-4Q, 2.0e-5Q}, {2.0e-5Q, 3.25e-4Q}};
  // The block of the second group: one B/C set, so 5 by 5.
  const real16 bc[5][5] = {{4.0e-6Q, 1.0e-7Q, 0, 2.5e-8Q, -1.0e-9Q},
                           {1.0e-7Q, 9.0e-6Q, 0, 0, 3},
                           {0, 0, 1, 0, 0},
                           {2.5e-8Q, 0, 0, 6.25e-10Q, 0},
                           {-1.0e-9Q, 3, 0, 0, 1.0e-12Q}};
  for (int64 i = 1; i <= 7; ++i)
    for (int64 j = 1; j <= 7; ++j) {
      // Parameters of different groups are independent, so outside the two blocks the matrix is 0.
      // Row 3 of CMatrix is row 1 of the second file, hence the offset of 3 below.
      real16 want = 0;
      if (i <= 2 && j <= 2) want = theta[i - 1][j - 1];
      if (i >= 3 && j >= 3) want = bc[i - 3][j - 3];
      // Compared bit by bit, since a value read through a shorter type would agree to many digits
      // and still be wrong.
      EXPECT_BIT_EQ(CMatrix(i, j), want) << "(" << i << ", " << j << ")";
    }
  const std::string labels[] = {"THETA_CC(H,NA)", "THETA_CC(H,K)", "BC(NA,CL)", "BC(NA,CL)",
                                "BC(NA,CL)",      "BC(NA,CL)",     "BC(NA,CL)"};
  // Rows 1 and 2 are entries 1 and 2 of group 1; rows 3 to 7 all belong to entry 3 of group 2.
  for (int64 l = 1; l <= 7; ++l) {
    EXPECT_EQ(UncertRows(l).Label, labels[l - 1]) << l;
    EXPECT_EQ(UncertRows(l).iEntry, l <= 2 ? l : 3) << l;
    EXPECT_EQ(UncertRows(l).iGroup, l <= 2 ? 1 : 2) << l;
  }
  // Both units must be free after the start, as a later start in the same process opens them
  // again.
  EXPECT_FALSE(IO::isOpen(FatalStop_routines::iUncertMstUnit));
  EXPECT_FALSE(IO::isOpen(FatalStop_routines::iCovMatrixUnit));
}

//! The start with a type of path and no PathMst.
std::function<void(const ScratchDir&)> startWithoutPath(const char* type) {
  // Leaves out PathMst, the optional last argument. The result suits expected stops only, as the
  // outputs are thrown away.
  return [type](const ScratchDir&) {
    int64 n = 0;
    NameList l;
    UncertStart(n, l, l, l, n, n, n, type);
  };
}

TEST(UncertStart, FaultsOfTheMatrixFilesAndOfTheStart) {
  struct Case {
    const char* what;
    // Damages the good copy in one place before the run.
    std::function<void(const ScratchDir&)> spoil;
    std::function<void(const ScratchDir&)> run;
    // The messages hold the full path of the scratch directory, known only once it exists, so they
    // are built by a function.
    std::function<std::vector<std::string>(const std::string&)> message;  // from the directory
  };
  // A file that ends early and a value that cannot be read give different messages: "End reached"
  // and "Error while trying". The count in them is that of the rows of the group, 5 for the single
  // B/C set and 2 for the two theta entries. For a missing file the message tells its place among
  // the files, here 2 of 2.
  const Case cases[] = {
      {"a row too few", [](const ScratchDir& d) { writeFile(d / "bc/cov_bc.dat", "1 0 0 0 0\n0 1 0 0 0\n0 0 1 0 0\n0 0 0 1 0\n"); },
       start,
       [](const std::string& d) {
         return std::vector<std::string>{"End reached while trying to read 5 rows and 5",
                                         "columns of values from file " + d + "/bc/cov_bc.dat. Stop in routine",
                                         "ReadMatrixFiles (module Uncert_routines)."};
       }},
      {"a value that is not a number", [](const ScratchDir& d) { writeFile(d / "theta/Cov_Theta.dat", "1 2\n3 x4\n"); },
       start,
       [](const std::string& d) {
         return std::vector<std::string>{"Error while trying to read 2 rows and 2",
                                         "columns of values from file " + d + "/theta/Cov_Theta.dat. Stop in routine",
                                         "ReadMatrixFiles (module Uncert_routines)."};
       }},
      {"a file missing", [](const ScratchDir& d) { fs::remove(d / "bc/cov_bc.dat"); }, start,
       [](const std::string& d) {
         return std::vector<std::string>{"Failed to open covariance matrix file \"" + d + "/bc/cov_bc.dat\".",
                                         "The path or the file name may be incorrect. The value of",
                                         "iFile is 2, and the total number of files to be read",
                                         "is 2. Stop in routine ReadMatrixFiles (module", "Uncert_routines).",
                                         "Reason: No such file or directory."};
       }},
      {"no Uncert.mst", [](const ScratchDir& d) { fs::remove(d / "Uncert.mst"); }, start,
       [](const std::string& d) {
         return std::vector<std::string>{"Error: the file " + d + "/Uncert.mst could not be opened.",
                                         "The value of IOSTAT is 2. Stop in routine UncertStart",
                                         "(module Uncert_routines).", "Reason: No such file or directory."};
       }},
      {"a type of path not known", [](const ScratchDir&) {},
       startWithoutPath("USER"),
       [](const std::string&) {
         return std::vector<std::string>{"Error: the value of argument TypePathMst (USER) has not",
                                         "been recognised. Stop in routine UncertStart (module", "Uncert_routines)."};
       }},
      {"ARG without a path", [](const ScratchDir&) {},
       startWithoutPath("ARG"),
       [](const std::string&) {
         return std::vector<std::string>{"Error: optional argument PathMst must be present when the",
                                         "the value of argument TypePathMst is \"ARG\". Stop in routine",
                                         "UncertStart (module Uncert_routines)."};
       }},
  };
  // The order matters: the copy is complete, then one thing is spoilt, and only then does the
  // child read it.
  for (const Case& c : cases) {
    ScratchDir dir;
    copySevenRows(dir);
    c.spoil(dir);
    const auto run = inChild([&] { c.run(dir); });
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.console, message(c.message(dir.path().string()))) << c.what;
  }
}

// "ABS" names the directory of the build's cache variable BRINOVA_UNCERT_ABS_DIR; a build
// without one (the default) refuses it, even when a PathMst is given. Each case sets the
// directory in its child, so that a build of either kind runs them all.
TEST(UncertStart, TheFixedDirectoryOfTheBuildOrTheMessageOfAMissingPath) {
  ScratchDir fixed, other;
  copySevenRows(fixed);
  // PathMst names another Uncert.mst (two cations, no matrix), which "ABS" does not read.
  std::vector<std::string> file = exampleLines();
  // Keeps the first 20 lines, up to the marker of section 5; END then follows at once, so there
  // are no parameters and no matrix file is needed.
  file.resize(20);
  file.push_back("END");
  writeFile(other / "Uncert.mst", joined(file));
  const std::string fixedDir = fixed.path().string() + "/", otherDir = other.path().string() + "/";
  struct Case {
    const char* what;
    std::string dir;  // the directory of the build
    int exitCode;
    std::string console;  // the whole console, or its last line after a start that goes on
  };
  // The first case must report 3 cations, 2 anions and 7 rows, the figures of the copied fixture.
  // Had PathMst been followed instead, the line would show 2 cations, 1 anion and 0 rows. The case
  // without a directory also passes PathMst, so its refusal shows that the start does not fall
  // back on it.
  const Case cases[] = {
      {"a directory", fixedDir, 0, fixedDir + "  3 2 7\n"},
      {"a directory without Uncert.mst", fixedDir + "theta/", 1,
       message({"Error: the file " + fixedDir + "theta/Uncert.mst could not be opened.",
                "The value of IOSTAT is 2. Stop in routine UncertStart", "(module Uncert_routines).",
                "Reason: No such file or directory."})},
      {"none", "", 1,
       message({"Error: the value of argument TypePathMst is \"ABS\", but this",
                "build has no directory for it (BRINOVA_UNCERT_ABS_DIR is empty).",
                "Stop in routine UncertStart (module Uncert_routines)."})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = inChild([&] {
      // Set inside the child, so the value of the build in the parent stays untouched for other
      // tests.
      AbsUncertDir = c.dir;
      int64 n = 0, nCat = 0, nAn = 0, nNeut = 0;
      NameList cat, an, neut;
      UncertStart(n, cat, an, neut, nCat, nAn, nNeut, "ABS", &otherDir);
      IO::write(IO::ConsoleUnit, "(A, 1X, 2I2, I2)", UncertDir, nCat, nAn, CMatrix.extent(1));
    });
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.exitCode == 0) {
      // The start may print lines of its own before, so only the last one is compared. The newline
      // put in front makes sure that it is a whole line.
      EXPECT_TRUE(run.console.ends_with("\n" + c.console)) << run.console;
    } else {
      EXPECT_EQ(run.console, c.console);
    }
  }
}

TEST(UncertStart, WorkingAndRunDirectoryAndAnEmptySection5) {
  // "SERV" looks in the working directory, "DEF" in the run directory, which is the same here.
  for (const char* type : {"SERV", "DEF"}) {
    ScratchDir dir;
    std::vector<std::string> file = exampleLines();
    file.resize(20);
    // No directory cov exists. With an empty section 5 no matrix file is opened, so the path is
    // stored with its closing slash and never used.
    file[18] = "PathBaeCovmx: cov";
    file.push_back("END");
    writeFile(dir / "Uncert.mst", joined(file));
    const auto run = inChild(
        [&] {
          int64 n = 0, nCat = 0, nAn = 0, nNeut = 0;
          NameList cat, an, neut;
          // No path is passed, and the child runs in the scratch directory, so both types find the
          // same Uncert.mst.
          UncertStart(n, cat, an, neut, nCat, nAn, nNeut, type);
          IO::write(IO::ConsoleUnit, "(A, 1X, 3I2, 1X, A, 2I2)", UncertDir, nCat, nAn, nNeut, PathBaeCovmx,
                    CMatrix.extent(1), CMatrix.extent(2));
        },
        dir.path());
    EXPECT_EQ(run.exitCode, 0) << type;
    // The two types differ in the directory they report: empty for "SERV" and "./" for "DEF". An
    // empty section 5 still leaves a matrix with both extents 0.
    EXPECT_EQ(run.console, std::string(type) == "SERV" ? "  2 1 0 cov/ 0 0\n" : "./  2 1 0 cov/ 0 0\n") << type;
  }
}

TEST(ReadMatrixFiles, GeneratedLayoutsGiveTheirMatrixAndTheSurplusWhereItWasPut) {
  // Symmetric matrices written as a list-directed reader takes them: rows broken over lines,
  // zeros as null values, as a row ended by "/" or in r*v and r* repeats; notes after rows and
  // after the matrix; at most one number put beyond the matrix, whose place the warning gives.
  std::mt19937_64 rng(20261228);
  // Both ends are included: uniform(1, 6) can give 1 and 6.
  auto uniform = [&](int64 lo, int64 hi) { return lo + static_cast<int64>(rng() % static_cast<uint64_t>(hi - lo + 1)); };
  int nKind[4] = {0, 0, 0, 0};  // the cases of each kind of surplus (below)
  for (int iCase = 0; iCase < 120; ++iCase) {
    SCOPED_TRACE("case " + std::to_string(iCase));
    const int64 m = uniform(1, 6);
    // The text of each element is kept beside its value, so that runs of equal numbers can be
    // found by comparing strings and zeros can be written in several ways.
    std::vector<std::string> text(static_cast<size_t>(m * m));  // "" for 0
    std::vector<real16> want(static_cast<size_t>(m * m), 0);
    // Indices from 0, row by row, while CMatrix counts from 1.
    auto at = [m](int64 i, int64 j) { return static_cast<size_t>(i * m + j); };
    for (int64 i = 0; i < m; ++i)
      for (int64 j = i; j < m; ++j) {
        // About a third of the elements stay 0, which gives the null values and the row ends left
        // to a slash something to stand for.
        if (rng() % 3 == 0) continue;
        // Few values, so that runs of one value are frequent.
        std::string v = rng() % 2 ? std::to_string(uniform(1, 2)) + ".5E-0" + std::to_string(uniform(1, 2))
                                  : std::to_string(uniform(1, 3));
        // Only elements off the diagonal become negative, because a variance cannot be.
        if (i != j && rng() % 2) v = "-" + v;
        text[at(i, j)] = text[at(j, i)] = v;
      }
    // 0: none; 1: a number after row `row`; 2: the repeat that ends row `row` one too long;
    // 3: a number on a line after the matrix. Where a row cannot take its surplus, none.
    int kind = static_cast<int>(rng() % 4);
    const int64 row = uniform(0, m - 1);
    // The last two places of the row get the same number, so that it can be written as a repeat.
    // Their mirror elements are set too, which keeps the matrix symmetric. With m = 1 there is no
    // such pair, and the case becomes one without surplus further down.
    if (kind == 2 && m > 1)  // a run of one number at the end of the row
      text[at(row, m - 2)] = text[at(m - 2, row)] = text[at(row, m - 1)] = text[at(m - 1, row)] = "2";
    // Done after the change for kind 2, so that the expected values include it. An empty text
    // converts to 0.
    for (size_t k = 0; k < want.size(); ++k) want[k] = strtoflt128(text[k].c_str(), nullptr);
    std::vector<std::string> lines;
    std::string expected;  // the end of the warning
    for (int64 i = 0; i < m; ++i) {
      std::vector<std::string> rec(1);
      // 0 blanks and repeats, 1 commas and nulls, 2 a slash
      const int style = static_cast<int>(kind == 2 && i == row ? 2 * (rng() % 2) : rng() % 3);
      bool lRepeatAtEnd = false;  // the row ends with a repeat of a number that reaches its m-th value
      if (style == 1) {
        for (int64 j = 0; j < m; ++j) {
          // A zero is written as nothing between two commas. The row 1.5E-01 0 2 becomes
          // "1.5E-01,,2", and the reader must leave the middle element at 0.
          rec.back() += (j ? "," : "") + text[at(i, j)];
          if (j + 1 < m && rng() % 4 == 0) rec.emplace_back();  // a line break after the comma
        }
        if (text[at(i, m - 1)].empty()) rec.back() += ",";  // a comma before a line end makes no null
      } else {
        // In the slash style the zeros at the end of the row are left out: 2 0 0 becomes "2 /".
        // For the other style the whole row is written.
        int64 last = m;  // after a slash the rest of the row is 0
        if (style == 2)
          while (last > 0 && text[at(i, last - 1)].empty()) --last;
        for (int64 j = 0; j < last;) {
          const std::string& v = text[at(i, j)];
          // The length of the run of equal texts that starts at j. Zeros form runs as well,
          // because their texts are all empty.
          int64 run = 1;
          while (j + run < last && text[at(i, j + run)] == v) ++run;
          // Half the runs are broken up, so that equal numbers also occur singly. The run that is
          // to be stretched must stay whole.
          if (rng() % 2 && !(kind == 2 && i == row && j + run == m)) run = 1;
          if (!rec.back().empty()) rec.back() += " ";
          if (run == 1) {
            rec.back() += v.empty() ? "0" : v;
          } else {
            lRepeatAtEnd = j + run == m && !v.empty();
            // The repeat count goes up by one: 2 2 at the end of the row becomes "3*2", whose
            // third value no longer fits in the matrix.
            const bool lStretch = lRepeatAtEnd && kind == 2 && i == row;
            // A run of zeros is written either as numbers, "3*0", or as null values, "3*", which
            // leave the elements unchanged; both must end as 0.
            rec.back() += std::to_string(run + lStretch) + "*" + (!v.empty() ? v : rng() % 2 ? "0" : "");
          }
          j += run;
          // Breaks the line only while values of the row are still to come, so that the row goes
          // on over the next record.
          if (j < last && rng() % 4 == 0) rec.emplace_back();
        }
        if (style == 2) rec.back() += " /";
      }
      // A surplus number is possible only in a row without a slash, since nothing after a slash is
      // read. A stretched repeat may be followed by one, because its surplus comes before it.
      if (i == row && ((kind == 1 && style != 2) || (kind == 2 && lRepeatAtEnd))) {
        if (kind == 1) rec.back() += " 7.5E-03";
      } else {
        // The row could not take its surplus, so the case turns into one without, and no warning
        // is expected. Kind 3 is left alone, as its number comes after all rows.
        if (i == row && kind != 3) kind = 0;  // what follows a slash is not read; no repeat to stretch
        if (rng() % 4 == 0) rec.back() += " from the fit";
      }
      for (std::string& r : rec) lines.push_back(r);
      // The line given in the warning is the last one of the row, which may lie well below row i +
      // 1 of the file because rows are broken over lines.
      if (i == row && (kind == 1 || kind == 2))
        expected = "(after the last number of row " + std::to_string(i + 1) + ", on line " +
                   std::to_string(lines.size()) + ")";
    }
    // This note begins with a word, so the digits in it are not taken for surplus numbers.
    if (rng() % 2) lines.push_back("a note after the matrix, 1 2 3");
    if (rng() % 2) lines.emplace_back();
    if (kind == 3) {
      lines.push_back(rng() % 2 ? "1.0" : "2*5");
      // The line number comes from the lines written so far, which include the note and the blank
      // line before it, if there are any.
      expected = "(after its last row, from line " + std::to_string(lines.size()) + ")";
    }
    // Counted only here, when kind can no longer fall back to 0.
    ++nKind[kind];
    std::string file;
    for (const std::string& l : lines) file += l + "\n";
    SCOPED_TRACE(file);

    ScratchDir dir;
    const std::string path = (dir / "cov.dat").string();
    writeFile(path, file);
    const auto run = inChild([&] {
      FixedArray<UncertGroup, nGroupsMax> groups;
      groups(1).FileName = path;
      // m entries of one row each and no B/C set make the reader expect a matrix of m by m.
      groups(1).nOtherEntries = m;
      // ReadMatrixFiles fills a matrix that already has its size; UncertStart is not involved
      // here. The child creates it, so CMatrix of the parent is not touched.
      CreateArray_routines::CreateArray(CMatrix, "CMatrix", m, m);
      ReadMatrixFiles(CMatrix, groups, 1);
      for (int64 i = 1; i <= m; ++i)
        for (int64 j = 1; j <= m; ++j) {
          const real16 w = want[at(i - 1, j - 1)], got = CMatrix(i, j);
          // Differences are printed instead of asserted, because the parent sees only the console
          // and the exit code of the child. Compared by bits, a wrong sign of zero counts too.
          if (std::memcmp(&w, &got, sizeof w) != 0) IO::write(IO::ConsoleUnit, "(A, 2I2)", "entry", i, j);
        }
    });
    EXPECT_EQ(run.exitCode, 0) << run.console;
    EXPECT_EQ(run.console.find("entry"), std::string::npos) << run.console;
    const size_t w = run.console.find(" holds more numbers");
    // The warning must appear exactly when a surplus was put in, so a false warning about a note
    // fails as well.
    EXPECT_EQ(w != std::string::npos, !expected.empty()) << run.console;
    if (!expected.empty()) {
      EXPECT_NE(run.console.find("\n " + expected + "; they are not read.\n", w), std::string::npos) << run.console;
    }
  }
  // Guards the generator: if one kind of surplus hardly occurred, the cases above would pass
  // without testing it.
  for (int n : nKind) EXPECT_GE(n, 5);
}

// ----- A seeded family of generated files -------------------------------------------------------

//! Random case of a text.
std::string randomCase(const std::string& s, std::mt19937_64& rng) {
  // Only turns capitals into small letters, each with probability one half, so the text passed in
  // must be in capitals.
  std::string r = s;
  for (char& ch : r)
    if (rng() % 2) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return r;
}

TEST(UncertStart, GeneratedFilesGiveTheBlockDiagonalMatrixOfTheirGroups) {
  std::mt19937_64 rng(20261226);
  auto uniform = [&](int64 lo, int64 hi) { return lo + static_cast<int64>(rng() % static_cast<uint64_t>(hi - lo + 1)); };
  for (int iCase = 0; iCase < 30; ++iCase) {
    SCOPED_TRACE("case " + std::to_string(iCase));
    // The index is the species type, 1 to 3, and place 0 is unused. At least two cations and
    // anions are there, so pairs of them can be formed; the neutrals may be missing altogether.
    const int64 n[4] = {0, uniform(2, 8), uniform(2, 6), uniform(0, 5)};
    const char prefix[4] = {' ', 'X', 'Y', 'Z'};
    std::vector<std::string> sys[4];
    for (int t = 1; t <= 3; ++t)
      for (int64 i = 1; i <= n[t]; ++i) sys[t].push_back(prefix[t] + std::to_string(i));

    // The parameters of each group, with the species numbers the reader must find.
    struct Param {
      // Here iType is the parameter type, the index in ParamTypeNames, whereas iType of a table
      // entry p below lists the types of its species.
      int64 iType, sp[3];
    };
    std::vector<std::vector<Param>> groups(static_cast<size_t>(uniform(1, 6)));
    // Kept over all groups, because the reader refuses a parameter that is named twice anywhere in
    // section 5.
    std::set<std::tuple<int64, int64, int64, int64>> used;
    for (auto& g : groups) {
      const int64 want = uniform(1, 4);
      // A try fails when a type needs more species than the system has or when the parameter is
      // already used. The limit of 200 tries ends the search, and a group may then have fewer than
      // want.
      for (int tries = 0; tries < 200 && static_cast<int64>(g.size()) < want; ++tries) {
        const int64 t = uniform(1, 27);
        const ParamTypeName& p = ParamTypeNames(t);
        Param par{t, {0, 0, 0}};
        bool ok = true;
        // Runs of one species type take distinct increasing numbers.
        for (int64 j = 0; j < p.nSpecies && ok;) {
          // The number of neighbouring species of the same type: for PSI_CCA first 2 for the
          // cations, then 1 for the anion.
          int64 len = 1;
          while (j + len < p.nSpecies && p.iType[j + len] == p.iType[j]) ++len;
          const int64 avail = n[p.iType[j]];
          // Three different neutrals cannot be drawn from two, and the loop that fills the set
          // would then never end.
          if (avail < len) { ok = false; break; }
          std::set<int64> pick;
          while (static_cast<int64>(pick.size()) < len) pick.insert(uniform(1, avail));
          // The set drops duplicates and gives its numbers in rising order, just as the reader
          // demands within one type. The loop also moves j on to the next run.
          for (int64 v : pick) par.sp[j++] = v;
        }
        if (!ok || !used.insert({t, par.sp[0], par.sp[1], par.sp[2]}).second) continue;
        g.push_back(par);
      }
      ASSERT_FALSE(g.empty()) << "no parameter could be generated";
    }

    ScratchDir dir;
    std::vector<std::string> file = exampleLines();
    file.resize(20);
    // Writes a line of section 1: the count, then the names, in random case and with commas or
    // blanks between them, all of which the reader must treat alike.
    auto speciesLine = [&](const char* label, int t) {
      std::string s = std::string(label) + " " + std::to_string(n[t]);
      for (const std::string& nm : sys[t]) s += (rng() % 2 ? ", " : " ") + randomCase(nm, rng);
      return s;
    };
    file[1] = speciesLine("Cations:", 1);
    file[2] = speciesLine("Anions:", 2);
    file[3] = speciesLine("Neutrals:", 3);
    // Left blank, so the matrix files are found in the subdirectories beside Uncert.mst.
    file[18] = "PathBaeCovmx:";
    // Expected matrix, rows of the entries in order.
    int64 nRows = 0;
    for (const auto& g : groups)
      for (const Param& par : g) nRows += par.iType == 1 ? 5 : 1;
    // Starting from 0 gives the elements between different groups their expected value; the loop
    // below fills only the blocks on the diagonal.
    std::vector<real16> want(static_cast<size_t>(nRows * nRows), 0);
    std::vector<std::string> labels;
    // The number of rows before the current group, which is the offset of its block in both
    // directions.
    int64 r0 = 0;
    for (size_t ig = 0; ig < groups.size(); ++ig) {
      const std::string sub = "g" + std::to_string(ig + 1);
      file.push_back((rng() % 2 ? "  " : "") + std::string("Interaction: ") + sub);
      std::string line = std::to_string(groups[ig].size());
      int64 m = 0;
      for (const Param& par : groups[ig]) {
        const ParamTypeName& p = ParamTypeNames(par.iType);
        // label is the form expected in UncertRows, in capitals and with commas; written is the
        // same parameter as it goes into the file, with random case and separators.
        std::string label = std::string(p.Name) + "(";
        std::string written = randomCase(std::string(p.Name), rng) + "(";
        for (int64 j = 0; j < p.nSpecies; ++j) {
          const std::string& nm = sys[p.iType[j]][static_cast<size_t>(par.sp[j] - 1)];
          label += nm + (j + 1 < p.nSpecies ? "," : ")");
          written += randomCase(nm, rng) + (j + 1 < p.nSpecies ? (rng() % 2 ? "," : " ") : ")");
        }
        line += (rng() % 2 ? ", " : " ") + written;
        // One label for each row, so a B/C set adds five equal ones.
        for (int k = 0; k < (par.iType == 1 ? 5 : 1); ++k) labels.push_back(label);
        m += par.iType == 1 ? 5 : 1;
      }
      const std::string name = "cov" + std::to_string(ig + 1) + ".dat";
      file.push_back(line + ", '" + name + "'");
      if (rng() % 3 == 0) file.push_back("# a comment");
      // The group's matrix: values of every form, rows broken over lines at random; symmetric,
      // with variances that are not negative, as the reader requires.
      std::string text;
      std::vector<std::string> written(static_cast<size_t>(m * m));
      for (int64 i = 0; i < m; ++i) {
        for (int64 j = 0; j < m; ++j) {
          real16 v;
          std::string s;
          // Below the diagonal case 3 is chosen without a draw. On and above it one of three forms
          // is drawn: an integer, a decimal number, or one with exponent.
          switch (j < i ? 3 : rng() % 3) {
            case 3:  // below the diagonal: the value above it
              // Text and value are both copied from the mirror element, so the two halves agree to
              // the last bit.
              s = written[static_cast<size_t>(j * m + i)];
              v = want[static_cast<size_t>((r0 + j) * nRows + (r0 + i))];
              break;
            case 0: {
              // On the diagonal the range begins at 0, as a negative variance would not be
              // accepted; elsewhere it is -9 to 9.
              const int64 iv = uniform(i == j ? 0 : -9, 9);
              s = std::to_string(iv);
              v = static_cast<real16>(iv);
              break;
            }
            case 1:
              s = std::to_string(uniform(0, 999)) + "." + std::to_string(uniform(0, 999));
              // The expected value comes from the text itself, so rounding in the conversion is
              // the same for both sides.
              v = strtoflt128(s.c_str(), nullptr);
              break;
            default: {
              // The first factor lies between 0 and 1 on the diagonal and between -0.5 and 0.5
              // elsewhere; the power of ten then spreads the sizes over twelve decades.
              v = (static_cast<real16>(rng()) / 18446744073709551616.0Q - (i == j ? 0 : 0.5Q)) *
                  powq(10, static_cast<real16>(uniform(-12, 0)));
              char buf[64];
              // 36 digits after the point make 37 significant ones, enough for a quadruple number
              // to come back from its text with the same bits.
              quadmath_snprintf(buf, sizeof buf, "%.36Qe", v);
              s = buf;
            }
          }
          want[static_cast<size_t>((r0 + i) * nRows + (r0 + j))] = v;
          written[static_cast<size_t>(i * m + j)] = s;
          // Within a row a value may be followed by a line break, a comma or a blank, so the
          // reader has to count values and not lines.
          text += s + (j + 1 == m ? "" : rng() % 4 == 0 ? "\n" : rng() % 2 ? ", " : " ");
        }
        text += rng() % 3 == 0 ? "  note after the row\n" : "\n";
      }
      if (rng() % 2) text += "a note after the matrix\n";
      writeFile(dir / sub / name, text);
      // Moves on to the block of the next group, after all its elements have been placed with the
      // old offset.
      r0 += m;
    }
    file.push_back("END");
    writeFile(dir / "Uncert.mst", joined(file));

    // Runs in this process and not in a child, since the file is valid and the tables of the
    // module are examined afterwards.
    start(dir);
    ASSERT_EQ(CMatrix.extent(1), nRows);
    ASSERT_EQ(nGroups, static_cast<int64>(groups.size()));
    int64 bad = 0;
    for (int64 i = 1; i <= nRows; ++i)
      for (int64 j = 1; j <= nRows; ++j) {
        const real16 w = want[static_cast<size_t>((i - 1) * nRows + (j - 1))];
        const real16 got = CMatrix(i, j);
        // All wrong elements are counted but only the first three are reported, which keeps the
        // output of a shifted block readable.
        if (std::memcmp(&w, &got, sizeof w) != 0 && ++bad <= 3)
          ADD_FAILURE() << "CMatrix(" << i << ", " << j << ") = " << TestSupport::show(got) << ", not "
                        << TestSupport::show(w);
      }
    for (int64 l = 1; l <= nRows; ++l) EXPECT_EQ(UncertRows(l).Label, labels[static_cast<size_t>(l - 1)]) << l;
    // Entries carry the species numbers of their generated parameters, in order.
    int64 k = 0;
    for (size_t ig = 0; ig < groups.size(); ++ig)
      for (const Param& par : groups[ig]) {
        // k runs on over the groups, because the entries are numbered through the whole section in
        // the order of the file.
        const UncertEntry& e = UncertEntries(++k);
        EXPECT_EQ(e.iParamType, par.iType);
        EXPECT_EQ(species(e), std::make_tuple(par.sp[0], par.sp[1], par.sp[2]));
        EXPECT_EQ(e.iGroup, static_cast<int64>(ig + 1));
      }
    // Checks that the reader added no entries beyond the generated ones.
    EXPECT_EQ(k, nUncertEntries);
  }
}

} // namespace
