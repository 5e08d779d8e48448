/*
 * Register reads and writes go straight to the shared HostCore. Out-of-range indices read as zero,
 * and writes to them are ignored.
 */
#include "sim/host/common_data_object.h"

namespace kenvar::sim {

bool CommonDataObject::Initialize(long process, long handle) {
  // The injected fault wins over a matching process and handle and is not cleared here.
  if (core_->faults.common_data_initialize_fails) return false;
  return process == process_ && handle == handle_;
}

long CommonDataObject::S6A(int index) const {
  return index >= 0 && index < 3 ? r().S6A[index] : 0;
}

void CommonDataObject::SetS6A(int index, long value) {
  if (index >= 0 && index < 3) core_->registers.S6A[index] = value;
}

double CommonDataObject::s(int row, int column) const {
  return Registers::InArray(row, column) ? r().s[row][column] : 0.0;
}

void CommonDataObject::SetS(int row, int column, double value) {
  if (Registers::InArray(row, column)) core_->registers.s[row][column] = value;
}

}  // namespace kenvar::sim
