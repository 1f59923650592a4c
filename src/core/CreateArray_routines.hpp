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

//! The signature of an error handler: this module's, or the own handler of a module that creates
//! arrays of its records.
using ErrorHandlerFn = void (*)(int64 iCase, int64 iError, std::string_view Name, const int64* Size1,
                                const int64* Size2, const int64* Size3);

//! Creation with a given handler and its two case codes (creation failed, already created); the
//! record forms of other modules use it with their own handler and codes.
template <typename T, int R, typename... N>
void CreateArrayWith(ErrorHandlerFn Handler, Array<T, R>& a, std::string_view Name, int64 caseFail,
                     int64 caseAgain, N... n) {
  static_assert(sizeof...(N) == R, "one extent per dimension");
  int64 e[] = {static_cast<int64>(n)...};
  const int64* s[3] = {nullptr, nullptr, nullptr};
  for (int d = 0; d < R; ++d) s[d] = &e[d];
  if (a.allocated()) Handler(caseAgain, 0, Name, s[0], s[1], s[2]);
  try {
    a.allocate(n...);
  } catch (const std::bad_alloc&) {
    Handler(caseFail, 1, Name, s[0], s[1], s[2]);
  }
}

//! Real, integer and logical arrays of rank 1 to 3.
template <typename T>
void CreateArray(Array1<T>& a, std::string_view Name, int64 Size1) {
  CreateArrayWith(ErrorHandler, a, Name, 1010, 1110, Size1);
}
template <typename T>
void CreateArray(Array2<T>& a, std::string_view Name, int64 Size1, int64 Size2) {
  CreateArrayWith(ErrorHandler, a, Name, 1020, 1120, Size1, Size2);
}
template <typename T>
void CreateArray(Array3<T>& a, std::string_view Name, int64 Size1, int64 Size2, int64 Size3) {
  CreateArrayWith(ErrorHandler, a, Name, 1030, 1130, Size1, Size2, Size3);
}

//! 1-D character array of Size texts of Length characters (held without trailing blanks, so a
//! cleared element is empty).
void CreateArray(Array1<std::string>& a, std::string_view Name, int64 Length, int64 Size);

//! A character string of Length characters; `created` is its allocated state.
void CreateArray(std::string& s, bool& created, std::string_view Name, int64 Length);

} // namespace CreateArray_routines
