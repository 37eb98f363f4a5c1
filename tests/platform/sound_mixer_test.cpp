#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/sound_mixer.h"

namespace platform {
namespace {

constexpr int kRate = 44100;

SoundData Mono(std::vector<int16_t> samples, int rate = kRate) {
  SoundData d;
  d.samples = std::move(samples);
  d.channels = 1;
  d.rate = rate;
  return d;
}

// `frames` frames of a sine at `hz`, sampled at `rate`.
SoundData Sine(double hz, int frames, int rate = kRate, double amplitude = 10000) {
  std::vector<int16_t> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[size_t(i)] = int16_t(std::lrint(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
  return Mono(std::move(s), rate);
}

// 0, 100, 200, ...: each frame tells where in the buffer it came from.
SoundData Ramp(int frames) {
  std::vector<int16_t> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[size_t(i)] = int16_t(i * 100);
  return Mono(std::move(s));
}

std::vector<int16_t> Render(Mixer& m, int frames) {
  std::vector<int16_t> out(size_t(frames) * 2, 1234);  // garbage Render must overwrite
  m.Render(out.data(), frames);
  return out;
}

double Rms(const std::vector<int16_t>& stereo, int channel) {
  double sum = 0;
  for (size_t i = size_t(channel); i < stereo.size(); i += 2) sum += double(stereo[i]) * stereo[i];
  return std::sqrt(sum / double(stereo.size() / 2));
}

// Sign changes in one channel.
int ZeroCrossings(const std::vector<int16_t>& stereo, int channel) {
  int n = 0;
  for (size_t i = size_t(channel) + 2; i < stereo.size(); i += 2)
    if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++n;
  return n;
}

TEST(Mixer, PanAndVolumeLowerTheirChannelsByTheirDecibels) {
  struct Case {
    int32_t pan, volume;
    double leftDb, rightDb;  // relative to the buffer played centred at full volume
  } cases[] = {
      {0, 0, 0, 0},        {-800, 0, 0, -8},      {800, 0, -8, 0},        {-10000, 0, 0, -100},
      {2000, 0, -20, 0},   {0, -600, -6, -6},     {-800, -600, -6, -14},
  };
  for (const Case& c : cases) {
    Mixer m(kRate);
    const int id = m.Add(Sine(441, 4410));  // 44 whole periods, looped
    m.Play(id, true);
    const std::vector<int16_t> full = Render(m, kRate / 2);
    m.Play(id, true);
    m.SetPan(id, c.pan);
    m.SetVolume(id, c.volume);
    const std::vector<int16_t> out = Render(m, kRate / 2);
    auto db = [](double a, double b) { return 20 * std::log10(std::max(a, 1e-9) / b); };
    SCOPED_TRACE(testing::Message() << "pan " << c.pan << " volume " << c.volume);
    // A channel 100 dB down rounds to silence.
    if (c.leftDb > -90) EXPECT_NEAR(db(Rms(out, 0), Rms(full, 0)), c.leftDb, 0.05);
    else EXPECT_LT(Rms(out, 0), 1);
    if (c.rightDb > -90) EXPECT_NEAR(db(Rms(out, 1), Rms(full, 1)), c.rightDb, 0.05);
    else EXPECT_LT(Rms(out, 1), 1);
    EXPECT_EQ(m.State(id).pan, c.pan);
  }
}

TEST(Mixer, HalfTheBaseFrequencyPlaysAnOctaveLower) {
  Mixer m(kRate);
  const int id = m.Add(Sine(441, 4410, 22050));  // a 22050 Hz file: 882 Hz at 44100 output
  EXPECT_EQ(m.State(id).frequency, 22050);
  m.Play(id, true);
  const int base = ZeroCrossings(Render(m, kRate), 0);
  EXPECT_NEAR(base, 2 * 441, 5);
  m.Play(id, true);
  m.SetFrequency(id, 11025);
  const int half = ZeroCrossings(Render(m, kRate), 0);
  EXPECT_NEAR(half, 441, 5);
  // The frequency holds across plays and stops until it is set again.
  m.Stop(id);
  m.Play(id, true);
  EXPECT_EQ(m.State(id).frequency, 11025);
  EXPECT_NEAR(ZeroCrossings(Render(m, kRate), 0), 441, 5);
  m.SetFrequency(id, 33075);
  EXPECT_NEAR(ZeroCrossings(Render(m, kRate), 0), 3 * 441, 5);
}

TEST(Mixer, LoopingWrapsWithoutAGap) {
  Mixer m(kRate);
  const int id = m.Add(Ramp(100));
  m.Play(id, true);
  const std::vector<int16_t> out = Render(m, 1000);  // across four render blocks of 256
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(out[size_t(2 * i)], (i % 100) * 100) << "frame " << i;
    ASSERT_EQ(out[size_t(2 * i + 1)], (i % 100) * 100) << "frame " << i;
  }
  EXPECT_TRUE(m.State(id).playing);

  // Resampled, the last frame leads into the first: a sine of whole periods
  // played at another rate stays a smooth sine across the seam.
  Mixer r(kRate);
  const int sine = r.Add(Sine(441, 100));
  r.Play(sine, true);
  r.SetFrequency(sine, 30000);
  const std::vector<int16_t> res = Render(r, 2000);
  int biggestStep = 0;
  for (size_t i = 2; i < res.size(); i += 2) biggestStep = std::max(biggestStep, std::abs(res[i] - res[i - 2]));
  // A sine of amplitude 10000 moves at most 10000 * 2 pi * 300 / 44100 a frame.
  EXPECT_LT(biggestStep, 430);
}

TEST(Mixer, PlayOnceEndsAfterTheLastFrame) {
  Mixer m(kRate);
  const int id = m.Add(Ramp(100));
  m.Play(id, false);
  const std::vector<int16_t> out = Render(m, 300);
  EXPECT_EQ(out[2 * 99], 9900);
  for (int i = 100; i < 300; ++i) ASSERT_EQ(out[size_t(2 * i)], 0) << "frame " << i;
  EXPECT_FALSE(m.State(id).playing);
}

TEST(Mixer, PlayRestartsFromTheStartAndStopSilences) {
  Mixer m(kRate);
  const int id = m.Add(Ramp(300));
  m.Play(id, false);
  Render(m, 120);
  EXPECT_EQ(m.State(id).position, 120u);
  m.Play(id, false);  // while it plays
  std::vector<int16_t> out = Render(m, 10);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2 * 9], 900);

