/*
 * Provides StoreTest, a gtest fixture parameterised by Engine, and a macro that instantiates a
 * suite for both SQLite and PostgreSQL. SetUp makes a fresh temporary folder, then sets url_
 * either to a SQLite file in that folder or to a new database on the shared PostgreSQL server.
 * Tests call Open to get a ResultsStore on that URL.
 */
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
#include "support/stored_runs.h"

namespace kenvar::store::testing {

using kenvar::testing::PostgresServer;
using kenvar::testing::TargetRunOf;

class StoreTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar-store-XXXXXX").string();
    // mkdtemp replaces XXXXXX in place in the string's own NUL-terminated buffer. The folder is
    // made for both engines.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    if (GetParam() == Engine::kSqlite) {
      url_ = "sqlite:" + (folder_ / "results.sqlite").string();
      return;
    }
    std::string why;
    server_ = PostgresServer::Shared(why);
    // Skips the test when there is no server and no PostgreSQL programs were found. If the
    // programs are present, a missing server is a failure instead.
    if (server_ == nullptr && PostgresServer::BinFolder().empty()) GTEST_SKIP() << why;
    ASSERT_NE(server_, nullptr) << why;
    url_ = server_->NewDatabase();
  }

  // Removes the folder and any SQLite file inside it.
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

// Instantiates the fixture for both engines, with EngineName adding Sqlite or Postgres to each
// test's name.
#define KENVAR_ON_BOTH_ENGINES(fixture)                                                        \
  INSTANTIATE_TEST_SUITE_P(                                                                    \
      Engines, fixture,                                                                        \
      ::testing::Values(::kenvar::store::Engine::kSqlite, ::kenvar::store::Engine::kPostgres), \
      ::kenvar::store::testing::EngineName)

}  // namespace kenvar::store::testing
