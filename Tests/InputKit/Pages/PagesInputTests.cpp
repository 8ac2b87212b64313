/*
 * Takes page decks and single pictures through start, page turns and stop, and checks the stills
 * and healths their sink receives. The inputs work on a queue of their own, so after a page is
 * asked for, a test calls `started` again to wait until the queue has dealt with it, and only then
 * reads the sink. Pages are asked for from 0 but numbered from 1 in the drawing, so page 4 is read
 * back from its still as 5. Each test stops its inputs before the folder with their files goes.
 */
#include "InputKit/Adapters/Pages/PagesInput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "../Graphics/PictureProbes.h"
#include "../StillSink.h"
#include "InputKit/Adapters/Image/ImageInput.h"
#include "InputKit/Contract/FileSentences.h"
#include "Platform/Draw/DrawContext.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/HostileFileBounds.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::PagesConfig;
using InputKit::PagesInput;
using InputKitTesting::Pixels;
using InputKitTesting::StillSink;
using StreamBase::InputHealth;

const StreamBase::InputKey key{StreamBase::SourceID{"deck"}, 2};
// A reference: the canvas constant of another file may not be made yet when this file's are.
const StreamBase::CanvasSize& hd = StreamBase::CanvasSize::hd;

// Runs start or stop and returns once its work on the input's queue is done. Starting an input
// that is already started does nothing, so that also waits for every send queued before it.
template <class Input>
void started(Input& input, const std::shared_ptr<StillSink>& sink) {
  // The promise lives in this call, so the wait must come before the return. The callback may come
  // only once for each start, as setting the promise a second time would throw.
  std::promise<void> done;
  input.start(sink, [&] { done.set_value(); });
  done.get_future().wait();
}
template <class Input>
void stopped(Input& input) {
  // Waiting here means that a test can count the stop as finished before it starts the input again
  // or lets its files go.
  std::promise<void> done;
  input.stop([&] { done.set_value(); });
  done.get_future().wait();
}

// Reads the number back from the drawn pixels, so a test sees which page was really sent and not
// only which one the input says it is at. The number is one more than the page's index.
int pageOf(const Platform::PixelBuffer::Ref& still) {
  const Pixels pixels(*still);
  return TestSupport::pageNumberShown(pixels.data, pixels.width, pixels.height, pixels.bytesPerRow);
}

// Declared first in a test, so that the file is there for as long as the inputs that read it.
struct Deck {
  TestSupport::TemporaryFolder folder;
  Platform::Url url;

  explicit Deck(int pages) {
    TestSupport::writeNumberedDeck(folder / "deck.pdf", pages);
    url = Platform::Url::fromFilePath(folder / "deck.pdf");
  }
};

TEST(PagesInput, APageAskedForBeforeTheStartIsKeptWithinTheDeckOnceItsLengthIsKnown) {
  const Deck deck(10);
  const auto input = PagesInput::make(key, PagesConfig::pdf(deck.url), hd);
  // Before the start the length is unknown and the count is 0, so 12 is kept as asked. Once ten
  // pages are counted it becomes the last index, 9, whose drawing says 10.
  input->show(12);
  EXPECT_EQ(input->page(), 12);
  EXPECT_EQ(input->pageCount(), 0);

  const auto sink = std::make_shared<StillSink>();
  started(*input, sink);
  EXPECT_EQ(input->page(), 9);
  EXPECT_EQ(input->pageCount(), 10);
  // One still only: the neighbours drawn ahead are kept and not sent, and page 0 was not shown on
  // the way.
  ASSERT_EQ(sink->stills().size(), 1u);
  EXPECT_EQ(pageOf(sink->stills().back()), 10);
  EXPECT_EQ(sink->healths(), (std::vector{InputHealth::starting(), InputHealth::receiving()}));
  // Drawn to fit the canvas: Letter upright in 1920 × 1080.
  EXPECT_EQ(sink->stills().back()->width(), 835);
  EXPECT_EQ(sink->stills().back()->height(), 1080);

  // With the length known, a page outside the deck is moved to its nearest end at once: -3 gives 0
  // and 99 gives 9. The still follows from the queue, hence the wait before it is read.
  for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{-3, 0}, {99, 9}, {4, 4}}) {
    input->show(asked);
    EXPECT_EQ(input->page(), shown);
    started(*input, sink);
    EXPECT_EQ(pageOf(sink->stills().back()), shown + 1);
  }
  stopped(*input);
}

