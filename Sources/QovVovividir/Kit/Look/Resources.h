#pragma once

#include <filesystem>

namespace QovVovividir::Resources {

// The folder of the application's fonts, symbols and pictures: $TESSARY_RESOURCES when it is
// set, else "Resources" beside the running program.
std::filesystem::path folder();

}  // namespace QovVovividir::Resources
