#pragma once

#include "StreamBase/TextIdentity.h"

namespace StreamBase {

// The identity of a scene.
struct SceneID : TextIdentity<SceneID> {
  using TextIdentity::TextIdentity;
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::SceneID> : StreamBase::TextIdentityHash<StreamBase::SceneID> {};
