#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/ButtonWords.h"
#include "QovVovividir/After/Parts/CapsLabel.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Parts/PageHead.h"
#include "QovVovividir/After/Parts/RowLine.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace QovVovividir;
using Kind = QovButtonStyle::Kind;

constexpr std::string_view grabs = "After/Player";

// A canvas-coloured window of a fixed size holding the blocks in a column, its margin `margin`.
struct Stage : ViewTests::CanvasStage {
  explicit Stage(QSize size, int margin = 0) : column(new QVBoxLayout(this)) {
    setFixedSize(size);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
  }

  template <class Block>
  Block* add(Block* block, Qt::Alignment alignment = {}) {
    column->addWidget(block, 0, alignment);
    return block;
  }

  QImage grab(std::string_view state) { return ViewTests::savedGrab(*this, grabs, state); }

  QVBoxLayout* column;
};

// The kit's widgets carry no meta-object of their own, so they are told apart by their type.
template <class Type>
std::vector<Type*> childrenOf(const QWidget& parent) {
  std::vector<Type*> found;
  for (QWidget* child : parent.findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<Type*>(child)) found.push_back(typed);
  }
  return found;
}

// A plain block of a fixed size, filled so that pictures show where it stands.
QWidget* swatch(QSize size) {
  auto* block = new QWidget;
  block->setFixedSize(size);
  block->setAutoFillBackground(true);
  QPalette colours = block->palette();
  colours.setColor(QPalette::Window, Theme::tertiaryText());
  block->setPalette(colours);
  return block;
}

bool near(const QColor& seen, const QColor& wanted, int slack) {
  return std::abs(seen.red() - wanted.red()) <= slack &&
         std::abs(seen.green() - wanted.green()) <= slack &&
         std::abs(seen.blue() - wanted.blue()) <= slack;
}

// What was drawn in a part of a widget's picture over a plain `fill`: pixels inked in `ink`
// (at any coverage from a third up) and stray pixels of some other colour.
struct Ink {
  int inked = 0;
  int stray = 0;
};

Ink inkIn(const QImage& picture, const QWidget& widget, const QRect& part, const QColor& fill,
          const QColor& ink) {
  const QPoint origin = widget.mapTo(widget.window(), QPoint(0, 0));
  const int channels[2][3] = {{fill.red(), fill.green(), fill.blue()},
                              {ink.red(), ink.green(), ink.blue()}};
  int widest = 0;
  for (int c = 1; c < 3; ++c) {
    if (std::abs(channels[1][c] - channels[0][c]) >
        std::abs(channels[1][widest] - channels[0][widest])) {
      widest = c;
    }
  }
  Ink found;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x) {
      const QColor seen = picture.pixelColor(origin + QPoint(x, y));
      const int pixel[3] = {seen.red(), seen.green(), seen.blue()};
      int away = 0;
      for (int c = 0; c < 3; ++c) away = std::max(away, std::abs(pixel[c] - channels[0][c]));
      if (away <= 24) continue;
      // A pixel of the ink's colour over the fill at some coverage lies on the line between them.
      const double coverage = static_cast<double>(pixel[widest] - channels[0][widest]) /
                              (channels[1][widest] - channels[0][widest]);
      bool onLine = coverage > -0.05 && coverage < 1.05;
      for (int c = 0; c < 3 && onLine; ++c) {
        const double expected = channels[0][c] + coverage * (channels[1][c] - channels[0][c]);
        onLine = std::abs(pixel[c] - expected) <= 12;
      }
      if (!onLine) {
        ++found.stray;
      } else if (coverage >= 0.33) {
        ++found.inked;
      }
    }
  }
  return found;
}

QColor sample(const QImage& picture, const QWidget& widget, QPoint point) {
  return picture.pixelColor(widget.mapTo(widget.window(), point));
}

// `top` at `opacity` over an opaque `under`.
QColor over(const QColor& top, double opacity, const QColor& under) {
  const double alpha = top.alphaF() * opacity;
  const auto mix = [&](double upper, double lower) {
    return static_cast<float>(upper * alpha + lower * (1 - alpha));
  };
  return QColor::fromRgbF(mix(top.redF(), under.redF()), mix(top.greenF(), under.greenF()),
                          mix(top.blueF(), under.blueF()));
}

int titleWidth(const QString& title, int height) {
  return static_cast<int>(
      std::ceil(QFontMetricsF(ButtonWords::titleFont(height)).horizontalAdvance(title)));
}

