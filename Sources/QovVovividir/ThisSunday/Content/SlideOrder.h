#pragma once

#include <filesystem>
#include <vector>

namespace QovVovividir {

// The chosen slide pictures in the order a person reads their file names: the user's
// language's comparison with numbers taken as numbers ("Slide 2" before "Slide 10"); files
// whose names compare equal keep the order they were chosen in.
std::vector<std::filesystem::path> slideOrder(std::vector<std::filesystem::path> files);

}  // namespace QovVovividir
