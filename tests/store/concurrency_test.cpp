// Several stations storing into one database at once lose nothing: eight
// processes, each opening the fresh database itself and storing 200 runs.
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "store_fixture.h"

namespace kenvar::store::testing {
namespace {

// Eight stations storing 200 runs each give 1600 runs. The test also expects one characteristic
// row per run, so 1600 rows in that table.
constexpr int kStations = 8;
constexpr int kRunsEach = 200;

class ConcurrencyTest : public StoreTest {};
KENVAR_ON_BOTH_ENGINES(ConcurrencyTest);

// A station's whole life: 0 when every run was stored.
int Station(const std::string& url, int station) {
  // Runs in a forked child that opens its own store. Any exception is printed and becomes exit
  // status 1 instead of escaping into the child's copy of the test runner.
  try {
    auto store = ResultsStore::Open(url);
    for (int i = 0; i < kRunsEach; ++i) {
      // Ids such as 3-199 are unique across all stations. The deviation grows with i.
      store->Store(TargetRunOf(std::to_string(station) + "-" + std::to_string(i),
                               "2026-12-10T08:00:00", "part " + std::to_string(station),
                               0.001 * i));
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "station %d: %s\n", station, error.what());
    return 1;
  }
}

TEST_P(ConcurrencyTest, EightStationsStoringAtOnceLoseNothing) {
  std::vector<pid_t> children;
  for (int station = 0; station < kStations; ++station) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit with the station's result, so it never returns into the test
    // loop or runs the parent's exit handlers.
    if (child == 0) ::_exit(Station(url_, station));
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A station that crashed or exited with a nonzero status fails here, and the message names its
    // pid.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "station pid " << child;
  }
  const auto runs = Open()->List({});
  std::set<std::string> ids;
  for (const auto& run : runs) ids.insert(run.id);
  EXPECT_EQ(runs.size(), static_cast<std::size_t>(kStations * kRunsEach));
  // A set the same size as the list means no id was stored twice.
  EXPECT_EQ(ids.size(), runs.size());
  for (int station = 0; station < kStations; ++station) {
    EXPECT_TRUE(ids.contains(std::to_string(station) + "-0"));
    EXPECT_TRUE(ids.contains(std::to_string(station) + "-" + std::to_string(kRunsEach - 1)));
  }
  auto store = Open();
  EXPECT_EQ(AsInteger(store->Database().Run("SELECT count(*) FROM characteristics").at(0).at(0)),
            kStations * kRunsEach);
}

}  // namespace
}  // namespace kenvar::store::testing
