// Free-format reader cases. Statuses and values are those of a gfortran 12 internal
// list-directed read of the same text into INTEGER(8), REAL(16), REAL(8), LOGICAL and CHARACTER
// targets preset to -77, -7.5, false and "keep", except where a table says otherwise.
#include <string>
#include <vector>

#include "core/IO.hpp"
#include "support/TestSupport.hpp"

namespace {

// One row of a table: the text is read in a single call into the targets that kinds asks for, then
// compared one by one with expected. A target the read does not reach is listed too, with its
// preset: "1,2/3" into three integers expects 1, 2 and -77, since the slash ends the read.
struct ReadCase {
  const char* text;
  // At most four letters, since Targets holds four variables of a type and does not check the
  // length.
  const char* kinds;  // one letter per target: i integer, q real16, d real8, l logical, s text
  int64 status;
  std::vector<std::string> expected;  // each target after the read, as text
};

// Three statuses occur: 0, -1 when the text ends before the list is served, and 5010 when an item
// cannot be converted to its target's type. Null items count as served, so "3*" gives 0 and keeps
// three presets. The real16 texts carry 37 significant digits and the real8 texts 18, enough to
// identify one binary value when parsed back.
const ReadCase kReadCases[] = {
    {"3 1.5 T abc", "iqls", 0, {"3", "1.500000000000000000000000000000000000E+0000", "T", "abc"}},
    {"3,1.5,T,abc", "iqls", 0, {"3", "1.500000000000000000000000000000000000E+0000", "T", "abc"}},
    {"  3 , 1.5 ,T , abc  ", "iqls", 0, {"3", "1.500000000000000000000000000000000000E+0000", "T", "abc"}},
    {"3,,T", "iql", 0, {"3", "-7.500000000000000000000000000000000000E+0000", "T"}},
    {",5", "ii", 0, {"-77", "5"}},
    {"2*7", "ii", 0, {"7", "7"}},
    {"2*7 8", "iii", 0, {"7", "7", "8"}},
    {"2*,9", "iii", 0, {"-77", "-77", "9"}},
    {"3*", "iii", 0, {"-77", "-77", "-77"}},
    {"1 / 5", "ii", 0, {"1", "-77"}},
    {"/", "i", 0, {"-77"}},
    {"1,2/3", "iii", 0, {"1", "2", "-77"}},
    {"1 2", "iii", -1, {"1", "2", "-77"}},
    {"", "i", -1, {"-77"}},
    {"   ", "i", -1, {"-77"}},
    {"1,", "ii", -1, {"1", "-77"}},
    {"1,,", "iii", -1, {"1", "-77", "-77"}},
    {"5 6 7", "i", 0, {"5"}},
    {"2.5", "i", 5010, {"-77"}},
    {"1e3", "i", 5010, {"-77"}},
    {"abc", "i", 5010, {"-77"}},
    {"+3", "i", 0, {"3"}},
    {"-0", "i", 0, {"0"}},
    {"9223372036854775807", "i", 0, {"9223372036854775807"}},
    {"9223372036854775808", "i", 5010, {"-77"}},
    {"1.0D+02", "q", 0, {"1.000000000000000000000000000000000000E+0002"}},
    {"1.23-105", "q", 0, {"1.230000000000000000000000000000000039E-0105"}},
    {"1.23+4", "q", 0, {"1.230000000000000000000000000000000000E+0004"}},
    {"1.", "q", 0, {"1.000000000000000000000000000000000000E+0000"}},
    {".5", "q", 0, {"5.000000000000000000000000000000000000E-0001"}},
    {"+3", "q", 0, {"3.000000000000000000000000000000000000E+0000"}},
    {"-.5e-3", "q", 0, {"-4.999999999999999999999999999999999714E-0004"}},
    {"1.5q2", "q", 0, {"1.500000000000000000000000000000000000E+0002"}},
    {"2d0", "q", 0, {"2.000000000000000000000000000000000000E+0000"}},
    {"0.1", "q", 0, {"1.000000000000000000000000000000000048E-0001"}},
    {"0.1", "d", 0, {"1.00000000000000006E-001"}},
    {"1.23-105", "d", 0, {"1.22999999999999997E-105"}},
    {"3.14159265358979323846264338327950288", "q", 0, {"3.141592653589793238462643383279502797E+0000"}},
    {"1.2.3", "q", 5010, {"-7.500000000000000000000000000000000000E+0000"}},
    {"1e", "q", 5010, {"-7.500000000000000000000000000000000000E+0000"}},
    {"e5", "q", 5010, {"-7.500000000000000000000000000000000000E+0000"}},
    {"1.5x", "q", 5010, {"-7.500000000000000000000000000000000000E+0000"}},
    {"--1", "q", 5010, {"-7.500000000000000000000000000000000000E+0000"}},
    {"T", "l", 0, {"T"}},
    {"F", "l", 0, {"F"}},
    {".TRUE.", "l", 0, {"T"}},
    {".false.", "l", 0, {"F"}},
    {"t", "l", 0, {"T"}},
    {"true", "l", 0, {"T"}},
    {"tx", "l", 0, {"T"}},
    {".tx", "l", 0, {"T"}},
    {".f.", "l", 0, {"F"}},
    {"x", "l", 5010, {"F"}},
    {"1", "l", 5010, {"F"}},
    {".", "l", 5010, {"F"}},
    {"FALSE,T", "ll", 0, {"F", "T"}},
    {"'it''s'", "s", 0, {"it's"}},
    {"\"say \"\"hi\"\"\"", "s", 0, {"say \"hi\""}},
    {"'a b' c", "ss", 0, {"a b", "c"}},
    {"abc,def", "ss", 0, {"abc", "def"}},
    {"ab/cd", "ss", 0, {"ab", "keep"}},
    {"'a/b,c'", "s", 0, {"a/b,c"}},
    {"2*xy", "ss", 0, {"xy", "xy"}},
    {"2*'p q'", "ss", 0, {"p q", "p q"}},
    {"'abc", "s", 0, {"abc"}},
    {"'abc'd", "s", 5010, {"keep"}},
    {"NA+ 1 22.99", "siq", 0, {"NA+", "1", "2.298999999999999999999999999999999864E+0001"}},
    {"x*y", "s", 0, {"x*y"}},
    {"\"q\" \"r\"", "ss", 0, {"q", "r"}},
    {"0*5", "i", 5010, {"-77"}},
    {"'5'", "i", 5010, {"-77"}},
    {"1 2 3", "iq", 0, {"1", "2.000000000000000000000000000000000000E+0000"}},
    {"OH 2, MGOH 2", "sisi", 0, {"OH", "2", "MGOH", "2"}},
};

// gfortran reads these as numbers (and "." as zero); here infinities, NaN, an overflow and a
// bare point are read errors that leave the target as it was.
const ReadCase kNotNumberCases[] = {
    {"inf", "q", 5010, {"-7.5"}},
    {"nan", "q", 5010, {"-7.5"}},
    {"Infinity", "q", 5010, {"-7.5"}},
    {"1e5000", "q", 5010, {"-7.5"}},
    {".", "q", 5010, {"-7.5"}},
    {"1.5", "d", 0, {"1.5"}},
    {"1e400", "d", 5010, {"-7.5"}},
};

//! The targets of one read, preset to recognisable values, and their texts after it.
struct Targets {
  // -77, -7.5 and "keep" are the value of no item in the tables, so finding one after a read means
  // that the variable was left alone.
  int64 i[4] = {-77, -77, -77, -77};
  real16 q[4] = {-7.5Q, -7.5Q, -7.5Q, -7.5Q};
  double d[4] = {-7.5, -7.5, -7.5, -7.5};
  bool l[4] = {false, false, false, false};
  std::string s[4] = {"keep", "keep", "keep", "keep"};
  // The entries refer to elements of the arrays above, which is how a read through the list shows
  // up there. A copy of this object would hold a list that still refers to the arrays of the
  // first.
  std::vector<IO::Target> list;

