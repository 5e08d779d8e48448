/*
 * Reads the host's settings from the default settings store and builds an Installation from them:
 * temporary folder, install directory, default language, machine name and probe tips. Filler
 * returns the stored value of each entry, and when `write` is set it first stores the default for
 * an entry that is missing or empty. Store write failures and report layout errors are collected
 * in `problems` instead of thrown; only the lack of a usable temporary folder, or of HOME to
 * derive one, throws. The probe set is filled before it is read back, so the tips come from the
 * store whenever it has any.
 */
#include "sim/install/default_installation.h"

#include <cstdlib>

#include "platform/error.h"
#include "platform/host_directories.h"
#include "platform/number_text.h"
#include "platform/paths.h"
#include "platform/reg_entry.h"
#include "platform/settings_store.h"
#include "sim/defaults/report_layout_defaults.h"

namespace kenvar::sim {
namespace {

// Code carried by every Error thrown from this file.
constexpr long kErrorInstall = 5000;

// An unset variable reads as empty, so callers treat unset and empty alike.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

class Filler {
 public:
  Filler(platform::SettingsStore& store, bool write, Installation& out)
      : store_(store), write_(write), out_(out) {}

  // The stored value, after writing `value` when it is missing.
  std::string Ensure(const std::string& key, const std::string& name, const std::string& value) {
    // An empty stored value counts as missing and is replaced by the default.
    if (auto stored = store_.Value(key, name); stored && !stored->empty()) return *stored;
    // Without `write` the default is returned but nothing is stored.
    if (write_) {
      const auto result = store_.SetValue(key, name, value);
      // A failed write is recorded and the default is still returned.
      if (!result.ok) out_.problems.push_back(key + "\\" + name + ": " + result.error);
    }
    return value;
  }

 private:
  platform::SettingsStore& store_;
  bool write_;
  Installation& out_;
};

std::string InstallDirectory() {
  // Trailing slashes are trimmed but a lone "/" is kept: "/opt/x//" becomes "/opt/x".
  std::string parent = platform::ParentDirectory(platform::ProgramDirectory());
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  return parent;
}

// A probe set is installed only when there is none: an installation's own
// set (tips added or removed) is read as it stands.
void InstallTips(const platform::SettingsStore& store, Filler& fill, Installation& out,
                 const MachineSettings& machine) {
  // Defaults are written only when the probes key is absent, so an installation's own set is never
  // extended.
  if (!store.KeyExists(out.probes_key)) {
    for (const ProbeTip& tip : machine.tips) {
      const std::string key = out.probes_key + "\\" + tip.name;
      fill.Ensure(key, "Description", tip.description);
      fill.Ensure(key, "DateTime", "2026-01-15 09:30:00");
      fill.Ensure(key, "Diameter", platform::RealText(tip.diameter));
    }
  }
  for (const std::string& name : store.SubkeyNames(out.probes_key)) {
    const std::string key = out.probes_key + "\\" + name;
    // The diameter stays 2.0 unless the stored Diameter scans to a positive number.
    ProbeTip tip{name, 2.0, store.Value(key, "Description").value_or("")};
    if (const double d = platform::ScanNumber(store.Value(key, "Diameter").value_or("")); d > 0) {
      tip.diameter = d;
    }
    out.tips.push_back(tip);
  }
  // With nothing in the store (for instance without `write`), the machine's own tips are used.
  if (out.tips.empty()) out.tips = machine.tips;
}

}  // namespace

// Tried in order XDG_RUNTIME_DIR, XDG_CACHE_HOME, HOME: with only HOME=/home/u set the result is
// /home/u/.cache/kenvar/tmp.
std::string DefaultTempDirectory() {
  if (const std::string runtime = Env("XDG_RUNTIME_DIR"); !runtime.empty()) {
    return runtime + "/kenvar";
  }
  if (const std::string cache = Env("XDG_CACHE_HOME"); !cache.empty()) return cache + "/kenvar/tmp";
  const std::string home = Env("HOME");
  if (home.empty()) throw Error(kErrorInstall, "Sim.Install", "HOME is not set");
  return home + "/.cache/kenvar/tmp";
}

Installation InstallDefaults(bool write, const MachineSettings& machine) {
  platform::SettingsStore store = platform::SettingsStore::Default();
  Installation out;
  Filler fill(store, write, out);
  // The stored folder wins over the environment; its trailing slashes are trimmed before the
  // private folder is made inside it.
  std::string named = fill.Ensure(kHostSettingsKey, "TempDirectory", DefaultTempDirectory());
  while (named.size() > 1 && named.back() == '/') named.pop_back();
  out.temp_directory = platform::PrivateFolderWithin(named);
  if (out.temp_directory.empty()) {
    throw Error(kErrorInstall, "Sim.Install",
                "no private temporary folder can be made in " + named);
  }
  out.install_directory = fill.Ensure(kHostSettingsKey, "InstallDirectory", InstallDirectory());
  // The common key gets the same install directory as the host key.
  fill.Ensure(kCommonKey, "InstallDirectory", out.install_directory);
  const double language = platform::ScanNumber(fill.Ensure(kCommonKey, "DefaultLanguage", "1033"));
  // A language that scans to zero or less falls back to 1033.
  out.default_language = language > 0 ? static_cast<long>(language) : 1033;
  out.machine_name = fill.Ensure(out.machine_key, "Name", "Simulated CMM");
  fill.Ensure(out.machine_key, "PROBESKEY", out.probes_key);
  InstallTips(store, fill, out, machine);
  // Report layout defaults are installed only when writing, and their errors are kept among the
  // problems.
  if (write) {
    try {
      platform::RegEntry registry(store);
      InstallReportLayoutDefaults(registry, out.user_key);
    } catch (const Error& error) {
      out.problems.push_back(error.what());
    }
  }
  return out;
}

}  // namespace kenvar::sim
