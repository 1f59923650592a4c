// SetParams_routines.cpp
#include "params/SetParams_routines.hpp"

#include <string>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"
#include "params/ParamEquations_routines.hpp"
#include "params/ParamModels_reference.hpp"
#include "species/ParamArrays_routines.hpp"

namespace SetParams_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
namespace PE = ParamEquations_routines;
namespace PA = ParamArrays_routines;
namespace PB = ParamsBase_routines;

namespace {

using Dispatch1 = void (*)(int64, int64, real16, real16, real16&);
using Dispatch2 = void (*)(int64, int64, real16, real16, real16&, real16&);

// The masks mark the terms that the activity model may skip, so the test is for exactly zero;
// a value that is not a number counts as non-zero.
bool NonZero(real16 x) { return !(x == 0); }

// A value that is not finite must not reach the activity model, even where no known limit of
// the equation (CheckUsableTemperature) refuses T first: stop, naming the parameter type, the
// equation and the temperature.
void CheckFinite(real16 x, int64 iParam, int64 iEqnRef, real16 T, std::string_view routine) {
  // isfinite is false for both infinities and for a value that is not a number, so one test covers
  // an overflow as well as an undefined result such as 0/0. A zero passes, as it is an ordinary
  // result of an equation.
  if (isfinite(x)) return;
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, F8.3, A, /, 1X, A, A, A)",
            "Error: the equation (iEqnRef = ", iEqnRef, ") of parameter type ", iParam, " gives",
            "a value that is not a finite number at T =", T, " K. Stop in", "routine ", routine,
            " (module SetParams_routines).");
  // The report goes out first because the run ends here. The callers carry on with the value as
  // usable after this routine, so they rely on FatalStop not returning.
  FatalStop();
}

// Steps 1 to 4 of one element: its equation, else its stored value, else nothing. Returns true
// when the element was written.
bool Evaluate(const BaseParam& rec, int64 iParam, real16 T, real16 P, real16& value, Dispatch1 dispatch,
              std::string_view routine) {
  // An equation number above 0 takes precedence: when a record has both an equation and stored
  // terms, the stored terms are not looked at. The order of the two tests is therefore part of the
  // rule, not a matter of taste.
  if (rec.iEqnRef > 0) {
    dispatch(rec.iEqnRef, iParam, T, P, value);
    CheckFinite(value, iParam, rec.iEqnRef, T, routine);
    return true;
  }
  // Any one of the three flags is enough to take the stored value. When none is set the element is
  // left exactly as it was and the result is false, so a value that was already in the array
  // survives and is still seen by the mask step that follows.
  if (rec.lVal || rec.lParT || rec.lParP) {
    value = Param_FromBase(T, P, rec.Val, rec.L, rec.J, rec.V, rec.k, rec.lVal, rec.lParT, rec.lParP);
    return true;
  }
  return false;
}

// The same for the classes with an alpha of their own.
bool EvaluateWithAlpha(const BaseParam& rec, int64 iParam, real16 T, real16 P, real16& value,
                       real16& alpha, Dispatch2 dispatch, std::string_view routine) {
  // Value and alpha come from one dispatcher call and are checked separately, value first. If both
  // are not finite, the stop is reported for the value; the message itself does not say which of
  // the two it was.
  if (rec.iEqnRef > 0) {
    dispatch(rec.iEqnRef, iParam, T, P, value, alpha);
    CheckFinite(value, iParam, rec.iEqnRef, T, routine);
    CheckFinite(alpha, iParam, rec.iEqnRef, T, routine);
    return true;
  }
  if (rec.lVal || rec.lParT || rec.lParP) {
    value = Param_FromBase(T, P, rec.Val, rec.L, rec.J, rec.V, rec.k, rec.lVal, rec.lParT, rec.lParP);
    // Alpha is taken directly from the record, without Param_FromBase, because it is stored as a
    // single number and has no L, J, V or k terms.
    alpha = rec.alpha;
    return true;
  }
  return false;
}

// Adapter for the cation-anion records, where five coefficients each have their own set of terms
// but share the one group of flags held in the record.
real16 FromTerms(real16 T, real16 P, const PB::ParamTerms& t, const BaseParamBC& rec) {
  return Param_FromBase(T, P, t.Val, t.L, t.J, t.V, t.k, rec.lVal, rec.lParT, rec.lParP);
}

