/*
 * Opens PDF bytes as a PdfDocument and checks page counts, sizes, drawing and the two ways of
 * being refused. The tests write a numbered deck into a temporary folder, some pass it through the
 * qpdf tool, and then read the file back into memory. Drawn pages are recognised by the number
 * read from their pixels, so a page drawn in another's place is noticed.
 */
#include "Platform/Pdf/PdfDocument.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Draw/DrawContext.h"
#include "Platform/Files/ReadFile.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::PdfDocument;

// A refused document is recorded as a failure and comes back as null, so callers assert on the
// pointer before they use it.
std::unique_ptr<PdfDocument> open(const std::filesystem::path& file) {
  auto document = PdfDocument::fromData(*Platform::readWholeFile(file));
  EXPECT_TRUE(document.has_value()) << file;
  return document ? std::move(*document) : nullptr;
}

// The scale comes from the width alone, so the height should be in the page's own proportion: 306
// × 396 for a page of 612 × 792 gives scale 0.5. The index must be a valid one, since the page
// size is used unchecked.
int pageShown(const PdfDocument& document, int index, int width, int height) {
  auto context = Platform::DrawContext::make(width, height);
  document.drawPage(index, width / document.pageSize(index)->width, *context);
  const auto picture = *context->finishImage();
  return TestSupport::pageNumberShown(picture->data(), picture->width(), picture->height(),
                                      picture->bytesPerRow());
}

TEST(PdfDocument, PagesAreCountedMeasuredAndDrawn) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 10);
  const auto deck = open(folder / "deck.pdf");
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->pageCount(), 10);
  EXPECT_DOUBLE_EQ(deck->pageSize(0)->width, 612);
  EXPECT_DOUBLE_EQ(deck->pageSize(9)->height, 792);
  // Indices run from 0 to 9 for ten pages; one past either end gives no size.
  EXPECT_FALSE(deck->pageSize(10).has_value());
  EXPECT_FALSE(deck->pageSize(-1).has_value());
  // Indices count from 0 and the numbers printed on the pages from 1.
  for (const int index : {0, 1, 6, 9}) EXPECT_EQ(pageShown(*deck, index, 612, 792), index + 1);
}

TEST(PdfDocument, ARotatedPageHasItsSidesExchanged) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 4);
  // qpdf counts pages from 1, so its page 3 is index 2 below. Index 1 keeps its upright size,
  // which shows that the rotation is taken page by page.
  ASSERT_EQ(TestSupport::runTool({"qpdf", "--rotate=+90:3", (folder / "deck.pdf").string(),
                                  (folder / "turned.pdf").string()}),
            0);
  const auto turned = open(folder / "turned.pdf");
  ASSERT_NE(turned, nullptr);
  EXPECT_DOUBLE_EQ(turned->pageSize(2)->width, 792);
  EXPECT_DOUBLE_EQ(turned->pageSize(2)->height, 612);
  EXPECT_DOUBLE_EQ(turned->pageSize(1)->width, 612);
  // Drawn turned: the black bar of the page's top runs down the right side of the picture.
  auto context = Platform::DrawContext::make(792, 612);
  turned->drawPage(2, 1, *context);
  const auto picture = *context->finishImage();
  // Column 770 is 22 pixels from the right edge and must be dark. Row 20 is near the top, where
  // the bar would lie if the rotation were left out, and must be light.
  EXPECT_LT(picture->pixel(770, 300).blue, 40);
  EXPECT_GT(picture->pixel(300, 20).blue, 200);
}

TEST(PdfDocument, ALockedDocumentIsRefusedAndOneWithAnOwnerPasswordOnlyOpens) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 2);
  const std::string deck = (folder / "deck.pdf").string();
  // The arguments after --encrypt are the user password, the owner password and the key length in
  // bits. A document with a user password cannot be read without it, and fromData is given none.
  ASSERT_EQ(TestSupport::runTool({"qpdf", "--encrypt", "sesame", "owner", "256", "--", deck,
                                  (folder / "locked.pdf").string()}),
            0);
  ASSERT_EQ(TestSupport::runTool({"qpdf", "--encrypt", "", "owner", "256", "--", deck,
                                  (folder / "owned.pdf").string()}),
            0);
  const auto locked = PdfDocument::fromData(*Platform::readWholeFile(folder / "locked.pdf"));
  ASSERT_FALSE(locked.has_value());
  EXPECT_EQ(locked.error(), PdfDocument::Problem::encrypted);
  const auto owned = open(folder / "owned.pdf");
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->pageCount(), 2);
  // Half size in both directions: 306 of 612 and 396 of 792.
  EXPECT_EQ(pageShown(*owned, 1, 306, 396), 2);
}

TEST(PdfDocument, BytesThatAreNoPdfAreUnreadable) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 3);
  const std::string whole = *Platform::readWholeFile(folder / "deck.pdf");
  // The deck cut to a third keeps its beginning but loses the cross-reference data at its end,
  // which a PDF reader may try to rebuild. Either outcome is therefore accepted in the loop.
  for (const std::string& bytes :
       {std::string(), std::string("Welcome to church"), std::string("%PDF-1.5\n"),
        whole.substr(0, whole.size() / 3), std::string(4096, '\0')}) {
    const auto document = PdfDocument::fromData(bytes);
    // A damaged file that poppler still reads in part must at least answer sensibly.
    if (document) {
      EXPECT_GE((*document)->pageCount(), 0);
      continue;
    }
    EXPECT_EQ(document.error(), PdfDocument::Problem::unreadable) << bytes.size();
  }
  // These two inputs must be refused outright; the loop above would also let them open.
  EXPECT_FALSE(PdfDocument::fromData("").has_value());
  EXPECT_FALSE(PdfDocument::fromData("Welcome to church").has_value());
}

}  // namespace
