// The inspection report dialog on a feature measured on the simulated host.
#include "inspection/form_inspection_rpt.h"

#include <gtest/gtest.h>

#include "i18n/string_numbers.h"
#include "inspection/result_copy.h"
#include "platform/ini_file.h"
#include "platform/number_locale.h"
#include "platform/number_text.h"
#include "tests/inspection/report_dialog_fixture.h"
#include "ui/controls/check_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/keys.h"

namespace kenvar::inspection::testing {
namespace {

// These are the positions of the nominal, plus and minus boxes within a grid row of the nominal
// view, passed to CellRef as its second argument.
constexpr int kPlus = 1;  // boxes of the nominal view: N, P, M
constexpr int kMinus = 2;
constexpr int kNominal = 0;

// Without edits, OK returns kOk and shows no box. The feature takes the default name _CIRC1, and
// only the feature and report records are appended. The circle counter is stored as 1 and a
// SupportFunctions entry is written for the name.
TEST_F(ReportDialogTest, OkWithoutEditsAppendsOnlyTheFeatureAndTheReport) {
  Measure("circle");
  Press("cmdOK");
  EXPECT_EQ(Invoke(), report_result::kOk);
  // The streamed text is only built when the check fails, so front() is reached only when a box
  // exists.
  EXPECT_TRUE(MessageBoxes().empty()) << MessageBoxes().front();
  EXPECT_EQ(feature_name, "_CIRC1");
  EXPECT_EQ(AppendedRecords(),
            (std::vector<std::string>{"SF _CIRC1,2", "RP %?!ANPMDO:X,Y,DI,RO,TP"}));
  EXPECT_EQ(platform::ReadIniValue(host_->ProgramInformationFile(), "LastSeqUsed", "MeasureCircle"),
            "1");
  EXPECT_EQ(
      platform::ReadIniValue(host_->ProgramInformationFile(), "SupportFunctions", "_CIRC1Measure"),
      "1");
}

struct NameCase {
  const char* name;
  bool accepted;
};

class NameRuleTest : public ReportDialogTest, public ::testing::WithParamInterface<NameCase> {};

// A refused name raises a message that is answered with button 1. The dialog stays open, so Cancel
// is pressed and nothing is appended.
TEST_P(NameRuleTest, RefusedNamesKeepTheReportOpen) {
  Measure("circle");
  Step(forms.SetText(Ref("txtFeatureName"), GetParam().name));
  Press("cmdOK");
  if (!GetParam().accepted) {
    Step(forms.AnswerMessage(1));
    Press("cmdCancel");
  }
  const std::int16_t result = Invoke();
  EXPECT_TRUE(script.Failure().empty()) << script.Failure();
  EXPECT_EQ(result, GetParam().accepted ? report_result::kOk : report_result::kCancel);
  if (GetParam().accepted) {
    EXPECT_EQ(feature_name, GetParam().name);
  } else {
    EXPECT_TRUE(AppendedRecords().empty());
  }
}

// _CIRC1 and F10 are accepted. _CIRC7, F3, FR, an empty name and a blank name are refused.
INSTANTIATE_TEST_SUITE_P(Names, NameRuleTest,
                         ::testing::Values(NameCase{"_CIRC1", true}, NameCase{"HOLE_1", true},
                                           NameCase{"F10", true}, NameCase{"_CIRC7", false},
                                           NameCase{"F3", false}, NameCase{"FR", false},
                                           NameCase{"", false}, NameCase{"   ", false}));

// The "mlb:0" item limits the name box to 10 characters and "mlb:1" to 64. Each round measures
// afresh and cancels, so the rounds do not affect each other.
TEST_F(ReportDialogTest, NameLengthFollowsTheHostMlbVersion) {
  for (const auto& [items, limit] :
       std::vector<std::pair<std::string, int>>{{"mlb:0", 10}, {"mlb:1", 64}}) {
    Measure("circle", items);
    // The init-capture copies the bound limit into the lambda.
    Check([this, limit = limit] { EXPECT_EQ(Box("txtFeatureName").MaxLength(), limit); });
    Press("cmdCancel");
    Invoke();
  }
}

struct ToleranceCase {
  const char* part_items;
  double minus_after;
};

class PlusToleranceTest : public ReportDialogTest,
                          public ::testing::WithParamInterface<ToleranceCase> {};

// With a comma as the regional separator the operator types "0,05"; the
// records the host gets still use ".".
TEST_P(PlusToleranceTest, PlusSetsMinusOnlyUnderBilateralTolerancing) {
  // The comma separator stays in force until this object leaves scope.
  const platform::ScopedNumberLocale comma(',');
  Measure("circle", GetParam().part_items);
  Tab("NomTol");
  // The plus tolerance of row 0 is typed with the regional comma, and the entry ends by moving to
  // row 1's nominal.
  Enter(CellRef(0, kPlus), "0,05", CellRef(1, kNominal));
  Press("cmdOK");
  ASSERT_EQ(Invoke(), report_result::kOk) << script.Failure();
  const auto& mlb = *agent->MLB();
  EXPECT_DOUBLE_EQ(mlb.s(2, 2), 0.05);
  EXPECT_DOUBLE_EQ(mlb.s(2, 3), GetParam().minus_after);
  const auto records = AppendedRecords();
  // The record uses "." and drops the leading zero, whatever the regional separator.
  EXPECT_EQ(records.front(), "DV 2,2,.05");
  const bool minus_recorded =
      std::find(records.begin(), records.end(), "DV 2,3,.05") != records.end();
  // Under bilateral tolerancing the minus copies 0.05 and gets its own DV record; under limit
  // tolerancing it stays 0 and no record is sent.
  EXPECT_EQ(minus_recorded, GetParam().minus_after != 0);
}

INSTANTIATE_TEST_SUITE_P(Tolerancing, PlusToleranceTest,
                         ::testing::Values(ToleranceCase{"tolerancing:bilateral", 0.05},
                                           ToleranceCase{"tolerancing:limit", 0.0}));

// Five rows plus one blank row are shown four at a time, so the scroll maximum is 5 + 1 - 4 = 2.
// The blank row is locked and empty. PS leaves only its plus box editable. Keys move the view:
// Down from row 3 scrolls to 1, and PageDown stops at 2.
TEST_F(ReportDialogTest, ScrollBarReachesTheBlankRowBelowTheLast) {
  Measure("circle");  // X, Y, DI, RO, PS
  Check([this] {
    auto& scroll = form->Get<ui::ScrollBar>("vsResults");
    EXPECT_EQ(scroll.Max(), 2);
    scroll.SetValue(2);
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"DI", "RO", "PS", ""}));
    // Each title shows ":" before the mnemonic, or before the unused text.
    EXPECT_EQ(Box("txtRowTitle", 0).Text(), ":DI");
    EXPECT_EQ(Box("txtRowTitle", 3).Text(), ":" + i18n::LoadResText(i18n::kStrUnusedTitle));
    for (int box = 0; box < kGridColumns; ++box) {
      EXPECT_TRUE(Box("txtData", 3 * kGridColumns + box).Locked());
      EXPECT_EQ(Box("txtData", 3 * kGridColumns + box).Text(), "");
    }
    // PS carries only a tolerance: no actual, nominal or minus tolerance.
    const int ps = 2 * kGridColumns;
    EXPECT_EQ(Box("txtData", ps + 0).Text(), "");
    EXPECT_TRUE(Box("txtData", ps + 1).Locked());
    EXPECT_FALSE(Box("txtData", ps + 2).Locked());
    EXPECT_TRUE(Box("txtData", ps + 3).Locked());
  });
  Check([this] { form->Get<ui::ScrollBar>("vsResults").SetValue(0); });
  Step(forms.Click(CellRef(3, 1)));
  Step(forms.PressKey(CellRef(3, 1), ui::key::kDown));
  Check([this] { EXPECT_EQ(form->Get<ui::ScrollBar>("vsResults").Value(), 1); });
  Step(forms.PressKey(CellRef(3, 1), ui::key::kPageDown));
  Check([this] { EXPECT_EQ(form->Get<ui::ScrollBar>("vsResults").Value(), 2); });
  Press("cmdCancel");
  Invoke();
  EXPECT_TRUE(script.Failure().empty()) << script.Failure();
}

