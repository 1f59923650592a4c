// PrintSensitivities_routines.cpp
#include "sensitivity/PrintSensitivities_routines.hpp"

#include <algorithm>
#include <string_view>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "species/Tessel_related.hpp"

namespace PrintSensitivities_routines {

using namespace SENSITIVITIES_RELATED;
using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::fitField;
using Strings_routines::padField;
using Strings_routines::trimmed;
namespace SR = Sensitivity_routines;
namespace TR = Tessel_related;

const FixedArray<ParamTypeRecord, 24> ParamTypeList = {{
    {2, {{1, 2, 0}}},  //  1 BC_ca
    {2, {{1, 1, 0}}},  //  2 theta_cc
    {3, {{1, 1, 2}}},  //  3 psi_cca
    {2, {{2, 2, 0}}},  //  4 theta_aa
    {3, {{2, 2, 1}}},  //  5 psi_aac
    {1, {{3, 0, 0}}},  //  6 lambda_n2
    {1, {{3, 0, 0}}},  //  7 mu_n3
    {2, {{3, 3, 0}}},  //  8 lambda_nn
    {2, {{3, 1, 0}}},  //  9 lambda_nc
    {2, {{3, 2, 0}}},  // 10 lambda_na
    {3, {{3, 1, 2}}},  // 11 eta_nca
    {2, {{3, 1, 0}}},  // 12 lambdaStar_nc
    {2, {{3, 2, 0}}},  // 13 lambdaStar_na
    {1, {{3, 0, 0}}},  // 14 lambdaStar_n2
    {2, {{3, 3, 0}}},  // 15 mu_n2n
    {3, {{3, 3, 3}}},  // 16 mu_nnn
    {2, {{3, 1, 0}}},  // 17 mu_n2c
    {3, {{3, 3, 1}}},  // 18 mu_nnc
    {2, {{3, 2, 0}}},  // 19 mu_n2a
    {3, {{3, 3, 2}}},  // 20 mu_nna
    {2, {{3, 1, 0}}},  // 21 nu_nc2
    {3, {{3, 1, 1}}},  // 22 nu_ncc
    {2, {{3, 2, 0}}},  // 23 nu_na2
    {3, {{3, 2, 2}}},  // 24 nu_naa
}};

namespace {

//! Symbol of species number s of type iType (1 cation, 2 anion, 3 neutral); empty outside the list.
std::string_view SymbolOf(int64 iType, int64 s) {
  if (iType == 1 && s >= 1 && s <= TR::NC) return TR::CatNames(s);
  if (iType == 2 && s >= 1 && s <= TR::NA) return TR::AnNames(s);
  if (iType == 3 && s >= 1 && s <= TR::NN) return TR::NeutNames(s);
  return {};
}

//! A symbol as its 15-column field shows it: three blanks, then the 12-character field.
std::string SymbolField(std::string_view Symbol) { return padField(Symbol, 12); }

//! Text of a real without the blanks that right-justify it.
std::string Compact(real16 x) {
  std::string s;
  IO::writeText(s, 24, "(ES24.10E4)", x);
  return std::string(s.substr(std::min(s.find_first_not_of(' '), s.size())));
}

//! The table of one call: what PrintAll shares with PrintSensitivities.
class Table {
 public:
  //! Routine names the routine in the messages: "PrintAll" or "PrintSensSingle".
  Table(int64 iSoln, Array1<std::string>* ResultsArray, int64 RowLength, std::string_view Routine = "PrintAll")
      : iSoln_(iSoln), Results_(ResultsArray), nResults_(ResultsArray ? ResultsArray->size() : 0),
        RowLength_(RowLength), Routine_(Routine) {}

  //! Every row of the group: item by item, in each the B/C sets, the general parameters and the
  //! reactions in list order.
  void PrintAll(int64 iDerivType, const Array1<DERIV_DESCR>& DerivObjs, std::string_view Label,
                std::span<const std::string> ItemNames) {
    Start(iDerivType, Label, nCallsRs3);
    for (int64 i = 1; i <= DerivObjs.size(); ++i) {
      // ItemNames is 0-based: item i is element i - 1; items beyond the list are unnamed.
      const std::string_view name = i <= static_cast<int64>(ItemNames.size()) ? ItemNames[i - 1] : std::string_view();
      Item(i, name, DerivObjs(i));
    }
    if (!Results_) ++nCallsRs3;
  }

