// The parameter section of the check listing on systems set up directly: every table printer on
// one system of every class, the selection by masks and all-zero flags, the headings that are
// left out, and the columns of the values. Regenerate the golden file with
// BRINOVA_UPDATE_GOLDEN=1 ctest --preset debug -R CheckOutputParams, then review the diff.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "CheckOutputSupport.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "params/ParamModels_reference.hpp"
#include "reports/CheckOutputParams_routines.hpp"
#include "reports/CheckOutput_routines.hpp"
#include "reports/ParamInfo_routines.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/ParamsBase_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/TestSupport.hpp"

using namespace Tessel_related;
using CheckOutputTest::linesOf;
using ParamsBase_routines::BaseParam;
using TestSupport::fixture;
using TestSupport::MatchesGolden;

namespace {

struct Switches {
  bool sym = false, extBin = false, extTern = false;
};

//! The current system with its display names and every structure the listing reads.
void SetSystem(std::vector<const char*> cations, std::vector<const char*> anions, std::vector<const char*> neutrals,
               Switches sw = {}) {
  NC = NA = NN = 0;
  for (const char* c : cations) CatNames(++NC) = c, CatCHRG(NC) = 1;
  for (const char* a : anions) AnNames(++NA) = a, AnCHRG(NA) = 1;
  for (const char* n : neutrals) NeutNames(++NN) = n;
  IonsPresent = NC > 0 || NA > 0;
  NeutralsPresent = NN > 0;
  SymmetricalMixTerms = sw.sym;
  ExtendedBinaryParams = sw.extBin;
  ExtendedTernaryParams = sw.extTern;
  DisplayNames_routines::AssignDisplayNames(NC, NA, NN);
  ParamArrays_routines::CreateParamArrays(NC, NA, NN);
  ParamsBase_routines::CreateBaseStructures(NC, NA, NN);
  ParamInfo_routines::CreateInfoArrays(NC, NA, NN);
}

//! What body writes to BRN.chk.
std::string chkOf(const std::function<void()>& body) {
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.chk").string();
  EXPECT_EQ(IO::open(FatalStop_routines::iChkUnit, path, "REPLACE"), 0);
  body();
  IO::close(FatalStop_routines::iChkUnit);
  return TestSupport::readFile(path);
}

std::string parametersAt(real16 T, real16 P) {
  return chkOf([&] { CheckOutputParams_routines::PrintAllParameters(T, P, FatalStop_routines::iChkUnit); });
}

//! A Base element given by an equation of a built-in model.
void equation(BaseParam& b, int64 iEqnRef, int64 iModel, bool lT, bool lP = false) {
  b.iEqnRef = iEqnRef;
  b.iModel = iModel;
  b.lEqnT = lT;
  b.lEqnP = lP;
}
//! A Base element given by stored values with some derivative quantities.
void stored(BaseParam& b, real16 L = 0, real16 J = 0, real16 V = 0, real16 k = 0) {
  b.Val = 1;
  b.L = L, b.J = J, b.V = V, b.k = k;
}

// Three cations, two anions and three neutral species with every switch on and at least one
// non-zero element of every class; masks are set in both orders of like species, as the
// evaluation sets them, and some classes are left all zero.
void SetEveryClass() {
  using namespace ParamArrays_routines;
  using namespace ParamsBase_routines;
  SetSystem({"NA", "K", "MG"}, {"CL", "SO4"}, {"CO2", "NH3", "BOH3"}, {true, true, true});
  // Cation-anion pairs: Na-Cl by an equation, Mg-SO4 by stored values with beta2; K-Cl, K-SO4 and
  // Na-SO4 all zero and so not listed; Mg-Cl has only C1.
  Beta0_ca(1, 1) = 0.0765Q, Beta1_ca(1, 1) = 0.2664Q, C0_ca(1, 1) = 0.000635Q, Alpha_ca(1, 1) = 2;
  Omega_ca(1, 1) = 2.5Q;
  BC_ca(1, 1).iEqnRef = 39, BC_ca(1, 1).iModel = 2, BC_ca(1, 1).lEqnT = true, BC_ca(1, 1).lEqnP = true;
  BC_ca(1, 1).mMax = 6;
  Beta0_ca(3, 2) = 0.221Q, Beta1_ca(3, 2) = 3.343Q, Beta2_ca(3, 2) = -37.23Q, C0_ca(3, 2) = 0.025Q;
  Alpha_ca(3, 2) = 1.4Q, Alpha2_ca(3, 2) = 12;
  BC_ca(3, 2).beta0.Val = 0.221Q, BC_ca(3, 2).beta2.L = 1e-3Q, BC_ca(3, 2).C0.k = 1e-8Q;
  BC_ca(3, 2).mMax = 3;
  C1_ca(3, 1) = -0.01Q, Alpha_ca(3, 1) = 2, Omega_ca(3, 1) = 2.5Q;
  BC_ca(3, 1).iEqnRef = 7;  // named in the master file: model 0
  // Na-K: a symmetrical-mixing theta with its alpha; Na-Mg an ordinary one; K-Mg only psi.
  Theta_cc(1, 2) = Theta_cc(2, 1) = -0.012Q;
  Theta_S_cc_NonZero_cc(1, 2) = Theta_S_cc_NonZero_cc(2, 1) = true;
  Theta_S_cc_AllZero_cc = false;
  Alpha_cc(1, 2) = Alpha_cc(2, 1) = 1.5Q;
  Base_Theta_cc(1, 2).lSym = true;
  stored(Base_Theta_cc(1, 2), 0, 0, 1e-5Q);
  Theta_cc(1, 3) = Theta_cc(3, 1) = 0.07Q;
  Theta_NonZero_cc(1, 3) = Theta_NonZero_cc(3, 1) = true;
  equation(Base_Theta_cc(1, 3), 40, 2, false);
  Psi_cca(1, 3, 2) = Psi_cca(3, 1, 2) = -0.015Q;
  Psi_NonZero_cca(1, 3, 2) = Psi_NonZero_cca(3, 1, 2) = true;
  equation(Base_Psi_cca(1, 3, 2), 85, 2, false);
  Psi_cca(2, 3, 1) = Psi_cca(3, 2, 1) = -0.022Q;
  Psi_NonZero_cca(2, 3, 1) = Psi_NonZero_cca(3, 2, 1) = true;
  equation(Base_Psi_cca(2, 3, 1), 76, 2, true);
  // Cl-SO4 with one psi.
  Theta_aa(1, 2) = Theta_aa(2, 1) = 0.02Q;
  Theta_NonZero_aa(1, 2) = Theta_NonZero_aa(2, 1) = true;
  stored(Base_Theta_aa(1, 2), 1e-4Q);
  Psi_aac(1, 2, 3) = Psi_aac(2, 1, 3) = -0.004Q;
  Psi_NonZero_aac(1, 2, 3) = Psi_NonZero_aac(2, 1, 3) = true;
  stored(Base_Psi_aac(1, 2, 3), 0, 2e-7Q);
  // Neutral classes.
  Lambda_n2(2) = 0.0148Q, Lambda_NonZero_n2(2) = true, Lambda_AllZero_n2 = false;
  equation(Base_Lambda_n2(2), 16, 3, true);
  LambdaStar_n2(1) = 0.03Q, Alpha_n2(1) = 2, LambdaStar_NonZero_n2(1) = true, LambdaStar_AllZero_n2 = false;
  stored(Base_LambdaStar_n2(1));
  Lambda_nn(1, 2) = Lambda_nn(2, 1) = 0.05Q;
  Lambda_NonZero_nn(1, 2) = Lambda_NonZero_nn(2, 1) = true, Lambda_AllZero_nn = false;
  stored(Base_Lambda_nn(1, 2), 1e-4Q, 0, 0, 1e-9Q);
  Mu__n3(3) = 7.03e-4Q, Mu_NonZero_n3(3) = true, Mu_AllZero_n3 = false;
  equation(Base_Mu__n3(3), 5, 3, false);
  Mu_n2n(1, 3) = -0.002Q, Mu_NonZero_n2n(1, 3) = true, Mu_AllZero_n2n = false;
  stored(Base_Mu_n2n(1, 3));
  for (auto [i, j, k] : {std::array<int64, 3>{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}})
    Mu_nnn(i, j, k) = 0.004Q, Mu_NonZero_nnn(i, j, k) = true;
  Mu_AllZero_nnn = false;
  stored(Base_Mu_nnn(1, 2, 3), 0, 0, 3e-6Q);
  // Neutral-ion classes; LambdaStar(na) and Mu(nna) stay all zero.
  Lambda_nc(1, 1) = 0.0815Q, Lambda_NonZero_nc(1, 1) = true, Lambda_AllZero_nc = false;
  equation(Base_Lambda_nc(1, 1), 10, 2, true);
  LambdaStar_nc(2, 3) = 0.5Q, Alpha_nc(2, 3) = 2.5Q, LambdaStar_NonZero_nc(2, 3) = true;
  LambdaStar_AllZero_nc = false;
  stored(Base_LambdaStar_nc(2, 3));
  Lambda_na(3, 2) = 0.018Q, Lambda_NonZero_na(3, 2) = true, Lambda_AllZero_na = false;
  equation(Base_Lambda_na(3, 2), 16, 2, false);
  Eta_nca(1, 3, 2) = -0.0416Q, Eta_NonZero_nca(1, 3, 2) = true, Eta_AllZero_nca = false;
  equation(Base_Eta_nca(1, 3, 2), 21, 2, true);
  Mu_n2c(2, 1) = 0.0009Q, Mu_NonZero_n2c(2, 1) = true, Mu_AllZero_n2c = false;
  stored(Base_Mu_n2c(2, 1));
  Mu_nnc(1, 2, 3) = Mu_nnc(2, 1, 3) = -0.0011Q;
  Mu_NonZero_nnc(1, 2, 3) = Mu_NonZero_nnc(2, 1, 3) = true, Mu_AllZero_nnc = false;
  stored(Base_Mu_nnc(1, 2, 3), 5e-5Q);
  Mu_n2a(1, 1) = 0.0012Q, Mu_NonZero_n2a(1, 1) = true, Mu_AllZero_n2a = false;
  stored(Base_Mu_n2a(1, 1));
  Nu_nc2(3, 2) = 0.13Q, Nu_NonZero_nc2(3, 2) = true, Nu_AllZero_nc2 = false;
  stored(Base_Nu_nc2(3, 2));
  Nu_ncc(1, 1, 2) = Nu_ncc(1, 2, 1) = 0.12Q;
  Nu_NonZero_ncc(1, 1, 2) = Nu_NonZero_ncc(1, 2, 1) = true, Nu_AllZero_ncc = false;
  stored(Base_Nu_ncc(1, 1, 2));
  Nu_na2(2, 1) = -0.2Q, Nu_NonZero_na2(2, 1) = true, Nu_AllZero_na2 = false;
  stored(Base_Nu_na2(2, 1));
  Nu_naa(2, 1, 2) = Nu_naa(2, 2, 1) = 0.14Q;
  Nu_NonZero_naa(2, 1, 2) = Nu_NonZero_naa(2, 2, 1) = true, Nu_AllZero_naa = false;
  stored(Base_Nu_naa(2, 1, 2));
}

//! Index of the first line equal to text; -1 when there is none.
int indexOf(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == text) return static_cast<int>(i);
  return -1;
}

