/*
 * Pins the palette's exact colours, the search for the text face in a font folder, the face each
 * text style resolves to, and the steady width of the clock label. Tests that need the shipped
 * font files skip themselves when the build has none, while passing no family to Theme::font
 * brings in the system font. The folder cases are built on disk before registerFrom sees them. The
 * clock is checked first by its size hints, then by comparing pictures of it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/Fonts.h"
#include "QovVovividir/Kit/Look/Resources.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/ClockLabel.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace QovVovividir;
using Theme::Weight;

std::filesystem::path shippedFonts() { return Resources::folder() / "Fonts"; }

// The Regular file stands for the whole set: where it exists, the tests also count on the Bold
// file beside it.
bool hasShippedFonts() { return std::filesystem::exists(shippedFonts() / "DMSans-Regular.ttf"); }

TEST(Theme, TheColoursAreExactlyThePalettes) {
  const struct {
    const char* name;
    QColor colour;
    QColor expected;
  } cases[] = {
      {"canvas", Theme::canvas(), QColor(11, 11, 12)},
      {"panel", Theme::panel(), QColor(20, 20, 22)},
      {"control", Theme::control(), QColor(28, 28, 31)},
      {"hover", Theme::hover(), QColor(38, 38, 42)},
      {"hairline", Theme::hairline(), QColor::fromRgbF(1, 1, 1, 0.08F)},
      {"selection", Theme::selection(), QColor(255, 255, 255)},
      {"text", Theme::text(), QColor(244, 244, 245)},
      {"secondaryText", Theme::secondaryText(), QColor(161, 161, 170)},
      {"tertiaryText", Theme::tertiaryText(), QColor(113, 113, 122)},
      {"amber", Theme::amber(), QColor(245, 184, 61)},
      {"red", Theme::red(), QColor(255, 77, 61)},
      {"green", Theme::green(), QColor(52, 199, 89)},
      {"onRed", Theme::onRed(), QColor(25, 4, 3)},
      {"onAmber", Theme::onAmber(), QColor(21, 14, 2)},
  };
  for (const auto& each : cases) {
    // rgba() compares 8-bit channels, in which the hairline's opacity of 0.08 comes to 20 of 255.
    // It also converts other colour models to RGB, so the model itself needs the check that
    // follows.
    EXPECT_EQ(each.colour.rgba(), each.expected.rgba()) << each.name;
    EXPECT_EQ(each.colour.spec(), QColor::Rgb) << each.name;
  }
}

void write(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // font search reads it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Only a Regular face in a ".ttf" file directly in the folder makes the text face available.
TEST(Fonts, OnlyARegularFaceInALowerCaseTtfFileDirectlyInTheFolderCounts) {
  if (!hasShippedFonts()) GTEST_SKIP() << "this build fetched no DM Sans (offline)";
  TestSupport::TemporaryFolder folder;
  const auto regular = shippedFonts() / "DMSans-Regular.ttf";
  // Makes and fills one case's folder and returns its path. It runs while the table below is
  // initialised, so the folders all exist before the loop starts.
  const auto made = [&](const std::string& name,
                        const std::function<void(const std::filesystem::path&)>& fill) {
    std::filesystem::create_directories(folder / name);
    fill(folder / name);
    return folder / name;
  };
  const struct {
    const char* name;
    std::filesystem::path folder;
  } cases[] = {
      {"empty", made("empty", [](const auto&) {})},
      {"a file, not a folder", [&] {
         // made() would create a folder of this name, so this case writes the file itself and
         // passes on its path.
         write(folder / "plain", "no folder");
         return folder / "plain";
       }()},
      {"0-byte .ttf", made("zero", [](const auto& at) { write(at / "DMSans-Regular.ttf", ""); })},
      {"garbage .ttf",
       made("garbage", [](const auto& at) { write(at / "DMSans-Regular.ttf", "\x00\x01garbage"); })},
      {".TTF", made("upper", [&](const auto& at) { copy_file(regular, at / "DMSans-Regular.TTF"); })},
      {".otf", made("otf", [&](const auto& at) { copy_file(regular, at / "DMSans-Regular.otf"); })},
      {"in a subfolder", made("nested", [&](const auto& at) {
         std::filesystem::create_directories(at / "Countdown");
         copy_file(regular, at / "Countdown" / "DMSans-Regular.ttf");
       })},
      {"Bold alone", made("bold", [&](const auto& at) {
         // copy_file needs no namespace here: it is found through its arguments, which are
         // std::filesystem paths.
         copy_file(shippedFonts() / "DMSans-Bold.ttf", at / "DMSans-Bold.ttf");
       })},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Fonts::registerFrom(each.folder), std::nullopt) << each.name;
  }
  // An unreadable .ttf beside the real face must not spoil the folder.
  const auto found = Fonts::registerFrom(made("regular", [&](const auto& at) {
    copy_file(regular, at / "DMSans-Regular.ttf");
    write(at / "notes.ttf", "not a font");
  }));
  ASSERT_TRUE(found.has_value());
  // rfind from position 0 is a prefix test, so a longer family name that begins with "DM Sans"
  // passes as well.
  EXPECT_EQ(found->rfind("DM Sans", 0), 0U);
}

// The test program registers the shipped faces at its start, as the app does.
TEST(Theme, TheTextStylesResolveToTheirDMSansFaces) {
  if (!hasShippedFonts()) GTEST_SKIP() << "this build fetched no DM Sans (offline)";
  ASSERT_TRUE(Fonts::isAvailable());
  const struct {
    const char* name;
    QFont font;
    int pixels;
    const char* face;
  } cases[] = {
      {"label", Theme::label(), 11, "SemiBold"},
      {"body", Theme::body(), 13, "Regular"},
      {"controlTitle", Theme::controlTitle(), 14, "SemiBold"},
      {"panelTitle", Theme::panelTitle(), 18, "SemiBold"},
      {"timer", Theme::timer(), 22, "Bold"},
      {"medium", Theme::font(15, Weight::medium), 15, "Medium"},
      {"heavy", Theme::font(15, Weight::heavy), 15, "Regular"},
      {"light", Theme::font(15, Weight::light), 15, "Regular"},
  };
  for (const auto& each : cases) {
    // QFontInfo tells which font was really matched, not the one asked for, so a silent fallback
    // to another family or face fails here. Heavy and light have to settle on Regular.
    const QFontInfo resolved(each.font);
    EXPECT_EQ(resolved.family().toStdString(), *Fonts::textFamily()) << each.name;
    EXPECT_EQ(resolved.styleName().toStdString(), each.face) << each.name;
    EXPECT_EQ(resolved.pixelSize(), each.pixels) << each.name;
  }
}

TEST(Theme, WithoutTheTextFaceHeavyAndLightKeepTheirWeightInTheSystemFont) {
  for (const auto& [weight, expected] :
       {std::pair{Weight::heavy, QFont::ExtraBold}, std::pair{Weight::light, QFont::Light}}) {
    // std::nullopt as the family asks for the system font even when the text face is registered.
    const QFont font = Theme::font(22, weight, std::nullopt);
    EXPECT_EQ(font.family(), QApplication::font().family());
    EXPECT_EQ(font.pixelSize(), 22);
    EXPECT_EQ(font.weight(), expected);
  }
}

TEST(ClockLabel, KeepsItsWidthWhileTheDigitsChange) {
  for (const QFont& font : {Theme::timer(), Theme::font(22, Weight::bold, std::nullopt)}) {
    ClockLabel clock;
    clock.setFont(font);
    // Taken before any text is set: the empty label already keeps room for "00:00:00", and the
    // two-digit texts in the loop must not change that width.
    const int width = clock.sizeHint().width();
    EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(QStringLiteral("00:00:00")));
    for (char digit = '0'; digit <= '9'; ++digit) {
      const QString pair(2, QLatin1Char(digit));
      clock.setText(pair + ':' + pair + ':' + pair);
      EXPECT_EQ(clock.sizeHint().width(), width) << clock.text().toStdString();
    }
    clock.setText(QStringLiteral("100:00:00"));
    EXPECT_GT(clock.sizeHint().width(), width) << "a hundredth hour needs a digit more";
    EXPECT_EQ(clock.textFormat(), Qt::PlainText);
  }
}

// The tenth hour's "1" in place of a "0" changes only its own cell: the colons and the other
// digits are drawn where they were, whichever way the label aligns its text.
TEST(ClockLabel, AChangedDigitMovesNothingBesideIt) {
  const QFont font = Theme::timer();
  const QFontMetrics metrics(font);
  // With digits of equal width a shifted neighbour could never show, and the comparison below
  // would prove nothing.
  ASSERT_NE(metrics.horizontalAdvance(QLatin1Char('1')),
            metrics.horizontalAdvance(QLatin1Char('0')))
      << "the text face's digits are proportional";
  int widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
  }
  for (const Qt::Alignment alignment :
       {Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter), Qt::Alignment(Qt::AlignCenter)}) {
    const auto drawn = [&](const QString& text) {
      ClockLabel clock(text);
      clock.setFont(font);
      clock.setAlignment(alignment);
      // The spare 40 pixels make left-aligned and centred text start at different places, so the
      // two alignments are really told apart.
      clock.resize(ClockLabel::reservedWidth(QStringLiteral("00:00:00"), font) + 40,
                   metrics.height() + 8);
      return clock.grab().toImage();
    };
    const QImage zero = drawn(QStringLiteral("00:00:00"));
    const QImage ten = drawn(QStringLiteral("10:00:00"));
    ASSERT_EQ(zero.size(), ten.size());
    ASSERT_NE(zero, ten);
    // Beyond the first digit's cell (and a pixel for its bearing) the two are the same.
    int first = zero.width();
    // Finds the leftmost column where either picture departs from its own top-left pixel, taken as
    // the background; the outer loop ends once it is found.
    for (int x = 0; x < zero.width() && first == zero.width(); ++x) {
      for (int y = 0; y < zero.height(); ++y) {
        if (zero.pixel(x, y) != zero.pixel(0, 0) || ten.pixel(x, y) != ten.pixel(0, 0)) {
          first = x;
          break;
        }
      }
    }
    // If the first ink is at column 4, the widest digit takes 13 pixels and the picture is 120
    // wide, the compared part starts at column 18 and is 102 wide, up to the right edge.
    const QRect after(first + widest + 1, 0, zero.width() - first - widest - 1, zero.height());
    EXPECT_EQ(zero.copy(after), ten.copy(after)) << "aligned " << alignment.toInt();
  }
}

}  // namespace
