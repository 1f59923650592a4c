// Tessel_Uncert_routines.cpp
#include "uncertainty/Tessel_Uncert_routines.hpp"

#include <optional>
#include <vector>

#include "carbonate/ASWbuffer_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/RunSettings.hpp"
#include "core/Strings_routines.hpp"
#include "reports/ShownValues_routines.hpp"
#include "species/Tessel_related.hpp"

namespace Tessel_Uncert_routines {

using FatalStop_routines::FatalStop;
using Strings_routines::padField;
using Strings_routines::trimmed;
using Uncert_routines::iUncertUnit;

namespace {

//! Stops when the names of one species type differ between Uncert.mst and the speciation system.
template <int64 N>
void CompareNames(std::string_view Word, const Uncert_routines::NameList& UncertNames,
                  const FixedArray<std::string, N>& Names, int64 n) {
  bool lSame = true;
  for (int64 i = 1; i <= n; ++i) lSame = lSame && trimmed(UncertNames(i)) == trimmed(Names(i));
  if (lSame) return;
  std::vector<std::string> uncert, system;
  for (int64 i = 1; i <= n; ++i) {
    uncert.push_back(padField(UncertNames(i), Uncert_routines::NameLength));
    system.push_back(padField(Names(i), Uncert_routines::NameLength));
  }
  IO::write(iUncertUnit, "(/, 1X, 5A, /, 1X, A, /, 1X, A, /, 1X, A)", "Error: the ", Word, " ", "read from file ",
            "Uncert.mst (for the calculation", "of uncertainty must be the same as those specified for the",
            "Brinova calculation. Stop in routine", "Tessel_UncertStart (module Tessel_Uncert_routines).");
  IO::write(iUncertUnit, "(2X, A, 50(A, 2X))", "Uncertainty calc.: ", uncert);
  IO::write(iUncertUnit, "(2X, A, 50(A, 2X))", "Brinova calc.: ", system);
  FatalStop();
}

} // namespace

void Tessel_UncertStart(const std::string& PathMst) {
  const std::string_view mode = trimmed(RunSettings::RunMode);
  if (mode == "tessl_exe") {
    iUncertUnit = FatalStop_routines::iUncertErrUnit;
    const std::string path = std::string(trimmed(RunSettings::PathRun)) + "Uncert.err";
    const int64 ios = IO::open(iUncertUnit, path, "UNKNOWN");
    if (ios > 0) {
      IO::write(IO::ConsoleUnit, "(/, 1X, 3A, /, 1X, A, I0, A, /, 1X, A)", "Error: unable to open file ", path, ".",
                "IOSTAT = ", ios, ". Stop in in routine Tessel_UncertStart", "(module Tessel_Uncert_routines).");
      FatalStop();
    }
  } else if (mode == "brn_exe") {
    iUncertUnit = IO::ConsoleUnit;
  } else if (mode == "brn_dll") {
    iUncertUnit = FatalStop_routines::iMsgUnit;
  }

  int64 nSolutions = 0;
  Uncert_routines::UncertStart(nSolutions, UncertCatNames, UncertAnNames, UncertNeutNames, nUncertCat, nUncertAn,
                               nUncertNeut, "ARG", &PathMst);

  using Tessel_related::NA;
  using Tessel_related::NC;
  using Tessel_related::NN;
  if (nUncertCat != NC || nUncertAn != NA || nUncertNeut != NN) {
    IO::write(iUncertUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, /, 1X, A, 3(/, 3X, A, I0, A, I0, A), /, 1X, A, /, 1X, A)",
              "Error: the numbers of cations, anions, and neutral solutes", "read from file ", "Uncert.mst",
              " (for the calculation of uncertainty)", "must be the same as those specified for the Brinova",
              "calculation:", "NC = ", nUncertCat, " (uncertainty), NC = ", NC, " (Brinova)", "NA = ", nUncertAn,
              " (uncertainty), NA = ", NA, " (Brinova)", "NN = ", nUncertNeut, " (uncertainty), NN = ", NN,
              " (Brinova)", "Stop in in routine Tessel_UncertStart (module", "Tessel_Uncert_routines).");
    FatalStop();
  }
  CompareNames("cations", UncertCatNames, Tessel_related::CatNames, NC);
  CompareNames("anions", UncertAnNames, Tessel_related::AnNames, NA);
  CompareNames("neutral species", UncertNeutNames, Tessel_related::NeutNames, NN);
}

