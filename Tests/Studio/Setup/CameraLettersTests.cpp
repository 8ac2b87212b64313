/*
 * Checks when camera letters are shown for a scene: it takes two different lettered inputs,
 * counted inside groups and even when hidden.
 */
#include <gtest/gtest.h>

#include "SceneCore/ShowBuilders.h"
#include "Studio/Setup/CameraLetters.h"

namespace {

using namespace ShowBuilders;
using StreamBase::SourceID;
using Studio::CameraLetters::Letters;

TEST(CameraLetters, ShownOnlyWhenTheSceneHasTwoLetteredInputs) {
  const Letters letters{
      {SourceID("wide"), "A"}, {SourceID("pulpit"), "B"}, {SourceID("side"), "C"}};
  struct Case {
    const char* what;
    std::optional<SceneCore::Scene> scene;
    bool shown;
  };
  const std::vector<Case> cases{
      {"no scene", std::nullopt, false},
      {"one lettered camera", scene("s", {picture("w", "wide"), picture("x", "unlettered")}),
       false},
      {"two, one hidden in a group",
       scene("s", {picture("w", "wide"), group("g", {hidden(picture("p", "pulpit"))})}), true},
      {"the same camera twice", scene("s", {picture("w1", "wide"), picture("w2", "wide")}), false},
  };
  for (const Case& test : cases) {
    // A missing scene is passed as a null pointer and gives no letters.
    const Letters got = Studio::CameraLetters::shown(letters, test.scene ? &*test.scene : nullptr);
    // The answer is the whole map or nothing: with wide and pulpit in the scene, side keeps its
    // letter too.
    EXPECT_EQ(got, test.shown ? letters : Letters{}) << test.what;
  }
}

}  // namespace
