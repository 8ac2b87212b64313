/*
 * Builds cards from a set of inputs, shows them in a window and checks their child widgets, sizes,
 * clicks, accessible name and painted edges. Most tests start from camera(), change the inputs
 * they are about and hand them to ShownCard, then look up the card's parts by C++ type with
 * partsOf, first and texts. Expected heights are worked out from the theme's font metrics instead
 * of fixed pixel numbers, so they follow the fonts in use. The last test lays out six cards on a
 * stage and compares sampled pixels with theme colours.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QSignalSpy>

#include <cmath>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/MarkStage.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Text/ClampedText.h"
#include "QovVovividir/Pieces/SourceMarks/KindCard.h"
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"

namespace {

using KitTests::describe;
using KitTests::near;
using KitTests::sample;
using QovVovividir::ClampedText;
using QovVovividir::KindCard;
using QovVovividir::SourceMark;
namespace Theme = QovVovividir::Theme;

// Returns a fresh value on each call, so a test can change its copy freely. It sets no art, mark,
// badge or action, which makes it the plain case in which the symbol is shown.
KindCard::Inputs camera() {
  return {.symbol = "video",
          .title = "Camera",
          .detail = "A camera plugged into this computer.",
          .identifier = "addsource.kind.camera"};
}

// A card at a set width in a window of its own, laid out and shown.
struct ShownCard {
  // The card starts without a parent; adding it to the window's layout makes it the window's
  // child, and the window deletes it.
  explicit ShownCard(KindCard::Inputs inputs, int width = 220) : card(new KindCard(std::move(inputs))) {
    auto* grid = new QGridLayout(&window);
    // Without margins the card gets the full width of the window, so the width passed in is the
    // one it is laid out at.
    grid->setContentsMargins(0, 0, 0, 0);
    // Aligned to the top, the card keeps its own height and is not stretched to the window's,
    // which the height checks depend on.
    grid->addWidget(card, 0, 0, Qt::AlignTop);
    window.setFixedWidth(width);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QWidget window;
  KindCard* card;
};

// The card's parts of a kind (the kit's widgets carry no meta-object of their own, so Qt's
// findChildren cannot tell them apart).
template <class Part>
std::vector<Part*> partsOf(KindCard& card) {
  std::vector<Part*> parts;
  // The search goes through nested widgets too, so a part is found however deep in the card it
  // sits.
  for (QWidget* child : card.findChildren<QWidget*>()) {
    if (auto* part = dynamic_cast<Part*>(child)) parts.push_back(part);
  }
  return parts;
}

// Gives null when the card has no such part, so tests use it to prove that a part is absent as
// well as to fetch one.
template <class Part>
Part* first(KindCard& card) {
  const auto parts = partsOf<Part>(card);
  return parts.empty() ? nullptr : parts.front();
}

// Tests index the result, 0 for the title and 1 for the detail, so they depend on the order in
// which the card holds its children.
std::vector<ClampedText*> texts(KindCard& card) {
  return partsOf<ClampedText>(card);  // title first, then detail
}

// Rounds up once, after multiplying: two lines of 15.3 make 30.6 and so 31, where rounding each
// line first would give 32.
int linesHeight(int lines, double size, Theme::Weight weight) {
  return static_cast<int>(
      std::ceil(lines * QFontMetricsF(Theme::font(size, weight)).lineSpacing()));
}

// The picture of the head row, by what is set: art over mark over symbol.
TEST(KindCard, HeadShowsArtThenMarkThenSymbol) {
  // Art, mark and symbol are all set here, so finding the art and no source icon shows which one
  // wins.
  auto withArt = camera();
  withArt.art = "Worship";
  withArt.mark = SourceMark::slides();
  ShownCard art(withArt);
  ASSERT_EQ(partsOf<QovVovividir::SceneArtView>(*art.card).size(), 1);
  EXPECT_EQ(first<QovVovividir::SceneArtView>(*art.card)->size(), QSize(32, 32));
  EXPECT_EQ(first<QovVovividir::SourceIcon>(*art.card), nullptr);
  EXPECT_GE(art.card->height(), 100);

  auto withMark = camera();
  withMark.mark = SourceMark::slides();
  ShownCard mark(withMark);
  ASSERT_NE(first<QovVovividir::SourceIcon>(*mark.card), nullptr);
  EXPECT_EQ(first<QovVovividir::SourceIcon>(*mark.card)->size(), QSize(24, 24));
  // The symbol is still set in the inputs, so its absence shows that the mark replaced it.
  EXPECT_EQ(first<QovVovividir::SymbolView>(*mark.card), nullptr);

  ShownCard symbol(camera());
  ASSERT_NE(first<QovVovividir::SymbolView>(*symbol.card), nullptr);
  EXPECT_EQ(first<QovVovividir::SymbolView>(*symbol.card)->height(), 24);
  EXPECT_EQ(first<QovVovividir::SourceIcon>(*symbol.card), nullptr);
}

// Without art the card is exactly its content: padding, the 24 high head, the title's line, two
// detail lines whether or not the detail needs them, and the two gaps.
TEST(KindCard, IsAsHighAsItsContentWithTwoDetailLinesReserved) {
  ShownCard card(camera());
  // The sizes and weights repeat the card's own text styles, so a change of style there has to be
  // made here as well.
  const int title = linesHeight(1, 13, Theme::Weight::semibold);
  const int detailLines = linesHeight(2, 11, Theme::Weight::regular);
  EXPECT_EQ(card.card->height(), 10 + 24 + 4 + title + 4 + detailLines + 10);
  const auto parts = texts(*card.card);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1]->linesAt(parts[1]->width()).size(), 1) << "a one-line detail";
  EXPECT_EQ(parts[1]->height(), detailLines) << "still reserves its second line";
  // The title starts at the left padding of 10 and below the head row: 10 + 24 + 4 = 38.
  EXPECT_EQ(parts[0]->mapTo(card.card, QPoint()), QPoint(10, 38));
}

TEST(KindCard, ATitleLongerThanTwoLinesIsCutAtTheEndOfTheSecond) {
  auto inputs = camera();
  // About 1480 characters, far more than two lines hold. The line break before the last word lies
  // beyond the cut, so it must not add a third line.
  inputs.title = QString("A very long name of a kind of source ").repeated(40) + "\nend";
  // One word without a space, so it can be wrapped only by breaking inside the word.
  inputs.detail = QString("x").repeated(10000);
  ShownCard card(inputs);
  const auto parts = texts(*card.card);
  const QStringList title = parts[0]->linesAt(parts[0]->width());
  ASSERT_EQ(title.size(), 2);
  EXPECT_TRUE(title[0].startsWith("A very long name"));
  // U+2026 is the single ellipsis character, not three full stops.
  EXPECT_TRUE(title[1].endsWith(QChar(0x2026))) << title[1].toStdString();
  const QStringList detail = parts[1]->linesAt(parts[1]->width());
  ASSERT_EQ(detail.size(), 2);
  EXPECT_TRUE(detail[1].endsWith(QChar(0x2026)));
  const QFontMetricsF metrics(parts[0]->font());
  // The ellipsis takes up room as well, so the cut line is measured with it included.
  for (const QString& line : title) EXPECT_LE(metrics.horizontalAdvance(line), parts[0]->width());
  EXPECT_EQ(parts[0]->height(), linesHeight(2, 13, Theme::Weight::semibold));
}

TEST(KindCard, TheBadgeSitsAtTheRightEndAgainstThePadding) {
  auto inputs = camera();
  inputs.badge = "NEW";
  ShownCard card(inputs);
  auto* badge = first<QovVovividir::Badge>(*card.card);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text(), "NEW");
  // QRect::right() is x + width - 1, so one is added to get the true edge. On a card 220 wide the
  // badge ends at 210.
  EXPECT_EQ(badge->geometry().right() + 1, card.card->width() - 10);
  ShownCard plain(camera());
  EXPECT_EQ(first<QovVovividir::Badge>(*plain.card), nullptr);
}

// Anywhere on the rounded card, its empty space included, is one click; outside its rounded
// corner is none. Space on the focused card clicks it as well.
TEST(KindCard, TheWholeCardClicksOnce) {
  // Captured by reference in the card's action, so it is declared before the card and outlives it.
  int clicks = 0;
  auto inputs = camera();
  inputs.art = "sermon";
  inputs.action = [&] { ++clicks; };
  ShownCard card(inputs, 320);
  const auto title = texts(*card.card)[0];
  const QPoint rightOfTitle(card.card->width() - 20, title->geometry().center().y());
  // With no child under the point, the click that follows tests the card's own surface and not one
  // of its labels.
  ASSERT_EQ(card.card->childAt(rightOfTitle), nullptr) << "empty space";
  QTest::mouseClick(card.card, Qt::LeftButton, {}, rightOfTitle);
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(card.card, Qt::LeftButton, {}, title->geometry().center());
  QTest::mouseClick(card.card, Qt::LeftButton, {}, QPoint(card.card->width() / 2,
                                                           card.card->height() - 3));
  EXPECT_EQ(clicks, 3) << "on the title and at the bottom";
  // Within the widget's rectangle but outside the curve of its corner, so the count must stay at
  // 3.
  QTest::mouseClick(card.card, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(clicks, 3) << "outside the rounded corner";
  card.card->setFocus();
  QTest::keyClick(card.card, Qt::Key_Space);
  EXPECT_EQ(clicks, 4);
}

TEST(KindCard, SpeaksItsTitleAloneUnderItsIdentifier) {
  auto inputs = camera();
  inputs.badge = "NEW";
  inputs.identifier = "addsource.kind.Camera";
  // Qt reads an ampersand in a button's text as the mark of a shortcut letter. The name has to
  // keep it as an ordinary character.
  inputs.title = "Camera & Sound";
  ShownCard card(inputs);
  EXPECT_EQ(card.card->objectName(), "addsource.kind.Camera");
  EXPECT_EQ(card.card->accessibleName(), "Camera & Sound");
  // Qt keeps and frees this interface itself, so the test must not delete it.
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(card.card);
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->text(QAccessible::Name), "Camera & Sound") << "plain text, no mnemonic";
  EXPECT_EQ(spoken->role(), QAccessible::Button);
}

// Both looks side by side: the selected card's 1.5 border in the selection colour, the other's
// hairline; kinds with art, a mark, a symbol and a badge.
TEST(KindCard, SelectedAndNot) {
  KitTests::Stage stage;
  std::vector<KindCard*> cards;
  // The selected cards are added first, three to each pass, so indexes 0 to 2 are selected and 3
  // to 5 are not. The loop over the samples relies on that order.
  for (const bool selected : {true, false}) {
    auto inputs = camera();
    inputs.selected = selected;
    inputs.badge = selected ? std::optional<QString>("NEW") : std::nullopt;
    cards.push_back(stage.add(new KindCard(inputs)));
    auto slides = camera();
    slides.title = "Slides";
    slides.detail = "A PDF, or a deck from a presentation program saved as a PDF.";
    slides.mark = SourceMark::slides();
    slides.selected = selected;
    cards.push_back(stage.add(new KindCard(slides)));
    auto scene = camera();
    scene.title = "Worship";
    scene.detail = "Songs with their words over the band.";
    scene.art = "worship";
    scene.selected = selected;
    cards.push_back(stage.add(new KindCard(scene)));
  }
  for (auto* card : cards) card->setFixedWidth(170);
  stage.present();
  const QImage picture = MarkTests::grab(stage, "kind-cards");
  // The middle of the top edge, well away from the rounded corners.
  const QPoint border(cards[0]->width() / 2, 0);
  // Three rows down is past a border of 1.5 and still above the content, which starts after a
  // padding of 10, so just the card's fill is sampled.
  const QPoint inside(cards[0]->width() / 2, 3);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const bool selected = i < 3;
    const QColor edge = sample(picture, *cards[i], border);
    if (selected) {
      EXPECT_TRUE(near(edge, Theme::selection())) << i << " " << describe(edge);
    } else {
      // The hairline is blended over the card's fill before comparing, as that mix is what ends up
      // on screen.
      EXPECT_TRUE(near(edge, KitTests::over(Theme::hairline(), 1, Theme::control()), 3))
          << i << " " << describe(edge);
    }
    // The fill must be the same in both looks; selection shows in the border alone.
    EXPECT_EQ(sample(picture, *cards[i], inside).rgb(), Theme::control().rgb());
  }
  // Changes a card that is already on screen, so the second grab shows that setSelected repaints
  // the border and does not merely store the value.
  cards[3]->setSelected(true);
  EXPECT_TRUE(cards[3]->selected());
  const QImage changed = MarkTests::grab(stage, "kind-cards-selection-moved");
  EXPECT_TRUE(near(sample(changed, *cards[3], border), Theme::selection()));
}

}  // namespace
