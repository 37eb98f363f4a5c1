// The input box with a long pasted text, headless, through the real dialog:
// 100,000 characters (ASCII and Japanese) pasted, then a click in the box,
// then one typed character. Each step includes the box's repaint, as the
// pump does it. Target: each at most 5 ms; a figure over that fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "dialog/dialog.h"
#include "forms/frm_dlg.h"
#include "game/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/text.h"
#include "records/records_state.h"

namespace {

using namespace tarnell;
using platform::InputEvent;

constexpr double kLimitMs = 5.0;

// ASCII and Japanese mixed, `count` characters.
std::string LongText(size_t count) {
  const std::vector<std::string> chars = platform::Characters("Tarnell 名前をどうぞ ﾍﾘｺﾌﾟﾀｰ 12345 漢字かなカナ ");
  std::string s;
  for (size_t i = 0; i < count; ++i) s += chars[i % chars.size()];
  return s;
}

// Runs `body` inside an open "INPUT" dialog, then closes it with ESC.
void InsideInputDialog(benchmark::State& state, const std::function<void(FrmDlg&)>& body) {
  platform::HeadlessBackend& be = platform::UseHeadless();
  ResetModMain();
  ResetRecords();
  SetDialogAnswerer(nullptr);
  UnloadFrmDlg();
  bool ran = false;
  be.onPoll = [&] {
    if (ran || !frmDLG().Visible()) return;
    ran = true;
    body(frmDLG());
    be.Push({InputEvent::Kind::KeyDown, platform::VK_ESCAPE, frmDLG().WindowId()});
  };
  ShowDialog("名前を入れてください", "", "INPUT", "KORBO");
  be.onPoll = nullptr;
  if (!ran) state.SkipWithError("the input dialog never showed");
}

// One step as the pump runs it: the events, then the repaint.
void Dispatch(FrmDlg& d, std::initializer_list<InputEvent> events) {
  for (InputEvent e : events) {
    e.window = d.WindowId();
    d.HandleEvent(e);
  }
  d.PaintInvalid();
}

InputEvent Key(InputEvent::Kind kind, int vk, int shift) {
  InputEvent e{kind, vk};
  e.shift = shift;
  return e;
}

void Paste(FrmDlg& d, platform::HeadlessBackend& be, const std::string& text) {
  be.clipboard = text;
  d.txtInput.SetSelStart(0);
  d.txtInput.SetSelLength(d.txtInput.Text().size());
  Dispatch(d, {Key(InputEvent::Kind::KeyDown, 'V', platform::kCtrlMask), Key(InputEvent::Kind::KeyUp, 'V', platform::kCtrlMask)});
}

// Times each pass of the state's loop by `step`, fails when the mean is over
// the limit, and reports the first and the slowest pass too. The count of
// passes is fixed, so the one run that is reported is the one checked.
void TimeSteps(benchmark::State& state, const std::function<bool()>& step) {
  double total = 0, slowest = 0, first = -1;
  int64_t passes = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = step();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    if (!ok) {
      state.SkipWithError("the step did not do what it should");
      break;
    }
    total += s;
    if (first < 0) first = s;
    slowest = std::max(slowest, s);
    ++passes;
  }
  if (passes == 0) return;
  const double meanMs = total / double(passes) * 1000;
  state.counters["first_ms"] = first * 1000;
  state.counters["max_ms"] = slowest * 1000;
  if (meanMs > kLimitMs)
    state.SkipWithError(("over the limit: " + std::to_string(meanMs) + " ms a step, at most 5 ms").c_str());
}

// Runs `body` in an input box that holds `count` pasted characters, the caret at their end.
void WithLongText(benchmark::State& state, size_t count, const std::function<void(FrmDlg&)>& body) {
  InsideInputDialog(state, [&](FrmDlg& d) {
    Paste(d, static_cast<platform::HeadlessBackend&>(platform::TheBackend()), LongText(count));
    if (d.txtInput.SelStart() != count) return state.SkipWithError("the paste did not take");
    body(d);
  });
}

void BM_PasteLongText(benchmark::State& state) {
  const size_t count = size_t(state.range(0));
  const std::string text = LongText(count);
  InsideInputDialog(state, [&](FrmDlg& d) {
    platform::HeadlessBackend& be = static_cast<platform::HeadlessBackend&>(platform::TheBackend());
    TimeSteps(state, [&] {
      Paste(d, be, text);
      return d.txtInput.Text() == text;
    });
  });
}

void BM_ClickInLongText(benchmark::State& state) {
  const size_t count = size_t(state.range(0));
  WithLongText(state, count, [&](FrmDlg& d) {
    const platform::Rect box = d.txtInput.Bounds();
    int n = 0;
    TimeSteps(state, [&] {
      // Clicks along the visible part, so the caret moves every time.
      const int x = box.left + 4 + (n++ % 8) * (box.right - box.left - 8) / 8;
      const size_t before = d.txtInput.SelStart();
      InputEvent down{InputEvent::Kind::MouseDown, 0, 0, x, (box.top + box.bottom) / 2};
      down.button = 1;
      InputEvent up = down;
      up.kind = InputEvent::Kind::MouseUp;
      Dispatch(d, {down, up});
      return d.txtInput.SelStart() != before && d.txtInput.SelStart() + 100 > count;
    });
  });
}

void BM_TypeIntoLongText(benchmark::State& state) {
  const size_t count = size_t(state.range(0));
  WithLongText(state, count, [&](FrmDlg& d) {
    int n = 0;
    TimeSteps(state, [&] {
      const size_t before = d.txtInput.Text().size();
      InputEvent typed{InputEvent::Kind::TextInput};
      typed.text = n++ % 2 ? "a" : "名";
      Dispatch(d, {typed});
      return d.txtInput.Text().size() > before;
    });
  });
}

BENCHMARK(BM_PasteLongText)->Arg(100000)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickInLongText)->Arg(100000)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeIntoLongText)->Arg(100000)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
