// Tests of the parameter-file frame, the line readers of every class and the stores with
// duplicate modes.
#include <gtest/gtest.h>

#include "modelfiles/ModelFilesTestSupport.hpp"
#include "modelfiles/ParamsRead_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/ParamsBase_routines.hpp"
#include "species/Species_reference.hpp"
#include "support/CurrentSystem.hpp"
#include "support/ReferenceSpeciesFixture.hpp"
#include "support/StopCapture.hpp"

using namespace ModelFilesTest;
using namespace ParamsRead_routines;
using namespace ParamsBase_routines;

namespace {

const std::string q = "\"";

//! The test system: cations NA K MG CA, anions CL SO4 BR, neutrals CO2 NH3 BOH3, with the
//! switches given; its Base records created.
void setSystem(bool lNeutrals = true, bool lSym = true, bool lExtended = true) {
  using namespace Tessel_related;
  TestSupport::LoadReferenceSpecies();
  TestSupport::setSystem({"NA", "K", "MG", "CA"}, {"CL", "SO4", "BR"},
                         lNeutrals ? std::vector<std::string>{"CO2", "NH3", "BOH3"} : std::vector<std::string>{});
  for (int64 i = 1; i <= NC; ++i) CatCHRG(i) = static_cast<real16>(Species_reference::RefCations(iCatRef(i)).Charge);
  for (int64 i = 1; i <= NA; ++i) AnCHRG(i) = static_cast<real16>(Species_reference::RefAnions(iAnRef(i)).Charge);
  SymmetricalMixTerms = lSym;
  ExtendedBinaryParams = lExtended;
  ExtendedTernaryParams = lExtended;
  CreateBaseStructures(NC, NA, NN);
}

//! Section 1000 (lines 1 to 4), then content, then FINISH; read as the start-up reads it.
void readParams(const TestSupport::ScratchDir& dir, const std::string& content) {
  openFile(dir, "Pitzer.par", "BEGIN 1000\nTREF: 298.15\nPREF: 1\nEND\n" + content + "FINISH\n");
  int64 LineNo = 0;
  ReadReferenceTP(LineNo, unit);
  ReadPitzerParams(LineNo, unit);
}

std::string sect(int n, const std::string& lines) { return "BEGIN " + std::to_string(n) + "\n" + lines + "END\n"; }

//! Runs readParams in a child on the test system and returns what it wrote.
TestSupport::CapturedRun readInChild(const std::string& content, bool lNeutrals = true, bool lSym = true) {
  TestSupport::ScratchDir dir;
  return inChild([&] {
    setSystem(lNeutrals, lSym);
    readParams(dir, content);
  });
}

// ----- stores with duplicate modes -----------------------------------------------------------

TEST(AssignParam, PositionsThatEachModeWrites) {
  struct Case {
    const char* mode;
    std::vector<std::array<int64, 3>> written;
  };
  const std::vector<Case> cases3 = {
      {"12", {{1, 2, 3}, {2, 1, 3}}},
      {"12 ", {{1, 2, 3}, {2, 1, 3}}},
      {"23", {{1, 2, 3}, {1, 3, 2}}},
      {"123", {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}},
      {"NO", {{1, 2, 3}}},
  };
  for (const Case& c : cases3) {
    SCOPED_TRACE(c.mode);
    Array3<BaseParam> a;
    a.allocate(3, 3, 3);
    AssignParam_3(a, &BaseParam::Val, 0.5Q, 1, 2, 3, c.mode, "mu_nnn");
    AssignParam_L_3(a, &BaseParam::lVal, true, 1, 2, 3, c.mode, "mu_nnn%lVal");
    int64 nSet = 0;
    for (int64 i = 1; i <= 3; ++i)
      for (int64 j = 1; j <= 3; ++j)
        for (int64 k = 1; k <= 3; ++k) {
          const bool expected =
              std::find(c.written.begin(), c.written.end(), std::array<int64, 3>{i, j, k}) != c.written.end();
          EXPECT_EQ(a(i, j, k).lVal, expected) << i << j << k;
          EXPECT_BIT_EQ(a(i, j, k).Val, expected ? 0.5Q : 0.0Q);
          EXPECT_FALSE(a(i, j, k).lSym);  // other fields untouched
          nSet += a(i, j, k).lVal;
        }
    EXPECT_EQ(nSet, static_cast<int64>(c.written.size()));
  }
  // Coinciding indices: one cell.
  Array3<BaseParam> a;
  a.allocate(4, 4, 4);
  AssignParam_L_3(a, &BaseParam::lVal, true, 4, 4, 4, "123", "x");
  int64 n = 0;
  for (const BaseParam& b : a) n += b.lVal;
  EXPECT_EQ(n, 1);

  Array2<BaseParam> b;
  b.allocate(5, 5);
  AssignParam_2(b, &BaseParam::alpha, 2.0Q, 2, 5, "12", "theta_cc(S)%alpha_ii");
  EXPECT_BIT_EQ(b(2, 5).alpha, 2.0Q);
  EXPECT_BIT_EQ(b(5, 2).alpha, 2.0Q);
  AssignParam_L_2(b, &BaseParam::lSym, true, 3, 4, "NO", "theta_cc(S)%lSym");
  EXPECT_TRUE(b(3, 4).lSym);
  EXPECT_FALSE(b(4, 3).lSym);
}

TEST(AssignParam, UnknownModesStopAfterTheFirstStore) {
  struct Case {
    const char* routine;
    std::function<void()> call;
    std::vector<std::string> message;
  };
  const std::vector<Case> cases = {
      {"AssignParam_2 with 23",
       [] {
         Array2<BaseParam> a;
         a.allocate(5, 5);
         AssignParam_2(a, &BaseParam::Val, 1.0Q, 2, 5, "23", "theta_cc");
       },
       {"Error: the value of argument strDuplicate (\"23\") is not",
        "recognised (while assigning the value of parameter theta_cc", "for species numbers 2 and 5). Stop in routine",
        "AssignParam_2 (module ParamsRead_routines)."}},
      {"AssignParam_L_3 with no",
       [] {
         Array3<BaseParam> a;
         a.allocate(3, 3, 3);
         AssignParam_L_3(a, &BaseParam::lVal, true, 1, 2, 3, "no", "psi_cca%lVal");
       },
       {"Error: the value of argument strDuplicate (\"no\") is not",
        "recognised (while assigning the value of parameter psi_cca%lVal", "for species numbers 1, 2 and 3). Stop in",
        "routine AssignParam_L_3 (module ParamsRead_routines)."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    const auto run = inChild(c.call);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, message(c.message));
  }
  // The first position holds the value when the stop comes.
  Array2<BaseParam> a;
  a.allocate(5, 5);
  TestSupport::stopOutput([&] { AssignParam_2(a, &BaseParam::Val, 1.0Q, 2, 5, "123", "theta_cc"); });
  EXPECT_BIT_EQ(a(2, 5).Val, 1.0Q);
  EXPECT_BIT_EQ(a(5, 2).Val, 0.0Q);
}

// ----- section 1000 and the frame ------------------------------------------------------------

TEST(ReadReferenceTP, FaultsOfTheReferenceSection) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> message;
  };
  const std::vector<Case> cases = {
      {"marker without colon", "BEGIN 1000\nTREF 298.15\nPREF: 1\nEND\n",
       {"Error: the data marker TREF: is expected on line 2 of", "file Pitzer.par (section 1000), but has not been found. This",
        "marker precedes the value of the reference temperature. Stop in",
        "routine ReadReferenceTP (module ParamsRead_routines). The", "first 50 characters of the line are shown below:",
        "", q + pad("TREF 298.15", 50) + q}},
      {"nothing after the marker", "BEGIN 1000\nTREF:\n",
       {"Error: there has been an end-of-line error (IOSTAT = -1)",
        "while trying to read the reference temperature from line 2 of",
        "file Pitzer.par. Stop in routine ReadReferenceTP (module", "ParamsRead_routines). The first 50 characters of the",
        "line are shown below:", "", q + pad("TREF:", 50) + q}},
      {"a third data line", "BEGIN 1000\nTREF: 298.15\nPREF: 1\nX: 2\nEND\n",
       {"Error: failed to find the end section marker \"END\" for",
        "data section 1000 in file Pitzer.par. This marker should be",
        "on the first non-blank, non-comment, line following the", "data. Stop in routine ReadReferenceTP (module",
        "ParamsRead_routines). The first 50 characters of the", "line are shown below:", "", q + pad("X: 2", 50) + q}},
      {"another section first", "BEGIN 1001\n",
       {"Error: the start of data section (1001) has been found on",
        "line 1 of file Pitzer.par when section 1000 is expected",
        "(the section containing the reference temperatures and", "pressures for the parameters). Stop in routine",
        "ReadReferenceTP (module ParamsRead_routines)."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectParFileStop(c.file, [](int64& LineNo) { ReadReferenceTP(LineNo, unit); }, c.message);
  }
}

TEST(ReadPitzerParams, WhichSectionsEachSystemNeeds) {
  using namespace Tessel_related;
  struct Case {
    bool ions, neutrals, sym, binary, ternary;
    const char* needed;  // one character per relative section 1..19
  };
  for (const Case& c : {Case{true, false, false, false, false, "1001100000000000000"},
                        Case{true, false, true, true, true, "1111100000000000000"},
                        Case{false, true, true, true, true, "0000011100010010000"},
                        Case{true, true, false, false, false, "1001111111100000000"},
                        Case{true, true, false, true, false, "1001111111111100000"},
                        Case{true, true, false, false, true, "1001111111100011111"}}) {
    IonsPresent = c.ions;
    NeutralsPresent = c.neutrals;
    SymmetricalMixTerms = c.sym;
    ExtendedBinaryParams = c.binary;
    ExtendedTernaryParams = c.ternary;
    std::string got;
    for (int64 iRel = 1; iRel <= 19; ++iRel) got += needThisSection(iRel, "L") ? '1' : '0';
    EXPECT_EQ(got, c.needed);
  }
}

TEST(getAbsSectionNumber, KindsAndTheirBases) {
  EXPECT_EQ(getAbsSectionNumber("R", 7, 1), 1007);
  EXPECT_EQ(getAbsSectionNumber("L", 1, 1), 2001);
  EXPECT_EQ(getAbsSectionNumber("J", 19, 1), 3019);
  EXPECT_EQ(getAbsSectionNumber("V", 2, 1), 4002);
  EXPECT_EQ(getAbsSectionNumber("k", 3, 1), 5003);
  const auto run = inChild([] { getAbsSectionNumber("K", 3, 42); });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, message({"Error: parameter type (\"K\") not recognised (it is",
                                  "associated with the data section at or about line 42 of",
                                  "the parameter file Pitzer.par). Stop in routine",
                                  "getAbsSectionNumber (module ParamsRead_routines)."}));
}

TEST(ReadPitzerParams, SectionsTheSystemDoesNotNeedAreSkippedAndDoNotCount) {
  // No neutral species: sections 6 to 19 of every kind are passed over whatever they hold, even
  // a derivative section before its values; symmetrical mixing off: section 1002 too.
  TestSupport::ScratchDir dir;
  setSystem(false, false);
  readParams(dir, sect(2006, "garbage ( ((\n") + sect(1002, "NA K x\n") + sect(1001, "NA CL 1 2 3 4 5 6 7 8 9\n") +
                      sect(1011, "CO2 (NA CL 1)\n") + sect(2001, "NA CL 1 2 3 4 5\n") +
                      sect(1004, "NA K 0.07 (CL -0.01)\n"));
  ASSERT_EQ(SectionsRead.size(), 3u);
  EXPECT_EQ(SectionsRead[0].iBase, 1000);
  EXPECT_EQ(SectionsRead[0].iRel, 1);
  EXPECT_EQ(SectionsRead[1].iBase, 2000);
  EXPECT_EQ(SectionsRead[2].iRel, 4);
  EXPECT_BIT_EQ(BC_ca(1, 1).omega, 8.0Q);
  EXPECT_BIT_EQ(BC_ca(1, 1).beta0.L, 1.0Q);
  EXPECT_BIT_EQ(Base_Theta_cc(2, 1).Val, Real::parse("0.07"));
  EXPECT_FALSE(IO::isOpen(unit));  // FINISH closed the file
}

TEST(ReadPitzerParams, TheRecordOfSectionsGrowsBeyondOneSlotPerSection) {
  TestSupport::ScratchDir dir;
  setSystem();
  std::string content;
  for (int i = 1; i <= 120; ++i) content += sect(1001, "NA CL " + std::to_string(i) + " 0 0 0 0 2 0 0 6\n");
  readParams(dir, content);
  EXPECT_EQ(SectionsRead.size(), 120u);
  EXPECT_BIT_EQ(BC_ca(1, 1).beta0.Val, 120.0Q);  // the last line stands
}

TEST(ReadPitzerParams, FiveContinuationLinesMakeOneLogicalLine) {
  TestSupport::ScratchDir dir;
  setSystem();
  readParams(dir, sect(1001, "NA CL 0.0765\n& 0.2664\n&0.0\n  & 0.00127, 0.0\n& 2.0 0.0\n& 2.5 6.0\nK CL 1 1 1 1 1 1 1 1 1\n"));
  EXPECT_BIT_EQ(BC_ca(1, 1).beta0.Val, Real::parse("0.0765"));
  EXPECT_BIT_EQ(BC_ca(1, 1).beta1.Val, Real::parse("0.2664"));
  EXPECT_BIT_EQ(BC_ca(1, 1).C0.Val, Real::parse("0.00127"));
  EXPECT_BIT_EQ(BC_ca(1, 1).alpha, 2.0Q);
  EXPECT_BIT_EQ(BC_ca(1, 1).omega, 2.5Q);
  EXPECT_BIT_EQ(BC_ca(1, 1).mMax, 6.0Q);
  EXPECT_BIT_EQ(BC_ca(2, 1).mMax, 1.0Q);
}

TEST(ReadPitzerParams, FaultsOfTheFrame) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> message;
    bool lSym = true;
    std::string tail = "FINISH\n";
  };
  const std::vector<Case> cases = {
      {"six continuation lines", sect(1001, "NA CL 1\n& 2\n& 3\n& 4\n& 5\n& 6\n& 7\n"),
       {"Error: the maximum number of continuation lines ( 5) has",
        "been exceeded. (These are indicated by an \"&\" as the",
        "first non-blank character on a line.) The current position",
        "in file Pitzer.par is line number 12 and section number 1001.", "Stop in routine ReadPitzerParams (module",
        "ParamsRead_routines)."}},
      {"continuation right after BEGIN", sect(1001, "& NA CL\n"),
       {"Error: string \"Line\" is empty (it should contain a line of",
        "data, or the first part of a line if it is continued over",
        "multiple lines). The current position in file Pitzer.par is line",
        "number 6 and section number 1001. Stop in routine ", "ReadPitzerParams (module ParamsRead_routines)."}},
      {"FINISH inside a section", "BEGIN 1001\nNA CL 1 2 3 4 5 6 7 8 9\n",
       {"Error: routine getTypeLine has returned a status value",
        "(-999) which is not recognised. The current position in",
        "file Pitzer.par is line number 7 and section number 1001.",
        "Stop in routine ReadPitzerParams (module ParamsRead_routines)."}},
      {"section 6001", sect(6001, ""),
       {"Error: failed to recognise the data section number (6001)",
        "on line 5 of file Pitzer.par. The section number consists",
        "of a base component, that indicates the parameter type,", "plus an additional value of 1 - 19 that identifies",
        "the Pitzer parameter. Stop in routine ReadPitzerParams", "(module ParamsRead_routines)."}},
      {"section 1020", sect(1020, ""),
       {"Error: failed to recognise the data section number (1020)",
        "on line 5 of file Pitzer.par. The section number consists",
        "of a base component, that indicates the parameter type,", "plus an additional value of 1 - 19 that identifies",
        "the Pitzer parameter. Stop in routine ReadPitzerParams", "(module ParamsRead_routines)."}},
      {"a derivative section first", sect(2001, ""),
       {"Error: the first data section containing Pitzer parameters",
        "to be read from the file Pitzer.par must contain values at the",
        "reference T and P (and not thermal or volumetric values).", "The data section that has been found on line 5 is",
        "numbered 2001. (Sections containing the required", "parameter values are numbered from 1001 to 1019.) Stop",
        "in routine CheckSectionOrder (module ParamsRead_routines)."}},
      {"2004 before 1004", sect(1001, "") + sect(2004, ""),
       {"Error: the data section that begins on line 7 of file",
        "Pitzer.par (number 2004) contains thermal or volumetric Pitzer",
        "parameters belonging to group 4. However, the parameter",
        "values at the reference temperature and pressure (data",
        "section 1004) have not yet been read. This is not",
        "permitted. The first data section in the file, for each type",
        "of parameter, must contain values at the reference T and P.",
        "These sections are numbered from 1001 to 1019.) Stop",
        "in routine CheckSectionOrder (module ParamsRead_routines)."}},
      {"1004 before 1002", sect(1004, "") + sect(1002, ""),
       {"Error: the data section (number 1002) that begins on line",
        "7 of file Pitzer.par  contains parameters for Theta(cc) and",
        "Psi(cca) interactions that include an additional mixing",
        "term. However, the data section containing the equivalent",
        "parameters without the additional term (section number",
        "1004) has already been read. This is not permitted. If the",
        "parameters with the additional term are being used, the",
        "data section containing them must be read first. Stop",
        "in routine CheckSectionOrder (module ParamsRead_routines)."}},
      {"a logical line names its first physical line", sect(1001, "NA CL 1 2\n& 3 4 5\n& 6 7 8\n"),
       {"Error: reached the end of the line while trying to read ion",
        "names and/or beta and C parameters of type \"R\" from line",
        "6 of file Pitzer.par. The section number is 1001. Check the",
        "entries on the line. The value of IOSTAT is -1. Stop in",
        "routine Read_BC_ca (module ParamsRead_routines). The first",
        "50 characters of the line of data, which has been stripped", "of any parentheses, are shown below:", "",
        q + pad("NA CL 1 2 3 4 5 6 7 8", 50) + q}},
      {"end of file inside a section", "BEGIN 1001\n",
       {"Error: end-of-file encountered at line 6 of file",
        "Pitzer.parwhen trying to read a line of data (containing Pitzer",
        "parameters) within data section 1001. Stop in routine", "ReadPitzerParams (module ParamsRead_routines)."},
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::ScratchDir dir;
    const auto run = inChild([&] {
      setSystem(true, c.lSym);
      openFile(dir, "Pitzer.par", "BEGIN 1000\nTREF: 298.15\nPREF: 1\nEND\n" + c.content + c.tail);
      int64 LineNo = 0;
      ReadReferenceTP(LineNo, unit);
      ReadPitzerParams(LineNo, unit);
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, message(c.message));
  }
}

TEST(ReadPitzerParams, WithoutSymmetricalMixingSection1002IsSkipped) {
  const auto run = readInChild(sect(1004, "") + sect(1002, "anything\n"), true, false);
  EXPECT_EQ(run.exitCode, 0) << run.console;
}

TEST(ReadPitzerParams, TooLongALogicalLine) {
  const std::string longPart(740, '1');
  const auto run = readInChild(sect(1001, "NA CL " + longPart + "\n& " + longPart + "\n& " + longPart + "\n"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, message({"Error: the line of data (including any continuation lines)",
                                  "is too long (2228 characters). The maximum total length",
                                  "of a line of parameters is 1500 characters. The current",
                                  "position in file Pitzer.par is line number 8 and section",
                                  "number 1001. Stop in routine ReadPitzerParams (module", "ParamsRead_routines)."}));
}

// ----- the cation-anion reader --------------------------------------------------------------

TEST(Read_BC_ca, ValuesDerivativesAndLinesPassedOver) {
  TestSupport::ScratchDir dir;
  setSystem();
  // A built-in equation attached before the file is read.
  BC_ca(1, 1).iEqnRef = 17;
  BC_ca(1, 1).iModel = 2;
  BC_ca(1, 1).lEqnT = true;
  readParams(dir, sect(1001, "NA CL 0.0765 0.2664 0 0.00127 0 2 0 2.5 6 99\n"
                             "CL NA 9 9 9 9 9 9 9 9 9\n"      // names swapped: no cation CL
                             "NA NO3 9 9 9 9 9 9 9 9 9\n"     // anion outside the system
                             "MG SO4 1 2 3 4 5 1.4 12 0 3\n") +
                      sect(2001, "NA CL 1E-4 2E-4 3E-4 4E-4 5E-4\nCA BR 1 1 1 1 1\n") +
                      sect(4001, "NA CL 6 7 8 9 10\n"));
  const BaseParamBC& b = BC_ca(1, 1);
  EXPECT_BIT_EQ(b.beta0.Val, Real::parse("0.0765"));
  EXPECT_BIT_EQ(b.beta1.Val, Real::parse("0.2664"));
  EXPECT_BIT_EQ(b.C0.Val, Real::parse("0.00127"));
  EXPECT_BIT_EQ(b.alpha, 2.0Q);
  EXPECT_BIT_EQ(b.omega, 2.5Q);
  EXPECT_BIT_EQ(b.mMax, 6.0Q);
  EXPECT_TRUE(b.lVal);
  EXPECT_EQ(b.iEqnRef, 0);
  EXPECT_EQ(b.iModel, 0);
  EXPECT_FALSE(b.lEqnT);
  EXPECT_BIT_EQ(b.beta2.L, Real::parse("3E-4"));
  EXPECT_BIT_EQ(b.C1.L, Real::parse("5E-4"));
  EXPECT_TRUE(b.lParT);
  EXPECT_BIT_EQ(b.beta0.V, 6.0Q);
  EXPECT_TRUE(b.lParP);
  EXPECT_BIT_EQ(BC_ca(3, 2).alpha2, 12.0Q);
  EXPECT_BIT_EQ(BC_ca(3, 2).mMax, 3.0Q);
  // A derivative line for a pair without values is stored and leaves lVal false.
  EXPECT_TRUE(BC_ca(4, 3).lParT);
  EXPECT_FALSE(BC_ca(4, 3).lVal);
  for (int64 i = 1; i <= 4; ++i)
    for (int64 j = 1; j <= 3; ++j)
      if (!(i == 1 && j == 1) && !(i == 3 && j == 2)) {
        EXPECT_BIT_EQ(BC_ca(i, j).beta0.Val, 0.0Q) << i << j;
      }
}

TEST(Read_BC_ca, AWordForANumberStops) {
  const auto run = readInChild(sect(1001, "NO3 CL 1 x 3 4 5 6 7 8 9\n"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, message({"Error: failed to read ion names and/or beta and C parameters",
                                  "of type \"R\" from line 6 of file Pitzer.par. The section",
                                  "number is 1001. Check the entries on the line. The value",
                                  "of IOSTAT is 5010. Stop in routine Read_BC_ca (module",
                                  "ParamsRead_routines). The first 50 characters of the",
                                  "current line of data, which has been stripped of any",
                                  "parentheses, are shown below:", "", q + pad("NO3 CL 1 X 3 4 5 6 7 8 9", 50) + q}));
}

// ----- theta and psi -------------------------------------------------------------------------

TEST(Read_ThetaPsi_iij, SymmetricalAndPlainLines) {
  TestSupport::ScratchDir dir;
  setSystem();
  Base_Theta_cc(1, 2).iEqnRef = 4;
  Base_Psi_cca(2, 1, 2).iEqnRef = 9;
  readParams(dir, sect(1002, "NA K -0.012 1.5 (CL -0.0018) (SO4 -0.010)\n") +
                      sect(1004, "NA K 0.3 (CL 0.3)\n"             // pair has its symmetrical entry: ignored
                                 "NA MG 0.07 (BR 0.01) (NO3 0.5)\n"  // partner outside the system skipped
                                 "MG CA (CL -0.012 SO4 0.024)\n")    // psi only; one pair of parentheses
                      + sect(2004, "NA MG 1E-3 (BR 2E-3)\n") +
                      sect(3002, "NA K 5E-5 7.5 (CL 6E-5)\n")  // alpha read, not stored
                      + sect(1005, "CL BR 0.01 SO4 0.02\n"));   // pairs without parentheses: not read
  for (auto [i, j] : {std::pair<int64, int64>{1, 2}, {2, 1}}) {
    const BaseParam& t = Base_Theta_cc(i, j);
    EXPECT_BIT_EQ(t.Val, Real::parse("-0.012"));
    EXPECT_BIT_EQ(t.alpha, 1.5Q);
    EXPECT_TRUE(t.lSym);
    EXPECT_TRUE(t.lVal);
    EXPECT_EQ(t.iEqnRef, 0);
    for (int64 a : {1, 2}) {
      const BaseParam& p = Base_Psi_cca(i, j, a);
      EXPECT_BIT_EQ(p.Val, Real::parse(a == 1 ? "-0.0018" : "-0.010"));
      EXPECT_TRUE(p.lSym);
      EXPECT_TRUE(p.lVal);
      EXPECT_EQ(p.iEqnRef, 0);
      EXPECT_BIT_EQ(p.alpha, 0.0Q);
    }
  }
  EXPECT_FALSE(Base_Psi_cca(1, 2, 3).lVal);
  // The plain line for NA MG: theta with alpha 0 and lSym false, both orders, and its derivative.
  EXPECT_BIT_EQ(Base_Theta_cc(3, 1).Val, Real::parse("0.07"));
  EXPECT_FALSE(Base_Theta_cc(3, 1).lSym);
  EXPECT_BIT_EQ(Base_Theta_cc(1, 3).L, Real::parse("1E-3"));
  EXPECT_TRUE(Base_Theta_cc(3, 1).lParT);
  EXPECT_BIT_EQ(Base_Psi_cca(3, 1, 3).L, Real::parse("2E-3"));
  EXPECT_BIT_EQ(Base_Psi_cca(1, 3, 3).Val, Real::parse("0.01"));
  EXPECT_BIT_EQ(Base_Theta_cc(2, 1).J, Real::parse("5E-5"));
  EXPECT_BIT_EQ(Base_Theta_cc(2, 1).alpha, 1.5Q);
  EXPECT_BIT_EQ(Base_Psi_cca(1, 2, 1).J, Real::parse("6E-5"));
  EXPECT_BIT_EQ(Base_Theta_aa(3, 1).Val, Real::parse("0.01"));
  EXPECT_FALSE(Base_Psi_aac(1, 3, 2).lVal);
  // The psi-only line: theta untouched, only the first of two pairs in one parenthesis.
  EXPECT_FALSE(Base_Theta_cc(3, 4).lVal);
  EXPECT_BIT_EQ(Base_Psi_cca(4, 3, 1).Val, Real::parse("-0.012"));
  EXPECT_FALSE(Base_Psi_cca(3, 4, 2).lVal);
}

TEST(Read_ThetaPsi_iij, Faults) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> message;
  };
  const std::vector<Case> cases = {
      {"unequal charges in section 2", sect(1002, "NA MG 0.1 1.0 (CL 0.1)\n"),
       {"Error: the first two cations (NA and MG) on line 6", "of file Pitzer.par have different charge magnitudes. This",
        "section (no. 2) is only for theta(ii) and psi(iij)",
        "parameters that include the additional term for symmetrical",
        "mixing (for two ions of the same charge type and same charge",
        "magnitude). The two cations specified at the beginning of all",
        "lines in this section, and the corresponding one for anions",
        "must therefore have the same charge magnitude. Stop in",
        "routine TestIonChargesSymm (module ParamsRead_routines). The",
        "first 50 characters of the current line of data are", "shown below:", "",
        q + pad("NA MG 0.1 1.0  CL 0.1", 50) + q}},
      {"a derivative theta before its value", sect(1004, "") + sect(2004, "NA K (CL 1)\n"),
       {"Error: a thermal or volumetric parameter (type L) is", "being read for parameter theta_cc (species NA and K)",
        "from line 8 of file Pitzer.par before the base value at the",
        "reference temperature and pressure (usually 25 oC and 1 atm)",
        "has been assigned. This is not permitted. The section number",
        "is 2004. Stop in routine Read_ThetaPsi_iij (module", "ParamsRead_routines). The first 50 characters of the",
        "current line of data are shown below:", "", q + pad("NA K  CL 1", 50) + q}},
      {"a derivative psi before its value", sect(1004, "NA K 0.1\n") + sect(3004, "NA K 0.2 (SO4 1)\n"),
       {"Error: a thermal or volumetric parameter (type J) is", "being read for parameter psi_cca (species NA, K and ",
        "SO4) from line 9 of file Pitzer.par before the base value at",
        "the reference temperature and pressure (usually 25 oC and",
        "1 atm) has been assigned. This is not permitted. The section",
        "number is 3004. Stop in routine Read_ThetaPsi_iij (module",
        "ParamsRead_routines). The first 50 characters of the", "current line of data are shown below:", "",
        q + pad("NA K 0.2  SO4 1", 50) + q}},
      {"no alpha in section 2", sect(1002, "NA K 0.1 (CL 0.1)\n"),
       {"Error: failed to read species names and/or theta_cc(S) and psi_cca",
        "parameters of type \"R\" from line 6 of file", "Pitzer.par. The section number is 1002. Check the entries on",
        "the line. The value of IOSTAT is 5010. Stop in routine",
        "Read_ThetaPsi_iij (module ParamsRead_routines). The first 50",
        "characters of the current line of data, which has been",
        "stripped of any parentheses, are shown below:", "", q + pad("NA K 0.1  CL 0.1", 50) + q}},
      {"two cations and theta in section 2", sect(1002, "NA K 0.1\n"),
       {"Error: reached the end of the line while trying to read",
        "species names and/or theta_cc(S) and psi_cca parameters of type \"R\"",
        "from line 6 of file Pitzer.par. The section number is 1002.",
        "Check the entries on the line. The value of IOSTAT is ",
        "-1. Stop in routine Read_ThetaPsi_iij (module ParamsRead_routines).",
        "The first 50 characters of the line of data, which has",
        "been stripped of any parentheses, are shown below:", "", q + pad("NA K 0.1", 50) + q}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = readInChild(c.content);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, message(c.message));
  }
  // Accepted: unequal charges in section 4, and two symbols alone in section 2.
  EXPECT_EQ(readInChild(sect(1002, "NA K\n") + sect(1004, "NA MG 0.1 (CL 0.1)\n")).exitCode, 0);
}

// ----- the neutral readers --------------------------------------------------------------------

TEST(NeutralReaders, EveryClassStoresWhereItsSpeciesSay) {
  TestSupport::ScratchDir dir;
  setSystem();
  Base_Lambda_nc(1, 1).iEqnRef = 3;
  Base_Lambda_nc(1, 1).lEqnT = true;
  readParams(dir,
             sect(1006, "(CO2 0.01) (NH3 0.02) (HF 9)\n") + sect(1007, "CO2 (NH3 0.03) (HF 9)\n") +
                 sect(1008, "(CO2 -0.001)\n") + sect(1009, "CO2 (NA 0.1) (CL 9) (MG 0.2)\n") +
                 sect(1010, "CO2 (CL -0.005)\nHF (CL 9)\n") + sect(1011, "CO2 (NA CL -0.004) (CL NA 9)\n") +
                 sect(1012, "(NH3 0.4 1.5)\n") + sect(1013, "NH3 (K 0.5 2.5)\n") + sect(1014, "NH3 (SO4 0.6 3.5)\n") +
                 sect(1015, "CO2 (CO2 NH3 0.7) (NH3 BOH3 0.8) (CO2 CO2 0.75)\n") +
                 sect(1016, "CO2 (NH3 NA 0.9) (CO2 NA 0.95)\n") + sect(1017, "NH3 (NH3 SO4 1.1)\n") +
                 sect(1018, "CO2 (NA K 1.2) (NA NA 1.3)\n") + sect(1019, "BOH3 (CL BR 1.4)\n") +
                 sect(2006, "(CO2 1E-4) (HF 9)\n") + sect(2007, "NH3 (CO2 2E-4)\n") +
                 sect(2016, "NH3 (CO2 NA 3E-4)\n") + sect(5012, "(NH3 4E-4 0)\n"));
  EXPECT_BIT_EQ(Base_Lambda_n2(1).Val, Real::parse("0.01"));
  EXPECT_BIT_EQ(Base_Lambda_n2(2).Val, Real::parse("0.02"));
  EXPECT_BIT_EQ(Base_Lambda_n2(1).L, Real::parse("1E-4"));
  EXPECT_TRUE(Base_Lambda_n2(1).lParT);
  EXPECT_BIT_EQ(Base_Mu__n3(1).Val, Real::parse("-0.001"));
  // lambda_nn mirrored, its derivative given in the other order.
  EXPECT_BIT_EQ(Base_Lambda_nn(1, 2).Val, Real::parse("0.03"));
  EXPECT_BIT_EQ(Base_Lambda_nn(2, 1).Val, Real::parse("0.03"));
  EXPECT_BIT_EQ(Base_Lambda_nn(1, 2).L, Real::parse("2E-4"));
  // lambda_nc: (n, c) only, an anion entry passed over, the equation link cleared.
  EXPECT_BIT_EQ(Base_Lambda_nc(1, 1).Val, Real::parse("0.1"));
  EXPECT_EQ(Base_Lambda_nc(1, 1).iEqnRef, 0);
  EXPECT_FALSE(Base_Lambda_nc(1, 1).lEqnT);
  EXPECT_BIT_EQ(Base_Lambda_nc(1, 3).Val, Real::parse("0.2"));
  EXPECT_BIT_EQ(Base_Lambda_na(1, 1).Val, Real::parse("-0.005"));
  // eta: (n, c, a) only; the entry with the anion first is passed over.
  EXPECT_BIT_EQ(Base_Eta_nca(1, 1, 1).Val, Real::parse("-0.004"));
  int64 nEta = 0;
  for (const BaseParam& b : Base_Eta_nca) nEta += b.lVal;
  EXPECT_EQ(nEta, 1);
  // lambdaStar with alpha; a kind k line reads its alpha and does not store it.
  EXPECT_BIT_EQ(Base_LambdaStar_n2(2).Val, Real::parse("0.4"));
  EXPECT_BIT_EQ(Base_LambdaStar_n2(2).alpha, 1.5Q);
  EXPECT_BIT_EQ(Base_LambdaStar_n2(2).k, Real::parse("4E-4"));
  EXPECT_TRUE(Base_LambdaStar_n2(2).lParP);
  EXPECT_BIT_EQ(Base_LambdaStar_nc(2, 2).alpha, 2.5Q);
  EXPECT_BIT_EQ(Base_LambdaStar_na(2, 2).Val, Real::parse("0.6"));
  EXPECT_BIT_EQ(Base_LambdaStar_na(2, 2).alpha, 3.5Q);
  // mu and nu through the dimension table.
  EXPECT_BIT_EQ(Base_Mu_n2n(1, 2).Val, Real::parse("0.7"));
  EXPECT_FALSE(Base_Mu_n2n(2, 1).lVal);
  EXPECT_BIT_EQ(Base_Mu_n2n(1, 1).Val, Real::parse("0.75"));
  for (auto [i, j, k] : {std::array<int64, 3>{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}})
    EXPECT_BIT_EQ(Base_Mu_nnn(i, j, k).Val, Real::parse("0.8")) << i << j << k;
  EXPECT_BIT_EQ(Base_Mu_nnc(1, 2, 1).Val, Real::parse("0.9"));
  EXPECT_BIT_EQ(Base_Mu_nnc(2, 1, 1).Val, Real::parse("0.9"));
  EXPECT_BIT_EQ(Base_Mu_n2c(1, 1).Val, Real::parse("0.95"));
  // The derivative of kind L reaches mu_nnc through its duplicate position.
  EXPECT_BIT_EQ(Base_Mu_nnc(2, 1, 1).L, Real::parse("3E-4"));
  EXPECT_BIT_EQ(Base_Mu_nnc(1, 2, 1).L, Real::parse("3E-4"));
  EXPECT_TRUE(Base_Mu_nnc(1, 2, 1).lParT);
  EXPECT_BIT_EQ(Base_Mu_n2a(2, 2).Val, Real::parse("1.1"));
  EXPECT_BIT_EQ(Base_Nu_ncc(1, 1, 2).Val, Real::parse("1.2"));
  EXPECT_BIT_EQ(Base_Nu_ncc(1, 2, 1).Val, Real::parse("1.2"));
  EXPECT_FALSE(Base_Nu_ncc(1, 1, 1).lVal);
  EXPECT_BIT_EQ(Base_Nu_nc2(1, 1).Val, Real::parse("1.3"));
  EXPECT_BIT_EQ(Base_Nu_naa(3, 1, 3).Val, Real::parse("1.4"));
  EXPECT_BIT_EQ(Base_Nu_naa(3, 3, 1).Val, Real::parse("1.4"));
}

TEST(NeutralReaders, Faults) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> message;
  };
  const std::vector<Case> cases = {
      {"lambda_n2 derivative before its value", sect(1006, "") + sect(2006, "(HF 1) (NH3 1E-4)\n"),
       {"Error: a thermal or volumetric parameter (type L) is", "being read for parameter lambda_n2 (species NH3) from",
        "line 8 of file Pitzer.par before the base value at the",
        "reference temperature and pressure (usually 25 oC and 1 atm)",
        "has been assigned. This is not permitted. The section number",
        "is 2006. Stop in routine Read_Lambda_n2_Mu_n3 (module", "ParamsRead_routines). The first 50 characters of the",
        "current line of data are shown below:", "", q + pad(" HF 1   NH3 1E-4", 50) + q}},
      {"lambdaStar_n2 with one number", sect(1012, "(CO2 0.1) (NH3 0.2)\n"),
       {"Error: failed to read species names and/or lambdaStar_n2 parameters",
        "of type \"R\" from line 6 of file Pitzer.par. The section",
        "number is 1012. Check the entries on the line. The value",
        "of IOSTAT is 5010. Stop in routine Read_Lambda_n2_Mu_n3 (module",
        "ParamsRead_routines). The first 50 characters of the", "current line of data, which has been stripped of any",
        "parentheses, are shown below:", "", q + pad(" CO2 0.1   NH3 0.2", 50) + q}},
      {"lambda_nc derivative before its value", sect(1009, "") + sect(2009, "CO2 (NA 1)\n"),
       {"Error: a thermal or volumetric parameter (type L) is", "being read for parameter lambda_nc (species CO2 and NA)",
        "from line 8 of file Pitzer.par before the base value at the",
        "reference temperature and pressure (usually 25 oC and 1 atm)",
        "has been assigned. This is not permitted. The section number",
        "is 2009. Stop in routine Read_Lambda_ij (module", "ParamsRead_routines). The first 50 characters of the",
        "line of data, which has been stripped of any parentheses,", "are shown below:", "",
        q + pad("CO2  NA 1", 50) + q}},
      {"parentheses round the leading neutral", sect(1011, "(CO2) (NA CL 0.1)\n"),
       {"Error: reached the end of the line while trying to read",
        "species names and/or eta_nca parameters of type \"R\" from",
        "line 6 of file Pitzer.par. The section number is 1011.",
        "Check the entries on the line. The value of IOSTAT is -1.",
        "Stop in routine Read_Eta_nca (module ParamsRead_routines). The",
        "first 50 characters of the line of data, which has been",
        "stripped of any parentheses, are shown below:", "", q + pad(" CO2   NA CL 0.1", 50) + q}},
      {"eta derivative before its value", sect(1011, "") + sect(4011, "CO2 (NA CL 1)\n"),
       {"Error: a thermal or volumetric parameter (type V) is", "being read for parameter eta_nca (species CO2, NA and ",
        "CL) from line 8 of file Pitzer.par before the base value at",
        "the reference temperature and pressure (usually 25 oC and",
        "1 atm) has been assigned. This is not permitted. The section",
        "number is 4011. Stop in routine Read_Eta_nca (module", "ParamsRead_routines). The first 50 characters of the",
        "current line of data are shown below:", "", q + pad("CO2  NA CL 1", 50) + q}},
      {"three neutrals out of order", sect(1015, "CO2 (NH3 CO2 0.1)\n"),
       {"Error: the three neutral species CO2, NH3 and CO2", "for parameter mu_n2n or mu_nnn at line 6 of section",
        "1015 of file Pitzer.par appear to be out of order. Either the",
        "first two should be the same (for mu_n2n), or all should be",
        "different (for mu_nnn). Stop in routine SetDimDuplName", "within Read_Mu_Nu (module ReadParams_routines)."}},
      {"mu_nnc derivative before its value", sect(1016, "") + sect(2016, "CO2 (NH3 NA 1)\n"),
       {"Error: a thermal or volumetric parameter (type L) is", "being read for parameter mu_nnc (species CO2, NH3 and ",
        "NA) from line 8 of file Pitzer.par before the base value at",
        "the reference temperature and pressure (usually 25 oC and",
        "1 atm) has been assigned. This is not permitted. The section",
        "number is 2016. Stop in routine Read_Mu_Nu (module", "ParamsRead_routines). The first 50 characters of the",
        "current line of data are shown below:", "", q + pad("CO2  NH3 NA 1", 50) + q}},
      {"a mu_nu line with a word for a value, neutral absent", sect(1018, "HF (NA K x)\n"),
       {"Error: failed to read species names and/or nu_nc2 and nu_ncc",
        "parameters of type \"R\" from line 6 of file", "Pitzer.par. The section number is 1018. Check the entries on",
        "the line. The value of IOSTAT is 5010. Stop in routine",
        "Read_Mu_Nu (module ParamsRead_routines). The first 50",
        "characters of the current line of data, which has been",
        "stripped of any parentheses, are shown below:", "", q + pad("HF  NA K X", 50) + q}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = readInChild(c.content);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, message(c.message));
  }
  // Absent neutrals pass silently on derivative lines without values.
  EXPECT_EQ(readInChild(sect(1007, "") + sect(2007, "HF (CO2 1)\n") + sect(1011, "") + sect(2011, "HF (NA CL 1)\n"))
                .exitCode,
            0);
}

} // namespace
