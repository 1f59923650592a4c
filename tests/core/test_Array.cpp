/*
 * Checks the array templates through their life cycle: allocation sets bounds and clears the
 * elements, indexing follows those bounds, and deallocation returns the array to its unallocated
 * state.
 */
#include "core/Array.hpp"

#include "support/TestSupport.hpp"

TEST(Array, OneBasedColumnMajor) {
  Array2<int64> a;
  EXPECT_FALSE(a.allocated());
  a.allocate(2, 3);
  ASSERT_TRUE(a.allocated());
  EXPECT_EQ(a.size(), 6);
  for (int64 j = 1; j <= 3; ++j)
    for (int64 i = 1; i <= 2; ++i) a(i, j) = 10 * i + j;
  // The first index varies fastest: a(1,1), a(2,1), a(1,2) lie next to each other.
  EXPECT_EQ(a.data()[0], 11);
  EXPECT_EQ(a.data()[1], 21);
  EXPECT_EQ(a.data()[2], 12);
  EXPECT_EQ(a.ubound(2), 3);
}

TEST(Array, NonPositiveExtentsGiveEmptyAllocatedArrays) {
  Array1<real16> z, n;
  z.allocate(0);
  n.allocate(-5);
  EXPECT_TRUE(z.allocated());
  EXPECT_TRUE(n.allocated());
  EXPECT_EQ(z.size(), 0);
  EXPECT_EQ(n.extent(1), 0);
  Array3<bool> c;
  c.allocate(4, 0, 2);
  EXPECT_EQ(c.size(), 0);
}

TEST(Array, ElementsStartClearedAndBoundsMayBeGiven) {
  Array1<real16> a;
  // Both bounds are inclusive, so 0 to 3 gives four elements.
  a.allocateBounds({0}, {3});
  EXPECT_EQ(a.lbound(), 0);
  EXPECT_EQ(a.size(), 4);
  for (real16 v : a) EXPECT_BIT_EQ(v, 0.0Q);
  a.deallocate();
  EXPECT_FALSE(a.allocated());
}

#ifndef NDEBUG
TEST(ArrayDeathTest, IndexOutsideBoundsIsCaughtInDebugBuilds) {
  Array1<int64> a;
  a.allocate(3);
  EXPECT_DEATH(a(4), "out of bounds");
  EXPECT_DEATH(a(0), "out of bounds");
}
#endif
