/*
 * Checks drawSlides directly, without a server: PDF bytes and a promised page count go in,
 * numbered PNG files or an error come out. The target folder is made by the test before each call.
 * Errors fall into two groups, SlideError::unreadable for a document that can't be used and the
 * file system's own code for a failed write.
 */
#include "BrevaneLibrary/SlideDrawing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/ReadFile.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/FaultyFileSystem.h"
#include "Support/HostileFileBounds.h"
#include "Support/PassThroughFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using BrevaneLibrary::SlideError;
using TestSupport::FileStep;

// A set, so that comparisons don't depend on the order of the entries.
std::set<std::string> names(const fs::path& folder) {
  const std::vector<std::string> found = TestSupport::entryNames(folder);
  return {found.begin(), found.end()};
}

std::string deck(const TestSupport::TemporaryFolder& folder, int pages) {
  // The parentheses matter: they make a vector of as many equal pages as asked for, each 1920 by
  // 1080.
  TestSupport::writeBandedDeck(folder / "deck.pdf",
                               std::vector<std::pair<double, double>>(pages, {1920, 1080}));
  return *Platform::readWholeFile(folder / "deck.pdf");
}

TEST(DrawSlides, EveryPageBecomesANumberedPicture) {
  TestSupport::TemporaryFolder folder;
  const std::string pdf = deck(folder, 3);
  fs::create_directory(folder / "slides");
  ASSERT_TRUE(
      BrevaneLibrary::drawSlides(pdf, 3, folder / "slides", Platform::PosixFileSystem::shared()));
  EXPECT_EQ(names(folder / "slides"),
            (std::set<std::string>{"slide-001.png", "slide-002.png", "slide-003.png"}));
  EXPECT_TRUE(Platform::readWholeFile(folder / "slides" / "slide-002.png")->starts_with("\x89PNG"));
}

TEST(DrawSlides, ADocumentThatIsNotThePromisedDeckIsRefused) {
  TestSupport::TemporaryFolder folder;
  const std::string pdf = deck(folder, 2);
  // The deck has two pages, so promises of 1 and 3 miss by one on either side, while 0 and -1
  // can't match any deck. The rest are bytes that aren't a PDF, no bytes, and a page whose box has
  // no width.
  const std::vector<std::pair<std::string, int>> cases = {
      {pdf, 1},
      {pdf, 3},
      {pdf, 0},
      {pdf, -1},
      {"not a PDF", 1},
      {"", 1},
      {TestSupport::handWrittenPdf(1920, 1080, 0, "0 0 0 1080"), 1},
  };
  for (const auto& [bytes, pages] : cases) {
    // Names only the promised count, which several cases share; a failure with 1 needs a look at
    // the bytes as well.
    SCOPED_TRACE(pages);
    // Each round gets an empty folder of its own and removes it with whatever a failed drawing
    // left there, since drawSlides isn't required here to clean up.
    fs::create_directory(folder / "slides");
    const auto drawn = BrevaneLibrary::drawSlides(bytes, pages, folder / "slides",
                                                  Platform::PosixFileSystem::shared());
    ASSERT_FALSE(drawn);
    EXPECT_EQ(drawn.error().code, SlideError::unreadable);
    fs::remove_all(folder / "slides");
  }
}

// A deck whose page would take 1.5 GB to draw is refused, the drawing process's own memory
// untouched. (Without the limit, under the address sanitizer, the page may be drawn instead.)
TEST(DrawSlides, APageThatCostsTooMuchToDrawIsRefusedWithinBounds) {
  TestSupport::TemporaryFolder folder;
  const std::string pdf = TestSupport::deeplyNestedPdf();
  fs::create_directory(folder / "slides");
  // The checks run inside the lambda, so a failing ASSERT leaves only the lambda, and the bounds
  // are still examined afterwards.
  TestSupport::expectWithinHostileFileBounds([&] {
    const auto drawn = BrevaneLibrary::drawSlides(pdf, 1, folder / "slides",
                                                  Platform::PosixFileSystem::shared());
#if !defined(__SANITIZE_ADDRESS__)
    ASSERT_FALSE(drawn);
    EXPECT_EQ(drawn.error().code, SlideError::unreadable);
    EXPECT_EQ(drawn.error().sentence, "The slides could not be drawn.");
#endif
  });
}

TEST(DrawSlides, AFailedWriteIsTheFileSystemsError) {
  TestSupport::TemporaryFolder folder;
  const std::string pdf = deck(folder, 2);
  fs::create_directory(folder / "slides");
  // Only the write of the second picture fails, so the error comes up in the middle of a deck
  // whose first page is fine.
  TestSupport::FaultyFileSystem files(FileStep::write, "slide-002.png");
  const auto drawn = BrevaneLibrary::drawSlides(pdf, 2, folder / "slides", files);
  ASSERT_FALSE(drawn);
  // The cause of the failed write must come through unchanged and not be turned into
  // SlideError::unreadable, which would blame the document.
  EXPECT_EQ(drawn.error().code, std::errc::no_space_on_device);
}

}  // namespace
