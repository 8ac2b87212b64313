/*
 * Checks a sound format as it is built, before a ring reader sizes its buffers from the rate and
 * channel count.
 */
#include "SoundKit/Chain/AudioFormat.h"

#include "Platform/Base/Precondition.h"

namespace SoundKit {

AudioFormat::AudioFormat(double sampleRate_, int channels_, Clock clock_)
    : sampleRate(sampleRate_), channels(channels_), clock(clock_) {
  // A NaN rate fails these comparisons, so it stops the program too.
  TESSARY_PRECONDITION(sampleRate_ >= lowestRate && sampleRate_ <= highestRate,
                       "a sound format runs at 8000 to 192000 frames a second");
  TESSARY_PRECONDITION(channels_ == 1 || channels_ == 2, "a sound format has 1 or 2 channels");
  // 44100 passes on the device clock but stops here on the host clock.
  TESSARY_PRECONDITION(clock_ == Clock::device || sampleRate_ == 48000,
                       "sound on the host clock runs at 48000 frames a second");
}

}  // namespace SoundKit
