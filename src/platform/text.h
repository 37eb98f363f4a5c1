// Text is UTF-8 inside the program. These helpers work per character and
// give the number and date forms the game shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The characters of a text, each as its own UTF-8 string. A byte that is no
// valid UTF-8 stands alone.
std::vector<std::string> Characters(const std::string& text);
size_t CharacterCount(const std::string& text);
// Bytes from outside (a paste, an input method) made valid UTF-8: every
// broken part (a stray or missing continuation byte, an overlong form, a
// surrogate, a code past U+10FFFF) becomes one U+FFFD, as Unicode recommends.
std::string RepairUtf8(const std::string& bytes);
// The character that starts at byte `at`, which then moves past it; a byte
// that is no valid UTF-8 stands alone, as in Characters, and reads U+FFFD.
char32_t NextCharacter(const std::string& text, size_t& at);
// One character as UTF-8.
std::string CharacterText(char32_t c);
// The last `n` characters.
std::string RightChars(const std::string& text, size_t n);
// Removes leading and trailing half-width blanks (full-width ones stay).
std::string Trim(const std::string& text);

// Letters a-z and their full-width forms become upper case.
std::string UpperCase(const std::string& text);
// Full-width ASCII forms, the ideographic space and full-width katakana
// become their one-byte forms (a voiced kana becomes two: ガ -> ｶﾞ).
std::string ToHalfWidth(const std::string& text);
// Printable ASCII, the blank and half-width katakana become full width; each
// character alone, so a half-width voiced mark stays a mark of its own.
std::string ToFullWidth(const std::string& text);
// The text in CP932 (the settings file's encoding), as iconv converts it. A
// character with no CP932 form, or a byte that is no valid UTF-8, is written
// as "?", the way the system's conversion puts one in its place.
std::string ToCp932(const std::string& text);
// How many bytes the text takes in CP932: the length of ToCp932.
size_t Cp932Width(const std::string& text);
// CP932 bytes (as the settings file holds them) as UTF-8 text; false, with
// `text` left empty, when the bytes are no valid CP932.
bool FromCp932(const std::string& bytes, std::string& text);

// A number read from the start of a text, as a number prefix parser reads
// it: an optional sign, digits and an optional decimal part (".5" and "3."
// count). `length` is how many bytes it took; 0, and no value, when the text
// does not start with a number. The value is rounded to a whole number with
// halves to even, decided on the exact digits; it saturates at +-2^62.
std::optional<int64_t> ReadRoundedNumber(const std::string& text, size_t& length);

// Whole milliseconds as seconds with two decimals: "##0.00" puts at least one
// digit before the point, "#.00" none under one second. The hundredths are
// rounded from the exact count, halves to even, so 8525 ms shows as 8.52.
std::string FormatSeconds(int32_t ms, bool digitBeforePoint);
// A seconds text right-aligned in six columns: five blanks in front, then
// cut to its last six characters (a value of 1000 s loses its first digit).
std::string TimeField(const std::string& seconds);
// Every time the game shows goes through here: whole milliseconds as the
// six-column seconds field. digitBeforePoint picks "##0.00" (the play loop's
// display) over "#.00" (briefings, result screens, best-time view).
std::string TimeText(int32_t ms, bool digitBeforePoint);
// Today's date (the platform's wall clock, read now) as "mm/dd".
std::string TodayMonthDay();

}  // namespace platform
