/*
 * Plays out a failed stage: two explosion frames at the helicopter's place, then the text that
 * M.FailCause selects. Sound 2 and effect 1 start before the frames and stop only when the message
 * screen returns. M.FailCause is read but not cleared here; NewGame resets it.
 */
#include "game/failure.h"

#include "devices/joystick.h"
#include "devices/sound.h"
#include "forms/frm_main.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/system.h"
#include "render/sprites.h"

namespace tarnell {

namespace {

struct FailureText {
  const char* line2;
  const char* line4;
  const char* line6;
};

// Causes 1 to 7; "" leaves the line empty.
constexpr FailureText kFailureTexts[7] = {
    {"     /ﾀｲﾑｵｰﾊﾞｰ ﾀﾞ", "　 ﾓｯﾄｼﾞﾝｿｸﾅ ｺｳﾄﾞｳｦ", "        ﾓﾄﾒﾙ"},
    {"", "  /ﾀﾃﾓﾉﾔ ｼﾞﾒﾝﾆﾊ ｷｦﾂｹﾃｸﾚ", ""},
    {"", "      /ﾊﾝﾆﾝﾉ ﾐｻｲﾙﾊ", " ﾂｲﾋﾞ　ｼﾃｸﾙﾉﾃﾞ　ｷｦﾂｹﾃｸﾚ"},
    {"", "   ｷｭｳｼﾞｮｽﾙ ﾋﾄｼﾞﾁ ｦ", "    ﾂﾌﾞｼﾃ ﾄﾞｰｽﾙﾉﾀﾞ !"},
    {"   /ｲｯﾃｲﾉ ｿｸﾄﾞ ｲｼﾞｮｳﾃﾞ", "  ﾁｬｸﾘｸ ｽﾙﾄ ﾍﾘﾊ ﾀｲﾊ ｽﾙ", "        ｷｦﾂｹﾃｸﾚ"},
    {"", "      /ｶﾐｶｾﾞﾉﾂﾓﾘｶ?", "   &ﾓｯﾄ ｲﾉﾁｦ ﾀｲｾﾂﾆ ｼﾛ"},
    {"", "    /ﾐｻｲﾙｶﾞ ﾎﾞｳﾊﾂｼﾀ!", "    &ﾂﾐｽｷﾞﾅｲﾖｳﾆ ｼﾃｸﾚ"},
};

void FlashFrame(platform::PictureBox& frame) {
  frame.Move(M.HeliX, M.HeliY);
  frame.SetVisible(true);
  // Handles pending paints before the sleep, so that the frame is on screen while it lasts.
  platform::DoEvents();
  platform::Sleep(90);
  frame.SetVisible(false);
}

}  // namespace

MessageLines StageFailedLines(uint8_t cause) {
  MessageLines lines{};
  lines[0] = "      &ﾀｰﾈｰﾙ ｼｯﾊﾟｲ";
  if (cause >= 1 && cause <= 7) {
    // Causes count from 1, entries from 0: cause 5 takes entry 4.
    const FailureText& t = kFailureTexts[cause - 1];
    lines[2] = t.line2;
    lines[4] = t.line4;
    lines[6] = t.line6;
  }
  return lines;
}

void ShowStageFailed() {
  StartEffect(1);
  StopEffect(2);
  // A failed practice ends the practice: a retry plays a normal run.
  M.PracticeMode = kFalse;
  SetSoundPan(2, S.Sprites[0]->Left());
  PlaySound(2, -1, 0);
  // Both go before the first frame, so that the explosion stands alone there.
  S.Sprites[0]->SetVisible(false);
  S.Sprites[7]->SetVisible(false);
  FlashFrame(*S.Sprites[2]);
  FlashFrame(*S.Sprites[3]);
  platform::DoEvents();

  MessageLines lines = StageFailedLines(M.FailCause);
  ShowMessageScreen(lines, 5);
  PlaySound(2, 0, 0);
  StopEffect(1);
}

}  // namespace tarnell