bool hasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.compare(0, start.size(), start) == 0) return true;
  return false;
}

} // namespace

TEST(CheckOutputParams, EveryTablePrinterOnOneSystem) {
  SetEveryClass();
  EXPECT_TRUE(MatchesGolden(parametersAt(298.15Q, 1.0Q), fixture("reports/every_class.chk")));
}

TEST(CheckOutputParams, ColumnsOfValuesInformationAndNames) {
  SetEveryClass();
  const std::vector<std::string> lines = linesOf(parametersAt(298.15Q, 1.0Q));
  auto lineWith = [&](const std::string& start) -> std::string {
    for (const std::string& l : lines)
      if (l.compare(0, start.size(), start) == 0) return l;
    ADD_FAILURE() << "no line begins [" << start << "]";
    return std::string(110, '?');
  };
  // Mg-SO4, second table: alpha 2-7, alpha2 10-16, omega 19-24, limit 29-34, Fit 41-44, the
  // derivative markers under the middle of their headings (56, 61, 66, 71), names from 75 and 91.
  const std::string mgso4 = lineWith("  1.400   12.000");
  EXPECT_EQ(mgso4.substr(18, 6), " 0.000");
  EXPECT_EQ(mgso4.substr(28, 6), " 3.000");
  EXPECT_EQ(mgso4.substr(40, 4), "25.0");
  EXPECT_EQ(mgso4.substr(45, 7), "       ");
  EXPECT_EQ(std::string() + mgso4[55] + mgso4[60] + mgso4[65] + mgso4[70], "*  *");
  EXPECT_EQ(mgso4.substr(74), "Mg              SO4           ");
  // Na-Cl: an equation of T and P of model 2; Mg-Cl an equation named in the master file.
  EXPECT_EQ(lineWith("  2.000    0.000   2.500     6.000").substr(40, 12), "T,P   39( 2)");
  EXPECT_EQ(lineWith("  2.000    0.000   2.500     0.000").substr(40, 12), "       7(  )");
  // The symmetrical theta shows Sym and alpha; the ordinary one blanks there.
  const std::string nak = lineWith(" -1.20000E-02");
  EXPECT_EQ(nak.substr(28, 1), "*");
  EXPECT_EQ(nak.substr(32, 6), " 1.500");
  EXPECT_EQ(nak[65], '*');
  EXPECT_EQ(lineWith("  7.00000E-02").substr(13, 27), std::string(27, ' '));
  // A psi value stands in columns 15 to 26, under the psi title.
  const std::string psi = lineWith("              -2.20000E-02");
  EXPECT_EQ(psi.substr(74), "K               Mg              Cl            ");
  // Lambda(n2) names its neutral twice, LambdaStar(n2) once after its alpha in 20-25.
  EXPECT_EQ(lineWith("  1.48000E-02").substr(74), "NH3             NH3           ");
  const std::string lstar = lineWith("  3.00000E-02");
  EXPECT_EQ(lstar.substr(19, 6), " 2.000");
  EXPECT_EQ(lstar.substr(74), "CO2*          ");
}

