#pragma once
// A machine of the machine interface driven through a controller's I++ DME
// server (docs/machines.md). Opening the link closes a session an earlier
// client left open, starts one, asks the DME's version, the machine's class
// (a rotary table or not), whether it is homed (homing it only when asked),
// sets the touch report to X(),Y(),Z(),IJK(),ER() and asks the position and
// the active tool.
//
// Each request is a short list of I++ commands, sent together and answered
// in order: moves are GoTo, touches PtMeas along the direction as IJK from a
// nominal point one approach plus the tip radius ahead of the start, tip
// changes FindTool and ChangeTool (then the active tool asked), position queries Get(X(),Y(),Z());
// the host's speeds, approach, search and retract become SetProp of Tool.GoToPar and Tool.PtMeasPar
// when they change. A touch's point is the reported probe centre, its surface point the centre less
// ER() along the reported normal IJK().
//
// Faults: an error of severity 2 or more, or one on E0000 (an emergency
// stop), fails the request with the machine's text and number, drops the
// requests waiting behind it, and before anything else moves the errors are
// cleared and the position and tool asked again; 1006 (surface not found) is
// the missed touch. Nothing moves before the machine is homed, nor while its
// active tool is not the host's tip (only the host's tip change changes it). Cancelling the request
// under way sends AbortE, waits for its answer, then ClearAllErrors. A closed connection or a
// request not answered within its time (the timeout, plus the motion's time at its speed for moves
// and touches) fails every request with a message; the link stays closed.
//
// A front end follows the link through its state (the desktop's lamps) and
// its faults in the operator's words (LinkEvents); the operator may home the
// machine (Home) and stop the motion under way (Stop).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmm/machine.h"
#include "ipp/session_log.h"
#include "ipp/syntax.h"
#include "ippclient/connection.h"
#include "ui/event_loop.h"

namespace kenvar::ippclient {

using cmm::Vec3;

struct LinkOptions {
  std::string host;
  int port = 1294;
  bool home = false;     // home the machine when it is not homed
  std::string log_path;  // the session log (--ipp-log); empty: none
  // Seconds any request may take beyond its motion's time.
  double timeout = 10;
};

// What a front end shows of the link.
struct LinkState {
  bool connected = false;  // the connection to the server is up
  bool session = false;    // the session is open
  bool homed = false;
  bool busy = false;  // a request is under way
  friend bool operator==(const LinkState&, const LinkState&) = default;
};

// What the link tells a front end as it happens, on the loop's thread and
// from inside the link's own calls (so never destroy the link in them).
struct LinkEvents {
  std::function<void(const LinkState&)> changed;
  // The machine's fault, a motion refused, or why the link closed, in the
  // words a request's answer gives.
  std::function<void(const std::string&)> fault;
};

// What a request stopped by the operator (IppMachine::Stop) answers.
inline constexpr std::string_view kStoppedByOperator = "the operator stopped the machine";

class IppMachine final : public cmm::Machine {
 public:
  // Starts connecting; the link is usable when Opened() (requests made before
  // wait for the session). Throws kenvar::Error when the log cannot be opened.
  explicit IppMachine(LinkOptions options);
  ~IppMachine() override;
  IppMachine(const IppMachine&) = delete;
  IppMachine& operator=(const IppMachine&) = delete;

  bool Opened() const { return opened_; }
  // Why the link is closed ("" while it is not).
  const std::string& Broken() const { return broken_; }
  bool Homed() const { return homed_; }
  const std::string& DmeVersion() const { return dme_version_; }
  const std::string& Tool() const { return tool_; }
  LinkState State() const;
  // Replaces the front end's events; `changed` is told the state at once.
  void SetEvents(LinkEvents events);

