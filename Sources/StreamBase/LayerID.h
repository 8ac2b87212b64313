#pragma once

#include "StreamBase/TextIdentity.h"

namespace StreamBase {

// The identity of a layer.
struct LayerID : TextIdentity<LayerID> {
  using TextIdentity::TextIdentity;
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::LayerID> : StreamBase::TextIdentityHash<StreamBase::LayerID> {};