TEST(PagesInput, TurningAPageSendsItFromAheadThenDrawsTheNewNeighbourOnly) {
  const Deck deck(10);
  const auto input = PagesInput::make(key, PagesConfig::pdf(deck.url), hd);
  input->show(4);
  const auto sink = std::make_shared<StillSink>();
  started(*input, sink);
  EXPECT_EQ(input->pagesDrawn(), 3);  // 4, then 5 and 3 ahead

  input->show(5);
  started(*input, sink);
  EXPECT_EQ(pageOf(sink->stills().back()), 6);
  // Page 5 was already drawn ahead and 4 was just shown, so 6 is the only one missing around the
  // new page.
  EXPECT_EQ(input->pagesDrawn(), 4);  // only 6 was drawn

  // Page 3 was let go: back at 4 it is drawn again, 4 itself comes from ahead.
  input->show(4);
  started(*input, sink);
  EXPECT_EQ(pageOf(sink->stills().back()), 5);
  EXPECT_EQ(input->pagesDrawn(), 5);

  // Stopped and started again, the deck resumes at its page, drawn afresh.
  stopped(*input);
  // A new sink, so that its last still can only come from the second start.
  const auto again = std::make_shared<StillSink>();
  started(*input, again);
  EXPECT_EQ(input->page(), 4);
  EXPECT_EQ(pageOf(again->stills().back()), 5);
  // Stopping let go of all drawn pages, so 4 and its neighbours 5 and 3 are drawn once more: 5 + 3
  // = 8.
  EXPECT_EQ(input->pagesDrawn(), 8);
  stopped(*input);
}

TEST(PagesInput, AOnePageDeckDrawsNothingAhead) {
  const Deck deck(1);
  const auto input = PagesInput::make(key, PagesConfig::pdf(deck.url), hd);
  const auto sink = std::make_shared<StillSink>();
  started(*input, sink);
  // The page has no neighbour on either side, so the count stays at the one drawing that is shown.
  EXPECT_EQ(input->pagesDrawn(), 1);
  EXPECT_EQ(pageOf(sink->stills().back()), 1);
  stopped(*input);
}

// Its drawing would take 1.5 GB: the page is refused by the helper that draws it, so it sends no
// still and the input keeps receiving, within the bounds. (Without the limit, under the address
// sanitizer, the helper may draw it instead.)
TEST(PagesInput, APageThatCostsTooMuchToDrawSendsNothingWithinBounds) {
  const TestSupport::TemporaryFolder folder;
  std::ofstream(folder / "nested.pdf", std::ios::binary) << TestSupport::deeplyNestedPdf();
  const auto url = Platform::Url::fromFilePath(folder / "nested.pdf");
  // The whole life of the input runs within the bounds, from opening the file to the stop, and not
  // just the drawing.
  TestSupport::expectWithinHostileFileBounds([&] {
    const auto input = PagesInput::make(key, PagesConfig::pdf(url), hd);
    const auto sink = std::make_shared<StillSink>();
    started(*input, sink);
    // Counting the pages does not need them drawn, so the deck opens and its health is receiving
    // even though its page yields no still.
    EXPECT_EQ(input->pageCount(), 1);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(sink->stills().empty());
#endif
    EXPECT_EQ(sink->healths(), (std::vector{InputHealth::starting(), InputHealth::receiving()}));
    stopped(*input);
  });
}

