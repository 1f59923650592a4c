// Formatter cases; every expected record was written by gfortran 12 from the same format and
// values (REAL(16) for the Q values, REAL(8) for the plain ones, INTEGER(8)).
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/IO.hpp"
#include "support/TestSupport.hpp"

namespace {

// Builds the value list of a case from arguments of mixed types. The fold adds them from left to
// right, the order in which the format consumes them, and with no arguments the list stays empty,
// which the layout cases use for formats made of text alone.
template <typename... A>
IO::ItemList items(const A&... a) {
  IO::ItemList l;
  (l.add(a), ...);
  return l;
}

// Division by zero yields positive infinity in IEEE arithmetic; the cases negate the result where
// they need the other sign.
real16 inf16() { return 1.0Q / 0.0Q; }
// A quiet NaN, which can be passed around without raising an exception.
real16 nan16() { return nanq(""); }

struct FormatCase {
  const char* fmt;
  IO::ItemList list;
  // One string for each record, since a slash or left-over values make a single format produce
  // several. Blanks at the end count in the comparison.
  std::vector<std::string> expected;
};

// A number that does not fit turns the whole field into asterisks: -999 fills I4, -1000 needs five
// columns. A digit count after the point sets a minimum, so 7 in I4.3 gives " 007", and a minimum
// of zero leaves the value 0 entirely blank. Width zero means as many columns as the number needs,
// sign included.
const FormatCase kIntegerCases[] = {
    {"(I4)", items(int64{10000}), {"****"}},
    {"(I4)", items(int64{-999}), {"-999"}},
    {"(I4)", items(int64{-1000}), {"****"}},
    {"(I3)", items(int64{-12}), {"-12"}},
    {"(I0)", items(int64{-123}), {"-123"}},
    {"(I0)", items(int64{0}), {"0"}},
    {"(I0)", items(int64{-9223372036854775807}), {"-9223372036854775807"}},
    {"(I20)", items(int64{-9223372036854775807}), {"-9223372036854775807"}},
    {"(I4.3)", items(int64{7}), {" 007"}},
    {"(I4.3)", items(int64{-7}), {"-007"}},
    {"(I4.0)", items(int64{0}), {"    "}},
    {"(I0.3)", items(int64{5}), {"005"}},
    {"(3I3)", items(int64{1}, int64{22}, int64{333}), {"  1 22333"}},
};

// Exact ties go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38, both being exact in
// binary. The double -1.0005 is no tie, because the stored value lies just below it in size, and
// gives -1.000. A negative value that rounds to zero keeps its sign. The zero before the point is
// given up when the field is one column short (0.5 in F3.2 is ".50"), except where no decimals
// follow: -0.3 in F2.0 cannot shrink to "-." and becomes asterisks.
const FormatCase kFixedCases[] = {
    {"(F5.2)", items(0.5Q), {" 0.50"}},
    {"(F4.2)", items(0.5Q), {"0.50"}},
    {"(F3.2)", items(0.5Q), {".50"}},
    {"(F2.2)", items(0.5Q), {"**"}},
    {"(F5.2)", items(-0.001Q), {"-0.00"}},
    {"(F4.2)", items(-0.001Q), {"-.00"}},
    {"(F5.2)", items(-0.0Q), {"-0.00"}},
    {"(F5.2)", items(0.125Q), {" 0.12"}},
    {"(F5.2)", items(0.375Q), {" 0.38"}},
    {"(F5.1)", items(0.25), {"  0.2"}},
    {"(F0.2)", items(0.5Q), {".50"}},
    {"(F0.2)", items(-0.5Q), {"-.50"}},
    {"(F0.0)", items(2.5Q), {"2."}},
    {"(F0.0)", items(0.0Q), {"0."}},
    {"(F0.1)", items(0.0Q), {".0"}},
    {"(F0.3)", items(-12.0625Q), {"-12.062"}},
    {"(F5.0)", items(2.5Q), {"   2."}},
    {"(F3.0)", items(-0.3Q), {"-0."}},
    {"(F2.0)", items(-0.3Q), {"**"}},
    {"(F1.0)", items(0.3Q), {"*"}},
    {"(F6.2)", items(999.999Q), {"******"}},
    {"(F7.2)", items(-99.999Q), {"-100.00"}},
    {"(F4.1)", items(-2.0Q), {"-2.0"}},
    {"(F3.1)", items(-2.0Q), {"***"}},
    {"(F9.6)", items(0.0123456789Q), {" 0.012346"}},
    {"(F10.6)", items(-3.14159265358979323846Q), {" -3.141593"}},
    {"(F8.4)", items(1234.56785Q), {"********"}},
    {"(F12.8)", items(0.987654321987Q), {"  0.98765432"}},
    {"(F10.5)", items(-22.1234567Q), {" -22.12346"}},
    {"(F6.3)", items(25.0Q), {"25.000"}},
    {"(F7.3)", items(1.0e5Q), {"*******"}},
    {"(F4.1)", items(99.0Q), {"99.0"}},
    {"(F5.1)", items(99.0Q), {" 99.0"}},
    {"(F40.30)", items(0.1Q), {"        0.100000000000000000000000000000"}},
    {"(F45.38)", items(3.0Q), {"     3.00000000000000000000000000000000000000"}},
    {"(F8.3)", items(-1.0005), {"  -1.000"}},
    {"(F0.5)", items(1.0e20), {"100000000000000000000.00000"}},
};

// An exponent without a stated width has two digits after its letter; with three digits the letter
// is dropped (1.00000-120), and four do not fit. E places the first digit after the point, so its
// exponent is one higher than that of ES: 1.0e-120 is 0.10000-119. The choice is made after
// rounding: 9.996e99 in ES9.2 becomes 1.00+100, while 9.999e-100 becomes 1.00E-99 and regains its
// letter. ES cannot drop its leading digit, so -2.0 in ES11.5, which needs twelve columns,
// overflows.
const FormatCase kExponentCases[] = {
    {"(ES12.5)", items(1.0e-120Q), {" 1.00000-120"}},
    {"(E12.5)", items(1.0e-120Q), {" 0.10000-119"}},
    {"(E12.5)", items(1.0e120Q), {" 0.10000+121"}},
    {"(ES12.5)", items(1.0e1200Q), {"************"}},
    {"(E12.5E4)", items(1.0e1200Q), {".10000E+1201"}},
    {"(ES12.5)", items(1.0e999Q), {" 1.00000+999"}},
    {"(ES12.5)", items(1.0e-999Q), {" 1.00000-999"}},
    {"(ES12.5)", items(1.0e-1000Q), {"************"}},
    {"(E10.3)", items(0.0Q), {" 0.000E+00"}},
    {"(ES10.3)", items(0.0Q), {" 0.000E+00"}},
    {"(ES10.3)", items(-0.0Q), {"-0.000E+00"}},
    {"(E9.3)", items(0.5Q), {"0.500E+00"}},
    {"(E10.3)", items(0.5Q), {" 0.500E+00"}},
    {"(E8.1)", items(-0.5Q), {"-0.5E+00"}},
    {"(E7.1)", items(-0.5Q), {"-.5E+00"}},
    {"(E6.1)", items(0.5Q), {".5E+00"}},
    {"(E5.1)", items(0.5Q), {"*****"}},
    {"(ES6.0)", items(5.0Q), {"5.E+00"}},
    {"(D11.4)", items(1.0e-29Q), {" 0.1000D-28"}},
    {"(D11.4)", items(0.2Q), {" 0.2000D+00"}},
    {"(D11.4)", items(100000.0Q), {" 0.1000D+06"}},
    {"(D11.4)", items(0.0Q), {" 0.0000D+00"}},
    {"(D11.4)", items(0.01Q), {" 0.1000D-01"}},
    {"(D11.4)", items(1.0e-100Q), {" 0.1000D-99"}},
    {"(E12.5)", items(1.0e-100Q), {" 0.10000E-99"}},
    {"(E12.5)", items(1.0e-99Q), {" 0.10000E-98"}},
    {"(E12.3E3)", items(0.0Q), {"  0.000E+000"}},
    {"(F45.40)", items(0.1Q), {"   0.1000000000000000000000000000000000048148"}},
    {"(F30.25)", items(0.1), {"   0.1000000000000000055511151"}},
    {"(E10.3E1)", items(1.0e5Q), {"  0.100E+6"}},
    {"(E10.3E1)", items(1.0e15Q), {"**********"}},
    {"(ES9.2)", items(1.0e-99Q), {" 1.00E-99"}},
    {"(ES9.2)", items(9.999e-100Q), {" 1.00E-99"}},
    {"(ES9.2)", items(9.996e99Q), {" 1.00+100"}},
    {"(ES16.9)", items(9.9999999995Q), {" 1.000000000E+01"}},
    {"(ES16.9)", items(-1.0e-5Q), {"-1.000000000E-05"}},
    {"(ES13.6)", items(-123456.75Q), {"-1.234568E+05"}},
    {"(ES12.5)", items(2.5e-7Q), {" 2.50000E-07"}},
    {"(ES11.4)", items(-6.02214076e23Q), {"-6.0221E+23"}},
    {"(ES14.7)", items(0.000123456785Q), {" 1.2345678E-04"}},
    {"(ES18.11)", items(-1.23456789012345e-300Q), {"-1.23456789012-300"}},
    {"(ES7.1)", items(0.05Q), {"5.0E-02"}},
    {"(ES11.5)", items(-2.0Q), {"***********"}},
    {"(ES12.5E3)", items(1.0e-5Q), {"1.00000E-005"}},
    {"(ES13.5E3)", items(-1.0e-120Q), {"-1.00000E-120"}},
    {"(ES16.9)", items(1.0e4000Q), {"****************"}},
    {"(ES16.9E4)", items(-1.0e-4000Q), {"****************"}},
    {"(E13.6)", items(1.0e-300), {" 0.100000-299"}},
    {"(ES13.6)", items(-0.1), {"-1.000000E-01"}},
    {"(ES12.5)", items(1.0e-4940Q), {"************"}},
};

// Binary128 carries about 34 significant digits, which is what ES with 33 decimals shows. With 35
// decimals 0.1Q reveals its stored error, a final 05, so digits must come from the exact binary
// value and not be filled with zeros. A text of 34 digits need not come back unchanged: the one
// ending in 876 prints as 877. The values near e4931 and e-4932 lie close to the ends of the
// normal range, where scaling by a power of ten could overflow or lose digits.
const FormatCase kDigitsCases[] = {
    {"(ES40.33)", items(0.1Q), {" 1.000000000000000000000000000000000E-01"}},
    {"(ES41.34)", items(0.1Q), {" 1.0000000000000000000000000000000000E-01"}},
    {"(ES42.35)", items(0.1Q), {" 1.00000000000000000000000000000000005E-01"}},
    {"(ES40.33)", items(Real::parse("1.234567890123456789012345678901234")), {" 1.234567890123456789012345678901234E+00"}},
    {"(ES39.32)", items(Real::parse("1.23456789012345678901234567890123")), {" 1.23456789012345678901234567890123E+00"}},
    {"(ES42.33E4)", items(Real::parse("-9.876543210987654321098765432109876e-1234")), {"-9.876543210987654321098765432109877E-1234"}},
    {"(ES39.32)", items(Real::parse("3.14159265358979323846264338327950")), {" 3.14159265358979323846264338327950E+00"}},
    {"(ES40.33)", items(Real::parse("1.000000000000000000000000000000001")), {" 1.000000000000000000000000000000001E+00"}},
    {"(ES42.33E4)", items(Real::parse("9.999999999999999999999999999999999e4931")), {" 9.999999999999999999999999999999999E+4931"}},
    {"(ES42.33E4)", items(Real::parse("3.362103143112093506262677817321753e-4932")), {" 3.362103143112093506262677817321753E-4932"}},
    {"(ES40.33)", items(1.0Q / 3.0Q), {" 3.333333333333333333333333333333333E-01"}},
    {"(ES39.32)", items(2.0Q / 3.0Q), {" 6.66666666666666666666666666666667E-01"}},
    {"(ES40.33)", items(sqrt(2.0Q)), {" 1.414213562373095048801688724209698E+00"}},
    {"(ES42.35)", items(-1.0Q / 7.0Q), {"-1.42857142857142857142857142857142850E-01"}},
    {"(F38.34)", items(1.0Q / 3.0Q), {"  0.3333333333333333333333333333333333"}},
    {"(ES40.33)", items(Real::parse("8.999999999999999999999999999999999e-1")), {" 8.999999999999999999999999999999999E-01"}},
    {"(ES39.32)", items(Real::parse("9.9999999999999999999999999999999995")), {" 1.00000000000000000000000000000000E+01"}},
    {"(E41.34)", items(Real::parse("0.1234567890123456789012345678901234")), {" 0.1234567890123456789012345678901234E+00"}},
};

// G chooses its form by the rounded value. From 0.1 up to ten to the number of digits it writes
// fixed digits followed by blanks where the exponent would stand, otherwise it writes the E form.
// With G10.3, 999.4 gives "999." and four blanks, but 999.6 rounds to 1000 and gives 0.100E+04;
// 0.09996 rounds up to 0.100 and stays fixed, 0.0995 does not. A three-digit exponent width leaves
// five blanks in place of four. Integers, logicals and text use the width alone.
const FormatCase kGeneralCases[] = {
    {"(G12.5)", items(0.0Q), {"  0.0000    "}},
    {"(G12.5)", items(1.5Q), {"  1.5000    "}},
    {"(G12.5)", items(99999.5Q), {" 0.10000E+06"}},
    {"(G12.5)", items(0.01Q), {" 0.10000E-01"}},
    {"(G12.5E3)", items(1.5Q), {" 1.5000     "}},
    {"(G10.3)", items(0.0995Q), {" 0.995E-01"}},
    {"(G10.3)", items(0.09996Q), {" 0.100    "}},
    {"(G10.3)", items(999.6Q), {" 0.100E+04"}},
    {"(G10.3)", items(999.4Q), {"  999.    "}},
    {"(G10.3)", items(100.0Q), {"  100.    "}},
    {"(G10.3)", items(-0.5Q), {"-0.500    "}},
    {"(G12.5)", items(0.1Q), {" 0.10000    "}},
    {"(G12.5)", items(0.1), {" 0.10000    "}},
    {"(G12.5)", items(0.25Q), {" 0.25000    "}},
    {"(G5.1)", items(1.0Q), {"*****"}},
    {"(G45.36)", items(0.1Q), {"   0.100000000000000000000000000000000005E+00"}},
    {"(G45.35)", items(0.1Q), {"    0.10000000000000000000000000000000000E+00"}},
    {"(G12.5)", items(1.0e-300Q), {" 0.10000-299"}},
    {"(G12.3E3)", items(0.0Q), {"   0.00     "}},
    {"(G10.3)", items(int64{12}), {"        12"}},
    {"(G10.3)", items(true), {"         T"}},
    {"(G10.3)", items("ab"), {"        ab"}},
    {"(G3.1)", items(12.0Q), {"***"}},
    {"(G14.6)", items(-123456.4Q), {"  -123456.    "}},
};

// Only the width decides the spelling. "Infinity" needs eight columns and nine with a minus sign;
// a narrower field takes "Inf", which needs three or four, and below that come asterisks. Hence
// -infinity in F8.1 is "-Inf" although +infinity in the same field is written in full. Width zero
// takes the short form. NaN needs three columns.
const FormatCase kSpecialCases[] = {
    {"(F10.3)", items(inf16()), {"  Infinity"}},
    {"(F10.3)", items(-inf16()), {" -Infinity"}},
    {"(F3.1)", items(inf16()), {"Inf"}},
    {"(F3.1)", items(-inf16()), {"***"}},
    {"(F4.1)", items(-inf16()), {"-Inf"}},
    {"(F2.1)", items(inf16()), {"**"}},
    {"(F8.1)", items(inf16()), {"Infinity"}},
    {"(F8.1)", items(-inf16()), {"    -Inf"}},
    {"(F9.1)", items(-inf16()), {"-Infinity"}},
    {"(F10.3)", items(nan16()), {"       NaN"}},
    {"(F3.1)", items(nan16()), {"NaN"}},
    {"(F2.1)", items(nan16()), {"**"}},
    {"(ES12.5)", items(inf16()), {"    Infinity"}},
    {"(E12.5)", items(-inf16()), {"   -Infinity"}},
    {"(ES12.5)", items(nan16()), {"         NaN"}},
    {"(G12.5)", items(inf16()), {"    Infinity"}},
    {"(G12.5)", items(nan16()), {"         NaN"}},
    {"(D11.4)", items(-inf16()), {"  -Infinity"}},
    {"(F0.3)", items(inf16()), {"Inf"}},
    {"(F0.3)", items(-inf16()), {"-Inf"}},
    {"(F0.3)", items(nan16()), {"NaN"}},
    {"(ES16.9)", items(-std::numeric_limits<double>::infinity()), {"       -Infinity"}},
};

// A without a width takes the length of the text. A narrower field keeps the leftmost characters,
// a wider one puts the text at its right end. In the last case the second value starts a new
// record, and the 2X after each field leaves no blanks at the end.
const FormatCase kLogicalTextCases[] = {
    {"(L1)", items(true), {"T"}},
    {"(L)", items(true), {"T"}},
    {"(L3)", items(false), {"  F"}},
    {"(2L2)", items(true, false), {" T F"}},
    {"(A)", items("abc"), {"abc"}},
    {"(A3)", items("abcdef"), {"abc"}},
    {"(A6)", items("abc"), {"   abc"}},
    {"(A3)", items("abc"), {"abc"}},
    {"(A)", items(""), {""}},
    {"(A2)", items(""), {"  "}},
    {"(A14, 2X)", items("Na+", "Cl-"), {"           Na+", "           Cl-"}},
};

// X and T only move the position; blanks appear once something is written further on, so (A,1X)
// gives "a". Moving back overwrites single characters, and TL stops at column one. When the values
// run out, literal text is still written up to the next field that needs a value, unless a colon
// ends the output earlier. With values left over, a new record starts at the last outermost group,
// its repeat count included: (1X,I2,2(I3,1X)) writes its second record from the I3 group on,
// without the leading 1X. An empty text still counts as output, so (1X,A) gives one blank for it
// and nothing for no value.
const FormatCase kLayoutCases[] = {
    {"(1X)", items(), {""}},
    {"(A,1X)", items("a"), {"a"}},
    {"(A,T10)", items("a"), {"a"}},
    {"(A,5X,A)", items("ab", "c"), {"ab     c"}},
    {"(1X,A)", items(""), {" "}},
    {"(1X,A)", items(), {""}},
    {"(A,I3)", items("abc"), {"abc"}},
    {"(A,T2,A)", items("abcd", "X"), {"aXcd"}},
    {"(A,T20,A,TL30,A)", items("abc", "d", "E"), {"Ebc                d"}},
    {"(A,TR3,A,T2,A)", items("abc", "d", "E"), {"aEc   d"}},
    {"(T5,A,T2,A)", items("xy", "ab"), {" ab xy"}},
    {"(A,TL1,A)", items("abc", "Z"), {"abZ"}},
    {"(A,:,\" x\",I3)", items("a"), {"a"}},
    {"(A,\" x\",I3,\" y\")", items("a"), {"a x"}},
    {"(A,:,\" x\",I3)", items("a", int64{5}), {"a x  5"}},
    {"(T2, A, T18, A, T34, A, :, T50, F4.1)", items("Na+", "sodium", "Na"), {" Na+             sodium          Na"}},
    {"(T2, A, T18, A, T34, A, :, T50, F4.1)", items("SO4-2", "sulfate", "SO4", 2.0Q), {" SO4-2           sulfate         SO4              2.0"}},
    {"(1X,I2,2(I3,1X))", items(int64{1}, int64{2}, int64{3}, int64{4}, int64{5}, int64{6}, int64{7}), {"  1  2   3", "  4   5", "  6   7"}},
    {"(1X,I2,2(I3,1X),I1)", items(int64{1}, int64{2}, int64{3}, int64{4}, int64{5}, int64{6}, int64{7}, int64{8}, int64{9}), {"  1  2   3 4", "  5   6 7", "  8   9"}},
    {"(3I2)", items(int64{1}, int64{2}, int64{3}, int64{4}), {" 1 2 3", " 4"}},
    {"(I2/)", items(int64{1}), {" 1", ""}},
    {"(A,/,A)", items("x", "y"), {"x", "y"}},
    {"(/, 1X, A)", items("m"), {"", " m"}},
    {"('it''s',\"a\"\"b\")", items(), {"it'sa\"b"}},
    {"(\"x\", 2/, \"y\")", items(), {"x", "", "y"}},
    {"(2(\"ab\",I1))", items(int64{1}, int64{2}, int64{3}), {"ab1ab2", "ab3ab"}},
    {"(I3,*(I3,1X))", items(int64{1}, int64{2}, int64{3}, int64{4}), {"  1  2   3   4"}},
    {"(A,*(I3,:,\",\"))", items("x", int64{2}, int64{3}, int64{4}), {"x  2,  3,  4"}},
    {"(1X, A, T14, *(ES16.9, 2X))", items("label", 1.5Q, -2.5e-10Q), {" label        1.500000000E+00  -2.500000000E-10"}},
    {"(2(1X,2(I2)))", items(int64{1}, int64{2}, int64{3}, int64{4}, int64{5}, int64{6}, int64{7}, int64{8}, int64{9}), {"  1 2  3 4", "  5 6  7 8", "  9"}},
    {"(1X,2(I2,1X),A)", items(int64{1}, int64{2}, "a", int64{3}), {"  1  2 a", " 3"}},
    {"(ES12.5)", items(1.5Q, 2.5Q), {" 1.50000E+00", " 2.50000E+00"}},
    {"(\" x=\",ES10.3)", items(), {" x="}},
    {"(A)", items("a", "b"), {"a", "b"}},
    {"(T2, I0, T10, I0, T17, A6)", items(int64{12}, int64{-3}, "abcdefgh"), {" 12      -3     abcdef"}},
    {"( 1x , a , i3 )", items("lower", int64{7}), {" lower  7"}},
    {"(1X, 36(\"-\"))", items(), {" ------------------------------------"}},
    {"(/, 1X, 99(\"*\"), /)", items(), {"", " ***************************************************************************************************", ""}},
    {"(F9.6)    ", items(7.5Q), {" 7.500000"}},
    {"(1X, A, T12, \"= \", A, T28, \"(+/-\", A, T40, \")\", :, T49, A, T58, \"= \", A, T74, \"(+/-\", A, T86, \")\")", items("pH(T)", " 8.071234", " 1.0E-03"), {" pH(T)     =  8.071234     (+/- 1.0E-03)"}},
    {"(1X, A, T12, \"= \", A, T28, \"(+/-\", A, T40, \")\", :, T49, A, T58, \"= \", A, T74, \"(+/-\", A, T86, \")\")", items("pH(T)", " 8.071234", " 1.0E-03", "pCO2", " 3.123457E-04", " n.a."), {" pH(T)     =  8.071234     (+/- 1.0E-03)        pCO2     =  3.123457E-04 (+/- n.a.   )"}},
    {"(T2, ES12.5, T20, F6.3, 1(T41, A, T46, A, T56, A, T61, A, T66, A, T71, A), T75, 2(A14, 2X))", items(1.5e-3Q, 2.0Q, "a", "b", "c", "d", "e", "f", "Na+", "Cl-", "Mg+2"), {"  1.50000E-03       2.000               a    b         c    d    e    f              Na+             Cl-", "          Mg+2"}},
    {"(1X, I0, T8, A, T20, A, T32, A1, 6X, A1, T43, F10.5, T56, A)", items(int64{3}, "src", "eq", "T", "P", -12.3456789Q, "CO2 = HCO3"), {" 3     src         eq          T      P    -12.34568   CO2 = HCO3"}},
};

// The format "*" picks the layout by type and size. Values follow each other with a blank between
// them, but two neighbouring texts are joined, so "a" and "b" give " ab". Reals written without an
// exponent are followed by blanks for its width, six for binary128 and five for double. The change
// to exponent form lies between 9.99e35 and 1.0e36 at the upper end. At the lower end the type
// matters: 0.1Q is written with E-0001, the double 0.1 without an exponent.
const FormatCase kListDirectedCases[] = {
    {"*", items(int64{5}), {"                    5"}},
    {"*", items(int64{-5}), {"                   -5"}},
    {"*", items(1.5Q), {"   1.50000000000000000000000000000000000      "}},
    {"*", items(true), {" T"}},
    {"*", items("abc"), {" abc"}},
    {"*", items("abc", int64{5}, 1.5Q, false, "x"), {" abc                    5   1.50000000000000000000000000000000000       F x"}},
    {"*", items("a", "b", int64{1}, "c"), {" ab                    1 c"}},
    {"*", items(0.5Q, 0.99Q, 1.0Q), {"  0.500000000000000000000000000000000000        0.989999999999999999999999999999999992         1.00000000000000000000000000000000000      "}},
    {"*", items(1.0e35Q, 1.0e36Q, 9.99e35Q), {"   100000000000000000000000000000000000.         1.00000000000000000000000000000000000E+0036   999000000000000000000000000000000000.      "}},
    {"*", items(-0.0Q, 1.5, 0.5), {"  -0.00000000000000000000000000000000000         1.5000000000000000       0.50000000000000000     "}},
    {"*", items(1.0e-300), {"   1.0000000000000000E-300"}},
    {"*", items(0.1, 0.10000000000000002), {"  0.10000000000000001       0.10000000000000002     "}},
    {"*", items(0.10000000000000001Q, 0.1000000000000000055Q, 0.100000000000000006Q), {"  0.100000000000000009999999999999999998         1.00000000000000005500000000000000001E-0001  0.100000000000000006000000000000000001      "}},
    {"*", items(0.0Q, -1.0e-300Q, 1.0e100Q), {"   0.00000000000000000000000000000000000        -1.00000000000000000000000000000000001E-0300   9.99999999999999999999999999999999963E+0099"}},
    {"*", items(-1.5Q, 1.0e-5Q, 0.1Q, 123456789.0Q), {"  -1.50000000000000000000000000000000000         9.99999999999999999999999999999999966E-0006   1.00000000000000000000000000000000005E-0001   123456789.000000000000000000000000000      "}},
    {"*", items(-1.0e-4000Q), {"  -1.00000000000000000000000000000000008E-4000"}},
};

// Taking the table by reference lets the size be deduced, so a case added to a table is run
// without changing a count.
template <size_t N>
void expectRecords(const FormatCase (&cases)[N]) {
  for (const FormatCase& c : cases) {
    std::vector<std::string> records;
    // EXPECT instead of ASSERT lets the remaining cases run after a failure, and the printed
    // format tells which case it was.
    EXPECT_EQ(IO::formatRecords(c.fmt, c.list, records), 0) << c.fmt;
    EXPECT_EQ(records, c.expected) << c.fmt;
  }
}

} // namespace

