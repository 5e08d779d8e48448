#include "inspection/mod_rpt_results.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "i18n/string_numbers.h"
#include "inspection/feature_kinds.h"
#include "inspection/program_information.h"
#include "inspection/report_messages.h"
#include "pointfiles/feature_types.h"

namespace kenvar::inspection {

namespace {

// The number a stored counter starts with; text that is no count (empty,
// negative, not a number) counts as none given out yet.
long StoredSequence(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value < 0 || value == std::numeric_limits<long>::max()) return 0;
  return value;
}

// Without a counter key there is no counter, and without a file no place for
// one: nothing is read or written (the report has told the operator that the
// part program has no information file).
bool HasCounter(const std::string& information_file, const std::string& key) {
  return !key.empty() && information_file.find_first_not_of(' ') != std::string::npos;
}

std::string_view NamePrefix(long type) {
  // Every known code is an int; anything wider must not wrap onto one.
  if (FindFeatureKind(type) == nullptr) return {};
  pointfiles::FeatureSuffixes();
  return pointfiles::SuffixOfFeatureType(static_cast<int>(type));
}

}  // namespace

std::string FeatureKindName(long type) {
  const FeatureKind* kind = FindFeatureKind(type);
  return kind ? std::string(kind->kind_name) : std::string();
}

std::string FeatureSequenceKey(long type) {
  const std::string kind = FeatureKindName(type);
  return kind.empty() ? std::string(NamePrefix(type)) : kind;
}

std::string DefaultFeatureName(long type, long sequence) {
  return std::string(NamePrefix(type)) + std::to_string(sequence);
}

long NextFeatureSequence(const std::string& information_file, long type) {
  const std::string key = FeatureSequenceKey(type);
  if (!HasCounter(information_file, key)) return 1;
  const std::string last = ReadProgramValue(information_file, kLastSeqUsedSection, key);
  return last.empty() ? 1 : StoredSequence(last) + 1;
}

void RecordFeatureSequence(const std::string& information_file, long type, long sequence) {
  const std::string key = FeatureSequenceKey(type);
  if (!HasCounter(information_file, key)) return;
  if (!WriteProgramValue(information_file, kLastSeqUsedSection, key, std::to_string(sequence))) {
    ShowReportMessage(i18n::kStrSequenceNotSaved, i18n::kStrReportMessageTitle);
  }
}

std::string NextFeatureName(const std::string& information_file, long type, bool update) {
  const long sequence = NextFeatureSequence(information_file, type);
  std::string name = DefaultFeatureName(type, sequence);
  if (update) RecordFeatureSequence(information_file, type, sequence);
  return name;
}

}  // namespace kenvar::inspection
