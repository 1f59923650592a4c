// Format.cpp
// The record formatter: a format text of edit descriptors applied to an item list, number
// layouts as gfortran writes them (its choices where the standard leaves one).
#include <cmath>
#include <cstdio>
#include <cctype>
#include <functional>
#include <type_traits>
#include <unordered_map>

#include "core/IO.hpp"

namespace IO {
namespace {

enum class Op : unsigned char { Data, Literal, Skip, Tab, TabLeft, Slash, Colon, Open, Close };

//! One element of a parsed format text. Groups are an Open and a Close that point at each other.
struct Node {
  Op op = Op::Data;
  char desc = 0;        // data descriptor: I F E S(=ES) D G L A
  int64 repeat = 1;     // repeat count; Unlimited for "*(...)"
  int64 w = -1, d = -1, e = -1, m = -1;  // -1: not given
  std::string text;     // literal
  size_t match = 0;     // the other end of a group
};

constexpr int64 Unlimited = -1;

// ---------------------------------------------------------------------------------------------
// Format text parser.

class Parser {
 public:
  explicit Parser(std::string_view f) : f_(f) {}

  bool parse(std::vector<Node>& nodes) {
    skipBlanks();
    if (!eat('(')) return false;
    Node open;
    open.op = Op::Open;
    nodes.push_back(open);
    if (!parseList(nodes, 0)) return false;
    skipBlanks();
    return p_ == f_.size();
  }

 private:
  std::string_view f_;
  size_t p_ = 0;

  void skipBlanks() {
    while (p_ < f_.size() && (f_[p_] == ' ' || f_[p_] == '\t')) ++p_;
  }
  char peek() {
    skipBlanks();
    return p_ < f_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(f_[p_]))) : '\0';
  }
  bool eat(char c) {
    if (peek() != c) return false;
    ++p_;
    return true;
  }
  bool number(int64& v) {
    skipBlanks();
    if (p_ >= f_.size() || !std::isdigit(static_cast<unsigned char>(f_[p_]))) return false;
    v = 0;
    while (p_ < f_.size() && std::isdigit(static_cast<unsigned char>(f_[p_]))) {
      v = v * 10 + (f_[p_] - '0');
      if (v > 1000000000) return false;
      ++p_;
    }
    return true;
  }

  // Items up to the Close of the group opened at nodes[openIndex]; commas between items may be
  // left out, as compilers allow around literals, "/" and ":".
  bool parseList(std::vector<Node>& nodes, size_t openIndex) {
    for (;;) {
      char c = peek();
      if (c == '\0') return false;
      if (c == ',') { ++p_; continue; }
      if (c == ')') {
        ++p_;
        Node close;
        close.op = Op::Close;
        close.match = openIndex;
        nodes[openIndex].match = nodes.size();
        nodes.push_back(close);
        return true;
      }
      if (!parseItem(nodes)) return false;
    }
  }

