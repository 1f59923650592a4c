/*
 * Runs the string routines on short literal lines and compares whole results, blanks included.
 * RemoveChar, BlankParentheses and CutAtMarker change the line they are given, so they work on a
 * std::string copy; FindSubstring writes its positions through pointers, and the rest return their
 * result.
 */
#include "core/Strings_routines.hpp"

#include "support/TestSupport.hpp"

using namespace Strings_routines;

TEST(Strings, BackslashPathTurnsBothSeparatorsAndKeepsTheBlankTail) {
  EXPECT_EQ(BackslashPath("data/mst\\x.txt   "), "data\\mst\\x.txt   ");
  EXPECT_EQ(BackslashPath("    "), "    ");
  EXPECT_EQ(BackslashPath(""), "");
}

TEST(Strings, RemoveCharClosesUpTheRest) {
  struct Case { const char* line; char ch; const char* want; };
  const Case cases[] = {
      {"A B  C", ' ', "ABC"},
      {"AXBX", 'X', "AB"},
      {"  A B   ", ' ', "AB"},   // the blank tail is not held
      {"XXX", 'X', ""},
      {"ABC", 'Q', "ABC"},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    RemoveChar(line, c.ch);
    EXPECT_EQ(line, c.want) << "line '" << c.line << "' without '" << c.ch << "'";
  }
}

TEST(Strings, UpperCaseTouchesOnlyAToZ) {
  EXPECT_EQ(UpperCase("na+ Cl-"), "NA+ CL-");
  // The characters @, [, ` and { border the letter ranges in ASCII, and \xe9 lies outside ASCII; a
  // range test off by one would change a neighbour.
  EXPECT_EQ(UpperCase("fe[2] az{}`@\xe9"), "FE[2] AZ{}`@\xe9");
  EXPECT_EQ(UpperCase("ab  "), "AB  ");
}

TEST(Strings, BlankParentheses) {
  std::string line = "(NA)(CL)";
  BlankParentheses(line);
  EXPECT_EQ(line, " NA  CL");  // ' NA  CL ' without its blank tail
}

// The list's order decides, not the place in the line: '#' is tried first, so the earlier '!'
// stays in the first case. Blanks before the cut go too.
TEST(Strings, CutAtMarkerTakesTheFirstMarkerOfTheListThatOccurs) {
  struct Case { const char* line; const char* want; };
  const Case cases[] = {
      {"abc ! def # ghi", "abc ! def"},
      {"abc ! def", "abc"},
      {"# all", ""},
      {"none here", "none here"},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    CutAtMarker(line, {'#', '!'});
    EXPECT_EQ(line, c.want) << c.line;
  }
}

TEST(Strings, FindSubstringForwardsAndBackwards) {
  // Positions count from 1 and include both ends. Forwards, a match begins at start or later: from
  // 3, the match at 2..3 is passed over for 5..6.
  struct Case { const char* sub; int64 start; bool hasStart; bool back; int64 first, last; };
  const Case cases[] = {
      {"AB", 1, true, false, 2, 3},
      {"AB", 3, true, false, 5, 6},
      {"AB", 0, false, false, 2, 3},
      {"AB", 4, true, true, 2, 3},
      {"AB", 0, false, true, 5, 6},
      {"AB", 2, true, true, 0, 0},  // a match must lie wholly within 1..start
      {"Q", 0, false, false, 0, 0},
      {"Q", 0, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    // No search can give -7, so a call that leaves an output unwritten fails even where 0 is
    // expected.
    int64 first = -7, last = -7;
    FindSubstring("XABYAB", c.sub, c.hasStart ? &c.start : nullptr, &first, &last, c.back);
    EXPECT_EQ(first, c.first) << c.sub << " start " << c.start << " back " << c.back;
    EXPECT_EQ(last, c.last) << c.sub << " start " << c.start << " back " << c.back;
  }
}

TEST(Strings, FindSubstringMatchesTrailingBlanksOfSub) {
  int64 first = 0;
  FindSubstring("NA CL", "NA ", nullptr, &first);
  EXPECT_EQ(first, 1);
  // The line is not extended with blanks to complete a match at its end.
  FindSubstring("XNA", "NA ", nullptr, &first);
  EXPECT_EQ(first, 0);
}

TEST(Strings, FieldsAreCutOrPadded) {
  // The x is character 13, so the cut at 12 drops it and the trailing blanks then go.
  EXPECT_EQ(fitField("MGOH        x", 12), "MGOH");
  EXPECT_EQ(fitField("ABCDEFGHIJKLMNOP", 12), "ABCDEFGHIJKL");
  EXPECT_EQ(padField("Test", 6), "Test  ");
  EXPECT_EQ(padField("Testing", 4), "Test");
  EXPECT_EQ(trimmed("  a b  "), "  a b");
}
