#pragma once
// The simulated host's installation in the settings store. On start the host
// fills every entry it needs that is missing (the host temporary directory,
// a private per-user folder of mode 0700; the installation directory; the
// default language; the machine's name and probe set with a few tips; the
// inspection report defaults of the operator's user key), so a fresh machine
// runs with no set-up. Entries already there are the installation's own and
// are left alone.

#include <string>
#include <vector>

#include "sim/machine/machine.h"

namespace kenvar::sim {

inline constexpr const char* kHostSettingsKey = "Quillon\\Settings";
inline constexpr const char* kCommonKey = "Common";
inline constexpr const char* kMachineKey = "Quillon\\Machines\\CMM1";
inline constexpr const char* kUserKey = "Quillon\\Users\\Operator";
inline constexpr const char* kProbesKey = "Probes\\PH10M";

struct Installation {
  // The private folder for the TempDirectory setting (the folder named when
  // it is a private folder of ours, else a private subfolder of it; see
  // platform::PrivateFolderWithin), as HostTempDirectory gives it.
  std::string temp_directory;  // no trailing "/"
  std::string install_directory;
  long default_language = 1033;
  std::string machine_key = kMachineKey;
  std::string user_key = kUserKey;
  std::string probes_key = kProbesKey;
  std::string machine_name;
  std::vector<ProbeTip> tips;         // the probe set's tips, as installed
  std::vector<std::string> problems;  // entries that could not be written
};

// Fills the missing entries (when `write`) and reads the installation back.
// Throws kenvar::Error when no private temporary directory can be made.
Installation InstallDefaults(bool write, const MachineSettings& machine);

// The default host temporary directory: $XDG_RUNTIME_DIR/kenvar, else
// $XDG_CACHE_HOME/kenvar/tmp, else ~/.cache/kenvar/tmp.
std::string DefaultTempDirectory();

}  // namespace kenvar::sim
