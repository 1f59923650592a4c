// ParamEquations_routines_PM.cpp
// Model 2 ("Seawater"): the nine _PM routines. Twelve cation-anion numbers are handed to model 1.
// Cation-anion coefficients that model 2 does not state itself are published values fitted to
// each row's form; the comment above such a row names its source:
//   MP98 Millero & Pierrot (1998) Aquatic Geochemistry 4, 153-199, appendix tables; PM73 Pitzer &
//   Mayorga (1973); SP78 Silvester & Pitzer (1978) temperature derivatives; CM96, CM98 Criss &
//   Millero (1996, 1998) heat-capacity coefficients; HMW84 Harvie, Moller & Weare (1984); PP82
//   Peiper & Pitzer (1982); P97 Pierrot, Millero et al. (1997); S87, S88 Simonson et al. (1987b,
//   1988); R83 Roy et al. (1983).
#include "params/ParamEquations_routines.hpp"
#include "params/ParamEquations_routines_constants.hpp"

namespace ParamEquations_routines {

using namespace constants;

namespace {

// Forms of the cation-anion rows, each evaluated left to right as written.
real16 LinTr(real16 T, real16 a, real16 b) { return a + b * (T - Tr); }
real16 QuadTr(real16 T, real16 a, real16 b, real16 c) {
  return a + b * (T - Tr) + c * ((T - Tr) * (T - Tr));
}
real16 QuadT(real16 T, real16 a, real16 b, real16 c) { return a + b * T + c * (T * T); }
real16 LinTInvT(real16 T, real16 a, real16 b, real16 c) { return a + b * T + c / T; }
real16 FourTerm(real16 T, real16 a, real16 b, real16 c, real16 d) {
  return a + b * T + c / T + d * log(T);
}
real16 SixTerm(real16 T, real16 a, real16 b, real16 c, real16 d, real16 e, real16 f) {
  return a + b * T + c / T + d * log(T) + e / (T - 263.0Q) + f * (T * T);
}
real16 SevenTerm(real16 T, real16 a, real16 b, real16 c, real16 d, real16 e, real16 f, real16 g) {
  return a + b * T + c / T + d * log(T) + e / (T - 263.0Q) + f * (T * T) + g / (680.0Q - T);
}
// Value a and slope -c at Tr; b is the heat-capacity coefficient, f'' + (2/T) f' = b.
// d = b/6 is rounded once from the binary128 b.
real16 RefForm(real16 T, real16 a, real16 b, real16 c) {
  const real16 d = b / 6;
  return a + ((b * pow(Tr, 3)) / 3 + c * (Tr * Tr)) * ((1 / T) - (1 / Tr))
      + d * ((T * T) - (Tr * Tr));
}
real16 ShortRefForm(real16 T, real16 a, real16 c) {
  return a + (c * (Tr * Tr)) * ((1 / T) - (1 / Tr));
}
// Value a, slope b and curvature c at Tr.
real16 SecondOrder(real16 T, real16 a, real16 b, real16 c) {
  const real16 d = c / 2;
  return a + (T - Tr) * (b - Tr * c) + d * ((T * T) - (Tr * Tr));
}
real16 Quad303(real16 T, real16 a, real16 b) { return a + b * ((T - 303.15Q) * (T - 303.15Q)); }

} // namespace

void Bca_PM(int64 iEqnRef, real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2,
            real16& C0, real16& C1, real16& Alpha, real16& Alpha2, real16& Omega) {
  Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
  switch (iEqnRef) {
  case 35:  // H, CL: model 1 number 1
    Bca_WM(1, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 36:  // H, SO4: model 1 number 2
    Bca_WM(2, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 37:  // H, HSO4: model 1 number 3
    Bca_WM(3, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 38:  // H, BR
    // PM73, SP78, CM96 (MP98 Table A7)
    Beta0 = RefForm(T, 0.196Q, -3.57e-6Q, 2.049e-4Q);
    Beta1 = RefForm(T, 0.3564Q, -9.13e-6Q, -4.467e-4Q);
    C0 = RefForm(T, 0.00827Q, 1.272e-7Q, 5.685e-5Q) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 39:  // NA, CL: model 1 number 4
    Bca_WM(4, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 40:  // NA, SO4
    Beta0 = SixTerm(T, 81.6920027Q, 0.0301104957Q, -2321.93726Q, -14.3780207Q, -0.666496111Q,
                    -0.0000103923656Q);
    Beta1 = SevenTerm(T, 1004.63018Q, 0.577453682Q, -21843.4467Q, -189.110656Q, -0.2035505488Q,
                      -0.000323949532Q, 1467.72243Q);
    C0 = SevenTerm(T, -80.7816886Q, -0.0354521126Q, 2024.3883Q, 14.619773Q, -0.091697474Q,
                   0.0000143946005Q, -2.42272049Q) / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 41:  // NA, HSO4
    // P97 (MP98 Table A3 prints 0.544: a dropped zero)
    Beta0 = QuadTr(T, 0.0544Q, -1.8478e-3Q, 5.3937e-5Q);
    Beta1 = LinTr(T, 0.3826401Q, -1.8431e-2Q);
    Alpha = 2.0Q;
    break;
  case 42:  // NA, OH: model 1 number 7
    Bca_WM(7, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 43:  // NA, BR
    Beta0 = RefForm(T, 0.0973Q, -0.000013Q, -0.0007692Q);
    Beta1 = RefForm(T, 0.2791Q, -0.0000106Q, -0.001079Q);
    C0 = RefForm(T, 0.00116Q, 0.00000116Q, 0.000093Q) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 44:  // NA, HCO3
    Beta0 = SecondOrder(T, 0.028Q, 0.001Q, -0.000026Q);
    Beta1 = SecondOrder(T, 0.044Q, 0.0011Q, -0.000043Q);
    Alpha = 2.0Q;
    break;
  case 45:  // NA, CO3
    // PP82
    Beta0 = SecondOrder(T, 0.0362Q, 1.79e-3Q, -4.22e-5Q);
    Beta1 = SecondOrder(T, 1.51Q, 2.05e-3Q, -1.68e-4Q);
    C0 = 0.0052Q / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 46:  // NA, BOH4
    Beta0 = LinTr(T, -0.051Q, 0.005264Q);
    Beta1 = LinTr(T, 0.0961Q, -0.01068Q);
    C0 = LinTr(T, 0.01498Q, -0.00157Q) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 47:  // NA, F
    // PM73, SP78, CM96 (MP98 prints 0.215)
    Beta0 = RefForm(T, 0.0215Q, -2.37e-5Q, -5.361e-4Q);
    Beta1 = ShortRefForm(T, 0.2107Q, -8.7e-4Q);
    Alpha = 2.0Q;
    break;
  case 48:  // MG, CL
    Beta0 = QuadT(T, 0.576066Q, -0.000931654Q, 0.000000593915Q);
    Beta1 = QuadT(T, 2.60135Q, -0.0109438Q, 0.0000260169Q);
    C0 = QuadT(T, 0.059532Q, -0.000249949Q, 0.000000241831Q) / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 49:  // MG, SO4: model 1 number 9
    Bca_WM(9, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 50:  // MG, HSO4
    // Pierrot & Millero (HCl-MgSO4 emf), the 25 C value
    Beta0 = -0.61656Q;
    Beta1 = 7.716066Q;
    Alpha = 2.0Q;
    break;
  case 51:  // MG, OH: zero
    break;
  case 52:  // MG, BR
    // PM73, SP78
    Beta0 = LinTr(T, 0.432675Q, -5.625e-5Q);
    Beta1 = LinTr(T, 1.75275Q, 3.8625e-3Q);
    C0 = 0.003124Q / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 53:  // MG, HCO3
    // MP98 Table A8 (Thurmond & Millero)
    Beta0 = 0.03Q;
    Beta1 = 0.8Q;
    Alpha = 2.0Q;
    break;
  case 54:  // MG, CO3: zero
    break;
  case 55:  // MG, BOH4
    // S87 (MP98 prints +0.623; the sign is negative in the original)
    Beta0 = LinTr(T, -0.623Q, 6.496e-3Q);
    Beta1 = LinTr(T, 0.2515Q, -0.01713Q);
    Beta2 = Quad303(T, -11.47Q, -3.24e-3Q);
    Alpha = 1.4Q;
    Alpha2 = 6.0Q;
    break;
  case 56:  // MG, F: zero
    break;
  case 57:  // CA, CL: model 1 number 12
    Bca_WM(12, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 58:  // CA, SO4: model 1 number 13
    Bca_WM(13, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 59:  // CA, HSO4
  case 84:  // SR, HSO4
    // HMW84 (also serves 84, SR, HSO4)
    Beta0 = 0.2145Q;
    Beta1 = 2.53Q;
    Alpha = 2.0Q;
    break;
  case 60:  // CA, OH
  case 85:  // SR, OH
    Beta0 = -0.1747Q;
    Beta1 = -0.2303Q;
    Beta2 = -5.72Q;
    Alpha = 2.0Q;
    Alpha2 = 12.0Q;
    break;
  case 61:  // CA, BR
    // PM73, SP78
    Beta0 = LinTr(T, 0.3816Q, -5.2275e-4Q);
    Beta1 = LinTr(T, 1.61325Q, 6.0375e-3Q);
    C0 = -0.002572Q / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 62:  // CA, HCO3
  case 87:  // SR, HCO3
    // HMW84 (also serves 87, SR, HCO3)
    Beta0 = 0.4Q;
    Beta1 = 2.977Q;
    Alpha = 2.0Q;
    break;
  case 63:  // CA, CO3: zero
    break;
  case 64:  // CA, BOH4
  case 89:  // SR, BOH4
    Beta0 = LinTr(T, -0.4462Q, 0.005393Q);
    Beta1 = LinTr(T, -0.868Q, -0.0182Q);
    Beta2 = Quad303(T, -15.88Q, -0.002858Q);
    Alpha = 1.4Q;
    Alpha2 = 6.0Q;
    break;
  case 65:  // CA, F: zero
    break;
  case 66:  // K, CL: model 1 number 16
    Bca_WM(16, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 67:  // K, SO4
    Beta0 = FourTerm(T, 40.7908797Q, 0.00826906675Q, -1418.42998Q, -6.74728848Q);
    Beta1 = LinTInvT(T, -13.1669651Q, 0.0235793239Q, 2067.12594Q);
    C0 = -0.0188Q / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 68:  // K, HSO4: model 1 number 18
    Bca_WM(18, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 69:  // K, OH
    // PM73, CM96; slope estimated as for KI (MP98)
    Beta0 = RefForm(T, 0.1298Q, -9.46e-6Q, -9.914e-4Q);
    Beta1 = RefForm(T, 0.32Q, -2.59e-5Q, -1.186e-3Q);
    C0 = RefForm(T, 0.0041Q, 6.38e-7Q, 9.44e-5Q) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 70:  // K, BR
    // PM73, SP78, CM96
    Beta0 = RefForm(T, 0.0569Q, -1.43e-5Q, -7.39e-4Q);
    Beta1 = RefForm(T, 0.2212Q, -7.62e-6Q, -1.74e-3Q);
    C0 = RefForm(T, -0.0018Q, 2.16e-6Q, 7.004e-5Q) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 71:  // K, HCO3
    // R83
    Beta0 = LinTr(T, -0.0107Q, 1.0e-3Q);
    Beta1 = LinTr(T, 0.0478Q, 1.1e-3Q);
    Alpha = 2.0Q;
    break;
  case 72:  // K, CO3
    Beta0 = QuadTr(T, 0.1288Q, 0.0011Q, -0.0000051Q);
    Beta1 = QuadTr(T, 1.433Q, 0.00436Q, 0.0000207Q);
    C0 = 0.0005Q / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 73:  // K, BOH4
    // S88
    Beta0 = LinTr(T, 0.1469Q, 2.881e-3Q);
    Beta1 = LinTr(T, -0.0989Q, -6.876e-3Q);
    C0 = LinTr(T, -0.05643Q, -9.56e-3Q) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 74:  // K, F
    Beta0 = RefForm(T, 0.08089Q, -0.0000139Q, -0.000214Q);
    Beta1 = ShortRefForm(T, 0.2021Q, -0.000544Q);
    C0 = ShortRefForm(T, 0.00093Q, 0.0000595Q) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 75:  // MGOH, CL: model 1 number 20
    Bca_WM(20, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 76:  // MGOH, SO4: zero
    Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    break;
  case 77:  // MGOH, OH: zero
    break;
  case 78:  // MGOH, BR: zero
    Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    break;
  case 79:  // MGOH, CO3: zero
    Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    break;
  case 80:  // MGOH, BOH4: zero
    Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    break;
  case 81:  // MGOH, F: zero
    Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    break;
  case 82:  // SR, CL
    // PM73, SP78, CM98
    Beta0 = RefForm(T, 0.28575Q, -1.8367e-6Q, -7.17e-4Q);
    Beta1 = ShortRefForm(T, 1.66725Q, -2.8425e-3Q);
    C0 = -0.0013Q / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 83:  // SR, SO4: model 1 number 13
    Bca_WM(13, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 86:  // SR, BR
    // PM73, SP78
    Beta0 = LinTr(T, 0.331125Q, -3.2775e-4Q);
    Beta1 = LinTr(T, 1.7115Q, 6.5325e-3Q);
    C0 = 0.001225Q / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 88:  // SR, CO3: zero
    break;
  case 90:  // SR, F: zero
    Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    break;
  case 91:  // MGF, CL
    Beta0 = 0.2871Q;
    Beta1 = 0.4538Q;
    C0 = -0.037Q / 2.0Q;
    Alpha = 2.0Q;
    break;
  case 92:  // CAF, CL
    // no published value found: taken by analogy from MGF, CL (equation 91)
    Beta0 = 0.2871Q;
    Beta1 = 0.4538Q;
    Alpha = 2.0Q;
    break;
  default:
    detail::EqnNotRecognised("Bca", iEqnRef, "Bca_PM");
  }
}

void Theta_cc_PM(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 35:  // H, NA
    value = 0.0306Q - 0.000418Q * (T - Tr);
    break;
  case 36:  // H, MG
    value = 0.062Q;
    break;
  case 37:  // H, CA
    value = 0.0612Q;
    break;
  case 38:  // H, K
    value = 0.005Q - 0.0002275Q * (T - Tr);
    break;
  case 39:  // H, SR
    value = 0.0591Q + 0.00045Q * (T - Tr);
    break;
  case 40:  // NA, MG
    value = 0.07Q;
    break;
  case 41:  // NA, CA
    value = 0.05Q;
    break;
  case 42:  // NA, K
    value = -0.0502312111Q + 14.0213141Q / T;
    break;
  case 44:  // NA, SR
    value = 0.07Q;
    break;
  case 45:  // MG, CA
    value = 0.007Q;
    break;
  case 46:  // MG, K
    value = 0.0Q;
    break;
  case 48:  // CA, K
    value = 0.1156Q;
    break;
  case 50:  // K, SR
    value = 0.07Q;
    break;
  case 43: case 47: case 49: case 51 ... 53:  // zero
    break;
  default:
    detail::EqnNotRecognised("theta_cc", iEqnRef, "Theta_cc_PM");
  }
}

void Psi_cca_PM(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 65:  // H, NA, CL
    value = -0.004Q;
    break;
  case 66:  // H, MG, CL
    value = 0.001Q;
    break;
  case 67:  // H, CA, CL
    value = 0.0008Q;
    break;
  case 68:  // H, K, CL
    value = -0.011Q;
    break;
  case 69:  // H, SR, CL
    value = 0.0054Q - 0.00021Q * (T - Tr);
    break;
  case 70:  // NA, MG, CL
    value = 0.0199Q - 9.51Q / T;
    break;
  case 71:  // NA, CA, CL
    value = -0.003Q;
    break;
  case 72:  // NA, K, CL
    value = 0.0134211308Q - 5.10212917Q / T;
    break;
  case 74:  // NA, SR, CL
    value = -0.015Q;
    break;
  case 75:  // MG, CA, CL
    value = -0.012Q;
    break;
  case 76:  // MG, K, CL
    value = 0.02586Q - 14.27Q / T;
    break;
  case 77:  // MG, MGOH, CL
    value = 0.028Q;
    break;
  case 79:  // CA, K, CL
    value = 0.0476278977Q - 27.0770507Q / T;
    break;
  case 80:  // K, SR, CL
    value = -0.015Q;
    break;
  case 84:  // H, K, SO4
    value = 0.197Q;
    break;
  case 85:  // NA, MG, SO4
    value = -0.015Q;
    break;
  case 86:  // NA, CA, SO4
    value = -0.055Q;
    break;
  case 87:  // NA, K, SO4
    value = 0.0348115174Q - 8.21656777Q / T;
    break;
  case 88:  // MG, CA, SO4
    value = 0.024Q;
    break;
  case 89:  // MG, K, SO4
    value = -0.048Q;
    break;
  case 91:  // H, NA, BR
    value = -0.012Q;
    break;
  case 92:  // H, K, BR
    value = -0.021Q;
    break;
  case 95:  // NA, K, BR
    value = -0.0022Q;
    break;
  case 96:  // H, MG, HSO4
    value = -0.0178Q;
    break;
  case 97:  // H, K, HSO4
    value = -0.0265Q;
    break;
  case 73: case 78: case 81 ... 83: case 90: case 93 ... 94: case 98 ... 106:  // zero
    break;
  default:
    detail::EqnNotRecognised("psi_cca", iEqnRef, "Psi_cca_PM");
  }
}

void Theta_aa_PM(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 10:  // CL, SO4
    value = 0.07Q;
    break;
  case 11:  // CL, HSO4
    value = -0.006Q;
    break;
  case 12:  // CL, OH
    value = -0.05Q + 0.0003125Q * (T - Tr) - 0.000008362Q * ((T - Tr) * (T - Tr));
    break;
  case 14:  // CL, HCO3
    value = 0.0359Q;
    break;
  case 15:  // CL, CO3
    value = -0.053Q;
    break;
  case 16:  // CL, BOH4
    value = -0.0323Q - 0.00004233Q * (T - Tr) - 0.000021926Q * ((T - Tr) * (T - Tr));
    break;
  case 17:  // CL, F
    value = 0.01Q;
    break;
  case 18:  // SO4, OH
    value = -0.013Q;
    break;
  case 20:  // SO4, HCO3
    value = 0.01Q;
    break;
  case 21:  // SO4, CO3
    value = 0.02Q;
    break;
  case 22:  // SO4, BOH4
    value = -0.012Q;
    break;
  case 23:  // OH, BR
    value = -0.065Q;
    break;
  case 13: case 19:  // zero
    break;
  default:
    detail::EqnNotRecognised("theta_aa", iEqnRef, "Theta_aa_PM");
  }
}

void Psi_aac_PM(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 45:  // CL, SO4, NA
    value = -0.009Q;
    break;
  case 46:  // CL, SO4, MG
    value = -0.004Q;
    break;
  case 47:  // CL, SO4, CA
    value = -0.018Q;
    break;
  case 48:  // CL, SO4, K
    value = -0.212481475Q + 37.5619614Q / T + 0.000284698333Q * T;
    break;
  case 49:  // CL, HSO4, NA
    value = -0.006Q;
    break;
  case 50:  // CL, OH, NA
    value = -0.006Q;
    break;
  case 51:  // CL, OH, CA
    value = -0.025Q;
    break;
  case 52:  // CL, OH, K
    value = -0.006Q;
    break;
  case 53:  // CL, HCO3, NA
    value = -0.0143Q;
    break;
  case 54:  // CL, HCO3, MG
    value = -0.096Q;
    break;
  case 55:  // CL, CO3, NA
    value = 0.016Q;
    break;
  case 56:  // CL, BOH4, NA
    value = -0.0132Q;
    break;
  case 57:  // CL, BOH4, MG
    value = -0.235Q;
    break;
  case 58:  // CL, BOH4, CA
    value = -0.8Q;
    break;
  case 59:  // CL, F, NA
    value = 0.00233Q;
    break;
  case 60:  // SO4, HSO4, K
    value = -0.0677Q;
    break;
  case 61:  // SO4, OH, NA
    value = -0.009Q;
    break;
  case 62:  // SO4, OH, K
    value = -0.05Q;
    break;
  case 63:  // SO4, HCO3, NA
    value = -0.005Q;
    break;
  case 64:  // SO4, HCO3, MG
    value = -0.161Q;
    break;
  case 65:  // SO4, CO3, NA
    value = -0.005Q;
    break;
  case 66:  // SO4, CO3, K
    value = -0.009Q;
    break;
  case 67:  // OH, BR, NA
    value = -0.018Q;
    break;
  case 68:  // OH, BR, K
    value = -0.014Q;
    break;
  case 69:  // CL, HSO4, H
    value = 0.013Q;
    break;
  default:
    detail::EqnNotRecognised("Psi_aac", iEqnRef, "Psi_aac_PM");
  }
}

// Model 2 has no lambda_n2 equation: only the mark of no equation is accepted.
void Lambda_n2_PM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  if (iEqnRef != -999) detail::EqnNotRecognised("lambda_n2", iEqnRef, "Lambda_n2_PM");
}

void Lambda_nc_PM(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 10:  // CO2, NA
    value = -5496.38465Q - 3.326566Q * T + 0.0017532Q * (T * T) + 109399.341Q / T
            + 1047.021567Q * log(T);
    break;
  case 11:  // CO2, MG
    value = -479.362533Q - 0.541843Q * T + 0.00038812Q * (T * T) + 3589.474052Q / T
            + 104.3452732Q * log(T);
    break;
  case 12:  // CO2, CA
    value = -12774.6472Q - 8.101555Q * T + 0.00442472Q * (T * T) + 245541.5435Q / T
            + 2452.50972Q * log(T);
    break;
  case 13:  // CO2, K
    value = 2856.528099Q + 1.7670079Q * T - 0.0009487Q * (T * T) - 55954.1929Q / T
            - 546.074467Q * log(T);
    break;
  case 14:  // BOH3, NA
    value = -0.097Q;
    break;
  case 17:  // BOH3, K
    value = -0.14Q;
    break;
  case 18:  // HF, NA
    value = 0.011Q;
    break;
  case 21:  // MGCO3, NA
    value = 0.0745Q;
    break;
  case 15 ... 16: case 19 ... 20:  // zero
    break;
  default:
    detail::EqnNotRecognised("lambda_nc", iEqnRef, "Lambda_nc_PM");
  }
}

void Lambda_na_PM(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 10:  // CO2, CL
    value = 1659.944942Q + 0.9964326Q * T - 0.00052122Q * (T * T) - 33159.6177Q / T
            - 315.827883Q * log(T);
    break;
  case 11:  // CO2, SO4
    value = 2274.656591Q + 1.8270948Q * T - 0.00114272Q * (T * T) - 33927.7625Q / T
            - 457.015738Q * log(T);
    break;
  case 15:  // BOH3, CL
    value = 0.091Q;
    break;
  case 16:  // BOH3, SO4
    value = 0.018Q;
    break;
  case 12 ... 14: case 17 ... 24:  // zero
    break;
  default:
    detail::EqnNotRecognised("lambda_na", iEqnRef, "Lambda_na_PM");
  }
}

void Eta_nca_PM(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 15:  // CO2, H, CL
    value = -804.121738Q - 0.470474Q * T + 0.000240526Q * (T * T) + 16334.38917Q / T
            + 152.3838752Q * log(T);
    break;
  case 16:  // CO2, NA, CL
    value = -379.459185Q - 0.258005Q * T + 0.000147823Q * (T * T) + 6879.030871Q / T
            + 73.74511574Q * log(T);
    break;
  case 17:  // CO2, MG, CL
    value = -1342.60256Q - 0.772286Q * T + 0.000391603Q * (T * T) + 27726.80974Q / T
            + 253.62319406Q * log(T);
    break;
  case 18:  // CO2, CA, CL
    value = -166.06529Q - 0.018002Q * T - 0.0000247349Q * (T * T) + 5256.844332Q / T
            + 27.377452415Q * log(T);
    break;
  case 19:  // CO2, K, CL
    value = -379.686097Q - 0.257891Q * T + 0.000147333Q * (T * T) + 6853.264129Q / T
            + 73.79977116Q * log(T);
    break;
  case 20:  // CO2, NA, SO4
    value = 67030.02482Q + 37.930519Q * T - 0.0189473Q * (T * T) - 1399082.37Q / T
            - 12630.27457Q * log(T);
    break;
  case 21:  // CO2, MG, SO4
    value = -7374.24392Q - 4.608331Q * T + 0.002489207Q * (T * T) + 143162.6076Q / T
            + 1412.302898Q * log(T);
    break;
  case 22:  // CO2, K, SO4
    value = -2907.03326Q - 2.860763Q * T + 0.001951086Q * (T * T) + 30756.86749Q / T
            + 611.37560512Q * log(T);
    break;
  case 23:  // BOH3, NA, SO4
    value = 0.046Q;
    break;
  default:
    detail::EqnNotRecognised("eta_nca", iEqnRef, "Eta_nca_PM");
  }
}

} // namespace ParamEquations_routines
