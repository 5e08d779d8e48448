// A characteristic over runs: its values in the order the runs finished,
// and the statistics worked out by hand on small fixtures.
#include <vector>

#include "store/trend_statistics.h"
#include "store_fixture.h"

namespace kenvar::store::testing {
namespace {

// Tolerance for figures worked out by hand; the Cp and Cpk checks below use a looser 1e-9.
constexpr double kTolerance = 1e-12;

TEST(TrendStatisticsTest, FourValuesAgainstTheHandComputedFigures) {
  // mean 0.025; squares of the deviations 0.0005 over 3: s = 0.012909944;
  // moving ranges 0.02, 0.01, 0.02: mean 0.0166667.
  const std::vector<double> values = {0.01, 0.03, 0.02, 0.04};
  // The band -0.1 .. 0.1 is 0.2 wide, so Cp = 0.2 / (6 s); the mean 0.025 lies 0.075 below the
  // upper limit and 0.125 above the lower, so Cpk takes the nearer side, 0.075 / (3 s). The
  // control limits are the mean plus and minus 2.66 times the mean moving range.
  const TrendStatistics s = ComputeTrendStatistics(values, -0.1, 0.1);
  EXPECT_EQ(s.count, 4u);
  EXPECT_NEAR(s.mean, 0.025, kTolerance);
  EXPECT_NEAR(*s.standard_deviation, 0.0129099444873581, kTolerance);
  EXPECT_NEAR(*s.cp, 0.2 / (6 * 0.0129099444873581), 1e-9);     // 2.5820
  EXPECT_NEAR(*s.cpk, 0.075 / (3 * 0.0129099444873581), 1e-9);  // 1.9365
  EXPECT_NEAR(*s.mean_moving_range, 0.05 / 3, kTolerance);
  EXPECT_NEAR(*s.upper_control_limit, 0.025 + 2.66 * 0.05 / 3, kTolerance);  // 0.069333
  EXPECT_NEAR(*s.lower_control_limit, 0.025 - 2.66 * 0.05 / 3, kTolerance);  // -0.019333
}

TEST(TrendStatisticsTest, AMeanOffCentreLowersCpkNotCp) {
  // 1, 2, 3 in a band of 0 .. 12: s = 1, Cp = 2, Cpk = (2 - 0) / 3.
  const std::vector<double> values = {1, 2, 3};
  // The mean 2 is 10 below the upper limit, so the lower side alone sets Cpk.
  const TrendStatistics s = ComputeTrendStatistics(values, 0, 12);
  EXPECT_NEAR(*s.cp, 2, kTolerance);
  EXPECT_NEAR(*s.cpk, 2.0 / 3, kTolerance);
}

TEST(TrendStatisticsTest, TooFewOrEqualValuesGiveWhatTheyCan) {
  EXPECT_EQ(ComputeTrendStatistics({}, -1, 1).count, 0u);
  const std::vector<double> one = {0.5};
  const TrendStatistics single = ComputeTrendStatistics(one, -1, 1);
  EXPECT_EQ(single.mean, 0.5);
  // One value has no spread and no moving range, so the standard deviation, Cp and control limits
  // are all absent.
  EXPECT_FALSE(single.standard_deviation || single.cp || single.upper_control_limit);
  const std::vector<double> flat = {0.2, 0.2, 0.2};
  const TrendStatistics same = ComputeTrendStatistics(flat, -1, 1);
  EXPECT_EQ(*same.standard_deviation, 0);
  // A zero standard deviation leaves Cp and Cpk out rather than dividing by it, and the zero
  // moving range puts the control limits on the mean 0.2.
  EXPECT_FALSE(same.cp || same.cpk);
  EXPECT_NEAR(*same.upper_control_limit, 0.2, kTolerance);
}

class TrendTest : public StoreTest {};
KENVAR_ON_BOTH_ENGINES(TrendTest);

TEST_P(TrendTest, ACharacteristicOverItsRunsInTheOrderTheyFinished) {
  auto store = Open();
  // Stored out of order; two finish in the same second (stored order decides).
  store->Store(TargetRunOf("r3", "2026-12-12T08:00:00", "bracket", 0.03));
  store->Store(TargetRunOf("r1", "2026-12-10T08:00:00", "bracket", 0.01));
  store->Store(TargetRunOf("f1", "2026-12-11T08:00:00", "flange", 0.5));
  store->Store(TargetRunOf("r2", "2026-12-11T08:00:00", "bracket", 0.02));
  store->Store(TargetRunOf("r4", "2026-12-12T08:00:00", "bracket", 0.04));
  const auto ids = [](const std::vector<TrendSample>& samples) {
    std::string text;
    for (const auto& sample : samples) text += sample.run_id + " ";
    return text;
  };
  EXPECT_EQ(ids(store->Trend("1 DS", "bracket", std::nullopt)), "r1 r2 r3 r4 ");
  // Without a part filter the flange run f1 appears, ahead of r2 because it was stored first in
  // the same second.
  EXPECT_EQ(ids(store->Trend("1 DS", std::nullopt, std::nullopt)), "r1 f1 r2 r3 r4 ");
  // A limit of 2 keeps the latest two runs, still oldest first.
  EXPECT_EQ(ids(store->Trend("1 DS", "bracket", 2)), "r3 r4 ");
  EXPECT_EQ(ids(store->Trend("2 DS", std::nullopt, std::nullopt)), "");
  const auto samples = store->Trend("1 DS", "bracket", std::nullopt);
  // samples[1] is r2; its tolerance band and decimals come from TargetRunOf, since the test gives
  // only the deviation.
  EXPECT_DOUBLE_EQ(samples[1].deviation, 0.02);
  EXPECT_DOUBLE_EQ(samples[1].lower_tol, -0.05);
  EXPECT_DOUBLE_EQ(samples[1].upper_tol, 0.05);
  EXPECT_TRUE(samples[1].pass);
  EXPECT_EQ(samples[1].decimals, 4);
}

}  // namespace
}  // namespace kenvar::store::testing
