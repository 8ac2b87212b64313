#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Layers/List/LayerRow.h"
#include "QovVovividir/Layers/List/LayersSection.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "SceneCore/EditorFixtures.h"
#include "SceneCore/Program/ProgramFixtures.h"

// The layer list over a church's real studio. Its show has three scenes of three layers each
// over their Holding slide layer: welcome (the pastor's lower third over the front and the side
// camera), sermon (a message over the side camera, locked, and the front camera) and prayer (the
// front camera, the side camera hidden, and a countdown). The studio opens with welcome in Next and
// the Holding slide on air.
namespace LayersFixtures {

using StreamBase::LayerID;
using StreamBase::SceneID;

inline SceneCore::SceneSetup layersShow() {
  using namespace ProgramFixtures;
  Scene welcome =
      scene("welcome", {graphic("welcome-name", GraphicKind::lowerThird),
                        picture("welcome-front", "camA"), picture("welcome-side", "camB")});
  welcome.graphics.lowerThird = LowerThird{"Anna Berg", "Pastor", std::nullopt};
  Scene sermon = scene("sermon", {graphic("sermon-words", GraphicKind::message),
                                  EditorFixtures::locked(picture("sermon-side", "camB")),
                                  picture("sermon-front", "camA")});
  sermon.graphics.message = Message{"Coffee", "in the hall", std::nullopt};
  Scene prayer =
      scene("prayer", {picture("prayer-front", "camA"), hidden(picture("prayer-side", "camB")),
                       graphic("prayer-countdown", GraphicKind::countdown)});
  SceneSetup setup;
  setup.scenes = {welcome, sermon, prayer};
  setup.holdingSlide.layers = {words("holding-words")};
  return setup;
}

// The left button held on a row's grip: events built by hand, since QtTest's mouse moves carry
// no held button. Positions are in the list's coordinates.
class Grip {
 public:
  Grip(QWidget& grip, const QovVovividir::ReorderList& list) : grip_(grip), list_(list) {
    global_ = grip.mapToGlobal(QPointF(grip.width() / 2.0, grip.height() / 2.0));
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  }
  // Past the 2 pt that make it a drag, then to `location`.
  void to(QPointF location) {
    global_ += QPointF(0, 3);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    global_ = list_.mapToGlobal(location);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
  }
  void release() { send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton); }

 private:
  void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, grip_.mapFromGlobal(global_), global_, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&grip_, &event);
  }

  QWidget& grip_;
  const QovVovividir::ReorderList& list_;
  QPointF global_;
};

class LayersTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    saveShow(layersShow());
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
    LiveTests::onCanvas(window);
    window.resize(760, 620);
  }

  void TearDown() override {
    delete section;
    section = nullptr;
    settle();
    SheetTest::TearDown();
  }

  // The list in the window, over the studio as it is now.
  QovVovividir::LayersSection& show() {
    if (section == nullptr) {
      section = new QovVovividir::LayersSection(main, *rig, model, &window);
      if (column == nullptr) {
        column = new QVBoxLayout(&window);
        column->setContentsMargins(16, 12, 16, 12);
      }
      column->addWidget(section);
    }
    settle();
    return *section;
  }

  // Rows that went are deleted too, so that a name finds only what is shown.
  void settle() {
    SheetTest::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Welcome cut to air, so that it is on air and still in Next.
  void welcomeOnAir() {
    rig->switcher().putInNext(SceneID("welcome"));
    rig->switcher().cut();
    settle();
  }

  std::vector<std::string> rowIDs() const {
    std::vector<std::string> ids;
    for (const Studio::LayerItem& each : rig->rows()) ids.push_back(each.id.rawValue);
    return ids;
  }
  // The layers of the saved scene, front first.
  std::vector<std::string> savedIDs(const std::string& scene) const {
    const SceneCore::Scene* found = rig->state().scenes.setup.scene(SceneID(scene));
    if (found == nullptr) return {};
    return ProgramFixtures::layerIDs(found->layers);
  }
  std::optional<Studio::LayerItem> item(const std::string& id) const {
    for (const Studio::LayerItem& each : rig->rows()) {
      if (each.id.rawValue == id) return each;
    }
    return std::nullopt;
  }

  QWidget* named(const QString& name) const { return window.findChild<QWidget*>(name); }
  QovVovividir::LayerRow* row(const std::string& id) const {
    return dynamic_cast<QovVovividir::LayerRow*>(
        named(QString::fromStdString("layers." + id + ".select")));
  }
  bool shown(const QString& name) const {
    const QWidget* found = named(name);
    return found != nullptr && found->isVisibleTo(&window);
  }
  QRectF frameOf(const std::string& id) const {
    return section->list().state().frames().at(LayerID(id));
  }
  // The grip of the row, held.
  std::unique_ptr<Grip> grip(const std::string& id) const {
    QWidget* handle = named(QString::fromStdString("layers." + id + ".handle"));
    EXPECT_NE(handle, nullptr) << id;
    if (handle == nullptr) return nullptr;
    return std::make_unique<Grip>(*handle, section->list());
  }

  // The open message box or dialog of that name among the application's windows.
  template <class Dialog>
  static Dialog* openDialog(const char* name) {
    for (QWidget* each : QApplication::topLevelWidgets()) {
      if (each->objectName() == name && each->isVisible()) {
        if (auto* found = dynamic_cast<Dialog*>(each)) return found;
      }
    }
    return nullptr;
  }
  static QAbstractButton* button(QMessageBox& box, const char* title) {
    for (QAbstractButton* each : box.buttons()) {
      if (each->text() == title) return each;
    }
    ADD_FAILURE() << "no button " << title;
    return nullptr;
  }

  QovVovividir::LiveModel model;
  QovVovividir::LayersSection* section = nullptr;
  QVBoxLayout* column = nullptr;
};

}  // namespace LayersFixtures
