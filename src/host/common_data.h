#pragma once
// host::CommonData: the host's common-data object (ProgID "Ombrel.Ombrel",
// the agents' MLB). Its registers hold the host's state after each completed
// command. Getters carry the register names; a register the agents also
// write has a Set... member.

#include "host/object.h"

namespace kenvar::host {

// The result array: 18 rows (DA index 0..17) by 6 columns (actual, nominal,
// plus tolerance, minus tolerance, deviation, out-of-tolerance amount).
inline constexpr int kResultRows = 18;
inline constexpr int kResultColumns = 6;

// Status values of S0 with messages of their own.
inline constexpr long kStatusOk = 0;
inline constexpr long kStatusMissedSurface = -91;
inline constexpr long kStatusTouchFailed = -40;

class CommonData : public Object {
 public:
  // Attaches to the host's data; false when it cannot (wrong process or
  // handle, or the host refuses).
  virtual bool Initialize(long process, long handle) = 0;

  virtual bool Inches() const = 0;
  virtual double Altitude() const = 0;   // millimetres
  virtual double Clearance() const = 0;  // millimetres
  virtual bool MpOnLine() const = 0;

  // Status of the last command: 0 success.
  virtual long S0() const = 0;
  // The operator's answer to a prompt: "D", "P" or another text.
  virtual std::string S0D() const = 0;
  // Feature type code of the current feature.
  virtual long S4() const = 0;
  // 0 feature sequence counter, 1 decimals of lengths, 2 decimals of angles.
  virtual long S6A(int index) const = 0;
  virtual void SetS6A(int index, long value) = 0;
  // The single value (or first value) of the last query.
  virtual double S7() const = 0;
  // X, Y, Z after "QP"; second and third value of a query.
  virtual double s8() const = 0;
  virtual double s10() const = 0;
  virtual double s11() const = 0;
  // Working-plane axes as register numbers 2 X, 3 Y, 4 Z.
  virtual long s1() const = 0;
  virtual long s2() const = 0;
  virtual long s3() const = 0;
  // Result array; rows 2, 3, 4 also hold a taught position in column 0.
  // Indices outside the array read 0 and are ignored on write.
  virtual double s(int row, int column) const = 0;
  virtual void SetS(int row, int column, double value) = 0;

  virtual bool LimitTolerancing() const = 0;
  virtual bool MMCTolerancing() const = 0;
  // Handle of the current feature's data for the report graphics library.
  virtual long DataAddress() const = 0;
};

}  // namespace kenvar::host
