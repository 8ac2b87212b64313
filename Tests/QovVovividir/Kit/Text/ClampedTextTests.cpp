#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <cmath>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/ClampedText.h"

namespace {

using QovVovividir::ClampedText;
namespace Theme = QovVovividir::Theme;

const QString ellipsis(QChar(0x2026));

TEST(ClampedText, WrapsIntoItsLinesAndCutsTheLastWithAnEllipsis) {
  struct Case {
    QString text;
    int lines;
    QStringList shown;
  };
  const Case cases[] = {
      {"Camera", 2, {"Camera"}},
      {"", 2, {""}},
      {"one two three", 2, {"one two", "three"}},
      {"one two three four five", 2, {"one two", "three four" + ellipsis}},
      {"one\ntwo", 2, {"one", "two"}},
      {"one\ntwo\nthree", 2, {"one", "two" + ellipsis}},
      {"abcdefghijklmnopqrstuvwxyz", 2, {"abcdefghij", "klmnopqrst" + ellipsis}},
  };
  const QFont font = Theme::font(13, Theme::Weight::regular);
  const QFontMetricsF metrics(font);
  // Room for "three four" and a little more, so a cut line is its words and the ellipsis.
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance("three four" + ellipsis)));
  for (const auto& [text, lines, shown] : cases) {
    const ClampedText clamped(text, font, Theme::text(), lines, false);
    const QStringList drawn = clamped.linesAt(width);
    if (text.startsWith("abc")) {
      // Cut anywhere when a word is longer than the line: both lines full, the last cut.
      ASSERT_EQ(drawn.size(), 2);
      EXPECT_TRUE(drawn[1].endsWith(ellipsis));
    } else {
      EXPECT_EQ(drawn, shown) << text.toStdString();
    }
    for (const QString& line : drawn) EXPECT_LE(metrics.horizontalAdvance(line), width);
  }
  // One line holds as much of the text as fits, cut within a word if need be.
  const ClampedText single("one two three", font, Theme::text(), 1, false);
  EXPECT_EQ(single.linesAt(width),
            QStringList{metrics.elidedText("one two three", Qt::ElideRight, width)});
}

TEST(ClampedText, IsAsHighAsItsLinesOrAlwaysItsReservedLines) {
  const QFont font = Theme::font(11, Theme::Weight::regular);
  const double line = QFontMetricsF(font).lineSpacing();
  const ClampedText shown("one line", font, Theme::text(), 2, false);
  const ClampedText reserved("one line", font, Theme::text(), 2, true);
  EXPECT_EQ(shown.heightForWidth(300), static_cast<int>(std::ceil(line)));
  EXPECT_EQ(reserved.heightForWidth(300), static_cast<int>(std::ceil(2 * line)));
  // A mebibyte of text is laid out only as far as it shows.
  const ClampedText huge(QString("word ").repeated(200000), font, Theme::text(), 2, true);
  const QStringList drawn = huge.linesAt(300);
  ASSERT_EQ(drawn.size(), 2);
  EXPECT_TRUE(drawn[1].endsWith(ellipsis));
  const ClampedText unbroken(QString(1 << 20, 'x'), font, Theme::text(), 2, false);
  EXPECT_TRUE(unbroken.linesAt(5000).back().endsWith(ellipsis));
}

}  // namespace
