// FreeFormat.cpp
// The free-format (list-directed) reader: values separated by blanks, commas or the end of a
// record, r*v repeats, null values, quoted and unquoted text, and a slash that ends the list.
#include <cctype>
#include <cmath>
#include <functional>

#include "core/IO.hpp"

namespace IO {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

//! Fortran real text: [sign] digits [. digits] or [sign] . digits, then an optional exponent
//! with a letter E, D or Q, or a sign alone. Gives the text in C form ("1.23e-105").
bool realText(std::string_view s, std::string& c) {
  size_t p = 0;
  c.clear();
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) c += s[p++];
  size_t digits = 0;
  while (p < s.size() && isDigit(s[p])) { c += s[p++]; ++digits; }
  if (p < s.size() && s[p] == '.') {
    c += s[p++];
    while (p < s.size() && isDigit(s[p])) { c += s[p++]; ++digits; }
  }
  if (digits == 0) return false;
  if (p == s.size()) return true;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p])));
  if (letter == 'E' || letter == 'D' || letter == 'Q') ++p;
  else if (s[p] != '+' && s[p] != '-') return false;
  c += 'e';
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) c += s[p++];
  size_t expDigits = 0;
  while (p < s.size() && isDigit(s[p])) { c += s[p++]; ++expDigits; }
  return expDigits > 0 && p == s.size();
}

bool integerValue(std::string_view s, int64& v) {
  size_t p = 0;
  bool negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
  if (p == s.size()) return false;
  std::uint64_t u = 0;
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(INT64_MAX) + 1 : INT64_MAX;
  for (; p < s.size(); ++p) {
    if (!isDigit(s[p])) return false;
    const unsigned dgt = static_cast<unsigned>(s[p] - '0');
    if (u > (limit - dgt) / 10) return false;
    u = u * 10 + dgt;
  }
  v = negative ? static_cast<int64>(0 - u) : static_cast<int64>(u);
  return true;
}

// A logical: an optional full stop, then T or F; what follows the letter is ignored.
bool logicalValue(std::string_view s, bool& v) {
  size_t p = (!s.empty() && s[0] == '.') ? 1 : 0;
  if (p >= s.size()) return false;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p])));
  if (c != 'T' && c != 'F') return false;
  v = c == 'T';
  return true;
}

struct Value {
  bool null = false;
  bool quoted = false;
  std::string text;
};

//! Scans values from a record; fetch supplies the next record when a value is wanted past the
//! end of the current one (its status: 0, -1 at the end, positive on failure).
class Reader {
 public:
  Reader(std::string_view first, std::function<int64(std::string&)> fetch)
      : rec_(first), fetch_(std::move(fetch)) {}

  int64 read(std::span<Target> targets) {
    for (size_t k = 0; k < targets.size(); ++k) {
      Target& t = targets[k];
      if (repeatLeft_ == 0) {
        int64 status = next();
        if (status != 0) return status;
        if (ended_) return 0;
      }
      --repeatLeft_;
      if (value_.null) continue;
      if (!assign(t, value_)) return StatusReadValue;
      if (iUnderflow_ == 0 && underflowed(t, value_)) iUnderflow_ = static_cast<int64>(k + 1);
    }
    return 0;
  }

  //! The first target (from 1) given 0 for a value written as not 0; 0 when none.
  int64 iUnderflow() const { return iUnderflow_; }

  //! What the read left of the current record.
  void leftOver(ListTail& tail) const {
    tail.rest = p_ < rec_.size() ? rec_.substr(p_) : std::string();
    tail.nRepeatsLeft = ended_ || value_.null ? 0 : repeatLeft_;
  }

 private:
  std::string rec_;
  size_t p_ = 0;
  std::function<int64(std::string&)> fetch_;
  bool afterValue_ = false;  // a value was read and the separator after it is not yet seen
  bool ended_ = false;       // a slash ended the list
  int64 repeatLeft_ = 0;
  int64 iUnderflow_ = 0;
  Value value_;

  bool atSeparator() const {
    return p_ >= rec_.size() || rec_[p_] == ' ' || rec_[p_] == ',' || rec_[p_] == '/' || rec_[p_] == '\t';
  }
  // Blanks, and the ends of records, which separate as a blank does.
  int64 skipBlanks() {
    for (;;) {
      while (p_ < rec_.size() && (rec_[p_] == ' ' || rec_[p_] == '\t')) ++p_;
      if (p_ < rec_.size()) return 0;
      if (!fetch_) return StatusEnd;
      int64 status = fetch_(rec_);
      p_ = 0;
      if (status != 0) return status;
    }
  }

