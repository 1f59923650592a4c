/*
 * Checks both outcomes of CreateArray: cleared storage of the requested shape, or an error message
 * when the target already exists or memory cannot be had. Successful creations run directly in the
 * tests; failing ones go through runCaptured, which hands back the exit code and the console text.
 * That text must match exactly: the expected lines joined by records, then the closing paragraph.
 * ErrorHandler, which issues the messages, is also called on its own with chosen case numbers.
 */
#include "core/CreateArray_routines.hpp"

#include <functional>

#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

using namespace CreateArray_routines;
using TestSupport::records;
using TestSupport::runCaptured;

namespace {
const std::string paragraph = TestSupport::closingParagraph();
} // namespace

TEST(CreateArray, CreatesClearedOneBasedArrays) {
  Array2<real16> a;
  CreateArray(a, "Beta0(ca)", 3, 4);
  ASSERT_TRUE(a.allocated());
  EXPECT_EQ(a.size(), 12);
  EXPECT_EQ(a.lbound(1), 1);
  EXPECT_EQ(a.lbound(2), 1);
  EXPECT_EQ(a.ubound(1), 3);
  EXPECT_EQ(a.ubound(2), 4);
  for (int64 j = 1; j <= 4; ++j)
    for (int64 i = 1; i <= 3; ++i) EXPECT_BIT_EQ(a(i, j), 0.0Q);

  Array3<bool> mask;
  CreateArray(mask, "Psi_NonZero(cca)", 2, 2, 3);
  EXPECT_EQ(mask.size(), 12);
  for (bool v : mask) EXPECT_FALSE(v);

  Array1<int64> k;
  CreateArray(k, "iWork", 5);
  for (int64 v : k) EXPECT_EQ(v, 0);
}

TEST(CreateArray, ExtentsBelowOneGiveEmptyDimensions) {
  Array1<real16> a;
  CreateArray(a, "Empty", -5);
  EXPECT_TRUE(a.allocated());
  EXPECT_EQ(a.size(), 0);
  Array2<int64> b;
  CreateArray(b, "Empty2", 3, 0);
  EXPECT_TRUE(b.allocated());
  // An empty dimension leaves the other as requested: the shape is 3 by 0, although there are no
  // elements.
  EXPECT_EQ(b.extent(1), 3);
  EXPECT_EQ(b.extent(2), 0);
  EXPECT_EQ(b.size(), 0);
}

TEST(CreateArray, CharacterFormsHoldBlankTexts) {
  Array1<std::string> lines;
  // For text arrays the text length (12) comes before the number of elements (3).
  CreateArray(lines, "Lines", 12, 3);
  ASSERT_EQ(lines.size(), 3);
  for (const auto& s : lines) EXPECT_EQ(s, "");  // 12 blanks, held without the blank tail
  std::string s = "left over";
  // A std::string cannot show by itself whether it has been created, so this flag carries that
  // state. While it is false the old content is simply replaced; once it is true, another call is
  // refused, as in the character string case below.
  bool created = false;
  CreateArray(s, created, "Text", 10);
  EXPECT_TRUE(created);
  EXPECT_EQ(s, "");
}

