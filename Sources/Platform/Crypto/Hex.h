#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Platform {

// The bytes as lower-case hexadecimal, two digits a byte: the form in which digests are written
// and compared as text.
std::string hexText(std::span<const std::uint8_t> bytes);

}  // namespace Platform
