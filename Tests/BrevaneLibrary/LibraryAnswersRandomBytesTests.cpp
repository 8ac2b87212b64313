/*
 * Feeds 3000 generated answers to one shared check, which returns nothing when the rules hold and
 * otherwise a value that stops the test. Even rounds use pure noise and odd rounds a lightly
 * damaged JSON answer.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../../fuzz/BrevaneLibrary/AnswerChecks.h"
#include "Support/LogCapture.h"

namespace {

// A bounded stand-in for the fuzz target in the normal suite: random bytes, and listings of
// the right shape with a few bytes changed, from a fixed seed.
TEST(LibraryAnswersRandomBytes, EveryReaderKeepsItsRules) {
  const std::vector<std::string> seeds = {
      R"({"version":"t1","packs":[{"slug":"easter","name":"Easter","built_at":"b1","slide_count":12}]})",
      R"({"version":"g1","packs":[{"slug":"c","name":"C","backgrounds":["s"]}],"backgrounds":[{"slug":"s","title":"S","still1080_bytes":5}]})",
      R"({"version":"s1","time_zone":"UTC","decks":[{"id":"d","title":"T","approval":"approved","version":3,"slide_count":2}]})",
      R"({"version":"n1","designs":[{"id":"g1","title":null}]})",
      R"({"error":{"code":"not_found","message":"Gone."}})",
      R"({"files":[{"role":"title","text_free":true,"ext":"png","bytes":5,"url":"https://c/t"}]})",
  };
  TestSupport::LogCapture quiet;
  // The fixed seed lets a failing round be repeated with the same standard library; another
  // library's distribution may yield other bytes.
  std::mt19937 random(20261220);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    if (round % 2 == 0) {
      bytes.resize(static_cast<std::size_t>(byte(random)));
      for (char& c : bytes) c = static_cast<char>(byte(random));
    } else {
      // Odd rounds take the six seeds in turn: round 1 uses the first, round 11 the last, round 13
      // the first again.
      bytes = seeds[static_cast<std::size_t>(round / 2) % seeds.size()];
      // The count starts at 0 to 3 and includes 0, so one to four writes are made.
      for (int change = byte(random) % 4; change >= 0; --change) {
        bytes[static_cast<std::size_t>(byte(random)) % bytes.size()] =
            static_cast<char>(byte(random));
      }
    }
    const auto broken = AnswerChecks::answerCheck(bytes);
    ASSERT_EQ(broken, std::nullopt) << "round " << round;
  }
}

}  // namespace
