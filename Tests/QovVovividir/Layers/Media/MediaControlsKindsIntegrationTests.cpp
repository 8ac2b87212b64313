#include <gtest/gtest.h>

#include <QWidget>

#include "QovVovividir/Layers/Media/MediaControlsFixture.h"

namespace {

using namespace MediaControlsFixtures;

class MediaControlsKindsTests : public MediaControlsTest {};

// One section for each kind of source, and the sound block for those with sound: a sound desk
// has only the block, a still picture nothing at all, and a source the catalogue does not know
// (its input removed) nothing either.
TEST_F(MediaControlsKindsTests, EachKindHasItsSection) {
  openStudio();
  const struct {
    SourceID source;
    const char* section;  // an element only that section has; none for no section
    bool sound;
  } cases[] = {
      {deck, "layers.selected.file.change", false},
      {film, "layers.selected.video.loop", true},
      {hymns, "layers.selected.web.device", true},
      {front, "layers.selected.media.idle", false},
      {desk, nullptr, true},
      {still, nullptr, false},
      {SourceID("removed"), nullptr, false},
  };
  const char* sections[] = {"layers.selected.file.change", "layers.selected.video.loop",
                            "layers.selected.web.device", "layers.selected.media.idle"};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.source.rawValue);
    controls(each.source, true);
    EXPECT_EQ(view->objectName(), QStringLiteral("layers.selected.media"));
    for (const char* id : sections) {
      const bool wanted = each.section != nullptr && std::string(id) == each.section;
      // A video's section also has the file button, a deck's its idle line.
      if (!wanted && each.section != nullptr &&
          (std::string(id) == "layers.selected.file.change" ||
           std::string(id) == "layers.selected.media.idle"))
        continue;
      EXPECT_EQ(shows(id), wanted) << id;
    }
    EXPECT_EQ(shows("layers.selected.sound"), each.sound);
    if (each.section == nullptr && !each.sound) {
      EXPECT_EQ(view->sizeHint().height(), 0);
    }
  }
}

// The controls follow the studio without being told: a deck put in Next gets its controls at
// the next re-read, and a view that is hidden does not re-read until it is shown again.
TEST_F(MediaControlsKindsTests, ReReadsOnlyWhileShown) {
  openStudio();
  controls(deck, true);
  ASSERT_TRUE(shows("layers.selected.media.idle"));
  stage->hide();
  inNext("worship");
  ASSERT_TRUE(deckRuns());
  for (int pass = 0; pass < 3; ++pass) redraw();
  EXPECT_TRUE(find("layers.selected.media.idle")->isVisibleTo(stage.get()));
  stage->show();
  QApplication::processEvents();
  EXPECT_FALSE(shows("layers.selected.media.idle"));
  EXPECT_TRUE(shows("layers.selected.page.count"));
}

}  // namespace
