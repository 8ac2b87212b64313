#pragma once

#include <nlohmann/json.hpp>

namespace StreamBase {

// A JSON value as the system writes it: members keep the order in which they were added. Texts
// whose members must be sorted are written with `KeyOrder::sorted` (see Encoding.h).
using Json = nlohmann::ordered_json;

}  // namespace StreamBase
