#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingLayerControls.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingSlidePage.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Layers/StackEditor.h"
#include "Support/CommandOutput.h"

// The Holding slide page and its layer controls over a church's real studio (the rig over a
// temporary folder: the scene board's real Holding slide editor, its undo, the engine drawing
// "prepare holding slide", the week saved in the folder). The show has two scenes over their
// Holding slide layers and a Holding slide of one words layer, unless a test opens another;
// `makePicture` makes real picture files with ImageMagick.
namespace HoldingFixtures {

using QovVovividir::HoldingLayerControls;
using QovVovividir::HoldingSlidePage;
using StreamBase::LayerID;

inline SceneCore::SceneSetup holdingShow(std::vector<SceneCore::Layer> holding = {
                                             ShowBuilders::words("holding-words")}) {
  using namespace ShowBuilders;
  SceneCore::SceneSetup show;
  show.scenes = {
      ScenesFixtures::namedScene("welcome", "Welcome", "Welcome",
                                 {picture("welcome-front", "camA")}),
      ScenesFixtures::namedScene("sermon", "Sermon", "Sermon", {picture("sermon-side", "camB")})};
  show.holdingSlide.layers = std::move(holding);
  return show;
}

// A slideshow layer of those files, in order.
inline SceneCore::Layer slideshowOf(const std::string& id,
                                    const std::vector<std::filesystem::path>& files,
                                    std::int64_t seconds = 10, bool fades = true) {
  std::vector<Platform::Url> pictures;
  for (const auto& file : files) pictures.push_back(Platform::Url::fromFilePath(file));
  return ShowBuilders::layer(id, SceneCore::LayerContent::slideshow({pictures, seconds, fades}));
}

class HoldingTest : public ScenesFixtures::ScenesTest {
 protected:
  void TearDown() override {
    holdingPage.reset();
    following.endAll();
    for (QWidget* each : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete each;
    settleAll();
    ScenesFixtures::ScenesTest::TearDown();
  }

  Studio::StackEditor& holding() { return rig->board().holding(); }

  // A picture file made by ImageMagick in the test's folder: `spec` is what convert makes
  // ("xc:red", "gradient:", …) at that size, the file's type from its name's extension.
  std::filesystem::path makePicture(const std::string& name, const std::string& spec = "xc:red",
                                    int width = 320, int height = 180) {
    const std::filesystem::path file = folder / name;
    const std::string said = TestSupport::commandOutput(
        std::string(TESSARY_CONVERT) + " -size " + std::to_string(width) + "x" +
        std::to_string(height) + " " + spec + " '" + file.string() + "' 2>&1");
    EXPECT_EQ(said, "") << name;
    return file;
  }

  // The page at that size in a window of its own, with or without the church's library.
  HoldingSlidePage& makeHoldingPage(QSize size = {1440, 900},
                                    QovVovividir::PrepareChildren::Library library = std::nullopt) {
    holdingPage = std::make_unique<HoldingSlidePage>(*rig, std::move(library), live);
    holdingPage->resize(size);
    holdingPage->show();
    settleAll();
    return *holdingPage;
  }

  // The controls of that Holding slide layer, alone in the test window.
  HoldingLayerControls& placeControls(const std::string& layer,
                                      std::function<void()> addFromLibrary = {}) {
    if (column == nullptr) {
      column = new QVBoxLayout(&window);
      column->setContentsMargins(16, 16, 16, 16);
    }
    auto* controls =
        new HoldingLayerControls(main, holding(), LayerID(layer), std::move(addFromLibrary));
    column->addWidget(controls);
    column->addStretch(1);
    settleAll();
    return *controls;
  }

  // The window's or the page's child of that name and type; none when there is none.
  template <class T>
  T* shown(const QString& name) const {
    if (holdingPage) {
      if (auto* found = dynamic_cast<T*>(holdingPage->findChild<QWidget*>(name))) return found;
    }
    return dynamic_cast<T*>(window.findChild<QWidget*>(name));
  }
  template <class T>
  T* shown(const char* name) const {
    return shown<T>(QString::fromUtf8(name));
  }

  // Clicks the button of that name, as the pointer does, and lets the studio answer.
  void press(const QString& name) {
    auto* button = shown<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }

  // The content of that Holding slide layer now; none when it is gone.
  std::optional<SceneCore::LayerContent> contentOf(const std::string& layer) {
    return holding().content(LayerID(layer));
  }

  void grabHolding(QWidget& shownWidget, std::string_view state) {
    ViewTests::saveGrab(shownWidget, "Holding", state);
  }

  std::unique_ptr<HoldingSlidePage> holdingPage;
  QVBoxLayout* column = nullptr;
  QovVovividir::Observations following;
};

}  // namespace HoldingFixtures
