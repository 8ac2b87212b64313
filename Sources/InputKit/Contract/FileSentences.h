#pragma once

#include <string>
#include <string_view>

#include "Platform/Files/Url.h"

namespace InputKit::FileSentences {

// The sentence for a file an input cannot use, reported as the health `failed`: "x is not a
// video Tessary can play." for the kind "a video" exactly, "x is not <kind> Tessary can
// show." for any other kind, and "x is not there any more." when no file is at the address
// (x is the file's name).
std::string unusable(const Platform::Url& url, std::string_view kind);

}  // namespace InputKit::FileSentences
