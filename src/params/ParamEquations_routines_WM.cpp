// ParamEquations_routines_WM.cpp
// Model 1 ("Artificial seawater"): the ten _WM routines. Bca_WM is also reached from the
// cation-anion routines of models 2 to 4, which reuse some of its equations.
#include "params/ParamEquations_routines.hpp"
#include "params/ParamEquations_routines_constants.hpp"

namespace ParamEquations_routines {

using namespace constants;

namespace {

// Quartic in x = T - 328.15 by Horner's rule, c0 = p0, c1 = p1, c2 = p2/2, c3 = p3/6, c4 = 0.
real16 Quartic(real16 T, real16 p0, real16 p1, real16 p2, real16 p3) {
  const real16 c2 = p2 / 2;
  const real16 c3 = p3 / 6;
  const real16 c4 = 0;
  const real16 x = T - 328.15Q;
  return p0 + x * (p1 + x * (c2 + x * (c3 + x * c4)));
}

// Brackets of the seven-term form about Tr; H6 and H7 carry the poles at 680 K and 263 K.
void SevenTermBrackets(real16 T, real16& H2, real16& H3, real16& H4, real16& H5, real16& H6,
                       real16& H7) {
  const real16 Tr2 = Tr * Tr;
  H2 = Tr - Tr2 / T;
  H3 = (T * T + (2 * pow(Tr, 3)) / T) - 3 * Tr2;
  H4 = (T + Tr2 / T) - 2 * Tr;
  H5 = (log(T / Tr) + Tr / T) - 1;
  H6 = 1 / (680.0Q - T) + (Tr2 - 680.0Q * T) / (T * ((680.0Q - Tr) * (680.0Q - Tr)));
  H7 = 1 / (T - 263.0Q) + (263.0Q * T - Tr2) / (T * ((Tr - 263.0Q) * (Tr - 263.0Q)));
}

// Brackets of the six-term form about Tr.
void SixTermBrackets(real16 T, real16& G2, real16& G3, real16& G4, real16& G5, real16& G6) {
  const real16 Tr2 = Tr * Tr;
  G2 = (T / 2 + Tr2 / (2 * T)) - Tr;
  G3 = ((T * T) / 6 + pow(Tr, 3) / (3 * T)) - Tr2 / 2;
  G4 = (pow(T, 3) / 12 + pow(Tr, 4) / (4 * T)) - pow(Tr, 3) / 3;
  G5 = (pow(T, 4) / 20 + pow(Tr, 5) / (5 * T)) - pow(Tr, 4) / 4;
  G6 = Tr - Tr2 / T;
}

// Temperature-pressure form of NA, OH: rows Beta0, Beta1, C0; columns r1 .. r12.
constexpr real16 rNaOH[3][12] = {
    {276.82478Q, -0.0028131778Q, -7375.5443Q, 0.3701254Q, -49.35997Q, 0.10945106Q, 0.0000071788733Q, -0.000040218506Q, -5.8847404e-9Q, 11.931122Q, 2.4824963Q, -0.004821741Q},  // Beta0
    {462.86977Q, 0.0Q, -10294.181Q, 0.0Q, -85.960581Q, 0.23905969Q, 0.0Q, -0.00010795894Q, 0.0Q, 0.0Q, 0.0Q, 0.0Q},  // Beta1
    {-16.686897Q, 0.00040534778Q, 453.64961Q, -0.051714017Q, 2.9680772Q, -0.0065161667Q, -0.00000105530373Q, 0.0000023765786Q, 8.9893405e-10Q, -0.68923899Q, -0.081156286Q, 0.0Q},  // C0
};

real16 TPRow(const real16 (&r)[12], real16 T, real16 P) {
  return r[0] + r[1] * P + (r[2] + r[3] * P) / T + r[4] * log(T) + (r[5] + r[6] * P) * T +
         (r[7] + r[8] * P) * (T * T) + r[9] / (T - 227.0Q) + (r[10] + r[11] * P) / (647.0Q - T);
}

// Beta0, Beta1 and the form value of C0 (before its factor) of NA, OH.
void TPForm7(real16 T, real16 P, real16& Beta0, real16& Beta1, real16& C0) {
  Beta0 = TPRow(rNaOH[0], T, P);
  Beta1 = TPRow(rNaOH[1], T, P);
  C0 = TPRow(rNaOH[2], T, P);
}

} // namespace

void Bca_WM(int64 iEqnRef, real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2,
            real16& C0, real16& C1, real16& Alpha, real16& Alpha2, real16& Omega) {
  Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
  real16 H2, H3, H4, H5, H6, H7, G2, G3, G4, G5, G6;
  switch (iEqnRef) {
  case 1:  // H, CL
    Beta0 = 1.2859Q - 0.0021197Q * T - 142.5877Q / T;
    Beta1 = -4.4474Q + 0.008425698Q * T + 665.7882Q / T;
    C0 = (-0.305156Q + 0.000516Q * T + 45.52154Q / T) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 2:  // H, SO4
    Beta0 = Quartic(T, 0.0348925351Q, 0.00497207803Q, 0.000317555182Q, 0.00000822580341Q);
    Beta1 = Quartic(T, -1.06641231Q, -0.0746840429Q, -0.00226268944Q, -0.0000352968547Q);
    C0 = Quartic(T, 0.0216312153Q, -0.00089010267Q, -0.0000599418731Q,
                 -0.00000165946145Q) / TwoSqrt2;
    C1 = Quartic(T, 0.0Q, -0.0005Q, -0.0020676802Q, 0.0Q) / TwoSqrt2;
    Alpha = 2.0Q - 1842.843Q * ((1.0Q / T) - InvTr);
    lAlphaT = true;
    Omega = 2.5Q;
    break;
  case 3:  // H, HSO4
    Beta0 = Quartic(T, 0.227784933Q, -0.00378667718Q, -0.000124645729Q, -0.00000235747806Q);
    Beta1 = Quartic(T, 0.372293409Q, 0.0015Q, 0.000207494846Q, 0.00000448526492Q);
    C0 = Quartic(T, -0.00560065039Q, 0.000432400559Q, 0.0000203001647Q, 4.17364459e-7Q) * 0.5Q;
    C1 = Quartic(T, -0.05Q, 0.0363457891Q, 0.000764767071Q, 0.000005Q) * 0.5Q;
    Alpha = 2.0Q;
    Omega = 2.5Q;
    break;
  case 4:  // NA, CL
    Beta0 = 14.3783204Q + 0.00560767406Q * T - 422.185236Q / T - 2.51226677Q * log(T)
            - 0.00000261718135Q * (T * T) + 4.43854508Q / (680.0Q - T) - 1.70502337Q / (T - 227.0Q);
    Beta1 = -0.483060685Q + 0.00140677479Q * T + 119.311989Q / T - 4.23433299Q / (T - 227.0Q);
    C0 = (-0.100588714Q - 0.0000180529413Q * T + 8.61185543Q / T + 0.0124880954Q * log(T)
          + 3.41172108e-8Q * (T * T) + 0.0683040995Q / (680.0Q - T)
          + 0.293922611Q / (T - 227.0Q)) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 5:  // NA, SO4
    SevenTermBrackets(T, H2, H3, H4, H5, H6, H7);
    Beta0 = -0.01727Q + 0.0017828Q * H2 + 0.000009133Q * H3 - 6.552Q * H5 - 96.9Q * H6;
    Beta1 = 0.7534Q + 0.00561Q * H2 - 0.00057513Q * H3 + 1.11068Q * H4 - 378.82Q * H5
            + 1861.3Q * H6;
    C0 = (0.011745Q - 0.00033038Q * H2 + 0.0000185794Q * H3 - 0.0392Q * H4 + 14.213Q * H5
          - 24.95Q * H6) / TwoSqrt2;
    Alpha = 1.4Q;
    break;
  case 6:  // NA, HSO4
    Beta0 = 0.0670967Q;
    Beta1 = 0.3826401Q;
    C0 = -0.0039056Q * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 7:  // NA, OH
    TPForm7(T, P, Beta0, Beta1, C0);
    C0 = C0 * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 8:  // MG, CL
    Beta0 = 0.576066Q - 0.000931654Q * T + 5.93915e-7Q * (T * T);
    Beta1 = 2.60135Q - 0.0109438Q * T + 0.0000260169Q * (T * T);
    C0 = (0.0657867Q - 0.000289125Q * T + 3.01823e-7Q * (T * T)) / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 9:  // MG, SO4
    SixTermBrackets(T, G2, G3, G4, G5, G6);
    Beta0 = 0.21499Q - 1.0282Q * G2 + 0.008479Q * G3 - 0.000023366Q * G4 + 2.1575e-8Q * G5
            + 0.00068402Q * G6;
    Beta1 = 3.3646Q - 0.29596Q * G2 + 0.00094564Q * G3 + 0.011028Q * G6;
    Beta2 = -32.743Q - 13.764Q * G2 + 0.12121Q * G3 - 0.00027642Q * G4 - 0.21515Q * G6;
    C0 = 0.0069925Q + 0.10541Q * G2 - 0.00089316Q * G3 + 0.00000251Q * G4 - 2.3436e-9Q * G5
         - 0.000087899Q * G6;
    Alpha = 1.4Q;
    Alpha2 = 12.0Q;
    break;
  case 10:  // MG, HSO4
    Beta0 = 0.40692Q;
    Beta1 = 1.6466Q;
    C0 = 0.024293Q;
    C1 = -0.127194Q;
    Alpha = 2.0Q;
    Omega = 1.0Q;
    break;
  case 11:  // MG, OH
    break;
  case 12:  // CA, CL
    Beta0 = -94.1895832Q - 0.0404750026Q * T + 2345.50368Q / T + 17.09123Q * log(T)
            - 0.922885841Q / (T - 263.0Q) + 0.0000151488122Q * (T * T) - 1.39082Q / (680.0Q - T);
    Beta1 = 3.4787Q - 0.015417Q * T + 0.000031791Q * (T * T);
    C0 = (19.3056024Q + 0.00977090932Q * T - 428.383748Q / T - 3.57996343Q * log(T)
          + 0.0882068538Q / (T - 263.0Q) - 0.00000462270238Q * (T * T)
          + 9.91113465Q / (680.0Q - T)) / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 13:  // CA, SO4
    Beta0 = 0.2Q;
    Beta1 = 3.1973Q + 0.0546Q * (T - Tr);
    Beta2 = -54.24Q - 0.516Q * (T - Tr);
    Alpha = 1.4Q;
    Alpha2 = 12.0Q;
    break;
  case 14:  // CA, HSO4
    Beta0 = 0.2145Q + 0.00083Q * (T - Tr);
    Beta1 = 2.53Q + 0.00508Q * (T - Tr);
    C0 = 0.0Q - 0.000109Q * (T - Tr);
    Alpha = 2.0Q;
    break;
  case 15:  // CA, OH
    Beta0 = -0.1747Q;
    Beta1 = -0.2303Q;
    Beta2 = -5.72Q;
    Alpha = 2.0Q;
    Alpha2 = 12.0Q;
    break;
  case 16:  // K, CL
    Beta0 = 26.7375563Q + 0.010072105Q * T - 758.485453Q / T - 4.70624175Q * log(T)
            - 0.00000375994338Q * (T * T);
    Beta1 = -7.41559626Q + 322.892989Q / T + 1.16438557Q * log(T) - 5.9457814Q / (T - 227.0Q);
    C0 = (-3.30531334Q - 0.00129807848Q * T + 91.27121Q / T + 0.586450181Q * log(T)
          + 4.95713573e-7Q * (T * T)) * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 17:  // K, SO4
    SevenTermBrackets(T, H2, H3, H4, H5, H6, H7);
    Beta0 = 0.0Q + 0.0007476Q * H2 + 0.004265Q * H4 - 3.088Q * H5;
    Beta1 = 0.6179Q + 0.00685Q * H2 + 0.00005576Q * H3 - 0.05841Q * H4 - 0.9Q * H7;
    C0 = (0.00915467Q - 0.000181Q * H4) / TwoSqrt2;
    Alpha = 1.4Q;
    break;
  case 18:  // K, HSO4
    Beta0 = -0.0003Q + 0.00006Q * (T - Tr);
    Beta1 = 0.1735Q + 0.01007Q * (T - Tr);
    Alpha = 2.0Q;
    break;
  case 19:  // K, OH
    Beta0 = 0.1298Q;
    Beta1 = 0.32Q;
    C0 = 0.0041Q * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 20:  // MGOH, CL
    Beta0 = -0.1Q;
    Beta1 = 1.658Q;
    Alpha = 2.0Q;
    break;
  case 21:  // MGOH, SO4
    Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    break;
  case 22:  // MGOH, HSO4
    break;
  case 23:  // MGOH, OH
    Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    break;
  case 24:  // TRISH, CL
    Beta0 = 0.03468Q;
    Beta1 = 0.12802Q;
    C0 = -0.0009366Q;
    C1 = 0.09269Q;
    Alpha = 2.0Q;
    Omega = 2.5Q;
    break;
  case 25:  // TRISH, SO4
    Beta0 = 0.0952294Q;
    Beta1 = 0.585908Q;
    C0 = -0.00159883Q;
    Alpha = 2.0Q;
    break;
  case 26:  // TRISH, HSO4
    Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    break;
  default:
    detail::EqnNotRecognised("Bca", iEqnRef, "Bca_WM");
  }
}

void Theta_cc_WM(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 1:  // H, NA
    value = 0.0306Q - 0.000418Q * (T - Tr);
    break;
  case 2:  // H, MG
    value = 0.062Q;
    break;
  case 3:  // H, CA
    value = 0.0612Q;
    break;
  case 4:  // H, K
    value = 0.005Q - 0.0002275Q * (T - Tr);
    break;
  case 6:  // NA, MG
    value = 0.07Q;
    break;
  case 7:  // NA, CA
    value = 0.07Q;
    break;
  case 8:  // NA, K
    value = -0.012Q;
    break;
  case 11:  // MG, CA
    value = 0.007Q;
    break;
  case 15:  // CA, K
    value = 0.032Q;
    break;
  case 5: case 9 ... 10: case 12 ... 14: case 16 ... 20:  // zero
    break;
  default:
    detail::EqnNotRecognised("Theta_cc", iEqnRef, "Theta_cc_WM");
  }
}

