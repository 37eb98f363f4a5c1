#include "records/menu.h"

namespace tarnell {

// The menu comes with its own dialog screens; until then it closes at once.
void OpenMenu() {}

}  // namespace tarnell