// The icon alone on a transparent picture, drawn in `foreground`.
QImage iconPicture(const std::string& name, int size, const QColor& foreground) {
  AfterIcon icon(name, size);
  QPalette colours = icon.palette();
  colours.setColor(QPalette::WindowText, foreground);
  icon.setPalette(colours);
  QImage picture(size, size, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  // Without the window's background, which a widget without a parent would draw under it.
  icon.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
  return picture;
}

TEST(AfterParts, TitleFontIsFourteenPointFromFortyPointsUpAndThirteenBelow) {
  const struct {
    int height;
    double points;
  } cases[] = {{44, 14}, {40, 14}, {39, 13}, {32, 13}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.height);
    const QFont wanted = Theme::font(each.points, Theme::Weight::semibold);
    const ButtonWords words("Make clips", "clips", each.height, std::nullopt, false, std::nullopt);
    EXPECT_EQ(words.font(), wanted);
    const AfterButton button("Make clips", "clips", Kind::primary, each.height, std::nullopt, false,
                             std::nullopt, "recordings.makeclips", {});
    EXPECT_EQ(button.words().font(), wanted);
    EXPECT_EQ(button.sizeHint().height(), each.height);
  }
}

// Without fills a button is its words' width and 12 pt a side, whatever room it is given, so a
// long title in a narrow column shows whole; with fills it spans the column.
TEST(AfterParts, ButtonIsAsWideAsItsWordsUnlessItFills) {
  const QString longTitle = "Make clips from the second sermon of this service";
  const struct {
    const char* state;
    QString title;
    std::optional<std::string> icon;
    std::optional<int> minWidth;
    bool fills;
    int column;
    int width;
  } cases[] = {
      {"blocks-button-no-icon", "Unmute…", std::nullopt, std::nullopt, false, 300,
       24 + titleWidth("Unmute…", 32)},
      {"blocks-button-icon", "Unmute…", "speaker.slash", std::nullopt, false, 300,
       24 + static_cast<int>(std::ceil(
                24 + QFontMetricsF(ButtonWords::titleFont(32)).horizontalAdvance("Unmute…")))},
      {"blocks-button-long-narrow", longTitle, "clips", std::nullopt, false, 120,
       24 + static_cast<int>(std::ceil(
                24 + QFontMetricsF(ButtonWords::titleFont(32)).horizontalAdvance(longTitle)))},
      {"blocks-button-least-width", "Play", std::nullopt, 200, false, 300, 224},
      {"blocks-button-fills", "Play", "play", std::nullopt, true, 300, 300},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.state);
    Stage stage(QSize(each.column, 60));
    auto* button =
        stage.add(new AfterButton(each.title, each.icon, Kind::secondary, 32, each.minWidth,
                                  each.fills, std::nullopt, "clips.unmute", {}));
    stage.present();
    ViewTests::saveGrab(stage, grabs, each.state);
    EXPECT_EQ(button->width(), each.width);
    EXPECT_EQ(button->height(), 32);
  }
}

// Without an icon the title's first letter stands at the button's 12 pt padding, no gap
// before it; with one, the icon stands there and the title 24 pt further on.
TEST(AfterParts, ButtonWithoutIconStartsItsTitleAtThePadding) {
  for (const bool withIcon : {false, true}) {
    SCOPED_TRACE(withIcon);
    Stage stage(QSize(300, 60), 10);
    const std::optional<std::string> icon =
        withIcon ? std::optional<std::string>("checkmark") : std::nullopt;
    auto* button = stage.add(new AfterButton("Hello", icon, Kind::secondary, 32, std::nullopt,
                                             false, std::nullopt, "after.hello", {}),
                             Qt::AlignLeft);
    stage.present();
    const QImage picture = stage.grab(withIcon ? "blocks-button-ink-icon" : "blocks-button-ink");
    std::optional<int> firstInk;
    for (int x = 2; x < button->width() - 2 && !firstInk; ++x) {
      for (int y = 4; y < button->height() - 4; ++y) {
        if (!near(sample(picture, *button, {x, y}), Theme::control(), 40)) {
          firstInk = x;
          break;
        }
      }
    }
    ASSERT_TRUE(firstInk.has_value());
    EXPECT_GE(*firstInk, 12);
    EXPECT_LE(*firstInk, withIcon ? 16 : 14);
    const int titleStart = withIcon ? 12 + 24 : 12;
    EXPECT_EQ(button->width(), titleStart + titleWidth("Hello", 32) + 12);
  }
}

