// The fuzz target's readers over random bytes and over mutations of its seeds, bounded and
// with a fixed seed, so that the normal suite runs them too.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "AccountAnswersInput.h"
#include "Platform/Files/ReadFile.h"

namespace Pellora {
namespace {

TEST(AccountAnswersRandom, NoInputCrashesAReader) {
  std::mt19937 random(20261213);
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(TESSARY_ACCOUNT_ANSWERS_SEEDS)) {
    if (auto bytes = Platform::readWholeFile(entry.path())) seeds.push_back(std::move(*bytes));
  }
  ASSERT_FALSE(seeds.empty());
  for (const auto& seed : seeds) readAccountAnswers(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    std::string input = seeds[static_cast<std::size_t>(round) % seeds.size()];
    if (round % 3 == 0) {
      input.assign(static_cast<std::size_t>(byte(random)), '\0');
      for (char& each : input) each = static_cast<char>(byte(random));
    } else {
      const int changes = 1 + byte(random) % 4;
      for (int change = 0; change < changes && !input.empty(); ++change) {
        const auto at = static_cast<std::size_t>(random() % input.size());
        switch (byte(random) % 3) {
          case 0:
            input[at] = static_cast<char>(byte(random));
            break;
          case 1:
            input.erase(at, 1);
            break;
          default:
            input.insert(at, 1, "{}[]\",:0.%&=e-"[byte(random) % 14]);
        }
      }
    }
    readAccountAnswers(input);
  }
}

}  // namespace
}  // namespace Pellora
