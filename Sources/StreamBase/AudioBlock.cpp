/*
 * Builds sound blocks with their time, from a ready sample array, from a span or as silence.
 */
#include "StreamBase/AudioBlock.h"

#include <algorithm>

#include "Platform/Base/Precondition.h"

namespace StreamBase {

const FrameCadence AudioBlock::cadence{100, 1};

AudioBlock::AudioBlock(const Samples& samples_, const Platform::MediaTime& time_)
    : samples(samples_), time(time_) {}

AudioBlock::AudioBlock(std::span<const float> samples_, const Platform::MediaTime& time_)
    : samples{}, time(time_) {
  // Checked before the copy, since a longer span would write past the block's samples and a
  // shorter one would leave zeros at the end.
  TESSARY_PRECONDITION(samples_.size() == sampleCount, "a sound block holds exactly 960 samples");
  std::copy(samples_.begin(), samples_.end(), samples.begin());
}

AudioBlock AudioBlock::silence(const Platform::MediaTime& at) { return AudioBlock(Samples{}, at); }

}  // namespace StreamBase
