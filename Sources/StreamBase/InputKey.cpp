/*
 * Builds input keys, checking that the revision is at least 0.
 */
#include "StreamBase/InputKey.h"

#include "Platform/Base/Precondition.h"

namespace StreamBase {

InputKey::InputKey(SourceID id_, std::int64_t revision_) : id(std::move(id_)), revision(revision_) {
  TESSARY_PRECONDITION(revision_ >= 0, "revisions count from 0");
}

InputKey InputKey::decode(const Decoder& decoder) {
  auto [id, revision] = decodeMembers<InputKey>(decoder);
  // Tested before constructing, because the constructor's precondition stops the program on a
  // negative revision.
  decoder.require(revision >= 0, "revisions count from 0");
  return InputKey(std::move(id), revision);
}

}  // namespace StreamBase
