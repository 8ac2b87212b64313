#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SceneCore/ShowBuilders.h"
#include "Studio/Monitors/Monitors.h"
#include "Studio/Support/StudioFixture.h"
#include "Support/VideoPictures.h"

namespace {

using namespace StudioFixtures;
using Op = SceneCore::SceneOperation;
using Platform::PixelBuffer;
using SceneCore::Layer;
using StreamBase::InputKey;
using StreamBase::RenderTarget;
using Studio::Monitors;

const SceneID worship("worship");

// A sink that counts the pictures it is given; the count outlives the engine's threads.
struct Count {
  std::shared_ptr<std::atomic<int>> pictures = std::make_shared<std::atomic<int>>(0);
  Monitors::Sink sink() const {
    return [pictures = pictures](const StreamBase::VideoFrame&) { ++*pictures; };
  }
  int now() const { return pictures->load(); }
};

// What a one-off picture brought: nothing yet, nothing drawn, or the picture.
struct Delivered {
  std::atomic<bool> done{false};
  PixelBuffer::Ref picture;
};

class MonitorsTest : public StudioTest {
 protected:
  void SetUp() override {
    StreamEngine::StreamEngine::Settings settings;
    // A still is drawn again only for a new plan, never because it has grown old.
    settings.render.stillSeconds = 3600;
    engine = make(std::move(settings));
    open(RunnerFixtures::typedShow());
  }

  InputKey keyOf(const std::string& source) const {
    return engine->sources().entry(SourceID(source))->key();
  }

  // The source shows a picture whose left two fifths are black and the rest white.
  void showBlackThenWhite(const std::string& source) {
    PixelBuffer::Ref pixels = TestSupport::videoPicture(64, 36, [](std::int64_t x) {
      return static_cast<std::uint8_t>(x < 64 * 2 / 5 ? 16 : 235);
    });
    engine->renderer().video({std::move(pixels), EngineFixtures::at(0)}, keyOf(source));
  }

  // Waits for a one-off picture asked for with the completion given to `ask`.
  PixelBuffer::Ref await(const std::function<void(Monitors::PictureDone)>& ask) {
    auto delivered = std::make_shared<Delivered>();
    ask([delivered](PixelBuffer::Ref picture) {
      delivered->picture = std::move(picture);
      delivered->done = true;
    });
    EXPECT_TRUE(RunnerFixtures::eventually(main, [&] { return delivered->done.load(); }));
    return delivered->picture;
  }
  PixelBuffer::Ref thumbnail(const Monitors& monitors, const std::string& layer,
                             const std::string& scene) {
    return await([&](Monitors::PictureDone done) {
      monitors.thumbnail(LayerID(layer), SceneID(scene), 64, 36, std::move(done));
    });
  }

  // Ticks the compositor until that many more preview passes have drawn Next. Passes run one at
  // a time, so the first of them has then ended.
  void previewPasses(const Count& next, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
      const int before = next.now();
      ASSERT_TRUE(RunnerFixtures::eventually(main, [&] {
        video->advance(1);
        return next.now() > before;
      }));
    }
  }
};

// The blue, green, red and alpha bytes of a 'BGRA' picture's pixel.
std::vector<int> pixel(const PixelBuffer& picture, std::int64_t x, std::int64_t y) {
  const Platform::PixelPlane& plane = picture.plane(0);
  const std::uint8_t* at = plane.data + y * static_cast<std::int64_t>(plane.bytesPerRow) + x * 4;
  return {at[0], at[1], at[2], at[3]};
}

