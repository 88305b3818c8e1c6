/*
 * Reads the held value as a number or as text, converting on each call and leaving the stored kind
 * unchanged.
 */
#include "platform/variant.h"

#include "platform/error.h"
#include "platform/number.h"
#include "platform/text.h"

namespace qv {

std::optional<double> Variant::number() const {
  if (isEmpty()) return 0.0;
  if (const double* v = std::get_if<double>(&value_)) return *v;
  const std::string trimmed = Trim(std::get<std::string>(value_));
  if (!IsNumeric(trimmed)) return std::nullopt;
  // An Error from Val becomes nullopt here, so equals answers false for such a text instead of
  // throwing.
  try {
    return Val(trimmed);
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::string Variant::text() const {
  if (isEmpty()) return std::string();
  if (const double* v = std::get_if<double>(&value_)) return NumText(*v);
  return std::get<std::string>(value_);
}

bool Variant::equals(double v) const {
  const auto n = number();
  return n.has_value() && *n == v;
}

}  // namespace qv
