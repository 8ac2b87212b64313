// What is done on the Scenes page outlives the studio: a scene renamed in its settings, moved in
// the list, arranged by a preset and given its own transition and sound, then the studio shut
// down and opened again over the same folder, shows the same order of service.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Prepare/Scenes/ScenesPageFixture.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using ScenesFixtures::namedScene;
using ScenesPageFixtures::Pixels;
using ScenesPageFixtures::pixelsOf;
using ShowBuilders::picture;
using StreamBase::SceneID;

class ScenesPageRestartTest : public ScenesPageFixtures::ScenesPageTest {
 protected:
  void reopen() {
    page.reset();
    settleAll();
    rig->shutdown();
    rig.reset();
    open(ScenesPageFixtures::threeCameras());
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  }
};

TEST_F(ScenesPageRestartTest, ThePagesEditsAreThereAfterTheStudioOpensAgain) {
  openScenes({namedScene("welcome", "Welcome", "Welcome", {picture("front", "camA")}),
              namedScene("sermon", "Sermon", "Sermon",
                         {picture("side", "camB"), picture("wide", "camC")})});
  makePage();

  // The welcome, shown first: a new name typed and confirmed, then moved below the sermon.
  auto* name = named<QLineEdit>("scene.name");
  ASSERT_NE(name, nullptr);
  name->selectAll();
  QTest::keyClicks(name, "Greeting");
  QTest::keyClick(name, Qt::Key_Return);
  settleAll();
  chooseRowMenu(1, "Move down");
  ASSERT_EQ(sceneNames(), (std::vector<std::string>{"Sermon", "Greeting"}));

  // The sermon: side by side, cut to, its desk off.
  rig->board().pick(SceneID("sermon"));
  settleAll();
  chooseLayout("Side by side");
  click("scene.transition.Hard cut");
  click("scene.sound.mic.Off");
  ASSERT_EQ(said(), "");
  const std::vector<SceneCore::Scene> before(rig->scenes().begin(), rig->scenes().end());

  reopen();
  const std::vector<SceneCore::Scene> after(rig->scenes().begin(), rig->scenes().end());
  EXPECT_EQ(after, before);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].transition, std::optional(SceneCore::SceneTransition::cut()));
  EXPECT_EQ(pixelsOf(after[0].layers[1].box), (Pixels{0, 270, 960, 540}));

  // The page over the reopened studio shows it so.
  makePage();
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Sermon", "Greeting"}));
  EXPECT_EQ(named<QovVovividir::OneLineText>("scenes.title")->text().toStdString(),
            "What Sermon looks like");
  grab("reopened");
}

}  // namespace
