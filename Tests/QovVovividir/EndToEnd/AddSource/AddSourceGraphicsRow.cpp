// A graphic reaches a scene only through the layer list's "Add layer": a lower third added to
// "Welcome" from the live window's list, shown by its eye there and drawn by the studio.
#include <QPointer>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "AddSourceEndToEndFixture.h"
#include "QovVovividir/Layers/List/AddLayerDialog.h"
#include "QovVovividir/Layers/List/LayersSection.h"
#include "QovVovividir/Live/Window/LiveModel.h"

namespace {

using AddSourceEndToEnd::Clock;
using QovVovividir::AddLayerSheet;

class AddSourceEndToEndGraphics : public AddSourceEndToEnd::AddSourceEndToEndTest {
 protected:
  void TearDown() override {
    delete sheet.data();
    delete layers;
    AddSourceEndToEndTest::TearDown();
  }

  // The live window's layer list of the listed scene ("Welcome", waiting in Next).
  void openLayers() {
    layers = new QovVovividir::LayersSection(main, *rig, model);
    layers->resize(520, 640);
    layers->show();
    settle();
  }
  // "Add layer" asks for the sheet, which opens as the live window's sheets open it: the
  // add-layer sheet of the listed scene over the list, told when it closes.
  void addLayer() {
    clickOn(layers->findChild<QAbstractButton*>(QStringLiteral("layers.add")), "layers.add");
    ASSERT_TRUE(model.addLayer.get());
    sheet = new QovVovividir::AddLayerDialog(
        *rig, AddLayerSheet::Target::live(), std::nullopt,
        QovVovividir::SourcesAddSheet::wizard(wizardSetting()),
        [this] { model.addLayer.set(false); }, layers);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    settle();
  }
  void clickInSheet(const char* name) {
    ASSERT_FALSE(sheet.isNull());
    clickOn(sheet->findChild<QAbstractButton*>(QString::fromUtf8(name)), name);
  }

  // The row of the listed scene's layer of that kind, when there is one.
  std::optional<Studio::LayerItem> rowOf(Studio::LayerRowKind kind) const {
    for (const Studio::LayerItem& row : rig->rows()) {
      if (row.kind == kind) return row;
    }
    return std::nullopt;
  }
  // Whether the scene of that name has the layer.
  bool welcomeHas(const StreamBase::LayerID& layer) const {
    for (const SceneCore::Scene& scene : rig->scenes()) {
      if (scene.name != AddSourceEndToEnd::welcome) continue;
      return std::any_of(scene.layers.begin(), scene.layers.end(),
                         [&](const SceneCore::Layer& each) { return each.id == layer; });
    }
    return false;
  }

  // Seconds from `since` until the layer drawn alone shows its name strip; none when it does
  // not within 30 s. The drawing is answered on the renderer's thread.
  std::optional<double> secondsToGraphic(const StreamBase::LayerID& layer,
                                         Clock::time_point since) {
    const std::optional<StreamBase::SceneID> scene = welcomeID();
    if (!scene) return std::nullopt;
    return secondsToDrawn(
        [this, layer, scene](auto answer) {
          rig->monitors().thumbnail(layer, *scene, 320, 180, answer);
        },
        since, drawsNameStrip);
  }

  std::optional<StreamBase::SceneID> welcomeID() const {
    for (const SceneCore::Scene& scene : rig->scenes()) {
      if (scene.name == AddSourceEndToEnd::welcome) return scene.id;
    }
    return std::nullopt;
  }

  // The lower third drawn alone is its name strip: a dark plate with the name in light
  // letters on it.
  static bool drawsNameStrip(const QImage& picture) {
    if (picture.isNull()) return false;
    int plate = 0;
    int letters = 0;
    int samples = 0;
    for (int y = 0; y < picture.height(); y += 2) {
      for (int x = 0; x < picture.width(); x += 2) {
        ++samples;
        const QColor colour = picture.pixelColor(x, y);
        if (colour.alpha() < 200) continue;
        if (colour.lightness() < 80) ++plate;
        if (colour.lightness() > 200) ++letters;
      }
    }
    return plate * 10 > samples && letters > 0;
  }

  QovVovividir::LiveModel model;
  QovVovividir::LayersSection* layers = nullptr;
  QPointer<QovVovividir::AddLayerDialog> sheet;
};

TEST_F(AddSourceEndToEndGraphics, ALowerThirdFromAddLayerIsShownByItsEyeAndDrawn) {
  openLayers();
  addLayer();
  clickInSheet("addsource.kind.graphics");
  ViewTests::saveGrab(*sheet, AddSourceEndToEnd::grabSuite, "graphics");
  const Clock::time_point added = Clock::now();
  clickInSheet("addsource.graphic.lowerThird");
  EXPECT_TRUE(sheet.isNull()) << "the sheet closes on the graphic";
  EXPECT_FALSE(model.addLayer.get());

  const std::optional<Studio::LayerItem> third = rowOf(Studio::LayerRowKind::lowerThird);
  ASSERT_TRUE(third.has_value()) << "no lower third listed";
  EXPECT_TRUE(welcomeHas(third->id));
  EXPECT_FALSE(third->eye) << "a graphic comes hidden";
  const std::string eye = "layers." + third->id.rawValue + ".eye";
  clickOn(layers->findChild<QAbstractButton*>(QString::fromStdString(eye)), eye);
  ASSERT_TRUE(rowOf(Studio::LayerRowKind::lowerThird).has_value());
  EXPECT_TRUE(rowOf(Studio::LayerRowKind::lowerThird)->eye) << "its eye shows it";
  // It draws once it has a name, given as the layer's inspector gives it.
  EXPECT_TRUE(rowOf(Studio::LayerRowKind::lowerThird)->note.has_value()) << "no name yet";
  rig->layers().setLowerThird("Anne Hale", "Welcome");
  settle();
  EXPECT_FALSE(rowOf(Studio::LayerRowKind::lowerThird)->note.has_value());
  ViewTests::saveGrab(*layers, AddSourceEndToEnd::grabSuite, "graphics-shown");

  const std::optional<double> seconds = secondsToGraphic(third->id, added);
  ASSERT_TRUE(seconds.has_value()) << "no lower third drawn";
  report(QovVovividir::AddKind::graphics, *seconds, "picture");

  delete layers;
  layers = nullptr;
  reopenStudio();
  EXPECT_TRUE(welcomeHas(third->id));
}

}  // namespace
