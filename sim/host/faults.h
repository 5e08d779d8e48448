#pragma once
// Faults a test can inject into the simulated host. Each one-shot fault is
// consumed by the first command (or call) it applies to.

#include <optional>

namespace kenvar::sim {

struct Faults {
  // The next touch ("SU", "VT") fails with this status (-91 or -40).
  std::optional<long> next_touch_status;
  // The next command started is never completed.
  bool never_complete_next = false;
  // The next command started is aborted by the host: LastAbortStatus is set,
  // S0 is non-zero, and the command completes.
  bool host_abort_next = false;
  // The feature library refuses the next AppendRecord (returns 0).
  bool refuse_next_append_record = false;
  // The common-data object's Initialize returns false.
  bool common_data_initialize_fails = false;
};

}  // namespace kenvar::sim
