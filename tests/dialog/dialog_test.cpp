// The dialog driven through its real window on the headless backend: a
// scripted player presses keys, types, clicks and moves the stick while
// ShowDialog waits.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>

#include "devices/joystick.h"
#include "dialog/dialog.h"
#include "forms/frm_dlg.h"
#include "game/state.h"
#include "platform/fonts.h"
#include "platform/input.h"
#include "platform/text.h"
#include "support/game_session.h"
#include "support/stick.h"

namespace tarnell {
namespace {

using namespace platform;

// The frame a window system puts around the dialog: 3-pixel sides, a 22-pixel title bar.
constexpr int kTop = 25, kSide = 3, kBottom = 3;

class Dialog : public ::testing::Test {
 public:
  Dialog() : be(testing::FreshRun()) {}
  // A fresh run on a screen of other twips per pixel than 15.
  explicit Dialog(ScreenInfo screen) : be((testing::FreshRun(), UseHeadless(screen))) {}

  HeadlessBackend& be;

  void SetUp() override {
    SetDialogAnswerer(nullptr);
    be.borderTop = kTop;
    be.borderLeft = be.borderRight = kSide;
    be.borderBottom = kBottom;
    be.onPoll = [this] {
      if (++polls_ > 200000) throw std::runtime_error("the dialog never ended");
      // Every other poll at most, so that what a step sent is dispatched
      // before the next step looks.
      if (!frmDLG().Visible() || steps_.empty() || ranLast_) {
        ranLast_ = false;
        return;
      }
      ranLast_ = true;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
    };
  }
  void TearDown() override {
    be.onStickRead = nullptr;
    be.onPoll = nullptr;
  }

  // Each step runs at one poll while the dialog shows.
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Key(int vk, int shift = 0) {
    Then([this, vk, shift] {
      InputEvent e{InputEvent::Kind::KeyDown, vk};
      e.window = frmDLG().WindowId();
      e.shift = shift;
      be.Push(e);
      e.kind = InputEvent::Kind::KeyUp;
      be.Push(e);
    });
  }
  void Type(const std::string& text) {
    for (const std::string& ch : Characters(text))
      Then([this, ch] {
        InputEvent e{InputEvent::Kind::TextInput};
        e.window = frmDLG().WindowId();
        e.text = ch;
        be.Push(e);
      });
  }
  void Click(const DialogControl& c) {
    Then([this, &c] { be.ClickAt(frmDLG().WindowId(), c.Left() + c.Width() / 2, c.Top() + c.Height() / 2); });
  }
  void CloseBox() {
    Then([this] { be.Push({InputEvent::Kind::Close, 0, frmDLG().WindowId()}); });
  }
  bool StepsLeft() const { return !steps_.empty(); }

  FrmDlg& d() { return frmDLG(); }

