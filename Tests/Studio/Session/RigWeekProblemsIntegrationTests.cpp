#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Studio/Support/RigFixture.h"

namespace {

using namespace RigFixtures;
using namespace ProgramFixtures;

// What the week could not save reaches the operator as the studio's message, once each.
class RigWeekProblemsTest : public RigTest {
 protected:
  void SetUp() override { saveShow(churchShow()); }

  void TearDown() override {
    if (std::filesystem::exists(moved)) {
      std::filesystem::remove(storeFolder);
      std::filesystem::rename(moved, storeFolder);
    }
    RigTest::TearDown();
  }

  // The church's folder becomes a file, so every later write of the store fails.
  void breakTheStore() {
    storeFolder = rig->store().folder();
    moved = storeFolder;
    moved += " moved";
    std::filesystem::rename(storeFolder, moved);
    std::ofstream(storeFolder) << "not a folder";
  }

  // Renames a scene and waits until the week has failed to save it.
  void failASave() {
    const std::size_t before = rig->runner().week()->problems().size();
    ASSERT_EQ(send(sceneEdit(SceneOperation{SceneOperation::RenameSceneCase{SceneID("sermon"),
                                                                            "Message"}})),
              std::nullopt);
    ASSERT_TRUE(eventually([&] {
      main.advance(0.25);
      return rig->runner().week()->problems().size() > before;
    }));
  }

  std::filesystem::path storeFolder;
  std::filesystem::path moved;
};

TEST_F(RigWeekProblemsTest, TheNextOperationSaysAProblemNotSaidBefore) {
  open();
  breakTheStore();
  failASave();
  const std::string problem = rig->runner().week()->problems().back();
  EXPECT_NE(rig->said(), problem) << "said before the rig looked";

  ASSERT_EQ(send(putInNext("notices")), std::nullopt);
  EXPECT_EQ(rig->said(), problem);
  ASSERT_EQ(send(putInNext("worship")), std::nullopt);
  EXPECT_EQ(rig->said(), std::nullopt) << "a problem is said once";
}

TEST_F(RigWeekProblemsTest, TheHealthTickSaysAProblemNotSaidBefore) {
  open();
  breakTheStore();
  failASave();
  const std::string problem = rig->runner().week()->problems().back();

  rig->health().update(main.now().seconds());
  EXPECT_EQ(rig->said(), problem);
  rig->say(std::nullopt);
  rig->health().update(main.now().seconds());
  EXPECT_EQ(rig->said(), std::nullopt) << "a problem is said once";
}

// A setup root that cannot be made: the studio still opens and runs, and each failed save
// tells the operator.
TEST_F(RigWeekProblemsTest, AStoreThatCannotBeWrittenStillOpensAndSaysEachFailedSave) {
  std::filesystem::create_directories(folders.root);
  std::filesystem::remove_all(folders.setups());
  std::ofstream(folders.setups()) << "not a folder";
  std::vector<std::string> told;
  open(std::nullopt);
  const Platform::Observation watching =
      rig->observeSaid([&](const std::optional<std::string>& said) {
        if (said) told.push_back(*said);
      });

  // A catalogue that cannot be read is kept from being written over, and says so.
  EXPECT_EQ(rig->said(), std::string(Studio::SavedInputs::readOnlySentence));
  EXPECT_TRUE(rig->inputs().isReadOnly());
  EXPECT_TRUE(rig->engine().isRunning());
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  ASSERT_EQ(send(sceneEdit(SceneOperation{SceneOperation::AddSceneCase{
                SceneID("welcome"), "Worship", "Welcome", StreamBase::LayerID("welcome-holding"),
                std::nullopt}})),
            std::nullopt)
      << "the studio runs";
  rig->inputs().add(
      Studio::PluggedDevice{{"video2", "Back camera", InputKit::DeviceKind::camera, true, 0}},
      Studio::LayerListing::none());
  EXPECT_EQ(rig->said(), std::string(Studio::SavedInputs::readOnlySentence));
  EXPECT_EQ(rig->inputs().all().size(), 0u);

  // The week's saves fail too, each kind once, and each is said.
  ASSERT_TRUE(eventually([&] {
    main.advance(0.25);
    return rig->runner().week()->problems().size() >= 2;
  }));
  ASSERT_EQ(send(putInNext("welcome")), std::nullopt);
  for (const std::string& problem : rig->runner().week()->problems()) {
    EXPECT_EQ(std::count(told.begin(), told.end(), problem), 1) << problem;
  }
}

}  // namespace
