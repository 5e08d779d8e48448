#pragma once
// The common-data registers of the simulated host: what the common-data
// object shows after each completed command. Lengths are in the host's unit,
// except Altitude and Clearance, which are always millimetres.

#include <array>
#include <string>
#include <vector>

#include "host/common_data.h"

namespace kenvar::sim {

struct Registers {
  bool inches = false;
  double altitude = 0;   // mm
  double clearance = 0;  // mm
  bool mp_on_line = false;

  long S0 = 0;
  std::string S0D;
  long S4 = 0;
  std::array<long, 3> S6A{0, 4, 4};  // sequence counter, length and angle decimals
  double S7 = 0, s8 = 0, s10 = 0, s11 = 0;
  long s1 = 2, s2 = 3, s3 = 4;
  std::array<std::array<double, host::kResultColumns>, host::kResultRows> s{};
  bool limit_tolerancing = false;
  bool mmc_tolerancing = false;
  long data_address = 0;

  static bool InArray(int row, int column) {
    return row >= 0 && row < host::kResultRows && column >= 0 && column < host::kResultColumns;
  }
  friend bool operator==(const Registers&, const Registers&) = default;
};

// "name=value" for every register that differs, in register order; S0 first
// and always present.
std::vector<std::string> ChangedRegisters(const Registers& before, const Registers& after);

}  // namespace kenvar::sim