void Psi_cca_WM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 1:  // H, NA, CL
    value = -0.004Q;
    break;
  case 3:  // H, NA, HSO4
    value = -0.0129Q;
    break;
  case 4:  // H, MG, CL
    value = -0.011Q;
    break;
  case 5:  // H, MG, SO4
    value = -0.047368Q;
    break;
  case 6:  // H, MG, HSO4
    value = -0.027079Q;
    break;
  case 7:  // H, CA, CL
    value = -0.015Q;
    break;
  case 10:  // H, K, CL
    value = -0.011Q;
    break;
  case 11:  // H, K, SO4
    value = 0.197Q;
    break;
  case 12:  // H, K, HSO4
    value = -0.0265Q;
    break;
  case 16:  // NA, MG, CL
    value = -0.012Q;
    break;
  case 17:  // NA, MG, SO4
    value = -0.015Q;
    break;
  case 19:  // NA, CA, CL
    value = -0.007Q;
    break;
  case 20:  // NA, CA, SO4
    value = -0.055Q;
    break;
  case 21:  // NA, K, CL
    value = -0.0018Q;
    break;
  case 22:  // NA, K, SO4
    value = -0.01Q;
    break;
  case 27:  // MG, CA, CL
    value = -0.012Q;
    break;
  case 28:  // MG, CA, SO4
    value = 0.024Q;
    break;
  case 30:  // MG, K, CL
    value = -0.022Q;
    break;
  case 31:  // MG, K, SO4
    value = -0.048Q;
    break;
  case 33:  // MG, MGOH, CL
    value = 0.028Q;
    break;
  case 38:  // CA, K, CL
    value = -0.025Q;
    break;
  case 2: case 8 ... 9: case 13 ... 15: case 18: case 23 ... 26: case 29: case 32: case 34 ... 37:
  case 39 ... 56:  // zero
    break;
  default:
    detail::EqnNotRecognised("Psi_cca", iEqnRef, "Psi_cca_WM");
  }
}

