#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Support/InputActionsFixture.h"

// The Scenes page's own helpers over the scenes fixture: a church of three cameras and a sound
// desk, the shown scene and its editor, the page's message line, the layout menu and clicks in
// the sheets the page opens.
namespace ScenesPageFixtures {

using SceneCore::Layer;
using StreamBase::LayerID;
using StreamBase::SceneID;

// Three cameras, so that a scene can show three pictures of different sources, and a sound desk.
inline Studio::SavedInputs::List threeCameras() {
  using InputActionsFixtures::record;
  using Kind = Studio::SavedInput::Kind;
  return {record("camA", "Front camera", Kind::camera, "video0", "video0"),
          record("camB", "Side camera", Kind::camera, "video1", "video1"),
          record("camC", "Wide camera", Kind::camera, "video2", "video2"),
          record("mic", "Sound desk", Kind::sound, "desk", "desk", 2)};
}

inline Layer locked(Layer layer) {
  layer.locked = true;
  return layer;
}

inline Layer placed(Layer layer, SceneCore::Box box) {
  layer.box = box;
  return layer;
}

// A box in whole pixels of the 1920 x 1080 canvas, as the pixels it covers.
struct Pixels {
  long x, y, width, height;
  bool operator==(const Pixels&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Pixels& p) {
    return out << "(" << p.x << ", " << p.y << ", " << p.width << ", " << p.height << ")";
  }
};

inline Pixels pixelsOf(const SceneCore::Box& box) {
  const StreamBase::PixelRect rect = box.pixels(StreamBase::CanvasSize::hd);
  return {std::lround(rect.x), std::lround(rect.y), std::lround(rect.width),
          std::lround(rect.height)};
}

class ScenesPageTest : public ScenesFixtures::ScenesTest {
 protected:
  void openScenes(const std::vector<SceneCore::Scene>& scenes,
                  std::optional<Studio::SavedInputs::List> inputs = threeCameras()) {
    SceneCore::SceneSetup show;
    show.scenes = scenes;
    openShow(show, std::move(inputs));
  }

  const SceneCore::Scene& shown() const {
    const SceneCore::Scene* scene = shownScene();
    EXPECT_NE(scene, nullptr);
    return *scene;
  }
  Studio::StackEditor& editor() const { return *rig->board().editor(); }

  // The layer of that id in the shown scene; none when it has none.
  std::optional<Layer> layer(const std::string& id) const {
    for (const Layer& each : shown().layers) {
      if (each.id == LayerID(id)) return each;
    }
    return std::nullopt;
  }
  std::vector<std::string> layerIDs() const {
    std::vector<std::string> ids;
    for (const Layer& each : shown().layers) ids.push_back(each.id.rawValue);
    return ids;
  }

  // Whether the page's child of that name is there and shown.
  bool visible(const char* name) const {
    QWidget* found = named<QWidget>(name);
    return found != nullptr && found->isVisibleTo(page.get());
  }

  // The message line's text while it is shown, else empty.
  std::string said() const {
    auto* line = named<QLabel>("scenes.said");
    return line != nullptr && line->isVisibleTo(page.get()) ? line->text().toStdString()
                                                            : std::string();
  }

  // Chooses the layout menu's item of that title, as a click on it does.
  void chooseLayout(const QString& title) {
    QToolButton* button = page->layoutMenu();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    QAction* found = nullptr;
    for (QAction* item : button->menu()->actions()) {
      if (item->text() == title) found = item;
    }
    ASSERT_NE(found, nullptr) << title.toStdString();
    found->trigger();
    settleAll();
  }

  // Clicks the button of that name inside another window the page opened, such as a sheet.
  void clickIn(QWidget& opened, const QString& name) {
    auto* button = opened.findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }

  // The page's window made the active one, so that the window's shortcuts reach it.
  void activate() {
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
  }

  // The page's part's rectangle in the page's own coordinates.
  QRect placeOf(const QWidget& part) const {
    return QRect(part.mapTo(page.get(), QPoint(0, 0)), part.size());
  }
};

}  // namespace ScenesPageFixtures
