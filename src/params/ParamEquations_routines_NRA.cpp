// ParamEquations_routines_NRA.cpp
// Model 3 ("Artificial seawater inc. NH4+ and NH3"): the ten _NRA routines and the two long
// cation-anion forms of NA, CL (24-term temperature-pressure form) and NH4, SO4 (cubic series).
#include "params/ParamEquations_routines.hpp"
#include "params/ParamEquations_routines_constants.hpp"

namespace ParamEquations_routines {

using namespace constants;

namespace {

// Tr**2 and Tr**3 as binary128 products (each one unit in the last place below the nearest
// value of the exact decimal square and cube).
constexpr real16 Tr2 = Tr * Tr;
constexpr real16 Tr3 = (Tr * Tr) * Tr;

// Forms of the cation-anion rows, each evaluated left to right as written.
real16 Thousandths(real16 T, real16 x0, real16 x1, real16 x2) {
  return (x0 + ((T - Tr) * x1) * 0.001Q) + ((((T - Tr) * (T - Tr)) * 0.5Q) * x2) * 0.001Q;
}
real16 QuadT(real16 T, real16 a, real16 b, real16 c) { return (a + T * b) + (T * T) * c; }
// Model 1's eight-term function without its 1/(T - 227) term; poles at 263 K and 680 K.
real16 SevenTerm(real16 T, real16 a1, real16 a2, real16 a3, real16 a4, real16 a5, real16 a6,
                 real16 a7) {
  return a1 + T * a2 + (1 / T) * a3 + log(T) * a4 + (1 / (T - 263.0Q)) * a5 + (T * T) * a6 +
         (1 / (680.0Q - T)) * a7;
}
real16 RecipLog(real16 T, real16 a, real16 b, real16 c, real16 d, real16 e) {
  return a + (1 / T - 1 / Tr) * b + log(T / Tr) * c + (T - Tr) * d + (T * T - Tr * Tr) * e;
}
// The Beta1 variant; ln(T - 260) has no value at or below 260 K.
real16 RecipLog4(real16 T, real16 a, real16 b, real16 c, real16 d) {
  return a + (1 / T - 1 / Tr) * b + log(T / Tr) * c + log(T - 260.0Q) * d;
}

// 24-term temperature-pressure form: q(term, parameter) for Beta0, Beta1, C0, C1.
constexpr real16 qTP[24][4] = {
    {0.242408292826506Q, -1.90196616618343Q, 0.0Q, 0.78898797421857Q},  // 1: q
    {0.0Q, 5.45706235080812Q, -0.0412678780636594Q, -3.67121085194744Q},  // 2: (q·T)/1000
    {-0.162683350691532Q, 0.0Q, 0.0193288071168756Q, 1.12604294979204Q},  // 3: q·((T/500)·(T/500))
    {1.38092472558595Q, -40.5376417191367Q, -0.338020294958017Q, 0.0Q},  // 4: q/(T - 200)
    {0.0Q, 0.0Q, 0.0Q, 0.0Q},  // 5: q/T
    {0.0Q, 0.0Q, 0.042673501591191Q, -10.1089172644722Q},  // 6: (q·100)·((1/(T - 200))·(1/(T - 200)))
    {-67.2829389568145Q, 485.065273169753Q, 4.14522615601883Q, 0.0Q},  // 7: (q·200)·((1/T)·(1/T))
    {0.0Q, -0.661657744698137Q, -0.00296587329276653Q, 0.0Q},  // 8: q·(T/500)³
    {0.625057580755179Q, 0.0Q, 0.0Q, 0.0Q},  // 9: q·√(1/(650 - T))
    {-21.2229227815693Q, 0.0Q, 1.39697497853107Q, 0.0Q},  // 10: (q·1e-5)·p
    {81.8424235648693Q, 242.206192927009Q, -3.80140519885645Q, 0.0Q},  // 11: ((q·2e-4)·p)·(1/(T - 225))
    {-1.59406444547912Q, 0.0Q, 0.06622025084Q, 0.0Q},  // 12: ((q·100)·p)·(1/(650 - T))³
    {0.0Q, -99.0388993875343Q, 0.0Q, 0.0Q},  // 13: ((q·1e-5)·p)·(T/500)
    {0.0Q, 0.0Q, -16.8888941636379Q, 0.0Q},  // 14: ((q·2e-4)·p)·(1/(650 - T))
    {28.6950512789644Q, 0.0Q, -2.49300473562086Q, 0.0Q},  // 15: (q·1e-7)·(p·p)
    {-44.337025037327Q, -59.5815563506284Q, 3.14339757137651Q, 0.0Q},  // 16: ((q·2e-6)·(p·p))·(1/(T - 225))
    {1.92540008303069Q, 0.0Q, 0.0Q, 0.0Q},  // 17: (q·(p·p))·(1/(650 - T))³
    {-32.7614200872551Q, 0.0Q, 2.79586652877114Q, 0.0Q},  // 18: ((q·1e-7)·(p·p))·(T/500)
    {0.0Q, 0.0Q, 0.0Q, 0.0Q},  // 19: ((q·1e-7)·(p·p))·((T/500)·(T/500))
    {0.0Q, 0.0Q, 0.0Q, 0.0Q},  // 20: ((q·0.04)·p)·((1/(T - 225))·(1/(T - 225)))
    {30.9810098813807Q, 0.0Q, 0.0Q, 0.0Q},  // 21: ((q·1e-5)·p)·((T/500)·(T/500))
    {2.46955572958185Q, 0.0Q, 0.0Q, 0.0Q},  // 22: ((q·2e-8)·p³)·(1/(T - 225))
    {-0.725462987197141Q, 0.0Q, 0.0Q, 0.0Q},  // 23: ((q·0.01)·p³)·(1/(650 - T))³
    {10.1525038212526Q, 0.0Q, -0.502708980699711Q, 16.650349552829Q},  // 24: (q·200)·(1/(650 - T))³
};

} // namespace

void Bca_NRA_TPsets(real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2, real16& C0,
                    real16& C1, real16& Alpha, real16& Alpha2, real16& Omega) {
  const real16 p = P / 10;
  real16 result[4];
  for (int j = 0; j < 4; ++j) {
    real16 t[1 + 24];  // terms 1 to 24
    auto q = [&](int term) { return qTP[term - 1][j]; };
    t[1] = q(1);
    t[2] = (q(2) * T) / 1000;
    t[3] = q(3) * ((T / 500) * (T / 500));
    t[4] = q(4) / (T - 200);
    t[5] = q(5) / T;
    t[6] = (q(6) * 100) * ((1 / (T - 200)) * (1 / (T - 200)));
    t[7] = (q(7) * 200) * ((1 / T) * (1 / T));
    t[8] = q(8) * pow(T / 500, 3);
    t[9] = q(9) * sqrt(1 / (650 - T));
    t[10] = (q(10) * 1e-5Q) * p;
    t[11] = ((q(11) * 2e-4Q) * p) * (1 / (T - 225));
    t[12] = ((q(12) * 100) * p) * pow(1 / (650 - T), 3);
    t[13] = ((q(13) * 1e-5Q) * p) * (T / 500);
    t[14] = ((q(14) * 2e-4Q) * p) * (1 / (650 - T));
    t[15] = (q(15) * 1e-7Q) * (p * p);
    t[16] = ((q(16) * 2e-6Q) * (p * p)) * (1 / (T - 225));
    t[17] = (q(17) * (p * p)) * pow(1 / (650 - T), 3);
    t[18] = ((q(18) * 1e-7Q) * (p * p)) * (T / 500);
    t[19] = ((q(19) * 1e-7Q) * (p * p)) * ((T / 500) * (T / 500));
    t[20] = ((q(20) * 0.04Q) * p) * ((1 / (T - 225)) * (1 / (T - 225)));
    t[21] = ((q(21) * 1e-5Q) * p) * ((T / 500) * (T / 500));
    t[22] = ((q(22) * 2e-8Q) * pow(p, 3)) * (1 / (T - 225));
    t[23] = ((q(23) * 0.01Q) * pow(p, 3)) * pow(1 / (650 - T), 3);
    t[24] = (q(24) * 200) * pow(1 / (650 - T), 3);
    real16 s1 = t[1];
    for (int k = 2; k <= 14; ++k) s1 = s1 + t[k];
    real16 s2 = t[15];
    for (int k = 16; k <= 24; ++k) s2 = s2 + t[k];
    result[j] = s1 + s2;
  }
  Beta0 = result[0];
  Beta1 = result[1];
  C0 = result[2];
  C1 = result[3];
  Beta2 = 0;
  Alpha2 = 0;
  Alpha = 2;
  Omega = 2.5Q;
}

void Bca_NRA_Tseries(real16 T, real16& Beta0, real16& Beta1, real16& Beta2, real16& C0, real16& C1,
                     real16& Alpha, real16& Alpha2, real16& Omega) {
  // d enters twice: in (T Tr d)/2 inside the first bracket and in the cubic term.
  auto series = [T](real16 a, real16 b, real16 c, real16 d) {
    return ((a + (T - Tr) * (b - ((T * Tr) * d) / 2)) + ((T * T - Tr2) * c) / 2) +
           ((pow(T, 3) - Tr3) * d) / 6;
  };
  // The b of Beta0 is one unit in the last place below the binary128 nearest 0.0020525153135.
  Beta0 = series(0.0374028Q, 0.0020525153134999999999999999999999997Q, -0.00000571929Q, 0.0Q);
  Beta1 = series(0.534514Q, 0.06911480205Q, -0.000216307Q, -0.0000016203Q);
  C0 = series(-0.000217617Q, -0.0000637658924Q, 1.67896e-7Q, 1.9655e-9Q);
  C1 = 0.164263Q + (T - Tr) * 0.00803072Q;
  Beta2 = 0;
  Alpha2 = 0;
  Alpha = 2;
  Omega = 2.5Q;
}

void Bca_NRA(int64 iEqnRef, real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2,
             real16& C0, real16& C1, real16& Alpha, real16& Alpha2, real16& Omega) {
  Bca_Zero(Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
  switch (iEqnRef) {
  case 115:  // H, CL
    Beta0 = Thousandths(T, 0.187292258Q, -0.169680982Q, 0.018566306Q);
    Beta1 = Thousandths(T, 0.296973935Q, 0.557949725Q, -0.0112178599Q);
    C0 = Thousandths(T, -0.000333282Q, -0.0319691194Q, -0.00124427069Q);
    C1 = Thousandths(T, -0.0617052719Q, -1.34512966Q, -0.100648484Q);
    Alpha = 2.0Q;
    Omega = 2.5Q;
    break;
  case 116:  // H, SO4
    Bca_WM(2, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 117:  // H, HSO4
    Bca_WM(3, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 118:  // NA, CL
    Bca_NRA_TPsets(T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 119:  // NA, SO4
    Bca_WM(5, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 120:  // NA, HSO4
    Beta0 = Param_FromTDerivs(Tr, T, 0.07593Q, 0.000782Q, 0.0Q);
    Beta1 = Param_FromTDerivs(Tr, T, 0.4621Q, 0.002632Q, 0.0Q);
    C0 = Param_FromTDerivs(Tr, T, 0.0Q, -0.00003412Q, 0.0Q);
    C1 = Param_FromTDerivs(Tr, T, -0.4Q, 0.002433Q, 0.0Q);
    Alpha = 2.0Q;
    Omega = 2.5Q;
    break;
  case 121:  // NA, OH
    Bca_WM(7, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 122:  // MG, CL
    Beta0 = QuadT(T, 0.576066Q, -0.000931654Q, 5.93915e-7Q);
    Beta1 = QuadT(T, 2.60135Q, -0.0109438Q, 0.0000260169Q);
    C0 = QuadT(T, 0.059532Q, -0.000249949Q, 2.41831e-7Q) / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 123:  // MG, SO4
    Bca_WM(9, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 124:  // MG, HSO4
    Beta0 = Param_FromTDerivs(Tr, T, 0.4746Q, 0.000523Q, 0.0Q);
    Beta1 = Param_FromTDerivs(Tr, T, 1.729Q, 0.0045Q, 0.0Q);
    C0 = Param_FromTDerivs(Tr, T, 0.0Q, -0.000125Q, 0.0Q);
    Alpha = 2.0Q;
    break;
  case 125:  // MG, OH
    break;
  case 126:  // CA, CL
    Beta0 = SevenTerm(T, -94.1895832Q, -0.0404750026Q, 2345.50368Q, 17.09123Q, -0.922885841Q,
                      0.0000151488122Q, -1.39082Q);
    Beta1 = QuadT(T, 3.4787Q, -0.015417Q, 0.000031791Q);
    C0 = SevenTerm(T, -30.3578731Q, -0.0136264728Q, 764.582238Q, 5.50458061Q, -0.327377782Q,
                   0.00000569405869Q, -0.536231106Q) / TwoSqrt2;
    Alpha = 2.0Q;
    break;
  case 127:  // CA, SO4
    Bca_WM(13, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 128:  // CA, HSO4
    Beta0 = 0.2145Q;
    Beta1 = 2.53Q;
    Alpha = 2.0Q;
    break;
  case 129:  // CA, OH
    Bca_WM(15, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 130:  // K, CL
    Beta0 = RecipLog(T, 0.04808Q, -758.48Q, -4.7062Q, 0.010072Q, -0.0000037599Q);
    Beta1 = RecipLog4(T, 0.0476Q, 303.9Q, 1.066Q, 0.047Q);
    C0 = RecipLog(T, -0.000788Q, 91.27Q, 0.58643Q, -0.001298Q, 4.9567e-7Q) / 2.0Q;
    Alpha = 2.0Q;
    break;
  case 131:  // K, SO4
    Bca_WM(17, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 132:  // K, HSO4
    Beta0 = -0.0003Q;
    Beta1 = 0.1735Q;
    Alpha = 2.0Q;
    break;
  case 133:  // K, OH
    Beta0 = Param_FromTDerivs(Tr, T, 0.1298Q, 0.00015Q, 0.0Q);
    Beta1 = Param_FromTDerivs(Tr, T, 0.32Q, 0.0004722Q, 0.0Q);
    C0 = Param_FromTDerivs(Tr, T, 0.00205Q, -0.00005235Q, 0.0Q);
    C1 = Param_FromTDerivs(Tr, T, 0.0Q, 0.0005327Q, 0.0Q);
    Alpha = 2.0Q;
    Omega = 2.5Q;
    break;
  case 134:  // MGOH, CL
    Bca_WM(20, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 135:  // MGOH, SO4
    break;
  case 136:  // MGOH, OH
    break;
  case 137:  // TRISH, CL
    Bca_WM(24, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 138:  // TRISH, SO4
    Bca_WM(25, T, P, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 139:  // TRISH, HSO4
    break;
  case 140:  // NH4, CL
    Beta0 = Param_FromTDerivs(Tr, T, 0.05482Q, 0.0006727Q, 0.000002944Q);
    Beta1 = Param_FromTDerivs(Tr, T, 0.2132Q, 0.0007292Q, -0.000008127Q);
    C0 = Param_FromTDerivs(Tr, T, -0.00165Q, -0.0000539Q, -5.27e-7Q);
    C1 = Param_FromTDerivs(Tr, T, -0.0347Q, -0.002274Q, -0.00005645Q);
    Alpha = 2.0Q;
    Omega = 2.5Q;
    break;
  case 141:  // NH4, SO4
    Bca_NRA_Tseries(T, Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega);
    return;
  case 142:  // NH4, HSO4
    Beta0 = -0.0103Q;
    Beta1 = -0.0194Q;
    Alpha = 2.0Q;
    break;
  default:
    detail::EqnNotRecognised("Bca", iEqnRef, "Bca_NRA");
  }
}

void Theta_cc_NRA(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 85:  // H, NA
    value = 0.123228Q - 0.000001153804Q * (T * T);
    break;
  case 86:  // H, MG
    value = 0.19975Q - 0.000462Q * T;
    break;
  case 87:  // H, CA
    value = (-6.0954Q + 0.00981281Q * T) + 960.887Q / T;
    break;
  case 88:  // H, K
    value = 0.042367Q - 0.00014718Q * T;
    break;
  case 90:  // H, NH4
    value = -0.0127Q;
    break;
  case 91:  // NA, MG
    value = 0.07Q;
    break;
  case 92:  // NA, CA
    value = 0.07Q;
    break;
  case 93:  // NA, K
    value = -0.012Q;
    break;
  case 96:  // NA, NH4
    value = 0.00436Q;
    break;
  case 97:  // MG, CA
    value = 0.007Q;
    break;
  case 101:  // MG, NH4
    value = 0.0124Q;
    break;
  case 102:  // CA, K
    value = 0.032Q;
    break;
  case 89: case 94 ... 95: case 98 ... 100: case 103 ... 111:  // zero
    break;
  default:
    detail::EqnNotRecognised("Theta_cc", iEqnRef, "Theta_cc_NRA");
  }
}

void Psi_cca_NRA(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 130:  // H, NA, CL
    value = (0.48045Q - 0.003632923Q * T) + 0.000006938137Q * (T * T);
    break;
  case 131:  // H, MG, CL
    value = 0.0021Q;
    break;
  case 133:  // H, K, CL
    value = -0.103255Q + 0.00032306Q * T;
    break;
  case 135:  // H, NH4, CL
    value = -0.0091Q;
    break;
  case 136:  // NA, MG, CL
    value = -0.01Q;
    break;
  case 137:  // NA, CA, CL
    value = -0.007Q;
    break;
  case 138:  // NA, K, CL
    value = -0.0018Q;
    break;
  case 141:  // NA, NH4, CL
    value = -0.0031Q;
    break;
  case 142:  // MG, CA, CL
    value = -0.012Q;
    break;
  case 143:  // MG, K, CL
    value = -0.022Q;
    break;
  case 144:  // MG, MGOH, CL
    value = 0.028Q;
    break;
  case 146:  // MG, NH4, CL
    value = -0.0249Q;
    break;
  case 147:  // CA, K, CL
    value = -0.025Q;
    break;
  case 157:  // H, NA, SO4
    value = -0.016Q;
    break;
  case 160:  // H, K, SO4
    value = 0.197Q;
    break;
  case 163:  // NA, MG, SO4
    value = -0.023Q;
    break;
  case 164:  // NA, CA, SO4
    value = -0.055Q;
    break;
  case 165:  // NA, K, SO4
    value = -0.01Q;
    break;
  case 168:  // NA, NH4, SO4
    value = -0.00326Q;
    break;
  case 169:  // MG, CA, SO4
    value = 0.024Q;
    break;
  case 170:  // MG, K, SO4
    value = -0.048Q;
    break;
  case 173:  // MG, NH4, SO4
    value = -0.0439Q;
    break;
  case 184:  // H, NA, HSO4
    value = -0.00637Q;
    break;
  case 185:  // H, MG, HSO4
    value = -0.0178Q;
    break;
  case 187:  // H, K, HSO4
    value = -0.0265Q;
    break;
  case 132: case 134: case 139 ... 140: case 145: case 148 ... 156: case 158 ... 159:
  case 161 ... 162: case 166 ... 167: case 171 ... 172: case 174 ... 183: case 186:
  case 188 ... 214:  // zero
    break;
  default:
    detail::EqnNotRecognised("Psi_cca", iEqnRef, "Psi_cca_NRA");
  }
}

void Theta_aa_NRA(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 61:  // CL, SO4
    value = (0.02Q + 0.007535Q * (T - Tr)) - 0.00001275Q * (T * T - Tr2);
    break;
  case 62:  // CL, HSO4
    value = -0.006Q;
    break;
  case 63:  // CL, OH
    value = -0.05Q;
    break;
  case 65:  // SO4, OH
    value = -0.013Q;
    break;
  case 64:  // zero
    break;
  default:
    detail::EqnNotRecognised("Theta_aa", iEqnRef, "Theta_aa_NRA");
  }
}

void Psi_aac_NRA(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 102:  // CL, SO4, NA
    value = 0.0014Q;
    break;
  case 103:  // CL, SO4, MG
    value = -0.014Q;
    break;
  case 104:  // CL, SO4, CA
    value = -0.018Q;
    break;
  case 109:  // CL, HSO4, H
    value = 0.013Q;
    break;
  case 110:  // CL, HSO4, NA
    value = -0.006Q;
    break;
  case 116:  // CL, OH, NA
    value = -0.006Q;
    break;
  case 118:  // CL, OH, CA
    value = -0.025Q;
    break;
  case 119:  // CL, OH, K
    value = -0.006Q;
    break;
  case 122:  // SO4, HSO4, NA
    value = -0.0145Q;
    break;
  case 123:  // SO4, HSO4, MG
    value = -0.0425Q;
    break;
  case 125:  // SO4, HSO4, K
    value = -0.0677Q;
    break;
  case 128:  // SO4, OH, NA
    value = -0.009Q;
    break;
  case 131:  // SO4, OH, K
    value = -0.05Q;
    break;
  case 101: case 105 ... 108: case 111 ... 115: case 117: case 120 ... 121: case 124:
  case 126 ... 127: case 129 ... 130: case 132 ... 133:  // zero
    break;
  default:
    detail::EqnNotRecognised("Psi_aac", iEqnRef, "Psi_aac_NRA");
  }
}

void lambda_n2_NRA(int64 iEqnRef, real16 T, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 15:  // TRIS
    value = -0.0051635Q;
    break;
  case 16:  // NH3
    value = (0.033161Q - 21.12816Q / T) + 4665.14599609375Q / (T * T);
    break;
  default:
    detail::EqnNotRecognised("lambda_n2", iEqnRef, "lambda_n2_NRA");
  }
}

void Mu_n3_NRA(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 5:  // TRIS
    value = 0.000703Q;
    break;
  case 6:  // NH3
    break;
  default:
    detail::EqnNotRecognised("Mu_n3", iEqnRef, "Mu_n3_NRA");
  }
}

void lambda_nc_NRA(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 40:  // TRIS, NA
    value = 0.02632Q;
    break;
  case 41:  // TRIS, MG
    value = -0.1176Q;
    break;
  case 42:  // TRIS, CA
    value = -0.2686Q;
    break;
  case 43:  // TRIS, K
    value = 0.03394Q;
    break;
  case 45:  // TRIS, TRISH
    value = -0.01241Q;
    break;
  case 47:  // NH3, NA
    value = 0.031Q;
    break;
  case 48:  // NH3, MG
    value = -0.21Q;
    break;
  case 49:  // NH3, CA
    value = -0.081Q;
    break;
  case 50:  // NH3, K
    value = 0.0454Q;
    break;
  case 51:  // NH3, TRISH
    value = 0.00089Q;
    break;
  case 44: case 46:  // zero
    break;
  default:
    detail::EqnNotRecognised("lambda_nc", iEqnRef, "lambda_nc_NRA");
  }
}

void lambda_na_NRA(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 51:  // TRIS, SO4
    value = 0.08245Q;
    break;
  case 54:  // NH3, SO4
    value = 0.138Q;
    break;
  case 55:  // NH3, OH
    value = 0.103Q;
    break;
  case 50: case 52 ... 53:  // zero
    break;
  default:
    detail::EqnNotRecognised("lambda_na", iEqnRef, "lambda_na_NRA");
  }
}

void Eta_nca_NRA(int64 iEqnRef, real16 /*T*/, real16 /*P*/, real16& value) {
  value = 0;
  switch (iEqnRef) {
  case 59:  // NH3, CA, CL
    value = -0.00804Q;
    break;
  case 62:  // NH3, K, OH
    value = 0.00231Q;
    break;
  case 66:  // NH3, NH4, SO4
    value = -0.00918Q;
    break;
  case 40 ... 58: case 60 ... 61: case 63 ... 65:  // zero
    break;
  default:
    detail::EqnNotRecognised("eta_nca", iEqnRef, "Eta_nca_NRA");
  }
}

} // namespace ParamEquations_routines
