/*
 * Makes new source identities by wrapping a freshly generated UUID text.
 */
#include "StreamBase/SourceID.h"

#include "Platform/Random/Uuid.h"

namespace StreamBase {

SourceID SourceID::newID() { return SourceID(Platform::newUuidText()); }

}  // namespace StreamBase