  //! The rows of one object, item number iItem, named ItemName; Calls is the heading counter of
  //! the caller's tables.
  void PrintSingle(int64 iDerivType, int64 iItem, std::string_view ItemName, const DERIV_DESCR& DerivObj,
                   std::string_view Label, int64& Calls) {
    Start(iDerivType, Label, Calls);
    Item(iItem, ItemName, DerivObj);
    ++Calls;
  }

 private:
  void Start(int64 iDerivType, std::string_view Label, int64 Calls) {
    if (!Results_ && Calls == 1) WriteHeading();
    if (Results_) iRow_ = 0;
    iDerivType_ = iDerivType;
    Label_ = trimmed(Label);
  }

  //! In the object, the B/C sets, the general parameters and the reactions in list order.
  void Item(int64 i, std::string_view name, const DERIV_DESCR& obj) {
    const std::string object = std::string(Label_) + "(" + std::string(trimmed(name)) + ")";
    // The objects are made with the list sizes; an object made shorter has no more entries.
    for (int64 j = 1; j <= std::min(nBC, obj.BC.size()); ++j)
      if (obj.BC(j).iParamType != 0) BCRow(object, i, obj.BC(j));
    for (int64 j = 1; j <= std::min(nGeneral, obj.General.size()); ++j)
      if (obj.General(j).iParamType != 0) GeneralRow(object, i, obj.General(j));
    for (int64 k = 1; k <= std::min(nReactions, obj.Reaction.size()); ++k)
      if (obj.Reaction(k).iReacType != 0) ReactionRow(object, i, obj.Reaction(k));
  }

  void WriteHeading() {
    IO::write(FatalStop_routines::iRs3Unit,
              "(T2, A, T8, A, T16, A, T38, A, T44, A, T50, A, T62, A, T72, A, T84, A, T100, A, T116, A, T134, A)",
              "iSoln", "iDeriv", "DerivObject", "iSpec", "iPT", "Param", "nSpecies", "i1  i2  i3", "Name1", "Name2",
              "Name3", "Derivs");
  }

  void BCRow(const std::string& object, int64 i, const BC_DESCR& e) {
    FixedArray<std::string, 3> names;
    getSpeciesNames(names, 1, e.iSpecies);
    FixedArray<real16, 5> v;
    for (int64 l = 1; l <= 5; ++l) v(l) = Printable(e.Value(l), object, e.Name(l), 1, e.iSpecies);
    Compose(object, i, e.iParamType, "BC", e.nSpecies, e.iSpecies, names, v.first(5));
  }

  void GeneralRow(const std::string& object, int64 i, const GENERAL_DESCR& e) {
    FixedArray<std::string, 3> names;
    getSpeciesNames(names, e.iParamType, e.iSpecies);
    const real16 v = Printable(e.Value, object, e.Name, e.iParamType, e.iSpecies);
    Compose(object, i, e.iParamType, e.Name, e.nSpecies, e.iSpecies, names, std::span<const real16>(&v, 1));
  }

  void ReactionRow(const std::string& object, int64 i, const REACTION_DESCR& e) {
    FixedArray<int64, 3> s;
    s(1) = e.iSpecies;
    FixedArray<std::string, 3> names;
    names(1) = SymbolOf(e.iType, e.iSpecies);
    const real16 v = Printable(e.Value, object, e.Name, e.iReacType, s);
    Compose(object, i, e.iReacType, e.Name, 1, s, names, std::span<const real16>(&v, 1));
  }

