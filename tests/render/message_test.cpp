// The typewriter, seen in Picture4's pixels, the tick calls and the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "devices/device_calls.h"
#include "platform/input.h"
#include "render/message.h"
#include "support/main_window.h"

namespace tarnell {
namespace {

using namespace platform;

// Vertical offsets of the three colour bands in the glyph sheet; each band holds five rows of 28
// pixels, hence the step of 140.
constexpr int kGreen = 0, kRed = 140, kOrange = 280;
const DeviceCall kTick{"PlaySound", 8, -1, 0};
// Stopping is the same device call as starting, with 0 in place of -1, so the order of recorded
// calls tells the two apart.
const DeviceCall kStopTick{"PlaySound", 8, 0, 0};
const DeviceCall kRewindTick{"RewindSound", 8, 0, 0};

// Gives each test a fresh main window, empty lines and a copy of the bare panel. A test fills
// lines, runs DrawMessage through Type, then compares cells of Picture4 with the glyph sheet in
// Picture3 or with that copy, and reads pauses from the backend's virtual clock.
class Typewriter : public ::testing::Test {
 protected:
  HeadlessBackend& be = testing::FreshMainWindow();
  MessageLines lines;
  Bitmap frame;

  void SetUp() override {
    ResetKeyState();
    FillFontRows();
    frmMAIN().Picture4.Cls();
    // Taken after Cls and before any typing, so it holds the panel without text and can serve as
    // the reference for untouched cells.
    frame = frmMAIN().Picture4.Image();
    frmMAIN().Picture4.SetVisible(false);
    // The tests that read screen pixels add this position to the panel's own coordinates.
    frmMAIN().Picture4.Move(88, 112);
    // Comes last so that calls recorded during the setup don't enter the counts.
    DeviceCalls().clear();
  }

  // Types the lines without the prompt; the virtual time it took.
  uint32_t Type(int32_t delay = 25, int16_t prompt = 0) {
    // The delay is a copy here, so a skip that sets it to 0 stays hidden from the test; a test
    // that needs to see this calls DrawMessage itself.
    const uint32_t start = be.now;
    DrawMessage(lines, prompt, delay);
    return be.now - start;
  }

  int Ticks() const { return int(std::count(DeviceCalls().begin(), DeviceCalls().end(), kTick)); }

  static int Top(int line) { return line == 0 ? 24 : 52 + 28 * line; }

  // Whether cell k of a line shows exactly the sheet's cell (row, place) of a band.
  ::testing::AssertionResult ShowsGlyph(int line, int k, int band, int row, int place) {
    const Bitmap& shown = frmMAIN().Picture4.Image();
    const Bitmap& sheet = frmMAIN().Picture3.Image();
    // Cells and places count from 1, rows from 0. Cell 1 starts at x = 24, which leaves a margin
    // one cell wide, while place 1 starts at the sheet's x = 0.
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 24; ++x)
        if (shown.Read(24 * k + x, Top(line) + y) != sheet.Read(24 * (place - 1) + x, band + 28 * row + y))
          return ::testing::AssertionFailure() << "line " << line << " cell " << k << " differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
  }
  // Whether cell k of a line still shows the bare frame.
  ::testing::AssertionResult ShowsFrame(int line, int k) {
    const Bitmap& shown = frmMAIN().Picture4.Image();
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 24; ++x)
        if (shown.Read(24 * k + x, Top(line) + y) != frame.Read(24 * k + x, Top(line) + y))
          return ::testing::AssertionFailure() << "line " << line << " cell " << k << " is drawn at " << x << "," << y;
    return ::testing::AssertionSuccess();
  }
};

TEST_F(Typewriter, EachCharacterIsConvertedAloneSoAVoicedKanaTakesTwoCells) {
  // The string is two half-width characters, a kana and its voiced mark, and no merged glyph is
  // looked up for the pair.
  lines[0] = "ﾎﾞ";
  EXPECT_EQ(Type(), 50u) << "two glyphs, one pause each";
  EXPECT_TRUE(ShowsGlyph(0, 1, kGreen, 3, 5)) << "ホ";
  EXPECT_TRUE(ShowsGlyph(0, 2, kGreen, 3, 22)) << "゛";
  EXPECT_TRUE(ShowsFrame(0, 3));
  EXPECT_EQ(Ticks(), 2);
}

