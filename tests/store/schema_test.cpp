// Opening a database brings its schema to this Kenvar's version: a
// database of the first schema is migrated with its runs kept; one from a
// newer Kenvar is refused and left as it is.
#include "store/schema.h"

#include <gtest/gtest.h>

#include "results/results_file.h"
#include "results/results_fixture.h"
#include "store_fixture.h"

namespace kenvar::store::testing {
namespace {

class SchemaTest : public StoreTest {};
KENVAR_ON_BOTH_ENGINES(SchemaTest);

TEST_P(SchemaTest, AnEmptyDatabaseGetsTheLatestSchema) {
  Open();
  EXPECT_EQ(SchemaVersion(*Connect(url_)), LatestSchemaVersion());
  // The latest version must be at least 2, so the migration from the first schema below has a step
  // to take.
  EXPECT_GE(LatestSchemaVersion(), 2);
}

TEST_P(SchemaTest, ADatabaseOfTheFirstSchemaIsMigratedWithItsRuns) {
  const results::RunResults run = results::testing::InspectionRun();
  {
    auto connection = Connect(url_);
    // Migrating with target 1 gives the database only the first schema. The run is then inserted
    // with raw SQL using that schema's columns.
    Migrate(*connection, 1);
    ASSERT_EQ(SchemaVersion(*connection), 1);
    // The insert is committed in a write transaction, so the next connection sees the run.
    WriteTransaction transaction(*connection);
    connection->Run(
        "INSERT INTO runs (id, kind, finished_at, kenvar_version, agent, part, operator_id, "
        "units, plane, machine, decimals, angular_decimals, status) VALUES ('old', "
        "'target scan', '2026-01-02T03:04:05', '0.1.0', 'Kenvar.VododAzaz', 'P', '', 'mm', "
        "'XY', 'CMM1', 4, 4, 'PASS')");
    transaction.Commit();
  }
  // Open upgrades the schema. The old run must still be listed, and a full run must store and load
  // under the new schema.
  auto store = Open();
  EXPECT_EQ(SchemaVersion(store->Database()), LatestSchemaVersion());
  EXPECT_EQ(store->List({})[0].id, "old");
  store->Store(run);
  EXPECT_EQ(results::JsonText(*store->Load(run.run.id)), results::JsonText(run));
}

TEST_P(SchemaTest, ADatabaseOfANewerKenvarIsRefusedAndLeftAsItIs) {
  Open()->Store(TargetRunOf("kept", "2026-12-10T08:00:00", "p", 0));
  {
    auto connection = Connect(url_);
    // Sets the stored version one past the latest, as a newer Kenvar would leave it.
    const Value newer[] = {std::int64_t{LatestSchemaVersion() + 1}};
    connection->Run("UPDATE schema_version SET version = ?", newer);
  }
  try {
    Open();
    FAIL() << "a newer schema was opened";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("newer Kenvar"), std::string::npos) << error.what();
  }
  // After the refusal, a raw connection still sees the raised version and the single run, so Open
  // changed nothing.
  auto connection = Connect(url_);
  EXPECT_EQ(SchemaVersion(*connection), LatestSchemaVersion() + 1);
  EXPECT_EQ(connection->Run("SELECT id FROM runs").size(), 1u);
}

TEST(DatabaseUrlTest, AnUrlOfAnotherKindIsRefusedNamingWhatIsTaken) {
  // None of these fits an accepted form: an empty string, another engine, a bare file name, and an
  // upper-case SQLITE: prefix. The last one shows the prefix is case-sensitive.
  for (const char* url : {"", "mysql://host/db", "results.sqlite", "SQLITE:x"}) {
    try {
      Connect(url);
      ADD_FAILURE() << url;
    } catch (const StoreError& error) {
      EXPECT_NE(std::string(error.what()).find("sqlite:PATH or postgresql://"), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace kenvar::store::testing
