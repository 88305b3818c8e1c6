/*
 * Reads numbers from text, writes them as text, and narrows doubles to small integers and float
 * under range checks. Output takes one path: ToDecimal obtains rounded decimal digits, and
 * NumTextWith or RoundDecimal then works on those characters, so a half is judged on the decimal
 * digits and not on the binary value. Input has one parser, Val; IsNumeric and NumberIn first pass
 * the text through the stricter NumberForm. No state is kept between calls, and a value out of
 * range leaves as an Error, except where NumberIn turns it into an infinity.
 */
#include "platform/number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/error.h"

namespace qv {

namespace {

[[noreturn]] void Overflow() { throw Error(kErrOverflow); }

bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A magnitude as decimal digits: value = 0.digits x 10^pointPos, that is,
// pointPos digits stand before the point. No trailing zeros; zero is "0", 1.
struct Decimal {
  std::string digits;
  int pointPos = 1;
};

// Correctly rounded to `precision` significant digits.
Decimal ToDecimal(double magnitude, int precision) {
  Decimal d;
  if (magnitude == 0) {
    d.digits.assign(1, '0');
    return d;
  }
  char buf[64];
  // %e puts one digit before the point, so precision - 1 go after it. 64.5 at 15 digits prints as
  // 6.45000000000000e+01, which leaves digits "645" and exponent 1, hence pointPos 2.
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, magnitude);
  std::string_view text(buf);
  const auto ePos = text.find('e');
  for (char c : text.substr(0, ePos)) {
    if (IsDigit(c)) d.digits.push_back(c);
  }
  int exponent = 0;
  const auto expText = text.substr(ePos + 1);
  // from_chars takes a leading minus but rejects a plus, and %e prints a sign either way.
  const char* first = expText.data() + (expText.front() == '+' ? 1 : 0);
  std::from_chars(first, expText.data() + expText.size(), exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.pointPos = exponent + 1;
  return d;
}

std::string NumTextWith(double v, int precision) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  // Negative zero compares equal too, so it prints without a sign.
  if (v == 0) return "0";
  const Decimal d = ToDecimal(std::fabs(v), precision);
  const int exponent = d.pointPos - 1;
  const int size = static_cast<int>(d.digits.size());
  std::string out = v < 0 ? "-" : "";
  // 1.5E+16 has exponent 16, past 15 digits, and takes this branch; 0.0001 has exponent -4 and
  // pointPos -3, and stays plain as "0.", three zeros and "1".
  if (exponent >= precision || exponent < -4) {
    out += d.digits.front();
    if (size > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (d.pointPos <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-d.pointPos), '0') + d.digits;
  } else if (d.pointPos >= size) {
    out += d.digits + std::string(static_cast<std::size_t>(d.pointPos - size), '0');
  } else {
    out += d.digits.substr(0, static_cast<std::size_t>(d.pointPos)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.pointPos));
  }
  return out;
}

struct Rounded {
  bool negative = false;
  std::string whole;     // no leading zeros; empty for zero
  std::string fraction;  // exactly the requested decimals
};

// Rounds the decimal text of the value, half away from zero, to `decimals`.
Rounded RoundDecimal(double v, int precision, int decimals) {
  const Decimal d = ToDecimal(std::fabs(v), precision);
  // 2.675 at 2 decimals has digits "2675" and pointPos 1, so keep is 3: "267" stays, the next
  // digit 5 raises it to "268", and the split gives "2" and "68". The double itself lies just
  // below 2.675 and would round down.
  const int keep = d.pointPos + decimals;  // digits at or above the last kept place
  const int size = static_cast<int>(d.digits.size());
  std::string scaled;  // |v| x 10^decimals, rounded
  if (keep >= size) {
    scaled = d.digits + std::string(static_cast<std::size_t>(keep - size), '0');
  } else if (keep >= 0) {
    // keep may be 0: 0.007 at 2 decimals keeps nothing, but its 7 rounds up to the inserted '1',
    // giving ".01". With keep below 0 the value is under a tenth of the last place and scaled
    // stays empty.
    scaled = d.digits.substr(0, static_cast<std::size_t>(keep));
    if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
      int i = static_cast<int>(scaled.size()) - 1;
      // A run of nines turns to zeros and carries left: 9.995 at 2 decimals goes from "999" to
      // "000" and then "1000", which reads 10.00.
      while (i >= 0 && scaled[static_cast<std::size_t>(i)] == '9') {
        scaled[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i < 0) {
        scaled.insert(scaled.begin(), '1');
      } else {
        ++scaled[static_cast<std::size_t>(i)];
      }
    }
  }
  const auto nonZero = scaled.find_first_not_of('0');
  scaled = nonZero == std::string::npos ? std::string() : scaled.substr(nonZero);
  Rounded r;
  // Decided after rounding, so -0.001 at 2 decimals gives ".00" with no minus.
  r.negative = v < 0 && !scaled.empty();
  if (scaled.size() < static_cast<std::size_t>(decimals)) {
    scaled.insert(0, static_cast<std::size_t>(decimals) - scaled.size(), '0');
  }
  const auto split = scaled.size() - static_cast<std::size_t>(decimals);
  r.whole = scaled.substr(0, split);
  r.fraction = scaled.substr(split);
  return r;
}

