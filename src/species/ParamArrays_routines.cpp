// ParamArrays_routines.cpp
#include "species/ParamArrays_routines.hpp"

#include "core/CreateArray_routines.hpp"
#include "species/Tessel_related.hpp"

namespace ParamArrays_routines {

// Allocates the Pitzer interaction parameter arrays that the current system and model options call
// for. The letters ending a name give its dimensions in order, c for NC, a for NA and n for NN,
// and a digit marks a repeated species that takes no dimension of its own. The Tessel_related
// flags must be set beforehand, since they alone decide which groups are created; code that reads
// an optional array has to respect the same flags.
void CreateParamArrays(int64 NC, int64 NA, int64 NN) {
  using CreateArray_routines::CreateArray;
  using Tessel_related::ExtendedBinaryParams;
  using Tessel_related::ExtendedTernaryParams;
  using Tessel_related::IonsPresent;
  using Tessel_related::NeutralsPresent;
  using Tessel_related::SymmetricalMixTerms;
  if (IonsPresent) {
    CreateArray(Beta0_ca, "Beta0(ca)", NC, NA);
    // Beta0, Beta1 and C0 have one NonZero array between them, whereas Beta2 and C1 each get their
    // own.
    CreateArray(Beta1_ca, "Beta1(ca)", NC, NA);
    CreateArray(C0_ca, "C0(ca)", NC, NA);
    CreateArray(BC_std_NonZero_ca, "BC_std_NonZero(ca)", NC, NA);
    CreateArray(Beta2_ca, "Beta2(ca)", NC, NA);
    CreateArray(Beta2_NonZero_ca, "Beta2_NonZero(ca)", NC, NA);
    CreateArray(C1_ca, "C1(ca)", NC, NA);
    CreateArray(C1_NonZero_ca, "C1_NonZero(ca)", NC, NA);
    CreateArray(Alpha_ca, "Alpha(ca)", NC, NA);
    CreateArray(Alpha2_ca, "Alpha2(ca)", NC, NA);
    CreateArray(Omega_ca, "Omega(ca)", NC, NA);
    // Nested under IonsPresent, so the option has no effect in a system without ions.
    if (SymmetricalMixTerms) {
      CreateArray(Theta_S_cc, "Theta_S(cc)", NC, NC);
      CreateArray(Alpha_cc, "Alpha(cc)", NC, NC);
      CreateArray(Theta_S_cc_NonZero_cc, "Theta_S_cc_NonZero(cc)", NC, NC);
      CreateArray(Theta_S_aa, "Theta_S(aa)", NA, NA);
      CreateArray(Alpha_aa, "Alpha(aa)", NA, NA);
      CreateArray(Theta_S_aa_NonZero_aa, "Theta_S_aa_NonZero(aa)", NA, NA);
    }
    CreateArray(Theta_cc, "Theta(cc)", NC, NC);
    CreateArray(Theta_NonZero_cc, "Theta_NonZero(cc)", NC, NC);
    CreateArray(Theta_aa, "Theta(aa)", NA, NA);
    CreateArray(Theta_NonZero_aa, "Theta_NonZero(aa)", NA, NA);
    // The two like-charged ions come first and the opposite ion last: with NC = 3 and NA = 2,
    // Psi_cca holds 3 x 3 x 2 = 18 elements and Psi_aac 2 x 2 x 3 = 12.
    CreateArray(Psi_cca, "Psi(cca)", NC, NC, NA);
    CreateArray(Psi_NonZero_cca, "Psi_NonZero(cca)", NC, NC, NA);
    CreateArray(Psi_aac, "Psi(aac)", NA, NA, NC);
    CreateArray(Psi_NonZero_aac, "Psi_NonZero(aac)", NA, NA, NC);
  }
  if (NeutralsPresent) {
    // A neutral interacting with itself needs one index, so n2 and n3 arrays have NN elements
    // while the nn arrays are square.
    CreateArray(Lambda_n2, "Lambda(n2)", NN);
    CreateArray(Lambda_NonZero_n2, "Lambda_NonZero(n2)", NN);
    CreateArray(Lambda_nn, "Lambda(nn)", NN, NN);
    CreateArray(Lambda_NonZero_nn, "Lambda_NonZero(nn)", NN, NN);
    CreateArray(Mu__n3, "Mu_(n3)", NN);
    CreateArray(Mu_NonZero_n3, "Mu_NonZero(n3)", NN);
  }
  // The neutral is the first index in these mixed arrays, unlike the ion-only ones, which start
  // with an ion.
  if (IonsPresent && NeutralsPresent) {
    CreateArray(Lambda_nc, "Lambda(nc)", NN, NC);
    CreateArray(Lambda_NonZero_nc, "Lambda_NonZero(nc)", NN, NC);
    CreateArray(Lambda_na, "Lambda(na)", NN, NA);
    CreateArray(Lambda_NonZero_na, "Lambda_NonZero(na)", NN, NA);
    CreateArray(Eta_nca, "Eta(nca)", NN, NC, NA);
    CreateArray(Eta_NonZero_nca, "Eta_NonZero(nca)", NN, NC, NA);
  }
  // Self-interaction terms need no ions, so they are kept apart from the neutral-ion terms of the
  // same option, created further down.
  if (ExtendedBinaryParams && NeutralsPresent) {
    CreateArray(LambdaStar_n2, "LambdaStar(n2)", NN);
    CreateArray(LambdaStar_NonZero_n2, "LambdaStar_NonZero(n2)", NN);
    CreateArray(Alpha_n2, "Alpha(n2)", NN);
  }
  if (ExtendedTernaryParams && NeutralsPresent) {
    // The doubled neutral and the other neutral take one index each, which makes n2n
    // two-dimensional; three separate neutrals need the full cube, 64 elements for NN = 4.
    CreateArray(Mu_n2n, "Mu(n2n)", NN, NN);
    CreateArray(Mu_NonZero_n2n, "Mu_NonZero(n2n)", NN, NN);
    CreateArray(Mu_nnn, "Mu(nnn)", NN, NN, NN);
    CreateArray(Mu_NonZero_nnn, "Mu_NonZero(nnn)", NN, NN, NN);
  }
  if (ExtendedBinaryParams && IonsPresent && NeutralsPresent) {
    CreateArray(LambdaStar_nc, "LambdaStar(nc)", NN, NC);
    CreateArray(LambdaStar_NonZero_nc, "LambdaStar_NonZero(nc)", NN, NC);
    CreateArray(Alpha_nc, "Alpha(nc)", NN, NC);
    CreateArray(LambdaStar_na, "LambdaStar(na)", NN, NA);
    CreateArray(LambdaStar_NonZero_na, "LambdaStar_NonZero(na)", NN, NA);
    CreateArray(Alpha_na, "Alpha(na)", NN, NA);
  }
  // Needs all three flags: the ternary option adds these only where neutrals and ions occur
  // together.
  if (ExtendedTernaryParams && IonsPresent && NeutralsPresent) {
    CreateArray(Mu_n2c, "Mu(n2c)", NN, NC);
    CreateArray(Mu_NonZero_n2c, "Mu_NonZero(n2c)", NN, NC);
    CreateArray(Mu_nnc, "Mu(nnc)", NN, NN, NC);
    CreateArray(Mu_NonZero_nnc, "Mu_NonZero(nnc)", NN, NN, NC);
    CreateArray(Mu_n2a, "Mu(n2a)", NN, NA);
    CreateArray(Mu_NonZero_n2a, "Mu_NonZero(n2a)", NN, NA);
    CreateArray(Mu_nna, "Mu(nna)", NN, NN, NA);
    CreateArray(Mu_NonZero_nna, "Mu_NonZero(nna)", NN, NN, NA);
    // The doubled ion takes a single index here, while ncc below keeps both cations: for NN = 2
    // and NC = 3 that is 6 elements against 18.
    CreateArray(Nu_nc2, "Nu(nc2)", NN, NC);
    CreateArray(Nu_NonZero_nc2, "Nu_NonZero(nc2)", NN, NC);
    CreateArray(Nu_ncc, "Nu(ncc)", NN, NC, NC);
    CreateArray(Nu_NonZero_ncc, "Nu_NonZero(ncc)", NN, NC, NC);
    CreateArray(Nu_na2, "Nu(na2)", NN, NA);
    CreateArray(Nu_NonZero_na2, "Nu_NonZero(na2)", NN, NA);
    CreateArray(Nu_naa, "Nu(naa)", NN, NA, NA);
    CreateArray(Nu_NonZero_naa, "Nu_NonZero(naa)", NN, NA, NA);
  }
}

} // namespace ParamArrays_routines
