#pragma once
// host::Value: the loosely typed value the host hands over where its members
// answer "a value or Null" (MachineProperty, monitor event lists). Conversions
// follow the host's own rules: Null is false and empty, "True"/"False" and
// numbers convert to booleans, numbers print with "." whatever the locale.

#include <string>
#include <variant>

namespace kenvar::host {

class Value {
 public:
  Value() = default;  // Null
  Value(bool value) : data_(value) {}
  Value(int value) : data_(static_cast<long>(value)) {}
  Value(long value) : data_(value) {}
  Value(double value) : data_(value) {}
  Value(std::string value) : data_(std::move(value)) {}
  Value(const char* value) : data_(std::string(value)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
  bool IsText() const { return std::holds_alternative<std::string>(data_); }

  // False for Null, 0, "", "False" and text that is not a number; true for
  // "True" (any case) and non-zero numbers.
  bool AsBool() const;
  // Null gives "", booleans "True"/"False", numbers their plain text.
  std::string AsText() const;
  // Null, "" and text that is not a number give 0.
  double AsDouble() const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, bool, long, double, std::string> data_;
};

}  // namespace kenvar::host
