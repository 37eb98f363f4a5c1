// The start of every stage: what it clears, what it places, the briefing it
// types, the wait, the goal marker's blink and the start of the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "game/stages.h"
#include "platform/text.h"
#include "support/game_session.h"

namespace tarnell {
namespace {

using namespace platform;

// In these PlaySound calls the sound's number comes first; the flag after it is -1 to start the
// sound and 0 to stop it.
const DeviceCall kBeep{"PlaySound", 8, -1, 0};
const DeviceCall kStopBeep{"PlaySound", 8, 0, 0};
const DeviceCall kStopJingle{"PlaySound", 9, 0, 0};
const DeviceCall kEngine{"PlaySound", 1, -1, -1};
const DeviceCall kEffect2{"StartEffect", 2, 0, 0};

// What one poll saw.
struct Sample {
  // Virtual time in milliseconds, taken from the backend's clock.
  uint32_t at;
  bool window;  // the message window in view
  bool marker;
  int markerLeft, markerTop;
  size_t calls;  // device calls made so far
};

// StartStage returns only when the whole start is over, so what happens on the way is caught
// through the backend's poll hook. Start runs one stage and fills samples, AfterTheWait cuts off
// the part up to the confirmed briefing, and CallsFrom gives the device calls made since a chosen
// sample.
class StageStart : public ::testing::Test {
 protected:
  HeadlessBackend& be = testing::FreshRun();
  std::vector<Sample> samples;

  void SetUp() override {
    StartUp();
    NewGame();
    // Drops the calls made by StartUp and NewGame, so that the log begins with the stage start.
    DeviceCalls().clear();
  }

  // Starts a stage as a player who confirms its briefing at once; every poll is sampled.
  void Start(int32_t stage) {
    M.CurrentStage = stage;
    DeviceCalls().clear();
    // ConfirmBriefings installs its own poll handler. It is saved and called from the new one,
    // because replacing it outright would leave the briefing without its confirmation.
    testing::ConfirmBriefings(be);
    auto confirm = be.onPoll;
    be.onPoll = [this, confirm] {
      confirm();
      TakeSample();
    };
    StartStage(0);
    // The handler refers to this fixture and would go on adding samples to later runs, so it is
    // removed.
    be.onPoll = nullptr;
  }

  void TakeSample() {
    FrmMain& f = frmMAIN();
    // Sprite 9 is the goal marker.
    PictureBox& marker = *S.Sprites[9];
    // Being visible is not enough for the window: parked at top 601 it lies outside the play area
    // and counts as gone.
    samples.push_back({be.now, f.Picture4.Visible() && f.Picture4.Top() < 600, marker.Visible(), marker.Left(),
                       marker.Top(), DeviceCalls().size()});
  }

  // The samples from the first poll after the briefing window went away.
  std::vector<Sample> AfterTheWait() const {
    // Looks for the first sample with the window and then the first one without it. If the window
    // was never in view, both searches end at the end and the result is empty.
    auto shown = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.window; });
    auto gone = std::find_if(shown, samples.end(), [](const Sample& s) { return !s.window; });
    return {gone, samples.end()};
  }

  // Clicks the menu button's place in the briefing at virtual time `at`.
  void ClickMenuButtonAt(uint32_t at) {
    InputEvent down{InputEvent::Kind::MouseDown};
    down.window = frmMAIN().WindowId();
    // The briefing puts the button at (661, 446); 17 pixels further on each axis is a point inside
    // it.
    down.x = 661 + 17;
    down.y = 446 + 17;
    down.button = 1;
    // The release copies the press and is queued after it for the same time, so together they make
    // one click.
    InputEvent up = down;
    up.kind = InputEvent::Kind::MouseUp;
    be.At(at, down);
    be.At(at, up);
  }

  // Returns a copy of the log from index `from` on; a sample's calls field serves as that index.
  static std::vector<DeviceCall> CallsFrom(size_t from) {
    return {DeviceCalls().begin() + std::ptrdiff_t(from), DeviceCalls().end()};
  }
};

