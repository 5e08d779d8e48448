/*
 * Compares two register snapshots and returns one "name=value" text for each register whose value
 * differs, in a fixed order. S0 is always added first, whatever its value. Each value is formatted
 * by the Text overload for its type: bools as True or False, integers in decimal, reals through
 * RealText, and strings in double quotes.
 */
#include "sim/host/registers.h"

#include "platform/number_text.h"

namespace kenvar::sim {
namespace {

using platform::RealText;

std::string Text(bool value) {
  return value ? "True" : "False";
}
std::string Text(long value) {
  return std::to_string(value);
}
std::string Text(double value) {
  return RealText(value);
}
std::string Text(const std::string& value) {
  return "\"" + value + "\"";
}

// Works for any register type that has a Text overload; each S6A element is a long, so it goes
// through Text(long).
template <class T>
void Note(std::vector<std::string>& out, const std::string& name, const T& before, const T& after) {
  if (before != after) out.push_back(name + "=" + Text(after));
}

}  // namespace

std::vector<std::string> ChangedRegisters(const Registers& before, const Registers& after) {
  // Because S0 is added without a comparison, the result is never empty, even for two equal
  // snapshots.
  std::vector<std::string> out{"S0=" + Text(after.S0)};
  Note(out, "Inches", before.inches, after.inches);
  Note(out, "Altitude", before.altitude, after.altitude);
  Note(out, "Clearance", before.clearance, after.clearance);
  Note(out, "MpOnLine", before.mp_on_line, after.mp_on_line);
  Note(out, "S0D", before.S0D, after.S0D);
  Note(out, "S4", before.S4, after.S4);
  // Each S6A element is compared on its own and named with its index, such as "S6A(0)".
  for (int i = 0; i < 3; ++i) {
    Note(out, "S6A(" + std::to_string(i) + ")", before.S6A[i], after.S6A[i]);
  }
  Note(out, "S7", before.S7, after.S7);
  Note(out, "s8", before.s8, after.s8);
  Note(out, "s10", before.s10, after.s10);
  Note(out, "s11", before.s11, after.s11);
  Note(out, "s1", before.s1, after.s1);
  Note(out, "s2", before.s2, after.s2);
  Note(out, "s3", before.s3, after.s3);
  // Every cell of the result array is compared, named by its row and column. For example, writing
  // 2.5 to row 3, column 0 adds "s(3,0)=" followed by RealText(2.5).
  for (int row = 0; row < host::kResultRows; ++row) {
    for (int column = 0; column < host::kResultColumns; ++column) {
      Note(out, "s(" + std::to_string(row) + "," + std::to_string(column) + ")",
           before.s[row][column], after.s[row][column]);
    }
  }
  Note(out, "LimitTolerancing", before.limit_tolerancing, after.limit_tolerancing);
  Note(out, "MMCTolerancing", before.mmc_tolerancing, after.mmc_tolerancing);
  Note(out, "DataAddress", before.data_address, after.data_address);
  return out;
}

}  // namespace kenvar::sim