// Step 5 of an element without partners: a non-zero value sets its mask and clears AllZero.
void MarkNonZero(real16 value, bool& mask, bool& AllZero) {
  // A zero leaves mask and AllZero untouched; neither is reset here. Both thus accumulate over a
  // class: with values 0, 0.02, 0 the single non-zero one clears AllZero, and the zero after it
  // does not set it again. Starting states have to be in place before the evaluators run.
  if (!NonZero(value)) return;
  mask = true;
  AllZero = false;
}

// Step 5 of an element with one partner. The partner always follows the evaluated value, zero
// included, so that it never keeps a stale one; a non-zero value sets both masks. Returns whether
// the value is non-zero.
bool CopyToPartner(bool written, real16 value, real16& partner, bool& mask, bool& partnerMask) {
  // Suppose an element and its partner held 0.05 and the equation now gives 0. Written is true, so
  // the partner becomes 0 as well. If nothing was written but the element holds a non-zero value,
  // that value is copied too, which keeps both orders of the pair equal.
  if (written || NonZero(value)) partner = value;
  if (!NonZero(value)) return false;
  mask = true;
  partnerMask = true;
  return true;
}

} // namespace

real16 Param_FromBase(real16 /*T*/, real16 /*P*/, real16 Val, real16 /*L*/, real16 /*J*/, real16 /*V*/,
                      real16 /*k*/, bool /*lVal*/, bool /*lParT*/, bool /*lParP*/) {
  // The unused arguments are unnamed in the signature, so the result depends on Val alone: a
  // stored Val of 0.1 gives 0.1 at any T and P.
  return Val;
}

// Works through every cation-anion pair without a symmetry shortcut, since (c, a) indexes two
// different lists. A pair with neither an equation nor a flag keeps its present array values, yet
// its three masks are still recomputed from them.
void Calc_ca(real16 T, real16 P, Array2<BaseParamBC>& BC, int64 nCat, int64 nAn) {
  for (int64 c = 1; c <= nCat; ++c) {
    for (int64 a = 1; a <= nAn; ++a) {
      const BaseParamBC& rec = BC(c, a);
      real16& beta0 = PA::Beta0_ca(c, a);
      real16& beta1 = PA::Beta1_ca(c, a);
      real16& beta2 = PA::Beta2_ca(c, a);
      real16& C0 = PA::C0_ca(c, a);
      real16& C1 = PA::C1_ca(c, a);
      real16& alpha = PA::Alpha_ca(c, a);
      real16& alpha2 = PA::Alpha2_ca(c, a);
      real16& omega = PA::Omega_ca(c, a);
      if (rec.iEqnRef > 0) {
        // One call fills all eight quantities through references into the arrays, so the results
        // are already stored when the check below looks at them. The check has to finish before
        // the masks are formed.
        PE::CalcEqn_BC_ca(rec.iEqnRef, T, P, beta0, beta1, beta2, C0, C1, alpha, alpha2, omega);
        for (real16 x : {beta0, beta1, beta2, C0, C1, alpha, alpha2, omega})
          CheckFinite(x, 1, rec.iEqnRef, T, "Calc_ca");
      } else if (rec.lParT || rec.lVal || rec.lParP) {
        beta0 = FromTerms(T, P, rec.beta0, rec);
        beta1 = FromTerms(T, P, rec.beta1, rec);
        beta2 = FromTerms(T, P, rec.beta2, rec);
        C0 = FromTerms(T, P, rec.C0, rec);
        C1 = FromTerms(T, P, rec.C1, rec);
        alpha = rec.alpha;
        alpha2 = rec.alpha2;
        omega = rec.omega;
      }
      // Here the masks are assigned, not merely switched on, so a pair whose coefficients have
      // become zero gets false again. Beta2 and C1 are left out of the standard mask because they
      // have masks of their own: beta0 = 0.1 with beta2 = C1 = 0 gives true, false, false. The
      // alphas and omega do not count.
      PA::BC_std_NonZero_ca(c, a) = NonZero(beta0) || NonZero(beta1) || NonZero(C0);
      PA::Beta2_NonZero_ca(c, a) = NonZero(beta2);
      PA::C1_NonZero_ca(c, a) = NonZero(C1);
    }
  }
}

