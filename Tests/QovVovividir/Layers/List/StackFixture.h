#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Layers/StackEditor.h"

// The layer-stack pieces shown alone in the test window over a church's real studio (its scene
// board's real editors, engine and renderer; scripted inputs). The show has two scenes over
// their Holding slide layers: welcome (the pastor's lower third, the front camera and a
// message) and sermon (the side camera over the front camera). The studio opens with welcome
// in Next, so the side camera runs only while something draws the sermon.
namespace StackFixtures {

using StreamBase::LayerID;
using StreamBase::SceneID;

inline SceneCore::SceneSetup stackShow() {
  using namespace ShowBuilders;
  SceneCore::Scene welcome =
      ScenesFixtures::namedScene("welcome", "Welcome", "Welcome",
                                 {graphic("welcome-name", SceneCore::GraphicKind::lowerThird),
                                  picture("welcome-front", "camA"),
                                  graphic("welcome-message", SceneCore::GraphicKind::message)});
  welcome.graphics.lowerThird = SceneCore::LowerThird{"Anna Berg", "Pastor", std::nullopt};
  welcome.graphics.message = SceneCore::Message{"Coffee", "in the hall", std::nullopt};
  SceneCore::Scene sermon =
      ScenesFixtures::namedScene("sermon", "Sermon", "Sermon",
                                 {picture("sermon-side", "camB"), picture("sermon-front", "camA")});
  SceneCore::SceneSetup show;
  show.scenes = {welcome, sermon};
  show.holdingSlide.layers = {words("holding-words")};
  return show;
}

class StackTest : public ScenesFixtures::ScenesTest {
 protected:
  void SetUp() override {
    ScenesTest::SetUp();
    openShow(stackShow(), RigFixtures::churchInputs(), canvas);
    column = new QVBoxLayout(&window);
    column->setContentsMargins(16, 16, 16, 16);
  }

  // The pieces go before the studio does.
  void TearDown() override {
    following.endAll();
    for (QWidget* each : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete each;
    settleAll();
    ScenesTest::TearDown();
  }

  // The editor of that scene, as the scene board keeps it.
  std::shared_ptr<Studio::StackEditor> editorOf(const std::string& scene) {
    rig->board().pick(SceneID(scene));
    return rig->board().editor();
  }

  // The layer's rows of the stack as the Scenes page lists them.
  std::vector<Studio::LayerItem> rowsOf(const Studio::StackEditor& editor) const {
    return editor.rows(rig->inputs().names(), rig->inputs().cameras(), rig->letters());
  }
  std::vector<std::string> rowIDs(const Studio::StackEditor& editor) const {
    std::vector<std::string> ids;
    for (const Studio::LayerItem& each : rowsOf(editor)) ids.push_back(each.id.rawValue);
    return ids;
  }

  // Puts the piece in the window and shows it.
  template <class Piece>
  Piece& place(Piece* piece) {
    column->addWidget(piece);
    settleAll();
    return *piece;
  }

  // The window's child of that name and type; none when there is none.
  template <class T>
  T* found(const QString& name) const {
    return dynamic_cast<T*>(window.findChild<QWidget*>(name));
  }

  // Clicks the window's button of that name, as the pointer does, and lets the studio answer.
  void click(const QString& name) {
    auto* button = found<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }

  // The open message box or dialog of that name among the application's windows.
  template <class Dialog>
  static Dialog* openDialog(const QString& name) {
    for (QWidget* each : QApplication::allWidgets()) {
      if (each->objectName() == name && each->isVisible()) {
        if (auto* dialog = dynamic_cast<Dialog*>(each)) return dialog;
      }
    }
    return nullptr;
  }

  // Whether the engine runs the input: only while a picture it keeps draws it.
  bool runs(const std::string& source) const {
    const StreamBase::InputKey key =
        rig->engine().sources().entry(StreamBase::SourceID(source))->key();
    return rig->engine().needed().contains(key);
  }

  // The program picture's size the studio opens with; a fixture may set it before `SetUp`.
  StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  QVBoxLayout* column = nullptr;
  // What stands in for the page: it hands the list the editor's rows at every change.
  QovVovividir::Observations following;
};

}  // namespace StackFixtures
