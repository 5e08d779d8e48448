#pragma once
// Entry functions of the fuzz targets for the text a user, a part program or
// a peer hands the system: settings store and initialisation files, host
// command texts, part programs, the target report command line, scenario
// files and I++ DME command lines.
// The libFuzzer drivers call them with generated inputs; the corpus replay
// test calls them with every seed file, so both exercise the same code.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kenvar::fuzz {

using FuzzInput = std::span<const std::uint8_t>;

struct FuzzEntry {
  const char* name;  // the target's name and its seed folder's name
  int (*run)(FuzzInput input);
};

// settings_fuzz_entries.cpp
int FuzzSettingsFile(FuzzInput input);
int FuzzIniFile(FuzzInput input);
std::span<const FuzzEntry> SettingsFuzzEntries();

// host_fuzz_entries.cpp
int FuzzHostCommands(FuzzInput input);
int FuzzPartProgram(FuzzInput input);
int FuzzTargetReportLine(FuzzInput input);
int FuzzScenarioFile(FuzzInput input);
std::span<const FuzzEntry> HostFuzzEntries();

// ipp_fuzz_entries.cpp
int FuzzIppCommandLine(FuzzInput input);
std::span<const FuzzEntry> IppFuzzEntries();

}  // namespace kenvar::fuzz