  bool parseItem(std::vector<Node>& nodes) {
    Node n;
    int64 r = 1;
    bool hasRepeat = number(r);
    char c = peek();
    if (c == '*' && !hasRepeat) {
      ++p_;
      if (peek() != '(') return false;
      r = Unlimited;
      hasRepeat = true;
      c = '(';
    }
    if (hasRepeat && r == 0) return false;
    if (c == '(') {
      ++p_;
      n.op = Op::Open;
      n.repeat = r;
      size_t at = nodes.size();
      nodes.push_back(n);
      if (!parseList(nodes, at)) return false;
      if (r == Unlimited) {
        bool hasData = false;
        for (size_t k = at; k < nodes.size(); ++k) hasData = hasData || nodes[k].op == Op::Data;
        if (!hasData) return false;
      }
      return true;
    }
    if (c == '\'' || c == '"') {
      if (hasRepeat) return false;
      ++p_;
      n.op = Op::Literal;
      for (;;) {
        if (p_ >= f_.size()) return false;
        if (f_[p_] == c) {
          if (p_ + 1 < f_.size() && f_[p_ + 1] == c) {
            n.text += c;
            p_ += 2;
            continue;
          }
          ++p_;
          break;
        }
        n.text += f_[p_++];
      }
      nodes.push_back(n);
      return true;
    }
    ++p_;
    switch (c) {
      case '/':
        n.op = Op::Slash;
        n.repeat = r;
        break;
      case ':':
        if (hasRepeat) return false;
        n.op = Op::Colon;
        break;
      case 'X':
        n.op = Op::Skip;
        n.w = r;
        break;
      case 'T': {
        n.op = Op::Tab;
        if (hasRepeat) return false;
        if (peek() == 'L') { ++p_; n.op = Op::TabLeft; }
        else if (peek() == 'R') { ++p_; n.op = Op::Skip; }
        if (!number(n.w)) return false;
        if (n.op == Op::Tab && n.w < 1) return false;
        break;
      }
      case 'I': case 'F': case 'E': case 'D': case 'G': case 'L': case 'A': {
        n.op = Op::Data;
        n.desc = c;
        n.repeat = r;
        if (c == 'E' && peek() == 'S') { ++p_; n.desc = 'S'; }
        bool hasW = number(n.w);
        if ((c == 'I' || c == 'F' || c == 'E' || c == 'D' || c == 'G') && !hasW) return false;
        if (c == 'I') {
          if (eat('.') && !number(n.m)) return false;
          if (n.w > 0 && n.m > n.w) return false;
        } else if (c == 'F' || c == 'E' || c == 'D' || c == 'G') {
          if (!eat('.') || !number(n.d)) return false;
          if (n.desc != 'F' && n.desc != 'D' && peek() == 'E') {
            ++p_;
            if (!number(n.e) || n.e == 0) return false;
          }
          if ((n.desc == 'E' || n.desc == 'D' || n.desc == 'G') && n.d == 0) return false;
        }
        if (hasW && n.w == 0 && c != 'I' && c != 'F') return false;
        break;
      }
      default:
        return false;
    }
    nodes.push_back(n);
    return true;
  }
};

// ---------------------------------------------------------------------------------------------
// Number texts. printf conversions are correctly rounded for both kinds (glibc and quadmath).

std::string vprint(const char* fmt, int prec, real16 x) {
  char buf[128];
  int n = quadmath_snprintf(buf, sizeof buf, fmt, prec, x);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, n);
  std::string big(n + 1, '\0');
  quadmath_snprintf(big.data(), big.size(), fmt, prec, x);
  big.resize(n);
  return big;
}

std::string vprint(const char* fmt, int prec, double x) {
  char buf[128];
  int n = std::snprintf(buf, sizeof buf, fmt, prec, x);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, n);
  std::string big(n + 1, '\0');
  std::snprintf(big.data(), big.size(), fmt, prec, x);
  big.resize(n);
  return big;
}

template <typename R> const char* fixedFmt();
template <> const char* fixedFmt<real16>() { return "%#.*Qf"; }
template <> const char* fixedFmt<double>() { return "%#.*f"; }
template <typename R> const char* sciFmt();
template <> const char* sciFmt<real16>() { return "%.*Qe"; }
template <> const char* sciFmt<double>() { return "%.*e"; }

bool isNaN(real16 x) { return isnanq(x) != 0; }
bool isNaN(double x) { return std::isnan(x); }
bool isInf(real16 x) { return isinfq(x) != 0; }
bool isInf(double x) { return std::isinf(x); }
bool signBit(real16 x) { return signbitq(x) != 0; }
bool signBit(double x) { return std::signbit(x); }
real16 absR(real16 x) { return fabsq(x); }
double absR(double x) { return std::fabs(x); }

std::string stars(int64 w) { return std::string(static_cast<size_t>(w), '*'); }