// Writes one record as the stage's best entry and returns the briefing line that shows it. The
// first of a stage's three entries is at 3 * stage - 3, so stage 2 uses index 3. The other entries
// stay as they were.
std::string BestTimeLine(int32_t stage, int32_t ms, const std::string& name) {
  M.CurrentStage = stage;
  R.BestTimes[size_t(3 * stage - 3)] = ms;
  R.BestNames[size_t(3 * stage - 3)] = name;
  MessageLines lines;
  FillBriefing(lines);
  return lines[9];
}

// The time is cut to its last six columns: 1234567 ms is 1234.57 s and shows as 234.57, while 500
// ms shows as .50 after three blanks, without a leading zero.
TEST(Briefing, BestTimeLineShowsTheStagesBestEntryInSixColumns) {
  testing::FreshRun();
  struct Case {
    int32_t stage, ms;
    const char* name;
    const char* line;
  } cases[] = {
      {1, 60000, "KORBO", "   /ﾍﾞｽﾄ&:/ 60.00 KORBO"},
      {2, 5300, "ABC", "   /ﾍﾞｽﾄ&:/  5.30 ABC"},
      {5, 500, "KORBO", "   /ﾍﾞｽﾄ&:/   .50 KORBO"},
      {8, 1234567, "ZZ", "   /ﾍﾞｽﾄ&:/234.57 ZZ"},
      {4, 60000, "", "   /ﾍﾞｽﾄ&:/ 60.00 "},
  };
  for (const Case& c : cases) EXPECT_EQ(BestTimeLine(c.stage, c.ms, c.name), c.line) << c.stage << ", " << c.ms;

  // Only the first entry of the stage counts, never the second or another stage's.
  R.BestTimes[3] = 61000;
  R.BestNames[3] = "FIRST";
  // This entry is faster than the first one, so a search for the smallest time would pick it and
  // fail.
  R.BestTimes[4] = 1000;
  R.BestNames[4] = "SECOND";
  R.BestTimes[0] = 2000;
  MessageLines lines;
  M.CurrentStage = 2;
  FillBriefing(lines);
  EXPECT_EQ(lines[9], "   /ﾍﾞｽﾄ&:/ 61.00 FIRST");
}

TEST(Briefing, StageThreeSpeaksOfAmmunitionUnderFifteenMissiles) {
  testing::FreshRun();
  M.CurrentStage = 3;
  MessageLines lines;
  // 14 and 15 are the two sides of the limit. The same lines object is used again, so each call
  // also has to overwrite the text of the call before.
  M.MissileCount = 14;
  FillBriefing(lines);
  EXPECT_EQ(lines[1], "/    ﾈﾝﾘｮｳ ﾄ ﾀﾞﾝﾔｸ ｶﾞ");
  M.MissileCount = 15;
  FillBriefing(lines);
  EXPECT_EQ(lines[1], "/        ﾈﾝﾘｮｳ ｶﾞ");
  M.MissileCount = 18;
  FillBriefing(lines);
  EXPECT_EQ(lines[1], "/        ﾈﾝﾘｮｳ ｶﾞ");
}

TEST(Briefing, EveryStageFillsItsLinesAndLeavesEightAndTenEmpty) {
  testing::FreshRun();
  FillBuiltInBestTimes();
  // The glyph search below reads FontRows, and StartUp is not run in this test, so the rows are
  // filled here.
  FillFontRows();
  for (int32_t stage = 1; stage <= 8; ++stage) {
    M.CurrentStage = stage;
    MessageLines lines;
    FillBriefing(lines);
    EXPECT_EQ(lines[0], "&       TARNELL " + std::to_string(stage));
    EXPECT_TRUE(lines[8].empty()) << stage;
    EXPECT_TRUE(lines[10].empty()) << stage;
    int filled = 0;
    for (int n = 1; n <= 7; ++n) {
      filled += !lines[size_t(n)].empty();
      // Every character is a colour code or has a glyph: nothing shows as a
      // hole, and every line fits the panel's 24 cells.
      size_t cells = 0;
      for (const std::string& ch : Characters(lines[size_t(n)])) {
        // Colour codes switch the ink and take up no cell, so they are left out of the count.
        if (ch == "$" || ch == "&" || ch == "/") continue;
        ++cells;
        // The font rows are searched for the full-width form, so a half-width character has to be
        // converted before the search.
        const std::string full = ToFullWidth(ch);
        EXPECT_TRUE(std::any_of(FontRows.begin(), FontRows.end(),
                                [&](const std::string& row) { return row.find(full) != std::string::npos; }))
            << "stage " << stage << " line " << n << ": " << ch;
      }
      EXPECT_LE(cells, 24u) << "stage " << stage << " line " << n;
    }
    // Stage 7 has five lines of text, stages 1, 2 and 8 have three, and stages 3 to 6 have four.
    EXPECT_EQ(filled, stage == 7 ? 5 : stage == 1 || stage == 2 || stage == 8 ? 3 : 4) << stage;
  }
}

