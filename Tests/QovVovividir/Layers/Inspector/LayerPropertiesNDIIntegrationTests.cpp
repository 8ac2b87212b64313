// The see-through switch of the layer inspector, offered for the pictures of an NDI sender
// only: a real NDI input over the stand-in NDI runtime beside the church's cameras.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>
#include <string>

#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Layers/Inspector/LayerProperties.h"
#include "QovVovividir/Layers/Media/NDIRigFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/Program/ProgramFixtures.h"

namespace {

using StreamBase::LayerID;

// Runs the inspector over a rig with one NDI picture and one camera in the same scene, so the two
// can be compared under equal conditions. The tests reach the switch only through seeThrough(),
// which treats a hidden switch like a missing one.
class LayerPropertiesNDITest : public ViewTests::NDIRigTest {
 protected:
  void SetUp() override {
    using namespace ProgramFixtures;
    SceneSetup show;
    show.scenes = {scene("hall", {picture("hall-picture", "hall"), picture("front", "camA")})};
    // The show is saved before the base SetUp() runs; the rig is used only after that call.
    saveShow(show);
    NDIRigTest::SetUp();
    rig->switcher().putInNext(StreamBase::SceneID("hall"));
    rig->layers().showList(true);
    settle();
    window.setPalette(QovVovividir::darkPalette());
    window.setAutoFillBackground(true);
    window.resize(320, 900);
    // Passing the window makes it the layout's owner, and inspect() later finds the layout through
    // window.layout().
    new QVBoxLayout(&window);
    window.show();
  }
  void TearDown() override {
    // The inspector was built on the rig, so it goes before the base class tears down.
    inspector.reset();
    settle();
    NDIRigTest::TearDown();
  }

  void settle() {
    // Work on the main queue can post Qt events and the other way round, so the two are drained in
    // turn for several rounds.
    for (int round = 0; round < 5; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }

  void inspect(const std::string& id) {
    // The old inspector goes first, so at most one is in the window, and none is left if the id is
    // not found.
    inspector.reset();
    for (const Studio::LayerItem& row : rig->rows()) {
      if (row.id.rawValue != id) continue;
      inspector = std::make_unique<QovVovividir::LayerProperties>(
          *rig, row, [](const Studio::LayerItem&) {});
      window.layout()->addWidget(inspector.get());
      settle();
      return;
    }
    throw std::runtime_error("no row " + id);
  }

  QovVovividir::SwitchToggle* seeThrough() const {
    auto* found = dynamic_cast<QovVovividir::SwitchToggle*>(
        inspector->findChild<QWidget*>("layers.selected.seethrough"));
    // isVisibleTo() asks about the inspector rather than the screen, so the answer does not depend
    // on the window being shown.
    return found != nullptr && found->isVisibleTo(inspector.get()) ? found : nullptr;
  }

  // Declared before the inspector and so destroyed after it. The other order would let the window
  // delete its child while the unique_ptr still owned it.
  QWidget window;
  std::unique_ptr<QovVovividir::LayerProperties> inspector;
};

TEST_F(LayerPropertiesNDITest, OnlyAnNDISendersPictureOffersToMakeBlackSeeThrough) {
  inspect("front");
  EXPECT_EQ(seeThrough(), nullptr) << "a camera";

  inspect("hall-picture");
  QovVovividir::SwitchToggle* toggle = seeThrough();
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isChecked());
  QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
  settle();
  EXPECT_TRUE(rig->layers().seesThroughBlack(LayerID("hall-picture")));
  EXPECT_TRUE(toggle->isChecked());
  ViewTests::saveGrab(window, "Inspector", "NDI");

  // Changed on the rig, not by a click, to show that the switch also reads the layer's state and
  // does not just remember its last press.
  rig->layers().setSeeThroughBlack(false, LayerID("hall-picture"));
  settle();
  EXPECT_FALSE(toggle->isChecked()) << "the switch follows the layer";
}

}  // namespace
