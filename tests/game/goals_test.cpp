/*
 * Checks how missile hits and landings clear the stages. A test lays out a zone with Stage, places
 * the missile or the helicopter, makes one call and reads the shared globals: M for the run, R for
 * the best times, S for the sprites, and the log of device calls. Stage s has three places in R
 * from index 3 * (s - 1), and the total has those from 24. In that log PlaySound with -1 starts a
 * sound and with 0 stops it. The goal calls return 0 while the run goes on and -1 once a practice
 * or the whole game is over.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "game/goals.h"
#include "game/main_flow.h"
#include "game/results.h"
#include "platform/input.h"
#include "records/best_times.h"
#include "render/message.h"
#include "render/small_font.h"
#include "support/game_session.h"
#include "support/sleep_log.h"

namespace tarnell {
namespace {

using namespace platform;
using testing::Head;

// A started game with ENTER held, so every result screen and briefing is
// confirmed at once.
class Goals : public ::testing::Test {
 protected:
  // Set up before SetUp runs, which then starts the game on it. Its Trace lists sleeps and device
  // calls in one sequence, so a test can check what comes before a pause; DeviceCalls holds the
  // calls alone.
  testing::SleepLog& be = testing::FreshRunWithSleepLog();
  using Trace = std::vector<std::string>;

  void SetUp() override {
    testing::StartWithEnterHeld(be);
  }

  // The goal zone and target of a stage, as its set-up leaves them.
  static void Stage(int32_t s) {
    // For a landing, x1 to x2 is the range of the helicopter's centre and y1 the height for its
    // bottom. For missile hits, y1 and y2 bound the missile's centre. An x2 of 0 lies below x1 and
    // leaves the landing range empty, as in stages 2 and 7. The table is indexed by stage number,
    // so entry 0 is a filler.
    struct Zone {
      int32_t x1, x2, y1, y2;
    };
    static const Zone zones[9] = {{},
                                  {303, 365, 274, 0},
                                  {580, 0, 330, 343},
                                  {116, 163, 351, 0},
                                  {600, 610, 85, 0},
                                  {230, 275, 525, 0},
                                  {580, 600, 290, 305},
                                  {740, 0, 93, 109},
                                  {230, 275, 525, 0}};
    M.CurrentStage = s;
    M.GoalX1 = zones[s].x1;
    M.GoalX2 = zones[s].x2;
    M.GoalY1 = zones[s].y1;
    M.GoalY2 = zones[s].y2;
    M.FailCause = 0;
    // The time differs by stage, 12342 for stage 2 and 12346 for stage 6, so an entry in R shows
    // whose time it is.
    M.StageTimes[size_t(s)] = 12340 + s;
    PictureBox& target = *S.Sprites[5];
    if (s == 2) target.Move(590, 330);
    if (s == 6) target.Move(590, 290);
    target.SetVisible(s == 2 || s == 6);
  }
  // Picture4's pixels as a message screen of these lines leaves them.
  static std::vector<uint32_t> Typed(MessageLines lines) {
    int32_t delay = 0;
    DrawMessage(lines, kTrue, delay);
    std::vector<uint32_t> px = frmMAIN().Picture4.Image().px;
    // Hides the picture and empties the call log, so that drawing the reference does not show up
    // in what the test checks later. Calls logged before this helper ran are dropped as well.
    frmMAIN().Picture4.SetVisible(false);
    DeviceCalls().clear();
    return px;
  }
  // The cleared screen of the current stage once its time is entered.
  static std::vector<uint32_t> ClearedScreen() {
    // The screen depends on the records with the new time already in them, so the time is entered
    // on trial and R is put back from the copy. Otherwise the call under test would enter the same
    // time a second time.
    const Records saved = R;
    RecordBestTime(M.StageTimes[size_t(M.CurrentStage)], kFalse);
    MessageLines lines = StageClearedLines();
    R = saved;
    return Typed(lines);
  }
  // Watches Picture4 at every pump: the screens seen in order, a letter each
  // ('-' hidden), a run of one screen counted once.
  std::string screens;
  void Watch(const std::vector<std::pair<char, std::vector<uint32_t>>>& known) {
    screens.clear();
    // The list is captured by value, because the hook outlives the caller's temporary. A visible
    // picture that matches no known screen is noted as '?'.
    be.onPoll = [this, known] {
      const PictureBox& p = frmMAIN().Picture4;
      char now = p.Visible() ? '?' : '-';
      for (const auto& [letter, px] : known)
        if (p.Visible() && p.Image().px == px) now = letter;
      if (screens.empty() || screens.back() != now) screens += now;
    };
  }
  void TearDown() override {
    // The hooks refer to the fixture and to locals of the test, while the backend is not owned by
    // the fixture, so they have to go before those do.
    be.onPoll = nullptr;
    be.onSleep = nullptr;
  }
  // A low missile whose centre is at m.
  static void MissileCentredAt(int32_t m) { M.MissileY = m - 5; }
  // The helicopter with its bottom at `bottom` and its centre at `centre`.
  static void HeliAt(int32_t centre, int32_t bottom, double vx = 0, double vy = 0.5) {
    // The centre lies 24 right of HeliX and the bottom 23 below HeliY: centre 330 and bottom 274
    // give 306 and 251. The default sinking speed of 0.5 is within the limits of all stages, also
    // the stricter one of stage 4.
    M.HeliX = centre - 24;
    M.HeliY = bottom - 23;
    M.VelX = vx;
    M.VelY = vy;
    M.PrevControlFlags = 0;
  }
  // Stages 1 to 7 done, stage 8 at 30 s, the boat at the pad and the helicopter
  // on it, about to land: the game's last landing.
  static void AtTheLastLanding(int32_t totalTime) {
    for (int32_t s = 1; s <= 7; ++s) M.StageTimes[size_t(s)] = 10000 * s;
    Stage(8);
    // Has to follow Stage(8), which has just written 12348 here.
    M.StageTimes[8] = 30000;
    // The total as it stands before the landing; the landing adds the 30000 of stage 8 itself.
    M.TotalTime = totalTime;
    S.Sprites[8]->Move(210, 504);
    S.Sprites[8]->SetVisible(true);
    HeliAt(250, 525);
  }
};

// The band is open at its upper end: 330 and 342 hit, 343 misses. A hit moves the run on to stage
// 3 within the same call.
TEST_F(Goals, Stage2HitsFrom330UpTo343Exclusive) {
  for (int32_t m : {329, 330, 342, 343}) {
    Stage(2);
    MissileCentredAt(m);
    be.Clear();
    const bool hit = m >= 330 && m < 343;
    EXPECT_EQ(HitTargetStage2(), 0) << m;
    EXPECT_EQ(M.CurrentStage, hit ? 3 : 2) << m;
    if (!hit) {
      EXPECT_TRUE(DeviceCalls().empty()) << m << ": a miss in stage 2 touches no sound";
      continue;
    }
    EXPECT_EQ(R.BestTimes[3], 12342) << "the stage-2 time entered first";
    EXPECT_FALSE(S.Sprites[5]->Visible());
    const std::vector<DeviceCall>& c = DeviceCalls();
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(c[0], (DeviceCall{"SetSoundPan", 2, 590}));
    EXPECT_EQ(c[1], (DeviceCall{"PlaySound", 2, -1, 0}));
    EXPECT_EQ(c[2], (DeviceCall{"PlaySound", 6, -1, 0}));
    // The two stops come at the very end, after the cleared screen. The calls in between are left
    // open, so this part is counted from the back.
    EXPECT_EQ(c[c.size() - 2], (DeviceCall{"PlaySound", 2, 0, 0}));
    EXPECT_EQ(c.back(), (DeviceCall{"PlaySound", 6, 0, 0}));
    EXPECT_EQ(Head(be.Trace(), 6), (Trace{"SetSoundPan(2, 590, 0)", "PlaySound(2, -1, 0)", "Sleep(300)",
                                           "PlaySound(6, -1, 0)", "Sleep(1000)", "StopEffect(2, 0, 0)"}))
        << "the explosion, the jingle, then the cleared screen";
  }
}

// Here the band includes its upper end: 305 hits and 306 misses, unlike in stage 2. The first two
// hits move the target from (590, 290) to (590, 362) and on to (730, 365), and a hit there clears
// the stage if HeliX is above 600.
TEST_F(Goals, Stage6TargetMovesThroughThreePlacesAndClearsOnlyFromTheRight) {
  Stage(6);
  M.HeliX = 700;  // right of 600 all along: places 1 and 2 still only move the target
  PictureBox& target = *S.Sprites[5];

  MissileCentredAt(306);
  DeviceCalls().clear();
  EXPECT_EQ(HitTargetsStage6(), 0);
  EXPECT_EQ(DeviceCalls(), (std::vector<DeviceCall>{{"PlaySound", 2, 0, 0}, {"PlaySound", 6, 0, 0}}))
      << "a miss still stops sounds 2 and 6";
  EXPECT_EQ(target.Top(), 290);

  MissileCentredAt(305);
  be.Clear();
  EXPECT_EQ(HitTargetsStage6(), 0);
  EXPECT_EQ(be.Trace(), (Trace{"PlaySound(2, 0, 0)", "PlaySound(6, 0, 0)", "SetSoundPan(2, 590, 0)", "PlaySound(2, -1, 0)"}))
      << "the explosion panned to where the target was";
  EXPECT_EQ(M.CurrentStage, 6);
  EXPECT_EQ(target.Left(), 590);
  EXPECT_EQ(target.Top(), 362);
  EXPECT_EQ(M.GoalY2, 377);

  // 377 is the GoalY2 that the first hit has just set, so the new band includes its upper end too.
  MissileCentredAt(377);
  EXPECT_EQ(HitTargetsStage6(), 0);
  EXPECT_EQ(M.CurrentStage, 6);
  EXPECT_EQ(target.Left(), 730);
  EXPECT_EQ(target.Top(), 365);
  EXPECT_EQ(M.GoalX1, 720);

  // At place 3 from x 600: the explosion, the target shown again where it was.
  M.HeliX = 600;
  MissileCentredAt(380);
  DeviceCalls().clear();
  EXPECT_EQ(HitTargetsStage6(), 0);
  EXPECT_EQ(M.CurrentStage, 6);
  EXPECT_TRUE(target.Visible());
  EXPECT_EQ(target.Left(), 730);
  EXPECT_EQ(target.Top(), 365);
  EXPECT_EQ(DeviceCalls().back(), (DeviceCall{"PlaySound", 2, -1, 0})) << "the explosion plays on";

  // One more than the x that has just failed to clear, so the limit lies exactly between 600 and
  // 601.
  M.HeliX = 601;
  be.Clear();
  EXPECT_EQ(HitTargetsStage6(), 0);
  EXPECT_EQ(Head(be.Trace(), 7), (Trace{"PlaySound(2, 0, 0)", "PlaySound(6, 0, 0)", "SetSoundPan(2, 730, 0)",
                                         "PlaySound(2, -1, 0)", "PlaySound(6, -1, 0)", "Sleep(1000)", "StopEffect(2, 0, 0)"}));
  EXPECT_EQ(M.CurrentStage, 7);
  EXPECT_EQ(R.BestTimes[15], 12346);
  EXPECT_FALSE(target.Visible());
}

// The points go 3, 2, 1, 0, and the stage clears on the hit that takes them to -1, hence four
// hits. The band runs from 93 up to but not including 109. The explosion is panned to the enemy's
// left edge, 700 here.
TEST_F(Goals, Stage7FourthHitClearsAndALaterPracticeRunStartsAtMinusOne) {
  Stage(7);
  ASSERT_EQ(M.EnemyHitPoints, 3);
  MissileCentredAt(109);
  EXPECT_EQ(HitEnemyStage7(), 0);
  EXPECT_EQ(M.EnemyHitPoints, 3) << "m = 109 misses";
  MissileCentredAt(93);
  frmMAIN().TekiMen.Move(700, 85);
  for (int32_t left : {2, 1, 0}) {
    be.Clear();
    EXPECT_EQ(HitEnemyStage7(), 0);
    EXPECT_EQ(be.Trace(), (Trace{"PlaySound(2, 0, 0)", "PlaySound(6, 0, 0)", "SetSoundPan(2, 700, 0)", "PlaySound(2, -1, 0)"}));
    EXPECT_EQ(M.EnemyHitPoints, left);
    EXPECT_EQ(M.CurrentStage, 7);
  }
  const int32_t before = M.TotalTime;
  be.Clear();
  EXPECT_EQ(HitEnemyStage7(), 0);
  EXPECT_EQ(Head(be.Trace(), 7), (Trace{"PlaySound(2, 0, 0)", "PlaySound(6, 0, 0)", "SetSoundPan(2, 700, 0)",
                                         "PlaySound(2, -1, 0)", "PlaySound(6, -1, 0)", "Sleep(1000)", "StopEffect(2, 0, 0)"}));
  EXPECT_EQ(M.EnemyHitPoints, -1);
  EXPECT_EQ(M.CurrentStage, 8);
  EXPECT_EQ(M.TotalTime, before + 12347);
  EXPECT_EQ(R.BestTimes[18], 12347);

  // Stage 7 chosen for practice in stage 8's briefing: the first hit clears.
  Stage(7);
  // Stage leaves EnemyHitPoints alone, so the -1 from the clear above is still there and no three
  // hits are needed first.
  M.PracticeMode = kTrue;
  // Faster than the 12347 entered above, so it has to take the first place of stage 7.
  M.StageTimes[7] = 9000;
  EXPECT_EQ(HitEnemyStage7(), -1);
  EXPECT_EQ(M.CurrentStage, 1);
  EXPECT_EQ(M.PracticeMode, kFalse);
  EXPECT_EQ(M.TotalTime, before + 12347) << "a practice clear adds nothing to the total";
  EXPECT_EQ(R.BestTimes[18], 9000) << "but its time is entered";
}

// The bottom may be up to 2 away from GoalY1: with 274 that is 272 to 276. The centre may be
// anywhere from 303 to 365, ends included. Sideways speed must stay below 1.5 either way, sinking
// speed below 2.5; rising has no such limit, so -4 still lands. A speed at the limit sets
// FailCause and leaves the stage as it is.
TEST_F(Goals, LandingBandZoneAndSpeedLimits) {
  struct Case {
    int32_t centre, bottom;
    double vx, vy;
    int32_t stageAfter;
    uint8_t fail;
  };
  const Case cases[] = {
      {330, 272, 0, 0.5, 2, 0},   {330, 276, 0, 0.5, 2, 0},   {330, 271, 0, 0.5, 1, 0},
      {330, 277, 0, 0.5, 1, 0},   {303, 274, 0, 0.5, 2, 0},   {365, 274, 0, 0.5, 2, 0},
      {302, 274, 0, 0.5, 1, 0},   {366, 274, 0, 0.5, 1, 0},   {330, 274, 1.5, 0, 1, kFailTooFast},
      {330, 274, -1.5, 0, 1, kFailTooFast}, {330, 274, 0, 2.5, 1, kFailTooFast},
      {330, 274, 1.49, -4, 2, 0}, {330, 274, -1.49, 2.49, 2, 0},
  };
  for (const Case& c : cases) {
    Stage(1);
    HeliAt(c.centre, c.bottom, c.vx, c.vy);
    DeviceCalls().clear();
    EXPECT_EQ(CheckGoalLanding(), 0);
    EXPECT_EQ(M.CurrentStage, c.stageAfter) << c.centre << "," << c.bottom << " v " << c.vx << "," << c.vy;
    EXPECT_EQ(M.FailCause, c.fail) << c.centre << "," << c.bottom << " v " << c.vx << "," << c.vy;
    const std::vector<DeviceCall>& calls = DeviceCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], (DeviceCall{"PlaySound", 6, 0, 0})) << "every way out stops 6, then 12";
    EXPECT_EQ(calls.back(), (DeviceCall{"PlaySound", 12, 0, 0}));
    if (c.stageAfter == 2) {
      EXPECT_EQ(calls[0], (DeviceCall{"SetSoundPan", 12, c.centre - 24}));
      EXPECT_EQ(calls[1], (DeviceCall{"PlaySound", 12, -1, 0}));
      EXPECT_EQ(calls[2], (DeviceCall{"PlaySound", 6, -1, 0}));
      EXPECT_EQ(M.PrevControlFlags, kClimb) << "the helicopter lifts off by itself";
      EXPECT_LT(M.VelY, -2.0) << "climbing";
    } else {
      // A miss or a landing that is too fast makes no calls but the two stops.
      EXPECT_EQ(calls.size(), 2u);
    }
  }
}

// Stage 4 has two limits. To clear it, both speeds must be below 1 in either direction, so rising
// at 1.0 is refused although stage 1 takes -4. Between that and the general limits nothing
// happens: 1.4 and 2.4 neither clear nor fail. From 1.5 sideways on, the landing counts as too
// fast.
TEST_F(Goals, Stage4StricterLimitsNeitherClearNorFail) {
  struct Case {
    double vx, vy;
    bool goal;
  };
  const Case cases[] = {{1.0, 0, false}, {-1.0, 0, false}, {0, 1.0, false}, {0, -1.0, false},
                        {1.4, 2.4, false}, {0.99, 0.99, true}, {-0.99, -0.99, true}};
  for (const Case& c : cases) {
    Stage(4);
    HeliAt(605, 85, c.vx, c.vy);
    EXPECT_EQ(CheckGoalLanding(), 0);
    EXPECT_EQ(M.FailCause, 0) << c.vx << "," << c.vy;
    EXPECT_EQ(M.CurrentStage, c.goal ? 5 : 4) << c.vx << "," << c.vy;
  }
  Stage(4);
  HeliAt(605, 85, 1.5, 0);
  CheckGoalLanding();
  EXPECT_EQ(M.FailCause, kFailTooFast);
}

// There is one tick for each number shown, the starting one included: from 14 the counter shows 14
// and 15, two ticks, and from 9 it shows 9 to 15, seven. With 15 or more there is no tick, and a
// stock of 20 is not cut down to 15.
TEST_F(Goals, Stage3ResupplyCountsUpTo15) {
  struct Case {
    int32_t before;
    int ticks;
  };
  for (const Case& c : {Case{15, 0}, Case{14, 2}, Case{20, 0}, Case{9, 7}}) {
    Stage(3);
    M.MissileCount = c.before;
    HeliAt(140, 351);
    // The counter as each tick's pause finds it, against the texts it should show.
    PictureBox& counter = frmMAIN().Picture2;
    std::vector<std::vector<uint32_t>> shown, want;
    // The second condition keeps the list empty for a start of 15, which the first alone would let
    // through once.
    for (int32_t n = c.before; n <= 15 && c.before < 15; ++n) {
      DrawSmallText(counter, "M=" + std::to_string(n));
      want.push_back(counter.Image().px);
    }
    // The loop has left its last text in the counter, so the starting number is drawn again before
    // the landing.
    DrawSmallText(counter, "M=" + std::to_string(c.before));
    be.onSleep = [&](uint32_t ms) {
      // A tick is known by its 100 ms pause right after sound 8 starts; other sleeps are passed
      // over. The test for an empty log has to come before back().
      if (ms == 100 && !DeviceCalls().empty() && DeviceCalls().back() == DeviceCall{"PlaySound", 8, -1, 0})
        shown.push_back(counter.Image().px);
    };
    DeviceCalls().clear();
    CheckGoalLanding();
    be.onSleep = nullptr;
    EXPECT_TRUE(shown == want) << c.before << ": " << shown.size() << " ticks' pauses, " << want.size() << " texts";
    ASSERT_EQ(M.CurrentStage, 4);
    EXPECT_EQ(M.MissileCount, std::max(c.before, 15));
    // The resupply's calls come before the cleared screen's first one.
    const auto b = DeviceCalls().begin();
    const auto e = std::find(b, DeviceCalls().end(), DeviceCall{"StopEffect", 2});
    const auto ticks = std::count(b, e, DeviceCall{"PlaySound", 8, -1, 0});
    EXPECT_EQ(ticks, c.ticks) << c.before;
    // Sound 8 is stopped once for the whole resupply, and not at all if it never started.
    const bool stopped = std::count(b, e, DeviceCall{"PlaySound", 8, 0, 0}) == 1;
    EXPECT_EQ(stopped, c.ticks > 0) << c.before;
  }
}

// The helicopter is put exactly on GoalX1 and GoalY1 at a permitted speed. No centre lies between
// GoalX1 and a GoalX2 of 0, so it still does not count as a landing.
TEST_F(Goals, NoLandingGoalWhereTheZoneIsEmpty) {
  for (int32_t s : {2, 7}) {
    Stage(s);
    HeliAt(M.GoalX1, M.GoalY1);
    DeviceCalls().clear();
    EXPECT_EQ(CheckGoalLanding(), 0);
    EXPECT_EQ(M.CurrentStage, s);
    EXPECT_EQ(DeviceCalls(), (std::vector<DeviceCall>{{"PlaySound", 6, 0, 0}, {"PlaySound", 12, 0, 0}}));
  }
}

// Stage 6's target zone is a landing goal too while the target is at place 1
// or 2 (x 580 to 600); from place 3 on the zone is empty, and the call still
// stops sounds 6 and 12.
TEST_F(Goals, Stage6ZoneIsALandingGoalOnlyBeforeTheThirdPlace) {
  struct Case {
    int place;
    int32_t centre;
    bool clears;
  };
  const Case cases[] = {{1, 580, true},  {1, 600, true},  {1, 590, true},  {1, 579, false}, {1, 601, false},
                        {2, 580, true},  {2, 600, true},  {2, 579, false}, {2, 601, false}, {3, 580, false},
                        {3, 600, false}, {3, 720, false}, {3, 730, false}};
  // GoalY1 at each place, indexed from 1. It serves both as the low end of the missile's band and
  // as the landing height.
  const int32_t band[] = {0, 290, 362, 365};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "place " << c.place << ", centre " << c.centre);
    Stage(6);
    M.HeliX = 700;  // so no hit clears the stage
    // Place p is reached by p - 1 hits. GoalY1 is always inside the current band, so the same line
    // works at each place.
    for (int p = 1; p < c.place; ++p) {
      MissileCentredAt(M.GoalY1);
      ASSERT_EQ(HitTargetsStage6(), 0);
    }
    ASSERT_EQ(M.GoalY1, band[c.place]);
    HeliAt(c.centre, M.GoalY1);
    DeviceCalls().clear();
    EXPECT_EQ(CheckGoalLanding(), 0);
    EXPECT_EQ(M.FailCause, 0);
    EXPECT_EQ(M.CurrentStage, c.clears ? 7 : 6);
    const std::vector<DeviceCall>& calls = DeviceCalls();
    if (c.clears) {
      ASSERT_GE(calls.size(), 5u);
      EXPECT_EQ(std::vector<DeviceCall>(calls.begin(), calls.begin() + 3),
                (std::vector<DeviceCall>{{"SetSoundPan", 12, c.centre - 24}, {"PlaySound", 12, -1, 0}, {"PlaySound", 6, -1, 0}}));
      EXPECT_EQ(R.BestTimes[15], 12346) << "entered as stage 6's time";
      EXPECT_EQ(std::vector<DeviceCall>(calls.end() - 2, calls.end()),
                (std::vector<DeviceCall>{{"PlaySound", 6, 0, 0}, {"PlaySound", 12, 0, 0}}));
    } else {
      EXPECT_EQ(calls, (std::vector<DeviceCall>{{"PlaySound", 6, 0, 0}, {"PlaySound", 12, 0, 0}}));
    }
  }
}

// The cleared screen rates the stage just cleared: its own thresholds, its
// own best time, before the next stage is briefed.
TEST_F(Goals, ClearedScreenRatesTheStageJustCleared) {
  // Stages 1 and 3 are cleared by landing and stage 2 by a missile, so both ways to the cleared
  // screen are covered.
  struct Case {
    int32_t stage, time;
  };
  for (const Case& c : {Case{1, 2000}, Case{2, 2400}, Case{3, 5300}}) {
    // Starts the game again, so that the times entered by the case before do not alter the
    // expected screen.
    SetUp();
    Stage(c.stage);
    M.StageTimes[size_t(c.stage)] = c.time;
    // Drawn while CurrentStage is still the stage to be cleared. The watch begins after it, so the
    // reference drawing is not recorded among the screens.
    const std::vector<uint32_t> cleared = ClearedScreen();
    Watch({{'C', cleared}});
    if (c.stage == 2) {
      MissileCentredAt(335);
      EXPECT_EQ(HitTargetStage2(), 0);
    } else {
      HeliAt(c.stage == 1 ? 330 : 140, M.GoalY1);
      EXPECT_EQ(CheckGoalLanding(), 0);
    }
    be.onPoll = nullptr;
    EXPECT_EQ(M.CurrentStage, c.stage + 1);
    EXPECT_NE(screens.find('C'), std::string::npos) << "stage " << c.stage << ": " << screens;
  }
}

// 280000 plus the 30000 of stage 8 makes 310000, which falls behind the built-in 250000 and 300000
// and so takes index 26, the last of the three places.
TEST_F(Goals, Stage8LandingPlaysTheEndingAndEntersTheTotal) {
  AtTheLastLanding(280000);
  const std::vector<uint32_t> cleared = ClearedScreen();
  // The summary is drawn from the total with stage 8 in it, so that value is set for the drawing
  // and taken back afterwards; otherwise the landing would add the 30000 on top of it.
  M.TotalTime = 310000;
  const std::vector<uint32_t> summary = Typed(AllClearLines());
  M.TotalTime = 280000;
  Watch({{'C', cleared}, {'T', summary}});
  DeviceCalls().clear();
  EXPECT_EQ(CheckGoalLanding(), -1);
  be.onPoll = nullptr;
  // The ending with the window hidden, the cleared screen, the window hidden
  // for one pump, then the times from a blank window.
  EXPECT_EQ(screens, "-?C-?T");
  EXPECT_EQ(M.TotalTime, 310000);
  EXPECT_EQ(R.BestTimes[21], 30000);
  EXPECT_EQ(R.BestTimes[24], 250000);
  EXPECT_EQ(R.BestTimes[25], 300000);
  EXPECT_EQ(R.BestTimes[26], 310000) << "the total entered in third place";
  EXPECT_FALSE(frmMAIN().Picture4.Visible());
  EXPECT_GE(S.Sprites[0]->Top(), 600) << "the helicopter sank out of sight";
  EXPECT_GE(S.Sprites[8]->Top(), 600);
  const std::vector<DeviceCall>& c = DeviceCalls();
  // Gives the position of the first matching call. The comparisons below fix the order: sound 11
  // starts, stops, and then the effects are stopped, 0 before 1.
  auto at = [&](const DeviceCall& d) { return std::find(c.begin(), c.end(), d) - c.begin(); };
  EXPECT_LT(at({"PlaySound", 11, -1, 0}), at({"PlaySound", 11, 0, 0}));
  EXPECT_LT(at({"PlaySound", 11, 0, 0}), at({"StopEffect", 0}));
  EXPECT_LT(at({"StopEffect", 0}), at({"StopEffect", 1}));
}

// The program starts on New Year's Eve and midnight passes while the ending
// plays: the built-in entries keep the day the program started, stage 8's time
// the day of the landing, and the total the new day.
TEST_F(Goals, EachEntryCarriesTheDayItIsMadeOn) {
  be.SetLocalTime(2026, 12, 31, 23, 0, 0);
  // The fixture has already started a game under another date. This second start dates the
  // built-in entries 12/31.
  SetUp();
  ASSERT_EQ(R.BestDates[23], "12/31");
  AtTheLastLanding(250000);
  DeviceCalls().clear();
  bool midnight = false;
  be.onSleep = [&](uint32_t) {
    const std::vector<DeviceCall>& c = DeviceCalls();
    // The start of sound 11 in the log tells that the ending is under way. The flag lets the clock
    // be changed once, at the first sleep after that.
    if (!midnight && std::find(c.begin(), c.end(), DeviceCall{"PlaySound", 11, -1, 0}) != c.end()) {
      be.SetLocalTime(2027, 1, 1, 0, 0, 0);
      midnight = true;
    }
  };
  EXPECT_EQ(CheckGoalLanding(), -1);
  ASSERT_TRUE(midnight) << "the ending played";
  // Stage 8's time keeps 12/31, so it is entered before the ending plays, and the total only
  // afterwards.
  EXPECT_EQ(R.BestTimes[21], 30000);
  EXPECT_EQ(R.BestDates[21], "12/31");
  // This entry stood at index 21 until the 30000 pushed it down one place; its date has to move
  // along with its time.
  EXPECT_EQ(R.BestDates[22], "12/31") << "a built-in entry, dated at start-up";
  EXPECT_EQ(R.BestTimes[24], 250000);
  EXPECT_EQ(R.BestDates[24], "12/31");
  // 250000 + 30000 = 280000 lies between the built-in 250000 and 300000.
  EXPECT_EQ(R.BestTimes[25], 280000) << "the total entered in second place";
  EXPECT_EQ(R.BestDates[25], "01/01");
}

// Stage 5 has indexes 12 to 14. The 61000 comes behind the built-in 60000 and so lands at 13. The
// total stays 0, and the run goes back to stage 1 with practice switched off.
TEST_F(Goals, PracticeLandingEntersTheTimeAndEndsThePractice) {
  Stage(5);
  M.PracticeMode = kTrue;
  M.StageTimes[5] = 61000;
  HeliAt(250, 525);
  EXPECT_EQ(CheckGoalLanding(), -1);
  EXPECT_EQ(M.PracticeMode, kFalse);
  EXPECT_EQ(M.CurrentStage, 1);
  EXPECT_EQ(M.TotalTime, 0);
  EXPECT_EQ(R.BestTimes[13], 61000);
}

}  // namespace
}  // namespace tarnell
