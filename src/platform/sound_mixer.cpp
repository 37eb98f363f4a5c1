#include "platform/sound_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Reads from rw (which it closes) into out, in 16-bit samples of one or two channels.
bool ReadWav(SDL_RWops* rw, SoundData& out, std::string& why) {
  if (!rw) {
    why = SDL_GetError();
    return false;
  }
  // Without this SDL quietly plays a cut-off file up to its last whole block.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  SDL_AudioSpec spec{};
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &bytes, &length)) {
    why = SDL_GetError();
    return false;
  }
  const int channels = spec.channels >= 2 ? 2 : 1;
  if (spec.format == AUDIO_U8 && spec.channels <= 2) {
    // 8-bit samples are unsigned around 128; by hand, so 0 and 255 stay exact steps of 256.
    out.samples.resize(length);
    for (Uint32 i = 0; i < length; ++i) out.samples[i] = int16_t((int(bytes[i]) - 128) * 256);
    SDL_FreeWAV(bytes);
  } else {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, Uint8(channels), spec.freq) < 0) {
      why = SDL_GetError();
      SDL_FreeWAV(bytes);
      return false;
    }
    std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    if (length > 0) std::memcpy(work.data(), bytes, length);
    SDL_FreeWAV(bytes);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
      why = SDL_GetError();
      return false;
    }
    const size_t converted = size_t(cvt.needed ? cvt.len_cvt : int(length));
    out.samples.assign(converted / 2, 0);
    if (!out.samples.empty()) std::memcpy(out.samples.data(), work.data(), out.samples.size() * 2);
  }
  // A stereo file keeps whole frames only.
  out.samples.resize(out.samples.size() / size_t(channels) * size_t(channels));
  out.channels = channels;
  out.rate = spec.freq;
  out.fileBits = SDL_AUDIO_BITSIZE(spec.format);
  out.fileChannels = spec.channels;
  return true;
}

float GainOf(int32_t hundredthsDb) { return float(std::pow(10.0, -double(hundredthsDb) / 2000.0)); }

}  // namespace

bool LoadWav(const std::string& path, SoundData& out, std::string& why) {
  return ReadWav(SDL_RWFromFile(path.c_str(), "rb"), out, why);
}

bool LoadWavBytes(const void* data, size_t size, SoundData& out, std::string& why) {
  return ReadWav(SDL_RWFromConstMem(data, int(size)), out, why);
}

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
  buffers_.reserve(16);  // the game's twelve, added without moving the others
}

int Mixer::Add(SoundData data) {
  Buffer b;
  b.data = std::move(data);
  buffers_.push_back(std::move(b));
  const int id = int(buffers_.size()) - 1;
  SetFrequency(id, buffers_.back().data.rate);
  return id;
}

SoundBufferState Mixer::State(int id) const {
  const Buffer& b = buffers_.at(size_t(id));
  return {b.playing, b.looping, uint32_t(b.pos >> 32), b.pan, b.frequency, b.volume};
}

void Mixer::Play(int id, bool looping) {
  if (Buffer* b = Find(id)) {
    b->pos = 0;
    b->looping = looping;
    b->playing = b->data.Frames() > 0;
  }
}

void Mixer::Stop(int id) {
  if (Buffer* b = Find(id)) b->playing = false;
}

void Mixer::SetPosition(int id, uint32_t frame) {
  if (Buffer* b = Find(id)) b->pos = uint64_t(std::min(frame, b->data.Frames())) << 32;
}

void Mixer::SetPan(int id, int32_t pan) {
  Buffer* b = Find(id);
  const int32_t to = std::clamp(pan, -kMaxAttenuation, kMaxAttenuation);
  // The engine's pan is set at every play step, mostly to what it was: the
  // gains' powers are worked out only when it changes.
  if (!b || b->pan == to) return;
  b->pan = to;
  UpdateGains(*b);
}

void Mixer::SetFrequency(int id, int32_t hz) {
  if (Buffer* b = Find(id)) {
    b->frequency = std::clamp(hz, kMinFrequency, kMaxFrequency);
    b->step = (uint64_t(b->frequency) << 32) / uint64_t(outputRate_);
  }
}

void Mixer::SetVolume(int id, int32_t volume) {
  if (Buffer* b = Find(id)) {
    b->volume = std::clamp(volume, -kMaxAttenuation, 0);
    UpdateGains(*b);
  }
}

void Mixer::Apply(int id, SoundOp op, int32_t value) {
  switch (op) {
    case SoundOp::Play: Play(id, false); break;
    case SoundOp::Loop: Play(id, true); break;
    case SoundOp::Stop: Stop(id); break;
    case SoundOp::Position: SetPosition(id, uint32_t(std::max(value, 0))); break;
    case SoundOp::Pan: SetPan(id, value); break;
    case SoundOp::Frequency: SetFrequency(id, value); break;
    case SoundOp::Volume: SetVolume(id, value); break;
  }
}

void Mixer::UpdateGains(Buffer& b) {
  // Pan lowers one side only, the way the game's pan values are meant.
  const float volume = GainOf(-b.volume);
  b.gainLeft = volume * (b.pan > 0 ? GainOf(b.pan) : 1.0f);
  b.gainRight = volume * (b.pan < 0 ? GainOf(-b.pan) : 1.0f);
}

void Mixer::Mix(Buffer& b, float* acc, int frames) {
  const int16_t* s = b.data.samples.data();
  const uint64_t n = b.data.Frames();
  const uint64_t end = n << 32;
  const int ch = b.data.channels;
  for (int i = 0; i < frames; ++i) {
    if (b.pos >= end) {
      if (!b.looping) {
        b.playing = false;
        return;
      }
      b.pos %= end;
    }
    const uint64_t at = b.pos >> 32;
    // The last frame of a loop leads into its first: no step at the seam.
    const uint64_t next = at + 1 < n ? at + 1 : (b.looping ? 0 : at);
    const float frac = float(b.pos & 0xffffffffu) * (1.0f / 4294967296.0f);
    const float l0 = s[at * ch], l1 = s[next * ch];
    const float left = l0 + (l1 - l0) * frac;
    float right = left;
    if (ch == 2) {
      const float r0 = s[at * 2 + 1], r1 = s[next * 2 + 1];
      right = r0 + (r1 - r0) * frac;
    }
    acc[2 * i] += left * b.gainLeft;
    acc[2 * i + 1] += right * b.gainRight;
    b.pos += b.step;
  }
}

void Mixer::Render(int16_t* out, int frames) {
  constexpr int kChunk = 256;
  float acc[2 * kChunk];
  while (frames > 0) {
    const int now = std::min(frames, kChunk);
    std::fill(acc, acc + 2 * now, 0.0f);
    for (Buffer& b : buffers_)
      if (b.playing) Mix(b, acc, now);
    for (int i = 0; i < 2 * now; ++i) out[i] = int16_t(std::clamp(std::lrint(acc[i]), -32768L, 32767L));
    out += 2 * now;
    frames -= now;
  }
}

}  // namespace platform
