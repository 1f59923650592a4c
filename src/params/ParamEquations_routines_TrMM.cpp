// ParamEquations_routines_TrMM.cpp
// Model 4's trace-species equations: the eight _TrMM routines (trace metals, their complexes,
// phosphate and silicate species with the major seawater ions). Two cation-anion numbers take the
// whole set of another model's equation.
#include "params/ParamEquations_routines.hpp"
#include "params/ParamEquations_routines_constants.hpp"

namespace ParamEquations_routines {

using namespace constants;

namespace {

// Forms of the cation-anion rows, each evaluated left to right as written. These are this set's
// own forms; its reference form is not model 2's form of the same name.
real16 LinTr(real16 T, real16 a, real16 b) { return a + (T - Tr) * b; }
real16 LinT(real16 T, real16 a, real16 b) { return a + b * T; }
real16 QuadT(real16 T, real16 a, real16 b, real16 c) { return (a + b * T) + c * (T * T); }
real16 Recip(real16 T, real16 a, real16 b) { return a + b / T; }
real16 LinTInvT(real16 T, real16 a, real16 b, real16 c) { return (a + b * T) + c / T; }
real16 RecipLin(real16 T, real16 a, real16 b, real16 c) { return (a + b / T) + c * T; }
real16 RecipSq(real16 T, real16 a, real16 b, real16 c) { return (a + b / T) + c / (T * T); }
real16 LogForm(real16 T, real16 a, real16 b, real16 c) { return (a + b * T) + c * log(T); }
real16 PolyRecip(real16 T, real16 a, real16 b, real16 c, real16 d) {
  return ((a + b * T) + c * (T * T)) + d / T;
}
real16 RecipPoly(real16 T, real16 a, real16 b, real16 c, real16 d) {
  return ((a + b / T) + c * T) + d * (T * T);
}
// Value a and slope c at Tr; b = J/3 and d = J/6 = b/2, so that f'' + (2/T) f' = J at every T.
real16 RefForm(real16 T, real16 a, real16 c, real16 b) {
  const real16 d = b / 2;
  return (a + (b * pow(Tr, 3) - (Tr * Tr) * c) * ((1 / T) - (1 / Tr))) + d * ((T * T) - (Tr * Tr));
}
real16 ShortRefForm(real16 T, real16 a, real16 c) {
  return a + (-((Tr * Tr) * c)) * ((1 / T) - (1 / Tr));
}
real16 InvTForm(real16 T, real16 a, real16 b, real16 c) {
  return (a + b * ((1 / T) - (1 / Tr))) + c * ((T * T) - (Tr * Tr));
}
real16 LogRefForm(real16 T, real16 a, real16 b, real16 c, real16 d) {
  return ((a + b * ((1 / T) - (1 / Tr))) + c * log(T / Tr)) + d * (T - Tr);
}
// Value a and slope e at Tr; 2 f' + T f'' = b + c T + d T**2.
real16 HeatCapForm(real16 T, real16 a, real16 b, real16 c, real16 d, real16 e) {
  return (((a + b * (((T * 0.5Q) + ((Tr * Tr) / (2 * T))) - Tr)) +
           c * ((((T * T) / 6) + (pow(Tr, 3) / (3 * T))) - ((Tr * Tr) / 2))) +
          d * (((pow(T, 3) / 12) + (pow(Tr, 4) / (4 * T))) - (pow(Tr, 3) / 3))) +
         e * (Tr - ((Tr * Tr) / T));
}

} // namespace

void Bca_TrMM(int64 iEqnRef, real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2,
              real16& C0, real16& C1, real16& Alpha, real16& Alpha2, real16& Omega) {
  Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
  switch (iEqnRef) {
  case 165:  // NA, CDCO32
    Beta0 = -0.14Q;
    Alpha = 2.0Q;
    break;
  case 166:  // NA, CU[2]CO32
    Beta0 = -0.59Q;
    Beta1 = -5.542Q;
    Alpha = 2.0Q;
    break;
  case 167:  // NA, FE[3]OH4
    Bca_PM(46, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 168:  // NA, PO4
    Beta0 = 0.15641Q;
    Beta1 = 3.9397Q;
    C0 = -0.03498Q / TwoSqrt3;
    Alpha = 2.0Q;
    break;
  case 169:  // NA, HPO4
    Beta0 = -0.0172Q;
    Beta1 = 1.2116Q;
    C0 = 0.00585Q / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 170:  // NA, H2PO4
    Beta0 = -0.0436Q;
    Beta1 = -0.03389Q;
    C0 = 0.00605Q * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 171:  // NA, PBCL3
    Beta0 = -0.2Q;
    Beta1 = 1.11Q;
    C0 = 0.02Q;
    Alpha = 2.0Q;
    break;
  case 172:  // NA, SIOOH3
    Beta0 = 0.043Q;
    Beta1 = 0.24Q;
    Alpha = 2.0Q;
    break;
  case 173:  // K, CDCO32
    Beta0 = -0.06Q;
    Alpha = 2.0Q;
    break;
  case 174:  // K, PO4
    Beta0 = 0.24164Q;
    Beta1 = 5.65323Q;
    C0 = -0.00944Q / TwoSqrt3;
    Alpha = 2.0Q;
    break;
  case 175:  // K, HPO4
    Beta0 = 0.05884Q;
    Beta1 = 1.06932Q;
    C0 = 0.00012Q / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 176:  // K, H2PO4
    Beta0 = -0.11116Q;
    Beta1 = 0.04699Q;
    C0 = 0.0197Q * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 177:  // AL, CL
    Beta0 = LinTInvT(T, -12.336945Q, 0.0201127032Q, 2109.38737Q);
    Beta1 = LinTInvT(T, 119.135056Q, -0.173302173Q, -18415.8656Q);
    C0 = LinTInvT(T, 2.9900514Q, -0.0047078263Q, -474.56687Q) / TwoSqrt3;
    Alpha = 2.0Q;
    break;
  case 178:  // AL, SO4
    Beta0 = 0.854Q;
    Beta1 = 18.53Q;
    Beta2 = -500.0Q;
    C0 = -0.0911Q / TwoSqrt6;
    Alpha = 2.0Q;
    Alpha2 = 50.0Q;
    break;
  case 179:  // CD, CL
    Beta0 = LinTr(T, -0.004Q, 0.0007209Q);
    Beta1 = LinTr(T, -0.8179Q, -0.003179Q);
    Beta2 = -14.09Q;
    Alpha = 1.4Q;
    Alpha2 = 6.0Q;
    break;
  case 180:  // CD, SO4
    Beta0 = LinTr(T, 0.2053Q, -0.00279Q);
    Beta1 = LinTr(T, 2.617Q, 0.0171Q);
    Beta2 = LinTr(T, -48.07Q, -0.522Q);
    C0 = LinTr(T, 0.0114Q, 0.00261Q) * 0.25Q;
    Alpha = 1.4Q;
    Alpha2 = 12.0Q;
    break;
  case 181:  // CDOH, CL
    Beta0 = 0.1192Q;
    C0 = -0.002Q * 0.5Q;
    break;
  case 182:  // CO, CL
    Beta0 = RefForm(T, 0.3558Q, -0.001273Q, -0.000004138Q);  // b = J/3 for J = -0.000012414
    Beta1 = RefForm(T, 1.475Q, -0.00249Q,
                    1.1064333333333333333333333333333333333333e-5Q);  // b = J/3 for J = 0.000033193
    C0 = ShortRefForm(T, -0.00414Q, -0.0001929Q);
    Alpha = 2.0Q;
    break;
  case 183:  // CO, SO4
    Beta0 = Recip(T, 0.4534Q, -78.21Q);
    Beta1 = RecipSq(T, -1.1607Q, 3439.95Q, -672812.0Q);
    Beta2 = LogForm(T, -2588.76Q, -2.054Q, 552.14Q);
    C0 = Recip(T, -0.1086Q, 40.11Q) * 0.25Q;
    Alpha = 1.4Q;
    Alpha2 = 12.0Q;
    break;
  case 184:  // CU[2], CL
    Beta0 = HeatCapForm(T, 0.2531Q, 0.3992Q, -0.002446Q, 0.0000036801Q, -0.0026404Q);
    Beta1 = HeatCapForm(T, 1.9215Q, 32.8563Q, -0.1987Q, 0.0002941Q, 0.0036331Q);
    C0 = HeatCapForm(T, -0.0075696Q, -0.02181Q, 0.001341Q, -0.00000019857Q, 0.000069327Q);
    Alpha = 2.0Q;
    break;
  case 185:  // CU[2], SO4
    Beta0 = RecipLin(T, 0.47563Q, -12.5928Q, -0.000722Q);
    Beta1 = LinT(T, -1.20887Q, 0.01293Q);
    Beta2 = -55.951Q;
    C0 = Recip(T, -0.01312Q, 7.40306Q) * 0.25Q;
    Alpha = 1.4Q;
    Alpha2 = 12.0Q;
    break;
  case 186:  // CU[2]OH, CL
    Beta0 = 0.1192Q;
    C0 = -0.002Q * 0.5Q;
    break;
  case 187:  // FE[2], CL
    Beta0 = LogRefForm(T, 0.37324Q, 0.00716Q, 0.0584Q, -0.00203Q);
    Beta1 = LogRefForm(T, 1.13499Q, 0.00015Q, -0.02341Q, 0.01709Q);
    C0 = LogRefForm(T, -0.0215243Q, 0.03714Q, -0.0058Q, 0.00016Q) / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 188:  // FE[2], SO4
    Beta0 = LogRefForm(T, 0.28863Q, 0.07759Q, -6.22314Q, 0.01978Q);
    Beta1 = LogRefForm(T, 2.70661Q, 0.02505Q, -3.84957Q, 0.00604Q);
    Beta2 = LogRefForm(T, -42.0Q, 0.00028Q, -0.03689Q, 1.70108Q);
    C0 = LogRefForm(T, 0.00748Q, -0.05429Q, 1.13756Q, -0.00394Q) * 0.25Q;
    Alpha = 1.4Q;
    Alpha2 = 12.0Q;
    break;
  case 189:  // FE[3], CL
    Beta0 = 0.54404Q;
    Beta1 = 6.1266Q;
    Beta2 = 91.13445Q;
    C0 = -0.01814Q;
    Alpha = 2.0Q;
    Alpha2 = 12.0Q;
    break;
  case 190:  // FE[3], SO4
    Beta0 = 0.59625Q;
    Beta1 = 19.67406Q;
    Beta2 = 74.06636Q;
    C0 = -0.03227Q / TwoSqrt6;
    Alpha = 1.559Q;
    Alpha2 = 5.268Q;
    break;
  case 191:  // FE[3]OH, CL
    Beta0 = 0.494Q;
    Beta1 = 2.998Q;
    C0 = -0.02Q;
    Alpha = 2.0Q;
    break;
  case 192:  // FE[3]OH2, CL
    Bca_WM(16, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 193:  // MN, CL
    Beta0 = RefForm(T, 0.3377Q, -0.001677Q,
                    -8.5986666666666666666666666666666666666667e-6Q);  // b = J/3 for J = -0.000025796
    Beta1 = RefForm(T, 1.4645Q, 0.00234Q,
                    1.7371333333333333333333333333333333333333e-5Q);  // b = J/3 for J = 0.000052114
    C0 = ShortRefForm(T, -0.00864Q, 0.0001294Q);
    Alpha = 2.0Q;
    break;
  case 194:  // MN, SO4
    Beta0 = Recip(T, 0.5246Q, -97.41699981689453125Q);
    Beta1 = PolyRecip(T, 92.1316Q, -0.235Q, 0.0001992Q, -10896.797Q);
    Beta2 = Recip(T, -182.7933Q, 33186.707Q);
    C0 = Recip(T, -0.1884Q, 61.95Q) * 0.25Q;
    Alpha = 1.4Q;
    Alpha2 = 12.0Q;
    break;
  case 195:  // NI, CL
    Beta0 = InvTForm(T, 0.4196Q, -4314.0637Q, -0.000012533Q);
    Beta1 = InvTForm(T, 2.11Q, 477.9627Q, 0.000035933Q);
    C0 = InvTForm(T, -0.0071Q, 6.5667Q, -0.000000069403Q);
    C1 = InvTForm(T, -1.2913Q, -1807.594Q, -0.000059847Q);
    Omega = 2.5Q;
    Alpha = 2.0Q;
    break;
  case 196:  // NI, SO4
    Beta0 = LinTr(T, 0.1625Q, 0.00075Q);
    Beta1 = LinTr(T, 2.903Q, 0.000058Q);
    Beta2 = -51.54Q;
    Alpha = 1.4Q;
    Alpha2 = 12.0Q;
    break;
  case 197:  // PB, CL
    Beta0 = 0.2602Q;
    Beta1 = 1.6425Q;
    C0 = -0.08798Q;
    Alpha = 2.0Q;
    break;
  case 198:  // PBCL, CL
    break;
  case 199:  // ZN, CL
    Beta0 = LinTr(T, 0.0098Q, -0.00927Q);
    Beta1 = LinTr(T, 1.757Q, 0.0215Q);
    Beta2 = -1.192Q;
    C0 = LinTr(T, 0.00463Q, 0.00127Q);
    Alpha = 1.4Q;
    Alpha2 = 6.0Q;
    break;
  case 200:  // ZN, SO4
    Beta0 = Recip(T, 0.5468214Q, -112.68525Q);
    Beta1 = RecipPoly(T, 156.8777Q, -17455.62Q, -0.45039814Q, 0.0004408657Q);
    Beta2 = Recip(T, -109.50287Q, 21332.288Q);
    C0 = Recip(T, -0.16347515Q, 59.798086Q) * 0.25Q;
    Alpha = 1.4Q;
    Alpha2 = 12.0Q;
    break;
  case 201:  // ZNOH, CL
    Beta0 = 0.1192Q;
    C0 = -0.002Q * 0.5Q;
    Alpha = 2.0Q;
    break;
  case 202:  // CU[2]HCO3, CL
    Beta0 = -0.0802Q;
    Beta1 = 2.714Q;
    Alpha = 2.0Q;
    break;
  case 203:  // MG, H2PO4
    Beta0 = QuadT(T, 0.576066Q, -0.000931654Q, 0.000000593915Q);
    Beta1 = QuadT(T, 2.60135Q, -0.0109438Q, 0.0000260169Q);
    C0 = QuadT(T, 0.059532Q, -0.000249949Q, 0.000000241831Q) / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 204:  // CA, H2PO4
    Beta0 = QuadT(T, 0.576066Q, -0.000931654Q, 0.000000593915Q);
    Beta1 = QuadT(T, 2.60135Q, -0.0109438Q, 0.0000260169Q);
    C0 = QuadT(T, 0.059532Q, -0.000249949Q, 0.000000241831Q) / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  default:
    detail::EqnNotRecognised("Bca", iEqnRef, "Bca_TrMM");
  }
}

void Theta_cc_TrMM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 135:  // H, AL
    value = 0.179086398Q;
    break;
  case 136:  // H, MN
    value = 0.07Q;
    break;
  case 137:  // NA, AL
    value = 0.335Q;
    break;
  case 138:  // K, AL
    value = 0.419552067Q;
    break;
  case 139:  // NA, FE[2]
    value = 0.10945Q;
    break;
  case 140:  // K, FE[2]
    value = 0.02737Q;
    break;
  case 141:  // MG, FE[2]
    value = 0.14504Q;
    break;
  case 142:  // CA, FE[2]
    value = 0.08112Q;
    break;
  case 143:  // NA, FE[3]
    value = 0.25439Q;
    break;
  case 144:  // K, FE[3]
    value = 0.14924Q;
    break;
  case 145:  // MG, FE[3]
    value = 0.1538Q;
    break;
  case 146:  // CA, FE[3]
    value = 0.16291Q;
    break;
  default:
    detail::EqnNotRecognised("theta_cc", iEqnRef, "Theta_cc_TrMM");
  }
}

void Psi_cca_TrMM(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 235:  // H, AL, CL
    value = (-1.26910509Q + 0.00217181206Q * T) + 183.332699Q / T;
    break;
  case 236:  // NA, AL, CL
    value = (-1.10588543Q + 0.0017136215Q * T) + 157.980032Q / T;
    break;
  case 237:  // K, AL, CL
    value = ((29.8247471Q + 0.0109536809Q * T) - 667.124867Q / T) - 5.43572998046875Q * log(T);
    break;
  case 238:  // NA, FE[2], CL
    value = -0.01605Q;
    break;
  case 239:  // K, FE[2], CL
    value = -0.02523Q;
    break;
  case 240:  // MG, FE[2], CL
    value = -0.02985Q;
    break;
  case 241:  // CA, FE[2], CL
    value = -0.01599Q;
    break;
  case 242:  // NA, FE[3], CL
    value = -0.02741Q;
    break;
  case 243:  // K, FE[3], CL
    value = -0.03579Q;
    break;
  case 244:  // MG, FE[3], CL
    value = -0.07715Q;
    break;
  case 245:  // CA, FE[3], CL
    value = -0.0491Q;
    break;
  case 247:  // NA, K, HPO4
    value = 0.00099Q;
    break;
  case 248:  // NA, K, H2PO4
    value = -0.01143Q;
    break;
  case 246:  // zero
    break;
  default:
    detail::EqnNotRecognised("psi_cca", iEqnRef, "Psi_cca_TrMM");
  }
}

