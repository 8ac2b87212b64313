#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Layers/Inspector/LayerProperties.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Layers/PlacingLayers.h"

// A church's real studio whose service scene holds a camera in a corner of the picture, a
// locked camera, one filling the picture, a twin of the corner one and the pastor's lower
// third, beside another scene; the Holding slide shows two picture files. The inspector under
// test stands in a window of the live window's colours, 320 points wide like the right
// column's.
namespace InspectorFixtures {

using StreamBase::LayerID;

inline SceneCore::SceneSetup inspectorShow() {
  using namespace ProgramFixtures;
  const Box corner(0.7, 0.7, 0.25, 0.25);
  Layer pinned = picture("pinned", "camB");
  pinned.locked = true;
  Scene service =
      scene("service", {boxed(picture("corner", "camA"), corner), pinned, picture("full", "camA"),
                        boxed(picture("twin", "camB"), corner),
                        graphic("name", GraphicKind::lowerThird)});
  service.graphics.lowerThird = LowerThird{"Anna Berg", "Pastor", std::nullopt};
  SceneSetup setup;
  setup.scenes = {service, scene("other", {picture("other-cam", "camB")})};
  setup.holdingSlide.layers = {image("welcome"), image("notice")};
  return setup;
}

class InspectorTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    saveShow(inspectorShow());
    openReady();
    // The service in Next and listed: the place the inspector edits.
    rig->switcher().putInNext(StreamBase::SceneID("service"));
    rig->layers().showList(true);
    settle();
    // Each test reads the one-line message its own steps leave.
    rig->say(std::nullopt);
    window.setPalette(QovVovividir::darkPalette());
    window.setAutoFillBackground(true);
    window.resize(320, 900);
  }

  void TearDown() override {
    inspector.reset();
    settle();
    SheetTest::TearDown();
  }

  // The listed row of that layer.
  Studio::LayerItem row(const std::string& id) const {
    for (const Studio::LayerItem& each : rig->rows()) {
      if (each.id.rawValue == id) return each;
    }
    throw std::runtime_error("no row " + id);
  }
  // The Holding slide's row of that layer.
  Studio::LayerItem holdingRow(const std::string& id) const {
    for (const Studio::LayerItem& each : rig->board().holding().rows({}, {}, {})) {
      if (each.id.rawValue == id) return each;
    }
    throw std::runtime_error("no Holding slide row " + id);
  }

  // A new inspector of the row over the target (none: the live window's list).
  QovVovividir::LayerProperties& inspect(const Studio::LayerItem& item,
                                         Studio::PlacingLayers* target = nullptr) {
    inspector.reset();
    inspector = std::make_unique<QovVovividir::LayerProperties>(
        *rig, item, [this](const Studio::LayerItem& asked) { removals.push_back(asked.id); },
        target);
    if (window.layout() == nullptr) new QVBoxLayout(&window);
    window.layout()->addWidget(inspector.get());
    settle();
    return *inspector;
  }

  template <class T = QWidget>
  T& part(const QString& name) const {
    auto* found = dynamic_cast<T*>(inspector->findChild<QWidget*>(name));
    if (found == nullptr) throw std::runtime_error("no " + name.toStdString());
    return *found;
  }
  QLineEdit& field(const char* name) const {
    return part<QLineEdit>(QStringLiteral("layers.selected.") + name);
  }
  bool shows(const QString& name) const {
    const QWidget* found = inspector->findChild<QWidget*>(name);
    return found != nullptr && found->isVisibleTo(inspector.get());
  }
  void click(const QString& name) {
    QWidget& button = part(name);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    settle();
  }

  // The layer's box in the listed scene, in canvas pixels.
  StreamBase::PixelRect box(const std::string& id) const {
    return rig->layers().placement(LayerID(id)).value().box;
  }

  std::unique_ptr<QovVovividir::LayerProperties> inspector;
  std::vector<LayerID> removals;
};

}  // namespace InspectorFixtures
