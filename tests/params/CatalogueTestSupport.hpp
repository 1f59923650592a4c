// CatalogueTestSupport.hpp
// Helpers of the catalogue and equation-list tests: capture of the message unit across the end
// of a run, and a current chemical system set up from symbols.
#pragma once
#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "modelfiles/Tessel_related.hpp"
#include "species/Species_reference.hpp"
#include "support/TestSupport.hpp"

namespace CatalogueTest {

//! How a call ended: whether it stopped the run, with which status, and the messages written.
struct Outcome {
  bool stopped = false;
  int status = 0;
  std::string text;
  //! The closing paragraph of the fatal stop follows the message.
  bool paragraph() const { return text.find("\n Brinova cannot continue, because of the issue\n") != std::string::npos; }
  //! The text before the closing paragraph (all of it for a plain stop).
  std::string message() const {
    const size_t p = text.find("\n Brinova cannot continue");
    return p == std::string::npos ? text : text.substr(0, p);
  }
};

//! Runs f with the message unit connected to a scratch file.
template <typename F>
Outcome capture(F f) {
  constexpr int64 unit = 91;
  TestSupport::ScratchDir dir;
  const std::string file = (dir / "messages.txt").string();
  IO::open(unit, file, "REPLACE");
  const int64 saved = FatalStop_routines::iMsgUnit;
  FatalStop_routines::iMsgUnit = unit;
  Outcome r;
  try {
    f();
  } catch (const FatalStop_routines::RunStop& s) {
    r.stopped = true;
    r.status = s.exitStatus;
  }
  FatalStop_routines::iMsgUnit = saved;
  IO::close(unit);
  r.text = TestSupport::readFile(file);
  return r;
}

//! Message records as written: an empty first record, then each line.
inline std::string lines(std::initializer_list<const char*> l) {
  std::string s = "\n";
  for (const char* x : l) s += std::string(x) + "\n";
  return s;
}

//! Reference number of a symbol in the list of its type (1 cation, 2 anion, 3 neutral); 0 when absent.
inline int64 refOf(const std::string& Name, int64 iType) {
  int64 ref = 0, iError = 0;
  Species_reference::getSpeciesPropByName(nullptr, nullptr, &ref, iType, Name, &iError);
  return iError == 0 ? ref : 0;
}

//! The current system: its species in the given order, with their reference numbers.
inline void setSystem(const std::vector<std::string>& Cations, const std::vector<std::string>& Anions,
                      const std::vector<std::string>& Neutrals) {
  using namespace Tessel_related;
  NC = static_cast<int64>(Cations.size());
  NA = static_cast<int64>(Anions.size());
  NN = static_cast<int64>(Neutrals.size());
  for (int64 i = 1; i <= NC; ++i) { CatNames(i) = Cations[i - 1]; iCatRef(i) = refOf(Cations[i - 1], 1); }
  for (int64 i = 1; i <= NA; ++i) { AnNames(i) = Anions[i - 1]; iAnRef(i) = refOf(Anions[i - 1], 2); }
  for (int64 i = 1; i <= NN; ++i) { NeutNames(i) = Neutrals[i - 1]; iNeutRef(i) = refOf(Neutrals[i - 1], 3); }
  IonsPresent = NC > 0 || NA > 0;
  NeutralsPresent = NN > 0;
}

} // namespace CatalogueTest