  // Homes the machine, after the requests made before: the operator's
  // request only, never the link's own.
  cmm::RequestId Home(cmm::Done done);
  // The operator's stop: the request under way stops where it is (AbortE,
  // its answer, ClearAllErrors, position and tool asked) and fails with
  // kStoppedByOperator, as do the requests waiting. The session's opening
  // is not stopped.
  void Stop();

  cmm::Station Has() const override { return {.dcc = true, .rotary_table = rotary_table_}; }
  Vec3 Position() const override { return position_; }
  double TableAngle() const override { return table_angle_; }
  void UseMotion(const cmm::Motion& motion) override { motion_ = motion; }
  cmm::RequestId MoveTo(const Vec3& target, std::optional<double> table_degrees,
                        cmm::Done done) override;
  cmm::RequestId Touch(const Vec3& start, const Vec3& direction, double travel,
                       cmm::Done done) override;
  cmm::RequestId QueryPosition(cmm::Done done) override;
  cmm::RequestId ChangeTip(const cmm::ProbeTip& tip, cmm::Done done) override;
  void Cancel(cmm::RequestId id) override;

 private:
  struct Request;
  struct Step;
  struct Sent;
  using DataHandler = std::function<void(Request&, std::span<const ipp::Value>)>;
  struct Touching {
    double approach = 0;
    double search = 0;
  };

  std::shared_ptr<Request> NewRequest(cmm::Done done, double motion_seconds);
  void AddStep(Request& request, std::string command, DataHandler on_data = {},
               bool error_ignored = false);
  void AddPositionQuery(Request& request);
  void AddToolQuery(Request& request);
  void AddToolChange(Request& request, const std::string& name);
  void AddMotionProperties(Request& request, std::optional<Touching> touching);
  void AddRecovery(Request& request, bool first);
  // Queues the request (`first`: before those waiting) and answers a request
  // at once when the link is closed.
  cmm::RequestId Submit(std::shared_ptr<Request> request, bool first = false);

  std::shared_ptr<Request> HomeRequest(cmm::Done done);
  std::string RefusedMotion(const Request& request) const;
  void OpenSession();
  void Next();
  void SendSteps();
  void Send(const ipp::Tag& tag, Step step, const std::shared_ptr<Request>& request);
  void Received(std::string_view line);
  void ServerEvent(const ipp::Response& response);
  void StepError(Request& request, const ipp::ErrorReport& error, bool error_ignored);
  void Finish();
  void Deliver();
  void Answer(Request& request);
  void Fail(Request& request, const std::string& why);
  void FailWaiting(const std::string& why);
  void Break(const std::string& why);
  void StartTimer(double seconds);
  // Sends AbortE for the request under way, unless nothing of it is in flight.
  void AbortCurrent();
  // Tells the front end the state when it changed, and a fault.
  void StateMayHaveChanged();
  void Fault(const std::string& what);

  LinkOptions options_;
  std::unique_ptr<ipp::SessionLog> log_;
  std::unique_ptr<Connection> connection_;
  ui::EventLoop& loop_;
  ipp::LineParser parser_;

  bool connected_ = false;
  bool opened_ = false;
  std::string broken_;
  bool homed_ = false;
  bool rotary_table_ = false;
  std::string dme_version_;
  std::string tool_;
  Vec3 position_;
  double table_angle_ = 0;
  cmm::Motion motion_;
  // The tool parameters last set, by property; unknown after a tool change.
  std::map<std::string, double, std::less<>> properties_;
  // The errors are cleared and position and tool asked before the next request.
  bool must_recover_ = false;

  cmm::RequestId next_id_ = 1;
  int next_tag_ = 1;
  int next_event_tag_ = 1;
  std::shared_ptr<Request> current_;  // being sent and answered
  std::deque<std::shared_ptr<Request>> waiting_;
  std::vector<Sent> sent_;  // awaiting their "%", in the order sent
  ui::TimerId timer_ = 0;
  LinkEvents events_;
  LinkState reported_;  // the state the front end was told last
};

}  // namespace kenvar::ippclient
