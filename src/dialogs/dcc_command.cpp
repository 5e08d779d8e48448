/*
 * Turns the dialog's box texts into a machine command text and a record type. CanInsert decides
 * per type which boxes must or may hold numbers, and BuildDccCommand repeats that check before
 * choosing the command form. Box values are read through EntryValue, so a regional separator is
 * accepted. They are written back through FormatTrimmed, in the caller's linear format or, for I,
 * J and K, the fixed direction format. A touch reads X, Y and Z, and a drive adds W. A drive with
 * touch writes all six positions and directions in a fixed order.
 */
#include "dialogs/dcc_command.h"

#include <cmath>
#include <span>

#include "platform/number_format.h"
#include "platform/number_text.h"

namespace kenvar::dialogs {
namespace {

// The boxes each command type reads; W takes part only in a drive.
constexpr std::array<DccAxis, 3> kPosition = {kAxisX, kAxisY, kAxisZ};
constexpr std::array<DccAxis, 4> kPositionAndTable = {kAxisX, kAxisY, kAxisZ, kAxisW};
constexpr std::array<DccAxis, 3> kDirection = {kAxisI, kAxisJ, kAxisK};

bool IsEmpty(const DccEntries& entries, DccAxis axis) {
  return entries.text[axis].empty();
}

// An empty box gives no value, so it never counts as holding a number.
bool HoldsNumber(const DccEntries& entries, DccAxis axis) {
  return EntryValue(entries.text[axis]).has_value();
}

// No box of `axes` holds a text that is not a number.
bool AllValid(const DccEntries& entries, std::span<const DccAxis> axes) {
  for (DccAxis axis : axes) {
    if (!IsEmpty(entries, axis) && !HoldsNumber(entries, axis)) return false;
  }
  return true;
}

bool AnyNumber(const DccEntries& entries, std::span<const DccAxis> axes) {
  for (DccAxis axis : axes) {
    if (HoldsNumber(entries, axis)) return true;
  }
  return false;
}

bool AllNumbers(const DccEntries& entries, std::span<const DccAxis> axes) {
  for (DccAxis axis : axes) {
    if (!HoldsNumber(entries, axis)) return false;
  }
  return true;
}

// This is a sum of absolute values, not a Euclidean length. It is only compared with zero, so any
// nonzero I, J or K is enough: I 0, J -0.5, K 0 gives 0.5. A box without a number counts as 0.
double DirectionLength(const DccEntries& entries) {
  double sum = 0;
  for (DccAxis axis : kDirection) sum += std::fabs(EntryValue(entries.text[axis]).value_or(0));
  return sum;
}

std::span<const DccAxis> AxesOf(DccType type) {
  return type == DccType::kDrive ? std::span<const DccAxis>(kPositionAndTable)
                                 : std::span<const DccAxis>(kPosition);
}

// An empty or non-numeric box is written as 0. Only the direction boxes of a drive with touch can
// get here that way, because CanInsert demands numbers in X, Y and Z and AxisList skips empty
// boxes.
std::string NumberText(const DccEntries& entries, DccAxis axis, std::string_view format) {
  return platform::FormatTrimmed(EntryValue(entries.text[axis]).value_or(0), format);
}

// "X10,ZI-2.5": the given boxes of `axes`, in order.
std::string AxisList(const DccEntries& entries, std::span<const DccAxis> axes,
                     std::string_view format) {
  std::string list;
  for (DccAxis axis : axes) {
    if (IsEmpty(entries, axis)) continue;
    if (!list.empty()) list += ',';
    list += kDccAxisLetters[axis];
    // `incremental` has only four entries. AxisList is only given the X, Y, Z, W sets, so this
    // never reads past W.
    if (entries.incremental[axis]) list += 'I';
    list += NumberText(entries, axis, format);
  }
  return list;
}

std::string DriveWithTouchText(const DccEntries& entries, std::string_view linear_format) {
  std::string text = "VT ";
  for (DccAxis axis : kPosition) text += NumberText(entries, axis, linear_format) + ",";
  for (DccAxis axis : kDirection) text += NumberText(entries, axis, kDirectionFormat) + ",";
  return text + "NV";
}

}  // namespace

std::optional<double> EntryValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return platform::ParseRegionalNumber(text);
}

bool CanInsert(const DccEntries& entries) {
  switch (entries.type) {
    case DccType::kTouch:
    case DccType::kDrive:
      // Every box the type reads must be empty or numeric, and at least one must be numeric. X
      // "10", Y "", Z "-" fails, because "-" is not a number.
      return AllValid(entries, AxesOf(entries.type)) && AnyNumber(entries, AxesOf(entries.type));
    case DccType::kDriveWithTouch:
      // Positions are mandatory here, while empty direction boxes count as zero. The three
      // directions together must not all be zero.
      return AllNumbers(entries, kPosition) && AllValid(entries, kDirection) &&
             DirectionLength(entries) > 0;
    case DccType::kNone:
      break;
  }
  return false;
}

std::optional<DccCommand> BuildDccCommand(const DccEntries& entries,
                                          std::string_view linear_format) {
  // The same check that enables Insert, so entries that leave Insert disabled never produce a
  // command.
  if (!CanInsert(entries)) return std::nullopt;
  switch (entries.type) {
    case DccType::kTouch:
      return DccCommand{"SU INTERNAL," + AxisList(entries, kPosition, linear_format),
                        host::kRecordTypePoint};
    case DccType::kDrive:
      return DccCommand{std::string(entries.wait_move ? "WM " : "AM ") +
                            AxisList(entries, kPositionAndTable, linear_format),
                        host::kRecordTypeMove};
    case DccType::kDriveWithTouch:
      return DccCommand{DriveWithTouchText(entries, linear_format), host::kRecordTypePoint};
    case DccType::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace kenvar::dialogs
