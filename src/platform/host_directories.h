#pragma once
// The host installation's folders, from the settings store (key
// "Quillon\Settings"). Folders are returned trimmed and without a trailing
// "/"; join names to them with JoinPath.

#include <string>

namespace kenvar::platform {

// The private folder for value "TempDirectory" (see PrivateFolderWithin).
// When it is not set: a private per-user folder, created with mode 0700
// ($XDG_RUNTIME_DIR/kenvar, else $XDG_CACHE_HOME/kenvar/tmp or
// ~/.cache/kenvar/tmp). Never a shared folder, because the files placed
// there have fixed names. Empty (with a diagnostic) when no such folder can
// be made safely.
std::string HostTempDirectory();

// A private folder of ours for the files to be placed in the folder
// `named`, which is never changed: `named` itself when it is a real folder
// (not a link) of this user that nobody else can enter (made with mode 0700
// when it is missing), else its subfolder "kenvar-<uid>", made with mode
// 0700 and checked with lstat the same way (no link followed). Empty (with a
// diagnostic) when neither will do.
std::string PrivateFolderWithin(const std::string& named);

// Value "InstallDirectory"; empty when not set.
std::string HostInstallDirectory();

// HostInstallDirectory's "Bin" folder; empty when the installation folder is not set.
std::string HostBinDirectory();

// The private folder HostTempDirectory falls back to (created on demand).
std::string PrivateTempDirectory();

}  // namespace kenvar::platform
