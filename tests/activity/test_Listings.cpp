// The diagnostic listings to BRN.dia: the sums-and-totals listing, the term prints of ln(gamma),
// phi and Gex/RT, and the self-test listings, against golden files. Regenerate them with
// BRINOVA_UPDATE_GOLDEN=1 ctest --preset debug -R Listings, then review the diff.
#include "activity/ActCoeffCalcs_routines.hpp"
#include "activity/ActCoeffs_routines.hpp"
#include "activity/Tessel_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "support/TestSupport.hpp"
#include "ActivityFixture.hpp"
#include "MixtureFixture.hpp"

using namespace ActivityFixture;
using TestSupport::fixture;
using TestSupport::MatchesGolden;
using TestSupport::readFile;

namespace {

// A small system that shows every block: a like-charge cation pair with a symmetrical-mixing
// alpha, unlike charges for E-theta, an anion pair without alpha, one neutral with lambdaStar.
void SetSmallSystem() {
  SetSystem({{"NA", 1}, {"K", 1}, {"MG", 2}}, {{"CL", 1}, {"SO4", 2}}, {"B(OH)3"}, {true, true, false});
  SetBC(1, 1, 0.0765Q, 0.2664Q, 0.000635Q);
  SetBC(2, 2, 0.04995Q, 0.7793Q, 0.0Q);
  SetBC(3, 2, 0.221Q, 3.343Q, 0.0125Q, 1.4Q, -37.23Q, 12.0Q, 0.01Q, 2.5Q);
  SetThetaCC(1, 2, -0.012Q);
  SetSymCC(1, 2, 2.0Q);
  SetPsiCCA(1, 3, 1, -0.015Q);
  using namespace ParamArrays_routines;
  LambdaStar_n2(1) = 0.03Q;
  LambdaStar_NonZero_n2(1) = true;
  LambdaStar_AllZero_n2 = false;
  Alpha_n2(1) = 2.0Q;
  Lambda_nc(1, 1) = 0.02Q;
  Lambda_NonZero_nc(1, 1) = true;
  Lambda_AllZero_nc = false;
  DHConstant_routines::Aphi = 0.3915Q;
}

std::string RunWithDia(const std::function<void()>& body) {
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.dia").string();
  EXPECT_EQ(IO::open(FatalStop_routines::iDiaUnit, path, "UNKNOWN", "REWIND"), 0);
  body();
  IO::close(FatalStop_routines::iDiaUnit);
  return readFile(path);
}

void Evaluate(Composition& s, int64 iOsm = 1, int64 iGex = 1) {
  real16 phi = 0, lnAw = 0, gex = 0;
  const int64 one = 1;
  ActCoeffCalcs_routines::CalcActCoeffs(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, phi, lnAw,
                                        gex, s.iCat, s.iAn, s.iNeut, iOsm, one, iGex, s.userI, s.userR);
}

} // namespace

TEST(Listings, SumsAndTotals) {
  SetSmallSystem();
  Composition s({0.5Q, 0.1Q, 0.05Q}, {0.6Q, 0.1Q}, {0.02Q});
  s.iCat(2) = 0;  // an unselected cation keeps its rows, with zero sums
  DiagnosticFlags_routines::lPrintSumsTotals = true;
  const std::string dia = RunWithDia([&] { Evaluate(s, 0, 0); });
  EXPECT_TRUE(MatchesGolden(dia, fixture("activity/sums_totals.dia")));
}

TEST(Listings, TermPrintsOfLnGammaPhiAndGex) {
  SetSmallSystem();
  Composition s({0.5Q, 0.1Q, 0.05Q}, {0.6Q, 0.1Q}, {0.02Q});
  DiagnosticFlags_routines::lPrintCation = DiagnosticFlags_routines::lPrintAnion = true;
  DiagnosticFlags_routines::lPrintNeutral = DiagnosticFlags_routines::lPrintOsm = true;
  DiagnosticFlags_routines::lPrintGex = true;
  const std::string dia = RunWithDia([&] { Evaluate(s); });
  EXPECT_TRUE(MatchesGolden(dia, fixture("activity/term_prints.dia")));
}

TEST(Listings, SelfTests) {
  SetSmallSystem();
  Composition s({0.5Q, 0.1Q, 0.05Q}, {0.6Q, 0.1Q}, {0.02Q});
  s.iCat(2) = 0;
  s.iNeut(1) = 0;
  DiagnosticFlags_routines::lCheckEquations = true;
  const std::string dia = RunWithDia([&] { Evaluate(s); });
  EXPECT_TRUE(MatchesGolden(dia, fixture("activity/self_tests.dia")));
}

// A neutral species with no parameter at all: Gex/RT does not depend on it, its numerical
// derivative is exactly 0 and there is no percentage to compute.
TEST(Listings, SelfTestOfASpeciesGexDoesNotDependOn) {
  SetSystem({{"NA", 1}}, {{"CL", 1}}, {"N2"});
  SetBC(1, 1, 0.0765Q, 0.2664Q, 0.000635Q);
  DHConstant_routines::Aphi = 0.3915Q;
  Composition s({1}, {1}, {0.001Q});
  s.iCat(1) = 0;
  s.iAn(1) = 0;
  DiagnosticFlags_routines::lCheckEquations = true;
  const std::string dia = RunWithDia([&] { Evaluate(s, 0, 0); });
  EXPECT_NE(dia.find(" ln(gamma) =  0.0000000000000000E+00 (direct)\n"), std::string::npos) << dia;
  EXPECT_NE(dia.find("              0.0000000000000000E+00 (deriv.)\n"), std::string::npos) << dia;
  EXPECT_NE(dia.find("\n               -                     (% diff.)\n"), std::string::npos) << dia;
  EXPECT_EQ(dia.find("NaN"), std::string::npos);
  EXPECT_EQ(dia.find("Inf"), std::string::npos);
}

TEST(Listings, ContributionNotes) {
  // A direct value of exactly 0 against a numerical 1e-6 shows -100 % and a star; two zeros a hyphen.
  Array1<real16> d, x;
  d.allocate(2);
  x.allocate(2);
  d(1) = 0;
  x(1) = 1e-6Q;
  d(2) = 0;
  x(2) = 0;
  const std::string dia = RunWithDia([&] { ActCoeffs_routines::PrintContributions(d, x, 2); });
  EXPECT_EQ(dia, "\n\n Contributions                direct                   deriv              % diff.\n"
                 "                              ------                   -----              -------\n"
                 " DH            ( 1) =  0.0000000000000000E+00   1.0000000000000000E-06  -1.0000E+02 *\n"
                 "\n"
                 " B0ca          ( 2) =  0.0000000000000000E+00   0.0000000000000000E+00    -          \n");
}
