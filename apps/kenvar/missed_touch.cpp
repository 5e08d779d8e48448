#include "missed_touch.h"

#include "option_values.h"
#include "runner/scenario.h"
#include "sim/host/interpreter.h"

namespace kenvar::app {
namespace {

constexpr std::string_view kTouch = "VT ";

// The text of a posted command (a list's first text).
std::string PostedText(const ui::TranscriptEntry& entry) {
  const nlohmann::json text = runner::EntryField(entry, "text");
  if (text.is_string()) return text.get<std::string>();
  if (text.is_array() && !text.empty() && text[0].is_string()) return text[0].get<std::string>();
  return {};
}

// Whether the entry's "text" field starts with a touch, before parsing it.
bool PostsTouch(const ui::TranscriptEntry& entry) {
  for (const auto& field : entry.fields) {
    if (field.name != "text") continue;
    std::string json;
    field.value.AppendJson(json);
    return json.find("\"VT ") != std::string::npos;
  }
  return false;
}

std::int64_t IdOf(const ui::TranscriptEntry& entry) {
  const nlohmann::json id = runner::EntryField(entry, "id");
  return id.is_number_integer() ? id.get<std::int64_t>() : -1;
}

std::string Said(const ui::TranscriptEntry& entry) {
  const nlohmann::json said = runner::EntryField(entry, "message");
  return said.is_string() ? said.get<std::string>() : said.dump();
}

bool MachineFailed(const ui::TranscriptEntry& entry) {
  const nlohmann::json status = runner::EntryField(entry, "status");
  return status.is_number_integer() && status.get<long>() == sim::kStatusMachineFailed;
}

}  // namespace

void MissedTouchWatch::See(const ui::TranscriptEntry& entry) {
  if (entry.kind == ui::transcript_kind::kMessageBox) ++message_boxes_;
  if (missed_) return;
  if (entry.kind == ui::transcript_kind::kCommandPosted && PostsTouch(entry)) {
    const std::string text = PostedText(entry);
    if (!text.starts_with(kTouch)) return;
    ++touches_;
    last_touch_id_ = IdOf(entry);
    last_touch_ = text;
  } else if (entry.kind == "command failed" && IdOf(entry) == last_touch_id_) {
    missed_ = Miss{touches_, last_touch_, Said(entry), message_boxes_};
  } else if (entry.kind == "command failed" && MachineFailed(entry)) {
    missed_ = Miss{touches_ + 1, {}, Said(entry), message_boxes_};
  }
}

std::string MissedTouchWatch::Description() const {
  if (!missed_) return {};
  if (missed_->touch.empty()) {
    return "the machine failed after target " + std::to_string(missed_->number - 1) + ": " +
           missed_->said;
  }
  const auto fields = Fields(missed_->touch.substr(kTouch.size()));
  std::string where;
  if (fields.size() >= 3)
    where = " (X " + fields[0] + ", Y " + fields[1] + ", Z " + fields[2] + ")";
  return "target " + std::to_string(missed_->number) + where + ": " + missed_->said;
}

}  // namespace kenvar::app
