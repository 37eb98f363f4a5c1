// Feeds any bytes to the WAV loader as a sound file. Nothing may crash; a
// file it takes plays through the mixer looped and resampled, and one it
// refuses says why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound_mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SoundData sound;
  std::string why;
  if (!platform::LoadWavBytes(data, size, sound, why)) {
    if (why.empty()) {
      std::fputs("a refused file came with no reason\n", stderr);
      std::abort();
    }
    return 0;
  }
  if ((sound.channels != 1 && sound.channels != 2) || sound.samples.size() % size_t(sound.channels) != 0) {
    std::fputs("a loaded buffer holds broken frames\n", stderr);
    std::abort();
  }
  platform::Mixer mixer(44100);
  const int id = mixer.Add(std::move(sound));
  mixer.Play(id, true);
  mixer.SetPan(id, size > 0 ? int32_t(data[0]) * 40 - 5000 : 0);
  mixer.SetFrequency(id, size > 1 ? 100 + int32_t(data[1]) * 390 : 22050);
  std::vector<int16_t> out(2 * 700);
  mixer.Render(out.data(), 700);
  return 0;
}
