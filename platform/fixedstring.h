#pragma once
// The classic fixed-length text (String * N): always exactly N characters.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

template <typename T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

template <std::size_t N>
class FixedString {
 public:
  // Starts as N NUL characters, not blanks.
  FixedString() : text_(N, '\0') {}
  template <TextLike T>
  FixedString(const T& s) : text_(N, '\0') {  // NOLINT: converts like the classic assignment
    assign(s);
  }

  // Shorter text is padded with blanks, longer text is cut to its first N characters.
  template <TextLike T>
  FixedString& operator=(const T& s) {
    assign(s);
    return *this;
  }
  FixedString& operator=(char c) {
    assign(std::string_view(&c, 1));
    return *this;
  }

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }
  operator std::string_view() const { return text_; }

  static constexpr std::size_t size() { return N; }

  bool operator==(const FixedString&) const = default;
  template <TextLike T>
  bool operator==(const T& s) const {
    return text_ == std::string_view(s);
  }

 private:
  // Built aside and swapped in: `s` may be a view of this very text.
  void assign(std::string_view s) {
    std::string next(N, ' ');
    std::copy_n(s.data(), std::min(s.size(), N), next.begin());
    text_.swap(next);
  }

  std::string text_;
};

}  // namespace qv