TEST_F(MonitorsTest, ViewsOfOneSceneShareItsStillUntilTheLastGoes) {
  Monitors monitors(*engine, controller());
  const Count views;
  ASSERT_FALSE(engine->needed().contains(keyOf("camA")));

  const int first = monitors.still(worship, views.sink());
  const int second = monitors.still(worship, views.sink());
  EXPECT_NE(first, second);
  EXPECT_EQ(monitors.stills().at(worship).users, 2);
  EXPECT_TRUE(engine->needed().contains(keyOf("camA"))) << "the still draws worship's camera";

  monitors.forgetStill(worship, first);
  EXPECT_EQ(monitors.stills().at(worship).users, 1);
  EXPECT_TRUE(engine->needed().contains(keyOf("camA")));

  monitors.forgetStill(worship, second);
  EXPECT_TRUE(monitors.stills().empty());
  EXPECT_FALSE(engine->needed().contains(keyOf("camA")));

  // A scene no view asked for a still of is still forgotten by the engine.
  const SceneID sermon("sermon");
  engine->showStill(state().renderPlan(RenderTarget::scene(sermon)), sermon, false, std::nullopt);
  const int watching = monitors.attach(RenderTarget::scene(sermon), views.sink());
  ASSERT_TRUE(engine->needed().contains(keyOf("camB")));
  monitors.forgetStill(sermon, watching);
  EXPECT_FALSE(engine->needed().contains(keyOf("camB")));
  EXPECT_TRUE(monitors.stills().empty());
}

TEST_F(MonitorsTest, AStillIsDrawnAgainOnlyWhenAnOperationChangedItsScene) {
  constexpr int settlingPasses = 4;
  const StackID worshipStack = StackID::scene(worship);
  struct Case {
    const char* what;
    Op operation;
    bool redrawn;
  };
  const Case cases[] = {
      {"renaming a layer", {Op::RenameCase{LayerID("worship-cam"), worshipStack, "Pulpit"}}, false},
      {"locking a layer", {Op::LockCase{LayerID("worship-name"), worshipStack, true}}, false},
      {"hiding a layer of another scene",
       {Op::SeeCase{LayerID("sermon-cam"), StackID::scene(SceneID("sermon")), false}},
       false},
      {"moving a layer",
       {Op::ReorderCase{LayerID("worship-cam"), worshipStack, SceneCore::Reorder::front()}},
       true},
      {"hiding a layer", {Op::SeeCase{LayerID("worship-cam"), worshipStack, false}}, true},
  };
  const Count next;
  const Count still;
  Monitors monitors(*engine, controller());
  monitors.attach(RenderTarget::next(), next.sink());
  monitors.still(worship, still.sink());
  // A busy renderer (a sanitizer's build) thins its preview passes out and may draw a still a
  // pass or two after it was asked for: a redrawn still is waited for, then a few passes more
  // show that it is drawn once, and an undrawn one is not drawn in those.
  const auto redrawnOnce = [&](int before) {
    EXPECT_TRUE(RunnerFixtures::eventually(main, [&] {
      video->advance(1);
      return still.now() > before;
    }));
    previewPasses(next, settlingPasses);
  };
  engine->start();
  redrawnOnce(0);
  ASSERT_EQ(still.now(), 1) << "a new still is drawn once";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = still.now();
    ASSERT_FALSE(send(Studio::sceneEdit(c.operation))) << said.value_or("");
    monitors.refreshStills();
    if (c.redrawn) {
      redrawnOnce(before);
    } else {
      previewPasses(next, settlingPasses);
    }
    EXPECT_EQ(still.now() - before, c.redrawn ? 1 : 0);
    EXPECT_EQ(monitors.stills().at(worship).users, 1);
  }
}

