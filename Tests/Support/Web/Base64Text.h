#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// The standard base64 text of the bytes ("=" padded), as a browser sends its pictures.
std::string base64Text(const std::vector<std::uint8_t>& bytes);

}  // namespace TestSupport
