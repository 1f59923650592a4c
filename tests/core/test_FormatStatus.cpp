// Internal writes, formats built at run time, and the statuses of writes that fail.
#include <random>
#include <string>
#include <vector>

#include "core/IO.hpp"
#include "support/TestSupport.hpp"

TEST(InternalWrite, TextIsPaddedToItsLength) {
  std::string text = "old content";
  ASSERT_EQ(IO::writeText(text, 10, "(A, I0)", "n=", 42), 0);
  EXPECT_EQ(text, "n=42      ");
  ASSERT_EQ(IO::writeText(text, 4, "(I4)", 1234), 0);
  EXPECT_EQ(text, "1234");
}

TEST(InternalWrite, OverflowAndSecondRecordFailWithPositiveStatus) {
  std::string text;
  EXPECT_GT(IO::writeText(text, 4, "(I5)", 12345), 0);
  EXPECT_GT(IO::writeText(text, 10, "(A, /, A)", "ab", "cd"), 0);
  EXPECT_GT(IO::writeText(text, 10, "(I3)", 1, 2), 0);  // reversion starts a second record
}

TEST(InternalWrite, AFailedWriteLeavesTheTextAsItWas) {
  struct Case {
    const char* fmt;
    int64 a, b;
  };
  const Case cases[] = {
      {"(I5, I5)", 123456, 1},   // wider than the text
      {"(I3, /, I3)", 1, 2},     // a second record
      {"(I3)", 1, 2},            // reversion starts a second record
      {"(I3, Q7)", 1, 2},        // faulty format text
      {"(A)", 1, 2},             // an integer for A
  };
  for (const Case& c : cases) {
    std::string text = "keep me";
    EXPECT_NE(IO::writeText(text, 8, c.fmt, c.a, c.b), 0) << c.fmt;
    EXPECT_EQ(text, "keep me") << c.fmt;
  }
}

// Lists of every length, short ones held in place and longer ones beyond: each item must come
// out once and in its place, whatever the route of the write.
TEST(InternalWrite, ItemListsOfAnyLengthComeOutInOrder) {
  std::mt19937_64 rng(20261227);
  std::uniform_int_distribution<int64> value(-1000000, 1000000);
  for (int n = 0; n <= 40; ++n) {
    std::vector<int64> v(static_cast<size_t>(n));
    for (int64& x : v) x = value(rng);
    std::string expected;
    for (size_t k = 0; k < v.size(); ++k) expected += (k ? "," : "") + std::to_string(v[k]);
    std::vector<std::string> records;
    ASSERT_EQ(IO::formatRecords("(*(I0, :, ','))", [&] { IO::ItemList l; l.add(v); return l; }(), records), 0);
    ASSERT_EQ(records.size(), 1u) << n;
    EXPECT_EQ(records[0], expected) << n;
    std::string text;
    ASSERT_EQ(IO::writeText(text, 600, "(*(I0, :, ','))", v), 0);
    EXPECT_EQ(text, expected + std::string(600 - expected.size(), ' ')) << n;
  }
}

// A record handed on may start a write of its own (a sink that formats): neither write may
// disturb the other's record under construction.
TEST(InternalWrite, AWriteMadeWhileARecordIsHandedOnKeepsBothRecords) {
  struct Nested final : IO::RecordSink {
    std::vector<std::string> seen;
    void record(std::string_view rec) override {
      seen.emplace_back(rec);
      std::vector<std::string> inner;
      ASSERT_EQ(IO::formatRecords("(A, ES10.3, A)", [] { IO::ItemList l; l.add("["); l.add(2.5Q); l.add("]"); return l; }(), inner), 0);
      seen.insert(seen.end(), inner.begin(), inner.end());
    }
  } sink;
  IO::ItemList l;
  l.add(1);
  l.add(22);
  l.add(333);
  ASSERT_EQ(IO::formatRecordsTo("(2(1X, I4, /), 1X, I4, T3, I3)", l, sink), 0);
  const std::vector<std::string> expected = {"    1", "[ 2.500E+00]", "   22", "[ 2.500E+00]", "  333",
                                             "[ 2.500E+00]"};
  EXPECT_EQ(sink.seen, expected);
}

