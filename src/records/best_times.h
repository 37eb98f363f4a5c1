// Entry of a new time into the best-time tables.
#pragma once

#include <cstdint>

namespace tarnell {

// Enters `time` (ms) into the total table when isTotal is non-zero, else into
// CurrentStage's table, then saves the settings file, entered or not.
void RecordBestTime(int32_t time, const int16_t& isTotal);

}  // namespace tarnell
