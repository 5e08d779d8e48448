/*
 * Runs the headless pump and loop. When a pass ran nothing, Idle first gives the operator script a
 * turn. If the script does nothing, Idle either blocks in poll() on the watched descriptors,
 * moving the virtual clock by the real time waited, or jumps the virtual clock to the next due
 * timer. With no timer and no descriptor it returns a deadlock report. TakeOperatorTurn runs the
 * script's turn through the loop's Guarded call, both when idle and at the end of each pass.
 * HeadlessEventLoop hands a HeadlessPump to EventLoop and keeps a typed reference to it, and
 * ScopedHeadlessLoop installs one such loop for its own lifetime.
 */
#include "ui/headless_event_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

namespace kenvar::ui {
namespace {

// Any of these bits in revents means the descriptor failed. ReadyEvents reports that as both
// readable and writable, so the watch is handed the descriptor whatever it waited for.
constexpr short kPollFailed = POLLERR | POLLHUP | POLLNVAL;

// Builds one pollfd per watch, in the same order, so set[i] belongs to watches[i] when ready
// descriptors are handed out. A watch that wants no events gets fd -1, which poll() skips and
// returns with revents 0.
std::vector<pollfd> PollSet(const std::vector<EventLoop::DescriptorWatch>& watches) {
  std::vector<pollfd> set;
  for (const auto& watch : watches) {
    short wanted = 0;
    if (watch.events & kReadable) wanted |= POLLIN;
    if (watch.events & kWritable) wanted |= POLLOUT;
    set.push_back({.fd = wanted != 0 ? watch.fd : -1, .events = wanted, .revents = 0});
  }
  return set;
}

unsigned ReadyEvents(const pollfd& polled) {
  if (polled.revents & kPollFailed) return kReadable | kWritable;
  return ((polled.revents & POLLIN) ? kReadable : 0U) |
         ((polled.revents & POLLOUT) ? kWritable : 0U);
}

// Milliseconds for poll() until `until` (-1: for ever), rounded up so the
// wait never ends before the timer is due.
int PollTimeout(TimePoint now, TimePoint until) {
  // TimePoint::max() means there is no deadline, and -1 makes poll() wait without limit.
  if (until == TimePoint::max()) return -1;
  // For example, 2.3 ms left gives 3 ms. A deadline already passed clamps to 0, so poll() only
  // checks and returns.
  const auto wait =
      std::chrono::ceil<std::chrono::milliseconds>(std::max(until - now, Duration{0}));
  return static_cast<int>(std::min<long long>(wait.count(), std::numeric_limits<int>::max()));
}

bool AnyWaitedOn(const std::vector<EventLoop::DescriptorWatch>& watches) {
  return std::any_of(watches.begin(), watches.end(),
                     [](const EventLoop::DescriptorWatch& watch) { return watch.events != 0; });
}

}  // namespace

// If the operator acted, events = true tells the loop that something ran, so no waiting is done.
// With descriptors watched, the wait ends at the next timer or at the loop's quiet limit,
// whichever comes first.
EventPump::Idled HeadlessPump::Idle(TimePoint next_due) {
  if (TakeOperatorTurn()) return {.events = true, .stuck = {}};
  if (AnyWaitedOn(Loop().Watches()))
    return WaitForDescriptors(std::min(next_due, Loop().QuietLimit()));
  if (next_due == TimePoint::max()) {
    return {.stuck =
                "deadlock: nothing is posted, no timer is pending and the operator script does "
                "not act"};
  }
  // The max keeps the clock from running backwards when next_due is already overdue.
  now_ = std::max(now_, next_due);
  return {};
}

void HeadlessPump::Poll() {
  // Passing now_ as `until` gives a timeout of 0: ready descriptors are handed out without any
  // waiting.
  if (AnyWaitedOn(Loop().Watches())) WaitForDescriptors(now_);
}

EventPump::Idled HeadlessPump::WaitForDescriptors(TimePoint until) {
  // This is a copy, so watches[i].id still matches set[i] even if a DescriptorReady handler adds
  // or removes watches.
  const std::vector<EventLoop::DescriptorWatch> watches = Loop().Watches();
  std::vector<pollfd> set = PollSet(watches);
  const auto started = std::chrono::steady_clock::now();
  int ready = 0;
  // poll() is retried after a signal. The timeout is recomputed from the unchanged now_, so the
  // full wait starts again.
  do {
    ready = ::poll(set.data(), set.size(), PollTimeout(now_, until));
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) {
    return {.stuck =
                std::string("cannot wait on the watched descriptors: ") + std::strerror(errno)};
  }
  // On timeout the virtual clock moves to the deadline, so the due timer runs on the next pass.
  if (ready == 0) {
    now_ = std::max(now_, until);
    return {};
  }
  const auto waited =
      std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - started);
  // The clock moves by the real time waited, capped at `until`; the inner max stops an overdue
  // `until` from moving it back. Example: now_ 10 s, until 10.5 s. Waiting 0.2 s gives 10.2 s,
  // while waiting 0.7 s gives 10.5 s.
  now_ = until == TimePoint::max() ? now_ + waited : std::min(now_ + waited, std::max(now_, until));
  for (std::size_t i = 0; i < set.size(); ++i) {
    // The fd >= 0 test skips watches that asked for no events.
    if (const unsigned events = ReadyEvents(set[i]); events != 0 && set[i].fd >= 0) {
      Loop().DescriptorReady(watches[i].id, events);
    }
  }
  return {};
}