 private:
  std::deque<std::function<void()>> steps_;
  int polls_ = 0;
  bool ranLast_ = false;
};

// ---- layout -------------------------------------------------------------------

struct LayoutCase {
  const char* text;
  const char* kind;
  int w, h, outerW, outerH;
};

TEST_F(Dialog, LaysItselfOutToTheMessage) {
  const LayoutCase cases[] = {
      {"", "Y", 40, 32, 120, 123},
      {"", "", 40, 32, 120, 123},
      {"", "YN", 100, 32, 180, 123},
      {"", "INPUT", 100, 32, 180, 148},
      {"　もう一度　？", "YN", 100, 32, 180, 123},
      {"名前が長すぎる", "Y", 84, 32, 164, 123},
      // Full-width blanks and marks count two bytes as well.
      {"　もう一度　？", "Y", 84, 32, 164, 123},
      // Three lines; half-width katakana and ASCII count one byte each.
      {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂ;b;c", "Y", 108, 36, 188, 127},
      // Twenty-one bytes at 6 pixels a byte: 126 pixels.
      {";abcdefghijklmnopqrstu;;", "YN", 126, 48, 206, 139},
      // A character with no CP932 form counts as the one "?" written in its
      // place: 6 + 1 + 3 bytes, 60 pixels.
      {"価格は€100;😀", "Y", 60, 32, 140, 123},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.kind);
    Key(VK_ESCAPE);
    ShowDialog(c.text, "", c.kind, "?");
    EXPECT_EQ(d().txtMsg.Width(), c.w);
    EXPECT_EQ(d().txtMsg.Height(), c.h);
    EXPECT_EQ(d().OuterWidth(), c.outerW);
    EXPECT_EQ(d().OuterHeight(), c.outerH);
    // The client area is what the frame leaves.
    EXPECT_EQ(be.Spec(d().WindowId()).width, c.outerW - 2 * kSide);
    EXPECT_EQ(be.Spec(d().WindowId()).height, c.outerH - kTop - kBottom);
    const char* captions[3] = {"はい(&Y)", "取消(&N)", "はい(&Y)"};
    for (int i = 0; i < 3; ++i) {
      if (!d().cmd(i).Visible()) continue;
      EXPECT_EQ(d().cmd(i).caption, captions[i]) << "cmd(" << i << ")";
    }
  }
}

// At 20 twips per pixel across and 16 down, the first call measures with the
// designed 9 points (4.5 pixels a byte, 11.25 a line) and sets 9.6 points
// (4.8 a byte, 12 a line) for the calls after it; a new window after the close
// box starts at 9 points again. Ten lines, the widest of 25 bytes, give halves.
class DialogOnAnotherScreen : public Dialog {
 public:
  DialogOnAnotherScreen() : Dialog(ScreenInfo{1024, 768, 20, 16}) {}
};

TEST_F(DialogOnAnotherScreen, MeasuresInItsTwipsWithTheFontSizeOfTheCallBefore) {
  const std::string text = "名前が長すぎるｺﾙﾎﾞabcdefg;2;3;4;5;6;7;8;9;10";
  struct Call {
    bool closeBox;
    int w, h;
  };
  // At 9 points both measures come to 112.5, which rounds to the even 112.
  const Call calls[] = {{false, 112, 112}, {true, 120, 120}, {false, 112, 112}, {false, 120, 120}};
  for (const Call& c : calls) {
    SCOPED_TRACE(std::to_string(c.w) + (c.closeBox ? " then the close box" : ""));
    if (c.closeBox)
      CloseBox();
    else
      Key(VK_ESCAPE);
    ShowDialog(text, "", "Y", "!");
    EXPECT_EQ(d().txtMsg.Width(), c.w);
    EXPECT_EQ(d().txtMsg.Height(), c.h);
    EXPECT_EQ(d().OuterWidth(), c.w + 80);
    EXPECT_EQ(d().txtMsg.FontPixels(), 12);
    EXPECT_EQ(d().txtInput.FontPixels(), 14);
  }
}

TEST_F(Dialog, PlacesPanelBoxesAndButtons) {
  Key(VK_ESCAPE);
  ShowDialog("　もう一度　？", "", "YN", "?");
  const int cw = 180 - 2 * kSide;  // 174
  EXPECT_EQ(d().cmd(0).Top(), 67);
  EXPECT_EQ(d().cmd(1).Top(), 67);
  EXPECT_EQ(d().cmd(0).Left(), cw / 2 - 82);
  EXPECT_EQ(d().cmd(1).Left(), cw / 2 + 2);
  EXPECT_EQ(d().cmd(0).Width(), 80);
  EXPECT_EQ(d().cmd(0).Height(), 25);
  EXPECT_TRUE(d().cmd(0).Visible());
  EXPECT_TRUE(d().cmd(1).Visible());
  EXPECT_FALSE(d().cmd(2).Visible());
  EXPECT_FALSE(d().txtInput.Visible());
  EXPECT_EQ(d().shp(0).Bounds(), (Rect{8, 8, 8 + 164, 8 + 48}));
  EXPECT_EQ(d().txtMsg.Bounds(), (Rect{56, 16, 156, 48}));
  EXPECT_EQ(d().DefaultButton(), &d().cmd(0));

  Key(VK_ESCAPE);
  ShowDialog("x", "", "INPUT", "KORBO");
  EXPECT_EQ(d().shp(1).Bounds(), (Rect{8, 59, 8 + 164, 59 + 33}));
  EXPECT_EQ(d().txtInput.Bounds(), (Rect{12, 62, 12 + 154, 62 + 25}));
  EXPECT_EQ(d().cmd(0).Top(), 92);
  EXPECT_EQ(d().DefaultButton(), &d().cmd(0));
  EXPECT_EQ(d().txtInput.FontPixels(), 14);
  EXPECT_EQ(d().txtMsg.FontPixels(), 12);

  Key(VK_ESCAPE);
  ShowDialog("x", "", "Y", "!");
  EXPECT_EQ(d().cmd(2).Left(), cw / 2 - 40 - (180 - 120) / 2);
  EXPECT_EQ(d().DefaultButton(), &d().cmd(2));
}

TEST_F(Dialog, SplitsAtMostFiftyLines) {
  std::string text;
  for (int i = 1; i <= 52; ++i) text += (i > 1 ? ";" : "") + std::to_string(i);
  Key(VK_ESCAPE);
  ShowDialog(text, "", "Y", "!");
  std::vector<std::string> lines;
  const std::string& t = d().txtMsg.Text();
  for (size_t from = 0;;) {
    const size_t at = t.find("\r\n", from);
    lines.push_back(t.substr(from, at - from));
    if (at == std::string::npos) break;
    from = at + 2;
  }
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[48], "49");
  EXPECT_EQ(lines[49], "505152");
  EXPECT_EQ(d().txtMsg.Height(), 600);

  // A last ";" gives an empty last line below the limit; at the limit it adds none.
  struct CapCase {
    int parts;
    const char* last;
  };
  for (const CapCase& c : {CapCase{49, ""}, CapCase{50, "50"}}) {
    SCOPED_TRACE(c.parts);
    text.clear();
    for (int i = 1; i <= c.parts; ++i) text += std::to_string(i) + ";";
    Key(VK_ESCAPE);
    ShowDialog(text, "", "Y", "!");
    const std::string& all = d().txtMsg.Text();
    EXPECT_EQ(all.substr(all.rfind('\n') + 1), c.last);
    EXPECT_EQ(d().txtMsg.Height(), 600);
  }

