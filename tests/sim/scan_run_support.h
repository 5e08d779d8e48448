#pragma once
// A target-file scan run on the simulated host the way an agent plays it:
// the library builds the list and every sendable record is sent in order.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "host/feature_library.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"

namespace kenvar::sim::testing {

inline std::shared_ptr<host::FeatureLibrary> RunTargetScan(
    const std::function<long(const std::string&)>& run, const std::string& target_file,
    const std::string& scan_data_file) {
  auto fmc = host::Factory().CreateAs<host::FeatureLibrary>(host::progid::kFeatureLibrary);
  fmc->SettmpScanDataFile(scan_data_file);
  fmc->SetTargetFile(target_file);
  fmc->NewFeature(18);
  EXPECT_EQ(0, fmc->MakeCommandList(0));
  host::Record record;
  fmc->ResetCommandList();
  while (fmc->GetNextRecord(record)) {
    if (record.flags & host::kRecordSendable) EXPECT_EQ(0, run(record.text)) << record.text;
  }
  return fmc;
}

}  // namespace kenvar::sim::testing
