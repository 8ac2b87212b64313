#pragma once

#include <string>
#include <string_view>

namespace Platform {

// What becomes of a character the end of the bytes interrupts.
enum class CutCharacter {
  replaced,  // the bytes were sent so: it is ill formed like any other
  dropped,   // the bytes were cut at a fixed length: what came of it is left out
};

// The bytes as UTF-8 text: well-formed sequences as they are, each maximal ill-formed part (the
// longest start of a sequence that could have gone on, or one byte) replaced by U+FFFD, as
// Unicode recommends. For bytes from outside (a sender's name, a server's string) on their way
// into text that must be valid.
std::string validText(std::string_view bytes, CutCharacter cut = CutCharacter::replaced);

}  // namespace Platform
