// The DME's commands and the protocol around them, request line by request
// line, in process and with instant motion unless a test says otherwise.
#include <algorithm>
#include <string>

#include "dme_fixture.h"

namespace kenvar::ippserver {
namespace {

using DmeProtocolTest = DmeTest;

// One session runs through every command the DME serves, in order. Each is answered within its own
// Send.
TEST_F(DmeProtocolTest, ASessionAnswersEveryServedCommand) {
  // Start() uses FlatTable(0): instant moves, and a flat table at Z 0 without noise.
  Start();
  // Worked values: the start and home position is X, Y, Z 100. T1's 2 mm tip reports centres at Z
  // 1, T2's 1 mm tip at Z 0.5 with ER(0.5), and T3's 3 mm tip at Z 1.5. PtMeas(Z(-3)) takes X and
  // Y from the probe at (15, 20). Approach(1000) is clamped to its maximum of 100. After
  // ChangeTool("T1"), the PtMeas speed is T1's default of 5, not the 10 set on T2. GetXtdErrStatus
  // still lists the 00022 warning although ErrStatus is 0.
  Expect({
      {"00001 StartSession()", Ok("00001")},
      {"00002 GetDMEVersion()", Data("00002", {"DMEVersion(\"1.4.3\")"})},
      {"00003 GetMachineClass()", Data("00003", {"GetMachineClass(CartCMM)"})},
      {"00004 IsHomed()", Data("00004", {"IsHomed(1)"})},
      {"00005 Get(X(), Y(), Z())", Data("00005", {"X(100), Y(100), Z(100)"})},
      {"00006 GoTo(X(10), Y(20), Z(30))", Ok("00006")},
      {"00007 Get(X(),Y(),Z(),Tool.A(),Tool.B())",
       Data("00007", {"X(10), Y(20), Z(30), Tool.A(0), Tool.B(0)"})},
      // Approach 5 mm above the nominal point, touch the table with the
      // 2 mm tip, report the centre, retract 1 mm.
      {"00008 PtMeas(X(10), Y(20), Z(0), IJK(0, 0, 1))", Data("00008", {"X(10), Y(20), Z(1)"})},
      {"00009 Get(Z())", Data("00009", {"Z(2)"})},
      {"00010 OnPtMeasReport(X(), Y(), Z(), IJK(), ER(), Q())", Ok("00010")},
      {"00011 GoTo(X(15), Y(20), Z(10))", Ok("00011")},
      // Without IJK: from the nominal point towards where the probe was.
      {"00012 PtMeas(X(15), Y(20), Z(0))",
       Data("00012", {"X(15), Y(20), Z(1), IJK(0, 0, 1), ER(1), Q(0)"})},
      {"00013 PtMeas(Z(-3))", Data("00013", {"X(15), Y(20), Z(1), IJK(0, 0, 1), ER(1), Q(0)"})},
      {"00014 EnumTools()", Data("00014", {"\"T1\"", "\"T2\"", "\"T3\"", "\"T4\""})},
      {"00015 FindTool(\"T2\")", Ok("00015")},
      {"00016 GetProp(FoundTool.Name(), Tool.Name())",
       Data("00016", {"FoundTool.Name(\"T2\"), Tool.Name(\"T1\")"})},
      {"00017 ChangeTool(\"T2\")", Ok("00017")},
      {"00018 PtMeas(X(15), Y(20), Z(0), IJK(0,0,1))",
       Data("00018", {"X(15), Y(20), Z(0.5), IJK(0, 0, 1), ER(0.5), Q(0)"})},
      {"00019 GetChangeToolAction(\"T3\")",
       Data("00019", {"ChangeToolAction(Switch, X(0), Y(0), Z(0))"})},
      {"00020 SetProp(Tool.PtMeasPar.Speed(10), Tool.GoToPar.Accel(100))", Ok("00020")},
      {"00021 GetProp(Tool.PtMeasPar.Speed(), Tool.PtMeasPar.Speed.Max(), "
       "Tool.GoToPar.Speed.Def())",
       Data("00021", {"Tool.PtMeasPar.Speed(10), Tool.PtMeasPar.Speed.Max(100), "
                      "Tool.GoToPar.Speed.Def(100)"})},
      // Out of range: set to the limit, with a warning that leaves no error state.
      {"00022 SetProp(Tool.PtMeasPar.Approach(1000))",
       Error("00022", "Error(1, 0504, SetProp, \"Argument out of range\")")},
      {"00023 GetProp(Tool.PtMeasPar.Approach())", Data("00023", {"Tool.PtMeasPar.Approach(100)"})},
      {"00024 EnumProp(Tool.GoToPar())",
       Data("00024", {"\"Speed\", \"Number\"", "\"Accel\", \"Number\"", "\"Speed\", \"Property\"",
                      "\"Accel\", \"Property\""})},
      {"00025 EnumProp(Tool())",
       Data("00025",
            {"\"GoToPar\", \"Property\"", "\"PtMeasPar\", \"Property\"", "\"Name\", \"String\""})},
      // A tool change sets the new tool's values to their defaults.
      {"00026 ChangeTool(\"T1\")", Ok("00026")},
      {"00027 GetProp(Tool.PtMeasPar.Speed())", Data("00027", {"Tool.PtMeasPar.Speed(5)"})},
      {"00028 SetTool(\"T3\")", Ok("00028")},
      {"00029 EnableUser()", Ok("00029")},
      {"00030 IsUserEnabled()", Data("00030", {"IsUserEnabled(1)"})},
      {"00031 GoTo(Z(20))", Ok("00031")},
      {"00032 IsUserEnabled()", Data("00032", {"IsUserEnabled(0)"})},
      {"E0033 GetErrStatusE()", Data("E0033", {"ErrStatus(0)"})},
      {"E0034 GetPropE(Tool.GoToPar.Speed())", Data("E0034", {"Tool.GoToPar.Speed(100)"})},
      {"00035 GetXtdErrStatus()",
       Data("00035", {"IsHomed(1)", "IsUserEnabled(0)",
                      "Error(1, 0504, SetProp, \"Argument out of range\")"})},
      // T3 has a 3 mm tip: the scan's centres are 1.5 mm above the table.
      {"00036 OnScanReport(X(), Y(), Z())", Ok("00036")},
      {"00037 ScanOnLine(0, 0, 0, 3, 0, 0, 0, 0, 1, 1)",
       Data("00037", {"0, 0, 1.5, 1, 0, 1.5, 2, 0, 1.5, 3, 0, 1.5"})},
      {"00038 Home()", Ok("00038")},
      {"00039 Get(X(), Y(), Z())", Data("00039", {"X(100), Y(100), Z(100)"})},
      {"00040 DisableUser()", Ok("00040")},
      {"00041 EndSession()", Ok("00041")},
  });
}

// The dialogues are written as the standard prints them. Tags repeat (00001, 00015) and even go
// backwards, and each line is still answered.
TEST_F(DmeProtocolTest, TheStandardsOwnDialoguesGetTheirAnswers) {
  Start();
  // GoTo(X(100000)) is beyond the machine limits and gets severity 3, hence the ClearAllErrors.
  // The last PtMeas gives only Z, so X and Y come from the probe at (50, 50), and the report
  // follows the OnPtMeasReport format set just before.
  Expect({
      // §7.1, written without the parentheses as the standard shows it.
      {"00001 StartSession", Ok("00001")},
      // §6.2.3.1
      {"00001 Home()", Ok("00001")},
      {"00002 GoTo(X(100))", Ok("00002")},
      {"00003 GoTo(X(100000))",
       Error("00003", "Error(3, 2500, GoTo, \"Machine limit encountered [Move Out Of Limits]\")")},
      {"00004 ClearAllErrors()", Ok("00004")},
      {"00005 Get(X(), Y())", Data("00005", {"X(100), Y(100)"})},
      // §7.6, §7.7
      {"00015 SetProp(Tool.PtMeasPar.Speed(100))", Ok("00015")},
      {"00015 GetProp(Tool.PtMeasPar.Speed(), Tool.PtMeasPar.Retract())",
       Data("00015", {"Tool.PtMeasPar.Speed(100), Tool.PtMeasPar.Retract(1)"})},
      {"00016 FindTool(\"T1\")", Ok("00016")},
      {"00017 GetProp(FoundTool.PtMeasPar.Speed())",
       Data("00017", {"FoundTool.PtMeasPar.Speed(100)"})},
      // §7.3: OnPtMeasReport with the head angle, a probe along one axis.
      {"00014 OnPtMeasReport(X(),Y(),Z(),Tool.A())", Ok("00014")},
      {"00015 GoTo(X(50), Y(50), Z(50))", Ok("00015")},
      {"00015 PtMeas(Z(0))", Data("00015", {"X(50), Y(50), Z(1), Tool.A(0)"})},
  });
}

// Every case leaves the DME in the error state, and the loop checks the same recovery cycle after
// each one.
TEST_F(DmeProtocolTest, ErrorsOfSeverityTwoAndMoreNeedClearAllErrors) {
  Start();
  Send("00001 StartSession()");
  const std::string processing = "00010 ! Error(2, 0511, Get, \"Error processing method\")";
  const std::string use_clear = "00010 ! Error(2, 0514, Get, \"Use ClearAllErrors to continue\")";
  const struct {
    std::string request;
    std::string error;
  } cases[] = {
      {"00002 StartSession()", "Error(3, 0008, StartSession, \"Protocol error\")"},
      {"00002 GoTo(X(1), X(2))", "Error(3, 0502, GoTo, \"Incorrect arguments\")"},
      {"00002 GoTo(A(1))", "Error(3, 0502, GoTo, \"Incorrect arguments\")"},
      {"00002 PtMeas(IJK(0, 0, 1))", "Error(3, 0502, PtMeas, \"Incorrect arguments\")"},
      {"00002 PtMeas(X(1), IJK(0, 0, 0))", "Error(2, 1010, PtMeas, \"Vector has no norm\")"},
      {"00002 PtMeas(X(1), Y(1), Z(-50), IJK(0, 0, 1))",
       "Error(2, 1001, PtMeas, \"Illegal touch\")"},
      {"00002 PtMeas(X(1), Y(1), Z(2000), IJK(0, 0, 1))",
       "Error(3, 2500, PtMeas, \"Machine limit encountered [Move Out Of Limits]\")"},
      {"00002 PtMeas(X(1), Y(1), Z(20), IJK(0, 0, 1))",
       "Error(2, 1006, PtMeas, \"Surface not found\")"},
      {"00002 FindTool(\"T9\")", "Error(3, 1502, FindTool, \"Tool not found\")"},
      {"00002 ChangeTool(T1)", "Error(3, 0502, ChangeTool, \"Incorrect arguments\")"},
      {"00002 GetProp(Tool.Colour())", "Error(3, 0510, GetProp, \"Bad property\")"},
      {"00002 SetProp(Tool.PtMeasPar.Speed.Max(1))", "Error(3, 0510, SetProp, \"Bad property\")"},
      {"00002 OnPtMeasReport()", "Error(3, 0510, OnPtMeasReport, \"Bad property\")"},
      {"00002 OnPtMeasReport(W())", "Error(3, 0510, OnPtMeasReport, \"Bad property\")"},
      {"00002 Get(IJK())", "Error(3, 0509, Get, \"Bad argument\")"},
      {"00002 StopDaemon(E0001)", "Error(2, 0513, StopDaemon, \"Daemon does not exist\")"},
      {"00002 ScanOnLine(0, 0, 0, 0, 0, 0, 0, 0, 1, 1)",
       "Error(3, 0509, ScanOnLine, \"Bad argument\")"},
      {"00002 ScanOnLine(0, 0, 0, 1, 0, 0, 0, 0, 1, 1e-9)",
       "Error(3, 0509, ScanOnLine, \"Bad argument\")"},
      {"00002 SetCoordSystem(PartCsy)", "Error(3, 0501, SetCoordSystem, \"Unsupported command\")"},
      {"00002 ScanOnCircle(100, 0, -3, 120, 0, -3, 0, 0, 1, 360, 180, 0.5)",
       "Error(3, 0501, ScanOnCircle, \"Unsupported command\")"},
      {"00002 Frobnicate()", "Error(3, 0501, Frobnicate, \"Unsupported command\")"},
  };
  // Per case, in order: the error itself, ErrStatus(1), a Get refused with 0511 and 0514, the
  // error in GetXtdErrStatus, ClearAllErrors, ErrStatus(0), and finally Home, so the next case
  // starts from the home position whatever the case moved.
  for (const auto& c : cases) {
    EXPECT_EQ(Send(c.request), Error("00002", c.error)) << c.request;
    EXPECT_EQ(Send("E0003 GetErrStatusE()"), Data("E0003", {"ErrStatus(1)"})) << c.request;
    EXPECT_EQ(Send("00010 Get(X())"), (Lines{"00010 &", processing, use_clear, "00010 %"}))
        << c.request;
    const Lines status = Send("00011 GetXtdErrStatus()");
    // There are five lines: the ack, IsHomed, IsUserEnabled, the last error and the completion, so
    // index 3 is the error.
    ASSERT_EQ(status.size(), 5u) << c.request;
    EXPECT_EQ(status[3], "00011 # " + c.error) << c.request;
    EXPECT_EQ(Send("00012 ClearAllErrors()"), Ok("00012")) << c.request;
    EXPECT_EQ(Send("E0013 GetErrStatusE()"), Data("E0013", {"ErrStatus(0)"})) << c.request;
    Send("00014 Home()");
  }
}

// A severity 1 answer sets no error state, so the next Get is served without ClearAllErrors.
TEST_F(DmeProtocolTest, WarningsAndInformationLeaveNoErrorState) {
  Start();
  Send("00001 StartSession()");
  Expect({
      {"00002 StopAllDaemons()",
       Error("00002", "Error(1, 0512, StopAllDaemons, \"No daemons are active\")")},
      {"00003 Get(X())", Data("00003", {"X(100)"})},
  });
}

TEST_F(DmeProtocolTest, MalformedLinesGetTheirErrors) {
  Start();
  Send("00001 StartSession()");
  // A line whose tag cannot be read is answered on E0000, while a readable tag is used even when
  // the rest of the line is wrong. Position 6 counts from 1: it is the character right after the
  // five-character tag.
  const struct {
    std::string line;
    Lines responses;
  } cases[] = {
      {"20 Home()", {"E0000 ! Error(2, 0001, CommandLine, \"Illegal tag\")"}},
      {"E0000 AbortE()", {"E0000 ! Error(2, 0001, CommandLine, \"Illegal tag\")"}},
      {"00001Home()", Error("00001", "Error(2, 0002, CommandLine, \"No space at pos. 6\")")},
      {"00001 Home()\a", Error("00001", "Error(3, 0007, Home, \"Illegal character\")")},
      {"00001 GoTo(X(1)", Error("00001", "Error(3, 0008, GoTo, \"Protocol error\")")},
      {"E0001 GoTo(X(1))", Error("E0001", "Error(2, 0001, GoTo, \"Illegal tag\")")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Send(c.line), c.responses) << c.line;
    // Each case leaves an error of severity 2 or 3, so ClearAllErrors is needed before the next
    // one.
    EXPECT_EQ(Send("00002 ClearAllErrors()"), Ok("00002")) << c.line;
  }
  // With true as the second argument, the line gets a CommandLine protocol error whatever it
  // holds. Here it comes on E0000, because the 100 'x' give no tag; below it comes on the line's
  // own tag, 00003.
  dme_->Receive(std::string(100, 'x'), true, now_);
  EXPECT_EQ(client_.Take(), (Lines{"E0000 ! Error(3, 0008, CommandLine, \"Protocol error\")"}));
  dme_->Receive("00003 Get(X(), Y(), Z(), X(), Y(), Z())", true, now_);
  EXPECT_EQ(client_.Take(), Error("00003", "Error(3, 0008, CommandLine, \"Protocol error\")"));
}

// Outside a session, everything but StartSession and EndSession is a severity 3 protocol error.
// EndSession is answered Ok even with no session open, twice in a row.
TEST_F(DmeProtocolTest, WithoutASessionOnlyStartAndEndSessionAreServed) {
  Start();
  Expect({
      {"00001 Get(X())", Error("00001", "Error(3, 0008, Get, \"Protocol error\")")},
      {"00002 EndSession()", Ok("00002")},
      {"00003 StartSession()", Ok("00003")},
      {"00004 Get(X())", Data("00004", {"X(100)"})},
      {"00005 EndSession()", Ok("00005")},
      {"00006 EndSession()", Ok("00006")},
  });
}

// After EndSession and StartSession, the PtMeas report falls back to X, Y, Z, dropping the Z, ER
// format set earlier. T2 stays the tool, so Z is 0.5.
TEST_F(DmeProtocolTest, StartSessionResetsTheReportFormatsAndKeepsTheTool) {
  Start();
  Expect({
      {"00001 StartSession()", Ok("00001")},
      {"00002 OnPtMeasReport(Z(), ER())", Ok("00002")},
      {"00003 ChangeTool(\"T2\")", Ok("00003")},
      {"00004 EndSession()", Ok("00004")},
      {"00005 StartSession()", Ok("00005")},
      {"00006 GetProp(Tool.Name())", Data("00006", {"Tool.Name(\"T2\")"})},
      {"00007 PtMeas(X(100), Y(100), Z(0), IJK(0, 0, 1))",
       Data("00007", {"X(100), Y(100), Z(0.5)"})},
  });
}

// §6.3.1.7: two moves under way, an abort, the error state, ClearAllErrors.
TEST_F(DmeProtocolTest, AbortEEndsTheMoveInFlightAndThePendingOnes) {
  // At 10 mm/s, GoTo(X(200)) from X 100 takes 10 s. After 5 s the abort stops it at X 150, and the
  // queued GoTo(Y(300)) never starts, so Y stays 100.
  Start(FlatTable(10));
  Send("00001 StartSession()");
  EXPECT_EQ(Send("00051 GoTo(X(200))"), (Lines{"00051 &"}));
  EXPECT_EQ(Send("00052 GoTo(Y(300))"), (Lines{"00052 &"}));
  // Both moves are acked at once, but nothing completes within 5 s.
  EXPECT_EQ(Wait(5), Lines{});
  Expect({
      {"E0053 AbortE()",
       {"E0053 &", "00051 ! " + kAborted, "00051 %", "00052 ! " + kAborted, "00052 %", "E0053 %"}},
      {"00054 Get(X())",
       {"00054 &", "00054 ! Error(2, 0511, Get, \"Error processing method\")",
        "00054 ! Error(2, 0514, Get, \"Use ClearAllErrors to continue\")", "00054 %"}},
      {"00055 ClearAllErrors()", Ok("00055")},
      // Stopped half-way.
      {"00056 Get(X(), Y())", Data("00056", {"X(150), Y(100)"})},
  });
  // Nothing from the aborted queue runs later.
  EXPECT_EQ(Wait(60), Lines{});
}

TEST_F(DmeProtocolTest, MotionTakesItsTimeAndCommandsCompleteInOrder) {
  // Traced at 10 mm/s: GoTo(X(120)) from X 100 is 20 mm, so 2 s. The Get queued behind it is acked
  // at once but answered only when the move completes. GetErrStatusE, an E command, is answered at
  // once.
  Start(FlatTable(10));
  Send("00001 StartSession()");
  EXPECT_EQ(Send("00002 GoTo(X(120))"), (Lines{"00002 &"}));
  EXPECT_EQ(Send("00003 Get(X())"), (Lines{"00003 &"}));
  EXPECT_EQ(Send("E0004 GetErrStatusE()"), Data("E0004", {"ErrStatus(0)"}));
  // 1.9 s plus 0.1 s makes exactly the 2 s the move needs.
  EXPECT_EQ(Wait(1.9), Lines{});
  EXPECT_EQ(Wait(0.1), (Lines{"00002 %", "00003 # X(120)", "00003 %"}));
  // A touch with its approach: 94 mm down to the approach point, 5 to the
  // table, 1 back: 10 s.
  EXPECT_EQ(Send("00005 PtMeas(X(120), Y(100), Z(0), IJK(0, 0, 1))"), (Lines{"00005 &"}));
  EXPECT_EQ(Wait(9.9), Lines{});
  EXPECT_EQ(Wait(0.1), (Lines{"00005 # X(120), Y(100), Z(1)", "00005 %"}));
  // Once the queue is empty, the DME has no deadline.
  EXPECT_EQ(dme_->NextDeadline(now_), std::nullopt);
}

// §6.2.4.1: the daemon reports the move while it is under way, on its tag.
TEST_F(DmeProtocolTest, OnMoveReportEReportsTheMoveInFlight) {
  Start(FlatTable(10));
  // A second OnMoveReportE on another tag is refused with 0515 at severity 2, hence the
  // ClearAllErrors. At 10 mm/s with Time(1), reports come each second: X 110 and X 120 during the
  // 30 mm move, which completes at 3 s, then one more at X 130.
  Expect({
      {"00047 StartSession()", Ok("00047")},
      {"00048 EnableUser()", Ok("00048")},
      {"E0553 OnMoveReportE(Time(1),Dis(20),X(), Y(), Z())", Ok("E0553")},
      {"E0554 OnMoveReportE(Time(1), X())",
       Error("E0554", "Error(2, 0515, OnMoveReportE, \"Daemon already exists\")")},
      {"00001 ClearAllErrors()", Ok("00001")},
      {"00002 GoTo(X(130))", {"00002 &"}},
  });
  EXPECT_EQ(Wait(3.5), (Lines{"E0553 # X(110), Y(100), Z(100)", "E0553 # X(120), Y(100), Z(100)",
                              "00002 %", "E0553 # X(130), Y(100), Z(100)"}));
  EXPECT_EQ(dme_->NextDeadline(now_), std::nullopt);  // idle: nothing to wake for
  // After StopDaemon, the 30 mm move back brings only its completion.
  Expect({{"00049 StopDaemon(E0553)", Ok("00049")}, {"00050 GoTo(X(100))", {"00050 &"}}});
  EXPECT_EQ(Wait(5), (Lines{"00050 %"}));
  // At most ten reports a second, whatever the daemon asks.
  Send("E0555 OnMoveReportE(Dis(0.001), X())");
  Send("00051 GoTo(X(110))");
  const Lines lines = Wait(1.05);
  const auto reports = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    // rfind from position 0 checks that the line starts with the daemon's tag.
    return line.rfind("E0555 #", 0) == 0;
  });
  EXPECT_GE(reports, 9);
  EXPECT_LE(reports, 11);
}

