/*
 * Turns an error number into a ReadError that carries the calling routine's name and a fixed
 * description. It also converts one file field to a number and throws the matching error when the
 * conversion fails.
 */
#include "pointfiles/file_errors.h"

namespace kenvar::pointfiles {

namespace {

// Numbers without a case of their own get the generic application-defined text. This includes any
// value outside FileErrorNumber.
const char* Describe(long number) {
  switch (number) {
    case kErrOverflow:
      return "Overflow";
    case kErrOutOfMemory:
      return "Out of memory";
    case kErrSubscript:
      return "Subscript out of range";
    case kErrTypeMismatch:
      return "Type mismatch";
    case kErrFileNotFound:
      return "File not found";
    case kErrDeviceIO:
      return "Device I/O error";
    case kErrInputPastEnd:
      return "Input past end of file";
    case kErrPermissionDenied:
      return "Permission denied";
    case kErrPathFileAccess:
      return "Path/File access error";
    case kErrPathNotFound:
      return "Path not found";
    default:
      return "Application-defined or object-defined error";
  }
}

}  // namespace

ReadError FileError(long number, const std::string& routine) {
  return ReadError(Error(number, routine, Describe(number)));
}

ReadError NumberError(NumberStatus status, const std::string& routine) {
  // Only kOverflow maps to error 6; any other status maps to 13, the type mismatch.
  return FileError(status == NumberStatus::kOverflow ? kErrOverflow : kErrTypeMismatch, routine);
}

double FieldValue(std::string_view field, const std::string& routine) {
  double value = 0;
  const NumberStatus status = ParseFileNumber(field, value);
  // ParseFileNumber writes value only on kOk, so a failed field throws instead of returning the 0
  // set above.
  if (status != NumberStatus::kOk) throw NumberError(status, routine);
  return value;
}

}  // namespace kenvar::pointfiles
