// The carbonate example batches end to end: the program run on each examples/carbonate/typeNN
// in a scratch directory; every problem's fixed values read back from the seawater block of
// BRN.rs1 to the printed digits, the impossible problem of type 1 reported, marked in BRN.rs1 and
// BRN.rs2, and the batch run to its end marker.
#include <gtest/gtest.h>

#include <algorithm>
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

std::string_view trimmedOf(std::string_view s) {
  const size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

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

// The "Err" field of each problem line of a column file: columns 17 to 22 of BRN.rs2, the last
// field of BRN.rs4 and BRN.rs5, the fourth or the last field of the copies.
std::vector<std::string> errFields(const fs::path& file) {
  const std::string name = file.filename().string();
  const bool csv = name.ends_with(".csv"), rs2 = name.starts_with("BRN.rs2");
  std::vector<std::string> v;
  for (const std::string& l : readLines(file)) {
    const std::string first = l.substr(0, l.find_first_of(csv ? "," : " ", l.find_first_not_of(' ')));
    if (first.empty() || first.find_first_not_of(" 0123456789") != std::string::npos) continue;
    if (csv) {
      std::vector<std::string> f;
      std::istringstream in(l);
      for (std::string w; std::getline(in, w, ',');) f.push_back(w);
      v.push_back(rs2 ? f.at(2) : f.back());
    } else {
      v.push_back(rs2 ? std::string(trimmedOf(l.substr(16, 6))) : l.substr(l.find_last_of(' ') + 1));
    }
  }
  return v;
}

// Problems whose trials or assignment would drive a molality below zero, each batch run to its
// end: the head of an example batch with lines that reach the limit of the adjusted ion.
struct LimitCase {
  const char* example;
  std::vector<std::string> lines;
  std::vector<std::string> marks;  // the "Err" field of each problem
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.example; }
const LimitCase kLimitCases[] = {
      // Type 1 assigns the alkalinity through Na+: at S = 0.5 an alkalinity of -0.01 would take
      // more Na+ than there is, in every trial; at S = 35 it can be assigned but not reach pH 10.
      {"type01",
       {"8.10 0.01 0.00230 0.00001 298.15 35.0", "10.0 0.01 -0.0100 0.00010 298.15 0.5",
        "10.0 0.01 -0.0100 0.00010 298.15 35.0", "7.90 0.01 0.00220 0.00001 283.15 33.0"},
       {"-", "C", "C", "-"}},
      // Type 5 lowers the alkalinity through Ca2+, of which a low salinity has little: the first
      // low step goes beyond it, and the roots lie above.
      {"type05",
       {"0.00040 0.00001 8.05 0.01 298.15 0.5", "0.00040 0.00001 8.05 0.01 298.15 1.0",
        "0.00040 0.00001 8.05 0.01 298.15 1.5", "0.00040 0.00001 8.05 0.01 298.15 1.9",
        "0.00040 0.00001 8.05 0.01 298.15 35.0"},
       {"-", "-", "-", "-", "-"}},
      // Type 11 at S = 0.5: the DIC of the salinity is below the CO2(aq) that 0.0015 atm needs,
      // however low the alkalinity; at S = 1.0 it is not.
      {"type11",
       {"0.0015 0.000015 298.15 0.5", "0.0015 0.000015 298.15 1.0", "0.00040 0.00001 298.15 35.0"},
       {"C", "-", "-"}},
};

class CarbonateLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(CarbonateLimits, trialsBelowZeroAreNoTrialsAndTheBatchGoesOn) {
  const LimitCase& c = GetParam();
  const fs::path src = fs::path(BRINOVA_EXAMPLES) / "carbonate" / c.example;
  TestSupport::ScratchDir dir;
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"}) fs::copy_file(src / f, dir / f);
  std::string dat;
  for (const std::string& l : readLines(src / "BRN.dat")) {
    if (l.rfind("end of data", 0) == 0) break;
    if (l.find("):") != std::string::npos) dat += l + "\n";  // the head only
  }
  for (const std::string& l : c.lines) dat += l + "\n";
  dir.write("BRN.dat", dat + "end of data\n");
  const Batch b = readBatch(dir / "BRN.dat");

  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const size_t n = c.lines.size();
  EXPECT_NE(run.out.find(" This run of Brinova is complete. A total of " + std::to_string(n) + " problems"),
            std::string::npos)
      << run.out;
  const auto failed = static_cast<size_t>(std::count(c.marks.begin(), c.marks.end(), "C"));
  EXPECT_EQ(run.out.find(" of these problems could not be adjusted") != std::string::npos, failed > 0);
  if (failed > 0) {
    EXPECT_NE(run.out.find("\n " + std::to_string(failed) + " of these problems could not be adjusted to their "
                           "fixed values. Their\n lines in BRN.rs2, BRN.rs4 and BRN.rs5 (and the .csv copies) "
                           "hold the\n letter C in the field \"Err\"; their results in BRN.rs1 open with a "
                           "warning.\n"),
              std::string::npos)
        << run.out;
  }
  for (const char* f : {"BRN.rs2", "BRN.rs2.csv", "BRN.rs4", "BRN.rs4.csv", "BRN.rs5", "BRN.rs5.csv"})
    EXPECT_EQ(errFields(dir / f), c.marks) << f;

  // The problems adjusted meet their fixed values; the molalities of every problem are not
  // negative.
  const std::vector<std::string> blocks = problemBlocks(readFile(dir / "BRN.rs1"));
  ASSERT_EQ(blocks.size(), n);
  for (size_t p = 1; p <= n; ++p) {
    SCOPED_TRACE("problem " + std::to_string(p));
    for (const std::string& l : readLines(dir / "BRN.rs2.csv")) {
      if (l.rfind(std::to_string(p) + ",", 0) != 0) continue;
      const size_t values = l.find(',', l.find(',', l.find(',') + 1) + 1);  // after iCount, iFail and Err
      EXPECT_EQ(l.find(",-", values), std::string::npos) << l;
    }
    if (c.marks[p - 1] != "-") continue;
    for (int64 i = 1; i <= 2; ++i) {
      std::string Property;
      Carbonate_related::getCO3FixProblem(b.type, i, &Property);
      if (Property != "pH" && Property != "CO2(g)") continue;
      const real16 v = b.fixed[p - 1][2 * (i - 1)];
      if (Property == "pH") {
        EXPECT_ABS_CLOSE(printed(blocks[p - 1], b.option[3] == 2 ? "pH(F)" : "pH(T)", 1), v, 6e-7Q);
      } else {
        EXPECT_REL_CLOSE(printed(blocks[p - 1], b.option[4] == 2 ? "fCO2" : "pCO2", 1), v, 6e-7Q);
      }
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Examples, CarbonateLimits, testing::ValuesIn(kLimitCases),
                         [](const auto& p) { return std::string(p.param.example); });

} // namespace
