// ScanAgent: the members both scan agents derive from their other members,
// and the defaults of the members one agent class lacks.
#include "host/scan_agent.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "host/scan_settings.h"
#include "tests/agent/fake_host.h"

namespace kenvar::host {
namespace {

// S6A answers index 1 with lengths and index 2 with angles, and 0 for any other index; the agent's
// number formats are built from these counts.
class DecimalsCommonData : public agent::testing::FakeCommonData {
 public:
  long S6A(int index) const override { return index == 1 ? lengths : index == 2 ? angles : 0; }
  long lengths = 0;
  long angles = 0;
};

class PropertyContext : public agent::testing::FakeContext {
 public:
  PropertyContext() : FakeContext({}) {}
  // An unknown name comes back as a null Value, which the tests expect to read as false.
  Value MachineProperty(const std::string& name) const override {
    const auto it = properties.find(name);
    return it == properties.end() ? Value() : it->second;
  }
  std::map<std::string, Value> properties;
};

// Only what the derived members read is real: context, common data, Mode,
// Process and ProbeCompType.
class StubScanAgent : public ScanAgent {
 public:
  InitializeResult Initialize(std::shared_ptr<host::Context>, const std::string&) override {
    return true;
  }
  void Terminate() override {}
  void CommandComplete(std::int32_t) override {}
  std::string Name() const override { return "Stub"; }
  std::string FileName() const override { return {}; }
  void SetFileName(const std::string&) override {}
  std::string Prompt() const override { return {}; }
  void SetPrompt(const std::string&) override {}
  std::shared_ptr<host::Context> Context() const override { return context; }
  std::shared_ptr<FeatureLibrary> FMC() override { return nullptr; }
  std::shared_ptr<CommonData> MLB() override { return common; }
  std::shared_ptr<CommonData> CallbackCommon() const override { return common; }
  // Records each command with its flag, so a test can check what was sent and whether
  // report_errors was given at all.
  void InternalSendCommand(const Command& command, std::optional<bool> report_errors) override {
    sent.push_back(command);
    flags.push_back(report_errors);
  }
  void InternalPostPriority(const Command&) override {}
  void MainThread() override {}
  void AddHistory(int) override {}
  bool Cancel() const override { return false; }
  void SetCancel(bool) override {}
  bool bAck() const override { return false; }
  void SetbAck(bool) override {}
  bool Advance() const override { return false; }
  void SetAdvance(bool) override {}
  bool OkToBack() const override { return false; }
  int Mode() const override { return mode; }
  void SetMode(int value) override { mode = value; }
  int Process() const override { return process; }
  void SetProcess(int value) override { process = value; }
  std::string ActivePlane() const override { return "XY"; }
  void SetActivePlane(int) override {}
  std::string ProbeCompType() const override { return probe_comp_type; }
  void SetProbeCompType(int) override {}
  void AxisCount(int, int) override {}
  void SetOrder(int) override {}
  int PointsNeeded() const override { return -1; }
  void SetPointsNeeded(int) override {}
  double Altitude() override { return 0; }
  void SetAltitude(double) override {}
  void SetTolerance(const std::string&, double) override {}
  void MELoadCommandList() override {}
  void MESetCommand(const std::string&) override {}
  void InternalInsertCommand(const std::string&, const std::string&, int) override {}