void Theta_aa_TrMM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 95:  // CL, PO4
    value = 0.24341Q;
    break;
  case 96:  // CL, HPO4
    value = 0.07083Q;
    break;
  case 97:  // CL, H2PO4
    value = 0.10037Q;
    break;
  case 98:  // SO4, PO4
    value = 1.09665Q;
    break;
  case 99:  // SO4, HPO4
    value = 0.09124Q;
    break;
  case 100:  // SO4, H2PO4
    value = 0.13769Q;
    break;
  default:
    detail::EqnNotRecognised("theta_aa", iEqnRef, "Theta_aa_TrMM");
  }
}

void Psi_aac_TrMM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 165:  // CL, PO4, NA
    value = -0.00243Q;
    break;
  case 166:  // CL, HPO4, NA
    value = -0.00883Q;
    break;
  case 167:  // CL, H2PO4, NA
    value = -0.01208Q;
    break;
  case 168:  // CL, PO4, K
    value = -0.01632Q;
    break;
  case 169:  // CL, HPO4, K
    value = -0.00736Q;
    break;
  case 170:  // CL, H2PO4, K
    value = -0.01199Q;
    break;
  case 171:  // SO4, PO4, NA
    value = -0.28058Q;
    break;
  case 172:  // SO4, HPO4, NA
    value = -0.01911Q;
    break;
  case 173:  // SO4, H2PO4, NA
    value = -0.01414Q;
    break;
  case 175:  // SO4, HPO4, K
    value = 0.011Q;
    break;
  case 176:  // SO4, H2PO4, K
    value = -0.0365Q;
    break;
  case 174:  // zero
    break;
  default:
    detail::EqnNotRecognised("Psi_aac", iEqnRef, "Psi_aac_TrMM");
  }
}

