/*
 * Clicks a real open button and a real back button that share one `LibraryState`, and checks that
 * the state is their only link. The open button writes its id to `openID` and the back button
 * clears it, whichever tab is shown. Names, texts and sizes are checked first, on the presented
 * stage.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "QovVovividir/Library/Cards/LibraryOpenButton.h"
#include "QovVovividir/Library/Page/LibraryBack.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::LibraryBack;
using QovVovividir::LibraryOpenButton;
using QovVovividir::LibraryState;

// "Open" opens the item inside its tab by the tab's own id, spoken with the item's name; the
// back button closes it again, on any tab.
TEST(LibraryButtons, OpenAndBackSetAndClearTheOpenItem) {
  auto state = std::make_shared<LibraryState>();
  ViewTests::CanvasStage stage;
  auto* row = new QHBoxLayout(&stage);
  row->setContentsMargins(10, 10, 10, 10);
  auto* open = new LibraryOpenButton(state, "Advent & Christmas", "advent", "pack-advent");
  auto* back = new LibraryBack(state, "All Tolvaras");
  row->addWidget(open);
  row->addWidget(back);
  // The stretch takes the row's spare width; without it the buttons could be widened and the
  // natural-size check below would fail.
  row->addStretch();
  stage.resize(420, 60);
  stage.present();
  ASSERT_EQ(stage.findChild<QWidget*>(QStringLiteral("library.open.pack-advent")), open);
  ASSERT_EQ(stage.findChild<QWidget*>(QStringLiteral("library.back")), back);
  EXPECT_EQ(open->text(), "Open");
  EXPECT_EQ(open->accessibleName(), "Open Advent & Christmas");
  EXPECT_EQ(back->text(), "All Tolvaras");
  EXPECT_EQ(back->symbol(), "arrow.left");
  EXPECT_EQ(open->height(), 36);
  EXPECT_EQ(back->height(), 36);
  EXPECT_EQ(open->width(), open->sizeHint().width()) << "kept at its natural size";
  ViewTests::saveGrab(stage, "Library", "open-and-back");

  int opened = 0;
  const auto watch = state->openID.observe([&](const auto&) { ++opened; });
  QTest::mouseClick(open, Qt::LeftButton);
  EXPECT_EQ(state->openID.get(), "advent");
  state->show(LibraryState::Tab::decks);
  state->openID.set("d1");
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(state->openID.get(), std::nullopt);
  // Four changes: the click sets "advent", `show` clears it on the way to decks, "d1" is set, and
  // the back click clears that.
  EXPECT_EQ(opened, 4);
}

}  // namespace