TEST_F(Typewriter, AsciiAndHalfWidthFormsFindTheirFullWidthGlyphs) {
  lines[1] = "Zu#ｰｮｦ9e";
  Type();
  EXPECT_TRUE(ShowsGlyph(1, 1, kGreen, 1, 26)) << "Z";
  EXPECT_TRUE(ShowsGlyph(1, 2, kGreen, 0, 19)) << "u, the up arrow";
  EXPECT_TRUE(ShowsGlyph(1, 3, kGreen, 3, 26)) << "#, the block";
  EXPECT_TRUE(ShowsGlyph(1, 4, kGreen, 0, 16)) << "ー";
  EXPECT_TRUE(ShowsGlyph(1, 5, kGreen, 4, 9)) << "ョ";
  EXPECT_TRUE(ShowsGlyph(1, 6, kGreen, 3, 20)) << "ヲ";
  EXPECT_TRUE(ShowsGlyph(1, 7, kGreen, 0, 11)) << "9";
  EXPECT_TRUE(ShowsGlyph(1, 8, kGreen, 0, 26)) << "e";
}

TEST_F(Typewriter, ColourCodesTakeNoCellAndLastAcrossLineEnds) {
  // The expected glyphs give the codes: & turns to red, / to orange and $ to green.
  lines[0] = "A&";      // the code at the end colours line 1
  lines[1] = "B";
  lines[2] = "/$/";     // codes only: no cell, no tick, no pause
  lines[3] = "C$D";
  lines[4] = "ｱ";
  // Only A, B, C, D and the kana draw something, so five pauses pass whatever the number of codes.
  EXPECT_EQ(Type(), 5 * 25u);
  EXPECT_TRUE(ShowsGlyph(0, 1, kGreen, 1, 1));
  EXPECT_TRUE(ShowsGlyph(1, 1, kRed, 1, 2));
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(ShowsFrame(2, k));
  EXPECT_TRUE(ShowsGlyph(3, 1, kOrange, 1, 3));
  EXPECT_TRUE(ShowsGlyph(3, 2, kGreen, 1, 4)) << "the code took no cell";
  EXPECT_TRUE(ShowsGlyph(4, 1, kGreen, 2, 1));
  EXPECT_EQ(Ticks(), 5);

  // A new call starts green again.
  lines = {};
  // This message ends in red, which would show in the next one if the colour outlived the call.
  lines[0] = "&";
  lines[1] = "A";
  Type();
  lines = {};
  lines[5] = "A";
  Type();
  EXPECT_TRUE(ShowsGlyph(5, 1, kGreen, 1, 1));
  EXPECT_TRUE(ShowsFrame(1, 1)) << "each call starts from the bare frame";
}

TEST_F(Typewriter, ABlankTakesACellWithoutATickAndPausesTwice) {
  lines[6] = "A B";
  lines[7] = "C　D";
  // Each line pauses 25 for its first letter, 50 for the blank and 25 for its second letter, so
  // the half-width and the full-width blank cost the same.
  EXPECT_EQ(Type(), 2 * (25u + 50u + 25u));
  EXPECT_EQ(Ticks(), 4);
  EXPECT_TRUE(ShowsFrame(6, 2));
  EXPECT_TRUE(ShowsGlyph(6, 3, kGreen, 1, 2));
  EXPECT_TRUE(ShowsFrame(7, 2));
  EXPECT_TRUE(ShowsGlyph(7, 3, kGreen, 1, 4));
}