// Visits each unordered pair once and mirrors the result. With three ions these are (1,2), (1,3)
// and (2,3); the diagonal is not touched, and a list of one ion gives no work. Only Base(i, j)
// with i < j is read, so a record stored the other way round would have no effect.
void Calc_cc_aa(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base, Array2<real16>& Theta,
                Array2<bool>& NonZero_, int64 nIon) {
  for (int64 i = 1; i <= nIon; ++i) {
    for (int64 j = i + 1; j <= nIon; ++j) {
      const BaseParam& rec = Base(i, j);
      if (rec.lSym) continue;  // the symmetrical-mixing evaluator owns it
      const bool written = Evaluate(rec, iParam, T, P, Theta(i, j), PE::CalcEqn_theta_psi, "Calc_cc_aa");
      CopyToPartner(written, Theta(i, j), Theta(j, i), NonZero_(i, j), NonZero_(j, i));
    }
  }
}

// Counterpart of Calc_cc_aa that also delivers an alpha and an AllZero flag. It walks the same i <
// j pairs of the Base array.
void Calc_cc_aa_S(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base, Array2<real16>& Theta,
                  Array2<real16>& Alpha, Array2<bool>& NonZero_, bool& AllZero, int64 nIon) {
  for (int64 i = 1; i <= nIon; ++i) {
    for (int64 j = i + 1; j <= nIon; ++j) {
      const BaseParam& rec = Base(i, j);
      // This is the exact complement of the lSym test in Calc_cc_aa, so each pair is handled by
      // one of the two evaluators and not by both. Changing one test without the other would leave
      // pairs out or evaluate them twice.
      if (!rec.lSym) continue;
      const bool written = EvaluateWithAlpha(rec, iParam, T, P, Theta(i, j), Alpha(i, j),
                                             PE::CalcEqn_theta_S, "Calc_cc_aa_S");
      // CopyToPartner mirrors one value only, so alpha is mirrored here under the same condition.
      // Otherwise (j, i) could combine the new value with an old alpha.
      if (written || NonZero(Theta(i, j))) Alpha(j, i) = Alpha(i, j);
      if (CopyToPartner(written, Theta(i, j), Theta(j, i), NonZero_(i, j), NonZero_(j, i))) AllZero = false;
    }
  }
}

// The first two indices belong to the sign that occurs twice, the third to the opposite sign. With
// three cations and two anions the cca case evaluates 3 x 2 = 6 elements and fills 12. There is no
// AllZero flag for these classes, so the result of CopyToPartner is not used.
void Calc_cca_aac(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Psi,
                  Array3<bool>& NonZero_, int64 nDoubled, int64 nOther) {
  for (int64 i = 1; i <= nDoubled; ++i) {
    for (int64 j = i + 1; j <= nDoubled; ++j) {
      for (int64 k = 1; k <= nOther; ++k) {
        const bool written =
            Evaluate(Base(i, j, k), iParam, T, P, Psi(i, j, k), PE::CalcEqn_theta_psi, "Calc_cca_aac");
        CopyToPartner(written, Psi(i, j, k), Psi(j, i, k), NonZero_(i, j, k), NonZero_(j, i, k));
      }
    }
  }
}

// The three indices come from three different lists, so no element has a partner. The result of
// Evaluate can be ignored because the mask step looks at the array element itself, whether it was
// just written or kept from before.
void Calc_nca(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Eta,
              Array3<bool>& NonZero_, bool& AllZero, int64 nNeut, int64 nCat, int64 nAn) {
  for (int64 a = 1; a <= nAn; ++a) {
    for (int64 c = 1; c <= nCat; ++c) {
      for (int64 n = 1; n <= nNeut; ++n) {
        Evaluate(Base(n, c, a), iParam, T, P, Eta(n, c, a), PE::CalcEqn_lambda_ni_eta_nca, "Calc_nca");
        MarkNonZero(Eta(n, c, a), NonZero_(n, c, a), AllZero);
      }
    }
  }
}

