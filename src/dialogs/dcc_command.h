#pragma once
// The machine command the insert-DCC-command dialog builds from its entries:
// a touch ("SU INTERNAL,X10,ZI-2.5"), a drive ("AM ..." or, with Wait Move,
// "WM ...") or a drive with touch ("VT x,y,z,i,j,k,NV"), and the record type
// it goes into the command list with. Numbers are written as command number
// text: the box's value in the given format, "." as separator, trailing
// zeros of the decimals dropped.
//
// A box counts only when it holds a number: a lone "-" or "." is not one, so
// it never reaches a command ("AM X-"); while any box the type uses holds
// such a text, nothing can be inserted.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/feature_library.h"

namespace kenvar::dialogs {

enum class DccType { kNone = -1, kTouch = 0, kDrive = 1, kDriveWithTouch = 2 };

// The entry boxes, top to bottom; the first four have an Incremental box.
enum DccAxis { kAxisX, kAxisY, kAxisZ, kAxisW, kAxisI, kAxisJ, kAxisK };
inline constexpr int kDccAxisCount = 7;
inline constexpr int kDccIncrementalAxes = 4;
inline constexpr std::array<const char*, kDccAxisCount> kDccAxisLetters = {"X", "Y", "Z", "W",
                                                                           "I", "J", "K"};

// The format of the direction boxes I, J, K.
inline constexpr std::string_view kDirectionFormat = "0.000000";

struct DccEntries {
  DccType type = DccType::kNone;
  std::array<std::string, kDccAxisCount> text;  // as the boxes show them
  std::array<bool, kDccIncrementalAxes> incremental{};
  bool wait_move = false;  // Wait Move enabled and checked
};

struct DccCommand {
  std::string text;
  int record_type = 0;
  friend bool operator==(const DccCommand&, const DccCommand&) = default;
};

// The value of a box as the operator typed it (regional separator or "."):
// nothing for an empty box or a text that is not a number.
std::optional<double> EntryValue(std::string_view text);

// Whether Insert may be pressed for these entries.
bool CanInsert(const DccEntries& entries);

// The command for the entries, or nothing when Insert may not be pressed.
std::optional<DccCommand> BuildDccCommand(const DccEntries& entries,
                                          std::string_view linear_format);

}  // namespace kenvar::dialogs
