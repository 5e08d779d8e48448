#pragma once
// The numbered errors a point file read can end with. Numbers and wording
// follow the legacy file runtime, so an operator's message reads as before
// ("53 - File not found").

#include <string>
#include <utility>

#include "platform/error.h"
#include "pointfiles/file_number.h"

namespace kenvar::pointfiles {

// An error a reader raised about its file (as opposed to one that came out
// of an event handler run while the file was read).
class ReadError : public Error {
 public:
  explicit ReadError(Error error) : Error(std::move(error)) {}
};

enum FileErrorNumber : long {
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrSubscript = 9,
  kErrTypeMismatch = 13,
  kErrFileNotFound = 53,
  kErrDeviceIO = 57,
  kErrInputPastEnd = 62,
  kErrPermissionDenied = 70,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
};

// The error `number` raised by `routine`, with its standard description.
ReadError FileError(long number, const std::string& routine);

// The error for a value that did not convert (type mismatch or overflow).
ReadError NumberError(NumberStatus status, const std::string& routine);

// Converts a file field or raises the number error of `routine`.
double FieldValue(std::string_view field, const std::string& routine);

}  // namespace kenvar::pointfiles