  //! SensLine from the fields of one row, then stored; five derivatives for a B/C set, else one.
  void Compose(const std::string& object, int64 i, int64 code, std::string_view Param, int64 nSpecies,
               const FixedArray<int64, 3>& iSpecies, const FixedArray<std::string, 3>& names,
               std::span<const real16> v) {
    IO::writeText(SensLine_, SensLineLength,
                  v.size() == 5 ? "(T2, I4, T9, I3, T16, A, T38, I3, T44, I3, T50, A, T66, I1, T71, 3(I3, 1X), "
                                  "T84, 3(A15, 1X), T133, ES17.10, 4(2X, ES17.10))"
                                : "(T2, I4, T9, I3, T16, A, T38, I3, T44, I3, T50, A, T66, I1, T71, 3(I3, 1X), "
                                  "T84, 3(A15, 1X), T133, ES17.10)",
                  iSoln_, iDerivType_, object, i, code, trimmed(Param), nSpecies, iSpecies, SymbolField(names(1)),
                  SymbolField(names(2)), SymbolField(names(3)), v);
    Store();
  }

  //! The value a row shows of derivative d: d itself where ES17.10 can show it, 0 for a magnitude
  //! too small for a three-digit exponent. A magnitude too large, or NaN, would leave asterisks
  //! that no reader of the rows accepts: the run stops.
  real16 Printable(real16 d, std::string_view object, std::string_view Param, int64 iCode,
                   const FixedArray<int64, 3>& iSpecies) const {
    if (d == 0) return 0;  // -0 as well: a zero shows no sign
    if (isfinite(d)) {
      std::string field;
      IO::writeText(field, 17, "(ES17.10)", d);
      if (field.find('*') == std::string::npos) return d;
      if (abs(d) < 1) return 0;
    }
    IO::write(iMsgUnit, "(/, 1X, 5A, I0, 3(A, I0), A, /, 1X, A, I0, 3A, /, 1X, 3A, /, 1X, A)",
              "Error: the derivative of ", object, " with respect to ", trimmed(Param), " (parameter type ", iCode,
              ", species ", iSpecies(1), ", ", iSpecies(2), ", ", iSpecies(3), ")", "for solution number ", iSoln_,
              " is ", Compact(d), ", which a sensitivity row cannot hold",
              "(its magnitude must be below 1E+1000). Stop in routine ", Routine_, " (module",
              "PrintSensitivities_routines).");
    FatalStop();
  }

  void Store() {
    if (!Results_) {
      IO::writeRecord(FatalStop_routines::iRs3Unit, padField(SensLine_, SensLineLength));
      return;
    }
    ++iRow_;
    if (iRow_ > nResults_) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, 5A, /, 1X, A)",
                "Error: attempting to write to element ", nResults_ + 1, " of character",
                "array ResultsArray (which has size of ", nResults_, "), for solution", "number ", iSoln_,
                ". The derivative type is ", iDerivType_, ", and the object", "name is ", Label_,
                ". Stop in routine ", Routine_, " (module", "PrintSensitivities_routines).");
      FatalStop();
    }
    (*Results_)(iRow_) = fitField(SensLine_, RowLength_);
  }

  int64 iSoln_;
  Array1<std::string>* Results_;
  int64 nResults_;
  int64 RowLength_;
  int64 iRow_ = 0;
  std::string_view Routine_;
  int64 iDerivType_ = 0;
  std::string_view Label_;
  std::string SensLine_;
};

//! Object array of group iDerivType as the tables take it when no objects are passed.
const Array1<DERIV_DESCR>& GroupObjects(int64 iDerivType) {
  const Array1<DERIV_DESCR>* groups[11] = {&Special_derivs,  &Seawater_derivs, &ASWbuffer_derivs, &mCat_derivs,
                                           &mAn_derivs,      &mNeut_derivs,    &lnCatAct_derivs,  &lnAnAct_derivs,
                                           &lnNeutAct_derivs, &OsmCoeff_derivs, &lnAw_derivs};
  return *groups[iDerivType - 1];
}

//! CheckDerivObj number of group iDerivType; 0 for the buffer group, which has none.
int64 CheckNumber(int64 iDerivType) { return iDerivType < 3 ? iDerivType : iDerivType == 3 ? 0 : iDerivType - 1; }

} // namespace

