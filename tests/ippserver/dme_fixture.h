#pragma once
// The DME in process, on a clock of the test's own: a test sends request
// lines and compares the response lines with what the standard prescribes.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ippserver/dme.h"
#include "reply_lines.h"
#include "sim/machine/part.h"

namespace kenvar::ippserver {

class RecordingClient : public DmeClient {
 public:
  void SendLine(std::string_view line) override { lines.emplace_back(line); }
  void Drop() override { dropped = true; }
  Lines Take() { return std::exchange(lines, {}); }

  Lines lines;
  bool dropped = false;
};

struct Exchange {
  std::string request;
  Lines responses;
};

class DmeTest : public ::testing::Test {
 protected:
  // A flat table top at Z 0 without noise: touches give exact numbers.
  static DmeOptions FlatTable(double speed = 0) {
    DmeOptions options;
    options.part = sim::ParsePart("plane:0,0,0,0,0,1;noise:0");
    options.speed = speed;
    return options;
  }

  void Start(DmeOptions options = FlatTable()) {
    dme_.emplace(std::move(options));
    dme_->Connect(client_);
  }

  // The lines the request brings at once.
  Lines Send(std::string_view line) {
    dme_->Receive(line, false, now_);
    return client_.Take();
  }

  // Lets `seconds` pass, waking the DME at each of its deadlines; the lines
  // it sent meanwhile.
  Lines Wait(double seconds) {
    const auto until =
        now_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int turn = 0; turn < 100000; ++turn) {
      const auto next = dme_->NextDeadline(now_);
      if (!next || *next > until) break;
      now_ = std::max(now_, *next);
      dme_->Advance(now_);
    }
    now_ = until;
    dme_->Advance(now_);
    return client_.Take();
  }

  // Sends each request and expects exactly its responses.
  void Expect(const std::vector<Exchange>& exchanges) {
    for (const Exchange& exchange : exchanges) {
      EXPECT_EQ(Send(exchange.request), exchange.responses) << exchange.request;
    }
  }

  RecordingClient client_;
  std::optional<Dme> dme_;
  TimePoint now_{};
};

inline const std::string kAborted =
    "Error(2, 0006, GoTo, \"Transaction aborted (Use ClearAllErrors To Continue)\")";

}  // namespace kenvar::ippserver