  m.Stop(id);
  out = Render(m, 50);
  for (int16_t s : out) ASSERT_EQ(s, 0);
  EXPECT_FALSE(m.State(id).playing);
  EXPECT_EQ(m.State(id).position, 10u);  // a stop keeps the place

  m.SetPosition(id, 200);
  m.Play(id, false);  // play goes back to the start whatever the position
  EXPECT_EQ(Render(m, 1)[0], 0);
  m.SetPosition(id, 200);  // while playing, it goes on from there
  EXPECT_EQ(Render(m, 1)[0], 20000);
}

TEST(Mixer, StereoBuffersKeepTheirChannelsAndBuffersAdd) {
  Mixer m(kRate);
  SoundData st;
  st.channels = 2;
  st.rate = kRate;
  st.samples = {1000, -2000, 3000, -4000};
  const int a = m.Add(st);
  const int b = m.Add(Mono({30000, 30000}));
  m.Play(a, false);
  m.Play(b, false);
  const std::vector<int16_t> out = Render(m, 3);
  // Left 1000 + 30000; right -2000 + 30000; then 3000 + 30000 clipped to the top.
  EXPECT_EQ(out, (std::vector<int16_t>{31000, 28000, 32767, 26000, 0, 0}));
}

TEST(Mixer, CallsOnUnknownBuffersDoNothing) {
  Mixer m(kRate);
  m.Add(Ramp(10));
  for (SoundOp op : {SoundOp::Play, SoundOp::Loop, SoundOp::Stop, SoundOp::Position, SoundOp::Pan, SoundOp::Frequency,
                     SoundOp::Volume}) {
    m.Apply(-1, op, 5);
    m.Apply(1, op, 5);
  }
  for (int16_t s : Render(m, 20)) ASSERT_EQ(s, 0);
}

}  // namespace
}  // namespace platform
