/*
 * Drives a measuring machine through I++ DME commands. Each public call builds a Request of Steps,
 * and Submit queues it in waiting_. Next makes one request current_ at a time and SendSteps writes
 * its commands with numbered tags, recording each in sent_. Received matches answers by tag: data
 * go to the step's handler, errors to StepError, and a done answer lowers in_flight. When nothing
 * is unsent or in flight, Finish first appends a recovery if must_recover_ is set, then answers
 * and moves on. Break closes the link for good and fails everything; each request's timer calls
 * Break on expiry.
 */
#include "ippclient/ipp_machine.h"

#include <fmt/format.h>

#include <algorithm>

#include "ipp/writer.h"
#include "ippclient/report_data.h"

namespace kenvar::ippclient {
namespace {

// Passed as the motion time, so homing is allowed timeout + 2 × 600 s; with the default timeout of
// 10 that is 1210 s.
constexpr double kHomeSeconds = 600;
// A move or touch may take this many times its time at full speed.
constexpr double kMotionAllowance = 2;
constexpr const char* kNotHomed = "the machine is not homed: home it first";

// Writes `text` as an I++ string argument through ipp::AppendString; used for the tool names of
// FindTool and ChangeTool.
std::string Quoted(std::string_view text) {
  std::string out;
  ipp::AppendString(out, text);
  return out;
}

// "X(x), Y(y), Z(z)"
std::string AxisArguments(const Vec3& point) {
  std::string args;
  ipp::AppendCall(args, "X", {point.x});
  ipp::AppendSeparator(args);
  ipp::AppendCall(args, "Y", {point.y});
  ipp::AppendSeparator(args);
  ipp::AppendCall(args, "Z", {point.z});
  return args;
}

// Seconds to go `distance` millimetres at `speed` mm/s.
double TimeAt(double distance, double speed) {
  // A zero or negative speed counts as 1e-3 mm/s, so there is no division by zero: 100 mm at speed
  // 0 gives 100000 s.
  return distance / std::max(speed, 1e-3);
}

std::string Describe(const ipp::ErrorReport& error) {
  // {:04} pads the number to four digits, so error 6 reads "0006".
  return fmt::format("{} (I++ DME error {:04}, {})", error.text, error.number, error.method);
}

}  // namespace

// One command line of a request, with the handler for the data lines answered to it.
struct IppMachine::Step {
  std::string command;  // method and arguments
  DataHandler on_data;
  // When set, a severe error on this step queues ClearAllErrors ahead of the rest instead of
  // failing the request.
  bool error_ignored = false;  // an answer of an older server, not a fault
};

struct IppMachine::Request {
  cmm::RequestId id = 0;
  cmm::Done done;
  cmm::Answer answer;
  std::deque<Step> unsent;
  // Commands written whose done answer has not come yet; the request finishes only when this is 0
  // and unsent is empty.
  int in_flight = 0;
  // Used for the session's opening, so that a ClearAllErrors pushed by StepError goes out before
  // the next command.
  bool one_at_a_time = false;  // each command after the one before has ended
  bool moves = false;
  std::string tip;  // the host's tip the motion is for
  // A cancelled request's done is never called; its finished still runs.
  bool cancelled = false;
  bool stopped = false;  // by the operator: answered as such
  // Set once Finish has appended the recovery, so it is appended only once; Stop leaves a
  // recovering request alone.
  bool recovering = false;
  std::optional<ipp::ErrorReport> error;   // the first fault
  double seconds = 0;                      // time allowed
  // Runs in Answer before done, whether or not the request failed or was cancelled.
  std::function<void(Request&)> finished;  // the link's own continuation
};

// A command written and waiting for its done answer. It holds its request, so answers arriving
// after current_ moved on still reach it.
struct IppMachine::Sent {
  ipp::Tag tag;
  Step step;
  std::shared_ptr<Request> request;
};

IppMachine::IppMachine(LinkOptions options) : options_(std::move(options)), loop_(ui::Loop()) {
  // The log exists before the connection, which receives log_.get().
  if (!options_.log_path.empty()) log_ = std::make_unique<ipp::SessionLog>(options_.log_path);
  connection_ = std::make_unique<Connection>(
      options_.host, options_.port, log_.get(),
      Connection::Handlers{.connected =
                               [this] {
                                 // The connected handler only records the state and reports it;
                                 // commands queued before this are written by the connection once
                                 // it connects.
                                 connected_ = true;
                                 StateMayHaveChanged();
                               },
                           .line = [this](std::string_view line) { Received(line); },
                           .closed = [this](const std::string& why) { Break(why); }});
  // Submitted first, so the session's commands go ahead of any request made later.
  OpenSession();
}

IppMachine::~IppMachine() {
  // Stops the timer so its callback, which captures this, cannot run after destruction.
  if (timer_ != 0) loop_.StopTimer(timer_);
}

// --- requests ---

std::shared_ptr<IppMachine::Request> IppMachine::NewRequest(cmm::Done done, double motion_seconds) {
  auto request = std::make_shared<Request>();
  request->id = next_id_++;
  request->done = std::move(done);
  // For example, with a timeout of 10 s, a 300 mm move at 50 mm/s is allowed 10 + 2 × 6 = 22 s.
  request->seconds = options_.timeout + kMotionAllowance * motion_seconds;
  return request;
}

void IppMachine::AddStep(Request& request, std::string command, DataHandler on_data,
                         bool error_ignored) {
  request.unsent.push_back({std::move(command), std::move(on_data), error_ignored});
}

void IppMachine::AddPositionQuery(Request& request) {
  AddStep(request, "Get(X(), Y(), Z())", [this](Request&, std::span<const ipp::Value> data) {
    // position_ changes only when the data hold a readable position.
    if (const auto position = ReadPosition(data)) position_ = *position;
  });
}

void IppMachine::AddToolQuery(Request& request) {
  AddStep(request, "GetProp(Tool.Name())", [this](Request&, std::span<const ipp::Value> data) {
    if (const auto name = ReadText(data, "Tool.Name")) tool_ = *name;
  });
}

// The tool's parameters set where they differ from what the machine has; the
// request moves only with the host's tip as the active tool.
void IppMachine::AddMotionProperties(Request& request, std::optional<Touching> touching) {
  // Marks the request for the homed and active-tool check in Next.
  request.moves = true;
  request.tip = motion_.tip.name;
  std::vector<std::pair<std::string_view, double>> wanted{
      {"Tool.GoToPar.Speed", motion_.move_speed}};
  if (touching) {
    wanted.insert(wanted.end(), {{"Tool.PtMeasPar.Speed", motion_.touch_speed},
                                 {"Tool.PtMeasPar.Approach", touching->approach},
                                 {"Tool.PtMeasPar.Search", touching->search},
                                 {"Tool.PtMeasPar.Retract", motion_.retract}});
  }
  std::string args;
  for (const auto& [name, value] : wanted) {
    const auto known = properties_.find(name);
    // A property whose cached value matches is skipped. The cache records the new value before the
    // machine has taken it, which is why errors and refusals clear the whole cache.
    if (known != properties_.end() && known->second == value) continue;
    properties_[std::string(name)] = value;
    ipp::AppendSeparator(args);
    ipp::AppendCall(args, name, {value});
  }
  // When every value matches the cache, no SetProp is sent: a second move at the same speed sends
  // only GoTo.
  if (!args.empty()) AddStep(request, "SetProp(" + args + ")");
}

void IppMachine::AddToolChange(Request& request, const std::string& name) {
  AddStep(request, "FindTool(" + Quoted(name) + ")");
  AddStep(request, "ChangeTool(" + Quoted(name) + ")", {});
  // The cache is cleared when the request is built, before its commands are sent.
  properties_.clear();  // a tool made active starts from its defaults
  AddToolQuery(request);
}

cmm::RequestId IppMachine::MoveTo(const Vec3& target, std::optional<double> table_degrees,
                                  cmm::Done done) {
  const double distance = (target - position_).Length();
  // For example, 200 mm at a move speed of 100 mm/s is 2 s of motion, allowed timeout + 4 s.
  auto request = NewRequest(std::move(done), TimeAt(distance, motion_.move_speed));
  request->answer.travel = distance;
  AddMotionProperties(*request, std::nullopt);
  std::string args = AxisArguments(target);
  if (table_degrees) {
    ipp::AppendSeparator(args);
    ipp::AppendCall(args, "R", {*table_degrees});
    request->finished = [this, angle = *table_degrees](Request& r) {
      // The table angle is recorded only when the request ended without an error.
      if (!r.error) table_angle_ = angle;
    };
  }
  AddStep(*request, "GoTo(" + args + ")");
  // The position asked after GoTo is what the answer reports, since Answer copies position_.
  AddPositionQuery(*request);
  return Submit(std::move(request));
}

// The machine touches from the approach point `approach` plus the tip
// radius before the nominal point, against the surface normal, and
// searches `travel - approach` past it: the nominal point is that far along
// the direction from `start`.
cmm::RequestId IppMachine::Touch(const Vec3& start, const Vec3& direction, double travel,
                                 cmm::Done done) {
  const Vec3 u = direction.Unit();
  // The approach is kept between 0 and travel, a negative travel counting as 0: an approach of 5
  // with travel 3 gives approach 3 and search 0.
  const double approach = std::clamp(motion_.approach, 0.0, std::max(travel, 0.0));
  // For example, start (0,0,10), direction (0,0,-5), approach 2 and a tip diameter of 4 give u =
  // (0,0,-1) and nominal (0,0,6).
  const Vec3 nominal = start + u * (approach + motion_.tip.diameter / 2);
  const double to_start = (start - position_).Length();
  auto request = NewRequest(
      std::move(done), TimeAt(to_start, motion_.move_speed) + TimeAt(travel, motion_.touch_speed));
  request->answer.travel = to_start + travel;
  AddMotionProperties(*request, Touching{approach, std::max(travel - approach, 0.0)});
  std::string args = AxisArguments(nominal);
  ipp::AppendSeparator(args);
  // IJK is the reverse of the touch direction, pointing back toward the start.
  ipp::AppendCall(args, "IJK", {-u.x, -u.y, -u.z});
  AddStep(*request, "PtMeas(" + args + ")", [](Request& r, std::span<const ipp::Value> data) {
    // The touch's point is set only when the report could be read.
    if (const auto point = ReadTouchReport(data)) r.answer.point = *point;
  });
  AddPositionQuery(*request);
  return Submit(std::move(request));
}

cmm::RequestId IppMachine::QueryPosition(cmm::Done done) {
  auto request = NewRequest(std::move(done), 0);
  AddPositionQuery(*request);
  return Submit(std::move(request));
}

cmm::RequestId IppMachine::ChangeTip(const cmm::ProbeTip& tip, cmm::Done done) {
  auto request = NewRequest(std::move(done), 0);
  AddToolChange(*request, tip.name);
  return Submit(std::move(request));
}

cmm::RequestId IppMachine::Home(cmm::Done done) {
  return Submit(HomeRequest(std::move(done)));
}

// A failed homing leaves the machine taken as not homed.
std::shared_ptr<IppMachine::Request> IppMachine::HomeRequest(cmm::Done done) {
  auto request = NewRequest(std::move(done), kHomeSeconds);
  AddStep(*request, "Home()");
  AddPositionQuery(*request);
  request->finished = [this](Request& r) {
    homed_ = !r.error;
    if (r.error && log_) log_->Note("homing failed: " + Describe(*r.error));
  };
  return request;
}

void IppMachine::Cancel(cmm::RequestId id) {
  // A waiting request is dropped without any answer at all.
  const auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                    [id](const auto& request) { return request->id == id; });
  if (waiting != waiting_.end()) {
    waiting_.erase(waiting);
    return;
  }
  // Only the current request can be aborted, and only once.
  if (!current_ || current_->id != id || current_->cancelled) return;
  current_->cancelled = true;
  AbortCurrent();
}