TEST_F(StageStart, EntryClearsThePreviousStageButLeavesTheHelicopter) {
  FrmMain& f = frmMAIN();
  // Every sprite is put in view at a place of its own, so one that is not cleared shows up by its
  // position as well as by its visibility.
  for (int i = 1; i <= 9; ++i) {
    S.Sprites[size_t(i)]->Move(100 + i, 200 + i);
    S.Sprites[size_t(i)]->SetVisible(true);
  }
  f.TekiMen.Move(300, 300);
  f.TekiMen.SetVisible(true);
  f.TekiTama.Move(400, 300);
  f.TekiTama.SetVisible(true);
  M.HeliX = 123;
  M.HeliY = 234;
  M.Landed = kTrue;
  S.Sprites[0]->Move(123, 234);
  M.VelX = 1.5;
  M.VelY = -2;
  M.PrevControlFlags = kLeft;
  // Ink on the play area that the repaint must wipe.
  BitBlt(f.picP.hDC(), 10, 10, 50, 50, f.picBack.hDC(), 700, 500, SRCCOPY);

  Start(5);  // a stage that places nothing of its own but the rising boat

  // The first five calls silence the stage before: sound 1 is stopped, then effects 0 to 3.
  const std::vector<DeviceCall> entry(DeviceCalls().begin(), DeviceCalls().begin() + 5);
  EXPECT_EQ(entry, (std::vector<DeviceCall>{{"PlaySound", 1, 0, 0},
                                             {"StopEffect", 0},
                                             {"StopEffect", 1},
                                             {"StopEffect", 2},
                                             {"StopEffect", 3}}));
  EXPECT_TRUE(S.Sprites[8]->Visible());
  // This is where the boat stands once it has risen, since the check comes after the complete
  // start.
  EXPECT_EQ(std::make_pair(S.Sprites[8]->Left(), S.Sprites[8]->Top()), std::make_pair(210, 504));
  for (int i = 1; i <= 9; ++i) {
    if (i == 8) continue;
    EXPECT_FALSE(S.Sprites[size_t(i)]->Visible()) << i;
    // (0, 601) is the parking place, one pixel below the 600 pixel high play area.
    EXPECT_EQ(S.Sprites[size_t(i)]->Left(), 0) << i;
    EXPECT_EQ(S.Sprites[size_t(i)]->Top(), 601) << i;
  }
  for (PictureBox* p : {&f.TekiMen, &f.TekiTama}) {
    EXPECT_FALSE(p->Visible()) << p->Name();
    EXPECT_EQ(p->Left(), 0) << p->Name();
    EXPECT_EQ(p->Top(), 601) << p->Name();
  }
  EXPECT_TRUE(S.Sprites[0]->Visible());
  EXPECT_EQ(S.Sprites[0]->Left(), 123);
  EXPECT_EQ(S.Sprites[0]->Top(), 234);
  EXPECT_EQ(M.HeliX, 123);
  EXPECT_EQ(M.HeliY, 234);
  EXPECT_EQ(M.Landed, kTrue);
  EXPECT_EQ(M.VelX, 0);
  EXPECT_EQ(M.VelY, 0);
  EXPECT_EQ(M.PrevControlFlags, 0);
  // The whole bitmaps are compared, so any ink left from the blit above would make them differ.
  EXPECT_EQ(f.picP.Image().px, f.picBack.Image().px) << "the play area shows the bare scene";
}

