#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

// The JSON document in the bytes, when they hold exactly one and no object or array in it lies
// more than `deepestNesting` levels down (the outermost is level 1). The nesting is measured
// before any tree is built, and neither step recurses, so a hostile document of any depth costs
// no more stack than a flat one.
std::optional<nlohmann::json> boundedJson(std::string_view bytes, std::size_t deepestNesting);

}  // namespace Platform
