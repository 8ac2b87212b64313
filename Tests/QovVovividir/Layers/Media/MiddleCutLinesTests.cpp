#include "QovVovividir/Layers/Media/MiddleCutLines.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "QovVovividir/Kit/Look/Theme.h"

namespace {

using QovVovividir::MiddleCutLines;
namespace Theme = QovVovividir::Theme;

// An address in two lines at the inspector's width: whole while it fits, else cut in its
// middle with its start and end kept, never splitting a character of two UTF-16 units.
TEST(MediaControlsAddressLineTests, CutsWhatDoesNotFitFromTheMiddle) {
  MiddleCutLines line(Theme::body(), Theme::secondaryText(), 2);
  line.resize(296, 40);
  const int twoLines = 2 * QFontMetrics(line.font()).lineSpacing();

  line.setText(QStringLiteral("https://example.org/hymns"));
  EXPECT_EQ(line.drawnText(), line.text());
  EXPECT_EQ(line.heightForWidth(296), twoLines / 2);

  const struct {
    const char* what;
    QString text;
  } cases[] = {
      {"10 kB of letters", QStringLiteral("https://example.org/") + QString(10'000, QChar('a')) +
                               QStringLiteral("/end")},
      {"pictographs", QStringLiteral("https://example.org/") +
                          QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(3'000) +
                          QStringLiteral("/end")},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    line.setText(each.text);
    EXPECT_EQ(line.accessibleName(), each.text);
    const QString drawn = line.drawnText();
    EXPECT_TRUE(drawn.startsWith(QStringLiteral("https://example.org/")));
    EXPECT_TRUE(drawn.endsWith(QStringLiteral("/end")));
    EXPECT_TRUE(drawn.contains(QChar(0x2026)));
    EXPECT_TRUE(QStringView(drawn).isValidUtf16());
    EXPECT_LT(drawn.size(), each.text.size());
    EXPECT_EQ(line.heightForWidth(296), twoLines);
  }

  line.setText({});
  EXPECT_EQ(line.heightForWidth(296), 0);
}

}  // namespace
