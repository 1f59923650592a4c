// ActCoeffCalcs_routines.cpp
#include "activity/ActCoeffCalcs_routines.hpp"

#include <string>
#include <string_view>

#include "activity/ActCoeffs_routines.hpp"
#include "activity/DHConstant_routines.hpp"
#include "activity/Tessel_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"
#include "params/SetParams_routines.hpp"
#include "params/Tessel_diagnostics.hpp"
#include "species/ParamArrays_routines.hpp"

namespace ActCoeffCalcs_routines {

using namespace Tessel_related;
using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

namespace {

//! A change of temperature or pressure greater than this counts [K, atm].
constexpr real16 TPChangeTol = 0x1p-56Q;

// Tests the species counts and the two presence flags against each other, reading them from
// Tessel_related; a failed test writes its own message and calls FatalStop. PrepareModel runs it
// before the argument lengths are checked, because NC, NA and NN are the minimum lengths used
// there.
void SpeciesNumbersChecks() {
  struct Count {
    const char* word;
    const char* name;
    const char* limitName;
    int64 n, limit;
  };
  // The values are copied here at the time of the call, and the names serve the message only. The
  // bounds come first so that the later tests can treat the counts as non-negative.
  const Count counts[3] = {{"cations", "NC", "NCmax", NC, NCmax},
                           {"anions", "NA", "NAmax", NA, NAmax},
                           {"neutrals", "NN", "NNmax", NN, NNmax}};
  // Zero and the limit itself are both accepted: with NCmax = 10, NC = 0 and NC = 10 pass, while
  // -1 and 11 stop the run.
  for (const Count& c : counts)
    if (c.n < 0 || c.n > c.limit) {
      IO::write(iMsgUnit, "(/, 1X, A, A, A, A, A, /, 1X, A, I4, A, /, 1X, I4, A, A, A, /, 1X, A)",
                "Error - the number of ", c.word, " in the system (", c.name, ") is equal", "to ", c.n,
                ", which is outside the permitted bounds of zero to", c.limit, " (", c.limitName,
                ", an internal parameter). Stop in routine", "SpeciesNumbersChecks (module ActCoeffCalcs_routines).");
      FatalStop();
    }
  // A single zero count is normal, for instance NN = 0 for a pure electrolyte; only all three
  // together are refused.
  if (NC == 0 && NA == 0 && NN == 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error - the numbers of cations, anions, and neutral solutes",
              "present (NC, NA, and NN) are all zero. This should not",
              "occur. Stop in routine SpeciesNumbersChecks (module", "ActCoeffCalcs_routines).");
    FatalStop();
  }
  if (!IonsPresent && !NeutralsPresent) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)", "Error - the logical variables IonsPresent and",
              "NeutralsPresent are both false. This should not occur",
              "(solutes must be present). Stop in routine SpeciesNumbersChecks", "(module ActCoeffCalcs_routines).");
    FatalStop();
  }
  // Ions must come with both signs of charge. NC = 2 with NA = 0 stops here, while NC = NA = 0
  // passes as a system of neutrals only.
  if ((NC == 0 && NA > 0) || (NA == 0 && NC > 0)) {
    IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, A, I4, A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error - the number of cations (NC) is ", NC, ", and the", "number of anions present (NA) is ", NA,
              ". If the system", "contains ions then both charge types must be present. Stop",
              "in routine SpeciesNumbersChecks (module", "ActCoeffCalcs_routines).");
    FatalStop();
  }
  // From here each presence flag is compared with its counts in both directions, since other
  // routines may branch on the flag and loop over the count. A true flag needs species behind it,
  // and species need a true flag.
  if (IonsPresent && NC == 0 && NA == 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error - the logical variable IonsPresent is true but both",
              "NC (the number of cations) and NA (the number of anions)",
              "are zero. Stop in routine SpeciesNumbersChecks (module", "ActCoeffCalcs_routines).");
    FatalStop();
  }
  // The test above has already refused one charge type without the other, so requiring both counts
  // to be positive covers every system with ions that gets this far.
  if (NC > 0 && NA > 0 && !IonsPresent) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I4, A, /, 1X, A, I4, A, /, 1X, A)",
              "Error - the logical variable IonsPresent is false but", "NC (the number of cations) is ", NC,
              ", and NA (the number of", "anions) is", NA, ". Stop in routine SpeciesNumbersChecks",
              "(module ActCoeffCalcs_routines).");
    FatalStop();
  }
  if (NeutralsPresent && NN == 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A)", "Error - the logical variable NeutralsPresent is true but",
              "NN (the number of neutral solutes) is zero. Stop in routine",
              "SpeciesNumbersChecks (module ActCoeffCalcs_routines).");
    FatalStop();
  }
  if (NN > 0 && !NeutralsPresent) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I4, A, /, 1X, A)",
              "Error - the logical variable NeutralsPresent is false but", "NN (the number of neutrals) is ", NN,
              ". Stop in routine", "SpeciesNumbersChecks (module ActCoeffCalcs_routines).");
    FatalStop();
  }
}

