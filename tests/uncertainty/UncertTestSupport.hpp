// UncertTestSupport.hpp
// Helpers of the uncertainty tests: the lines of a control file to vary line by line, a file
// opened on the control file's unit, a routine run in a child process with every message on the
// console, and a message as the console shows it.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"
#include "uncertainty/Uncert_routines.hpp"

namespace UncertTest {

//! The lines of a complete control file: one theta entry for the system H, NA / CL.
inline std::vector<std::string> exampleLines() {
  return {"1. System",    "Cations: 2 H Na",  "Anions: 1 Cl",  "Neutrals: 0",
          "2. nSolutions: 1", "3. Results",   "Special: n",    "Seawater: y",
          "ASWbuffer: n", "List 1: H",        "List 2: Cl",    "List 3:",
          "List 4: H Na", "List 5:",          "List 6:",       "Option 10: n",
          "Option 11: y", "4. Files",         "PathBaeCovmx: C:\\cov\\", "5. Parameters",
          "Interaction: theta", "1, THETA_CC(H,Na), 'theta.dat'", "END"};
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

//! Writes a file, creating its directories.
inline void writeFile(const std::filesystem::path& p, const std::string& content) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

//! Writes content as Uncert.mst in dir and opens it on the control file's unit.
inline void openMst(const TestSupport::ScratchDir& dir, const std::string& content) {
  writeFile(dir / "Uncert.mst", content);
  if (IO::open(FatalStop_routines::iUncertMstUnit, (dir / "Uncert.mst").string(), "OLD") != 0)
    throw std::runtime_error("cannot open Uncert.mst");
}

//! Runs f in a child process with the console as message unit and uncertainty message unit.
template <typename F>
TestSupport::CapturedRun inChild(F f, const std::filesystem::path& dir = {}) {
  return TestSupport::runCaptured(
      [&] {
        FatalStop_routines::iMsgUnit = IO::ConsoleUnit;
        Uncert_routines::iUncertUnit = IO::ConsoleUnit;
        Uncert_routines::CMatrix.deallocate();  // made by an earlier test of this process
        f();
      },
      dir);
}

//! Lines as the console shows them: each after one blank, an empty one as an empty record.
inline std::string lines(const std::vector<std::string>& ls) {
  std::string s;
  for (const std::string& l : ls) s += (l.empty() ? "" : " " + l) + "\n";
  return s;
}

//! A message that opens with an empty record, then the closing paragraph of the fatal stop.
inline std::string message(const std::vector<std::string>& ls) {
  return "\n" + lines(ls) + TestSupport::closingParagraph();
}
//! The same without the opening empty record.
inline std::string messageNoGap(const std::vector<std::string>& ls) {
  return lines(ls) + TestSupport::closingParagraph();
}

//! Text blank-padded or cut to n characters.
inline std::string pad(const std::string& s, size_t n) {
  return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' ');
}

//! A name list from names.
inline Uncert_routines::NameList names(const std::vector<std::string>& ns) {
  Uncert_routines::NameList l;
  for (size_t i = 0; i < ns.size(); ++i) l(static_cast<int64>(i + 1)) = ns[i];
  return l;
}

} // namespace UncertTest
