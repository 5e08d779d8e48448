#pragma once
// The results database tests run once per engine: a fresh SQLite file in a
// temporary folder, or a fresh database on the private PostgreSQL server.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "results/run_results.h"
#include "store/results_store.h"
#include "support/postgres_server.h"

namespace kenvar::store::testing {

using kenvar::testing::PostgresServer;

class StoreTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    if (GetParam() == Engine::kSqlite) {
      url_ = "sqlite:" + (folder_ / "results.sqlite").string();
      return;
    }
    std::string why;
    server_ = PostgresServer::Shared(why);
    if (server_ == nullptr && PostgresServer::BinFolder().empty()) GTEST_SKIP() << why;
    ASSERT_NE(server_, nullptr) << why;
    url_ = server_->NewDatabase();
  }

  void TearDown() override { std::filesystem::remove_all(folder_); }

  bool Sqlite() const { return GetParam() == Engine::kSqlite; }
  std::unique_ptr<ResultsStore> Open() const { return ResultsStore::Open(url_); }

  std::filesystem::path folder_;
  std::string url_;
  PostgresServer* server_ = nullptr;
};

inline std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
}

#define KENVAR_ON_BOTH_ENGINES(fixture)                                                        \
  INSTANTIATE_TEST_SUITE_P(                                                                    \
      Engines, fixture,                                                                        \
      ::testing::Values(::kenvar::store::Engine::kSqlite, ::kenvar::store::Engine::kPostgres), \
      ::kenvar::store::testing::EngineName)

// A target scan of one target whose deviation is `deviation` (tolerance
// 0.05 both ways), finished at `time`.
inline results::RunResults TargetRunOf(const std::string& id, const std::string& time,
                                       const std::string& part, double deviation) {
  results::RunResults run;
  run.run.id = id;
  run.run.time = time;
  run.run.version = "0.1.0";
  run.run.agent = "Kenvar.VododAzaz";
  run.run.part = part;
  run.run.plane = "XY";
  run.run.machine = "CMM1";
  const double excess = deviation > 0.05    ? deviation - 0.05
                        : deviation < -0.05 ? deviation + 0.05
                                            : 0;
  run.pairs = {
      {1, {220, 100, 20}, {1, 0, 0}, {220 + deviation, 100, 20}, deviation, 0.05, 0.05, excess}};
  return run;
}

}  // namespace kenvar::store::testing