TEST_F(MonitorsTest, AThumbnailDrawsOneTopLevelLayerOfAScene) {
  SceneCore::SceneSetup show = RunnerFixtures::typedShow();
  show.scenes.edit([](std::vector<SceneCore::Scene>& scenes) {
    scenes[0].layers.edit([](std::vector<Layer>& layers) {
      layers.push_back(
          ShowBuilders::group("worship-group", {ShowBuilders::picture("inner", "camB")}));
      layers.push_back(ShowBuilders::picture("gone-cam", "gone"));
    });
  });
  open(show);
  showBlackThenWhite("camA");
  Monitors monitors(*engine, controller());
  struct Case {
    const char* layer;
    const char* scene;
    bool drawn;
  };
  for (const Case c : {
           Case{"worship-cam", "worship", true},
           Case{"worship-name", "worship", true},  // a lower third
           Case{"worship-hold", "worship", true},  // the Holding slide's words
           Case{"missing", "worship", false}, Case{"worship-cam", "no such scene", false},
           Case{"inner", "worship", false},  // inside a group, not at the top
           Case{"worship-group", "worship", false},
           Case{"gone-cam", "worship", false},  // its source is not registered
       }) {
    SCOPED_TRACE(std::string(c.layer) + " in " + c.scene);
    const PixelBuffer::Ref picture = thumbnail(monitors, c.layer, c.scene);
    EXPECT_EQ(picture != nullptr, c.drawn);
    if (picture) {
      EXPECT_EQ(picture->width(), 64);
    }
  }
}

TEST_F(MonitorsTest, TheHoldingSlideLayerDrawsTheFirstGraphicOfTheHoldingSlide) {
  const Layer words = ShowBuilders::words("holding-words");
  struct Case {
    const char* what;
    std::vector<Layer> holding;
    bool drawsWords;
  };
  for (const Case& c : {
           Case{"only pictures", {ShowBuilders::picture("holding-cam", "camA")}, false},
           Case{"a picture, then words",
                {ShowBuilders::picture("holding-cam", "camA"), words},
                true},
       }) {
    SCOPED_TRACE(c.what);
    SceneCore::SceneSetup show = RunnerFixtures::typedShow();
    show.holdingSlide.layers = c.holding;
    open(show);
    Monitors monitors(*engine, controller());
    const std::optional<StreamBase::DrawSource> drawn =
        monitors.drawSource(LayerID("worship-hold"), worship);
    if (c.drawsWords) {
      ASSERT_TRUE(drawn);
      EXPECT_EQ(*drawn, StreamBase::DrawSource(*words.graphic({}, {})));
    } else {
      EXPECT_FALSE(drawn);
    }
    EXPECT_EQ(thumbnail(monitors, "worship-hold", "worship") != nullptr, c.drawsWords);
  }
}

TEST_F(MonitorsTest, PicturesShowTheWholeSourceAndLetBlackThroughOnlyWhereTheLayerSays) {
  struct Case {
    const char* what;
    std::optional<bool> seeThroughBlack;
    int leftAlpha;
  };
  for (const Case& c : {
           Case{"black kept", std::nullopt, 255},
           Case{"black seen through", true, 0},
       }) {
    SCOPED_TRACE(c.what);
    SceneCore::SceneSetup show = RunnerFixtures::typedShow();
    show.scenes.edit([&c](std::vector<SceneCore::Scene>& scenes) {
      scenes[0].layers.edit([&c](std::vector<Layer>& layers) {
        for (Layer& layer : layers) {
          if (layer.id != LayerID("worship-cam")) continue;
          layer.crop = StreamBase::Crop{0.45, 0, 0, 0};  // the scene shows only white
          layer.seeThroughBlack = c.seeThroughBlack;
        }
      });
    });
    open(show);
    showBlackThenWhite("camA");
    Monitors monitors(*engine, controller());
    const PixelBuffer::Ref picture = thumbnail(monitors, "worship-cam", "worship");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(pixel(*picture, 2, 18), (std::vector<int>{0, 0, 0, c.leftAlpha}));
    EXPECT_EQ(pixel(*picture, 61, 18), (std::vector<int>{255, 255, 255, 255}));
  }

  Monitors monitors(*engine, controller());
  const auto source = [&](const std::string& id) {
    return await([&](Monitors::PictureDone done) {
      monitors.picture(SourceID(id), 64, 36, std::move(done));
    });
  };
  const PixelBuffer::Ref camera = source("camA");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(pixel(*camera, 2, 18), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(source("gone"), nullptr);
}

}  // namespace
