/*
 * Checks when a layer with a source shows MediaControls and when HoldingLayerControls take their
 * place. A table of cases opens the same kind of view over different lists and editors and counts
 * both control types in it. A second test changes the source of a row already shown and follows
 * the old widget to its end.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include "QovVovividir/Layers/Inspector/KindControlsFixture.h"
#include "QovVovividir/Layers/Media/MediaControls.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingLayerControls.h"

namespace {

using QovVovividir::HoldingLayerControls;
using QovVovividir::MediaControls;

class LayerKindControlsMedia : public KindControlsFixtures::KindControlsTest {
 protected:
  // Counts by dynamic_cast over all descendants, so classes derived from T count as well.
  template <class T>
  static int count(QWidget& view) {
    int found = 0;
    for (QWidget* each : view.findChildren<QWidget*>()) {
      if (dynamic_cast<T*>(each) != nullptr) ++found;
    }
    return found;
  }
};

// The source's controls wherever the layer is edited, but in the Holding slide's own editor,
// whose layers have controls of their own.
TEST_F(LayerKindControlsMedia, ALayerWithASourceShowsItsMediaControlsOutsideTheHoldingSlide) {
  struct Case {
    std::string name;
    // Both are functions because the rig's state has to be arranged per case, when its turn comes.
    // The lambdas spell out the reference return type, as a deduced one would return the editor by
    // value.
    std::function<Studio::PlacingLayers&()> layers;
    std::function<Studio::LayerItem()> item;
    bool media;
  };
  const std::vector<Case> cases{
      {"a camera in the Next list", [&]() -> Studio::PlacingLayers& { return rig->layers(); },
       [&] {
         listNext("worship");
         return row("worship-cam");
       },
       true},
      {"a camera in the Live list", [&]() -> Studio::PlacingLayers& { return rig->layers(); },
       [&] {
         listLive("notices");
         return row("notices-cam");
       },
       true},
      {"a camera in a scene's editor",
       [&]() -> Studio::PlacingLayers& { return editorOf("credits"); },
       [&] { return row(editorOf("credits"), "credits-cam"); }, true},
      {"a layer with a source in the Holding slide's editor",
       [&]() -> Studio::PlacingLayers& { return rig->board().holding(); },
       [&] {
         // The source is set on this copy of the row only, so the case differs from a plain
         // holding picture in nothing but its source.
         Studio::LayerItem item = row(rig->board().holding(), "holding-picture");
         item.source = StreamBase::SourceID("camA");
         return item;
       },
       false}};
  for (const Case& each : cases) {
    // The item comes first: for the two lists, making it also chooses which scene is listed, and
    // the view must be built after that.
    const Studio::LayerItem item = each.item();
    ASSERT_TRUE(item.source.has_value()) << each.name;
    const auto view = controls(item, each.layers());
    EXPECT_EQ(count<MediaControls>(*view), each.media ? 1 : 0) << each.name;
    EXPECT_EQ(count<HoldingLayerControls>(*view), each.media ? 0 : 1) << each.name;
  }
}

TEST_F(LayerKindControlsMedia, AnotherSourceRemakesTheMediaControls) {
  listNext("worship");
  Studio::LayerItem item = row("worship-cam");
  const auto view = controls(item, rig->layers());
  // A QPointer turns null when its widget is destroyed, so the last check can ask about the old
  // controls without touching freed memory.
  QPointer<QWidget> first;
  for (QWidget* each : view->findChildren<QWidget*>()) {
    if (dynamic_cast<MediaControls*>(each) != nullptr) first = each;
  }
  ASSERT_FALSE(first.isNull());
  item.source = StreamBase::SourceID("camB");
  view->setItem(item);
  settle();
  // The count alone would also pass if the first controls had been kept, so the null pointer below
  // is needed to show that they were replaced.
  EXPECT_EQ(count<MediaControls>(*view), 1);
  EXPECT_TRUE(first.isNull()) << "the first source's controls are gone";
}

}  // namespace