TEST(Format, IntegerFields) { expectRecords(kIntegerCases); }
TEST(Format, FixedFields) { expectRecords(kFixedCases); }
TEST(Format, ExponentFields) { expectRecords(kExponentCases); }
TEST(Format, Binary128DigitsAreCorrectlyRounded) { expectRecords(kDigitsCases); }
TEST(Format, GeneralFields) { expectRecords(kGeneralCases); }
TEST(Format, InfinityAndNaN) { expectRecords(kSpecialCases); }
TEST(Format, LogicalAndTextFields) { expectRecords(kLogicalTextCases); }
TEST(Format, PositioningGroupsAndReversion) { expectRecords(kLayoutCases); }
TEST(Format, ListDirected) { expectRecords(kListDirectedCases); }

// Seeded values in E and ES fields of every usual width: each field must hold the value to half
// a unit of its last digit, in the layout of its descriptor, whatever the value's sign and scale.
TEST(Format, SeededExponentFieldsHoldTheirValueToHalfAUnitOfTheLastDigit) {
  // The fixed seed makes a failure repeatable. The engine's numbers are set by the C++ standard,
  // those of the distributions are not, so another standard library may test other values.
  std::mt19937_64 rng(20261227);
  // The limits on scale keep the exponent to two digits in both forms, so the letter E is present
  // in each field; the search for it below depends on that.
  std::uniform_real_distribution<double> mantissa(1.0, 10.0), scale(-90.0, 90.0);
  std::uniform_int_distribution<int> digits(1, 30), extra(0, 4), coin(0, 1);
  for (int k = 0; k < 2000; ++k) {
    const bool es = coin(rng) == 1, negative = coin(rng) == 1;
    const int d = digits(rng);
    // The cast to int drops the fraction towards zero, which leaves a whole power of ten to scale
    // the mantissa with.
    real16 x = static_cast<real16>(mantissa(rng)) * powq(10.0Q, static_cast<real16>(static_cast<int>(scale(rng))));
    // A double holds about 17 significant digits and up to 31 are printed here. The small relative
    // addition gives the later digits something to get wrong.
    x += x * static_cast<real16>(mantissa(rng)) * 1e-20Q;  // digits beyond double's
    if (negative) x = -x;
    // Room for the sign, the mantissa and a four-character exponent, and some blanks.
    const int w = d + 7 + extra(rng);
    // With ES, 5 decimals and no extra blanks the width is 12 and the format reads "(ES12.5)".
    const std::string fmt = std::string("(") + (es ? "ES" : "E") + std::to_string(w) + "." + std::to_string(d) + ")";
    std::vector<std::string> records;
    // ASSERT from here on wherever the next lines index into the result.
    ASSERT_EQ(IO::formatRecords(fmt, items(x), records), 0) << fmt;
    ASSERT_EQ(records.size(), 1u);
    const std::string& f = records[0];
    ASSERT_EQ(f.size(), static_cast<size_t>(w)) << fmt << " " << f;
    const size_t first = f.find_first_not_of(' ');
    ASSERT_NE(first, std::string::npos);
    // The sign stays in body, which is read back as a number; the copy without it is used to find
    // positions in the layout.
    std::string body = f.substr(first);
    EXPECT_EQ(body[0] == '-', negative) << f;
    const std::string unsignedBody = negative ? body.substr(1) : body;
    const size_t point = unsignedBody.find('.'), letter = unsignedBody.find('E');
    ASSERT_NE(letter, std::string::npos) << f;
    // In "1.50000E+00" the point is at 1 and the letter at 7, which leaves the 5 decimals asked
    // for.
    EXPECT_EQ(letter - point - 1, static_cast<size_t>(d)) << f;
    if (es) {
      ASSERT_EQ(point, 1u) << f;
      // A zero here would mean that the exponent is too high and a digit of precision is lost.
      EXPECT_NE(unsignedBody[0], '0') << f;
    } else {
      // The zero before the point is optional in the E form, so both "0.15" and ".15" are
      // accepted; the first decimal must then be non-zero.
      EXPECT_TRUE(point == 1 ? unsignedBody[0] == '0' : point == 0) << f;
      EXPECT_NE(unsignedBody[point + 1], '0') << f;
    }
    // The text after the letter starts with its sign, which stoi accepts: "+05" gives 5.
    const int exponent = std::stoi(unsignedBody.substr(letter + 1));
    const real16 read = strtoflt128(body.c_str(), nullptr);
    // The same for both forms: 1.50000E+00 ends at ten to the power -5, and 0.15000E+01 at 1 - 5 =
    // -4.
    const int lastPlace = exponent - d;  // the power of ten of the last digit
    const real16 halfUnit = 0.5Q * powq(10.0Q, static_cast<real16>(lastPlace));
    // The bound is widened by one part in 10 to the power 30 to leave room for the rounding of
    // halfUnit itself, as negative powers of ten are not exact in binary.
    EXPECT_LE(fabsq(read - x), halfUnit * (1 + 1e-30Q)) << fmt << " " << f;
  }
}
