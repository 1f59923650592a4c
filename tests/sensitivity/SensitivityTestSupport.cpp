// SensitivityTestSupport.cpp
#include "sensitivity/SensitivityTestSupport.hpp"

namespace SensTest {

// The parameter-value arrays (alpha and omega included) and the masks, each named once, for the
// snapshots and for freeing them.
#define SENS_VALUE_ARRAYS(X)                                                            \
  X(Beta0_ca) X(Beta1_ca) X(C0_ca) X(Beta2_ca) X(C1_ca)                                 \
  X(Alpha_ca) X(Alpha2_ca) X(Omega_ca)                                                  \
  X(Theta_S_cc) X(Alpha_cc) X(Theta_S_aa) X(Alpha_aa)                                   \
  X(Theta_cc) X(Theta_aa) X(Psi_cca) X(Psi_aac)                                         \
  X(Lambda_n2) X(Lambda_nn) X(Mu__n3)                                                   \
  X(Lambda_nc) X(Lambda_na) X(Eta_nca)                                                  \
  X(LambdaStar_n2) X(Alpha_n2) X(Mu_n2n) X(Mu_nnn)                                      \
  X(LambdaStar_nc) X(Alpha_nc) X(LambdaStar_na) X(Alpha_na)                             \
  X(Mu_n2c) X(Mu_nnc) X(Mu_n2a) X(Mu_nna)                                               \
  X(Nu_nc2) X(Nu_ncc) X(Nu_na2) X(Nu_naa)

// The alpha and omega arrays have no entry of their own here, so this list is shorter than that of
// the values. A mask left out would be missing from the snapshots and would also survive
// freeParamArrays.
#define SENS_MASKS(X)                                                                   \
  X(BC_std_NonZero_ca) X(Beta2_NonZero_ca) X(C1_NonZero_ca)                             \
  X(Theta_S_cc_NonZero_cc) X(Theta_S_aa_NonZero_aa)                                     \
  X(Theta_NonZero_cc) X(Theta_NonZero_aa) X(Psi_NonZero_cca) X(Psi_NonZero_aac)         \
  X(Lambda_NonZero_n2) X(Lambda_NonZero_nn) X(Mu_NonZero_n3)                            \
  X(Lambda_NonZero_nc) X(Lambda_NonZero_na) X(Eta_NonZero_nca)                          \
  X(LambdaStar_NonZero_n2) X(Mu_NonZero_n2n) X(Mu_NonZero_nnn)                          \
  X(LambdaStar_NonZero_nc) X(LambdaStar_NonZero_na)                                     \
  X(Mu_NonZero_n2c) X(Mu_NonZero_nnc) X(Mu_NonZero_n2a) X(Mu_NonZero_nna)               \
  X(Nu_NonZero_nc2) X(Nu_NonZero_ncc) X(Nu_NonZero_na2) X(Nu_NonZero_naa)

// Serves both lists: it appends to a local vector named r, whose element type decides whether a
// value or a mask reference is built. Arrays that were not created are skipped.
#define SENS_REF(v) \
  if (PA::v.allocated()) r.push_back({#v, PA::v.data(), PA::v.size()});
// Applied without a check for allocation, since makeSystem frees everything before it creates the
// first system too.
#define SENS_FREE(v) PA::v.deallocate();

// The references point into the arrays themselves, so they hold only until the arrays are freed or
// created again. They come in the order of the list, which lets two snapshots of one system be
// compared entry by entry.
std::vector<ArrayRef> valueArrays() {
  std::vector<ArrayRef> r;
  SENS_VALUE_ARRAYS(SENS_REF)
  return r;
}

std::vector<MaskRef> maskArrays() {
  std::vector<MaskRef> r;
  SENS_MASKS(SENS_REF)
  return r;
}

void freeParamArrays() {
  SENS_VALUE_ARRAYS(SENS_FREE)
  SENS_MASKS(SENS_FREE)
}

} // namespace SensTest