bool HeadlessPump::EndOfPass() {
  return TakeOperatorTurn();
}

// Exceptions from the reporter are caught, so a stuck-run report is still produced.
std::string HeadlessPump::Describe() const {
  if (!operator_reporter_) return "operator: (no operator script)";
  try {
    return "operator: " + operator_reporter_();
  } catch (const std::exception& e) {
    return std::string("operator: (the reporter failed: ") + e.what() + ")";
  }
}

void HeadlessPump::SetOperatorTurn(Turn turn) {
  // An empty Turn is stored as null, so TakeOperatorTurn only has to test the pointer.
  operator_turn_ = turn ? std::make_shared<Turn>(std::move(turn)) : nullptr;
}

void HeadlessPump::OfferOperatorTurn() {
  // While the loop is stuck the offer is dropped. Otherwise the script takes its turn at once,
  // outside Idle.
  if (!Loop().Stuck()) TakeOperatorTurn();
}

bool HeadlessPump::TakeOperatorTurn() {
  // The wake flag is cleared before the turn, so a RequestOperatorTurn made during the turn sets
  // it again and EndOfPassPending asks for one more turn.
  operator_wake_ = false;
  if (!operator_turn_) return false;
  const std::shared_ptr<Turn> turn = operator_turn_;  // the script may detach itself
  return Loop().Guarded(*turn);
}

HeadlessEventLoop::HeadlessEventLoop(Budget budget)
    : HeadlessEventLoop(std::make_unique<HeadlessPump>(), budget) {}

// pump_ is taken from Pump() after the base has taken ownership. The static_cast holds because the
// public constructor only ever passes a HeadlessPump.
HeadlessEventLoop::HeadlessEventLoop(std::unique_ptr<HeadlessPump> pump, Budget budget)
    : EventLoop(std::move(pump), budget), pump_(static_cast<HeadlessPump&>(Pump())) {}

// Returns null when the loop's pump does not take operator turns.
OperatorTurns* OperatorTurnsOf(EventLoop& loop) {
  return dynamic_cast<OperatorTurns*>(&loop.Pump());
}

void OfferOperatorTurn() {
  if (OperatorTurns* turns = OperatorTurnsOf(Loop())) turns->OfferOperatorTurn();
}

// loop_ is built before previous_, so InstallLoop receives a finished loop. previous_ keeps the
// loop that was installed before, and the destructor puts it back.
ScopedHeadlessLoop::ScopedHeadlessLoop(HeadlessEventLoop::Budget budget)
    : loop_(std::make_shared<HeadlessEventLoop>(budget)), previous_(InstallLoop(loop_)) {}

ScopedHeadlessLoop::~ScopedHeadlessLoop() {
  InstallLoop(std::move(previous_));
}

}  // namespace kenvar::ui