void IppMachine::Stop() {
  // The waiting requests fail even when there is nothing under way to stop.
  FailWaiting(std::string(kStoppedByOperator));
  // Nothing is stopped before the session is open, after a cancel or stop, or during a recovery.
  if (!current_ || !opened_ || current_->cancelled || current_->stopped || current_->recovering) {
    return;
  }
  current_->stopped = true;
  AbortCurrent();
}

// Stops the motion where it is; the pending commands end with 0006, then
// AbortE's own answer comes; ClearAllErrors follows (the recovery).
void IppMachine::AbortCurrent() {
  current_->unsent.clear();
  must_recover_ = true;
  // With nothing in flight only the recovery is marked; no AbortE is sent.
  if (current_->in_flight == 0) return;
  const ipp::Tag tag = ipp::Tag::Event(next_event_tag_);
  // Event tags run 1 to 9999 and then start again: 9999 % 9999 + 1 = 1.
  next_event_tag_ = next_event_tag_ % 9999 + 1;
  // AbortE counts in the request's in_flight, so the request finishes only after AbortE's own done
  // answer.
  Send(tag, {"AbortE()", {}, false}, current_);
}

// --- the session ---

void IppMachine::OpenSession() {
  auto request = NewRequest({}, 0);
  request->one_at_a_time = true;
  // A server with no open session refuses EndSession; error_ignored clears that error and the
  // opening goes on.
  AddStep(*request, "EndSession()", {}, true);
  AddStep(*request, "StartSession()");
  AddStep(
      *request, "GetDMEVersion()",
      [this](Request&, std::span<const ipp::Value> data) {
        // A server that refuses GetDMEVersion leaves the version "".
        dme_version_ = ReadText(data, "DMEVersion").value_or("");
      },
      true);
  AddStep(*request, "GetMachineClass()", [this](Request&, std::span<const ipp::Value> data) {
    rotary_table_ = ReadName(data, "GetMachineClass") == "CartCMMWithRotaryTable";
  });
  AddStep(*request, "IsHomed()", [this](Request&, std::span<const ipp::Value> data) {
    homed_ = ReadFlag(data, "IsHomed").value_or(false);
  });
  AddStep(*request, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())");
  AddPositionQuery(*request);
  AddToolQuery(*request);
  request->finished = [this](Request& r) {
    // A refused session closes the link; every request is then failed.
    if (r.error) return Break("the machine refused the session: " + Describe(*r.error));
    if (homed_ || !options_.home) {
      opened_ = true;
      return;
    }
    // The homing is put before the requests queued during the opening, and opened_ is set after it
    // ends, whether it succeeded or not.
    auto home = HomeRequest({});
    home->finished = [this, homed = std::move(home->finished)](Request& h) {
      homed(h);
      opened_ = true;
    };
    Submit(std::move(home), true);
  };
  Submit(std::move(request));
}