void Calc_nn_n2n(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base, Array2<real16>& Value,
                 Array2<bool>& NonZero_, bool& AllZero, std::string_view Name, int64 nNeut) {
  const std::string_view name = Strings_routines::trimmed(Name);
  // Left without a value until the name has been recognised. The loops below read it, so an
  // unrecognised name must not get past the stop.
  bool symmetric;
  if (name == "lambda_nn") {
    symmetric = true;
  } else if (name == "mu_n2n") {
    symmetric = false;
  } else {
    IO::write(iMsgUnit, "(/, 1X, A, A, A, A, A, /, 1X, A, /, 1X, A)", "Error: the value of argument Name (",
              "\"", name, "\"", ") is not", "recognised (it should be either \"lambda_nn\" or \"mu_n2n\").",
              "Stop in routine Calc_nn_n2n (module SetParams_routines).");
    FatalStop();
  }
  for (int64 i = 1; i <= nNeut; ++i) {
    // mu_n2n (i, j) and (j, i) are different parameters (mu of i, i, j and of i, j, j), both of
    // which the parameter file can give, so every pair of different neutrals is evaluated.
    for (int64 j = symmetric ? i + 1 : 1; j <= nNeut; ++j) {
      // Only mu_n2n can meet j == i, because the lambda_nn loop starts at i + 1. A neutral paired
      // with itself is a class of its own, handled by Calc_n2_n3. With three neutrals lambda_nn
      // evaluates 3 pairs and mu_n2n evaluates 6.
      if (j == i) continue;
      const bool written =
          Evaluate(Base(i, j), iParam, T, P, Value(i, j), PE::CalcEqn_lambda_mu_all_n, "Calc_nn_n2n");
      if (symmetric) {
        if (CopyToPartner(written, Value(i, j), Value(j, i), NonZero_(i, j), NonZero_(j, i))) AllZero = false;
      } else {
        MarkNonZero(Value(i, j), NonZero_(i, j), AllZero);
      }
    }
  }
}

// One index and no partner, so each species stands alone. The same code serves types 6 and 7,
// which share a dispatcher and differ only in iParam and in the arrays passed.
void Calc_n2_n3(int64 iParam, real16 T, real16 P, Array1<BaseParam>& Base, Array1<real16>& Value,
                Array1<bool>& NonZero_, bool& AllZero, int64 nNeut) {
  for (int64 n = 1; n <= nNeut; ++n) {
    Evaluate(Base(n), iParam, T, P, Value(n), PE::CalcEqn_lambda_mu_all_n, "Calc_n2_n3");
    MarkNonZero(Value(n), NonZero_(n), AllZero);
  }
}

namespace {
// The dispatcher of a neutral-ion class.
Dispatch1 NiDispatcher(int64 iParam) {
  // Types 9 and 10 share a dispatcher with eta_nca. The range 17 to 20 also covers 18 and 20,
  // although Calc_nni names that same dispatcher itself. Everything else falls through to the last
  // line, which serves types 21 and 23; a new neutral-ion type needs its own test before it.
  if (iParam == 9 || iParam == 10) return PE::CalcEqn_lambda_ni_eta_nca;
  if (iParam >= 17 && iParam <= 20) return PE::CalcEqn_mu_n2i_nni;
  return PE::CalcEqn_nu_ni2_nii;
}
} // namespace

void Calc_ni(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base, Array2<real16>& Value,
             Array2<bool>& NonZero_, bool& AllZero, int64 nNeut, int64 nIon) {
  // The choice depends on iParam alone, which is fixed for the whole call, so it is made once
  // before the loops.
  const Dispatch1 dispatch = NiDispatcher(iParam);
  for (int64 n = 1; n <= nNeut; ++n) {
    for (int64 i = 1; i <= nIon; ++i) {
      Evaluate(Base(n, i), iParam, T, P, Value(n, i), dispatch, "Calc_ni");
      MarkNonZero(Value(n, i), NonZero_(n, i), AllZero);
    }
  }
}

// Exchanging the two neutrals does not change the parameter, hence i < j and a mirrored element
// with the same ion k. Two equal neutrals are not visited; they belong to the n2c and n2a classes
// of Calc_ni.
void Calc_nni(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Value,
              Array3<bool>& NonZero_, bool& AllZero, int64 nNeut, int64 nIon) {
  for (int64 i = 1; i <= nNeut; ++i) {
    for (int64 j = i + 1; j <= nNeut; ++j) {
      for (int64 k = 1; k <= nIon; ++k) {
        const bool written =
            Evaluate(Base(i, j, k), iParam, T, P, Value(i, j, k), PE::CalcEqn_mu_n2i_nni, "Calc_nni");
        if (CopyToPartner(written, Value(i, j, k), Value(j, i, k), NonZero_(i, j, k), NonZero_(j, i, k)))
          AllZero = false;
      }
    }
  }
}

