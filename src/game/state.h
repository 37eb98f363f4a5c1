// The game's module-level state: one instance for the whole run, reset in
// one place so that a test can start a fresh game.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/joystick.h"

namespace tarnell {

// Truth values of the game state are -1 (true) and 0 (false).
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// ControlFlags bits.
constexpr uint8_t kFire = 1, kClimb = 2, kDive = 4, kLeft = 8, kRight = 16;

// FailCause values.
enum : uint8_t {
  kFailNone = 0,
  kFailTimeOver = 1,
  kFailObstacle = 2,
  kFailBullet = 3,
  kFailHostage = 4,
  kFailTooFast = 5,
  kFailRammed = 6,
  kFailOverload = 7,
};

struct ModMain {
  // The window's place for the return from full screen, in twips.
  int32_t WindowLeft = 0;
  int32_t WindowTop = 0;
  int32_t WindowWidth = 0;
  int32_t WindowHeight = 0;

  std::string AppDir;        // the program's folder, ending in one "/"
  std::string SettingsPath;  // AppDir & "Tarnell.ini"
  int16_t JoystickInDialogs = kFalse;
  std::string DialogResult;  // the answer of the dialog while it is open
  int16_t PracticeMode = kFalse;

  int32_t CurrentStage = 1;
  uint8_t PrevControlFlags = 0;
  uint8_t FailCause = kFailNone;

  // The helicopter: top-left in play-area pixels, size, speeds per step.
  int32_t HeliX = 0;
  int32_t HeliY = 0;
  int32_t HeliWidth = 0;
  int32_t HeliHeight = 0;
  double VelX = 0;
  double VelY = 0;
  int16_t Landed = kFalse;

  // The goal zone of the stage.
  int32_t GoalX1 = 0, GoalX2 = 0, GoalY1 = 0, GoalY2 = 0;
  // -1 from CheckGoalLanding's test to the repaint of a landing clear.
  int16_t GoalReached = kFalse;

  // Missiles and the stage-7 enemy.
  int16_t WeaponEnabled = kFalse;
  int16_t MissileReady = kFalse;
  int32_t MissileCount = 0;
  int32_t MissileX = 0, MissileY = 0;
  int32_t EnemyHitPoints = 0;

  // Stage timing, in milliseconds; StageTimes is indexed 1 to 8.
  std::array<int32_t, 9> StageTimes{};
  int32_t TotalTime = 0;
  uint32_t StageStartTick = 0;
  int16_t StageTimerOn = kFalse;
  int32_t TimeRedrawCount = 0;

  // Collision colours sampled from the scene, as colour text.
  std::array<std::string, 2> ObstacleColors;
  std::string PadColor;

  // Sound n's buffer on the sound device (-1 until it is loaded) and the
  // frequency it had right after loading, for n = 1 to 12; index 0 holds none.
  std::array<int32_t, 13> SoundBuffers = [] {
    std::array<int32_t, 13> none;
    none.fill(-1);
    return none;
  }();
  std::array<int32_t, 13> SoundBaseFreq{};

  // The joystick and force-feedback effect slots 0 to 3, set up once by
  // InitDirectInput. A slot whose effect the device lacks keeps "" and zeros.
  int16_t JoystickPresent = kFalse;
  int16_t ForceFeedbackOn = kFalse;
  int32_t Joystick = -1;  // the opened device, -1 for none
  std::array<std::string, 4> EffectGuids;
  std::array<platform::DIEFFECT, 4> EffectParams{};
  std::array<int32_t, 4> Effects = {-1, -1, -1, -1};  // each slot's latest effect object

  // The play loop's own counters, kept across steps and games.
  int32_t missileTravel = 0;
  int32_t bulletX = 720;
  int32_t reloadSteps = 0;
};

extern ModMain M;
void ResetModMain();

}  // namespace tarnell
