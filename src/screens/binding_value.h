#pragma once
// A value a screen binds to: a number, or a reference to a live object of this program (a GUI
// object, a screen, a hex cell, a unit, a news item). The screens' 32-bit words that held either
// (object values, binding slot values, a screen's open parameter, a HUD screen's hex) told them
// apart by size ("above 65,535 it is a pointer"); here the kind travels with the value. A number
// read from a file or received from a peer is only ever a number: no reference is made from one,
// and a number of any size or sign (an empty list row's -1) stays a number.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

class CHap;
class CNewsList;
class CResearchList;
class CUnitList;
class Cobjects;
struct HexCell;

class BindingValue {
 public:
  BindingValue() = default;
  // Numbers: from files, peers and the screens' own arithmetic.
  static BindingValue Number(int32_t number) { return BindingValue(number); }
  // References to objects that outlive the binding (screens and their objects, the world's cells,
  // units, which stay allocated once made, news items, which the interface forgets before they are
  // freed, a region's research and build items, and texts that live as long, such as the tooltip's).
  template <typename Object>
  static BindingValue Reference(Object* object) {
    return object != nullptr ? BindingValue(object) : BindingValue();
  }

  bool IsNumber() const { return std::holds_alternative<int32_t>(value_); }
  bool IsReference() const { return !IsNumber(); }
  // The number, or `fallback` for a reference.
  int32_t NumberOr(int32_t fallback) const {
    const int32_t* number = std::get_if<int32_t>(&value_);
    return number != nullptr ? *number : fallback;
  }
  // The referenced object when it is of that type, else null.
  template <typename Object>
  Object* As() const {
    Object* const* object = std::get_if<Object*>(&value_);
    return object != nullptr ? *object : nullptr;
  }
  bool operator==(const BindingValue&) const = default;
  // For unordered containers keyed by values.
  struct Hash {
    size_t operator()(const BindingValue& value) const { return std::hash<Value>{}(value.value_); }
  };

 private:
  using Value =
      std::variant<int32_t, Cobjects*, CHap*, HexCell*, CUnitList*, CNewsList*, CResearchList*, const std::string*>;
  template <typename Stored>
  explicit BindingValue(Stored stored) : value_(stored) {}

  Value value_{int32_t{0}};
};
