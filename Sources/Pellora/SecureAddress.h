#pragma once

#include <string_view>

#include "Platform/Http/ThisComputer.h"

namespace Pellora {

// Whether the account's tokens or a signed upload may be sent to the address: the rule every
// web request's hops are held to (https anywhere, plain http only to this computer, where a
// test's service stands), so an address accepted here is never refused on its way.
inline bool isSecureOrLoopback(std::string_view address) {
  return Platform::isSecureOrThisComputer(address);
}

}  // namespace Pellora
