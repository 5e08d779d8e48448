/*
 * Reads a machine's probe set from the settings store. It takes the machine name from the machine
 * key, then builds one entry per subkey of the set's key. Each entry holds the tip's description
 * and its stored date, turned into the locale's text.
 */
#include "dialogs/probe_set.h"

#include "dialogs/tip_date.h"
#include "platform/error.h"

namespace kenvar::dialogs {
namespace {

// A stored date that does not parse, including an empty one, is shown as empty text.
std::string DateText(std::string_view stored, long locale_id) {
  const auto date = ParseTipDate(stored);
  return date ? GeneralDateText(*date, locale_id) : std::string();
}

}  // namespace

std::string ProbeSetName(std::string_view probes_key) {
  // For example, "Probes\Set1" gives "Set1".
  const auto last = probes_key.rfind('\\');
  return std::string(last == std::string_view::npos ? probes_key : probes_key.substr(last + 1));
}

std::string ProbeSetKey(std::string_view set_name) {
  return "Probes\\" + std::string(set_name);
}

ProbeSet ReadProbeSet(platform::RegEntry& registry, std::string_view machine_key,
                      std::string_view set_name, long locale_id) {
  ProbeSet set;
  set.name = set_name;
  registry.OpenKey(machine_key);
  // The name is read before the set check, so a set that is not found still reports the machine
  // name.
  set.machine_name = registry.GetString("Name");
  const std::string set_key = ProbeSetKey(set_name);
  // When the set is not found, it comes back with found false and no tips.
  if (set_name.empty() || !registry.TestKey(set_key)) return set;
  set.found = true;
  registry.OpenKey(set_key);
  std::vector<std::string> names;
  registry.Query(names);
  const std::string tip_key_prefix = set_key + "\\";
  for (std::string& name : names) {
    ProbeTipEntry tip;
    try {
      // Each tip is opened by its full path under the set key; a failure here leaves that tip's
      // description or date empty.
      registry.OpenKey(tip_key_prefix + name);
      tip.description = registry.GetString("Description");
      tip.date_time = DateText(registry.GetString("DateTime"), locale_id);
    } catch (const Error&) {
      // A tip whose values cannot be read is still listed.
    }
    tip.name = std::move(name);
    set.tips.push_back(std::move(tip));
  }
  return set;
}

}  // namespace kenvar::dialogs