TEST(PagesInput, ATurnedPageIsFittedWithItsSidesExchanged) {
  const Deck deck(4);
  const auto turned = deck.folder / "turned.pdf";
  // The tool counts pages from 1, so its page 3 is the input's page 2. The result goes to a second
  // file, and the other pages keep their upright shape.
  ASSERT_EQ(TestSupport::runTool(
                {"qpdf", "--rotate=+90:3", (deck.folder / "deck.pdf").string(), turned.string()}),
            0);
  const auto input =
      PagesInput::make(key, PagesConfig::pdf(Platform::Url::fromFilePath(turned)), hd);
  input->show(2);
  const auto sink = std::make_shared<StillSink>();
  started(*input, sink);
  EXPECT_EQ(sink->stills().back()->width(), 1398);  // 792 × 1080 / 612, rounded
  EXPECT_EQ(sink->stills().back()->height(), 1080);
  // The neighbour was not turned and is back at 835, so the fit is worked out for each page and
  // not once for the deck.
  input->show(1);
  started(*input, sink);
  EXPECT_EQ(sink->stills().back()->width(), 835);
  stopped(*input);
}

TEST(PagesInput, PdfsThatCannotBeShownFailWithTheFileSentence) {
  const Deck deck(2);
  const std::string source = (deck.folder / "deck.pdf").string();
  const auto locked = deck.folder / "locked.pdf";
  // The first password is the one needed to open the file, so it is a sound PDF that still cannot
  // be read without being asked for it.
  ASSERT_EQ(TestSupport::runTool(
                {"qpdf", "--encrypt", "sesame", "owner", "256", "--", source, locked.string()}),
            0);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    const auto file = deck.folder / name;
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return Platform::Url::fromFilePath(file);
  };
  // A locked file, an empty one, plain text under a PDF's name, a PDF cut off after its header and
  // a file that does not exist: all must end in the same sentence, with no still and no pages.
  const std::vector<Platform::Url> broken = {
      Platform::Url::fromFilePath(locked), write("empty.pdf", ""),
      write("text.pdf", "Welcome to church"), write("cut.pdf", "%PDF-1.5\n1 0 obj"),
      Platform::Url::fromFilePath(deck.folder / "gone.pdf")};
  for (const Platform::Url& url : broken) {
    const auto input = PagesInput::make(key, PagesConfig::pdf(url), hd);
    const auto sink = std::make_shared<StillSink>();
    started(*input, sink);
    EXPECT_EQ(sink->healths(),
              (std::vector{InputHealth::starting(),
                           InputHealth::failed(InputKit::FileSentences::unusable(url, "a PDF"))}))
        << url.absoluteString;
    EXPECT_TRUE(sink->stills().empty());
    EXPECT_EQ(input->pageCount(), 0);
    stopped(*input);
  }
  // The loop compares with what this function returns and would accept any wording, so the
  // sentence itself is spelled out once here.
  EXPECT_EQ(InputKit::FileSentences::unusable(Platform::Url::fromFilePath(locked), "a PDF"),
            "locked.pdf is not a PDF Tessary can show.");
}

// A picture file whose left half is clear and right half opaque blue.
Platform::Url halfClear(const std::filesystem::path& file, int width, int height) {
  // Nothing is drawn on the left half, so it keeps the clear ground of the new context. The tests
  // rely on this to tell a page laid on white from a picture that keeps its alpha.
  auto context = Platform::DrawContext::make(width, height);
  Platform::Path right;
  right.addRect({width / 2.0, 0, width / 2.0, static_cast<double>(height)});
  context->fill(right, {0, 0, 1, 1});
  EXPECT_TRUE((*context->finishImage())->writePng(file).has_value());
  return Platform::Url::fromFilePath(file);
}

