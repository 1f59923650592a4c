// ActivityFixture.hpp
// Small chemical systems for the activity-model tests: the current system is set directly and the
// parameter arrays are created and filled as the parameter evaluation would fill them (values,
// masks, all-zero flags; like pairs under both orders), with the parameter source "user".
#pragma once
#include <initializer_list>
#include <string>

#include "activity/DHConstant_routines.hpp"
#include "activity/Tessel_routines.hpp"
#include "core/Array.hpp"
#include "species/Tessel_related.hpp"
#include "species/ParamArrays_routines.hpp"

namespace ActivityFixture {

struct Ion {
  const char* name;
  real16 charge;  // magnitude
};

struct Switches {
  bool sym = false, extBin = false, extTern = false;
};

//! Sets the current system and (unless told not to) creates its parameter arrays.
inline void SetSystem(std::initializer_list<Ion> cations, std::initializer_list<Ion> anions,
                      std::initializer_list<const char*> neutrals, Switches sw = {}, bool lCreateArrays = true) {
  using namespace Tessel_related;
  NC = NA = NN = 0;
  for (const Ion& c : cations) {
    ++NC;
    CatNames(NC) = c.name;
    CatCHRG(NC) = c.charge;
    iCatRef(NC) = NC;
  }
  for (const Ion& a : anions) {
    ++NA;
    AnNames(NA) = a.name;
    AnCHRG(NA) = a.charge;
    iAnRef(NA) = NA;
  }
  for (const char* n : neutrals) {
    ++NN;
    NeutNames(NN) = n;
    iNeutRef(NN) = NN;
  }
  IonsPresent = NC > 0 || NA > 0;
  NeutralsPresent = NN > 0;
  SymmetricalMixTerms = sw.sym;
  ExtendedBinaryParams = sw.extBin;
  ExtendedTernaryParams = sw.extTern;
  CalcSource.Params(1) = "user";
  if (lCreateArrays) ParamArrays_routines::CreateParamArrays(NC, NA, NN);
}

// Setters: a non-zero value sets its mask and clears its class flag, as the evaluation does.
inline void SetBC(int64 c, int64 a, real16 beta0, real16 beta1, real16 C0, real16 alpha = 2.0Q, real16 beta2 = 0,
                  real16 alpha2 = 0, real16 C1 = 0, real16 omega = 0) {
  using namespace ParamArrays_routines;
  Beta0_ca(c, a) = beta0;
  Beta1_ca(c, a) = beta1;
  C0_ca(c, a) = C0;
  BC_std_NonZero_ca(c, a) = beta0 != 0 || beta1 != 0 || C0 != 0;
  Alpha_ca(c, a) = alpha;
  Beta2_ca(c, a) = beta2;
  Beta2_NonZero_ca(c, a) = beta2 != 0;
  Alpha2_ca(c, a) = alpha2;
  C1_ca(c, a) = C1;
  C1_NonZero_ca(c, a) = C1 != 0;
  Omega_ca(c, a) = omega;
}

template <typename A, typename M>
inline void SetPair(A& value, M& mask, int64 i, int64 j, real16 v) {
  value(i, j) = value(j, i) = v;
  mask(i, j) = mask(j, i) = v != 0;
}

inline void SetThetaCC(int64 i, int64 j, real16 v) {
  SetPair(ParamArrays_routines::Theta_cc, ParamArrays_routines::Theta_NonZero_cc, i, j, v);
}
inline void SetThetaAA(int64 i, int64 j, real16 v) {
  SetPair(ParamArrays_routines::Theta_aa, ParamArrays_routines::Theta_NonZero_aa, i, j, v);
}
//! Symmetrical-mixing alpha of a like pair; the term itself is derived by the core.
inline void SetSymCC(int64 i, int64 j, real16 alpha) {
  using namespace ParamArrays_routines;
  Alpha_cc(i, j) = Alpha_cc(j, i) = alpha;
  Theta_S_cc_NonZero_cc(i, j) = Theta_S_cc_NonZero_cc(j, i) = true;
  Theta_S_cc_AllZero_cc = false;
}
inline void SetSymAA(int64 i, int64 j, real16 alpha) {
  using namespace ParamArrays_routines;
  Alpha_aa(i, j) = Alpha_aa(j, i) = alpha;
  Theta_S_aa_NonZero_aa(i, j) = Theta_S_aa_NonZero_aa(j, i) = true;
  Theta_S_aa_AllZero_aa = false;
}
inline void SetPsiCCA(int64 i, int64 j, int64 a, real16 v) {
  using namespace ParamArrays_routines;
  Psi_cca(i, j, a) = Psi_cca(j, i, a) = v;
  Psi_NonZero_cca(i, j, a) = Psi_NonZero_cca(j, i, a) = true;
}
inline void SetPsiAAC(int64 i, int64 j, int64 c, real16 v) {
  using namespace ParamArrays_routines;
  Psi_aac(i, j, c) = Psi_aac(j, i, c) = v;
  Psi_NonZero_aac(i, j, c) = Psi_NonZero_aac(j, i, c) = true;
}

//! Molality and selection arrays of a composition, sized to the system.
struct Composition {
  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut, userR;
  Array1<int64> iCat, iAn, iNeut, userI;
  Composition(std::initializer_list<real16> c, std::initializer_list<real16> a, std::initializer_list<real16> n) {
    mCat.allocate(static_cast<int64>(c.size()));
    mAn.allocate(static_cast<int64>(a.size()));
    mNeut.allocate(static_cast<int64>(n.size()));
    int64 i = 0;
    for (real16 v : c) mCat(++i) = v;
    i = 0;
    for (real16 v : a) mAn(++i) = v;
    i = 0;
    for (real16 v : n) mNeut(++i) = v;
    lnCat.allocate(mCat.extent());
    lnAn.allocate(mAn.extent());
    lnNeut.allocate(mNeut.extent());
    iCat.allocate(mCat.extent());
    iAn.allocate(mAn.extent());
    iNeut.allocate(mNeut.extent());
    iCat.fill(1);
    iAn.fill(1);
    iNeut.fill(1);
    userI.allocate(1);
    userR.allocate(1);
  }
};

} // namespace ActivityFixture
