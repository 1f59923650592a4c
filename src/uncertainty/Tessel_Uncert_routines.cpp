// Tessel_Uncert_routines.cpp
#include "uncertainty/Tessel_Uncert_routines.hpp"

#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/RunSettings.hpp"
#include "core/Strings_routines.hpp"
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

} // namespace Tessel_Uncert_routines
