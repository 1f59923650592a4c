// ParamInfo_routines.hpp
// The information records of the check listing: beside every Pitzer parameter of the current
// system, short texts that say where it comes from (equation and its dependence, or reference
// temperature and derivatives of stored values). The "Info_" arrays mirror the Base arrays element
// for element (same names with "Base_" replaced by "Info_", "BC(ca)" by "Info_BC(ca)"; C++ names
// as for the Base arrays). CreateInfoArrays creates them at start-up (after Pitzer.par is closed);
// AssignInfoArrays fills them once, when the check listing is written at the first problem; only
// the check listing reads them. Never freed. Texts are held without trailing blanks.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "species/ParamsBase_routines.hpp"

namespace ParamInfo_routines {

//! Information record of one cation-anion pair.
struct ParamInfoBC {
  real16 mMax = 0;     //!< copy of the pair's maximum molality [mol/kg]
  std::string Fit;     //!< 4 characters: "T,P", "T", "P" of an equation, or Tref [deg C] (F4.1)
  std::string d1T;     //!< 1 character: "*" when stored values carry an L
  std::string d2T;     //!< "*" when stored values carry a J
  std::string d1P;     //!< "*" when stored values carry a V
  std::string d2P;     //!< "*" when stored values carry a k
  std::string Source;  //!< 7 characters: equation number (I3) and model ("(", I2, ")"); blank for values
};

//! Information record of one interaction of any other class.
struct ParamInfo {
  std::string Fit;     //!< as in ParamInfoBC
  std::string Sym;     //!< 1 character: "*" when the base element carries the symmetrical-mixing term
  std::string d1T;     //!< as in ParamInfoBC
  std::string d2T;
  std::string d1P;
  std::string d2P;
  std::string Source;  //!< as in ParamInfoBC
};

// In the order of creation. Written by CreateInfoArrays (creation) and AssignInfoArrays (texts).
//! "Info_BC(ca)" (NC, NA), when IonsPresent; from BC(ca).
inline Array2<ParamInfoBC> Info_BC_ca;
//! "Info_Theta(cc)" (NC, NC), when IonsPresent.
inline Array2<ParamInfo> Info_Theta_cc;
//! "Info_Theta(aa)" (NA, NA), when IonsPresent.
inline Array2<ParamInfo> Info_Theta_aa;
//! "Info_Psi(cca)" (NC, NC, NA), when IonsPresent.
inline Array3<ParamInfo> Info_Psi_cca;
//! "Info_Psi(aac)" (NA, NA, NC), when IonsPresent.
inline Array3<ParamInfo> Info_Psi_aac;
//! "Info_Lambda(n2)" (NN), when NeutralsPresent.
inline Array1<ParamInfo> Info_Lambda_n2;
//! "Info_Lambda(nn)" (NN, NN), when NeutralsPresent.
inline Array2<ParamInfo> Info_Lambda_nn;
//! "Info_Mu_(n3)" (NN), when NeutralsPresent.
inline Array1<ParamInfo> Info_Mu__n3;
//! "Info_Lambda(nc)" (NN, NC), when IonsPresent and NeutralsPresent.
inline Array2<ParamInfo> Info_Lambda_nc;
//! "Info_Lambda(na)" (NN, NA), as above.
inline Array2<ParamInfo> Info_Lambda_na;
//! "Info_Eta(nca)" (NN, NC, NA), as above.
inline Array3<ParamInfo> Info_Eta_nca;
//! "Info_LambdaStar(n2)" (NN), when ExtendedBinaryParams and NeutralsPresent.
inline Array1<ParamInfo> Info_LambdaStar_n2;
//! "Info_Mu(n2n)" (NN, NN), when ExtendedTernaryParams and NeutralsPresent.
inline Array2<ParamInfo> Info_Mu_n2n;
//! "Info_Mu(nnn)" (NN, NN, NN), as above.
inline Array3<ParamInfo> Info_Mu_nnn;
//! "Info_LambdaStar(nc)" (NN, NC), when ExtendedBinaryParams, IonsPresent and NeutralsPresent.
inline Array2<ParamInfo> Info_LambdaStar_nc;
//! "Info_LambdaStar(na)" (NN, NA), as above.
inline Array2<ParamInfo> Info_LambdaStar_na;
// The rest when ExtendedTernaryParams, IonsPresent and NeutralsPresent.
//! "Info_Mu(n2c)" (NN, NC).
inline Array2<ParamInfo> Info_Mu_n2c;
//! "Info_Mu(nnc)" (NN, NN, NC).
inline Array3<ParamInfo> Info_Mu_nnc;
//! "Info_Mu(n2a)" (NN, NA).
inline Array2<ParamInfo> Info_Mu_n2a;
//! "Info_Mu(nna)" (NN, NN, NA).
inline Array3<ParamInfo> Info_Mu_nna;
//! "Info_Nu(nc2)" (NN, NC).
inline Array2<ParamInfo> Info_Nu_nc2;
//! "Info_Nu(ncc)" (NN, NC, NC).
inline Array3<ParamInfo> Info_Nu_ncc;
//! "Info_Nu(na2)" (NN, NA).
inline Array2<ParamInfo> Info_Nu_na2;
//! "Info_Nu(naa)" (NN, NA, NA).
inline Array3<ParamInfo> Info_Nu_naa;

//! Creates, in the order above, every Info array whose switches of the current system hold, with
//! the extents NC, NA, NN, every record cleared. A second creation stops the run.
void CreateInfoArrays(int64 NC, int64 NA, int64 NN);

//! Fills the records of the interactions that the masks and all-zero flags of the current
//! temperature and pressure select (every cation-anion pair; like species in increasing order of
//! their indexes only) from their Base elements. The others keep their cleared state.
void AssignInfoArrays(int64 NC, int64 NA, int64 NN);

//! Derives Info_BC from BC, or, when BC is absent, Info_General from General. A pair of which only
//! one member is present stops the run.
void AssignInfo(const ParamsBase_routines::BaseParam* General, ParamInfo* Info_General,
                const ParamsBase_routines::BaseParamBC* BC, ParamInfoBC* Info_BC);

//! Creation of a record array: refuses one that is already allocated, allocates with 1-based
//! extents (a negative extent gives an empty dimension) and clears every record; each failure goes
//! to ErrorHandler with the member's case code.
void CreateArray(Array2<ParamInfoBC>& Array, std::string_view Name, int64 Size1, int64 Size2);
void CreateArray(Array1<ParamInfo>& Array, std::string_view Name, int64 Size1);
void CreateArray(Array2<ParamInfo>& Array, std::string_view Name, int64 Size1, int64 Size2);
void CreateArray(Array3<ParamInfo>& Array, std::string_view Name, int64 Size1, int64 Size2, int64 Size3);

//! Writes the message of iCase for the array Name (extents as the caller passed them; absent ones
//! for arrays of lower rank) and makes the fatal stop.
[[noreturn]] void ErrorHandler(int64 iCase, int64 iError, std::string_view Name, const int64* Size1 = nullptr,
                               const int64* Size2 = nullptr, const int64* Size3 = nullptr);

} // namespace ParamInfo_routines