//! Right-justifies s in a field of w (w 0: s as it stands); asterisks when s does not fit.
std::string field(const std::string& s, int64 w) {
  if (w == 0) return s;
  if (static_cast<int64>(s.size()) > w) return stars(w);
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

std::string integerText(int64 v, int64 w, int64 m) {
  std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string digits = std::to_string(u);
  if (m >= 0) {
    if (m == 0 && v == 0) digits.clear();
    if (static_cast<int64>(digits.size()) < m) digits.insert(0, static_cast<size_t>(m) - digits.size(), '0');
  }
  return field((v < 0 ? "-" : "") + digits, w);
}

// Infinity and NaN fill a field as gfortran does: "Infinity" where it fits, else "Inf".
std::string infNaNText(bool nan, bool negative, int64 w) {
  if (nan) return w == 0 ? std::string("NaN") : (w < 3 ? stars(w) : field("NaN", w));
  std::string sign = negative ? "-" : "";
  if (w == 0) return sign + "Inf";
  if (w < 3 + static_cast<int64>(sign.size())) return stars(w);
  return field(sign + (w >= 8 + static_cast<int64>(sign.size()) ? "Infinity" : "Inf"), w);
}

template <typename R>
std::string fixedText(R x, int64 w, int64 d) {
  if (isNaN(x) || isInf(x)) return infNaNText(isNaN(x), signBit(x), w);
  std::string sign = signBit(x) ? "-" : "";
  std::string s = vprint(fixedFmt<R>(), static_cast<int>(d), absR(x));
  // The zero before the point is optional: kept where the field has room for it.
  bool optionalZero = d > 0 && s.size() > 1 && s[0] == '0' && s[1] == '.';
  if (optionalZero && (w == 0 || static_cast<int64>(sign.size() + s.size()) > w)) s.erase(0, 1);
  return field(sign + s, w);
}

//! The printf text of x into buf, or into big where buf is too small.
template <typename R>
std::string_view printed(char (&buf)[128], std::string& big, const char* fmt, int prec, R x) {
  int n = 0;
  if constexpr (std::is_same_v<R, real16>) n = quadmath_snprintf(buf, sizeof buf, fmt, prec, x);
  else n = std::snprintf(buf, sizeof buf, fmt, prec, x);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buf) return {buf, static_cast<size_t>(n)};
  big.assign(static_cast<size_t>(n) + 1, '\0');
  if constexpr (std::is_same_v<R, real16>) quadmath_snprintf(big.data(), big.size(), fmt, prec, x);
  else std::snprintf(big.data(), big.size(), fmt, prec, x);
  big.resize(static_cast<size_t>(n));
  return big;
}

//! Digits of |x| rounded to sig significant digits and the decimal exponent of the first one.
template <typename R>
void scientific(R x, int64 sig, std::string& digits, int64& exponent) {
  char buf[128];
  std::string big;
  const std::string_view s = printed(buf, big, sciFmt<R>(), static_cast<int>(sig - 1), absR(x));
  const size_t ePos = s.find('e');
  digits.clear();
  for (size_t k = 0; k < ePos; ++k) {
    if (s[k] != '.') digits += s[k];
  }
  // printf's exponent: a sign and at least two digits.
  int64 e = 0;
  for (size_t k = ePos + 2; k < s.size(); ++k) e = 10 * e + (s[k] - '0');
  exponent = s[ePos + 1] == '-' ? -e : e;
}

//! Exponent part: with e digits the letter and a sign always; without, two digits after the
//! letter, or three digits after the sign in place of the letter.
bool exponentText(int64 exponent, int64 e, char letter, std::string& out) {
  std::uint64_t a = static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent);
  std::string digits = std::to_string(a);
  char sign = exponent < 0 ? '-' : '+';
  if (e > 0) {
    if (static_cast<int64>(digits.size()) > e) return false;
    out = std::string(1, letter) + sign + std::string(static_cast<size_t>(e) - digits.size(), '0') + digits;
    return true;
  }
  if (a <= 99) {
    out = std::string(1, letter) + sign + (a < 10 ? "0" : "") + digits;
    return true;
  }
  if (a <= 999) {
    out = std::string(1, sign) + digits;
    return true;
  }
  return false;
}

