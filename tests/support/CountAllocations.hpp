// CountAllocations.hpp
// Replaces the global allocation functions of a test program with ones that count, so that a
// test can show that a hot path allocates nothing. Include it in exactly one source of a test
// program: the replacements are definitions, and a program may have only one of each.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

namespace CountAllocations {
//! Calls of operator new and new[] so far.
inline std::atomic<long> nAllocations{0};
} // namespace CountAllocations

void* operator new(std::size_t n) {
  ++CountAllocations::nAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// Out of line, so that the compiler does not pair an inlined free with the new[] it came from.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
