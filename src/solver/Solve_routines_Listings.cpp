// Solve_routines_Listings.cpp
// The solver's listings on BRN.dia: the Solve listing, the variables-and-constraints listing and
// the H+ listing of the bound totals. Lines are composed by column: a later item replaces the
// characters of an earlier one, and a line ends after its last written character.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "solver/Solve_routines_internal.hpp"
#include "species/Tessel_related.hpp"

namespace Solve_routines {

namespace {

using FatalStop_routines::iDiaUnit;

//! One line of the listing under composition.
class Line {
 public:
  //! Places text with its first character in column col (1-based).
  Line& at(int64 col, std::string_view text) {
    // Columns count from 1 while the string counts from 0, so column 17 becomes offset 16. A col
    // below 1 would wrap to a huge size_t, so callers must pass 1 or more.
    const size_t start = static_cast<size_t>(col - 1), stop = start + text.size();
    // The string grows with blanks first, which fills any gap before the new item and guarantees
    // that the replace below covers exactly as many characters as it inserts. The total length
    // therefore stays put when an earlier item is overwritten.
    if (s_.size() < stop) s_.resize(stop, ' ');
    s_.replace(start, text.size(), text);
    end_ = std::max(end_, stop);
    return *this;
  }
  // Blanks that came in with an item, such as the padding of a 12-column name, count as written
  // and stay in the record. A line that received no items is still written, as an empty record.
  void write() const { IO::writeRecord(iDiaUnit, std::string_view(s_).substr(0, end_)); }

