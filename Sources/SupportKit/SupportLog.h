#pragma once

#include <string>
#include <string_view>

#include "Platform/Log/Logger.h"

namespace SupportKit::SupportLog {

// The logging subsystem of the whole app.
inline constexpr std::string_view subsystem = "com.brevane.vovividir";

// A logger of the app's subsystem under a category (the module's name: "RenderKit",
// "OutputKit", "InputKit", "SoundKit", "StreamEngine", "Studio"). Every message it takes
// passes the redaction before it reaches the system log.
Platform::Logger logger(std::string category);

}  // namespace SupportKit::SupportLog