// A colour draws icon and title in it on every kind; without one they are in the kind's own
// title colour.
TEST(AfterParts, ButtonColourOverridesTheKindsTitleColour) {
  const struct {
    Kind kind;
    QColor fill;
    QColor own;
  } kinds[] = {{Kind::primary, Theme::text(), Theme::canvas()},
               {Kind::secondary, Theme::control(), Theme::text()},
               {Kind::live, Theme::red(), Theme::onRed()}};
  const QColor given = Theme::amber();
  for (const auto& each : kinds) {
    for (const bool coloured : {false, true}) {
      const std::string state = "blocks-button-colour-" +
                                std::to_string(static_cast<int>(each.kind)) +
                                (coloured ? "-amber" : "-own");
      SCOPED_TRACE(state);
      Stage stage(QSize(300, 60), 10);
      auto* button = stage.add(
          new AfterButton("Make clips", "clips", each.kind, 40, std::nullopt, false,
                          coloured ? std::optional<QColor>(given) : std::nullopt, "after.go", {}),
          Qt::AlignLeft);
      stage.present();
      const QImage picture = stage.grab(state);
      const QRect icon(12, 12, 16, 16);
      const QRect title(36, 4, button->width() - 48, button->height() - 8);
      const QColor wanted = coloured ? given : each.own;
      for (const QRect& part : {icon, title}) {
        const Ink ink = inkIn(picture, *button, part, each.fill, wanted);
        EXPECT_GT(ink.inked, 10);
        EXPECT_EQ(ink.stray, 0);
      }
    }
  }
}

// On their own, as the label of another control, the words are in their colour when given and
// else in the foreground colour of where they stand.
TEST(AfterParts, WordsOnTheirOwnTakeTheirColourOrTheForeground) {
  for (const bool coloured : {false, true}) {
    SCOPED_TRACE(coloured);
    Stage stage(QSize(300, 60), 10);
    QPalette colours = stage.palette();
    colours.setColor(QPalette::WindowText, Theme::secondaryText());
    stage.setPalette(colours);
    auto* words =
        stage.add(new ButtonWords("Change church", "person", 32, std::nullopt, false,
                                  coloured ? std::optional<QColor>(Theme::amber()) : std::nullopt),
                  Qt::AlignLeft);
    stage.present();
    const QImage picture = stage.grab(coloured ? "blocks-words-amber" : "blocks-words-own");
    const Ink ink = inkIn(picture, *words, words->rect(), Theme::canvas(),
                          coloured ? Theme::amber() : Theme::secondaryText());
    EXPECT_GT(ink.inked, 30);
    EXPECT_EQ(ink.stray, 0);
    EXPECT_EQ(
        words->width(),
        static_cast<int>(std::ceil(
            24 + QFontMetricsF(ButtonWords::titleFont(32)).horizontalAdvance("Change church"))));
  }
}

// A press runs the action; a disabled button is drawn as the look's disabled buttons are (at
// 40 % over what lies behind it) and runs nothing. The identifier is the object name.
TEST(AfterParts, ButtonRunsItsActionAndDisabledTakesTheDisabledLook) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    int pressed = 0;
    Stage stage(QSize(300, 60), 10);
    auto* button = stage.add(
        new AfterButton("Open", "arrow.up.right.square", Kind::primary, 32, std::nullopt, false,
                        std::nullopt, "recordings.open", [&pressed] { ++pressed; }),
        Qt::AlignLeft);
    button->setEnabled(enabled);
    stage.present();
    const QImage picture = stage.grab(enabled ? "blocks-button-enabled" : "blocks-button-disabled");
    EXPECT_EQ(button->objectName(), "recordings.open");
    EXPECT_EQ(button->text(), "Open");
    const QColor fill = sample(picture, *button, {4, button->height() / 2});
    EXPECT_TRUE(near(fill, over(Theme::text(), enabled ? 1 : 0.4, Theme::canvas()), 2))
        << fill.name().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed, enabled ? 1 : 0);
  }
}

