// The command texts of the insert-DCC-command dialog: which entries may be
// inserted and what each type of command reads.
#include "dialogs/dcc_command.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/number_locale.h"

namespace kenvar::dialogs {
namespace {

// One box of the dialog as a case fills it: the axis, the text typed into it and the state of its
// incremental check box, which is off unless a case sets it.
struct Entry {
  DccAxis axis;
  std::string text;
  bool incremental = false;
};

// Builds the dialog's entries from a type and a list of boxes; axes not listed keep whatever
// DccEntries starts with, and a later box for the same axis overwrites an earlier one.
DccEntries Make(DccType type, std::initializer_list<Entry> boxes, bool wait_move = false) {
  DccEntries entries;
  entries.type = type;
  entries.wait_move = wait_move;
  for (const Entry& box : boxes) {
    entries.text[box.axis] = box.text;
    // Only axes whose index is below kDccIncrementalAxes get an incremental flag, so a `true`
    // given for any other axis is dropped here rather than written.
    if (box.axis < kDccIncrementalAxes) entries.incremental[box.axis] = box.incremental;
  }
  return entries;
}

// One row of the table: the name becomes the test's name, and linear_format sets the rounding
// (with "0.000", 1.23456 becomes 1.235). The record type is checked only when a text is expected.
struct CommandCase {
  const char* name;
  DccEntries entries;
  std::string linear_format;
  std::string text;  // "" when Insert stays disabled
  int record_type = 0;
};

class CommandTexts : public ::testing::TestWithParam<CommandCase> {};

// CanInsert and BuildDccCommand must agree: Insert is enabled exactly when a command text comes
// out.
TEST_P(CommandTexts, BuildTheCommandOrRefuse) {
  const CommandCase& c = GetParam();
  const auto command = BuildDccCommand(c.entries, c.linear_format);
  EXPECT_EQ(CanInsert(c.entries), !c.text.empty());
  if (c.text.empty()) {
    // The streamed message is evaluated only when the check fails, and then a command exists, so
    // the dereference prints the text that should not have been built.
    EXPECT_FALSE(command.has_value()) << command->text;
  } else {
    // ASSERT stops the test before an empty optional could be dereferenced below.
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(c.text, command->text);
    EXPECT_EQ(c.record_type, command->record_type);
  }
}

constexpr DccType kTouch = DccType::kTouch;
constexpr DccType kDrive = DccType::kDrive;
// Drive-with-touch builds the "VT" command, which takes a position and a direction instead of axis
// letters.
constexpr DccType kVector = DccType::kDriveWithTouch;

// Traced cases: "-2.5000" comes out as "Z-2.5", with the trailing zeros dropped. Touch ignores W.
// Drive uses "WM" with Wait Move and "AM" without it. Drive-with-touch ignores incremental, prints
// 0.7071068 as 0.707107 and an empty K as 0, and it refuses a zero direction, "-0" included. A
// lone "-" or "." refuses the whole command, even when another box holds a number.
const CommandCase kCommandCases[] = {
    CommandCase{"NoTypeChosen", Make(DccType::kNone, {{kAxisX, "10"}}), "0.0000", ""},
    CommandCase{"TouchAbsoluteAndIncremental",
                Make(kTouch, {{kAxisX, "10"}, {kAxisZ, "-2.5", true}}), "0.0000",
                "SU INTERNAL,X10,ZI-2.5", host::kRecordTypePoint},
    CommandCase{"TouchOnlyZ", Make(kTouch, {{kAxisZ, "-2.5000"}}), "0.0000", "SU INTERNAL,Z-2.5",
                host::kRecordTypePoint},
    CommandCase{"TouchIgnoresW", Make(kTouch, {{kAxisY, "3"}, {kAxisW, "90"}}), "0.0000",
                "SU INTERNAL,Y3", host::kRecordTypePoint},
    CommandCase{"TouchWithoutAxes", Make(kTouch, {}), "0.0000", ""},
    CommandCase{"DriveWithWaitMove", Make(kDrive, {{kAxisX, "120.5"}, {kAxisW, "90"}}, true),
                "0.0000", "WM X120.5,W90", host::kRecordTypeMove},
    CommandCase{"DriveWithoutWaitMove", Make(kDrive, {{kAxisY, "-0.05"}, {kAxisZ, "7", true}}),
                "0.0000", "AM Y-0.05,ZI7", host::kRecordTypeMove},
    CommandCase{"DriveOnlyW", Make(kDrive, {{kAxisW, "45", true}}, true), "0.0000", "WM WI45",
                host::kRecordTypeMove},
    CommandCase{"DriveRoundsToTheFormat", Make(kDrive, {{kAxisX, "1.23456"}}), "0.000", "AM X1.235",
                host::kRecordTypeMove},
    CommandCase{"FormatWithoutDecimalPointKeepsTens", Make(kDrive, {{kAxisX, "10"}}), "0", "AM X10",
                host::kRecordTypeMove},
    CommandCase{"FormatEndingInPointKeepsHundreds", Make(kDrive, {{kAxisX, "100"}}), "0.",
                "AM X100", host::kRecordTypeMove},
    CommandCase{"LoneMinusIsNoNumber", Make(kDrive, {{kAxisX, "-"}}), "0.0000", ""},
    CommandCase{"LonePointIsNoNumber", Make(kTouch, {{kAxisX, "."}}), "0.0000", ""},
    CommandCase{"LoneMinusBesideANumber", Make(kDrive, {{kAxisX, "-"}, {kAxisY, "5"}}), "0.0000",
                ""},
    CommandCase{"DriveWithTouch",
                Make(kVector, {{kAxisX, "10"},
                               {kAxisY, "20"},
                               {kAxisZ, "5"},
                               {kAxisI, "0"},
                               {kAxisJ, "0"},
                               {kAxisK, "1"}}),
                "0.0000", "VT 10,20,5,0,0,1,NV", host::kRecordTypePoint},
    CommandCase{"DriveWithTouchIgnoresIncremental",
                Make(kVector, {{kAxisX, "1", true},
                               {kAxisY, "2"},
                               {kAxisZ, "3"},
                               {kAxisI, "0.7071068"},
                               {kAxisJ, "-0.7071068"},
                               {kAxisK, ""}}),
                "0.0000", "VT 1,2,3,0.707107,-0.707107,0,NV", host::kRecordTypePoint},
    CommandCase{"DriveWithTouchNeedsADirection",
                Make(kVector, {{kAxisX, "10"},
                               {kAxisY, "20"},
                               {kAxisZ, "5"},
                               {kAxisI, "0.000000"},
                               {kAxisJ, "0"},
                               {kAxisK, "-0"}}),
                "0.0000", ""},
    CommandCase{"DriveWithTouchNeedsEveryPositionAxis",
                Make(kVector, {{kAxisX, "10"}, {kAxisY, "20"}, {kAxisK, "1"}}), "0.0000", ""},
    CommandCase{
        "DriveWithTouchRefusesANonNumberDirection",
        Make(kVector, {{kAxisX, "1"}, {kAxisY, "2"}, {kAxisZ, "3"}, {kAxisI, "-"}, {kAxisK, "1"}}),
        "0.0000", ""}};

// The case name becomes the test name, so each name must be unique and usable as a gtest name.
INSTANTIATE_TEST_SUITE_P(Dcc, CommandTexts, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With a comma as the number locale's decimal separator, for the scope of `comma`, "1,5" is read
// as 1.5, yet the command always writes a point: "X1.5".
TEST(RegionalEntries, BecomePointDecimalsInTheCommand) {
  const platform::ScopedNumberLocale comma(',');
  const auto command = BuildDccCommand(Make(kDrive, {{kAxisX, "1,5"}, {kAxisY, "-0,25"}}), "0.00");
  ASSERT_TRUE(command.has_value());
  EXPECT_EQ("AM X1.5,Y-0.25", command->text);
}

}  // namespace
}  // namespace kenvar::dialogs
