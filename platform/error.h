#pragma once
// Runtime errors of the program's own runtime: one type, carrying the classic
// error number so that handlers can tell "file not found" from "path not found".
#include <stdexcept>
#include <string>

namespace qv {

enum ErrorNumber : int {
  kErrInvalidProcedureCall = 5,
  kErrOverflow = 6,
  kErrTypeMismatch = 13,
  kErrBadFileNameOrNumber = 52,
  kErrFileNotFound = 53,
  kErrBadFileMode = 54,
  kErrFileAlreadyOpen = 55,
  kErrInputPastEnd = 62,
  kErrTooManyFiles = 67,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrInvalidPropertyValue = 380,
  kErrInvalidPropertyArrayIndex = 381,
  kErrInvalidPortNumber = 8002,
  kErrPortAlreadyOpen = 8005,
  kErrPortNotOpen = 8018,
  // Not a classic number: a file read back that does not have the expected layout.
  kErrNotARecipeFile = 30001,
};

// The classic description for a number ("File not found", "Overflow", ...).
std::string errorDescription(int number);

class Error : public std::runtime_error {
 public:
  explicit Error(int number);
  Error(int number, const std::string& description);
  int number() const noexcept { return number_; }
  const std::string& description() const noexcept { return description_; }

 private:
  int number_;
  std::string description_;
};

}  // namespace qv