TEST(CheckOutputParams, OnlyIncreasingIndexesOfLikeSpeciesAreListed) {
  SetEveryClass();
  const std::string text = parametersAt(298.15Q, 1.0Q);
  auto count = [&](const std::string& s) {
    int n = 0;
    for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) ++n;
    return n;
  };
  // Masks were set in every order; each interaction appears once.
  EXPECT_EQ(count("-1.20000E-02"), 1);   // theta Na-K
  EXPECT_EQ(count("-1.50000E-02"), 1);   // psi Na-Mg-SO4
  EXPECT_EQ(count(" 5.00000E-02"), 1);   // lambda CO2-NH3
  EXPECT_EQ(count(" 4.00000E-03"), 1);   // mu CO2-NH3-BOH3
  EXPECT_EQ(count("-1.10000E-03"), 1);   // mu CO2-NH3-Mg
  EXPECT_EQ(count(" 1.20000E-01"), 1);   // nu CO2-Na-K
  EXPECT_EQ(count(" 1.40000E-01"), 1);   // nu NH3-Cl-SO4
  // Classes left all zero print nothing, not even their title.
  EXPECT_EQ(text.find("LambdaStar(na)"), std::string::npos);
  EXPECT_EQ(text.find("Mu(nna)"), std::string::npos);
  EXPECT_NE(text.find("LambdaStar(nc)   alpha(nc)"), std::string::npos);
}

