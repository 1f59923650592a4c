// ParamInfo_routines.cpp
#include "reports/ParamInfo_routines.hpp"

#include "core/CreateArray_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"
#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/ParamArrays_routines.hpp"

namespace ParamInfo_routines {

using ParamsBase_routines::BaseParam;
using ParamsBase_routines::BaseParamBC;

namespace {

//! The rules shared by both record types; the five tests are over the element's stored values.
template <typename Info>
void assignTexts(Info& r, int64 iEqnRef, int64 iModel, bool lEqnT, bool lEqnP, real16 Tref, bool anyVal, bool anyL,
                 bool anyJ, bool anyV, bool anyk) {
  std::string text;
  // An equation takes precedence over stored values: with a positive iEqnRef the five tests are
  // not looked at and no star is set.
  if (iEqnRef > 0) {
    // With neither flag set, Fit keeps what the record already held, which is empty after
    // creation.
    if (lEqnT && lEqnP) r.Fit = "T,P";
    else if (lEqnT) r.Fit = "T";
    else if (lEqnP) r.Fit = "P";
    // Both forms fill exactly 7 characters (3 + 1 + 2 + 1): equation 12 with model 3 gives " 12(
    // 3)", and without a model " 12(  )". This keeps the Source column aligned.
    if (iModel > 0) IO::writeText(text, 7, "(I3, A, I2, A)", iEqnRef, "(", iModel, ")");
    else IO::writeText(text, 7, "(I3, A)", iEqnRef, "(  )");
    r.Source = Strings_routines::fitField(text, 7);
    // Leaving here keeps the stars and the reference temperature below for stored values only.
    return;
  }
  // The reference temperature is shown only beside a nonzero value. A record with derivatives
  // alone gets its stars but no Fit text. A Tref of 298.15 K becomes "25.0".
  if (anyVal) {
    IO::writeText(text, 4, "(F4.1)", Tref - PhysicalConstants::ZeroCelsius);
    r.Fit = Strings_routines::fitField(text, 4);
  }
  // Stars are only added, never taken away, so the record must come in cleared; filling a used one
  // again would keep its old stars.
  if (anyL) r.d1T = "*";
  if (anyJ) r.d2T = "*";
  if (anyV) r.d1P = "*";
  if (anyk) r.d2P = "*";
  // An empty Source marks stored values, as opposed to an equation number.
  r.Source.clear();
}

// The exact comparison with zero is intended: any stored value at all counts.
bool nonZero(real16 v) { return v != 0; }

// Loops over the selected elements of one class: every index, or like species in increasing order.
template <typename F>
void every(int64 n, F f) {
  // Indexes run from 1 to n inclusive, as in the arrays; a count of zero calls f not at all.
  for (int64 i = 1; i <= n; ++i) f(i);
}
template <typename F>
void increasing(int64 n, F f) {
  // Each unordered pair comes once, with the smaller index first: n = 3 gives (1,2), (1,3), (2,3).
  // Fewer than two species give none.
  for (int64 i = 1; i <= n; ++i)
    for (int64 j = i + 1; j <= n; ++j) f(i, j);
}

// The mask decides element by element; a record whose mask is false is not touched and stays
// cleared. The other fill helpers follow the same rule and differ only in the indexes they visit.
void fill1(const Array1<BaseParam>& base, Array1<ParamInfo>& info, const Array1<bool>& mask, int64 n) {
  every(n, [&](int64 i) {
    if (mask(i)) AssignInfo(&base(i), &info(i), nullptr, nullptr);
  });
}
// (i, j) over every pair of two counts.
void fill2(const Array2<BaseParam>& base, Array2<ParamInfo>& info, const Array2<bool>& mask, int64 n1, int64 n2) {
  // Both indexes run over their full ranges, since the two species are of different types and (i,
  // j) has no mirror image.
  every(n1, [&](int64 i) {
    every(n2, [&](int64 j) {
      if (mask(i, j)) AssignInfo(&base(i, j), &info(i, j), nullptr, nullptr);
    });
  });
}
// i < j of one species type.
void fill2Like(const Array2<BaseParam>& base, Array2<ParamInfo>& info, const Array2<bool>& mask, int64 n) {
  // The diagonal and the elements with i > j are never visited, so their records stay empty
  // although the array is square. A reader must ask for the smaller index first.
  increasing(n, [&](int64 i, int64 j) {
    if (mask(i, j)) AssignInfo(&base(i, j), &info(i, j), nullptr, nullptr);
  });
}
// i < j of one type, every k of another.
void fill3LikeFirst(const Array3<BaseParam>& base, Array3<ParamInfo>& info, const Array3<bool>& mask, int64 n,
                    int64 n3) {
  // The like pair takes the first two indexes: 3 species of the first type and 2 of the other give
  // 3 * 2 = 6 elements.
  increasing(n, [&](int64 i, int64 j) {
    every(n3, [&](int64 k) {
      if (mask(i, j, k)) AssignInfo(&base(i, j, k), &info(i, j, k), nullptr, nullptr);
    });
  });
}
// Every i of one type, j < k of another.
void fill3LikeLast(const Array3<BaseParam>& base, Array3<ParamInfo>& info, const Array3<bool>& mask, int64 n1,
                   int64 n) {
  // The like pair takes the last two indexes here, so the ordering rule applies to j and k while i
  // runs freely.
  every(n1, [&](int64 i) {
    increasing(n, [&](int64 j, int64 k) {
      if (mask(i, j, k)) AssignInfo(&base(i, j, k), &info(i, j, k), nullptr, nullptr);
    });
  });
}

} // namespace

// The two numbers are the case codes for ErrorHandler: the first for a failed allocation, the
// second, 100 higher, for an array that already exists. Each overload has its own pair, and a new
// one also needs its cases in the switch there.
void CreateArray(Array2<ParamInfoBC>& Array, std::string_view Name, int64 Size1, int64 Size2) {
  CreateArray_routines::CreateArrayWith(ErrorHandler, Array, Name, 1000, 1100, Size1, Size2);
}
// The record types and ranks choose the overload, so the calls in CreateInfoArrays look alike
// whatever the array's shape.
void CreateArray(Array1<ParamInfo>& Array, std::string_view Name, int64 Size1) {
  CreateArray_routines::CreateArrayWith(ErrorHandler, Array, Name, 1030, 1130, Size1);
}
void CreateArray(Array2<ParamInfo>& Array, std::string_view Name, int64 Size1, int64 Size2) {
  CreateArray_routines::CreateArrayWith(ErrorHandler, Array, Name, 1040, 1140, Size1, Size2);
}
void CreateArray(Array3<ParamInfo>& Array, std::string_view Name, int64 Size1, int64 Size2, int64 Size3) {
  CreateArray_routines::CreateArrayWith(ErrorHandler, Array, Name, 1050, 1150, Size1, Size2, Size3);
}

// The switch combinations here must stay the same as those in AssignInfoArrays, which indexes
// these arrays without asking whether they exist. A class added to one needs the same condition in
// the other.
void CreateInfoArrays(int64 NC, int64 NA, int64 NN) {
  using Tessel_related::ExtendedBinaryParams;
  using Tessel_related::ExtendedTernaryParams;
  using Tessel_related::IonsPresent;
  using Tessel_related::NeutralsPresent;
  if (IonsPresent) {
    CreateArray(Info_BC_ca, "Info_BC(ca)", NC, NA);
    // Like-species arrays get the full square extent, though AssignInfoArrays fills only i < j;
    // the unused half buys the same indexing as in the Base array.
    CreateArray(Info_Theta_cc, "Info_Theta(cc)", NC, NC);
    CreateArray(Info_Theta_aa, "Info_Theta(aa)", NA, NA);
    CreateArray(Info_Psi_cca, "Info_Psi(cca)", NC, NC, NA);
    CreateArray(Info_Psi_aac, "Info_Psi(aac)", NA, NA, NC);
  }
  if (NeutralsPresent) {
    // The classes of one neutral with itself need a single index, hence the 1-D records.
    CreateArray(Info_Lambda_n2, "Info_Lambda(n2)", NN);
    CreateArray(Info_Lambda_nn, "Info_Lambda(nn)", NN, NN);
    CreateArray(Info_Mu__n3, "Info_Mu_(n3)", NN);
  }
  // Classes that mix ions with neutrals need both switches; a system with only one of the two
  // leaves these arrays unallocated.
  if (IonsPresent && NeutralsPresent) {
    CreateArray(Info_Lambda_nc, "Info_Lambda(nc)", NN, NC);
    CreateArray(Info_Lambda_na, "Info_Lambda(na)", NN, NA);
    CreateArray(Info_Eta_nca, "Info_Eta(nca)", NN, NC, NA);
  }
  // The binary and ternary extensions are switched separately, so either group can exist without
  // the other.
  if (ExtendedBinaryParams && NeutralsPresent) {
    CreateArray(Info_LambdaStar_n2, "Info_LambdaStar(n2)", NN);
  }
  if (ExtendedTernaryParams && NeutralsPresent) {
    CreateArray(Info_Mu_n2n, "Info_Mu(n2n)", NN, NN);
    CreateArray(Info_Mu_nnn, "Info_Mu(nnn)", NN, NN, NN);
  }
  if (ExtendedBinaryParams && IonsPresent && NeutralsPresent) {
    CreateArray(Info_LambdaStar_nc, "Info_LambdaStar(nc)", NN, NC);
    CreateArray(Info_LambdaStar_na, "Info_LambdaStar(na)", NN, NA);
  }
  // In the names, a 2 after a species letter means one index for a repeated species: n2c has the
  // extents (NN, NC), while nnc, with two distinct neutrals, needs (NN, NN, NC).
  if (ExtendedTernaryParams && IonsPresent && NeutralsPresent) {
    CreateArray(Info_Mu_n2c, "Info_Mu(n2c)", NN, NC);
    CreateArray(Info_Mu_nnc, "Info_Mu(nnc)", NN, NN, NC);
    CreateArray(Info_Mu_n2a, "Info_Mu(n2a)", NN, NA);
    CreateArray(Info_Mu_nna, "Info_Mu(nna)", NN, NN, NA);
    CreateArray(Info_Nu_nc2, "Info_Nu(nc2)", NN, NC);
    CreateArray(Info_Nu_ncc, "Info_Nu(ncc)", NN, NC, NC);
    CreateArray(Info_Nu_na2, "Info_Nu(na2)", NN, NA);
    CreateArray(Info_Nu_naa, "Info_Nu(naa)", NN, NA, NA);
  }
}

// The arrays must have been created for the same switches and counts. Within each class the
// all-zero flag is tested first and passes over the whole class; the element masks are read only
// after that.
void AssignInfoArrays(int64 NC, int64 NA, int64 NN) {
  using namespace ParamsBase_routines;
  using namespace ParamArrays_routines;
  using Tessel_related::ExtendedBinaryParams;
  using Tessel_related::ExtendedTernaryParams;
  using Tessel_related::IonsPresent;
  using Tessel_related::NeutralsPresent;
  using Tessel_related::SymmetricalMixTerms;
  if (IonsPresent) {
    // Every pair, whatever its values: the listing decides which to show.
    every(NC, [&](int64 i) {
      // The first two arguments are null, which sends AssignInfo down its BC branch.
      every(NA, [&](int64 j) { AssignInfo(nullptr, nullptr, &BC_ca(i, j), &Info_BC_ca(i, j)); });
    });
    increasing(NC, [&](int64 i, int64 j) {
      // A pair also counts when only its symmetrical mixing term is nonzero, but solely while that
      // term is switched on. Testing the Theta mask alone would leave such a pair without its
      // information texts.
      if (Theta_NonZero_cc(i, j) || (SymmetricalMixTerms && Theta_S_cc_NonZero_cc(i, j)))
        AssignInfo(&Base_Theta_cc(i, j), &Info_Theta_cc(i, j), nullptr, nullptr);
    });
    increasing(NA, [&](int64 i, int64 j) {
      if (Theta_NonZero_aa(i, j) || (SymmetricalMixTerms && Theta_S_aa_NonZero_aa(i, j)))
        AssignInfo(&Base_Theta_aa(i, j), &Info_Theta_aa(i, j), nullptr, nullptr);
    });
    // The two Psi classes have no all-zero test here; their masks alone decide.
    fill3LikeFirst(Base_Psi_cca, Info_Psi_cca, Psi_NonZero_cca, NC, NA);
    fill3LikeFirst(Base_Psi_aac, Info_Psi_aac, Psi_NonZero_aac, NA, NC);
  }
  if (NeutralsPresent) {
    if (!Lambda_AllZero_n2) fill1(Base_Lambda_n2, Info_Lambda_n2, Lambda_NonZero_n2, NN);
    if (!Lambda_AllZero_nn) fill2Like(Base_Lambda_nn, Info_Lambda_nn, Lambda_NonZero_nn, NN);
    if (!Mu_AllZero_n3) fill1(Base_Mu__n3, Info_Mu__n3, Mu_NonZero_n3, NN);
  }
  if (IonsPresent && NeutralsPresent) {
    if (!Lambda_AllZero_nc) fill2(Base_Lambda_nc, Info_Lambda_nc, Lambda_NonZero_nc, NN, NC);
    if (!Lambda_AllZero_na) fill2(Base_Lambda_na, Info_Lambda_na, Lambda_NonZero_na, NN, NA);
    if (!Eta_AllZero_nca) {
      // Three different species types leave no mirrored elements, so the full product is visited:
      // 2 neutrals, 3 cations and 2 anions make 12 elements.
      every(NN, [&](int64 i) {
        every(NC, [&](int64 j) {
          every(NA, [&](int64 k) {
            if (Eta_NonZero_nca(i, j, k)) AssignInfo(&Base_Eta_nca(i, j, k), &Info_Eta_nca(i, j, k), nullptr, nullptr);
          });
        });
      });
    }
  }
  if (ExtendedBinaryParams && NeutralsPresent) {
    if (!LambdaStar_AllZero_n2) fill1(Base_LambdaStar_n2, Info_LambdaStar_n2, LambdaStar_NonZero_n2, NN);
  }
  if (ExtendedTernaryParams && NeutralsPresent) {
    // The mask is read for i < j only, so a pair of neutrals is taken once, not in both orders.
    if (!Mu_AllZero_n2n) fill2Like(Base_Mu_n2n, Info_Mu_n2n, Mu_NonZero_n2n, NN);
    if (!Mu_AllZero_nnn) {
      increasing(NN, [&](int64 i, int64 j) {
        // Starting k at j + 1 extends the order to i < j < k: four neutrals give (1,2,3), (1,2,4),
        // (1,3,4) and (2,3,4). Fewer than three give none.
        for (int64 k = j + 1; k <= NN; ++k)
          if (Mu_NonZero_nnn(i, j, k)) AssignInfo(&Base_Mu_nnn(i, j, k), &Info_Mu_nnn(i, j, k), nullptr, nullptr);
      });
    }
  }
  if (ExtendedBinaryParams && IonsPresent && NeutralsPresent) {
    if (!LambdaStar_AllZero_nc) fill2(Base_LambdaStar_nc, Info_LambdaStar_nc, LambdaStar_NonZero_nc, NN, NC);
    if (!LambdaStar_AllZero_na) fill2(Base_LambdaStar_na, Info_LambdaStar_na, LambdaStar_NonZero_na, NN, NA);
  }
  if (ExtendedTernaryParams && IonsPresent && NeutralsPresent) {
    if (!Mu_AllZero_n2c) fill2(Base_Mu_n2c, Info_Mu_n2c, Mu_NonZero_n2c, NN, NC);
    // The helper must match the place of the like pair: the two neutrals come first in nnc and
    // nna, the two ions last in ncc and naa.
    if (!Mu_AllZero_nnc) fill3LikeFirst(Base_Mu_nnc, Info_Mu_nnc, Mu_NonZero_nnc, NN, NC);
    if (!Mu_AllZero_n2a) fill2(Base_Mu_n2a, Info_Mu_n2a, Mu_NonZero_n2a, NN, NA);
    if (!Mu_AllZero_nna) fill3LikeFirst(Base_Mu_nna, Info_Mu_nna, Mu_NonZero_nna, NN, NA);
    if (!Nu_AllZero_nc2) fill2(Base_Nu_nc2, Info_Nu_nc2, Nu_NonZero_nc2, NN, NC);
    if (!Nu_AllZero_ncc) fill3LikeLast(Base_Nu_ncc, Info_Nu_ncc, Nu_NonZero_ncc, NN, NC);
    if (!Nu_AllZero_na2) fill2(Base_Nu_na2, Info_Nu_na2, Nu_NonZero_na2, NN, NA);
    if (!Nu_AllZero_naa) fill3LikeLast(Base_Nu_naa, Info_Nu_naa, Nu_NonZero_naa, NN, NA);
  }
}

// Null pointers stand for absent arguments. Both pairings are checked before anything is written.
// If both pairs are given, only the BC pair is filled; if neither is, the call does nothing.
void AssignInfo(const BaseParam* General, ParamInfo* Info_General, const BaseParamBC* BC, ParamInfoBC* Info_BC) {
  using FatalStop_routines::iMsgUnit;
  const bool pBC = BC != nullptr, pInfoBC = Info_BC != nullptr;
  // Unequal flags mean that a source has no target or a target no source.
  if (pBC != pInfoBC) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, L1, A, /, 1X, A, L1, A)",
              "Error: arguments BC and Info_BC must either both be", "present, or both be absent. Present(BC) = ", pBC,
              ", and ", "Present(Info_BC) = ", pInfoBC, ". Stop in routine AssignInfo.");
    FatalStop_routines::FatalStop();
  }
  const bool pGen = General != nullptr, pInfoGen = Info_General != nullptr;
  if (pGen != pInfoGen) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, L1, A, /, 1X, A, L1, A)",
              "Error: arguments General and Info_General must either both",
              "be present, or both be absent. Present(General) = ", pGen, ",", "and Present(Info_General) = ",
              pInfoGen, ". Stop in routine AssignInfo.");
    FatalStop_routines::FatalStop();
  }
  if (pBC) {
    // The five terms of a pair share one record, so their tests are merged: if only beta1 has a
    // nonzero L, the whole pair gets the d1T star.
    const ParamsBase_routines::ParamTerms* g[5] = {&BC->beta0, &BC->beta1, &BC->beta2, &BC->C0, &BC->C1};
    bool anyVal = false, anyL = false, anyJ = false, anyV = false, anyk = false;
    for (const ParamsBase_routines::ParamTerms* t : g) {
      anyVal = anyVal || nonZero(t->Val);
      anyL = anyL || nonZero(t->L);
      anyJ = anyJ || nonZero(t->J);
      anyV = anyV || nonZero(t->V);
      anyk = anyk || nonZero(t->k);
    }
    assignTexts(*Info_BC, BC->iEqnRef, BC->iModel, BC->lEqnT, BC->lEqnP, BC->Tref, anyVal, anyL, anyJ, anyV, anyk);
    // The maximum molality is copied whether the pair comes from an equation or from stored
    // values.
    Info_BC->mMax = BC->mMax;
  } else if (pGen) {
    const BaseParam& b = *General;
    assignTexts(*Info_General, b.iEqnRef, b.iModel, b.lEqnT, b.lEqnP, b.Tref, nonZero(b.Val), nonZero(b.L),
                nonZero(b.J), nonZero(b.V), nonZero(b.k));
    // The Sym star does not depend on where the parameter comes from, so it is set here and not in
    // assignTexts, which returns early for an equation.
    if (b.lSym) Info_General->Sym = "*";
  }
}