  explicit Targets(const char* kinds) {
    // Position k picks element k of the array of its type, not the next free one: "siq" uses s[0],
    // i[1] and q[2]. expectRead indexes the same way, so the two must change together.
    for (int k = 0; kinds[k]; ++k) {
      switch (kinds[k]) {
        case 'i': list.push_back(IO::target(i[k])); break;
        case 'q': list.push_back(IO::target(q[k])); break;
        case 'd': list.push_back(IO::target(d[k])); break;
        case 'l': list.push_back(IO::target(l[k])); break;
        // Letters other than i, q, d and l fall through to a text target, here and in expectRead.
        default: list.push_back(IO::target(s[k])); break;
      }
    }
  }
};

// Reads one row into fresh targets, so no row sees values left by another, and the trace names the
// row in a failure message.
void expectRead(const ReadCase& c) {
  SCOPED_TRACE(std::string("text [") + c.text + "] targets " + c.kinds);
  Targets t(c.kinds);
  EXPECT_EQ(IO::readListTargets(c.text, t.list), c.status);
  // This must stop the function on a mismatch, because the loop uses the length of expected to
  // index kinds and the arrays.
  ASSERT_EQ(t.list.size(), c.expected.size());
  for (size_t k = 0; k < c.expected.size(); ++k) {
    const std::string& e = c.expected[k];
    switch (c.kinds[k]) {
      case 'i': EXPECT_EQ(t.i[k], std::stoll(e)); break;
      // Compared bit for bit, so that a parser one unit off in the last place fails: 0.1 must give
      // the real16 nearest to it, not a neighbour.
      case 'q': EXPECT_BIT_EQ(t.q[k], Real::parse(e)); break;
      case 'd': EXPECT_EQ(t.d[k], std::stod(e)); break;
      case 'l': EXPECT_EQ(t.l[k], e == "T"); break;
      default: EXPECT_EQ(t.s[k], e); break;
    }
  }
}

} // namespace

