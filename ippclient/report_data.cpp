/*
 * Pulls typed values out of the data items of an answer. Each reader finds the first item with the
 * wanted name, checks its argument count and kinds, and gives nullopt on any mismatch.
 */
#include "ippclient/report_data.h"

#include <cmath>

namespace kenvar::ippclient {
namespace {

// Only the first item with the name counts; later ones with the same name are ignored.
const ipp::Value* Item(std::span<const ipp::Value> data, std::string_view name) {
  for (const ipp::Value& value : data) {
    if (value.IsCall(name)) return &value;
  }
  return nullptr;
}

// The numbers of Name(n1, ...) when it has exactly `count` of them.
std::optional<cmm::Vec3> Numbers(std::span<const ipp::Value> data, std::string_view name,
                                 std::size_t count) {
  const ipp::Value* item = Item(data, name);
  // `count` must stay at 3 or below, as the numbers go into a Vec3 indexed from 0.
  if (item == nullptr || item->args.size() != count) return std::nullopt;
  cmm::Vec3 numbers;
  for (std::size_t i = 0; i < count; ++i) {
    if (item->args[i].kind != ipp::ValueKind::kNumber) return std::nullopt;
    numbers[static_cast<int>(i)] = item->args[i].number;
  }
  return numbers;
}

std::optional<std::string> OnlyArgument(std::span<const ipp::Value> data, std::string_view name,
                                        ipp::ValueKind kind) {
  const ipp::Value* item = Item(data, name);
  if (item == nullptr || item->args.size() != 1 || item->args[0].kind != kind) return std::nullopt;
  return std::string(item->args[0].text);
}

}  // namespace

std::optional<cmm::Vec3> ReadPosition(std::span<const ipp::Value> data) {
  const auto x = Numbers(data, "X", 1);
  const auto y = Numbers(data, "Y", 1);
  const auto z = Numbers(data, "Z", 1);
  if (!x || !y || !z) return std::nullopt;
  // Each axis was read as a one-number Vec3, so its value sits in x.
  return cmm::Vec3{x->x, y->x, z->x};
}

std::optional<cmm::MeasuredPoint> ReadTouchReport(std::span<const ipp::Value> data) {
  const auto centre = ReadPosition(data);
  const auto normal = Numbers(data, "IJK", 3);
  const auto radius = Numbers(data, "ER", 1);
  if (!centre || !normal || !radius) return std::nullopt;
  // The surface point is the centre moved back by ER along IJK: centre (0,0,10), IJK (0,0,1) and
  // ER(2) give (0,0,8); IJK is not normalised here.
  return cmm::MeasuredPoint{*centre, *centre - *normal * radius->x, *normal};
}

std::optional<bool> ReadFlag(std::span<const ipp::Value> data, std::string_view name) {
  const auto flag = Numbers(data, name, 1);
  if (!flag) return std::nullopt;
  // Any nonzero number counts as true, e.g. IsHomed(2).
  return flag->x != 0;
}

std::optional<std::string> ReadText(std::span<const ipp::Value> data, std::string_view name) {
  return OnlyArgument(data, name, ipp::ValueKind::kString);
}

std::optional<std::string> ReadName(std::span<const ipp::Value> data, std::string_view name) {
  return OnlyArgument(data, name, ipp::ValueKind::kName);
}

}  // namespace kenvar::ippclient
