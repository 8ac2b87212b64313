// The Scenes page's two questions over a church's real studio: removing a scene from the order
// of service and removing a layer from the layer inspector, answered as a person would, with
// the show changing underneath while a question is open; and the undo keys of the page.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include <string>
#include <vector>

#include "QovVovividir/Layers/Inspector/LayerProperties.h"
#include "QovVovividir/Layers/Inspector/PropertiesRegion.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Prepare/Scenes/ScenesPageFixture.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using ScenesFixtures::namedScene;
using ShowBuilders::picture;
using StreamBase::LayerID;
using StreamBase::SceneID;

std::vector<SceneCore::Scene> threeScenes() {
  return {namedScene("welcome", "Welcome", "Welcome", {picture("front", "camA")}),
          namedScene("sermon", "", "Sermon", {picture("side", "camB")}),
          namedScene("prayers", "Prayers", "Prayers", {picture("wide", "camC")})};
}

class ScenesPageRemovingTest : public ScenesPageFixtures::ScenesPageTest {
 protected:
  // Asks to remove the list's scene at that position from 1, through its row's menu.
  QMessageBox* askToRemoveScene(int position) {
    chooseRowMenu(position, "Remove\u2026");
    return page->removeSceneAlert();
  }
  // Selects the shown scene's layer and asks to remove it with its inspector's Remove.
  QMessageBox* askToRemoveLayer(const std::string& layer) {
    editor().select(LayerID(layer));
    settleAll();
    click("layers.selected.remove");
    return page->removeLayerAlert();
  }
};

TEST_F(ScenesPageRemovingTest, RemovingASceneAsksByItsShownNameAndEditsTheNextScene) {
  openScenes(threeScenes());
  makePage();
  QMessageBox* box = askToRemoveScene(2);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->objectName().toStdString(), "scenes.removescene");
  EXPECT_EQ(box->text().toStdString(), "Remove Sermon from the order of service?")
      << "an unnamed scene by its type";
  EXPECT_EQ(box->informativeText().toStdString(), "Its layers go too. This cannot be undone.");
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->windowModality(), Qt::WindowModal);
  grab("remove-scene");
  ViewTests::saveGrab(*box, "Scenes", "remove-scene-alert");

  answer(box, QMessageBox::DestructiveRole);
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Welcome", "Prayers"}));
  EXPECT_EQ(shown().id, SceneID("prayers")) << "the scene that followed";
  EXPECT_EQ(page->removeSceneAlert(), nullptr);

  // The last of several: the one before it.
  box = askToRemoveScene(2);
  answer(box, QMessageBox::DestructiveRole);
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Welcome"}));
  EXPECT_EQ(shown().id, SceneID("welcome"));
}

TEST_F(ScenesPageRemovingTest, CancelEscapeAndClosingTheSceneQuestionRemoveNothing) {
  openScenes(threeScenes());
  makePage();
  answer(askToRemoveScene(1), QMessageBox::RejectRole);
  QMessageBox* box = askToRemoveScene(1);
  ASSERT_NE(box, nullptr);
  QTest::keyClick(box, Qt::Key_Escape);
  settleAll();
  EXPECT_EQ(page->removeSceneAlert(), nullptr);
  box = askToRemoveScene(1);
  ASSERT_NE(box, nullptr);
  QTest::keyClick(box, Qt::Key_Return);
  settleAll();
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Welcome", "Sermon", "Prayers"}))
      << "Return chooses Cancel";
}

TEST_F(ScenesPageRemovingTest, TheSceneQuestionActsOnTheSceneItAskedAboutWhateverHappensMeanwhile) {
  openScenes(threeScenes());
  makePage();

  // The scene moves to the top elsewhere: Remove still removes it, not the row now second.
  QMessageBox* box = askToRemoveScene(2);
  rig->board().move(SceneID("sermon"), -1);
  settleAll();
  answer(box, QMessageBox::DestructiveRole);
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Welcome", "Prayers"}));

  // The scene goes elsewhere, with the centre that showed it: Remove does nothing.
  rig->board().pick(SceneID("prayers"));
  settleAll();
  box = askToRemoveScene(2);
  rig->board().remove(SceneID("prayers"));
  settleAll();
  ASSERT_EQ(sceneNames(), (std::vector<std::string>{"Welcome"}));
  answer(box, QMessageBox::DestructiveRole);
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Welcome"}));
  EXPECT_EQ(shown().id, SceneID("welcome"));
}

TEST_F(ScenesPageRemovingTest, TheLayerInspectorsRemoveAsksFirstAndUndoBringsTheLayerBack) {
  openScenes(threeScenes());
  makePage();
  QMessageBox* box = askToRemoveLayer("front");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->objectName().toStdString(), "scenes.removelayer");
  EXPECT_EQ(box->text().toStdString(), "Remove Front camera?");
  EXPECT_EQ(box->informativeText().toStdString(), "Undo brings it back.");
  grab("remove-layer");
  ViewTests::saveGrab(*box, "Scenes", "remove-layer-alert");

  answer(box, QMessageBox::RejectRole);
  ASSERT_TRUE(layer("front").has_value()) << "Cancel keeps it";

  answer(askToRemoveLayer("front"), QMessageBox::DestructiveRole);
  EXPECT_FALSE(layer("front").has_value());
  EXPECT_EQ(page->region()->inspector(), nullptr) << "its inspector goes with it";
  EXPECT_EQ(said(), "");

  click("scenes.undo");
  EXPECT_TRUE(layer("front").has_value());
}

TEST_F(ScenesPageRemovingTest, TheLayerQuestionIsRefusedWhenItsLayerOrSceneWentMeanwhile) {
  openScenes(threeScenes());
  makePage();

  // The layer goes elsewhere: the stack refuses, and says so.
  QMessageBox* box = askToRemoveLayer("front");
  editor().remove(LayerID("front"));
  settleAll();
  answer(box, QMessageBox::DestructiveRole);
  EXPECT_NE(said(), "");
  EXPECT_EQ(shown().layers.size(), 1u);

  // The whole scene goes elsewhere: nothing of the scenes that stay is touched.
  rig->board().pick(SceneID("sermon"));
  settleAll();
  box = askToRemoveLayer("side");
  ASSERT_NE(box, nullptr);
  rig->board().remove(SceneID("sermon"));
  settleAll();
  answer(box, QMessageBox::DestructiveRole);
  ASSERT_EQ(sceneNames(), (std::vector<std::string>{"Welcome", "Prayers"}));
  EXPECT_EQ(rig->scenes()[1].layers.size(), 2u) << "the prayers keep their camera";
}

TEST_F(ScenesPageRemovingTest, TheWindowsUndoKeysStepThroughTheShownScenesHistory) {
  openScenes(threeScenes());
  makePage();
  activate();
  editor().rename(LayerID("front"), "Pulpit");
  settleAll();
  ASSERT_EQ(layer("front")->name, std::optional<std::string>("Pulpit"));

  QTest::keyClick(page.get(), Qt::Key_Z, Qt::ControlModifier);
  settleAll();
  EXPECT_EQ(layer("front")->name, std::nullopt);

  QTest::keyClick(page.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  settleAll();
  EXPECT_EQ(layer("front")->name, std::optional<std::string>("Pulpit"));
}

}  // namespace