// Accepts an array longer than needed and stops only for a shorter one: with NC = 3, lengths 3 and
// 5 pass and 2 does not. A minimum of zero is met by an empty array, so a system without neutrals
// can pass empty neutral arrays.
void SizeCheck(const char* name, int64 length, const char* minName, int64 minimum) {
  if (length >= minimum) return;
  IO::write(iMsgUnit, "(/, 1X, A, A, A, I4, A, /, 1X, A, A, A, I4, A, /, 1X, A, /, 1X, A)", "Error - argument ", name,
            ", of size ", length, ", must have a size", "greater than or equal to internal parameter ", minName, " (",
            minimum, ").", "Stop in routine ArgumentSizeChecks (module", "ActCoeffCalcs_routines).");
  FatalStop();
}

// Checks where the Pitzer parameters come from. For "file" and "model" the name alone is tested,
// because PrepareModel creates and fills the arrays afterwards. For "user" nothing is filled
// later, so the arrays and Aphi must be in place before the first call. The comparison is exact,
// including case, on the name with its padding trimmed.
void CalcSourceChecks(std::string_view Source) {
  if (Source != "file" && Source != "model" && Source != "user") {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, A, A, A, /, 1X, A, /, 1X, A)",
              "Error: the flag CalcSource%Params(1) (indicating the source",
              "of the Pitzer parameters for these calculations) is not",
              "recognised or has not been assigned. Its value is ", "\"", Source, "\".",
              "Stop in routine CalcSourceChecks (module", "ActCoeffCalcs_routines).");
    FatalStop();
  }
  if (Source != "user") return;
  if (!IonsPresent && !NeutralsPresent) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, A, A, /, 1X, A)",
              "Error: the flags IonsPresent and NeutralsPresent are both",
              ".FALSE. and may not have been assigned (the source of the", "Pitzer parameters is set to ", Source,
              "). Stop in routine", "CalcSourceChecks (module ActCoeffCalcs_routines).");
    FatalStop();
  }
  const char* kinds[2] = {"ions", "neutrals"};
  const char* flags[2] = {"IonsPresent", "NeutralsPresent"};
  // One array stands for each family: Beta0_ca for the ions and Lambda_n2 for the neutrals. Only
  // the allocation is tested, not the values, and a family whose flag is false is not looked at.
  const bool missing[2] = {IonsPresent && !ParamArrays_routines::Beta0_ca.allocated(),
                           NeutralsPresent && !ParamArrays_routines::Lambda_n2.allocated()};
  for (int k = 0; k < 2; ++k)
    if (missing[k]) {
      IO::write(iMsgUnit, "(/, 1X, A, A, A, /, 1X, A, /, 1X, A, A, A, /, 1X, A, A, A, /, 1X, A)", "Error: the flag ",
                flags[k], " is set to .TRUE. but the", "parameter arrays for the base set of Pitzer parameters",
                "for ", kinds[k], " have not been allocated (the source of the", "parameters is set to ", Source,
                "). Stop in routine", "CalcSourceChecks (module ActCoeffCalcs_routines).");
      FatalStop();
    }
  // A value of zero or below is taken to mean that Aphi was not assigned. PrepareModel calls
  // AphiCalc for the other two sources only, so a "user" caller has to set it.
  if (DHConstant_routines::Aphi <= 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, A, A, /, 1X, A)",
              "Error: the value of the Debye-Huckel constant has not yet",
              "been assigned (the source of the Pitzer parameters is set", "to ", Source,
              "). Stop in routine CalcSourceChecks (module", "ActCoeffCalcs_routines).");
    FatalStop();
  }
}

