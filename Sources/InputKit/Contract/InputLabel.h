#pragma once

#include <string>
#include <string_view>

#include "StreamBase/InputKey.h"

namespace InputKit {

// The label of an input's own serial queue: "input.", the kind, ".", the source id, "." and the
// revision in decimal, such as "input.file.6F0C….2".
std::string inputLabel(std::string_view kind, const StreamBase::InputKey& key);

}  // namespace InputKit