TEST(PagesInput, PicturesArePagesOnWhiteWhileAPictureInputKeepsItsTransparencyAndSize) {
  const TestSupport::TemporaryFolder folder;
  const auto clear = halfClear(folder / "clear.png", 400, 300);
  const auto gone = Platform::Url::fromFilePath(folder / "gone.png");
  // The missing picture is in the middle, so that the deck must get past it to reach the last
  // page.
  const auto input = PagesInput::make(key, PagesConfig::pictures({clear, gone, clear}), hd);
  const auto sink = std::make_shared<StillSink>();
  started(*input, sink);
  const auto page = sink->stills().back();
  EXPECT_EQ(page->width(), 1440);  // 400 × 300 fitted to 1080 lines
  EXPECT_EQ(page->height(), 1080);
  const Pixels onWhite(*page);
  // A clear point of the file, now opaque white. The enlarged page's blue half begins at 720, so
  // (1430, 10) lies well inside it.
  EXPECT_EQ(onWhite.at(10, 10), (Platform::Pixel{255, 255, 255, 255}));
  EXPECT_EQ(onWhite.at(1430, 10).alpha, 255);
  EXPECT_GT(onWhite.at(1430, 10).blue, 250);

  // A page whose picture cannot be read sends nothing; the deck goes on.
  input->show(1);
  started(*input, sink);
  EXPECT_EQ(sink->stills().size(), 1u);
  input->show(2);
  started(*input, sink);
  // The same file as page 0, yet a still of its own: the count goes from 1 to 2, and the
  // unreadable page between them left the health at receiving.
  EXPECT_EQ(sink->stills().size(), 2u);
  EXPECT_EQ(sink->healths().back(), InputHealth::receiving());
  stopped(*input);

  // The same file through the other input, which is given no canvas to fit: the size stays 400 ×
  // 300 and the left half stays clear.
  const auto picture = InputKit::ImageInput::make(key, clear);
  const auto pictureSink = std::make_shared<StillSink>();
  started(*picture, pictureSink);
  ASSERT_EQ(pictureSink->stills().size(), 1u);
  const auto still = pictureSink->stills().back();
  EXPECT_EQ(still->width(), 400);
  EXPECT_EQ(still->height(), 300);
  EXPECT_EQ(Pixels(*still).at(10, 10).alpha, 0);
  EXPECT_EQ(pictureSink->healths(),
            (std::vector{InputHealth::starting(), InputHealth::receiving()}));
  // Started again while started: nothing more.
  started(*picture, pictureSink);
  EXPECT_EQ(pictureSink->stills().size(), 1u);
  stopped(*picture);
}

TEST(PagesInput, PagesWithoutPicturesAndPicturesThatCannotBeReadFailWithTheirSentences) {
  const TestSupport::TemporaryFolder folder;
  // With no picture there is no file to name, so this failure has a sentence of its own.
  const auto empty = PagesInput::make(key, PagesConfig::pictures({}), hd);
  const auto sink = std::make_shared<StillSink>();
  started(*empty, sink);
  EXPECT_EQ(sink->healths().back(), InputHealth::failed("These pages have no pictures."));
  stopped(*empty);

  FILE* out = std::fopen((folder / "notes.png").c_str(), "wb");
  std::fputs("Bring a friend", out);
  std::fclose(out);
  // Text under a picture's name, a missing file and a web address, which is not a file at all,
  // share one sentence made from the address.
  for (const Platform::Url& url : {Platform::Url::fromFilePath(folder / "notes.png"),
                                   Platform::Url::fromFilePath(folder / "gone.png"),
                                   Platform::Url("https://example.com/a.png")}) {
    const auto picture = InputKit::ImageInput::make(key, url);
    const auto pictureSink = std::make_shared<StillSink>();
    started(*picture, pictureSink);
    EXPECT_EQ(pictureSink->healths().back(),
              InputHealth::failed(InputKit::FileSentences::unusable(url, "a picture")));
    EXPECT_TRUE(pictureSink->stills().empty());
    stopped(*picture);
  }
}

}  // namespace