TEST_F(StageStart, GoalZoneWeaponAndObjectsOfEveryStage) {
  FrmMain& f = frmMAIN();
  // The stages run one after another on the same state, so a zero in the table also proves that
  // the old value was overwritten: X2 is 365 after stage 1 and must be 0 after stage 2. In stage
  // 4, sprite 7 is visible yet still at the parking place.
  struct Case {
    int32_t stage, x1, x2, y1, y2;
    int16_t weapon;
    std::vector<std::tuple<int, int, int>> shown;  // sprite, left, top, in view after the start
  } cases[] = {
      {1, 303, 365, 274, 0, kFalse, {}},
      {2, 580, 0, 330, 343, kTrue, {{5, 590, 330}}},
      {3, 116, 163, 351, 0, kFalse, {}},
      {4, 600, 610, 85, 0, kFalse, {{6, 600, 99}, {7, 0, 601}}},
      {5, 230, 275, 525, 0, kFalse, {{8, 210, 504}}},
      {6, 580, 600, 290, 305, kTrue, {{8, 210, 504}, {5, 590, 290}}},
      {7, 740, 0, 93, 109, kTrue, {{8, 210, 504}}},
      {8, 230, 275, 525, 0, kFalse, {{8, 210, 504}}},
  };
  for (const Case& c : cases) {
    Start(c.stage);
    EXPECT_EQ(std::vector<int32_t>({M.GoalX1, M.GoalX2, M.GoalY1, M.GoalY2}),
              std::vector<int32_t>({c.x1, c.x2, c.y1, c.y2}))
        << "stage " << c.stage;
    EXPECT_EQ(M.WeaponEnabled, c.weapon) << "stage " << c.stage;
    for (int i = 1; i <= 9; ++i) {
      // A sprite missing from the stage's list must be hidden; a listed one must be visible and in
      // its place.
      auto it = std::find_if(c.shown.begin(), c.shown.end(), [&](auto& s) { return std::get<0>(s) == i; });
      PictureBox& p = *S.Sprites[size_t(i)];
      EXPECT_EQ(p.Visible(), it != c.shown.end()) << "stage " << c.stage << " sprite " << i;
      if (it != c.shown.end()) {
        EXPECT_EQ(p.Left(), std::get<1>(*it)) << "stage " << c.stage << " sprite " << i;
        EXPECT_EQ(p.Top(), std::get<2>(*it)) << "stage " << c.stage << " sprite " << i;
      }
    }
    EXPECT_EQ(f.TekiMen.Visible(), c.stage == 7);
    if (c.stage == 7) {
      EXPECT_EQ(std::make_pair(f.TekiMen.Left(), f.TekiMen.Top()), std::make_pair(740, 95));
    }
    EXPECT_FALSE(f.Picture4.Visible()) << "stage " << c.stage;
    EXPECT_EQ(f.Picture4.Top(), 601) << "stage " << c.stage;
    EXPECT_FALSE(f.Picture1.Visible()) << "stage " << c.stage;
    EXPECT_EQ(f.Picture1.Top(), 601) << "stage " << c.stage;
    EXPECT_EQ(M.StageTimerOn, kTrue);
    // Equal ticks mean that no virtual time passes between setting the clock and returning.
    EXPECT_EQ(M.StageStartTick, be.now) << "the clock starts at the very end";
    ASSERT_GE(DeviceCalls().size(), 2u);
    EXPECT_EQ(DeviceCalls()[DeviceCalls().size() - 2], kEngine);
    EXPECT_EQ(DeviceCalls().back(), kEffect2);
  }
}

