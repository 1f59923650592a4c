// The covariance-matrix files that Uncert.mst names, found from its text before it is read:
// the same names, in the same order, as the reader forms, whatever the layout of the file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/Strings_routines.hpp"
#include "uncertainty/UncertTestSupport.hpp"

using namespace Uncert_routines;
using namespace UncertTest;
using TestSupport::ScratchDir;

namespace {

//! The names of the matrix files as the reader takes them from Uncert.mst in dir, read as
//! UncertStart reads it with the directory PathMst.
std::vector<std::string> readerNames(const ScratchDir& dir, const std::string& text, const std::string& PathMst) {
  openMst(dir, text);
  int64 LineNo = 0, nSolutions = 0, nCat = 0, nAn = 0, nNeut = 0;
  NameList Cat, An, Neut;
  bool a = false, b = false, c = false, d = false, e = false;
  FixedArray<int64, 6> nList;
  FixedArray<NameList, 6> List;
  std::string Path;
  ReadMaster(LineNo, nSolutions, nCat, nAn, nNeut, Cat, An, Neut, a, b, c, nList, List, d, e, Path);
  if (Path.empty()) Path = Strings_routines::fitField(PathMst, 250);
  ReadParamsFiles(LineNo, Path, UncertEntries, UncertGroups, nUncertEntries, nGroups, nCat, nAn, nNeut, Cat, An,
                  Neut);
  IO::close(FatalStop_routines::iUncertMstUnit);
  std::vector<std::string> names;
  for (int64 g = 1; g <= nGroups; ++g) names.emplace_back(Strings_routines::trimmed(UncertGroups(g).FileName));
  return names;
}

//! The control file of the tests: three groups in two directories.
std::vector<std::string> baseLines(const std::string& directoryLine) {
  std::vector<std::string> l = exampleLines();
  l[18] = directoryLine;
  l.resize(20);
  for (const char* s : {"Interaction: theta", "1, THETA_CC(H,Na), 'theta.dat'", "Interaction: bc\\na_cl",
                        "1, BC(Na,Cl), 'sub\\set one.dat' ! not a comment here", "Interaction: theta",
                        "1, PSI_CCA(H,Na,Cl), 'psi.dat'", "END", "1, THETA_CC(H,Na), 'after the end.dat'"})
    l.emplace_back(s);
  return l;
}

} // namespace

TEST(MatrixFileNames, TheNamesTheReaderFormsFromTheExampleAndItsVariants) {
  struct Case {
    const char* what;
    std::string text;
    std::string PathMst;
  };
  std::vector<std::string> listLooksLikeSection4 = baseLines("PathBaeCovmx:");
  listLooksLikeSection4[9] = "4. List 1: H";  // a list line of section 3, read as one
  const Case cases[] = {
      {"the seawater example",
       TestSupport::readFile(std::filesystem::path(BRINOVA_EXAMPLES) / "seawater_sensitivities/seawater/Uncert.mst"),
       "./seawater/"},
      {"no directory in section 4", joined(baseLines("PathBaeCovmx:")), "./seawater/"},
      {"a directory with back slashes", joined(baseLines("PathBaeCovmx: ..\\Data\\cov\\ # remark")), "./seawater/"},
      {"a directory without its final slash", joined(baseLines("  Directory:   /data/my cov")), "x/"},
      {"a list line that opens with 4.", joined(listLooksLikeSection4), "./seawater/"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::vector<std::string> expected = readerNames(dir, c.text, c.PathMst);
    EXPECT_GE(expected.size(), 3u) << c.what;
    EXPECT_EQ(MatrixFileNames(c.text, c.PathMst), expected) << c.what;
  }
}

TEST(MatrixFileNames, AnyLayoutOfBlankAndCommentLinesGivesTheReadersNames) {
  // A seeded family of layouts of one file: blank and comment lines between the lines, leading
  // white space, remarks after the values of sections 1 to 4, and CRLF or LF line ends.
  std::mt19937 gen(20261228);
  std::uniform_int_distribution<int> pick(0, 5);
  const char* const directories[] = {"PathBaeCovmx:", "PathBaeCovmx: cov", "PathBaeCovmx: ..\\cov\\ ! remark",
                                     "PathBaeCovmx: # nothing"};
  for (int draw = 0; draw < 200; ++draw) {
    const std::vector<std::string> lines = baseLines(directories[draw % 4]);
    std::string text;
    const std::string eol = draw % 3 == 0 ? "\r\n" : "\n";
    for (size_t i = 0; i < lines.size(); ++i) {
      const bool section5 = i >= 19;  // from the "5." line on, records are read as they stand
      switch (pick(gen)) {
        case 0: text += eol; break;
        case 1: text += (section5 ? "  # a note" : "\t! a note") + eol; break;
        case 2: text += "   " + eol; break;
        default: break;
      }
      std::string line = lines[i];
      if (pick(gen) < 2) line = (section5 ? "   " : " \t ") + line;
      if (!section5 && pick(gen) == 0) line += "   # remark";
      text += line + eol;
    }
    ScratchDir dir;
    const std::vector<std::string> expected = readerNames(dir, text, "./seawater/");
    ASSERT_EQ(expected.size(), 3u) << "draw " << draw << ":\n" << text;
    ASSERT_EQ(MatrixFileNames(text, "./seawater/"), expected) << "draw " << draw << ":\n" << text;
  }
}