//! E, D (0.ddd form) and ES (d.ddd form) fields, into out.
template <typename R>
void exponentFieldInto(std::string& out, R x, char desc, int64 w, int64 d, int64 e) {
  if (isNaN(x) || isInf(x)) {
    out = infNaNText(isNaN(x), signBit(x), w);
    return;
  }
  const bool es = desc == 'S';
  // Kept from field to field: the digits of a long mantissa would cost an allocation each.
  static std::string& digits = *new std::string;
  int64 exponent = 0;
  scientific(x, es ? d + 1 : d, digits, exponent);
  if (absR(x) == 0) exponent = es ? 0 : -1;
  std::string expo;
  if (!exponentText(es ? exponent : exponent + 1, e, desc == 'D' ? 'D' : 'E', expo)) {
    out.assign(static_cast<size_t>(w), '*');
    return;
  }
  const bool negative = signBit(x);
  // ES: d.ddd; E and D: 0.ddd, the zero dropped when the field has no room for it.
  size_t length = (negative ? 1 : 0) + digits.size() + 1 + (es ? 0 : 1) + expo.size();
  const bool zero = !es && !(static_cast<int64>(length) > w);
  if (!es && !zero) --length;
  out.clear();
  if (w != 0) {
    if (static_cast<int64>(length) > w) {
      out.assign(static_cast<size_t>(w), '*');
      return;
    }
    out.append(static_cast<size_t>(w) - length, ' ');
  }
  if (negative) out += '-';
  if (es) {
    out += digits[0];
    out += '.';
    out.append(digits, 1);
  } else {
    if (zero) out += '0';
    out += '.';
    out += digits;
  }
  out += expo;
}

template <typename R>
std::string exponentFieldText(R x, char desc, int64 w, int64 d, int64 e) {
  std::string out;
  exponentFieldInto(out, x, desc, w, d, e);
  return out;
}

template <typename R> R lowerGBound(int64 d);
// gfortran forms the bound as the double 0.1 times (1 - 0.5 / 10**d) in the value's own kind, so
// values of binary128 just above 0.1 take the exponent form.
template <> real16 lowerGBound<real16>(int64 d) { return static_cast<real16>(0.1) * (1 - 0.5Q / powq(10.0Q, d)); }
template <> double lowerGBound<double>(int64 d) { return 0.1 * (1 - 0.5 / std::pow(10.0, static_cast<double>(d))); }
real16 powTen(real16, int64 d) { return powq(10.0Q, static_cast<real16>(d)); }
double powTen(double, int64 d) { return std::pow(10.0, static_cast<double>(d)); }

//! G for reals: fixed form with n trailing blanks for magnitudes from 0.1 to 10**d, else E.
template <typename R>
std::string generalText(R x, int64 w, int64 d, int64 e) {
  if (isNaN(x) || isInf(x)) return infNaNText(isNaN(x), signBit(x), w);
  const int64 n = e > 0 ? e + 2 : 4;
  const R m = absR(x);
  int64 decimals;
  if (m == 0) {
    decimals = d - 1;
  } else {
    if (m < lowerGBound<R>(d) || m + static_cast<R>(0.5) >= powTen(m, d)) return exponentFieldText(x, 'E', w, d, e);
    std::string digits;
    int64 exponent = 0;
    scientific(x, d, digits, exponent);
    decimals = d - (exponent + 1);
  }
  if (decimals < 0 || w - n < 1) return stars(w);
  std::string f = fixedText(x, w - n, decimals);
  if (f[0] == '*') return stars(w);
  return f + std::string(static_cast<size_t>(n), ' ');
}

std::string logicalText(bool v, int64 w) { return field(v ? "T" : "F", w < 0 ? 1 : w); }

std::string textText(std::string_view s, int64 w) {
  if (w < 0) return std::string(s);
  if (static_cast<int64>(s.size()) >= w) return std::string(s.substr(0, static_cast<size_t>(w)));
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + std::string(s);
}