// Only the value 1 selects a species; any other value counts as not selected. The scan covers the
// first n elements, so surplus elements of a longer array have no effect, and n = 0 gives false
// without reading the array.
bool AnySelected(const Array1<int64>& sel, int64 n) {
  for (int64 i = 1; i <= n; ++i)
    if (sel(i) == 1) return true;
  return false;
}

//! The checks of the first call, and the parameters and Aphi at T and P when they moved.
template <typename Num>
void PrepareModel(const real16& T, const real16& P, const Array1<Num>& mCat, const Array1<Num>& mAn,
                  const Array1<Num>& mNeut, const Array1<Num>& lnCatActArray, const Array1<Num>& lnAnActArray,
                  const Array1<Num>& lnNeutActArray, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                  const Array1<int64>& iNeutArray, const Array1<int64>& iUserActCoeffs,
                  const Array1<real16>& UserActCoeffs, bool& lTChanged, bool& lPChanged) {
  const std::string_view Source = Strings_routines::trimmed(CalcSource.Params(1));
  // The checks and the one-time allocations run once for the whole program, whichever overload is
  // called first, because the flag is shared. Lengths are therefore not tested again on later
  // calls, and callers must keep their arrays at least this long.
  if (lFirstActCoeffs) {
    SpeciesNumbersChecks();
    SizeCheck("mCat", mCat.extent(), "NC", NC);
    SizeCheck("mAn", mAn.extent(), "NA", NA);
    SizeCheck("mNeut", mNeut.extent(), "NN", NN);
    SizeCheck("lnCatActArray", lnCatActArray.extent(), "NC", NC);
    SizeCheck("lnAnActArray", lnAnActArray.extent(), "NA", NA);
    SizeCheck("lnNeutActArray", lnNeutActArray.extent(), "NN", NN);
    SizeCheck("iCatArray", iCatArray.extent(), "NC", NC);
    SizeCheck("iAnArray", iAnArray.extent(), "NA", NA);
    SizeCheck("iNeutArray", iNeutArray.extent(), "NN", NN);
    SizeCheck("iUserActCoeffs", iUserActCoeffs.extent(), "minSizeiUserActCoeffs", minSizeiUserActCoeffs);
    SizeCheck("UserActCoeffs", UserActCoeffs.extent(), "minSizeUserActCoeffs", minSizeUserActCoeffs);
    CalcSourceChecks(Source);
    // These arrays are handed to the core and to the property routines on later calls too, so they
    // must exist before PrepareModel returns for the first time.
    for (Array1<int64>* a : {&iUserCore, &iUserCation, &iUserAnion, &iUserNeutral, &iUserOsmCoeff, &iUserGex})
      a->allocate(10);
    for (Array1<real16>* a : {&UserCore, &UserCation, &UserAnion, &UserNeutral, &UserOsmCoeff, &UserGex})
      a->allocate(10);
  }

  // Both comparisons are with the preceding call of any overload. Told and Pold start at -99, so a
  // first call at T = 298.15 sees a difference of 397.15 and counts as a change, which makes the
  // parameters get set without a special case. A call that repeats T and P exactly skips that
  // work.
  lTChanged = abs(T - Told) > TPChangeTol;
  lPChanged = abs(P - Pold) > TPChangeTol;
  // The new values are stored at once, so a change is reported to one call only. That call has to
  // pass lTChanged and lPChanged on to the core, as a later call at the same T and P will not see
  // them.
  Told = T;
  Pold = P;

  // With the source "user" this block is skipped: parameters and Aphi stay as the caller set them,
  // even when T or P moved, and the caller has to update them.
  if (Source == "file" || Source == "model") {
    // The arrays are sized by the species counts and must exist before SetParams fills them. They
    // are created once, so NC, NA and NN must not grow after the first call.
    if (lFirstActCoeffs) ParamArrays_routines::CreateParamArrays(NC, NA, NN);
    if (lTChanged || lPChanged) {
      SetParams_routines::SetParams(T, P);
      DHConstant_routines::AphiCalc(T, P);
      if (DiagnosticFlags_routines::lPrintParams) Tessel_diagnostics::PrintParamValues(T, P);
      // The double core works on copies of the parameters. Clearing this flag makes the next
      // double call run CopyInputs; without it that call would go on with values of the old T and
      // P.
      Tessel_routines::lInputsCopied = false;
    }
  }
  // Cleared last, because the creation of the parameter arrays above still depends on it.
  lFirstActCoeffs = false;
}

} // namespace

