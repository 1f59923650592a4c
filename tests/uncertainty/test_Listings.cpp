// Tests of the uncertainty listings (group shares by group and largest first, the table of
// variances, the note on pCO2 and fCO2) and of the loading of sensitivity rows from a
// sensitivity-table file.
#include <gtest/gtest.h>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "uncertainty/PropagationSupport.hpp"

using namespace PropTest;
using TestSupport::ScratchDir;

namespace {

//! Three groups: group 1 with three members (rows 1-3), groups 2 and 3 with one each, their
//! shares 0.2, 0.5 and 0.3.
Array1<UR::GroupContrib> threeGroups() {
  Array1<UR::GroupContrib> c;
  // One record more than the three groups filled below; the fourth keeps its initial state.
  c.allocate(4);
  // Element 0 is only padding, so that the index equals the group number.
  const real16 share[] = {0, 0.2Q, 0.5Q, 0.3Q};
  int64 l = 0;
  for (int64 g = 1; g <= 3; ++g) {
    c(g).iSoln = 1;
    c(g).nPar = g == 1 ? 3 : 1;
    c(g).VarGroup = share[g];
    for (int64 p = 1; p <= c(g).nPar; ++p) {
      // The matrix row l runs on across the groups, so group 1 takes rows 1 to 3, group 2 row 4
      // and group 3 row 5.
      c(g).iPar(p) = ++l;
      c(g).Entity(p) = "THETA_CC(H,NA)";
      c(g).var(p) = 1.2345e-3Q * l;
      c(g).covar(p) = -2e-4Q;
      c(g).both(p) = c(g).var(p) + c(g).covar(p);
      // The shares are set by hand and are not the sums of both: group 1 sums to 6.807E-03 against
      // a share of 0.2. The fractions of a group therefore don't add up to 1 here, and only the
      // printing is tested.
      c(g).fraction(p) = c(g).both(p) / share[g];
    }
  }
  return c;
}

TEST(PrintParamContribs, ByGroupAndLargestFirst) {
  ScratchDir dir;
  const auto run = TestSupport::runCaptured(
      [] {
        setSystem();
        // The heading expected below shows KCO2_T for item 8, so the item names have to be set
        // before printing.
        setSeawaterItemNames();
        auto c = threeGroups();
        Array1<int64> order;
        order.allocate(4);
        int64 nG = 0;
        // The ranking as the shares' computation leaves it.
        order(1) = 2, order(2) = 3, order(3) = 1, nG = 3;
        UR::PrintParamContribs(c, order, nG, 2, 8);
        // Both listings are read back from dir after the run, so buffered lines have to be written
        // out first.
        IO::flushAll();
      },
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.console;
  const auto byGroup = TestSupport::readLines(dir / "Uncert_contribs.res");
  const std::vector<std::string> head = {
      "", "", " Individual parameter contributions (fractions of total variance)", " " + std::string(64, '-'), "",
      " Seawater property (KCO2_T)", "", " iDeriv = 2, iItem = 8", "",
      " iSoln iPar       var        covar         both       fraction   iGroup   VarGroup      Entity"};
  // Five member lines follow the ten heading lines: three for group 1 and one each for groups 2
  // and 3.
  ASSERT_EQ(byGroup.size(), head.size() + 5);
  EXPECT_EQ(std::vector<std::string>(byGroup.begin(), byGroup.begin() + 10), head);
  // Row 1 has var 1.2345E-03 and covar -2E-04, so both is 1.0345E-03, and divided by the share 0.2
  // this gives the fraction 5.1725E-03.
  EXPECT_EQ(byGroup[10], "   1     1    1.23450E-03 -2.00000E-04  1.03450E-03  5.17250E-03    1    2.000000E-01   "
                         "THETA_CC(H,NA)");
  // The group in columns 67-69; its share stands on its first member's line only.
  EXPECT_EQ(byGroup[11].substr(65, 23), "   1                   ");
  EXPECT_EQ(byGroup[12].substr(65, 23), byGroup[11].substr(65, 23));
  EXPECT_EQ(byGroup[13].substr(65, 20), "   2    5.000000E-01");
  const auto ranked = TestSupport::readLines(dir / "Uncert_ranked.res");
  ASSERT_EQ(ranked.size(), byGroup.size());
  EXPECT_EQ(std::vector<std::string>(ranked.begin(), ranked.begin() + 10), head);
  // The ranked listing follows order = 2, 3, 1, the shares 0.5, 0.3 and 0.2.
  EXPECT_EQ(ranked[10].substr(65, 20), "   2    5.000000E-01");
  EXPECT_EQ(ranked[11].substr(65, 20), "   3    3.000000E-01");
  EXPECT_EQ(ranked[12], byGroup[10]);
  EXPECT_EQ(ranked[14], byGroup[12]);
}

TEST(PrintUncertLine, TheHeadingOnceThenOneLineEach) {
  ScratchDir dir;
  const auto run = TestSupport::runCaptured(
      [] {
        // The standard deviation is passed and the variance printed is its square: 0.002 gives
        // 4E-06, and 3E-08 gives 9E-16.
        UR::PrintUncertLine("pH_T", 0.002Q, 1, 2, 1);
        UR::PrintUncertLine("KCO2_T", 3e-8Q, 1, 2, 8);
        // The note goes to the console unit, so it must show up in the captured output and not in
        // the file.
        UR::PrintCO2Note(IO::ConsoleUnit);
        IO::flushAll();
      },
      dir.path());
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(TestSupport::readLines(dir / "Uncert_stddev.res"),
            (std::vector<std::string>{"",
                                      " iSoln    iDeriv   iItem     Variance        StdDev          Quantity",
                                      " 1        2        1         4.000000E-06    2.000000E-03    pH_T",
                                      " 1        2        8         9.000000E-16    3.000000E-08    KCO2_T"}));
  EXPECT_EQ(run.console,
            UncertTest::lines({"", "Note: the results for the seawater properties are for the aqueous phase",
                               "only, and do not include the Henry's law constant of CO2. Consequently,",
                               "the values for pCO2 and fCO2 are actually those for aCO2* (the aqueous",
                               "phase activity of CO2*) and *not* for the fugacity and partial pressure."}));
}

TEST(TitleString, GroupsOneToTenAndAStopOutside) {
  std::string t;
  UR::TitleString(9, t, 30);
  EXPECT_EQ(t, UncertTest::pad("Osmotic coefficient", 30));
  // The codes just below and just above the range 1 to 10.
  for (int64 code : {0, 11})
    EXPECT_EQ(uncertStop([&] { UR::TitleString(code, t); }),
              (std::vector<std::string>{"", " Error: value of iDeriv (" + std::to_string(code) + ") not recognised. Stop in",
                                        " routine TitleString (module Uncert_routines)."}));
}

TEST(CreateTesselSensArray, LoadsTheRowsAfterTheHeaderUpToTheFirstLineWithoutAnInteger) {
  setSystem();
  setEntries({{{2, 1, 2}, 1}});
  // Set after setEntries, which sizes the matrix for the entries. A variance of 4E-04 is a
  // standard deviation of 0.02.
  UR::CMatrix(1, 1) = 4e-4Q;
  // One parameter gives one row for each of the 23 items, with derivative 0.5 times the item
  // number.
  const auto rows = rowsOf(makeObjects({{2, 1, 2}}, [](int64 item, size_t, int64) { return 0.5Q * item; }));
  ScratchDir dir;
  std::string file = "Sensitivities of one problem\nnotes: the first field is the solution\n"
                     " iSoln iDeriv DerivObject (the header)\n";
  for (int64 i = 1; i <= rows.size(); ++i) file += rows(i) + "\n";
  // A valid row stands after the closing text; loading it too would give 24 rows instead of 23.
  file += "end of the rows\n" + rows(1) + "\n";
  dir.write("UncertMatrix.dat", file);
  Array1<std::string> loaded;
  loaded.allocate(2);  // an earlier table, freed first
  // The routine reads from a unit that the caller has already opened, and closes it after a
  // successful load.
  ASSERT_EQ(IO::open(FatalStop_routines::iUncertMatrixUnit, (dir / "UncertMatrix.dat").string(), "OLD"), 0);
  UR::CreateTesselSensArray(loaded);
  EXPECT_FALSE(IO::isOpen(FatalStop_routines::iUncertMatrixUnit));
  ASSERT_EQ(loaded.size(), 23);
  EXPECT_EQ(loaded(23), rows(23));
  // The loaded rows propagate as the rows of the run: item 5, derivative 2.5, sigma 0.02.
  EXPECT_REL_CLOSE(propagate(loaded, 5).StdDev, 0.05Q, 1e-30Q);

  // More than 30 lines of notes: the header is not found.
  std::string notes;
  for (int i = 0; i < 31; ++i) notes += "note\n";
  dir.write("UncertMatrix.dat", notes + " iSoln iDeriv\n" + rows(1) + "\n");
  ASSERT_EQ(IO::open(FatalStop_routines::iUncertMatrixUnit, (dir / "UncertMatrix.dat").string(), "OLD"), 0);
  EXPECT_EQ(uncertStop([&] { UR::CreateTesselSensArray(loaded); }),
            (std::vector<std::string>{" Unable to find the header line in the .dat file (we search",
                                      " for \"iSoln \"). Up to 30 lines above the header line can",
                                      " be used for notes. Stop in routine CreateTesselSensArray",
                                      " (module Uncert_routines)."}));
  // The load ended in a stop, so the test closes the unit itself.
  IO::close(FatalStop_routines::iUncertMatrixUnit);
}

} // namespace