TEST_F(DmeProtocolTest, ScanPointsArriveAsTheProbeMovesAndStopAtAnEdge) {
  // The probe moves at 1 mm/s on a part other than the flat table. The scan runs along X from 90
  // to 105 in steps of 0.5.
  DmeOptions options = FlatTable(1);
  options.part = sim::ParsePart("cylinder:0,0,-10,0,0,1,100,10;noise:0");
  Start(std::move(options));
  Send("00001 StartSession()");
  Send("00002 GoTo(X(90), Y(0), Z(6))");
  // 300 s is enough for the GoTo from (100, 100, 100) to finish at 1 mm/s; its lines are
  // discarded.
  Wait(300);
  // 5 s of search, then a point every half second: the first 16 by 12.5 s.
  EXPECT_EQ(Send("00003 ScanOnLine(90, 0, 0, 105, 0, 0, 0, 0, 1, 0.5)"), (Lines{"00003 &"}));
  const Lines first = Wait(13);
  ASSERT_EQ(first.size(), 1u);
  // Only the head of the line, beginning 90, 0, 1, is compared, so the later values need not be
  // exact.
  EXPECT_EQ(first[0].substr(0, 21), "00003 # 90, 0, 1, 0, ");
  const Lines rest = Wait(60);
  // Three lines remain, with the error second: the scan ends with Surface not found once the line
  // leaves the part.
  ASSERT_EQ(rest.size(), 3u);
  EXPECT_EQ(rest[1], "00003 ! Error(2, 1006, ScanOnLine, \"Surface not found\")");
}

}  // namespace
}  // namespace kenvar::ippserver