  // A leading ";" gives an empty first line that counts.
  Key(VK_ESCAPE);
  ShowDialog(";ab", "", "Y", "F");
  EXPECT_EQ(d().txtMsg.Text(), "\r\nab");
}

TEST_F(Dialog, CodesPickIconTitleAndWindowIcon) {
  struct CodeCase {
    const char* code;
    int icon;
    const char* title;
  };
  const CodeCase cases[] = {{"?", 0, "質問"}, {"!", 1, "注意"}, {"H", 2, "ヘルプ"}, {"F", 3, "Korbo Tech"}};
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    Key(VK_ESCAPE);
    ShowDialog("x", "", "Y", c.code);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d().imgIcon(i).Visible(), i == c.icon);
    EXPECT_EQ(d().imgIcon(c.icon).Bounds(), (Rect{16, 16, 48, 48}));
    EXPECT_EQ(be.Spec(d().WindowId()).caption, c.title);
    ASSERT_NE(be.WindowIcon(d().WindowId()), nullptr);
    EXPECT_EQ(be.WindowIcon(d().WindowId())->px, d().imgIcon(c.icon).Picture().px);
  }
  // An unknown code: no icon, an empty default title, the window's icon kept.
  Key(VK_ESCAPE);
  ShowDialog("x", "", "Y", "KORBO");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(d().imgIcon(i).Visible());
  EXPECT_EQ(be.Spec(d().WindowId()).caption, "");
  EXPECT_EQ(be.WindowIcon(d().WindowId())->px, d().imgIcon(3).Picture().px);
  Key(VK_ESCAPE);
  ShowDialog("x", "エントリー", "INPUT", "KORBO");
  EXPECT_EQ(be.Spec(d().WindowId()).caption, "エントリー");
}

// ---- the window ------------------------------------------------------------------

TEST_F(Dialog, IsATitledTopmostWindowCentredOnceAndNeverMoved) {
  Key(VK_ESCAPE);
  ShowDialog("a", "", "Y", "?");
  const int id = d().WindowId();
  const WindowSpec first = be.Spec(id);
  EXPECT_FALSE(first.borderless);
  EXPECT_FALSE(first.inTaskbar);
  EXPECT_TRUE(first.alwaysOnTop);
  EXPECT_TRUE(first.centred);
  EXPECT_GE(be.Raises(id), 1) << "activation keeps it above the main window";

  Key(VK_ESCAPE);
  ShowDialog("a much longer line than before;and;more;lines", "", "INPUT", "?");
  EXPECT_EQ(d().WindowId(), id) << "one window for every call";
  EXPECT_EQ(be.Spec(id).x, first.x);
  EXPECT_EQ(be.Spec(id).y, first.y);
  EXPECT_GT(be.Spec(id).width, first.width);
  EXPECT_FALSE(be.WindowShown(id)) << "answered, the window is hidden until the next call";
}

TEST_F(Dialog, TheCloseBoxAnswersEmptyAndTheNextCallMakesTheWindowAnew) {
  for (const char* kind : {"Y", "YN", "INPUT"}) {
    SCOPED_TRACE(kind);
    CloseBox();
    EXPECT_EQ(ShowDialog("a", "", kind, "?"), "");
    EXPECT_TRUE(be.WindowDestroyed(be.WindowCount() - 1));
  }
  EXPECT_EQ(be.WindowCount(), 3) << "each call after a close makes its own window";
  Key(VK_ESCAPE);
  EXPECT_EQ(ShowDialog("a", "", "Y", "?"), "1");
  EXPECT_EQ(be.WindowCount(), 4);
  EXPECT_TRUE(be.Spec(d().WindowId()).centred);

  // The new window is the designed one: an unknown code and kind leave it the
  // question icon and cmd(2) as the default, whatever the closed window had.
  CloseBox();
  ShowDialog("a", "", "YN", "F");
  Key(VK_ESCAPE);
  EXPECT_EQ(ShowDialog("a", "", "OTHER", "KORBO"), "1");
  ASSERT_NE(be.WindowIcon(d().WindowId()), nullptr);
  EXPECT_EQ(be.WindowIcon(d().WindowId())->px, d().imgIcon(0).Picture().px);
  EXPECT_EQ(d().DefaultButton(), &d().cmd(2));
}

TEST_F(Dialog, ShowsTheMessageInItsTextColour) {
  Then([this] {
    DoEvents();
    const Rect box = d().txtMsg.Bounds();
    int green = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        const uint32_t p = be.FramePixel(d().WindowId(), x, y);
        green += ((p >> 8) & 0xFF) > 120 && (p >> 16) < 40 && (p & 0xFF) < 40;
      }
    EXPECT_GT(green, 40) << "the Japanese text is drawn in green";
    // Beside the message, the panel is black.
    EXPECT_EQ(be.FramePixel(d().WindowId(), d().shp(0).Left() + 30, d().shp(0).Top() + 40), 0u);
  });
  Key(VK_ESCAPE);
  ShowDialog("名前が長すぎる", "", "Y", "!");
  EXPECT_FALSE(StepsLeft());
}