cmm::RequestId IppMachine::Submit(std::shared_ptr<Request> request, bool first) {
  const cmm::RequestId id = request->id;
  // On a closed link the request is answered at once with the reason, yet its id is still
  // returned.
  if (!broken_.empty()) {
    Fail(*request, broken_);
    return id;
  }
  if (first) {
    waiting_.push_front(std::move(request));
  } else {
    waiting_.push_back(std::move(request));
  }
  Next();
  return id;
}

void IppMachine::Next() {
  while (!current_ && !waiting_.empty()) {
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    if (const std::string why = RefusedMotion(*current_); !why.empty()) {
      // AddMotionProperties already cached the values this request would have set, so the cache is
      // cleared.
      properties_.clear();  // what the request would have set is not sent
      Fault(why);
      Fail(*std::exchange(current_, nullptr), why);
      continue;
    }
    // The recovery's commands go before the request's own.
    if (must_recover_) AddRecovery(*current_, true);
    StartTimer(current_->seconds);
    // Each request gets its own timer, replacing the one before.
    SendSteps();
  }
  StateMayHaveChanged();
}

// Why the request may not move the machine ("" when it may): never before
// the machine is homed, nor with another tool than the host's tip (a tool
// change may move the machine, so it is made only when the host asks).
std::string IppMachine::RefusedMotion(const Request& request) const {
  if (!request.moves) return {};
  if (!homed_) return kNotHomed;
  if (!request.tip.empty() && !tool_.empty() && request.tip != tool_) {
    return fmt::format(
        "the machine's active tool is {}, not the host's tip {}: choose the tip again", tool_,
        request.tip);
  }
  return {};
}

