#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "QovVovividir/Account/LiveParts.h"
#include "QovVovividir/Layers/Inspector/InspectorFixture.h"
#include "QovVovividir/Live/Window/LiveView.h"

namespace {

using InspectorFixtures::LayerID;

using LayerPropertiesInTheLiveWindowTest = InspectorFixtures::InspectorTest;

// The live window made as the signed-in view makes it shows this inspector for the layer
// selected in its list, and lets it go when the inspector deselects.
TEST_F(LayerPropertiesInTheLiveWindowTest, ShowsTheSelectedLayersInspector) {
  rig->setup().answer(Studio::SetupAnswers{}, false);
  QovVovividir::LiveModel model;
  auto view = std::make_unique<QovVovividir::LiveView>(
      main, *rig, defaults, "St Anne's", QovVovividir::LiveView::ForgetPIN{}, &model, nullptr,
      QovVovividir::LiveView::SignIn{}, QovVovividir::liveParts(main, *rig));
  view->resize(1440, 900);
  view->show();
  settle();
  EXPECT_EQ(view->findChild<QWidget*>("layers.selected"), nullptr);
  rig->layers().select(LayerID("corner"));
  settle();
  auto* shown =
      dynamic_cast<QovVovividir::LayerProperties*>(view->findChild<QWidget*>("layers.selected"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->item().id, LayerID("corner"));
  auto* deselect = shown->findChild<QWidget*>("layers.selected.deselect");
  ASSERT_NE(deselect, nullptr);
  QTest::mouseClick(deselect, Qt::LeftButton, {}, deselect->rect().center());
  settle();
  EXPECT_EQ(view->findChild<QWidget*>("layers.selected"), nullptr);
  view.reset();
  settle();
}

}  // namespace
