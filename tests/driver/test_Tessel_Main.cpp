// The model start-up on the example sets and on variants of them.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CreateArray_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "driver/Tessel_Main.hpp"
#include "modelfiles/MasterRead_routines.hpp"
#include "species/Tessel_related.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamModels_reference.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/ParamsBase_routines.hpp"
#include "species/Species_reference.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace Tessel_related;

namespace {

//! Loads the example set name from its own directory.
void loadExample(const std::string& name) {
  // PathModel ends with a slash and is set before Tessel_Start, which reads the model from that
  // directory. The other tests here set it in the same way and order.
  Tessel_Main::PathModel = (fs::path(BRINOVA_EXAMPLES) / name).string() + "/";
  Tessel_Main::Tessel_Start();
}

//! A copy of an example set in a scratch directory, to be changed by a test.
void copyExample(const TestSupport::ScratchDir& dir, const std::string& name) {
  // copy_file refuses to overwrite, so a second call on the same scratch directory throws.
  for (const char* file : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::path(BRINOVA_EXAMPLES) / name / file, dir / file);
}

// One expected species of a system. iRef is its place in the reference list, which is independent
// of its place in the system; Charge is a magnitude, so SO4 is entered as 2 among the anions.
struct SpeciesCheck {
  const char* Name;
  int64 iRef;
  int Charge;  // 0 for neutral species
};

// Compares the species of the system with the lists given, position by position, so the order of
// the entries matters as much as their content. A failed ASSERT leaves only this function; the
// calling test goes on.
void expectSpecies(const std::vector<SpeciesCheck>& cations, const std::vector<SpeciesCheck>& anions,
                   const std::vector<SpeciesCheck>& neutrals) {
  // The counts are settled first because the loops below index the system's arrays by the length
  // of the expected lists.
  ASSERT_EQ(NC, static_cast<int64>(cations.size()));
  ASSERT_EQ(NA, static_cast<int64>(anions.size()));
  ASSERT_EQ(NN, static_cast<int64>(neutrals.size()));
  int64 i = 0;
  for (const SpeciesCheck& c : cations) {
    // The system's arrays count from 1, hence the step before the first use.
    ++i;
    EXPECT_EQ(CatNames(i), c.Name);
    EXPECT_EQ(iCatRef(i), c.iRef) << c.Name;
    EXPECT_BIT_EQ(CatCHRG(i), static_cast<real16>(c.Charge));
    // Looked up through the expected reference index, this shows that the data of the right
    // reference entry was copied, not only its number.
    EXPECT_BIT_EQ(CatMolarMass(i), Species_reference::RefCations(c.iRef).MolarMass);
  }
  i = 0;
  for (const SpeciesCheck& a : anions) {
    ++i;
    EXPECT_EQ(AnNames(i), a.Name);
    EXPECT_EQ(iAnRef(i), a.iRef) << a.Name;
    EXPECT_BIT_EQ(AnCHRG(i), static_cast<real16>(a.Charge));
  }
  i = 0;
  // Charge is not compared here; the 0 in the neutral entries only fills the field.
  for (const SpeciesCheck& n : neutrals) {
    ++i;
    EXPECT_EQ(NeutNames(i), n.Name);
    EXPECT_EQ(iNeutRef(i), n.iRef) << n.Name;
  }
}

// Checks the two sources, the model code and iDH against the arguments, and expects all six
// switches to be off. An example that turns one on, as model4_trace does with lReadRcnFile, has to
// check its options itself.
void expectOptions(const char* Source1, const char* Source2, int64 iModel, int64 DH) {
  EXPECT_EQ(CalcSource.Params(1), Source1);
  EXPECT_EQ(CalcSource.Params(2), Source2);
  // This is false even for the NaCl example, whose parameters come from the file. It turns true
  // when a built-in model is combined with values from the file, as in
  // AFileValueReplacesTheModelsEquation.
  EXPECT_FALSE(CalcSource.lReadParFile);
  EXPECT_FALSE(CalcSource.lReadRcnFile);
  EXPECT_FALSE(CalcSource.lStoredEqns);
  EXPECT_FALSE(ExtendedBinaryParams);
  EXPECT_FALSE(ExtendedTernaryParams);
  EXPECT_FALSE(SymmetricalMixTerms);
  EXPECT_EQ(ParamModels_reference::iCurrentModel, iModel);
  EXPECT_EQ(iDH, DH);
}

TEST(TesselStart, SodiumChlorideWithParametersFromTheFile) {
  loadExample("NaCl");
  // NA is the first cation of this system but entry 2 of the reference list, so a mix-up of the
  // two indices would show.
  expectSpecies({{"NA", 2, 1}}, {{"CL", 1, 1}}, {});
  EXPECT_TRUE(IonsPresent);
  EXPECT_FALSE(NeutralsPresent);
  expectOptions("file", "file", 0, 1);
  // These are the sizes of the reference lists, which do not shrink to the two ions of this
  // system.
  EXPECT_EQ(Species_reference::nRefCations, 28);
  EXPECT_EQ(Species_reference::nRefAnions, 17);
  EXPECT_EQ(Species_reference::nRefNeutrals, 17);
  EXPECT_EQ(DisplayNames_routines::CatDisplayNames(1), "Na");
  EXPECT_EQ(ParamEquations::nEquationList, 0);
  // The values of sections 1001 and 2001.
  const ParamsBase_routines::BaseParamBC& b = ParamsBase_routines::BC_ca(1, 1);
  EXPECT_TRUE(b.lVal);
  EXPECT_TRUE(b.lParT);
  EXPECT_FALSE(b.lParP);
  EXPECT_EQ(b.iEqnRef, 0);
  // Real::parse reads the decimal text at full precision. A double literal of 0.0765 would differ
  // from it after about 17 digits and fail the bitwise comparison; 2, 2.5 and 6 below are exact in
  // binary.
  EXPECT_BIT_EQ(b.beta0.Val, Real::parse("0.0765"));
  EXPECT_BIT_EQ(b.beta1.Val, Real::parse("0.2664"));
  EXPECT_BIT_EQ(b.C0.Val, Real::parse("0.000635"));
  EXPECT_BIT_EQ(b.alpha, 2.0Q);
  EXPECT_BIT_EQ(b.omega, 2.5Q);
  EXPECT_BIT_EQ(b.mMax, 6.0Q);
  EXPECT_BIT_EQ(b.beta0.L, Real::parse("7.159E-4"));
  EXPECT_BIT_EQ(b.C0.L, Real::parse("-5.27E-5"));
  EXPECT_EQ(ReactionEquations_List::nReactionList, 0);
}

TEST(TesselStart, SeawaterWithModel2) {
  loadExample("seawater");
  expectSpecies({{"H", 1, 1}, {"NA", 2, 1}, {"MG", 4, 2}, {"CA", 5, 2}, {"K", 3, 1}, {"SR", 6, 2}, {"MGOH", 7, 1},
                 {"MGF", 8, 1}, {"CAF", 9, 1}},
                {{"CL", 1, 1}, {"SO4", 2, 2}, {"HSO4", 3, 1}, {"OH", 4, 1}, {"BR", 5, 1}, {"F", 6, 1},
                 {"HCO3", 7, 1}, {"CO3", 8, 2}, {"BOH4", 9, 1}},
                {{"CO2", 3, 0}, {"BOH3", 4, 0}, {"HF", 5, 0}, {"MGCO3", 6, 0}, {"CACO3", 7, 0}, {"SRCO3", 8, 0}});
  expectOptions("model", "model", 2, 2);
  // The model's equations reached the Base records; Na-Cl has one.
  EXPECT_GT(ParamEquations::nEquationList, 0);
  // The indices are places in the system, not in the reference list: cation 2 is NA and anion 1 is
  // CL in the lists above.
  EXPECT_GT(ParamsBase_routines::BC_ca(2, 1).iEqnRef, 0);
  EXPECT_EQ(ParamsBase_routines::BC_ca(2, 1).iModel, 2);
  // The pair is described by an equation, so no plain value is marked as given; the NaCl example
  // shows the reverse, lVal true with iEqnRef 0.
  EXPECT_FALSE(ParamsBase_routines::BC_ca(2, 1).lVal);
  // The model's reactions whose species are all in the system: the twelve of seawater.
  EXPECT_EQ(ReactionEquations_List::nReactionList, 12);
}

TEST(TesselStart, ArtificialSeawaterWithModel1) {
  loadExample("model1_artificial_seawater");
  expectSpecies({{"H", 1, 1}, {"NA", 2, 1}, {"MG", 4, 2}, {"CA", 5, 2}, {"K", 3, 1}, {"SR", 6, 2}, {"TRISH", 11, 1},
                 {"MGOH", 7, 1}},
                {{"CL", 1, 1}, {"SO4", 2, 2}, {"HSO4", 3, 1}, {"OH", 4, 1}}, {{"TRIS", 1, 0}});
  expectOptions("model", "model", 1, 2);
  EXPECT_EQ(ReactionEquations_List::nReactionList, 4);
}

TEST(TesselStart, AmmoniaSeawaterWithModel3) {
  loadExample("model3_ammonia");
  expectSpecies({{"H", 1, 1}, {"NA", 2, 1}, {"MG", 4, 2}, {"CA", 5, 2}, {"K", 3, 1}, {"SR", 6, 2}, {"TRISH", 11, 1},
                 {"MGOH", 7, 1}, {"NH4", 10, 1}},
                {{"CL", 1, 1}, {"SO4", 2, 2}, {"HSO4", 3, 1}, {"OH", 4, 1}}, {{"TRIS", 1, 0}, {"NH3", 2, 0}});
  expectOptions("model", "model", 3, 1);
  // One more than the four of the artificial seawater, whose species are the same except for NH4
  // and NH3.
  EXPECT_EQ(ReactionEquations_List::nReactionList, 5);
}

TEST(TesselStart, TraceMetalSeawaterWithModel4) {
  loadExample("model4_trace");
  // With 43 species in all, the counts and one sample from each list stand in for a full
  // comparison.
  EXPECT_EQ(NC, 19);
  EXPECT_EQ(NA, 11);
  EXPECT_EQ(NN, 13);
  EXPECT_EQ(CatNames(10), "CU[2]");
  EXPECT_EQ(iCatRef(10), 16);
  EXPECT_BIT_EQ(CatCHRG(10), 2.0Q);
  EXPECT_EQ(AnNames(10), "PBCL3");
  EXPECT_EQ(iAnRef(10), 16);
  EXPECT_EQ(NeutNames(12), "CDOH2");
  EXPECT_EQ(iNeutRef(12), 9);
  EXPECT_EQ(CalcSource.Params(1), "model");
  EXPECT_EQ(CalcSource.Params(2), "model");
  EXPECT_TRUE(CalcSource.lReadRcnFile);  // the complexes of the metals come from Pitzer.rcn
  EXPECT_EQ(ParamModels_reference::iCurrentModel, 4);
  EXPECT_EQ(DisplayNames_routines::NeutDisplayNames(7), "Cu[2](OH)2");
  EXPECT_GT(ParamEquations::nEquationList, 0);
  // The twelve reactions of the model and the eleven complexes of the file.
  EXPECT_EQ(ReactionEquations_List::nReactionList, 12 + 11);
}

TEST(TesselStart, ModelWithoutReadingTheParameterSections) {
  // With a built-in model and "NO" in section 4 the file may end after its species lists.
  TestSupport::ScratchDir dir;
  copyExample(dir, "seawater");
  std::string par = TestSupport::readFile(dir / "Pitzer.par");
  // Everything from the first "BEGIN 1000" on is dropped, so only the text before the parameter
  // sections is left.
  par = par.substr(0, par.find("BEGIN 1000"));
  dir.write("Pitzer.par", par);
  Tessel_Main::PathModel = dir.path().string() + "/";
  Tessel_Main::Tessel_Start();
  EXPECT_EQ(CalcSource.Params(1), "model");
  EXPECT_EQ(NC, 9);
}

TEST(TesselStart, AFileValueReplacesTheModelsEquation) {
  // Model 2 with "YES" in section 4: the file's Na-Cl values take the place of the model's
  // equation, whose link is cleared; Na-SO4 keeps its equation.
  TestSupport::ScratchDir dir;
  copyExample(dir, "seawater");
  std::string mst = TestSupport::readFile(dir / "Pitzer.mst");
  // The 13 characters are the ten of the file name, the line break and "NO". If the text were not
  // found, replace would throw, so the test cannot run on an unchanged master file.
  mst.replace(mst.find("Pitzer.par\nNO"), 13, "Pitzer.par\nYES");
  dir.write("Pitzer.mst", mst);
  std::string par = TestSupport::readFile(dir / "Pitzer.par");
  // FINISH is written back after the new section, so the section stands before the closing line.
  par.replace(par.find("FINISH"), 6, "BEGIN 1001\nNA CL 0.0765 0.2664 0 0.00127 0 2 0 2.5 6\nEND\nFINISH");
  dir.write("Pitzer.par", par);
  Tessel_Main::PathModel = dir.path().string() + "/";
  Tessel_Main::Tessel_Start();
  EXPECT_TRUE(CalcSource.lReadParFile);
  const ParamsBase_routines::BaseParamBC& nacl = ParamsBase_routines::BC_ca(2, 1);
  EXPECT_EQ(nacl.iEqnRef, 0);
  EXPECT_EQ(nacl.iModel, 0);
  EXPECT_FALSE(nacl.lEqnT);
  EXPECT_TRUE(nacl.lVal);
  EXPECT_BIT_EQ(nacl.beta0.Val, Real::parse("0.0765"));
  // The pair NA-SO4 has no line in the added section, which shows that the replacement works pair
  // by pair.
  EXPECT_GT(ParamsBase_routines::BC_ca(2, 2).iEqnRef, 0);
}

TEST(TesselStart, UserConstantsNeedNoReactionFile) {
  // Code -2: parameters from the file, equilibrium constants from the user.
  TestSupport::ScratchDir dir;
  copyExample(dir, "NaCl");
  fs::remove(dir / "Pitzer.rcn");
  std::string mst = TestSupport::readFile(dir / "Pitzer.mst");
  mst.replace(mst.find("model code\n0"), 12, "model code\n-2");
  dir.write("Pitzer.mst", mst);
  Tessel_Main::PathModel = dir.path().string() + "/";
  Tessel_Main::Tessel_Start();
  EXPECT_EQ(CalcSource.Params(1), "file");
  EXPECT_EQ(CalcSource.Params(2), "user");
  // The code is kept as entered. Code 0 gives "file" for both sources, -2 gives "file" and "user",
  // and the positive codes tested give "model" for both.
  EXPECT_EQ(ParamModels_reference::iCurrentModel, -2);
  EXPECT_TRUE(ParamsBase_routines::BC_ca(1, 1).lVal);
}

TEST(TesselStart, LibraryModeTakesTheMasterLinesGiven) {
  // The host's master lines stand in for Pitzer.mst, which is not opened.
  TestSupport::ScratchDir dir;
  copyExample(dir, "NaCl");
  fs::remove(dir / "Pitzer.mst");
  // The buffer has to exist before its lines are assigned; its 35 lines are the upper bound of the
  // loop below.
  CreateArray_routines::CreateArray(MasterRead_routines::BufferArray, "BufferArray", 750, 35);
  // One cation, one anion and no neutral species, matching the two names on the next line.
  MasterRead_routines::BufferArray(1) = "1 1 0";
  MasterRead_routines::BufferArray(2) = "NA CL";
  MasterRead_routines::BufferArray(3) = "0";
  for (int64 i = 12; i <= 35; ++i) MasterRead_routines::BufferArray(i) = "BC(CA):";
  Tessel_Main::RunMode = "brn_dll";
  Tessel_Main::PathModel = dir.path().string() + "/";
  Tessel_Main::Tessel_Start();
  EXPECT_EQ(NC, 1);
  EXPECT_EQ(AnNames(1), "CL");
  EXPECT_TRUE(ParamsBase_routines::BC_ca(1, 1).lVal);
}

TEST(TesselStart, AMissingMasterFileIsReportedByTheOpen) {
  TestSupport::ScratchDir dir;
  // The stop ends the run with exit code 1, so the start is run under capture and judged by its
  // code and console text.
  const auto run = TestSupport::runCaptured([&] {
    // Sends the stop message to the console, where the capture can pick it up.
    FatalStop_routines::iMsgUnit = IO::ConsoleUnit;
    Tessel_Main::PathModel = dir.path().string() + "/";
    Tessel_Main::Tessel_Start();
  });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.console.find("Pitzer.mst"), std::string::npos) << run.console;
}

} // namespace