// Clears the errors and asks where the probe is and which tool is active,
// before (`first`) or after the request's own commands.
void IppMachine::AddRecovery(Request& request, bool first) {
  must_recover_ = false;
  Request recovery;
  AddStep(recovery, "ClearAllErrors()");
  AddPositionQuery(recovery);
  AddToolQuery(recovery);
  properties_.clear();
  request.unsent.insert(first ? request.unsent.begin() : request.unsent.end(),
                        recovery.unsent.begin(), recovery.unsent.end());
}

void IppMachine::SendSteps() {
  while (current_ && !current_->unsent.empty() &&
         (!current_->one_at_a_time || current_->in_flight == 0)) {
    Step step = std::move(current_->unsent.front());
    current_->unsent.pop_front();
    const ipp::Tag tag = ipp::Tag::Command(next_tag_);
    // Command tags run 1 to 99999 and then start again.
    next_tag_ = next_tag_ % 99999 + 1;
    Send(tag, std::move(step), current_);
  }
  // Also finishes a request that had no steps at all.
  if (current_ && current_->unsent.empty() && current_->in_flight == 0) Finish();
}

void IppMachine::Send(const ipp::Tag& tag, Step step, const std::shared_ptr<Request>& request) {
  // in_flight rises before the line is written, so an answer can never bring it below zero.
  ++request->in_flight;
  const std::string line = ipp::TagText(tag) + " " + step.command;
  sent_.push_back({tag, std::move(step), request});
  connection_->Send(line);
}

