#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

// The bytes a random-bytes test reads in one round: every fourth round up to 63 random bytes,
// otherwise one of the seeds with none or up to three of its bytes changed — what a fuzz target
// drives, for a fixed while and from a fixed seed.
inline std::string mutatedBytes(std::mt19937& random, int round,
                                const std::vector<std::string>& seeds) {
  std::string bytes;
  if (round % 4 == 0) {
    bytes.resize(random() % 64);
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
  }
  bytes = seeds[random() % seeds.size()];
  const int changes = round % 3 == 0 ? 0 : 1 + static_cast<int>(random() % 3);
  for (int change = 0; change < changes && !bytes.empty(); ++change) {
    bytes[random() % bytes.size()] = static_cast<char>(random());
  }
  return bytes;
}

// The bytes of every file in a fuzz target's seed folder.
inline std::vector<std::string> seedsIn(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    found.push_back(bytes.str());
  }
  return found;
}

}  // namespace TestSupport
