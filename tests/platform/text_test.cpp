/*
 * Checks the text helpers on UTF-8 strings: counting, splitting and repairing characters, changing
 * case and width, converting to and from CP932, and reading and formatting numbers, times and
 * dates. Most tests walk a table of inputs and expected results, so a new edge case is usually one
 * more row. The functions are called directly with no state carried between tests, except that the
 * date test puts a headless backend in place and sets its clock. Broken input is part of the
 * contract: the expected result for it is spelled out, byte by byte where needed.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/system.h"
#include "platform/text.h"

namespace platform {
namespace {

TEST(Text, CharactersAreCountedNotBytes) {
  EXPECT_EQ(CharacterCount("ｔａｒｏ"), 4u);
  EXPECT_EQ(CharacterCount("abcdefgh"), 8u);
  EXPECT_EQ(CharacterCount("名前が長すぎる"), 7u);
  EXPECT_EQ(CharacterCount(""), 0u);
  // The literal is split because a hex escape takes in all hex digits that follow, and "a" is one.
  EXPECT_EQ(CharacterCount("\xFF" "a"), 2u) << "a broken byte stands alone";
  // Nine characters go in and the last six stay, so three of the five leading blanks are dropped.
  EXPECT_EQ(RightChars("     8.52", 6), "  8.52");
  EXPECT_EQ(RightChars("ａｂｃ", 2), "ｂｃ");
}

// A sequence that starts well but is cut off becomes one U+FFFD for all its bytes: E5 90 gives
// one. Where the second byte can never follow the first, as in overlong forms, surrogates and
// values past U+10FFFF, the bytes are replaced singly: E0 80 AF gives three.
TEST(Text, RepairTurnsEveryBrokenPartIntoOneReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* what;
    std::string in, out;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII", "KORBO 12", "KORBO 12"},
      {"two, three and four bytes kept", "\xC3\xA9名前ｶﾞ\xF0\x9F\x98\x80", "\xC3\xA9名前ｶﾞ\xF0\x9F\x98\x80"},
      {"the last code points kept", "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF", "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF"},
      {"stray continuation bytes", "a\x80" "b\xBF\xBF", "a" + r + "b" + r + r},
      {"truncated at the end", "ab\xE5\x90", "ab" + r},
      {"truncated before ASCII", "\xE5\x90" "a\xF0\x9F\x98" "b\xC3", r + "a" + r + "b" + r},
      {"truncated before a good character", "\xE5名", r + "名"},
      {"overlong slash in two bytes", "\xC0\xAF", r + r},
      {"overlong in three bytes", "\xE0\x80\xAF", r + r + r},
      {"overlong in four bytes", "\xF0\x80\x80\xAF", r + r + r + r},
      {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", r + r + r + r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80" "x\xF5\x80", r + r + r + r + "x" + r + r},
      {"bytes that start nothing", "\xFE\xFF\xC1\xBF", r + r + r + r},
      {"U+FFFD itself kept", r, r},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RepairUtf8(c.in), c.out) << c.what;
    EXPECT_EQ(RepairUtf8(c.out), c.out) << c.what << ": the result is valid";
  }
}

TEST(Text, NextCharacterDecodesAndStepsAsCharactersSplits) {
  const std::string text = "a\xC3\xA9名\xF0\x9F\x98\x80\xFF" "b";
  std::vector<char32_t> codes;
  std::vector<size_t> ends;
  // NextCharacter moves `at` past what it read. It must do so on a broken byte too, or this loop
  // would not end; FF takes it from 10 to 11.
  for (size_t at = 0; at < text.size();) {
    codes.push_back(NextCharacter(text, at));
    ends.push_back(at);
  }
  EXPECT_EQ(codes, (std::vector<char32_t>{U'a', 0xE9, U'名', 0x1F600, 0xFFFD, U'b'}));
  EXPECT_EQ(ends, (std::vector<size_t>{1, 3, 6, 10, 11, 12}));
  EXPECT_EQ(codes.size(), Characters(text).size());
  const std::vector<std::string> chars = Characters(text);
  // Index 4 is the broken byte FF. Its code is U+FFFD, which no longer tells the byte, so its text
  // is the three bytes of the replacement character.
  for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(CharacterText(codes[i]), i == 4 ? "\xEF\xBF\xBD" : chars[i]) << i;
}

TEST(Text, TrimRemovesOnlyHalfWidthBlanks) {
  EXPECT_EQ(Trim("  abcdefgh  "), "abcdefgh");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("　a　"), "　a　");
  EXPECT_EQ(Trim("a b"), "a b");
}

// Upper case keeps the width of a letter, and half width keeps its case. Half width can lengthen a
// text: ガ splits into ｶ and a separate voiced mark, so two kana become four characters. Kanji have
// no half-width form and stay.
TEST(Text, UpperAndHalfWidthConversions) {
  struct Case {
    const char* in;
    const char* upper;
    const char* half;
  } cases[] = {
      {"abcdefgh", "ABCDEFGH", "abcdefgh"},
      {"ｔａｒｏ", "ＴＡＲＯ", "taro"},
      {"Ｋｏｒｂｏ１２", "ＫＯＲＢＯ１２", "Korbo12"},
      {"カタカナー", "カタカナー", "ｶﾀｶﾅｰ"},
      {"ガパ", "ガパ", "ｶﾞﾊﾟ"},
      {"ッ　ョ", "ッ　ョ", "ｯ ｮ"},
      {"漢字", "漢字", "漢字"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpperCase(c.in), c.upper) << c.in;
    EXPECT_EQ(ToHalfWidth(c.in), c.half) << c.in;
  }
  EXPECT_EQ(ToHalfWidth(UpperCase("ｔａｒｏ")), "TARO");
}

// Because marks stay separate, this does not undo ToHalfWidth: ガ goes to ｶﾞ and comes back as カ゛,
// two characters.
TEST(Text, FullWidthConvertsEachCharacterAlone) {
  EXPECT_EQ(ToFullWidth("A1 u"), "Ａ１　ｕ");
  EXPECT_EQ(ToFullWidth("ﾎﾞﾀﾝｦ"), "ホ゛タンヲ") << "a voiced mark never merges with its kana";
  EXPECT_EQ(ToFullWidth("ｧｯｰﾟ"), "ァッー゜");
  EXPECT_EQ(ToFullWidth("ＡＢ"), "ＡＢ");
}

// The bytes are those of glibc's CP932 converter (iconv -t CP932).
TEST(Text, Cp932BytesAndWidths) {
  struct Case {
    const char* in;
    const char* bytes;
    size_t width;
  } cases[] = {
      {"KORBO", "KORBO", 5},
      {"ｱｶﾞ", "\xB1\xB6\xDE", 3},                            // half-width katakana: one byte each
      {"カタカナ", "\x83\x4A\x83\x5E\x83\x4A\x83\x69", 8},  // full-width kana and kanji: two
      {"名前", "\x96\xBC\x91\x4F", 4},
      {"ａ1", "\x82\x81" "1", 3},
      {"①〜", "\x87\x40\x81\x60", 4},  // the NEC signs and the wave dash have a form
      {"¥", "\\", 1},                    // glibc writes the yen sign as the backslash byte
      {"€", "?", 1},                       // no CP932 form: the "?" put in its place
      {"x😀y", "x?y", 3},                  // four bytes of UTF-8, one "?"
      {"é名", "?\x96\xBC", 3},
      {"A\xE3\x81", "A??", 3},             // a cut-off sequence: each byte alone
      {"\xFF", "?", 1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToCp932(c.in), std::string(c.bytes)) << c.in;
    EXPECT_EQ(Cp932Width(c.in), c.width) << c.in;
  }
}

// Reading back: every character with a CP932 form comes back as it went out,
// the trail byte 0x5C of ソ and 表 included; broken bytes fail the whole text.
TEST(Text, Cp932ReadsBackAndRefusesBrokenBytes) {
  for (const char* text : {"KORBO", "ｱｶﾞ", "ソ表@\\x", "名前 の　間", "①～", ""}) {
    // Starts as junk so that the empty text also proves the output is replaced, not appended to or
    // left alone.
    std::string back = "junk";
    EXPECT_TRUE(FromCp932(ToCp932(text), back)) << text;
    EXPECT_EQ(back, text);
  }
  std::string back;
  EXPECT_TRUE(FromCp932("\x83\x5C", back));
  EXPECT_EQ(back, "ソ");
  // CP932 reads 0x8160 as the full-width tilde, so the wave dash comes back as one.
  EXPECT_TRUE(FromCp932(ToCp932("〜"), back));
  EXPECT_EQ(back, "～");
  // Lead bytes with no trail byte, a lead byte with a bad one, and bytes that stand for nothing.
  // Two texts begin with good characters, yet the result must be empty, with no partial text.
  for (const char* bytes : {"\x83", "A\x82", "\xFF", "ok\x80", "\x81\x20"}) {
    back = "junk";
    EXPECT_FALSE(FromCp932(bytes, back)) << "bytes of " << std::string(bytes).size();
    EXPECT_EQ(back, "");
  }
  // A failure leaves no half character behind for the next text.
  EXPECT_TRUE(FromCp932("A", back));
  EXPECT_EQ(back, "A");
}

// The number must start at the first character, so a leading blank fails, and it needs at least
// one digit. Reading stops at the first character that cannot belong to it: "1.2.3" reads 1.2,
// giving 1 and length 3. Exact halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, while
// 8.50001 is past the half and gives 9. Too large a value is held at 2^62, with all its digits
// still counted.
TEST(Text, RoundedNumbersReadFromTheStartOfATextHalvesToEven) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
    size_t length;
  } cases[] = {
      {"0", 0, 1},         {"1", 1, 1},          {" 1", std::nullopt, 0}, {"2", 2, 1},
      {"3.0", 3, 3},       {"2.5", 2, 3},        {"3.5", 4, 3},           {"8.5", 8, 3},
      {"8.6", 9, 3},       {"8.50001", 9, 7},    {"0.5", 0, 3},           {"1.49999", 1, 7},
      {".5", 0, 2},        {".51", 1, 3},        {"3.", 3, 2},            {".", std::nullopt, 0},
      {"-1", -1, 2},       {"+7x", 7, 2},        {"-", std::nullopt, 0},  {"-.", std::nullopt, 0},
      {"1x", 1, 1},        {"12 3", 12, 2},      {"on", std::nullopt, 0}, {"", std::nullopt, 0},
      {"１", std::nullopt, 0}, {"1.2.3", 1, 3}, {"-2.5", -2, 4},         {"4294967296", 4294967296, 10},
      {"99999999999999999999999", int64_t(1) << 62, 23},
  };
  for (const Case& c : cases) {
    // Starts at a value no row expects, so a failed read has to set the length to 0 itself.
    size_t length = 99;
    EXPECT_EQ(ReadRoundedNumber(c.text, length), c.value) << '"' << c.text << '"';
    EXPECT_EQ(length, c.length) << '"' << c.text << '"';
  }
}

// Milliseconds are rounded to hundredths, halves to even: 8525 gives 8.52 and 8535 gives 8.54. The
// bare pattern drops the zero before the point according to the rounded value, so 994 gives ".99"
// but 999 gives "1.00".
TEST(Text, SecondsWithTwoDecimals) {
  struct Case {
    int32_t ms;
    const char* withDigit;  // "##0.00"
    const char* bare;       // "#.00"
  } cases[] = {
      {0, "0.00", ".00"},        {8520, "8.52", "8.52"},        {999, "1.00", "1.00"},
      {994, "0.99", ".99"},      {8525, "8.52", "8.52"},        {8535, "8.54", "8.54"},
      {150000, "150.00", "150.00"}, {1000000, "1000.00", "1000.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSeconds(c.ms, true), c.withDigit) << c.ms;
    EXPECT_EQ(FormatSeconds(c.ms, false), c.bare) << c.ms;
  }
  EXPECT_EQ(TimeField("8.52"), "  8.52");
  EXPECT_EQ(TimeField("1000.00"), "000.00") << "a value of 1000 s loses its leading digit";
}

TEST(Text, TodayIsTheMonthAndTheDayOfThePlatformsClock) {
  HeadlessBackend& be = UseHeadless();
  be.SetLocalTime(2027, 1, 5, 9, 30, 0);
  EXPECT_EQ(TodayMonthDay(), "01/05");
  be.SetLocalTime(2026, 11, 23, 23, 59, 59);
  EXPECT_EQ(TodayMonthDay(), "11/23");
  // One second past 23:59:59 crosses midnight on the headless clock, so a date remembered from the
  // call before would still say 11/23.
  Sleep(1000);
  EXPECT_EQ(TodayMonthDay(), "11/24") << "read at the moment of the call";
}

// Gives what FormatSeconds followed by TimeField would: short texts are padded on the left and
// long ones lose their leading digits. 999999 ms first rounds up to 1000.00, seven characters, and
// so shows as "000.00".
TEST(Text, TimeTextIsSixColumnsInBothPatterns) {
  struct Case {
    int32_t ms;
    const char* display;  // "##0.00"
    const char* brief;    // "#.00"
  } cases[] = {
      {60000, " 60.00", " 60.00"}, {5300, "  5.30", "  5.30"},   {500, "  0.50", "   .50"},
      {0, "  0.00", "   .00"},     {1234567, "234.57", "234.57"}, {999999, "000.00", "000.00"},
      {8525, "  8.52", "  8.52"},  {60005, " 60.00", " 60.00"},   {60015, " 60.02", " 60.02"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeText(c.ms, true), c.display) << c.ms;
    EXPECT_EQ(TimeText(c.ms, false), c.brief) << c.ms;
  }
}

}  // namespace
}  // namespace platform
