/*
 * Keeps the entries of a headless run and renders them as JSON lines. One process-wide pointer
 * names the active Transcript, and RecordEvent and TranscriptWants go through it. ScopedTranscript
 * installs a transcript and puts back whatever was active before, so scopes nest. Record asks the
 * keep and send filters set by StreamTo, then passes the entry to the sink, stores it in
 * Entries(), or both.
 */
#include "ui/transcript.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/text_util.h"

namespace kenvar::ui {
namespace {

// This is a function-local static, so the pointer starts null. It is null whenever no
// ScopedTranscript is alive.
Transcript*& Active() {
  static Transcript* active = nullptr;
  return active;
}

void AppendString(std::string& out, std::string_view text) {
  platform::AppendQuotedText(out, text);
}

template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[32];
  // 32 characters hold any long long, or the shortest round-trip form of any double.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

struct JsonWriter {
  std::string& out;
  void operator()(bool value) const { out += value ? "true" : "false"; }
  void operator()(long long value) const { AppendNumber(out, value); }
  void operator()(double value) const {
    if (std::isfinite(value)) {
      AppendNumber(out, value);  // shortest form that reads back exactly
    } else {
      out += "null";  // JSON has no infinities
    }
  }
  void operator()(const std::string& value) const { AppendString(out, value); }
  void operator()(const std::vector<std::string>& values) const {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) out += ',';
      AppendString(out, values[i]);
    }
    out += ']';
  }
};

}  // namespace

void TranscriptValue::AppendJson(std::string& out) const {
  std::visit(JsonWriter{out}, value_);
}

// An empty list gives nullptr, as does a bool or a number.
const std::string* TranscriptValue::FirstText() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return text;
  const auto* list = std::get_if<std::vector<std::string>>(&value_);
  return list != nullptr && !list->empty() ? &list->front() : nullptr;
}

std::optional<long long> TranscriptValue::Integer() const {
  const auto* number = std::get_if<long long>(&value_);
  return number != nullptr ? std::optional(*number) : std::nullopt;
}

std::string TranscriptEntry::Json() const {
  std::string out;
  AppendJson(out);
  return out;
}

void TranscriptEntry::AppendJson(std::string& out) const {
  // The kind is always the first key, and the fields follow in the order they were recorded, so
  // the same calls render the same line.
  out += "{\"kind\":";
  AppendString(out, kind);
  for (const TranscriptField& field : fields) {
    out += ',';
    AppendString(out, field.name);
    out += ':';
    field.value.AppendJson(out);
  }
  out += '}';
}

void Transcript::Record(std::string_view kind, std::vector<TranscriptField> fields) {
  // Each filter asked once: a long run records an entry or more a command.
  const bool sent = Sent(kind);
  const bool kept = Kept(kind);
  // When neither filter takes the kind, the fields are dropped and no entry is built.
  if (!sent && !kept) return;
  TranscriptEntry entry{std::string(kind), std::move(fields)};
  // The sink sees the entry before it is moved into entries_, since the move leaves it empty.
  if (sent) sink_(entry);
  if (kept) entries_.push_back(std::move(entry));
}

void Transcript::StreamTo(Sink sink, KindFilter keep, KindFilter send) {
  sink_ = std::move(sink);
  keep_ = std::move(keep);
  send_ = std::move(send);
}

bool Transcript::Wants(std::string_view kind) const {
  return Kept(kind) || Sent(kind);
}

bool Transcript::Kept(std::string_view kind) const {
  // With no keep filter every kind is kept, which is the state before StreamTo is called.
  return !keep_ || keep_(kind);
}

bool Transcript::Sent(std::string_view kind) const {
  // Nothing is sent without a sink. With a sink and no send filter, every kind is sent.
  return sink_ && (!send_ || send_(kind));
}

std::string Transcript::Render() const {
  std::string out;
  for (const TranscriptEntry& entry : entries_) {
    entry.AppendJson(out);
    out += '\n';
  }
  return out;
}

Transcript* ActiveTranscript() {
  return Active();
}

void RecordEvent(std::string_view kind, std::vector<TranscriptField> fields) {
  if (Transcript* transcript = Active()) transcript->Record(kind, std::move(fields));
}

bool TranscriptWants(std::string_view kind) {
  const Transcript* transcript = Active();
  return transcript != nullptr && transcript->Wants(kind);
}

ScopedTranscript::ScopedTranscript(Transcript& transcript)
    : previous_(std::exchange(Active(), &transcript)) {}

ScopedTranscript::~ScopedTranscript() {
  Active() = previous_;
}

}  // namespace kenvar::ui
