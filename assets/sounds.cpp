#include "assets/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A fixed sequence, so that every build writes the same files.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {  // -1 to 1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

std::vector<double> Silence(double seconds) { return std::vector<double>(size_t(seconds * kRate), 0.0); }

// Short fades at both ends, so that a sound starts and stops without a click.
void FadeEnds(std::vector<double>& s, double seconds = 0.004) {
  const size_t n = std::min(s.size() / 2, size_t(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const double g = double(i) / double(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// Scales to the given peak (of full scale) and rounds to 16 bits.
Sound ToSound(const std::vector<double>& s, double peak) {
  double most = 0;
  for (double v : s) most = std::max(most, std::abs(v));
  Sound out;
  out.samples.reserve(s.size());
  const double k = most > 0 ? peak * 32767.0 / most : 0.0;
  for (double v : s) out.samples.push_back(int16_t(std::lround(std::clamp(v * k, -32767.0, 32767.0))));
  return out;
}

// A soft square-ish tone: the first odd harmonics of a note.
double Tone(double hz, double t) {
  return std::sin(kTwoPi * hz * t) + std::sin(kTwoPi * 3 * hz * t) / 3 + std::sin(kTwoPi * 5 * hz * t) / 5;
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Plays notes one after another (each with its own decay) into the sound.
struct NoteStep {
  int note;         // semitones from A4
  double seconds;   // its length
};
std::vector<double> Melody(const std::vector<NoteStep>& steps, double tail, double decay) {
  double total = tail;
  for (const NoteStep& n : steps) total += n.seconds;
  std::vector<double> s = Silence(total);
  size_t at = 0;
  for (size_t k = 0; k < steps.size(); ++k) {
    const double hz = Note(steps[k].note);
    // Each note rings on under the next ones, the last into the tail.
    const size_t length = k + 1 == steps.size() ? s.size() - at : size_t((steps[k].seconds + 0.15) * kRate);
    for (size_t i = 0; i < length && at + i < s.size(); ++i) {
      const double t = double(i) / kRate;
      const double attack = std::min(1.0, t / 0.005);
      s[at + i] += attack * std::exp(-t / decay) * Tone(hz, t);
    }
    at += size_t(steps[k].seconds * kRate);
  }
  FadeEnds(s, 0.02);
  return s;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Sound& sound) {
  std::vector<uint8_t> out;
  auto u16 = [&out](uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
  };
  const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
  out.reserve(44 + dataBytes);
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(sound.rate));
  u32(uint32_t(sound.rate) * 2);  // bytes a second
  u16(2);                         // bytes a frame
  u16(16);                        // bits a sample
  tag("data");
  u32(dataBytes);
  for (int16_t v : sound.samples) u16(uint16_t(v));
  return out;
}

// Half a second that loops without a seam: every part of it completes a
// whole number of cycles in the loop (all frequencies are multiples of
// 2 Hz), so the last sample runs on into the first as into any other. A low
// hum, the rotor's beat at 12 Hz over it, and a turbine hiss.
Sound MakeEngine() {
  const size_t n = kRate / 2;
  std::vector<double> s(n, 0.0);
  Noise noise(0x1E0);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double hum = 0;
    for (int h = 1; h <= 8; ++h) hum += std::sin(kTwoPi * 60.0 * h * t + h) / h;
    const double beat = 0.65 + 0.35 * std::cos(kTwoPi * 12.0 * t);
    s[i] = hum * beat;
  }
  // The hiss: many partials with random phases between 1 and 4 kHz.
  for (int k = 0; k < 120; ++k) {
    const double hz = 2.0 * std::round((1000.0 + 1500.0 * (noise.Next() + 1.0)) / 2.0);
    const double phase = kTwoPi * noise.Next();
    for (size_t i = 0; i < n; ++i) s[i] += 0.03 * std::sin(kTwoPi * hz * double(i) / kRate + phase);
  }
  return ToSound(s, 0.55);
}

// Noise through a low-pass that closes as it fades: a bang and a rumble.
Sound MakeExplosion() {
  std::vector<double> s = Silence(1.4);
  Noise noise(2);
  double low = 0, lower = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    const double cut = 0.05 + 0.5 * std::exp(-t / 0.12);
    low += cut * (noise.Next() - low);
    lower += 0.5 * cut * (low - lower);
    s[i] = lower * std::exp(-t / 0.35) * std::min(1.0, t / 0.002);
  }
  FadeEnds(s, 0.05);
  return ToSound(s, 0.95);
}

// A tenth of a second of a soft low tone.
Sound MakeQuiet(int n) {
  std::vector<double> s = Silence(0.1);
  for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(kTwoPi * (200.0 + 50.0 * n) * double(i) / kRate);
  FadeEnds(s, 0.02);
  return ToSound(s, 0.05);
}

// C, E, G and the high C held: a bright fanfare.
Sound MakeStageClear() {
  return ToSound(Melody({{3, 0.12}, {7, 0.12}, {10, 0.12}, {15, 0.5}}, 0.4, 0.35), 0.7);
}

// Noise through a band that sweeps up and fades out: the rocket leaving.
Sound MakeMissileLaunch() {
  std::vector<double> s = Silence(0.5);
  Noise noise(7);
  double low = 0, band = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    const double cut = 0.04 + 0.4 * t;
    low += cut * (noise.Next() - low);
    band += cut * (low - band);
    const double envelope = std::min(1.0, t / 0.03) * std::exp(-t / 0.18);
    s[i] = (low - band) * envelope;
  }
  FadeEnds(s, 0.01);
  return ToSound(s, 0.8);
}

// Twelve milliseconds of a 2 kHz ping: short enough for every typed glyph.
Sound MakeTick() {
  std::vector<double> s = Silence(0.012);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    s[i] = std::sin(kTwoPi * 2000.0 * t) * std::exp(-t / 0.003);
  }
  FadeEnds(s, 0.001);
  return ToSound(s, 0.5);
}

