#pragma once
// The DME as a client sees it: command lines in, response lines out, on a
// clock the caller gives (the real one in the server, a test's own in the
// tests). It keeps the protocol of §6: the "&" of every command at once, the
// standard queue run in order with its data, errors and "%", the fast queue
// (commands ending in E) served at once, the error state of §6.2.5, AbortE
// as §6.3.1.5 works it, the OnMoveReportE daemon, and the faults the server
// was started with.
//
// The caller feeds lines with Receive, calls Advance when NextDeadline comes
// (motion, slow answers, move reports), and stops reading while Backlog is
// high, which delays the next "&" as §6.2.3 asks of a busy server.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipp/syntax.h"
#include "ippserver/dme_state.h"

namespace kenvar::ippserver {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// The connection the DME answers.
class DmeClient {
 public:
  virtual ~DmeClient() = default;
  virtual void SendLine(std::string_view line) = 0;
  // The drop fault: close the connection as soon as the call returns.
  virtual void Drop() = 0;
};

class Dme {
 public:
  explicit Dme(DmeOptions options);

  // A client connected; nothing is sent until it sends a command.
  void Connect(DmeClient& client);
  // The client went away: motion stops where it is, pending commands and
  // daemons are dropped, the session ends.
  void Disconnect(TimePoint now);
  bool Connected() const { return client_ != nullptr; }

  // One line from the client, without its CR LF; `too_long` when it was cut.
  void Receive(std::string_view line, bool too_long, TimePoint now);
  // Runs what is due by `now`.
  void Advance(TimePoint now);
  // When Advance has something to do next; nothing while only a client line
  // can change anything.
  std::optional<TimePoint> NextDeadline(TimePoint now) const;
  // Commands received and not yet started.
  std::size_t Backlog() const { return queue_.size() + inbox_.size(); }

  const DmeState& State() const { return state_; }

 private:
  struct Delayed {
    std::string line;
    bool too_long = false;
    long ordinal = 0;
    TimePoint release;
  };
  struct Pending {
    ipp::Tag tag;
    std::string method;
    std::string line;
    long ordinal = 0;
  };
  struct Running {
    ipp::Tag tag;
    std::string method;
    Outcome outcome;
    TimePoint start;
    std::size_t sent_data = 0;
    double finish_after = 0;
    std::optional<double> estop_after;
  };
  struct Daemon {
    ipp::Tag tag;
    std::vector<ReportField> fields;
    std::optional<double> interval;
    std::optional<double> distance;
    TimePoint last_time;
    sim::Vec3 last_position;
    TimePoint next_check;
  };

  void Intake(std::string_view line, bool too_long, long ordinal, TimePoint now);
  void Reject(const std::optional<ipp::Tag>& tag, int error, std::string_view method,
              TimePoint now);
  void RunFast(const ipp::Command& command, long ordinal, TimePoint now);
  void StartNext(TimePoint now);
  Outcome Execute(const ipp::Command& command, long ordinal, TimePoint now);
  std::optional<Outcome> Refusal(const ipp::Command& command) const;
  Outcome ServerMethod(const ipp::Command& command, TimePoint now, bool& handled);
  Outcome StartDaemon(const ipp::Command& command, TimePoint now);
  void Progress(TimePoint now);
  void SendDueData(Running& running, double elapsed);
  void Conclude(const ipp::Tag& tag, const Outcome& outcome, TimePoint now);
  void Abort(const ipp::Tag& abort_tag, TimePoint now);
  void AbortPending(TimePoint now);
  void EmergencyStop(TimePoint now);
  void StopMotion(TimePoint now);
  void ReportMove(TimePoint now);
  bool MoveReportDue(TimePoint now, const sim::Vec3& position) const;
  bool Moving(TimePoint now) const;
  sim::Vec3 ProbeAt(TimePoint now) const;
  double Elapsed(const Running& running, TimePoint now) const;
  void Send(std::string_view line);
  void NoteErrors(const std::vector<ipp::ErrorReport>& errors, TimePoint now);

  DmeState state_;
  ipp::LineParser parser_;
  DmeClient* client_ = nullptr;
  bool muted_ = false;
  bool session_ = false;
  bool error_state_ = false;
  long commands_ = 0;  // command lines received over the server's life
  std::deque<Delayed> inbox_;
  std::deque<Pending> queue_;
  std::optional<Running> running_;
  std::optional<Daemon> daemon_;
};

}  // namespace kenvar::ippserver