// Each set of three different neutrals is evaluated once. Four neutrals give 4 sets and so 24
// filled elements; with fewer than three neutrals the loops do nothing and AllZero stays as it is.
void Calc_nnn(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Value,
              Array3<bool>& NonZero_, bool& AllZero, int64 nNeut) {
  for (int64 i = 1; i <= nNeut; ++i) {
    for (int64 j = i + 1; j <= nNeut; ++j) {
      for (int64 k = j + 1; k <= nNeut; ++k) {
        // A local that starts at zero, unlike the other evaluators, which work on the array
        // element. An earlier array value therefore plays no part in the test below.
        real16 w = 0;
        const bool written = Evaluate(Base(i, j, k), iParam, T, P, w, PE::CalcEqn_lambda_mu_all_n, "Calc_nnn");
        // Since w is still 0 when nothing was written, this skips exactly the records without a
        // source. A zero that was written goes on, so that it replaces older values in all six
        // orders while the masks are left alone.
        if (!written && !NonZero(w)) continue;
        Value(i, j, k) = w;
        Value(i, k, j) = w;
        Value(j, i, k) = w;
        Value(k, i, j) = w;
        Value(j, k, i) = w;
        Value(k, j, i) = w;
        if (NonZero(w)) {
          NonZero_(i, j, k) = true;
          NonZero_(i, k, j) = true;
          NonZero_(j, i, k) = true;
          NonZero_(k, i, j) = true;
          NonZero_(j, k, i) = true;
          NonZero_(k, j, i) = true;
          AllZero = false;
        }
      }
    }
  }
}

// The symmetry lies in the last two indices here, so the partner is (i, k, j), whereas Calc_nni
// swaps the first two. The neutral index runs over the full list, and a single ion gives no pair.
void Calc_nii(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Value,
              Array3<bool>& NonZero_, bool& AllZero, int64 nNeut, int64 nIon) {
  for (int64 i = 1; i <= nNeut; ++i) {
    for (int64 j = 1; j <= nIon; ++j) {
      for (int64 k = j + 1; k <= nIon; ++k) {
        const bool written =
            Evaluate(Base(i, j, k), iParam, T, P, Value(i, j, k), PE::CalcEqn_nu_ni2_nii, "Calc_nii");
        if (CopyToPartner(written, Value(i, j, k), Value(i, k, j), NonZero_(i, j, k), NonZero_(i, k, j)))
          AllZero = false;
      }
    }
  }
}

void Calc_lambdaStar_ni(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base,
                        Array2<real16>& Value, Array2<real16>& Alpha, Array2<bool>& NonZero_,
                        bool& AllZero, int64 nNeut, int64 nIon) {
  for (int64 n = 1; n <= nNeut; ++n) {
    for (int64 i = 1; i <= nIon; ++i) {
      // Value and alpha are written to the same position of two parallel arrays. Only the value
      // decides the mask; a non-zero alpha beside a zero value leaves it unset.
      EvaluateWithAlpha(Base(n, i), iParam, T, P, Value(n, i), Alpha(n, i), PE::CalcEqn_lambdaStar_all,
                        "Calc_lambdaStar_ni");
      MarkNonZero(Value(n, i), NonZero_(n, i), AllZero);
    }
  }
}

void Calc_lambdaStar_n2(int64 iParam, real16 T, real16 P, Array1<BaseParam>& Base,
                        Array1<real16>& Value, Array1<real16>& Alpha, Array1<bool>& NonZero_,
                        bool& AllZero, int64 nNeut) {
  for (int64 n = 1; n <= nNeut; ++n) {
    EvaluateWithAlpha(Base(n), iParam, T, P, Value(n), Alpha(n), PE::CalcEqn_lambdaStar_all,
                      "Calc_lambdaStar_n2");
    MarkNonZero(Value(n), NonZero_(n), AllZero);
  }
}

