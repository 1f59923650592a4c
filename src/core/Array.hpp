// Array.hpp
// Allocatable arrays of rank 1 to 3 indexed as the system indexes them: 1-based unless other
// lower bounds are given, column-major, with an allocated state. Indices are checked in debug
// builds and cost nothing in release builds. Arrays of the model are created through CreateArray,
// which refuses one that is already allocated and clears the elements.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <span>

#include "core/Real.hpp"

namespace ArrayDetail {
[[noreturn]] inline void outOfBounds(int dim, int64 i, int64 lo, int64 hi) {
  std::fprintf(stderr, "array index %lld out of bounds %lld:%lld in dimension %d\n",
               static_cast<long long>(i), static_cast<long long>(lo), static_cast<long long>(hi), dim);
  std::abort();
}
} // namespace ArrayDetail

#ifdef NDEBUG
#define BRINOVA_ARRAY_CHECK(dim, i, lo, n) ((void)0)
#else
#define BRINOVA_ARRAY_CHECK(dim, i, lo, n) \
  (((i) < (lo) || (i) >= (lo) + (n)) ? ArrayDetail::outOfBounds(dim, i, lo, (lo) + (n) - 1) : (void)0)
#endif

template <typename T, int Rank>
class Array {
  static_assert(Rank >= 1 && Rank <= 3, "arrays have rank 1 to 3");

 public:
  Array() = default;
  Array(const Array& o) { copyFrom(o); }
  Array& operator=(const Array& o) {
    if (this != &o) copyFrom(o);
    return *this;
  }
  Array(Array&&) noexcept = default;
  Array& operator=(Array&&) noexcept = default;

  bool allocated() const { return allocated_; }

  //! Allocates with 1-based extents; an extent below 1 gives an empty dimension.
  //! Elements are value-initialised (0, false, empty text).
  template <typename... N>
  void allocate(N... extents) {
    static_assert(sizeof...(N) == Rank, "one extent per dimension");
    const int64 e[] = {static_cast<int64>(extents)...};
    int64 lo[Rank], hi[Rank];
    for (int d = 0; d < Rank; ++d) { lo[d] = 1; hi[d] = e[d]; }
    allocateBounds(lo, hi);
  }

  //! Allocates with explicit bounds lo(d):hi(d) per dimension.
  void allocateBounds(const int64* lo, const int64* hi) {
    size_ = 1;
    for (int d = 0; d < Rank; ++d) {
      lo_[d] = lo[d];
      n_[d] = hi[d] >= lo[d] ? hi[d] - lo[d] + 1 : 0;
      size_ *= n_[d];
    }
    data_.reset(size_ > 0 ? new T[size_]() : nullptr);
    allocated_ = true;
  }
  void allocateBounds(std::initializer_list<int64> lo, std::initializer_list<int64> hi) {
    allocateBounds(lo.begin(), hi.begin());
  }

  void deallocate() {
    data_.reset();
    allocated_ = false;
    size_ = 0;
    for (int d = 0; d < Rank; ++d) { lo_[d] = 1; n_[d] = 0; }
  }

  //! Number of elements, and extent / bounds of dimension d (1-based, as in Fortran).
  int64 size() const { return size_; }
  int64 extent(int d = 1) const { return n_[d - 1]; }
  int64 lbound(int d = 1) const { return lo_[d - 1]; }
  int64 ubound(int d = 1) const { return lo_[d - 1] + n_[d - 1] - 1; }

  T& operator()(int64 i) {
    static_assert(Rank == 1);
    BRINOVA_ARRAY_CHECK(1, i, lo_[0], n_[0]);
    return data_[i - lo_[0]];
  }
  const T& operator()(int64 i) const { return const_cast<Array&>(*this)(i); }

  T& operator()(int64 i, int64 j) {
    static_assert(Rank == 2);
    BRINOVA_ARRAY_CHECK(1, i, lo_[0], n_[0]);
    BRINOVA_ARRAY_CHECK(2, j, lo_[1], n_[1]);
    return data_[(i - lo_[0]) + n_[0] * (j - lo_[1])];
  }
  const T& operator()(int64 i, int64 j) const { return const_cast<Array&>(*this)(i, j); }

  T& operator()(int64 i, int64 j, int64 k) {
    static_assert(Rank == 3);
    BRINOVA_ARRAY_CHECK(1, i, lo_[0], n_[0]);
    BRINOVA_ARRAY_CHECK(2, j, lo_[1], n_[1]);
    BRINOVA_ARRAY_CHECK(3, k, lo_[2], n_[2]);
    return data_[(i - lo_[0]) + n_[0] * ((j - lo_[1]) + n_[1] * (k - lo_[2]))];
  }
  const T& operator()(int64 i, int64 j, int64 k) const { return const_cast<Array&>(*this)(i, j, k); }

  //! Every element set to one value (Fortran's whole-array assignment).
  void fill(const T& v) {
    for (int64 n = 0; n < size_; ++n) data_[n] = v;
  }

  //! Elements in storage (column-major) order.
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  T* begin() { return data_.get(); }
  T* end() { return data_.get() + size_; }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + size_; }

 private:
  void copyFrom(const Array& o) {
    allocated_ = o.allocated_;
    size_ = o.size_;
    for (int d = 0; d < Rank; ++d) { lo_[d] = o.lo_[d]; n_[d] = o.n_[d]; }
    data_.reset(size_ > 0 ? new T[size_] : nullptr);
    for (int64 n = 0; n < size_; ++n) data_[n] = o.data_[n];
  }

  std::unique_ptr<T[]> data_;
  bool allocated_ = false;
  int64 size_ = 0;
  int64 lo_[Rank] = {};
  int64 n_[Rank] = {};
};

template <typename T> using Array1 = Array<T, 1>;
template <typename T> using Array2 = Array<T, 2>;
template <typename T> using Array3 = Array<T, 3>;

//! For work arrays made once and reused: a is allocated to hold elements 1..n (at least one)
//! unless it holds as many already. It never shrinks, and what it keeps is not cleared.
template <typename T>
void ensureExtent(Array1<T>& a, int64 n) {
  if (!a.allocated() || a.extent() < n) a.allocate(n > 0 ? n : 1);
}

//! The same for an n x n array.
template <typename T>
void ensureSquare(Array2<T>& a, int64 n) {
  if (!a.allocated() || a.extent(1) < n || a.extent(2) < n) a.allocate(n > 0 ? n : 1, n > 0 ? n : 1);
}

//! A fixed-size 1-based array (a Fortran array with constant bounds lo:hi), always allocated.
template <typename T, int64 N, int64 Lo = 1>
struct FixedArray {
  T v[N > 0 ? N : 1] = {};
  T& operator()(int64 i) {
    BRINOVA_ARRAY_CHECK(1, i, Lo, N);
    return v[i - Lo];
  }
  const T& operator()(int64 i) const {
    BRINOVA_ARRAY_CHECK(1, i, Lo, N);
    return v[i - Lo];
  }
  static constexpr int64 size() { return N; }
  //! Elements Lo .. Lo+n-1, for routines that serve arrays of any size; n from 0 to N.
  std::span<const T> first(int64 n) const {
    BRINOVA_ARRAY_CHECK(1, n, 0, N + 1);
    return {v, static_cast<size_t>(n)};
  }
  T* begin() { return v; }
  T* end() { return v + N; }
  const T* begin() const { return v; }
  const T* end() const { return v + N; }
};
