// Query MP: the jog box fills X, Y, Z. A drive takes the position the
// operator moved to, a touch the point taken; a touch without a point asks
// again (beeping) until a point comes or the operator cancels.
#include "dialog_fixture.h"

namespace kenvar::dialogs::testing {
namespace {

using sim::JogAnswer;

class QueryMpTest : public DialogTest {
 protected:
  QueryMpTest() { StartHost(); }

  // Chooses the type and presses Query MP.
  void Query(int type) {
    op_.Add(forms_.Click({kDcc, "optType", type})).When(ui::FormShown(kDcc));
    op_.Add(TypeInto("txtX", "1"));
    // X incremental where the type allows it: the query makes it absolute.
    if (type != 2) op_.Add(Click("chkIncrX"));
    op_.Add(Click("cmdQueryMP"));
  }
  void ExpectPosition(const char* x, const char* y, const char* z) {
    op_.Add(Expect("fraDefinition", "Visible", "True")).When(QueryEnded());
    op_.Add(Expect("chkIncrX", "Value", "0"));
    op_.Add(Expect("txtX", "Text", x));
    op_.Add(Expect("txtY", "Text", y));
    op_.Add(Expect("txtZ", "Text", z));
  }

  sim::MachineActions Machine() const { return sim::MachineActions(host_); }
};

TEST_F(QueryMpTest, ADriveTakesThePositionMovedTo) {
  Query(1);
  op_.Add(Expect("lblMsg", "Caption", i18n::LoadResText(113088))).When(ui::CommandPosted("QP Q"));
  op_.Add(Expect("cmdClose", "Visible", "False"));
  op_.Add(Expect("cmdCancel", "Visible", "True"));
  op_.Add(Machine().MoveTo({12.5, 40, 80}));
  op_.Add(Machine().AnswerJogBox(JogAnswer::kMoved));
  ExpectPosition("12.5000", "40.0000", "80.0000");
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  EXPECT_EQ((std::vector<std::string>{"QP Q", "IM", "PO D"}), scan_agent_->sent_);
}

TEST_F(QueryMpTest, ATouchTakesThePointTaken) {
  Query(0);
  op_.Add(Expect("lblMsg", "Caption", i18n::LoadResText(113089))).When(ui::CommandPosted("QP Q"));
  op_.Add(Machine().TakePoint());  // straight down onto the sphere's top
  op_.Add(Machine().AnswerJogBox(JogAnswer::kPoint));
  ExpectPosition("100.0000", "100.0000", "50.0000");
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  EXPECT_EQ((std::vector<std::string>{"QP Q"}), scan_agent_->sent_);
}

TEST_F(QueryMpTest, ARepeatedTouchQueryReadsThePointWhenOneComes) {
  Query(2);
  op_.Add(Machine().AnswerJogBox(JogAnswer::kNoPoint)).When(ui::CommandPosted("QP Q"));
  op_.Add(Machine().AnswerJogBox(JogAnswer::kNoPoint)).When(ui::CommandPosted("QP Q"));
  op_.Add(Machine().TakePoint()).When(ui::CommandPosted("QP Q"));
  op_.Add(Machine().AnswerJogBox(JogAnswer::kPoint));
  ExpectPosition("100.0000", "100.0000", "50.0000");
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  EXPECT_EQ((std::vector<std::string>{"QP Q", "BZ 3,5", "QP Q", "BZ 3,5", "QP Q"}),
            scan_agent_->sent_);
  EXPECT_TRUE(scan_agent_->priority_.empty());
}

TEST_F(QueryMpTest, CancelEndsTheWaitAndReleasesTheJogBox) {
  Query(0);
  op_.Add(Machine().AnswerJogBox(JogAnswer::kNoPoint)).When(ui::CommandPosted("QP Q"));
  op_.Add(Click("cmdCancel")).When(ui::CommandPosted("QP Q"));
  op_.Add(Expect("cmdClose", "Visible", "True")).When(QueryEnded());
  op_.Add(Expect("cmdCancel", "Visible", "False"));
  op_.Add(Expect("txtX", "Text", ""));  // the incremental X, untouched
  op_.Add(Expect("chkIncrX", "Value", "1"));
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  EXPECT_EQ((std::vector<std::string>{"QP Q", "BZ 3,5", "QP Q"}), scan_agent_->sent_);
  EXPECT_EQ((std::vector<std::string>{"%&17=1"}), scan_agent_->priority_);
  EXPECT_TRUE(scan_agent_->Cancel());
}

}  // namespace
}  // namespace kenvar::dialogs::testing