const PE::LowTLimit* LimitingEquation(int64& iModel) {
  using namespace Tessel_related;
  const PE::LowTLimit* worst = nullptr;
  iModel = 0;
  const auto consider = [&](const PE::LowTLimit* l, int64 model) {
    // A missing limit is skipped, and a later one wins only when its temperature is strictly
    // higher. For limits of 240, 260 and 260 K the first of the two at 260 K is kept, so at a tie
    // a cation-anion equation is reported rather than the Debye-Hueckel code, which comes last.
    if (l == nullptr || (worst != nullptr && !(l->Tusable > worst->Tusable))) return;
    worst = l;
    iModel = model;
  };
  // Only cation-anion equations have such limits; a record names its equation only when the
  // system uses it, and iModel is 0 for one named in the master file.
  if (IonsPresent)
    for (int64 c = 1; c <= NC; ++c)
      for (int64 a = 1; a <= NA; ++a) {
        const BaseParamBC& rec = PB::BC_ca(c, a);
        // Pairs whose values come from the parameter file have no equation number and set no
        // limit.
        if (rec.iEqnRef <= 0) continue;
        const int64 model = rec.iModel > 0 ? rec.iModel : ParamModels_reference::findModel(1, rec.iEqnRef);
        consider(PE::LowTLimitOf(1, rec.iEqnRef), model);
      }
  // The Debye-Hueckel code is considered even when no ions are present. Its parameter type is
  // passed as 0, which CheckUsableTemperature uses to choose the wording.
  consider(PE::LowTLimitOf(0, iDH), ParamModels_reference::iCurrentModel);
  // Reduces every other outcome to 0, for example the -99 of findModel or a run code of 0 or
  // below, so that the caller needs to test for one value only.
  if (iModel < 1 || iModel > 4) iModel = 0;
  return worst;
}

void CheckUsableTemperature(real16 T) {
  int64 iModel = 0;
  const PE::LowTLimit* l = LimitingEquation(iModel);
  // The limit itself is still usable: with Tusable = 250 a temperature of 250 passes and 249.9
  // stops the run.
  if (l == nullptr || !(T < l->Tusable)) return;
  std::string equation = l->iParam == 0 ? "the Debye-Huckel equation (code " + std::to_string(l->iEqnRef) + ")"
                                        : "cation-anion equation " + std::to_string(l->iEqnRef) + " (" +
                                              std::string(l->Interaction) + ")";
  if (iModel > 0) equation += " of model " + std::to_string(iModel);
  IO::write(iMsgUnit, "(/, 1X, A, F8.3, A, /, 1X, 3A, /, 1X, 3A, /, 1X, A, F6.2, A, /, 1X, A)",
            "Error: the temperature of", T, " K is outside the usable", "range of ", equation, ",",
            "which holds ", l->Term, ". The current system can be used", "from ", l->Tusable,
            " K upwards only. Stop in routine SetParams", "(module SetParams_routines).");
  FatalStop();
}