namespace {

using Uncert_routines::MissingStdDev;
using Uncert_routines::SensRows;

//! The rows of one table, parsed when the first quantity needs them, so that a table whose
//! quantities are all passed over is never read (and a faulty row stops the run where the first
//! quantity is asked for, whatever quantity its row belongs to).
class LazyRows {
 public:
  explicit LazyRows(const Array1<std::string>& Table) : table_(Table) {}
  const SensRows& rows() {
    if (!rows_) rows_ = Uncert_routines::ParseSensRows(table_);
    return *rows_;
  }
  bool parsed() const { return rows_.has_value(); }

 private:
  const Array1<std::string>& table_;
  std::optional<SensRows> rows_;
};

//! Standard deviation of item iItem of group iDeriv; a negative variance is reported, naming the
//! quantity, and gives the missing value.
real16 stdDevOf(LazyRows& Rows, std::string_view Name, int64 iItem, int64 iDeriv, int64 iSoln, int64 iProblem,
                Array1<Uncert_routines::GroupContrib>& Contribs, Array1<int64>& Order) {
  real16 s = 0, var = 0;
  int64 nGroupsOut = 0;
  Uncert_routines::CalcSingleResult(s, Rows.rows(), Contribs, Order, nGroupsOut, iItem, iDeriv, false, iSoln, &var);
  if (var < 0) {
    IO::write(iUncertUnit, "(/, 1X, 3A, I0, A, /, 1X, A, ES11.4, A, /, 1X, A, I0, A)", "Warning: the variance of ",
              trimmed(Name), " (problem ", iProblem, ") from the covariance matrices of",
              "Uncert.mst is negative (", var, "): a matrix is not positive semi-definite.",
              "Its standard deviation is given the missing value ", MissingStdDev, ".");
  }
  return s;
}

//! Covariance entries that no row of the seawater group supplies, named once per problem.
void warnUnmatched(const SensRows& Rows, int64 iSoln, int64 iProblem) {
  const std::vector<std::string> labels = Uncert_routines::UnmatchedEntries(Rows, 2, iSoln);
  if (labels.empty()) return;
  IO::write(iUncertUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A)",
            "Warning: the sensitivities of the seawater properties of problem ", iProblem, " hold",
            "no derivative for these parameters of Uncert.mst, so their covariances",
            "do not reach the standard deviations:");
  for (const std::string& l : labels) IO::write(iUncertUnit, "(3X, A)", l);
}

//! Can the result files show a standard deviation? Their narrowest field is ES7.1.
bool fitsFields(real16 u) { return ShownValues_routines::Shows("(ES7.1)", u); }

//! A standard deviation that the result files cannot show (or that is no number) is given the
//! missing value on both bases; its quantity and value are added to Shown for the warning.
void keepShowable(SeawaterProperties_related::SeawaterProperty& r, std::vector<std::string>& Shown) {
  const int64 k = fitsFields(r.Uncert(1)) ? 2 : 1;
  if (fitsFields(r.Uncert(k))) return;
  Shown.push_back(padField(r.ShortName, 12) + " " + ShownValues_routines::FullText(r.Uncert(k)));
  r.Uncert(1) = r.Uncert(2) = MissingStdDev;
}

} // namespace

