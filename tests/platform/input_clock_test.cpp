#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/system.h"

namespace platform {
namespace {

TEST(KeyState, HighBitWhileDownLowBitForAPressSinceTheLastQuery) {
  HeadlessBackend& be = UseHeadless();
  EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0);
  be.Push({InputEvent::Kind::KeyDown, VK_SPACE});
  // The cast removes the sign: the state is negative while the key is down and would not equal
  // 0x8001. This query also uses up the press bit, so the next one reads 0x8000.
  EXPECT_EQ(uint16_t(GetAsyncKeyState(VK_SPACE)), 0x8001);
  EXPECT_EQ(uint16_t(GetAsyncKeyState(VK_SPACE)), 0x8000);
  EXPECT_LT(GetAsyncKeyState(VK_SPACE), 0) << "down reads as a negative value";
  be.Push({InputEvent::Kind::KeyUp, VK_SPACE});
  EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0);
  // A tap between two queries leaves only the press bit.
  be.Push({InputEvent::Kind::KeyDown, VK_NUMPAD3});
  be.Push({InputEvent::Kind::KeyUp, VK_NUMPAD3});
  EXPECT_EQ(GetAsyncKeyState(VK_NUMPAD3), 1);
  EXPECT_EQ(GetAsyncKeyState(VK_NUMPAD3), 0);
  // Each key keeps its own bits.
  be.Push({InputEvent::Kind::KeyDown, VK_LEFT});
  EXPECT_EQ(GetAsyncKeyState(VK_RIGHT), 0);
  EXPECT_LT(GetAsyncKeyState(VK_LEFT), 0);
  // Codes outside the key range read as not pressed.
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(4096), 0);
}

TEST(KeyState, ReadingKeysDispatchesNoWindowMessage) {
  HeadlessBackend& be = UseHeadless();
  Form form{"f", 10, 10};
  PictureBox box{"b", 10, 10};
  form.Add(box);
  form.Show();
  int clicks = 0;
  box.Click = [&] { ++clicks; };
  // Queued ahead of the key, so the key query has to get past the click without running its
  // handler.
  be.ClickAt(form.WindowId(), 1, 1);
  be.Push({InputEvent::Kind::KeyDown, VK_M});
  EXPECT_LT(GetAsyncKeyState(VK_M), 0);
  EXPECT_EQ(clicks, 0);
  DoEvents();
  EXPECT_EQ(clicks, 1);
}

TEST(VirtualClock, SleepAdvancesTimeAtOnceAndScriptedKeysFallDue) {
  HeadlessBackend& be = UseHeadless({}, 5000);
  EXPECT_EQ(GetTickCount(), 5000u);
  Sleep(8);
  Sleep(30);
  EXPECT_EQ(GetTickCount(), 5038u);
  be.KeyDownAt(5100, VK_ESCAPE);
  EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
  // 5038 + 61 = 5099, one millisecond before the key is due; the next Sleep reaches 5100 exactly.
  Sleep(61);
  EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
  Sleep(1);
  EXPECT_LT(GetAsyncKeyState(VK_ESCAPE), 0);
}

// A wait for input ends when a scripted event falls due inside it, at that
// event's time and not past it, as a real wait would.
TEST(VirtualClock, AWaitForInputEndsWhenAScriptedEventFallsDue) {
  struct Case {
    const char* what;
    int eventIn;  // ms from now, or -1 for no event
    uint32_t waited;
  } cases[] = {
      {"nothing scripted: the whole wait", -1, 10},
      {"an event inside the wait ends it then", 4, 4},
      {"an event at its very end", 10, 10},
      {"an event after it: the whole wait", 11, 10},
      {"an event already due: no wait", 0, 0},
  };
  for (const Case& c : cases) {
    HeadlessBackend& be = UseHeadless({}, 5000);
    if (c.eventIn >= 0) be.KeyDownAt(5000 + uint32_t(c.eventIn), VK_SPACE);
    WaitForNewInput(10);
    EXPECT_EQ(GetTickCount() - 5000, c.waited) << c.what;
  }
}

