/*
 * Checks four things about the object factory: it creates registered classes by name regardless of
 * case; every failed creation becomes an Error carrying a number and the name; FailNextCreate
 * fails a single creation; and Unregister forgets a name. A second test checks that PlotServer's
 * Plot overloads answer false rather than letting the throwing hook's exception escape, and that
 * the overload reaching DoPlotUnknown passes its state and view back to the caller.
 */
#include "host/object_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "host/agent.h"
#include "host/common_data.h"
#include "host/plot_server.h"
#include "ui/controls/picture_box.h"
#include "ui/form.h"

namespace kenvar::host {
namespace {

// Thing adds nothing to Object; its dynamic type alone shows which creator ran.
class Thing : public Object {};

TEST(ObjectFactory, CreatesRegisteredClassWithoutRegardToCase) {
  ObjectFactory factory;
  // Registered in mixed case and created in upper case; IsRegistered in lower case must match as
  // well.
  factory.Register("Ombrel.Thing", [] { return std::make_shared<Thing>(); });
  EXPECT_NE(nullptr, std::dynamic_pointer_cast<Thing>(factory.Create("OMBREL.THING")));
  EXPECT_TRUE(factory.IsRegistered("ombrel.thing"));
}

TEST(ObjectFactory, FailuresAreReportedErrors) {
  ObjectFactory factory;
  // Three ways to fail: an unknown name, a creator returning null, and a creator that throws; each
  // must surface as an Error numbered kErrorCannotCreate whose description names the prog_id.
  factory.Register("A.Null", [] { return std::shared_ptr<Object>(); });
  factory.Register("A.Throws",
                   []() -> std::shared_ptr<Object> { throw std::runtime_error("no licence"); });
  factory.Register("A.Thing", [] { return std::make_shared<Thing>(); });
  struct Case {
    const char* prog_id;
    long number;
  };
  for (const Case& c : {Case{"No.Such", kErrorCannotCreate}, Case{"A.Null", kErrorCannotCreate},
                        Case{"A.Throws", kErrorCannotCreate}}) {
    try {
      factory.Create(c.prog_id);
      // Getting here means Create returned instead of throwing.
      ADD_FAILURE() << c.prog_id;
    } catch (const Error& error) {
      EXPECT_EQ(c.number, error.Number()) << c.prog_id;
      EXPECT_NE(std::string::npos, error.Description().find(c.prog_id)) << error.what();
    }
  }
  try {
    // CreateAs checks the created object's type: a Thing is no CommonData, so the number is
    // kErrorWrongType rather than kErrorCannotCreate.
    factory.CreateAs<CommonData>("A.Thing");
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_EQ(kErrorWrongType, error.Number());
  }
}

TEST(ObjectFactory, InjectedFailureHitsOnlyTheNextCreation) {
  ObjectFactory factory;
  factory.Register("A.Thing", [] { return std::make_shared<Thing>(); });
  // Given in lower case, so the injected failure matches without regard to case; it is used up by
  // one Create, and the next one succeeds.
  factory.FailNextCreate("a.thing");
  EXPECT_THROW(factory.Create("A.Thing"), Error);
  EXPECT_NO_THROW(factory.Create("A.Thing"));
}

TEST(ObjectFactory, UnregisterForgetsTheClass) {
  ObjectFactory factory;
  factory.Register("A.Thing", [] { return std::make_shared<Thing>(); });
  // Unregister ignores case too.
  factory.Unregister("A.THING");
  EXPECT_THROW(factory.Create("A.Thing"), Error);
}

class StubAgent : public Agent {
 public:
  InitializeResult Initialize(std::shared_ptr<Context>, const std::string&) override {
    return true;
  }
  void Terminate() override {}
  void CommandComplete(std::int32_t) override {}
  std::string Name() const override { return "Stub"; }
};

class ThrowingServer : public PlotServer {
 protected:
  bool DoPlotFit(Agent&, ui::PictureBox&, bool&, double&, const std::string&, double&) override {
    // The exception must not escape Plot; the three calls below expect false instead.
    throw std::runtime_error("broken");
  }
  bool DoPlotUnknown(Agent&, ui::PictureBox&, bool& state, const std::string&, int& view) override {
    state = true;
    view = 3;
    return true;
  }
};

TEST(PlotServer, ShapesAnswerOnlyTheirOwnKindAndNeverThrow) {
  ThrowingServer server;
  bool state = false;
  double magnification = 0, value = 0;
  int view = 1;
  StubAgent agent;
  const auto form = std::make_shared<ui::Form>("frmPlot");
  auto& picture = form->Add<ui::PictureBox>("picPlot");
  EXPECT_FALSE(server.Plot(agent, picture, state, magnification, "SCANDATA", value));
  EXPECT_FALSE(server.Plot(agent, picture, state, magnification, "PartialArc", "SCANDATA", value));
  EXPECT_FALSE(
      server.Plot(agent, picture, state, "t.trg", "d.csv /M", 0.1, 0.1, magnification, view));
  // Only this overload's outcome comes from DoPlotUnknown, whose state and view (true, 3) must
  // reach the caller's variables.
  EXPECT_TRUE(server.Plot(agent, picture, state, "d.csv /M", view));
  EXPECT_TRUE(state);
  EXPECT_EQ(3, view);
}

}  // namespace
}  // namespace kenvar::host
