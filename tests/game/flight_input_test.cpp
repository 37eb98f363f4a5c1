/*
 * Runs the flight key reader, the joystick's dead zones and the two confirm waits on a headless
 * backend, where keys are pushed as events and time is virtual, so durations can be checked to the
 * millisecond. The onPoll hook runs ahead of a key query; helpers use it to count queries, to
 * press a key between two of them, or to break off an endless wait. Flags are sums of 1 fire, 2
 * climb, 4 dive, 8 left and 16 right. Key tables take the backend anew for each case, because a
 * pushed key stays down until its release is pushed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "devices/joystick.h"
#include "game/flight_input.h"
#include "game/state.h"
#include "platform/input.h"
#include "support/main_window.h"
#include "support/stick.h"

namespace tarnell {
namespace {

using namespace platform;

// Pushes no release, so the keys stay down for as many polls as the test makes, unless it pushes a
// KeyUp itself.
void Hold(HeadlessBackend& be, const std::vector<int>& keys) {
  for (int vk : keys) be.Push({InputEvent::Kind::KeyDown, vk});
}

// Both events are in before the next poll, so the key is up again by then. All a query can still
// report is a press since the last query, as GetAsyncKeyState does in its low bit.
void Tap(HeadlessBackend& be, int vk) {
  be.Push({InputEvent::Kind::KeyDown, vk});
  be.Push({InputEvent::Kind::KeyUp, vk});
}

// Flags of independent keys add up: Left, Right, Down and SPACE give 8 + 16 + 2 + 1 = 27. The
// arrows Up and Down cancel each other, but NumPad 2 stands outside that rule: beside Up it gives
// 4 + 2 = 6, and with both arrows held its own 2 remains.
TEST(ReadFlightInput, KeyCombinations) {
  struct Case {
    const char* what;
    std::vector<int> held;
    uint8_t flags;
  } cases[] = {
      {"nothing", {}, 0},
      {"left and right together give both", {VK_LEFT, VK_RIGHT}, 24},
      {"Up dives", {VK_UP}, 4},
      {"Down climbs", {VK_DOWN}, 2},
      {"Up and Down cancel", {VK_UP, VK_DOWN}, 0},
      {"NumPad 2 still climbs beside Up", {VK_UP, VK_NUMPAD2}, 6},
      {"NumPad 2 with Up and Down", {VK_UP, VK_DOWN, VK_NUMPAD2}, 2},
      {"NumPad 1 is left", {VK_NUMPAD1}, 8},
      {"NumPad 3 is right", {VK_NUMPAD3}, 16},
      {"arrow and pad key for one side give one bit", {VK_LEFT, VK_NUMPAD1}, 8},
      {"SPACE fires", {VK_SPACE}, 1},
      {"everything at once", {VK_LEFT, VK_RIGHT, VK_DOWN, VK_SPACE}, 27},
      {"ENTER and M are no flight keys", {VK_RETURN, VK_M}, 0},
  };
  for (const Case& c : cases) {
    HeadlessBackend& be = UseHeadless();
    Hold(be, c.held);
    EXPECT_EQ(ReadFlightInput(), c.flags) << c.what;
  }
}

// 17 is right (16) plus fire (1). The same answer three times shows that a query does not use up a
// held key.
TEST(ReadFlightInput, HeldKeysActInEveryPoll) {
  HeadlessBackend& be = UseHeadless();
  Hold(be, {VK_RIGHT, VK_SPACE});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFlightInput(), 17) << "poll " << i;
  be.Push({InputEvent::Kind::KeyUp, VK_SPACE});
  EXPECT_EQ(ReadFlightInput(), 16);
}

// A tap that falls between two polls is lost for the other keys in the table. The second poll must
// read 0 for NumPad 3 too, or one tap would steer twice.
TEST(ReadFlightInput, OnlyNumPad3CountsAPressSinceTheLastPoll) {
  struct Case {
    int vk;
    uint8_t first;
  } cases[] = {{VK_NUMPAD3, 16}, {VK_NUMPAD1, 0}, {VK_NUMPAD2, 0}, {VK_RIGHT, 0}, {VK_LEFT, 0}, {VK_SPACE, 0}};
  for (const Case& c : cases) {
    HeadlessBackend& be = UseHeadless();
    Tap(be, c.vk);
    EXPECT_EQ(ReadFlightInput(), c.first) << "tap of " << c.vk;
    EXPECT_EQ(ReadFlightInput(), 0) << "the press bit is used up by the first poll, key " << c.vk;
  }
}

// The reader may not skip NumPad 3 once Right has set the bit: the tap would stay unread, and the
// second poll, with Right up, would give 16 instead of 0.
TEST(ReadFlightInput, NumPad3IsQueriedEvenWhileRightIsDown) {
  HeadlessBackend& be = UseHeadless();
  Hold(be, {VK_RIGHT});
  Tap(be, VK_NUMPAD3);
  EXPECT_EQ(ReadFlightInput(), 16);
  be.Push({InputEvent::Kind::KeyUp, VK_RIGHT});
  EXPECT_EQ(ReadFlightInput(), 0) << "NumPad 3's tap was read (and cleared) in the poll with Right down";
}

// Runs one poll with `held` down from the start and `late` going down just
// before the n-th key query, so the result shows where each key is read.
uint8_t FlagsWithLateKey(const std::vector<int>& held, int late, int n, int* queries = nullptr) {
  HeadlessBackend& be = UseHeadless();
  Hold(be, held);
  int polls = 0;
  // The hook runs before the key is read, so a press pushed at count n is seen by query n itself:
  // Left at n = 1 gives 8, at n = 2 it comes too late and gives 0.
  be.onPoll = [&] {
    if (++polls == n) be.Push({InputEvent::Kind::KeyDown, late});
  };
  const uint8_t flags = ReadFlightInput();
  if (queries) *queries = polls;
  // The hook refers to this call's own counter, and the ESC test polls the same backend again
  // after the return.
  be.onPoll = nullptr;
  return flags;
}

TEST(ReadFlightInput, QueriesTheKeysInTheirFixedOrder) {
  // Order: Left, NumPad 1, Right, NumPad 3, Up, Down, NumPad 2, Down, Up, SPACE, ESC, F4.
  struct Case {
    // Rows come in pairs: the last query that still sees the key, then the one after it. Up and
    // Down are each read twice, once for the dive and once for the climb. With Up held, Down at
    // query 6 cancels the dive; at query 7 the dive is already set, and queries 8 and 9 find both
    // arrows down, so no climb joins it and the result is 4.
    std::vector<int> held;
    int late, n;
    uint8_t flags;
  } cases[] = {
      {{}, VK_LEFT, 1, 8},       {{}, VK_LEFT, 2, 0},        {{}, VK_NUMPAD1, 2, 8},   {{}, VK_NUMPAD1, 3, 0},
      {{}, VK_RIGHT, 3, 16},     {{}, VK_RIGHT, 4, 0},       {{}, VK_NUMPAD3, 4, 16},  {{}, VK_NUMPAD3, 5, 0},
      {{}, VK_UP, 5, 4},         {{}, VK_UP, 6, 0},          {{VK_UP}, VK_DOWN, 6, 0}, {{VK_UP}, VK_DOWN, 7, 4},
      {{}, VK_NUMPAD2, 7, 2},    {{}, VK_NUMPAD2, 8, 0},     {{}, VK_DOWN, 8, 2},      {{}, VK_DOWN, 9, 0},
      {{VK_DOWN}, VK_UP, 9, 0},  {{VK_DOWN}, VK_UP, 10, 2},  {{}, VK_SPACE, 10, 1},    {{}, VK_SPACE, 11, 0},
  };
  for (const Case& c : cases) {
    int queries = 0;
    EXPECT_EQ(FlagsWithLateKey(c.held, c.late, c.n, &queries), c.flags) << "key " << c.late << " before query " << c.n;
    EXPECT_EQ(queries, 12) << "every key is queried in every poll";
  }
}

TEST(ReadFlightInput, EscQuitsInThePollThatSeesIt) {
  testing::FreshMainWindow();
  try {
    FlagsWithLateKey({}, VK_ESCAPE, 11);
    FAIL() << "ReadFlightInput returned with ESC down";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  testing::FreshMainWindow();
  // ESC is query 11, so a press at 12 passes unseen and the poll returns the climb's 2. The key is
  // still down afterwards, which makes the next poll throw.
  EXPECT_EQ(FlagsWithLateKey({VK_DOWN}, VK_ESCAPE, 12), 2) << "ESC down after its query waits for the next poll";
  EXPECT_THROW(ReadFlightInput(), ProgramExit);
}

// The dead zone reaches to 2 across and to 3 up and down, both ends included. Beyond it the size
// of the deflection plays no part: 1000 gives the same 16 as 3. Since 2.5 counts as right, x is
// not cut to a whole number first. Positive y climbs, as the Down key does, so (3, 4) gives 16 + 2
// = 18.
TEST(StickFlags, DeadZones) {
  struct Case {
    double x, y;
    uint8_t flags;
  } cases[] = {
      {0, 0, 0},  {2, 0, 0},   {-2, 0, 0},  {3, 0, 16}, {-3, 0, 8},  {1000, 0, 16}, {0, 3, 0},
      {0, -3, 0}, {0, 4, 2},   {0, -4, 4},  {3, 4, 18}, {-3, -4, 12}, {-2, 4, 2},   {2.5, 0, 16},
  };
  for (const Case& c : cases) EXPECT_EQ(StickFlags(c.x, c.y), c.flags) << "x " << c.x << " y " << c.y;
}

// A wait that never ends fails its test instead of hanging it.
void FailAfterManyQueries(HeadlessBackend& be, int* queries) {
  // The exception passes out through the wait, and GoogleTest reports it as a failure. The counter
  // belongs to the caller, since the hook lives on after this function returns.
  be.onPoll = [queries] {
    if (++*queries > 10000) throw std::runtime_error("the wait did not end");
  };
}

// One wait as the caller sees it: the variable afterwards, the virtual time
// it took and the number of key queries.
struct WaitRun {
  int32_t count;
  uint32_t ms;
  int queries;
};

// The parameter count is this function's own copy; the wait changes it by reference, and the
// result carries the changed value.
template <typename Wait>
WaitRun RunWait(Wait wait, int32_t count, const std::vector<int>& held) {
  HeadlessBackend& be = UseHeadless();
  Hold(be, held);
  int queries = 0;
  FailAfterManyQueries(be, &queries);
  const uint32_t start = be.now;
  wait(count);
  be.onPoll = nullptr;
  return {count, be.now - start, queries};
}

// The wait spends 30 ms before its first poll, 1 ms per poll and 100 ms at the end, so three polls
// make 30 + 3 + 100 = 133. The poll that sees the key spends its millisecond too, hence 131.
// Confirmation sets the count to 0, even from -1.
TEST(WaitConfirm, CountsSleepsAndConfirmation) {
  struct Case {
    const char* what;
    int32_t count;
    std::vector<int> held;
    int32_t after;
    uint32_t ms;
  } cases[] = {
      {"count 0 makes no poll", 0, {}, 0, 130},
      {"count 3 without input: three polls", 3, {}, 0, 133},
      {"no limit, SPACE already down: one poll", -1, {VK_SPACE}, 0, 131},
      {"no limit, ENTER already down: one poll", -1, {VK_RETURN}, 0, 131},
      {"a limit ends early on SPACE", 5, {VK_SPACE}, 0, 131},
      {"M confirms nothing", 2, {VK_M}, 0, 132},
  };
  for (const Case& c : cases) {
    const WaitRun r = RunWait(WaitConfirm, c.count, c.held);
    EXPECT_EQ(r.count, c.after) << c.what;
    EXPECT_EQ(r.ms, c.ms) << c.what;
    if (c.count == 0) {
      EXPECT_EQ(r.queries, 0) << c.what;
    }
  }
}

// The lead and the 1 ms per poll are those of WaitConfirm, without the closing 100 ms. Practice
// leaves after the first poll without confirming: a count of 5 has dropped to 4 by then, while -1,
// meaning no limit, stays as it is.
TEST(WaitConfirmOrMenu, CountsAndSleeps) {
  struct Case {
    const char* what;
    int32_t count;
    std::vector<int> held;
    int16_t practice;
    int32_t after;
    uint32_t ms;
  } cases[] = {
      {"count 0 makes no poll", 0, {}, kFalse, 0, 30},
      {"count 3 without input: three polls", 3, {}, kFalse, 0, 33},
      {"SPACE already down: one poll, no closing sleep", -1, {VK_SPACE}, kFalse, 0, 31},
      {"ENTER already down", -1, {VK_RETURN}, kFalse, 0, 31},
      {"in practice it leaves after one poll", 5, {}, kTrue, 4, 31},
      {"in practice M does nothing", -1, {VK_M}, kTrue, -1, 31},
  };
  for (const Case& c : cases) {
    ResetModMain();
    M.PracticeMode = c.practice;
    const WaitRun r = RunWait(WaitConfirmOrMenu, c.count, c.held);
    EXPECT_EQ(r.count, c.after) << c.what;
    EXPECT_EQ(r.ms, c.ms) << c.what;
    if (c.count == 0) {
      EXPECT_EQ(r.queries, 0) << c.what;
    }
  }
}

TEST(WaitConfirm, ConfirmationThatComesLater) {
  HeadlessBackend& be = UseHeadless();
  const uint32_t start = be.now;
  be.KeyDownAt(start + 35, VK_SPACE);  // seen by the poll at 35 ms, where the wait for input ends
  int queries = 0;
  FailAfterManyQueries(be, &queries);
  int32_t count = -1;
  WaitConfirm(count);
  EXPECT_EQ(count, 0);
  // 35 ms until the key, 1 ms for the poll that sees it and the closing 100 ms.
  EXPECT_EQ(be.now - start, 136u);
}

// The virtual times, from the wait's start, at which a wait polled.
struct PolledWait {
  int32_t count;
  uint32_t ms;
  std::vector<uint32_t> polls;
};

template <typename Wait>
PolledWait RunPolledWait(HeadlessBackend& be, Wait wait, int32_t count) {
  const uint32_t start = be.now;
  PolledWait r{count, 0, {}};
  int queries = 0;
  be.onPoll = [&] {
    if (++queries > 10000) throw std::runtime_error("the wait did not end");
    // One poll makes several key queries while the clock stands still, so a time equal to the last
    // one belongs to the same poll.
    if (r.polls.empty() || r.polls.back() != be.now - start) r.polls.push_back(be.now - start);
  };
  wait(r.count);
  be.onPoll = nullptr;
  r.ms = be.now - start;
  return r;
}

// A wait that only the player can end sleeps in waits for input of up to
// 10 ms, and the key still ends it at the poll right after it came; with a
// joystick attached (its button wakes nothing) and with a count of polls,
// a poll comes every millisecond.
TEST(ConfirmWaits, WithoutACountTheyWaitForInputBetweenPolls) {
  // Waits for input poll at 30, 40, 50, 60, 70 and 75, six times; steps of 1 ms from 30 to 75 make
  // 46 polls. The last poll's millisecond follows, and for WaitConfirm the closing 100 ms: 75 + 1
  // + 100 = 176. A count of 20 polls last at 30 + 19 = 49.
  struct Case {
    const char* what;
    void (*wait)(int32_t&);
    int32_t count;
    bool stick;        // a joystick attached, its button 1 pressed from 75 ms on
    bool key;          // SPACE down from 75 ms on
    size_t polls;
    uint32_t lastPoll;
    uint32_t ms;
  } cases[] = {
      {"WaitConfirm: polls at 30, 40, ..., 70 and at the key", WaitConfirm, -1, false, true, 6, 75, 176},
      {"WaitConfirmOrMenu likewise", WaitConfirmOrMenu, -1, false, true, 6, 75, 76},
      {"with a joystick its button is read every ms", WaitConfirm, -1, true, false, 46, 75, 176},
      {"WaitConfirmOrMenu with a joystick", WaitConfirmOrMenu, -1, true, false, 46, 75, 76},
      {"a count keeps its 1 ms polls up to the key", WaitConfirm, 100, false, true, 46, 75, 176},
      {"and its length without one", WaitConfirm, 20, false, false, 20, 49, 150},
      {"WaitConfirmOrMenu's count too", WaitConfirmOrMenu, 20, false, false, 20, 49, 50},
  };
  for (const Case& c : cases) {
    ResetModMain();
    HeadlessBackend& be = UseHeadless();
    const uint32_t start = be.now;
    if (c.key) be.KeyDownAt(start + 75, VK_SPACE);
    if (c.stick) {
      testing::AttachStick(be);
      be.onStickRead = [&be, start](platform::DIJOYSTATE& s) { testing::SetStick(s, 0, 0, be.now - start >= 75 ? 1 : 0); };
    }
    const PolledWait r = RunPolledWait(be, c.wait, c.count);
    EXPECT_EQ(r.count, 0) << c.what;
    EXPECT_EQ(r.ms, c.ms) << c.what;
    EXPECT_EQ(r.polls.size(), c.polls) << c.what;
    ASSERT_FALSE(r.polls.empty()) << c.what;
    EXPECT_EQ(r.polls.front(), 30u) << c.what;
    EXPECT_EQ(r.polls.back(), c.lastPoll) << c.what;
  }
}

// WaitConfirm dispatches no messages: one left pending must not cut its
// waits for input short, or it would spin.
TEST(WaitConfirm, APendingMessageDoesNotEndItsWaitsForInput) {
  HeadlessBackend& be = UseHeadless();
  Form form{"f", 10, 10};
  form.Show();
  be.ClickAt(form.WindowId(), 1, 1);
  be.KeyDownAt(be.now + 75, VK_SPACE);
  const PolledWait r = RunPolledWait(be, WaitConfirm, -1);
  // These are the six polls of a wait with no message pending; a wait cut short would add times in
  // between.
  EXPECT_EQ(r.polls, (std::vector<uint32_t>{30, 40, 50, 60, 70, 75}));
  EXPECT_EQ(r.ms, 176u);
}

// ESC ends both waits; WaitConfirm has already counted that poll down, the
// briefing's wait has not.
TEST(WaitConfirm, EscQuitsAfterTheCountDown) {
  struct Case {
    void (*wait)(int32_t&);
    int32_t left;
  } cases[] = {{WaitConfirm, 4}, {WaitConfirmOrMenu, 5}};
  for (const Case& c : cases) {
    testing::FreshMainWindow();
    HeadlessBackend& be = UseHeadless();
    Hold(be, {VK_ESCAPE});
    // Passed by reference, so its value can still be read after the exception has left the wait.
    int32_t count = 5;
    try {
      c.wait(count);
      FAIL() << "the wait returned with ESC down";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(count, c.left);
  }
}

// One click serves both waits: WaitConfirm goes through its five polls and leaves it queued, so
// the second wait finds it still pending.
TEST(WaitConfirmOrMenu, PumpsWindowMessagesAndWaitConfirmDoesNot) {
  HeadlessBackend& be = UseHeadless();
  ResetModMain();
  Form form{"f", 10, 10};
  PictureBox button{"b", 10, 10};
  form.Add(button);
  form.Show();
  int clicks = 0;
  button.Click = [&] {
    ++clicks;
    be.Push({InputEvent::Kind::KeyDown, VK_SPACE});
  };

  be.ClickAt(form.WindowId(), 1, 1);
  int32_t count = 5;
  WaitConfirm(count);
  EXPECT_EQ(clicks, 0) << "WaitConfirm runs no click";
  EXPECT_EQ(count, 0);

  count = 5;
  const uint32_t start = be.now;
  WaitConfirmOrMenu(count);
  EXPECT_EQ(clicks, 1) << "the pending click runs inside the briefing's wait";
  EXPECT_EQ(count, 0);
  // The poll at 30 ms finds no SPACE, the click then pushes it, and the poll at 31 ms sees it and
  // spends its millisecond. Without the click a count of 5 would take 35 ms.
  EXPECT_EQ(be.now - start, 32u) << "its SPACE confirms the wait at the second poll";
}

}  // namespace
}  // namespace tarnell