// A chip is 22 high and as wide as its content whatever room it is given: a long title widens
// it, a narrow column does not cut it; its capsule is filled and its ends are round.
TEST(AfterParts, ChipKeepsItsSizeAndItsTitleWhole) {
  const QFont font = Theme::font(12, Theme::Weight::semibold);
  const auto advance = [&](const QString& title) {
    return QFontMetricsF(font).horizontalAdvance(title);
  };
  const QString longTitle = "Sent to Pellora on the first Sunday of Advent";
  const struct {
    const char* state;
    QString title;
    std::optional<std::string> icon;
    QColor text;
    QColor fill;
    QSize stage;
    int width;
  } cases[] = {
      {"blocks-chip-sent", "Sent to Pellora", "checkmark.circle", Theme::green(), Chip::sentFill(),
       QSize(300, 80), 16 + static_cast<int>(std::ceil(18 + advance("Sent to Pellora")))},
      {"blocks-chip-no-icon", "Recording now", std::nullopt, Theme::onRed(), Theme::red(),
       QSize(300, 80), 16 + static_cast<int>(std::ceil(advance("Recording now")))},
      {"blocks-chip-long-narrow", longTitle, "clips", Theme::text(), Theme::hover(),
       QSize(120, 120), 16 + static_cast<int>(std::ceil(18 + advance(longTitle)))},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.state);
    Stage stage(each.stage, 10);
    // A large font around the chip changes nothing of it.
    stage.setFont(Theme::font(30, Theme::Weight::bold));
    auto* chip = stage.add(new Chip(each.title, each.icon, each.text, each.fill), Qt::AlignLeft);
    stage.present();
    const QImage picture = stage.grab(each.state);
    EXPECT_EQ(chip->height(), Chip::fixedHeight);
    EXPECT_EQ(chip->width(), each.width);
    EXPECT_EQ(chip->accessibleName(), each.title);
    // A chip wider than its window is cut by the window's edge, not by itself.
    if (chip->geometry().right() >= stage.width()) continue;
    EXPECT_TRUE(near(sample(picture, *chip, {4, 11}), each.fill, 2));
    EXPECT_TRUE(near(sample(picture, *chip, {0, 0}), Theme::canvas(), 2));
    EXPECT_TRUE(near(sample(picture, *chip, {chip->width() - 1, 21}), Theme::canvas(), 2));
    const Ink ink =
        inkIn(picture, *chip, chip->rect().adjusted(8, 3, -8, -3), each.fill, each.text);
    EXPECT_GT(ink.inked, 20);
    EXPECT_EQ(ink.stray, 0);
  }
  EXPECT_EQ(Chip::sentFill(), QColor(15, 42, 24));
}

// "clips" exactly is the three-bar glyph in the foreground colour, everything else transparent;
// a name that only begins with those letters is a symbol's name (here none, so nothing is
// drawn); a symbol is drawn a little inside its square.
TEST(AfterParts, IconNamedClipsIsTheGlyphInTheForegroundColour) {
  const QColor red(255, 0, 0);
  const QImage clips = iconPicture("clips", 32, red);
  // At twice the glyph's size: the bars' 1.3 pt lines around x 1-5, 6-10 and 11-15, y 4-12 and
  // 2-14.
  const struct {
    QPoint pixel;
    bool inked;
  } points[] = {
      {{11, 16}, true},   // the middle bar's left line
      {{20, 16}, true},   // its right line
      {{16, 4}, true},    // its top line
      {{16, 27}, true},   // its bottom line
      {{29, 16}, true},   // the right bar's right line
      {{6, 8}, true},     // the left bar's top line
      {{16, 16}, false},  // inside the middle bar
      {{6, 16}, false},   // inside the left bar
      {{2, 2}, false},    // above the left bar
      {{6, 28}, false},   // below the left bar
      {{30, 30}, false},  // the corner
  };
  for (const auto& each : points) {
    SCOPED_TRACE(testing::Message() << each.pixel.x() << "," << each.pixel.y());
    const QColor seen = clips.pixelColor(each.pixel);
    if (each.inked) {
      EXPECT_EQ(seen, red);
    } else {
      EXPECT_EQ(seen.alpha(), 0);
    }
  }

  const QImage notClips = iconPicture("clipsx", 32, red);
  const QImage symbol = iconPicture("scissors", 32, red);
  int inked = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(notClips.pixelColor(x, y).alpha(), 0);
      const QColor seen = symbol.pixelColor(x, y);
      if (seen.alpha() == 0) continue;
      ++inked;
      // The symbol's square is 0.82 of the side, centred: 2.88 pixels free on every side.
      EXPECT_TRUE(x >= 2 && x <= 29 && y >= 2 && y <= 29) << x << "," << y;
      EXPECT_EQ(seen.rgb(), red.rgb());
    }
  }
  EXPECT_GT(inked, 40);

  Stage stage(QSize(160, 52), 10);
  QPalette colours = stage.palette();
  colours.setColor(QPalette::WindowText, red);
  stage.setPalette(colours);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  for (const char* name : {"clips", "clipsx", "scissors"}) row->addWidget(new AfterIcon(name, 32));
  stage.column->addLayout(row);
  stage.present();
  stage.grab("blocks-icons");
}

