#include "records/best_times.h"

#include "game/state.h"
#include "platform/text.h"
#include "records/records_state.h"
#include "records/settings.h"

namespace tarnell {

void RecordBestTime(int32_t time, const int16_t& isTotal) {
  const int base = isTotal != 0 ? 24 : 3 * M.CurrentStage - 3;
  const int last = base + 2;
  // Strictly faster only: a tie goes after the equal entry, and a time equal
  // to the third entry does not enter at all.
  for (int i = base; i <= last; ++i) {
    if (time < R.BestTimes[size_t(i)]) {
      for (int j = last; j >= i + 1; --j) {
        R.BestTimes[size_t(j)] = R.BestTimes[size_t(j - 1)];
        R.BestDates[size_t(j)] = R.BestDates[size_t(j - 1)];
        R.BestNames[size_t(j)] = R.BestNames[size_t(j - 1)];
      }
      R.BestTimes[size_t(i)] = time;
      R.BestDates[size_t(i)] = platform::TodayMonthDay();
      R.BestNames[size_t(i)] = R.PlayerName;
      break;
    }
  }
  SaveSettings();
}

}  // namespace tarnell
