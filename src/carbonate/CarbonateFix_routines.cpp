// CarbonateFix_routines.cpp
#include "carbonate/CarbonateFix_routines.hpp"

#include <vector>

#include "carbonate/CO2Gas_routines.hpp"
#include "core/Compare_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/RunSettings.hpp"
#include "core/Strings_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"

namespace CarbonateFix_routines {

using namespace Carbonate_related;
using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::trimmed;

SolveRoutine SpeciationSolve = Solve_routines::Tessel_Solve;

namespace {

// Alkalinity and DIC are given per kg of solution only in mode 2; types 10 and 11 read no mode
// (it stays 0), and their quantities are then taken per kg of water.
bool onSolutionBasis(const ProblemInfo& Info) { return Info.iCompMode == 2; }

// Writes the records of a layout into Lines from line First on; each line cut to 80 characters
// and held without trailing blanks.
template <typename... A>
void writeLines(FixedArray<std::string, nMessageLines>& Lines, int64 First, std::string_view fmt, const A&... a) {
  IO::ItemList l;
  (l.add(a), ...);
  std::vector<std::string> records;
  IO::formatRecords(fmt, l, records);
  int64 i = First;
  for (const std::string& r : records) {
    if (i > nMessageLines) break;
    Lines(i++) = std::string(trimmed(Strings_routines::fitField(r, MessageLength)));
  }
}

// A report starts on blank lines, so that no line of an earlier, longer report is shown with it.
void blankLines(FixedArray<std::string, nMessageLines>& Lines) {
  for (std::string& s : Lines) s.clear();
}

// The solver's status lines of a failed speciation, lines 10 to 12 after layout A.
void writeSolverStatus(const Array1<int64>& iUser) {
  writeLines(MessageLines, 10,
             "(1X, 'The solver was not able to determine the speciation of the', /, 1X, "
             "'solution. First estimate: iFail = ', I0, ', nObjFun = ', I0, '.', /, 1X, "
             "'Full calculation: iFail = ', I0, ', nObjFun = ', I0, '.')",
             iUser(1), iUser(2), iUser(3), iUser(4));
}

// The three selection arrays of a solve, every ln(activity coefficient) wanted.
struct Selection {
  Array1<int64> iCat, iAn, iNeut;
  Selection(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
    iCat.allocate(mCat.extent(1));
    iAn.allocate(mAn.extent(1));
    iNeut.allocate(mNeut.extent(1));
    iCat.fill(1);
    iAn.fill(1);
    iNeut.fill(1);
  }
};

// One speciation solve with the requests of the adjustment (osmotic coefficient and water
// activity, no Gex/RT).
bool solve(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
           Array1<real16>& lnCat, Array1<real16>& lnAn, Array1<real16>& lnNeut, real16& OsmCoeff, real16& lnAw,
           const Selection& Sel, Array1<int64>& iUser, Array1<real16>& User) {
  const int64 iCalcOsm = 1, iCalcAw = 1, iCalcGex = 0;
  real16 GexRT = 0;
  bool lSolved = false;
  SpeciationSolve(T, P, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, OsmCoeff, lnAw, GexRT, Sel.iCat, Sel.iAn, Sel.iNeut,
                  iCalcOsm, iCalcAw, iCalcGex, iUser, User, lSolved);
  return lSolved;
}

// A species that the adjustment of this problem type changes or reads must be in the system; the
// run stops at the first problem that needs a missing one.
void requireSpecies(int64 iSpecies, std::string_view Symbol, std::string_view TypeWord, const ProblemInfo& Info,
                    int64 iCount) {
  if (iSpecies > 0) return;
  IO::write(iMsgUnit,
            "(/, 1X, 'Error: the ', A, ' ', A, ' is needed to adjust problem ', I0, ' (problem', /, 1X, "
            "'type ', I0, ') to its fixed values, but the chemical system does not', /, 1X, "
            "'contain it. Stop in routine CarbonateFix (module CarbonateFix_routines).')",
            TypeWord, Symbol, iCount, Info.iProblemType);
  FatalStop();
}

void checkAdjustSpecies(const ProblemInfo& Info, int64 iCount) {
  for (int64 i = 1; i <= 2; ++i) {
    std::string Property, Method;
    int64 iQuantity = 0;
    getCO3FixProblem(Info.iProblemType, i, &Property, nullptr, nullptr, nullptr, &Method, &iQuantity);
    const std::string_view m = trimmed(Method);
    if (m == "co2aqfix") requireSpecies(iCO2_Carb, "CO2", "neutral species", Info, iCount);
    if (m != "assign" && m != "iterate") continue;
    if (m == "iterate" && trimmed(Property) == "pH") requireSpecies(iH_Carb, "H", "cation", Info, iCount);
    if (m == "iterate" && trimmed(Property) == "CO2(g)")
      requireSpecies(iCO2_Carb, "CO2", "neutral species", Info, iCount);
    if (iQuantity == 2) requireSpecies(iCO2_Carb, "CO2", "neutral species", Info, iCount);
    if (iQuantity == 1) {
      if (Info.iAlkType == 1) requireSpecies(iNa_Carb, "NA", "cation", Info, iCount);
      if (Info.iAlkType == 2) requireSpecies(iCa_Carb, "CA", "cation", Info, iCount);
      requireSpecies(iH_Carb, "H", "cation", Info, iCount);
      requireSpecies(iOH_Carb, "OH", "anion", Info, iCount);
      if (Info.iAlkType == 3) requireSpecies(iCl_Carb, "CL", "anion", Info, iCount);
    }
  }
}

// An adjusted ion may not be driven below zero: its amount would reach the solver as a negative
// input. CO2 is the exception while the composition's DIC stays at least 0: its deficit is then
// carried by the other carbonate species, whose total is what the solve conserves.
bool nonNegative(real16 m, std::string_view Symbol) {
  if (m >= 0) return true;
  if (NegativeSymbol.empty()) {
    NegativeSymbol = std::string(Symbol);
    NegativeMolality = m;
  }
  return false;
}

// The lines of a report that tell of trials refused for a molality below zero, after the lines
// of ErrorHandler and the solver's status.
void writeNegativeNote(const CarbonateSolveState& S) {
  writeLines(MessageLines, 14,
             "(1X, 'Trial values that would make the molality of ', A, ' negative', /, 1X, "
             "'(', A, ' = ', ES11.4, ', giving ', ES11.4, ') were not solved.')",
             S.SymbolNegative, trimmed(S.Quantity), S.xNegative, S.mNegative);
}

// |a| with the sign of b, a zero b counting as positive, differs from a.
bool signDiffers(real16 a, real16 b) {
  if (!(a > 0 || a < 0)) return false;
  return (a > 0) != (b >= 0);
}

// The running iteration: the state of CarbonateSolveState plus the arrays of the caller.
struct Iteration {
  CarbonateSolveState& S;
  const ProblemInfo& Info;
  const real16& T;
  const real16& P;
  Array1<real16>& mCat;
  Array1<real16>& mAn;
  Array1<real16>& mNeut;
  Array1<real16>& lnCat;
  Array1<real16>& lnAn;
  Array1<real16>& lnNeut;
  real16& OsmCoeff;
  real16& lnAw;
  Array1<int64>& iUser;
  Array1<real16>& User;
  const Array1<real16>& mCatSaved;
  const Array1<real16>& mAnSaved;
  const Array1<real16>& mNeutSaved;
  const Selection& Sel;
  Array1<real16> mCatTry = mCatSaved, mAnTry = mAnSaved, mNeutTry = mNeutSaved;