TEST(VirtualClock, TickCountWrapsAt32Bits) {
  UseHeadless({}, 0xFFFFFFF0u);
  const uint32_t before = GetTickCount();
  Sleep(0x20);
  // 0xFFFFFFF0 + 0x20 passes 2^32 and leaves 0x10. Unsigned subtraction wraps the same way, so the
  // elapsed time is still 0x20.
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_EQ(GetTickCount() - before, 0x20u) << "differences stay right across the wrap";
}

// The wall clock moves with the virtual one: a sleep carries it over
// midnight, the end of a month and of a year, and across the tick count's wrap.
TEST(VirtualClock, TheDateMovesOnWithSleeps) {
  struct Case {
    int year, month, day, hour, minute, second;
    uint32_t sleep;
    LocalDate before, after;
  } cases[] = {
      {2026, 12, 19, 23, 59, 59, 999, {2026, 12, 19}, {2026, 12, 19}},
      {2026, 12, 19, 23, 59, 59, 1000, {2026, 12, 19}, {2026, 12, 20}},
      {2026, 4, 30, 22, 0, 0, 2 * 3600 * 1000, {2026, 4, 30}, {2026, 5, 1}},
      {2028, 2, 28, 23, 30, 0, 3600 * 1000, {2028, 2, 28}, {2028, 2, 29}},
      {2026, 12, 31, 23, 59, 0, 60 * 1000, {2026, 12, 31}, {2027, 1, 1}},
      {2026, 1, 1, 0, 0, 0, 3 * 86400 * 1000, {2026, 1, 1}, {2026, 1, 4}},
  };
  auto same = [](LocalDate a, LocalDate b) { return a.year == b.year && a.month == b.month && a.day == b.day; };
  for (const uint32_t start : {100000u, 0xFFFFFF00u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day << " +" << c.sleep << " ms, ticks from "
                                        << start);
      HeadlessBackend& be = UseHeadless({}, start);
      be.SetLocalTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
      EXPECT_TRUE(same(Today(), c.before));
      Sleep(c.sleep);
      const LocalDate t = Today();
      EXPECT_TRUE(same(t, c.after)) << t.year << "-" << t.month << "-" << t.day;
    }
  }
}

// The system's request to end (a signal, a logout) acts at once in any
// reading of input, key query or message pump alike, and ends the program
// through the handler, or with code 0 when there is none.
TEST(ProgramEnd, QuitRequestRunsTheHandlerAtTheNextReadOfInput) {
  for (const bool pump : {false, true}) {
    HeadlessBackend& be = UseHeadless();
    int handled = 0;
    // The handler returns normally, yet ProgramExit with code 0 must still follow.
    SetQuitHandler([&] { ++handled; });
    be.Push({InputEvent::Kind::Quit});
    try {
      if (pump)
        DoEvents();
      else
        GetAsyncKeyState(VK_SPACE);
      FAIL() << "the quit request was not acted on";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(handled, 1) << (pump ? "pump" : "key query");
  }
  // The last handler refers to a variable of the finished loop round, so it must be gone before
  // another quit arrives. This also sets up the case without a handler.
  SetQuitHandler(nullptr);
  HeadlessBackend& be = UseHeadless();
  be.Push({InputEvent::Kind::Quit});
  EXPECT_THROW(GetAsyncKeyState(VK_SPACE), ProgramExit);
}

TEST(ProgramEnd, HeadlessExitAndFatalErrorAreVisibleToTheTest) {
  HeadlessBackend& be = UseHeadless();
  try {
    EndProgram(0);
    FAIL() << "EndProgram returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  try {
    FatalError("cannot open tarnell_w01.wav");
    FAIL() << "FatalError returned";
  } catch (const ProgramExit& e) {
    // A fatal error must end with a code other than 0, and its text must reach both the exception
    // and the backend.
    EXPECT_NE(e.code, 0);
    EXPECT_EQ(e.message, "cannot open tarnell_w01.wav");
    EXPECT_EQ(be.fatalMessage, "cannot open tarnell_w01.wav");
  }
  be.anotherInstanceRuns = true;
  EXPECT_TRUE(PrevInstance());
}

}  // namespace
}  // namespace platform
