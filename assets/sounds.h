// The twelve sounds of the game, made in code at build time and shipped as
// tarnell_w01.wav .. tarnell_w12.wav beside the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assets {

// Mono 16-bit PCM.
struct Sound {
  int rate = 22050;
  std::vector<int16_t> samples;
};

// A standard PCM WAV file of the sound: RIFF, a 16-byte fmt chunk, data.
std::vector<uint8_t> EncodeWav(const Sound& sound);

Sound MakeEngine();          // 1: the engine, looped for a whole stage
Sound MakeExplosion();       // 2: a crash, a hit, the title logo
Sound MakeQuiet(int n);      // 3, 4, 5: loaded and never played
Sound MakeStageClear();      // 6: the stage-clear jingle
Sound MakeMissileLaunch();   // 7: the missile's whoosh
Sound MakeTick();            // 8: one typed glyph, a count-up step, a blink's beep
Sound MakeBriefingJingle();  // 9: a briefing opens
Sound MakeMenuSound();       // 10: the menu button
Sound MakeEnding();          // 11: the ending
Sound MakeLanding();         // 12: a landing on a pad

struct SoundFile {
  std::string name;  // tarnell_wNN.wav
  std::function<Sound()> make;
};
// In sound-number order, 1 to 12.
const std::vector<SoundFile>& SoundFiles();

}  // namespace assets
