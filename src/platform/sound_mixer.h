// Sound buffers and the mixer that plays them, apart from any audio device:
// the device's callback asks Render for each block, and tests call it alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A WAV file's samples, as 16-bit values: mono, or stereo left then right.
struct SoundData {
  std::vector<int16_t> samples;
  int channels = 1;     // 1 or 2
  int rate = 22050;     // the file's own playback rate in Hz
  int fileBits = 16;    // the file's sample size
  int fileChannels = 1;
  uint32_t Frames() const { return uint32_t(samples.size() / size_t(channels)); }
};

// Reads a standard WAV file with SDL's reader; a file cut short is an error,
// not a shorter sound. False, with the reason in why, when it cannot.
bool LoadWav(const std::string& path, SoundData& out, std::string& why);
// The same from bytes in memory (the fuzz target's way in).
bool LoadWavBytes(const void* data, size_t size, SoundData& out, std::string& why);

// What a buffer is told to do; value is the operation's argument.
enum class SoundOp {
  Play,      // play once from the start
  Loop,      // play looping from the start
  Stop,
  Position,  // value: the frame to go on from
  Pan,       // value: hundredths of a dB, negative lowers the right channel
  Frequency, // value: Hz
  Volume,    // value: hundredths of a dB, 0 full
};

// Where a buffer stands, for tests and for the headless record.
struct SoundBufferState {
  bool playing = false, looping = false;
  uint32_t position = 0;  // in sample frames from the start
  int32_t pan = 0;        // hundredths of a dB: negative lowers the right channel
  int32_t frequency = 0;  // Hz
  int32_t volume = 0;     // hundredths of a dB, 0 full, down to -10000
};

class Mixer {
 public:
  // The ranges a buffer accepts; values outside are clamped to them.
  static constexpr int32_t kMinFrequency = 100, kMaxFrequency = 100000;
  static constexpr int32_t kMaxAttenuation = 10000;

  explicit Mixer(int outputRate = 44100);

  // Takes over the samples; returns the buffer's number, counted from 0.
  int Add(SoundData data);
  int Count() const { return int(buffers_.size()); }
  const SoundData& Data(int id) const { return buffers_.at(size_t(id)).data; }
  SoundBufferState State(int id) const;

  // Playing a buffer starts it from its beginning, also when it already plays.
  void Play(int id, bool looping);
  void Stop(int id);  // keeps the position
  void SetPosition(int id, uint32_t frame);
  void SetPan(int id, int32_t pan);
  void SetFrequency(int id, int32_t hz);
  void SetVolume(int id, int32_t volume);
  // One of the above by its name.
  void Apply(int id, SoundOp op, int32_t value);

  // Mixes every playing buffer into `frames` stereo frames, left then right.
  void Render(int16_t* out, int frames);

 private:
  struct Buffer {
    SoundData data;
    bool playing = false, looping = false;
    uint64_t pos = 0;   // frames, 32.32 fixed point
    uint64_t step = 0;  // frames per output frame, 32.32 fixed point
    int32_t pan = 0, frequency = 0, volume = 0;
    float gainLeft = 1, gainRight = 1;
  };
  Buffer* Find(int id) { return id >= 0 && size_t(id) < buffers_.size() ? &buffers_[size_t(id)] : nullptr; }
  void UpdateGains(Buffer& b);
  void Mix(Buffer& b, float* acc, int frames);

  int outputRate_;
  std::vector<Buffer> buffers_;
};

}  // namespace platform
