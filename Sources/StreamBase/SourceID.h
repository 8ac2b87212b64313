#pragma once

#include "StreamBase/TextIdentity.h"

namespace StreamBase {

// The identity of a source for its whole life. Any text is a valid identity when read back.
struct SourceID : TextIdentity<SourceID> {
  using TextIdentity::TextIdentity;

  // A fresh random UUID in its upper-case text form.
  static SourceID newID();
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::SourceID> : StreamBase::TextIdentityHash<StreamBase::SourceID> {};
