// Format texts are parsed once and kept by their text: a write must follow the text it is given,
// whatever texts came before at the same address, however many texts a run has written.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/IO.hpp"
#include "support/TestSupport.hpp"

namespace {

std::vector<std::string> recordsOf(std::string_view fmt, const IO::ItemList& l, int64* status = nullptr) {
  std::vector<std::string> records;
  const int64 s = IO::formatRecords(fmt, l, records);
  if (status) *status = s;
  return records;
}

std::string rightJustified(std::string s, int w) {
  return static_cast<int>(s.size()) >= w ? s : std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

//! A random format text of integer, fixed-point, literal and skip pieces, possibly in a repeated
//! group, with its items and the one record it must make, both assembled here piece by piece.
struct Drawn {
  std::string fmt;
  IO::ItemList items;
  std::string record;
};

Drawn draw(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> kind(0, 3), width(4, 12), digits(2, 3), value(-999, 999), skip(1, 4);
  std::uniform_int_distribution<int> pieces(1, 4), repeat(1, 3);
  Drawn d;
  std::string body, bodyRecord;
  std::vector<std::pair<bool, real16>> bodyItems;  // (is integer, value)
  const int n = pieces(rng);
  for (int k = 0; k < n; ++k) {
    if (!body.empty()) body += ", ";
    switch (kind(rng)) {
      case 0: {
        const int w = width(rng), v = value(rng);
        body += "I" + std::to_string(w);
        bodyRecord += rightJustified(std::to_string(v), w);
        bodyItems.push_back({true, v});
        break;
      }
      case 1: {
        // Quarters are exact in binary and in two decimals: the expected text has no rounding.
        const int w = width(rng) + 5, dd = digits(rng), v = value(rng);  // room for -249.750
        body += "F" + std::to_string(w) + "." + std::to_string(dd);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%*.*f", w, dd, v / 4.0);
        bodyRecord += buf;
        bodyItems.push_back({false, static_cast<real16>(v) / 4});
        break;
      }
      case 2: {
        const std::string t = "t" + std::to_string(value(rng) + 1000);
        body += "'" + t + "'";
        bodyRecord += t;
        break;
      }
      default: {
        const int s = skip(rng);
        body += std::to_string(s) + "X";
        bodyRecord += std::string(static_cast<size_t>(s), ' ');
        break;
      }
    }
  }
  const int r = repeat(rng);
  d.fmt = "(A, " + std::to_string(r) + "(" + body + "), 'end')";
  d.items.add("<");
  d.record = "<";
  for (int k = 0; k < r; ++k) {
    d.record += bodyRecord;
    for (const auto& [isInt, v] : bodyItems) {
      if (isInt) d.items.add(static_cast<int64>(v));
      else d.items.add(v);
    }
  }
  d.record += "end";
  return d;
}

} // namespace

TEST(FormatCache, AWriteFollowsTheTextNowInABufferThatHeldAnother) {
  // The same buffer, the same length, another layout: a cache keyed by address, or holding a view
  // of the caller's text, would lay out the first.
  std::string fmt = "(I4, 1X, I4)";
  IO::ItemList l;
  l.add(12);
  l.add(34);
  EXPECT_EQ(recordsOf(fmt, l), (std::vector<std::string>{"  12   34"}));
  const char* before = fmt.data();
  fmt.replace(0, fmt.size(), "(I2, 3X, I4)");
  ASSERT_EQ(fmt.data(), before);
  EXPECT_EQ(recordsOf(fmt, l), (std::vector<std::string>{"12     34"}));
  fmt.replace(0, fmt.size(), "(I4, /, I4)");
  EXPECT_EQ(recordsOf(fmt, l), (std::vector<std::string>{"  12", "  34"}));
}

TEST(FormatCache, ReversionAndGroupsAreThoseOfTheTextEveryTime) {
  struct Case {
    std::string fmt;
    int nItems;
    std::vector<std::string> records;
  };
  const std::vector<Case> cases = {
      {"(1X, I2, 2(I3))", 5, {"  1  2  3", "  4  5"}},
      {"(1X, I2, 2(I3))", 3, {"  1  2  3"}},
      {"(I2, (1X, I2))", 4, {" 1  2", "  3", "  4"}},
      {"(I2, (1X, I2))", 1, {" 1"}},
      {"(2(I1, :, ','))", 3, {"1,2,", "3"}},
  };
  // Each case twice, after the others: the second time comes from what the first left.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      IO::ItemList l;
      for (int k = 1; k <= c.nItems; ++k) l.add(k);
      int64 status = -1;
      EXPECT_EQ(recordsOf(c.fmt, l, &status), c.records) << c.fmt << " pass " << pass;
      EXPECT_EQ(status, 0) << c.fmt;
    }
  }
}

TEST(FormatCache, AFaultyTextStaysFaultyAndDoesNotShadowItsNeighbours) {
  IO::ItemList l;
  l.add(7);
  for (int pass = 0; pass < 2; ++pass) {
    int64 status = 0;
    recordsOf("(I3", l, &status);
    EXPECT_EQ(status, IO::StatusFormat) << pass;
    EXPECT_EQ(recordsOf("(I3)", l, &status), (std::vector<std::string>{"  7"}));
    EXPECT_EQ(status, 0);
    recordsOf("(I3))", l, &status);
    EXPECT_EQ(status, IO::StatusFormat) << pass;
  }
}

TEST(FormatCache, SeededFormatsAreLaidOutAsTheirPiecesSayBeyondTheCacheLimit) {
  // More distinct texts than the cache keeps, all through one reused buffer, then the first ones
  // again: every record is the one assembled from the pieces of its text.
  std::mt19937_64 rng(20261227);
  std::vector<Drawn> drawn;
  for (int k = 0; k < 6000; ++k) drawn.push_back(draw(rng));
  std::string buffer;
  int failures = 0;
  auto check = [&](const Drawn& d) {
    buffer.assign(d.fmt);
    int64 status = -1;
    const std::vector<std::string> got = recordsOf(buffer, d.items, &status);
    if (status != 0 || got != std::vector<std::string>{d.record}) {
      if (++failures <= 5) ADD_FAILURE() << d.fmt << " gave " << (got.empty() ? "nothing" : got.front())
                                         << ", expected " << d.record;
    }
  };
  for (const Drawn& d : drawn) check(d);
  for (size_t k = 0; k < 300; ++k) check(drawn[k]);
  for (size_t k = drawn.size() - 300; k < drawn.size(); ++k) check(drawn[k]);
  EXPECT_EQ(failures, 0);
}
