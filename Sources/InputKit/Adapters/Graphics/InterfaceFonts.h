#pragma once

#include "Platform/Draw/FontFace.h"

namespace InputKit::InterfaceFonts {

// The desktop's sans-serif interface faces, regular and bold, as the system's font
// configuration picks them; each is found and loaded once, on first use, from any thread. Null
// when the system has no such face: lines in it then draw nothing.
const Platform::FontFace::Ref& regular();
const Platform::FontFace::Ref& bold();

}  // namespace InputKit::InterfaceFonts