// Without fills the card is its content's height and twice its padding, in a column that
// offers it more, also when a wrapped text in it needs more lines than it would unwrapped; its
// width is all it is offered.
TEST(AfterParts, CardFollowsItsContentsHeightUnlessItFillsTheHeight) {
  constexpr int padding = 16;
  constexpr int spacing = 12;
  Stage stage(QSize(260, 400));
  QWidget* box = swatch(QSize(80, 30));
  auto* text = new WrappedText(
      "Every service you record is saved on this computer, in the folder you chose for recordings.",
      Theme::body(), Theme::text());
  auto* card = stage.add(new AfterCard(padding, spacing, Theme::panel(), Theme::hairline(), 10,
                                       false, Qt::AlignLeft | Qt::AlignTop, {box, text}));
  stage.present();
  stage.grab("blocks-card-content");
  EXPECT_EQ(card->width(), 260);
  const int inset = 260 - 2 * padding;
  ASSERT_GT(text->heightForWidth(inset), text->sizeHint().height());
  EXPECT_EQ(card->height(), 2 * padding + 30 + spacing + text->heightForWidth(inset));
  // The fixed box keeps its width at the leading edge; the text spans the column.
  EXPECT_EQ(box->geometry(), QRect(0, 0, 80, 30));
  EXPECT_EQ(text->width(), inset);
}

// Filling the height, the card takes all it is offered and places its column of fixed content
// by the alignment, inside the padding.
TEST(AfterParts, CardFillingTheHeightPlacesItsContentByAlignment) {
  constexpr int padding = 16;
  const QSize offered(300, 400);
  const QSize content(80, 30);
  const struct {
    const char* state;
    Qt::Alignment alignment;
    QPoint at;
  } cases[] = {
      {"blocks-card-top-leading", Qt::AlignLeft | Qt::AlignTop, {padding, padding}},
      {"blocks-card-bottom-trailing",
       Qt::AlignRight | Qt::AlignBottom,
       {300 - padding - 80, 400 - padding - 30}},
      {"blocks-card-centre",
       Qt::AlignCenter,
       {padding + (300 - 2 * padding - 80) / 2, padding + (400 - 2 * padding - 30) / 2}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.state);
    Stage stage(offered);
    QWidget* box = swatch(content);
    auto* card = stage.add(new AfterCard(padding, 12, Theme::panel(), Theme::hairline(), 10, true,
                                         each.alignment, {box}));
    stage.present();
    stage.grab(each.state);
    EXPECT_EQ(card->size(), offered);
    EXPECT_EQ(box->mapTo(card, QPoint(0, 0)), each.at);
    EXPECT_EQ(box->size(), content);
  }
}

// The card's 1 pt line lies inside its edge over the fill; nothing is drawn outside it.
TEST(AfterParts, CardBorderLiesInsideItsEdge) {
  const QColor fill(0, 0, 255);
  const QColor border(255, 0, 0);
  Stage stage(QSize(240, 120), 10);
  auto* label = new CapsLabel("What you get from it", Theme::secondaryText());
  auto* card = stage.add(
      new AfterCard(16, 12, fill, border, 10, true, Qt::AlignLeft | Qt::AlignTop, {label}));
  stage.present();
  const QImage picture = stage.grab("blocks-card-border");
  const int middle = card->height() / 2;
  EXPECT_TRUE(near(sample(picture, *card, {0, middle}), border, 2));
  EXPECT_TRUE(near(sample(picture, *card, {card->width() - 1, middle}), border, 2));
  EXPECT_TRUE(near(sample(picture, *card, {card->width() / 2, 0}), border, 2));
  EXPECT_TRUE(near(sample(picture, *card, {2, middle}), fill, 2));
  EXPECT_TRUE(near(sample(picture, *card, {-1, middle}), Theme::canvas(), 2));
  EXPECT_TRUE(near(sample(picture, *card, {card->width(), middle}), Theme::canvas(), 2));
  // Round corners: the very corner shows what lies behind the card.
  EXPECT_TRUE(near(sample(picture, *card, {0, 0}), Theme::canvas(), 2));
}

