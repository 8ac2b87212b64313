#include <gtest/gtest.h>

#include <QRectF>

#include <optional>

#include "QovVovividir/Layers/Browse/ChooserStage.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "StreamBase/Crop.h"

namespace {

using namespace RigFixtures;
using ChooserTests::ChooserStage;
using StreamBase::Crop;
using StreamBase::LayerID;

// The chooser over a real studio, handing each chosen area to the layer as its owner does: the
// crop that keeps it, shown as the layer's part.
class PartChooserStudioTest : public RigTest {
 protected:
  void SetUp() override {
    saveShow(LiveKeysFixtures::keyShow());
    launch();
  }

  // The notices on air, so the live layer list shows their layers.
  void launch() {
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
    LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);
    main.runUntilIdle();
  }

  void choosingFor(ChooserStage& stage) {
    stage.chooser->follow(stage.chooser->area(), [this](QRectF area) {
      rig->layers().showPart(Crop::keeping(area.x(), area.y(), area.width(), area.height()),
                             layer);
    });
  }

  static void expectCrop(const std::optional<Crop>& got, const Crop& want) {
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(got->left, want.left, 1e-9);
    EXPECT_NEAR(got->top, want.top, 1e-9);
    EXPECT_NEAR(got->right, want.right, 1e-9);
    EXPECT_NEAR(got->bottom, want.bottom, 1e-9);
  }

  const LayerID layer{"notices-cam"};
};

TEST_F(PartChooserStudioTest, AHandleDragCropsTheLayerAndTheCropIsKeptWithTheShow) {
  {
    ChooserStage stage(QRectF(0, 0, 1, 1));
    choosingFor(stage);
    // The top-left corner dragged to (200, 90) of 800 × 450: a quarter off the left, a fifth
    // off the top.
    stage.press({0, 0});
    stage.drag({100, 40});
    stage.drag({200, 90});
    main.runUntilIdle();
    EXPECT_FALSE(rig->layers().crop(layer).has_value());
    stage.release({200, 90});
    main.runUntilIdle();
    expectCrop(rig->layers().crop(layer), Crop(0.25, 0.2, 0, 0));
  }

  rig->shutdown();
  rig.reset();
  launch();
  expectCrop(rig->layers().crop(layer), Crop(0.25, 0.2, 0, 0));

  // Dragged back to the whole picture, the layer has no crop again.
  ChooserStage stage(QRectF(0.25, 0.2, 0.75, 0.8));
  choosingFor(stage);
  stage.press({200, 90});
  stage.drag({-50, -50});
  stage.release({-50, -50});
  main.runUntilIdle();
  EXPECT_FALSE(rig->layers().crop(layer).has_value());
}

}  // namespace
