/*
 * Covers what happens when fonts or symbol pictures are absent, damaged or oddly named, next to
 * the cases where they are found. Font folders without a usable text face give no family, and
 * Theme::font without a family falls back on the system font. Symbols are looked up by name first,
 * then painted into a transparent picture whose pixels are counted, once from the real resources
 * and once from a temporary folder named by an environment variable.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <fstream>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/Fonts.h"
#include "QovVovividir/Kit/Look/Resources.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace QovVovividir;

// Has to exist on the machine that runs the tests: copy_file throws when its source is missing.
const std::filesystem::path systemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string head(const std::filesystem::path& file, std::size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  // Cut to what was really read, so a file shorter than `count` gives fewer bytes and one that
  // cannot be opened gives an empty string.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

TEST(Fonts, FoldersWithoutTheTextFaceGiveNoFamily) {
  TestSupport::TemporaryFolder folder;
  std::filesystem::create_directories(folder / "broken");
  // The file name is right but the content is only the first 600 bytes of a font, so going by the
  // name alone would wrongly report a family.
  write(folder / "broken" / "DMSans-Regular.ttf", head(systemFont, 600));
  write(folder / "broken" / "notes.txt", "not a font");
  std::filesystem::create_directories(folder / "other");
  std::filesystem::copy_file(systemFont, folder / "other" / "DejaVuSans.ttf");
  // The right face under another extension is not registered.
  std::filesystem::create_directories(folder / "otf");
  std::filesystem::copy_file(systemFont, folder / "otf" / "DMSans-Regular.otf");

  const std::vector<std::optional<std::filesystem::path>> folders = {
      std::nullopt, folder / "missing", folder / "broken", folder / "other", folder / "otf"};
  for (const auto& each : folders) {
    EXPECT_EQ(Fonts::registerFrom(each), std::nullopt) << (each ? each->string() : "no folder");
  }
}

TEST(Fonts, TheFetchedFaceIsFoundAndUsedAtEachWeight) {
  const auto fonts = Resources::folder() / "Fonts";
  if (!std::filesystem::exists(fonts / "DMSans-Regular.ttf")) {
    GTEST_SKIP() << "this build fetched no DM Sans (offline); the system font road is tested";
  }
  const auto family = Fonts::registerFrom(fonts);
  ASSERT_TRUE(family.has_value());
  EXPECT_EQ(family->rfind("DM Sans", 0), 0U) << *family;
  // The family returned by registering has to be the one textFamily() reports, and the loop below
  // checks that Theme::font uses it by default.
  EXPECT_EQ(Fonts::textFamily(), family);
  for (const auto weight : {Theme::Weight::regular, Theme::Weight::semibold, Theme::Weight::bold}) {
    const QFont font = Theme::font(14, weight);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), *family);
    EXPECT_EQ(font.pixelSize(), 14);
  }
}

TEST(Theme, WithoutTheTextFaceFontsAreTheSystemFontAtTheirSizeAndWeight) {
  const struct {
    double size;
    Theme::Weight weight;
    QFont::Weight expected;
  } cases[] = {{11, Theme::Weight::semibold, QFont::DemiBold},
               {13, Theme::Weight::regular, QFont::Normal},
               {18, Theme::Weight::medium, QFont::Medium},
               {28, Theme::Weight::bold, QFont::Bold}};
  for (const auto& each : cases) {
    // Passing std::nullopt leaves out the text face even if an earlier test or the program's start
    // has registered it.
    const QFont font = Theme::font(each.size, each.weight, std::nullopt);
    EXPECT_EQ(font.family(), QApplication::font().family());
    EXPECT_EQ(font.pixelSize(), static_cast<int>(each.size));
    EXPECT_EQ(font.weight(), each.expected);
  }
}

TEST(Symbols, OnlyPlainKnownNamesHaveAPicture) {
  const struct {
    std::string name;
    bool found;
  } cases[] = {{"tv", true},
               {"checkmark.circle", true},
               {"arrow.triangle.2.circlepath", true},
               {"no.such.symbol", false},
               {"", false},
               {"../AppIcon", false},
               {"..", false},
               {"Symbols/tv", false},
               {"/usr/share/icons/Adwaita/scalable/devices/video-display-symbolic", false}};
  for (const auto& each : cases) {
    // Dots inside a name are fine, as "checkmark.circle" shows, but a name that holds a path is
    // refused, even "Symbols/tv", whose last part is a known symbol.
    EXPECT_EQ(Symbols::file(each.name).has_value(), each.found) << each.name;
  }
}

// Whether any pixel is drawn, and whether every drawn one is the given colour.
struct Coverage {
  int drawn = 0;
  int otherColour = 0;
};

Coverage paintInto(const std::string& name, const QColor& colour) {
  QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    Symbols::paint(painter, QRectF(0, 0, 40, 40), name, colour);
  }
  Coverage coverage;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      // Antialiased edges are left out because premultiplied storage loses their exact colour. At
      // alpha 10 a red of 245 is stored as 10 and read back as 255, which would count as another
      // colour.
      if (pixel.alpha() < 250) continue;
      ++coverage.drawn;
      if (pixel.rgb() != colour.rgb()) ++coverage.otherColour;
    }
  }
  return coverage;
}

TEST(Symbols, APictureIsDrawnInTheGivenColourAndABadOneDrawsNothing) {
  const Coverage tinted = paintInto("tv", Theme::amber());
  EXPECT_GT(tinted.drawn, 20);
  EXPECT_EQ(tinted.otherColour, 0);

  TestSupport::TemporaryFolder resources;
  std::filesystem::create_directories(resources / "Symbols");
  write(resources / "Symbols" / "tv.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=");
  // Declared after the temporary folder and so destroyed before it; it has to live through both
  // paintings below.
  TestSupport::ScopedVariables variables({{"TESSARY_RESOURCES", resources.path().string()}});
  // "tv" was drawn from the real resources above, so a picture remembered from then must not be
  // shown once the folder has changed. Here its file is cut off in the middle, while the next
  // symbol has no file at all.
  EXPECT_EQ(paintInto("tv", Theme::amber()).drawn, 0);
  EXPECT_EQ(paintInto("checkmark.circle", Theme::amber()).drawn, 0);
}

}  // namespace
