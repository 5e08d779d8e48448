#pragma once
// The machine's probe set as the installation's settings store keeps it:
// "Probes\<set>" with one subkey per tip holding "Description" and
// "DateTime". The set's name is the part of the host's "PROBESKEY" machine
// property after its last "\".

#include <string>
#include <string_view>
#include <vector>

#include "platform/reg_entry.h"

namespace kenvar::dialogs {

struct ProbeTipEntry {
  std::string name;
  std::string description;
  std::string date_time;  // general date text; "" when not a date
};

struct ProbeSet {
  std::string name;
  std::string machine_name;
  bool found = false;               // the set's key exists
  std::vector<ProbeTipEntry> tips;  // in stored order
};

// The part of `probes_key` after its last "\" (all of it when it has none).
std::string ProbeSetName(std::string_view probes_key);
// "Probes\<set>".
std::string ProbeSetKey(std::string_view set_name);

// The machine's name from `machine_key` (raises the settings error 5001 when
// that key cannot be opened) and the set's tips. A set without a name is
// never found: its key would be "Probes" itself, whose subkeys are sets,
// not tips.
ProbeSet ReadProbeSet(platform::RegEntry& registry, std::string_view machine_key,
                      std::string_view set_name, long locale_id);

}  // namespace kenvar::dialogs
