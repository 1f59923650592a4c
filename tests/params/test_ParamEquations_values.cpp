// Values of the model routines against reference values computed independently in 70-digit
// decimal arithmetic from the published coefficients (tolerance: the rounding-error bound of the
// binary128 evaluation), the check values and anchors of the models, the derivative identities
// of the anchored forms, zero rows and hand-overs between models.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "params/ParamEquations_routines.hpp"
#include "params/ParamEquations_routines_constants.hpp"
#include "support/TestSupport.hpp"

using namespace ParamEquations_routines;

namespace {

using BcaFn = void (*)(int64, real16, real16, real16&, real16&, real16&, real16&, real16&, real16&,
                       real16&, real16&);
using OneFn = void (*)(int64, real16, real16, real16&);

// Lets a table row name its routine as text, which then also serves in the failure trace. A
// routine has to be entered here before a row can use it.
const std::map<std::string, BcaFn> kBca = {
    {"Bca_WM", Bca_WM}, {"Bca_PM", Bca_PM}, {"Bca_NRA", Bca_NRA}, {"Bca_TrMM", Bca_TrMM}};

// Routines with a single output. They share the arguments n, T and P with the cation-anion ones
// but need their own pointer type and so their own map.
const std::map<std::string, OneFn> kOne = {
    {"Theta_cc_WM", Theta_cc_WM},     {"Theta_cc_PM", Theta_cc_PM},     {"Theta_aa_PM", Theta_aa_PM},
    {"Psi_cca_PM", Psi_cca_PM},       {"Psi_aac_PM", Psi_aac_PM},       {"Lambda_nc_PM", Lambda_nc_PM},
    {"Lambda_na_PM", Lambda_na_PM},   {"Eta_nca_PM", Eta_nca_PM},       {"Theta_cc_NRA", Theta_cc_NRA},
    {"Psi_cca_NRA", Psi_cca_NRA},     {"Theta_aa_NRA", Theta_aa_NRA},   {"lambda_n2_NRA", lambda_n2_NRA},
    {"Psi_cca_TrMM", Psi_cca_TrMM}};

// The eight cation-anion outputs, 0 Beta0 ... 7 Omega.
struct Bca8 {
  real16 v[8];
  // The index is not checked and must be 0 to 7. Beta1 is 1, C0 is 3, C1 is 4, and 5 and 6 are the
  // two exponents.
  real16& operator[](int k) { return v[k]; }
};

// Evaluates equation n at T in kelvin and P in atmospheres, 1 atm unless given. Because the
// outputs start at 777, one that the routine leaves unset fails any check for zero or for a
// reference value; the tests of zero rows depend on this.
Bca8 Eval(BcaFn f, int64 n, real16 T, real16 P = 1) {
  Bca8 o;
  for (auto& x : o.v) x = 777;  // whatever the caller's variables held
  f(n, T, P, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
  return o;
}

// The same for a single output, with the same starting value of 777 to expose a routine that
// returns without setting it.
real16 Eval1(OneFn f, int64 n, real16 T, real16 P = 1) {
  real16 v = 777;
  f(n, T, P, v);
  return v;
}

// Reads a decimal text directly into binary128. Going through a double would put an error of about
// 1e-14 into a temperature such as 253.15, far above tolerances that go down to about 1e-34.
real16 Q(const char* s) { return Real::parse(s); }

// ---------------------------------------------------------------------------------------------
// Reference values: one or more outputs of every form of every model, away from Tr.

struct BcaCase {
  // Numbers are kept as text so that no digit is lost before Q reads them. The field out is the
  // index into Bca8, and tol is an absolute tolerance.
  const char* routine;
  int64 n;
  int out;
  const char* T;
  const char* P;
  const char* ref;
  const char* tol;
};
// Most outputs are taken at 253.15 K and 1 atm and at 323.15 K and 200 atm, 45 K below and 25 K
// above 298.15 K, so that the temperature terms count. Bca_WM 13 output 2 can be followed by hand:
// it is -54.24 at 298.15 K with slope -0.516, giving -31.02 and -67.14. Bca_NRA 130 output 1 uses
// 263.5 K instead, as its logarithm of T - 260 has no value at 253.15 K.
const BcaCase kBcaCases[] = {
    {"Bca_WM", 1, 0, "253.15", "1", "1.860441429063796168279676081374679044e-1", "8.51e-33"},
    {"Bca_WM", 1, 0, "323.15", "200", "1.596758690290886585177162308525452576e-1", "8.36e-33"},
    {"Bca_WM", 2, 1, "253.15", "1", "6.528869535937500000000000000000000000e-1", "1.72e-31"},
    {"Bca_WM", 2, 1, "323.15", "200", "-7.205403623604166666666666666666666667e-1", "8.02e-32"},
    {"Bca_WM", 2, 5, "253.15", "1", "9.012772787512592052862425804476210845e-1", "4.79e-32"},
    {"Bca_WM", 2, 5, "323.15", "200", "2.478177758667489697219708237935057202e+0", "4.26e-32"},
    {"Bca_WM", 4, 0, "253.15", "1", "4.810778390481243470679198667477417049e-3", "1.54e-31"},
    {"Bca_WM", 4, 0, "323.15", "200", "8.920519698100297383028199949558257333e-2", "1.59e-31"},
    {"Bca_WM", 4, 3, "253.15", "1", "5.777577380438722426901687780847404580e-3", "6.19e-34"},
    {"Bca_WM", 4, 3, "323.15", "200", "-4.020441701731605337271176913101366316e-4", "5.15e-34"},
    {"Bca_WM", 5, 1, "253.15", "1", "2.366653913402283353743616101041811439e-1", "1.41e-29"},
    {"Bca_WM", 5, 1, "323.15", "200", "8.595227685550563152280538828185759813e-1", "1.28e-29"},
    {"Bca_WM", 7, 0, "253.15", "1", "1.252825275710922717182337717081147487e-1", "3.00e-30"},
    {"Bca_WM", 7, 0, "323.15", "200", "9.875070766213296193844849991789159250e-2", "3.10e-30"},
    {"Bca_WM", 7, 3, "253.15", "1", "3.285988717637942466271382229423480886e-3", "9.03e-32"},
    {"Bca_WM", 7, 3, "323.15", "200", "7.634236896392924533393891037724131597e-4", "9.36e-32"},
    {"Bca_WM", 8, 3, "253.15", "1", "4.220370293185005348932541972344457073e-3", "2.32e-34"},
    {"Bca_WM", 8, 3, "323.15", "200", "1.369701705524813143697927259808696359e-3", "2.96e-34"},
    {"Bca_WM", 9, 2, "253.15", "1", "-2.788421928715435512541971163341892159e+1", "2.08e-28"},
    {"Bca_WM", 9, 2, "323.15", "200", "-4.020973720999987106091082572592707205e+1", "1.93e-28"},
    {"Bca_WM", 9, 3, "253.15", "1", "1.407342300916696375666600829547698993e-2", "1.80e-30"},
    {"Bca_WM", 9, 3, "323.15", "200", "4.949403965880799035535612976429934499e-3", "1.67e-30"},
    {"Bca_WM", 12, 0, "253.15", "1", "4.732508655034501483363347404596626914e-1", "1.02e-30"},
    {"Bca_WM", 12, 0, "323.15", "200", "3.069784068662008634537590177809405897e-1", "1.06e-30"},
    {"Bca_WM", 13, 2, "253.15", "1", "-3.102000000000000000000000000000000000e+1", "6.77e-31"},
    {"Bca_WM", 13, 2, "323.15", "200", "-6.714000000000000000000000000000000000e+1", "7.41e-31"},
    {"Bca_WM", 17, 1, "253.15", "1", "3.220884763864777393529468760649865081e-1", "6.57e-31"},
    {"Bca_WM", 17, 1, "323.15", "200", "7.559291920145802171868198341334617228e-1", "5.96e-31"},
    {"Bca_PM", 40, 0, "253.15", "1", "-2.374485739698669698473953420093823546e-2", "8.65e-31"},
    {"Bca_PM", 40, 0, "323.15", "200", "6.269279327329341471980089529016029218e-2", "8.93e-31"},
    {"Bca_PM", 40, 1, "253.15", "1", "6.898811647779370920391664971428462322e-1", "1.14e-29"},
    {"Bca_PM", 40, 1, "323.15", "200", "1.216418216046581792658063028318469598e+0", "1.20e-29"},
    {"Bca_PM", 41, 0, "253.15", "1", "2.467734250000000000000000000000000000e-1", "7.59e-33"},
    {"Bca_PM", 41, 0, "323.15", "200", "4.191562500000000000000000000000000000e-2", "4.98e-33"},
    {"Bca_PM", 43, 0, "253.15", "1", "4.181066176180130357495555994469682007e-2", "7.88e-33"},
    {"Bca_PM", 43, 0, "323.15", "200", "1.111893268090154211150652431791221827e-1", "7.05e-33"},
    {"Bca_PM", 44, 1, "253.15", "1", "-4.903750000000000000000000000000000000e-2", "3.70e-32"},
    {"Bca_PM", 44, 1, "323.15", "200", "5.806250000000000000000000000000000000e-2", "3.85e-32"},
    {"Bca_PM", 47, 1, "253.15", "1", "1.645906873395220225162946869444993087e-1", "2.82e-33"},
    {"Bca_PM", 47, 1, "323.15", "200", "2.307673448862757233482902676775491258e-1", "2.43e-33"},
    {"Bca_PM", 55, 2, "253.15", "1", "-1.957000000000000000000000000000000000e+1", "3.88e-31"},
    {"Bca_PM", 55, 2, "323.15", "200", "-1.276600000000000000000000000000000000e+1", "1.72e-31"},
    {"Bca_PM", 67, 0, "253.15", "1", "-5.830098856882396157004594705741796017e-2", "4.05e-31"},
    {"Bca_PM", 67, 0, "323.15", "200", "8.702329769396485223545138719667986766e-2", "4.13e-31"},
    {"Bca_PM", 72, 1, "253.15", "1", "1.278717500000000000000000000000000000e+0", "1.26e-32"},
    {"Bca_PM", 72, 1, "323.15", "200", "1.554937500000000000000000000000000000e+0", "1.27e-32"},
    {"Bca_PM", 73, 3, "253.15", "1", "1.868850000000000000000000000000000000e-1", "5.96e-33"},
    {"Bca_PM", 73, 3, "323.15", "200", "-1.477150000000000000000000000000000000e-1", "5.85e-33"},
    {"Bca_PM", 82, 0, "253.15", "1", "2.456695254787181512936993877147936006e-1", "3.88e-33"},
    {"Bca_PM", 82, 0, "323.15", "200", "3.017438941490664809943782557120016504e-1", "3.54e-33"},
    {"Bca_NRA", 115, 4, "253.15", "1", "-1.030810272500000000000000000000000000e-1", "7.12e-33"},
    {"Bca_NRA", 115, 4, "323.15", "200", "-1.267861646500000000000000000000000000e-1", "4.83e-33"},
    {"Bca_NRA", 118, 0, "253.15", "1", "4.816093450316172171480638913602976331e-2", "6.23e-33"},
    {"Bca_NRA", 118, 0, "323.15", "200", "9.298911657491172371574429166963054742e-2", "5.90e-33"},
    {"Bca_NRA", 118, 1, "253.15", "1", "1.448556535057032276755957415303584078e-1", "5.02e-32"},
    {"Bca_NRA", 118, 1, "323.15", "200", "2.792848597013809984437106927796889425e-1", "3.80e-32"},
    {"Bca_NRA", 118, 3, "253.15", "1", "2.206631569782787355365189040060727946e-3", "5.08e-34"},
    {"Bca_NRA", 118, 3, "323.15", "200", "-6.701269345234954093433311197132871795e-4", "3.93e-34"},
    {"Bca_NRA", 118, 4, "253.15", "1", "-2.095238673823548665072461769787640951e-1", "2.39e-32"},
    {"Bca_NRA", 118, 4, "323.15", "200", "6.428379525282578901508718992764650355e-3", "1.60e-32"},
    {"Bca_NRA", 120, 1, "253.15", "1", "3.436600000000000000000000000000000000e-1", "4.74e-33"},
    {"Bca_NRA", 120, 1, "323.15", "200", "5.279000000000000000000000000000000000e-1", "5.26e-33"},
    {"Bca_NRA", 126, 3, "253.15", "1", "2.545347638903768797872781826529839745e-2", "1.19e-31"},
    {"Bca_NRA", 126, 3, "323.15", "200", "-5.191093107035366306335269840741838931e-4", "1.23e-31"},
    {"Bca_NRA", 130, 0, "253.15", "1", "5.906225476781400890386991117808562573e-3", "5.96e-32"},
    {"Bca_NRA", 130, 0, "323.15", "200", "5.934571484772915525850913846022578357e-2", "5.49e-32"},
    {"Bca_NRA", 130, 1, "263.5", "1", "1.088177396033377594910306639334295574e-1", "1.92e-32"},
    {"Bca_NRA", 130, 1, "323.15", "200", "2.494178594805235053627342692048098936e-1", "1.37e-32"},
    {"Bca_NRA", 140, 4, "253.15", "1", "1.047437500000000000000000000000000000e-2", "4.55e-32"},
    {"Bca_NRA", 140, 4, "323.15", "200", "-1.091906250000000000000000000000000000e-1", "4.70e-32"},
    {"Bca_NRA", 141, 0, "253.15", "1", "1.598311387500000000000000000000001350e-2", "4.96e-33"},
    {"Bca_NRA", 141, 0, "323.15", "200", "4.429824687499999999999999999999999250e-2", "5.44e-33"},
    {"Bca_NRA", 141, 1, "253.15", "1", "1.320823187500000000000000000000000000e-1", "3.80e-31"},
    {"Bca_NRA", 141, 1, "323.15", "200", "5.782702812500000000000000000000000000e-1", "4.35e-31"},
    {"Bca_NRA", 141, 3, "253.15", "1", "5.393731687500000000000000000000000000e-4", "3.98e-34"},
    {"Bca_NRA", 141, 3, "323.15", "200", "-5.027235104166666666666666666666666667e-4", "4.56e-34"},
    {"Bca_TrMM", 177, 1, "253.15", "1", "2.516758841056320363420896701560339720e+0", "8.42e-31"},
    {"Bca_TrMM", 177, 1, "323.15", "200", "6.143860311373688689463097632678322760e+0", "8.13e-31"},
    {"Bca_TrMM", 182, 1, "253.15", "1", "1.644558711927217064981236421094212917e+0", "2.80e-32"},
    {"Bca_TrMM", 182, 1, "323.15", "200", "1.427403703082288926711021713342616948e+0", "2.40e-32"},
    {"Bca_TrMM", 183, 1, "253.15", "1", "1.929127291279005603853230843807293361e+0", "1.68e-31"},
    {"Bca_TrMM", 183, 1, "323.15", "200", "3.041396873982607144313233143810628056e+0", "1.20e-31"},
    {"Bca_TrMM", 183, 2, "253.15", "1", "-5.319716896663493676198513239782625592e+1", "2.62e-29"},
    {"Bca_TrMM", 183, 2, "323.15", "200", "-6.218079401104549008730455217957282364e+1", "2.78e-29"},
    {"Bca_TrMM", 184, 1, "253.15", "1", "2.555394375037033379419316610705115544e+0", "3.40e-28"},
    {"Bca_TrMM", 184, 1, "323.15", "200", "1.612376197634612409097942132136778586e+0", "3.17e-28"},
    {"Bca_TrMM", 185, 0, "253.15", "1", "2.431112796958325103693462374086509974e-1", "2.84e-33"},
    {"Bca_TrMM", 185, 0, "323.15", "200", "2.033468001083088349063902212594770231e-1", "2.98e-33"},
    {"Bca_TrMM", 187, 3, "253.15", "1", "-9.812235320532916921585785937184435915e-3", "1.51e-34"},
    {"Bca_TrMM", 187, 3, "323.15", "200", "-6.364297762518366165796693454650989327e-3", "1.36e-34"},
    {"Bca_TrMM", 188, 2, "253.15", "1", "-1.185425640935232216264122843707207693e+2", "2.18e-30"},
    {"Bca_TrMM", 188, 2, "323.15", "200", "5.240295483774807037815165602236770124e-1", "2.02e-30"},
    {"Bca_TrMM", 194, 0, "253.15", "1", "1.397807236148744568437685166897096583e-1", "2.80e-33"},
    {"Bca_TrMM", 194, 0, "323.15", "200", "2.231393785644606800247563051214606220e-1", "2.55e-33"},
    {"Bca_TrMM", 194, 1, "253.15", "1", "2.362243334664428204621765751530713016e+0", "8.38e-31"},
    {"Bca_TrMM", 194, 1, "323.15", "200", "3.272439839672907318582701531796379390e+0", "8.96e-31"},
    {"Bca_TrMM", 195, 4, "253.15", "1", "-8.842925906653023985655965424283907058e-1", "1.02e-31"},
    {"Bca_TrMM", 195, 4, "323.15", "200", "-1.751842119235268619325595673292851433e+0", "1.02e-31"},
    {"Bca_TrMM", 200, 1, "253.15", "1", "2.158591240737698943314240568832707881e+0", "1.48e-30"},
    {"Bca_TrMM", 200, 1, "323.15", "200", "3.352266629574442170818505338078291815e+0", "1.75e-30"},
};

TEST(ModelForms, CationAnionOutputsMatchReferenceValues) {
  for (const BcaCase& c : kBcaCases) {
    SCOPED_TRACE(std::string(c.routine) + " " + std::to_string(c.n) + " out " +
                 std::to_string(c.out) + " T " + c.T + " P " + c.P);
    // The map is constant and at() throws for an unknown name, so a misspelt routine fails
    // visibly.
    Bca8 o = Eval(kBca.at(c.routine), c.n, Q(c.T), Q(c.P));
    // The tolerance is set per row because rounding error follows the size of the terms and not
    // that of their sum. Bca_WM 9 output 2 is about -27.9 and still needs 2.08e-28, although
    // binary128 resolves such a value to a few units of 1e-33.
    EXPECT_ABS_CLOSE(o[c.out], Q(c.ref), Q(c.tol));
  }
}

// No pressure field: these rows are evaluated at the default of 1 atm.
struct OneCase {
  const char* routine;
  int64 n;
  const char* T;
  const char* ref;
  const char* tol;
};
// Theta_cc_WM 1 shows how a linear row works out: 0.0306 at 298.15 K with slope -0.000418 gives
// 0.0306 + 45 * 0.000418 = 0.04941 at 253.15 K and 0.0306 - 25 * 0.000418 = 0.02015 at 323.15 K.
const OneCase kOneCases[] = {
    {"Theta_cc_WM", 1, "253.15", "4.941000000000000000000000000000000000e-2", "5.65e-34"},
    {"Theta_cc_WM", 1, "323.15", "2.015000000000000000000000000000000000e-2", "5.27e-34"},
    {"Theta_cc_PM", 42, "253.15", "5.156164369089472644677068931463559155e-3", "3.41e-34"},
    {"Theta_cc_PM", 42, "323.15", "-6.841719842070246015782144514931146526e-3", "2.88e-34"},
    {"Theta_aa_PM", 16, "253.15", "-7.479530000000000000000000000000000000e-2", "2.27e-33"},
    {"Theta_aa_PM", 16, "323.15", "-4.706200000000000000000000000000000000e-2", "1.37e-33"},
    {"Psi_cca_PM", 72, "253.15", "-6.733438309223780367371123839620778195e-3", "1.24e-34"},
    {"Psi_cca_PM", 72, "323.15", "-2.367602512703079065449481664861519418e-3", "9.73e-35"},
    {"Psi_aac_PM", 48, "253.15", "7.968187280008660873000197511356903022e-3", "1.46e-33"},
    {"Psi_aac_PM", 48, "323.15", "-4.244286518684225591830419309917994739e-3", "1.44e-33"},
    {"Lambda_nc_PM", 10, "253.15", "1.998120666675566614798823094068299443e-1", "7.19e-29"},
    {"Lambda_nc_PM", 10, "323.15", "6.821676252732371806876118608402511279e-2", "7.53e-29"},
    {"Lambda_na_PM", 11, "253.15", "8.151903317174553390578354038975096634e-1", "3.14e-29"},
    {"Lambda_na_PM", 11, "323.15", "7.170284328938136007586830533291980353e-2", "3.33e-29"},
    {"Eta_nca_PM", 20, "253.15", "-4.508325075431121931981116349038752388e+0", "8.67e-28"},
    {"Eta_nca_PM", 20, "323.15", "-3.030511782338655561912401171616129553e-2", "9.06e-28"},
    {"Theta_cc_NRA", 85, "253.15", "4.928656007981000000000000000000000000e-2", "8.35e-34"},
    {"Theta_cc_NRA", 85, "323.15", "2.740952915810000000000000000000000000e-3", "1.12e-33"},
    {"Theta_cc_NRA", 87, "253.15", "1.844347555094805451313450523405095793e-1", "4.43e-32"},
    {"Theta_cc_NRA", 87, "323.15", "4.911102140561658672443137861674145134e-2", "4.24e-32"},
    {"Psi_cca_NRA", 130, "253.15", "5.405514489382500000000000000000000000e-3", "9.10e-33"},
    {"Psi_cca_NRA", 130, "323.15", "3.099228920638250000000000000000000000e-2", "1.29e-32"},
    {"Psi_cca_NRA", 133, "253.15", "-2.147236100000000000000000000000000000e-2", "5.70e-34"},
    {"Psi_cca_NRA", 133, "323.15", "1.141839000000000000000000000000000000e-3", "6.43e-34"},
    {"Theta_aa_NRA", 61, "253.15", "-2.766625000000000000000000000000000000e-3", "1.90e-32"},
    {"Theta_aa_NRA", 61, "323.15", "1.033562500000000000000000000000000000e-2", "2.08e-32"},
    {"lambda_n2_NRA", 16, "253.15", "2.249628072993690520574476781180471896e-2", "1.11e-33"},
    {"lambda_n2_NRA", 16, "323.15", "1.245331692536640028245860121561291450e-2", "7.66e-34"},
    {"Psi_cca_TrMM", 235, "253.15", "4.894935872665810784120086904997037330e-3", "8.96e-33"},
    {"Psi_cca_TrMM", 235, "323.15", "4.600658711233173448862757233482902677e-5", "8.70e-33"},
    {"Psi_cca_TrMM", 237, "253.15", "-1.188562815731297649298720584386368564e-1", "3.15e-31"},
    {"Psi_cca_TrMM", 237, "323.15", "-1.082959592713327187534576215226754708e-1", "3.25e-31"},
};

TEST(ModelForms, SingleValuesMatchReferenceValues) {
  for (const OneCase& c : kOneCases) {
    SCOPED_TRACE(std::string(c.routine) + " " + std::to_string(c.n) + " T " + c.T);
    EXPECT_ABS_CLOSE(Eval1(kOne.at(c.routine), c.n, Q(c.T)), Q(c.ref), Q(c.tol));
  }
}

// ---------------------------------------------------------------------------------------------
// Model 1

TEST(Model1, SeawaterSaltsAt25CMatchTheirPublishedValues) {
  // beta0, beta1 and C-phi (= C0 times 2 sqrt|zc za|) at 298.15 K, 1 atm, to 10 decimals.
  struct Salt { int64 n; real16 b0, b1, cphi, cfac; };
  // The last column turns the stored C0 back into C-phi. It is 2 for charges 1 and 1, and 2
  // sqrt(2) for MgCl2 with charges 2 and 1. For NaCl, C0 is therefore 0.0014079375 / 2 =
  // 0.00070396875.
  const Salt salts[] = {{4, 0.0753591024Q, 0.2770308290Q, 0.0014079375Q, 2},           // NaCl
                        {16, 0.0480799580Q, 0.2180246807Q, -0.0007879993Q, 2},         // KCl
                        {8, 0.3510884969Q, 1.6511873138Q, 0.0064141607Q, constants::TwoSqrt2}};  // MgCl2
  for (const Salt& s : salts) {
    SCOPED_TRACE(s.n);
    Bca8 o = Eval(Bca_WM, s.n, 298.15Q);
    // Half a unit of the tenth decimal, the most by which a value rounded to ten decimals can
    // differ.
    EXPECT_ABS_CLOSE(o[0], s.b0, 5e-11Q);
    EXPECT_ABS_CLOSE(o[1], s.b1, 5e-11Q);
    EXPECT_ABS_CLOSE(o[3] * s.cfac, s.cphi, 5e-11Q);
    EXPECT_BIT_EQ(o[5], 2.0Q);
  }
}

TEST(Model1, HSO4AlphaVariesWithTAndRaisesTheFlag) {
  // The flag is shared by all tests in the process and the routines only raise it, so it has to be
  // lowered here before the first check means anything.
  lAlphaT = false;
  Bca8 o = Eval(Bca_WM, 4, 298.15Q);
  EXPECT_FALSE(lAlphaT);
  o = Eval(Bca_WM, 2, 298.15Q);
  EXPECT_TRUE(lAlphaT);
  EXPECT_BIT_EQ(o[5], 2.0Q);  // 1/T equals the stored 1/298.15 exactly there
  EXPECT_BIT_EQ(o[6], 0.0Q);
  EXPECT_BIT_EQ(o[7], 2.5Q);
  o = Eval(Bca_WM, 2, 273.15Q);
  // The bracket is about 0.000306976, so the exponent comes to about 2 - 0.5657 = 1.434 at 273.15
  // K. The comparison is relative because the routine may round in a different order.
  EXPECT_REL_CLOSE(o[5], 2 - 1842.843Q * (1 / 273.15Q - 1 / 298.15Q), 1e-32Q);
  // Equation 11 is one of the empty ones; evaluating it leaves the flag as equation 2 set it. Code
  // that wants to know about a single equation has to lower the flag first.
  Eval(Bca_WM, 11, 298.15Q);
  EXPECT_TRUE(lAlphaT);  // never reset
}

// At 328.15 K the temperature terms of these polynomials drop out, so the leading constants must
// come back bit for bit. The check would notice a changed centre temperature as well as a changed
// constant.
TEST(Model1, QuarticEquationsGiveTheirP0At328K) {
  Bca8 o2 = Eval(Bca_WM, 2, 328.15Q);
  EXPECT_BIT_EQ(o2[0], 0.0348925351Q);
  EXPECT_BIT_EQ(o2[1], -1.06641231Q);
  // C-phi is divided by 2 sqrt(2) for H, SO4 with charges 1 and 2, while the 1-1 pair of equation
  // 3 takes the factor 0.5. The expected value uses the same operation as the routine so that both
  // round alike.
  EXPECT_BIT_EQ(o2[3], 0.0216312153Q / constants::TwoSqrt2);
  EXPECT_BIT_EQ(o2[4], 0.0Q);
  Bca8 o3 = Eval(Bca_WM, 3, 328.15Q);
  EXPECT_BIT_EQ(o3[0], 0.227784933Q);
  EXPECT_BIT_EQ(o3[1], 0.372293409Q);
  EXPECT_BIT_EQ(o3[3], -0.00560065039Q * 0.5Q);
  // C1 is scaled by the same charge factor as C0, here -0.05 * 0.5 = -0.025.
  EXPECT_BIT_EQ(o3[4], -0.05Q * 0.5Q);
  EXPECT_BIT_EQ(o3[7], 2.5Q);
}

// With T equal to the reference temperature the difference T - 298.15 is exactly zero, so bit
// equality can be asked for.
TEST(Model1, LinearFormsGiveTheirAAt298K) {
  EXPECT_BIT_EQ(Eval1(Theta_cc_WM, 1, 298.15Q), 0.0306Q);
  EXPECT_BIT_EQ(Eval1(Theta_cc_WM, 4, 298.15Q), 0.005Q);
  Bca8 o = Eval(Bca_WM, 13, 298.15Q);
  EXPECT_BIT_EQ(o[0], 0.2Q);
  EXPECT_BIT_EQ(o[1], 3.1973Q);
  EXPECT_BIT_EQ(o[2], -54.24Q);
  EXPECT_BIT_EQ(o[5], 1.4Q);
  EXPECT_BIT_EQ(o[6], 12.0Q);
}

TEST(Model1, OnlyNaOHDependsOnPressure) {
  for (int64 n = 1; n <= 26; ++n) {
    SCOPED_TRACE(n);
    // Two pressures far apart at one temperature; any difference between the results can only come
    // from P.
    Bca8 a = Eval(Bca_WM, n, 283.15Q, 1), b = Eval(Bca_WM, n, 283.15Q, 400);
    for (int k = 0; k < 8; ++k) {
      // Equation 7 is NA, OH, and only its Beta0 and C0 vary with P. The check demands a
      // difference there, so losing the pressure terms would fail just as gaining them elsewhere
      // would.
      if (n == 7 && (k == 0 || k == 3)) {
        EXPECT_FALSE(a[k] == b[k]) << "output " << k;
      } else {
        EXPECT_BIT_EQ(a[k], b[k]);
      }
    }
  }
}

TEST(Model1, EmptyAndZeroEquationsLeaveEightZeros) {
  lAlphaT = false;
  // The outputs arrive holding 777, so the zeros have to be written by the routine. These
  // equations must not raise the temperature flag either, which the last check confirms.
  for (int64 n : {11, 21, 22, 23, 26}) {
    Bca8 o = Eval(Bca_WM, n, 298.15Q);
    for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(o[k], 0.0Q) << n << " output " << k;
  }
  EXPECT_FALSE(lAlphaT);
}

// A number that stands for a zero value is a valid argument and returns 0 without ending the run.
// Lambda_na_WM shows that such numbers can lie on both sides of one with a value: 1 and 3 give
// zero, 2 gives 0.08245.
TEST(Model1, ZeroNumbersInsideTheRangesAreAccepted) {
  EXPECT_BIT_EQ(Eval1(Psi_cca_WM, 2, 298.15Q), 0.0Q);
  EXPECT_BIT_EQ(Eval1(Psi_aac_WM, 1, 298.15Q), 0.0Q);
  EXPECT_BIT_EQ(Eval1(Lambda_na_WM, 1, 298.15Q), 0.0Q);
  EXPECT_BIT_EQ(Eval1(Lambda_na_WM, 2, 298.15Q), 0.08245Q);
  EXPECT_BIT_EQ(Eval1(Lambda_na_WM, 3, 298.15Q), 0.0Q);
  EXPECT_BIT_EQ(Eval1(Eta_nca_WM, 11, 298.15Q), 0.0Q);
  EXPECT_BIT_EQ(Eval1(Lambda_n2_WM, 1, 298.15Q), -0.0051635Q);
  EXPECT_BIT_EQ(Eval1(Mu_n3_WM, 1, 298.15Q), 0.000703Q);
}

// ---------------------------------------------------------------------------------------------
// Model 2

TEST(Model2, HandOversReturnWhatModel1Returns) {
  // Number in this model first, number in model 1 second. Two numbers, 58 and 83, lead to the same
  // equation 13, so the relation cannot be turned round.
  const std::pair<int64, int64> hand[] = {{35, 1}, {36, 2}, {37, 3}, {39, 4}, {42, 7}, {49, 9},
                                          {57, 12}, {58, 13}, {66, 16}, {68, 18}, {75, 20}, {83, 13}};
  for (auto [n, m] : hand)
    for (real16 T : {253.15Q, 298.15Q, 323.15Q})
      for (real16 P : {1.0Q, 300.0Q}) {
        // All eight outputs are compared at three temperatures and two pressures. The second
        // pressure matters for 42, which leads to NA, OH: a hand-over that dropped P would agree
        // at 1 atm and differ at 300.
        Bca8 a = Eval(Bca_PM, n, T, P), b = Eval(Bca_WM, m, T, P);
        for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(a[k], b[k]) << n << " output " << k;
      }
}

TEST(Model2, StrontiumRowsEqualTheirCalciumRows) {
  // The strontium number comes first and its calcium counterpart second. The rows are compared
  // through their results, so a change to a calcium row has to be made to its strontium row as
  // well.
  for (auto [sr, ca] : {std::pair<int64, int64>{84, 59}, {85, 60}, {87, 62}, {89, 64}})
    for (real16 T : {253.15Q, 263.5Q, 298.15Q, 323.15Q}) {
      Bca8 a = Eval(Bca_PM, sr, T), b = Eval(Bca_PM, ca, T);
      for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(a[k], b[k]) << sr << " output " << k;
    }
}

TEST(Model2, AnchoredFormsGiveTheirAAtTheirAnchor) {
  struct Anchor { int64 n; int out; real16 T, value; };
  // Each form is expanded about its own anchor temperature, where the T terms vanish and the
  // leading coefficient remains. The anchor is 298.15 K for most rows but 303.15 K for output 2 of
  // rows 64 and 55; at 298.15 K those two would not return their coefficient. Entries for output 3
  // include the charge factor that turns C-phi into C0.
  const Anchor anchors[] = {
      {38, 0, 298.15Q, 0.196Q},         {38, 3, 298.15Q, 0.00827Q * 0.5Q},  // reference form
      {43, 1, 298.15Q, 0.2791Q},        {47, 1, 298.15Q, 0.2107Q},          // short reference form
      {44, 0, 298.15Q, 0.028Q},         {45, 1, 298.15Q, 1.51Q},            // second-order expansion
      {41, 0, 298.15Q, 0.0544Q},        {72, 1, 298.15Q, 1.433Q},           // quadratic in T - 298.15
      {46, 3, 298.15Q, 0.01498Q * 0.5Q}, {86, 1, 298.15Q, 1.7115Q},         // linear in T - 298.15
      {64, 2, 303.15Q, -15.88Q},        {55, 2, 303.15Q, -11.47Q},          // quadratic in T - 303.15
      {74, 3, 298.15Q, 0.00093Q * 0.5Q}, {82, 3, 298.15Q, -0.0013Q / constants::TwoSqrt2}};
  for (const Anchor& a : anchors) EXPECT_BIT_EQ(Eval(Bca_PM, a.n, a.T)[a.out], a.value) << a.n;
  EXPECT_BIT_EQ(Eval1(Theta_cc_PM, 35, 298.15Q), 0.0306Q);
  EXPECT_BIT_EQ(Eval1(Theta_aa_PM, 12, 298.15Q), -0.05Q);
}

TEST(Model2, FixedExponentsAndFactors) {
  Bca8 o = Eval(Bca_PM, 91, 280.0Q);
  EXPECT_BIT_EQ(o[3], -0.0185Q);
  EXPECT_BIT_EQ(o[5], 2.0Q);
  // These rows share the exponents 1.4 and 6, whereas row 60 below has 12 for the second one, so
  // the exponents cannot be taken from a neighbouring row.
  for (int64 n : {55, 64, 89}) {
    o = Eval(Bca_PM, n, 280.0Q);
    EXPECT_BIT_EQ(o[5], 1.4Q);
    EXPECT_BIT_EQ(o[6], 6.0Q);
  }
  o = Eval(Bca_PM, 60, 280.0Q);
  EXPECT_BIT_EQ(o[6], 12.0Q);
  EXPECT_BIT_EQ(Eval(Bca_PM, 67, 280.0Q)[3], -0.0188Q / constants::TwoSqrt2);
  // No row of its own sets C1 or Omega, and none depends on P.
  for (int64 n = 35; n <= 92; ++n) {
    // The order of the skips below matters. Rows 36 and 37 leave before the zero checks because
    // they carry C1 and Omega. Row 42 passes those checks and leaves only before the pressure
    // comparison, since its Beta0 and C0 do depend on P.
    Bca8 a = Eval(Bca_PM, n, 310.0Q, 1), b = Eval(Bca_PM, n, 310.0Q, 250);
    if (n == 36 || n == 37) continue;  // model 1's H, SO4 and H, HSO4 carry C1 and Omega
    EXPECT_BIT_EQ(a[4], 0.0Q) << n;
    EXPECT_BIT_EQ(a[7], 0.0Q) << n;
    if (n == 42) continue;  // model 1's NA, OH
    for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(a[k], b[k]) << n;
  }
}

TEST(Model2, ZeroRowsLeaveEightZeros) {
  // Rows without coefficients. Each must clear all eight outputs itself, because a caller's
  // variables may still hold the values of the pair evaluated before.
  for (int64 n : {51, 54, 56, 63, 65, 76, 77, 78, 79, 80, 81, 88, 90}) {
    Bca8 o = Eval(Bca_PM, n, 298.15Q);
    for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(o[k], 0.0Q) << n;
  }
  EXPECT_BIT_EQ(Eval1(Theta_cc_PM, 43, 298.15Q), 0.0Q);
  // The number -999 is accepted by this routine and gives zero, so it must not be turned into an
  // error by a range check.
  EXPECT_BIT_EQ(Eval1(Lambda_n2_PM, -999, 298.15Q), 0.0Q);
}

// ---------------------------------------------------------------------------------------------
// Model 3

TEST(Model3, CheckValuesAtTr) {
  // At 298.15 K the terms in T - Tr vanish and the constants come back exactly. Equation 115 has
  // an Omega of 2.5, while 130 must set its own to zero.
  Bca8 o = Eval(Bca_NRA, 115, 298.15Q);
  EXPECT_BIT_EQ(o[0], 0.187292258Q);
  EXPECT_BIT_EQ(o[4], -0.0617052719Q);
  EXPECT_BIT_EQ(o[7], 2.5Q);
  o = Eval(Bca_NRA, 140, 298.15Q);  // value and derivatives
  EXPECT_BIT_EQ(o[1], 0.2132Q);
  EXPECT_BIT_EQ(o[4], -0.0347Q);
  o = Eval(Bca_NRA, 130, 298.15Q);
  EXPECT_BIT_EQ(o[0], 0.04808Q);
  EXPECT_BIT_EQ(o[3], -0.000788Q / 2);
  EXPECT_BIT_EQ(o[7], 0.0Q);
  o = Eval(Bca_NRA, 141, 298.15Q);
  EXPECT_BIT_EQ(o[4], 0.164263Q);
  EXPECT_BIT_EQ(o[5], 2.0Q);
  EXPECT_BIT_EQ(Eval1(Theta_aa_NRA, 61, 298.15Q), 0.02Q);
}

TEST(Model3, NaClPressureTermsVanishAtZeroPressure) {
  // At P = 0 only terms 1 to 9 and 24 remain; at the system's 1 atm p = 0.1 and they do not.
  Bca8 a = Eval(Bca_NRA, 118, 298.15Q, 0), b = Eval(Bca_NRA, 118, 298.15Q, 1);
  const real16 T = 298.15Q;
  // The part of Beta0 that is left without pressure, grouped as written to stay within 1e-32. The
  // terms 1 / (T - 200) and 1 / (650 - T) limit the form to temperatures between 200 and 650 K;
  // here the differences are 98.15 and 351.85.
  const real16 beta0P0 = 0.242408292826506Q - 0.162683350691532Q * ((T / 500) * (T / 500)) +
                         1.38092472558595Q / (T - 200) + (-67.2829389568145Q * 200) * ((1 / T) * (1 / T)) +
                         0.625057580755179Q * sqrt(1 / (650 - T)) +
                         (10.1525038212526Q * 200) * pow(1 / (650 - T), 3);
  EXPECT_REL_CLOSE(a[0], beta0P0, 1e-32Q);
  // Shows that the pressure terms are really evaluated. Without this check a routine that ignored
  // P would pass the comparison above.
  EXPECT_FALSE(a[0] == b[0]);
  EXPECT_BIT_EQ(a[5], 2.0Q);
  EXPECT_BIT_EQ(a[7], 2.5Q);
}

TEST(Model3, ReusedModel1EquationsAreModel1s) {
  // The numbers cannot be derived by a fixed offset: it is 114 for the first nine pairs (116 and
  // 2, 134 and 20) but 113 for the last two (137 and 24, 138 and 25).
  const std::pair<int64, int64> reuse[] = {{116, 2}, {117, 3}, {119, 5}, {121, 7}, {123, 9}, {127, 13},
                                           {129, 15}, {131, 17}, {134, 20}, {137, 24}, {138, 25}};
  for (auto [n, m] : reuse) {
    Bca8 a = Eval(Bca_NRA, n, 281.0Q, 50), b = Eval(Bca_WM, m, 281.0Q, 50);
    for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(a[k], b[k]) << n;
  }
  // The hand-over has to keep the side effect as well as the values. Equation 116 leads to H, SO4
  // of model 1, whose exponent varies with T, so the flag must be raised again after being lowered
  // here.
  lAlphaT = false;
  Eval(Bca_NRA, 116, 281.0Q);
  EXPECT_TRUE(lAlphaT);
}

TEST(Model3, ZeroRowsAndUnsetOutputs) {
  for (int64 n : {125, 135, 136, 139}) {
    Bca8 o = Eval(Bca_NRA, n, 298.15Q);
    for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(o[k], 0.0Q) << n;
  }
  // These rows use an exponent of 2 and no Omega. The zero must be stored by the routine, since
  // Eval would otherwise show 777.
  for (int64 n : {122, 124, 126, 128, 130, 132, 142}) {
    Bca8 o = Eval(Bca_NRA, n, 290.0Q);
    EXPECT_BIT_EQ(o[5], 2.0Q) << n;
    EXPECT_BIT_EQ(o[7], 0.0Q) << n;
  }
  EXPECT_BIT_EQ(Eval(Bca_NRA, 124, 290.0Q)[4], 0.0Q);
}

TEST(Model3, NH3SelfInteractionUsesTheWidenedCoefficient) {
  // 4665.14599609375 differs from 4665.146 by 3.90625e-6; the difference shows at 1e-10.
  const real16 T = 298.15Q;
  const real16 v = Eval1(lambda_n2_NRA, 16, T);
  EXPECT_REL_CLOSE(v, (0.033161Q - 21.12816Q / T) + 4665.14599609375Q / (T * T), 1e-33Q);
  // Dividing the 3.90625e-6 between the two coefficients by T squared, 88893.4225, gives about
  // 4.39e-11, just above the limit of 4e-11. Replacing the coefficient by its shorter decimal form
  // would therefore fail here.
  EXPECT_GT(abs(v - ((0.033161Q - 21.12816Q / T) + 4665.146Q / (T * T))), 4e-11Q);
  EXPECT_BIT_EQ(Eval1(Mu_n3_NRA, 5, T), 0.000703Q);
  EXPECT_BIT_EQ(Eval1(Mu_n3_NRA, 6, T), 0.0Q);
}

TEST(Model3, LogOfTMinus260HasNoValueBelow260K) {
  // KCl Beta1 is left as evaluated (not a number); the parameter evaluation stops on it.
  EXPECT_TRUE(isnan(Eval(Bca_NRA, 130, 255.0Q)[1]));
  // The argument of the logarithm is 0.5 at this temperature and -5 at 255 K. The form needs T
  // strictly above 260 K.
  EXPECT_TRUE(isfinite(Eval(Bca_NRA, 130, 260.5Q)[1]));
}

// ---------------------------------------------------------------------------------------------
// Model 4

TEST(Model4, AnchoredRowsGiveTheirAAtTr) {
  // Row 182 returns its C0 of -0.00414 with no charge factor applied in the check, while row 187
  // below divides by 2 sqrt(2). Whether a stored coefficient is C0 or C-phi is a matter of the
  // single row.
  Bca8 o = Eval(Bca_TrMM, 182, 298.15Q);
  EXPECT_BIT_EQ(o[0], 0.3558Q);
  EXPECT_BIT_EQ(o[1], 1.475Q);
  EXPECT_BIT_EQ(o[3], -0.00414Q);
  o = Eval(Bca_TrMM, 195, 298.15Q);  // inverse-temperature form, with C1 and Omega
  EXPECT_BIT_EQ(o[0], 0.4196Q);
  EXPECT_BIT_EQ(o[4], -1.2913Q);
  EXPECT_BIT_EQ(o[7], 2.5Q);
  o = Eval(Bca_TrMM, 187, 298.15Q);  // logarithmic reference form
  EXPECT_BIT_EQ(o[1], 1.13499Q);
  EXPECT_BIT_EQ(o[3], -0.0215243Q / constants::TwoSqrt2);
  o = Eval(Bca_TrMM, 180, 298.15Q);
  EXPECT_BIT_EQ(o[3], 0.00285Q);
  EXPECT_BIT_EQ(o[6], 12.0Q);
  // The heat-capacity form returns its a only to within its terms' last digits.
  EXPECT_ABS_CLOSE(Eval(Bca_TrMM, 184, 298.15Q)[0], 0.2531Q, 1e-28Q);
}

TEST(Model4, ChargeFactorsAndExponents) {
  // The divisor is 2 sqrt(|zc za|), so it is 2 sqrt(3) where the product of the charges is 3 and 2
  // sqrt(6) where it is 6. For 178 this gives -0.0911 / 4.898979, about -0.0186. Row 170 shows a
  // C0 that comes back with no such divisor.
  EXPECT_BIT_EQ(Eval(Bca_TrMM, 168, 290.0Q)[3], -0.03498Q / constants::TwoSqrt3);
  EXPECT_BIT_EQ(Eval(Bca_TrMM, 170, 290.0Q)[3], 0.003025Q);
  Bca8 o = Eval(Bca_TrMM, 178, 290.0Q);
  EXPECT_BIT_EQ(o[3], -0.0911Q / constants::TwoSqrt6);
  EXPECT_BIT_EQ(o[6], 50.0Q);
  o = Eval(Bca_TrMM, 190, 290.0Q);
  EXPECT_BIT_EQ(o[5], 1.559Q);
  EXPECT_BIT_EQ(o[6], 5.268Q);
  // An exponent of zero is a set value in rows 181 and 186, not a missing one, and differs from
  // the 2 that row 201 uses.
  EXPECT_BIT_EQ(Eval(Bca_TrMM, 181, 290.0Q)[5], 0.0Q);
  EXPECT_BIT_EQ(Eval(Bca_TrMM, 186, 290.0Q)[5], 0.0Q);
  EXPECT_BIT_EQ(Eval(Bca_TrMM, 201, 290.0Q)[5], 2.0Q);
  // Only 195 sets C1 and Omega; no row of its own depends on P.
  for (int64 n = 165; n <= 204; ++n) {
    // These two hand over to models 2 and 1, as the next test shows, so what is said here about
    // the model's own rows does not apply to them.
    if (n == 167 || n == 192) continue;
    Bca8 a = Eval(Bca_TrMM, n, 300.0Q, 1), b = Eval(Bca_TrMM, n, 300.0Q, 300);
    // Works in both directions: the output must differ from zero for 195 and must be zero for the
    // other rows in the loop.
    EXPECT_EQ(a[7] != 0, n == 195) << n;
    EXPECT_EQ(a[4] != 0, n == 195) << n;
    for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(a[k], b[k]) << n;
  }
}

TEST(Model4, HandOversAndCopiedRows) {
  for (real16 T : {253.15Q, 298.15Q, 323.15Q}) {
    // Rows 167 and 192 are evaluated through another model and are given 120 atm, to compare them
    // away from the default pressure. Rows 203 and 204 both repeat row 48 of model 2 and are
    // compared with it at 1 atm.
    Bca8 a = Eval(Bca_TrMM, 167, T, 120), b = Eval(Bca_PM, 46, T, 120);
    Bca8 c = Eval(Bca_TrMM, 192, T, 120), d = Eval(Bca_WM, 16, T, 120);
    Bca8 e = Eval(Bca_TrMM, 203, T), f = Eval(Bca_TrMM, 204, T), g = Eval(Bca_PM, 48, T);
    for (int k = 0; k < 8; ++k) {
      EXPECT_BIT_EQ(a[k], b[k]);
      EXPECT_BIT_EQ(c[k], d[k]);
      EXPECT_BIT_EQ(e[k], g[k]);
      EXPECT_BIT_EQ(f[k], g[k]);
    }
  }
  Bca8 z = Eval(Bca_TrMM, 198, 298.15Q);
  for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(z[k], 0.0Q);
}

TEST(Model4, ConstantsDoNotChangeWithT) {
  // Three temperatures are used because a constant row with a stray temperature term could still
  // give the right value at one of them.
  for (real16 T : {253.15Q, 298.15Q, 323.15Q}) {
    EXPECT_BIT_EQ(Eval1(Theta_aa_TrMM, 98, T), 1.09665Q);
    EXPECT_BIT_EQ(Eval1(Psi_cca_TrMM, 246, T), 0.0Q);
    EXPECT_BIT_EQ(Eval1(Psi_aac_TrMM, 174, T), 0.0Q);
    EXPECT_BIT_EQ(Eval1(Lambda_nc_TrMM, 80, T), 0.0Q);
    EXPECT_BIT_EQ(Eval1(Lambda_na_TrMM, 77, T), 0.0Q);
    EXPECT_BIT_EQ(Eval1(Eta_nca_TrMM, 88, T), 0.0Q);
    EXPECT_BIT_EQ(Eval1(Eta_nca_TrMM, 90, T), 0.21Q);
  }
  // The widened four-byte coefficient of K, AL, CL is used as it stands.
  const real16 T = 298.15Q;
  // The result is about -0.118, the difference of two terms near 31. The tolerance is then about
  // 1.2e-33, less than one unit in the last place of those terms (about 3.1e-33). The expected
  // expression must therefore keep the routine's order of operations; regrouping it could fail the
  // test with correct coefficients.
  EXPECT_REL_CLOSE(Eval1(Psi_cca_TrMM, 237, T),
                   ((29.8247471Q + 0.0109536809Q * T) - 667.124867Q / T) - 5.43572998046875Q * log(T), 1e-32Q);
}

// ---------------------------------------------------------------------------------------------
// Derivative identities of the anchored forms, by central differences in binary128.

struct Derivs { real16 f, d1, d2; };
template <typename F>
Derivs At(F f, real16 T) {
  // The step balances two errors. Truncation falls with h squared, while rounding in the second
  // difference grows as the precision divided by h squared: about 1e-34 / 1e-10 = 1e-24 here. In
  // double precision the same step would leave noise near 1e-6, which would hide second
  // derivatives of the order of 1e-5.
  const real16 h = 1e-5Q;
  const real16 fm = f(T - h), f0 = f(T), fp = f(T + h);
  // The central value is returned as it was computed, with no differencing, so the tests can
  // compare it bit for bit.
  return {f0, (fp - fm) / (2 * h), (fp - 2 * f0 + fm) / (h * h)};
}

TEST(FormIdentities, Model2ReferenceForm) {
  // NA, BR Beta0: a 0.0973, b -0.000013, c -0.0007692: f(Tr) = a, f'(Tr) = -c, f'' + 2f'/T = b.
  auto f = [](real16 T) { return Eval(Bca_PM, 43, T)[0]; };
  Derivs r = At(f, 298.15Q);
  EXPECT_BIT_EQ(r.f, 0.0973Q);
  EXPECT_ABS_CLOSE(r.d1, 0.0007692Q, 1e-12Q);
  // Checked at several temperatures because the combination is constant for this form, while the
  // second derivative alone is not. At 298.15 K it splits into f'' = -0.000013 - 2 * 0.0007692 /
  // 298.15, about -0.00001816.
  for (real16 T : {255.0Q, 298.15Q, 320.0Q}) {
    Derivs d = At(f, T);
    EXPECT_ABS_CLOSE(d.d2 + 2 * d.d1 / T, -0.000013Q, 1e-12Q);
  }
}

TEST(FormIdentities, Model2SecondOrderExpansion) {
  // NA, HCO3 Beta1: a 0.044, b 0.0011, c -0.000043.
  auto f = [](real16 T) { return Eval(Bca_PM, 44, T)[1]; };
  // With these coefficients the value at 253.15 K is 0.044 - 45 * 0.0011 - 0.000043 * 2025 / 2 =
  // -0.0490375, which is the entry for Bca_PM 44 in the reference table. The second derivative is
  // the same at any temperature, so one point away from Tr is enough.
  Derivs r = At(f, 298.15Q);
  EXPECT_BIT_EQ(r.f, 0.044Q);
  EXPECT_ABS_CLOSE(r.d1, 0.0011Q, 1e-12Q);
  EXPECT_ABS_CLOSE(At(f, 260.0Q).d2, -0.000043Q, 1e-12Q);
}

TEST(FormIdentities, Model4ReferenceForm) {
  // CO, CL Beta1: a 1.475, c -0.00249, J 0.000033193: f'(Tr) = c, f'' + 2f'/T = J.
  auto f = [](real16 T) { return Eval(Bca_TrMM, 182, T)[1]; };
  EXPECT_ABS_CLOSE(At(f, 298.15Q).d1, -0.00249Q, 1e-12Q);
  // The same combination as for the model 2 reference form, but the slope at Tr is c itself and
  // not -c. Coefficients cannot be moved between the two models without changing that sign.
  for (real16 T : {255.0Q, 298.15Q, 320.0Q}) {
    Derivs d = At(f, T);
    EXPECT_ABS_CLOSE(d.d2 + 2 * d.d1 / T, 0.000033193Q, 1e-12Q);
  }
}

TEST(FormIdentities, Model4HeatCapacityForm) {
  // CU[2], CL Beta1: a 1.9215, b 32.8563, c -0.1987, d 0.0002941, e 0.0036331:
  // f'(Tr) = e and 2 f' + T f'' = b + c T + d T**2.
  auto f = [](real16 T) { return Eval(Bca_TrMM, 184, T)[1]; };
  // The tolerances are wider than in the other identity tests because this form adds up large
  // terms that nearly cancel, as its coefficients of 32.8563 and -0.1987 T show.
  EXPECT_ABS_CLOSE(At(f, 298.15Q).d1, 0.0036331Q, 1e-10Q);
  for (real16 T : {260.0Q, 298.15Q, 315.0Q}) {
    Derivs d = At(f, T);
    // The left side is the second derivative of T times f. At 298.15 K the right side is 32.8563 -
    // 59.2424 + 26.1436, about -0.2425, so a small error in one coefficient shows clearly.
    EXPECT_ABS_CLOSE(2 * d.d1 + T * d.d2, 32.8563Q - 0.1987Q * T + 0.0002941Q * (T * T), 1e-8Q);
  }
}

TEST(Helpers, ParamFromTDerivs) {
  // The arguments are the reference temperature, the temperature, then the value, first and second
  // derivative at the reference. With both temperatures equal the value must come back unchanged,
  // whatever the derivatives are.
  EXPECT_BIT_EQ(Param_FromTDerivs(298.15Q, 298.15Q, 0.4621Q, 0.002632Q, 0.00001Q), 0.4621Q);
  // A second derivative of zero leaves the straight line: 0.4621 + 11.85 * 0.002632 = 0.4932892.
  EXPECT_BIT_EQ(Param_FromTDerivs(298.15Q, 310.0Q, 0.4621Q, 0.002632Q, 0),
                0.4621Q + (310.0Q - 298.15Q) * 0.002632Q);
  // Below the reference x is -25, so the linear term changes sign and the quadratic one does not:
  // 0.05482 - 0.0168175 + 0.00092 = 0.0389225. The second derivative enters with the factor one
  // half.
  const real16 x = 273.15Q - 298.15Q;
  EXPECT_REL_CLOSE(Param_FromTDerivs(298.15Q, 273.15Q, 0.05482Q, 0.0006727Q, 0.000002944Q),
                   0.05482Q + 0.0006727Q * x + 0.000002944Q * x * x / 2, 1e-30Q);
}

TEST(Helpers, BcaZeroClearsWhateverWasThere) {
  Bca8 o;
  // A starting value other than zero is needed, as otherwise a routine that did nothing would
  // pass.
  for (auto& x : o.v) x = -3;
  Bca_Zero(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
  for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(o[k], 0.0Q);
}

TEST(Helpers, StoredConstantsAreTheNearestBinary128Values) {
  // Nearest to the exact roots (40 digits), which here are also the values of the 34 or 35
  // digits usually printed. (The library's sqrt of 8 and of 24 rounds one unit high.)
  EXPECT_BIT_EQ(constants::TwoSqrt2, Q("2.828427124746190097603377448419396157139"));
  EXPECT_BIT_EQ(constants::TwoSqrt2, Q("2.828427124746190097603377448419396"));
  // Each root is given once with more digits than binary128 can hold and once shortened. Both
  // texts must read as the same stored number, so either may be used in the source without
  // changing a result.
  EXPECT_BIT_EQ(constants::TwoSqrt3, Q("3.464101615137754587054892683011744733886"));
  EXPECT_BIT_EQ(constants::TwoSqrt3, Q("3.4641016151377545870548926830117446"));
  EXPECT_BIT_EQ(constants::TwoSqrt6, Q("4.898979485566356196394568149411782783932"));
  EXPECT_BIT_EQ(constants::TwoSqrt6, Q("4.8989794855663561963945681494117825"));
  // The stored inverse of 298.15. Forms with a difference of inverse temperatures vanish exactly
  // at Tr only if 1 / T rounds to this same value there.
  EXPECT_BIT_EQ(constants::InvTr, Q("0.0033540164346805299345966795237296666"));
  EXPECT_BIT_EQ(constants::Tr * constants::Tr, Q("88893.42249999999999999999999999999"));
  // The exact cube is 26503573.918375. Each multiplication rounds, so the last digits belong to
  // this grouping, square first and then times Tr; forms that use the cube have to multiply in the
  // same order to reproduce them.
  EXPECT_BIT_EQ((constants::Tr * constants::Tr) * constants::Tr, Q("26503573.918374999999999999999999996"));
}

} // namespace
