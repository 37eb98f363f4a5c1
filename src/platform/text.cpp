#include "platform/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "platform/rounding.h"
#include "platform/system.h"

namespace platform {

namespace {

size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // Stray continuation bytes and leads from 0xF8 up count as one byte, so the splitter still moves
  // forward.
  return 1;
}

// Decodes one character of n bytes; returns 0xFFFD for a broken sequence.
char32_t Decode(const unsigned char* b, size_t n) {
  switch (n) {
    case 1: return b[0] < 0x80 ? b[0] : 0xFFFD;
    case 2: return char32_t((b[0] & 0x1F) << 6 | (b[1] & 0x3F));
    case 3: return char32_t((b[0] & 0x0F) << 12 | (b[1] & 0x3F) << 6 | (b[2] & 0x3F));
    case 4: return char32_t((b[0] & 0x07) << 18 | (b[1] & 0x3F) << 12 | (b[2] & 0x3F) << 6 | (b[3] & 0x3F));
    default: return 0xFFFD;
  }
}
char32_t Decode(const std::string& ch) { return Decode(reinterpret_cast<const unsigned char*>(ch.data()), ch.size()); }

std::string Encode(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

// Half-width katakana U+FF61..U+FF9F and the full-width forms they stand for,
// in the same order.
const char32_t kHalfKana[] = U"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
const char32_t kFullKana[] = U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// The 1 taken off is the literal's terminating zero. Both tables must stay equally long, because
// an index found in one is used in the other.
constexpr size_t kKanaCount = sizeof(kHalfKana) / sizeof(char32_t) - 1;
static_assert(kKanaCount == sizeof(kFullKana) / sizeof(char32_t) - 1);

// Voiced (゛) and semi-voiced (゜) kana: the plain kana they are made from.
const char32_t kVoiced[] = U"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
// Each base must also appear in kFullKana, because ToHalfWidth uses its position there without
// checking for -1.
const char32_t kVoicedBase[] = U"カキクケコサシスセソタチツテトハヒフヘホウ";
const char32_t kHalfVoiced[] = U"パピプペポ";
const char32_t kHalfVoicedBase[] = U"ハヒフヘホ";

template <size_t N>
int IndexOf(const char32_t (&table)[N], char32_t c) {
  // Stops before the terminating zero, so a NUL character is not found as an entry.
  for (size_t i = 0; i + 1 < N; ++i)
    if (table[i] == c) return int(i);
  return -1;
}

}  // namespace

namespace {
// The bytes of the character at `i`: its sequence when the continuation bytes
// are there, else the one byte alone.
size_t CharacterBytes(const std::string& text, size_t i) {
  size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
  bool ok = i + n <= text.size();
  for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
  return ok ? n : 1;
}
}  // namespace

std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharacterBytes(text, i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += CharacterBytes(text, i)) ++count;
  return count;
}

char32_t NextCharacter(const std::string& text, size_t& at) {
  const size_t n = CharacterBytes(text, at);
  const char32_t c = Decode(reinterpret_cast<const unsigned char*>(text.data()) + at, n);
  at += n;
  return c;
}

std::string CharacterText(char32_t c) { return Encode(c); }