// The heading wraps both its texts in a narrow column rather than cutting them; without help
// it is the title alone.
TEST(AfterParts, PageHeadShowsHelpOnlyWhenGivenAndWrapsBoth) {
  for (const bool helped : {true, false}) {
    SCOPED_TRACE(helped);
    Stage stage(QSize(220, 400));
    auto* head = stage.add(new PageHead(
        "Which recording has the sermon in it?",
        helped ? std::optional<QString>("Services recorded on this computer, newest first.")
               : std::nullopt));
    stage.column->addStretch();
    stage.present();
    stage.grab(helped ? "blocks-pagehead-help" : "blocks-pagehead-alone");
    const std::vector<WrappedText*> texts = childrenOf<WrappedText>(*head);
    ASSERT_EQ(texts.size(), helped ? 2U : 1U);
    WrappedText* title = texts.front();
    EXPECT_EQ(title->text(), "Which recording has the sermon in it?");
    EXPECT_EQ(title->font(), Theme::font(24, Theme::Weight::bold));
    const int titleLines = title->heightForWidth(220);
    EXPECT_GT(titleLines, static_cast<int>(QFontMetricsF(title->font()).lineSpacing()) + 1);
    int wanted = titleLines;
    if (helped) {
      WrappedText* help = texts.back();
      EXPECT_EQ(help->font(), Theme::font(14, Theme::Weight::regular));
      EXPECT_EQ(help->colour(), Theme::secondaryText());
      wanted += 4 + help->heightForWidth(220);
    }
    EXPECT_EQ(head->height(), wanted);
  }
}

TEST(AfterParts, CapsLabelShowsItsTextInCapitalsAsPlainText) {
  const struct {
    QString text;
    QString shown;
  } cases[] = {{"How the service went", "HOW THE SERVICE WENT"},
               {"straße", "STRASSE"},
               {"<b>pellora</b>", "<B>PELLORA</B>"}};
  Stage stage(QSize(240, 100), 10);
  for (const auto& each : cases) {
    auto* label = stage.add(new CapsLabel(each.text, Theme::secondaryText()));
    EXPECT_EQ(label->text(), each.shown);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // Qt keeps the spacing in 64ths of a point.
    EXPECT_NEAR(label->font().letterSpacing(), 0.66, 1.0 / 64);
    EXPECT_EQ(label->font().letterSpacingType(), QFont::AbsoluteSpacing);
  }
  stage.present();
  stage.grab("blocks-capslabel");
}

// A note is read as one element, its text; its text wraps in the font of where it stands, and
// icon and text are both in its colour.
TEST(AfterParts, NoteLineIsOneElementInItsSurroundingsFont) {
  const QString words = "Sound off while you are live, so a microphone does not hear it.";
  Stage stage(QSize(240, 120), 10);
  const QFont surrounding = Theme::font(15, Theme::Weight::medium);
  stage.setFont(surrounding);
  auto* note = stage.add(new NoteLine("speaker.slash", words, Theme::amber()));
  stage.column->addStretch();
  stage.present();
  const QImage picture = stage.grab("blocks-noteline");
  EXPECT_EQ(note->text().font(), surrounding);
  EXPECT_EQ(note->text().text(), words);
  EXPECT_EQ(note->text().x(), 16 + 8);
  EXPECT_GT(note->text().height(), QFontMetricsF(surrounding).lineSpacing() * 1.5);
  for (const QRect& part : {QRect(0, 0, 16, 16), note->text().geometry()}) {
    const Ink ink = inkIn(picture, *note, part, Theme::canvas(), Theme::amber());
    EXPECT_GT(ink.inked, 10);
    EXPECT_EQ(ink.stray, 0);
  }
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(note);
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->role(), QAccessible::StaticText);
  EXPECT_EQ(spoken->text(QAccessible::Name), words);
  EXPECT_EQ(spoken->childCount(), 0);
}

