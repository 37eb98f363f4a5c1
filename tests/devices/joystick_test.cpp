// The joystick procedures over the headless twin's scripted joystick: what
// ReadJoystick makes of the device's state, which effects InitDirectInput
// finds, and what reaches the device when the game starts and stops them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "devices/device_calls.h"
#include "devices/joystick.h"
#include "game/flight_input.h"
#include "game/main_flow.h"
#include "game/stages.h"
#include "game/state.h"
#include "support/game_session.h"
#include "support/stick.h"

namespace tarnell {
namespace {

using platform::DIEFFECT;
using platform::DIJOFS_BUTTON;
using platform::EffectInfo;
using platform::HeadlessBackend;
using Event = HeadlessBackend::EffectEvent;
using What = HeadlessBackend::EffectEvent::What;

// The order is that of the slots, 0 to 3, so a test can leave out slot n by dropping entry n.
const std::vector<EffectInfo> kAllFour = {
    {"Constant Force", "{constant}"}, {"OutOfAmmo", "{ammo}"}, {"Punched", "{punch}"}, {"DieselEngineIdle", "{diesel}"}};

class Joystick : public ::testing::Test {
 protected:
  // Initialised anew for every test, so each one begins on a fresh run with no stick attached.
  HeadlessBackend& be = testing::FreshRun();

  // A force-feedback stick offering these effects, opened by InitDirectInput.
  void AttachForceStick(std::vector<EffectInfo> effects, std::vector<int32_t> triggers = {DIJOFS_BUTTON(0)}) {
    // The stick has to be described in full before InitDirectInput, which looks up the effects and
    // trigger buttons at that moment.
    HeadlessBackend::ScriptedJoystick& j = be.AttachJoystick("Force Pad");
    j.forceFeedback = true;
    j.effects = std::move(effects);
    j.triggerButtons = std::move(triggers);
    InitDirectInput();
  }

  struct Read {
    double x, y;
    int32_t button;
  };
  static Read ReadIt() {
    // 99 lies outside every range a read can give, so a value ReadJoystick failed to set would
    // show in the comparison.
    Read r{99, 99, 99};
    ReadJoystick(r.x, r.y, r.button);
    return r;
  }