TEST_F(Typewriter, ACharacterNoRowHoldsTakesABlankCellWithTickAndPause) {
  lines[2] = "AxB";
  lines[3] = "漢";
  // Unlike a blank, an unknown character pauses once and ticks: A, x, B and the kanji make four of
  // each.
  EXPECT_EQ(Type(), 4 * 25u);
  EXPECT_EQ(Ticks(), 4);
  EXPECT_TRUE(ShowsFrame(2, 2));
  EXPECT_TRUE(ShowsGlyph(2, 3, kGreen, 1, 2));
  EXPECT_TRUE(ShowsFrame(3, 1));
}

TEST_F(Typewriter, LineTopsAndCellPlaces) {
  // Line n gets n blanks and then a W, which must stand in cell n + 1, so one message checks both
  // the line tops and the cell columns.
  for (int n = 0; n <= 10; ++n) lines[size_t(n)] = std::string(size_t(n), ' ') + "W";
  Type(5);
  for (int n = 0; n <= 10; ++n) {
    EXPECT_TRUE(ShowsGlyph(n, n + 1, kGreen, 1, 23)) << "line " << n;
    EXPECT_TRUE(ShowsFrame(n, n + 2)) << "line " << n;
  }
  // Cell 24 is the panel's last; later cells run over the edge and out, clipped.
  lines = {};
  lines[5] = std::string(26, 'H');
  Type(0);
  EXPECT_TRUE(ShowsGlyph(5, 24, kGreen, 1, 8));
  // Cell 26 starts at x = 24 * 26 = 624, and only its first column can be compared; H is the
  // eighth place of row 1.
  EXPECT_EQ(frmMAIN().Picture4.Image().Read(624, Top(5)), frmMAIN().Picture3.Image().Read(24 * 7, 28))
      << "the 26th cell starts at the window's last column";
}

TEST_F(Typewriter, PromptStandsInCellsSevenToSeventeenOfLineTen) {
  lines[10] = "ZZZZ";
  Type(25, -1);
  EXPECT_EQ(lines[10], "      $ﾎﾞﾀﾝｦ ｵｼﾃｸﾚ") << "the caller's array keeps the prompt";
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(ShowsFrame(10, k)) << k;
  const int row[11] = {3, 3, 2, 3, 3, 0, 2, 2, 2, 2, 3};
  const int place[11] = {5, 22, 16, 21, 20, 1, 5, 12, 19, 8, 17};  // ホ゛タンヲ　オシテクレ
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(ShowsGlyph(10, 7 + i, kGreen, row[i], place[i])) << 7 + i;
  EXPECT_TRUE(ShowsFrame(10, 18));
  // Eleven cells less the blank in the middle; the six leading blanks are silent too.
  EXPECT_EQ(Ticks(), 10);
}

TEST_F(Typewriter, EndsWithTheTickStoppedAndEverythingOnScreen) {
  frmMAIN().Show();
  lines[0] = "&A";
  Type();
  ASSERT_GE(DeviceCalls().size(), 2u);
  EXPECT_EQ(DeviceCalls()[DeviceCalls().size() - 2], kStopTick);
  EXPECT_EQ(DeviceCalls().back(), kRewindTick);
  // SetUp hid the panel, so it was DrawMessage that made it visible.
  EXPECT_TRUE(frmMAIN().Picture4.Visible());
  // A lit dot of the red A, composed on the screen at the window's place.
  const int wid = frmMAIN().WindowId();
  EXPECT_EQ(be.FramePixel(wid, 88 + 24 + 8, 112 + 24), 0xFF0000u);
}

TEST_F(Typewriter, SpaceHeldFromTheStartSkipsAfterTheFirstCharacter) {
  KeyChanged(VK_SPACE, true);
  lines[0] = "ABC";
  lines[3] = "D E";
  int32_t delay = 25;
  const uint32_t start = be.now;
  // Called directly because the caller's delay variable is checked afterwards.
  DrawMessage(lines, 0, delay);
  EXPECT_EQ(be.now - start, 25u) << "only the first character pauses";
  EXPECT_EQ(delay, 0) << "the skip sets the caller's delay to 0";
  EXPECT_EQ(Ticks(), 1);
  EXPECT_TRUE(ShowsGlyph(0, 3, kGreen, 1, 3));
  EXPECT_TRUE(ShowsGlyph(3, 3, kGreen, 1, 5));
  // After the first tick the poll stops it; every later glyph stops and rewinds it.
  const std::vector<DeviceCall> firstCalls(DeviceCalls().begin(), DeviceCalls().begin() + 4);
  // The first stop comes from the poll after A, the second stop and the rewind from drawing B.
  EXPECT_EQ(firstCalls, (std::vector<DeviceCall>{kTick, kStopTick, kStopTick, kRewindTick}));
}

