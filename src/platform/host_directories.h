#pragma once
// The host installation's folders, from the settings store (key
// "Quillon\Settings"). Folders are returned trimmed and without a trailing
// "/"; join names to them with JoinPath.

#include <string>

namespace kenvar::platform {

// Value "TempDirectory". When it is not set: a private per-user folder,
// created with mode 0700 ($XDG_RUNTIME_DIR/kenvar, else
// $XDG_CACHE_HOME/kenvar/tmp or ~/.cache/kenvar/tmp), never a shared /tmp
// path, because the files placed there have fixed names. Empty (with a
// diagnostic) when no such folder can be made safely.
std::string HostTempDirectory();

// Value "InstallDirectory"; empty when not set.
std::string HostInstallDirectory();

// HostInstallDirectory's "Bin" folder; empty when the installation folder is not set.
std::string HostBinDirectory();

// The private folder HostTempDirectory falls back to (created on demand).
std::string PrivateTempDirectory();

}  // namespace kenvar::platform
