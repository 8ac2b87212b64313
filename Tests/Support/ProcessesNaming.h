#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// The processes whose environment names the folder (a variable's value begins with it), each
// as its id and command line: what a script that keeps everything in that folder started and
// left running.
std::vector<std::string> processesNaming(const std::filesystem::path& folder);

}  // namespace TestSupport
