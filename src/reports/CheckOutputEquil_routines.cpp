// CheckOutputEquil_routines.cpp
#include "reports/CheckOutputEquil_routines.hpp"

#include <cstdint>

#include "core/Compare_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "species/DisplayNames_routines.hpp"

namespace CheckOutputEquil_routines {

using Strings_routines::fitField;
using Strings_routines::trimmed;

namespace {

// Working text lengths.
constexpr int64 TextLength = 20;
// Longest reaction text that join keeps; what goes beyond it is cut off without a message.
constexpr int64 ReactionLength = 100;
constexpr int64 SymbolLength = 12;

// The points at which the two dependence flags compare ln K [K, atm].
constexpr real16 Tflag1 = 298.15Q;
constexpr real16 Tflag2 = 278.15Q;
constexpr real16 Pflag1 = 1.0Q;
constexpr real16 Pflag2 = 50.0Q;

// The length limit is applied at each addition, so a long reaction loses its end while the rest of
// the table is still printed.
std::string join(std::string_view a, std::string_view b) { return fitField(std::string(a) + std::string(b), ReactionLength); }

// Marked as not returning, so callers go straight on after a failed write without a return of
// their own; this relies on FatalStop ending the run.
[[noreturn]] void writeFailed(std::string_view What) {
  IO::write(FatalStop_routines::iMsgUnit,
            "(/, 1X, 'Error: failed to write ', A, ' to an', /, 1X, 'internal file. Stop in routine getFactorAndSign "
            "(module', /, 1X, 'CheckOutputEquil_routines).')",
            trimmed(What));
  FatalStop_routines::FatalStop();
}

} // namespace

// Gives the size of a coefficient as the shortest text that shows it to at most four decimals, and
// its sign separately: 2 gives "2" and "+", -1.5 gives "1.5" and "-". The caller decides whether
// the sign or a factor of one is shown.
void getFactorAndSign(std::string& Factor, std::string& Sign, const real16& Stoich) {
  // Zero counts as positive.
  Sign = Stoich < 0 ? "-" : "+";
  const real16 Magnitude = abs(Stoich);
  std::string text;
  // No remainder after division by one means a whole number, which is written without a decimal
  // point.
  if (fmodq(Stoich, 1.0Q) == 0) {
    // A whole coefficient beyond the 8-byte integers has no integer value to write.
    constexpr real16 TwoTo63 = 9223372036854775808.0Q;
    if (!(Magnitude < TwoTo63)) writeFailed("ABS(INT(Stoich)) using format (I0)");
    if (IO::writeText(text, TextLength, "(I0)", static_cast<int64>(Magnitude)) > 0)
      writeFailed("ABS(INT(Stoich)) using format (I0)");
    Factor = fitField(text, TextLength);
    return;
  }
  // The first of two writes: its four fixed decimals serve to find out how many are needed, and
  // the second write uses a format made to measure.
  if (IO::writeText(text, TextLength, "(F8.4)", Magnitude) > 0) writeFailed("ABS(Stoich) using format FMT");
  // Left-adjusted: the leading blanks move to the end.
  const size_t first = text.find_first_not_of(' ');
  const std::string fixed = fitField(first == std::string::npos ? std::string() : text.substr(first), TextLength);
  const size_t dot = fixed.find('.');
  const int64 iDot = dot == std::string::npos ? 0 : static_cast<int64>(dot) + 1;
  // For 1.5 the fixed text is "1.5000" with the point at 2, so nBefore is 1. The loop below goes
  // back from the end past the zeros to the 5 at position 3, which makes nAfter 1.
  const int64 nBefore = iDot - 1;
  // Decimals up to the last one that is not "0"; without a point every character counts.
  int64 nAfter = 0;
  for (int64 i = static_cast<int64>(fixed.size()); i > iDot; --i)
    if (fixed[static_cast<size_t>(i - 1)] != '0') {
      nAfter = i - iDot;
      break;
    }
  std::string localFMT;
  // The extra 1 in the width is for the decimal point: with nBefore and nAfter both 1 the format
  // is (F3.1), and 1.5 comes out as "1.5".
  if (IO::writeText(localFMT, TextLength, "('(F', I0, '.', I0, ')')", nBefore + nAfter + 1, nAfter) > 0)
    writeFailed("integers nBefore and nAfter");
  if (IO::writeText(text, TextLength, trimmed(localFMT), Magnitude) > 0)
    writeFailed("ABS(Stoich)) using format localFMT");
  Factor = fitField(text, TextLength);
}

// Prints one row per reaction of the list, with ln K at the given T and P. The two dependence
// flags come from fixed points instead, so they are the same whatever conditions the table is
// printed for.
void PrintEquilConstants(const real16& T, const real16& P, const int64& iUnit) {
  using GibbsEnergies_routines::CalcKEql;
  using ReactionEquations_List::getPropReactList;
  IO::write(iUnit, "(/, /, /, T2, 'Equilibrium Constants: ', 81('='), /, /)");
  IO::write(iUnit, "(1X, 'No.   Source     Equation   f(T)   f(P)', T46, 'ln(K)', T56, 'Reaction', /)");

  for (int64 I = 1; I <= ReactionEquations_List::nReactionList; ++I) {
    std::string Source;
    int64 iModel = 0, iEqnRef = 0, nReactants = 0;
    getPropReactList(I, nullptr, nullptr, &nReactants, nullptr, nullptr, nullptr, nullptr, &Source, nullptr,
                     &iEqnRef, &iModel);
    std::string SourceText, EqnText;
    // Model and internal reactions have an equation number to show; those from the file get a
    // dash. Another source letter would leave both columns blank.
    if (Source == "M") {
      IO::writeText(SourceText, TextLength, "('Model', 1X, I0)", iModel);
      IO::writeText(EqnText, TextLength, "(I0)", iEqnRef);
    } else if (Source == "S") {
      SourceText = "Internal";
      IO::writeText(EqnText, TextLength, "(I0)", iEqnRef);
    } else if (Source == "V") {
      SourceText = "File";
      EqnText = "-";
    }

    // One value at 298.15 K and 1 atm serves both flags, and a single variable is changed for
    // each: 278.15 K at 1 atm for f(T), 50 atm at 298.15 K for f(P). Values that agree
    // approximately give "n".
    const real16 lnKflag = CalcKEql(Tflag1, Pflag1, I);
    const std::string FlagT = Compare_routines::ApproxEQ(lnKflag, CalcKEql(Tflag2, Pflag1, I)) ? "n" : "y";
    const std::string FlagP = Compare_routines::ApproxEQ(lnKflag, CalcKEql(Tflag1, Pflag2, I)) ? "n" : "y";

    // The reactants, then the product (slot 6); a coefficient of one is not written.
    std::string Reaction;
    // One pass more than there are reactants, the last being turned into slot 6: two reactants
    // give slots 1, 2 and 6.
    for (int64 j = 1; j <= nReactants + 1; ++j) {
      const int64 slot = j <= nReactants ? j : 6;
      real16 Stoich = 0;
      std::string Symbol, Factor, Sign;
      getPropReactList(I, &slot, nullptr, nullptr, nullptr, nullptr, &Stoich, &Symbol);
      const std::string Name = fitField(DisplayNames_routines::DisplayName(Symbol), SymbolLength);
      getFactorAndSign(Factor, Sign, Stoich);
      // The sign is kept apart from the factor, so a coefficient of -1 still shows its minus.
      if (Factor == "1") Factor.clear();
      // A leading plus is left out, as it is for the product below, while later reactants carry
      // their sign as a separator. Coefficients 1, 2 and -1 for A, B and product C give "A  +  2B
      // =  -C".
      if (slot == 1) {
        if (Sign == "-") Reaction = "-";
        Reaction = join(Reaction, Factor + Name);
      } else if (slot < 6) {
        Reaction = join(Reaction, "  " + Sign + "  " + Factor + Name);
      } else {
        if (Sign == "+") Sign.clear();
        Reaction = join(Reaction, "  =  " + Sign + Factor + Name);
      }
    }

    const real16 lnK = CalcKEql(T, P, I);
    IO::write(iUnit, "(1X, I0, T8, A, T20, A, T32, A1, 6X, A1, T43, F10.5, T56, A)", I, trimmed(SourceText),
              trimmed(EqnText), FlagT, FlagP, lnK, trimmed(Reaction));
  }

  IO::write(iUnit,
            "(/, /, 1X, 'Notes: above are listed natural logarithms (ln) of the ', 'thermodynamic', /, 1X, "
            "'equilibrium constants at the current ', 'temperature and pressure (', F6.2, ' K', /, 1X, 'and ', "
            "ES10.3, ' atm). Columns f(T) and f(P) indicate whether the', /, 1X, "
            "'equilibrium constant is a function of temperature and/or of ', 'pressure. The', /, 1X, "
            "'equation number is an internal reference, ', 'and Source indicates whether the', /, 1X, "
            "'equilibrium constant is ', 'from a user-specified model, a file, or an internal', /, 1X, 'source.')",
            T, P);
}

} // namespace CheckOutputEquil_routines