// The icon at the top left, the words in all the width left with the detail wrapping, the
// caller's trailing widget at the far end, all at the top.
TEST(AfterParts, RowLineGivesItsWordsTheWidthLeftByTheTrailingWidget) {
  const QString detail = "Nothing was sent. The recording stayed on this computer the whole time.";
  for (const bool trailed : {true, false}) {
    SCOPED_TRACE(trailed);
    Stage stage(QSize(320, 200), 10);
    stage.setFont(Theme::body());
    AfterButton* trailing =
        trailed ? new AfterButton("Open log", std::nullopt, Kind::secondary, 32, std::nullopt,
                                  false, std::nullopt, "recordings.log.open", {})
                : nullptr;
    auto* row = stage.add(
        new RowLine("checkmark.circle", "The service went well", detail, Theme::green(), trailing));
    stage.column->addStretch();
    stage.present();
    const QImage picture = stage.grab(trailed ? "blocks-rowline-trailing" : "blocks-rowline");
    const std::vector<WrappedText*> texts = childrenOf<WrappedText>(*row);
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0]->font(), Theme::controlTitle());
    EXPECT_EQ(texts[1]->font(), Theme::body());
    EXPECT_EQ(texts[1]->colour(), Theme::secondaryText());
    const int end = trailed ? 300 - trailing->width() - 12 : 300;
    for (WrappedText* text : texts) {
      EXPECT_EQ(text->x(), 20 + 12);
      EXPECT_EQ(text->width(), end - 32);
    }
    EXPECT_EQ(texts[0]->y(), 0);
    EXPECT_EQ(texts[1]->y(), texts[0]->height() + 2);
    EXPECT_EQ(texts[1]->height(), texts[1]->heightForWidth(end - 32));
    EXPECT_GT(texts[1]->height(), QFontMetricsF(Theme::body()).lineSpacing() * 1.5);
    if (trailed) {
      EXPECT_EQ(trailing->geometry().topRight(), QPoint(299, 0));
    }
    const Ink icon = inkIn(picture, *row, QRect(0, 0, 20, 20), Theme::canvas(), Theme::green());
    EXPECT_GT(icon.inked, 10);
    EXPECT_EQ(icon.stray, 0);
  }
}

// All the blocks on one card, for a person to look at.
TEST(AfterParts, GalleryOfTheBlocks) {
  Stage stage(QSize(720, 520), 20);
  auto* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  for (const auto& [icon, title] :
       std::vector<std::pair<std::string, QString>>{{"clips", "Short clips"},
                                                    {"quote.opening", "Social posts"},
                                                    {"person.2", "Small group guide"},
                                                    {"envelope", "Email recap"},
                                                    {"doc.text", "Sermon notes"}}) {
    chipRow->addWidget(new Chip(title, icon, Theme::text(), Theme::hover()));
  }
  chipRow->addStretch();
  auto* buttons = new QWidget;
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(8);
  buttonRow->addWidget(new AfterButton("Make clips", "clips", Kind::primary, 40, std::nullopt,
                                       false, std::nullopt, "recordings.makeclips", {}));
  buttonRow->addWidget(new AfterButton("Show in Finder", "viewfinder", Kind::secondary, 32,
                                       std::nullopt, false, std::nullopt, "recordings.reveal", {}));
  buttonRow->addWidget(new AfterButton("Play", "play", Kind::live, 32, std::nullopt, false,
                                       std::nullopt, "recordings.play.1", {}));
  buttonRow->addStretch();
  std::vector<QWidget*> content = {
      new PageHead("Recordings", QString("Every service you record is saved on this computer.")),
      new CapsLabel("How the service went", Theme::secondaryText()),
      new RowLine("checkmark.circle", "The service went well",
                  "Nothing stopped while you were live.", Theme::green(), nullptr),
      new NoteLine("clock", "1 hour 12 minutes", Theme::secondaryText()),
      new NoteLine("externaldrive", "On this computer, in Videos Tessary", Theme::secondaryText()),
      new NoteLine("circle.fill", "Being recorded now.", Theme::red()),
      chips,
      new Chip("Sent to Pellora", "checkmark.circle", Theme::green(), Chip::sentFill()),
      buttons,
  };
  stage.setFont(Theme::body());
  stage.add(new AfterCard(16, 12, Theme::panel(), Theme::hairline(), 10, true,
                          Qt::AlignLeft | Qt::AlignTop, content));
  stage.present();
  ViewTests::saveGrab(stage, grabs, "blocks-gallery");
}

}  // namespace
