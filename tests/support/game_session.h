// A fresh run of the real game on the headless backend, and a small pilot
// that presses keys between play-loop steps to fly the helicopter somewhere.
#pragma once

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "devices/device_calls.h"
#include "dialog/dialog.h"
#include "forms/frm_dlg.h"
#include "forms/frm_main.h"
#include "game/main_flow.h"
#include "game/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "records/records_state.h"
#include "render/sprites.h"
#include "support/game_folder.h"

namespace tarnell::testing {

// A player who answers every dialog with ENTER at once: the starting text
// of an input box, "1" otherwise. Tests of the dialog itself set no answerer.
inline std::string EnterAtOnce(const std::string&, const std::string&, const std::string& kind,
                               const std::string& code) {
  return kind == "INPUT" ? code : "1";
}

// What one dialog was asked to show.
struct DialogShown {
  std::string text, caption, kind, code;
};

// A player who types the given answers, in order, into the input boxes that
// open (the menu and its stage select alike) and confirms every other box.
// Once the answers run out, input boxes are cancelled, which closes the menu.
struct DialogScript {
  std::deque<std::string> answers;
  std::vector<DialogShown> shown;
  // The dialogs shown with this caption.
  size_t Count(const std::string& caption) const {
    return size_t(std::count_if(shown.begin(), shown.end(), [&](const DialogShown& d) { return d.caption == caption; }));
  }
};

inline std::shared_ptr<DialogScript> AnswerDialogs(std::vector<std::string> answers) {
  auto script = std::make_shared<DialogScript>();
  script->answers.assign(answers.begin(), answers.end());
  SetDialogAnswerer([script](const std::string& text, const std::string& caption, const std::string& kind,
                             const std::string& code) -> std::string {
    script->shown.push_back({text, caption, kind, code});
    if (kind != "INPUT") return "1";
    if (script->answers.empty()) return "";
    std::string answer = script->answers.front();
    script->answers.pop_front();
    return answer;
  });
  return script;
}

// The game as it starts on a machine where it never ran: no settings file.
inline platform::HeadlessBackend& FreshRun() {
  EmptyTestGameFolder();
  platform::HeadlessBackend& be = platform::UseHeadless();
  ResetModMain();
  ResetRecords();
  S = SpriteState{};
  SetDialogAnswerer(EnterAtOnce);
  UnloadFrmDlg();
  DeviceCalls().clear();
  RecordDeviceCalls(true);
  return be;
}

// A player who confirms every briefing: SPACE goes down while the message
// window stands in view and comes up once it is gone.
inline void ConfirmBriefings(platform::HeadlessBackend& be) {
  be.onPoll = [&be, held = false]() mutable {
    const bool shown = frmMAIN().Picture4.Visible() && frmMAIN().Picture4.Top() < 600;
    if (shown == held) return;
    be.Push({shown ? platform::InputEvent::Kind::KeyDown : platform::InputEvent::Kind::KeyUp, platform::VK_SPACE});
    held = shown;
  };
}

// Starts the program and a game with ENTER held, so every briefing and
// result screen is confirmed as it comes.
inline void StartWithEnterHeld(platform::HeadlessBackend& be) {
  StartUp();
  be.Push({platform::InputEvent::Kind::KeyDown, platform::VK_RETURN});
  StartGame();
}

// Holds exactly the keys it is given, pressing and releasing as needed.
class Keys {
 public:
  explicit Keys(platform::HeadlessBackend& be) : be_(be) {}
  void Hold(std::set<int> want) {
    for (int vk : held_)
      if (!want.count(vk)) be_.Push({platform::InputEvent::Kind::KeyUp, vk});
    for (int vk : want)
      if (!held_.count(vk)) be_.Push({platform::InputEvent::Kind::KeyDown, vk});
    held_ = std::move(want);
  }

 private:
  platform::HeadlessBackend& be_;
  std::set<int> held_;
};

// Steers toward a target point: left/right by the horizontal speed wanted,
// climb when falling faster than wanted. A speed under half a pixel a step
// moves nothing, so a wanted speed is at least 0.6 until the target is near.
inline double WantedSpeed(double distance, double most) {
  if (std::abs(distance) <= 2) return 0;
  const double want = std::clamp(distance / 20.0, -most, most);
  return std::abs(want) < 0.6 ? std::copysign(0.6, distance) : want;
}

inline std::set<int> PilotKeys(double targetX, double targetY, double maxFall) {
  std::set<int> keys;
  const double wantVx = WantedSpeed(targetX - M.HeliX, 2.0);
  if (M.VelX < wantVx - 0.1) keys.insert(platform::VK_RIGHT);
  if (M.VelX > wantVx + 0.1) keys.insert(platform::VK_LEFT);
  const double wantVy = std::min(WantedSpeed(targetY - M.HeliY, 2.0), maxFall);
  if (M.VelY > wantVy) keys.insert(platform::VK_DOWN);  // Down arrow climbs
  return keys;
}

}  // namespace tarnell::testing
