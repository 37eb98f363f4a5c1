/*
 * Loads WAV files written to the test game folder and checks the samples and format read back, or
 * the reason given for a failure; one test reads voices installed on the machine instead. The
 * device tests then open the headless backend's sound device, create buffers from files and drive
 * them, comparing the recorded calls with the mixer's state. They call UseHeadless before
 * OpenSoundDevice, since the device belongs to the backend in place. A fatal error arrives as a
 * ProgramExit exception, so a test can read its message and go on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless_backend.h"
#include "platform/sound.h"
#include "platform/sound_mixer.h"
#include "support/game_folder.h"
#include "support/wav_file.h"

namespace platform {
namespace {

using tarnell::testing::Pcm16;
using tarnell::testing::TestGameFolder;
using tarnell::testing::WavBytes;
using tarnell::testing::WriteFile;

std::string TestFile(const std::string& name) { return TestGameFolder() + "/" + name; }

// 8-bit samples are unsigned with silence at 128 and are widened to 16 bits as (v - 128) * 256:
// 255 becomes 127 * 256 = 32512 and 64 becomes -16384. 16-bit samples pass unchanged, and stereo
// stays interleaved, so six samples make three frames.
TEST(WavLoader, TakesTheFilesFormatAndAllItsSamples) {
  struct Case {
    const char* name;
    int bits, channels, rate;
    std::vector<uint8_t> data;
    std::vector<int16_t> samples;  // as the buffer holds them
  } cases[] = {
      {"8-bit mono 11025 Hz", 8, 1, 11025, {0, 128, 255, 64}, {-32768, 0, 32512, -16384}},
      {"16-bit stereo 44100 Hz", 16, 2, 44100, Pcm16({1, -1, 32767, -32768, 300, -300}),
       {1, -1, 32767, -32768, 300, -300}},
      {"16-bit mono 22050 Hz", 16, 1, 22050, Pcm16({-5, 7, 9}), {-5, 7, 9}},
      {"8-bit stereo 48000 Hz", 8, 2, 48000, {255, 0}, {32512, -32768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TestFile("made.wav");
    WriteFile(path, WavBytes(c.bits, c.channels, c.rate, c.data));
    SoundData d;
    std::string why;
    ASSERT_TRUE(LoadWav(path, d, why)) << why;
    EXPECT_EQ(d.samples, c.samples);
    EXPECT_EQ(d.channels, c.channels);
    EXPECT_EQ(d.rate, c.rate);
    EXPECT_EQ(d.fileBits, c.bits);
    EXPECT_EQ(d.Frames(), c.samples.size() / size_t(c.channels));
  }
}

// Depends on the machine: directory_iterator throws if the folder is absent, and the count at the
// end fails if fewer than eight WAV files were found, so an empty folder cannot pass.
TEST(WavLoader, ReadsTheSpeakerTestVoices) {
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator("/usr/share/sounds/alsa")) {
    if (e.path().extension() != ".wav") continue;
    SCOPED_TRACE(e.path().string());
    SoundData d;
    std::string why;
    ASSERT_TRUE(LoadWav(e.path().string(), d, why)) << why;
    EXPECT_EQ(d.rate, 48000);
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.fileBits, 16);
    // All the samples: the file less its 44-byte header, two bytes a sample.
    EXPECT_NEAR(double(d.Frames()), double(std::filesystem::file_size(e.path()) - 44) / 2, 64);
    int16_t loudest = 0;
    for (int16_t s : d.samples) loudest = std::max<int16_t>(loudest, int16_t(std::abs(s)));
    EXPECT_GT(loudest, 1000);  // a voice, not silence
    ++files;
  }
  EXPECT_GE(files, 8);
}

TEST(WavLoader, RefusesBrokenFilesWithAReason) {
  const std::vector<uint8_t> whole = WavBytes(16, 1, 22050, Pcm16(std::vector<int16_t>(1000, 5)));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"cut short", WavBytes(16, 1, 22050, Pcm16(std::vector<int16_t>(500, 5)), 2000)},
      {"header only", std::vector<uint8_t>(whole.begin(), whole.begin() + 30)},
      {"not a WAV file", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TestFile("broken.wav");
    WriteFile(path, c.bytes);
    SoundData d;
    std::string why;
    EXPECT_FALSE(LoadWav(path, d, why));
    EXPECT_FALSE(why.empty());
    // Cleared so that the next check proves LoadWavBytes gives a reason of its own. In the empty
    // case the size is 0 and data() may be null, so the call has to fail on the size.
    why.clear();
    EXPECT_FALSE(LoadWavBytes(c.bytes.data(), c.bytes.size(), d, why));
    EXPECT_FALSE(why.empty());
  }
  SoundData d;
  std::string why;
  EXPECT_FALSE(LoadWav(TestFile("no-such-file.wav"), d, why));
  EXPECT_FALSE(why.empty());
}

// The program ends with a message that names what failed.
std::string FatalMessageOf(void (*call)()) {
  try {
    call();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
    return e.message;
  }
  // Reached when the call returns normally. The empty string returned next contains no expected
  // name, so the caller's find fails as well.
  ADD_FAILURE() << "the program went on";
  return "";
}

TEST(SoundDevice, AMissingDeviceOrFileEndsTheProgramNamingIt) {
  HeadlessBackend& be = UseHeadless();
  be.soundDeviceMissing = true;
  EXPECT_NE(FatalMessageOf([] { OpenSoundDevice(); }).find("sound device"), std::string::npos);
  EXPECT_NE(be.fatalMessage.find("sound device"), std::string::npos);

  // A second backend whose device is present: this OpenSoundDevice stands outside FatalMessageOf,
  // so a ProgramExit from it would escape the test.
  UseHeadless();
  OpenSoundDevice();
  // Static because FatalMessageOf takes a plain function pointer, which a lambda with captures
  // cannot become.
  static std::string path;
  for (const char* name : {"missing.wav", "text.wav"}) {
    path = TestFile(name);
    std::filesystem::remove(path);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // buffer is created from it.
    if (std::string(name) == "text.wav") std::ofstream(path) << "not a sound\n";
    EXPECT_NE(FatalMessageOf([] { CreateSoundBuffer(path); }).find(path), std::string::npos) << name;
  }
}

TEST(SoundDevice, TheHeadlessTwinRecordsWhatReachedEachBuffer) {
  HeadlessBackend& be = UseHeadless();
  OpenSoundDevice();
  const std::string a = TestFile("a.wav"), b = TestFile("b.wav");
  WriteFile(a, WavBytes(16, 1, 22050, Pcm16(std::vector<int16_t>(4000, 100))));
  WriteFile(b, WavBytes(8, 1, 11025, std::vector<uint8_t>(200, 200)));
  EXPECT_EQ(CreateSoundBuffer(a), 0);
  EXPECT_EQ(CreateSoundBuffer(b), 1);
  EXPECT_EQ(SoundBufferFrequency(0), 22050);
  EXPECT_EQ(SoundBufferFrequency(1), 11025);

  PlaySoundBuffer(0, true);
  // Moves the headless clock from 100000 to 100008, which tells the Loop call's time stamp from
  // those of the calls after it.
  be.Delay(8);
  SetSoundBufferFrequency(0, 21000);
  SetSoundBufferPan(0, -300);
  SetSoundBufferVolume(0, -100);
  PlaySoundBuffer(1, false);
  SetSoundBufferPosition(1, 7);
  StopSoundBuffer(1);
  using C = HeadlessBackend::SoundCall;
  EXPECT_EQ(be.soundBuffers[0].path, a);
  EXPECT_EQ(be.soundBuffers[0].calls, (std::vector<C>{{SoundOp::Loop, 0, 100000},
                                                      {SoundOp::Frequency, 21000, 100008},
                                                      {SoundOp::Pan, -300, 100008},
                                                      {SoundOp::Volume, -100, 100008}}));
  EXPECT_EQ(be.soundBuffers[1].calls, (std::vector<C>{{SoundOp::Play, 0, 100008},
                                                      {SoundOp::Position, 7, 100008},
                                                      {SoundOp::Stop, 0, 100008}}));
  // The same buffers as the real device plays.
  const SoundBufferState s0 = be.mixer.State(0), s1 = be.mixer.State(1);
  EXPECT_TRUE(s0.playing && s0.looping);
  EXPECT_EQ(s0.frequency, 21000);
  EXPECT_EQ(s0.pan, -300);
  EXPECT_FALSE(s1.playing);
  // The stop keeps the position set before it, and nothing is rendered in between, so it is still
  // exactly 7.
  EXPECT_EQ(s1.position, 7u);
}

}  // namespace
}  // namespace platform
