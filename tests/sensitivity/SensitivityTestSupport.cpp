// SensitivityTestSupport.cpp
#include "sensitivity/SensitivityTestSupport.hpp"

namespace SensTest {

#define SENS_REF(v) \
  if (PA::v.allocated()) r.push_back({#v, PA::v.data(), PA::v.size()})

std::vector<ArrayRef> valueArrays() {
  std::vector<ArrayRef> r;
  SENS_REF(Beta0_ca); SENS_REF(Beta1_ca); SENS_REF(C0_ca); SENS_REF(Beta2_ca); SENS_REF(C1_ca);
  SENS_REF(Alpha_ca); SENS_REF(Alpha2_ca); SENS_REF(Omega_ca);
  SENS_REF(Theta_S_cc); SENS_REF(Alpha_cc); SENS_REF(Theta_S_aa); SENS_REF(Alpha_aa);
  SENS_REF(Theta_cc); SENS_REF(Theta_aa); SENS_REF(Psi_cca); SENS_REF(Psi_aac);
  SENS_REF(Lambda_n2); SENS_REF(Lambda_nn); SENS_REF(Mu__n3);
  SENS_REF(Lambda_nc); SENS_REF(Lambda_na); SENS_REF(Eta_nca);
  SENS_REF(LambdaStar_n2); SENS_REF(Alpha_n2); SENS_REF(Mu_n2n); SENS_REF(Mu_nnn);
  SENS_REF(LambdaStar_nc); SENS_REF(Alpha_nc); SENS_REF(LambdaStar_na); SENS_REF(Alpha_na);
  SENS_REF(Mu_n2c); SENS_REF(Mu_nnc); SENS_REF(Mu_n2a); SENS_REF(Mu_nna);
  SENS_REF(Nu_nc2); SENS_REF(Nu_ncc); SENS_REF(Nu_na2); SENS_REF(Nu_naa);
  return r;
}

std::vector<MaskRef> maskArrays() {
  std::vector<MaskRef> r;
  SENS_REF(BC_std_NonZero_ca); SENS_REF(Beta2_NonZero_ca); SENS_REF(C1_NonZero_ca);
  SENS_REF(Theta_S_cc_NonZero_cc); SENS_REF(Theta_S_aa_NonZero_aa);
  SENS_REF(Theta_NonZero_cc); SENS_REF(Theta_NonZero_aa); SENS_REF(Psi_NonZero_cca); SENS_REF(Psi_NonZero_aac);
  SENS_REF(Lambda_NonZero_n2); SENS_REF(Lambda_NonZero_nn); SENS_REF(Mu_NonZero_n3);
  SENS_REF(Lambda_NonZero_nc); SENS_REF(Lambda_NonZero_na); SENS_REF(Eta_NonZero_nca);
  SENS_REF(LambdaStar_NonZero_n2); SENS_REF(Mu_NonZero_n2n); SENS_REF(Mu_NonZero_nnn);
  SENS_REF(LambdaStar_NonZero_nc); SENS_REF(LambdaStar_NonZero_na);
  SENS_REF(Mu_NonZero_n2c); SENS_REF(Mu_NonZero_nnc); SENS_REF(Mu_NonZero_n2a); SENS_REF(Mu_NonZero_nna);
  SENS_REF(Nu_NonZero_nc2); SENS_REF(Nu_NonZero_ncc); SENS_REF(Nu_NonZero_na2); SENS_REF(Nu_NonZero_naa);
  return r;
}

#define SENS_FREE(v) PA::v.deallocate()

void freeParamArrays() {
  SENS_FREE(Beta0_ca); SENS_FREE(Beta1_ca); SENS_FREE(C0_ca); SENS_FREE(Beta2_ca); SENS_FREE(C1_ca);
  SENS_FREE(Alpha_ca); SENS_FREE(Alpha2_ca); SENS_FREE(Omega_ca);
  SENS_FREE(Theta_S_cc); SENS_FREE(Alpha_cc); SENS_FREE(Theta_S_aa); SENS_FREE(Alpha_aa);
  SENS_FREE(Theta_cc); SENS_FREE(Theta_aa); SENS_FREE(Psi_cca); SENS_FREE(Psi_aac);
  SENS_FREE(Lambda_n2); SENS_FREE(Lambda_nn); SENS_FREE(Mu__n3);
  SENS_FREE(Lambda_nc); SENS_FREE(Lambda_na); SENS_FREE(Eta_nca);
  SENS_FREE(LambdaStar_n2); SENS_FREE(Alpha_n2); SENS_FREE(Mu_n2n); SENS_FREE(Mu_nnn);
  SENS_FREE(LambdaStar_nc); SENS_FREE(Alpha_nc); SENS_FREE(LambdaStar_na); SENS_FREE(Alpha_na);
  SENS_FREE(Mu_n2c); SENS_FREE(Mu_nnc); SENS_FREE(Mu_n2a); SENS_FREE(Mu_nna);
  SENS_FREE(Nu_nc2); SENS_FREE(Nu_ncc); SENS_FREE(Nu_na2); SENS_FREE(Nu_naa);
  SENS_FREE(BC_std_NonZero_ca); SENS_FREE(Beta2_NonZero_ca); SENS_FREE(C1_NonZero_ca);
  SENS_FREE(Theta_S_cc_NonZero_cc); SENS_FREE(Theta_S_aa_NonZero_aa);
  SENS_FREE(Theta_NonZero_cc); SENS_FREE(Theta_NonZero_aa); SENS_FREE(Psi_NonZero_cca); SENS_FREE(Psi_NonZero_aac);
  SENS_FREE(Lambda_NonZero_n2); SENS_FREE(Lambda_NonZero_nn); SENS_FREE(Mu_NonZero_n3);
  SENS_FREE(Lambda_NonZero_nc); SENS_FREE(Lambda_NonZero_na); SENS_FREE(Eta_NonZero_nca);
  SENS_FREE(LambdaStar_NonZero_n2); SENS_FREE(Mu_NonZero_n2n); SENS_FREE(Mu_NonZero_nnn);
  SENS_FREE(LambdaStar_NonZero_nc); SENS_FREE(LambdaStar_NonZero_na);
  SENS_FREE(Mu_NonZero_n2c); SENS_FREE(Mu_NonZero_nnc); SENS_FREE(Mu_NonZero_n2a); SENS_FREE(Mu_NonZero_nna);
  SENS_FREE(Nu_NonZero_nc2); SENS_FREE(Nu_NonZero_ncc); SENS_FREE(Nu_NonZero_na2); SENS_FREE(Nu_NonZero_naa);
}

} // namespace SensTest
