/*
 * Checks that loading the countdown faces gives all six or an error, that a key picks its face or
 * the fallback, and that weight changes only faces with a weight axis. The loading test works on a
 * temporary copy of the fixture fonts, because it deletes and spoils one of them. The other two
 * tests read the shared set from CountdownFixtures::fonts() and judge weight and size by the width
 * of one measured line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CountdownDesigns/CountdownFonts.h"
#include "Fixtures.h"
#include "Platform/Draw/TextLine.h"
#include "Platform/Files/FileError.h"
#include "Support/TemporaryFolder.h"

namespace {

using CountdownDesigns::CountdownFonts;
namespace fs = std::filesystem;

// A folder holding copies of the six test faces.
void copyFaces(const TestSupport::TemporaryFolder& folder) {
  // Without copy options, copy_file fails on a file that already exists, so the target folder must
  // not hold these names yet.
  for (const auto& entry : fs::directory_iterator(CountdownFixtures::fontFolder())) {
    fs::copy_file(entry.path(), folder / entry.path().filename());
  }
}

double widthOf(const Platform::Font& font) {
  return Platform::TextLine(font, "Countdown 10:00").width();
}

TEST(CountdownFonts, LoadsAllSixFacesOrNone) {
  TestSupport::TemporaryFolder folder;
  copyFaces(folder);
  ASSERT_TRUE(CountdownFonts::load(folder.path()));

  // The steps build on each other: the other five faces stay in place, so this one file alone
  // decides each result.
  fs::remove(folder / "dancing-script-latin-wght-normal.woff2");
  const auto withoutOne = CountdownFonts::load(folder.path());
  ASSERT_FALSE(withoutOne);
  EXPECT_EQ(withoutOne.error().code, std::errc::no_such_file_or_directory);

  // The unnamed stream closes at the end of this statement, so the text is on disk before the next
  // load reads it.
  std::ofstream(folder / "dancing-script-latin-wght-normal.woff2") << "this is not a font";
  const auto notAFont = CountdownFonts::load(folder.path());
  ASSERT_FALSE(notAFont);
  EXPECT_EQ(notAFont.error().code, Platform::FileError::fileReadCorruptFile);
  EXPECT_EQ(notAFont.error().sentence,
            "The countdown typeface dancing-script-latin-wght-normal is not a font.");

  const auto noFolder = CountdownFonts::load(folder / "missing");
  ASSERT_FALSE(noFolder);
  EXPECT_EQ(noFolder.error().code, std::errc::no_such_file_or_directory);
}

TEST(CountdownFonts, GivesTheNamedFaceOrTheFallback) {
  const CountdownFonts& fonts = CountdownFixtures::fonts();
  // The test faces stand in for the real ones; each key still reaches its own face.
  struct Case {
    const char* key;
    const char* family;
  };
  // Keys match exactly, case included: "anton" has its own face, while "Anton", the unknown
  // "serif" and the empty key all get Inter, the face of "outfit".
  const std::vector<Case> cases = {
      {"anton", "DejaVu Sans"},
      {"marcellus", "DejaVu Serif"},
      {"outfit", "Inter"},
      {"bebas", "Bebas Neue"},
      {"playfair", "Inter Display"},
      {"script", "Dancing Script"},
      {"serif", "Inter"},
      {"", "Inter"},
      {"Anton", "Inter"},
  };
  for (const Case& c : cases) {
    const Platform::Font font = fonts.font(c.key, 400, 48);
    // Stops the test here on a null face, which the next line would dereference.
    ASSERT_TRUE(font.face) << c.key;
    EXPECT_EQ(font.face->family(), c.family) << c.key;
    EXPECT_EQ(font.size, 48);
  }
}

TEST(CountdownFonts, WeightReachesTheWeightAxisOnly) {
  const CountdownFonts& fonts = CountdownFixtures::fonts();
  // A variable face grows bolder, and so wider, with its weight.
  EXPECT_GT(widthOf(fonts.font("outfit", 700, 100)), widthOf(fonts.font("outfit", 400, 100)) + 5);
  EXPECT_GT(widthOf(fonts.font("playfair", 900, 100)), widthOf(fonts.font("playfair", 300, 100)));
  // A face of one weight stays that face, without a made-up bold.
  for (const char* key : {"anton", "marcellus", "bebas"}) {
    EXPECT_DOUBLE_EQ(widthOf(fonts.font(key, 900, 100)), widthOf(fonts.font(key, 400, 100))) << key;
  }
  // Lengths scale with the size, unhinted.
  EXPECT_NEAR(widthOf(fonts.font("outfit", 400, 200)), 2 * widthOf(fonts.font("outfit", 400, 100)),
              0.01);
}

}  // namespace
