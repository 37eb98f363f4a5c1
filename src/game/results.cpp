/*
 * Builds the texts that close a stage or a run from the stored stage times and best times, then
 * types them in the centred message window and waits for the player. The stage, practice and
 * all-clear screens build their lines first and hand them to ShowMessageScreen, so the wording
 * stays apart from the display. The builders only read the shared state in M and R.
 */
#include "game/results.h"

#include "devices/joystick.h"
#include "forms/frm_main.h"
#include "game/flight_input.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "records/best_times.h"
#include "records/records_state.h"

namespace tarnell {

using platform::TimeText;

namespace {

struct Rating {
  const char* line2;
  const char* line4;
};

// In every row second is the lower limit, so a time that meets it meets first too;
// StageClearedLines relies on this.
struct Thresholds {
  int32_t first;
  const char* firstText;
  int32_t second;
  const char* secondText;
};

// Per stage 1 to 8: a time at or under a threshold earns its text instead of the rating.
constexpr Thresholds kThresholds[8] = {
    {2500, "     ﾀﾀﾞﾓﾉﾃﾞﾊ ﾅｲﾅ !", 2000, "       ｶ.ｶﾐﾜｻﾞﾀﾞ !"},
    {2500, "     ｼｮｳｼﾞｷ ｵﾄﾞﾛｲﾀ !", 2000, "   ｿﾝﾅ ﾀｲﾑｶﾞ ﾃﾞﾙﾉｶ ?!"},
    {5300, " ﾄﾞｳｽﾚﾊﾞ ｿﾉﾀｲﾑｶﾞ ﾃﾞﾙﾉﾀﾞ", 4300, "          ﾏｲｯﾀ !"},
    {5000, "     ﾓｼｶｽﾙﾄ ﾌﾟﾛ ﾅﾉｶ ?", 4000, "       ｷﾐﾊ ｶﾐ ﾅﾉｶ ?"},
    {5000, "       ｼ. ｼﾝｼﾞﾗﾚﾝ !", 4000, "    ｵﾚﾆ ﾃｸﾆｯｸｦ ｵｼｴﾃｸﾚ !"},
    {12000, "    ｿﾝﾅ ｺﾄｶﾞ ﾃﾞｷﾙ ﾉｶ ?", 11000, "       ｷﾐﾊ ﾅﾆﾓﾉﾀﾞ ?!"},
    {16000, "         ｵｿﾙﾍﾞｼ", 14000, "       ﾓﾊﾔ ﾃﾞﾝｾﾂﾀﾞ"},
    {5000, "          ! ! !", 4000, "  ﾓﾊﾔ ﾀﾞﾚﾓ ｺｴﾗﾚﾅｲ ﾀﾞﾛｳ"},
};

// Tests the stage's three table entries from b on, and the first match wins. A time of 60000 that
// still equals the third entry gets the third text; the slow text is left for times that match
// none.
Rating RateTime(int32_t t, int b) {
  if (t <= R.BestTimes[size_t(b)]) return {"        ｽﾊﾞﾗｼｲ !!", "  ﾀﾞﾚﾓｶﾞ ﾐﾄﾒﾙ ｳﾃﾞﾏｴﾀﾞ"};
  if (t <= R.BestTimes[size_t(b + 1)]) return {"     ﾅｶﾅｶ ﾔﾙﾃﾞﾊﾅｲｶ !", "ﾂｷﾞﾊ ﾓｯﾄ ｺｳﾀｲﾑｦ ﾈﾗｯﾃﾐﾃｸﾚ"};
  if (t <= R.BestTimes[size_t(b + 2)]) return {"     ﾌﾞﾅﾝﾅ ﾀｲﾑ ﾀﾞﾅ", " ｷﾐﾅﾗ ｲｲﾀｲﾑｶﾞ ﾀﾞｾﾙ ﾊｽﾞﾀﾞ"};
  if (t >= 50000) return {"    ｼﾞｶﾝｶﾞ　ｶｶﾘｽｷﾞﾀﾞ", "   ﾓｯﾄ ｽﾊﾞﾔｲ　ｺｳﾄﾞｳｦ !"};
  return {"      ｺﾞｸﾛｳﾃﾞｱｯﾀ", "  ｷﾐﾉ ﾃﾞｰﾀﾊ　ｲｶﾉ　ﾄｵﾘﾀﾞ   "};
}

}  // namespace

MessageLines StageClearedLines() {
  const int32_t s = M.CurrentStage;
  const int32_t t = M.StageTimes[size_t(s)];
  // Each stage has three consecutive entries: stage 4 uses 9 to 11. CurrentStage must be 1 to 8
  // for this index and for s - 1 below.
  const int b = 3 * s - 3;
  // Line 1 only sets the colour of the rating lines below it.
  MessageLines lines{"      $ﾀｰﾈｰﾙ ｾｲｺｳ     ", "/"};
  const Rating r = RateTime(t, b);
  lines[2] = r.line2;
  lines[4] = r.line4;
  const Thresholds& th = kThresholds[s - 1];
  if (t <= th.first) {
    lines[2] = th.firstText;
    lines[4] = "";
  }
  // Tested even after the first limit matched: in stage 1 a time of 1900 passes both and this text
  // replaces the first, while 2300 keeps the first.
  if (t <= th.second) {
    lines[2] = th.secondText;
    lines[4] = "";
  }
  lines[6] = "    &BEST   : " + TimeText(R.BestTimes[size_t(b)], false);
  lines[8] = "   &ｲﾏﾉﾀｲﾑ  : " + TimeText(t, false);
  return lines;
}

MessageLines PracticeResultLines() {
  const int32_t s = M.CurrentStage;
  MessageLines lines{};
  lines[0] = "$     ﾀｰﾈｰﾙ ｾﾝﾀｸ";
  lines[3] = "  /BEST   : " + TimeText(R.BestTimes[size_t(3 * s - 3)], false);
  lines[5] = " /ｲﾏﾉﾀｲﾑ  : " + TimeText(M.StageTimes[size_t(s)], false);
  return lines;
}

MessageLines AllClearLines() {
  MessageLines lines{};
  lines[0] = "$         ｼﾞｶﾝ";
  // Stage k goes on line k, odd stages with & and even ones with /, so neighbouring rows differ in
  // colour.
  for (int k = 1; k <= 8; ++k)
    lines[size_t(k)] = std::string("  ") + (k % 2 == 1 ? "&" : "/") + "TARNELL " + std::to_string(k) + " : " +
                       TimeText(M.StageTimes[size_t(k)], false);
  lines[9] = "  &TOTALTIME : " + TimeText(M.TotalTime, false);
  return lines;
}

void CentreMessageWindow() {
  FrmMain& f = frmMAIN();
  f.Picture4.Move(platform::RoundHalfEven(f.picP.Width() / 2.0 - f.Picture4.Width() / 2.0),
                  platform::RoundHalfEven(f.picP.Height() / 2.0 - f.Picture4.Height() / 2.0));
}

void ShowMessageScreen(MessageLines& lines, int32_t delayPerChar) {
  CentreMessageWindow();
  platform::DoEvents();
  int32_t delay = delayPerChar;
  DrawMessage(lines, kTrue, delay);
  int32_t forever = -1;
  WaitConfirm(forever);
}

void ShowStageCleared() {
  StopEffect(2);
  MessageLines lines = StageClearedLines();
  ShowMessageScreen(lines, 25);
}

void ShowPracticeResult() {
  MessageLines lines = PracticeResultLines();
  ShowMessageScreen(lines, 25);
}

void ShowAllClearTimes() {
  StopEffect(0);
  StopEffect(1);
  StopEffect(2);
  MessageLines lines = AllClearLines();
  ShowMessageScreen(lines, 5);
  frmMAIN().Picture4.SetVisible(false);
  // Reached only after the player has confirmed the times; a practice total stays out of the
  // table.
  if (M.PracticeMode == 0) RecordBestTime(M.TotalTime, kTrue);
  AllClearEpilogue();
}

// Nothing follows the summary; the new game starts at once.
void AllClearEpilogue() {}

}  // namespace tarnell