  int64 next() {
    int64 status = skipBlanks();
    if (status != 0) return status;
    if (rec_[p_] == ',' && afterValue_) {
      ++p_;
      afterValue_ = false;
      if ((status = skipBlanks()) != 0) return status;
    }
    value_ = Value();
    repeatLeft_ = 1;
    if (rec_[p_] == '/') {
      ended_ = true;
      return 0;
    }
    if (rec_[p_] == ',') {
      ++p_;
      value_.null = true;
      return 0;
    }
    // r*v and r*: a repeat count is digits directly followed by "*".
    size_t q = p_;
    while (q < rec_.size() && isDigit(rec_[q])) ++q;
    if (q > p_ && q < rec_.size() && rec_[q] == '*') {
      int64 r = 0;
      if (!integerValue(std::string_view(rec_).substr(p_, q - p_), r) || r < 1) return StatusReadValue;
      repeatLeft_ = r;
      p_ = q + 1;
      if (atSeparator()) {
        value_.null = true;
        return endValue();
      }
    }
    if (rec_[p_] == '\'' || rec_[p_] == '"') {
      if ((status = quoted()) != 0) return status;
      if (!atSeparator()) return StatusReadValue;
    } else {
      while (!atSeparator()) value_.text += rec_[p_++];
    }
    return endValue();
  }

  int64 endValue() {
    afterValue_ = true;
    while (p_ < rec_.size() && (rec_[p_] == ' ' || rec_[p_] == '\t')) ++p_;
    if (p_ < rec_.size() && rec_[p_] == ',') {
      ++p_;
      afterValue_ = false;
    }
    return 0;
  }

  // A quoted text: doubled quotes stand for one; it goes on in the next record of a unit, and
  // the end of a text read ends it.
  int64 quoted() {
    const char quote = rec_[p_++];
    value_.quoted = true;
    for (;;) {
      if (p_ >= rec_.size()) {
        if (!fetch_) return 0;
        int64 status = fetch_(rec_);
        p_ = 0;
        if (status != 0) return status;
        continue;
      }
      char c = rec_[p_++];
      if (c == quote) {
        if (p_ < rec_.size() && rec_[p_] == quote) {
          value_.text += quote;
          ++p_;
          continue;
        }
        return 0;
      }
      value_.text += c;
    }
  }

  static bool underflowed(const Target& t, const Value& v) {
    if (t.kind == Target::Kind::Real16) return *static_cast<real16*>(t.p) == 0 && writesNonZero(v.text);
    if (t.kind == Target::Kind::Real8) return *static_cast<double*>(t.p) == 0 && writesNonZero(v.text);
    return false;
  }

  static bool assign(Target& t, const Value& v) {
    switch (t.kind) {
      case Target::Kind::Text:
        *static_cast<std::string*>(t.p) = v.text;
        return true;
      case Target::Kind::Integer: {
        int64 x = 0;
        if (v.quoted || !integerValue(v.text, x)) return false;
        *static_cast<int64*>(t.p) = x;
        return true;
      }
      case Target::Kind::Logical: {
        bool b = false;
        if (v.quoted || !logicalValue(v.text, b)) return false;
        *static_cast<bool*>(t.p) = b;
        return true;
      }
      case Target::Kind::Real16: {
        std::string c;
        if (v.quoted || !realText(v.text, c)) return false;
        real16 x = strtoflt128(c.c_str(), nullptr);
        if (isinfq(x)) return false;
        *static_cast<real16*>(t.p) = x;
        return true;
      }
      case Target::Kind::Real8: {
        std::string c;
        if (v.quoted || !realText(v.text, c)) return false;
        double x = std::strtod(c.c_str(), nullptr);
        if (std::isinf(x)) return false;
        *static_cast<double*>(t.p) = x;
        return true;
      }
    }
    return false;
  }
};

} // namespace

bool writesNonZero(std::string_view text) {
  for (const char c : text) {
    if (c >= '1' && c <= '9') return true;
    if (c != '0' && c != '.' && c != '+' && c != '-') break;
  }
  return false;
}

int64 readListTargets(std::string_view text, std::span<Target> targets) {
  return Reader(text, nullptr).read(targets);
}

int64 readListUnitTargets(int64 unit, std::span<Target> targets, ListTail* tail) {
  std::string first;
  int64 status = readRecord(unit, first);
  if (status != 0) {
    if (tail) *tail = ListTail();
    return status;
  }
  int64 nRecords = 1;
  Reader reader(first, [unit, &nRecords](std::string& rec) {
    const int64 s = readRecord(unit, rec);
    if (s == 0) ++nRecords;
    return s;
  });
  status = reader.read(targets);
  if (tail) {
    reader.leftOver(*tail);
    tail->nRecords = nRecords;
    tail->iUnderflow = reader.iUnderflow();
  }
  return status;
}

} // namespace IO
