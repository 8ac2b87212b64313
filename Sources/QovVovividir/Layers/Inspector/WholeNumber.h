#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace QovVovividir {

// The whole number a typed text reads as: at most one leading "+" or "-", then only the ASCII
// digits 0 to 9, within the signed 64-bit range. No spaces, decimal point or other digits (the
// full-width and Arabic-Indic ones included), so a slip of the keyboard never moves a layer.
std::optional<std::int64_t> parseWhole(std::string_view text);

}  // namespace QovVovividir
