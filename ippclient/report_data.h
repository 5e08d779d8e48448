#pragma once
// Reading the data items of I++ DME answers: X(1), Y(2), Z(3) of Get and
// PtMeas, IJK(..) and ER(..) of a touch report, IsHomed(1),
// DMEVersion("1.4.3"), GetMachineClass(CartCMM), Tool.Name("T1").
// Nothing when the item is missing or not of its form.

#include <optional>
#include <span>
#include <string>

#include "cmm/machine.h"
#include "ipp/syntax.h"

namespace kenvar::ippclient {

// X(), Y() and Z() together.
std::optional<cmm::Vec3> ReadPosition(std::span<const ipp::Value> data);
// The probe centre X(),Y(),Z(), the surface normal IJK() and the tip radius
// ER(): the surface point is the centre less ER() along IJK().
std::optional<cmm::MeasuredPoint> ReadTouchReport(std::span<const ipp::Value> data);
// Name(1) or Name(0).
std::optional<bool> ReadFlag(std::span<const ipp::Value> data, std::string_view name);
// Name("text").
std::optional<std::string> ReadText(std::span<const ipp::Value> data, std::string_view name);
// Name(Word).
std::optional<std::string> ReadName(std::span<const ipp::Value> data, std::string_view name);

}  // namespace kenvar::ippclient