TEST_F(Dialog, ShowsTheCrosshairOverItsBackground) {
  Then([this] {
    InputEvent move{InputEvent::Kind::MouseMove, 0, d().WindowId(), 30, 50};
    be.Push(move);
  });
  Then([this] {
    EXPECT_EQ(be.CurrentCursor(d().WindowId()), &d().crosshairCursor);
    InputEvent move{InputEvent::Kind::MouseMove, 0, d().WindowId(), d().txtInput.Left() + 5, d().txtInput.Top() + 5};
    be.Push(move);
  });
  Then([this] { EXPECT_EQ(be.CurrentCursor(d().WindowId()), nullptr) << "the input box keeps the system's pointer"; });
  Key(VK_ESCAPE);
  ShowDialog("x", "", "INPUT", "?");
  EXPECT_FALSE(StepsLeft());
}

// ---- answers -----------------------------------------------------------------------

TEST_F(Dialog, AnswersByKeyAndClick) {
  struct AnswerCase {
    const char* kind;
    const char* code;
    std::function<void(Dialog&)> act;
    const char* answer;
  };
  const AnswerCase cases[] = {
      {"Y", "!", [](Dialog& t) { t.Key(VK_ESCAPE); }, "1"},
      {"YN", "?", [](Dialog& t) { t.Key(VK_ESCAPE); }, "1"},
      {"INPUT", "KORBO", [](Dialog& t) { t.Key(VK_ESCAPE); }, "KORBO"},
      {"Y", "!", [](Dialog& t) { t.Key(VK_RETURN); }, "1"},
      {"YN", "?", [](Dialog& t) { t.Key(VK_RETURN); }, "1"},
      {"YN", "?", [](Dialog& t) { t.Key('N', kAltMask); }, ""},
      {"YN", "?", [](Dialog& t) { t.Key('Y', kAltMask); }, "1"},
      {"INPUT", "?", [](Dialog& t) { t.Key('N', kAltMask); }, ""},
      {"YN", "?", [](Dialog& t) { t.Click(t.d().cmd(1)); }, ""},
      {"INPUT", "?", [](Dialog& t) { t.Click(t.d().cmd(0)); }, "?"},
      {"Y", "F", [](Dialog& t) { t.Click(t.d().cmd(2)); }, "1"},
      {"", "F", [](Dialog& t) { t.Click(t.d().cmd(2)); }, "1"},
      {"", "H", [](Dialog& t) { t.Key(VK_RETURN); }, "1"},
      // TAB from the input box: txtMsg (cmd(2) is hidden), cmd(0), cmd(1).
      {"INPUT", "ab", [](Dialog& t) { t.Key(VK_TAB); t.Key(VK_TAB); t.Key(VK_TAB); t.Key(VK_SPACE); }, ""},
      {"INPUT", "ab", [](Dialog& t) { t.Key(VK_TAB); t.Key(VK_RETURN); }, "ab"},
      // A kind without buttons ends only by ESC or the close box.
      {"OTHER", "?", [](Dialog& t) { t.Key(VK_RETURN); t.Key('Y', kAltMask); t.Key(VK_ESCAPE); }, "1"},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.code + " -> " + c.answer);
    c.act(*this);
    EXPECT_EQ(ShowDialog("x", "", c.kind, c.code), c.answer);
    EXPECT_FALSE(StepsLeft());
  }
}

TEST_F(Dialog, InputBoxAnswersItsTrimmedText) {
  struct InputCase {
    const char* start;
    std::function<void(Dialog&)> act;
    const char* answer;
  };
  const InputCase cases[] = {
      // The whole starting text is selected: the first character replaces it.
      {"KORBO", [](Dialog& t) { t.Type("ACE"); t.Key(VK_RETURN); }, "ACE"},
      {"KORBO", [](Dialog& t) { t.Key(VK_DELETE); t.Key(VK_RETURN); }, "1"},
      {"KORBO", [](Dialog& t) { t.Type("   "); t.Key(VK_RETURN); }, ""},
      {"KORBO", [](Dialog& t) { t.Type(" ab "); t.Key(VK_RETURN); }, "ab"},
      {"KORBO", [](Dialog& t) { t.Type("a#b-c"); t.Key(VK_ESCAPE); }, "abc"},
      {"KORBO", [](Dialog& t) { t.Type("12:30"); t.Key(VK_ESCAPE); }, "1230"},
      {"", [](Dialog& t) { t.Type("\"#$%&'*+,-/:;<=>?\\"); t.Key(VK_ESCAPE); }, "1"},
      {"", [](Dialog& t) { t.Type("!().[]^_{}~@`|ｺﾙﾎﾞ名"); t.Key(VK_ESCAPE); }, "!().[]^_{}~@`|ｺﾙﾎﾞ名"},
      // Editing keys.
      {"KORBO", [](Dialog& t) { t.Key(VK_END); t.Key(VK_BACK); t.Key(VK_HOME); t.Key(VK_DELETE);
                                t.Key(VK_RIGHT); t.Type("z"); t.Key(VK_RETURN); }, "OzRB"},
      {"KORBO", [](Dialog& t) { t.Key(VK_HOME); t.Key(VK_RIGHT); t.Key(VK_END, kShiftMask); t.Type("X");
                                t.Key(VK_LEFT); t.Key(VK_LEFT, kShiftMask); t.Key(VK_BACK); t.Key(VK_RETURN); }, "X"},
      {"KORBO", [](Dialog& t) { t.Key(VK_LEFT); t.Type("-1"); t.Key(VK_RETURN); }, "1KORBO"},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.answer);
    c.act(*this);
    EXPECT_EQ(ShowDialog("name", "", "INPUT", c.start), c.answer);
    EXPECT_FALSE(StepsLeft());
  }
}

