#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Observe/Observation.h"
#include "QovVovividir/Layers/Inspector/LayerKindControls.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "SceneCore/Program/ProgramFixtures.h"

// The church's real studio over a show with one scene for each kind of inspector part: a lower
// third with words and one without, a message, a countdown, the sermon slides and a group; the
// Holding slide holds a slideshow, a picture file and words. Every message the studio says is
// kept, so a refused (or redundant) send shows.
namespace KindControlsFixtures {

using QovVovividir::LayerKindControls;
using StreamBase::LayerID;
using StreamBase::SceneID;

inline SceneCore::SceneSetup kindShow() {
  using namespace ProgramFixtures;
  Scene worship = scene("worship", {graphic("worship-name", GraphicKind::lowerThird),
                                    picture("worship-cam", "camA")});
  worship.graphics.lowerThird = LowerThird{"Anna Berg", "Pastor", std::nullopt};
  Scene credits = scene("credits", {graphic("credits-name", GraphicKind::lowerThird),
                                    picture("credits-cam", "camB")});
  Scene notices = scene("notices", {graphic("notices-message", GraphicKind::message),
                                    picture("notices-cam", "camA")});
  notices.graphics.message = Message{"Coffee", "in the hall", std::nullopt};
  Scene waiting = scene("waiting", {graphic("waiting-countdown", GraphicKind::countdown)});
  waiting.graphics.countdown = Countdown{CountdownEnd::after(600), std::nullopt, std::nullopt};
  Scene sermon = scene("sermon", {graphic("sermon-slides", GraphicKind::sermonSlides),
                                  group("sermon-group", {picture("sermon-cam", "camB")})});
  sermon.graphics.sermonSlides = SermonSlides{sermonPages()};
  SceneSetup setup;
  setup.scenes = {worship, credits, notices, waiting, sermon};
  setup.holdingSlide.layers = {slideshow("holding-show"), image("holding-picture"),
                               words("holding-words")};
  return setup;
}

class KindControlsTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    openShow();
  }
  void TearDown() override {
    saying.reset();
    SheetTest::TearDown();
  }

  void openShow(bool saveFirst = true) {
    if (saveFirst) saveShow(kindShow());
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
    saying.reset();
    saying = std::make_unique<Platform::Observation>(
        rig->observeSaid([this](const std::optional<std::string>& sentence) {
          if (sentence) said.push_back(*sentence);
        }));
  }
  // The studio closed and opened again over what it saved.
  void reopen() {
    saying.reset();
    rig->shutdown();
    rig.reset();
    openShow(false);
  }

  // The scene put in Next and listed in the live window.
  void listNext(const std::string& scene) {
    if (rig->switcher().next() != SceneID(scene)) rig->switcher().putInNext(SceneID(scene));
    rig->layers().showList(true);
    settle();
  }
  // The scene on air by a cut and listed.
  void listLive(const std::string& scene) {
    rig->switcher().putInNext(SceneID(scene));
    rig->switcher().cut();
    rig->layers().showList(false);
    settle();
  }

  static std::optional<Studio::LayerItem> find(const std::vector<Studio::LayerItem>& rows,
                                               const std::string& id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Studio::LayerItem& row) {
      return row.id.rawValue == id;
    });
    if (found == rows.end()) return std::nullopt;
    return *found;
  }
  // The listed scene's row of that layer.
  Studio::LayerItem row(const std::string& id) const {
    const std::optional<Studio::LayerItem> found = find(rig->rows(), id);
    EXPECT_TRUE(found.has_value()) << id;
    return found.value();
  }
  // The row of that layer as a stack editor lists it.
  Studio::LayerItem row(Studio::StackEditor& stack, const std::string& id) const {
    const std::optional<Studio::LayerItem> found =
        find(stack.rows(rig->inputs().names(), rig->inputs().cameras(), {}), id);
    EXPECT_TRUE(found.has_value()) << id;
    return found.value();
  }
  // The editor of a scene, as the Prepare screen edits it.
  Studio::StackEditor& editorOf(const std::string& scene) {
    rig->board().pick(SceneID(scene));
    sceneEditor = rig->board().editor();
    EXPECT_NE(sceneEditor, nullptr);
    return *sceneEditor;
  }

  std::unique_ptr<LayerKindControls> controls(
      const Studio::LayerItem& item, Studio::PlacingLayers& layers,
      const QovVovividir::LiveContext* context = nullptr,
      LayerKindControls::AddFromLibrary addFromLibrary = {}) {
    auto made =
        std::make_unique<LayerKindControls>(*rig, item, layers, context, std::move(addFromLibrary));
    made->resize(320, made->sizeHint().height());
    made->show();
    settle();
    return made;
  }

  static QLineEdit* field(QWidget& view, const char* id) {
    auto* found = view.findChild<QLineEdit*>(QString::fromUtf8(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
  }

  std::vector<std::string> said;
  std::unique_ptr<Platform::Observation> saying;
  std::shared_ptr<Studio::StackEditor> sceneEditor;
};

}  // namespace KindControlsFixtures
