/*
 * Checks that a BindingValue carries its kind with it and, for a reference, the type of its
 * target, so that asking for the wrong one gives null or the caller's fallback and not a
 * reinterpreted value.
 */
#include "screens/binding_value.h"

#include <gtest/gtest.h>

#include "gui/gui_object.h"
#include "world/hex_cell.h"

namespace binding_value_test {

// A number is never taken for a reference, however large: the kind travels with the value.
TEST(BindingValue, NumbersAndReferencesKeepTheirKind) {
  const BindingValue large = BindingValue::Number(0x7FFF0000);
  EXPECT_TRUE(large.IsNumber());
  // The fallback -1 would show up here if the number had been taken for a reference.
  EXPECT_EQ(large.NumberOr(-1), 0x7FFF0000);
  EXPECT_EQ(large.As<Cobjects>(), nullptr);

  Cobjects object;
  HexCell cell{};
  const BindingValue toObject = BindingValue::Reference(&object);
  EXPECT_TRUE(toObject.IsReference());
  EXPECT_EQ(toObject.As<Cobjects>(), &object);
  EXPECT_EQ(toObject.As<HexCell>(), nullptr) << "a reference of another type is none";
  EXPECT_EQ(toObject.NumberOr(-1), -1);
  EXPECT_EQ(BindingValue::Reference(&cell).As<HexCell>(), &cell);
  EXPECT_TRUE(BindingValue::Reference<Cobjects>(nullptr).IsNumber()) << "no object: the number 0";
  EXPECT_EQ(BindingValue(), BindingValue::Number(0));
}

}  // namespace binding_value_test
