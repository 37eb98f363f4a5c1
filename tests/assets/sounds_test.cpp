// The twelve sounds beside the program: standard WAV files of the form the
// game loads, each fit for its role, and an engine that loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/sounds.h"
#include "platform/system.h"

namespace {

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + size_t(i));
  return v;
}

double Seconds(const assets::Sound& s) { return double(s.samples.size()) / s.rate; }

double Peak(const std::vector<int16_t>& v) {
  int most = 0;
  for (int16_t x : v) most = std::max(most, std::abs(int(x)));
  return most / 32767.0;
}

// The mean step between neighbouring samples, the wrap from the last to the
// first left out.
double MeanStep(const std::vector<int16_t>& v) {
  double sum = 0;
  for (size_t i = 1; i < v.size(); ++i) sum += std::abs(v[i] - v[i - 1]);
  return sum / double(v.size() - 1);
}

int Seam(const std::vector<int16_t>& v) { return std::abs(v.front() - v.back()); }

TEST(Sounds, TheFilesBesideTheProgramAreTheGeneratorsPcmWavFiles) {
  const auto& files = assets::SoundFiles();
  ASSERT_EQ(files.size(), 12u);
  for (size_t n = 1; n <= 12; ++n) {
    const assets::SoundFile& f = files[n - 1];
    EXPECT_EQ(f.name, "tarnell_w" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".wav");
    std::ifstream in(platform::ProgramFolder() + "/" + f.name, std::ios::binary);
    ASSERT_TRUE(in) << f.name << " is missing beside the program";
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const assets::Sound sound = f.make();
    EXPECT_EQ(bytes, assets::EncodeWav(sound)) << f.name << " is not what the generator makes";
    ASSERT_GE(bytes.size(), 44u) << f.name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(bytes, 16, 4), 16u);
    EXPECT_EQ(Le(bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Le(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(Le(bytes, 24, 4), uint32_t(sound.rate));
    EXPECT_EQ(Le(bytes, 28, 4), uint32_t(sound.rate) * 2);
    EXPECT_EQ(Le(bytes, 32, 2), 2u);
    EXPECT_EQ(Le(bytes, 34, 2), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(Le(bytes, 40, 4), sound.samples.size() * 2);
    EXPECT_EQ(int16_t(Le(bytes, 44, 2)), sound.samples[0]);
  }
}

TEST(Sounds, EachFitsItsRole) {
  struct Role {
    int n;
    double shortest, longest;  // seconds
    double quietest, loudest;  // peak, of full scale
  } roles[] = {
      {1, 0.25, 2.0, 0.3, 0.8},   // the engine, looped
      {2, 0.6, 2.5, 0.8, 1.0},    // explosion
      {3, 0.02, 0.2, 0.0, 0.08},  // never played: short and quiet
      {4, 0.02, 0.2, 0.0, 0.08},
      {5, 0.02, 0.2, 0.0, 0.08},
      {6, 0.6, 2.5, 0.4, 0.9},    // stage clear
      {7, 0.2, 1.0, 0.4, 0.9},    // launch: over before the next can fire
      {8, 0.005, 0.03, 0.2, 0.8}, // tick: shorter than the 20 ms between typed glyphs
      {9, 0.5, 2.5, 0.4, 0.9},    // briefing
      {10, 0.1, 0.6, 0.3, 0.8},   // menu
      {11, 2.0, 10.0, 0.4, 0.9},  // ending
      {12, 0.1, 0.6, 0.5, 0.95},  // landing
  };
  for (const Role& r : roles) {
    const assets::Sound s = assets::SoundFiles()[size_t(r.n - 1)].make();
    EXPECT_GE(Seconds(s), r.shortest) << "sound " << r.n;
    EXPECT_LE(Seconds(s), r.longest) << "sound " << r.n;
    EXPECT_GE(Peak(s.samples), r.quietest) << "sound " << r.n;
    EXPECT_LE(Peak(s.samples), r.loudest) << "sound " << r.n;
    if (r.n == 1) continue;
    // A sound played once starts and ends at rest: no click at either end.
    EXPECT_LE(std::abs(s.samples.front()), 100) << "sound " << r.n;
    EXPECT_LE(std::abs(s.samples.back()), 100) << "sound " << r.n;
  }
}

TEST(Sounds, TheEngineLoopsWithoutASeam) {
  const assets::Sound engine = assets::MakeEngine();
  EXPECT_EQ(engine.rate, 22050);
  ASSERT_GT(engine.samples.size(), 1000u);
  ASSERT_GT(MeanStep(engine.samples), 0);
  // The wrap from the last sample to the first is a step like the others.
  EXPECT_LE(Seam(engine.samples), 3 * MeanStep(engine.samples));
  // The same check on the loop cut short at a few places: seams it catches.
  int caught = 0;
  for (size_t cut : {37u, 101u, 333u, 1000u}) {
    const std::vector<int16_t> shorter(engine.samples.begin(), engine.samples.end() - long(cut));
    if (Seam(shorter) > 3 * MeanStep(shorter)) ++caught;
  }
  EXPECT_GE(caught, 2) << "the seam check hardly ever fails, so it proves little";
}

}  // namespace
