#pragma once
// The classic string functions on 8-bit Windows-1252 text: one byte, one character.
// Positions are 1-based; an argument out of range raises Error(kErrInvalidProcedureCall).
#include <string>
#include <string_view>

namespace qv {

// Blanks (0x20) only: tabs and other white space are kept.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Start past the end gives ""; a length past the end gives the rest.
std::string Mid(std::string_view s, long start);
std::string Mid(std::string_view s, long start, long length);
// A count past the length gives the whole text.
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);

// 1-based position of needle, or 0. Case-sensitive. An empty haystack gives 0;
// otherwise an empty needle gives start when start <= Len(hay) + 1, else 0.
long InStr(std::string_view hay, std::string_view needle);
long InStr(long start, std::string_view hay, std::string_view needle);

// Windows-1252 letters included (accented letters, S/Z/OE with caron, Y diaeresis).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

long Len(std::string_view s);
std::string Space(long n);
std::string StringOf(long n, char c);
// Code 0..255.
std::string Chr(int code);
// Code of the first character, 0..255.
int Asc(std::string_view s);

}  // namespace qv