TEST_F(Typewriter, AfterASkipNothingReachesTheScreenUntilTheEnd) {
  frmMAIN().Show();
  const int wid = frmMAIN().WindowId();
  // A lit dot of the top bar of T in cell 5 of line 0, on the screen.
  const int x = 88 + 24 * 5, y = 112 + 24;
  lines[0] = "ABCDT";
  int polls = 0, litWhileTyping = 0;
  // Runs at each poll while the message is typed and samples the screen, so a T shown too early
  // would be counted.
  be.onPoll = [&] {
    ++polls;
    litWhileTyping += be.FramePixel(wid, x, y) == 0x00FF00u;
  };
  // A is polled at 25 and B at 50, so the key due at 30 is first seen after B.
  be.KeyDownAt(be.now + 30, VK_SPACE);  // seen by the poll after B
  Type();
  // The callback refers to this test's local variables, so it has to be removed before they go out
  // of scope.
  be.onPoll = nullptr;
  // Without this, a callback that did not run would let the zero count below pass.
  EXPECT_GE(polls, 5);
  EXPECT_EQ(litWhileTyping, 0) << "no glyph is refreshed once the delay is 0";
  EXPECT_EQ(be.FramePixel(wid, x, y), 0x00FF00u) << "the final refresh shows it";
  EXPECT_EQ(Ticks(), 2);
}

TEST_F(Typewriter, EnterSkipsLikeSpace) {
  KeyChanged(VK_RETURN, true);
  lines[0] = "ABCDEF";
  EXPECT_EQ(Type(), 25u);
  EXPECT_EQ(Ticks(), 1);
}

TEST_F(Typewriter, MSkipsWithoutStoppingTheTickThatPlays) {
  KeyChanged(VK_M, true);
  lines[0] = "A";
  lines[1] = "BC";
  EXPECT_EQ(Type(), 25u);
  ASSERT_GE(DeviceCalls().size(), 2u);
  // With SPACE a stop from the poll would come in between; here the tick is followed directly by
  // B's stop and rewind.
  EXPECT_EQ(DeviceCalls()[0], kTick);
  EXPECT_EQ(DeviceCalls()[1], kStopTick) << "the next glyph stops it, not the poll after A";
  EXPECT_EQ(DeviceCalls()[2], kRewindTick);
}

TEST_F(Typewriter, SpacePressedMidwaySkipsTheRest) {
  lines[0] = "ABCDEFGH";
  be.KeyDownAt(be.now + 60, VK_SPACE);
  // Polled after A (t+25), B (t+50), C (t+75): C's poll sees the key.
  EXPECT_EQ(Type(), 75u);
  EXPECT_EQ(Ticks(), 3);
  // The five letters after C are still drawn, only without tick or pause.
  EXPECT_TRUE(ShowsGlyph(0, 8, kGreen, 1, 8));
}

TEST_F(Typewriter, EscapeQuitsAfterTheCurrentCharacter) {
  KeyChanged(VK_ESCAPE, true);
  lines[0] = "AB";
  int32_t delay = 25;
  EXPECT_THROW(DrawMessage(lines, 0, delay), ProgramExit);
  // The exit comes from the poll after A, when its glyph is already in the panel and B is not yet
  // drawn.
  EXPECT_TRUE(ShowsGlyph(0, 1, kGreen, 1, 1));
  EXPECT_TRUE(ShowsFrame(0, 2));
}

}  // namespace
}  // namespace tarnell
