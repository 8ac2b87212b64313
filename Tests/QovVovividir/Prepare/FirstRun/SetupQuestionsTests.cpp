/*
 * Checks what SetupQuestions returns for saved answers: a way of switching picked, words or sender
 * set, and the first camera found in a list of inputs. Answers go in by value and come back as a
 * new value that is compared whole in most checks, so a field changed by accident fails as surely
 * as a change left out. Nothing is shared between the tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/FirstRun/SetupQuestions.h"
#include "Studio/Support/InputActionsFixture.h"

namespace {

using QovVovividir::SetupQuestions;
using StreamBase::SourceID;
using Answers = Studio::SetupAnswers;
using Switching = Answers::Switching;
using Sender = Answers::Sender;
using Kind = Studio::SavedInput::Kind;

// The picture comes as plain text so the tables can write "card" or std::nullopt; without one, the
// answers' picture stays unset rather than becoming a SourceID of empty text.
Answers saved(Switching switching, bool showsWords, std::optional<Sender> sender,
              std::optional<std::string> picture) {
  Answers answers{.switching = switching, .showsWords = showsWords, .sender = sender};
  if (picture) answers.picture = SourceID(*picture);
  return answers;
}

TEST(SetupQuestionsPick, EachSwitchingFromEachEarlierAnswer) {
  struct Case {
    const char* name;
    std::optional<Answers> current;
    Switching picked;
    std::optional<std::string> firstCamera;
    Answers expected;
  };
  // Each earlier answer holds something a wrong pick would lose or keep: this one has words, a
  // sender and a picture, and the next has "camB", which differs from the first camera offered, so
  // keeping a camera can be told from taking it anew.
  const Answers switcher = saved(Switching::switcher, true, Sender::somethingElse, "card");
  const Answers one = saved(Switching::oneCamera, false, Sender::tessary, "camB");
  const Answers several = saved(Switching::severalCameras, false, std::nullopt, std::nullopt);
  // Picking the same switching again returns the answers unchanged. Picking another keeps the
  // sender, turns words off and drops the picture, except that one camera takes the first camera
  // if there is one. So the switcher with "card" becomes one camera with "camA", no words and the
  // sender still somethingElse.
  const std::vector<Case> cases = {
      {"nothing saved, switcher", std::nullopt, Switching::switcher, "camA",
       saved(Switching::switcher, false, std::nullopt, std::nullopt)},
      {"nothing saved, several", std::nullopt, Switching::severalCameras, "camA", several},
      {"nothing saved, one camera takes the first camera", std::nullopt, Switching::oneCamera,
       "camA", saved(Switching::oneCamera, false, std::nullopt, "camA")},
      {"nothing saved, one camera without a camera", std::nullopt, Switching::oneCamera,
       std::nullopt, saved(Switching::oneCamera, false, std::nullopt, std::nullopt)},
      {"switcher again keeps its picture and words", switcher, Switching::switcher, "camA",
       switcher},
      {"switcher to several drops picture and words", switcher, Switching::severalCameras, "camA",
       saved(Switching::severalCameras, false, Sender::somethingElse, std::nullopt)},
      {"switcher to one camera takes the first camera", switcher, Switching::oneCamera, "camA",
       saved(Switching::oneCamera, false, Sender::somethingElse, "camA")},
      {"one camera again keeps its camera", one, Switching::oneCamera, "camA", one},
      {"one camera to switcher saves no picture", one, Switching::switcher, "camA",
       saved(Switching::switcher, false, Sender::tessary, std::nullopt)},
      {"one camera to several", one, Switching::severalCameras, "camA",
       saved(Switching::severalCameras, false, Sender::tessary, std::nullopt)},
      {"several to switcher", several, Switching::switcher, "camA",
       saved(Switching::switcher, false, std::nullopt, std::nullopt)},
      {"several to one camera without a camera", several, Switching::oneCamera, std::nullopt,
       saved(Switching::oneCamera, false, std::nullopt, std::nullopt)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays empty when the case has no camera, so pick sees a missing camera and not an empty
    // identifier.
    std::optional<SourceID> first;
    if (c.firstCamera) first = SourceID(*c.firstCamera);
    EXPECT_EQ(SetupQuestions::pick(c.current, c.picked, first), c.expected);
  }
}

TEST(SetupQuestionsPick, WordsDroppedOnceStayDroppedWhenTheSwitcherIsPickedAgain) {
  const Answers words = saved(Switching::switcher, true, std::nullopt, "card");
  // The first result is fed into the second pick, so the only way words could return is through
  // the answers themselves.
  const Answers one = SetupQuestions::pick(words, Switching::oneCamera, SourceID("camA"));
  EXPECT_FALSE(one.showsWords);
  EXPECT_FALSE(SetupQuestions::pick(one, Switching::switcher, SourceID("camA")).showsWords);
}

TEST(SetupQuestionsAnswers, WordsAndSenderChangeOnlyTheirOwnAnswer) {
  const Answers current = saved(Switching::switcher, false, Sender::tessary, "card");
  EXPECT_EQ(SetupQuestions::setWords(current, true),
            saved(Switching::switcher, true, Sender::tessary, "card"));
  EXPECT_EQ(SetupQuestions::setWords(current, false), current);
  EXPECT_EQ(SetupQuestions::setSender(current, Sender::somethingElse),
            saved(Switching::switcher, false, Sender::somethingElse, "card"));
  // With nothing saved, the change is laid over several cameras with no words, sender or picture.
  EXPECT_EQ(SetupQuestions::setWords(std::nullopt, true),
            saved(Switching::severalCameras, true, std::nullopt, std::nullopt))
      << "nothing saved reads as several cameras";
  EXPECT_EQ(SetupQuestions::setSender(std::nullopt, Sender::tessary),
            saved(Switching::severalCameras, false, Sender::tessary, std::nullopt));
}

TEST(SetupQuestionsAnswers, TheFirstCameraIsTheFirstOfTheCameraKind) {
  using InputActionsFixtures::record;
  // "camB" stands before "camA" and after two inputs of other kinds, so the list's order decides,
  // not the identifier or the first entry.
  const Studio::InputActions::List inputs = {
      record("screen", "Slides screen", Kind::screen, "screen:1", "Screen"),
      record("web", "Web page", Kind::webPage, "", ""),
      record("camB", "Side camera", Kind::camera, "video1", "video1"),
      record("camA", "Front camera", Kind::camera, "video0", "video0")};
  EXPECT_EQ(SetupQuestions::firstCamera(inputs), SourceID("camB"));
  EXPECT_EQ(SetupQuestions::firstCamera({inputs[0], inputs[1]}), std::nullopt);
  EXPECT_EQ(SetupQuestions::firstCamera({}), std::nullopt);
}

}  // namespace