//! Edits one item by a data descriptor; false when the item's type does not suit it.
bool edit(const Node& n, const Item& it, std::string& out) {
  switch (n.desc) {
    case 'I':
      if (it.kind != Kind::Integer) return false;
      out = integerText(it.i, n.w, n.m);
      return true;
    case 'F': case 'E': case 'S': case 'D':
      if (it.kind == Kind::Real16) {
        if (n.desc == 'F') out = fixedText(it.q, n.w, n.d);
        else exponentFieldInto(out, it.q, n.desc, n.w, n.d, n.e);
      } else if (it.kind == Kind::Real8) {
        if (n.desc == 'F') out = fixedText(it.d, n.w, n.d);
        else exponentFieldInto(out, it.d, n.desc, n.w, n.d, n.e);
      } else {
        return false;
      }
      return true;
    case 'G':
      switch (it.kind) {
        case Kind::Real16: out = generalText(it.q, n.w, n.d, n.e); break;
        case Kind::Real8: out = generalText(it.d, n.w, n.d, n.e); break;
        case Kind::Integer: out = integerText(it.i, n.w, -1); break;
        case Kind::Logical: out = logicalText(it.l, n.w); break;
        case Kind::Text: out = textText(it.s, n.w); break;
      }
      return true;
    case 'L':
      if (it.kind != Kind::Logical) return false;
      out = logicalText(it.l, n.w);
      return true;
    case 'A':
      if (it.kind != Kind::Text) return false;
      out = textText(it.s, n.w);
      return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Records under construction: a position that X and T move, characters that overwrite.

struct RecordBuilder {
  RecordSink& sink;
  std::string& rec;
  size_t pos = 0;

  void put(std::string_view s) {
    if (pos > rec.size()) rec.append(pos - rec.size(), ' ');
    rec.replace(pos, std::min(s.size(), rec.size() - pos), s);
    pos += s.size();
  }
  void end() {
    sink.record(rec);
    rec.clear();
    pos = 0;
  }
};

//! Buffers of a format run, kept from one write to the next so that their room is reused; a
//! write made while one runs (from a sink) takes fresh ones.
struct Scratch {
  std::string rec, text;
  std::vector<int64> left;
  bool busy = false;
};

class ScratchLease {
 public:
  ScratchLease() : s_(shared().busy ? own_ : shared()) { s_.busy = true; }
  ~ScratchLease() { s_.busy = false; }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  Scratch& operator*() { return s_; }

 private:
  // Made on the first write and never destroyed, as the format cache.
  static Scratch& shared() {
    static Scratch& s = *new Scratch;
    return s;
  }
  Scratch own_;
  Scratch& s_;
};

// List-directed output as gfortran writes it: a blank before every item but a text that follows
// a text; integers in 20 columns (8-byte kind), reals as 1PG45.36E4 (binary128) or 1PG25.17E3.
template <typename R>
std::string listReal(R x, int64 w, int64 sig, int64 e) {
  if (isNaN(x) || isInf(x)) return infNaNText(isNaN(x), signBit(x), w);
  const R m = absR(x);
  if (m != 0 && (m < lowerGBound<R>(sig) || m + static_cast<R>(0.5) >= powTen(m, sig))) {
    std::string digits;
    int64 exponent = 0;
    scientific(x, sig, digits, exponent);
    std::string expo;
    exponentText(exponent, e, 'E', expo);
    return field((signBit(x) ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + expo, w);
  }
  return generalText(x, w, sig, e);
}

int64 listDirected(const ItemList& items, RecordSink& sink, std::string& rec) {
  rec.clear();
  bool lastText = false;
  for (size_t k = 0; k < items.items.size(); ++k) {
    const Item& it = items.items[k];
    if (!(lastText && it.kind == Kind::Text)) rec += ' ';
    switch (it.kind) {
      case Kind::Integer: rec += integerText(it.i, 20, -1); break;
      case Kind::Real16: rec += listReal(it.q, 45, 36, 4); break;
      case Kind::Real8: rec += listReal(it.d, 25, 17, 3); break;
      case Kind::Logical: rec += it.l ? "T" : "F"; break;
      case Kind::Text: rec += it.s; break;
    }
    lastText = it.kind == Kind::Text;
  }
  if (items.items.empty()) rec.clear();
  sink.record(rec);
  rec.clear();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Parsed format texts, kept by their text: a run writes the same few hundred texts on every
// problem.

//! A format text as parsed once: its nodes and the node that reversion returns to.
struct ParsedFormat {
  std::vector<Node> nodes;
  size_t reversion = 1;
};

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

//! The cache owns a copy of every text it keys, so a caller's text may change or go away after
//! the call. Texts built at run time could grow it without end: past the limit it starts over.
//! Made on the first write and never destroyed, so that a write at any time of the program's
//! start or end finds it.
constexpr size_t FormatCacheLimit = 4096;
using FormatCacheMap = std::unordered_map<std::string, ParsedFormat, TextHash, std::equal_to<>>;

//! The parsed form of fmt, or nullptr when fmt is no valid format text (not kept).
const ParsedFormat* parsedFormat(std::string_view fmt) {
  static FormatCacheMap& FormatCache = *new FormatCacheMap;
  if (auto it = FormatCache.find(fmt); it != FormatCache.end()) return &it->second;
  ParsedFormat p;
  if (!Parser(fmt).parse(p.nodes)) return nullptr;
  // Reversion goes to the last group at the top level, with its repeat count, or to the start.
  for (size_t k = 1, depth = 0; k + 1 < p.nodes.size(); ++k) {
    if (p.nodes[k].op == Op::Open) {
      if (depth == 0) p.reversion = k;
      ++depth;
    } else if (p.nodes[k].op == Op::Close) {
      --depth;
    }
  }
  if (FormatCache.size() >= FormatCacheLimit) FormatCache.clear();
  return &FormatCache.emplace(std::string(fmt), std::move(p)).first->second;
}

} // namespace

int64 formatRecords(std::string_view fmt, const ItemList& items, std::vector<std::string>& records) {
  struct ToVector final : RecordSink {
    std::vector<std::string>& records;
    explicit ToVector(std::vector<std::string>& r) : records(r) {}
    void record(std::string_view rec) override { records.emplace_back(rec); }
  } sink(records);
  return formatRecordsTo(fmt, items, sink);
}

int64 formatRecordsTo(std::string_view fmt, const ItemList& items, RecordSink& sink) {
  ScratchLease lease;
  Scratch& scratch = *lease;
  {
    size_t a = fmt.find_first_not_of(' ');
    size_t b = fmt.find_last_not_of(' ');
    if (a != std::string_view::npos && a == b && fmt[a] == '*') return listDirected(items, sink, scratch.rec);
  }
  const ParsedFormat* parsed = parsedFormat(fmt);
  if (!parsed) return StatusFormat;
  const std::vector<Node>& nodes = parsed->nodes;
  const size_t reversion = parsed->reversion;

  scratch.rec.clear();
  RecordBuilder out{sink, scratch.rec, 0};
  std::vector<int64>& left = scratch.left;  // repeats left of each open group
  left.assign(nodes.size(), 0);
  std::string& text = scratch.text;
  const size_t nItems = items.items.size();
  size_t next = 0;                 // next item
  size_t itemsAtReversion = 0;     // a reversion that consumes nothing would never end
  size_t pc = 1;
  for (;;) {
    const Node& n = nodes[pc];
    switch (n.op) {
      case Op::Data:
        for (int64 k = 0; k < n.repeat; ++k) {
          if (next == nItems) {
            out.end();
            return 0;
          }
          if (!edit(n, items.items[next], text)) {
            out.end();
            return StatusFormat;
          }
          ++next;
          out.put(text);
        }
        ++pc;
        break;
      case Op::Literal:
        out.put(n.text);
        ++pc;
        break;
      case Op::Skip:
        out.pos += static_cast<size_t>(n.w);
        ++pc;
        break;
      case Op::Tab:
        out.pos = static_cast<size_t>(n.w - 1);
        ++pc;
        break;
      case Op::TabLeft:
        out.pos = out.pos > static_cast<size_t>(n.w) ? out.pos - static_cast<size_t>(n.w) : 0;
        ++pc;
        break;
      case Op::Slash:
        for (int64 k = 0; k < n.repeat; ++k) out.end();
        ++pc;
        break;
      case Op::Colon:
        if (next == nItems) {
          out.end();
          return 0;
        }
        ++pc;
        break;
      case Op::Open:
        left[pc] = n.repeat;
        ++pc;
        break;
      case Op::Close:
        if (n.match == 0) {
          if (next == nItems) {
            out.end();
            return 0;
          }
          if (next == itemsAtReversion) {
            out.end();
            return StatusFormat;
          }
          itemsAtReversion = next;
          out.end();
          pc = reversion;
          break;
        }
        if (left[n.match] == Unlimited || --left[n.match] > 0) {
          pc = n.match + 1;
        } else {
          ++pc;
        }
        break;
    }
  }
}

} // namespace IO
