#pragma once
// Which machine kenvar-gui drives, kept in the settings store so the choice
// lasts across restarts: under [Kenvar\Machine] (beside the link's Timeout),
// Address=ipp://HOST[:PORT], the address last connected to, and
// Chosen=ipp or simulated, what the operator chose last.

#include <string>
#include <string_view>

namespace kenvar::app {

inline constexpr std::string_view kDefaultMachineAddress = "ipp://127.0.0.1:1294";

struct MachineChoice {
  std::string address = std::string(kDefaultMachineAddress);
  bool link = false;  // the machine at `address`, else the simulated machine
};

MachineChoice ReadMachineChoice();
// "" or why it could not be written.
std::string WriteMachineChoice(const MachineChoice& choice);

}  // namespace kenvar::app
