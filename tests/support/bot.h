// A small bot that plays the game by keys alone: it reads the game's state
// between play-loop steps, holds the keys of the step through the headless
// backend, and confirms every message screen with ENTER.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "forms/frm_main.h"
#include "game/main_flow.h"
#include "game/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "render/sprites.h"
#include "support/game_session.h"

namespace tarnell::testing {

class Bot {
 public:
  explicit Bot(platform::HeadlessBackend& be) : be_(be), keys_(be) {}

  // ENTER goes down while the message window stands in view and comes up
  // once it is gone; SPACE stays the fire key.
  void ConfirmScreens() {
    be_.onPoll = [this] {
      const bool shown = frmMAIN().Picture4.Visible() && frmMAIN().Picture4.Top() < 600;
      if (shown == enterHeld_) return;
      be_.Push({shown ? platform::InputEvent::Kind::KeyDown : platform::InputEvent::Kind::KeyUp, platform::VK_RETURN});
      enterHeld_ = shown;
    };
  }

  // Chooses and holds the keys for the next step.
  void Decide() {
    if (M.CurrentStage != stage_) {
      stage_ = M.CurrentStage;
      phase_ = 0;
      fireSteps_ = 0;
    }
    std::set<int> k;
    switch (stage_) {
      case 1: k = Stage1(); break;
      case 2: k = Stage2(); break;
      case 3: k = Stage3(); break;
      case 4: k = Stage4(); break;
      case 5: k = Stage5(); break;
      case 6: k = Stage6(); break;
      case 7: k = Stage7(); break;
      case 8: k = Stage5(); break;  // the same landing on the boat
      default: break;
    }
    keys_.Hold(k);
  }

  // How many missiles the bot launched.
  int launches = 0;

 private:
  // Every crossing flies at this height, above all the roofs and the mast.
  static constexpr double kTransit = 40;

  static bool Near(double x, double y, double tol) {
    return std::abs(M.HeliX - x) <= tol && std::abs(M.HeliY - y) <= tol;
  }
  static bool Steady() { return std::abs(M.VelX) < 0.3 && std::abs(M.VelY) < 0.6; }

  // Steers toward (x, y); the leg is done once there within tol.
  std::set<int> Leg(double x, double y, double tol, double maxFall = 2.0) {
    if (Near(x, y, tol)) ++phase_;
    return PilotKeys(x, y, maxFall);
  }
  // Down onto a goal, slowly, with the centre held over x.
  std::set<int> Descend(double x, double maxFall) { return PilotKeys(x, 700, maxFall); }
  // Hovers at (x, y) and fires once ready with the helicopter in [lo, hi].
  std::set<int> FireFrom(double x, double y, int lo, int hi, bool ready = true) {
    std::set<int> k = PilotKeys(x, y, 1.0);
    const bool inWindow = M.HeliY >= lo && M.HeliY <= hi && std::abs(M.HeliX - x) <= 3;
    if (fireSteps_ > 0 || (ready && inWindow && M.MissileReady == kTrue && !S.Sprites[4]->Visible())) {
      // Fire counts only when held in two polls in a row.
      k.insert(platform::VK_SPACE);
      if (++fireSteps_ == 2) {
        fireSteps_ = 0;
        ++launches;
        ++phase_;
      }
    }
    return k;
  }

  std::set<int> Stage1() {
    if (phase_ == 0) return Leg(320, 150, 4);
    return Descend(320, 1.0);
  }
  std::set<int> Stage2() {
    if (phase_ == 0) return Leg(M.HeliX, kTransit, 6);
    if (phase_ == 1) return Leg(440, kTransit, 6);
    if (phase_ == 2) return FireFrom(440, 321, 317, 326);
    return PilotKeys(440, 321, 1.0);  // wait for the explosion
  }
  std::set<int> Stage3() {
    if (phase_ == 0) return Leg(M.HeliX, kTransit, 6);
    if (phase_ == 1) return Leg(100, kTransit, 4);
    return Descend(100, 1.5);
  }
  std::set<int> Stage4() {
    if (phase_ == 0) return Leg(M.HeliX, kTransit, 6);
    if (phase_ == 1) return Leg(581, kTransit, 2);
    return Descend(581, 0.5);
  }
  std::set<int> Stage5() {
    if (phase_ == 0) return Leg(M.HeliX, kTransit, 6);
    if (phase_ == 1) return Leg(222, kTransit, 3);
    return Descend(222, 1.5);
  }
  std::set<int> Stage6() {
    PictureBox& target = *S.Sprites[5];
    switch (phase_) {
      case 0: return Leg(M.HeliX, kTransit, 6);
      case 1: return Leg(440, kTransit, 6);
      case 2: return FireFrom(440, 282, 277, 288);
      case 3:
        if (target.Top() == 362) ++phase_;
        return PilotKeys(440, 282, 1.0);
      case 4: return FireFrom(440, 354, 349, 360);
      case 5:
        if (M.GoalX1 == 720) ++phase_;
        return PilotKeys(440, 354, 1.0);
      case 6: return Leg(440, kTransit, 6);
      case 7: return Leg(222, kTransit, 3);
      case 8:
        // Down onto the boat's deck; the ride takes the helicopter to the other berth.
        if (M.HeliX > 600) ++phase_;
        return Descend(222, 1.5);
      case 9: return FireFrom(M.HeliX, 357, 352, 363);
      default: return PilotKeys(M.HeliX, 357, 1.0);
    }
  }
  std::set<int> Stage7() {
    const bool bulletFlying = frmMAIN().TekiTama.Visible();
    switch (phase_) {
      case 0: return Leg(M.HeliX, kTransit, 6);
      case 1: return Leg(440, kTransit, 6);
      case 2: return FireFrom(440, 84, 80, 89, !bulletFlying);
      case 3:
        // Out of the bullet's reach above the top edge until it is gone:
        // climb alone, held, builds up to the full 5 px a step.
        if (!bulletFlying && !S.Sprites[4]->Visible()) phase_ = 2;
        if (M.HeliY > -150) return {platform::VK_DOWN};
        return PilotKeys(440, -170, 2.0);
      default: return {};
    }
  }

  platform::HeadlessBackend& be_;
  Keys keys_;
  bool enterHeld_ = false;
  int32_t stage_ = 0;
  int phase_ = 0;
  int fireSteps_ = 0;
};

}  // namespace tarnell::testing
