/*
 * Simulates the server side of an I++ DME session on a clock the caller supplies. Receive numbers
 * each line and applies the fault plan (mute, drop, delay); Intake parses and acknowledges it,
 * runs fast commands at once through RunFast and queues the rest, which Progress starts one at a
 * time and finishes when their outcome's duration has passed, sending timed data on the way.
 * Errors pass through NoteErrors, which may abort all pending work and set the error state. A
 * single move-report daemon samples the probe position, and NextDeadline tells the caller when
 * Advance must run next.
 */
#include "ippserver/dme.h"

#include <algorithm>
#include <array>

#include "ipp/writer.h"
#include "ippserver/dme_commands.h"

namespace kenvar::ippserver {
namespace {

namespace error = ipp::error;

// Also the default interval when a daemon gives neither Time nor Dis.
constexpr double kMinReportInterval = 0.1;  // at most 10 move reports a second (§6.3.2.7)

// The commands a client may send while the server is in its error state
// (§6.2.5), besides those that start or end the session or its daemons
// (StartSession clears the errors itself).
constexpr std::array<std::string_view, 8> kAllowedInErrorState = {
    "ClearAllErrors", "GetErrStatusE", "GetXtdErrStatus", "StartSession",
    "EndSession",     "StopDaemon",    "StopAllDaemons",  "AbortE"};

// Commands for the fast queue end with an upper case E (§6.2.1).
bool IsFastCommand(std::string_view method) {
  // An empty method never counts as fast.
  return !method.empty() && method.back() == 'E';
}

// The double seconds are truncated to the clock's tick.
TimePoint After(TimePoint start, double seconds) {
  return start +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// An empty optional means no deadline, so the other one wins.
std::optional<TimePoint> Earlier(std::optional<TimePoint> a, std::optional<TimePoint> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

Dme::Dme(DmeOptions options) : state_(std::move(options)) {}

void Dme::Connect(DmeClient& client) {
  client_ = &client;
  // Clearing muted_ lets a new client be served after a mute or drop fault; commands_ is not
  // reset, so fault ordinals keep counting across connections.
  muted_ = false;
}

void Dme::Disconnect(TimePoint now) {
  // Motion is stopped while running_ still holds its path, so the machine keeps the position
  // reached; error_state_ is left as is until StartSession clears it.
  StopMotion(now);
  running_.reset();
  queue_.clear();
  inbox_.clear();
  daemon_.reset();
  session_ = false;
  client_ = nullptr;
}

void Dme::Send(std::string_view line) {
  if (client_ != nullptr && !muted_) client_->SendLine(line);
}

void Dme::Receive(std::string_view line, bool too_long, TimePoint now) {
  // The ordinal is taken before the mute check, so lines received while muted or unconnected still
  // use up numbers.
  const long ordinal = ++commands_;
  if (client_ == nullptr || muted_) return;
  const FaultPlan& faults = state_.faults;
  if (faults.mute_command == ordinal || faults.drop_command == ordinal) {
    muted_ = true;
    if (faults.drop_command == ordinal) client_->Drop();
    return;
  }
  // Once any line waits in inbox_, later lines wait behind it even when not slow, so commands keep
  // their order; a non-slow line is released at `now` and taken on the next Advance. With slow_ms
  // 500 a slow line is released half a second later.
  if (faults.IsSlow(ordinal) || !inbox_.empty()) {
    const TimePoint release = faults.IsSlow(ordinal) ? After(now, faults.slow_ms / 1000.0) : now;
    inbox_.push_back({std::string(line), too_long, ordinal, release});
    return;
  }
  Intake(line, too_long, ordinal, now);
}

// A line that is no well-formed command: with its tag "&", the error and
// "%"; without one the error on E0000 (§6.2.1). Its severity counts as any
// other error's.
void Dme::Reject(const std::optional<ipp::Tag>& tag, int error, std::string_view method,
                 TimePoint now) {
  // A line whose method could not be read is reported under "CommandLine".
  const ipp::ErrorReport report = ipp::MakeError(error, method.empty() ? "CommandLine" : method);
  if (!tag) {
    Send(ipp::ErrorLine(ipp::kServerEventTag, report));
  } else {
    Send(ipp::AckLine(*tag));
    Send(ipp::ErrorLine(*tag, report));
    Send(ipp::DoneLine(*tag));
  }
  // Rejections count toward the error state exactly like command errors.
  NoteErrors({report}, now);
}

void Dme::Intake(std::string_view line, bool too_long, long ordinal, TimePoint now) {
  if (too_long) {
    // A cut line can still carry a readable tag at its start; a non-client tag is dropped so the
    // error goes out on the server event tag.
    auto tag = ipp::ParseTag(line.substr(0, std::min(line.size(), ipp::kTagLength)));
    if (tag && !ipp::IsClientTag(*tag)) tag.reset();
    Reject(tag, error::kProtocolError, {}, now);
    return;
  }
  const auto parsed = parser_.ParseCommand(line);
  if (const auto* fault = std::get_if<ipp::LineFault>(&parsed)) {
    Reject(fault->tag, fault->error, fault->method, now);
    return;
  }
  const ipp::Command& command = std::get<ipp::Command>(parsed);
  const bool fast = IsFastCommand(command.method);
  if (command.tag.event && !fast) {
    // Only event commands may use an event tag.
    Reject(command.tag, error::kIllegalTag, command.method, now);
    return;
  }
  // The "&" goes out before the command runs or is queued, so it always precedes that command's
  // data and "%".
  Send(ipp::AckLine(command.tag));
  if (fast) {
    RunFast(command, ordinal, now);
    return;
  }
  queue_.push_back({command.tag, std::string(command.method), std::string(line), ordinal});
  Progress(now);
}

void Dme::RunFast(const ipp::Command& command, long ordinal, TimePoint now) {
  // The stop comes before the command runs, so the command itself then meets the error state and
  // is refused unless it is one of the allowed methods.
  if (state_.faults.estop_command == ordinal) EmergencyStop(now);
  // AbortE aborts only when Refusal allows it; outside a session it goes on to Execute and gets
  // the protocol error there.
  if (command.method == "AbortE" && !Refusal(command)) {
    Abort(command.tag, now);
    return;
  }
  const Outcome outcome = Execute(command, ordinal, now);
  // A fast command's data is sent all at once, whatever times its outcome gives.
  for (const TimedData& data : outcome.data) Send(ipp::DataLine(command.tag, data.data));
  Conclude(command.tag, outcome, now);
}

// The refusal of a command the session or the error state does not allow.
std::optional<Outcome> Dme::Refusal(const ipp::Command& command) const {
  const std::string_view method = command.method;
  // The session check comes first, so outside a session even the methods allowed in the error
  // state are refused.
  if (!session_ && method != "StartSession" && method != "EndSession") {
    return Outcome::Failed(error::kProtocolError, method);
  }
  if (error_state_ && std::find(kAllowedInErrorState.begin(), kAllowedInErrorState.end(), method) ==
                          kAllowedInErrorState.end()) {
    // As §6.3.1.5 shows it: the method fails, and says why.
    Outcome refused;
    refused.errors = {ipp::MakeError(error::kErrorProcessingMethod, method),
                      ipp::MakeError(error::kUseClearAllErrors, method)};
    // NoteErrors skips these two numbers, so a refusal neither adds to the recorded errors nor
    // aborts again.
    for (auto& report : refused.errors) report.severity = 2;
    return refused;
  }
  return std::nullopt;
}

Outcome Dme::Execute(const ipp::Command& command, long ordinal, TimePoint now) {
  // Order: refusal, then an injected fault error for this ordinal, then the Dme's own methods,
  // then the handler table, else unsupported.
  if (auto refused = Refusal(command)) return std::move(*refused);
  if (const auto injected = state_.faults.ErrorFor(ordinal)) {
    return Outcome::Failed(*injected, command.method);
  }
  bool handled = false;
  Outcome outcome = ServerMethod(command, now, handled);
  if (handled) return outcome;
  if (const CommandHandler handler = FindDmeCommand(command.method)) {
    return handler(state_, command);
  }
  return Outcome::Failed(error::kUnsupportedCommand, command.method);
}

// The methods that steer the session, the errors and the daemons.
Outcome Dme::ServerMethod(const ipp::Command& command, TimePoint now, bool& handled) {
  // Set back to false only at the end, when no server method matched.
  handled = true;
  const std::string_view method = command.method;
  const bool no_args = command.args.empty();
  if (method == "StartSession" && no_args) {
    // A second StartSession within a session fails and leaves the session running.
    if (session_) return Outcome::Failed(error::kProtocolError, method);
    session_ = true;
    error_state_ = false;
    daemon_.reset();
    state_.StartSession();
    return {};
  }
  if (method == "EndSession" && no_args) {
    session_ = false;
    daemon_.reset();
    return {};
  }
  if (method == "ClearAllErrors" && no_args) {
    error_state_ = false;
    state_.errors.clear();
    return {};
  }
  if (method == "GetErrStatusE" && no_args) {
    Outcome outcome;
    outcome.AddData(FlagData("ErrStatus", error_state_));
    return outcome;
  }
  if (method == "StopAllDaemons" && no_args) {
    if (!daemon_) return Outcome::Failed(error::kNoDaemonsAreActive, method);
    daemon_.reset();
    return {};
  }
  // StopDaemon takes one tag argument and succeeds only when it names the running daemon.
  if (method == "StopDaemon") {
    if (command.args.size() != 1 || command.args[0].kind != ipp::ValueKind::kTag) {
      return Outcome::Failed(error::kIncorrectArguments, method);
    }
    if (!daemon_ || daemon_->tag != command.args[0].tag) {
      return Outcome::Failed(error::kDaemonDoesNotExist, method);
    }
    daemon_.reset();
    return {};
  }
  if (method == "OnMoveReportE") return StartDaemon(command, now);
  const bool server_method = method == "StartSession" || method == "EndSession" ||
                             method == "ClearAllErrors" || method == "GetErrStatusE" ||
                             method == "StopAllDaemons" || method == "AbortE";
  if (server_method) return Outcome::Failed(error::kIncorrectArguments, method);
  handled = false;
  return {};
}

// OnMoveReportE(Time(s), Dis(d), X(), Y(), Z(), ...): reports the position
// on the daemon's tag while the probe moves (§6.3.2.7).
Outcome Dme::StartDaemon(const ipp::Command& command, TimePoint now) {
  // Only one daemon may run at a time.
  if (daemon_) return Outcome::Failed(error::kDaemonAlreadyExists, command.method);
  Daemon daemon;
  std::vector<ipp::Value> fields;
  for (const ipp::Value& arg : command.args) {
    if (arg.IsCall("Time") || arg.IsCall("Dis")) {
      const auto number = CallNumbers(arg, 1);
      if (!number || (*number)[0] < 0) return Outcome::Failed(error::kBadProperty, command.method);
      auto& setting = arg.text == "Time" ? daemon.interval : daemon.distance;
      // Time is raised to at least 0.1 s, so Time(0.02) reports every 0.1 s; Dis is taken as
      // given, and a repeated Time or Dis overwrites the earlier one.
      setting = arg.text == "Time" ? std::max((*number)[0], kMinReportInterval) : (*number)[0];
    } else {
      fields.push_back(arg);
    }
  }
  const auto parsed = ParseReportFields(fields, FieldSet::kPosition);
  // Every argument other than Time and Dis must parse as a position report field, and at least one
  // is needed.
  if (!parsed || parsed->empty()) return Outcome::Failed(error::kBadProperty, command.method);
  daemon.tag = command.tag;
  daemon.fields = *parsed;
  if (!daemon.interval && !daemon.distance) daemon.interval = kMinReportInterval;
  daemon.last_time = now;
  daemon.next_check = now;
  // The baseline is the current probe position, so no report is sent until the probe moves from
  // it.
  daemon.last_position = ProbeAt(now);
  daemon_ = std::move(daemon);
  return {};
}

// Needs a non-empty queue; the stored line is parsed again, and std::get relies on it parsing as a
// command as it did in Intake.
void Dme::StartNext(TimePoint now) {
  Pending pending = std::move(queue_.front());
  queue_.pop_front();
  const auto parsed = parser_.ParseCommand(pending.line);
  const ipp::Command& command = std::get<ipp::Command>(parsed);
  Running running;
  running.tag = command.tag;
  running.method = std::move(pending.method);
  running.outcome = Execute(command, pending.ordinal, now);
  running.start = now;
  // With a 4 s outcome and slow_ms 500 the command finishes after 4.5 s, and an emergency-stop
  // fault on it fires at 2 s.
  running.finish_after = running.outcome.Duration();
  if (state_.faults.IsSlow(pending.ordinal)) running.finish_after += state_.faults.slow_ms / 1000.0;
  if (state_.faults.estop_command == pending.ordinal) {
    running.estop_after = running.outcome.Duration() / 2;
  }
  running_ = std::move(running);
}

double Dme::Elapsed(const Running& running, TimePoint now) const {
  return Seconds(now - running.start);
}

void Dme::SendDueData(Running& running, double elapsed) {
  auto& data = running.outcome.data;
  // Data goes out in list order and only while its time has come.
  while (running.sent_data < data.size() && data[running.sent_data].at <= elapsed) {
    Send(ipp::DataLine(running.tag, data[running.sent_data].data));
    ++running.sent_data;
  }
}

// Runs the standard queue as far as `now` allows.
void Dme::Progress(TimePoint now) {
  // Loops so that several queued commands that are already due all start and finish in one call.
  for (;;) {
    if (!running_) {
      if (queue_.empty()) return;
      StartNext(now);
    }
    Running& running = *running_;
    const double elapsed = Elapsed(running, now);
    // The emergency stop is checked before the data due at the same moment is sent.
    if (running.estop_after && elapsed >= *running.estop_after) {
      EmergencyStop(now);
      return;
    }
    SendDueData(running, elapsed);
    if (elapsed < running.finish_after) return;
    // A huge elapsed time flushes any data timed after the finish.
    SendDueData(running, running.finish_after + 1e300);
    // running_ is cleared before Conclude, because Conclude's errors may call AbortPending, which
    // would otherwise end this finished command a second time as aborted.
    Running finished = std::move(running);
    running_.reset();
    Conclude(finished.tag, finished.outcome, now);
  }
}

// A command's errors and "%"; an error from severity 2 on aborts what is
// pending and puts the server in its error state.
void Dme::Conclude(const ipp::Tag& tag, const Outcome& outcome, TimePoint now) {
  for (const ipp::ErrorReport& report : outcome.errors) Send(ipp::ErrorLine(tag, report));
  Send(ipp::DoneLine(tag));
  NoteErrors(outcome.errors, now);
}

void Dme::NoteErrors(const std::vector<ipp::ErrorReport>& errors, TimePoint now) {
  bool abort = false;
  for (const ipp::ErrorReport& report : errors) {
    if (report.number == error::kErrorProcessingMethod ||
        report.number == error::kUseClearAllErrors) {
      continue;  // a refusal in the error state, not a new error
    }
    state_.errors.push_back(report);
    // Severity decides; any one error needing ClearAllErrors aborts the pending commands and sets
    // the error state.
    abort = abort || ipp::NeedsClearAllErrors(report.severity);
  }
  if (!abort) return;
  AbortPending(now);
  error_state_ = true;
}

// AbortE (§6.3.1.5): motion stops, the running and pending commands end
// with 0006, then the abort's own "%"; only ClearAllErrors is served next.
void Dme::Abort(const ipp::Tag& abort_tag, TimePoint now) {
  // The aborted commands' error lines and "%" go out before the abort's own "%".
  AbortPending(now);
  error_state_ = true;
  Send(ipp::DoneLine(abort_tag));
}

void Dme::AbortPending(TimePoint now) {
  // Must come before running_ is taken, as StopMotion reads its path.
  StopMotion(now);
  const auto end_aborted = [&](const ipp::Tag& tag, std::string_view method) {
    Send(ipp::ErrorLine(tag, ipp::MakeError(error::kTransactionAborted, method)));
    Send(ipp::DoneLine(tag));
  };
  if (running_) {
    const Running running = std::move(*running_);
    running_.reset();
    end_aborted(running.tag, running.method);
  }
  // The moved-from deque is cleared explicitly so the queue is surely empty while the lines go
  // out.
  const std::deque<Pending> pending = std::move(queue_);
  queue_.clear();
  for (const Pending& command : pending) end_aborted(command.tag, command.method);
}

void Dme::EmergencyStop(TimePoint now) {
  StopMotion(now);
  const ipp::ErrorReport report = ipp::MakeError(error::kEmergencyStop, "EmergencyStop");
  // Reported on the server event tag and recorded directly; the error state follows whatever the
  // report's severity.
  Send(ipp::ErrorLine(ipp::kServerEventTag, report));
  state_.errors.push_back(report);
  AbortPending(now);
  error_state_ = true;
}

// Leaves the machine where the running command's motion has brought it.
void Dme::StopMotion(TimePoint now) {
  // Resetting the path makes later ProbeAt and Moving calls use the machine's stored position.
  if (!running_ || !running_->outcome.path) return;
  state_.machine.MoveTo(ProbeAt(now));
  running_->outcome.path.reset();
}

bool Dme::Moving(TimePoint now) const {
  // A slow command can still be running after this turns false, since only the path's duration
  // counts.
  return running_ && running_->outcome.path &&
         Elapsed(*running_, now) < running_->outcome.path->Duration();
}

sim::Vec3 Dme::ProbeAt(TimePoint now) const {
  if (!running_ || !running_->outcome.path) return state_.machine.Position();
  return running_->outcome.path->PositionAt(Elapsed(*running_, now));
}

bool Dme::MoveReportDue(TimePoint now, const sim::Vec3& position) const {
  const Daemon& daemon = *daemon_;
  // An unchanged position never reports; otherwise either the interval or the distance since the
  // last report suffices.
  if (position == daemon.last_position) return false;
  const double since = Seconds(now - daemon.last_time);
  return (daemon.interval && since >= *daemon.interval) ||
         (daemon.distance && (position - daemon.last_position).Length() >= *daemon.distance);
}

void Dme::ReportMove(TimePoint now) {
  if (!daemon_) return;
  Daemon& daemon = *daemon_;
  // With a distance the position is rechecked every 0.1 s, else at the daemon's interval.
  daemon.next_check = After(now, daemon.distance ? kMinReportInterval : *daemon.interval);
  const sim::Vec3 position = ProbeAt(now);
  // Reports are at least 0.1 s apart whatever the daemon asked.
  if (Seconds(now - daemon.last_time) < kMinReportInterval || !MoveReportDue(now, position)) {
    return;
  }
  std::string data;
  AppendReport(data, daemon.fields, {position, {}, state_.machine.TipRadius(), 0});
  Send(ipp::DataLine(daemon.tag, data));
  daemon.last_time = now;
  daemon.last_position = position;
}

void Dme::Advance(TimePoint now) {
  // Held lines stay in inbox_ while the client is muted or gone.
  while (!inbox_.empty() && inbox_.front().release <= now && client_ != nullptr && !muted_) {
    const Delayed line = std::move(inbox_.front());
    inbox_.pop_front();
    Intake(line.line, line.too_long, line.ordinal, now);
  }
  // Runs after the released lines so that newly queued commands can start in the same call.
  Progress(now);
  ReportMove(now);
}

std::optional<TimePoint> Dme::NextDeadline(TimePoint now) const {
  std::optional<TimePoint> next;
  if (!inbox_.empty()) next = inbox_.front().release;
  if (running_) {
    const Running& running = *running_;
    if (running.estop_after) next = Earlier(next, After(running.start, *running.estop_after));
    if (running.sent_data < running.outcome.data.size()) {
      next = Earlier(next, After(running.start, running.outcome.data[running.sent_data].at));
    }
    next = Earlier(next, After(running.start, running.finish_after));
  }
  if (daemon_) {
    // While moving, the daemon wakes at next_check; once stopped, a time far ahead makes
    // MoveReportDue ignore the clock, so a last report is scheduled only when the rest position
    // differs from the last one reported and, for a distance-only daemon, lies far enough from it.
    if (Moving(now)) {
      next = Earlier(next, daemon_->next_check);
    } else if (MoveReportDue(After(now, 1e9), ProbeAt(now))) {
      // The last position after the motion, once the rate allows it.
      const TimePoint due = daemon_->interval ? After(daemon_->last_time, *daemon_->interval)
                                              : After(daemon_->last_time, kMinReportInterval);
      next = Earlier(next, std::max(due, After(daemon_->last_time, kMinReportInterval)));
    }
  }
  // Empty when nothing is waiting, running or due to be reported.
  return next;
}

}  // namespace kenvar::ippserver