  // What reached the device, one line per event, each object named by the
  // type id it was made with: "+{punch}" made, "-{punch}" released.
  std::vector<std::string> Trace(size_t from = 0) const {
    // Only a Create event is relied on for the type id; the others are named through the object
    // number. The loop therefore runs over all events, even those before `from`, because a release
    // may concern an object made earlier.
    std::map<int, std::string> guidOf;
    std::vector<std::string> out;
    for (size_t i = 0; i < be.effectEvents.size(); ++i) {
      const Event& e = be.effectEvents[i];
      if (e.what == What::Create) guidOf[e.effect] = e.guid;
      if (i < from) continue;
      const std::string& g = guidOf[e.effect];
      switch (e.what) {
        case What::Create: out.push_back("+" + g); break;
        case What::Release: out.push_back("-" + g); break;
        case What::Start: out.push_back("start " + g); break;
        case What::Stop: out.push_back("stop " + g); break;
      }
    }
    return out;
  }
};

// The expected values are (l - 32768) * 7 / 32768 rounded down. For 37450 that is 32774 / 32768,
// just over 1, so 1; for 37449 it is 32767 / 32768, so 0. Rounding down also makes 32767, one
// below the centre, a full -1, and is why the range is lopsided: 0 gives -7, but 65535 only 6.
TEST_F(Joystick, TheAxesGiveWholeNumbersFromMinus7To6) {
  platform::DIJOYSTATE& s = testing::AttachStick(be);
  EXPECT_TRUE(JoystickAttached());
  const struct {
    int32_t l;
    double value;
  } cases[] = {{32768, 0}, {32767, -1}, {0, -7}, {65535, 6}, {37450, 1}, {37449, 0}};
  for (const auto& c : cases) {
    // One axis moves while the other rests at the centre, then the reverse, so swapped axes would
    // be noticed.
    s.lX = c.l;
    s.lY = 32768;
    Read r = ReadIt();
    EXPECT_EQ(r.x, c.value) << "lX " << c.l;
    EXPECT_EQ(r.y, 0) << "lX " << c.l;
    s.lX = 32768;
    s.lY = c.l;
    r = ReadIt();
    EXPECT_EQ(r.x, 0) << "lY " << c.l;
    EXPECT_EQ(r.y, c.value) << "lY " << c.l;
  }
}

TEST_F(Joystick, ButtonTwoWinsAndOnlyTheFirstTwoCount) {
  platform::DIJOYSTATE& s = testing::AttachStick(be);
  const struct {
    std::vector<int> down;
    int32_t button;
  } cases[] = {{{}, 0}, {{0}, 1}, {{1}, 2}, {{0, 1}, 2}, {{2}, 0}, {{31}, 0}, {{0, 2}, 1}};
  for (const auto& c : cases) {
    // The scripted state persists between cases, so the buttons of the last one are let go first.
    for (uint8_t& b : s.rgbButtons) b = 0;
    for (int b : c.down) s.rgbButtons[b] = 0x80;
    EXPECT_EQ(ReadIt().button, c.button) << ::testing::PrintToString(c.down);
  }
  // Only the high bit means down.
  for (uint8_t& b : s.rgbButtons) b = 0;
  // 0x7F sets every bit except the high one.
  s.rgbButtons[0] = 0x7F;
  EXPECT_EQ(ReadIt().button, 0);
}

TEST_F(Joystick, WithoutOneEveryReadIsZeroAndNoEffectReachesAnything) {
  InitDirectInput();
  EXPECT_FALSE(JoystickAttached());
  EXPECT_EQ(M.ForceFeedbackOn, kFalse);
  for (int i = 0; i < 3; ++i) {
    const Read r = ReadIt();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.button, 0);
  }
  StartEffect(2);
  StopEffect(2);
  // Nothing was attached, so the zeros must come without asking the device at all.
  EXPECT_EQ(be.stickReads, 0);
  EXPECT_TRUE(be.effectEvents.empty());
  EXPECT_EQ(DeviceCalls(), (std::vector<DeviceCall>{{"StartEffect", 2}, {"StopEffect", 2}}))
      << "the game's requests are recorded all the same";
}

TEST_F(Joystick, EachSlotGetsItsTableAndTheTypeIdFoundUnderItsName) {
  // Button 3 is listed before button 0, which shows that the trigger is the first in the device's
  // order and not the lowest number.
  AttachForceStick(kAllFour, {DIJOFS_BUTTON(3), DIJOFS_BUTTON(0)});
  EXPECT_EQ(M.ForceFeedbackOn, kTrue);
  EXPECT_EQ(M.EffectGuids, (std::array<std::string, 4>{"{constant}", "{ammo}", "{punch}", "{diesel}"}));
  const std::array<DIEFFECT, 4> expected = {{
      {2000000, 1000, 10000, -1, -1, 0, 0, 100000},
      {1000000, 1000, 10000, -1, -1, 0, 0, 0},
      {-1, 1000, 10000, DIJOFS_BUTTON(3), -1, 0, 0, 0},  // the first trigger-capable button
      {1000000, 1000, 10000, -1, -1, 5, 0, 0},
  }};
  for (size_t n = 0; n < 4; ++n) EXPECT_EQ(M.EffectParams[n], expected[n]) << "slot " << n;
  StartEffect(3);
  // A first start on a slot makes two events, Create and Start; there is no earlier object to
  // release.
  ASSERT_EQ(be.effectEvents.size(), 2u);
  // The object's number is taken from the event itself, as the test can't know it beforehand; what
  // is compared is the kind, the type id and the whole parameter table.
  EXPECT_EQ(be.effectEvents[0], (Event{What::Create, be.effectEvents[0].effect, "{diesel}", expected[3]}));
}

TEST_F(Joystick, NamesMatchOnlyInExactCaseAndATwiceListedNameTakesItsLaterEntry) {
  // Slot 0 finds neither the lower-case name nor the one with a trailing blank. Slot 2 sees
  // "Punched" twice and ends with "{later}". Slot 3 has no entry, and "Rumble" belongs to no slot.
  AttachForceStick({{"Punched", "{first}"}, {"constant force", "{lower}"}, {"OutOfAmmo", "{ammo}"},
                    {"Punched", "{later}"}, {"Constant Force ", "{blank}"}, {"Rumble", "{other}"}});
  EXPECT_EQ(M.EffectGuids, (std::array<std::string, 4>{"", "{ammo}", "{later}", ""}));
  EXPECT_EQ(M.EffectParams[0], DIEFFECT{}) << "a slot not found keeps zeros";
  EXPECT_EQ(M.ForceFeedbackOn, kFalse) << "no \"Constant Force\"";
  // Slots 1 and 2 were found, yet both stay silent: the missing slot 0 turned force feedback off
  // as a whole.
  StartEffect(2);
  StopEffect(1);
  EXPECT_TRUE(be.effectEvents.empty()) << "every request does nothing";
}

TEST_F(Joystick, PunchedWithoutATriggerButtonHasNone) {
  AttachForceStick(kAllFour, {});
  EXPECT_EQ(M.ForceFeedbackOn, kTrue);
  // -1 stands for no trigger button, the same value the other slots carry.
  EXPECT_EQ(M.EffectParams[2].lTriggerButton, -1);
}

TEST_F(Joystick, SlotThreeIsOptionalAndSlotsZeroToTwoAreNot) {
  AttachForceStick({kAllFour[0], kAllFour[1], kAllFour[2]});
  EXPECT_EQ(M.ForceFeedbackOn, kTrue);
  StartEffect(3);
  EXPECT_TRUE(be.effectEvents.empty()) << "slot 3 does nothing";
  StartEffect(1);
  // The trace covers the run from its beginning, so it also shows that the request for slot 3 left
  // nothing behind.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"+{ammo}", "start {ammo}"}));

  for (size_t missing = 0; missing < 3; ++missing) {
    SCOPED_TRACE(missing);
    // Each round needs a new run, with its own stick and an empty event list; from here on `fresh`
    // is the backend to look at, not the fixture's `be`.
    HeadlessBackend& fresh = testing::FreshRun();
    std::vector<EffectInfo> effects = kAllFour;
    // Entry n is slot n, so this removes exactly one of the slots 0 to 2 and leaves slot 3
    // present.
    effects.erase(effects.begin() + long(missing));
    HeadlessBackend::ScriptedJoystick& j = fresh.AttachJoystick();
    j.forceFeedback = true;
    j.effects = effects;
    InitDirectInput();
    EXPECT_EQ(M.ForceFeedbackOn, kFalse);
    for (int32_t n = 0; n <= 3; ++n) StartEffect(n);
    EXPECT_TRUE(fresh.effectEvents.empty());
  }
}

TEST_F(Joystick, WithoutForceFeedbackItsEffectsAreNotLookedUp) {
  HeadlessBackend::ScriptedJoystick& j = be.AttachJoystick();
  // The effects are listed but the force-feedback flag isn't set, so the type ids must stay empty
  // even though a search by name would succeed.
  j.effects = kAllFour;
  InitDirectInput();
  EXPECT_TRUE(JoystickAttached());
  EXPECT_EQ(M.ForceFeedbackOn, kFalse);
  EXPECT_EQ(M.EffectGuids[2], "");
  StartEffect(2);
  EXPECT_TRUE(be.effectEvents.empty());
}

// Every start and stop makes a new object and then lets the slot's last one go.
TEST_F(Joystick, EveryStartAndStopActsOnAFreshEffectObject) {
  AttachForceStick(kAllFour);
  StartEffect(2);
  StartEffect(2);
  StopEffect(2);
  StopEffect(0);
  const std::vector<Event>& e = be.effectEvents;
  // The first start on slot 2 gives Create and Start. The next start and the stop give three each,
  // since the object before has to be released. The first stop on slot 0 gives Create and Stop: 2
  // + 3 + 3 + 2 = 10.
  ASSERT_EQ(e.size(), 10u);
  EXPECT_EQ(e[0].what, What::Create);
  EXPECT_EQ(e[1], (Event{What::Start, e[0].effect}));
  EXPECT_EQ(e[2].what, What::Create);
  // The new object exists before the old one is released, so the two must differ.
  EXPECT_NE(e[2].effect, e[0].effect);
  EXPECT_EQ(e[3], (Event{What::Release, e[0].effect})) << "starting it while it plays restarts it on a new object";
  EXPECT_EQ(e[4], (Event{What::Start, e[2].effect}));
  // Even a stop makes an object first: the Stop goes to the new one, after the one that was
  // started has been released.
  EXPECT_EQ(e[5].what, What::Create);
  EXPECT_EQ(e[6], (Event{What::Release, e[2].effect}));
  EXPECT_EQ(e[7], (Event{What::Stop, e[5].effect}));
  EXPECT_EQ(Trace(8), (std::vector<std::string>{"+{constant}", "stop {constant}"})) << "a first stop releases nothing";
}

TEST_F(Joystick, AnUnpluggedStickEndsTheProgramNamingIt) {
  AttachForceStick(kAllFour);
  // This read works with the stick still plugged in, so the exit below can only come from the
  // unplugging.
  ReadIt();
  be.joystickUnplugged = true;
  try {
    ReadIt();
    FAIL() << "the read went on";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_NE(e.message.find("\"Force Pad\""), std::string::npos) << e.message;
  }
}

// In every flight poll with button 1 held, effect 2 is stopped and started
// anew; button 2 (which wins) neither fires nor restarts it.
TEST_F(Joystick, EffectTwoRestartsInEveryFlightPollWhileButtonOneIsHeld) {
  AttachForceStick(kAllFour);
  testing::SetStick(be.Stick(), 0, 0, 1);
  EXPECT_EQ(ReadFlightInput() & kFire, kFire);
  // The first poll has five events, not six: its stop finds no earlier object in the slot and
  // releases none, while the start that follows releases the one the stop made.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"+{punch}", "stop {punch}", "+{punch}", "-{punch}", "start {punch}"}));
  const std::vector<std::string> restart{"+{punch}", "-{punch}", "stop {punch}", "+{punch}", "-{punch}", "start {punch}"};
  for (int poll = 2; poll <= 3; ++poll) {
    // Remembering the count separates this poll's events from the ones before it; clearing the
    // event list instead would lose the type ids Trace needs.
    const size_t from = be.effectEvents.size();
    DeviceCalls().clear();
    EXPECT_EQ(ReadFlightInput() & kFire, kFire);
    EXPECT_EQ(Trace(from), restart) << "poll " << poll;
    EXPECT_EQ(DeviceCalls(), (std::vector<DeviceCall>{{"StopEffect", 2}, {"StartEffect", 2}}));
  }
  for (int button : {2, 0}) {
    testing::SetStick(be.Stick(), 0, 0, button);
    const size_t from = be.effectEvents.size();
    DeviceCalls().clear();
    EXPECT_EQ(ReadFlightInput() & kFire, 0) << "button " << button;
    // An empty trace also means that letting button 1 go sends no stop: the effect is left to
    // itself.
    EXPECT_EQ(Trace(from), std::vector<std::string>{}) << "button " << button;
    EXPECT_TRUE(DeviceCalls().empty());
  }
}

// A run on a force-feedback stick: what the start of stage 1, then of stage
// 2, a missile launch and a crash ask of the device, in order.
TEST_F(Joystick, AStageALaunchAndACrashReachTheDeviceInOrder) {
  // The stick is attached before StartUp, because that is when it gets opened; AttachForceStick
  // isn't used here as it would open it already.
  HeadlessBackend::ScriptedJoystick& j = be.AttachJoystick("Force Pad");
  j.forceFeedback = true;
  j.effects = kAllFour;
  j.triggerButtons = {DIJOFS_BUTTON(0)};
  StartUp();  // the title opens the stick
  ASSERT_EQ(M.ForceFeedbackOn, kTrue);
  EXPECT_TRUE(be.effectEvents.empty());
  testing::ConfirmBriefings(be);
  StartGame();
  // All four slots are stopped for the first time, two events each, and then slot 2 is started,
  // which replaces the object its stop made: 4 * 2 + 3 = 11 events.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"+{constant}", "stop {constant}", "+{ammo}", "stop {ammo}", "+{punch}",
                                               "stop {punch}", "+{diesel}", "stop {diesel}", "+{punch}", "-{punch}",
                                               "start {punch}"}));

  // The next stage, as the stage-clear tail starts it: every effect stopped,
  // effect 2 started once the briefing is confirmed.
  size_t from = be.effectEvents.size();
  M.CurrentStage = 2;
  StartStage(0);
  // Now every slot still holds an object from stage 1, so each stop has a release as well: 4 * 3 +
  // 3 = 15 events.
  EXPECT_EQ(Trace(from), (std::vector<std::string>{"+{constant}", "-{constant}", "stop {constant}", "+{ammo}", "-{ammo}",
                                                   "stop {ammo}", "+{punch}", "-{punch}", "stop {punch}", "+{diesel}",
                                                   "-{diesel}", "stop {diesel}", "+{punch}", "-{punch}", "start {punch}"}));

  // Button 1 held fires: effect 2 restarts at every step, and the launch
  // starts effect 3.
  be.onPoll = nullptr;
  testing::SetStick(be.Stick(), 0, 0, 1);
  from = be.effectEvents.size();
  const int32_t missiles = M.MissileCount;
  // Plays at most three steps and stops as soon as a missile has left, so the trace ends with the
  // step of the launch.
  for (int step = 0; step < 3 && M.MissileCount == missiles; ++step) ASSERT_EQ(PlayLoopStep(), StepOutcome::Continue);
  ASSERT_EQ(M.MissileCount, missiles - 1);
  const std::vector<std::string> restart{"+{punch}", "-{punch}", "stop {punch}", "+{punch}", "-{punch}", "start {punch}"};
  std::vector<std::string> expected;
  // Two steps were needed, and each one restarted effect 2. The launch in the second adds effect 3
  // after that restart, giving 2 * 6 + 3 = 15 events.
  for (int step = 0; step < 2; ++step) expected.insert(expected.end(), restart.begin(), restart.end());
  expected.insert(expected.end(), {"+{diesel}", "-{diesel}", "start {diesel}"});
  EXPECT_EQ(Trace(from), expected) << "the first step with fire launches nothing";

  // The crash: effect 1 plays over the failure screen, effect 2 stops.
  testing::SetStick(be.Stick(), 0, 0, 0);
  from = be.effectEvents.size();
  // The cause of failure is set by hand, so no flight into an obstacle is needed.
  M.FailCause = kFailObstacle;
  // The key is queued beforehand, because the test gets no turn while EndOfPlay runs.
  be.Push({platform::InputEvent::Kind::KeyDown, platform::VK_RETURN});
  EndOfPlay();
  // Three requests in order: start effect 1, stop effect 2, stop effect 1. Every slot holds an
  // object by now, so each request makes, releases and then acts.
  EXPECT_EQ(Trace(from), (std::vector<std::string>{"+{ammo}", "-{ammo}", "start {ammo}", "+{punch}", "-{punch}",
                                                   "stop {punch}", "+{ammo}", "-{ammo}", "stop {ammo}"}));
}

}  // namespace
}  // namespace tarnell
