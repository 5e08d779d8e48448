// A store that cannot be made says why in the engine's words and leaves
// nothing of the run behind: a file that is no database, a read-only
// database, a full one, a server that has gone away.
#include <sys/stat.h>

#include <fstream>

#include "results/results_fixture.h"
#include "store_fixture.h"

namespace kenvar::store::testing {
namespace {

class FailureTest : public StoreTest {
 protected:
  // The message of the StoreError `act` raises ("" when none).
  template <typename Act>
  static std::string ErrorOf(Act act) {
    try {
      act();
    } catch (const StoreError& error) {
      return error.what();
    }
    return {};
  }

  // A run of many points, so a small limit is reached halfway.
  static results::RunResults BigRun(const std::string& id) {
    results::RunResults run = TargetRunOf(id, "2026-12-10T09:00:00", "p", 0.01);
    for (int i = 0; i < 20000; ++i) run.points.push_back({i * 0.1, 100, 20});
    return run;
  }

  static std::size_t PointRows(ResultsStore& store) {
    return static_cast<std::size_t>(
        AsInteger(store.Database().Run("SELECT count(*) FROM points").at(0).at(0)));
  }
};
KENVAR_ON_BOTH_ENGINES(FailureTest);

TEST_P(FailureTest, ADatabaseThatIsNoneIsRefused) {
  std::string url = url_;
  if (Sqlite()) {
    std::ofstream(folder_ / "notes.sqlite") << "measure twice, cut once\n";
    url = "sqlite:" + (folder_ / "notes.sqlite").string();
  } else {
    url = server_->Uri("no_such_database");
  }
  const std::string why = ErrorOf([&url] { ResultsStore::Open(url); });
  EXPECT_NE(why.find(Sqlite() ? "not a database" : "does not exist"), std::string::npos) << why;
  if (Sqlite()) {
    EXPECT_NE(ErrorOf([this] {
                ResultsStore::Open("sqlite:" + folder_.string());
              }).find("not a regular file"),
              std::string::npos);
  }
}

TEST_P(FailureTest, AReadOnlyDatabaseKeepsItsRunsAndRefusesNewOnes) {
  Open()->Store(TargetRunOf("kept", "2026-12-10T08:00:00", "p", 0));
  if (Sqlite()) {
    Connect(url_)->Run("PRAGMA wal_checkpoint(TRUNCATE)");
    ASSERT_EQ(::chmod((folder_ / "results.sqlite").c_str(), 0444), 0);
  } else {
    const std::string name =
        url_.substr(url_.find("///") + 3, url_.find('?') - url_.find("///") - 3);
    Connect(server_->Uri("postgres"))
        ->Run("ALTER DATABASE " + name + " SET default_transaction_read_only = on");
  }
  auto store = Open();
  const std::string why = ErrorOf([&store] { store->Store(BigRun("new")); });
  EXPECT_NE(why.find(Sqlite() ? "readonly" : "read-only"), std::string::npos) << why;
  const auto runs = store->List({});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].id, "kept");
}

// SQLite's page limit stands in for a full disk: the same "database or
// disk is full" error, at a size the test chooses.
TEST_P(FailureTest, AFullDatabaseKeepsItsRunsAndNothingOfTheOneThatDidNotFit) {
  if (!Sqlite()) GTEST_SKIP() << "a PostgreSQL server has no size limit a test can set";
  auto connection = Connect(url_);
  auto* raw = connection.get();
  ResultsStore store(std::move(connection));
  store.Store(TargetRunOf("kept", "2026-12-10T08:00:00", "p", 0));
  raw->Run("PRAGMA max_page_count = 60");
  const std::string why = ErrorOf([&store] { store.Store(BigRun("too big")); });
  EXPECT_NE(why.find("full"), std::string::npos) << why;
  EXPECT_EQ(store.List({}).size(), 1u);
  EXPECT_EQ(PointRows(store), 0u);
  store.Store(TargetRunOf("small", "2026-12-10T10:00:00", "p", 0));  // room for a small one
  EXPECT_EQ(store.List({}).size(), 2u);
}

TEST_P(FailureTest, AServerThatGoesAwayFailsTheStoreAndTheRunIsNotHalfThere) {
  if (Sqlite()) GTEST_SKIP() << "SQLite has no server";
  auto store = Open();
  store->Store(TargetRunOf("kept", "2026-12-10T08:00:00", "p", 0));
  // This session's server process ended, as an administrator or a crash would.
  const auto pid = store->Database().Run("SELECT pg_backend_pid()").at(0).at(0);
  const Value params[] = {pid};
  Connect(url_)->Run("SELECT pg_terminate_backend(CAST(? AS INTEGER))", params);
  const std::string why = ErrorOf([&store] { store->Store(BigRun("lost")); });
  EXPECT_NE(why.find("terminat"), std::string::npos) << why;
  // The whole server stopped and back: a new connection sees the kept run only.
  ASSERT_TRUE(server_->Stop());
  EXPECT_NE(ErrorOf([this] { Open(); }), "");
  ASSERT_TRUE(server_->Restart());
  auto again = Open();
  EXPECT_EQ(again->List({}).size(), 1u);
  EXPECT_EQ(PointRows(*again), 0u);
}

}  // namespace
}  // namespace kenvar::store::testing