void PrintSensitivities(int64 iDerivType, int64 iSoln, const Array1<DERIV_DESCR>* DerivObjs,
                        Array1<std::string>* ResultsArray, int64 RowLength) {
  if (iDerivType < 1 || iDerivType > 11) {
    IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)", "Error: the integer argument ",
              "\"iDerivType\"", " (equal to ", iDerivType, ")", "can only have values from ", 1, " to ", 11,
              " inclusive. Stop", "in routine PrintSensitivities (module PrintSensitivities_routines).");
    FatalStop();
  }
  if (!DerivObjs) {
    if (iDerivType != 3) SR::CheckDerivObj(CheckNumber(iDerivType));
    DerivObjs = &GroupObjects(iDerivType);
  }
  static const std::string water[1] = {"water"};
  std::span<const std::string> names;
  switch (iDerivType) {
    case 1: names = std::span<const std::string>(&SR::NameItemSpecial, 1); break;
    case 2: names = std::span<const std::string>(SR::NameItemSeawater.begin(), SR::NameItemSeawater.end()); break;
    case 3: names = std::span<const std::string>(SR::NameItemASWbuffer.begin(), SR::NameItemASWbuffer.end()); break;
    case 4: case 7: names = std::span<const std::string>(TR::CatNames.begin(), TR::CatNames.end()); break;
    case 5: case 8: names = std::span<const std::string>(TR::AnNames.begin(), TR::AnNames.end()); break;
    case 6: case 9: names = std::span<const std::string>(TR::NeutNames.begin(), TR::NeutNames.end()); break;
    default: names = std::span<const std::string>(water, 1); break;
  }
  Table(iSoln, ResultsArray, RowLength).PrintAll(iDerivType, *DerivObjs, DerivTypeLabel(iDerivType), names);
}

void PrintSensSingle(int64 iDerivType, int64 iSoln, int64 iItem, std::string_view ItemName, const DERIV_DESCR& DerivObj,
                     std::string_view Label, Array1<std::string>* ResultsArray, int64 RowLength) {
  Table(iSoln, ResultsArray, RowLength, "PrintSensSingle")
      .PrintSingle(iDerivType, iItem, ItemName, DerivObj, Label, nCallsSingle);
}

void getSpeciesNames(FixedArray<std::string, 3>& SpeciesNames, int64 iParamType, std::span<const int64> iSpecies) {
  if (iParamType < 1 || iParamType > 24) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)", "Error: the parameter type number (",
              iParamType, ") must be in the", "range ", 1, " to ", 24, ". Stop in routine getSpeciesNames",
              "(module PrintSensitivities_routines).");
    FatalStop();
  }
  const ParamTypeRecord& p = ParamTypeList(iParamType);
  if (static_cast<int64>(iSpecies.size()) < p.nSpecies) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
              "Error: the size of the iSpecies array (", static_cast<int64>(iSpecies.size()), ") must be",
              "greater than or equal to the number of interacting species", "(", p.nSpecies,
              ") for this parameter type, which is ", iParamType, ". Stop in",
              "routine getSpeciesNames (module PrintSensitivities_routines).");
    FatalStop();
  }
  for (std::string& s : SpeciesNames) s.clear();
  static const char* const kind[3] = {"cation", "anion", "neutral species"};
  static const char* const plural[3] = {"cations", "anions", "neutrals"};
  for (int64 j = 1; j <= p.nSpecies; ++j) {
    const int64 t = p.iType(j);
    const int64 s = iSpecies[static_cast<size_t>(j - 1)];  // the span is 0-based
    const int64 count = t == 1 ? TR::NC : t == 2 ? TR::NA : TR::NN;
    if (s < 1 || s > count) {
      IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, I0, A, I0, A, I0, /, 1X, A, I0, 3A, /, 1X, A)", "Error: the ",
                kind[t - 1], " number (", s, ") for interacting species", j, " of parameter type ", iParamType,
                " must lie in the range ", 1, "to ", count, " (the number of ", plural[t - 1],
                " in the system). Stop in", "routine getSpeciesNames (module PrintSensitivities_routines).");
      FatalStop();
    }
    SpeciesNames(j) = SymbolOf(t, s);
  }
}

} // namespace PrintSensitivities_routines
