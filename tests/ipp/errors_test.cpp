/*
 * Checks the I++ error table and the reports built from it. The table must rise strictly by
 * number, and each severity must be at most 3 or exactly 9, with non-empty text. MakeError fills
 * the severity and text from the table by number, and NeedsClearAllErrors is true from severity 2
 * up.
 */
#include "ipp/errors.h"

#include <gtest/gtest.h>

namespace kenvar::ipp {
namespace {

TEST(IppErrorsTest, TheTableIsInNumberOrderWithValidSeverities) {
  int previous = -1;
  for (const ErrorDefinition& definition : ErrorDefinitions()) {
    EXPECT_GT(definition.number, previous);
    EXPECT_TRUE(definition.severity <= 3 || definition.severity == 9) << definition.number;
    EXPECT_FALSE(definition.text.empty());
    previous = definition.number;
  }
  EXPECT_EQ(ErrorDefinitions().size(), 52u);
}

TEST(IppErrorsTest, ReportsCarryTheTablesSeverityAndText) {
  EXPECT_EQ(MakeError(error::kSurfaceNotFound, "PtMeas"),
            (ErrorReport{2, 1006, "PtMeas", "Surface not found"}));
  EXPECT_EQ(MakeError(error::kEmergencyStop, "EmergencyStop"),
            (ErrorReport{3, 500, "EmergencyStop", "Emergency stop"}));
  EXPECT_EQ(MakeError(error::kArgumentOutOfRange, "SetProp").severity, 1);
  EXPECT_EQ(MakeError(2503, "X").text, "Scale read head failure");
  // A number that is not in the table still gives a report: severity 2 and the bare text "Error".
  EXPECT_EQ(MakeError(8123, "X"), (ErrorReport{2, 8123, "X", "Error"}));
  EXPECT_EQ(FindErrorDefinition(9), nullptr);
  EXPECT_FALSE(NeedsClearAllErrors(1));
  EXPECT_TRUE(NeedsClearAllErrors(2));
}

}  // namespace
}  // namespace kenvar::ipp
