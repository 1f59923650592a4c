// CreateArray_routines.hpp
// Creation of the arrays whose size is known only at run time: refuses an array that already
// exists, creates it with 1-based extents (an extent below 1 gives an empty dimension), clears
// every element, and reports each failure with its message and the fatal stop.
#pragma once
#include <new>
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace CreateArray_routines {

//! Writes the message chosen by iCase and makes the fatal stop. Size1..Size3 are optional.
[[noreturn]] void ErrorHandler(int64 iCase, int64 iError, std::string_view Name, const int64* Size1 = nullptr,
                               const int64* Size2 = nullptr, const int64* Size3 = nullptr);

namespace detail {
template <typename T, int R, typename... N>
void create(Array<T, R>& a, std::string_view Name, int64 caseFail, int64 caseAgain, N... n) {
  int64 e[] = {static_cast<int64>(n)...};
  const int64* s[3] = {nullptr, nullptr, nullptr};
  for (int d = 0; d < R; ++d) s[d] = &e[d];
  if (a.allocated()) ErrorHandler(caseAgain, 0, Name, s[0], s[1], s[2]);
  try {
    a.allocate(n...);
  } catch (const std::bad_alloc&) {
    ErrorHandler(caseFail, 1, Name, s[0], s[1], s[2]);
  }
}
} // namespace detail

//! Real, integer and logical arrays of rank 1 to 3.
template <typename T>
void CreateArray(Array1<T>& a, std::string_view Name, int64 Size1) {
  detail::create(a, Name, 1010, 1110, Size1);
}
template <typename T>
void CreateArray(Array2<T>& a, std::string_view Name, int64 Size1, int64 Size2) {
  detail::create(a, Name, 1020, 1120, Size1, Size2);
}
template <typename T>
void CreateArray(Array3<T>& a, std::string_view Name, int64 Size1, int64 Size2, int64 Size3) {
  detail::create(a, Name, 1030, 1130, Size1, Size2, Size3);
}

//! 1-D character array of Size texts of Length characters (held without trailing blanks, so a
//! cleared element is empty).
void CreateArray(Array1<std::string>& a, std::string_view Name, int64 Length, int64 Size);

//! A character string of Length characters; `created` is its allocated state.
void CreateArray(std::string& s, bool& created, std::string_view Name, int64 Length);

} // namespace CreateArray_routines