TEST_F(Dialog, AnInputMethodsUnfinishedTextShowsUntilItIsTyped) {
  std::vector<uint32_t> before;
  auto boxPixels = [this] {
    std::vector<uint32_t> px;
    const Rect b = d().txtInput.Bounds();
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) px.push_back(be.FramePixel(d().WindowId(), x, y));
    return px;
  };
  Key(VK_END);
  Then([&] { before = boxPixels(); });
  Then([this] {
    InputEvent e{InputEvent::Kind::TextEditing, 0, d().WindowId()};
    e.text = "なまえ";
    be.Push(e);
  });
  Then([&] {
    EXPECT_EQ(d().txtInput.Composition(), "なまえ");
    EXPECT_EQ(d().txtInput.Text(), "KORBO") << "unfinished text is not in the box yet";
    EXPECT_NE(boxPixels(), before) << "but it shows";
  });
  Type("名前");
  Then([this] { EXPECT_EQ(d().txtInput.Composition(), ""); });
  Key(VK_RETURN);
  EXPECT_EQ(ShowDialog("x", "", "INPUT", "KORBO"), "KORBO名前");
  EXPECT_FALSE(StepsLeft());
}

TEST_F(Dialog, PasteSkipsTheFilterAndTakesOneLine) {
  be.clipboard = "a#b\nsecond";
  Key('V', kCtrlMask);
  Key(VK_RETURN);
  EXPECT_EQ(ShowDialog("x", "", "INPUT", "KORBO"), "a#b");
  be.clipboard = "+";
  Key(VK_END);
  Key(VK_INSERT, kShiftMask);
  Key(VK_RETURN);
  EXPECT_EQ(ShowDialog("x", "", "INPUT", "KORBO"), "KORBO+");
}

TEST_F(Dialog, BytesFromOutsideAnswerValidUtf8) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  // A paste: a truncated kanji, an overlong slash, a surrogate, a stray byte.
  be.clipboard = "ab\xE5\x90\xC0\xAF名\xED\xA0\x80\x80";
  Key('V', kCtrlMask);
  Key(VK_RETURN);
  EXPECT_EQ(ShowDialog("x", "", "INPUT", "KORBO"), "ab" + r + r + r + "名" + r + r + r + r);
  // Text from the input method, unfinished and typed.
  Key(VK_END);
  Then([this] {
    InputEvent e{InputEvent::Kind::TextEditing, 0, d().WindowId()};
    e.text = "な\xE3\x81";
    be.Push(e);
  });
  Then([this, r] { EXPECT_EQ(d().txtInput.Composition(), "な" + r); });
  Type("\xFF");
  Key(VK_RETURN);
  EXPECT_EQ(ShowDialog("x", "", "INPUT", "KORBO"), "KORBO" + r);
  // The box's starting text.
  Key(VK_RETURN);
  EXPECT_EQ(ShowDialog("x", "", "INPUT", "KO\xF8RBO"), "KO" + r + "RBO");
  EXPECT_FALSE(StepsLeft());
}

// The input box's pixels as SDL_ttf draws the text as one line, with its
// caret after it: what the box showed before it drew character by character.
std::vector<uint32_t> OneLinePicture(const TextBox& box, const std::string& text, bool selected) {
  Font& font = GetFont(box.face, box.FontPixels());
  Bitmap b(box.Width(), box.Height(), ToPixel(box.backColor));
  const int y = (box.Height() - FontHeight(font)) / 2, w = TextWidth(font, text);
  const int h = std::max(box.FontPixels(), FontHeight(font));
  COLORREF color = box.foreColor;
  if (selected) {
    for (int yy = y; yy < y + h; ++yy)
      for (int x = 2; x < 2 + w; ++x) b.px[size_t(yy) * size_t(b.width) + size_t(x)] = 0x000080;
    color = RGB(255, 255, 255);
  }
  DrawText(b, 2, y, text, color, font, {0, 0, b.width, b.height});
  for (int yy = y; yy < y + h; ++yy) b.px[size_t(yy) * size_t(b.width) + size_t(2 + w)] = ToPixel(box.foreColor);
  return b.px;
}

char32_t CodeOf(const std::string& character) {
  size_t at = 0;
  return NextCharacter(character, at);
}

std::vector<uint32_t> BoxPixels(HeadlessBackend& be, const FrmDlg& d) {
  std::vector<uint32_t> px;
  const Rect b = d.txtInput.Bounds();
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x) px.push_back(be.FramePixel(d.WindowId(), x, y));
  return px;
}

