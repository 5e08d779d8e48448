#include "ippclient/machine_link.h"

#include <charconv>

#include "platform/error.h"
#include "platform/number_text.h"
#include "platform/settings_store.h"

namespace kenvar::ippclient {
namespace {

constexpr std::string_view kScheme = "ipp://";

std::string NotAnAddress(std::string_view url, const std::string& why) {
  return "\"" + std::string(url) + "\" is no machine address ipp://HOST[:PORT]: " + why;
}

}  // namespace

std::string ParseMachineUrl(std::string_view url, LinkOptions& options) {
  if (!url.starts_with(kScheme)) return NotAnAddress(url, "it does not start with ipp://");
  std::string_view rest = url.substr(kScheme.size());
  std::string_view host = rest;
  std::string_view port;
  if (rest.starts_with('[')) {  // [IPv6]:PORT
    const auto close = rest.find(']');
    if (close == std::string_view::npos) return NotAnAddress(url, "the ']' is missing");
    host = rest.substr(1, close - 1);
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty() && !after.starts_with(':'))
      return NotAnAddress(url, "a ':' must follow ']'");
    if (!after.empty()) port = after.substr(1);
  } else if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
    // The last colon splits host from port, so an IPv6 address without brackets is cut at its
    // final colon.
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    if (port.empty()) return NotAnAddress(url, "the port is empty");
  }
  if (host.empty()) return NotAnAddress(url, "the host is empty");
  for (const char c : host) {
    // Rejects space, control bytes and bytes past '~', whatever the signedness of char, as well as
    // the URL delimiters listed.
    if (c <= ' ' || c > '~' || c == '/' || c == '@' || c == '?' || c == '#') {
      return NotAnAddress(url, "the host has a character a host name cannot have");
    }
  }
  int number = kDefaultPort;
  if (!port.empty() || rest.ends_with(':')) {
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The end check rejects trailing text such as "80x", and a number too large for int sets the
    // error code.
    if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
      return NotAnAddress(url, "the port is a number from 1 to 65535");
    }
  }
  options.host = std::string(host);
  options.port = number;
  return {};
}

void ApplyLinkSettings(LinkOptions& options) {
  const auto text = platform::SettingsStore::Default().Value(kLinkSettingsKey, kTimeoutSetting);
  if (!text) return;
  const auto seconds = platform::ParseNumber(*text, '.');
  // The negated comparison also rejects NaN, and zero is refused, so only values above 0 and up to
  // 86400 pass.
  if (!seconds || !(*seconds > 0) || *seconds > 86400) {
    throw Error(5003, "Machine.Settings",
                "the setting " + std::string(kLinkSettingsKey) + " " +
                    std::string(kTimeoutSetting) + " is no number of seconds from 0 to 86400: \"" +
                    *text + "\"");
  }
  options.timeout = *seconds;
}

std::shared_ptr<IppMachine> OpenMachineLink(const LinkOptions& options) {
  auto machine = std::make_shared<IppMachine>(options);
  // Returns as soon as the session opened or Broken() holds a reason, whichever comes first.
  ui::Loop().WaitUntil([&] { return machine->Opened() || !machine->Broken().empty(); },
                       "the machine link to open");
  if (!machine->Broken().empty()) {
    throw Error(5003, "Machine.Open",
                "the machine link to " + options.host + ":" + std::to_string(options.port) +
                    " did not open: " + machine->Broken());
  }
  return machine;
}

}  // namespace kenvar::ippclient