TEST_F(StageStart, BriefingShowsOverTheStagesObjectsWithTheMenuButton) {
  FrmMain& f = frmMAIN();
  bool seen = false;
  be.onPoll = [&] {
    // Checks once, at the first poll that finds the window visible, when the typing has barely
    // begun.
    if (seen || !f.Picture4.Visible()) return;
    seen = true;
    EXPECT_EQ(std::make_pair(f.Picture4.Left(), f.Picture4.Top()), std::make_pair(88, 112));
    EXPECT_TRUE(f.Picture1.Visible());
    EXPECT_EQ(std::make_pair(f.Picture1.Left(), f.Picture1.Top()), std::make_pair(661, 446));
    EXPECT_TRUE(S.Sprites[8]->Visible()) << "stage 8's boat stands there during the briefing";
    EXPECT_EQ(std::make_pair(S.Sprites[8]->Left(), S.Sprites[8]->Top()), std::make_pair(210, 504));
    EXPECT_EQ(DeviceCalls().back(), (DeviceCall{"PlaySound", 9, -1, 0})) << "the jingle starts before the typing";
  };
  // The key comes a minute later, when the typing is over, and gives a known moment from which the
  // rest of the start can be measured.
  const uint32_t spaceAt = be.now + 60000;
  be.KeyDownAt(spaceAt, VK_SPACE);
  M.CurrentStage = 8;
  StartStage(0);
  be.onPoll = nullptr;
  EXPECT_TRUE(seen);
  EXPECT_TRUE(S.Sprites[8]->Visible());
  // The jingle runs until after the wait.
  const auto& calls = DeviceCalls();
  // Everything from the stopped jingle to the end of the log is compared, so an extra call in
  // between would fail.
  const auto stop = std::find(calls.begin(), calls.end(), kStopJingle);
  ASSERT_NE(stop, calls.end());
  EXPECT_EQ(std::vector<DeviceCall>(stop, calls.end()), (std::vector<DeviceCall>{kStopJingle, kEngine, kEffect2}));
  // From the confirmation: the 300 ms pause after the wait, and no blink or boat rise.
  EXPECT_GE(M.StageStartTick - spaceAt, 300u);
  EXPECT_LT(M.StageStartTick - spaceAt, 400u) << "stage 8 has nothing to blink or raise";
}

TEST_F(StageStart, TheBriefingIsTypedWithItsHeadingInRedAndThePrompt) {
  FrmMain& f = frmMAIN();
  Start(1);
  const Bitmap& shown = f.Picture4.Image();
  const Bitmap& sheet = f.Picture3.Image();
  // Compares one character cell of 24 by 28 pixels, in column k of the window at height top, with
  // a cell of the glyph sheet.
  auto cellIs = [&](int k, int top, int sheetX, int sheetY) {
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 24; ++x)
        if (shown.Read(24 * k + x, top + y) != sheet.Read(sheetX + x, sheetY + y)) return false;
    return true;
  };
  // "TARNELL 1" in red (band 1 from y 140): T A R N E L L in cells 8 to 14, 1 in cell 16.
  const int letters[7] = {19, 0, 17, 13, 4, 11, 11};
  // Letters are numbered from A = 0, so T is 19 and its glyph starts at x 24 * 19 = 456. They sit
  // one row of 28 pixels below the digits of the same colour band.
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(cellIs(8 + i, 24, 24 * letters[i], 140 + 28)) << "cell " << 8 + i;
  EXPECT_TRUE(cellIs(16, 24, 24 * 2, 140)) << "the stage number";
  // Line 9's marker in orange from cell 4: ヘ (row 3, cell 3) after three blanks.
  EXPECT_TRUE(cellIs(4, 52 + 28 * 9, 24 * 3, 280 + 28 * 3));
  // The prompt's ホ in green in cell 7 of line 10.
  EXPECT_TRUE(cellIs(7, 332, 24 * 4, 28 * 3));
}