struct NominalViewCase {
  const char* part_items;
  // These rows are the saved operator rows; the dialog must leave them as they were.
  SavedRows saved;
  std::vector<std::string> nominal_rows;
  std::vector<std::string> format_rows;
};

class NominalViewTest : public ReportDialogTest,
                        public ::testing::WithParamInterface<NominalViewCase> {};

// The nominal view puts X and Y first, or DI before them under "mmc:1", and fills up with unused
// rows. The format view lists exactly the saved rows, and Remeasure hands them back unchanged.
TEST_P(NominalViewTest, PlaneAxesGoOnTopAndTheFormatRowsComeBack) {
  Measure("circle", GetParam().part_items);
  rows = GetParam().saved;
  Tab("NomTol");
  Check([this] {
    EXPECT_EQ(RowTitles(), GetParam().nominal_rows);
    EXPECT_EQ(Box("txtColTitle", 0).Text(), i18n::LoadResText(i18n::kStrColumnNominal));
  });
  Tab("Format");
  Check([this] { EXPECT_EQ(RowTitles(), GetParam().format_rows); });
  Press("cmdRemeasure");
  EXPECT_EQ(Invoke(), report_result::kRemeasure);
  EXPECT_EQ(rows, GetParam().saved) << "the collections keep the operator's rows";
  EXPECT_TRUE(script.Failure().empty()) << script.Failure();
}

// Stands for an empty title in the expected row lists.
const std::string kUnused;  // a grid row without a report row