// --- answers ---

void IppMachine::Received(std::string_view line) {
  const auto response = parser_.ParseResponse(line);
  // An unparseable line closes the link.
  if (!response)
    return Break("the machine sent a line that is no I++ DME answer: " + std::string(line));
  if (response->tag == ipp::kServerEventTag) return ServerEvent(*response);
  const auto sent = std::find_if(sent_.begin(), sent_.end(),
                                 [&](const Sent& s) { return s.tag == response->tag; });
  // Answers whose tag is not in sent_, such as those after Break cleared it, are ignored.
  if (sent == sent_.end()) return;  // an answer to nothing still waited for
  const std::shared_ptr<Request> request = sent->request;
  switch (response->kind) {
    case ipp::ResponseKind::kAck:
      return;
    case ipp::ResponseKind::kData:
      if (sent->step.on_data) sent->step.on_data(*request, response->data);
      return;
    case ipp::ResponseKind::kError:
      return StepError(*request, response->error, sent->step.error_ignored);
    case ipp::ResponseKind::kDone:
      sent_.erase(sent);
      --request->in_flight;
      // The request may be an older one than current_; only the current one sends more.
      if (request == current_) SendSteps();
      return;
  }
}

void IppMachine::ServerEvent(const ipp::Response& response) {
  if (response.kind != ipp::ResponseKind::kError) return;
  // An error event while a request is under way counts as that request's error.
  if (current_) return StepError(*current_, response.error, false);
  // While idle, only errors that need ClearAllErrors mark a recovery and report a fault.
  if (!ipp::NeedsClearAllErrors(response.error.severity)) return;
  must_recover_ = true;
  if (log_) log_->Note("the machine reported while idle: " + Describe(response.error));
  Fault(Describe(response.error));
}

void IppMachine::StepError(Request& request, const ipp::ErrorReport& error, bool error_ignored) {
  properties_.clear();  // a refused or clamped property leaves them unknown
  // Errors that do not need ClearAllErrors never fail the request.
  if (!ipp::NeedsClearAllErrors(error.severity)) return;
  if (error_ignored) {
    // An older server's refusal: its errors are cleared before the session goes on.
    request.unsent.push_front({"ClearAllErrors()", {}, false});
    return;
  }
  // Only the first error is kept and answered.
  const bool first = !request.error;
  if (first) request.error = error;
  request.unsent.clear();
  must_recover_ = true;
  // A missed touch, a cancel or a stop reports no fault and keeps the requests waiting.
  if (error.number == ipp::error::kSurfaceNotFound || request.cancelled || request.stopped) return;
  if (first) Fault(Describe(error));
  FailWaiting("not carried out after the machine's error: " + Describe(error));
}

