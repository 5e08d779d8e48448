/*
 * Reads and writes the operator's machine choice, the address and link-or-simulated, in the
 * default settings store under the link's settings key.
 */
#include "machine_choice.h"

#include "ippclient/machine_link.h"
#include "platform/settings_store.h"

namespace kenvar::app {
namespace {

constexpr std::string_view kAddress = "Address";
constexpr std::string_view kChosen = "Chosen";
constexpr std::string_view kLink = "ipp";
constexpr std::string_view kSimulated = "simulated";

}  // namespace

MachineChoice ReadMachineChoice() {
  const auto store = platform::SettingsStore::Default();
  MachineChoice choice;
  // A missing Address keeps the default address.
  if (auto address = store.Value(ippclient::kLinkSettingsKey, kAddress); address) {
    choice.address = std::move(*address);
  }
  // Only a stored value of exactly "ipp" selects the link; a missing or different value means the
  // simulated machine.
  choice.link = store.Value(ippclient::kLinkSettingsKey, kChosen) == kLink;
  return choice;
}

std::string WriteMachineChoice(const MachineChoice& choice) {
  auto store = platform::SettingsStore::Default();
  auto written = store.SetValue(ippclient::kLinkSettingsKey, kAddress, choice.address);
  // Chosen is written only after Address succeeds, so the error returned is always the first one.
  if (written.ok) {
    written =
        store.SetValue(ippclient::kLinkSettingsKey, kChosen, choice.link ? kLink : kSimulated);
  }
  return written.ok ? std::string() : written.error;
}

}  // namespace kenvar::app
