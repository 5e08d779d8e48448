// The command channel against the simulated host, which runs an agent's
// commands in posting order: a send nested inside another send's wait reads
// the registers of its own command, the outer one reads its own, and the
// send after them is not ended early by a left-over completion.
#include <gtest/gtest.h>

#include <memory>

#include "agent/command_channel.h"
#include "host/common_data.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "sim/host/sim_host.h"
#include "ui/event_loop.h"
#include "support/headless_test.h"

namespace kenvar::agent {
namespace {

// The least agent there is: a channel and the host's completions.
class ChannelAgent : public host::Agent {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context>, const std::string&) override {
    return true;
  }
  void Terminate() override {}
  void CommandComplete(std::int32_t id) override { channel.Complete(id); }
  std::string Name() const override { return "Test.ChannelAgent"; }

  SendOutcome Send(const host::Command& command) {
    return channel.Send(context, command, true, {});
  }

  CommandChannel channel;
  std::shared_ptr<host::Context> context;
};

class ChannelOnSimHost : public ui::HeadlessLoopTest {
 protected:
  void SetUp() override {
    host_ = sim::SimHost::Create();
    agent_->context = host_->Attach(agent_);
    common_ = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
    ASSERT_TRUE(common_->Initialize(host_->CommonDataProcess(), host_->CommonDataHandle()));
    host_->OperatorMoveTo({12.5, -40, 80});
  }

  std::shared_ptr<sim::SimHost> host_;
  std::shared_ptr<ChannelAgent> agent_ = std::make_shared<ChannelAgent>();
  std::shared_ptr<host::CommonData> common_;
};

TEST_F(ChannelOnSimHost, NestedSendsEachReadTheirOwnCommandsRegisters) {
  const auto& dcc = host_->Core().machine.Settings().dcc;
  ASSERT_NE(dcc.backoff, dcc.clearance);
  double inner_s7 = 0, outer_x = 0, outer_y = 0, outer_z = 0, next_s7 = 0;
  const std::string report = Run([&] {
    // A dialog opened inside the outer wait sends its own query.
    ui::Loop().Post([&] {
      ASSERT_EQ(agent_->Send("BO"), SendOutcome::kCompleted);
      inner_s7 = common_->S7();
    });
    ASSERT_EQ(agent_->Send("QP"), SendOutcome::kCompleted);
    outer_x = common_->s8();
    outer_y = common_->s10();
    outer_z = common_->s11();
    ASSERT_EQ(agent_->Send("CL"), SendOutcome::kCompleted);
    next_s7 = common_->S7();
  });
  ASSERT_EQ(report, "");
  EXPECT_DOUBLE_EQ(inner_s7, dcc.backoff);
  EXPECT_DOUBLE_EQ(outer_x, 12.5);
  EXPECT_DOUBLE_EQ(outer_y, -40);
  EXPECT_DOUBLE_EQ(outer_z, 80);
  EXPECT_DOUBLE_EQ(next_s7, dcc.clearance);
  EXPECT_EQ(host_->PendingCommands(), 0U);
}

}  // namespace
}  // namespace kenvar::agent
