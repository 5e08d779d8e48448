#pragma once
// The transcript of a headless run: what crossed the host boundary and what
// the operator saw, in order, one event per line of JSON:
//
//   {"kind":"command posted","id":3,"text":"BO"}
//   {"kind":"message box","number":113092,"text":"...","options":16,"title":"...","answer":1}
//
// Golden transcripts are the end-to-end tests, so rendering is exact and
// stable: fields keep the order they were recorded in, numbers print in
// their shortest exact form. Whoever sees an event appends it to the active
// transcript (RecordEvent); with none active nothing is kept.

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kenvar::ui {

// The kinds the host boundary and the dialogs record, with their fields.
namespace transcript_kind {
inline constexpr std::string_view kCommandPosted = "command posted";        // id, text
inline constexpr std::string_view kCommandCompleted = "command completed";  // id
inline constexpr std::string_view kCommandAborted = "command aborted";      // id
inline constexpr std::string_view kMonitorEvent = "monitor event";  // number, source, description
inline constexpr std::string_view kMessageBox =
    "message box";  // number, text, options, title, answer
inline constexpr std::string_view kInstructions = "instructions";     // lines
inline constexpr std::string_view kAgentComplete = "agent complete";  // cancelled
inline constexpr std::string_view kFileWritten = "file written";      // path
inline constexpr std::string_view kOperator = "operator";             // act (what the operator did)
}  // namespace transcript_kind

class TranscriptValue {
 public:
  TranscriptValue(bool value) : value_(value) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) TranscriptValue(T value)
      : value_(static_cast<long long>(value)) {}
  template <std::floating_point T>
  TranscriptValue(T value) : value_(static_cast<double>(value)) {}
  TranscriptValue(const char* value) : value_(std::string(value)) {}
  TranscriptValue(std::string_view value) : value_(std::string(value)) {}
  TranscriptValue(std::string value) : value_(std::move(value)) {}
  TranscriptValue(std::vector<std::string> value) : value_(std::move(value)) {}

  // The value as JSON.
  void AppendJson(std::string& out) const;
  // A text value, or a list's first text; nullptr for any other value.
  const std::string* FirstText() const;
  // An integer value; nothing for any other.
  std::optional<long long> Integer() const;
  bool operator==(const TranscriptValue&) const = default;

 private:
  std::variant<bool, long long, double, std::string, std::vector<std::string>> value_;
};

struct TranscriptField {
  std::string name;
  TranscriptValue value;
};

struct TranscriptEntry {
  std::string kind;
  std::vector<TranscriptField> fields;

  std::string Json() const;  // one line, no newline
  void AppendJson(std::string& out) const;
};

class Transcript {
 public:
  using Sink = std::function<void(const TranscriptEntry&)>;
  using KindFilter = std::function<bool(std::string_view kind)>;

  void Record(std::string_view kind, std::vector<TranscriptField> fields = {});
  // From now on every entry goes to `sink` as it is recorded (only the kinds
  // `send` accepts, when given), and only the kinds `keep` accepts stay in
  // Entries(): a long run's transcript goes to a file instead of memory.
  void StreamTo(Sink sink, KindFilter keep, KindFilter send = {});
  // Whether an entry of `kind` goes anywhere (the sink or Entries()); one
  // that would not is not made.
  bool Wants(std::string_view kind) const;
  const std::vector<TranscriptEntry>& Entries() const { return entries_; }
  // Hands the entries over; the transcript goes on empty.
  std::vector<TranscriptEntry> TakeEntries() { return std::exchange(entries_, {}); }
  // Every entry as a JSON line, each ending in a newline.
  std::string Render() const;

 private:
  // Whether an entry of `kind` is held in Entries(); handed to the sink.
  bool Kept(std::string_view kind) const;
  bool Sent(std::string_view kind) const;

  std::vector<TranscriptEntry> entries_;
  Sink sink_;
  KindFilter keep_;
  KindFilter send_;
};

// The transcript being recorded, or nullptr.
Transcript* ActiveTranscript();
// Appends to the active transcript, if any.
void RecordEvent(std::string_view kind, std::vector<TranscriptField> fields = {});
// Whether the active transcript takes entries of `kind`: a caller whose
// fields are costly to make (long lists, one entry a command) asks first.
bool TranscriptWants(std::string_view kind);

// Makes `transcript` the active one for the life of the object.
class ScopedTranscript {
 public:
  explicit ScopedTranscript(Transcript& transcript);
  ~ScopedTranscript();
  ScopedTranscript(const ScopedTranscript&) = delete;
  ScopedTranscript& operator=(const ScopedTranscript&) = delete;

 private:
  Transcript* previous_;
};

}  // namespace kenvar::ui
