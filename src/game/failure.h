#pragma once

namespace tarnell {

// The stage-failed screen for FailCause.
void ShowStageFailed();

}  // namespace tarnell
