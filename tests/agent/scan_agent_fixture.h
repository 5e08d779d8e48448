/*
 * Builds each scan agent test on a headless event loop with fake host objects. SetUp registers the
 * fake common data and feature library with the host's object factory, and registers the test
 * wizard form for both wizard kinds. TearDown ends the agent if a test has not, then undoes the
 * registrations. The factory lambdas return the fixture's members at creation time, so a test may
 * replace common_ or library_ before Start and the agent gets the replacement.
 */
#pragma once
// A scan agent on a host that keeps nothing (fake context, common data and
// feature library) with the tests' own wizard form.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "agent/measure.h"
#include "agent/vodod_azaz.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "host/scan_settings.h"
#include "support/headless_test.h"
#include "tests/agent/fake_feature_library.h"
#include "tests/agent/fake_host.h"
#include "tests/agent/test_wizard_form.h"

namespace kenvar::agent::testing {

template <class ScanAgent>
class ScanAgentFixtureOf : public ui::HeadlessLoopTest {
 protected:
  void SetUp() override {
    // Resets the shared settings so that options read or set in one test do not carry into the
    // next.
    host::SharedScanSettings() = {};
    // Lets the context answer each posted "QP" by moving the probe position in common_.
    context_->common = common_;
    host::Factory().Register(host::progid::kCommonData, [this] { return common_; });
    host::Factory().Register(host::progid::kFeatureLibrary, [this] { return library_; });
    TestWizardForm::RegisterFor(kWizardVododAzaz);
    TestWizardForm::RegisterFor(kWizardUnknown);
    TestWizardForm::InitializeAnswer() = true;
    // Off by default, so Start alone does not launch the wizard's run; tests that want the run
    // switch this on.
    TestWizardForm::StartsMainThread() = false;
  }
  void TearDown() override {
    // Skipped when the agent is already terminating, since several tests end it themselves.
    if (agent_ && !agent_->Terminating()) agent_->Terminate();
    host::Factory().Unregister(host::progid::kCommonData);
    host::Factory().Unregister(host::progid::kFeatureLibrary);
    TestWizardForm::StartsMainThread() = true;
    TestWizardForm::Last().reset();
    ui::HeadlessLoopTest::TearDown();
  }

  bool Start(const std::string& command_line = "") {
    return agent_->Initialize(context_, command_line).ok;
  }
  TestWizardForm& Wizard() { return *TestWizardForm::Last(); }

  std::shared_ptr<FakeCommonData> common_ = std::make_shared<FakeCommonData>();
  std::shared_ptr<FakeFeatureLibrary> library_ = std::make_shared<FakeFeatureLibrary>();
  std::shared_ptr<ScanAgent> agent_ = ScanAgent::Create();
  // Declared after agent_ because members initialise in declaration order, and the context needs
  // the agent to take its weak reference.
  std::shared_ptr<FakeContext> context_ = std::make_shared<FakeContext>(agent_);
};

using ScanAgentFixture = ScanAgentFixtureOf<VododAzaz>;

}  // namespace kenvar::agent::testing
