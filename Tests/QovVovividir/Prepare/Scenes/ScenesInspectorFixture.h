#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Controls/SegmentedChoice.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Prepare/Scenes/ScenesInspector.h"
#include "Studio/Base/Send.h"

// The scene inspector alone in a window of the inspector column's width, over the church's real
// studio, refreshed where the Scenes page would refresh it: after a pick and after a change.
namespace ScenesInspectorFixtures {

using QovVovividir::ScenesInspector;
using QovVovividir::SegmentedChoice;
using SceneCore::SceneOperation;
using SceneCore::SceneTransition;
using StreamBase::SceneID;
using StreamBase::SourceID;

// Three scenes of a Sunday: a welcome on the front camera, worship with a long fade of its
// own and a sermon that cuts; each with the sound settings given.
inline SceneCore::SceneSetup sunday(std::vector<SceneCore::SourceSound> welcomeSound = {}) {
  using ScenesFixtures::namedScene;
  using ShowBuilders::picture;
  SceneCore::Scene welcome = namedScene("welcome", "Welcome", "Welcome", {picture("w1", "camA")});
  welcome.sound = std::move(welcomeSound);
  SceneCore::Scene worship = namedScene("worship", "Songs", "Worship", {picture("s1", "camB")});
  worship.transition = SceneTransition::fade(2.5);
  SceneCore::Scene sermon = namedScene("sermon", "Sermon", "Sermon", {picture("m1", "camA")});
  sermon.transition = SceneTransition::cut();
  sermon.silentOnPurpose = true;
  SceneCore::SceneSetup show;
  show.scenes = std::vector<SceneCore::Scene>{welcome, worship, sermon};
  return show;
}

class InspectorTest : public ScenesFixtures::ScenesTest {
 protected:
  void TearDown() override {
    inspector.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScenesFixtures::ScenesTest::TearDown();
  }

  void makeInspector(QSize size = {300, 900}) {
    inspector = std::make_unique<ScenesInspector>(*rig);
    inspector->resize(size);
    inspector->show();
    settleAll();
  }

  // Picks the scene in the board, as the scene list does, and refreshes the card.
  void pick(const std::string& id) {
    rig->board().pick(SceneID(id));
    refresh();
  }
  void refresh() {
    inspector->refresh();
    settleAll();
  }

  // A change made elsewhere than in the card, which the card has not been told of.
  void changeBehindTheCard(SceneOperation operation) {
    ASSERT_EQ(rig->send(Studio::sceneEdit(std::move(operation))), std::nullopt);
    settleAll();
  }

  QAbstractButton* button(const QString& name) const {
    return dynamic_cast<QAbstractButton*>(inspector->findChild<QWidget*>(name));
  }

  // Clicks the button of that identifier as the pointer does; the card refreshes only when the
  // test says so.
  void click(const QString& name) {
    QAbstractButton* found = button(name);
    ASSERT_NE(found, nullptr) << name.toStdString();
    QTest::mouseClick(found, Qt::LeftButton, {}, found->rect().center());
    settleAll();
  }

  // Types into the name field, which has the keyboard focus afterwards.
  void type(const QString& text) {
    QLineEdit& field = inspector->nameField();
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, text);
    settleAll();
  }

  const SceneCore::Scene& scene(const std::string& id) const {
    const SceneCore::Scene* found = rig->state().scenes.setup.scene(SceneID(id));
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }

  std::optional<SceneCore::SourceSound> soundOf(const std::string& sceneId,
                                                const std::string& source) const {
    for (const SceneCore::SourceSound& entry : scene(sceneId).sound) {
      if (entry.source == SourceID(source)) return entry;
    }
    return std::nullopt;
  }

  std::unique_ptr<ScenesInspector> inspector;
};

}  // namespace ScenesInspectorFixtures
