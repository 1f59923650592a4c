// The defaults of the yes/no sections of Pitzer.mst with a built-in model: sections 4 and 5 left
// blank read neither the parameter sections of Pitzer.par nor the reactions of Pitzer.rcn, so the
// model's own equations stay, even when both files hold entries for the system; sections 9 to 11
// left blank keep the extended and symmetrical-mixing terms off. The same files with "YES" show
// that the entries would have replaced them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver/Tessel_Main.hpp"
#include "params/ParamEquations_routines.hpp"
#include "params/SetParams_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/ParamsBase_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace Tessel_related;

namespace {

//! The artificial seawater of model 1 with sections 4, 5 and 8 to 11 holding the given line
//! (blank: nothing), a Na-Cl line in Pitzer.par and a value reaction of OH in Pitzer.rcn.
void WriteModel1(const TestSupport::ScratchDir& dir, const std::string& yesNo) {
  for (const char* file : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::path(BRINOVA_EXAMPLES) / "model1_artificial_seawater" / file, dir / file);
  std::string mst = TestSupport::readFile(dir / "Pitzer.mst");
  const std::string data = yesNo.empty() ? "" : yesNo + "\n";
  auto setSection = [&](const std::string& head) {
    const size_t at = mst.find(head);
    ASSERT_NE(at, std::string::npos) << head;
    const size_t body = mst.find('\n', at) + 1;
    const size_t next = mst.find("BEGIN", body);
    mst.replace(body, next - body, data);
  };
  for (const char* head : {"BEGIN 4:", "BEGIN 5:", "BEGIN 8", "BEGIN 9:", "BEGIN 10:", "BEGIN 11:"}) setSection(head);
  dir.write("Pitzer.mst", mst);
  std::string par = TestSupport::readFile(dir / "Pitzer.par");
  par.replace(par.find("FINISH"), 6, "BEGIN 1001\nNA CL 0.0765 0.2664 0 0.000635 0 2 0 2.5 6\nEND\nFINISH");
  dir.write("Pitzer.par", par);
  dir.write("Pitzer.rcn", "BEGIN 10\n-H | H2O | | | = OH || -30.5 0 0 0 0 0\nEND\n"
                          "BEGIN 20\nH 0 0 0 0 0 0\nH2O -237129 -285830 0 0 0 0\nOH -157244 -229994 0 0 0 0\nEND\n");
}

void Load(const TestSupport::ScratchDir& dir) {
  Tessel_Main::PathModel = dir.path().string() + "/";
  Tessel_Main::Tessel_Start();
}

//! Source of the reaction list entry whose product is Name; "" when there is none.
std::string ReactionSource(const std::string& Name) {
  for (int64 i = 1; i <= ReactionEquations_List::nReactionList; ++i)
    if (ReactionEquations_List::ReactionList(i).Eqn.Name(6) == Name) return ReactionEquations_List::ReactionList(i).Source;
  return "";
}

} // namespace

TEST(MasterDefaults, BlankSectionsKeepTheModelsEquationsAndTermsOff) {
  TestSupport::ScratchDir dir;
  WriteModel1(dir, "");
  Load(dir);
  EXPECT_EQ(CalcSource.Params(1), "model");
  EXPECT_FALSE(CalcSource.lReadParFile);
  EXPECT_FALSE(CalcSource.lReadRcnFile);
  EXPECT_FALSE(ExtendedBinaryParams);
  EXPECT_FALSE(ExtendedTernaryParams);
  EXPECT_FALSE(SymmetricalMixTerms);
  const int64 na = Utility_routines::getSpeciesByName("NA", 1), cl = Utility_routines::getSpeciesByName("CL", 2);
  const ParamsBase_routines::BaseParamBC& nacl = ParamsBase_routines::BC_ca(na, cl);
  EXPECT_EQ(nacl.iEqnRef, 4);  // model 1's Na-Cl equation
  EXPECT_EQ(nacl.iModel, 1);
  EXPECT_FALSE(nacl.lVal);
  EXPECT_BIT_EQ(nacl.beta0.Val, 0.0Q);
  EXPECT_EQ(ReactionSource("OH"), "M");
  // The value at 25 C is the equation's, not the file's 0.0765.
  ParamArrays_routines::CreateParamArrays(NC, NA, NN);
  SetParams_routines::SetParams(298.15Q, 1.0Q);
  real16 b0, b1, b2, c0, c1, a1, a2, w;
  ParamEquations_routines::Bca_WM(4, 298.15Q, 1.0Q, b0, b1, b2, c0, c1, a1, a2, w);
  EXPECT_BIT_EQ(ParamArrays_routines::Beta0_ca(na, cl), b0);
  EXPECT_FALSE(ParamArrays_routines::Beta0_ca(na, cl) == Real::parse("0.0765"));
}

TEST(MasterDefaults, YesReadsTheFilesEntriesInstead) {
  TestSupport::ScratchDir dir;
  WriteModel1(dir, "YES");
  Load(dir);
  EXPECT_TRUE(CalcSource.lReadParFile);
  EXPECT_TRUE(CalcSource.lReadRcnFile);
  EXPECT_TRUE(ExtendedBinaryParams);
  EXPECT_TRUE(ExtendedTernaryParams);
  EXPECT_TRUE(SymmetricalMixTerms);
  const int64 na = Utility_routines::getSpeciesByName("NA", 1), cl = Utility_routines::getSpeciesByName("CL", 2);
  const ParamsBase_routines::BaseParamBC& nacl = ParamsBase_routines::BC_ca(na, cl);
  EXPECT_EQ(nacl.iEqnRef, 0);
  EXPECT_TRUE(nacl.lVal);
  EXPECT_BIT_EQ(nacl.beta0.Val, Real::parse("0.0765"));
  EXPECT_EQ(ReactionSource("OH"), "V");
}
