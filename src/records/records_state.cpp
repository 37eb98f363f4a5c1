/*
 * Holds the one shared Records object and restores its defaults.
 */
#include "records/records_state.h"

namespace tarnell {

Records R;

void ResetRecords() { R = Records{}; }

}  // namespace tarnell
