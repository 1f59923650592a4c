// ObjConFun_routines_Listing.cpp
// The listing of one evaluation of the objective on BRN.dia.
#include <string>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/ObjConFun_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"

namespace ObjConFun_routines {

namespace {
//! The name field of the listing's rows (12 characters).
std::string NameField;
} // namespace

// Prints one evaluation in sections: settings, molalities of the whole system, the optimiser's
// variables, the species held at fixed amounts, and the equilibrium constants. The evaluation's
// numbers come in as arguments, while names, species counts and the variable, constant and product
// records are read from shared module data, so these must still describe the same solve at the
// time of the call. Variables and constants carry a pair (iType, iSpecies), which three small
// lambdas turn into an entry of the matching array.
void PrintObjFunDiagnostics(int64 nObjFun, int64 n, int64 iAct, int64 Mode, real16 T_, real16 P_, real16 ObjFunc,
                            const Array1<real16>& x, const Array1<real16>& ObjGrad, const Array2<real16>& GefCalc,
                            const Array2<real16>& Q, real16 molesWater, const Array1<real16>& molesCat,
                            const Array1<real16>& molesAn, const Array1<real16>& molesNeut, const Array1<real16>& mCat_,
                            const Array1<real16>& mAn_, const Array1<real16>& mNeut_, real16 lnAw,
                            const Array1<real16>& lnCat, const Array1<real16>& lnAn, const Array1<real16>& lnNeut,
                            const Array1<int64>& iCat, const Array1<int64>& iAn, const Array1<int64>& iNeut) {
  using namespace Tessel_related;
  using Solve_routines::Constant;
  using Solve_routines::ListVariables;
  const int64 u = FatalStop_routines::iDiaUnit;
  auto trimmedName = [](const std::string& s) { return std::string(Strings_routines::trimmed(s)); };
  // Moles, molality and activity coefficient of a species; water shows moles and activity.
  auto moles = [&](int64 t, int64 s) {
    // The type picks the array: 0 water, 1 cation, 2 anion, anything else neutral. For water the
    // species number is ignored, since its moles are a scalar.
    return t == 0 ? molesWater : t == 1 ? molesCat(s) : t == 2 ? molesAn(s) : molesNeut(s);
  };
  auto molality = [&](int64 t, int64 s) {
    return t == 0 ? molesWater : t == 1 ? mCat_(s) : t == 2 ? mAn_(s) : mNeut_(s);
  };
  auto actCoeff = [&](int64 t, int64 s) {
    // The arrays hold natural logarithms, so one exp serves the four cases: an ideal species with
    // logarithm 0 shows 1, and water with lnAw = -0.01 shows an activity of about 0.990.
    return exp(t == 0 ? lnAw : t == 1 ? lnCat(s) : t == 2 ? lnAn(s) : lnNeut(s));
  };

  IO::write(u, "(5(/), 1X, A, /, /, 1X, A)", "O B J E C T I V E   F U N C T I O N   D I A G N O S T I C S",
            std::string(79, '='));
  IO::write(u, "(/, 1X, A, I0, /, /, 1X, A, I0, /, 1X, A, I0, /, 1X, A, F15.10, /, 1X, A, F15.10)", "nObjFun = ", nObjFun,
            "iActCoeffs = ", iAct, "Mode       = ", Mode, "T          = ", T_, "P          = ", P_);
  // Mode 1 asks for the gradient alone and leaves ObjFunc without a value of this evaluation, so
  // the line is left out then. ES40.33 gives 34 significant digits, about the precision of
  // binary128.
  if (Mode == 0 || Mode == 2) IO::write(u, "(/, 1X, A, ES40.33)", "Value of ObjFunc = ", ObjFunc);
  IO::write(u, "(/, 1X, A, /, 1X, A)", "Molalities of all species in the system", std::string(39, '-'));
  // One heading for the selection arrays of the three species kinds, its braces standing for Cat,
  // An or Neut, as the note after the list says.
  IO::write(u, "(/, 1X, A, T15, A, T37, A)", "Name", "Molality", "i{Spec}Array");
  for (int64 i = 1; i <= NC; ++i) {
    // Padding to 12 characters fills columns 2 to 13, so the molality starts at column 14 directly
    // after the name, however short the symbol is.
    NameField = Strings_routines::padField(CatNames(i), 12);
    IO::write(u, "(T2, A, T14, ES22.15, T38, I0)", NameField, mCat_(i), iCat(i));
  }
  for (int64 i = 1; i <= NA; ++i) {
    NameField = Strings_routines::padField(AnNames(i), 12);
    IO::write(u, "(T2, A, T14, ES22.15, T38, I0)", NameField, mAn_(i), iAn(i));
  }
  for (int64 i = 1; i <= NN; ++i) {
    NameField = Strings_routines::padField(NeutNames(i), 12);
    IO::write(u, "(T2, A, T14, ES22.15, T38, I0)", NameField, mNeut_(i), iNeut(i));
  }
  IO::write(u, "(/, 1X, A)", "(i{Spec}Array is iCatArray, iAnArray or iNeutArray)");

  IO::write(u, "(/, /, 1X, A, /, 1X, A)", "Properties of the Variables", std::string(27, '-'));
  IO::write(u, "(1X, A, I0)", "nVariables = ", n);
  IO::write(u, "(/, 1X, A, T9, A, T22, A, T46, A, T70, A)", "iVar", "Name", "X", "Moles", "Gef");
  bool waterVariable = false;
  for (int64 l = 1; l <= n; ++l) {
    const int64 t = ListVariables(l).iType, s = ListVariables(l).iSpecies;
    // Remembers whether water is among the variables; the note below the second table is needed
    // only then, because water's row holds other quantities than the headings say.
    waterVariable |= t == 0;
    // The three numbers start at columns 21, 45 and 69 (22 wide plus 2 blanks); the headings stand
    // one column further right, past the place of the sign. Changing a width here means moving the
    // T positions of the heading too.
    IO::write(u, "(1X, I4, T9, A, T21, 3(ES22.15, 2X))", l, trimmedName(ListVariables(l).Name), x(l), moles(t, s),
              GefCalc(t, s));
  }
  IO::write(u, "(/, 1X, A, T9, A, T22, A, T46, A, T70, A, T94, A)", "iVar", "Name", "Molality", "Act.Coeff",
            "QuantCalc", "Gradient");
  for (int64 l = 1; l <= n; ++l) {
    const int64 t = ListVariables(l).iType, s = ListVariables(l).iSpecies;
    // Q is looked up by species and ObjGrad by variable number. AssignGradient copies one into the
    // other, so after a gradient evaluation the last two columns should agree, and a difference
    // points to a wrong variable map.
    IO::write(u, "(1X, I4, T9, A, T21, 4(ES22.15, 2X))", l, trimmedName(ListVariables(l).Name), molality(t, s),
              actCoeff(t, s), Q(t, s), ObjGrad(l));
  }
  if (waterVariable)
    IO::write(u, "(/, 1X, A, /, 1X, A)", "(For water, moles and activity are shown instead", "of molality and act. coeff.)");

  IO::write(u, "(/, /, 1X, A, /, 1X, A)", "Properties of Fixed (Non-Zero) Species", std::string(38, '-'));
  IO::write(u, "(/, 1X, A, I0)", "Number of fixed species = ", Solve_routines::nConst);
  if (Solve_routines::nConst > 0) {
    IO::write(u, "(/, T9, A, T22, A, T46, A, T70, A)", "Name", "Amount", "Moles", "Gef");
    for (int64 k = 1; k <= Solve_routines::nConst; ++k) {
      const int64 t = Constant(k).iType, s = Constant(k).iSpecies;
      // Amount comes from the record of the fixed species and Moles from the arrays the evaluation
      // used, so the row shows whether the fixed amount reached the evaluation.
      IO::write(u, "(T9, A, T21, 3(ES22.15, 2X))", trimmedName(Constant(k).Name), Constant(k).Amount, moles(t, s),
                GefCalc(t, s));
    }
    IO::write(u, "(/, T9, A, T22, A, T46, A, T70, A)", "Name", "Molality", "Act. Coeff.", "QuantCalc");
    for (int64 k = 1; k <= Solve_routines::nConst; ++k) {
      const int64 t = Constant(k).iType, s = Constant(k).iSpecies;
      IO::write(u, "(T9, A, T21, 3(ES22.15, 2X))", trimmedName(Constant(k).Name), molality(t, s), actCoeff(t, s),
                Q(t, s));
    }
  }

  IO::write(u, "(/, /, 1X, A, /, 1X, A)", "Equilibrium Constants", std::string(21, '-'));
  const int64 nReac = ReactionEquations_List::nReactionList;
  IO::write(u, "(/, 1X, A, I0)", "Number of reactions (system) = ", nReac);
  IO::write(u, "(/, 1X, A, T9, A, T21, A, T29, A, T37, A, T45, A, T54, A)", "iReac", "Product", "Source", "iModel",
            "iEqnRef", "Active", "Keql");
  for (int64 r = 1; r <= nReac; ++r) {
    std::string Source;
    int64 iEqnRef = 0, iModel = 0;
    // Source, iEqnRef and iModel are the only properties requested here; null is passed in the
    // place of the others.
    ReactionEquations_List::getPropReactList(r, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &Source,
                                             nullptr, &iEqnRef, &iModel);
    // Both other states, -1 (cannot form) and 0 (not yet decided), print as a blank.
    const std::string active = Solve_routines::Product(r).iActive == 1 ? "*" : " ";
    // Reaction r and Product(r) share their number, so one index serves both. CalcKEql is used as
    // a logarithm, hence the exp, and it gets the T and P passed in. substr(0, 1) of an empty
    // Source gives an empty string.
    IO::write(u, "(T3, I0, T9, A, T23, A, T30, I0, T38, I0, T47, A, T53, ES22.15)", r,
              trimmedName(Solve_routines::Product(r).Name), Source.substr(0, 1), iModel, iEqnRef, active,
              exp(GibbsEnergies_routines::CalcKEql(T_, P_, r)));
  }
}

} // namespace ObjConFun_routines