// An alert of two rising phrases: the order comes in.
Sound MakeBriefingJingle() {
  return ToSound(Melody({{-2, 0.1}, {3, 0.1}, {5, 0.25}, {-2, 0.1}, {3, 0.1}, {8, 0.35}}, 0.3, 0.25), 0.6);
}

// Two short blips, high then higher.
Sound MakeMenuSound() { return ToSound(Melody({{12, 0.07}, {19, 0.1}}, 0.12, 0.06), 0.5); }

// A slow, calm melody for the flight home, with a long last note.
Sound MakeEnding() {
  return ToSound(Melody({{-9, 0.4}, {-5, 0.4}, {-2, 0.4}, {3, 0.8}, {2, 0.4}, {-2, 0.4}, {0, 0.4}, {-9, 1.2}}, 1.0,
                        0.6),
                 0.6);
}

// A dull thud: a falling low tone and a little noise.
Sound MakeLanding() {
  std::vector<double> s = Silence(0.3);
  Noise noise(12);
  double low = 0;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    phase += kTwoPi * (110.0 - 60.0 * t / 0.3) / kRate;
    low += 0.1 * (noise.Next() - low);
    s[i] = (std::sin(phase) + 0.6 * low) * std::exp(-t / 0.07) * std::min(1.0, t / 0.002);
  }
  FadeEnds(s, 0.02);
  return ToSound(s, 0.85);
}

const std::vector<SoundFile>& SoundFiles() {
  static const std::vector<SoundFile> files = {
      {"tarnell_w01.wav", MakeEngine},
      {"tarnell_w02.wav", MakeExplosion},
      {"tarnell_w03.wav", [] { return MakeQuiet(3); }},
      {"tarnell_w04.wav", [] { return MakeQuiet(4); }},
      {"tarnell_w05.wav", [] { return MakeQuiet(5); }},
      {"tarnell_w06.wav", MakeStageClear},
      {"tarnell_w07.wav", MakeMissileLaunch},
      {"tarnell_w08.wav", MakeTick},
      {"tarnell_w09.wav", MakeBriefingJingle},
      {"tarnell_w10.wav", MakeMenuSound},
      {"tarnell_w11.wav", MakeEnding},
      {"tarnell_w12.wav", MakeLanding},
  };
  return files;
}

}  // namespace assets