TEST_F(Dialog, AShortTextLooksAsOneLineOfTheFont) {
  // Without pairs that the face kerns, one line and character by character agree.
  const std::string text = "KORBO 名前 123";
  Then([&] { EXPECT_EQ(BoxPixels(be, d()), OneLinePicture(d().txtInput, text, true)) << "selected as it starts"; });
  Key(VK_END);
  Then([&] { EXPECT_EQ(BoxPixels(be, d()), OneLinePicture(d().txtInput, text, false)) << "the caret at its end"; });
  Key(VK_RETURN);
  EXPECT_EQ(ShowDialog("x", "", "INPUT", text), text);
  EXPECT_FALSE(StepsLeft());
}

TEST_F(Dialog, AClickInALongScrolledTextPutsTheCaretBetweenTheCharactersItHits) {
  const std::string part = "名前をどうぞ abc123 ";
  const size_t partChars = CharacterCount(part), parts = 400, count = partChars * parts;
  std::string text;
  for (size_t i = 0; i < parts; ++i) text += part;
  be.clipboard = text;
  Key('V', kCtrlMask);
  // The caret at the end stands 2 pixels in from the box's right edge; the
  // last three parts, drawn as one line, end there too.
  int caretX = 0, textY = 0, textH = 0;
  std::vector<int> advances;  // of the last characters, last first
  // The box as it shows the end of the text, drawn as one line, and the caret.
  auto EndPicture = [&](const std::string& tail) {
    const TextBox& box = d().txtInput;
    Font& font = GetFont(box.face, box.FontPixels());
    Bitmap b(box.Width(), box.Height(), ToPixel(box.backColor));
    DrawText(b, caretX - TextWidth(font, tail), textY, tail, box.foreColor, font, {0, 0, b.width, b.height});
    for (int y = textY; y < textY + textH; ++y) b.px[size_t(y) * size_t(b.width) + size_t(caretX)] = ToPixel(box.foreColor);
    return b.px;
  };
  Then([&] {
    const TextBox& box = d().txtInput;
    ASSERT_EQ(box.SelStart(), count);
    Font& font = GetFont(box.face, box.FontPixels());
    caretX = box.Width() - 2;
    textY = (box.Height() - FontHeight(font)) / 2;
    textH = std::max(box.FontPixels(), FontHeight(font));
    const std::vector<std::string> chars = Characters(part);
    for (size_t i = 0; i < 3 * partChars; ++i) advances.push_back(CharAdvance(font, CodeOf(chars[partChars - 1 - i % partChars])));
    EXPECT_EQ(BoxPixels(be, d()), EndPicture(part + part + part)) << "the text's end shows, up to the caret";
  });
  // Clicks on boundaries k characters back from the end, and a pixel off them.
  struct ClickCase {
    size_t back;
    int offset;
  };
  const ClickCase clicks[] = {{1, 0}, {5, 0}, {13, 0}, {5, 1}, {5, -1}, {14, 0}, {0, 0}};
  for (const ClickCase& c : clicks) {
    Then([&, c] {
      int x = caretX;
      for (size_t i = 0; i < c.back; ++i) x -= advances[i];
      const TextBox& box = d().txtInput;
      be.ClickAt(d().WindowId(), box.Left() + x + c.offset, box.Top() + box.Height() / 2);
    });
    Then([&, c] {
      SCOPED_TRACE(::testing::Message() << c.back << " back, " << c.offset << " px");
      const TextBox& box = d().txtInput;
      EXPECT_EQ(box.SelStart(), count - c.back);
      EXPECT_EQ(box.SelLength(), 0u);
      int x = caretX;
      for (size_t i = 0; i < c.back; ++i) x -= advances[i];
      for (int y = textY; y < textY + textH; ++y)
        EXPECT_EQ(be.FramePixel(d().WindowId(), box.Left() + x, box.Top() + y), ToPixel(box.foreColor)) << "the caret's line at " << y;
    });
  }
  // An edit inside the text moves everything after it, and the end shows as before.
  Then([&] {
    const TextBox& box = d().txtInput;
    be.ClickAt(d().WindowId(), box.Left() + caretX - advances[0] - advances[1], box.Top() + box.Height() / 2);
  });
  Type("名");
  Key(VK_LEFT);
  Key(VK_LEFT);
  Key(VK_DELETE);
  Key(VK_END);
  // 名 typed before the last "3 ", and the "2" before it deleted.
  const std::string editedPart = part.substr(0, part.size() - 4) + "1名3 ";
  const std::string edited = text.substr(0, text.size() - part.size()) + editedPart;
  Then([&] { EXPECT_EQ(BoxPixels(be, d()), EndPicture(part + part + editedPart)) << "the edited end shows, up to the caret"; });
  Type("Z");
  Key(VK_RETURN);
  EXPECT_EQ(ShowDialog("x", "", "INPUT", "KORBO"), edited + "Z");
  EXPECT_FALSE(StepsLeft());
}