namespace {

//! CalcActCoeffs; with lReuse the core's state is kept where it is that of this composition.
void calcActCoeffs(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                   const Array1<real16>& mNeut, Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
                   Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
                   const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                   const int64& iCalcOsm, const int64& iCalcAw, const int64& iCalcGex,
                   const Array1<int64>& iUserActCoeffs, const Array1<real16>& UserActCoeffs, bool lReuse) {
  bool lTChanged = false, lPChanged = false;
  // This has to come first: it validates the arrays that the selection scans below read, and it
  // brings the parameters up to date before the core uses them.
  PrepareModel(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, iCatArray, iAnArray, iNeutArray,
               iUserActCoeffs, UserActCoeffs, lTChanged, lPChanged);

  const bool lCalcCat = AnySelected(iCatArray, NC);
  const bool lCalcAn = AnySelected(iAnArray, NA);
  const bool lCalcNeut = AnySelected(iNeutArray, NN);
  // The osmotic coefficient and ln(water activity) come from the same routine, so a request for
  // either one is enough to call it.
  const bool lOsm = iCalcOsm == 1 || iCalcAw == 1;
  // The five flags are set anew on every call, since lCoreControl is shared and would otherwise
  // carry the selection of an earlier call. They must be set before CoreHolds or CalcPitzerCore
  // receives them.
  lCoreControl(1) = lTChanged;
  lCoreControl(2) = lPChanged;
  lCoreControl(3) = lCalcCat;
  lCoreControl(4) = lCalcAn;
  lCoreControl(5) = lCalcNeut;

  // The listing of the sums and totals comes with an evaluation of the core only.
  if (lReuse && !lTChanged && !lPChanged && !DiagnosticFlags_routines::lPrintSumsTotals &&
      Tessel_routines::CoreHolds(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray, lCoreControl))
    ++nCoreReuses;
  else
    Tessel_routines::CalcPitzerCore(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray, lCoreControl,
                                    iUserCore, UserCore);
  // From here on the property routines build on the state the core holds, whether it was just
  // computed or kept. A group with nothing selected is filled with 0, that is an activity
  // coefficient of 1, so no values of an earlier call remain in the output.
  if (lCalcCat)
    Tessel_routines::nCation(mCat, mAn, mNeut, iCatArray, lnCatActArray, iUserCation, UserCation);
  else
    lnCatActArray.fill(0);
  if (lCalcAn)
    Tessel_routines::nAnion(mCat, mAn, mNeut, iAnArray, lnAnActArray, iUserAnion, UserAnion);
  else
    lnAnActArray.fill(0);
  if (lCalcNeut)
    Tessel_routines::nNeutral(mCat, mAn, mNeut, iNeutArray, lnNeutActArray, iUserNeutral, UserNeutral);
  else
    lnNeutActArray.fill(0);
  // The else branch supplies the ideal values, 1 for the coefficient and 0 for ln(water activity).
  if (lOsm) {
    Tessel_routines::nOsmCoeff(mCat, mAn, mNeut, OsmCoeff, lnAw, iCalcOsm, iCalcAw, iUserOsmCoeff, UserOsmCoeff);
  } else {
    // The default is written only for a flag of exactly 0. With another value that is not 1, such
    // as 2, the caller's variable keeps what it held.
    if (iCalcOsm == 0) OsmCoeff = 1;
    if (iCalcAw == 0) lnAw = 0;
  }
  if (iCalcGex == 1)
    Tessel_routines::nGexRT(mCat, mAn, mNeut, GexRT, iUserGex, UserGex);
  else
    GexRT = 0;

  // The comparisons with numerical derivatives come after all outputs are written, because they
  // run CalcPitzerCore again with control flags of their own and so replace the core state the
  // routines above rely on. They only print; the results returned to the caller are not altered.
  if (DiagnosticFlags_routines::lCheckEquations) {
    if (lCalcCat) ActCoeffs_routines::CheckCation(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray);
    if (lCalcAn) ActCoeffs_routines::CheckAnion(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray);
    if (lCalcNeut) ActCoeffs_routines::CheckNeutral(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray);
    if (lOsm) ActCoeffs_routines::CheckOsmCoeff(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray);
  }
}

} // namespace