  bool meetsF(real16 f) const { return abs(f) * S.fScale < S.fTol; }
  bool meetsX(real16 dx) const { return abs(dx) * S.xScale <= S.xTol; }

  // Would a trial at x keep every changed molality at or above zero? Tried on a copy, so that a
  // refused value leaves the arrays with the speciation of the last trial solved.
  bool feasible(real16 x) {
    FixedArray<real16, 2> X = S.X;
    X(S.iIter) = x;
    RestoreMolalities(mCatTry, mAnTry, mNeutTry, mCatSaved, mAnSaved, mNeutSaved);
    if (AssignValues(X, Info, mCatTry, mAnTry, mNeutTry, S.nCalls)) return true;
    S.lNegative = true;
    S.xNegative = x;
    S.SymbolNegative = NegativeSymbol;
    S.mNegative = NegativeMolality;
    return false;
  }

  // A trial at x: from the saved composition, the quantities of X applied, then solved; false
  // when the value was refused or the solve failed (f is then not set; S.lSuccessSolve tells
  // which).
  bool trial(real16 x, real16& f) {
    if (!feasible(x)) return false;
    S.X(S.iIter) = x;
    RestoreMolalities(mCat, mAn, mNeut, mCatTry, mAnTry, mNeutTry);
    S.lSuccessSolve = solve(T, P, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, OsmCoeff, lnAw, Sel, iUser, User);
    if (!S.lSuccessSolve) return false;
    S.lSolved = true;
    f = CalcPropertyValue(S.Property, S.PropertyValue, Info, mCat, mAn, mNeut, lnNeut);
    return true;
  }

  void exactHit(real16 x, real16 f, int64 iExit) {
    S.xFinal = x;
    S.fFinal = f;
    SetIterationResults({.iExit = iExit, .TestValue = abs(f) * S.fScale, .TestTol = S.fTol});
    S.lSuccessExact = true;
  }

  void startSearch() {
    S.lSuccessExact = false;
    S.lSuccessBracket = false;
    S.fLow = S.fHigh = S.xFinal = S.fFinal = -99;
  }

  // Where a trial of the bracket search beyond anchor (a point already tried, or the centre) can
  // be made, a value that would drive a molality below zero being no trial: at x (Full); at the
  // limit of the values that can be solved, between anchor and x (Limit); only further out, at
  // or before the end of the range rangeEnd (Later); nowhere on this side (None).
  enum class Reach { Full, Limit, Later, None };
  Reach reach(real16 anchor, real16& x, real16 rangeEnd) {
    if (feasible(x)) return Reach::Full;
    if (feasible(anchor)) {
      // The changed molalities are monotonic in x: bisection finds the limit, with no solve.
      real16 in = anchor, out = x;
      for (int64 k = 0; k < nLimitBisections; ++k) {
        const real16 mid = 0.5Q * (in + out);
        (feasible(mid) ? in : out) = mid;
      }
      x = in;
      return Reach::Limit;
    }
    return feasible(rangeEnd) ? Reach::Later : Reach::None;
  }

  // One trial at the low or the high end of the bracket; false when it ends the search, by a
  // failed solve, a value within tolerance or (when testBracket) a change of sign.
  bool probe(bool high, real16 x, bool testBracket) {
    real16& xEnd = high ? S.xHigh : S.xLow;
    real16& fEnd = high ? S.fHigh : S.fLow;
    xEnd = x;
    S.nCalls += 1;
    real16 f = 0;
    if (!trial(xEnd, f)) {
      ErrorHandler(MessageLines, high ? 11 : 10, S);
      return false;
    }
    fEnd = f;
    SetIterationResults(high ? IterationResultsFields{.f_HighBound = f} : IterationResultsFields{.f_LowBound = f});
    if (meetsF(f)) {
      exactHit(xEnd, f, high ? 2 : 1);
      return false;
    }
    if (testBracket && S.fLow * S.fHigh < 0) {
      S.lSuccessBracket = true;
      return false;
    }
    return true;
  }