TEST_F(Dialog, ActivationFocusesTheBoxWithItsTextSelected) {
  Then([this] {
    EXPECT_EQ(d().ActiveControl(), &d().txtInput);
    EXPECT_EQ(d().txtInput.SelStart(), 0u);
    EXPECT_EQ(d().txtInput.SelLength(), 5u);
    EXPECT_TRUE(be.TextInputOn(d().WindowId())) << "typing goes through text input";
  });
  Key(VK_END);
  // Away to the main window and back: the whole text is selected again.
  Then([this] { be.Push({InputEvent::Kind::FocusLost, 0, d().WindowId()}); });
  Then([this] { be.Push({InputEvent::Kind::FocusGained, 0, d().WindowId()}); });
  Then([this] { EXPECT_EQ(d().txtInput.SelLength(), 5u); });
  Type("Q");
  // ENTER moves the focus to the OK button and clicks it at once.
  Key(VK_RETURN);
  EXPECT_EQ(ShowDialog("x", "", "INPUT", "KORBO"), "Q");
  EXPECT_EQ(d().ActiveControl(), &d().cmd(0));
  EXPECT_FALSE(StepsLeft());

  // A yes/no dialog starts with the focus on yes, a one-button dialog on its button.
  Then([this] { EXPECT_EQ(d().ActiveControl(), &d().cmd(0)); });
  Key(VK_ESCAPE);
  ShowDialog("x", "", "YN", "?");
  Then([this] { EXPECT_EQ(d().ActiveControl(), &d().cmd(2)); });
  Key(VK_ESCAPE);
  ShowDialog("x", "", "Y", "?");
  EXPECT_FALSE(StepsLeft());
}

TEST_F(Dialog, AClickInTheMessageMovesTheFocusToTheAnswer) {
  struct ClickCase {
    const char* kind;
    std::function<DialogControl*(FrmDlg&)> focus;
  };
  const ClickCase cases[] = {{"INPUT", [](FrmDlg& f) { return &f.txtInput; }},
                             {"Y", [](FrmDlg& f) { return &f.cmd(2); }},
                             {"YN", [](FrmDlg& f) { return &f.txtMsg; }}};
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.kind);
    Then([this] { d().SetFocus(&d().cmd(d().cmd(0).Visible() ? 1 : 2)); });
    Click(d().txtMsg);
    Then([this, &c] { EXPECT_EQ(d().ActiveControl(), c.focus(d())); });
    Key(VK_ESCAPE);
    ShowDialog("click me", "", c.kind, "?");
    EXPECT_FALSE(StepsLeft());
  }
}

// ---- the joystick ---------------------------------------------------------------------

TEST_F(Dialog, TheStickMovesTheFocusAndButtonOneClicks) {
  testing::AttachStick(be);
  M.JoystickInDialogs = kTrue;
  // What ReadJoystick is to give at each read; the last one stays.
  struct Read {
    int x, y, button;
  };
  std::deque<Read> stick;
  be.onStickRead = [&](platform::DIJOYSTATE& s) {
    if (stick.empty()) return;
    testing::SetStick(s, stick.front().x, stick.front().y, stick.front().button);
    stick.pop_front();
  };
  struct StickCase {
    const char* kind;
    std::vector<Read> moves;
    DialogControl* (*focus)(FrmDlg&);
    const char* answer;
  };
  auto yes = [](FrmDlg& f) -> DialogControl* { return &f.cmd(0); };
  auto no = [](FrmDlg& f) -> DialogControl* { return &f.cmd(1); };
  auto only = [](FrmDlg& f) -> DialogControl* { return &f.cmd(2); };
  auto box = [](FrmDlg& f) -> DialogControl* { return &f.txtInput; };
  const StickCase cases[] = {
      {"YN", {{2, 0, 0}, {0, 0, 0}, {0, 0, 1}}, no, ""},
      {"YN", {{2, 0, 0}, {-2, 0, 0}, {0, 0, 1}}, yes, "1"},
      {"YN", {{1, 0, 0}, {0, 0, 1}}, yes, "1"},
      {"YN", {{2, 0, 0}, {-1, 0, 0}, {0, 0, 1}}, no, ""},
      {"INPUT", {{2, 5, 0}, {0, 0, 1}}, no, ""},
      {"INPUT", {{0, 0, 1}}, box, "?"},
      {"Y", {{-2, 0, 0}, {2, 0, 0}, {0, 0, 1}}, only, "1"},
      {"", {{0, 0, 1}}, only, "1"},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " -> " + c.answer);
    stick.assign(c.moves.begin(), c.moves.end());
    testing::SetStick(be.Stick(), 0, 0, 0);
    EXPECT_EQ(ShowDialog("x", "", c.kind, "?"), c.answer);
    EXPECT_EQ(d().ActiveControl(), c.focus(d()));
  }

  // Button 2 held over many passes does nothing: the later cancel or close
  // box answers, not the chosen yes.
  for (const char* kind : {"YN", "Y"}) {
    SCOPED_TRACE(kind);
    stick.assign({{-2, 0, 2}});
    for (int i = 0; i < 5; ++i) Then([] {});
    if (kind == std::string("YN"))
      Key('N', kAltMask);
    else
      CloseBox();
    EXPECT_EQ(ShowDialog("x", "", kind, "?"), "");
    EXPECT_FALSE(StepsLeft());
  }

  // Before the title sequence is over, the stick and button 1 do nothing.
  M.JoystickInDialogs = kFalse;
  stick.assign({{-2, 0, 1}});
  testing::SetStick(be.Stick(), 0, 0, 0);
  const int reads = be.stickReads;
  Key(VK_TAB);
  Key(VK_RETURN);  // TAB moved the focus to cancel; the stick did not click yes.
  EXPECT_EQ(ShowDialog("x", "", "YN", "?"), "");
  EXPECT_FALSE(StepsLeft());
  EXPECT_EQ(be.stickReads, reads) << "the stick is not even read";
}