TEST(CheckOutputParams, NoCationAnionCoefficientsGiveTheMessageAndNoSecondTable) {
  SetSystem({"NA"}, {"CL"}, {});
  const std::vector<std::string> lines = linesOf(parametersAt(298.15Q, 1.0Q));
  const int b0 = indexOf(lines, "      b0           b1            b2            C0            C1           "
                                "------------ Ions ------------");
  ASSERT_GE(b0, 0);
  EXPECT_EQ(lines[b0 + 1], "");
  EXPECT_EQ(lines[b0 + 2], " There are no non-zero cation-anion parameters for this");
  EXPECT_EQ(lines[b0 + 3], " chemical system at this temeprature and pressure.");
  EXPECT_FALSE(hasLineStarting(lines, "  alpha   alpha2"));
  EXPECT_FALSE(hasLineStarting(lines, " Ion - Ion"));
}

TEST(CheckOutputParams, AnAnionTableAloneStandsRightUnderTheMixtureHeading) {
  using namespace ParamArrays_routines;
  SetSystem({"NA"}, {"CL", "BR"}, {});
  Beta0_ca(1, 1) = 0.0765Q;
  Theta_aa(1, 2) = Theta_aa(2, 1) = 0.01Q;
  Theta_NonZero_aa(1, 2) = Theta_NonZero_aa(2, 1) = true;
  const std::vector<std::string> lines = linesOf(parametersAt(298.15Q, 1.0Q));
  const int heading = indexOf(lines, " Ion - Ion Mixture Parameters");
  ASSERT_GE(heading, 0);
  EXPECT_EQ(lines[heading + 1], " ----------------------------");
  EXPECT_EQ(lines[heading + 2], "");
  EXPECT_EQ(lines[heading + 3].substr(0, 38), "  Theta(aa)     Psi(aac)   Sym   alpha");
  EXPECT_FALSE(hasLineStarting(lines, "  Theta(cc)"));
}

