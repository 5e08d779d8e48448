/*
 * Implements MissedTouchWatch, which See feeds with transcript entries in order. See always counts
 * message boxes. Until a miss is kept, it also counts posted "VT " commands and remembers the last
 * one's id and text. A failure carrying that id, or any failure with the machine-failed status,
 * freezes the miss. After that, only the message box count changes, and Description formats the
 * kept miss.
 */
#include "missed_touch.h"

#include "option_values.h"
#include "runner/scenario.h"
#include "sim/host/interpreter.h"

namespace kenvar::app {
namespace {

// The trailing space is part of the prefix, so only "VT " commands count as touches. Description
// strips the same prefix before splitting the coordinates.
constexpr std::string_view kTouch = "VT ";

const ui::TranscriptValue* FieldOf(const ui::TranscriptEntry& entry, std::string_view name) {
  for (const auto& field : entry.fields) {
    if (field.name == name) return &field.value;
  }
  return nullptr;
}

// The text of a posted command (a list's first text); "" when it has none.
std::string_view PostedText(const ui::TranscriptEntry& entry) {
  const ui::TranscriptValue* value = FieldOf(entry, "text");
  const std::string* text = value != nullptr ? value->FirstText() : nullptr;
  return text != nullptr ? std::string_view(*text) : std::string_view();
}

std::int64_t IdOf(const ui::TranscriptEntry& entry) {
  const ui::TranscriptValue* value = FieldOf(entry, "id");
  // Returns -1 when the entry has no id field or the id is not an integer.
  return value != nullptr ? value->Integer().value_or(-1) : -1;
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
  // Message boxes are counted before the early return, so box indices keep advancing after a miss.
  if (entry.kind == ui::transcript_kind::kMessageBox) ++message_boxes_;
  if (missed_) return;
  if (entry.kind == ui::transcript_kind::kCommandPosted) {
    const std::string_view text = PostedText(entry);
    if (!text.starts_with(kTouch)) return;
    ++touches_;
    last_touch_id_ = IdOf(entry);
    last_touch_ = text;
  } else if (entry.kind == "command failed" && IdOf(entry) == last_touch_id_) {
    // The failed touch is the last one counted, so its number is touches_: if the third VT fails,
    // this is target 3. notice_index is the count of boxes so far, which is the index of the next
    // box. With two boxes already shown, the notice is box 2.
    missed_ = Miss{touches_, last_touch_, Said(entry), message_boxes_};
  } else if (entry.kind == "command failed" && MachineFailed(entry)) {
    // A machine failure on some other command counts against the next target, with no touch text.
    // After 2 touches the number is 3, so TouchesMade gives 2 and Description says "after target
    // 2".
    missed_ = Miss{touches_ + 1, {}, Said(entry), message_boxes_};
  }
}

std::string MissedTouchWatch::Description() const {
  if (!missed_) return {};
  // An empty touch marks the machine-failure case.
  if (missed_->touch.empty()) {
    return "the machine failed after target " + std::to_string(missed_->number - 1) + ": " +
           missed_->said;
  }
  // The text after "VT " is split at commas, and its first three fields are X, Y and Z. With fewer
  // than three fields the message gives no position.
  const auto fields = Fields(missed_->touch.substr(kTouch.size()));
  std::string where;
  if (fields.size() >= 3)
    where = " (X " + fields[0] + ", Y " + fields[1] + ", Z " + fields[2] + ")";
  return "target " + std::to_string(missed_->number) + where + ": " + missed_->said;
}

}  // namespace kenvar::app