void Theta_aa_WM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 1:  // CL, SO4
    value = 0.02Q;
    break;
  case 2:  // CL, HSO4
    value = -0.006Q;
    break;
  case 3:  // CL, OH
    value = -0.05Q;
    break;
  case 5:  // SO4, OH
    value = -0.013Q;
    break;
  case 4:  // zero
    break;
  default:
    detail::EqnNotRecognised("Theta_aa", iEqnRef, "Theta_aa_WM");
  }
}

void Psi_aac_WM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 2:  // CL, SO4, NA
    value = 0.0014Q;
    break;
  case 3:  // CL, SO4, MG
    value = -0.004Q;
    break;
  case 4:  // CL, SO4, CA
    value = -0.018Q;
    break;
  case 8:  // CL, HSO4, H
    value = 0.013Q;
    break;
  case 9:  // CL, HSO4, NA
    value = -0.006Q;
    break;
  case 14:  // CL, OH, NA
    value = -0.006Q;
    break;
  case 16:  // CL, OH, CA
    value = -0.025Q;
    break;
  case 17:  // CL, OH, K
    value = -0.006Q;
    break;
  case 20:  // SO4, HSO4, NA
    value = -0.0094Q;
    break;
  case 21:  // SO4, HSO4, MG
    value = -0.078418Q;
    break;
  case 23:  // SO4, HSO4, K
    value = -0.0677Q;
    break;
  case 25:  // SO4, OH, NA
    value = -0.009Q;
    break;
  case 28:  // SO4, OH, K
    value = -0.05Q;
    break;
  case 1: case 5 ... 7: case 10 ... 13: case 15: case 18 ... 19: case 22: case 24: case 26 ... 27:
  case 29:  // zero
    break;
  default:
    detail::EqnNotRecognised("Psi_aac", iEqnRef, "Psi_aac_WM");
  }
}

