#pragma once
// The classic variant as the program uses it: Empty until first assigned, then
// a number or a text, remembering which.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace qv {

class Variant {
 public:
  Variant() = default;
  Variant(int v) : value_(static_cast<double>(v)) {}
  Variant(long v) : value_(static_cast<double>(v)) {}
  Variant(double v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}

  bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
  bool isNumber() const { return std::holds_alternative<double>(value_); }
  bool isText() const { return std::holds_alternative<std::string>(value_); }

  // Empty reads 0; a text reads as the number it holds when it is numeric once
  // trimmed, else nullopt. Never throws.
  std::optional<double> number() const;
  // Empty gives "", a number its number text (no leading blank).
  std::string text() const;
  // True only when number() has a value equal to v.
  bool equals(double v) const;

 private:
  std::variant<std::monostate, double, std::string> value_;
};

}  // namespace qv
