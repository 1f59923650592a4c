// The carbonate example batches end to end: the program run on each examples/carbonate/typeNN
// in a scratch directory; every problem's fixed values read back from the seawater block of
// BRN.rs1 to the printed digits, the impossible problem of type 1 reported, marked in BRN.rs1 and
// BRN.rs2, and the batch run to its end marker.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "carbonate/Carbonate_related.hpp"
#include "core/Real.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::readFile;
using TestSupport::readLines;

namespace {

struct Batch {
  int64 type = 0;
  int64 option[5] = {0, 0, 0, 0, 0};   // the four options of the head, 0 when not given
  std::vector<std::vector<real16>> fixed;  // per problem: value 1, uncertainty 1, value 2, ...
};

// The head's options and each problem's fixed values, read from the batch's BRN.dat.
Batch readBatch(const fs::path& dat) {
  Batch b;
  bool inData = false;
  for (const std::string& line : readLines(dat)) {
    if (line.empty() || line[0] == '!' || line[0] == '#') continue;
    if (!inData) {
      const size_t colon = line.find("):");
      if (line.find("Problem type (enter 0-11):") != std::string::npos) b.type = std::stoll(line.substr(colon + 2));
      for (int k = 1; k <= 4; ++k)
        if (line.rfind("(" + std::to_string(k) + ")", 0) == 0 && line.find_first_not_of(' ', colon + 2) != std::string::npos)
          b.option[k] = std::stoll(line.substr(colon + 2));
      inData = line.find("Enter the type of input composition") != std::string::npos;
      continue;
    }
    if (line.rfind("end of data", 0) == 0) break;
    std::istringstream in(line);
    std::vector<real16> v;
    const int n = b.type <= 6 ? 4 : 2;
    for (int k = 0; k < n; ++k) {
      std::string w;
      in >> w;
      v.push_back(Real::parse(w));
    }
    b.fixed.push_back(v);
  }
  return b;
}

// The blocks of BRN.rs1, one per problem, from its "Problem no." line to the next.
std::vector<std::string> problemBlocks(const std::string& rs1) {
  std::vector<std::string> blocks;
  for (size_t at = rs1.find(" Problem no. "); at != std::string::npos;) {
    const size_t next = rs1.find(" Problem no. ", at + 1);
    blocks.push_back(rs1.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return blocks;
}

// The number after "Label ... =" at its occurrence-th place in a block (1: per kg of water,
// 2: per kg of solution, as the seawater block lists the bases).
real16 printed(const std::string& block, const std::string& Label, int occurrence) {
  size_t at = std::string::npos;
  for (int k = 0; k < occurrence; ++k) {
    at = block.find(" " + Label + " ", at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) {
      ADD_FAILURE() << Label << " not found";
      return -1;
    }
  }
  std::istringstream in(block.substr(block.find('=', at) + 1));
  std::string w;
  in >> w;
  return Real::parse(w);
}

class CarbonateBatch : public testing::TestWithParam<int> {};

TEST_P(CarbonateBatch, runsToItsEndWithEveryFixedValueInItsResults) {
  char name[16];
  std::snprintf(name, sizeof name, "type%02d", GetParam());
  const fs::path src = fs::path(BRINOVA_EXAMPLES) / "carbonate" / name;
  TestSupport::ScratchDir dir;
  for (const char* f : {"BRN.dat", "Pitzer.mst", "Pitzer.par", "Pitzer.rcn"}) fs::copy_file(src / f, dir / f);
  const Batch b = readBatch(dir / "BRN.dat");
  ASSERT_EQ(b.type, GetParam());
  const int n = static_cast<int>(b.fixed.size());

  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(" This run of Brinova is complete. A total of " + std::to_string(n) + " problems"),
            std::string::npos)
      << run.out;

  // The impossible problem of type 1 is the second: pH 10 with a negative alkalinity.
  auto impossible = [&](int p) { return b.type == 1 && p == 2; };
  const std::vector<std::string> blocks = problemBlocks(readFile(dir / "BRN.rs1"));
  ASSERT_EQ(static_cast<int>(blocks.size()), n);
  const std::string warning = " Warning: the composition could not be adjusted to the fixed\n";
  std::vector<std::string> err;
  for (const std::string& l : readLines(dir / "BRN.rs2")) {
    std::istringstream in(l);
    std::string first;
    if (in >> first && first.find_first_not_of("0123456789") == std::string::npos) err.push_back(l.substr(16, 6));
  }
  ASSERT_EQ(static_cast<int>(err.size()), n);

  for (int p = 1; p <= n; ++p) {
    SCOPED_TRACE("problem " + std::to_string(p));
    const std::string& block = blocks[p - 1];
    EXPECT_EQ(block.find(warning) != std::string::npos, impossible(p));
    EXPECT_EQ(err[p - 1].find('C') != std::string::npos, impossible(p)) << err[p - 1];
    if (impossible(p)) {
      EXPECT_NE(run.out.find(" Problem number: 2\n"), std::string::npos);
      continue;
    }
    const int basis = b.option[1] == 2 ? 2 : 1;
    for (int64 i = 1; i <= (b.type <= 6 ? 2 : 1); ++i) {
      std::string Property;
      Carbonate_related::getCO3FixProblem(b.type, i, &Property);
      const real16 v = b.fixed[p - 1][2 * (i - 1)];
      SCOPED_TRACE(Property);
      // Half a unit of the last printed digit (F.6 for pH, ES.6 for the others), and a little.
      if (Property == "pH") {
        EXPECT_ABS_CLOSE(printed(block, b.option[3] == 2 ? "pH(F)" : "pH(T)", basis), v, 6e-7Q);
      } else if (Property == "Alkalinity") {
        EXPECT_REL_CLOSE(printed(block, "Tot.Alk.", basis), v, 6e-7Q);
      } else if (Property == "DIC") {
        EXPECT_REL_CLOSE(printed(block, "DIC", basis), v, 6e-7Q);
      } else {
        EXPECT_REL_CLOSE(printed(block, b.option[4] == 2 ? "fCO2" : "pCO2", 1), v, 6e-7Q);
      }
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Types, CarbonateBatch, testing::Range(1, 12),
                         [](const auto& p) { return "type" + std::to_string(p.param); });

} // namespace
