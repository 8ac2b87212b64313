/*
 * Builds panel headers and section titles, shows them as real windows at a chosen width, and
 * checks what their texts draw and where they sit. A test passes its widget through layOut before
 * it reads geometry or drawn text, since both depend on the width given there. The title is then
 * found by its label type and the other text by its object name. The header is expected to cut its
 * detail and leave the title whole, while the section title shrinks its state first and cuts it
 * only when that is not enough.
 */
#include "QovVovividir/Kit/Text/PanelHeader.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <optional>

#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::OneLineText;
using QovVovividir::PanelHeader;
using QovVovividir::SectionTitle;

QLabel* titleOf(QWidget& widget) { return widget.findChild<QLabel*>(); }

// The text widget of that identifier (these widgets carry no meta-object of their own, so
// `findChild` cannot tell them from other widgets by type).
OneLineText* textNamed(QWidget& widget, const QString& id) {
  // Gives null both when no child has that name and when the child is of another type.
  return dynamic_cast<OneLineText*>(widget.findChild<QWidget*>(id));
}

// The height follows the size hint, so a test chooses only the width. The assertion returns from
// this helper alone: if the window is never exposed the test fails, but the caller's next lines
// still run.
void layOut(QWidget& widget, int width) {
  widget.setPalette(QovVovividir::darkPalette());
  widget.resize(width, widget.sizeHint().height());
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

TEST(KitPanelHeader, ShowsTheTitleInCapitalsAndPushesTheTrailingControlsRight) {
  struct Case {
    const char* title;
    const char* shown;
  };
  // The title that looks like markup has its tags capitalised with the rest and shown as typed,
  // because the label's format is plain text.
  const Case cases[] = {{"Scenes", "SCENES"}, {"order of service", "ORDER OF SERVICE"},
                        {"Ünterlage", "ÜNTERLAGE"}, {"<b>Sound</b>", "<B>SOUND</B>"}, {"", ""}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.title);
    auto* add = new QPushButton(QStringLiteral("Add"));
    PanelHeader header(QString::fromUtf8(each.title), std::nullopt, {add});
    layOut(header, 500);
    EXPECT_EQ(titleOf(header)->text(), QString::fromUtf8(each.shown));
    EXPECT_EQ(titleOf(header)->textFormat(), Qt::PlainText);
    EXPECT_GE(header.height(), 28);
    // As the button's parent, the header also deletes it at the end of each round, so the test
    // must not.
    EXPECT_EQ(add->parentWidget(), &header);
    // QRect::right() is the last column inside the widget, x + width - 1, so a button touching the
    // edge of a header 500 wide gives 499.
    EXPECT_EQ(add->geometry().right(), 499) << "the trailing control ends at the right edge";
  }
}

TEST(KitPanelHeader, CutsALongDetailToOneLineButNeverTheTitle) {
  PanelHeader header(QStringLiteral("Order of service"),
                     PanelHeader::Detail{QStringLiteral("Sunday 10:30 with a very long name that "
                                                        "cannot fit beside the title at all"),
                                         QStringLiteral("sunday.detail")});
  layOut(header, 360);
  auto* detail = textNamed(header, QStringLiteral("sunday.detail"));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->font(), QovVovividir::Theme::controlTitle());
  EXPECT_EQ(detail->drawnScale(), 1) << "the detail is cut, not shrunk";
  EXPECT_TRUE(detail->drawnText().endsWith(QChar(0x2026)));
  QLabel* title = titleOf(header);
  EXPECT_GE(title->width(), title->sizeHint().width()) << "the title keeps its whole text";
  // The free columns between the two are x - right - 1: a title ending in column 149 and a detail
  // starting at 158 leave 8.
  EXPECT_GE(detail->x() - title->geometry().right() - 1, 8);
  ViewTests::saveGrab(header, "Kit", "panel-header-long-detail");

  auto* more = new QPushButton(QStringLiteral("More"));
  PanelHeader plain(QStringLiteral("Sources"),
                    PanelHeader::Detail{QStringLiteral("4"), QStringLiteral("sources.count")},
                    {more});
  layOut(plain, 500);
  auto* count = textNamed(plain, QStringLiteral("sources.count"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->drawnText(), QStringLiteral("4"));
  ViewTests::saveGrab(plain, "Kit", "panel-header");
}

TEST(KitSectionTitle, KeepsTheCaseAndShrinksTheStateToFourFifthsBeforeCutting) {
  struct Case {
    const char* name;
    int width;
    double leastScale;  // what the state's scale must reach at least
    double mostScale;
    bool cut;
  };
  // A width of 0 is worked out in the loop from the measured texts, because how much is "a little
  // short" depends on the font.
  const Case cases[] = {
      {"room enough", 400, 1, 1, false},
      {"a little short: shrinks only", 0, 0.8, 0.99, false},
      {"far too short: 80 % and cut", 130, 0.8, 0.8, true},
  };
  const QString state = QStringLiteral("Waiting for the source to come back");
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    SectionTitle title(QStringLiteral("Media"), state, true);
    const int name = titleOf(title)->sizeHint().width();
    const int natural = textNamed(title, QString::fromLatin1(SectionTitle::stateId))->sizeHint().width();
    // "A little short" is 90 % of the state's natural width.
    const int width = each.width ? each.width : name + 8 + natural * 9 / 10;
    layOut(title, width);
    EXPECT_EQ(titleOf(title)->text(), QStringLiteral("Media")) << "no change of case";
    auto* word = textNamed(title, QString::fromLatin1(SectionTitle::stateId));
    ASSERT_NE(word, nullptr);
    EXPECT_GE(word->drawnScale(), each.leastScale);
    EXPECT_LE(word->drawnScale(), each.mostScale);
    // Shrinking keeps every character, so drawn text that differs from the state means it was cut.
    EXPECT_EQ(word->drawnText() != state, each.cut);
    EXPECT_EQ(word->x(), titleOf(title)->geometry().right() + 1 + 8) << "follows the name";
  }
}

TEST(KitSectionTitle, ColoursTheStateAmberOnlyWhenItWarns) {
  SectionTitle warning(QStringLiteral("SOUND"), QStringLiteral("Muted"), true);
  SectionTitle quiet(QStringLiteral("SOUND"), QStringLiteral("Off"), false);
  SectionTitle bare(QStringLiteral("SOUND"));
  layOut(warning, 200);
  layOut(quiet, 200);
  layOut(bare, 200);
  // Needs one pixel of exactly that colour; the blended edges of letters do not match, only a
  // pixel the letter covers fully.
  const auto hasColour = [](QWidget& widget, const QColor& colour) {
    const QImage picture = widget.grab().toImage();
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixelColor(x, y) == colour) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(hasColour(warning, QovVovividir::Theme::amber()));
  EXPECT_FALSE(hasColour(quiet, QovVovividir::Theme::amber()));
  EXPECT_TRUE(hasColour(quiet, QovVovividir::Theme::tertiaryText()));
  // A title made without a state has no state widget at all, not an empty one.
  EXPECT_EQ(bare.findChild<QWidget*>(QString::fromLatin1(SectionTitle::stateId)), nullptr);
  ViewTests::saveGrab(warning, "Kit", "section-title-warning");
  ViewTests::saveGrab(quiet, "Kit", "section-title");
}

}  // namespace
