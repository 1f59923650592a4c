// ParamsBase_routines.cpp
#include "species/ParamsBase_routines.hpp"

#include "core/CreateArray_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"

namespace ParamsBase_routines {

// Allocates the Base record arrays of the current system and turns each creation failure into a
// message and a fatal stop. CreateBaseStructures tests the system switches and calls the
// CreateArray overload that fits the rank and record type of the array. The overload hands the
// work to CreateArrayWith, along with ErrorHandler and two case codes, the first for a failed
// allocation and the second for an array that already exists. ErrorHandler picks the message by
// that code and does not return, so creation goes on only after success.
void CreateArray(Array2<BaseParamBC>& Array, std::string_view Name, int64 Size1, int64 Size2) {
  CreateArray_routines::CreateArrayWith(ErrorHandler, Array, Name, 1000, 1100, Size1, Size2);
}
void CreateArray(Array1<BaseParam>& Array, std::string_view Name, int64 Size1) {
  CreateArray_routines::CreateArrayWith(ErrorHandler, Array, Name, 1010, 1110, Size1);
}
void CreateArray(Array2<BaseParam>& Array, std::string_view Name, int64 Size1, int64 Size2) {
  // Codes 1020 and 1120 share their messages with 1000 and 1100, as both pairs belong to 2-D
  // arrays; only the array name in the text tells the two record types apart.
  CreateArray_routines::CreateArrayWith(ErrorHandler, Array, Name, 1020, 1120, Size1, Size2);
}
void CreateArray(Array3<BaseParam>& Array, std::string_view Name, int64 Size1, int64 Size2, int64 Size3) {
  CreateArray_routines::CreateArrayWith(ErrorHandler, Array, Name, 1030, 1130, Size1, Size2, Size3);
}

// The switches are read during the call, so they must be final before it: an array skipped here is
// not created later by a second call, which stops at the first array that already exists. With
// both IonsPresent and NeutralsPresent false nothing is created, whatever the extended switches
// say.
void CreateBaseStructures(int64 NC, int64 NA, int64 NN) {
  using Tessel_related::ExtendedBinaryParams;
  using Tessel_related::ExtendedTernaryParams;
  using Tessel_related::IonsPresent;
  using Tessel_related::NeutralsPresent;
  if (IonsPresent) {
    CreateArray(BC_ca, "BC(ca)", NC, NA);
    // Like-ion arrays are full squares, with separate records for (i, j) and (j, i) and for the
    // diagonal. With NC = 2 and NA = 3, Base_Psi_cca gets 2*2*3 = 12 records and Base_Psi_aac
    // 3*3*2 = 18.
    CreateArray(Base_Theta_cc, "Base_Theta(cc)", NC, NC);
    CreateArray(Base_Theta_aa, "Base_Theta(aa)", NA, NA);
    CreateArray(Base_Psi_cca, "Base_Psi(cca)", NC, NC, NA);
    CreateArray(Base_Psi_aac, "Base_Psi(aac)", NA, NA, NC);
  }
  if (NeutralsPresent) {
    CreateArray(Base_Lambda_n2, "Base_Lambda(n2)", NN);
    CreateArray(Base_Lambda_nn, "Base_Lambda(nn)", NN, NN);
    CreateArray(Base_Mu__n3, "Base_Mu_(n3)", NN);
  }
  if (IonsPresent && NeutralsPresent) {
    CreateArray(Base_Lambda_nc, "Base_Lambda(nc)", NN, NC);
    CreateArray(Base_Lambda_na, "Base_Lambda(na)", NN, NA);
    CreateArray(Base_Eta_nca, "Base_Eta(nca)", NN, NC, NA);
  }
  if (ExtendedBinaryParams && NeutralsPresent) {
    CreateArray(Base_LambdaStar_n2, "Base_LambdaStar(n2)", NN);
  }
  if (ExtendedTernaryParams && NeutralsPresent) {
    CreateArray(Base_Mu_n2n, "Base_Mu(n2n)", NN, NN);
    CreateArray(Base_Mu_nnn, "Base_Mu(nnn)", NN, NN, NN);
  }
  if (ExtendedBinaryParams && IonsPresent && NeutralsPresent) {
    CreateArray(Base_LambdaStar_nc, "Base_LambdaStar(nc)", NN, NC);
    CreateArray(Base_LambdaStar_na, "Base_LambdaStar(na)", NN, NA);
  }
  if (ExtendedTernaryParams && IonsPresent && NeutralsPresent) {
    // A neutral species that occurs twice takes a single index, while two neutral indices need a
    // dimension each: with NN = 2 and NC = 3, Base_Mu_n2c has 6 records and Base_Mu_nnc has 12.
    CreateArray(Base_Mu_n2c, "Base_Mu(n2c)", NN, NC);
    CreateArray(Base_Mu_nnc, "Base_Mu(nnc)", NN, NN, NC);
    CreateArray(Base_Mu_n2a, "Base_Mu(n2a)", NN, NA);
    CreateArray(Base_Mu_nna, "Base_Mu(nna)", NN, NN, NA);
    CreateArray(Base_Nu_nc2, "Base_Nu(nc2)", NN, NC);
    CreateArray(Base_Nu_ncc, "Base_Nu(ncc)", NN, NC, NC);
    CreateArray(Base_Nu_na2, "Base_Nu(na2)", NN, NA);
    CreateArray(Base_Nu_naa, "Base_Nu(naa)", NN, NA, NA);
  }
}

void ErrorHandler(int64 iCase, int64 iError, std::string_view Name, const int64* Size1, const int64* Size2,
                  const int64* Size3) {
  using FatalStop_routines::iMsgUnit;
  const std::string_view N = Strings_routines::trimmed(Name);
  // An extent the caller did not pass is null and becomes 0. The 1-D messages print s1 alone and
  // the 2-D ones s1 and s2, so a missing higher extent does not show up in their text.
  const int64 s1 = Size1 ? *Size1 : 0;
  const int64 s2 = Size2 ? *Size2 : 0;
  const int64 s3 = Size3 ? *Size3 : 0;
  // Codes from 1000 to 1030 report a failed allocation, and the same code plus 100 an array that
  // already exists. A new code pair in a CreateArray overload needs its labels here, or its
  // failures end in the default message, which omits the extents.
  switch (iCase) {
    case 1000:
    case 1020:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, A, A, A, I3, A, I3, A, /, 1X, A, /, 1X, A)", "Error (iError = ",
                iError, "): unable to allocate 2-D derived type", "array ", N, " of size (", s1, ",", s2,
                "). Stop in routine", "ErrorHandler, called by CreateArray (module", "ParamsBase_routines).");
      break;
    case 1010:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, A, A, A, I3, A, /, 1X, A, /, 1X, A)", "Error (iError = ", iError,
                "): unable to allocate 1-D derived type", "array ", N, " of size (", s1, "). Stop in routine",
                "ErrorHandler, called by CreateArray (module", "ParamsBase_routines).");
      break;
    case 1030:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, A, A, A, I3, A, I3, A, I3, A, /, 1X, A, /, 1X, A)",
                "Error (iError = ", iError, "): unable to allocate 3-D derived type", "array ", N, " of size (", s1,
                ",", s2, ",", s3, "). Stop in routine", "ErrorHandler, called by CreateArray (module",
                "ParamsBase_routines).");
      break;
    case 1100:
    case 1120:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, A, /, 1X, A, I3, A, I3, A, /, 1X, A, /, 1X, A)", "Error (iError = ",
                iError, "): 2-D derived type array ", N, "of size (", s1, ",", s2,
                ") has already been allocated. Stop in", "routine ErrorHandler, called by CreateArray (module",
                "ParamsBase_routines).");
      break;
    case 1110:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, A, /, 1X, A, I3, A, /, 1X, A, /, 1X, A)", "Error (iError = ", iError,
                "): 1-D derived type array ", N, "of size (", s1, ") has already been allocated. Stop in",
                "routine ErrorHandler, called by CreateArray (module", "ParamsBase_routines).");
      break;
    case 1130:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, A, /, 1X, A, I3, A, I3, A, I3, A, /, 1X, A, /, 1X, A)",
                "Error (iError = ", iError, "): 3-D derived type array ", N, "of size (", s1, ",", s2, ",", s3,
                ") has already been allocated.", "Stop in routine ErrorHandler, called by CreateArray (module",
                "ParamsBase_routines).");
      break;
    default:
      IO::write(iMsgUnit, "(/, 1X, A, I5, A, /, 1X, A, A, A, I4, A, /, 1X, A)", "Error: the value of iCase (", iCase,
                ") is not recognised. (The", "value of Name is ", N, ", and iError is ", iError, ". Stop in",
                "routine ErrorHandler (module ParamsBase_routines).");
      break;
  }
  // Every case, the default included, breaks to this stop, which the [[noreturn]] declaration
  // relies on.
  FatalStop_routines::FatalStop();
}

} // namespace ParamsBase_routines