void SetParams(real16 T, real16 P) {
  using namespace Tessel_related;
  // Before any equation is evaluated, so that a pole never reaches the arrays.
  CheckUsableTemperature(T);
  // The switches keep each group to the classes whose species lists exist. The integers are the
  // parameter types, and each must stay paired with the Base, value and mask arrays of its own
  // class, since the evaluators cannot tell a mismatch.
  if (IonsPresent) {
    Calc_ca(T, P, PB::BC_ca, NC, NA);
    Calc_cc_aa(2, T, P, PB::Base_Theta_cc, PA::Theta_cc, PA::Theta_NonZero_cc, NC);
    Calc_cc_aa(4, T, P, PB::Base_Theta_aa, PA::Theta_aa, PA::Theta_NonZero_aa, NA);
    // Pairs with lSym set are evaluated under this switch only; Calc_cc_aa passes over them
    // whether it is on or off.
    if (SymmetricalMixTerms) {
      Calc_cc_aa_S(2, T, P, PB::Base_Theta_cc, PA::Theta_cc, PA::Alpha_cc, PA::Theta_S_cc_NonZero_cc,
                   PA::Theta_S_cc_AllZero_cc, NC);
      Calc_cc_aa_S(4, T, P, PB::Base_Theta_aa, PA::Theta_aa, PA::Alpha_aa, PA::Theta_S_aa_NonZero_aa,
                   PA::Theta_S_aa_AllZero_aa, NA);
    }
    Calc_cca_aac(3, T, P, PB::Base_Psi_cca, PA::Psi_cca, PA::Psi_NonZero_cca, NC, NA);
    Calc_cca_aac(5, T, P, PB::Base_Psi_aac, PA::Psi_aac, PA::Psi_NonZero_aac, NA, NC);
  }
  if (NeutralsPresent) {
    Calc_n2_n3(6, T, P, PB::Base_Lambda_n2, PA::Lambda_n2, PA::Lambda_NonZero_n2, PA::Lambda_AllZero_n2, NN);
    Calc_n2_n3(7, T, P, PB::Base_Mu__n3, PA::Mu__n3, PA::Mu_NonZero_n3, PA::Mu_AllZero_n3, NN);
    Calc_nn_n2n(8, T, P, PB::Base_Lambda_nn, PA::Lambda_nn, PA::Lambda_NonZero_nn, PA::Lambda_AllZero_nn,
                "lambda_nn", NN);
  }
  if (IonsPresent && NeutralsPresent) {
    Calc_ni(9, T, P, PB::Base_Lambda_nc, PA::Lambda_nc, PA::Lambda_NonZero_nc, PA::Lambda_AllZero_nc, NN, NC);
    Calc_ni(10, T, P, PB::Base_Lambda_na, PA::Lambda_na, PA::Lambda_NonZero_na, PA::Lambda_AllZero_na, NN, NA);
    Calc_nca(11, T, P, PB::Base_Eta_nca, PA::Eta_nca, PA::Eta_NonZero_nca, PA::Eta_AllZero_nca, NN, NC, NA);
  }
  if (ExtendedBinaryParams && NeutralsPresent) {
    Calc_lambdaStar_n2(14, T, P, PB::Base_LambdaStar_n2, PA::LambdaStar_n2, PA::Alpha_n2,
                       PA::LambdaStar_NonZero_n2, PA::LambdaStar_AllZero_n2, NN);
  }
  if (ExtendedTernaryParams && NeutralsPresent) {
    Calc_nn_n2n(15, T, P, PB::Base_Mu_n2n, PA::Mu_n2n, PA::Mu_NonZero_n2n, PA::Mu_AllZero_n2n, "mu_n2n", NN);
    Calc_nnn(16, T, P, PB::Base_Mu_nnn, PA::Mu_nnn, PA::Mu_NonZero_nnn, PA::Mu_AllZero_nnn, NN);
  }
  if (ExtendedBinaryParams && IonsPresent && NeutralsPresent) {
    Calc_lambdaStar_ni(12, T, P, PB::Base_LambdaStar_nc, PA::LambdaStar_nc, PA::Alpha_nc,
                       PA::LambdaStar_NonZero_nc, PA::LambdaStar_AllZero_nc, NN, NC);
    Calc_lambdaStar_ni(13, T, P, PB::Base_LambdaStar_na, PA::LambdaStar_na, PA::Alpha_na,
                       PA::LambdaStar_NonZero_na, PA::LambdaStar_AllZero_na, NN, NA);
  }
  // The mixed ternary classes need all three switches. A neutral taken twice or an ion taken twice
  // goes through Calc_ni with two indices, while two different neutrals or two different ions need
  // the three-index evaluators.
  if (ExtendedTernaryParams && IonsPresent && NeutralsPresent) {
    Calc_ni(17, T, P, PB::Base_Mu_n2c, PA::Mu_n2c, PA::Mu_NonZero_n2c, PA::Mu_AllZero_n2c, NN, NC);
    Calc_nni(18, T, P, PB::Base_Mu_nnc, PA::Mu_nnc, PA::Mu_NonZero_nnc, PA::Mu_AllZero_nnc, NN, NC);
    Calc_ni(19, T, P, PB::Base_Mu_n2a, PA::Mu_n2a, PA::Mu_NonZero_n2a, PA::Mu_AllZero_n2a, NN, NA);
    Calc_nni(20, T, P, PB::Base_Mu_nna, PA::Mu_nna, PA::Mu_NonZero_nna, PA::Mu_AllZero_nna, NN, NA);
    Calc_ni(21, T, P, PB::Base_Nu_nc2, PA::Nu_nc2, PA::Nu_NonZero_nc2, PA::Nu_AllZero_nc2, NN, NC);
    Calc_nii(22, T, P, PB::Base_Nu_ncc, PA::Nu_ncc, PA::Nu_NonZero_ncc, PA::Nu_AllZero_ncc, NN, NC);
    Calc_ni(23, T, P, PB::Base_Nu_na2, PA::Nu_na2, PA::Nu_NonZero_na2, PA::Nu_AllZero_na2, NN, NA);
    Calc_nii(24, T, P, PB::Base_Nu_naa, PA::Nu_naa, PA::Nu_NonZero_naa, PA::Nu_AllZero_naa, NN, NA);
  }
}

} // namespace SetParams_routines
