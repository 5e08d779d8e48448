#pragma once
// The errors of the I++ DME protocol (§8): the predefined numbers with their
// default severity and text, and the error report an error line carries.
//
// Severity (F1): 0 info, 1 warning (neither interferes with pending
// commands), 2 error the client can repair, 3 error that needs the user,
// 9 fatal server error. From 2 on the server aborts what is pending and
// accepts only a few commands until ClearAllErrors (§6.2.5).

#include <span>
#include <string>
#include <string_view>

namespace kenvar::ipp {

// The predefined error numbers this system raises or reads by name.
namespace error {
inline constexpr int kBufferFull = 0;
inline constexpr int kIllegalTag = 1;
inline constexpr int kNoSpaceAtPos6 = 2;
inline constexpr int kTransactionAborted = 6;
inline constexpr int kIllegalCharacter = 7;
inline constexpr int kProtocolError = 8;
inline constexpr int kEmergencyStop = 500;
inline constexpr int kUnsupportedCommand = 501;
inline constexpr int kIncorrectArguments = 502;
inline constexpr int kArgumentOutOfRange = 504;
inline constexpr int kIllegalCommand = 507;
inline constexpr int kBadContext = 508;
inline constexpr int kBadArgument = 509;
inline constexpr int kBadProperty = 510;
inline constexpr int kErrorProcessingMethod = 511;
inline constexpr int kNoDaemonsAreActive = 512;
inline constexpr int kDaemonDoesNotExist = 513;
inline constexpr int kUseClearAllErrors = 514;
inline constexpr int kDaemonAlreadyExists = 515;
inline constexpr int kIllegalTouch = 1001;
inline constexpr int kSurfaceNotFound = 1006;
inline constexpr int kVectorHasNoNorm = 1010;
inline constexpr int kUnableToMove = 1011;
inline constexpr int kToolNotFound = 1502;
inline constexpr int kToolNotDefined = 1503;
inline constexpr int kMachineLimitEncountered = 2500;
}  // namespace error

struct ErrorDefinition {
  int number = 0;
  int severity = 0;
  std::string_view text;
};

// Every predefined error of §8.2, in number order.
std::span<const ErrorDefinition> ErrorDefinitions();
// The definition of `number`, or nullptr when the standard defines none.
const ErrorDefinition* FindErrorDefinition(int number);

// What an error line says: Error(F1 severity, F2 number, F3 method, Text).
struct ErrorReport {
  int severity = 0;
  int number = 0;
  std::string method;  // the method that reported it
  std::string text;
  friend bool operator==(const ErrorReport&, const ErrorReport&) = default;
};

// The report of error `number` raised by `method`, with the table's default
// severity and text (severity 2 and "Error" for a number it does not define).
ErrorReport MakeError(int number, std::string_view method);

// Whether an error of this severity aborts what is pending and needs
// ClearAllErrors before other commands run.
inline bool NeedsClearAllErrors(int severity) {
  return severity >= 2;
}

}  // namespace kenvar::ipp