TEST_F(Dialog, AHeldButtonAnswersAtTheFirstPass) {
  testing::SetStick(testing::AttachStick(be), 0, 0, 1);
  M.JoystickInDialogs = kTrue;
  const int reads = be.stickReads;
  EXPECT_EQ(ShowDialog("x", "", "Y", "!"), "1");
  EXPECT_EQ(be.stickReads, reads + 1);
  EXPECT_EQ(ShowDialog("x", "", "YN", "?"), "1");
  EXPECT_EQ(be.stickReads, reads + 2);
}

// ---- nesting -------------------------------------------------------------------------

TEST_F(Dialog, ANestedCallReusesTheWindowAndEndsTheOuterWait) {
  std::string inner;
  int innerWindow = -1;
  Then([&] {
    // A handler that runs inside the wait asks its own question.
    Key(VK_TAB);
    Key(VK_SPACE);  // cancel of the inner dialog
    inner = ShowDialog("inner", "", "YN", "?");
    innerWindow = d().WindowId();
  });
  const std::string outer = ShowDialog("outer", "", "INPUT", "KORBO");
  EXPECT_EQ(inner, "");
  EXPECT_EQ(outer, "") << "the outer wait returns what the inner dialog left";
  EXPECT_EQ(innerWindow, d().WindowId());
  EXPECT_EQ(be.WindowCount(), 1);
  EXPECT_EQ(d().txtMsg.Text(), "inner");

  // A key still on its way to the outer dialog when the inner one is asked
  // does not answer the inner one: it is hidden until laid out anew.
  Then([&] {
    InputEvent esc{InputEvent::Kind::KeyDown, VK_ESCAPE, d().WindowId()};
    be.Push(esc);
    CloseBox();
    inner = ShowDialog("inner", "", "YN", "?");
  });
  EXPECT_EQ(ShowDialog("outer", "", "YN", "?"), "");
  EXPECT_EQ(inner, "") << "the close box answered, not the ESC from before";
  EXPECT_FALSE(StepsLeft());
}

// ---- the keyboard after the dialog ------------------------------------------

TEST_F(Dialog, TheMainWindowHasTheKeyboardAfterEveryWayOfAnswering) {
  // At start-up the main window is not shown yet: it takes the keyboard when it shows.
  Key(VK_RETURN);
  ShowDialog("x", "", "INPUT", "KORBO");
  EXPECT_EQ(be.keyboard, -1);
  Form main{"main", 800, 600};
  main.Show();
  EXPECT_EQ(be.keyboard, main.WindowId());

  struct Way {
    const char* name;
    std::function<void(Dialog&)> act;
  };
  const Way ways[] = {
      {"ENTER", [](Dialog& t) { t.Key(VK_RETURN); }},
      {"ESC", [](Dialog& t) { t.Key(VK_ESCAPE); }},
      {"Alt+Y", [](Dialog& t) { t.Key('Y', kAltMask); }},
      {"Alt+N", [](Dialog& t) { t.Key('N', kAltMask); }},
      {"a click on yes", [](Dialog& t) { t.Click(t.d().cmd(0)); }},
      {"a click on cancel", [](Dialog& t) { t.Click(t.d().cmd(1)); }},
      {"the close box", [](Dialog& t) { t.CloseBox(); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    int whileShown = -1, dialog = -2;
    Then([&] {
      whileShown = be.keyboard;
      dialog = d().WindowId();
    });
    w.act(*this);
    ShowDialog("　もう一度　？", "", "YN", "?");
    EXPECT_EQ(whileShown, dialog) << "the dialog had it";
    EXPECT_EQ(be.keyboard, main.WindowId());
  }
}

TEST_F(Dialog, TheKeyboardIsTakenBackFromNowhereButNotFromAnotherProgram) {
  Form main{"main", 800, 600};
  main.Show();
  const InputEvent mainLost{InputEvent::Kind::FocusLost, 0, main.WindowId()};
  // A window manager's own choice came after ours and left the keyboard with none.
  be.keyboard = -1;
  be.Push(mainLost);
  DoEvents();
  EXPECT_EQ(be.keyboard, main.WindowId());
  // The player went to another program.
  be.keyboard = HeadlessBackend::kOtherProgram;
  be.Push(mainLost);
  DoEvents();
  EXPECT_EQ(be.keyboard, HeadlessBackend::kOtherProgram);
  // While a dialog shows, the main window leaves the keyboard alone.
  int afterLoss = 0;
  Then([&] {
    be.keyboard = -1;
    be.Push({InputEvent::Kind::FocusLost, 0, d().WindowId()});
  });
  Then([&] { afterLoss = be.keyboard; });
  Key(VK_ESCAPE);
  ShowDialog("x", "", "Y", "!");
  EXPECT_EQ(afterLoss, -1);
  EXPECT_EQ(be.keyboard, main.WindowId());
}

}  // namespace
}  // namespace tarnell
