/*
 * Connects the --machine, --home and --ipp-log options to a CommandLine, checks how they combine
 * after the parse, and turns a parsed link into a factory that opens it. AddMachineOptions must be
 * called before the parse and CheckMachineOptions after it. Only the check copies home and
 * log_path into the link, and MachineLink copies that link when it is called.
 */
#include "machine_options.h"

#include <filesystem>

#include "ippclient/machine_link.h"

namespace kenvar::app {

void AddMachineOptions(CommandLine& line, MachineOptions& options) {
  line.Value("--machine",
             [&options](const std::string& v) {
               ippclient::LinkOptions link;
               // A non-empty string is ParseMachineUrl's reason for refusing the URL. options.link
               // is set only when the URL parses.
               if (auto why = ippclient::ParseMachineUrl(v, link); !why.empty()) {
                 return "--machine: " + why;
               }
               options.link = link;
               return std::string();
             })
      .Switch("--home", [&options] { options.home = true; })
      .Value("--ipp-log", [&options](const std::string& v) {
        // The path is made absolute when the option is parsed, so a relative name resolves against
        // the directory kenvar started in.
        options.log_path = std::filesystem::absolute(v).string();
        return std::string();
      });
}

std::string CheckMachineOptions(MachineOptions& options) {
  if (!options.link) {
    if (options.home) return "--home goes with --machine";
    if (!options.log_path.empty()) return "--ipp-log goes with --machine";
    return {};
  }
  options.link->home = options.home;
  options.link->log_path = options.log_path;
  return {};
}

std::function<std::shared_ptr<cmm::Machine>()> MachineLink(const MachineOptions& options) {
  if (!options.link) return {};
  // The lambda holds its own copy of the link and is mutable, so ApplyLinkSettings can modify that
  // copy on each call without touching options.
  return [link = *options.link]() mutable -> std::shared_ptr<cmm::Machine> {
    ippclient::ApplyLinkSettings(link);
    return ippclient::OpenMachineLink(link);
  };
}

}  // namespace kenvar::app