TEST(CheckOutputParams, TheTwoMixingTablesAreSeparatedByAnEmptyRecord) {
  using namespace ParamArrays_routines;
  SetSystem({"NA", "K"}, {"CL", "BR"}, {});
  Theta_NonZero_cc(1, 2) = Theta_NonZero_cc(2, 1) = true;
  Theta_NonZero_aa(1, 2) = Theta_NonZero_aa(2, 1) = true;
  const std::vector<std::string> lines = linesOf(parametersAt(298.15Q, 1.0Q));
  const int anions = indexOf(lines, "  Theta(aa)     Psi(aac)   Sym   alpha  Fit  Source   d1T  d2T  d1P  d2P  "
                                    "-------------------- Ions --------------------");
  ASSERT_GE(anions, 3);
  // The cation line, the record (1X) written as an empty line, and the heading's own empty line.
  EXPECT_EQ(lines[anions - 1], "");
  EXPECT_EQ(lines[anions - 2], "");
  EXPECT_EQ(lines[anions - 3].substr(74), "Na              K             ");
}

TEST(CheckOutputParams, NotesGiveTheConditions) {
  SetSystem({}, {}, {"CO2"});
  const std::vector<std::string> lines = linesOf(parametersAt(253.15Q, 50.0Q));
  EXPECT_EQ(lines[lines.size() - 2],
            " (253.15 K and  5.000E+01 atm). See the manual for explanations of the various column");
  EXPECT_EQ(lines.back(), " headers.");
  // No ions: no ion section; no neutral class has a value: no neutral section.
  EXPECT_FALSE(hasLineStarting(lines, " Cation - Anion"));
  EXPECT_FALSE(hasLineStarting(lines, " Neutral"));
}

TEST(CheckOutput, ASystemWithoutIonsWritesOnlyTheNeutralTable) {
  SetSystem({}, {}, {"CO2", "FE[3]OH3"});
  ParamModels_reference::iCurrentModel = -3;
  const std::string text = chkOf([] { CheckOutput_routines::PrintCheckOutput(278.15Q, 1.0Q); });
  const std::vector<std::string> lines = linesOf(text);
  EXPECT_EQ(text.find("Cations:"), std::string::npos);
  EXPECT_EQ(text.find("Anions:"), std::string::npos);
  const int neutrals = indexOf(lines, " Neutrals:  2");
  ASSERT_GE(neutrals, 0);
  EXPECT_EQ(lines[neutrals + 2], " Input           Verbose         Column");
  EXPECT_EQ(lines[neutrals + 3], " Name            Output          Output");
  EXPECT_EQ(lines[neutrals + 4], " " + std::string(54, '-'));
  EXPECT_EQ(lines[neutrals + 5], " CO2             CO2*            CO2");
  EXPECT_EQ(lines[neutrals + 6], " FE[3]OH3        Fe[3](OH)3      FE_3_OH3");
  // The model of a special case: its note, and a version line of blanks.
  const int model = indexOf(lines, " " + Strings_routines::padField("Model not used (special case -3)", 70));
  ASSERT_GE(model, 0);
  EXPECT_EQ(lines[model + 2], std::string(51, ' '));
  EXPECT_EQ(lines[model + 4], " " + Strings_routines::padField("(See manual for details of this mode of use)", 70));
  EXPECT_NE(text.find("\n Temperature:     5.00    oC\n"), std::string::npos);
  EXPECT_EQ(lines.back(), " End of check output for this T and P");
}
