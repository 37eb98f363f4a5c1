/*
 * Checks the way from the game's sound calls to the buffers, first call by call and then over two
 * played stages. The fixture writes twelve small files, loads them and compares the operations
 * each buffer received with those expected. Alongside runs the record of device calls, which lists
 * requests whether or not the sound setting lets them through, so the tests can tell what was
 * asked from what was heard. Further tests cover a load with a missing file and a bot's run
 * through stages 1 and 2, once with sound on and once with it off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "devices/device_calls.h"
#include "devices/sound.h"
#include "game/state.h"
#include "records/records_state.h"
#include "support/bot.h"
#include "support/game_session.h"
#include "support/wav_file.h"

namespace tarnell {
namespace {

using platform::HeadlessBackend;
using platform::SoundOp;
using Calls = std::vector<HeadlessBackend::SoundCall>;

// Twelve small files of our own, sound n at 1000 * n Hz but sound 1, the
// engine, at 22050 Hz; loaded on a fresh headless run.
class SoundBuffers : public ::testing::Test {
 protected:
  // Declared before the folder, and members are initialised in that order, so the folder is asked
  // for only after the fresh run has begun.
  HeadlessBackend& be = testing::FreshRun();
  std::string folder = testing::TestGameFolder() + "/own-sounds/";

  // A different rate for each number lets a test see that a buffer kept its own base frequency:
  // sound 4 has 4000 Hz, sound 12 has 12000.
  static int Rate(int n) { return n == 1 ? 22050 : 1000 * n; }

  void SetUp() override {
    std::filesystem::create_directories(folder);
    for (int n = 1; n <= 12; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "tarnell_w%02d.wav", n);
      testing::WriteFile(folder + name, testing::WavBytes(16, 1, Rate(n), testing::Pcm16(std::vector<int16_t>(400, 1000))));
    }
    // The loader puts this folder directly before the file name, so it has to end in a slash and
    // be set before the load.
    M.AppDir = folder;
    LoadSoundBuffers();
  }
  // Goes from the sound's number to its buffer through M.SoundBuffers; at() throws if the index
  // found there names no buffer.
  const Calls& CallsOf(int n) { return be.soundBuffers.at(size_t(M.SoundBuffers[size_t(n)])).calls; }
  platform::SoundBufferState StateOf(int n) { return be.mixer.State(M.SoundBuffers[size_t(n)]); }
  // Empties both lists, the buffers' and the record, but leaves the sounds' state alone: what was
  // playing goes on playing.
  void ClearCalls() {
    for (auto& b : be.soundBuffers) b.calls.clear();
    DeviceCalls().clear();
  }
};

TEST_F(SoundBuffers, LoadsFilesOneToTwelveInOrderWithTheirOwnFrequencies) {
  EXPECT_TRUE(be.soundOpen);
  ASSERT_EQ(be.soundBuffers.size(), 12u);
  for (int n = 1; n <= 12; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "tarnell_w%02d.wav", n);
    EXPECT_EQ(be.soundBuffers[size_t(n - 1)].path, folder + name);
    // Sounds count from 1 and buffers from 0, so sound 12 lies in buffer 11.
    EXPECT_EQ(M.SoundBuffers[size_t(n)], n - 1);
    EXPECT_EQ(M.SoundBaseFreq[size_t(n)], Rate(n));
    EXPECT_TRUE(CallsOf(n).empty()) << "loading plays nothing";
  }
}

TEST_F(SoundBuffers, EachCallReachesItsBufferAsTheGameMeansIt) {
  // The expected numbers follow two formulas. The pan is 2 * x - 800, so x 0, 400 and 800 give
  // -800, 0 and 800. The frequency is the buffer's base less 5 * y: for the engine 22050 - 500 =
  // 21550 at 100, and 22050 + 1000 = 23050 at -200, so a smaller y means a higher pitch.
  struct Case {
    const char* name;
    std::function<void()> call;
    int n;
    Calls want;
  } cases[] = {
      {"play once", [] { PlaySound(7, -1, 0); }, 7, {{SoundOp::Position, 0, 100000}, {SoundOp::Play, 0, 100000}}},
      {"play looping", [] { PlaySound(1, -1, -1); }, 1, {{SoundOp::Position, 0, 100000}, {SoundOp::Loop, 0, 100000}}},
      {"a loop flag not -1 plays once", [] { PlaySound(1, -1, 1); }, 1,
       {{SoundOp::Position, 0, 100000}, {SoundOp::Play, 0, 100000}}},
      {"stop centres the pan", [] { PlaySound(2, 0, 0); }, 2, {{SoundOp::Stop, 0, 100000}, {SoundOp::Pan, 0, 100000}}},
      {"any other play value does nothing", [] { PlaySound(2, 1, -1); PlaySound(2, 5, 0); }, 2, {}},
      {"pan at x 0", [] { SetSoundPan(2, 0); }, 2, {{SoundOp::Pan, -800, 100000}}},
      {"pan at x 400", [] { SetSoundPan(2, 400); }, 2, {{SoundOp::Pan, 0, 100000}}},
      {"pan at x 800", [] { SetSoundPan(12, 800); }, 12, {{SoundOp::Pan, 800, 100000}}},
      {"engine at HeliY 100", [] { SetSoundFrequency(1, 100); }, 1, {{SoundOp::Frequency, 21550, 100000}}},
      {"engine at HeliY -200", [] { SetSoundFrequency(1, -200); }, 1, {{SoundOp::Frequency, 23050, 100000}}},
      {"a buffer's own base", [] { SetSoundFrequency(4, 10); }, 4, {{SoundOp::Frequency, 4000 - 50, 100000}}},
      {"rewind", [] { RewindSound(12); }, 12, {{SoundOp::Position, 0, 100000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearCalls();
    c.call();
    EXPECT_EQ(CallsOf(c.n), c.want);
    // No other buffer may hear anything, which would catch a number and an index mixed up by one.
    for (int n = 1; n <= 12; ++n)
      if (n != c.n) {
        EXPECT_TRUE(CallsOf(n).empty()) << "sound " << n;
      }
  }
}

TEST_F(SoundBuffers, NumberZeroHoldsNoBuffer) {
  ClearCalls();
  PlaySound(0, -1, -1);
  PlaySound(0, 0, 0);
  SetSoundPan(0, 100);
  SetSoundFrequency(0, 100);
  RewindSound(0);
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(CallsOf(n).empty()) << n;
  // All five calls are in the record although none reached a buffer.
  EXPECT_EQ(DeviceCalls().size(), 5u);
}

TEST_F(SoundBuffers, PlayingRestartsAndAStoppedSoundComesBackCentred) {
  PlaySound(1, -1, -1);
  SetSoundPan(1, 100);
  SetSoundFrequency(1, 40);
  // 2 * 100 - 800 = -600.
  EXPECT_EQ(StateOf(1).pan, -600);
  PlaySound(1, 0, 0);
  EXPECT_FALSE(StateOf(1).playing);
  EXPECT_EQ(StateOf(1).pan, 0);
  PlaySound(1, -1, 0);
  EXPECT_TRUE(StateOf(1).playing);
  EXPECT_EQ(StateOf(1).pan, 0);
  // The frequency set before the stop is 22050 - 5 * 40 = 21850. Stopping and playing again resets
  // the pan, but not this.
  EXPECT_EQ(StateOf(1).frequency, 22050 - 200) << "the frequency holds until set again";
}

TEST_F(SoundBuffers, OnlyAnExactOnLetsTheCallsThroughWhileTheRecordListsThemAll) {
  for (const char* setting : {"OFF", "on", "On", "ON ", ""}) {
    SCOPED_TRACE(std::string("setting \"") + setting + "\"");
    // The round before left the setting at a value that blocks calls, so it must be ON again
    // before the engine can be started and panned.
    R.SoundSetting = "ON";
    PlaySound(1, -1, -1);  // the engine already runs when the sound goes off
    SetSoundPan(1, 300);
    ClearCalls();
    R.SoundSetting = setting;
    PlaySound(1, 0, 0);
    PlaySound(2, -1, 0);
    PlaySound(9, -1, -1);
    SetSoundPan(1, 700);
    SetSoundFrequency(1, 100);
    RewindSound(8);
    for (int n = 1; n <= 12; ++n)
      if (n != 8) {
        EXPECT_TRUE(CallsOf(n).empty()) << "sound " << n;
      }
    EXPECT_EQ(CallsOf(8), (Calls{{SoundOp::Position, 0, 100000}})) << "a rewind goes to the buffer whatever the setting";
    EXPECT_TRUE(StateOf(1).playing) << "turning the sound off silences nothing";
    // Still the pan from before the setting changed, 2 * 300 - 800; the blocked call with 700
    // would have made it 600.
    EXPECT_EQ(StateOf(1).pan, -200);
    EXPECT_FALSE(StateOf(2).playing);
    EXPECT_EQ(DeviceCalls(), (std::vector<DeviceCall>{{"PlaySound", 1, 0, 0},
                                                      {"PlaySound", 2, -1, 0},
                                                      {"PlaySound", 9, -1, -1},
                                                      {"SetSoundPan", 1, 700},
                                                      {"SetSoundFrequency", 1, 100},
                                                      {"RewindSound", 8}}));
  }
}

TEST_F(SoundBuffers, TheProgramKeepsNoRecord) {
  RecordDeviceCalls(false);
  PlaySound(1, -1, -1);
  SetSoundFrequency(1, 10);
  EXPECT_TRUE(DeviceCalls().empty());
  // Rewind, loop and frequency: the first two come from PlaySound, the third from
  // SetSoundFrequency.
  EXPECT_EQ(CallsOf(1).size(), 3u) << "the sound itself still plays";
  // Recording is turned on again, so it isn't left off for tests that run later in the same
  // process.
  RecordDeviceCalls(true);
}

TEST(SoundStartUp, AMissingFileStopsTheLoadNamingIt) {
  testing::FreshRun();
  const std::string folder = testing::TestGameFolder() + "/some-sounds/";
  // A folder left from an earlier run is removed first, since a seventh file in it would let the
  // load get past the gap.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (int n = 1; n <= 6; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "tarnell_w%02d.wav", n);
    // These are 8-bit files, where 128 is the middle value and so means silence.
    testing::WriteFile(folder + name, testing::WavBytes(8, 1, 8000, std::vector<uint8_t>(10, 128)));
  }
  M.AppDir = folder;
  try {
    LoadSoundBuffers();
    FAIL() << "the load went on without tarnell_w07.wav";
  } catch (const platform::ProgramExit& e) {
    EXPECT_NE(e.message.find(folder + "tarnell_w07.wav"), std::string::npos) << e.message;
  }
}

// What reaches the buffers while the bot plays stages 1 and 2 of a real
// start-up with the generated sounds, and how well the engine followed.
struct StageRun {
  // A miss is a step whose last pitch or pan differs from the formula. The step counts and the
  // sets of distinct values are there to show that enough was compared and that it really varied.
  std::vector<DeviceCall> deviceCalls;
  std::vector<Calls> calls;  // by sound number
  int pitchMisses = 0, panMisses = 0, pitchSteps = 0, panSteps = 0;
  std::set<int32_t> pitches, pans;
};

StageRun PlayStagesOneAndTwo(const char* setting) {
  HeadlessBackend& be = testing::FreshRun();
  StartUp();
  R.SoundSetting = setting;
  // What the buffers heard from here on: the title's explosion came before.
  for (HeadlessBackend::SoundBufferRecord& b : be.soundBuffers) b.calls.clear();
  testing::Bot bot(be);
  bot.ConfirmScreens();
  StartGame();
  StageRun run;
  const size_t engine = size_t(M.SoundBuffers[1]);
  // Ends when stage 3 is reached or a step gives anything but Continue; the limit on steps keeps a
  // bot that makes no progress from running forever.
  for (int step = 0; step < 100000 && M.CurrentStage < 3; ++step) {
    bot.Decide();
    // Both are read before the step: the pitch is expected to match HeliY as it was then, while
    // the pan below is compared with HeliX after the move.
    const int32_t y = M.HeliY, stage = M.CurrentStage;
    const size_t before = be.soundBuffers[engine].calls.size();
    if (PlayLoopStep() != StepOutcome::Continue) break;
    // The engine's last pitch and pan of this step, against where the helicopter was and went.
    const Calls& c = be.soundBuffers[engine].calls;
    const HeadlessBackend::SoundCall* pitch = nullptr;
    const HeadlessBackend::SoundCall* pan = nullptr;
    // Only calls added during this step are looked at, and a later one replaces an earlier one, so
    // the last value set is the one judged.
    for (size_t i = before; i < c.size(); ++i) {
      if (c[i].op == SoundOp::Frequency) pitch = &c[i];
      if (c[i].op == SoundOp::Pan) pan = &c[i];
    }
    if (pitch) {
      ++run.pitchSteps;
      run.pitches.insert(pitch->value);
      if (pitch->value != M.SoundBaseFreq[1] - 5 * y) ++run.pitchMisses;
    }
    // A stage's start stops the engine, which centres it.
    if (pan && M.CurrentStage == stage) {
      ++run.panSteps;
      run.pans.insert(pan->value);
      if (pan->value != 2 * M.HeliX - 800) ++run.panMisses;
    }
  }
  be.onPoll = nullptr;
  // An EXPECT rather than an ASSERT, because a fatal assertion can't be used in a function that
  // returns a value.
  EXPECT_EQ(M.CurrentStage, 3) << "the bot clears stages 1 and 2";
  run.deviceCalls = DeviceCalls();
  // Thirteen entries let the sound number serve as the index; entry 0 stays empty.
  run.calls.resize(13);
  for (int n = 1; n <= 12; ++n) run.calls[size_t(n)] = be.soundBuffers[size_t(M.SoundBuffers[size_t(n)])].calls;
  return run;
}

int Count(const Calls& calls, SoundOp op) {
  return int(std::count_if(calls.begin(), calls.end(), [op](const auto& c) { return c.op == op; }));
}

TEST(SoundInPlay, StagesOneAndTwoSoundAsTheyPlay) {
  const StageRun on = PlayStagesOneAndTwo("ON");
  EXPECT_GE(Count(on.calls[9], SoundOp::Play), 2) << "a briefing jingle for each stage";
  EXPECT_GE(Count(on.calls[8], SoundOp::Play), 2) << "the typewriter's ticks, until ENTER shows the rest";
  EXPECT_GE(Count(on.calls[1], SoundOp::Loop), 2) << "the engine loops through each stage";
  EXPECT_EQ(Count(on.calls[1], SoundOp::Play), 0);
  EXPECT_GE(Count(on.calls[1], SoundOp::Stop), 1) << "and stops at the next stage's start";
  // No misses would prove nothing if hardly any step had been compared, so the number of steps and
  // the number of different values are checked too.
  EXPECT_GT(on.pitchSteps, 500);
  EXPECT_EQ(on.pitchMisses, 0) << "the pitch follows HeliY every step";
  EXPECT_GT(on.pitches.size(), 20u);
  EXPECT_GT(on.panSteps, 500);
  EXPECT_EQ(on.panMisses, 0) << "the pan follows HeliX";
  EXPECT_GT(on.pans.size(), 20u);
  EXPECT_EQ(Count(on.calls[7], SoundOp::Play), 1) << "stage 2's one launch";
  EXPECT_GE(Count(on.calls[2], SoundOp::Play), 1) << "the target's explosion";
  EXPECT_GE(Count(on.calls[12], SoundOp::Play), 1) << "the landing on stage 1's goal";
  EXPECT_GE(Count(on.calls[6], SoundOp::Play), 2) << "two stage-clear jingles";
  for (int n : {3, 4, 5}) EXPECT_TRUE(on.calls[size_t(n)].empty()) << n;

  const StageRun off = PlayStagesOneAndTwo("OFF");
  // Equal records need the bot to fly both runs alike, so this also shows that the sound setting
  // doesn't change the course of the game.
  EXPECT_EQ(off.deviceCalls, on.deviceCalls) << "the record lists every call, gate or not";
  for (int n = 1; n <= 12; ++n)
    for (const auto& c : off.calls[size_t(n)])
      EXPECT_EQ(c.op, SoundOp::Position) << "sound " << n << ": only the direct rewinds reach a buffer";
  // Rewinds did arrive, so the loop above had calls to check for sound 8.
  EXPECT_GT(Count(off.calls[8], SoundOp::Position), 0);
}

}  // namespace
}  // namespace tarnell
