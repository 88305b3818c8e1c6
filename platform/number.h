#pragma once
// The classic number functions: reading numbers from text, the rounding
// conversions into the fixed-width kinds, and number text.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The number a text starts with: blanks, tabs and line feeds are skipped anywhere
// ("1 2" reads 12), then an optional sign, digits with at most one point. No
// exponent, no &H. A text without a number reads 0. More than the double range
// raises Error(kErrOverflow).
double Val(std::string_view s);

// Blanks around, optional sign, digits with an optional fraction ("5.", ".5").
// Empty or blank-only text is not a number, nor is one past the double range
// (which Val would refuse).
bool IsNumeric(std::string_view s);

// The number of a text in IsNumeric's form, however many digits it has: one past
// the double range reads as an infinity of its sign (where IsNumeric says no and Val
// overflows). Nothing for a text that is no number.
std::optional<double> NumberIn(std::string_view s);

// Round to the nearest whole number, an exact half to the even one; outside the
// kind's range (or NaN) raises Error(kErrOverflow).
double RoundHalfEven(double v);
std::int16_t CInt(double v);
std::int32_t CLng(double v);
std::uint8_t CByte(double v);

// Toward zero, and toward minus infinity.
double Fix(double v);
double Int(double v);

// Nearest float; beyond the float range (or NaN) raises Error(kErrOverflow).
float CSng(double v);

// Shortest number text, no leading blank: "64", "64.5", "0.4", "-0.4", "0".
// The overload picks the precision: double keeps at most 15 significant digits,
// float (a Single) 7, so a Single must be passed as float to print as one.
// Plain digits up to 15 (double) or 7 (float) digits before the point, beyond
// that the exponent form "1.5E+16"; tiny values below 1E-4 also use it ("1E-05").
std::string NumText(double v);
std::string NumText(float v);
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string NumText(T v) {
  if constexpr (std::signed_integral<T>) {
    return std::to_string(static_cast<long long>(v));
  } else {
    return std::to_string(static_cast<unsigned long long>(v));
  }
}

// The classic Format for the patterns "0", "00", "000", "0000" (whole number,
// leading zeros up to the pattern's width: -5 gives "-005"), "#.00" and "###.0"
// (no digit before the point below 1: ".30", ".0"). Halves round away from zero,
// on the decimal value (15 significant digits for a double, 7 for a float).
// Any other pattern raises Error(kErrInvalidProcedureCall).
std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string Format(T value, std::string_view pattern) {
  return Format(static_cast<double>(value), pattern);
}

}  // namespace qv
