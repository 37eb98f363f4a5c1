// The play area scaled up to fill a full screen: as large as the screen
// allows with its aspect kept, centred on black bars. A whole factor is
// nearest neighbour; any other is nearest neighbour to the next whole factor
// up and then linear filtering down, so pixels stay even and edges sharp.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/region.h"

namespace platform {

class FrameScaler {
 public:
  // Sets the frame's size and the screen's; false when they were set so already.
  bool Setup(int frameW, int frameH, int screenW, int screenH);
  // Where the scaled frame lies on the screen.
  const Rect& Place() const { return place_; }
  int WholeFactor() const { return factor_; }
  bool Filtered() const { return filtered_; }

  // Scales what lies under r (frame pixels) from frame to screen and returns
  // the screen rectangle written, which may be empty.
  Rect Scale(const uint32_t* frame, int framePitch, uint32_t* screen, int screenPitch, const Rect& r) const;
  // Fills the whole screen black and scales the whole frame onto it.
  void ScaleAll(const uint32_t* frame, int framePitch, uint32_t* screen, int screenPitch) const;

  // A screen point as a frame point (outside the frame over the bars), and a
  // frame pixel as the screen point at its middle.
  void ToFrame(int& x, int& y) const;
  void ToScreen(int& x, int& y) const;

  // The processor's 32-byte shuffles and multiply-adds scale where it has
  // them; off, plain loops do the same sums (tests compare the two).
  void AllowVectorCode(bool allowed) { vectorAllowed_ = allowed; }
  // A large update is shared with a second thread; off, one thread does all.
  void AllowSecondThread(bool allowed) { threadsAllowed_ = allowed; }

 private:
  // For each screen column (or row) of the scaled frame: the two frame
  // pixels it blends and the second one's weight, 0 to 256.
  struct Taps {
    std::vector<int> first, second, weight;
  };
  // Four screen columns at a time for the vector code, two in each 16-byte
  // lane, which loads 4 frame pixels from `quadBase_` on (two per quad). In
  // each group of 8 columns the first quad holds columns 0, 1 and 4, 5, the
  // second 2, 3 and 6, 7, so that packing the two puts the 8 in order. Per
  // lane: the byte pairs (first, second pixel) per channel of its columns,
  // and their weights in 1/128 (a copy is a pixel blended with itself by 64 and 64).
  struct alignas(32) Quad {
    uint8_t picks[32];
    uint8_t weights[32];
  };
  static void MakeTaps(Taps& t, int frameLen, int screenLen, int factor);
  void MakeColumnQuads();
  bool UseVectorCode() const;
  void ScaleRows(const uint32_t* frame, int framePitch, uint32_t* screen, int screenPitch, int x0, int x1, int y0,
                 int y1) const;
  void ScaleRowsAcross(const uint32_t* a, const uint32_t* b, uint32_t* outA, uint32_t* outB, int x0, int x1) const;

  int frameW_ = 0, frameH_ = 0, screenW_ = 0, screenH_ = 0;
  Rect place_;
  int factor_ = 1;
  bool filtered_ = false;
  Taps cols_, rows_;
  std::vector<int> quadBase_;
  std::vector<Quad> quads_;
  bool vectorAllowed_ = true, threadsAllowed_ = true;
  bool vectorFits_ = false;  // every lane's pixels lie within 4 frame pixels
  std::vector<int> copyRow_;  // per frame row, the first screen row that is a copy of it, or -1
};

}  // namespace platform
