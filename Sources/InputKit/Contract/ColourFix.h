#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Codec/HdrToSdr.h"
#include "Platform/Codec/PixelTransfer.h"
#include "Platform/Media/ColourTags.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"

namespace InputKit {

// Brings an input's pictures to '420v' BT.709: tags pictures that arrive without colour tags and
// converts every picture that is not already '420v' BT.709 into a pooled copy. A wide-gamut or
// HDR picture (BT.2020 primaries, a PQ or HLG transfer function) is converted to BT.709 SDR with
// its primaries and transfer function, and tone mapped; one whose colour or light is described
// only in part, contradictorily or out of range is taken as SDR BT.709, and the first such
// picture says so once in the system log. Any other picture has only its YCbCr matrix and range
// converted, and is then labelled BT.709. One per input, used from one thread or queue at a time
// (never a render thread: an HDR picture is a pass over every pixel).
class ColourFix {
 public:
  // The tags taken for an untagged picture of standard-definition height.
  static constexpr Platform::ColourTags rec601{Platform::ColourPrimaries::smpteC,
                                               Platform::TransferFunction::bt709,
                                               Platform::YCbCrMatrix::bt601};
  // The tallest picture taken as standard definition when it comes untagged.
  static constexpr std::int64_t standardDefinitionLines = 576;
  // Converted pictures a fixer holds at most at once.
  static constexpr int poolMinimum = 6;

  // The picture as a tagged '420v' BT.709 buffer: the buffer itself, given the tags it lacked
  // (untagged: BT.709, or `rec601` up to 576 lines; partly tagged: the missing parts BT.709,
  // the others kept), when that makes it '420v' BT.709; else a converted copy. None when a
  // needed conversion fails. Sets the tags of the buffer it is given, so it is for the
  // picture's maker, before the picture is shared.
  Platform::PixelBuffer::Ref rec709(const Platform::PixelBuffer::Ref& buffer);

  // Whether all three tags are BT.709.
  static bool isRec709(const Platform::PixelBuffer& buffer);

  // How many pools of converted pictures were made; for tests and figures.
  int poolsMade() const { return poolsMade_; }

 private:
  Platform::PixelBuffer::Ref convert(const Platform::PixelBuffer& picture);
  Platform::PixelBuffer::Ref toneMap(const Platform::PixelBuffer& picture,
                                     const Platform::HdrPlan& plan);
  // A pooled '420v' buffer of the picture's size, the pool made or remade for it.
  Platform::PixelBuffer::Ref pooledCopy(const Platform::PixelBuffer& picture);

  std::unique_ptr<Platform::PixelTransfer> transfer_;  // none until the first conversion
  std::unique_ptr<Platform::HdrToSdr> hdr_;            // none until the first HDR picture
  std::unique_ptr<Platform::PixelBufferPool> pool_;    // none until the first conversion
  std::int64_t poolWidth_ = 0;
  std::int64_t poolHeight_ = 0;
  int poolsMade_ = 0;
  bool toldUnplanned_ = false;  // an HDR picture was taken as SDR, and the log told so
};

}  // namespace InputKit