void CalcActCoeffs(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                   const Array1<real16>& mNeut, Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
                   Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
                   const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                   const int64& iCalcOsm, const int64& iCalcAw, const int64& iCalcGex,
                   const Array1<int64>& iUserActCoeffs, const Array1<real16>& UserActCoeffs) {
  // The final false makes the core run on every call, even when nothing has changed since the last
  // one.
  calcActCoeffs(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, GexRT, iCatArray,
                iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs, UserActCoeffs, false);
}

void CalcActCoeffsAtLastEvaluation(const real16& T, const real16& P, const Array1<real16>& mCat,
                                   const Array1<real16>& mAn, const Array1<real16>& mNeut,
                                   Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
                                   Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
                                   const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                                   const Array1<int64>& iNeutArray, const int64& iCalcOsm, const int64& iCalcAw,
                                   const int64& iCalcGex, const Array1<int64>& iUserActCoeffs,
                                   const Array1<real16>& UserActCoeffs) {
  // The final true only permits reuse. A change of T or P, the listing of sums and totals, or a
  // refusal by CoreHolds still leads to a full evaluation. The logarithms are formed again in
  // either case.
  calcActCoeffs(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, GexRT, iCatArray,
                iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs, UserActCoeffs, true);
}

void CalcActCoeffs(const real16& T, const real16& P, const Array1<double>& mCat, const Array1<double>& mAn,
                   const Array1<double>& mNeut, Array1<double>& lnCatActArray, Array1<double>& lnAnActArray,
                   Array1<double>& lnNeutActArray, double& OsmCoeff, double& lnAw, const Array1<int64>& iCatArray,
                   const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray, const int64& iCalcOsm,
                   const int64& iCalcAw, const Array1<int64>& iUserActCoeffs, const Array1<real16>& UserActCoeffs) {
  using Core = Tessel_routines::Core<double>;
  // PrepareModel is shared with the binary128 overloads, along with Told, Pold and the first-call
  // flag, so calls of both precisions can be mixed freely in order.
  bool lTChanged = false, lPChanged = false;
  PrepareModel(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, iCatArray, iAnArray, iNeutArray,
               iUserActCoeffs, UserActCoeffs, lTChanged, lPChanged);
  // Both steps must precede Evaluate. The set-up is needed on the core's first use and after a
  // change of T; the copy is needed whenever PrepareModel has renewed the parameters, which
  // includes a change of P alone.
  if (Tessel_routines::lCoreFirstCall || lTChanged) Tessel_routines::SetUpCore(lTChanged);
  if (!Tessel_routines::lInputsCopied) Tessel_routines::CopyInputs();

  const bool lCalcCat = AnySelected(iCatArray, NC);
  const bool lCalcAn = AnySelected(iAnArray, NA);
  const bool lCalcNeut = AnySelected(iNeutArray, NN);
  // A local set of flags is used, so lCoreControl keeps what the last binary128 call put there.
  FixedArray<bool, 10> flags;
  flags(1) = lTChanged;
  flags(2) = lPChanged;
  flags(3) = lCalcCat;
  flags(4) = lCalcAn;
  flags(5) = lCalcNeut;
  Core::Evaluate(mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray, flags, false);
  // For a zero solution the formulas are skipped and the defaults below stand: every logarithm 0,
  // the osmotic coefficient 1 and ln(water activity) 0.
  const bool lZero = Core::ZeroSolution(mNeut);
  // The defaults are written first, so groups that are not selected and the zero solution need no
  // branches of their own.
  lnCatActArray.fill(0);
  lnAnActArray.fill(0);
  lnNeutActArray.fill(0);
  if (lCalcCat && !lZero) Core::lnCations(iCatArray, lnCatActArray);
  if (lCalcAn && !lZero) Core::lnAnions(iAnArray, lnAnActArray);
  if (lCalcNeut && !lZero) Core::lnNeutrals(iNeutArray, lnNeutActArray);
  OsmCoeff = 1;
  lnAw = 0;
  // Both outputs are handed over together, whichever of the two was asked for.
  if ((iCalcOsm == 1 || iCalcAw == 1) && !lZero) Core::OsmCoeffOf(OsmCoeff, lnAw);
}

} // namespace ActCoeffCalcs_routines
