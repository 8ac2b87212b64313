/*
 * Checks which controls an inspector shows for the Holding slide: a row in a scene that stands for
 * the whole slide, a single layer inside the slide's own editor, and source-less layers elsewhere.
 * Each test takes a row, builds a view from it through the fixture, then collects the
 * HoldingLayerControls found in that view and compares their layer ids. The view must keep up with
 * the slide while it is open, so one test changes the slide and searches the same view again.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Layers/Inspector/KindControlsFixture.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingLayerControls.h"

namespace {

using KindControlsFixtures::LayerID;
using QovVovividir::HoldingLayerControls;

class LayerKindControlsHolding : public KindControlsFixtures::KindControlsTest {
 protected:
  // The Holding slide layer controls shown, in the order they are laid out.
  static std::vector<HoldingLayerControls*> holdingControls(QWidget& view) {
    std::vector<HoldingLayerControls*> found;
    // The search is by C++ type through dynamic_cast, so it does not depend on what the controls'
    // class tells Qt's meta-object system.
    for (QWidget* each : view.findChildren<QWidget*>()) {
      if (auto* controls = dynamic_cast<HoldingLayerControls*>(each)) found.push_back(controls);
    }
    // A widget's own y() is relative to its parent, so positions are mapped to the window before
    // they are compared; controls nested in different parents would otherwise sort wrongly.
    std::sort(found.begin(), found.end(), [](QWidget* one, QWidget* other) {
      return one->mapTo(one->window(), QPoint()).y() < other->mapTo(other->window(), QPoint()).y();
    });
    return found;
  }
  static std::vector<std::string> layers(const std::vector<HoldingLayerControls*>& controls) {
    std::vector<std::string> ids;
    for (const HoldingLayerControls* each : controls) ids.push_back(each->layer().rawValue);
    return ids;
  }
};

TEST_F(LayerKindControlsHolding, TheHoldingSlideRowHasControlsForEachSlideshowAndWords) {
  listNext("worship");
  const Studio::LayerItem item = row("worship-hold");
  ASSERT_EQ(item.kind, Studio::LayerRowKind::holdingSlide);
  const auto view = controls(item, rig->layers(), nullptr, [](const LayerID&) {});
  std::vector<HoldingLayerControls*> shown = holdingControls(*view);
  EXPECT_EQ(layers(shown), (std::vector<std::string>{"holding-show", "holding-words"}));
  for (const HoldingLayerControls* each : shown) {
    EXPECT_EQ(&each->editor(), &rig->board().holding());
    // The view was given a library callback, yet the controls must hold none: the row stands for
    // the whole slide, not for one layer.
    EXPECT_FALSE(each->addFromLibrary()) << "no library action for the Holding slide row";
  }

  // They follow the Holding slide, in its order.
  rig->board().holding().addWords();
  settle();
  std::vector<std::string> expected;
  for (const SceneCore::Layer& layer : rig->board().holding().layers()) {
    // Image layers get no controls in this row, so they are left out. The show, the words and the
    // words just added make the three expected ids.
    if (!layer.content.is<SceneCore::LayerContent::ImageCase>())
      expected.push_back(layer.id.rawValue);
  }
  EXPECT_EQ(expected.size(), 3U);
  EXPECT_EQ(layers(holdingControls(*view)), expected);
}

TEST_F(LayerKindControlsHolding, ALayerOfTheHoldingSlideEditorGetsItsOwnControls) {
  Studio::StackEditor& holding = rig->board().holding();
  for (const char* id : {"holding-picture", "holding-show", "holding-words"}) {
    std::vector<LayerID> asked;
    const auto view = controls(row(holding, id), holding, nullptr,
                               [&](const LayerID& layer) { asked.push_back(layer); });
    const std::vector<HoldingLayerControls*> shown = holdingControls(*view);
    // Stops the test unless there is exactly one, which makes the front() calls below valid.
    ASSERT_EQ(layers(shown), std::vector<std::string>{id});
    EXPECT_EQ(&shown.front()->editor(), &holding);
    ASSERT_TRUE(shown.front()->addFromLibrary());
    // The first call returns the action, the second runs it. It must ask for the layer these
    // controls belong to.
    shown.front()->addFromLibrary()();
    EXPECT_EQ(asked, std::vector<LayerID>{LayerID(id)});
  }

  // Without a callback the controls still appear, but their library action is empty.
  const auto view = controls(row(holding, "holding-picture"), holding);
  const std::vector<HoldingLayerControls*> shown = holdingControls(*view);
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_FALSE(shown.front()->addFromLibrary());
}

TEST_F(LayerKindControlsHolding, LayersWithoutASourceOutsideTheHoldingSlideShowNothing) {
  listNext("sermon");
  for (const char* id : {"sermon-slides", "sermon-group"}) {
    const Studio::LayerItem item = row(id);
    // Having no source is the precondition here: with one, a layer outside the slide would show
    // media controls instead.
    EXPECT_EQ(item.source, std::nullopt);
    const auto view = controls(item, rig->layers());
    EXPECT_EQ(view->sizeHint().height(), 0) << id;
    EXPECT_TRUE(holdingControls(*view).empty()) << id;
    EXPECT_TRUE(view->findChildren<QLineEdit*>().empty()) << id;
  }
}

}  // namespace
