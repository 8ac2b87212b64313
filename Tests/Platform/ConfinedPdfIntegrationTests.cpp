#include "Platform/Pdf/ConfinedPdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Files/ReadFile.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/HostileFileBounds.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::ConfinedPdf;
using Platform::PdfDocument;

// White pages with a black band across their top 100 points.
TEST(ConfinedPdf, PagesAreDrawnByTheHelperAsTheyAreInProcess) {
  const std::string pdf = TestSupport::handWrittenPdf(1920, 1080, 0);
  const auto confined = ConfinedPdf::fromData(pdf);
  ASSERT_TRUE(confined);
  EXPECT_EQ((*confined)->pageCount(), 1);
  EXPECT_EQ((*confined)->pageSize(0)->width, 1920);

  const auto screen = (*confined)->screenPicture(0, 480, 270);
  ASSERT_TRUE(screen) << screen.error().sentence;
  EXPECT_EQ(*screen, *(*PdfDocument::fromData(pdf))->screenPicture(0, 480, 270));

  const auto page = (*confined)->pageOnWhite(0, 192, 108);
  ASSERT_TRUE(page) << page.error().sentence;
  ASSERT_EQ((*page)->width(), 192);
  ASSERT_EQ((*page)->height(), 108);
  EXPECT_EQ((*page)->pixel(96, 2), (Platform::Pixel{0, 0, 0, 255}));
  EXPECT_EQ((*page)->pixel(96, 100), (Platform::Pixel{255, 255, 255, 255}));

  // Outside the document nothing is drawn, and no helper is started for it.
  EXPECT_FALSE((*confined)->pageOnWhite(1, 192, 108));
  EXPECT_FALSE((*confined)->screenPicture(-1, 480, 270));
}

// The copies are counted in a temporary folder of the test's own: tests running beside it make
// copies of their own in the shared one.
TEST(ConfinedPdf, ItsPrivateCopyGoesWithIt) {
  const TestSupport::TemporaryFolder copies;
  const TestSupport::ScopedVariables temporary({{"TMPDIR", copies.path().string()}});
  const auto count = [&copies] {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(copies.path())) {
      found += entry.path().filename().string().rfind("tessary-pdf-", 0) == 0;
    }
    return found;
  };
  {
    const auto confined = ConfinedPdf::fromData(TestSupport::handWrittenPdf(100, 100, 0));
    ASSERT_TRUE(confined);
    EXPECT_EQ(count(), 1);
  }
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(ConfinedPdf::fromData("Welcome to church").error(), PdfDocument::Problem::unreadable);
}

// A page whose drawing takes 1.5 GB in poppler: the helper meets its limit and the page is
// refused, the caller's own memory untouched. Without a limit (the address and thread
// sanitizers' builds) the helper may draw it or run out of time; either way within the bounds
// here.
TEST(ConfinedPdf, APageThatCostsTooMuchIsRefusedWithinBounds) {
  const std::string pdf = TestSupport::deeplyNestedPdf();
  TestSupport::expectWithinHostileFileBounds([&] {
    const auto confined = ConfinedPdf::fromData(pdf);
    ASSERT_TRUE(confined);
    const auto screen = (*confined)->screenPicture(0, 1920, 1080);
    const auto page = (*confined)->pageOnWhite(0, 1920, 1080);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    ASSERT_FALSE(screen);
    EXPECT_EQ(screen.error().sentence, "The page cannot be drawn.");
    EXPECT_FALSE(page);
#endif
  });
}

}  // namespace
