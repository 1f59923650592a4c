// Strings_routines.cpp
#include "core/Strings_routines.hpp"

namespace Strings_routines {

// The result views the caller's characters, so it must not outlive them. Blanks alone are cut,
// tabs stay; an all-blank text gives an empty view.
std::string_view trimmed(std::string_view Text) {
  size_t n = Text.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string_view() : Text.substr(0, n + 1);
}

std::string fitField(std::string_view Text, int64 Length) {
  // A negative length would turn into a huge size_t in the cast below and cut nothing.
  if (Length < 0) Length = 0;
  return std::string(trimmed(Text.substr(0, std::min<size_t>(Text.size(), static_cast<size_t>(Length)))));
}

std::string padField(std::string_view Text, int64 Length) {
  if (Length < 0) Length = 0;
  std::string s(Text.substr(0, std::min<size_t>(Text.size(), static_cast<size_t>(Length))));
  s.resize(static_cast<size_t>(Length), ' ');
  return s;
}

std::string BackslashPath(std::string_view Path) {
  std::string s(Path);
  // Trailing blanks are left in the copy, so its length equals that of Path.
  const size_t n = trimmed(Path).size();
  for (size_t i = 0; i < n; ++i)
    if (s[i] == '/') s[i] = '\\';
  return s;
}

// Compacts in place: next never runs ahead of i, so no character is overwritten before it is read.
void RemoveChar(std::string& Line, char Ch) {
  const size_t n = trimmed(Line).size();
  size_t next = 0;
  for (size_t i = 0; i < n; ++i)
    if (Line[i] != Ch) Line[next++] = Line[i];
  Line.resize(next);
  // A removal can expose new trailing blanks: "ab -" without "-" leaves "ab ".
  Line = std::string(trimmed(Line));
}

std::string UpperCase(std::string_view Text) {
  std::string s(Text);
  const size_t n = trimmed(Text).size();
  for (size_t i = 0; i < n; ++i)
    if (s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] + ('A' - 'a'));
  return s;
}

void BlankParentheses(std::string& Line) {
  for (char& c : Line)
    if (c == '(' || c == ')') c = ' ';
  Line = std::string(trimmed(Line));
}

void CutAtMarker(std::string& Line, std::initializer_list<char> Markers) {
  // With markers "!" then "#", the line "a # b ! c" is cut at "!" and keeps "a # b".
  for (char m : Markers) {
    const size_t p = Line.find(m);
    if (p != std::string::npos) {
      Line = std::string(trimmed(std::string_view(Line).substr(0, p)));
      return;
    }
  }
}

void FindSubstring(std::string_view Text, std::string_view Sub, const int64* iStart, int64* iFirst, int64* iLast,
                   bool lBack) {
  // Positions are 1-based as in Fortran, so 0 is free to mean no match.
  const int64 len = static_cast<int64>(Text.size());
  const int64 lenSub = static_cast<int64>(Sub.size());
  int64 first = 0;
  if (!lBack) {
    const int64 start = iStart ? *iStart : 1;
    if (start >= 1 && start <= len) {
      const size_t p = Text.find(Sub, static_cast<size_t>(start - 1));
      if (p != std::string_view::npos) first = static_cast<int64>(p) + 1;
    }
  } else {
    const int64 start = iStart ? std::min(*iStart, len) : len;
    if (start >= lenSub && start >= 1) {
      // Cutting Text at start keeps the whole match inside: "abc" sought backwards in "abcabc"
      // from 5 searches "abcab" and gives 1..3, not 4..6.
      const size_t p = Text.substr(0, static_cast<size_t>(start)).rfind(Sub);
      if (p != std::string_view::npos) first = static_cast<int64>(p) + 1;
    }
  }
  if (iFirst) *iFirst = first;
  if (iLast) *iLast = first > 0 ? first + lenSub - 1 : 0;
}

} // namespace Strings_routines
