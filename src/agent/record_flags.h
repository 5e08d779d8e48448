#pragma once
// Reading a command list record's flags.

#include "host/feature_library.h"

namespace kenvar::agent {

inline bool Has(const host::Record& record, int flag) {
  return (record.flags & flag) != 0;
}
// A live record shown in the motion editor: execution stops at it.
inline bool IsEditorItem(const host::Record& record) {
  return record.Live() && Has(record, host::kRecordEditorItem);
}
// A live record sent to the host when reached.
inline bool IsSendable(const host::Record& record) {
  return record.Live() && Has(record, host::kRecordSendable);
}
// A live record that belongs to the run's commands (sendable or an item).
inline bool IsRunCommand(const host::Record& record) {
  return record.Live() && Has(record, host::kRecordSendable | host::kRecordEditorItem);
}

}  // namespace kenvar::agent
