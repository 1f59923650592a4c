// ParamsBase_routines.hpp
// The Base records of the current system: for every Pitzer interaction, where its parameter comes
// from (a built-in equation, or values read from Pitzer.par), one array per parameter type indexed
// by species positions (c cations 1..NC, a anions 1..NA, n neutral species 1..NN, the neutral
// index first; Base_Mu_n2c(n, c) describes mu(n, n, c)). The C++ name of an array is its text
// name with "(" written "_" and ")" dropped ("Base_Theta(cc)" is Base_Theta_cc). Created once at
// start-up by CreateBaseStructures; addEquationsToBase writes the equation references, the
// Pitzer.par readers write values and flags, SetParams reads them. Never freed.
#pragma once
#include <string_view>

#include "core/Array.hpp"
#include "core/PhysicalConstants.hpp"
#include "core/Real.hpp"

namespace ParamsBase_routines {

//! One parameter's stored values.
struct ParamTerms {
  real16 Val = 0;  //!< value at the reference temperature and pressure (lines of kind "R")
  real16 L = 0;    //!< temperature term (kind "L")
  real16 J = 0;    //!< temperature term (kind "J")
  real16 V = 0;    //!< pressure term (kind "V")
  real16 k = 0;    //!< pressure term (kind "k")
};

//! Stored description of one interaction's parameter (every type but cation-anion).
struct BaseParam {
  int64 iEqnRef = 0;     //!< absolute number of the built-in equation; 0 when none
  int64 iModel = 0;      //!< built-in model (1..4) whose list supplied it; 0 master file or none
  int64 iNote = 0;       //!< spare; only printed
  bool lEqnT = false;    //!< the catalogue marks the equation temperature-dependent (descriptive)
  bool lEqnP = false;    //!< the catalogue marks the equation pressure-dependent (descriptive)
  bool lParT = false;    //!< L or J read from the parameter file
  bool lParP = false;    //!< V or k read from the parameter file
  real16 Tref = PhysicalConstants::Tref; //!< reference temperature of the stored values [K]; never changed
  real16 Pref = 1.0Q;    //!< reference pressure of the stored values [atm]; never changed
  real16 Val = 0;        //!< stored values, as in ParamTerms
  real16 L = 0;
  real16 J = 0;
  real16 V = 0;
  real16 k = 0;
  bool lSym = false;     //!< carries the symmetrical-mixing term
  bool lVal = false;     //!< Val read from the parameter file
  real16 alpha = 0;      //!< alpha of the symmetrical-mixing term or of a lambdaStar term
};

//! Stored description of one cation-anion pair's parameters.
struct BaseParamBC {
  int64 iEqnRef = 0;     //!< as in BaseParam
  int64 iModel = 0;
  int64 iNote = 0;
  bool lEqnT = false;
  bool lEqnP = false;
  bool lParT = false;
  bool lParP = false;
  bool lVal = false;     //!< the five coefficients were read from the parameter file
  real16 Tref = PhysicalConstants::Tref; //!< [K]; never changed
  real16 Pref = 1.0Q;    //!< [atm]; never changed
  real16 mMax = 0;       //!< maximum molality given with the pair's values [mol/kg]
  ParamTerms beta0;
  ParamTerms beta1;
  ParamTerms beta2;
  ParamTerms C0;
  ParamTerms C1;
  real16 alpha = 0;      //!< alpha of beta1
  real16 alpha2 = 0;     //!< alpha of beta2
  real16 omega = 0;      //!< exponent coefficient of C1
};

// The Base arrays, in the order of creation. Cation-anion and like-ion arrays exist when
// IonsPresent, neutral ones when NeutralsPresent (mixed ones need both), lambdaStar ones also
// need ExtendedBinaryParams and the mu and nu ones of types 15 to 24 ExtendedTernaryParams.
//! "BC(ca)" (NC, NA): parameter type 1 BC_ca.
inline Array2<BaseParamBC> BC_ca;
//! "Base_Theta(cc)" (NC, NC): parameter type 2 theta_cc.
inline Array2<BaseParam> Base_Theta_cc;
//! "Base_Theta(aa)" (NA, NA): parameter type 4 theta_aa.
inline Array2<BaseParam> Base_Theta_aa;
//! "Base_Psi(cca)" (NC, NC, NA): parameter type 3 psi_cca.
inline Array3<BaseParam> Base_Psi_cca;
//! "Base_Psi(aac)" (NA, NA, NC): parameter type 5 psi_aac.
inline Array3<BaseParam> Base_Psi_aac;
//! "Base_Lambda(n2)" (NN): parameter type 6 lambda_n2.
inline Array1<BaseParam> Base_Lambda_n2;
//! "Base_Lambda(nn)" (NN, NN): parameter type 8 lambda_nn.
inline Array2<BaseParam> Base_Lambda_nn;
//! "Base_Mu_(n3)" (NN): parameter type 7 mu_n3.
inline Array1<BaseParam> Base_Mu__n3;
//! "Base_Lambda(nc)" (NN, NC): parameter type 9 lambda_nc.
inline Array2<BaseParam> Base_Lambda_nc;
//! "Base_Lambda(na)" (NN, NA): parameter type 10 lambda_na.
inline Array2<BaseParam> Base_Lambda_na;
//! "Base_Eta(nca)" (NN, NC, NA): parameter type 11 eta_nca.
inline Array3<BaseParam> Base_Eta_nca;
//! "Base_LambdaStar(n2)" (NN): parameter type 14 lambdaStar_n2.
inline Array1<BaseParam> Base_LambdaStar_n2;
//! "Base_Mu(n2n)" (NN, NN): parameter type 15 mu_n2n.
inline Array2<BaseParam> Base_Mu_n2n;
//! "Base_Mu(nnn)" (NN, NN, NN): parameter type 16 mu_nnn.
inline Array3<BaseParam> Base_Mu_nnn;
//! "Base_LambdaStar(nc)" (NN, NC): parameter type 12 lambdaStar_nc.
inline Array2<BaseParam> Base_LambdaStar_nc;
//! "Base_LambdaStar(na)" (NN, NA): parameter type 13 lambdaStar_na.
inline Array2<BaseParam> Base_LambdaStar_na;
//! "Base_Mu(n2c)" (NN, NC): parameter type 17 mu_n2c.
inline Array2<BaseParam> Base_Mu_n2c;
//! "Base_Mu(nnc)" (NN, NN, NC): parameter type 18 mu_nnc.
inline Array3<BaseParam> Base_Mu_nnc;
//! "Base_Mu(n2a)" (NN, NA): parameter type 19 mu_n2a.
inline Array2<BaseParam> Base_Mu_n2a;
//! "Base_Mu(nna)" (NN, NN, NA): parameter type 20 mu_nna.
inline Array3<BaseParam> Base_Mu_nna;
//! "Base_Nu(nc2)" (NN, NC): parameter type 21 nu_nc2.
inline Array2<BaseParam> Base_Nu_nc2;
//! "Base_Nu(ncc)" (NN, NC, NC): parameter type 22 nu_ncc.
inline Array3<BaseParam> Base_Nu_ncc;
//! "Base_Nu(na2)" (NN, NA): parameter type 23 nu_na2.
inline Array2<BaseParam> Base_Nu_na2;
//! "Base_Nu(naa)" (NN, NA, NA): parameter type 24 nu_naa.
inline Array3<BaseParam> Base_Nu_naa;

//! Creates every Base array whose switches of the current system hold, with the extents NC, NA,
//! NN, every record at its creation values. A second creation stops the run.
void CreateBaseStructures(int64 NC, int64 NA, int64 NN);

//! Creation of a record array: refuses one that is already allocated, allocates with 1-based
//! extents (a negative extent gives an empty dimension) and sets every record to its creation
//! values; each failure goes to ErrorHandler with the member's case code.
void CreateArray(Array2<BaseParamBC>& Array, std::string_view Name, int64 Size1, int64 Size2);
void CreateArray(Array1<BaseParam>& Array, std::string_view Name, int64 Size1);
void CreateArray(Array2<BaseParam>& Array, std::string_view Name, int64 Size1, int64 Size2);
void CreateArray(Array3<BaseParam>& Array, std::string_view Name, int64 Size1, int64 Size2, int64 Size3);

//! Writes the message of iCase for the array Name (extents as the caller passed them) and makes
//! the fatal stop.
[[noreturn]] void ErrorHandler(int64 iCase, int64 iError, std::string_view Name, const int64* Size1 = nullptr,
                               const int64* Size2 = nullptr, const int64* Size3 = nullptr);

} // namespace ParamsBase_routines
