/*
 * Checks a library card through real mouse events: its upper part is one button that opens the
 * item, while the row below keeps its own actions. CardStage builds one card and counts what each
 * part triggers, and its fill reads the card's background out of a grabbed picture. The stage has
 * to be presented before a test clicks, measures or grabs. The hover test moves the pointer step
 * by step, so the order of its moves matters.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Cards/CoverPicture.h"
#include "QovVovividir/Library/Cards/LibraryCard.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::CoverPicture;
using QovVovividir::LibraryCard;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;
using QovVovividir::StateLine;
namespace Theme = QovVovividir::Theme;

// A picture standing in for a preview: one flat colour filling its box.
class Flat final : public QWidget {
 public:
  explicit Flat(QColor colour) : colour_(colour) {}

 protected:
  // The painter is a temporary that ends with the statement, so painting is finished before the
  // event returns.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

 private:
  QColor colour_;
};

// One card of a pack, 320 wide, as a tab's grid shows it: the cover and state line that open
// the pack, and its Download button below.
struct CardStage : ViewTests::CanvasStage {
  int opened = 0;
  int downloads = 0;
  // Made without a parent; adding it to the row in the constructor hands it to the buttons widget.
  // The stage keeps the pointer to click it and to find its place.
  QovButton* download = new QovButton("Download", QovButtonStyle{QovButtonStyle::Kind::secondary, 36, false});
  LibraryCard* card;

  CardStage() {
    auto* top = new QWidget;
    auto* lines = new QVBoxLayout(top);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    lines->addWidget(new CoverPicture("Easter Sunrise", new Flat(QColor(70, 110, 160))));
    auto* state = new StateLine({"Not on this computer", "circle.dashed", Theme::secondaryText()});
    auto* stateRow = new QHBoxLayout;
    stateRow->setContentsMargins(12, 0, 12, 0);
    stateRow->addWidget(state);
    lines->addLayout(stateRow);
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(12, 8, 12, 12);
    row->addWidget(download);
    // Pushes the button to the left and leaves bare card to its right, which is where the fill is
    // read.
    row->addStretch();
    QObject::connect(download, &QAbstractButton::clicked, [this] { ++downloads; });
    card = new LibraryCard("pack-easter", "Easter Sunrise, Tolvara", [this] { ++opened; }, top,
                           buttons);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(card);
    // The side margins of 20 each leave 320 of the 360 for the card.
    resize(360, 300);
  }

  // The card's own fill, right of the Download button.
  QColor fill(std::string_view state) {
    const QImage picture = ViewTests::savedGrab(*this, "Library", state);
    // The point is 20 to the right of the button's edge and 18 below its top, turned into the
    // stage's coordinates because the grab covers the whole stage.
    return picture.pixelColor(download->mapTo(this, QPoint(download->width() + 20, 18)));
  }
};

TEST(LibraryCard, NamesItsOpenPartByTheItemAndSpeaksItsLabel) {
  CardStage stage;
  stage.present();
  auto* open = stage.findChild<QAbstractButton*>("library.card.pack-easter");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open, &stage.card->openButton());
  EXPECT_EQ(open->accessibleName(), "Easter Sunrise, Tolvara");
  EXPECT_EQ(stage.card->width(), stage.width() - 40) << "the whole width offered";
  EXPECT_EQ(open->width(), stage.card->width());
}

// The upper part opens the item wherever it is clicked, its cover and lines included; the
// buttons below act on their own.
TEST(LibraryCard, TheUpperPartOpensTheItemAndTheButtonsDoNot) {
  CardStage stage;
  stage.present();
  QAbstractButton& open = stage.card->openButton();
  // Near the top left corner, the centre and near the bottom right corner, so a child widget that
  // swallowed clicks at one of these spots would leave the count below 3.
  for (const QPoint at : {QPoint(10, 10), open.rect().center(), QPoint(open.width() - 4, open.height() - 4)}) {
    QTest::mouseClick(&open, Qt::LeftButton, {}, at);
  }
  EXPECT_EQ(stage.opened, 3);
  QTest::mouseClick(stage.download, Qt::LeftButton);
  EXPECT_EQ(stage.downloads, 1);
  // Still 3: the press on Download did not reach the open button as well.
  EXPECT_EQ(stage.opened, 3);
}

TEST(LibraryCard, LightsUpOnlyWhileThePointerIsOverTheUpperPart) {
  CardStage stage;
  stage.present();
  EXPECT_FALSE(stage.card->hovering());
  EXPECT_EQ(stage.fill("card"), Theme::panel());

  QTest::mouseMove(&stage.card->openButton(), stage.card->openButton().rect().center());
  QApplication::processEvents();
  EXPECT_TRUE(stage.card->hovering());
  // The pointer is over the upper part but the colour is read beside Download, so this shows that
  // the whole card lights up, not just the part that is pointed at.
  EXPECT_EQ(stage.fill("card-hovered"), Theme::control());

  KitTests::pointAt(*stage.download);
  EXPECT_FALSE(stage.card->hovering()) << "over the buttons row";
  EXPECT_EQ(stage.fill("card-over-buttons"), Theme::panel());

  // Back over the upper part first: the card was already dark over the buttons, so leaving it from
  // there would prove nothing.
  QTest::mouseMove(&stage.card->openButton(), QPoint(5, 5));
  QApplication::processEvents();
  EXPECT_TRUE(stage.card->hovering());
  // This point lies in the 20 wide margin around the card.
  QTest::mouseMove(&stage, QPoint(2, 2));
  QApplication::processEvents();
  EXPECT_FALSE(stage.card->hovering()) << "off the card";
}

}  // namespace
