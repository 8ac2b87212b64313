/*
 * Binds a source's key to a reader over its sound ring.
 */
#include "SoundKit/Engine/MixSource.h"

#include <utility>

namespace SoundKit {

MixSource::MixSource(StreamBase::InputKey key_, std::shared_ptr<SoundRing> ring)
    : key(std::move(key_)), reader(std::move(ring)) {}

}  // namespace SoundKit
