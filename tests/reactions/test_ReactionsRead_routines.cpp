// Tests of the reaction file reader: the line grammar of reactions and properties, the order of
// its checks, the section frame and every message.
#include <gtest/gtest.h>

#include <string>

#include "core/IO.hpp"
#include "reactions/ReactionEquations_Values.hpp"
#include "reactions/Reactions.hpp"
#include "reactions/ReactionsRead_routines.hpp"
#include "reactions/ReactionsTestSupport.hpp"

using ReactionEquations_Values::nReactionValues;
using ReactionEquations_Values::ReactionValues;

namespace {

// Being a std::string, it lets a message that begins with a literal be joined with +, as shown
// does.
const std::string kQ = "\"";
// These are the lines of section 20: name, Gibbs energy, enthalpy and four heat-capacity terms.
// The reader ends by checking the reactants' Gibbs energies, so every reactant used with this
// block needs a nonzero value, or for H an explicit zero. HSO4 has no line because it appears only
// as a product. A test that adds another reactant must also add its line, as the H2O test does.
const std::string kThermo =
    "H     0 0 0 0 0 0\n"
    "SO4  -744530 -909270 0 0 0 0\n"
    "CL   -131228 -167159 0 0 0 0\n"
    "F    -281500 -335350 0 0 0 0\n"
    "MG   -454800 -466850 0 0 0 0\n"
    "ABCDEFGHIJKL -1 0 0 0 0 0\n";

// The result has exactly n characters: longer text is cut and shorter text is filled with blanks.
// For example, "BEGIN 30" padded to 75 gains 67 blanks. Messages quote a fixed width, so the
// blanks count in the comparison.
std::string pad(const std::string& s, size_t n) {
  std::string t = s.substr(0, std::min(s.size(), n));
  t.resize(n, ' ');
  return t;
}

// Each test writes a complete file, reads it on unit 1 and then inspects the global tables or the
// message of the stop. GoogleTest builds a new fixture for each test, so the scratch directory is
// new as well.
class RcnReader : public testing::Test {
 protected:
  void SetUp() override {
    ReactionsTest::setReferenceLists();
    // The position in each list is the species index that the tests expect: SO4 is anion 2, HSO4
    // anion 3, F anion 5 and ABCDEFGHIJKL cation 4. Reordering a list breaks those expectations.
    // BR and SRCO3 are left out so that they can serve as species of other systems.
    ReactionsTest::setSystem({"H", "NA", "MG", "ABCDEFGHIJKL"}, {"CL", "SO4", "HSO4", "OH", "F"}, {"CO2", "HF"});
  }
  void read(const std::string& content) {
    IO::close(1);  // left open by a read that stopped
    // The file name is part of nearly every expected message, so it has to stay Pitzer.rcn.
    dir_.write("Pitzer.rcn", content);
    // ASSERT_EQ returns from the function when it fails, so nothing is read from a unit that did
    // not open. It compiles only in a function returning void.
    ASSERT_EQ(IO::open(1, (dir_ / "Pitzer.rcn").string(), "OLD"), 0);
    ReactionsRead_routines::ReadReactionFile(1);
    IO::close(1);
  }
  // A file whose section 10 is the one reaction line on line 2.
  static std::string withReaction(const std::string& line) {
    return "BEGIN 10\n" + line + "\nEND\nBEGIN 20\n" + kThermo + "END\n";
  }
  void expectReadStops(const std::string& content, const std::string& message) {
    // read is run inside the lambda, so the stop may come at any stage of it: in a section,
    // between sections or in the final check of energies.
    ReactionsTest::expectFatal([&] { read(content); }, message);
  }
  TestSupport::ScratchDir dir_;
};

// Messages that close with the quoted first 75 characters of line 2.
std::string shown(const std::string& line) { return "\n " + kQ + pad(line, 75) + kQ + "\n"; }

TEST_F(RcnReader, spacedSeparatorsGiveReactantsInTheirSlots) {
  // Four bars and the "=" delimit five reactant fields. Here they are H, SO4 and three blanks,
  // which gives two reactants. The product goes to slot 6, whatever the number of reactants.
  read(withReaction("H | SO4 | | | = HSO4 || 4.5 -1000 1 2 3 4"));
  ASSERT_EQ(nReactionValues, 1);
  const ReactionEquations_Values::ReactionValue& r = ReactionValues(1);
  EXPECT_EQ(r.Eqn.nReactants, 2);
  EXPECT_EQ(r.Eqn.Name(1), "H");
  EXPECT_EQ(r.Eqn.Name(2), "SO4");
  EXPECT_EQ(r.Eqn.Name(3), "");
  EXPECT_EQ(r.Eqn.Name(6), "HSO4");
  EXPECT_EQ(r.Eqn.iType(2), 2);
  EXPECT_EQ(r.Eqn.iSpecies(2), 2);
  EXPECT_EQ(r.Eqn.iSpecies(6), 3);
  // Water also has type 0, so the type alone does not mark an empty slot. The blank name and the
  // zero coefficient do.
  EXPECT_EQ(r.Eqn.iType(3), 0);
  EXPECT_BIT_EQ(r.Eqn.Stoich(3), 0.0Q);
  EXPECT_BIT_EQ(r.Keql, 4.5Q);
  EXPECT_BIT_EQ(r.delH, -1000.0Q);
  EXPECT_BIT_EQ(r.delCp(1), 1.0Q);
  EXPECT_BIT_EQ(r.delCp(4), 4.0Q);
  // The file gives no reference temperature. 298.15 K is supplied when the reaction is stored.
  EXPECT_BIT_EQ(r.Tref, 298.15Q);
}

TEST_F(RcnReader, blankFieldsAnywhereAndLowerCaseSymbolsAndWater) {
  // SO4 stands in the third field but must end up in slot 2, because blank fields are closed up.
  // The line also shows that blanks inside a symbol are dropped and lower case is raised: "s o4"
  // becomes SO4.
  read("BEGIN 10\n"
       "  h | | s o4 | | = hso4 || 1 2 3 4 5 6 7 8\n"
       "-H | H2O | | | = OH || -32 0 0 0 0 0\n"
       "END\nBEGIN 20\n" + kThermo + "H2O -237129 -285830 0 0 0 0\nEND\n");
  ASSERT_EQ(nReactionValues, 2);
  EXPECT_EQ(ReactionValues(1).Eqn.nReactants, 2);
  EXPECT_EQ(ReactionValues(1).Eqn.Name(2), "SO4");
  // The numbers are taken in order: 1 is Keql, 2 is delH and 3 to 6 are the heat-capacity terms,
  // so delCp(4) is 6 and the remaining 7 and 8 are not used.
  EXPECT_BIT_EQ(ReactionValues(1).delCp(4), 6.0Q);  // numbers after the sixth are ignored
  const ReactionEqn& oh = ReactionValues(2).Eqn;
  EXPECT_EQ(oh.iType(2), 0);
  // Water is in none of the three species lists. It gets type 0 and the fixed index 1.
  EXPECT_EQ(oh.iSpecies(2), 1);
  EXPECT_BIT_EQ(oh.Stoich(1), -1.0Q);
}

TEST_F(RcnReader, coefficientsBeforeTheSymbol) {
  struct Case {
    const char* field;
    real16 stoich;
  };
  // A sign alone means 1 or -1, the star is optional, and whole numbers of more than one digit and
  // decimal fractions are read too. In "2 * C L" the blanks are removed before the coefficient is
  // separated from the symbol.
  const Case cases[] = {{"CL", 1}, {"+CL", 1}, {"-CL", -1}, {"2CL", 2}, {"2*CL", 2}, {"10CL", 10},
                        {"0.5CL", 0.5Q}, {"2 * C L", 2}, {"-2CL", -2}, {"9CL", 9}};
  std::string lines;
  // All the cases go into one file, one line each. Coefficients such as 10 and 0.5 on the same
  // product are accepted, so the reader makes no check of charge or mass balance.
  for (const Case& c : cases) lines += std::string(c.field) + " | H | | | = HSO4 || 1 0 0 0 0 0\n";
  read("BEGIN 10\n" + lines + "END\nBEGIN 20\n" + kThermo + "END\n");
  ASSERT_EQ(nReactionValues, 10);
  // Reactions are stored in file order, so case i is reaction i, counted from 1.
  int64 i = 0;
  for (const Case& c : cases) {
    ++i;
    EXPECT_EQ(ReactionValues(i).Eqn.Name(1), "CL") << c.field;
    // 0.5 has an exact binary form, as the whole numbers have, so the coefficients can be compared
    // bit for bit.
    EXPECT_BIT_EQ(ReactionValues(i).Eqn.Stoich(1), c.stoich);
  }
}

TEST_F(RcnReader, twelveCharacterSymbolAndRepeatedProductsAreAccepted) {
  // Twelve characters is the longest name allowed; the thirteenCharacterSymbol row below covers
  // the first length refused. The second reaction has the same product as the first and must still
  // get an entry of its own.
  read("BEGIN 10\n"
       "ABCDEFGHIJKL | CL | | | = HSO4 || 1 0 0 0 0 0\n"
       "H | SO4 | | | = HSO4 || 2 0 0 0 0 0\n"
       "END\nBEGIN 20\n" + kThermo + "END\n");
  ASSERT_EQ(nReactionValues, 2);
  EXPECT_EQ(ReactionValues(1).Eqn.Name(1), "ABCDEFGHIJKL");
  EXPECT_EQ(ReactionValues(1).Eqn.iSpecies(1), 4);
  EXPECT_EQ(ReactionValues(2).Eqn.Name(6), "HSO4");
}

TEST_F(RcnReader, reactionsOfOtherSystemsArePassedOverBeforeLaterFaults) {
  // Fields are examined from left to right, and the first absent species ends the work on its
  // line. That is why "0CL" after BR does no harm, nor do two numbers where six are needed,
  // although both stop the reading when all species are known. The row
  // earlierFieldFaultBeforeAbsentSpecies shows the opposite order, where the fault in field 1
  // comes first.
  read("BEGIN 10\n"
       "H | BR | 0CL | | = HSO4 || 1 2\n"      // BR is not in the system: the rest is not examined
       "0BR | H | | | = HSO4 || 1 0 0 0 0 0\n"  // a bad coefficient of an absent species
       "H | SO4 | | | = SRCO3 || 1\n"           // an absent product
       "END\nBEGIN 20\n" + kThermo + "END\n");
  EXPECT_EQ(nReactionValues, 0);
}

// Each row is one faulty reaction line with the text it must produce. showsLine has a default, so
// rows whose message ends with the quoted line leave it out, and those that quote a single field
// or the numbers set it to false.
struct MessageCase {
  const char* name;
  std::string line;
  std::string message;  // without the quoted line that closes most messages
  bool showsLine = true;
};

// Without this, GoogleTest would print the whole structure as bytes when a case fails.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// It puts a status into the expected text from its named constant, so the messages follow if the
// constant changes.
std::string rr(int64 status) { return std::to_string(status); }

// Bars must be spaced because "|||" already contains "||", which is then found before the "=". In
// the two rows about numbers, the quoted text runs from the second bar of "||" to column 250. That
// bar is in column 23, so 22 characters precede it; "| 1 0 0 0 0" takes 11 more, leaving 250 - 22
// - 11 = 217 blanks. Changing the start of such a line changes the 22. In unreadableCoefficient
// the star is quoted as a blank, and positions 1:3 cover all that precedes the symbol.
const MessageCase kMessages[] = {
    {"unspacedBars", "H|SO4|||=HSO4|| 1 0 0 0 0 0",
     "\n Error: the field separator \"||\" on line 2 of file\n"
     " Pitzer.rcn is out of position (it occurs before the \"=\"). This\n"
     " should not occur. Stop in routine ReadReaction (module \n"
     " ReactionsRead_routines). The first 75 characters of the\n"
     " line are shown below:\n"},
    {"leadingBar", "| H | SO4 | | = HSO4 || 1 0 0 0 0 0",
     "\n Error: the first field of the reaction on line 2 of \n"
     " file Pitzer.rcn appears to be empty (the separator \"|\" is in\n"
     " character position 1 after blanks are removed). This\n"
     " should not occur. Stop in routine ReadReaction (module\n"
     " ReactionsRead_routines). The first 75 characters of the\n"
     " line are shown below:\n"},
    {"fewerThanFourBars", "H | SO4 = HSO4",
     "\n Error: the number of field separators \"|\" found on line\n"
     " 2 of file Pitzer.rcn is fewer than the 4 required. This\n"
     " should not occur. Stop in routine ReadReaction (module\n"
     " ReactionsRead_routines). The first 75 characters of the\n"
     " line are shown below:\n"},
    {"noEquals", "H | SO4 | | | HSO4 || 1 0 0 0 0 0",
     "\n Error: the field separator \"=\" (between the last\n"
     " reactant and the product) has not been found on line2\n"
     " of file Pitzer.rcn. This should not occur. Stop in routine\n"
     " ReadReaction (module ReactionsRead_routines). The first 75\n"
     " characters of the line are shown below:\n"},
    {"equalsBeforeFourthBar", "H | SO4 | | = HSO4 || 1 0 0 0 0 0",
     "\n Error: the field separator \"=\" (between the last\n"
     " reactant and the product) has not been found on line 2\n"
     " of file Pitzer.rcn. This should not occur. Stop in routine\n"
     " ReadReaction (module ReactionsRead_routines). The first 75\n"
     " characters of the line are shown below:\n"},
    {"noDoubleBar", "H | SO4 | | | = HSO4 | 1 0 0 0 0 0",
     "\n Error: the field separator \"||\" (between the reaction\n"
     " product and the equilibrium constant) has not been found on\n"
     " line 2 of file Pitzer.rcn. This should not occur. Stop in\n"
     " routine ReadReaction (module ReactionsRead_routines). The\n"
     " first 75 characters of the line are shown below:\n"},
    {"noProduct", "H | SO4 | | | =   || 1 0 0 0 0 0",
     "\n Error: no product has been entered for the reaction on line\n"
     " 2 of file Pitzer.rcn. Stop in routine ReadReaction (module \n"
     " ReactionsRead_routines). The first 75 characters of the\n"
     " line are shown below:\n"},
    {"noLetter", "H | 2 | | | = HSO4 || 1 0 0 0 0 0",
     "\n Error: a species name, which must begin with a letter, is\n"
     " is expected in field 2 of the reaction on line 2\n"
     " of file Pitzer.rcn. Stop in routine ReadReactionItem (module\n"
     " ReactionsRead_routines). The content of the field is\n"
     " shown below:\n"
     "\n \"2" + std::string(2, ' ') + "\"\n",
     false},
    {"thirteenCharacterSymbol", "H | ABCDEFGHIJKLM | | | = HSO4 || 1 0 0 0 0 0",
     "\n Error: the length of species name \"ABCDEFGHIJKLM\" (13) exceeds\n"
     " the maximum allowed length of 12. The name is present\n"
     " in field 2 of the reaction on line 2 of file\n"
     " Pitzer.rcn. Stop in routine ReadReactionItem (module\n"
     " ReactionsRead_routines). The content of the field is\n"
     " shown below:\n"
     "\n \"ABCDEFGHIJKLM  \"\n",
     false},
    {"zeroCoefficient", "H | 0CL | | | = HSO4 || 1 0 0 0 0 0",
     "\n Error: the species name \"CL          \" in field 2 of the\n"
     " reaction on line 2 of file Pitzer.rcn is preceded by an\n"
     " unrecognised character (\"0\"). This character should be\n"
     " either \"+\", \"-\", or a single integer (range 1 - 9). Stop in\n"
     " routine ReadReactionItem (module ReactionsRead_routines).\n"
     " The content of the field is shown below:\n"
     "\n \"0CL  \"\n",
     false},
    {"starAlone", "*C L | H | | | = HSO4 || 1 0 0 0 0 0",
     "\n Error: the species name \"CL          \" in field 1 of the\n"
     " reaction on line 2 of file Pitzer.rcn is preceded by an\n"
     " unrecognised character (\"*\"). This character should be\n"
     " either \"+\", \"-\", or a single integer (range 1 - 9). Stop in\n"
     " routine ReadReactionItem (module ReactionsRead_routines).\n"
     " The content of the field is shown below:\n"
     "\n \"*CL  \"\n",
     false},
    {"unreadableCoefficient", "H | 2-*CL | | | = HSO4 || 1 0 0 0 0 0",
     "\n Error: an error occurred when trying to read an\n"
     " integer from positions 1:3 of field 2 of the\n"
     " reaction on line 2 of file Pitzer.rcn. The value of IOSTAT\n"
     " is " + rr(IO::StatusReadValue) + " Stop in routine ReadReactionItem (module\n"
     " ReactionsRead_routines). The content of the field is\n"
     " shown below:\n"
     "\n \"2- CL  \"\n",
     false},
    {"tooFewNumbers", "H | SO4 | | | = HSO4 || 1 0 0 0 0",
     "\n Error: end of line reached when trying to read an equilibrium constant,\n"
     " enthalpy change, and 4 heat capacity terms from line \n"
     " 2 of file Pitzer.rcn. The value of IOSTAT is -1 Stop in\n"
     " routine ReadReaction (module ReactionsRead_routines). The\n"
     " relevant section of the line is shown below:\n"
     "\n \"| 1 0 0 0 0" + std::string(250 - 22 - 11, ' ') + "\"\n",
     false},
    {"badNumber", "H | SO4 | | | = HSO4 || 1 0 X 0 0 0",
     "\n Error: an error occurred when trying to read an equilibrium constant,\n"
     " enthalpy change, and 4 heat capacity terms from line \n"
     " 2 of file Pitzer.rcn. The value of IOSTAT is " + rr(IO::StatusReadValue) + " Stop in\n"
     " routine ReadReaction (module ReactionsRead_routines). The\n"
     " relevant section of the line is shown below:\n"
     "\n \"| 1 0 X 0 0 0" + std::string(250 - 22 - 13, ' ') + "\"\n",
     false},
    {"earlierFieldFaultBeforeAbsentSpecies", "0CL | BR | | | = HSO4 || 1 0 0 0 0 0",
     "\n Error: the species name \"CL          \" in field 1 of the\n"
     " reaction on line 2 of file Pitzer.rcn is preceded by an\n"
     " unrecognised character (\"0\"). This character should be\n"
     " either \"+\", \"-\", or a single integer (range 1 - 9). Stop in\n"
     " routine ReadReactionItem (module ReactionsRead_routines).\n"
     " The content of the field is shown below:\n"
     "\n \"0CL \"\n",
     false},
};

// RcnReader already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RcnReactionMessage : public RcnReader, public testing::WithParamInterface<MessageCase> {};

TEST_P(RcnReactionMessage, stopsWithItsExactMessage) {
  const MessageCase& c = GetParam();
  // The quoted line is built from the same string that went into the file, so a row's line can be
  // edited without touching its message, unless showsLine is false.
  expectReadStops(withReaction(c.line), c.message + (c.showsLine ? shown(c.line) : ""));
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique among the rows.
INSTANTIATE_TEST_SUITE_P(Grammar, RcnReactionMessage, testing::ValuesIn(kMessages),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RcnReader, numbersBeyondColumn250StopTheReadingOfTheirLine) {
  // The numbers occupy columns 245 to 255, so 1, 2 and 3 lie within the first 250 columns and 4, 5
  // and 6 beyond them. The reader must report the length and not go on with a line cut in the
  // middle of its numbers.
  const std::string line = pad("H | SO4 | | | = HSO4 ||", 244) + "1 2 3 4 5 6";
  expectReadStops(withReaction(line),
                  "\n Error: line 2 of file Pitzer.rcn is 255 characters long,\n"
                  " but only its first 250 characters can be read, and what lies\n"
                  " beyond them is not blank. Stop in routine ReadLine (module GeneralRead_routines).\n");
}

TEST_F(RcnReader, emptyReactionSectionStillReadsTheProperties) {
  // The line starting with "!" before section 10 and the one starting with "#" between the
  // sections must be skipped. The text after the last END would be faulty as a reaction, but
  // nothing is read once section 20 is closed.
  read("! a comment line\nBEGIN 10\nEND\n# between sections\nBEGIN 20\n" + kThermo +
       "F -1 -2 3 4 5 6\nEND\nanything at all || | =\n");
  EXPECT_EQ(nReactionValues, 0);
  // F is the fifth anion. Its properties are stored although no reaction uses it.
  EXPECT_TRUE(Reactions::ThermoAn(5).lAssigned);
  EXPECT_BIT_EQ(Reactions::ThermoAn(5).Gf, -1.0Q);  // the later line replaces the earlier
  EXPECT_BIT_EQ(Reactions::ThermoAn(5).Cp(4), 6.0Q);
  EXPECT_EQ(Reactions::ThermoCat(4).Name, "ABCDEFGHIJKL");
  // HSO4 is in the system but has no property line, so its record stays unassigned. That is no
  // error here, as it is not a reactant.
  EXPECT_FALSE(Reactions::ThermoAn(3).lAssigned);
}

// The energies are known only after section 20, so a reactant without one cannot be reported where
// the reaction is read. H passes with its explicit zero, and HF is a product and is not checked,
// which leaves F.
TEST_F(RcnReader, reactantWithoutGibbsEnergyStopsAfterTheLastSection) {
  expectReadStops("BEGIN 10\nH | F | | | = HF || 1 0 0 0 0 0\nEND\nBEGIN 20\nH 0 0 0 0 0 0\nEND\n",
                  "\n Error: the assigned Gibbs energy of species F (in\n"
                  " reaction 1) is zero. This should not occur, Stop in\n"
                  " routine checkThermo (module Reactions).\n");
}

TEST_F(RcnReader, propertyLinesWithTooFewOrBadItemsStopEvenForOtherSpecies) {
  // BR is not in the system, yet its line must hold all six numbers, and here there are three.
  // This differs from section 10, where an absent species hides the faults that follow it.
  const std::string shortLine = "BR -1 -2 0";
  expectReadStops("BEGIN 10\nEND\nBEGIN 20\n" + shortLine + "\nEND\n",
                  "\n Error: the end of line 4 of file Pitzer.rcn has been reached\n"
                  " while trying to read thermdynamic properties of one of the\n"
                  " solution components. This should not occur. The value of\n"
                  " IOSTAT is -1. The first 75 characters of the line\n"
                  " are printed below. Stop in routine ReadThermoQuant (module\n"
                  " ReactionsRead_routines).\n" +
                      shown(shortLine));
}

TEST_F(RcnReader, propertyLineWithABadNumberStops) {
  // X stands where the Gibbs energy belongs. The line has enough items, so the status must be that
  // of an unreadable value and not the -1 of a line that ends too soon.
  const std::string badLine = "CL X -2 0 0 0 0";
  expectReadStops("BEGIN 10\nEND\nBEGIN 20\n" + badLine + "\nEND\n",
                  "\n Error: an error has occurred while trying to read\n"
                  " thermdynamic properties of one of the solution components\n"
                  " from line 4 of file Pitzer.rcn. This should not occur. The\n"
                  " value of IOSTAT is " + rr(IO::StatusReadValue) + ". The first 75 characters of\n"
                  " the line are printed below. Stop in routine ReadThermoQuant\n"
                  " (module ReactionsRead_routines).\n" +
                      shown(badLine));
}

TEST_F(RcnReader, sectionFrameMessages) {
  // The sections have a fixed order: 10 must come before 20, even if it is empty.
  expectReadStops("BEGIN 20\nEND\n",
                  "\n Error: the start of section number 20 has been found at\n"
                  " line 1 of file Pitzer.rcn when section 10 is expected.\n"
                  " Stop in routine ReadReactionFile (module\n"
                  " ReactionsRead_routines).\n");
  // A BEGIN before the END of the current section is refused, and the "type" in the message is the
  // number that follows BEGIN.
  expectReadStops("BEGIN 10\nBEGIN 30\nEND\n",
                  "\n Error: line 2 in section 10 of file Pitzer.rcn is of\n"
                  " type 30, with is not expected.  The first 75\n"
                  " characters of the line are shown below. Stop in routine\n"
                  " ReadReactionFile (module ReactionsRead_routines).\n" +
                      shown("BEGIN 30"));
  // The "&" is refused before the text behind it is looked at, so the incomplete reaction gives no
  // message of its own.
  expectReadStops("BEGIN 10\n& H | SO4\nEND\n",
                  "\n Error: the marker for a continuation line (&) has been\n"
                  " found on line 2 of file Pitzer.rcn, within data section\n"
                  "   10. Continuation lines are not permitted within this\n"
                  " file. The first 75 characters of the line are shown\n"
                  " below. Stop in routine ReadReactionFile (module \n"
                  " ReactionsRead_routines).\n" +
                      shown("& H | SO4"));
  // FINISH does not close a section. Section 20 needs its own END, even when it holds no data.
  expectReadStops("BEGIN 10\nEND\nBEGIN 20\nFINISH\n",
                  "\n Error: the end-of-data marker FINISH has been found on line\n"
                  " 4 while searching for a line of data or end-of-section\n"
                  " marker within data section 20. The first 75\n"
                  " characters of the line are shown below. Stop in routine\n"
                  " ReadReactionFile (module ReactionsRead_routines).\n" +
                      shown("FINISH"));
  expectReadStops("BEGIN 10\nH | SO4 | | | = HSO4 || 1 0 0 0 0 0\n",
                  "\n Error: end-of-file encountered at line 3 of file Pitzer.rcn\n"
                  " when trying to read a line of data within section 10.\n"
                  " Stop in routine ReadReactionFile (module ReactionsRead_routines).\n");
  // Here FINISH comes after a properly closed section 10. Between sections it has a message of its
  // own, which names the section still awaited, 20.
  expectReadStops("BEGIN 10\nEND\nFINISH\n",
                  "\n Error: the end-of-data marker has been found on line 3while searching for the first data "
                  "section (no. 20) in\n"
                  " file Pitzer.rcn. This should not occur. Stop in routine\n"
                  " ReadReactionFile in module ReactionsRead_routines.\n");
}

} // namespace
