#include "Platform/Draw/TextLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "Platform/Draw/DrawContext.h"
#include "Platform/Draw/SystemFonts.h"
#include "Platform/Files/ReadFile.h"

namespace {

using Platform::Font;
using Platform::FontFace;
using Platform::TextLine;

FontFace::Ref dejaVu() {
  static const FontFace::Ref face = [] {
    const auto bytes = Platform::readWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return FontFace::fromData(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  }();
  return face;
}

TEST(SystemFonts, TheDesktopsSansSerifFacesAreFoundAsFiles) {
  const auto regular = Platform::matchedFontFile("sans-serif");
  const auto bold = Platform::matchedFontFile("sans-serif:bold");
  ASSERT_TRUE(regular && bold);
  EXPECT_EQ(regular->filename(), "DejaVuSans.ttf");
  EXPECT_EQ(bold->filename(), "DejaVuSans-Bold.ttf");
}

TEST(TextLine, InkBoundsLieAboveTheBaselineForCapitalsAndReachBelowForDescenders) {
  const TextLine capitals(Font{dejaVu(), 400, 100}, "HH");
  const Platform::Rect ink = capitals.inkBounds();
  // DejaVu's capitals stand 0.729 em high on the baseline.
  EXPECT_NEAR(ink.y, -72.9, 1);
  EXPECT_NEAR(ink.y + ink.height, 0, 1);
  EXPECT_GT(ink.width, 0);
  EXPECT_LE(ink.x + ink.width, capitals.width() + 1);

  const TextLine descender(Font{dejaVu(), 400, 100}, "gy");
  EXPECT_GT(descender.inkBounds().y + descender.inkBounds().height, 15);
  EXPECT_EQ(TextLine(Font{dejaVu(), 400, 100}, "").inkBounds(), Platform::Rect{});
}

TEST(TextLine, EndTruncationKeepsTheLongestStartThatFitsWithTheToken) {
  const Font font{dejaVu(), 400, 40};
  const std::string text = "Welcome to the morning service";
  const TextLine whole(font, text);
  const double tokenWidth = TextLine(font, "…").width();

  for (const double widest : {whole.width() * 0.3, whole.width() * 0.6, whole.width() - 1}) {
    const auto cut = whole.truncatedAtEnd(widest, "…");
    ASSERT_NE(cut, nullptr);
    EXPECT_LE(cut->width(), widest);
    const std::string& kept = cut->text();
    ASSERT_TRUE(kept.ends_with("…"));
    const std::string start = kept.substr(0, kept.size() - std::string("…").size());
    EXPECT_TRUE(text.starts_with(start)) << kept;
    // One more character would not fit.
    const TextLine longer(font, text.substr(0, start.size() + 1) + "…");
    EXPECT_GT(longer.width(), widest) << kept;
  }

  // A line that fits comes back whole; room for the token only gives the token; less room
  // gives nothing.
  EXPECT_EQ(whole.truncatedAtEnd(whole.width(), "…")->text(), text);
  EXPECT_EQ(whole.truncatedAtEnd(tokenWidth, "…")->text(), "…");
  EXPECT_EQ(whole.truncatedAtEnd(tokenWidth / 2, "…"), nullptr);
}

TEST(TextLine, EndTruncationCutsBetweenWholeCharactersOfLongTexts) {
  const Font font{dejaVu(), 400, 20};
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "é🙂e\u0301";  // accents, emoji, a combining mark
  const auto cut = TextLine(font, text).truncatedAtEnd(300, "…");
  ASSERT_NE(cut, nullptr);
  EXPECT_LE(cut->width(), 300);
  const std::string start = cut->text().substr(0, cut->text().size() - std::string("…").size());
  EXPECT_TRUE(text.starts_with(start));
  // Never between an "e" and its combining accent.
  EXPECT_FALSE(start.ends_with("e"));
}

TEST(DrawContext, AShadowMovesByItsOffsetInPixels) {
  const auto shadowRow = [](Platform::Point offset) {
    auto context = Platform::DrawContext::make(40, 40);
    context->scale(2, 2);  // the offset is in pixels whatever the transform
    context->beginShadowLayer({0, 0, 20, 20}, 0, {0, 0, 0, 1}, offset);
    Platform::Path square;
    square.addRect({5, 5, 5, 5});
    context->fill(square, {1, 1, 1, 1});
    context->endShadowLayer();
    const auto image = *context->finishImage();
    // The lowest row of the column where the black shadow shows.
    int lowest = -1;
    for (int y = 0; y < 40; ++y) {
      if (image->pixel(15, y).alpha == 255 && image->pixel(15, y).red == 0) lowest = y;
    }
    return lowest;
  };
  EXPECT_EQ(shadowRow({}), -1);  // without an offset the square hides its sharp shadow
  EXPECT_EQ(shadowRow({0, 3}), 22);
  EXPECT_EQ(shadowRow({0, -3}), 9);
}

}  // namespace