void Lambda_nc_TrMM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 75:  // CDOH2, NA
    value = 0.2005Q;
    break;
  case 76:  // CU[2]OH2, NA
    value = 0.2005Q;
    break;
  case 77:  // CU[2]CO3, NA
    value = 0.0179Q;
    break;
  case 78:  // FE[3]OH3, NA
    value = -0.097Q;
    break;
  case 79:  // MNCO3, NA
    value = 0.24Q;
    break;
  case 81:  // SIOH4, NA
    value = 0.0925Q;
    break;
  case 82:  // SIOH4, MG
    value = 0.2925Q;
    break;
  case 83:  // SIOH4, CA
    value = 0.2925Q;
    break;
  case 84:  // SIOH4, K
    value = 0.03224Q;
    break;
  case 85:  // ZNOH2, NA
    value = 0.2005Q;
    break;
  case 80:  // zero
    break;
  default:
    detail::EqnNotRecognised("lambda_nc", iEqnRef, "Lambda_nc_TrMM");
  }
}

void Lambda_na_TrMM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 75:  // PBCL2, CL
    value = -0.19Q;
    break;
  case 76:  // PBCO3, CL
    value = -0.02Q;
    break;
  case 78:  // SIOH4, SO4
    value = -0.13963Q;
    break;
  case 77:  // zero
    break;
  default:
    detail::EqnNotRecognised("lambda_na", iEqnRef, "Lambda_na_TrMM");
  }
}

void Eta_nca_TrMM(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 85:  // CDOH2, NA, CL
    value = -0.1724Q;
    break;
  case 86:  // CU[2]OH2, NA, CL
    value = -0.1724Q;
    break;
  case 87:  // CU[2]CO3, NA, CL
    value = 0.0707Q;
    break;
  case 89:  // MNCO3, NA, CL
    value = 0.04Q;
    break;
  case 90:  // PBCL2, NA, CL
    value = 0.21Q;
    break;
  case 91:  // PBCO3, NA, CL
    value = -0.145Q;
    break;
  case 92:  // ZNOH2, NA, CL
    value = -0.1724Q;
    break;
  case 88:  // zero
    break;
  default:
    detail::EqnNotRecognised("eta_nca", iEqnRef, "Eta_nca_TrMM");
  }
}

} // namespace ParamEquations_routines