  // Outward from the centre of the range in equal steps, each step extending the side whose end
  // has the smaller |f| (the one side left when the other can go no further); each new point is
  // tested against the point that it pushed to the other end. A side whose step would drive a
  // molality below zero makes its trial at the limit of the values that can be solved, and then
  // goes no further.
  void getBracket(int64 nSteps) {
    startSearch();
    S.nCalls = 0;
    const real16 xC = 0.5Q * (S.x_HighBound + S.x_LowBound);
    const real16 dx = (S.x_HighBound - S.x_LowBound) / nSteps;
    bool lowOpen = true, highOpen = true, lowSet = false, highSet = false;
    // One step of a side; false when it ended the search.
    auto extend = [&](bool high, int64 i) {
      bool& open = high ? highOpen : lowOpen;
      bool& set = high ? highSet : lowSet;
      bool& otherSet = high ? lowSet : highSet;
      real16 x = high ? xC + i * dx : xC - i * dx;
      const Reach r = reach(set ? (high ? S.xHigh : S.xLow) : xC, x, high ? S.x_HighBound : S.x_LowBound);
      if (r == Reach::None) open = false;
      if (r == Reach::None || r == Reach::Later) return true;
      if (r == Reach::Limit) open = false;
      const bool testBracket = set || otherSet;
      if (set) {
        (high ? S.xLow : S.xHigh) = high ? S.xHigh : S.xLow;
        (high ? S.fLow : S.fHigh) = high ? S.fHigh : S.fLow;
        otherSet = true;
      }
      if (!probe(high, x, testBracket)) return false;
      set = true;
      return true;
    };
    for (int64 i = 1; i <= nSteps / 2; ++i) {
      if (lowOpen && (abs(S.fLow) < abs(S.fHigh) || i == 1 || !highOpen) && !extend(false, i)) return;
      if (highOpen && (abs(S.fHigh) < abs(S.fLow) || i == 1 || !lowOpen) && !extend(true, i)) return;
    }
    ErrorHandler(MessageLines, 12, S);
  }

  // The two ends of the range only (or the limits of the values that can be solved).
  void getBracketSimple() {
    startSearch();
    S.nCalls = 0;
    const real16 xC = 0.5Q * (S.x_HighBound + S.x_LowBound);
    real16 xL = S.x_LowBound, xH = S.x_HighBound;
    const Reach low = reach(xC, xL, S.x_LowBound), high = reach(xC, xH, S.x_HighBound);
    const bool lowMade = low == Reach::Full || low == Reach::Limit;
    if (lowMade && !probe(false, xL, false)) return;
    if ((high == Reach::Full || high == Reach::Limit) && !probe(true, xH, lowMade)) return;
    ErrorHandler(MessageLines, 12, S);
  }

  // A trial inside the bracket that failed: a refused value means that the bracket does not lead
  // to the fixed values.
  void failedTrial(int64 iError) {
    ErrorHandler(MessageLines, iError, S);
    if (S.lSuccessSolve) S.lSuccessBracket = false;
  }

  void recordExit(int64 iExit, real16 Value, real16 Tol) {
    SetIterationResults({.iExit = iExit, .TestValue = Value, .TestTol = Tol});
  }

  void stopIn(std::string_view fmt, real16 a, real16 b, real16 c) {
    IO::write(iMsgUnit, fmt, S.nCalls, a, b, c);
    FatalStop();
  }

