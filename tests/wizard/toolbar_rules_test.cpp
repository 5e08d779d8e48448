// The motion editor's toolbar as data: the state each position of the
// current item leaves, and what each toolbar command disables at once.
#include "wizard/toolbar_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "toolbar_picture.h"

namespace kenvar::wizard {
namespace {

using testing::ToolbarPicture;

struct PositionCase {
  int position;
  int count;
  const char* last_key;
  bool rcu;
  const char* expected;
};

class ToolbarForPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ToolbarForPositionTest, SetsEveryButton) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(c.expected, ToolbarPicture(ToolbarForPosition(c.position, c.count, c.last_key, c.rcu)))
      << "position " << c.position << " of " << c.count << " after \"" << c.last_key << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ToolbarForPositionTest,
    ::testing::Values(
        // Only the end item: nothing to go back to.
        PositionCase{1, 1, "", true, "......CI.."},
        PositionCase{1, 1, "Start", false, ".........."},
        // The end reached after a run.
        PositionCase{5, 5, "Start", true, "RB....C..."},
        PositionCase{5, 5, "Step", false, "RB.....I.."},
        // The first command.
        PositionCase{1, 5, "", true, "..ST..CI.."}, PositionCase{1, 5, "Start", true, "....PX...."},
        PositionCase{1, 5, "Step", true, "..ST.XCI.."},
        // A command in the middle.
        PositionCase{3, 5, "", false, "RBST...I.."},
        PositionCase{3, 5, "Start", true, "....PX...."},
        PositionCase{3, 5, "Step", true, "RBST..CI.."},
        // The last key is compared exactly: "START" from the agent is not Start.
        PositionCase{3, 5, "START", true, "RBST..CI.."}));

struct CommandCase {
  const char* key;
  bool rcu;
  const char* expected;
};

class ToolbarForCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ToolbarForCommandTest, DisablesAtOnce) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(c.expected, ToolbarPicture(ToolbarForCommand(c.key, c.rcu))) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolbarForCommandTest,
    ::testing::Values(
        CommandCase{"Restart", true, "..ST..C..."}, CommandCase{"Restart", false, "..ST......"},
        CommandCase{"Start", true, "....PX...."}, CommandCase{"play", true, "....PX...."},
        CommandCase{"Step", true, ".....X...."}, CommandCase{"Record", true, ".....X...."},
        CommandCase{"Pause", true, "----.-----"}, CommandCase{"Stop", true, "-----.----"},
        CommandCase{"Insert", true, "--------.."}, CommandCase{"Delete", true, "--------.-"},
        CommandCase{"Undelete", true, "---------."}, CommandCase{"StepBack", true, "----------"},
        CommandCase{"Bogus", true, "----------"}));

}  // namespace
}  // namespace kenvar::wizard
