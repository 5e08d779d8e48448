#pragma once
// Where users name a machine: `ipp://HOST[:PORT]` (the I++ DME server of a
// controller; port 1294 unless given), and opening the link to it.

#include <memory>
#include <string>
#include <string_view>

#include "ippclient/ipp_machine.h"

namespace kenvar::ippclient {

inline constexpr int kDefaultPort = 1294;

// Sets `options.host` and `options.port` from `url`; "" or why it is no
// machine address.
std::string ParseMachineUrl(std::string_view url, LinkOptions& options);

// Where the link's settings are kept in the settings store: "Timeout", the
// seconds a request may take beyond its motion's time.
inline constexpr std::string_view kLinkSettingsKey = "Kenvar\\Machine";
inline constexpr std::string_view kTimeoutSetting = "Timeout";

// Takes the timeout from the settings store when it holds one; throws
// kenvar::Error when it is not a number of seconds above 0.
void ApplyLinkSettings(LinkOptions& options);

// Connects and waits on the event loop until the session is open; throws
// kenvar::Error naming the address and why when it cannot be opened.
std::shared_ptr<IppMachine> OpenMachineLink(const LinkOptions& options);

}  // namespace kenvar::ippclient
