// Tests of the solver's structures, totals, bounds, variable and constant lists, the fixed-CO2
// rows and offsets, and the solver's listings.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "carbonate/Carbonate_related.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/SpeciationCalc_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"
#include "SolverFixture.hpp"

using namespace Solve_routines;
using namespace SolverFixture;
using TestSupport::expectFatalMessage;
using TestSupport::fixture;
using TestSupport::MatchesGolden;
namespace SC = SpeciationCalc_routines;

namespace {

// Moles of water in 1 kg, about 55.508. SetUpSolve books this amount of water, so with the input
// molalities taken as moles, every expected total below is per kilogram of water.
constexpr real16 MW = 1000.0Q / 18.01528Q;
// The floor the tests expect for each active species. The first test compares it bit for bit with
// the solver's MinBoundMaster, so a change of the solver's floor shows up there before it disturbs
// the bounds computed from it here.
constexpr real16 MinB = 1e-23Q;

// OH- formed from water with the release of H+: H 1, NA 2 / OH 1, CL 2.
void SetUpOH() {
  // SetSystem takes cations, anions and neutrals in that order. The anion charges are given as
  // positive numbers, and the position in a list is the species number that AddReaction refers to.
  SetSystem({{"H", 1}, {"NA", 1}}, {{"OH", 1}, {"CL", 1}}, {});
  // Each reactant is name, species type (0 water, 1 cation, 2 anion, 3 neutral), species number
  // and coefficient. A negative coefficient means the species is released: OH- takes up one H2O
  // and gives off one H+.
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  BuildStructures();
}
Molalities OHInput() { return Molalities({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q}); }

// HSO4- formed from H+ and SO4 2-; water takes part in no reaction.
void SetUpHSO4() {
  // The order here fixes the numbers used below: SO4 is anion 1, HSO4 anion 2 and CL anion 3. NA
  // and CL appear in no reaction, so they can only end up as constants.
  SetSystem({{"H", 1}, {"NA", 1}}, {{"SO4", 2}, {"HSO4", 1}, {"CL", 1}}, {});
  AddReaction({{"H", 1, 1, 1}, {"SO4", 2, 1, 1}}, {"HSO4", 2, 2, 1}, 2.3Q);
  BuildStructures();
}

// Seven master species: water, H, MG, CA, SO4, CO3, F.
void SetUpSevenMasters() {
  // The six products sit among the cations and anions with the species they form from, so their
  // numbers in the reactions are positions in these lists: MGOH is cation 4, CAF 5 and MGF 6.
  SetSystem({{"H", 1}, {"MG", 2}, {"CA", 2}, {"MGOH", 1}, {"CAF", 1}, {"MGF", 1}},
            {{"OH", 1}, {"SO4", 2}, {"HSO4", 1}, {"CO3", 2}, {"HCO3", 1}, {"F", 1}}, {});
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  AddReaction({{"H", 1, 1, 1}, {"SO4", 2, 2, 1}}, {"HSO4", 2, 3, 1}, 2.3Q);
  AddReaction({{"H", 1, 1, -1}, {"MG", 1, 2, 1}, {"H2O", 0, 1, 1}}, {"MGOH", 1, 4, 1}, -26.1Q);
  AddReaction({{"H", 1, 1, 1}, {"CO3", 2, 4, 1}}, {"HCO3", 2, 5, 1}, 23.0Q);
  AddReaction({{"CA", 1, 3, 1}, {"F", 2, 6, 1}}, {"CAF", 1, 5, 1}, 2.2Q);
  AddReaction({{"MG", 1, 2, 1}, {"F", 2, 6, 1}}, {"MGF", 1, 6, 1}, 3.1Q);
  BuildStructures();
}

// Collects what body writes to the diagnostics unit. The unit is closed before the file is read,
// so that buffered output has reached it, and dir stays in scope until the text has been copied
// into the return value.
std::string RunWithDia(const std::function<void()>& body) {
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.dia").string();
  EXPECT_EQ(IO::open(FatalStop_routines::iDiaUnit, path, "UNKNOWN", "REWIND"), 0);
  body();
  IO::close(FatalStop_routines::iDiaUnit);
  return TestSupport::readFile(path);
}

//! The mass-balance rows and their bounds, built from the totals as the two-pass solve builds
//! them; returns the number of rows.
int64 MassBalanceRows(Array1<real16>& BL, Array1<real16>& BU, Array2<real16>& A, int64 extraRows = 0) {
  int64 rows = 0;
  // Master is a flag, so the sum counts the master species among the variables. It has to equal
  // the number of active masters, because the second loop fills one row for each of those.
  for (int64 l = 1; l <= nVar; ++l) rows += ListVariables(l).Master;
  BL.allocate(nVar + rows + extraRows);
  BU.allocate(nVar + rows + extraRows);
  // Columns follow ListVariables and rows follow the active masters. The bounds hold the nVar
  // variables first and then the rows, so row r has its bounds at nVar + r. The extraRows at the
  // end are left for the caller to fill.
  A.allocate(rows + extraRows, nVar);
  for (int64 l = 1; l <= nVar; ++l) {
    const VariableSpecies& v = ListVariables(l);
    BL(l) = v.Master ? Master(v.iRef).LowBound : Product(v.iRef).LowBound;
    BU(l) = v.Master ? Master(v.iRef).HighBound : Product(v.iRef).HighBound;
  }
  int64 r = 0;
  for (int64 k = 1; k <= nMaster; ++k) {
    if (!Master(k).Active) continue;
    ++r;
    // Equal lower and upper bounds turn the row into an equality: the amounts of the master and of
    // the products formed from it must add up to the constrained total.
    BL(nVar + r) = BU(nVar + r) = Master(k).AmountConstr;
    for (int64 l = 1; l <= nVar; ++l) {
      const VariableSpecies& v = ListVariables(l);
      // A master counts once in its own row and not in those of the others; a product counts by
      // its factor per mole of product. For the OH- system with variables H2O, H, OH the water row
      // is 1, 0, 1 and the H+ row is 0, 1, -1.
      A(r, l) = v.Master ? (v.iRef == k ? 1 : 0) : Solve.StoichFactor(v.iRef, k);
    }
  }
  return rows;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction.

TEST(SolveStructures, OHFromWaterHasWaterThenHAsMasters) {
  SetUpOH();
  ASSERT_EQ(nMaster, 2);
  ASSERT_EQ(nProduct, 1);
  // Water comes first although the reaction lists H+ before it. Later tests rely on this when they
  // use row 1 for water and row 2 for H+.
  EXPECT_EQ(Solve.Master(1).Name, "H2O");
  EXPECT_EQ(Solve.Master(1).iType, 0);
  EXPECT_EQ(Solve.Master(2).Name, "H");
  EXPECT_EQ(Solve.Master(2).iType, 1);
  EXPECT_EQ(Solve.Product(1).Name, "OH");
  EXPECT_BIT_EQ(Solve.Stoich_M(1, 1), 1);
  EXPECT_BIT_EQ(Solve.Stoich_M(1, 2), -1);
  EXPECT_TRUE(Solve.Linked(1, 1) && Solve.Linked(1, 2));
  EXPECT_EQ(Master(2).Name, "H");
  EXPECT_EQ(Product(1).iSpecies, 1);
  EXPECT_EQ(iH2O_Master, 1);
  EXPECT_EQ(iH_Master, 2);
  // Zero is the index of a master that the system does not have; the fixed-CO2 tests depend on
  // this being noticed.
  EXPECT_EQ(iCO3_Master, 0);
  // Five is the four solutes plus water. Only three of them become variables once SetUpSolve has
  // run, so the extent is room available and nVar is the number in use.
  EXPECT_EQ(ListVariables.extent(), 5);
  EXPECT_BIT_EQ(MinBoundMaster, MinB);
}

TEST(SolveStructures, SharedReactantIsOneMasterNamedByItsFirstReaction) {
  SetSystem({{"H", 1}, {"MG", 2}, {"MGOH", 1}}, {{"OH", 1}}, {"X"});
  // A product coefficient of 2 divides the factors but not the coefficients as written.
  AddReaction({{"HYD", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  // H here and HYD above share type 1 and number 1, and that pair is what identifies a species;
  // the name plays no part in the matching.
  AddReaction({{"H", 1, 1, -1}, {"MG", 1, 2, 1}, {"H2O", 0, 1, 1}}, {"MGOH", 1, 3, 2}, -26.1Q);
  BuildStructures();
  ASSERT_EQ(nMaster, 3);
  EXPECT_EQ(Solve.Master(2).Name, "HYD");
  EXPECT_EQ(Solve.Master(3).Name, "MG");
  EXPECT_BIT_EQ(Solve.Stoich_M(2, 3), 1);
  // The coefficient 1 of MG over the product coefficient 2 gives 0.5 MG per mole of MGOH, and H+
  // gives -1/2 in the same way, while Stoich_M keeps the 1 as written.
  EXPECT_BIT_EQ(Solve.StoichFactor(2, 3), 0.5Q);
  EXPECT_BIT_EQ(Solve.StoichFactor(2, 2), -0.5Q);
  EXPECT_FALSE(Solve.Linked(1, 3));
  EXPECT_BIT_EQ(Solve.Stoich_M(1, 3), 0);
}

TEST(SolveStructures, ProductThatIsAlsoAReactantIsRefused) {
  SetSystem({{"H", 1}, {"NA", 1}}, {{"SO4", 2}, {"HSO4", 1}}, {"NAHSO4"});
  AddReaction({{"H", 1, 1, 1}, {"SO4", 2, 1, 1}}, {"HSO4", 2, 2, 1}, 2.3Q);
  AddReaction({{"NA", 1, 2, 1}, {"HSO4", 2, 2, 1}}, {"NAHSO4", 3, 1, 1}, 0.5Q);
  // The steps are called one by one instead of through BuildStructures, so that counting and
  // creation are done beforehand and the stop can only come from AssignSolve inside the captured
  // call.
  nMaster = CountMasterSpecies();
  nProduct = ReactionEquations_List::nReactionList;
  CreateSolveStructures(nMaster, nProduct);
  expectFatalMessage([] { AssignSolve(Solve, nMaster, nProduct); },
                     {"Error: species HSO4 is the product of reaction 1 and also a reactant",
                      "of a reaction, so it would be both a master and a product species",
                      "of the speciation calculation. This is not supported. Stop in",
                      "routine AssignSolve (module Solve_routines)."});
}

TEST(SolveStructures, CreatingTwiceAndSizeMismatchStop) {
  SetUpOH();
  expectFatalMessage([] { CreateSolveStructures(2, 1); },
                     {"Error: parameterised derived type Solve is already",
                      "allocated. This should not occur. Stop in routine ",
                      "CreateSolveStructures (module Solve_routines)."});
  expectFatalMessage([] { CreateProblemStructures(2, 2, 0); },
                     {"Error: parameterised derived type ListVariables is already",
                      "allocated. This should not occur. Stop in routine ",
                      "CreateProblemStructures (module Solve_routines)."});
  // One element against the two masters held by Solve: both sizes appear in the message, so the
  // test also shows which number belongs to which structure.
  Array1<MasterSpecies> small;
  small.allocate(1);
  expectFatalMessage([&] { AssignMaster(Solve, small, 2); },
                     {"Error: the size of structure Master (1) should be the",
                      "same as the Master component of structure Solve (2).",
                      "There are 2 master species. Stop in routine", "AssignMaster (module Solve_routines)."});
}

// ---------------------------------------------------------------------------------------------
// Totals, bounds, variables and constants.

TEST(SolveTotals, OHFromWaterTotalsBoundsVariablesAndConstants) {
  SetUpOH();
  const Molalities m = OHInput();
  SetUpSolve(m);
  // The input OH- is booked to water (+1) and to H+ (-1).
  const real16 Tw = MW + 1e-7Q;
  EXPECT_REL_CLOSE(Master(1).AmountConstr, Tw, 1e-33Q);
  // The total is exactly zero, since 1e-7 of H+ is cancelled by the same 1e-7 of OH- at factor -1.
  // This is why a comparison of bits holds here where the other totals need a tolerance.
  EXPECT_BIT_EQ(Master(2).AmountConstr, 0);
  // H+ that water can release through OH-: a tenth of the water plus its excess.
  const real16 waterAvail = 0.1Q * MW + (Tw - MW);
  EXPECT_REL_CLOSE(Master(2).AmountTotal, waterAvail, 1e-30Q);
  EXPECT_REL_CLOSE(Master(1).AmountTotal, Tw, 1e-33Q);
  EXPECT_TRUE(Master(1).Active && Master(2).Active);
  EXPECT_EQ(Product(1).iActive, 1);
  // Water may lose at most about a tenth of its total. The small floor is added on top, so the
  // bound lies just above 0.9 times the total, about 49.96 mol.
  EXPECT_REL_CLOSE(Master(1).LowBound, 0.9Q * Tw + MinB, 1e-33Q);
  EXPECT_BIT_EQ(Master(2).LowBound, MinB);
  EXPECT_BIT_EQ(Product(1).LowBound, MinB);
  // Water commits its lower bound and that of OH-; H+ its own and what OH- releases.
  EXPECT_REL_CLOSE(Master(1).HighBound, Tw - MinB, 1e-33Q);
  EXPECT_REL_CLOSE(Master(2).HighBound, Master(2).AmountTotal - MinB, 1e-33Q);
  // What is left of the water total once water's own lower bound is set aside: Tw - (0.9 Tw +
  // MinB) = 0.1 Tw - MinB, about 5.55 mol.
  EXPECT_REL_CLOSE(Product(1).HighBound, 0.1Q * Tw - MinB, 1e-30Q);

  ASSERT_EQ(nVar, 3);
  const struct { const char* name; int64 iType; bool master; int64 iRef; } vars[] = {
      {"H2O", 0, true, 1}, {"H", 1, true, 2}, {"OH", 2, false, 1}};
  // The masters come before the products in the list. iRef leads from a variable to its master or
  // product, and the iVariable checks after the loop follow the same link backwards.
  for (int64 l = 1; l <= 3; ++l) {
    EXPECT_EQ(ListVariables(l).Name, vars[l - 1].name);
    EXPECT_EQ(ListVariables(l).iType, vars[l - 1].iType);
    EXPECT_EQ(ListVariables(l).Master, vars[l - 1].master);
    EXPECT_EQ(ListVariables(l).iRef, vars[l - 1].iRef);
  }
  EXPECT_EQ(Master(1).iVariable, 1);
  EXPECT_EQ(Product(1).iVariable, 3);
  // Water is a variable, so the constants are the solutes that take part in no reaction.
  ASSERT_EQ(nConst, 2);
  EXPECT_EQ(Constant(1).Name, "NA");
  EXPECT_BIT_EQ(Constant(1).Amount, 0.5Q);
  EXPECT_EQ(Constant(2).Name, "CL");
  EXPECT_EQ(Constant(2).iType, 2);
}

TEST(SolveTotals, WaterIsTheFirstConstantWhenNoReactionInvolvesIt) {
  SetUpHSO4();
  // HSO4- has no input of its own but both of its masters do, so it can form during the solve and
  // needs a variable.
  SetUpSolve(Molalities({1e-3Q, 0.5Q}, {0.02Q, 0, 0.5Q}));
  EXPECT_EQ(iH2O_Master, 0);
  ASSERT_EQ(nConst, 3);
  EXPECT_EQ(Constant(1).Name, "Water");
  EXPECT_EQ(Constant(1).iType, 0);
  EXPECT_BIT_EQ(Constant(1).Amount, MW);
  EXPECT_EQ(Constant(2).Name, "NA");
  EXPECT_EQ(Constant(3).Name, "CL");
  // A product with zero input is a variable, not a constant.
  EXPECT_EQ(nVar, 3);
}

TEST(SolveTotals, ProductAloneGivesItsMastersTheirTotals) {
  SetUpHSO4();
  // Neither H+ nor SO4 2- has any input; both totals come from the 0.01 mol of HSO4-, which holds
  // one of each. The product is active because the totals count, not the free amounts.
  SetUpSolve(Molalities({0, 0.5Q}, {0, 0.01Q, 0.5Q}));
  EXPECT_BIT_EQ(Master(1).AmountConstr, 0.01Q);
  EXPECT_BIT_EQ(Master(2).AmountConstr, 0.01Q);
  EXPECT_EQ(Product(1).iActive, 1);
}

// A master with no total makes its products inactive; so does a trace total smaller than what
// the lower bounds of the master and its products commit (2e-23 here).
TEST(SolveTotals, ZeroAndTraceTotalsMakeTheProductInactive) {
  SetUpHSO4();
  const struct { real16 mH; bool active; } cases[] = {{0, false}, {1e-25Q, false}, {1.9e-23Q, false},
                                                     {2.1e-23Q, true}, {1e-20Q, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(TestSupport::show(c.mH));
    const Molalities m({c.mH, 0.5Q}, {0.01Q, 0, 0.5Q});
    SetUpSolve(m);
    EXPECT_EQ(Product(1).iActive, c.active ? 1 : -1);
    EXPECT_EQ(Master(1).Active, c.active);
    EXPECT_EQ(Master(2).Active, c.active);
    // The single reaction ties all three species together: when it cannot run, none of them
    // remains a variable, and the masters with input are held constant instead.
    EXPECT_EQ(nVar, c.active ? 3 : 0);
    for (int64 i = 1; i <= nMaster; ++i) EXPECT_LE(Master(i).LowBound, Master(i).HighBound);
    EXPECT_LE(Product(1).LowBound, Product(1).HighBound);
    if (!c.active) {
      // Inactive species with a positive input are held at it.
      EXPECT_BIT_EQ(Master(1).AmountTotal, 0);
      EXPECT_BIT_EQ(Master(2).HighBound, 0);
      // The constants are counted from the end because the start of the list varies: H+ joins it
      // at 1e-25 mol but not at zero input, which would shift an index counted from the front.
      EXPECT_EQ(Constant(nConst).Name, "CL");
      EXPECT_EQ(Constant(nConst - 1).Name, "SO4");
      EXPECT_BIT_EQ(Constant(nConst - 1).Amount, 0.01Q);
    }
  }
}

TEST(SolveTotals, BasicInputGivesANegativeHTotalRaisedByWhatWaterReleases) {
  SetUpOH();
  SetUpSolve(Molalities({1e-11Q, 0.5Q}, {1e-3Q, 0.5Q}));
  EXPECT_LT(Master(2).AmountConstr, 0);
  // The constrained total is about -1e-3, as OH- exceeds H+. The tenth of the water that may
  // react, about 5.55 mol, outweighs that deficit, so the total used for the bounds is positive.
  EXPECT_GT(Master(2).AmountTotal, 5);
  EXPECT_LT(Master(2).LowBound, Master(2).HighBound);
}

TEST(SolveTotals, EmptyMinimaCommitNothingAndLeaveTheUpperBoundInfinite) {
  // X forms from nothing but the release of H+: it consumes no master species.
  SetSystem({{"H", 1}}, {{"CL", 1}}, {"X"});
  AddReaction({{"H", 1, 1, -1}}, {"X", 3, 1, 1}, -5);
  BuildStructures();
  // No master is consumed by this reaction, so the minimum over the consumed masters has nothing
  // to run over. It has to come out as zero, not as the large number such a search usually starts
  // from.
  EXPECT_BIT_EQ(getNegStoichAmount(1, 1), 0);
  SetUpSolve(Molalities({1e-3Q}, {1e-3Q}));
  EXPECT_EQ(Product(1).iActive, 1);
  EXPECT_BIT_EQ(Product(1).HighBound, InfBound);
  Array1<real16> X, BL, BU;
  X.allocate(1);
  BL.allocate(1);
  BU.allocate(1);
  BL(1) = Product(1).LowBound;
  BU(1) = Product(1).HighBound;
  SetInitialX(X, BL, BU, InfBound, 1);
  // With an infinite upper bound the middle of the box would be a senseless amount, so the start
  // is twice the lower bound, which is 2e-23 here.
  EXPECT_BIT_EQ(X(1), 2 * MinB);
}

TEST(SolveTotals, StartingPointIsTheMiddleUnlessTheUpperBoundIsInfinite) {
  // The cases close in on the infinite bound from both sides: 1e5 and 1.0009e5 count as infinite,
  // 0.9989e5 still gives the middle. In the last case both bounds are 3 and so is the start. The
  // middles are written as lo + 0.5 (up - lo) because the comparison is of bits and another form
  // could round differently.
  const struct { real16 lo, up, x; } cases[] = {
      {1e-23Q, 2, 1e-23Q + 0.5Q * (2 - 1e-23Q)}, {1e-23Q, 1e5Q, 2e-23Q}, {1e-23Q, 1.0009e5Q, 2e-23Q},
      {1e-23Q, 0.9989e5Q, 1e-23Q + 0.5Q * (0.9989e5Q - 1e-23Q)}, {3, 3, 3}};
  Array1<real16> X, BL, BU;
  X.allocate(5);
  BL.allocate(5);
  BU.allocate(5);
  for (int64 i = 1; i <= 5; ++i) BL(i) = cases[i - 1].lo, BU(i) = cases[i - 1].up;
  SetInitialX(X, BL, BU, InfBound, 5);
  for (int64 i = 1; i <= 5; ++i) EXPECT_BIT_EQ(X(i), cases[i - 1].x) << i;
}

TEST(SolveTotals, GetAmountRefusesSpeciesOutsideTheSystem) {
  SetUpOH();
  const Molalities m = OHInput();
  real16 a = 0;
  // Type 0 is water, whose amount is the fixed MW and does not come from the three molality lists;
  // its only valid species number is 1.
  getAmount(a, m.mCat, m.mAn, m.mNeut, 0, 1);
  EXPECT_BIT_EQ(a, MW);
  getAmount(a, m.mCat, m.mAn, m.mNeut, 2, 2);
  EXPECT_BIT_EQ(a, 0.5Q);
  expectFatalMessage([&] { getAmount(a, m.mCat, m.mAn, m.mNeut, 0, 2); },
                     {"Error: for water the species number (2) must be equal", "to 1. Stop in routine getAmount (module",
                      "Solve_routines)."});
  expectFatalMessage([&] { getAmount(a, m.mCat, m.mAn, m.mNeut, 2, 3); },
                     {"Error: the anion species number (3) must lie in the", "range 1 to 2. Stop in routine getAmount (module",
                      "Solve_routines)."});
  expectFatalMessage([&] { getAmount(a, m.mCat, m.mAn, m.mNeut, 4, 1); },
                     {"Error: the input species type (4) must lie in the range", "1-3. (The species number is 1. Stop in routine",
                      "getAmount (module Solve_routines)."});
}

// ---------------------------------------------------------------------------------------------
// H+ that reactions can release.

// Two reactions release H+ from different master species with equal amounts: the earlier wins the
// first pass, the other the second, and a third pass finds nothing.
TEST(TotalHProduced, TiesGoToTheEarlierReactionAndEachPassUsesUpItsLimitingSpecies) {
  SetSystem({{"H", 1}, {"MG", 2}, {"CA", 2}, {"MGOH", 1}, {"CAOH", 1}}, {{"CL", 1}}, {});
  AddReaction({{"H", 1, 1, -1}, {"MG", 1, 2, 1}, {"H2O", 0, 1, 1}}, {"MGOH", 1, 4, 1}, -26.1Q);
  AddReaction({{"H", 1, 1, -1}, {"CA", 1, 3, 1}}, {"CAOH", 1, 5, 1}, -28.0Q);
  BuildStructures();
  DiagnosticFlags_routines::lPrintTotalHCalc = true;
  const Molalities m({1e-8Q, 0.01Q, 0.01Q}, {0.04Q});
  const std::string dia = RunWithDia([&] { SetUpSolve(m); });
  // Each metal lets go of one H+ per ion, so the two passes add 0.01 mol each to the 1e-8 mol of
  // the input. The reactions do not compete for a metal, so neither pass reduces what the other
  // can give.
  EXPECT_REL_CLOSE(Master(iH_Master).AmountTotal, 1e-8Q + 0.02Q, 1e-32Q);
  EXPECT_NE(dia.find("Pass number: 2"), std::string::npos);
  EXPECT_EQ(dia.find("Pass number: 3"), std::string::npos);
  EXPECT_TRUE(MatchesGolden(dia, fixture("solver/total_h_calc.dia")));
}

TEST(TotalHProduced, AnEleventhProductivePassStops) {
  // Reaction k releases H+ from X_k alone; the amounts differ, so each pass takes the largest.
  std::vector<std::string> cations = {"H"}, neutrals;
  for (int k = 1; k <= 11; ++k) cations.push_back("X" + std::to_string(k)), neutrals.push_back("P" + std::to_string(k));
  TestSupport::setSystem(cations, {"CL"}, neutrals);
  for (int64 k = 1; k <= 11; ++k) {
    const std::string x = "X" + std::to_string(k), p = "P" + std::to_string(k);
    // H is cation 1, so X_k is cation k + 1, while its product P_k is neutral k. Without water in
    // the reactions, each X_k alone limits the release from its own reaction.
    AddReaction({{"H", 1, 1, -1}, {x.c_str(), 1, k + 1, 1}}, {p.c_str(), 3, k, 1}, -5);
  }
  BuildStructures();
  Molalities m;
  // Amounts of 0.001 to 0.011 mol, all different, leave no ties. Each reaction uses up its own X_k
  // in one pass, so eleven of them need eleven passes, one beyond the limit.
  for (int64 k = 1; k <= 11; ++k) m.mCat(k + 1) = 0.001Q * k;
  const std::vector<std::string> expected = {"",
                                             " Error - the number of passes through reactions producing H+",
                                             " has exceeded the local limit of 10. Stop in routine",
                                             " CalcTotalHProduced (module Solve_routines). The contents",
                                             " of structure AllReactions are printed below:",
                                             "",
                                             "  1iProduct = 1",
                                             "    No. master species = 1",
                                             "    Moles H+ from reaction =  1.000000000E-03"};
  EXPECT_EQ(TestSupport::stopMessage([&] { SetUpSolve(m); }), expected);
  // Ten productive passes are within the limit.
  m.mCat(2) = 0;
  SetUpSolve(m);
  // The sum of 1 to 11 is 66. Without X_1 its share of 1 drops out, leaving 65 x 0.001 = 0.065 mol
  // released in ten passes. The input has no free H+ to add.
  EXPECT_REL_CLOSE(Master(iH_Master).AmountTotal, 0.001Q * (66 - 1), 1e-32Q);
}

// ---------------------------------------------------------------------------------------------
// Variables and moles.

TEST(SpeciationCalc, MolesAndMolalitiesFollowTheAmountOfWater) {
  SetUpOH();
  const Molalities in = OHInput();
  SetUpSolve(in);
  // Gives each species the position of its variable in X, with 0 for a species that is not one.
  // SetFixedMoles and XToMoles depend on this map, so it has to be set before either is called.
  SC::SetIndicatorVars(2, 2, 0, nVar, ListVariables);
  EXPECT_EQ(SC::iWaterVar, 1);
  EXPECT_EQ(SC::iCationVar(1), 2);
  EXPECT_EQ(SC::iCationVar(2), 0);
  EXPECT_EQ(SC::iAnionVar(1), 3);
  SC::SetFixedMoles(2, 2, 0, in.mCat, in.mAn, in.mNeut);
  EXPECT_BIT_EQ(SC::molesCat(2), 0.5Q);
  // H+ has an input of 1e-7 but is a variable, so its fixed share is zero and its moles come from
  // X later. Water is treated in the same way.
  EXPECT_BIT_EQ(SC::molesCat(1), 0);
  EXPECT_BIT_EQ(SC::molesWater, 0);
  Array1<real16> X;
  X.allocate(3);
  Molalities out;
  for (real16 water : {MW, 56.0Q, MW / 2}) {
    X(1) = water, X(2) = 2e-7Q, X(3) = 3e-7Q;
    SC::XToMoles(2, 2, 0, X);
    SC::MolesToMolalities(2, 2, 0, out.mCat, out.mAn, out.mNeut);
    // Molality is moles per kilogram of water, so moles are scaled by MW over the moles of water
    // left. Na+ is a constant in moles, yet its molality still moves with the water: 0.5 mol in
    // half the water is 1.0 mol/kg.
    const real16 f = MW / water;
    EXPECT_REL_CLOSE(out.mCat(1), 2e-7Q * f, 1e-33Q);
    EXPECT_REL_CLOSE(out.mCat(2), 0.5Q * f, 1e-33Q);
    EXPECT_REL_CLOSE(out.mAn(1), 3e-7Q * f, 1e-33Q);
  }
  EXPECT_REL_CLOSE(out.mCat(2), 1.0Q, 1e-33Q);  // half the water: twice the moles
  // A solute with zero input that is no variable is not present.
  SC::SetSpeciesPresent(2, 2, 0);
  EXPECT_EQ(SC::iCatArray(1), 1);
  EXPECT_EQ(SC::iAnArray(2), 1);
  Molalities noNa({1e-7Q, 0}, {1e-7Q, 0.5Q});
  SC::SetFixedMoles(2, 2, 0, noNa.mCat, noNa.mAn, noNa.mNeut);
  SC::SetSpeciesPresent(2, 2, 0);
  EXPECT_EQ(SC::iCatArray(2), 0);
}

TEST(SpeciationCalc, UnknownVariableTypeStops) {
  SetUpOH();
  SetUpSolve(OHInput());
  // The type is spoiled only after the set-up has filled the list; the stop must name both the
  // element, 2, and the value found there, 5.
  ListVariables(2).iType = 5;
  expectFatalMessage([] { SC::SetIndicatorVars(2, 2, 0, nVar, ListVariables); },
                     {"Error: the species type in element 2 of ListVariables",
                      "(5) is not recognised. Stop in routine SetIndicatorVars", "(module SpeciationCalc_routines)."});
}

// ---------------------------------------------------------------------------------------------
// Fixed CO2.

namespace {
// H 1, NA 2 / CO3 1, HCO3 2, OH 3, CL 4 / CO2 1.
void SetUpCarbonate() {
  SetSystem({{"H", 1}, {"NA", 1}}, {{"CO3", 2}, {"HCO3", 1}, {"OH", 1}, {"CL", 1}}, {"CO2"});
  AddReaction({{"H", 1, 1, 1}, {"CO3", 2, 1, 1}}, {"HCO3", 2, 2, 1}, 23.0Q);
  // CO2 takes up two H+ and one CO3 2- and gives off one water, hence the -1 for H2O. That release
  // is what makes CO2 cancel in the combined row tested below.
  AddReaction({{"H", 1, 1, 2}, {"CO3", 2, 1, 1}, {"H2O", 0, 1, -1}}, {"CO2", 3, 1, 1}, 37.0Q);
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 3, 1}, -32.2Q);
  BuildStructures();
  // The fixed-CO2 code finds carbonate and dissolved CO2 through these species numbers: anion 1
  // and neutral 1 in the lists above.
  Carbonate_related::iCO3_Carb = 1;
  Carbonate_related::iCO2_Carb = 1;
}
Molalities CarbonateInput() { return Molalities({1e-8Q, 0.6Q}, {1e-4Q, 2e-3Q, 1e-6Q, 0.5957Q}, {1e-5Q}); }
} // namespace

TEST(FixedCO2, RowsBecomeTheRangeTheFreeWaterRowAndTheHPlusTwoWaterRow) {
  SetUpCarbonate();
  // The flag has to be on before SetUpSolve, because the totals are set there: the carbonate total
  // becomes 6 mol in place of the 2.11e-3 mol of the input.
  Carbonate_related::lFixedCO2 = true;
  const Molalities m = CarbonateInput();
  SetUpSolve(m);
  EXPECT_BIT_EQ(Master(iCO3_Master).AmountConstr, 6);
  EXPECT_BIT_EQ(Master(iCO3_Master).AmountTotal, 6);
  Array1<real16> BL, BU;
  Array2<real16> A;
  ASSERT_EQ(MassBalanceRows(BL, BU, A), 3);
  // SetConstraintsFixedCO2 changes the rows in place, so the mass balances as first built are kept
  // to compare with.
  const Array2<real16> A0 = A;
  const Array1<real16> BU0 = BU;
  SetConstraintsFixedCO2(BL, BU, A, m.mCat, m.mAn, m.mNeut, ListVariables, nVar);
  const int64 rowW = 1, rowH = 2, rowCO3 = 3;
  EXPECT_BIT_EQ(BL(nVar + rowW), -200000);
  // Bounds this wide put no real limit on about 55.5 mol of water. Only the bounds of the row
  // change, and its coefficients stay as they were.
  EXPECT_BIT_EQ(BU(nVar + rowW), 200000);
  EXPECT_BIT_EQ(BL(nVar + rowCO3), Master(iCO3_Master).AmountTotal - Master(iCO3_Master).AmountAvail);
  EXPECT_BIT_EQ(BU(nVar + rowCO3), BU0(nVar + rowCO3));
  real16 total = 0;
  for (int64 l = 1; l <= nVar; ++l) {
    // Twice the water row plus the H+ row. CO2 gives 2 x (-1) + 2 = 0, so CO2 entering or leaving
    // does not disturb this balance; HCO3- gives 1, OH- gives 2 - 1 = 1, and water itself gives 2.
    EXPECT_BIT_EQ(A(rowH, l), 2 * A0(rowW, l) + A0(rowH, l)) << l;
    EXPECT_BIT_EQ(A(rowW, l), A0(rowW, l));
    real16 amount = 0;
    getAmount(amount, m.mCat, m.mAn, m.mNeut, ListVariables(l).iType, ListVariables(l).iSpecies);
    total += amount * A(rowH, l);
  }
  // CO3 (variable 3) is in neither row and stays out of the new one.
  EXPECT_EQ(ListVariables(3).Name, "CO3");
  EXPECT_BIT_EQ(A(rowH, 3), 0);
  // The row is an equality at the value the input has. The test adds the terms in the order of the
  // variables, since the comparison of bits would notice a different rounding.
  EXPECT_BIT_EQ(BL(nVar + rowH), total);
  EXPECT_BIT_EQ(BU(nVar + rowH), total);
  // H + 2 H2O of the input: 2 x 55.5 from water, + H, + HCO3, + 2 CO2 - 2 CO2 (water released), + OH.
  EXPECT_REL_CLOSE(total, 2 * MW + 1e-8Q + 2e-3Q + 1e-6Q, 1e-32Q);
}

TEST(FixedCO2, OffsetsOfCO3AndOfThePresentProductsFormedFromIt) {
  SetUpCarbonate();
  Array2<real16> Gef;
  // The first index is the species type, 0 for water to 3 for neutrals, and the second the species
  // number, so Gef(3, 1) belongs to CO2.
  Gef.allocateBounds({0, 1}, {3, 4});
  Gef(3, 1) = -386000;
  Carbonate_related::lnCO2aqFixed = log(1.2e-5Q);
  Array1<int64> iCat, iAn, iNeut;
  iCat.allocate(2), iAn.allocate(4), iNeut.allocate(1);
  iAn(1) = iAn(2) = iAn(3) = 1;
  iNeut(1) = 1;
  const real16 RT = 8.31446Q * 298.15Q;
  // The chemical potential of CO2 at its fixed activity, RT ln a plus its standard value. Each
  // mole of carbonate is offset by this amount, so a species with one CO3 per formula gets it
  // once.
  const real16 mu = RT * log(1.2e-5Q) + Gef(3, 1);
  SetCO2Offsets(CO2Offset, Gef, iCat, iAn, iNeut, RT);
  EXPECT_TRUE(CO2Offset(2)(1).lOffset);
  EXPECT_BIT_EQ(CO2Offset(2)(1).Offset, mu);
  EXPECT_BIT_EQ(CO2Offset(2)(2).Offset, mu);  // HCO3: 1 CO3 per HCO3
  EXPECT_BIT_EQ(CO2Offset(3)(1).Offset, mu);  // CO2
  EXPECT_FALSE(CO2Offset(2)(3).lOffset);      // OH is not formed from CO3
  // Neither CO3 nor a product that is not present gets an offset.
  iAn(1) = iAn(2) = 0;
  // The second call works on offsets left by the first, so it must clear those of CO3 and HCO3 as
  // well as skip them. CO2 is still present and keeps its own, whether or not CO3 is.
  SetCO2Offsets(CO2Offset, Gef, iCat, iAn, iNeut, RT);
  EXPECT_FALSE(CO2Offset(2)(1).lOffset);
  EXPECT_FALSE(CO2Offset(2)(2).lOffset);
  EXPECT_BIT_EQ(CO2Offset(2)(2).Offset, 0);
  EXPECT_TRUE(CO2Offset(3)(1).lOffset);
}

TEST(FixedCO2, WithoutCO3AsAMasterSpeciesTheSolveStops) {
  SetUpOH();
  Carbonate_related::lFixedCO2 = true;
  expectFatalMessage([] { SetUpSolve(OHInput()); },
                     {"Error: this is a calculation for a fixed {p,f}CO2 but CO32-",
                      "is not a master species (lCO3_Master is .false.). Stop in routine",
                      "SetAmountTotals (module Solve_routines)."});
  // With the flag on, SetUpSolve would stop first. Turning it off lets the set-up finish, so that
  // the separate check inside SetConstraintsFixedCO2 is reached.
  Carbonate_related::lFixedCO2 = false;
  const Molalities m = OHInput();
  SetUpSolve(m);
  Array1<real16> BL, BU;
  Array2<real16> A;
  MassBalanceRows(BL, BU, A);
  expectFatalMessage([&] { SetConstraintsFixedCO2(BL, BU, A, m.mCat, m.mAn, m.mNeut, ListVariables, nVar); },
                     {"Error: this is a calculation in which the solution is being",
                      "equilibrated to a fixed pCO2 or fCO3, but not all of (H+,",
                      "H2O, and CO32-) are master species. This should not occur.",
                      "Values of the flags indicating master species are:", "H+ = T, H2O = T, and CO32- = F. Stop in",
                      "routine SetConstraintsFixedCO2 (module Solve_routines)."});
}

TEST(FixedCO2, AnInactiveCarbonateMasterStops) {
  SetUpCarbonate();
  Molalities m = CarbonateInput();
  m.mAn(1) = m.mAn(2) = m.mNeut(1) = 0;  // no carbonate at all
  // Without carbonate HCO3- and CO2 cannot form, and the CO3 master goes inactive with them. Water
  // and H+ stay active through OH-, so only the CO32- flag in the message is F. The species is
  // still a master here, which is what separates this stop from the one in the test before.
  SetUpSolve(m);
  Array1<real16> BL, BU;
  Array2<real16> A;
  MassBalanceRows(BL, BU, A);
  expectFatalMessage([&] { SetConstraintsFixedCO2(BL, BU, A, m.mCat, m.mAn, m.mNeut, ListVariables, nVar); },
                     {"Error: this is a calculation in which the solution is being",
                      "equilibrated to a fixed pCO2 or fCO3, but not all of (H+,",
                      "H2O, and CO32-) are active master species. This should not",
                      "occur. Values of the flags indicating active status are:", "H+ = T, H2O = T, and CO32- = F. Stop in",
                      "routine SetConstraintsFixedCO2 (module Solve_routines)."});
}

// ---------------------------------------------------------------------------------------------
// A seeded family of seawater-like compositions: every bound box is non-empty and positive, the
// starting point lies in it, and a master is active exactly when one of its products is.

TEST(SolveTotals, RandomCompositionsGiveConsistentBoxes) {
  SetUpSevenMasters();
  std::mt19937_64 rng(20261226);
  std::uniform_real_distribution<double> logm(-30, 0);
  // About one amount in five is exactly zero; the rest spread evenly over 30 decades, from 1e-30
  // to 1, so that many fall on either side of the 1e-23 floor where species switch between active
  // and inactive.
  auto draw = [&]() { return rng() % 5 == 0 ? real16(0) : real16(std::pow(10.0, logm(rng))); };
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    Molalities m;
    for (int64 i = 1; i <= 6; ++i) m.mCat(i) = draw(), m.mAn(i) = draw();
    SetUpSolve(m);
    for (int64 i = 1; i <= nMaster; ++i) {
      bool linkedActive = false;
      for (int64 j = 1; j <= nProduct; ++j) linkedActive |= Solve.Linked(j, i) && Product(j).iActive == 1;
      EXPECT_EQ(Master(i).Active, linkedActive) << i;
    }
    Array1<real16> X, BL, BU;
    // A composition can leave no variables at all, and the arrays then still get one element; the
    // loops below run to nVar and do not touch it.
    X.allocate(nVar > 0 ? nVar : 1), BL.allocate(nVar > 0 ? nVar : 1), BU.allocate(nVar > 0 ? nVar : 1);
    for (int64 l = 1; l <= nVar; ++l) {
      const VariableSpecies& v = ListVariables(l);
      BL(l) = v.Master ? Master(v.iRef).LowBound : Product(v.iRef).LowBound;
      BU(l) = v.Master ? Master(v.iRef).HighBound : Product(v.iRef).HighBound;
      EXPECT_GT(BL(l), 0) << v.Name;
      if (v.iType != 1 || v.iSpecies != 1) { EXPECT_LE(BL(l), BU(l)) << v.Name; }  // H+ may be short in basic input
    }
    SetInitialX(X, BL, BU, InfBound, nVar);
    // Boxes whose bounds cross are left out, since no starting point could lie inside one; by the
    // check above this is possible for H+ alone.
    for (int64 l = 1; l <= nVar; ++l)
      if (BL(l) <= BU(l)) { EXPECT_TRUE(BL(l) <= X(l) && X(l) <= BU(l)) << ListVariables(l).Name; }
    // Every solute of positive input is a variable or a constant, never both.
    for (int64 i = 1; i <= 6; ++i) {
      bool var = false, con = false;
      for (int64 l = 1; l <= nVar; ++l) var |= ListVariables(l).iType == 1 && ListVariables(l).iSpecies == i;
      for (int64 k = 1; k <= nConst; ++k) con |= Constant(k).iType == 1 && Constant(k).iSpecies == i;
      EXPECT_FALSE(var && con);
      // The reverse is not required: a species with zero input may still be a variable, as a
      // product that can form, or be in neither list.
      if (m.mCat(i) > 0) { EXPECT_TRUE(var || con); }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Listings.

TEST(SolverListings, SolveAndCalcListingsOfTheOHExample) {
  SetUpOH();
  const Molalities m = OHInput();
  SetUpSolve(m);
  Array1<real16> BL, BU, X;
  Array2<real16> A;
  const int64 rows = MassBalanceRows(BL, BU, A, 1);
  // The charge row, as the solve builds it: H+ - OH- = -(Na+ - Cl-).
  A(rows + 1, 2) = 1;
  // Columns 2 and 3 are H+ and OH- in the order of the variables; water in column 1 carries no
  // charge.
  A(rows + 1, 3) = -1;
  X.allocate(nVar);
  SetInitialX(X, BL, BU, InfBound, nVar);
  const std::string dia = RunWithDia([&] {
    PrintSolveSpec(Master, Product, Constant, m.mCat, m.mAn, m.mNeut, ListVariables, nMaster, nProduct, nConst, nVar, 1);
    PrintCalcSpec(Master, ListVariables, X, BL, BU, A, nMaster, nVar, rows + 1);
  });
  EXPECT_TRUE(MatchesGolden(dia, fixture("solver/oh_listing.dia")));
  // The set-up part is written once per run.
  const std::string again = RunWithDia([&] {
    PrintSolveSpec(Master, Product, Constant, m.mCat, m.mAn, m.mNeut, ListVariables, nMaster, nProduct, nConst, nVar, 2);
  });
  // The heading belongs to the set-up part, which the first listing has already written, while the
  // problem number must still appear in each listing.
  EXPECT_EQ(again.find("D I A G N O S T I C S"), std::string::npos);
  EXPECT_NE(again.find(" PROBLEM No. 2\n"), std::string::npos);
}

TEST(SolverListings, SevenMastersGiveABlockOfSixAndABlockOfOne) {
  SetUpSevenMasters();
  // HSO4, MGOH, CAF and MGF start at zero but can form, so all seven masters are in use and the
  // table needs a second block for the seventh column.
  const Molalities m({1e-8Q, 0.05Q, 0.01Q, 0, 0, 0}, {1e-6Q, 0.028Q, 0, 2e-4Q, 1.8e-3Q, 7e-5Q});
  SetUpSolve(m);
  const std::string dia = RunWithDia([&] {
    PrintSolveSpec(Master, Product, Constant, m.mCat, m.mAn, m.mNeut, ListVariables, nMaster, nProduct, nConst, nVar, 3);
  });
  EXPECT_TRUE(MatchesGolden(dia, fixture("solver/seven_masters.dia")));
}
