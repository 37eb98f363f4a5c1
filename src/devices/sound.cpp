#include "devices/sound.h"

namespace tarnell {

// Sound output comes with the sound device; until then these keep silent.
void LoadSoundBuffers() {}
void PlaySound(int32_t, int32_t, int32_t) {}
void SetSoundFrequency(int32_t, int32_t) {}
void SetSoundPan(int32_t, int32_t) {}
void RewindSound(int32_t) {}

}  // namespace tarnell