  // context and common start null; tests that leave them unset check the defaults used without
  // them.
  std::shared_ptr<PropertyContext> context;
  std::shared_ptr<DecimalsCommonData> common;
  int mode = 0;
  int process = 0;
  std::string probe_comp_type = "off";
  std::vector<Command> sent;
  std::vector<std::optional<bool>> flags;
};

TEST(ScanAgentTest, NumberFormatsFollowTheHostsDecimals) {
  struct Case {
    long lengths, angles;
    const char *linear, *angular;
  };
  // Case{3, 1}: three length decimals give "0.000" and one angle decimal gives "0.0"; zero and
  // negative counts both give "0.", while Resolution returns the raw count, -1 included.
  for (const Case& c : {Case{0, 0, "0.", "0."}, Case{3, 1, "0.000", "0.0"},
                        Case{4, 2, "0.0000", "0.00"}, Case{-1, 0, "0.", "0."}}) {
    // A fresh agent per case, so one case's common data cannot carry over.
    StubScanAgent agent;
    agent.common = std::make_shared<DecimalsCommonData>();
    agent.common->lengths = c.lengths;
    agent.common->angles = c.angles;
    EXPECT_EQ(agent.LinearFormat(), c.linear) << c.lengths;
    EXPECT_EQ(agent.AngularFormat(), c.angular) << c.angles;
    EXPECT_EQ(agent.Resolution(), c.lengths);
  }
}

// common stays null, so both formats fall back to "0." and Resolution to 0.
TEST(ScanAgentTest, WithoutCommonDataFormatsHaveNoDecimals) {
  StubScanAgent agent;
  EXPECT_EQ(agent.LinearFormat(), "0.");
  EXPECT_EQ(agent.AngularFormat(), "0.");
  EXPECT_EQ(agent.Resolution(), 0);
}

TEST(ScanAgentTest, MachinePropertiesReadAsBooleansNullFalse) {
  struct Case {
    Value value;
    bool expected;
  };
  // Null, the number 0 and "False" read false; true and "True" read true, as Value::AsBool
  // converts them.
  for (const Case& c : {Case{Value(), false}, Case{Value(true), true}, Case{Value("True"), true},
                        Case{Value(0L), false}, Case{Value("False"), false}}) {
    StubScanAgent agent;
    agent.context = std::make_shared<PropertyContext>();
    agent.context->properties["DCCAvailable"] = c.value;
    agent.context->properties["RotaryTableAvailable"] = c.value;
    EXPECT_EQ(agent.DCCAvailable(), c.expected) << c.value.AsText();
    EXPECT_EQ(agent.RotaryTable(), c.expected) << c.value.AsText();
  }
  // An agent with no context at all also reads false instead of failing.
  StubScanAgent without_context;
  EXPECT_FALSE(without_context.DCCAvailable());
  EXPECT_FALSE(without_context.RotaryTable());
}

TEST(ScanAgentTest, ModesDeriveFromProcessModeAndProbeCompensation) {
  StubScanAgent agent;
  EXPECT_FALSE(agent.TeachMode());
  EXPECT_FALSE(agent.SkipMode());
  // TeachMode and SkipMode each follow one Process value, so switching Process to one clears the
  // other.
  agent.SetProcess(kProcessTeach);
  EXPECT_TRUE(agent.TeachMode());
  EXPECT_FALSE(agent.SkipMode());
  agent.SetProcess(kProcessSkip);
  EXPECT_FALSE(agent.TeachMode());
  EXPECT_TRUE(agent.SkipMode());

  EXPECT_FALSE(agent.AutoMode());
  agent.SetMode(kModeAutomatic);
  EXPECT_TRUE(agent.AutoMode());

  for (const auto& [type, internal] : std::map<std::string, bool>{
           {"off", false}, {"int", true}, {"Int", true}, {"ext", false}, {"", false}}) {
    agent.probe_comp_type = type;
    EXPECT_EQ(agent.FeatureInternal(), internal) << type;
  }
}

TEST(ScanAgentTest, ScanModeIsTheSharedSettingsValue) {
  // The scan settings are shared by the whole process, so they are reset before use and any other
  // test's value is gone.
  SharedScanSettings() = {};
  StubScanAgent first;
  StubScanAgent second;
  // The setter writes the shared value, so a second agent reads it; after the reset the first
  // agent reads 0 again, so no agent keeps its own copy.
  first.SetScanMode(1);
  EXPECT_EQ(SharedScanSettings().scan_mode_value, 1);
  EXPECT_EQ(second.ScanMode(), 1);
  SharedScanSettings() = {};
  EXPECT_EQ(first.ScanMode(), 0);
}

TEST(ScanAgentTest, CallbackSendSendsWithTheFlagOmittedAndReturnsTrue) {
  StubScanAgent agent;
  // Sent through InternalSendCommand with report_errors empty rather than false.
  EXPECT_TRUE(agent.CallbackSendCommand(Command("QP")));
  ASSERT_EQ(agent.sent.size(), 1U);
  EXPECT_EQ(agent.sent[0], Command("QP"));
  EXPECT_FALSE(agent.flags[0].has_value());
}

TEST(ScanAgentTest, MembersAnAgentClassLacksHaveInertDefaults) {
  StubScanAgent agent;
  // ScanAgent's defaults: AutoFeatureMode is false, and ReportCircles and sPlusTol ignore what is
  // set.
  EXPECT_FALSE(agent.AutoFeatureMode());
  agent.SetReportCircles(true);
  EXPECT_FALSE(agent.ReportCircles());
  agent.SetsPlusTol("0.1");
  EXPECT_EQ(agent.sPlusTol(), "");
}

}  // namespace
}  // namespace kenvar::host
