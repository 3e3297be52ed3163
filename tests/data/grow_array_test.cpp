/*
 * Exercises a growable array of fixed-size elements: growth, popping, appending rows, refusing a
 * wrong element size, and moving. The element size given to the constructor decides which calls
 * apply, the 4-byte ones or the 24-byte ones. The tests read count, capacity and data directly, so
 * those fields are part of what callers rely on.
 */
#include "data/grow_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace grow_array_test {

TEST(GrowArray, GrowsTo64ThenDoublesAndKeepsItsElements) {
  CGrowArray array(4);
  EXPECT_EQ(array.capacity, 0);
  EXPECT_EQ(array.data, nullptr);
  for (uint32_t i = 0; i < 300; ++i) {
    EXPECT_EQ(array.PushBack4(i * 7), i * 7);
    // i is the index before the push, so growth shows on the element that no longer fits: i = 64
    // is the 65th and gives 128.
    const int32_t expected = i < 64 ? 64 : i < 128 ? 128 : i < 256 ? 256 : 512;
    ASSERT_EQ(array.capacity, expected) << i;
  }
  EXPECT_EQ(array.capacity, 512);
  ASSERT_EQ(array.count, 300u);
  for (uint32_t i = 0; i < 300; ++i) {
    uint32_t value;
    std::memcpy(&value, array.At(i), 4);
    ASSERT_EQ(value, i * 7);
  }
  array.Reset();
  EXPECT_EQ(array.count, 0u);
  EXPECT_EQ(array.capacity, 0);
  EXPECT_EQ(array.elementSize, 4);
}

TEST(GrowArray, BackAndPopBackGiveTheLastValueOr0) {
  CGrowArray array(4);
  EXPECT_EQ(array.Back4(), 0u);
  EXPECT_EQ(array.PopBack4(), 0u);
  EXPECT_EQ(array.count, 0u);
  array.PushBack4(5);
  array.PushBack4(9);
  EXPECT_EQ(array.Back4(), 9u);
  EXPECT_EQ(array.PopBack4(), 9u);
  EXPECT_EQ(array.PopBack4(), 5u);
  // A result of 0 can mean an empty array or a stored 0; count tells them apart.
  EXPECT_EQ(array.PopBack4(), 0u);
  EXPECT_EQ(array.count, 0u);

  CGrowArray rows(24);
  // The leading 1 makes a pop that took the row's first bytes return something other than 0.
  const unsigned char row[24] = {1};
  rows.PushBack24(row);
  EXPECT_EQ(rows.PopBack4(), 0u);  // not an array of 4-byte values
  EXPECT_EQ(rows.count, 1u);
}

TEST(GrowArray, AppendsRowsOf24BytesAndRefusesAMismatchedSize) {
  CGrowArray rows(24);
  unsigned char row[24];
  for (int i = 0; i < 24; ++i) row[i] = static_cast<unsigned char>(i);
  rows.PushBack24(row);
  // Changing the buffer between pushes shows that the array copied it: row 0 still starts with 0.
  row[0] = 99;
  rows.PushBack24(row);
  ASSERT_EQ(rows.count, 2u);
  EXPECT_EQ(static_cast<unsigned char*>(rows.At(0))[0], 0);
  EXPECT_EQ(static_cast<unsigned char*>(rows.At(1))[0], 99);
  EXPECT_EQ(static_cast<unsigned char*>(rows.At(1))[23], 23);

  testing::internal::CaptureStderr();
  rows.PushBack4(5);
  const std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rows.count, 2u);
  EXPECT_NE(trace.find("VT: CGrowArray of 24-byte elements refused a 4-byte element"), std::string::npos);
}

TEST(GrowArray, MovingHandsOverTheBlock) {
  CGrowArray source(4);
  source.PushBack4(42);
  CGrowArray target = std::move(source);
  EXPECT_EQ(source.data, nullptr);
  EXPECT_EQ(source.count, 0u);
  ASSERT_EQ(target.count, 1u);
  uint32_t value;
  std::memcpy(&value, target.At(0), 4);
  EXPECT_EQ(value, 42u);
}

}  // namespace grow_array_test
