/*
 * Turns runtime error numbers into their message texts and builds the exception that carries both,
 * so a handler can branch on the number and show the text.
 */
#include "platform/error.h"

namespace qv {

std::string errorDescription(int number) {
  switch (number) {
    case kErrInvalidProcedureCall: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrTypeMismatch: return "Type mismatch";
    case kErrBadFileNameOrNumber: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrBadFileMode: return "Bad file mode";
    case kErrFileAlreadyOpen: return "File already open";
    case kErrInputPastEnd: return "Input past end of file";
    case kErrTooManyFiles: return "Too many files";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    case kErrInvalidPropertyValue: return "Invalid property value";
    case kErrInvalidPropertyArrayIndex: return "Invalid property array index";
    case kErrInvalidPortNumber: return "Invalid Port Number";
    case kErrPortAlreadyOpen: return "Port already open";
    case kErrPortNotOpen: return "Operation valid only when the port is open";
    case kErrNotARecipeFile: return "The file is not a recipe file";
    // A number without a case above still gets a text: Error(9) is built normally, keeps 9 as its
    // number and carries this sentence.
    default: return "Application-defined or object-defined error";
  }
}

Error::Error(int number) : Error(number, errorDescription(number)) {}

// The description goes in as given, unchecked against the number's standard text; what() and
// description() then read the same.
Error::Error(int number, const std::string& description)
    : std::runtime_error(description), number_(number), description_(description) {}

}  // namespace qv