INSTANTIATE_TEST_SUITE_P(
    Rows, NominalViewTest,
    ::testing::Values(
        NominalViewCase{
            "", {kRowDI, kRowPS}, {"X", "Y", "DI", "PS"}, {"DI", "PS", kUnused, kUnused}},
        NominalViewCase{
            "mmc:1", {kRowPS}, {"DI", "X", "Y", "PS"}, {"PS", kUnused, kUnused, kUnused}},
        NominalViewCase{
            "", {kRowX, kRowRO}, {"X", "RO", kUnused, kUnused}, {"X", "RO", kUnused, kUnused}}));

enum class Ending { kCancelButton, kTerminate };

class RestoreTest : public ReportDialogTest, public ::testing::WithParamInterface<Ending> {};

// The snapshot is taken right after measuring. Entries reach the host while the dialog is open,
// yet both Cancel and Terminate must restore the whole array and append nothing.
TEST_P(RestoreTest, EndingWithoutAcceptingRestoresEveryHostValue) {
  Measure("circle");
  const ResultCopy before = ReadResultArray(*agent->MLB());
  Tab("NomTol");
  Enter(CellRef(0, kNominal), "1", CellRef(2, kPlus));
  Step(forms.Type(CellRef(2, kPlus), "0.1"));
  Step(forms.Click(CellRef(2, kMinus)));
  // before is captured by value, so the check compares against the snapshot.
  Check([this, before] {
    EXPECT_NE(ReadResultArray(*agent->MLB()), before) << "the entries reached the host";
  });
  if (GetParam() == Ending::kCancelButton) {
    Press("cmdCancel");
  } else {
    Check([this] { form->Terminate(); });
  }
  EXPECT_EQ(Invoke(), report_result::kCancel);
  EXPECT_EQ(ReadResultArray(*agent->MLB()), before);
  EXPECT_TRUE(AppendedRecords().empty());
  EXPECT_TRUE(script.Failure().empty()) << script.Failure();
}

INSTANTIATE_TEST_SUITE_P(Endings, RestoreTest,
                         ::testing::Values(Ending::kCancelButton, Ending::kTerminate));

// Entering actual+1 as X's nominal gives a deviation of -1. The position, twice the distance from
// nominal, becomes 2. Only the edited row title turns red.
TEST_F(ReportDialogTest, EntryRecomputesTheRowThenThePositionAndMarksItRed) {
  Measure("circle");
  const double actual_x = agent->MLB()->s(2, 0);
  Tab("NomTol");
  Enter(CellRef(0, kNominal), platform::RegionalNumberText(actual_x + 1), CellRef(1, kNominal));
  Check([this] {
    EXPECT_EQ(Box("txtRowTitle", 0).ForeColor(), ui::colors::kRed);
    EXPECT_EQ(Box("txtRowTitle", 1).ForeColor(), ui::colors::kBlack);
  });
  Press("cmdOK");
  ASSERT_EQ(Invoke(), report_result::kOk);
  // The list is reversed, so find meets the last "DT 2" sent, and two places earlier in this list
  // means two commands later in sending order.
  const std::vector<std::string> sent(agent->sent.rbegin(), agent->sent.rend());
  const auto dt2 = std::find(sent.begin(), sent.end(), "DT 2");
  ASSERT_NE(dt2, sent.end());
  EXPECT_EQ(*(dt2 - 2), "DT 9") << "X feeds the position, after the grid showed the entry";
  EXPECT_NEAR(agent->MLB()->s(2, 4), -1, 1e-9);
  EXPECT_NEAR(agent->MLB()->s(9, 4), 2, 1e-6) << "position: twice the distance from nominal";
}

// Both buttons refill the cleared row and column collections. Repeat appends the feature and
// report records, while Remeasure appends none.
TEST_F(ReportDialogTest, RepeatAppendsAndRefillsTheCollectionsRemeasureAppendsNothing) {
  for (const char* button : {"cmdRepeat", "cmdRemeasure"}) {
    Measure("circle");
    rows.clear();
    columns.clear();
    Press(button);
    const std::int16_t result = Invoke();
    const bool repeat = std::string(button) == "cmdRepeat";
    EXPECT_EQ(result, repeat ? report_result::kRepeat : report_result::kRemeasure);
    EXPECT_EQ(rows, (SavedRows{kRowX, kRowY, kRowDI, kRowRO, kRowPS}));
    EXPECT_EQ(columns, (SavedColumns{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(AppendedRecords().size(), repeat ? 2U : 0U);
  }
}

// Ticking the ID box and typing an ID adds an "ID LOT 7" record and stores the text as the first
// MRU entry under Common\ISData.
TEST_F(ReportDialogTest, IdDataIsRecordedAndRemembered) {
  Measure("circle");
  Step(forms.Click(Ref("chkIDData")));
  Step(forms.Type(Ref("txtID"), "LOT 7"));
  Press("cmdOK");
  ASSERT_EQ(Invoke(), report_result::kOk);
  const auto records = AppendedRecords();
  EXPECT_NE(std::find(records.begin(), records.end(), "ID LOT 7"), records.end());
  platform::RegEntry registry;
  registry.OpenKey("Common\\ISData");
  EXPECT_EQ(registry.GetString("MRU00"), "LOT 7");
}

}  // namespace
}  // namespace kenvar::inspection::testing
