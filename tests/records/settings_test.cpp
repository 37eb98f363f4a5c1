/*
 * Checks the settings file in both directions: what SaveSettings writes from R, byte for byte, and
 * what LoadSettings makes of whole, edited, cut and unreadable files. The file is CP932 text of 31
 * lines: 27 best-time entries as date@time\name, then the reserved line, the sound setting, the
 * player name and the full-screen flag. Tests take a snapshot of R with Now and compare it after a
 * load. BeforeLoad has to run before such a load, since entries that don't read keep what R
 * already holds. The last tests look at the file itself: failed saves, permissions, links and
 * kills in mid-save, some of them in a forked child.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "devices/display.h"
#include "game/main_flow.h"
#include "game/state.h"
#include "platform/text.h"
#include "records/records_state.h"
#include "records/settings.h"
#include "support/game_session.h"

namespace tarnell {
namespace {

namespace fs = std::filesystem;
using platform::ProgramExit;

// Binary mode keeps the CR of each line end, so tests can compare exact bytes. A file that does
// not open gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is closed, and the bytes are written out, before the function
// returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Everything the file holds, to compare a load with what was saved.
struct Values {
  std::array<std::string, kBestEntries> dates, names;
  std::array<int32_t, kBestEntries> times;
  std::string reserved, sound, player;
  int32_t fullScreen;
  bool operator==(const Values&) const = default;
};

// The order must follow the members of Values: dates and names have the same type, so swapping
// them would still compile.
Values Now() {
  return {R.BestDates, R.BestNames, R.BestTimes, R.ReservedLine, R.SoundSetting, R.PlayerName, R.FullScreen};
}

std::ostream& operator<<(std::ostream& os, const Values& v) {
  for (int i = 0; i < kBestEntries; ++i)
    os << i << ": " << v.dates[size_t(i)] << "@" << v.times[size_t(i)] << "\\" << v.names[size_t(i)] << "\n";
  return os << "reserved [" << v.reserved << "] sound [" << v.sound << "] name [" << v.player << "] full screen "
            << v.fullScreen;
}

// The game as it stands right before the load: built-in tables dated
// January 5, the start-up's sound setting, and the settings path in the test
// game folder.
class Settings : public ::testing::Test {
 protected:
  // The clock is set before BeforeLoad because the built-in tables take their date from it; the
  // tests count on 01/05.
  void SetUp() override {
    be = &testing::FreshRun();
    be->SetLocalTime(2027, 1, 5, 9, 0, 0);
    BeforeLoad();
    M.AppDir = testing::TestGameFolder() + "/";
    M.SettingsPath = M.AppDir + "Tarnell.ini";
  }
  // What the start-up sets before it loads; a load afterwards must bring
  // back everything that was saved.
  static void BeforeLoad() {
    // The reset comes first, as it would otherwise undo the two steps after it.
    ResetRecords();
    FillBuiltInBestTimes();
    R.SoundSetting = "ON";
  }
  // What R should hold after a load that finds nothing usable. The name is set by hand, since the
  // load supplies KORBO and BeforeLoad does not. As a side effect R is left in the state before a
  // load, which callers rely on.
  static Values BuiltIn() {
    BeforeLoad();
    Values v = Now();
    v.player = "KORBO";
    return v;
  }
  // Saves, loads into a fresh start and checks that every value came back.
  static void RoundTrip(const std::string& what) {
    // The snapshot is taken before BeforeLoad overwrites R. Afterwards R holds the loaded values,
    // not the built-in ones.
    const Values saved = Now();
    SaveSettings();
    BeforeLoad();
    LoadSettings();
    EXPECT_EQ(Now(), saved) << what;
  }
  std::string File() const { return ReadBytes(M.SettingsPath); }
  platform::HeadlessBackend* be = nullptr;
};

// The last line gets its line end too, as in a saved file.
std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

TEST_F(Settings, BuiltInTablesAreWrittenAsThirtyOneCrLfLines) {
  R.PlayerName = "KORBO";
  SaveSettings();
  std::vector<std::string> want;
  for (int s = 1; s <= 8; ++s)
    for (const char* t : {"60000", "70000", "80000"}) want.push_back(std::string("01/05@") + t + "\\KORBO");
  // The total table makes entries 25 to 27; with the four lines below that gives 31.
  for (const char* t : {"250000", "300000", "350000"}) want.push_back(std::string("01/05@") + t + "\\KORBO");
  for (const char* l : {"", "ON", "KORBO", " 0"}) want.push_back(l);  // a first run's 28th line is empty
  EXPECT_EQ(File(), Lines(want));
  RoundTrip("built-in tables");
}

// Entry 7 is the file's eighth line. getline stops at the LF, so the CR is still part of the line
// compared.
TEST_F(Settings, TimesAreWrittenAsPlainDigits) {
  const std::pair<int32_t, std::string> cases[] = {
      {0, "0"}, {500, "500"}, {1234567, "1234567"}, {99999, "99999"}, {2147483647, "2147483647"}, {-5, "-5"}};
  for (const auto& [time, digits] : cases) {
    R.BestTimes[7] = time;
    SaveSettings();
    std::istringstream lines(File());
    std::string line;
    for (int i = 0; i <= 7; ++i) std::getline(lines, line);
    EXPECT_EQ(line, "01/05@" + digits + "\\KORBO\r");
    RoundTrip(digits);
  }
}

TEST_F(Settings, NamesAndDatesRoundTripWhole) {
  // The first "@" and the first "\" after it part a line; 0x5C is the second
  // CP932 byte of ソ and 表, so a search on the file's bytes finds a "\" too early.
  const std::string names[] = {"A@B", "TA RO", "  SPACED  ", "ｱｶﾞ", "名前", "ソ", "表", "ソ\\表@", "", "～", "\\"};
  const std::string dates[] = {"1 / 5", "ソ表", " 名前 ", "ｱｶﾞ", ""};  // a date holds neither "@" nor "\"
  for (size_t i = 0; i < std::size(names); ++i) {
    // Each name starts from fresh built-in tables, so values from the case before can't hide a
    // loss.
    SetUp();
    R.BestNames[4] = names[i];
    R.BestDates[5] = dates[i % std::size(dates)];
    // Lines 28 to 30 lose their outer blanks.
    if (platform::Trim(names[i]) == names[i] && !names[i].empty()) R.PlayerName = R.SoundSetting = names[i];
    RoundTrip(names[i]);
  }
  // The bytes on disk are CP932.
  R.BestNames[0] = "ソ表ｱ";
  SaveSettings();
  // 19 bytes is the whole first line: 6 for the date and @, 5 for the time, 1 for the \, 5 for the
  // name and 2 for the line end. The two 0x5C bytes inside the name are not escaped.
  EXPECT_EQ(File().substr(0, 19), "01/05@60000\\\x83\x5C\x95\x5C\xB1\r\n");
}

TEST_F(Settings, TheReservedLineIsKeptTrimmed) {
  std::vector<std::string> lines;
  for (int i = 0; i < kBestEntries; ++i) lines.push_back("12/24@" + std::to_string(1000 + i) + "\\N");
  for (const char* l : {"  kept  ", "  OFF ", " TARO  ", " 1 "}) lines.push_back(l);
  WriteBytes(M.SettingsPath, Lines(lines));
  LoadSettings();
  EXPECT_EQ(R.ReservedLine, "kept");
  EXPECT_EQ(R.SoundSetting, "OFF");
  EXPECT_EQ(R.PlayerName, "TARO");
  EXPECT_EQ(R.FullScreen, 1);
  SaveSettings();
  lines[27] = "kept";
  lines[28] = "OFF";
  lines[29] = "TARO";
  lines[30] = " 1";
  EXPECT_EQ(File(), Lines(lines));
}

TEST_F(Settings, TheFlagLinesForms) {
  R.FullScreen = 1;
  SaveSettings();
  // The last 4 bytes are the blank, the digit and the line end.
  EXPECT_EQ(File().substr(File().size() - 4), " 1\r\n");
  // What an edited last line loads as; the sound line keeps any text.
  const std::pair<std::string, int32_t> flags[] = {
      {" 1", 1},           {" 1 ", 1},   {"1", 1},       {"2", 2},       {" 0", 0},  {"1.5", 2},
      {"2.5", 2},          {"0.5", 0},   {"on", 0},      {"", 0},        {"-1", -1}, {"1e3", 1},
      {"+1", 1},           {"0x10", 0},  {"2147483647", 2147483647},     {"-2147483648", -2147483647 - 1},
      {"2147483648", 0},   {"-2147483649", 0},           {"99999999999999999999999", 0}};
  // The first 30 lines, kept as a copy because the loop rewrites the file; each case adds only its
  // own last line.
  const std::string start = File().substr(0, File().size() - 4);
  for (const auto& [line, value] : flags) {
    WriteBytes(M.SettingsPath, start + line + "\r\n");
    // No case expects 77, so a load that left the flag alone would show, even where 0 is expected.
    R.FullScreen = 77;
    LoadSettings();
    EXPECT_EQ(R.FullScreen, value) << "[" << line << "]";
    // The value is written back in the number-printing form and reads the same.
    SaveSettings();
    // The blank stands where a minus sign would go: 2 is written as " 2" and -1 as "-1".
    EXPECT_EQ(File().substr(start.size()), (value >= 0 ? " " : "") + std::to_string(value) + "\r\n");
    RoundTrip(line);
  }
  // Everything before the sound line, so that this line and the two after it can be replaced.
  const std::string atSound = File().substr(0, File().find("ON\r\n"));
  for (const std::string sound : {"on", "OFF", "whatever it says", "ＯＮ"}) {
    WriteBytes(M.SettingsPath, atSound + " " + platform::ToCp932(sound) + " \r\nKORBO\r\n 0\r\n");
    LoadSettings();
    EXPECT_EQ(R.SoundSetting, sound);
  }
}

// A file with every value other than the built-in and missing-file ones:
// entry i is 12/24@(1000+i)\N(i).
std::vector<std::string> StoredLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < kBestEntries; ++i)
    lines.push_back("12/24@" + std::to_string(1000 + i) + "\\N" + std::to_string(i));
  for (const char* l : {"R", "OFF", "TARO", " 1"}) lines.push_back(l);
  return lines;
}

TEST_F(Settings, AMalformedFileKeepsWhatReadsCleanly) {
  // A broken entry costs only itself: every other line must still load. Each case gives the file's
  // bytes and where the result differs from StoredLines.
  struct Case {
    std::string what;
    std::string bytes;
    std::set<int> builtIn;  // entries that keep their built-in value
    // The defaults match the last four lines of StoredLines, so a case spells them out only when
    // it expects something else.
    std::string reserved = "R", sound = "OFF", player = "TARO";
    int32_t fullScreen = 1;
  };
  // Builds a file from StoredLines. Changes are keyed by line index from 0, so 2 is entry 2 and 30
  // is the flag. The cut to keep lines comes after the changes.
  auto with = [](std::map<int, std::string> changes, size_t keep = 31) {
    std::vector<std::string> lines = StoredLines();
    for (auto& [i, l] : changes) lines[size_t(i)] = l;
    lines.resize(keep);
    return Lines(lines);
  };
  const std::string whole = with({});
  std::string lfOnly;
  for (char c : whole)
    if (c != '\r') lfOnly += c;
  std::set<int> all;
  for (int i = 0; i < kBestEntries; ++i) all.insert(i);
  std::set<int> from10;
  for (int i = 10; i < kBestEntries; ++i) from10.insert(i);
  auto everyEntry = [](const std::string& line) {
    std::map<int, std::string> m{{30, line}};
    for (int i = 0; i < kBestEntries; ++i) m[i] = line;
    return m;
  };

  const Case cases[] = {
      {"whole", whole, {}},
      {"LF line ends", lfOnly, {}},
      {"no line end at the end", whole.substr(0, whole.size() - 2), {}},
      {"lines past the 31st", whole + "garbage\r\n\x81\r\n", {}},
      {"empty", "", all, "", "ON", "KORBO", 0},
      {"10 lines", with({}, 10), from10, "", "ON", "KORBO", 0},
      {"10 lines, the last one unended", with({}, 10).substr(0, with({}, 10).size() - 2), from10, "", "ON", "KORBO", 0},
      {"28 lines", with({}, 28), {}, "R", "ON", "KORBO", 0},
      {"30 lines", with({}, 30), {}, "R", "OFF", "TARO", 0},
      {"no @", with({{2, "12/241002\\N2"}}), {2}},
      {"no \\", with({{2, "12/24@1002N2"}}), {2}},
      {"\\ before @", with({{2, "12/24\\1002@N2"}}), {2}},
      {"a blank line", with({{2, ""}}), {2}},
      {"a time with a point", with({{3, "12/24@1003.0\\N3"}}), {3}},
      {"a time with blanks", with({{3, "12/24@ 1003\\N3"}, {4, "12/24@1004 \\N4"}}), {3, 4}},
      {"a time with a plus", with({{3, "12/24@+1003\\N3"}}), {3}},
      {"no time", with({{3, "12/24@\\N3"}, {4, "12/24@-\\N4"}}), {3, 4}},
      {"a time past 32 bits", with({{3, "12/24@2147483648\\N3"}, {4, "12/24@-2147483649\\N4"},
                                    {5, "12/24@99999999999999999999\\N5"}}), {3, 4, 5}},
      {"not CP932", with({{6, "12/24@1006\\N\x81\x7F"}, {27, "\xFF"}, {28, "\x80"}, {29, "TARO\x81"}, {30, "\xA0"}}),
       {6}, "", "ON", "KORBO", 0},
      {"ソ in the date", with({{7, "\x83\x5C@1007\\N7"}}), {}},
      {"every entry bad, the flag too", with(everyEntry("x")), all, "R", "OFF", "TARO", 0},
  };
  for (const Case& c : cases) {
    WriteBytes(M.SettingsPath, c.bytes);
    // Must come before the markers below, because BuiltIn resets R.
    const Values builtIn = BuiltIn();
    // Values that no case expects. They show that the load sets these three itself when their
    // lines are absent or unreadable, instead of leaving what was there.
    R.FullScreen = 77;
    R.PlayerName = "BEFORE";
    R.ReservedLine = "BEFORE";
    LoadSettings();
    Values want = builtIn;
    for (size_t i = 0; i < size_t(kBestEntries); ++i) {
      if (c.builtIn.count(int(i))) continue;
      // The case is found by its label, so renaming it in the table means renaming it here. The
      // expected text is UTF-8, though the file holds the CP932 bytes 83 5C.
      want.dates[i] = i == 7 && c.what == "ソ in the date" ? "ソ" : "12/24";
      want.times[i] = int32_t(1000 + i);
      want.names[i] = "N" + std::to_string(i);
    }
    want.reserved = c.reserved;
    want.sound = c.sound;
    want.player = c.player;
    want.fullScreen = c.fullScreen;
    EXPECT_EQ(Now(), want) << c.what;
  }
}

TEST_F(Settings, TimesThatRead) {
  // The two ends of the 32-bit range still read; one step past either end is refused in the
  // malformed-file test. Leading zeros and -0 are accepted.
  const std::pair<std::string, int32_t> cases[] = {
      {"0", 0}, {"-0", 0}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"-1", -1}};
  for (const auto& [text, time] : cases) {
    std::vector<std::string> lines = StoredLines();
    lines[8] = "12/24@" + text + "\\N8";
    WriteBytes(M.SettingsPath, Lines(lines));
    LoadSettings();
    EXPECT_EQ(R.BestTimes[8], time) << text;
    EXPECT_EQ(R.BestNames[8], "N8") << text;
  }
}

TEST_F(Settings, AFileThatCannotBeReadGivesTheMissingFilesValues) {
  // A folder at the settings path: something is there, but it can't be read as a file.
  fs::create_directory(M.SettingsPath);
  const Values builtIn = BuiltIn();
  LoadSettings();
  EXPECT_EQ(Now(), builtIn);
}

TEST_F(Settings, FileExistsOnlyForAFileThatOpensForReading) {
  const std::string dir = testing::TestGameFolder();
  WriteBytes(dir + "/file", "x");
  fs::create_directory(dir + "/folder");
  // The target is relative to the link's own folder, so this names dir/file.
  fs::create_symlink("file", dir + "/link");
  fs::create_symlink("gone", dir + "/dangling");
  // A plain blocking open of a FIFO for reading waits until a writer comes, so the check has to
  // answer false without hanging here.
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  // One slash after a file's name is accepted, two are not, and a folder is refused with or
  // without one.
  const std::pair<std::string, bool> cases[] = {
      {dir + "/file", true},     {dir + "/file/", true},     {dir + "/link", true},
      {dir + "/missing", false}, {dir + "/folder", false},   {dir + "/folder/", false},
      {dir + "/dangling", false}, {dir + "/fifo", false},    {"", false},
      {dir + "/file//", false},  {dir + "/file/x", false}};
  for (const auto& [path, exists] : cases) EXPECT_EQ(FileExists(path), exists) << path;
}

TEST_F(Settings, StartingAndQuittingLeavesTheFileUntouched) {
  R.PlayerName = "TARO";
  R.ReservedLine = "kept";
  SaveSettings();
  const std::string before = File();
  // A time far in the past, so that even a rewrite with the same bytes would show in the
  // modification time.
  const timespec old[2] = {{1500000000, 0}, {1500000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, M.SettingsPath.c_str(), old, 0), 0);
  // Both resets wipe what this test put into memory, so the name, the reserved line and the
  // settings path checked below must come from StartUp.
  ResetRecords();
  ResetModMain();
  std::vector<std::string> asked;  // caption and starting text of each dialog
  SetDialogAnswerer([&asked](const std::string&, const std::string& caption, const std::string& kind,
                             const std::string& code) {
    asked.push_back(caption + " " + code);
    // Handing on to EnterAtOnce answers the dialog, so that StartUp can go on.
    return testing::EnterAtOnce("", caption, kind, code);
  });
  StartUp();
  // The lambda refers to the local asked, so it is replaced before the test ends.
  SetDialogAnswerer(testing::EnterAtOnce);
  EXPECT_EQ(asked, std::vector<std::string>{"エントリー TARO"}) << "the stored name, and no hint";
  EXPECT_EQ(R.PlayerName, "TARO");
  EXPECT_EQ(R.ReservedLine, "kept");
  EXPECT_EQ(M.SettingsPath, testing::TestGameFolder() + "/Tarnell.ini");
  EXPECT_THROW(QuitGame(), ProgramExit);
  EXPECT_EQ(File(), before);
  struct stat st {};
  ASSERT_EQ(stat(M.SettingsPath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1500000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 0);
  EXPECT_FALSE(fs::exists(M.SettingsPath + ".new"));
}

TEST_F(Settings, ASaveThatCannotBeWrittenStopsAndKeepsTheOldFile) {
  R.PlayerName = "OLD";
  SaveSettings();
  const std::string old = File();
  R.PlayerName = "NEW";
  // Tests run as root, who may write any file: a folder where the temporary
  // file goes blocks the save instead.
  const std::string temp = M.SettingsPath + ".new";
  fs::create_directory(temp);
  EXPECT_THROW(SaveSettings(), ProgramExit);
  // The message names the settings file, then the temporary path that failed, then the system's
  // reason.
  EXPECT_EQ(be->fatalMessage, "cannot save the settings file " + M.SettingsPath + ": " + temp + ": File exists");
  EXPECT_EQ(File(), old);
  EXPECT_TRUE(fs::is_directory(temp));

  // A settings path that names a folder.
  be->fatalMessage.clear();
  fs::remove(temp);
  const std::string folder = testing::TestGameFolder() + "/folder";
  fs::create_directory(folder);
  M.SettingsPath = folder;
  EXPECT_THROW(SaveSettings(), ProgramExit);
  EXPECT_EQ(be->fatalMessage, "cannot save the settings file " + folder + ": Is a directory");
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder + ".new"));
}

TEST_F(Settings, AFileWeMayNotWriteStopsTheSave) {
  // A read-only file in a folder anyone may write: renaming over it would
  // work, writing it would not. Tests run as root, who may write anything,
  // so the save runs in a child that gives that up.
  std::string folder = (fs::temp_directory_path() / "tarnell-readonly-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // The destructor also runs when an ASSERT leaves the test early. The child ends with _exit,
  // which skips it, so the folder stays for the parent.
  struct Remove {
    std::string path;
    ~Remove() { fs::remove_all(path); }
  } remove{folder};
  // mkdtemp makes the folder for its owner alone; without this the child's new user could not get
  // into it at all.
  ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
  M.SettingsPath = folder + "/Tarnell.ini";
  R.PlayerName = "OLD";
  SaveSettings();
  ASSERT_EQ(chmod(M.SettingsPath.c_str(), 0444), 0);
  const std::string old = File();
  R.PlayerName = "NEW";

  int told[2];
  // The child's fatalMessage is its own copy after the fork, so the text has to travel back
  // through a pipe.
  ASSERT_EQ(pipe(told), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(told[0]);
    // The group goes first, because after setuid the process may no longer change it. Exit status
    // 3 means that the rights could not be given up, 4 that the message was not sent whole, and 1
    // that no ProgramExit came.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    try {
      SaveSettings();
    } catch (const ProgramExit&) {
      const ssize_t n = write(told[1], be->fatalMessage.data(), be->fatalMessage.size());
      _exit(n == ssize_t(be->fatalMessage.size()) ? 0 : 4);
    }
    _exit(1);
  }
  // The parent's own write end must be closed, or the read loop would never see the end of the
  // pipe.
  close(told[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = read(told[0], buffer, sizeof buffer)) > 0;) message.append(buffer, size_t(n));
  close(told[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save went through: " << status;
  EXPECT_EQ(message, "cannot save the settings file " + M.SettingsPath + ": Permission denied");
  EXPECT_EQ(File(), old);
  EXPECT_FALSE(fs::exists(M.SettingsPath + ".new"));
}

TEST_F(Settings, ASaveKeepsTheModeAndTheLinkAndClearsALeftover) {
  SaveSettings();
  struct stat st {};
  ASSERT_EQ(stat(M.SettingsPath.c_str(), &st), 0);
  // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
  // 022 the new file has mode 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << "a new file: 0666 under the umask";
  for (mode_t mode : {0600u, 0640u, 0666u}) {
    ASSERT_EQ(chmod(M.SettingsPath.c_str(), mode), 0);
    SaveSettings();
    ASSERT_EQ(stat(M.SettingsPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }

  // A killed save's temporary file goes with the next save.
  WriteBytes(M.SettingsPath + ".new", "half a fi");
  R.PlayerName = "NEXT";
  SaveSettings();
  EXPECT_FALSE(fs::exists(M.SettingsPath + ".new"));
  // The line ends on both sides make sure that NEXT is the whole name line.
  EXPECT_NE(File().find("\r\nNEXT\r\n"), std::string::npos);

  // Through a link the file it names is written, and the link stays.
  const std::string real = testing::TestGameFolder() + "/real.ini";
  fs::rename(M.SettingsPath, real);
  fs::create_symlink("real.ini", M.SettingsPath);
  R.PlayerName = "LINKED";
  SaveSettings();
  EXPECT_TRUE(fs::is_symlink(M.SettingsPath));
  EXPECT_NE(ReadBytes(real).find("\r\nLINKED\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(real + ".new"));
}

TEST_F(Settings, AKilledSaveLeavesTheWholeOldOrTheWholeNewFile) {
  // Two contents of some size, so that a kill can land amid the writing.
  for (std::string& n : R.BestNames) n = std::string(3000, 'A');
  const Records a = R;
  SaveSettings();
  const std::string aBytes = File();
  for (std::string& n : R.BestNames) n = std::string(2000, 'B');
  const Records b = R;
  SaveSettings();
  const std::string bBytes = File();

  std::set<std::string> seen;
  for (int k = 0; k < 20; ++k) {
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves for ever, telling the parent after each one; nothing else.
      close(done[0]);
      try {
        for (int n = 0;; ++n) {
          // The first save of each child writes a, the second b, and so on in turn.
          R = n % 2 ? b : a;
          SaveSettings();
          if (write(done[1], "s", 1) != 1) _exit(2);
        }
      } catch (...) {
      }
      _exit(1);
    }
    // With this end closed, a child that dies early makes the read below return 0 and fail the
    // test instead of waiting for ever.
    close(done[1]);
    char c;
    // Some saves done, then the kill at a varying moment of the next ones.
    for (int n = 0; n < 1 + k % 3; ++n) ASSERT_EQ(read(done[0], &c, 1), 1);
    // The delay grows from 0 to 2850 microseconds, while the saves waited for go 1, 2, 3 and round
    // again, so the kills meet both contents at different points.
    usleep(useconds_t(k * 150));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(done[0]);
    // Only the kill may end the child; a normal exit means that a save or the write to the pipe
    // failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
    const std::string now = File();
    EXPECT_TRUE(now == aBytes || now == bBytes) << "after kill " << k << ": " << now.size() << " bytes";
    seen.insert(now);
  }
  // Had one content never turned up, the check in the loop would have shown nothing about
  // replacing it.
  EXPECT_EQ(seen.size(), 2u) << "the kills found both contents";
}

}  // namespace
}  // namespace tarnell