 private:
  std::string s_;
  // One past the furthest column reached so far, as a 0-based offset. It grows by maximum, so
  // items may be placed in any order without shortening the line.
  size_t end_ = 0;
};

// Formats one value through the IO format engine and keeps the first record, without its line end.
// The column arithmetic in the listings relies on the format giving a known width, so changing a
// format means checking the columns around it.
template <typename T>
std::string fmt(const char* format, const T& value) {
  IO::ItemList items;
  items.add(value);
  std::vector<std::string> records;
  IO::formatRecords(format, items, records);
  return records.empty() ? std::string() : records.front();
}
std::string I0(int64 v) { return fmt("(I0)", v); }
std::string L1(bool v) { return v ? "T" : "F"; }
// The count is cast to an unsigned size, so n must not be negative.
std::string repeat(int64 n, char c) { return std::string(static_cast<size_t>(n), c); }
//! A species name in its 12 columns.
std::string A12(std::string_view name) { return Strings_routines::padField(name, 12); }

void empty(int64 n = 1) {
  for (int64 k = 0; k < n; ++k) IO::writeRecord(iDiaUnit, "");
}
void text(int64 col, std::string_view t) { Line().at(col, t).write(); }

// Writes blank line, rule, blank line, title, blank line, and then the optional label. The label
// goes to column 22, where the first master column of linkedBlocks starts.
void titleBlock(std::string_view title, char rule, std::string_view label = {}) {
  empty();
  text(2, repeat(138, rule));
  empty();
  text(2, Strings_routines::trimmed(title));
  empty();
  if (!label.empty()) text(22, label);
}

//! Number of blocks of `size` for `count` species (one empty block for none).
int64 nBlocks(int64 count, int64 size) {
  // Integer division rounded up, but with a floor of one block. With size 3, a count of 7 gives 2,
  // then 7 > 6 raises it to 3; a count of 6 stays at 2; a count of 0 is lifted from 0 to 1, so a
  // table without species still shows its headings.
  int64 n = count / size;
  if (n < 1) n = 1;
  if (count > n * size) ++n;
  return n;
}

//! A property table of blocks of three: one column per element at 17, 58 and 100.
struct Property {
  // An empty label leaves the label columns blank; the row of dashes uses this.
  const char* label;
  // Called with the 1-based species number, not the position within the block. The lambdas given
  // here refer to the caller's arrays, so a Property must not outlive the call that builds it.
  std::function<std::string(int64)> value;  // the element's field
  bool wide = false;                        // ES40.33, one column earlier
};

// Writes each property as one row across up to three species, then starts the next block. Seven
// species give the blocks 1-3, 4-6 and 7. With a count of 0, last is 0 and first is 1, so the
// single block holds labels and no values.
void threeBlocks(int64 count, const std::vector<Property>& rows) {
  static const int64 col[3] = {17, 58, 100};
  for (int64 b = 1; b <= nBlocks(count, 3); ++b) {
    if (b > 1) empty();
    const int64 first = (b - 1) * 3 + 1, last = std::min(b * 3, count);
    for (const Property& p : rows) {
      Line l;
      if (p.label[0] != '\0') l.at(2, p.label);
      // e - first turns the species number into a column position: species 5 in block 2 has first
      // = 4 and goes to column 58. Wide numbers start one column earlier so that their sign stands
      // left of the column and the first digit falls under the rule of 39 dashes.
      for (int64 e = first; e <= last; ++e) l.at(col[e - first] - (p.wide ? 1 : 0), p.value(e));
      l.write();
    }
  }
}

// In these four formats the width is the digits after the point plus 7: sign, leading digit, point
// and a four-character exponent. A positive number thus begins with a blank, which is why the
// tables below mostly place numbers one column left of their heading.
std::string ES40(real16 v) { return fmt("(ES40.33)", v); }
std::string ES12(real16 v) { return fmt("(ES12.5)", v); }
std::string ES16(real16 v) { return fmt("(ES16.9)", v); }
std::string ES18(real16 v) { return fmt("(ES18.11)", v); }

//! The Linked and coefficient blocks of 1.4 and 1.5.
void linkedBlocks(const Array2<real16>& coeff) {
  // Masters run across, six to a block, and the full product list is repeated under every block.
  // With 8 masters the second block holds numbers 7 and 8, again from column 22. Counts and names
  // come from the shared Solve object, not from arguments.
  for (int64 b = 1; b <= nBlocks(Solve.nMaster, 6); ++b) {
    const int64 first = (b - 1) * 6 + 1, last = std::min(b * 6, Solve.nMaster);
    empty();
    Line numbers, rule, names;
    numbers.at(2, "Product");
    rule.at(2, repeat(17, '-'));
    for (int64 i = first; i <= last; ++i) {
      const int64 c = 22 + 12 * (i - first);
      numbers.at(c, fmt("(I3)", i));
      rule.at(c, repeat(10, '-'));
      // Names are cut to 10 characters to match the rule, leaving two blanks before the next
      // column 12 further on.
      names.at(c, A12(Solve.Master(i).Name).substr(0, 10));
    }
    numbers.write();
    rule.write();
    names.write();
    for (int64 j = 1; j <= Solve.nProduct; ++j) {
      Line l;
      l.at(2, I0(j)).at(9, A12(Solve.Product(j).Name).substr(0, 10));
      for (int64 i = first; i <= last; ++i) {
        const int64 c = 22 + 12 * (i - first);
        // The flag takes the first character and the coefficient the columns c + 4 to c + 9, which
        // together fill the ten columns under the rule. Both arrays are indexed by product first
        // and master second.
        l.at(c, L1(Solve.Linked(j, i))).at(c + 4, fmt("(F6.2)", coeff(j, i)));
      }
      l.write();
    }
  }
}

void speciesTable(const char* title, const char* first, int64 n, const Array1<SOLVE_RELATED::SPECIES_DESCR>& s) {
  titleBlock(title, '=');
  Line().at(2, first).at(11, "Name").at(23, "iType").at(35, "iSpecies").write();
  Line().at(2, repeat(5, '-')).at(11, repeat(4, '-')).at(23, repeat(5, '-')).at(35, repeat(8, '-')).write();
  for (int64 i = 1; i <= n; ++i)
    Line().at(2, I0(i)).at(11, A12(s(i).Name)).at(23, I0(s(i).iType)).at(35, I0(s(i).iSpecies)).write();
}

// Lists what stays in the Solve object: its masters, its products and the two coefficient tables
// that link them. The per-problem state comes separately, through the arguments of PrintSolveSpec.
void printSetUp() {
  empty(5);
  text(24, "D I A G N O S T I C S   F O R   T H E   S P E C I A T I O N   C A L C U L A T I O N S");
  speciesTable("Master species for this chemical system", "iMst ", Solve.nMaster, Solve.Master);
  speciesTable("Product species for this chemical system", "iProd", Solve.nProduct, Solve.Product);
  titleBlock("Solve Linked, and StoichFactor", '=', "Master");
  linkedBlocks(Solve.StoichFactor);
  titleBlock("Solve Linked, and Stoich_M", '=', "Master");
  linkedBlocks(Solve.Stoich_M);
}

void printInput(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  using namespace Tessel_related;
  if (NC > 0) {
    empty();
    Line().at(2, "iSpecies").at(12, "Cation").at(24, "Molality").at(45, "iSpecies").at(55, "Anion").at(67, "Molality")
        .write();
    Line().at(2, repeat(8, '-')).at(12, repeat(10, '-')).at(24, repeat(17, '-')).at(45, repeat(8, '-'))
        .at(55, repeat(10, '-')).at(67, repeat(17, '-')).write();
    // Cations and anions share rows, so the loop runs to the longer list and each half stops at
    // its own count. With 3 cations and 5 anions, rows 4 and 5 are blank up to column 45.
    for (int64 i = 1; i <= std::max(NC, NA); ++i) {
      Line l;
      // The padded name fills columns 12 to 23 and the number starts at 23, so the order matters:
      // the number must come second, or the name's last padding character would overwrite the sign
      // position. The anion half overlaps in the same way at column 66.
      if (i <= NC) l.at(2, I0(i)).at(12, A12(CatNames(i))).at(23, ES18(mCat(i)));
      if (i <= NA) l.at(45, I0(i)).at(55, A12(AnNames(i))).at(66, ES18(mAn(i)));
      l.write();
    }
  }
  if (NN > 0) {
    empty(2);
    Line().at(2, "iSpecies").at(12, "Neutral").at(24, "Molality").write();
    Line().at(2, repeat(8, '-')).at(12, repeat(10, '-')).at(24, repeat(18, '-')).write();
    for (int64 i = 1; i <= NN; ++i) Line().at(2, I0(i)).at(12, A12(NeutNames(i))).at(23, ES18(mNeut(i))).write();
  }
}

} // namespace

// The arrays are read from element 1 up to the counts passed with them, so each must hold at least
// that many entries. The tables numbered (1) are compact; those numbered (2) repeat the values
// with 34 significant digits, for comparing runs closely.
void PrintSolveSpec(const Array1<MasterSpecies>& M, const Array1<ProductSpecies>& P, const Array1<ConstantSpecies>& C,
                    const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                    const Array1<VariableSpecies>& LV, int64 nMaster_, int64 nProduct_, int64 nConst_, int64 nVar_,
                    int64 nSolveCalls) {
  // The set-up is written with the first listing of the run, whichever call that is.
  if (!lSolveSpecHeadWritten) {
    printSetUp();
    lSolveSpecHeadWritten = true;
  }

  empty(2);
  text(2, repeat(138, '='));
  empty();
  text(2, "PROBLEM No. " + I0(nSolveCalls));
  empty();
  text(2, "Input species molalities");
  printInput(mCat, mAn, mNeut);

  titleBlock("Master species properties (1)", '=');
  Line().at(2, "Master").at(16, "iType").at(22, "iSpecies").at(31, "iVariable").at(41, "Active").at(49, "LowBound")
      .at(62, "HighBound").at(75, "AmountTotal").at(88, "AmountConst").at(101, "AmountAvail").at(114, "AmountProds")
      .write();
  {
    Line u;
    u.at(2, repeat(10, '-')).at(16, repeat(5, '-')).at(22, repeat(8, '-')).at(31, repeat(9, '-')).at(41, repeat(6, '-'));
    for (int64 k = 0; k < 6; ++k) u.at(49 + 13 * k, repeat(11, '-'));
    u.write();
  }
  for (int64 i = 1; i <= nMaster_; ++i) {
    const MasterSpecies& m = M(i);
    Line l;
    l.at(2, A12(m.Name)).at(16, I0(m.iType)).at(22, I0(m.iSpecies)).at(31, I0(m.iVariable)).at(41, L1(m.Active));
    // The order here must follow the headings above, since the values are placed by position
    // alone. Each field is 12 wide at a step of 13, leaving one blank between neighbours.
    const real16 v[6] = {m.LowBound, m.HighBound, m.AmountTotal, m.AmountConstr, m.AmountAvail, m.AmountProds};
    for (int64 k = 0; k < 6; ++k) l.at(48 + 13 * k, ES12(v[k]));
    l.write();
  }

  titleBlock("Master species properties (2)", '=', "Master");
  threeBlocks(nMaster_, {
      {"Property", [](int64 e) { return I0(e); }},
      {"", [](int64) { return repeat(39, '-'); }},
      {"Name", [&](int64 e) { return A12(M(e).Name); }},
      {"iType", [&](int64 e) { return I0(M(e).iType); }},
      {"iSpecies", [&](int64 e) { return I0(M(e).iSpecies); }},
      {"iVariable", [&](int64 e) { return I0(M(e).iVariable); }},
      {"Active", [&](int64 e) { return L1(M(e).Active); }},
      {"LowBound", [&](int64 e) { return ES40(M(e).LowBound); }, true},
      {"HighBound", [&](int64 e) { return ES40(M(e).HighBound); }, true},
      {"AmountTotal", [&](int64 e) { return ES40(M(e).AmountTotal); }, true},
      {"AmountConstr", [&](int64 e) { return ES40(M(e).AmountConstr); }, true},
      {"AmountAvail", [&](int64 e) { return ES40(M(e).AmountAvail); }, true},
      {"AmountProds", [&](int64 e) { return ES40(M(e).AmountProds); }, true},
  });

  titleBlock("Product Species Properties (1)", '=');
  Line().at(2, "Product").at(16, "iType").at(22, "iSpecies").at(31, "iVariable").at(41, "iActive").at(50, "LowBound")
      .at(63, "HighBound").write();
  Line().at(2, repeat(10, '-')).at(16, repeat(5, '-')).at(22, repeat(8, '-')).at(31, repeat(9, '-'))
      .at(41, repeat(7, '-')).at(50, repeat(11, '-')).at(63, repeat(11, '-')).write();
  for (int64 j = 1; j <= nProduct_; ++j) {
    const ProductSpecies& p = P(j);
    Line().at(2, A12(p.Name)).at(16, I0(p.iType)).at(22, I0(p.iSpecies)).at(31, I0(p.iVariable))
        .at(41, fmt("(I2)", p.iActive)).at(49, ES12(p.LowBound)).at(63, ES12(p.HighBound)).write();
  }

  titleBlock("Product species properties (2)", '=', "Product");
  threeBlocks(nProduct_, {
      {"Property", [](int64 e) { return I0(e); }},
      {"", [](int64) { return repeat(39, '-'); }},
      {"Name", [&](int64 e) { return A12(P(e).Name); }},
      {"iType", [&](int64 e) { return I0(P(e).iType); }},
      {"iSpecies", [&](int64 e) { return I0(P(e).iSpecies); }},
      {"iVariable", [&](int64 e) { return I0(P(e).iVariable); }},
      {"iActive", [&](int64 e) { return I0(P(e).iActive); }},
      {"LowBound", [&](int64 e) { return ES40(P(e).LowBound); }, true},
      {"HighBound", [&](int64 e) { return ES40(P(e).HighBound); }, true},
  });

  // The bounds of a variable are looked up in the record it stands for: iRef indexes the master
  // list when Master is true and the product list otherwise. A variable with Master false and iRef
  // 7 shows the bounds of P(7), so iRef must be valid for the list chosen.
  auto low = [&](int64 k) { return LV(k).Master ? M(LV(k).iRef).LowBound : P(LV(k).iRef).LowBound; };
  auto high = [&](int64 k) { return LV(k).Master ? M(LV(k).iRef).HighBound : P(LV(k).iRef).HighBound; };
  titleBlock("List of Variables (1)", '=');
  Line().at(2, "iVar").at(12, "Name").at(24, "iType").at(31, "iSpecies").at(41, "Master").at(49, "iRef")
      .at(55, "LowBound").at(68, "HighBound").write();
  Line().at(2, repeat(8, '-')).at(12, repeat(10, '-')).at(24, repeat(8, '-')).at(31, repeat(6, '-'))
      .at(41, repeat(4, '-')).at(49, repeat(4, '-')).at(55, repeat(11, '-')).at(68, repeat(11, '-')).write();
  for (int64 k = 1; k <= nVar_; ++k) {
    const VariableSpecies& v = LV(k);
    Line().at(2, I0(k)).at(12, A12(v.Name)).at(24, I0(v.iType)).at(31, I0(v.iSpecies)).at(41, L1(v.Master))
        .at(49, I0(v.iRef)).at(54, ES12(low(k))).at(67, ES12(high(k))).write();
  }

  titleBlock("List of variables (2)", '=', "Variable");
  threeBlocks(nVar_, {
      {"Property", [](int64 e) { return I0(e); }},
      {"", [](int64) { return repeat(39, '-'); }},
      {"Name", [&](int64 e) { return A12(LV(e).Name); }},
      {"iType", [&](int64 e) { return I0(LV(e).iType); }},
      {"iSpecies", [&](int64 e) { return I0(LV(e).iSpecies); }},
      {"Master", [&](int64 e) { return L1(LV(e).Master); }},
      {"iRef", [&](int64 e) { return I0(LV(e).iRef); }},
      {"LowBound", [&](int64 e) { return ES40(low(e)); }, true},
      {"HighBound", [&](int64 e) { return ES40(high(e)); }, true},
  });

  titleBlock("Constant species for this chemical system", '=');
  Line().at(2, "iConst").at(12, "Name").at(24, "iType").at(31, "iSpecies").at(41, "Amount").write();
  Line().at(2, repeat(6, '-')).at(12, repeat(10, '-')).at(24, repeat(5, '-')).at(31, repeat(8, '-'))
      .at(41, repeat(17, '-')).write();
  for (int64 k = 1; k <= nConst_; ++k) {
    const ConstantSpecies& c = C(k);
    Line().at(2, I0(k)).at(12, A12(c.Name)).at(24, I0(c.iType)).at(31, I0(c.iSpecies)).at(40, ES18(c.Amount))
        .write();
  }

  empty();
  text(2, repeat(138, '='));
}

// BL and BU hold the bounds of the variables first and those of the constraint rows after them, so
// row r is at nVar_ + r: with 12 variables, row 2 is at element 14. Both need nVar_ + nLinConstr
// entries.
void PrintCalcSpec(const Array1<MasterSpecies>& M, const Array1<VariableSpecies>& LV, const Array1<real16>& X,
                   const Array1<real16>& BL, const Array1<real16>& BU, const Array2<real16>& A, int64 nMaster_,
                   int64 nVar_, int64 nLinConstr) {
  // Row names: the active master species in order; a row left over is the charge balance.
  std::vector<std::string> rowName(static_cast<size_t>(std::max<int64>(nLinConstr, 0)) + 1);
  // Also the number of the last row named. Rows count from 1, so slot 0 of rowName stays unused.
  int64 named = 0;
  // Inactive masters take no row, so a row number is the rank among the active ones, as in the
  // rows of A. With masters 1, 3 and 4 active and four constraints, rows 1 to 3 get their names
  // and row 4 is left for the charge.
  for (int64 i = 1; i <= nMaster_ && named < nLinConstr; ++i)
    if (M(i).Active) rowName[static_cast<size_t>(++named)] = A12(M(i).Name);
  if (named < nLinConstr) rowName[static_cast<size_t>(nLinConstr)] = A12("Charge");

  empty(3);
  text(2, "N A G  Variables and Constraints");

  titleBlock("List of Variables (NAG)", '-');
  Line().at(2, "iVar").at(9, "Variable").at(23, "LowBound").at(41, "HighBound").at(59, "Estimate").write();
  Line().at(2, repeat(4, '-')).at(9, repeat(8, '-')).at(23, repeat(15, '-')).at(41, repeat(15, '-'))
      .at(59, repeat(15, '-')).write();
  for (int64 k = 1; k <= nVar_; ++k)
    Line().at(2, I0(k)).at(9, A12(LV(k).Name)).at(22, ES16(BL(k))).at(40, ES16(BU(k))).at(58, ES16(X(k))).write();

  titleBlock("List of Constraints (NAG)", '-');
  // Variables run across in sixes, and each block repeats the row names and bounds so that it can
  // be read alone. Without variables, one block still lists the bounds.
  for (int64 b = 1; b <= nBlocks(nVar_, 6); ++b) {
    if (b > 1) empty();
    const int64 first = (b - 1) * 6 + 1, last = std::min(b * 6, nVar_);
    Line numbers, rule, names;
    numbers.at(15, "LowBound").at(33, "HighBound");
    rule.at(2, "Constraint").at(15, repeat(15, '-')).at(33, repeat(15, '-'));
    for (int64 k = first; k <= last; ++k) {
      // Offset of the variable within the block, from 0 to 65. Heading, rule and coefficient add
      // it to their own start columns, so a change of the step must be made in the row loop below
      // as well.
      const int64 c = 13 * (k - first);
      numbers.at(53 + c, fmt("(I3)", k));
      rule.at(52 + c, repeat(10, '-'));
      names.at(53 + c, A12(LV(k).Name));
    }
    numbers.write();
    rule.write();
    names.write();
    for (int64 r = 1; r <= nLinConstr; ++r) {
      Line l;
      l.at(2, rowName[static_cast<size_t>(r)]).at(14, ES16(BL(nVar_ + r))).at(32, ES16(BU(nVar_ + r)));
      for (int64 k = first; k <= last; ++k) l.at(51 + 13 * (k - first), fmt("(F6.2)", A(r, k)));
      l.write();
    }
  }

  titleBlock("State of the constraints at the first estimate (NAG)", '-');
  Line().at(2, "Constraint").at(15, "LowBound").at(33, "HighBound").at(52, "Value").at(71, "Difference").write();
  Line().at(2, repeat(10, '-')).at(15, repeat(15, '-')).at(33, repeat(15, '-')).at(52, repeat(15, '-'))
      .at(71, repeat(15, '-')).write();
  for (int64 r = 1; r <= nLinConstr; ++r) {
    real16 value = 0;
    // Evaluates the row at the first estimate, the product of A and X. The sum covers every column
    // of A rather than stopping at nVar_, so X needs an entry for each of them.
    for (int64 k = 1; k <= A.extent(2); ++k) value += A(r, k) * X(k);
    // The difference is taken from the upper bound. For a row with equal bounds it is the
    // residual: bounds of 0.5 and a value of 0.48 give -0.02. For a row with a wide range it is
    // merely the distance to the top; an upper bound of 200000 and a value of 55 give -199945.
    Line().at(2, rowName[static_cast<size_t>(r)]).at(14, ES16(BL(nVar_ + r))).at(32, ES16(BU(nVar_ + r)))
        .at(51, ES16(value)).at(70, ES16(value - BU(nVar_ + r))).write();
  }
}

namespace Internal {

void PrintTotalHCalc(const HPasses& h, const Array1<MasterSpecies>& M, const Array1<ProductSpecies>& P,
                     int64 nMaster_) {
  // The heading and the starting totals appear with pass 1 alone, so passes must be numbered from
  // 1. Totals is a pointer and is followed only here; it must be set for that pass.
  if (h.pass == 1) {
    empty(2);
    text(2, repeat(12, '*') + " Calculations of Total H+ for Bounds Setting " + repeat(12, '*'));
    empty();
    text(3, "Routine:  CalcTotalHProduced");
    empty();
    text(3, "Determinations of H+ produced from reactions with negative");
    text(3, "stoichiometric factors.");
    empty();
    text(3, "Total moles of each master species:");
    empty();
    for (int64 i = 1; i <= nMaster_; ++i)
      Line().at(3, fmt("(I2)", i)).at(7, ES16((*h.Totals)(i))).at(25, A12(M(i).Name)).write();
  }
  empty(2);
  text(3, "Pass number: " + I0(h.pass));
  text(3, repeat(11, '='));
  // Shows all reactions listed for this pass, with the H+ each of their masters could give, before
  // the chosen one is reported below.
  for (int64 l = 1; l <= h.nList; ++l) {
    const HReaction& r = h.AllReactions(l);
    empty();
    text(3, "Reaction to produce: " + A12(P(r.iProduct).Name));
    text(3, repeat(19, '-'));
    text(3, "No. of master species = " + I0(r.nMst));
    // Factor is the reciprocal of the number printed, so it must not be zero: a Factor of -0.5 is
    // shown as -2.0000, which just fills the 7 columns.
    for (int64 m = 1; m <= r.nMst; ++m)
      text(3, "H+ from " + A12(M(r.iMst(m)).Name) + " = " + ES16(r.MolesHMax(m)) + "  (stoich. factor = " +
                  fmt("(F7.4)", 1 / r.Factor(m)) + ")");
    empty();
    text(3, "Amount from reaction = " + ES16(r.MolesH));
  }
  empty(2);
  text(3, "Amount H+ produced on this pass = " + ES16(h.PassH));
  empty();
  text(3, "Revised amounts of master species");
  // Amounts are printed for the masters of the chosen reaction alone. Avail is indexed by master
  // number, hence the step through iMst, and iChosen must point to an entry of AllReactions.
  const HReaction& c = h.AllReactions(h.iChosen);
  for (int64 m = 1; m <= c.nMst; ++m) text(3, A12(M(c.iMst(m)).Name) + " = " + ES16(h.Avail(c.iMst(m))));
  empty(2);
  // The running sum arrives ready in HProduced; nothing is added up here.
  text(3, "Total H+ produced (sum of " + I0(h.pass) + " passes) = " + ES16(h.HProduced));
  text(3, repeat(35, '-'));
}

} // namespace Internal

} // namespace Solve_routines