void IppMachine::Finish() {
  // The recovery is added once, and only while the connection is open. SendSteps comes back here
  // with recovering set.
  if (must_recover_ && !current_->recovering && connection_->Open()) {
    current_->recovering = true;
    AddRecovery(*current_, false);
    // The recovery gets the plain timeout, without the motion allowance.
    StartTimer(options_.timeout);
    return SendSteps();
  }
  if (timer_ != 0) loop_.StopTimer(timer_);
  timer_ = 0;
  Deliver();
  Next();
}

// Answers the current request from its first fault and lets it go.
void IppMachine::Deliver() {
  // current_ is empty before any callback runs, so a callback's Submit can start the next request.
  const std::shared_ptr<Request> request = std::move(current_);
  current_.reset();
  // A stop wins over any error the machine reported.
  if (request->stopped) {
    request->answer.status = cmm::Status::kFailed;
    request->answer.error = kStoppedByOperator;
  } else if (request->error) {
    const bool missed = request->error->number == ipp::error::kSurfaceNotFound;
    request->answer.status = missed ? cmm::Status::kMissed : cmm::Status::kFailed;
    // An error already in the answer is kept.
    if (request->answer.error.empty()) request->answer.error = Describe(*request->error);
  }
  Answer(*request);
}

void IppMachine::Answer(Request& request) {
  request.answer.position = position_;
  // position_ is copied at answer time, after the request's last position query.
  if (request.finished) request.finished(request);
  if (!request.cancelled && request.done) request.done(request.answer);
}

void IppMachine::Fail(Request& request, const std::string& why) {
  request.answer.status = cmm::Status::kFailed;
  request.answer.error = why;
  Answer(request);
}

void IppMachine::FailWaiting(const std::string& why) {
  // std::exchange empties waiting_ first, so requests submitted from a done callback are not
  // failed by this loop.
  for (const auto& request : std::exchange(waiting_, {})) Fail(*request, why);
}

void IppMachine::Break(const std::string& why) {
  // Only the first reason is kept; later calls do nothing.
  if (!broken_.empty()) return;
  broken_ = why;
  connected_ = false;
  if (log_) log_->Note(why);
  connection_->Close();
  if (timer_ != 0) loop_.StopTimer(timer_);
  timer_ = 0;
  // Clearing sent_ makes any late answers unknown tags, which are ignored.
  sent_.clear();
  Fault(why);
  if (const auto request = std::exchange(current_, nullptr)) Fail(*request, why);
  FailWaiting(why);
  StateMayHaveChanged();
}

// --- the front end ---

LinkState IppMachine::State() const {
  // Once the link is broken, the session and homed lamps read false.
  const bool open = broken_.empty();
  return {.connected = connected_,
          .session = opened_ && open,
          .homed = homed_ && open,
          .busy = current_ != nullptr};
}

void IppMachine::SetEvents(LinkEvents events) {
  events_ = std::move(events);
  // reported_ is set first, so StateMayHaveChanged compares against what the front end was just
  // told.
  reported_ = State();
  if (events_.changed) events_.changed(reported_);
}

void IppMachine::StateMayHaveChanged() {
  const LinkState now = State();
  if (now == reported_) return;
  reported_ = now;
  if (events_.changed) events_.changed(now);
}

void IppMachine::Fault(const std::string& what) {
  if (events_.fault) events_.fault(what);
}

void IppMachine::StartTimer(double seconds) {
  if (timer_ != 0) loop_.StopTimer(timer_);
  // Seconds times 1e6: 22 s gives 22000000.
  const auto span = ui::Duration(static_cast<long long>(seconds * 1e6));
  timer_ = loop_.StartTimer(span, false, [this, seconds] {
    // timer_ is zeroed before Break, so Break does not stop a timer that has already fired.
    timer_ = 0;
    Break(fmt::format("the machine did not answer within {:g} s", seconds));
  });
}

}  // namespace kenvar::ippclient