std::string FormatWith(double value, std::string_view pattern, int precision) {
  if (!std::isfinite(value)) Overflow();
  if (!pattern.empty() && pattern.size() <= 4 && pattern.find_first_not_of('0') == std::string_view::npos) {
    const Rounded r = RoundDecimal(value, precision, 0);
    std::string digits = r.whole;
    if (digits.size() < pattern.size()) digits.insert(0, pattern.size() - digits.size(), '0');
    return (r.negative ? "-" : "") + digits;
  }
  int decimals = 0;
  if (pattern == "#.00") {
    decimals = 2;
  } else if (pattern == "###.0") {
    decimals = 1;
  } else {
    throw Error(kErrInvalidProcedureCall);
  }
  const Rounded r = RoundDecimal(value, precision, decimals);
  return (r.negative ? "-" : "") + r.whole + "." + r.fraction;
}

template <typename T>
T ConvertWhole(double v) {
  // The range is checked on the rounded value, before the cast, since casting an out-of-range
  // double is undefined. For CInt 32767.4 passes as 32767, while 32767.5 rounds to 32768 and
  // overflows.
  const double r = RoundHalfEven(v);
  // NaN fails both comparisons.
  if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
        r <= static_cast<double>(std::numeric_limits<T>::max()))) {
    Overflow();
  }
  return static_cast<T>(r);
}

}  // namespace

double Val(std::string_view s) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < s.size() && IsValBlank(s[i])) ++i;
  };
  skipBlanks();
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  std::string number;
  bool point = false;
  bool anyDigit = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (IsValBlank(c)) continue;
    if (IsDigit(c)) {
      number.push_back(c);
      anyDigit = true;
    } else if (c == '.' && !point) {
      number.push_back(c);
      point = true;
    } else {
      // Any other character ends the number without an error, a second point included: "1.2.3"
      // reads 1.2.
      break;
    }
  }
  if (!anyDigit) return 0;
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed);
  // from_chars reports both extremes with this one code and leaves value untouched, so the digits
  // before the point tell them apart.
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for a double reads as 0; too large is an overflow.
    const auto whole = number.substr(0, number.find('.'));
    if (whole.find_first_not_of('0') == std::string::npos) return 0;
    Overflow();
  }
  // Keeps "-0" from returning negative zero.
  if (value == 0) return 0;
  return negative ? -value : value;
}

namespace {

// Blanks around, optional sign, digits with at most one point: the text without its
// blanks, or nothing.
std::optional<std::string_view> NumberForm(std::string_view s) {
  // Stricter than Val: only spaces are trimmed, and a blank between digits or a tab is refused.
  // The result is a view into the caller's text.
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  bool anyDigit = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      anyDigit = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  return s;
}

}  // namespace

bool IsNumeric(std::string_view s) {
  const std::optional<std::string_view> number = NumberForm(s);
  if (!number) return false;
  // A number past the double range cannot be used as one: every check that asks
  // this question goes on to read the value.
  try {
    Val(*number);
  } catch (const Error&) {
    return false;
  }
  return true;
}

std::optional<double> NumberIn(std::string_view s) {
  const std::optional<std::string_view> number = NumberForm(s);
  if (!number) return std::nullopt;
  try {
    return Val(*number);
  } catch (const Error&) {
    const double past = std::numeric_limits<double>::infinity();
    return number->front() == '-' ? -past : past;
  }
}

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double below = std::floor(v);
  const double rest = v - below;  // exact
  // 2.5 has floor 2, which is even, and gives 2; 3.5 gives 4; -2.5 has floor -3, which is odd, and
  // gives -2.
  if (rest > 0.5) return below + 1;
  if (rest < 0.5) return below;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::int16_t CInt(double v) { return ConvertWhole<std::int16_t>(v); }
std::int32_t CLng(double v) { return ConvertWhole<std::int32_t>(v); }
std::uint8_t CByte(double v) { return ConvertWhole<std::uint8_t>(v); }

double Fix(double v) { return std::trunc(v); }
double Int(double v) { return std::floor(v); }

float CSng(double v) {
  // Halfway between the largest float and 2^128 already rounds to infinity.
  static const double kLimit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
  if (std::isnan(v) || std::fabs(v) >= kLimit) Overflow();
  return static_cast<float>(v);
}

std::string NumText(double v) { return NumTextWith(v, 15); }
// Widened, the float 0.1 is 0.100000001490116 at 15 digits; 7 digits bring back "0.1".
std::string NumText(float v) { return NumTextWith(static_cast<double>(v), 7); }

std::string Format(double value, std::string_view pattern) { return FormatWith(value, pattern, 15); }
std::string Format(float value, std::string_view pattern) {
  return FormatWith(static_cast<double>(value), pattern, 7);
}

}  // namespace qv