  // Ridders' method on the bracket; false when a trial failed (reported).
  bool ridders() {
    S.zriddr = -1e20Q;
    real16 f = 0;
    for (int64 j = 1; j <= nRiddersMax; ++j) {
      S.nCalls += 1;
      S.xMid = 0.5Q * (S.xLow + S.xHigh);
      if (!trial(S.xMid, f)) {
        failedTrial(13);
        return false;
      }
      S.fMid = f;
      if (meetsF(S.fMid)) {
        S.xFinal = S.xMid;
        recordExit(3, abs(S.fMid) * S.fScale, S.fTol);
        return true;
      }
      const real16 s = sqrt(S.fMid * S.fMid - S.fLow * S.fHigh);
      if (Compare_routines::ApproxEQ(s, 0))
        stopIn("(/, 1X, 'Error: the value of \"s\" should not be zero. (iCall = ', I0, ',', /, 1X, "
               "'fMid = ', ES13.6, ', fLow = ', ES13.6, ', fHigh = ', ES13.6, '.)', /, 1X, "
               "'Stop in routine CarbonateSolve (module', /, 1X, 'CarbonateFix_routines).')",
               S.fMid, S.fLow, S.fHigh);
      const real16 sign = (S.fLow - S.fHigh < 0) ? -1 : 1;
      S.xNew = S.xMid + (S.xMid - S.xLow) * (sign * S.fMid / s);
      if (meetsX(S.xNew - S.zriddr)) {
        S.xFinal = S.xNew;
        recordExit(4, abs(S.xNew - S.zriddr) * S.xScale, S.xTol);
        return true;
      }
      S.nCalls += 1;
      S.zriddr = S.xNew;
      if (!trial(S.xNew, f)) {
        failedTrial(14);
        return false;
      }
      S.fNew = f;
      if (meetsF(S.fNew)) {
        S.xFinal = S.xNew;
        recordExit(5, abs(S.fNew) * S.fScale, S.fTol);
        return true;
      }
      if (signDiffers(S.fMid, S.fNew)) {
        S.xLow = S.xMid;
        S.fLow = S.fMid;
        S.xHigh = S.xNew;
        S.fHigh = S.fNew;
      } else if (signDiffers(S.fLow, S.fNew)) {
        S.xHigh = S.xNew;
        S.fHigh = S.fNew;
      } else if (signDiffers(S.fHigh, S.fNew)) {
        S.xLow = S.xNew;
        S.fLow = S.fNew;
      } else {
        stopIn("(/, 1X, 'Error: unexpected value of function SIGN(). (iCall = ', I0, ',', /, 1X, "
               "'fLow = ', ES13.6, ', fMid = ', ES13.6, ', fHigh = ', ES13.6, '.)', /, 1X, "
               "'Stop in routine CarbonateSolve (module', /, 1X, 'CarbonateFix_routines).')",
               S.fLow, S.fMid, S.fHigh);
      }
      if (meetsX(S.xHigh - S.xLow)) {
        recordExit(6, abs(S.xHigh - S.xLow) * S.xScale, S.xTol);
        S.xFinal = S.xHigh;
        return true;
      }
    }
    // No exit test was met: the final trial is made at the last estimate.
    S.xFinal = S.xNew;
    return true;
  }
};

} // namespace

// ---------------------------------------------------------------------------------------------

void CarbonateFix(const ProblemInfo& Info, const int64& iCount, const real16& T, const real16& P,
                  Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut, Array1<real16>& lnCatActArray,
                  Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw,
                  Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs, bool& lSuccess) {
  iProblemCount = iCount;
  lAdjustFailed = false;
  const int64 iType = Info.iProblemType;
  const int64 iIter = getMethodIndex(iType, "iterate");
  const int64 iAssign = getMethodIndex(iType, "assign");
  const int64 iCO2 = getMethodIndex(iType, "co2aqfix");
  if (iIter == 0 && iAssign == 0 && iCO2 == 0) {
    IO::write(iMsgUnit,
              "(/, 1X, 'Error: the problem type is ', I0, ', but no iterative', /, 1X, "
              "'solution, direct assignment of DIC or alkalinity, or', /, 1X, "
              "'equilibration to fixed {p,f}CO2 appears to be required.', /, 1X, "
              "'This should not occur. Stop in routine CarbonateFix (module', /, 1X, "
              "'CarbonateFix_routines.')",
              iType);
    FatalStop();
  }
  checkAdjustSpecies(Info, iCount);

  if (iCO2 > 0) {
    lFixedCO2 = true;
    lnCO2aqFixed = log(CO2Gas_routines::CalcCO2aqFromGas(T, P, Info.FixedValue(iCO2, 1), Info.iCO2gType));
  } else {
    lFixedCO2 = false;
    lnCO2aqFixed = 0;
  }

  if (iIter > 0) {
    CarbonateSolve(Info, T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw,
                   iUserActCoeffs, UserActCoeffs, lSuccess, false);
    if (lSuccess && !onSolutionBasis(Info) && iAssign > 0) {
      // The refinement may find no bracket in its narrow range; the first search's solution,
      // which met the fixed values, is then the result.
      const Array1<real16> Cat = mCat, An = mAn, Neut = mNeut, lnCat = lnCatActArray, lnAn = lnAnActArray,
                           lnNeut = lnNeutActArray;
      const Array1<int64> iUser = iUserActCoeffs;
      const real16 Osm = OsmCoeff, Aw = lnAw;
      CarbonateSolve(Info, T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw,
                     iUserActCoeffs, UserActCoeffs, lSuccess, true);
      if (!lSuccess) {
        mCat = Cat;
        mAn = An;
        mNeut = Neut;
        lnCatActArray = lnCat;
        lnAnActArray = lnAn;
        lnNeutActArray = lnNeut;
        iUserActCoeffs = iUser;
        OsmCoeff = Osm;
        lnAw = Aw;
        lSuccess = true;
      }
    }
  } else if (iAssign > 0) {
    CarbonateAssign(Info, T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw,
                    iUserActCoeffs, UserActCoeffs, lSuccess);
  } else {
    const Selection Sel(mCat, mAn, mNeut);
    lSuccess = solve(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, Sel,
                     iUserActCoeffs, UserActCoeffs);
  }

  if (lSuccess) return;
  lAdjustFailed = true;
  if (trimmed(RunSettings::RunMode) != "brn_exe") return;
  IO::write(iMsgUnit, "(1X, 'Problem number: ', I0)", iCount);
  for (int64 i = 1; i <= nMessageLines; ++i) {
    const bool lShow = i < nMessageLines ? !trimmed(MessageLines(i)).empty() || !trimmed(MessageLines(i + 1)).empty()
                                         : !trimmed(MessageLines(i)).empty();
    if (lShow) IO::write(iMsgUnit, "(A)", trimmed(MessageLines(i)));
  }
  const std::string pHWord = Info.ipHType == 1 ? "total" : "free";
  const std::string CO2Letter = Info.iCO2gType == 1 ? "p" : "f";
  if (iType == 1)
    IO::write(iMsgUnit,
              "(/, 1X, 'It is likely that the input combination of ', A, ' pH', /, 1X, '(', F8.4, "
              "') and alkalinity (', ES12.5, ') is not possible. A', /, 1X, "
              "'pH range of about 6 to 10 can be attained for near normal', /, 1X, "
              "'seawater alkalinities by adjusting DIC (which is the method', /, 1X, "
              "'used). However, the two quantities are closely correlated,', /, 1X, "
              "'and higher alkalinities are consistent only with high pH.')",
              pHWord, Info.FixedValue(1, 1), Info.FixedValue(2, 1));
  if (iType == 5)
    IO::write(iMsgUnit,
              "(/, 1X, 'It is likely that the input combination of ', A, 'CO2(g)', /, 1X, '(', ES12.5, "
              "') and ', A, ' pH (', F8.4, ') is not possible.', /, 1X, "
              "'Remember that at high pH most DIC will be present as HCO3-', /, 1X, "
              "'and CO32- ions, so that the equilibrium ', A, 'CO2 will be low', /, 1X, "
              "'even for high values of DIC.')",
              CO2Letter, Info.FixedValue(1, 1), pHWord, Info.FixedValue(2, 1), CO2Letter);
  if (iType == 6)
    IO::write(iMsgUnit,
              "(/, 1X, 'It is likely that the input combination of ', A, 'CO2(g)', /, 1X, '(', ES12.5, "
              "') DIC (', ES13.5, ' mol per kg) is not possible.', /, 1X, "
              "'Remember that the equilibrium ', A, 'CO2(g) is limited to the', /, 1X, "
              "'value that can be attained in a very low alkalinity (acidic)', /, 1X, "
              "'solution in which input DIC is all present as species CO2(aq).')",
              CO2Letter, Info.FixedValue(1, 1), Info.FixedValue(2, 1), CO2Letter);
}

void CarbonateAssign(const ProblemInfo& Info, const real16& T, const real16& P, Array1<real16>& mCat,
                     Array1<real16>& mAn, Array1<real16>& mNeut, Array1<real16>& lnCatActArray,
                     Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw,
                     Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs, bool& lSuccess) {
  lSuccess = false;
  AssignedProperty = {{"--", "--"}};
  AssignedValue = {{0, 0}};
  const Selection Sel(mCat, mAn, mNeut);
  for (int64 i = 1; i <= 2; ++i) {
    std::string Property, Method;
    getCO3FixProblem(Info.iProblemType, i, &Property, nullptr, nullptr, nullptr, &Method);
    if (trimmed(Method) != "assign") continue;
    AssignedValue(i) = Info.FixedValue(i, 1);
    AssignedProperty(i) = Property;
  }
  for (int64 iPass = 0;;) {
    if (AssignedProperty(1) == "--" && AssignedProperty(2) == "--") {
      IO::write(iMsgUnit,
                "(1X, 'Error: there are no values (DIC or alkalinity) to assign', /, 1X, "
                "'for this problem (of type ', I0, '). This should not occur.', /, 1X, "
                "'Stop in routine CarbonateAssign (module CarbonateFix_routines).')",
                Info.iProblemType);
      FatalStop();
    }
    // The change is made on a copy: a refused one leaves the composition as it was.
    Array1<real16> Cat = mCat, An = mAn, Neut = mNeut;
    if (!AssignValues(AssignedValue, Info, Cat, An, Neut, iPass)) {
      blankLines(MessageLines);
      writeLines(MessageLines, 1,
                 "(1X, 'The fixed seawater parameter(s) cannot be assigned to the', /, 1X, "
                 "'solution in routine CarbonateAssign (module CarbonateFix_routines):', /, 1X, "
                 "'the molality of ', A, ' would become negative (', ES11.4, ').', /, 1X, "
                 "'Details are as follows:', /, /, 1X, 'Problem type = ', I0, T31, 'iCall = ', I0, /, 1X, "
                 "'Property(1)  = ', A, T31, 'Value(1) = ', ES11.4, /, 1X, "
                 "'Property(2)  = ', A, T31, 'Value(2) = ', ES11.4)",
                 NegativeSymbol, NegativeMolality, Info.iProblemType, iPass,
                 Strings_routines::padField(AssignedProperty(1), 15), AssignedValue(1),
                 Strings_routines::padField(AssignedProperty(2), 15), AssignedValue(2));
      // The results reported are then those of the composition as given, solved.
      if (iPass == 0)
        solve(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, Sel,
              iUserActCoeffs, UserActCoeffs);
      return;
    }
    mCat = Cat;
    mAn = An;
    mNeut = Neut;
    if (!solve(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, Sel,
               iUserActCoeffs, UserActCoeffs)) {
      blankLines(MessageLines);
      writeLines(MessageLines, 1,
                 "(1X, 'An error in the calculation of chemical equilibrium has', /, 1X, "
                 "'occurred when determining solution composition for fixed', /, 1X, "
                 "'seawater parameter(s), in routine CarbonateAssign (module', /, 1X, "
                 "'CarbonateFix_routines). Details are as follows:', /, /, 1X, 'Problem type = ', I0, /, 1X, "
                 "'Property(1)  = ', A, T31, 'Value(1) = ', ES11.4, /, 1X, "
                 "'Property(2)  = ', A, T31, 'Value(2) = ', ES11.4, /, 1X, "
                 "'The solver was not able to determine the speciation of the', /, 1X, "
                 "'solution. First estimate: iFail = ', I0, ', nObjFun = ', I0, '.', /, 1X, "
                 "'Full calculation: iFail = ', I0, ', nObjFun = ', I0, '.')",
                 Info.iProblemType, Strings_routines::padField(AssignedProperty(1), 15), AssignedValue(1),
                 Strings_routines::padField(AssignedProperty(2), 15), AssignedValue(2), iUserActCoeffs(1),
                 iUserActCoeffs(2), iUserActCoeffs(3), iUserActCoeffs(4));
      return;
    }
    iPass += 1;
    // The solve changes the composition the assignment was made on; so it is made once more on
    // the molality basis, and on the solution basis at a fixed CO2(g), whose uptake or loss of
    // CO2 moves the mass of solution.
    if ((!onSolutionBasis(Info) || lFixedCO2) && iPass == 1) continue;
    break;
  }
  lSuccess = true;
}

void CarbonateSolve(const ProblemInfo& Info, const real16& T, const real16& P, Array1<real16>& mCat,
                    Array1<real16>& mAn, Array1<real16>& mNeut, Array1<real16>& lnCatActArray,
                    Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw,
                    Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs, bool& lSuccess,
                    bool lSecondPass) {
  const Array1<real16> mCatSaved = mCat, mAnSaved = mAn, mNeutSaved = mNeut;
  const Selection Sel(mCat, mAn, mNeut);
  CarbonateSolveState S;
  S.iProblemType = Info.iProblemType;
  S.iCompMode = Info.iCompMode;
  SetIterationResults({.lReset = true});
  S.X = {{0, 0}};
  S.xFinal = 0;
  S.fFinal = 0;

  S.iIter = getMethodIndex(S.iProblemType, "iterate");
  S.iAssign = getMethodIndex(S.iProblemType, "assign");
  if (S.iIter == 0) {
    IO::write(iMsgUnit,
              "(/, 1X, 'Error: the value of iIter (', I0, ') for problem type ', I0, /, 1X, "
              "'should be greater than zero. Check structure SolveCO3Fix.', /, 1X, "
              "'Stop in routine CarbonateSolve (module', /, 1X, 'CarbonateFix_routines).')",
              S.iIter, S.iProblemType);
    FatalStop();
  }
  real16 xLB = 0, xHB = 0, xFactor = 0;
  getCO3FixProblem(S.iProblemType, S.iIter, &S.Property, nullptr, nullptr, &S.Quantity, nullptr, &S.iQuantity, &xLB,
                   &xHB, &S.fTol, &S.fScale, &S.xTol, &S.xScale, &xFactor);
  if (!lSecondPass) {
    S.x_LowBound = xLB;
    S.x_HighBound = xHB;
  } else {
    real16 c = 0;
    if (S.iQuantity == 1) {
      c = CalcAlkalinity(mCat, mAn, mNeut);
    } else if (S.iQuantity == 2) {
      c = CalcDIC(mCat, mAn, mNeut);
    } else {
      IO::write(iMsgUnit,
                "(/, 1X, 'Error: unknown quantity value (iQuantity = ', I0, '). This', /, 1X, "
                "'should not occur. Stop in routine CarbonateSolve (module', /, 1X, "
                "'CarbonateFix_routines).')",
                S.iQuantity);
      FatalStop();
    }
    S.x_HighBound = c * xFactor;
    S.x_LowBound = c / xFactor;
  }
  S.PropertyValue = GetPropertyTarget(S.Property, S.iIter, Info, T, P);
  if (S.iAssign > 0) S.X(S.iAssign) = Info.FixedValue(S.iAssign, 1);
  SetIterationResults({.iProblemType = S.iProblemType, .iCompMode = S.iCompMode, .iIter = S.iIter,
                       .iAssign = S.iAssign, .PropertyName = S.Property, .QuantityName = S.Quantity,
                       .PropertyValue = S.PropertyValue, .x_LowBound = S.x_LowBound,
                       .x_HighBound = S.x_HighBound});

  Iteration It{S,       Info,       T,        P,         mCat,       mAn,      mNeut,     lnCatActArray,
               lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, iUserActCoeffs, UserActCoeffs, mCatSaved,
               mAnSaved, mNeutSaved, Sel};
  if (iBracketSearch == 0)
    It.getBracket(nBracketSteps);
  else
    It.getBracketSimple();

  if (!S.lSuccessExact && S.lSuccessBracket && It.ridders()) {
    real16 f = 0;
    S.nCalls += 1;
    if (!It.trial(S.xFinal, f)) {
      It.failedTrial(15);
    } else {
      S.fFinal = f;
      if (abs(S.fFinal) * S.fScale >= S.fTol) {
        IO::write(iMsgUnit,
                  "(/, 1X, 'Error: the final estimate of the solution, iterating ', A, /, 1X, "
                  "'to obtain a set value of ', A, ', may not be correct. The', /, 1X, "
                  "'scaled function value (', ES11.4, ') is outside the tolerance', /, 1X, "
                  "'of +_', ES10.3, '. Stop in routine CarbonateSolve (module', /, 1X, "
                  "'CarbonateFix_routines).')",
                  trimmed(S.Quantity), trimmed(S.Property), S.fFinal * S.fScale, S.fTol);
        FatalStop();
      }
    }
  }

  // With every trial refused the input composition itself is solved, so that the results
  // reported for the problem are of a solved composition.
  if (!S.lSolved && S.lSuccessSolve)
    S.lSuccessSolve = solve(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, Sel,
                            iUserActCoeffs, UserActCoeffs);
  if (!S.lSuccessSolve) writeSolverStatus(iUserActCoeffs);
  lSuccess = (S.lSuccessExact || S.lSuccessBracket) && S.lSuccessSolve;
  if (!lSuccess && S.lNegative) writeNegativeNote(S);
  SetIterationResults({.xFinal = S.xFinal, .fFinal = S.fFinal, .fFinalScaled = S.fFinal * S.fScale,
                       .fTol = S.fTol, .lSuccess = lSuccess, .nCalls = S.nCalls});
}

// ---------------------------------------------------------------------------------------------

bool AssignValues(const FixedArray<real16, 2>& X, const ProblemInfo& Info, Array1<real16>& mCat,
                  Array1<real16>& mAn, Array1<real16>& mNeut, int64 iCall) {
  int64 iAlk = 0, iDIC = 0;
  for (int64 i = 1; i <= 2; ++i) {
    std::string Method;
    int64 iQuantity = 0;
    getCO3FixProblem(Info.iProblemType, i, nullptr, nullptr, nullptr, nullptr, &Method, &iQuantity);
    if (trimmed(Method) != "assign" && trimmed(Method) != "iterate") continue;
    if (iQuantity == 1) iAlk = i;
    if (iQuantity == 2) iDIC = i;
  }
  if (iAlk == 0 && iDIC == 0) {
    IO::write(iMsgUnit,
              "(/, 1X, 'Error: neither alkalinity nor DIC have been selected for', /, 1X, "
              "'assignment to the solution. This should not occur. The', /, 1X, "
              "'problem type (iProblemType) is ', I0, ', and the value of iCall', /, 1X, "
              "'is ', I0, '. Stop in routine AssignValues (module', /, 1X, 'CarbonateFix_routines).')",
              Info.iProblemType, iCall);
    FatalStop();
  }
  NegativeSymbol.clear();
  NegativeMolality = 0;
  const bool lSolution = onSolutionBasis(Info);
  real16 A0 = 0, C0 = 0, Ms = 0;
  int64 iSign = 1;
  if (lSolution) Ms = CalcSolutionMass(mCat, mAn, mNeut);
  if (iAlk > 0) {
    A0 = CalcAlkalinity(mCat, mAn, mNeut);
    const real16 A0Basis = lSolution ? 1000 * A0 / Ms : A0;
    iSign = X(iAlk) >= A0Basis ? 1 : -1;
  }
  if (iDIC > 0) C0 = CalcDIC(mCat, mAn, mNeut);

  real16 dA = 0, dC = 0;
  if (!lSolution) {
    if (iAlk > 0) dA = X(iAlk) - A0;
    if (iDIC > 0) dC = X(iDIC) - C0;
  } else {
    // After the change, (A0 + dA) and (C0 + dC) per kg of solution, W + 0.001 (F dA + M dC),
    // equal the targets; solved for dA and dC.
    const real16 W = Ms * 0.001Q;
    const real16 M = iDIC > 0 ? Tessel_related::NeutMolarMass(iCO2_Carb) : 0;
    const real16 F = iAlk > 0 ? AlkAdjustMass(Info.iAlkType, iSign) : 0;
    if (iAlk == 0) {
      const real16 XC = X(iDIC);
      dC = (XC * W - C0) / (1 - 0.001Q * XC * M);
    } else if (iDIC == 0) {
      const real16 XA = X(iAlk);
      dA = (XA * W - A0) / (1 - 0.001Q * XA * F);
    } else {
      const real16 XA = X(iAlk), XC = X(iDIC);
      const real16 a11 = 1 - 0.001Q * XA * F, a12 = 0.001Q * XA * M;
      const real16 a21 = 0.001Q * XC * F, a22 = 1 - 0.001Q * XC * M;
      const real16 b1 = XA * W - A0, b2 = XC * W - C0;
      dA = (b1 + a12 * b2 / a22) / (a11 - a12 * a21 / a22);
      dC = (b2 + a21 * dA) / a22;
    }
  }
  bool lFeasible = true;
  if (iAlk > 0) {
    ApplyAlkAdjust(dA, Info.iAlkType, iSign, mCat, mAn);
    if (Info.iAlkType == 1) lFeasible = nonNegative(mCat(iNa_Carb), "NA") && lFeasible;
    if (Info.iAlkType == 2) lFeasible = nonNegative(mCat(iCa_Carb), "CA") && lFeasible;
    if (Info.iAlkType == 3) lFeasible = nonNegative(mAn(iCl_Carb), "CL") && lFeasible;
    lFeasible = nonNegative(mCat(iH_Carb), "H") && lFeasible;
    lFeasible = nonNegative(mAn(iOH_Carb), "OH") && lFeasible;
  }
  if (iDIC > 0) {
    mNeut(iCO2_Carb) += dC;
    if (CalcDIC(mCat, mAn, mNeut) < 0) lFeasible = nonNegative(mNeut(iCO2_Carb), "CO2") && lFeasible;
  }
  return lFeasible;
}

real16 AlkAdjustMass(int64 iAlkType, int64 iSign) {
  using namespace Tessel_related;
  const real16 MH = CatMolarMass(iH_Carb), MOH = AnMolarMass(iOH_Carb);
  switch (iAlkType) {
    case 1: return iSign > 0 ? CatMolarMass(iNa_Carb) + MOH : CatMolarMass(iNa_Carb) - MH;
    case 2: return iSign > 0 ? 0.5Q * CatMolarMass(iCa_Carb) + MOH : 0.5Q * CatMolarMass(iCa_Carb) - MH;
    default: return iSign > 0 ? MOH - AnMolarMass(iCl_Carb) : -(MH + AnMolarMass(iCl_Carb));
  }
}

void ApplyAlkAdjust(real16 dAlk, int64 iAlkType, int64 iSign, Array1<real16>& mCat, Array1<real16>& mAn) {
  switch (iAlkType) {
    case 1:
      mCat(iNa_Carb) += dAlk;
      if (iSign > 0) mAn(iOH_Carb) += dAlk; else mCat(iH_Carb) -= dAlk;
      break;
    case 2:
      mCat(iCa_Carb) += 0.5Q * dAlk;
      if (iSign > 0) mAn(iOH_Carb) += dAlk; else mCat(iH_Carb) -= dAlk;
      break;
    default:
      if (iSign > 0) {
        mAn(iOH_Carb) += dAlk;
        mAn(iCl_Carb) -= dAlk;
      } else {
        mCat(iH_Carb) += abs(dAlk);
        mAn(iCl_Carb) += abs(dAlk);
      }
  }
}

void RestoreMolalities(Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
                       const Array1<real16>& mCatSaved, const Array1<real16>& mAnSaved,
                       const Array1<real16>& mNeutSaved) {
  for (int64 i = 1; i <= mCat.extent(1); ++i) mCat(i) = mCatSaved(i);
  for (int64 i = 1; i <= mAn.extent(1); ++i) mAn(i) = mAnSaved(i);
  for (int64 i = 1; i <= mNeut.extent(1); ++i) mNeut(i) = mNeutSaved(i);
}

real16 GetPropertyTarget(std::string_view Property, int64 iIter, const ProblemInfo& Info, const real16& T,
                         const real16& P) {
  if (trimmed(Property) == "CO2(g)")
    return CO2Gas_routines::CalcCO2aqFromGas(T, P, Info.FixedValue(iIter, 1), Info.iCO2gType);
  return Info.FixedValue(iIter, 1);
}

real16 CalcPropertyValue(std::string_view Property, real16 PropertyValue, const ProblemInfo& Info,
                         const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                         const Array1<real16>& lnNeutActArray) {
  if (trimmed(Property) == "pH") {
    const real16 c = onSolutionBasis(Info) ? 1000 / CalcSolutionMass(mCat, mAn, mNeut) : real16(1);
    // The total scale counts HSO4- with H+; a system without HSO4- has nothing to add.
    const real16 mHSO4 = iHSO4_Carb > 0 ? mAn(iHSO4_Carb) : real16(0);
    const real16 mH = Info.ipHType == 1 ? mCat(iH_Carb) + mHSO4 : mCat(iH_Carb);
    return PropertyValue - (-log10(mH * c));
  }
  return PropertyValue - mNeut(iCO2_Carb) * exp(lnNeutActArray(iCO2_Carb));
}

// ---------------------------------------------------------------------------------------------

void ErrorHandler(FixedArray<std::string, nMessageLines>& Lines, int64 iError, const CarbonateSolveState& S) {
  if (iError < 10 || iError > 15) {
    IO::write(iMsgUnit,
              "(/, 1X, 'Error: the value of the flag iError (', I0, ') is not', /, 1X, "
              "'recognised. Stop in routine ErrorHandler (module', /, 1X, 'CarbonateFix_routines.')",
              iError);
    FatalStop();
  }
  blankLines(Lines);
  if (iError == 12) {
    writeLines(Lines, 1,
               "(1X, 'An error has occurred when determining solution composition', /, 1X, "
               "'for fixed seawater parameter(s) in routine CarbonateSolve', /, 1X, "
               "'(module CarbonateFix_routines). The zero of the function has', /, 1X, "
               "'not been bracketted (see fLow and fHigh below), suggesting', /, 1X, "
               "'that the input value(s) of the fixed property(s) may be too', /, 1X, "
               "'high or too low. Details are as follows:', /, /, 1X, "
               "'Problem type = ', I0, T31, 'iCall (of the function) = ', I0, /, 1X, "
               "'Property = ', A, T31, 'Quantity iterated = ', A, /, 1X, "
               "'xLow = ', ES11.4, T31, 'xHigh = ', ES11.4, /, 1X, 'fLow = ', ES11.4, T31, 'fHigh = ', ES11.4)",
               S.iProblemType, S.nCalls, trimmed(S.Property), trimmed(S.Quantity), S.xLow, S.xHigh, S.fLow,
               S.fHigh);
    return;
  }
  std::string_view Name;
  real16 Value = 0;
  switch (iError) {
    case 10: Name = "xLow"; Value = S.xLow; break;
    case 11: Name = "xHigh"; Value = S.xHigh; break;
    case 13: Name = "xMid"; Value = S.xMid; break;
    case 14: Name = "xNew"; Value = S.xNew; break;
    default: Name = "xFinal"; Value = S.xFinal; break;
  }
  writeLines(Lines, 1,
             "(1X, 'An error in the calculation of chemical equilibrium has', /, 1X, "
             "'occurred when determining the solution composition for fixed', /, 1X, "
             "'seawater parameter(s) in routine CarbonateSolve (module', /, 1X, "
             "'CarbonateFix_routines). Details are as follows:', /, /, 1X, "
             "'Problem type = ', I0, T31, 'iCall (of the function) = ', I0, /, 1X, "
             "'Property = ', A, T31, 'Quantity iterated = ', A, /, 1X, "
             "'Variable = ', A, T31, 'Value = ', ES11.4, /, 1X, 'X(1) = ', ES11.4, T31, 'X(2) = ', ES11.4)",
             S.iProblemType, S.nCalls, trimmed(S.Property), trimmed(S.Quantity), Name, Value, S.X(1), S.X(2));
}

void SetIterationResults(const IterationResultsFields& F) {
  IterationResultsRecord& R = IterationResults;
  if (F.lReset) R = IterationResultsRecord{};
  auto text = [](const std::string& s) { return std::string(trimmed(Strings_routines::fitField(s, 15))); };
  if (F.iProblemType) R.iProblemType = *F.iProblemType;
  if (F.iCompMode) R.iCompMode = *F.iCompMode;
  if (F.iIter) R.iIter = *F.iIter;
  if (F.iAssign) R.iAssign = *F.iAssign;
  if (F.PropertyName) R.PropertyName = text(*F.PropertyName);
  if (F.QuantityName) R.QuantityName = text(*F.QuantityName);
  if (F.PropertyValue) R.PropertyValue = *F.PropertyValue;
  if (F.x_LowBound) R.x_LowBound = *F.x_LowBound;
  if (F.x_HighBound) R.x_HighBound = *F.x_HighBound;
  if (F.f_LowBound) R.f_LowBound = *F.f_LowBound;
  if (F.f_HighBound) R.f_HighBound = *F.f_HighBound;
  if (F.xFinal) R.xFinal = *F.xFinal;
  if (F.fFinal) R.fFinal = *F.fFinal;
  if (F.fFinalScaled) R.fFinalScaled = *F.fFinalScaled;
  if (F.fTol) R.fTol = *F.fTol;
  if (F.iExit) R.iExit = *F.iExit;
  if (F.TestValue) R.TestValue = *F.TestValue;
  if (F.TestTol) R.TestTol = *F.TestTol;
  if (F.lSuccess) R.lSuccess = *F.lSuccess;
  if (F.nCalls) R.nCalls = *F.nCalls;
}

void PrintIterationResults(int64 iUnit) {
  const IterationResultsRecord& R = IterationResults;
  using Strings_routines::padField;
  // No exit test was met: shown as "--", like the unset names.
  const std::string TestName = R.iExit >= 1 && R.iExit <= 6 ? TestNames(R.iExit) : "--";
  IO::write(iUnit,
            "(/, /, 1X, 'Results of the iteration in routine CarbonateSolve', /, 1X, 50('-'), /, /, 1X, "
            "'Problem type   = ', I0, T33, 'Composition mode  = ', I0, /, 1X, "
            "'Property name  = ', A, T33, 'Quantity (x) name = ', A, /, 1X, 'Property value = ', ES12.5, /, 1X, "
            "'(iIter = ', I0, ', iAssign = ', I0, ')', /, /, 1X, "
            "'x_LowBound = ', ES12.5, T33, 'x_HighBound = ', ES12.5, /, 1X, "
            "'f_LowBound = ', ES12.5, T33, 'f_HighBound = ', ES12.5, /, /, 1X, 'xFinal = ', ES12.5, /, 1X, "
            "'fFinal = ', ES12.5, T33, 'fFinal (scaled) = ', ES12.5, /, 1X, 'fTol   = ', ES12.5, /, /, 1X, "
            "'iExit  = ', I0, T33, 'Test quantity = ', A, /, 1X, "
            "'Value (scaled) = ', ES12.5, T33, 'Tolerance     = ', ES12.5, /, /, 1X, "
            "'nCalls = ', I0, 2X, '(lSuccess = ', L1, ')', /, 1X)",
            R.iProblemType, R.iCompMode, padField(R.PropertyName, 15), padField(R.QuantityName, 15),
            R.PropertyValue, R.iIter, R.iAssign, R.x_LowBound, R.x_HighBound, R.f_LowBound, R.f_HighBound,
            R.xFinal, R.fFinal, R.fFinalScaled, R.fTol, R.iExit, padField(TestName, 15), R.TestValue, R.TestTol,
            R.nCalls, R.lSuccess);
}

std::string ErrFlag(std::string_view ReactionFlag, std::string_view LaterLetters) {
  const std::string_view Flag = trimmed(ReactionFlag);
  std::string Letters(Flag == "-" ? std::string_view{} : Flag);
  if (lAdjustFailed) Letters += AdjustFailLetter;
  Letters += LaterLetters;
  return Letters.empty() ? std::string(Flag) : Letters;
}

} // namespace CarbonateFix_routines