TEST(InternalWrite, RecordsFillFromTheFirstAndLeaveTheRest) {
  Array1<std::string> lines;
  lines.allocate(30);
  lines.fill(std::string(80, ' '));
  lines(3) = "untouched";
  const std::string fmt = "(1X, \"Problem type = \", I0, /, /, 1X, \"Value(1) = \", ES11.4)";
  ASSERT_EQ(IO::writeRecords(lines, 80, fmt, 7, -1.5e-3Q), 0);
  EXPECT_EQ(lines(1), " Problem type = 7" + std::string(63, ' '));
  EXPECT_EQ(lines(2), std::string(80, ' '));
  EXPECT_EQ(lines(3), " Value(1) = -1.5000E-03" + std::string(57, ' '));
  EXPECT_EQ(lines(4), std::string(80, ' '));
  for (int64 k = 1; k <= 30; ++k) EXPECT_EQ(lines(k).size(), 80u);
}

TEST(InternalWrite, MoreRecordsThanTheArrayHoldsFail) {
  Array1<std::string> lines;
  lines.allocate(2);
  EXPECT_GT(IO::writeRecords(lines, 5, "(A)", "a", "b", "c"), 0);
  EXPECT_EQ(lines(1), "a    ");
  EXPECT_GT(IO::writeRecords(lines, 5, "(A)", "abcdef"), 0);
}

TEST(Format, FormatBuiltAtRunTime) {
  // "(ES" d+7 "." d "," b "X)" as a caller assembles it.
  for (int d : {5, 9, 33}) {
    std::string fmt;
    ASSERT_EQ(IO::writeText(fmt, 20, "(\"(ES\", I0, \".\", I0, \",\", I0, \"X)\")", d + 7, d, 2), 0);
    while (!fmt.empty() && fmt.back() == ' ') fmt.pop_back();
    std::vector<std::string> records;
    IO::ItemList l;
    l.add(-0.125Q);
    l.add(3.0Q);
    ASSERT_EQ(IO::formatRecords(fmt, l, records), 0) << fmt;
    std::string mantissa = "1." + std::string(static_cast<size_t>(d), '0');
    mantissa[2] = '2';
    mantissa[3] = '5';
    EXPECT_EQ(records, (std::vector<std::string>{"-" + mantissa + "E-01", " 3." + std::string(d, '0') + "E+00"}))
        << fmt;
  }
}

TEST(Format, ItemOfTheWrongTypeIsAnErrorAndKeepsWhatWasMade) {
  struct Case {
    const char* fmt;
    IO::ItemList list;
  };
  auto one = [](auto v) {
    IO::ItemList l;
    l.add(v);
    return l;
  };
  const Case cases[] = {
      {"(I4)", one(2.5Q)},  {"(F8.2)", one(2)},      {"(ES12.5)", one(int64{2})}, {"(A)", one(2)},
      {"(L2)", one(2)},     {"(I2)", one(true)},     {"(F5.1)", one("x")},        {"(I3)", one("7")},
      {"(D11.4)", one(false)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> records;
    EXPECT_EQ(IO::formatRecords(c.fmt, c.list, records), IO::StatusFormat) << c.fmt;
  }
  IO::ItemList l;
  l.add(1);
  l.add(2);
  l.add(2.5Q);
  std::vector<std::string> records;
  EXPECT_EQ(IO::formatRecords("(I2, /, I2, I2)", l, records), IO::StatusFormat);
  EXPECT_EQ(records, (std::vector<std::string>{" 1", " 2"}));
}

TEST(Format, FaultyFormatTextsAreErrors) {
  const char* faulty[] = {
      "I3",          // no parentheses
      "(I3",         // unclosed
      "(I3))",       // text after the end
      "(I2.3)",      // more digits than the field
      "(E8.0)",      // no digits after the point
      "(G10.0)",
      "(Q5)",        // no such descriptor
      "(F5)",        // F needs d
      "(3)",         // a count with nothing to repeat
      "(0I3)",       // a repeat count of 0
      "(*(\"x\"))",  // unlimited group with no data descriptor
      "(T0)",        // columns count from 1
      "('abc)",      // unclosed literal
      "(A0)",        // zero width
  };
  for (const char* f : faulty) {
    IO::ItemList l;
    l.add(1);
    std::vector<std::string> records;
    EXPECT_EQ(IO::formatRecords(f, l, records), IO::StatusFormat) << f;
  }
}

TEST(Format, ReversionThatWritesNoItemIsAnError) {
  // It would write records for ever.
  IO::ItemList l;
  l.add(1);
  std::vector<std::string> records;
  EXPECT_EQ(IO::formatRecords("(\"x\")", l, records), IO::StatusFormat);
  EXPECT_EQ(IO::formatRecords("(I3, 2(\"y\"))", IO::ItemList(l), records), 0);
  l.add(2);
  records.clear();
  EXPECT_EQ(IO::formatRecords("(I3, 2(\"y\"))", l, records), IO::StatusFormat);
  EXPECT_EQ(records, (std::vector<std::string>{"  1yy", "yy"}));
}
