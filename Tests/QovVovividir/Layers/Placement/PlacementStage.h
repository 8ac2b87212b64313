#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>
#include <memory>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/Placement/PlacementOverlay.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "SceneCore/Program/ProgramFixtures.h"

// The placement overlay over a church's real studio: the rig on a 1920 × 1080 canvas, its Next
// monitor 960 × 540 (half the canvas) carrying the overlay, pointer events as the window system
// delivers them, and colour probes of what was drawn.
namespace PlacementFixtures {

using StreamBase::LayerID;
using StreamBase::PixelRect;
using StreamBase::SceneID;

// "talk": the side camera as a slide at (100, 50, 800, 450) over the front camera; "other": the
// side camera alone. The Holding slide holds a picture file (of known size) and words.
inline SceneCore::SceneSetup placementShow() {
  using namespace ProgramFixtures;
  const StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  SceneSetup setup;
  setup.scenes = std::vector<Scene>{
      scene("talk", {boxed(picture("talk-slide", "camB"), Box(PixelRect{100, 50, 800, 450}, canvas)),
                     picture("talk-cam", "camA")}),
      scene("other", {picture("other-cam", "camB")})};
  setup.holdingSlide.layers = {image("holding-picture"), words("holding-words")};
  return setup;
}

// A pointer event as the window system hands it over, with the modifiers held at that moment
// (QtTest's moves carry none, and the overlay reads the keyboard's state at every event).
inline void pointer(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons held,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, modifiers,
                    QPointingDevice::primaryPointingDevice());
  QSpontaneKeyEvent::setSpontaneous(&event);
  QApplication::instance()->notify(&widget, &event);
}

inline void press(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = {}) {
  pointer(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
}
inline void moveHeld(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = {}) {
  pointer(widget, QEvent::MouseMove, at, Qt::LeftButton, modifiers);
}
inline void release(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = {}) {
  pointer(widget, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
}
// The second click of a double click, as Qt delivers it: a double-click event, then a release.
inline void secondClick(QWidget& widget, QPointF at) {
  pointer(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
  release(widget, at);
}

// Within a few levels of each channel: what antialiasing and blending leave of a colour.
inline bool near(QColor found, QColor expected) {
  return std::abs(found.red() - expected.red()) <= 8 &&
         std::abs(found.green() - expected.green()) <= 8 &&
         std::abs(found.blue() - expected.blue()) <= 8;
}

// The studio with "talk" in Next and listed, its slide selected.
class PlacementStudioTest : public SheetFixtures::SheetTest {
 protected:
  void openStudio() {
    saveShow(placementShow());
    openReady();
    rig->switcher().putInNext(SceneID("talk"));
    rig->layers().showList(true);
    rig->layers().select(LayerID("talk-slide"));
    settle();
  }

  // The side camera's input hands a picture on, so its size is known and its layers can be
  // cropped.
  void showSideCamera() {
    const std::optional<InputKit::SourceRegistry::Entry> entry =
        rig->engine().sources().entry(StreamBase::SourceID("camB"));
    ASSERT_TRUE(entry);
    const StreamBase::InputKey key = entry->key();
    ASSERT_TRUE(eventually([&] { return maker->newest(key) != nullptr; }));
    maker->newest(key)->deliver(1);
    ASSERT_TRUE(eventually([&] { return rig->engine().renderer().pictureSize(key).has_value(); }));
    settle();
  }

  // The slide's box on the Next scene, in canvas pixels.
  std::optional<PixelRect> slideBox() const {
    for (const auto& edited : rig->layers().editedBoxes()) {
      if (edited.id == LayerID("talk-slide")) return edited.box;
    }
    return std::nullopt;
  }
};

// That studio's Next monitor in a window, carrying an overlay.
class PlacementTest : public PlacementStudioTest {
 protected:
  // The overlay places through `target`; none: the rig's layer actions.
  void openStage(Studio::PlacingLayers* target = nullptr) {
    openStudio();
    stage = std::make_unique<QWidget>();
    monitor = new QovVovividir::MonitorView(main, *rig, StreamBase::RenderTarget::next(),
                                            QovVovividir::Theme::amber(), "monitor.next",
                                            stage.get());
    monitor->setGeometry(0, 0, 960, 540);
    overlay = new QovVovividir::PlacementOverlay(*rig, QSize(), target, "next");
    monitor->setOverlay(overlay);
    stage->resize(960, 540);
    stage->show();
    settle();
  }

  void TearDown() override {
    stage.reset();
    PlacementStudioTest::TearDown();
  }

  std::unique_ptr<QWidget> stage;
  QovVovividir::MonitorView* monitor = nullptr;
  QovVovividir::PlacementOverlay* overlay = nullptr;
};

}  // namespace PlacementFixtures
