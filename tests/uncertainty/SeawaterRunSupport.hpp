// SeawaterRunSupport.hpp
// What the tests of runs with uncertainties share: a small seawater system with its sensitivity
// choices and covariance matrices, and the check that the result files of a run hold every
// standard deviation they should.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.hpp"
#include "uncertainty/UncertTestSupport.hpp"

namespace SeawaterRun {

namespace fs = std::filesystem;

using TestSupport::fields;

//! A small seawater-capable system of model 2: H NA MG / CL SO4 HSO4 OH HCO3 CO3 / CO2, one
//! problem; sensitivities of the seawater group only; covariances of BC(NA,CL) and of the
//! carbonate ln K as in the example.
inline void writeSmallSystem(const TestSupport::ScratchDir& dir) {
  const fs::path example = fs::path(BRINOVA_EXAMPLES) / "seawater_sensitivities";
  fs::copy_file(example / "Pitzer.par", dir / "Pitzer.par");
  fs::copy_file(example / "Pitzer.rcn", dir / "Pitzer.rcn");
  std::string mst = TestSupport::readFile(example / "Pitzer.mst");
  const size_t b1 = mst.find("BEGIN 1"), b3 = mst.find("BEGIN 3");
  mst.replace(b1, b3 - b1,
              "BEGIN 1: numbers of cations, anions and neutral species\n3 6 1\n"
              "BEGIN 2: species symbols\nH NA MG  CL SO4 HSO4 OH HCO3 CO3  CO2\n");
  dir.write("Pitzer.mst", mst);
  dir.write("BRN.dat", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n"
                       "298.15  1.0e-8 0.45 0.05  0.50000001 0.02 0.0 0.0 0.01 0.0  1.0e-4\nend of data\n");
  dir.write("BRN.sen", "0\n0\n0\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
  const fs::path cov = example / "seawater";
  fs::create_directories(dir / "seawater/binary");
  fs::create_directories(dir / "seawater/lnk");
  fs::copy_file(cov / "binary/bc_na_cl.dat", dir / "seawater/binary/bc_na_cl.dat");
  fs::copy_file(cov / "lnk/lnk_carbonate.dat", dir / "seawater/lnk/lnk_carbonate.dat");
  UncertTest::writeFile(dir / "seawater/Uncert.mst",
                        "1. System\nCations: 3 H NA MG\nAnions: 6 CL SO4 HSO4 OH HCO3 CO3\nNeutrals: 1 CO2\n"
                        "2. nSolutions: 1\n3. Results\nSpecial: n\nSeawater: y\nASWbuffer: n\nList 1:\nList 2:\n"
                        "List 3:\nList 4:\nList 5:\nList 6:\nOption 10: n\nOption 11: n\n4. Files\nPathBaeCovmx:\n"
                        "5. Parameters\nInteraction: binary\n1, BC(Na,Cl), 'bc_na_cl.dat'\nInteraction: lnk\n"
                        "2, LNKEQL_N(CO2), LNKEQL_A(HCO3), 'lnk_carbonate.dat'\nEND\n");
}

//! BRN.rs4 and BRN.rs5 of a run of nProblems problems, nQuantities seawater quantities a line
//! (those the system can give): the header names the columns, "u" before
//! a name its standard deviation, after the value's column. Fixed totals leave DIC and alkalinity
//! without one, as a quantity not computed (value 9.9E+01): the missing value; every other is a
//! positive number below it. In BRN.rs1 "n.a." stands for DIC, alkalinity and the quantities
//! without a value ("---") only.
inline void expectStandardDeviations(const TestSupport::ScratchDir& dir, int nProblems, int nQuantities) {
  for (const char* file : {"BRN.rs4", "BRN.rs5"}) {
    SCOPED_TRACE(file);
    std::vector<std::string> head;
    int nRows = 0;
    for (const std::string& l : TestSupport::readLines(dir / file)) {
      const auto f = fields(l);
      if (!f.empty() && f[0] == "iCount") head = f;
      if (head.empty() || f.size() != head.size() || f[0] == "iCount") continue;
      ++nRows;
      int nSd = 0;
      for (size_t i = 1; i < f.size(); ++i) {
        if (head[i][0] != 'u') continue;
        ++nSd;
        SCOPED_TRACE(head[i]);
        const double u = std::stod(f[i]);
        if (head[i] == "uDIC" || head[i] == "uTotAlk" || std::stod(f[i - 1]) == 99.0) {
          EXPECT_EQ(u, 99.0);
        } else {
          EXPECT_TRUE(u > 0 && u < 1) << f[i];
        }
      }
      EXPECT_EQ(nSd, nQuantities);
    }
    EXPECT_EQ(nRows, nProblems);
  }
  const std::string rs1 = TestSupport::readFile(dir / "BRN.rs1");
  size_t nShown = 0;
  for (size_t at = rs1.find("(+/-"); at != std::string::npos; at = rs1.find("(+/-", at + 1)) {
    if (rs1.compare(at, 9, "(+/- n.a.") != 0) {
      ++nShown;
      continue;
    }
    const size_t bol = rs1.rfind('\n', at);
    const std::string before = rs1.substr(bol + 1, at - bol - 1);
    // The name and value are the last words before this "(+/-".
    const auto f = fields(before);
    ASSERT_GE(f.size(), 3u) << before;
    const std::string& name = f[f.size() - 3];
    EXPECT_TRUE(name == "DIC" || name == "Tot.Alk." || f.back() == "---") << before;
  }
  EXPECT_GT(nShown, 10u * nProblems);
}

} // namespace SeawaterRun
