/*
 * Checks the texts that depend on the setup answers, and the note about a switcher's frame rate.
 * They are compared word for word, so a changed wording has to be changed here too. Where a text
 * is optional, nullopt means that there is nothing to show.
 */
#include "Studio/Setup/SetupWords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Studio::SetupAnswers;
namespace Words = Studio::SetupWords;

// The flag given to goLiveNote matters only to a studio that streams: true brings the warning
// about the same channel, false no note. A studio that only records gets the same note for both
// values.
TEST(SetupWords, AnswersOfAChurchThatRecordsOnlyChangeTheTextsAndAbsentAnswersStream) {
  const SetupAnswers streams{SetupAnswers::Switching::switcher, false,
                             SetupAnswers::Sender::tessary};
  // Only switching is given, so the sender is empty, and the texts must be those of a church
  // without answers.
  const SetupAnswers unanswered{SetupAnswers::Switching::switcher};
  const SetupAnswers recordsOnly{SetupAnswers::Switching::switcher, false,
                                 SetupAnswers::Sender::somethingElse};
  const std::string sameChannel =
      "If your switcher also streams to the same channel, turn one of them off.";
  struct Case {
    const char* what;
    std::optional<SetupAnswers> answers;
    bool recordsOnly;
  };
  const std::vector<Case> cases = {
      {"no answers yet", std::nullopt, false},
      {"sender unanswered", unanswered, false},
      {"this computer streams", streams, false},
      {"another device streams", recordsOnly, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    using Text = std::optional<std::string>;
    if (c.recordsOnly) {
      EXPECT_EQ(Words::goLive(c.answers), "Start recording");
      EXPECT_EQ(Words::goLiveNote(c.answers, false), "Start the stream on your switcher too.");
      EXPECT_EQ(Words::goLiveNote(c.answers, true), "Start the stream on your switcher too.");
      EXPECT_EQ(Words::liveLabel(c.answers), "Recording only (not what viewers see)");
      EXPECT_EQ(Words::graphicsTag(c.answers), "recording only");
      EXPECT_EQ(Words::otherStream(c.answers), "We cannot see your other stream.");
    } else {
      EXPECT_EQ(Words::goLive(c.answers), "Go live");
      EXPECT_EQ(Words::goLiveNote(c.answers, false), Text());
      EXPECT_EQ(Words::goLiveNote(c.answers, true), sameChannel);
      EXPECT_EQ(Words::liveLabel(c.answers), Text());
      EXPECT_EQ(Words::graphicsTag(c.answers), Text());
      EXPECT_EQ(Words::otherStream(c.answers), Text());
    }
  }
}

// A rate has to lie very close to a common one: 25.009 is 0.009 / 25 = 0.036 % off and still
// counts as 25, while 25.02 at 0.08 % does not. The limit must also stay below the 0.1 % between
// 23.976 and 24, so that each keeps its own label.
TEST(SetupWords, OnlyACommonRateOtherThanThirtyAndItsKinEarnsTheFrameRateNote) {
  // The label belongs to the common rate that was matched, not to the measured one: 25.009 is
  // shown as 25, and 23.976 as 23.98.
  const auto note = [](const char* label) {
    return "Your switcher sends " + std::string(label) +
           " pictures a second. Tessary sends 30, so movement may look slightly uneven. This "
           "is fine for most services.";
  };
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    std::optional<double> rate;
    std::optional<std::string> note;
  };
  // The later rows are values that arithmetic on rates can trip over. -25 must not match 25 by its
  // size alone, comparisons with NaN are false, and dividing a common rate by denorm_min overflows
  // to infinity.
  const std::vector<Case> cases = {
      {25.0, note("25")},
      {25.009, note("25")},   // 0.036 % off
      {25.02, std::nullopt},  // 0.08 % off
      {50.0, note("50")},
      {23.976, note("23.98")},
      {24.0, note("24")},
      {29.97, std::nullopt},
      {59.94, std::nullopt},
      {30.0, std::nullopt},
      {60.0, std::nullopt},
      {27.5, std::nullopt},  // nearest to 29.97, by a hair less than to 25
      {0.0, std::nullopt},
      {-1.0, std::nullopt},
      {-25.0, std::nullopt},
      {std::nullopt, std::nullopt},
      {std::nan(""), std::nullopt},
      {infinity, std::nullopt},
      {-infinity, std::nullopt},
      {1e308, std::nullopt},
      {std::numeric_limits<double>::denorm_min(), std::nullopt},
  };
  for (const Case& c : cases) {
    // to_string writes six decimals, so a failure for denorm_min reads 0.000000, just like the one
    // for zero.
    EXPECT_EQ(Words::frameRate(c.rate), c.note) << (c.rate ? std::to_string(*c.rate) : "none");
  }
}

}  // namespace