TEST_F(StageStart, GoalMarkerBlinksTwiceWithABeepAtEachShowing) {
  struct Case {
    int32_t stage;
    int left, top;
  } cases[] = {{1, 310, 222}, {3, 110, 310}, {4, 570, 60}};
  for (const Case& c : cases) {
    // AfterTheWait looks for the first briefing in the samples, so those of the stage before have
    // to go.
    samples.clear();
    Start(c.stage);
    const std::vector<Sample> after = AfterTheWait();
    ASSERT_EQ(after.size(), 6u) << "stage " << c.stage << ": the pause's pump, four passes, the last pump";
    const uint32_t t0 = after[0].at;
    // The marker is up at the second and fourth poll, 300 and 900 ms after the first, and down at
    // the others.
    const bool shownAt[6] = {false, true, false, true, false, false};
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(after[i].at, t0 + 300 * i) << "stage " << c.stage << " poll " << i;
      EXPECT_EQ(after[i].marker, shownAt[i]) << "stage " << c.stage << " poll " << i;
      if (i < 5) {
        // The marker already stands in its place while hidden and stays there between the two
        // showings; only the last poll finds it parked.
        EXPECT_EQ(after[i].markerLeft, c.left) << "stage " << c.stage;
        EXPECT_EQ(after[i].markerTop, c.top) << "stage " << c.stage;
      }
    }
    EXPECT_EQ(after[5].markerTop, 601) << "parked after the blink";
    for (const Sample& s : samples) {
      if (s.window) {
        EXPECT_FALSE(s.marker) << "stage " << c.stage << ": hidden during the briefing";
      }
    }
    // Each of the two showings stops the beep, starts it and stops it again, and one more stop
    // follows. The jingle is stopped only after the blink, directly before the engine starts.
    EXPECT_EQ(CallsFrom(after[0].calls), (std::vector<DeviceCall>{kStopBeep, kBeep, kStopBeep, kStopBeep, kBeep,
                                                                  kStopBeep, kStopBeep, kStopJingle, kEngine,
                                                                  kEffect2}))
        << "stage " << c.stage;
    // Five steps of 300 ms lie between the first of these polls and the clock's start.
    EXPECT_EQ(M.StageStartTick, t0 + 1500) << "the clock starts after the blink";
  }
}

TEST_F(StageStart, StagesWithoutAMarkerGoStraightOnAfterThePause) {
  for (int32_t stage : {2, 5, 6, 8}) {
    samples.clear();
    Start(stage);
    const std::vector<Sample> after = AfterTheWait();
    // Stage 5's boat rises after the pause: 21 steps of 80 ms, each with a pump.
    const bool rise = stage == 5;
    // One poll belongs to the pause; stage 5 adds one for each of the 21 steps of the rise.
    ASSERT_EQ(after.size(), rise ? 22u : 1u) << stage;
    for (const Sample& s : samples) EXPECT_FALSE(s.marker) << "stage " << stage << " shows no goal marker";
    // The rise stops effect 2 and starts it again, and the common end of the start then starts it
    // once more.
    const std::vector<DeviceCall> calls =
        rise ? std::vector<DeviceCall>{kStopJingle, {"StopEffect", 2}, {"StartEffect", 2}, kEngine, kEffect2}
             : std::vector<DeviceCall>{kStopJingle, kEngine, kEffect2};
    EXPECT_EQ(CallsFrom(after[0].calls), calls) << stage;
    // Stage 5 needs 300 + 21 * 80 = 1980 ms, the other stages just the 300 ms pause.
    EXPECT_EQ(M.StageStartTick, after[0].at + 300 + (rise ? 21 * 80 : 0)) << stage;
  }
}

TEST_F(StageStart, MissileReadyIsSetOnlyInTheMissileStages) {
  // Both starting values are needed: false shows that a missile stage sets the flag, and the two
  // together show that the other stages neither set nor clear it.
  for (int16_t before : {kTrue, kFalse})
    for (int32_t stage = 1; stage <= 8; ++stage) {
      M.MissileReady = before;
      Start(stage);
      const bool missileStage = stage == 2 || stage == 6 || stage == 7;
      EXPECT_EQ(M.MissileReady, missileStage ? kTrue : before) << "stage " << stage << ", before " << before;
    }
}

// Moves the helicopter in the game state and on the screen together, at rest, so that the two
// agree when the stage starts.
void PlaceHelicopter(int x, int y) {
  M.HeliX = x;
  M.HeliY = y;
  M.VelX = 0;
  M.VelY = 0;
  S.Sprites[0]->Move(x, y);
}