TEST(FreeFormat, ReadsAsGfortranDoes) {
  for (const ReadCase& c : kReadCases) expectRead(c);
}

// Overflow is judged by the type of the target: 1e400 is too large for a real8 but would fit a
// real16, which needs something like 1e5000 to overflow.
TEST(FreeFormat, InfinityNaNAndOverflowAreNotNumbers) {
  for (const ReadCase& c : kNotNumberCases) expectRead(c);
}

TEST(FreeFormat, EolessExponentIsNotCutOff) {
  // A C library parser stops at the sign and gives 1.23.
  real16 x = 0;
  // A sign straight after the digits starts the exponent, so the text means 1.23 times ten to the
  // power -105.
  ASSERT_EQ(IO::readList("1.23-105", x), 0);
  // Two independent references, the compiler's literal and the run-time parser, must both agree
  // with the reader to the last bit.
  EXPECT_BIT_EQ(x, 1.23e-105Q);
  EXPECT_BIT_EQ(x, Real::parse("1.23e-105"));
}

// Here the variables are passed directly, without a Target list, and are filled in argument order.
// The text mixes a comma with blanks as separators and uses a D exponent for a real16.
TEST(FreeFormat, ReadsThroughTheVariadicForm) {
  int64 n = 0;
  real16 a = 0, b = 0;
  std::string name;
  EXPECT_EQ(IO::readList("NA+ 2, 22.98976928 -1.5D-3", name, n, a, b), 0);
  EXPECT_EQ(name, "NA+");
  EXPECT_EQ(n, 2);
  EXPECT_BIT_EQ(a, 22.98976928Q);
  EXPECT_BIT_EQ(b, -1.5e-3Q);
}
