// Tests of the parameter-type table and its lookups.
#include <gtest/gtest.h>

#include "modelfiles/MasterRead_related.hpp"
#include "modelfiles/ModelFilesTestSupport.hpp"

using namespace ModelFilesTest;
using namespace MasterRead_related;

namespace {

// The lookups run both ways, from name to number and from number to name, species types or species
// count. The numbers follow the order of the name list in the next test, so a type inserted in the
// middle shifts those after it.
TEST(ParamTypeTable, NamesCountsAndTypes) {
  EXPECT_EQ(getParam_id("THETA(CC)"), 2);
  // Blanks after the name do not count, so a padded name finds the same number as the bare one.
  EXPECT_EQ(getParam_id("THETA(CC)     "), 2);
  EXPECT_EQ(getParam_id("NU(NAA)"), 24);
  EXPECT_EQ(getParam_id("LAMBDASTAR(N2)"), 14);
  EXPECT_EQ(getParam_Name(12), "LAMBDASTAR(NC)");
  // The name comes back padded with blanks to 14 characters, the length of LAMBDASTAR(NC).
  EXPECT_EQ(getParam_Name(1), "BC(CA)        ");
  FixedArray<int64, 3> t;
  getParam_Types(t, 6);
  EXPECT_EQ(t(1), 3);
  EXPECT_EQ(t(2), 0);
  EXPECT_EQ(t(3), 0);
  // Type codes are 1 cation, 2 anion and 3 neutral, in the order of the letters: ETA(NCA), number
  // 11, gives 3, 1, 2. Places without a species hold 0, as for LAMBDA(N2) above.
  getParam_Types(t, 11);
  EXPECT_EQ(t(1), 3);
  EXPECT_EQ(t(2), 1);
  EXPECT_EQ(t(3), 2);
  getParam_Types(t, 22);
  EXPECT_EQ(t(2), 1);
  EXPECT_EQ(t(3), 1);
  EXPECT_EQ(getParam_nSpecies(16), 3);
  EXPECT_EQ(getParam_nSpecies(14), 1);
  // The count is of distinct species: MU(N2A) holds one neutral twice and an anion, which makes 2.
  EXPECT_EQ(getParam_nSpecies(19), 2);
}

// The match is exact apart from trailing blanks: lower case, a blank before the parenthesis and an
// empty name are all refused.
TEST(ParamTypeTable, UnknownNamesListTheValidOnes) {
  const std::string names =
      "\n"
      "         BC(CA)       THETA(CC)        PSI(CCA)       THETA(AA)\n"
      "      PSI(AAC)      LAMBDA(N2)          MU(N3)      LAMBDA(NN)\n"
      "    LAMBDA(NC)      LAMBDA(NA)        ETA(NCA)  LAMBDASTAR(NC)\n"
      "LAMBDASTAR(NA)  LAMBDASTAR(N2)         MU(N2N)         MU(NNN)\n"
      "       MU(N2C)         MU(NNC)         MU(N2A)         MU(NNA)\n"
      "       NU(NC2)         NU(NCC)         NU(NA2)         NU(NAA)\n";
  for (const char* name : {"theta(cc)", "THETA (CC)", ""}) {
    SCOPED_TRACE(name);
    const auto run = inChild([&] { getParam_id(name); });
    EXPECT_EQ(run.exitCode, 1);
    const std::string head = message({"Error: the parameter name \"" + std::string(name) + "\", entered in the last",
                                      "section of the master file has not been recognised. The set",
                                      "of valid names is listed below. Stop in routine getParam_id",
                                      "(module MasterRead_related)."});
    // The list of names stands between the message and the closing paragraph, so that paragraph is
    // cut from the end of head and put back after the names.
    const std::string expected =
        head.substr(0, head.size() - TestSupport::closingParagraph().size()) + names + TestSupport::closingParagraph();
    EXPECT_EQ(run.console, expected);
  }
}

// Both ends of the range are tried, 0 and 25 around the valid 1 to 24. Each routine has its own
// wording, and the limit 24 is part of the text, so a longer table changes these messages.
TEST(ParamTypeTable, NumbersOutsideTheTable) {
  struct Case {
    std::function<void()> call;
    std::vector<std::string> message;
  };
  const std::vector<Case> cases = {
      {[] { getParam_nSpecies(0); },
       {"Error: the parameter number (0), which is being used to", "retrieve the total number of interacting species for the",
        "parameter, must be greater than 0 and less than or equal to", " 24. Stop in routine getParam_nSpecies (module",
        "MasterRead_related)."}},
      {[] { getParam_nSpecies(25); },
       {"Error: the parameter number (25), which is being used to",
        "retrieve the total number of interacting species for the",
        "parameter, must be greater than 0 and less than or equal to", " 24. Stop in routine getParam_nSpecies (module",
        "MasterRead_related)."}},
      {[] { getParam_Name(25); },
       {"Error: the parameter number (25), which is being used to",
        "retrieve a parameter name from the reference structure, must",
        "be greater than 0 and less than or equal to 24. Stop in", "routine getParam_Name (module MasterRead_related)."}},
      {[] {
         FixedArray<int64, 3> t;
         getParam_Types(t, -1);
       },
       {"Error: the parameter number (-1), which is being used to",
        "retrieve the types of the corresponding interacting species,",
        "must be greater than 0 and less than or equal to 24.",
        "Stop in routine getParam_Types (module MasterRead_related)."}},
  };
  for (const Case& c : cases) {
    // A refused number ends the process, so each call needs a child of its own.
    const auto run = inChild(c.call);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, message(c.message));
  }
}

} // namespace