TEST_F(StageStart, StageSevenClimbsOffAfterTheBoatRise) {
  // The helicopter starts where the rising boat picks it up: the deck carries it from x 220 to
  // 227, and the climb then starts from there.
  PlaceHelicopter(220, 470);
  Start(7);
  EXPECT_EQ(M.HeliX, 227) << "carried up on the deck";
  EXPECT_LT(M.HeliY, 503) << "fifteen climbing steps off the deck";
  EXPECT_EQ(S.Sprites[0]->Top(), M.HeliY);
  // 1 + 21 + 15 = 37 polls.
  EXPECT_EQ(AfterTheWait().size(), 37u) << "the pause's pump, 21 of the rise, then one per climbing step";

  PlaceHelicopter(220, 470);
  Start(5);
  // Stage 5 raises the same boat under the same starting position, yet the height must not change.
  EXPECT_EQ(M.HeliY, 470) << "other stages leave the helicopter where it is";
}

// The player who picks a stage in the menu that the button's click opens.
std::shared_ptr<testing::DialogScript> PickStageFromMenu(int32_t stage) {
  return testing::AnswerDialogs({"3", std::to_string(stage)});
}

TEST_F(StageStart, APracticeStartFromTheMenuRunsInsideTheBriefingsWait) {
  FrmMain& f = frmMAIN();
  f.Show();
  auto player = PickStageFromMenu(3);
  // The outer briefing is long typed at +20 s: the click lands in its wait.
  ClickMenuButtonAt(be.now + 20000);
  be.KeyDownAt(be.now + 40000, VK_SPACE);
  be.KeyUpAt(be.now + 40100, VK_SPACE);

  bool nestedSeen = false;
  be.onPoll = [&] {
    TakeSample();
    const DeviceCall jingle{"PlaySound", 9, -1, 0};
    const bool nestedBriefing = std::count(DeviceCalls().begin(), DeviceCalls().end(), jingle) == 2;
    if (nestedBriefing && f.Picture4.Visible() && !nestedSeen) {
      nestedSeen = true;
      EXPECT_EQ(M.CurrentStage, 3);
      EXPECT_EQ(f.Picture1.Top(), 601) << "no menu button in a practice briefing";
      EXPECT_EQ(f.Picture1.Left(), 0);
      EXPECT_EQ(std::make_pair(f.Picture4.Left(), f.Picture4.Top()), std::make_pair(88, 112));
    }
  };
  M.CurrentStage = 1;
  StartStage(0);
  be.onPoll = nullptr;

  ASSERT_TRUE(nestedSeen) << "the click opened no practice start";
  EXPECT_EQ(M.CurrentStage, 3);
  EXPECT_EQ(M.PracticeMode, kTrue);
  EXPECT_EQ(std::vector<int32_t>({M.GoalX1, M.GoalX2, M.GoalY1}), std::vector<int32_t>({116, 163, 351}));
  // The engine and effect start twice: at the end of the nested call and of the outer one.
  EXPECT_EQ(std::count(DeviceCalls().begin(), DeviceCalls().end(), kEngine), 2);
  EXPECT_EQ(std::count(DeviceCalls().begin(), DeviceCalls().end(), kEffect2), 2);
  // The outer call blinks stage 3's marker after the nested call, and only then starts the clock.
  uint32_t lastShown = 0;
  for (const Sample& s : samples)
    if (s.marker) {
      lastShown = s.at;
      EXPECT_EQ(std::make_pair(s.markerLeft, s.markerTop), std::make_pair(110, 310));
    }
  ASSERT_GT(lastShown, 100000u + 40000u);
  EXPECT_EQ(M.StageStartTick, lastShown + 600);
  EXPECT_FALSE(f.Picture4.Visible());
  EXPECT_EQ(f.Picture4.Top(), 601);
  EXPECT_FALSE(f.Picture1.Visible());
  EXPECT_EQ(f.Picture1.Top(), 601);
}