TEST(CreateArray, SecondCreationOfAnyFormIsRefusedWithItsMessage) {
  struct Case { const char* what; std::function<void()> create; std::string message; };
  // Extents are printed in fixed columns, four wide for 1-D arrays and three for 2-D and 3-D ones;
  // a number that does not fit, such as 10000, appears as asterisks. Trailing blanks of the name
  // are dropped.
  const Case cases[] = {
      {"1-D real", [] { Array1<real16> a; CreateArray(a, "Lambda(n2)", 7); CreateArray(a, "Lambda(n2)", 7); },
       records({"", " Error: 1-D array Lambda(n2) of size    7 has already",
                " been allocated. Stop in routine ErrorHandler, called", " by CreateArray."})},
      // the requested extents are shown, not the existing ones
      {"1-D logical", [] { Array1<bool> a; CreateArray(a, "Mask", 2); CreateArray(a, "Mask   ", 10000); },
       records({"", " Error: 1-D array Mask of size **** has already",
                " been allocated. Stop in routine ErrorHandler, called", " by CreateArray."})},
      {"2-D integer", [] { Array2<int64> a; CreateArray(a, "iIdx", 3, 4); CreateArray(a, "iIdx", 3, 4); },
       records({"", " Error: 2-D array iIdx of size (  3,  4)",
                " has already been allocated. Stop in routine ErrorHandler,", " called by CreateArray."})},
      {"3-D real", [] { Array3<real16> a; CreateArray(a, "Psi(cca)", 2, 3, 4); CreateArray(a, "Psi(cca)", 2, 3, 4); },
       records({"", " Error: 3-D array Psi(cca) of size (  2,  3,  4)",
                " has already been allocated. Stop in routine ErrorHandler,", " called by CreateArray."})},
      {"1-D character", [] { Array1<std::string> a; CreateArray(a, "Lines", 750, 20); CreateArray(a, "Lines", 750, 20); },
       records({"", " Error: 1-D character array Lines of", " length 750 and size   20 has already been allocated.",
                " Stop in routine ErrorHandler, called by CreateArray."})},
      {"character string", [] { std::string s; bool c = false; CreateArray(s, c, "S", 10); CreateArray(s, c, "S", 10); },
       records({"", " Error: character string S of length   10 has",
                " already been allocated. Stop in routine ErrorHandler", " called by CreateArray."})},
  };
  for (const auto& c : cases) {
    // Each function declares its own array and creates it twice. The console must hold nothing but
    // the refusal, so the first creation has to succeed silently.
    const auto run = runCaptured(c.create);
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.console, c.message + paragraph) << c.what;
  }
}

TEST(CreateArray, FailureMessagesShowStatusAndRequestedExtents) {
  const int64 n1 = 3, n2 = 10000, n3 = 4, len = 750, size = 20;
  // Extents are passed by address, with null for those a case does not use. Their meaning depends
  // on iCase: for 1000 s1 is the text length and s2 the size, for 1020 both are dimensions.
  struct Case { int64 iCase; const int64 *s1, *s2, *s3; std::string message; };
  const Case cases[] = {
      {1030, &n1, &n2, &n3,
       records({"", " Error (iError =   12): unable to allocate 3-D array Work", " of size (   3,****,   4). Stop in routine",
                " ErrorHandler, called by CreateArray."})},
      {1020, &n1, &n3, nullptr,
       records({"", " Error (iError =   12): unable to allocate 2-D array Work",
                " of size (   3,   4). Stop in routine ErrorHandler,", " called by CreateArray."})},
      {1010, &n1, nullptr, nullptr,
       records({"", " Error (iError =   12): unable to allocate 1-D array Work",
                " of size    3. Stop in routine ErrorHandler, called by", " CreateArray."})},
      {1000, &len, &size, nullptr,
       records({"", " Error (iError =   12): unable to allocate 1-D character",
                " array Work of length  750 and size   20. Stop in", " routine ErrorHandler, called by CreateArray."})},
      {900, &len, nullptr, nullptr,
       records({"", " Error (iError =   12): unable to allocate character", " string Work of length  750. Stop in",
                " routine ErrorHandler, called by CreateArray."})},
      {77, nullptr, nullptr, nullptr,
       records({"", " Error: the value of iCase (   77) is not recognised. (The",
                " value of Name is Work, and iError is   12. Stop in", " routine ErrorHandler."})},
  };
  for (const auto& c : cases) {
    // The direct call reaches every message without a real allocation failure; 12 is an arbitrary
    // status that must reappear in the text. Case 77 tests the answer to an unknown number.
    const auto run = runCaptured([&c] { ErrorHandler(c.iCase, 12, "Work  ", c.s1, c.s2, c.s3); });
    EXPECT_EQ(run.exitCode, 1) << c.iCase;
    EXPECT_EQ(run.console, c.message + paragraph) << c.iCase;
  }
}

TEST(CreateArray, CreationThatCannotBeSatisfiedIsReported) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer ends the process on an impossible allocation instead of reporting it";
#else
  // The request is for 1e15 elements of 16 bytes, about 16 petabytes. The element count still fits
  // in int64, so it is the allocation that fails and not the arithmetic. Each extent has six
  // digits and therefore prints as asterisks.
  const auto run = runCaptured([] {
    Array3<real16> a;
    CreateArray(a, "Huge", 100000, 100000, 100000);
  });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, records({"", " Error (iError =    1): unable to allocate 3-D array Huge",
                                  " of size (****,****,****). Stop in routine", " ErrorHandler, called by CreateArray."}) +
                             paragraph);
#endif
}