// The cases only choose the message; all of them, the default included, run on to the stop at the
// end.
void ErrorHandler(int64 iCase, int64 iError, std::string_view Name, const int64* Size1, const int64* Size2,
                  const int64* Size3) {
  using FatalStop_routines::iMsgUnit;
  // Extents that were not passed become 0 so that no null pointer is read; each message prints
  // only those of its own rank.
  const int64 s1 = Size1 ? *Size1 : 0;
  const int64 s2 = Size2 ? *Size2 : 0;
  const int64 s3 = Size3 ? *Size3 : 0;
  const char* tail = "ErrorHandler, called by CreateArray.";
  switch (iCase) {
    // The 2-D arrays of both record types share a message; the array's name tells them apart.
    case 1000:
    case 1040:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, A, A, A, I3, A, I3, A, /, 1X, A)", "Error (iError = ", iError,
                "): unable to allocate 2-D derived type", "array ", Name, " of size (", s1, ",", s2,
                "). Stop in routine", tail);
      break;
    case 1030:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, A, A, A, I3, A, /, 1X, A)", "Error (iError = ", iError,
                "): unable to allocate 1-D derived type", "array ", Name, " of size (", s1, "). Stop in routine", tail);
      break;
    case 1050:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, A, A, A, I3, A, I3, A, I3, A, /, 1X, A)", "Error (iError = ",
                iError, "): unable to allocate 3-D derived type", "array ", Name, " of size (", s1, ",", s2, ",", s3,
                "). Stop in routine", tail);
      break;
    // Codes from 1100 report an array that is already allocated, such as on a second call of
    // CreateInfoArrays.
    case 1100:
    case 1140:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, A, /, 1X, A, I3, A, I3, A, /, 1X, A)", "Error (iError = ", iError,
                "): 2-D derived type array ", Name, "of size (", s1, ",", s2, ") has already been allocated. Stop in",
                "routine ErrorHandler, called by CreateArray.");
      break;
    case 1130:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, A, /, 1X, A, I3, A, /, 1X, A)", "Error (iError = ", iError,
                "): 1-D derived type array ", Name, "of size (", s1, ") has already been allocated. Stop in",
                "routine ErrorHandler, called by CreateArray.");
      break;
    case 1150:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, A, /, 1X, A, I3, A, I3, A, I3, A, /, 1X, A)", "Error (iError = ", iError,
                "): 3-D derived type array ", Name, "of size (", s1, ",", s2, ",", s3, ") has already been allocated.",
                "Stop in routine ErrorHandler, called by CreateArray.");
      break;
    // An unknown code still reports its number, the array name and iError before the run stops.
    default:
      IO::write(iMsgUnit, "(/, 1X, A, I5, A, /, 1X, A, A, A, I4, A, /, 1X, A)", "Error: the value of iCase (", iCase,
                ") is not recognised. (The", "value of Name is ", Name, ", and iError is ", iError, ". Stop in",
                "routine ErrorHandler.");
      break;
  }
  // This call must stay outside the switch and be reached from every case, because the function is
  // declared [[noreturn]].
  FatalStop_routines::FatalStop();
}

} // namespace ParamInfo_routines