void Lambda_n2_WM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 1:  // TRIS
    value = -0.0051635Q;
    break;
  default:
    detail::EqnNotRecognised("Lambda_n2", iEqnRef, "Lambda_n2_WM");
  }
}

void Mu_n3_WM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 1:  // TRIS
    value = 0.000703Q;
    break;
  default:
    detail::EqnNotRecognised("Mu_n3", iEqnRef, "Mu_n3_WM");
  }
}

void Lambda_nc_WM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 1:  // NA
    value = 0.02632Q;
    break;
  case 2:  // MG
    value = -0.1176Q;
    break;
  case 3:  // CA
    value = -0.2686Q;
    break;
  case 4:  // K
    value = 0.03394Q;
    break;
  case 6:  // TRISH
    value = -0.01241Q;
    break;
  case 5:  // zero
    break;
  default:
    detail::EqnNotRecognised("Lambda_nc", iEqnRef, "Lambda_nc_WM");
  }
}

void Lambda_na_WM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  // TRIS with CL (1), SO4 (2), OH (3)
  if (iEqnRef == 1) {
    value = 0;
  } else if (iEqnRef == 2) {
    value = 0.08245Q;
  } else if (iEqnRef == 3) {
    value = 0;
  } else {
    detail::EqnNotRecognised("Lambda_na", iEqnRef, "Lambda_na_WM");
  }
}

void Eta_nca_WM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 1 ... 11:  // TRIS with NA, MG, CA, K, MGOH, TRISH and CL or SO4: all zero
    break;
  default:
    detail::EqnNotRecognised("eta_nca", iEqnRef, "Eta_nca_WM");
  }
}

} // namespace ParamEquations_routines
