/*
 * Checks how a finished time enters the three-place best-time tables in R and how those tables
 * then reach the settings file. The stage tables lie one after another, stage s from entry 3 * s -
 * 3, and the total table starts at entry 24. The fixture names each old entry after its index, so
 * a comparison through Table shows which entries moved as well as what was added. M and R are
 * shared by the tests, so the loops call SetUp again to start each case from the same tables.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/main_flow.h"
#include "game/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/system.h"
#include "records/best_times.h"
#include "records/records_state.h"
#include "records/settings.h"
#include "support/game_session.h"

namespace tarnell {
namespace {

struct Entry {
  int32_t time;
  std::string name;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) { return os << e.time << " " << e.name; }

class BestTimes : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::FreshRun();
    M.AppDir = testing::TestGameFolder() + "/";
    M.SettingsPath = M.AppDir + "Tarnell.ini";
    FillBuiltInBestTimes();
    // Mark the old entries so that moves show.
    for (int i = 0; i < kBestEntries; ++i) {
      R.BestNames[size_t(i)] = "OLD" + std::to_string(i);
      R.BestDates[size_t(i)] = "01/01";
    }
    R.PlayerName = "NEW";
  }
  // base is the table's first entry, such as 3 for stage 2 or 24 for the total. Dates are left out
  // here and compared on their own below.
  static std::vector<Entry> Table(int base) {
    std::vector<Entry> t;
    for (int i = base; i < base + 3; ++i) t.push_back({R.BestTimes[size_t(i)], R.BestNames[size_t(i)]});
    return t;
  }
};

TEST_F(BestTimes, InsertRuleAndTies) {
  struct Case {
    int32_t time;
    std::vector<Entry> after;
  };
  // Stage 2's table is entries 3 to 5: 60000 / 70000 / 80000.
  const Case cases[] = {
      {70000, {{60000, "OLD3"}, {70000, "OLD4"}, {70000, "NEW"}}},  // a tie goes after the equal entry
      {59999, {{59999, "NEW"}, {60000, "OLD3"}, {70000, "OLD4"}}},
      {60000, {{60000, "OLD3"}, {60000, "NEW"}, {70000, "OLD4"}}},
      {79999, {{60000, "OLD3"}, {70000, "OLD4"}, {79999, "NEW"}}},  // third place: nothing shifts
      {80000, {{60000, "OLD3"}, {70000, "OLD4"}, {80000, "OLD5"}}},  // equal to the third: not entered
      {150000, {{60000, "OLD3"}, {70000, "OLD4"}, {80000, "OLD5"}}},
  };
  for (const Case& c : cases) {
    SetUp();
    M.CurrentStage = 2;
    RecordBestTime(c.time, kFalse);
    EXPECT_EQ(Table(3), c.after) << c.time;
    // The other tables are untouched.
    EXPECT_EQ(Table(0), (std::vector<Entry>{{60000, "OLD0"}, {70000, "OLD1"}, {80000, "OLD2"}})) << c.time;
    EXPECT_EQ(Table(6), (std::vector<Entry>{{60000, "OLD6"}, {70000, "OLD7"}, {80000, "OLD8"}})) << c.time;
  }
}

TEST_F(BestTimes, NewEntryCarriesTheDayOfTheEntryAndTheCurrentName) {
  auto& be = static_cast<platform::HeadlessBackend&>(platform::TheBackend());
  be.SetLocalTime(2026, 6, 30, 23, 59, 58);
  M.CurrentStage = 8;
  R.PlayerName = "TARO";
  RecordBestTime(65000, kFalse);
  // Stage 8's table is entries 21 to 23. 65000 falls between 60000 and 70000, so it takes entry
  // 22, the old 22 moves to 23 and the old 23 drops out.
  EXPECT_EQ(R.BestTimes[22], 65000);
  EXPECT_EQ(R.BestNames[22], "TARO");
  EXPECT_EQ(R.BestDates[22], "06/30");
  EXPECT_EQ(R.BestDates[21], "01/01") << "the entry it did not displace keeps its date";
  EXPECT_EQ(R.BestDates[23], "01/01") << "the shifted entry takes its date along";
  EXPECT_EQ(R.BestNames[23], "OLD22");

  platform::Sleep(2000);  // midnight passes
  R.PlayerName = "HANAKO";
  RecordBestTime(61000, kFalse);
  // 61000 beats the 65000 just entered, so TARO's entry moves down to 23.
  EXPECT_EQ(R.BestDates[22], "07/01");
  EXPECT_EQ(R.BestNames[22], "HANAKO");
  EXPECT_EQ(R.BestDates[23], "06/30") << "the entry of the day before keeps its day";
}

TEST_F(BestTimes, TotalTableWhateverTheStage) {
  for (int32_t stage : {1, 5, 8}) {
    SetUp();
    M.CurrentStage = stage;
    RecordBestTime(260000, kTrue);
    // With kTrue the time goes to the total table: 260000 lands between 250000 and 300000, and
    // 350000 drops out.
    EXPECT_EQ(Table(24), (std::vector<Entry>{{250000, "OLD24"}, {260000, "NEW"}, {300000, "OLD25"}})) << stage;
    const int base = 3 * stage - 3;
    EXPECT_EQ(Table(base)[0], (Entry{60000, "OLD" + std::to_string(base)})) << stage;
  }
}

TEST_F(BestTimes, EveryTimeSavesTheTables) {
  // Entered or not, the settings file holds the tables afterwards.
  for (int32_t time : {59999, 80000}) {
    SetUp();
    M.CurrentStage = 3;
    ASSERT_FALSE(FileExists(M.SettingsPath));
    RecordBestTime(time, kFalse);
    // A copy, because ResetRecords wipes R; what comes back can then only be from the file.
    const Records after = R;
    ResetRecords();
    ASSERT_TRUE(FileExists(M.SettingsPath)) << time;
    LoadSettings();
    EXPECT_EQ(R.BestTimes, after.BestTimes) << time;
    EXPECT_EQ(R.BestNames, after.BestNames) << time;
    EXPECT_EQ(R.BestDates, after.BestDates) << time;
  }
}

}  // namespace
}  // namespace tarnell
