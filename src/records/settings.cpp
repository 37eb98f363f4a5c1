#include "records/settings.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "game/state.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "records/records_state.h"

namespace tarnell {

using namespace platform;

namespace {

constexpr size_t kLines = 31;

// The file's first 31 lines. A line ends at LF, and one CR right before it
// is dropped, so a file edited with LF line ends reads the same; text after
// the last LF is a line too.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size() && lines.size() < kLines) {
    size_t end = bytes.find('\n', at);
    const bool ended = end != std::string::npos;
    if (!ended) end = bytes.size();
    size_t length = end - at;
    if (ended && length > 0 && bytes[end - 1] == '\r') --length;
    lines.push_back(bytes.substr(at, length));
    at = ended ? end + 1 : end;
  }
  return lines;
}

// Line i as text, or nothing when the file is shorter or the line's bytes
// are no CP932.
std::optional<std::string> LineText(const std::vector<std::string>& lines, size_t i) {
  std::string text;
  if (i >= lines.size() || !FromCp932(lines[i], text)) return std::nullopt;
  return text;
}

bool InInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// A best time as the file holds it: "-" at most, then digits and nothing
// else, within 32 bits.
std::optional<int32_t> WholeTime(const std::string& text) {
  const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (first == text.size()) return std::nullopt;
  for (size_t i = first; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  size_t length = 0;
  const std::optional<int64_t> v = ReadRoundedNumber(text, length);
  if (!v || !InInt32(*v)) return std::nullopt;
  return int32_t(*v);
}

// date@time\name: the first "@" and the first "\" after it part the three,
// and nothing is trimmed. A character's second CP932 byte may be 0x5C, so
// the search runs on the decoded text, never on the file's bytes.
bool ReadEntry(const std::string& line, size_t i) {
  const size_t at = line.find('@');
  const size_t backslash = line.find('\\');
  if (at == std::string::npos || backslash == std::string::npos || backslash < at) return false;
  const std::optional<int32_t> time = WholeTime(line.substr(at + 1, backslash - at - 1));
  if (!time) return false;
  R.BestDates[i] = line.substr(0, at);
  R.BestTimes[i] = *time;
  R.BestNames[i] = line.substr(backslash + 1);
  return true;
}

// The full-screen flag: the number the trimmed text starts with, halves to
// even; 0 when there is none or it lies outside 32 bits.
int32_t FlagValue(const std::string& text) {
  size_t length = 0;
  const std::optional<int64_t> v = ReadRoundedNumber(Trim(text), length);
  return v && InInt32(*v) ? int32_t(*v) : 0;
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  std::string name = path;
  if (name.back() == '/') name.pop_back();
  return OpensAsRegularFile(name);
}

// A file that cannot be read as written never stops the game. Each value
// that reads cleanly is taken; every other one keeps what a missing file
// gives: an entry keeps its built-in value (the tables are filled before
// the load), the reserved line is "", the sound "ON", the name "KORBO" and
// the full-screen flag 0. A line is unreadable when the file is shorter or
// its bytes are no CP932; an entry also when its "@" or "\" is missing, the
// "\" comes first, or its time is no whole number within 32 bits. A file
// that cannot be read at all is a file of no lines.
void LoadSettings() {
  std::string bytes;
  if (!ReadWholeFile(M.SettingsPath, bytes)) bytes.clear();
  const std::vector<std::string> lines = SplitLines(bytes);
  for (size_t i = 0; i < size_t(kBestEntries); ++i)
    if (const std::optional<std::string> line = LineText(lines, i)) ReadEntry(*line, i);
  auto trimmed = [&lines](size_t i, const char* missing) {
    const std::optional<std::string> line = LineText(lines, i);
    return line ? Trim(*line) : std::string(missing);
  };
  R.ReservedLine = trimmed(27, "");
  R.SoundSetting = trimmed(28, "ON");
  R.PlayerName = trimmed(29, "KORBO");
  const std::optional<std::string> flag = LineText(lines, 30);
  R.FullScreen = flag ? FlagValue(*flag) : 0;
}

void SaveSettings() {
  std::string text;
  for (size_t i = 0; i < size_t(kBestEntries); ++i)
    text += R.BestDates[i] + "@" + std::to_string(R.BestTimes[i]) + "\\" + R.BestNames[i] + "\r\n";
  text += R.ReservedLine + "\r\n" + R.SoundSetting + "\r\n" + R.PlayerName + "\r\n";
  // The number-printing form: a blank stands where a minus sign would.
  if (R.FullScreen >= 0) text += ' ';
  text += std::to_string(R.FullScreen) + "\r\n";
  std::string reason;
  if (!ReplaceFileContent(M.SettingsPath, ToCp932(text), reason))
    FatalError("cannot save the settings file " + M.SettingsPath + ": " + reason);
}

}  // namespace tarnell