void CalcUncertainties(const Array1<std::string>& TesselSensArray, int64 iSoln, int64 iProblem) {
  using namespace SeawaterProperties_related;
  SeawaterProperty* const all[] = {&pH_T, &pH_SW, &pH_F, &pCO2, &fCO2, &DIC, &TotAlk, &Ca_CO3};
  for (SeawaterProperty* r : all) r->Uncert(1) = MissingStdDev;
  for (auto* a : {&KStar_T, &KStar_SW, &KStar_F})
    for (int64 k = 1; k <= 6; ++k) (*a)(k).Uncert(1) = MissingStdDev;

  LazyRows Rows(TesselSensArray);
  auto calc = [&](SeawaterProperty& r) {
    r.Uncert(1) = stdDevOf(Rows, r.ShortName, r.iItem, 2, iSoln, iProblem, SeawaterContribs, SeawaterContribOrder);
  };
  for (SeawaterProperty* r : {&pH_T, &pH_SW, &pH_F, &pCO2, &fCO2, &DIC, &TotAlk}) {
    if (!r->lCalc) continue;
    calc(*r);
    // The rows of pCO2 and fCO2 differentiate a(CO2,aq): its relative standard deviation in
    // quadrature with that of the Henry's-law constant, times the value.
    if ((r == &pCO2 || r == &fCO2) && r->Uncert(1) != MissingStdDev) {
      const real16 rel = r->Uncert(1) / SeawaterProperties_routines::aCO2;
      const real16 v = r->Value(1);
      r->Uncert(1) = sqrt((HenryRelVariance + rel * rel) * (v * v));
      // Where the squares overflow, the Henry's-law term is lost in the rounding of rel anyway.
      if (!isfinite(r->Uncert(1)) && isfinite(rel)) r->Uncert(1) = abs(rel) * abs(v);
    }
  }
  for (int64 k = 1; k <= 6; ++k)
    for (auto* a : {&KStar_T, &KStar_SW, &KStar_F})
      if ((*a)(k).lCalc && (*a)(k).iItem > 0) calc((*a)(k));
  if (Ca_CO3.lCalc) calc(Ca_CO3);

  // Totals fixed by the problem leave only the noise of the differences; a zero value has no
  // relative size and no standard deviation.
  for (SeawaterProperty* r : {&DIC, &TotAlk}) {
    if (!r->lCalc || r->Uncert(1) == MissingStdDev) continue;
    if (r->Value(1) == 0 || abs(r->Uncert(1) / r->Value(1)) < DICAlkRelThreshold) r->Uncert(1) = 0;
  }

  auto toBasis2 = [](SeawaterProperty& r, bool lScale) {
    const bool lNumber = r.Uncert(1) != MissingStdDev && r.Uncert(1) != 0 && r.Value(1) != 0;
    r.Uncert(2) = lScale && lNumber ? r.Uncert(1) * (r.Value(2) / r.Value(1)) : r.Uncert(1);
  };
  for (SeawaterProperty* r : all) toBasis2(*r, r != &pH_T && r != &pH_SW && r != &pH_F);
  for (auto* a : {&KStar_T, &KStar_SW, &KStar_F})
    for (int64 k = 1; k <= 6; ++k) toBasis2((*a)(k), true);

  std::vector<std::string> unshown;
  for (SeawaterProperty* r : {&pH_T, &pH_SW, &pH_F, &pCO2, &fCO2, &DIC, &TotAlk}) keepShowable(*r, unshown);
  for (int64 k = 1; k <= 6; ++k)
    for (auto* a : {&KStar_T, &KStar_SW, &KStar_F}) keepShowable((*a)(k), unshown);
  keepShowable(Ca_CO3, unshown);
  if (!unshown.empty()) {
    IO::write(iUncertUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A)",
              "Warning: the standard deviations of these seawater properties of problem ", iProblem, " from",
              "the covariance matrices of Uncert.mst are no finite numbers, or beyond what the",
              "result files show (from 1E+1000, or below 1E-999), and are given the missing value ",
              MissingStdDev, ":");
    for (const std::string& l : unshown) IO::write(iUncertUnit, "(3X, A)", l);
  }

  if (Rows.parsed()) warnUnmatched(Rows.rows(), iSoln, iProblem);
}

void CalcBufferUncertainties(const Array1<std::string>& TesselSensArray, int64 iSoln, int64 iProblem) {
  using namespace ASWbuffer_related;
  ASWbufferProperty* const all[] = {&ASW_OsmCoeff, &ASW_lnAw,  &ASW_lnK_H2O,   &ASW_pH_F,
                                    &ASW_pH_T,     &ASW_E_E0,  &ASW_lnK_TrisH, &ASW_lnK_HSO4};
  for (ASWbufferProperty* r : all) r->Uncert = MissingStdDev;
  LazyRows Rows(TesselSensArray);
  for (ASWbufferProperty* r : all)
    if (r->lCalc)
      r->Uncert = stdDevOf(Rows, r->ShortName, r->iItem, 3, iSoln, iProblem, BufferContribs, BufferContribOrder);
}

void CalcWaterUncertainties(const Array1<std::string>& TesselSensArray, real16& OsmStdDev, real16& LnAwStdDev,
                            int64 iSoln, int64 iProblem) {
  LazyRows Rows(TesselSensArray);
  OsmStdDev = stdDevOf(Rows, "OsmCoeff", 1, 10, iSoln, iProblem, WaterContribs, WaterContribOrder);
  LnAwStdDev = stdDevOf(Rows, "lnAw", 1, 11, iSoln, iProblem, WaterContribs, WaterContribOrder);
}

} // namespace Tessel_Uncert_routines
