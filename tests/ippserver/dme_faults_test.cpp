// The faults `--fault` injects, each as a client meets it.
#include <string>

#include "dme_fixture.h"
#include "platform/error.h"

namespace kenvar::ippserver {
namespace {

// Each test starts the DME on the flat table with one or more fault specs, then drives it through
// the fixture's Send, Wait and Expect.
class DmeFaultsTest : public DmeTest {
 protected:
  // Specs go into options.faults before Start, because Start moves the options into the DME. Speed
  // 0 keeps moves instant, so each request's lines all arrive within its own Send.
  void StartWith(std::initializer_list<const char*> faults, double speed = 0) {
    DmeOptions options = FlatTable(speed);
    for (const char* fault : faults) AddFault(options.faults, fault);
    Start(std::move(options));
  }
};

TEST_F(DmeFaultsTest, TheNthTouchFindsNoSurface) {
  // The count is of touches, not commands: the third request is the second PtMeas. The touch after
  // it succeeds again. The Z(6) read after the miss is the approach point, 5 mm above the touching
  // centre height of 1.
  StartWith({"miss:2"});
  Expect({
      {"00001 StartSession()", Ok("00001")},
      {"00002 PtMeas(X(10), Y(10), Z(0), IJK(0, 0, 1))", Data("00002", {"X(10), Y(10), Z(1)"})},
      {"00003 PtMeas(X(10), Y(10), Z(0), IJK(0, 0, 1))",
       Error("00003", "Error(2, 1006, PtMeas, \"Surface not found\")")},
      {"00004 ClearAllErrors()", Ok("00004")},
      // Back at the approach point.
      {"00005 Get(Z())", Data("00005", {"Z(6)"})},
      {"00006 PtMeas(X(10), Y(10), Z(0), IJK(0, 0, 1))", Data("00006", {"X(10), Y(10), Z(1)"})},
  });
}

TEST_F(DmeFaultsTest, AnEmergencyStopHaltsTheNthCommandMidMove) {
  // Counting StartSession as command 1, the third is GoTo(X(200)). At 10 mm/s that 100 mm move
  // needs 10 s, and the later Get reports X(150), so the stop came while the move was under way.
  StartWith({"estop:3"}, 10);
  Expect({{"00001 StartSession()", Ok("00001")},
          {"00002 Get(X())", Data("00002", {"X(100)"})},
          {"00003 GoTo(X(200))", {"00003 &"}},
          {"00004 GoTo(X(300))", {"00004 &"}}});
  // The stop arrives on tag E0000. Then every command in flight or queued is aborted and
  // completed. The error state stays until ClearAllErrors, as ErrStatus(1) shows.
  EXPECT_EQ(Wait(10), (Lines{"E0000 ! Error(3, 0500, EmergencyStop, \"Emergency stop\")",
                             "00003 ! " + kAborted, "00003 %", "00004 ! " + kAborted, "00004 %"}));
  Expect({
      {"E0005 GetErrStatusE()", Data("E0005", {"ErrStatus(1)"})},
      {"00006 ClearAllErrors()", Ok("00006")},
      {"00007 Get(X())", Data("00007", {"X(150)"})},
  });
}

TEST_F(DmeFaultsTest, TheConnectionIsDroppedAtTheNthCommand) {
  // The second command gets no answer, and the client is dropped instead.
  StartWith({"drop:2"});
  EXPECT_EQ(Send("00001 StartSession()"), Ok("00001"));
  EXPECT_EQ(Send("00002 Get(X())"), Lines{});
  EXPECT_TRUE(client_.dropped);
  // The fixture calls Disconnect itself before a new client can Connect.
  dme_->Disconnect(now_);
  // The next client is served; the fault happens once.
  RecordingClient next;
  dme_->Connect(next);
  dme_->Receive("00001 StartSession()", false, now_);
  EXPECT_EQ(next.Take(), Ok("00001"));
}

TEST_F(DmeFaultsTest, FromTheNthCommandNothingIsAnswered) {
  // Unlike drop, the connection stays open. The second and later commands, and the time passing,
  // bring no lines at all.
  StartWith({"mute:2"});
  EXPECT_EQ(Send("00001 StartSession()"), Ok("00001"));
  EXPECT_EQ(Send("00002 Get(X())"), Lines{});
  EXPECT_EQ(Send("00003 Get(X())"), Lines{});
  EXPECT_EQ(Wait(10), Lines{});
  EXPECT_FALSE(client_.dropped);
}

TEST_F(DmeFaultsTest, SlowAnswersComeLateBeforeTheAckAndTheCompletion) {
  // Without @, every command is slowed. Traced: both Gets are acked at 0.5 s. The data for 00003
  // appears only with the completion of 00002 at 1.0 s, and 00003 completes at 1.5 s, so answers
  // stay in order behind a slowed command.
  StartWith({"slow:500"});
  EXPECT_EQ(Send("00001 StartSession()"), Lines{});
  EXPECT_EQ(Wait(0.5), (Lines{"00001 &"}));
  EXPECT_EQ(Wait(0.5), (Lines{"00001 %"}));
  EXPECT_EQ(Send("00002 Get(X())"), Lines{});
  EXPECT_EQ(Send("00003 Get(Y())"), Lines{});
  EXPECT_EQ(Wait(0.5), (Lines{"00002 &", "00002 # X(100)", "00003 &"}));
  EXPECT_EQ(Wait(0.5), (Lines{"00002 %", "00003 # Y(100)"}));
  EXPECT_EQ(Wait(0.5), (Lines{"00003 %"}));
}

TEST_F(DmeFaultsTest, OnlyTheNthCommandIsSlowWhenOneIsNamed) {
  // Only command 2 is delayed by 200 ms. 00003 still waits behind it, but its data and completion
  // then come together at 0.4 s rather than a further step later.
  StartWith({"slow:200@2"});
  EXPECT_EQ(Send("00001 StartSession()"), Ok("00001"));
  EXPECT_EQ(Send("00002 Get(X())"), Lines{});
  EXPECT_EQ(Send("00003 Get(Y())"), Lines{});
  EXPECT_EQ(Wait(0.2), (Lines{"00002 &", "00002 # X(100)", "00003 &"}));
  EXPECT_EQ(Wait(0.2), (Lines{"00002 %", "00003 # Y(100)", "00003 %"}));
}

TEST_F(DmeFaultsTest, TheNthCommandEndsWithTheGivenError) {
  // Each spec targets its own command. 1009 carries severity 3 and needs ClearAllErrors. 0504 is
  // severity 1, so the Get after it is served without clearing.
  StartWith({"error:1009@2", "error:504@4"});
  Expect({
      {"00001 StartSession()", Ok("00001")},
      {"00002 GoTo(X(10))", Error("00002", "Error(3, 1009, GoTo, \"Air pressure out of range\")")},
      {"00003 ClearAllErrors()", Ok("00003")},
      {"00004 Get(X())", Error("00004", "Error(1, 0504, Get, \"Argument out of range\")")},
      {"00005 Get(X())", Data("00005", {"X(100)"})},
  });
}

TEST_F(DmeFaultsTest, AnUnhomedMachineMovesOnlyAfterHome) {
  // Every move, whether GoTo or PtMeas, is refused with 1011 until Home. Each refusal is severity
  // 2 and is cleared before the next request.
  StartWith({"unhomed"});
  Expect({
      {"00001 StartSession()", Ok("00001")},
      {"00002 IsHomed()", Data("00002", {"IsHomed(0)"})},
      {"00003 GoTo(X(10))", Error("00003", "Error(2, 1011, GoTo, \"Unable to move\")")},
      {"00004 ClearAllErrors()", Ok("00004")},
      {"00005 PtMeas(X(10), Y(10), Z(0))",
       Error("00005", "Error(2, 1011, PtMeas, \"Unable to move\")")},
      {"00006 ClearAllErrors()", Ok("00006")},
      {"00007 Home()", Ok("00007")},
      {"00008 IsHomed()", Data("00008", {"IsHomed(1)"})},
      {"00009 GoTo(X(10))", Ok("00009")},
  });
}

// One plan collects all the valid specs, and each field keeps its own command number. A leading
// zero in an error code still reads as 500.
TEST(FaultPlanTest, SpecsReadIntoThePlanAndBadOnesSayWhy) {
  FaultPlan plan;
  for (const char* spec : {"miss:3", "estop:4", "drop:5", "mute:6", "slow:250@7", "error:1006@8",
                           "error:0500@9", "unhomed"}) {
    AddFault(plan, spec);
  }
  EXPECT_EQ(plan.miss_touch, 3);
  EXPECT_EQ(plan.estop_command, 4);
  EXPECT_EQ(plan.drop_command, 5);
  EXPECT_EQ(plan.mute_command, 6);
  EXPECT_TRUE(plan.IsSlow(7));
  // The @7 suffix limits slow to command 7 alone.
  EXPECT_FALSE(plan.IsSlow(8));
  EXPECT_EQ(plan.ErrorFor(8), 1006);
  EXPECT_EQ(plan.ErrorFor(9), 500);
  EXPECT_TRUE(plan.unhomed);
  // Each bad spec must throw kenvar::Error; streaming spec names the one that did not.
  for (const char* spec : {"miss", "miss:0", "miss:x", "slow:0", "slow:5@", "error:1006",
                           "error:9@1", "error:1006@0", "fire:1", "", "estop:1.5"}) {
    EXPECT_THROW(AddFault(plan, spec), kenvar::Error) << spec;
  }
}

}  // namespace
}  // namespace kenvar::ippserver