std::string RepairUtf8(const std::string& bytes) {
  std::string out;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  size_t kept = 0;  // the bytes before this are in out already
  for (size_t i = 0; i < size;) {
    const unsigned char lead = b[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The well-formed sequences: the lead byte fixes the length and the
    // range of the second byte, which shuts out overlongs, surrogates and
    // codes past U+10FFFF.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    size_t k = 1;
    for (; k < length && i + k < size; ++k) {
      if (b[i + k] < (k == 1 ? low : 0x80) || b[i + k] > (k == 1 ? high : 0xBF)) break;
    }
    if (length == 0 || k < length) {
      // One U+FFFD for the bytes of a sequence left unfinished, or for a byte
      // that starts none.
      if (out.empty()) out.reserve(size + 16);
      out.append(bytes, kept, i - kept);
      out += "\xEF\xBF\xBD";
      kept = i + k;
    }
    i += k;
  }
  if (kept == 0) return bytes;
  out.append(bytes, kept, size - kept);
  return out;
}

std::string RightChars(const std::string& text, size_t n) {
  std::string out;
  const auto chars = Characters(text);
  // The comparison keeps the unsigned subtraction from wrapping when the text has fewer than n
  // characters.
  for (size_t i = chars.size() > n ? chars.size() - n : 0; i < chars.size(); ++i) out += chars[i];
  return out;
}

std::string Trim(const std::string& text) {
  const size_t from = text.find_first_not_of(' ');
  // Without this return, a text of blanks only would pass npos to substr, which throws.
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

std::string UpperCase(const std::string& text) {
  std::string out;
  for (const std::string& ch : Characters(text)) {
    const char32_t c = Decode(ch);
    // Upper and lower case lie 32 apart in the full-width block as well as in ASCII.
    if (c >= U'a' && c <= U'z') out += char(c - 32);
    else if (c >= U'ａ' && c <= U'ｚ') out += Encode(c - 32);
    else out += ch;
  }
  return out;
}

std::string ToHalfWidth(const std::string& text) {
  std::string out;
  for (const std::string& ch : Characters(text)) {
    const char32_t c = Decode(ch);
    // ガ is missing from kFullKana but is entry 0 of kVoiced; its base カ is entry 21 of kFullKana,
    // which gives ｶ, and the mark ﾞ follows.
    int i;
    if (c >= 0xFF01 && c <= 0xFF5E) out += char(c - 0xFF01 + 0x21);
    else if (c == 0x3000) out += ' ';
    else if ((i = IndexOf(kFullKana, c)) >= 0) out += Encode(kHalfKana[i]);
    else if ((i = IndexOf(kVoiced, c)) >= 0) out += Encode(kHalfKana[IndexOf(kFullKana, kVoicedBase[i])]) + "ﾞ";
    else if ((i = IndexOf(kHalfVoiced, c)) >= 0)
      out += Encode(kHalfKana[IndexOf(kFullKana, kHalfVoicedBase[i])]) + "ﾟ";
    else out += ch;
  }
  return out;
}

std::string ToFullWidth(const std::string& text) {
  std::string out;
  for (const std::string& ch : Characters(text)) {
    const char32_t c = Decode(ch);
    int i;
    // The blank needs its own case: U+3000 lies outside the block that the other ASCII characters
    // shift into.
    if (c == U' ') out += Encode(0x3000);
    else if (c >= 0x21 && c <= 0x7E) out += Encode(c - 0x21 + 0xFF01);
    else if ((i = IndexOf(kHalfKana, c)) >= 0) out += Encode(kFullKana[i]);
    else out += ch;
  }
  return out;
}

namespace {

// One converter each way for the program's run; CP932 keeps no shift state
// between calls, so each serves every conversion as it is.
struct Converter {
  iconv_t cd;
  Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~Converter() {
    if (cd != iconv_t(-1)) iconv_close(cd);
  }
};

iconv_t Checked(const Converter& c) {
  if (c.cd == iconv_t(-1)) FatalError("iconv cannot convert text to CP932; its module comes with the Debian package libc6");
  return c.cd;
}

iconv_t Utf8ToCp932() {
  static Converter c("CP932", "UTF-8");
  return Checked(c);
}

iconv_t Cp932ToUtf8() {
  static Converter c("UTF-8", "CP932");
  return Checked(c);
}

}  // namespace

std::string ToCp932(const std::string& text) {
  const iconv_t cd = Utf8ToCp932();
  // No character grows in CP932: two bytes at most for two or more of UTF-8.
  std::string out(text.size(), '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* to = out.data();
  size_t toLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &to, &toLeft) != size_t(-1)) break;
    if (errno == E2BIG) {  // cannot happen by the rule above; grow all the same
      const size_t used = out.size() - toLeft;
      out.resize(out.size() * 2 + 16);
      to = out.data() + used;
      toLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: a character CP932 has no form for, or broken UTF-8.
    // It is skipped as one character and "?" takes its place.
    const size_t n = CharacterBytes(text, size_t(in - text.data()));
    in += n;
    inLeft -= n;
    *to++ = '?';  // fits: the skipped character had at least one byte
    --toLeft;
  }
  out.resize(out.size() - toLeft);
  return out;
}

size_t Cp932Width(const std::string& text) { return ToCp932(text).size(); }

bool FromCp932(const std::string& bytes, std::string& text) {
  const iconv_t cd = Cp932ToUtf8();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a failed call may have left a half character behind
  // No character grows past three bytes of UTF-8 for its one or two of CP932.
  text.assign(bytes.size() * 3, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* to = text.data();
  size_t toLeft = text.size();
  // A byte sequence CP932 lacks (EILSEQ) or that breaks off (EINVAL) fails.
  if (iconv(cd, &in, &inLeft, &to, &toLeft) == size_t(-1) || inLeft != 0) {
    text.clear();
    return false;
  }
  text.resize(text.size() - toLeft);
  return true;
}

std::optional<int64_t> ReadRoundedNumber(const std::string& text, size_t& length) {
  constexpr int64_t kMost = int64_t(1) << 62;
  size_t at = 0;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  const size_t whole = at;
  int64_t value = 0;
  for (; digit(at); ++at) value = value >= kMost / 10 ? kMost : std::min(kMost, value * 10 + (text[at] - '0'));
  const bool wholeDigits = at > whole;
  bool fraction = false;
  int firstDecimal = 0;   // the digit right after the point
  bool restNonZero = false;  // any digit after that one
  if (at < text.size() && text[at] == '.' && (wholeDigits || digit(at + 1))) {
    ++at;
    if (digit(at)) {
      fraction = true;
      firstDecimal = text[at++] - '0';
    }
    for (; digit(at); ++at) restNonZero = restNonZero || text[at] != '0';
  }
  if (!wholeDigits && !fraction) {
    length = 0;
    return std::nullopt;
  }
  length = at;
  const bool up = firstDecimal > 5 || (firstDecimal == 5 && (restNonZero || value % 2 == 1));
  if (up) value = std::min(kMost, value + 1);
  return negative ? -value : value;
}

std::string FormatSeconds(int32_t ms, bool digitBeforePoint) {
  const int64_t hundredths = RoundHalfEven(double(ms) / 10.0);
  // The sign is taken after rounding, so -4 ms becomes zero hundredths and shows no minus.
  const bool negative = hundredths < 0;
  const int64_t a = negative ? -hundredths : hundredths;
  char buf[32];
  // 850 ms is 85 hundredths: ".85" here, "0.85" below.
  if (a / 100 == 0 && !digitBeforePoint)
    std::snprintf(buf, sizeof buf, "%s.%02lld", negative ? "-" : "", static_cast<long long>(a % 100));
  else
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", negative ? "-" : "", static_cast<long long>(a / 100),
                  static_cast<long long>(a % 100));
  return buf;
}

std::string TimeField(const std::string& seconds) { return RightChars("     " + seconds, 6); }

std::string TimeText(int32_t ms, bool digitBeforePoint) { return TimeField(FormatSeconds(ms, digitBeforePoint)); }

std::string TodayMonthDay() {
  const LocalDate today = Today();
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d/%02d", today.month % 100, today.day % 100);
  return buf;
}

}  // namespace platform