TEST_F(StageStart, APracticeStageSevenClimbsOnceAfterTheOuterCallsBoatRise) {
  FrmMain& f = frmMAIN();
  f.Show();
  PlaceHelicopter(220, 470);
  Start(7);
  // The rise leaves the helicopter on the deck at 503 before the climb.
  const int32_t normalClimb = 503 - M.HeliY;
  ASSERT_GT(normalClimb, 0);

  PlaceHelicopter(220, 470);
  auto player = PickStageFromMenu(7);
  ClickMenuButtonAt(be.now + 20000);
  be.KeyDownAt(be.now + 40000, VK_SPACE);
  be.KeyUpAt(be.now + 40100, VK_SPACE);
  M.CurrentStage = 2;
  StartStage(0);
  EXPECT_EQ(M.CurrentStage, 7);
  EXPECT_EQ(503 - M.HeliY, normalClimb) << "one climb, by the outer call";
  EXPECT_EQ(M.MissileReady, kTrue);
}

// Stage 5 picked in the menu: the nested start leaves the boat below, and
// the outer start raises it once, after the nested one has ended.
TEST_F(StageStart, APracticeStageFiveRaisesTheBoatOnceInTheOuterCall) {
  FrmMain& f = frmMAIN();
  f.Show();
  PictureBox& boat = *S.Sprites[8];
  auto player = PickStageFromMenu(5);
  ClickMenuButtonAt(be.now + 20000);
  be.KeyDownAt(be.now + 40000, VK_SPACE);
  be.KeyUpAt(be.now + 40100, VK_SPACE);
  // A rise starts at 714 and shows first at 694, 20 px up.
  std::vector<size_t> rises;  // device calls made before each rise showed
  be.onPoll = [&] {
    if (boat.Visible() && boat.Top() == 694) rises.push_back(DeviceCalls().size());
  };
  M.CurrentStage = 2;
  StartStage(0);
  be.onPoll = nullptr;
  ASSERT_EQ(M.CurrentStage, 5);
  ASSERT_EQ(M.PracticeMode, kTrue);
  ASSERT_EQ(rises.size(), 1u) << "one boat rise in all";
  // The nested call ends by starting the engine; the rise comes after that.
  const auto firstEngine = std::find(DeviceCalls().begin(), DeviceCalls().end(), kEngine);
  ASSERT_NE(firstEngine, DeviceCalls().end());
  EXPECT_LT(size_t(firstEngine - DeviceCalls().begin()), rises[0]) << "the boat rose inside the nested call";
  EXPECT_EQ(std::count(DeviceCalls().begin(), DeviceCalls().end(), kEngine), 2);
  EXPECT_TRUE(boat.Visible());
  EXPECT_EQ(std::make_pair(boat.Left(), boat.Top()), std::make_pair(210, 504));
}

TEST_F(StageStart, APracticeStartFromThePumpBeforeTheTypingLeavesNoWindowOverPlay) {
  FrmMain& f = frmMAIN();
  f.Show();
  auto player = PickStageFromMenu(5);
  const int wid = f.WindowId();
  bool clicked = false, held = false;
  be.onPoll = [&] {
    // The pump right after the button is placed and before the window shows.
    if (!clicked && f.Picture1.Visible() && f.Picture1.Top() == 446 && !f.Picture4.Visible()) {
      clicked = true;
      be.ClickAt(wid, 661 + 17, 446 + 17);
    }
    const bool shown = f.Picture4.Visible() && f.Picture4.Top() < 600;
    if (shown != held) {
      be.Push({shown ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, VK_SPACE});
      held = shown;
    }
  };
  M.CurrentStage = 1;
  StartStage(0);
  be.onPoll = nullptr;
  ASSERT_TRUE(clicked);
  EXPECT_EQ(M.CurrentStage, 5);
  EXPECT_EQ(M.PracticeMode, kTrue);
  EXPECT_FALSE(f.Picture4.Visible()) << "the message window must not stay over the practice stage";
  EXPECT_EQ(f.Picture4.Top(), 601);
  EXPECT_FALSE(f.Picture1.Visible());
  EXPECT_EQ(f.Picture1.Top(), 601);
  EXPECT_EQ(M.StageTimerOn, kTrue);
}

}  // namespace
}  // namespace tarnell
