#pragma once

#include <optional>
#include <string>

namespace BrevaneLibrary {

// How a listing reads the address of a preview or cover picture: only an http or https address
// counts; any other reads as absent, since the views would open whatever it names (a local
// file, a device) as a picture.
std::optional<std::string> webAddressOnly(std::optional<std::string> address);

}  // namespace BrevaneLibrary
