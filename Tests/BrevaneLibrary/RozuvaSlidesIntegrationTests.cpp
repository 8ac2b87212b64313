/*
 * Checks that downloadSlides fetches a deck as a PDF, draws it into numbered pictures and swaps
 * these in for the deck's old folder, with a version mark beside them. The Slides fixture starts
 * with a folder left from version 6, so each test can tell a replaced folder from one that was
 * kept. Answers describe the PDF by address, size, digest and page count, and the failure cases
 * falsify one of these or the document itself. After a failure the old picture, the old mark and
 * the absence of staging are checked together.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BrevaneLibrary/RozuvaPictures.h"
#include "LibraryFixture.h"
#include "Platform/Draw/ImageFile.h"
#include "Platform/Files/ReadFile.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/FaultyFileSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace LibraryTests;
using BrevaneLibrary::Deck;
using BrevaneLibrary::Problem;

const std::string fullScreen = LibraryServer::libraryPath("slides/full-screen");

// Sets only the id, which names the folder and the request, and the version, which is compared
// with the mark.
Deck deck(std::string id, std::int64_t version) {
  Deck made;
  made.id = std::move(id);
  made.version = version;
  return made;
}

// toupper is undefined for negative values other than EOF, and a plain char can be negative, hence
// the cast to unsigned char.
std::string upper(std::string text) {
  for (char& letter : text)
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return text;
}

struct Slides : LibraryServer {
  fs::path library = folder / "Library";
  fs::path root = library / "c1";
  fs::path deckFolder = root / "items" / "full-d7";
  std::string pdf;

  // Makes a PDF with a 16:9 and a 4:3 page, and an old folder whose only picture is number 3. A
  // new deck of two pages never writes that number, so slide-003.png disappears only if the folder
  // is replaced as a whole.
  Slides() {
    TestSupport::writeBandedDeck(folder / "deck.pdf", {{1920, 1080}, {1440, 1080}});
    pdf = *Platform::readWholeFile(folder / "deck.pdf");
    fs::create_directories(deckFolder);
    std::ofstream(deckFolder / "slide-003.png") << "old";
    std::ofstream(deckFolder / ".version") << "6";
  }

  // Makes a new object on each call, so a test can pass a faulty file system while the others use
  // the real one.
  BrevaneLibrary::RozuvaPictures pictures(
      Platform::FileSystem& files = Platform::PosixFileSystem::shared()) {
    return {"c1", api, library, files};
  }

  // The members text goes in just before the closing brace and must start with its own comma; an
  // empty text leaves the page count out. The digest is sent in capitals, so a successful download
  // also shows that its case doesn't matter.
  void answerWith(const std::string& bytes, const std::string& members) {
    const ServedFile file = serve(*this, "deck.pdf", bytes);
    server.answer(fullScreen, reply(200, "{\"url\":\"" + file.url + "\",\"bytes\":" +
                                             std::to_string(file.bytes) + ",\"sha256\":\"" +
                                             upper(file.sha256) + "\"" + members + "}"));
  }

  // A staging folder left behind counts as a failure too, even when the old files are untouched.
  bool keptTheOldSlides() {
    return Platform::readWholeFile(deckFolder / "slide-003.png") == "old" &&
           Platform::readWholeFile(deckFolder / ".version") == "6" && !holdsStaging(root);
  }
};

TEST(RozuvaSlides, ADeckIsDrawnPageByPageInPlaceOfItsOldFolder) {
  Slides slides;
  slides.answerWith(slides.pdf, ",\"pages\":2");
  const auto pictures = slides.pictures();
  const Deck seven = deck("d7", 7);
  // The fixture's mark says 6, so version 7 isn't current although the folder exists and has a
  // picture.
  EXPECT_FALSE(pictures.hasCurrentSlides(seven));
  ASSERT_TRUE(pictures.downloadSlides(seven, {}));
  EXPECT_EQ(pictures.slides(seven), (std::vector<fs::path>{slides.deckFolder / "slide-001.png",
                                                           slides.deckFolder / "slide-002.png"}));
  EXPECT_TRUE(pictures.hasCurrentSlides(seven));
  // The same folder is current for version 7 and out of date for version 8.
  EXPECT_FALSE(pictures.hasCurrentSlides(deck("d7", 8)));
  EXPECT_FALSE(fs::exists(slides.deckFolder / "slide-003.png"));
  EXPECT_FALSE(holdsStaging(slides.root));
  const auto request = slides.server.requests(fullScreen).at(0);
  EXPECT_EQ(queryOf(request), (std::map<std::string, std::string>{
                                  {"church_id", "c1"}, {"presentation_id", "d7"}}));
  // The 4:3 page lies between black bars.
  const auto second = Platform::readImageFile(slides.deckFolder / "slide-002.png", 1920);
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)->width(), 1920);
  // A page of 1440 by 1080 in a picture 1920 wide leaves (1920 - 1440) / 2 = 240 pixels on each
  // side. Column 100 is therefore in the left bar and column 960 in the middle of the page.
  EXPECT_LT((*second)->pixel(100, 540).red, 30);
  EXPECT_GT((*second)->pixel(960, 540).red, 220);
}

TEST(RozuvaSlides, AMarkIsCurrentOnlyWhenItIsTheVersionExactly) {
  Slides slides;
  const auto pictures = slides.pictures();
  EXPECT_FALSE(pictures.hasCurrentSlides(deck("d7", 7)));
  // The trailing newline alone makes the mark invalid: it is compared as text, not read as a
  // number. The temporary stream is closed at the end of the statement, so the next line sees the
  // finished file.
  std::ofstream(slides.deckFolder / ".version", std::ios::trunc) << "7\n";
  EXPECT_FALSE(pictures.hasCurrentSlides(deck("d7", 7)));
  std::ofstream(slides.deckFolder / ".version", std::ios::trunc) << "7";
  EXPECT_TRUE(pictures.hasCurrentSlides(deck("d7", 7)));
  // A deck that has no folder gives an empty list, not an error.
  EXPECT_TRUE(pictures.slides(deck("other", 1)).empty());
}

TEST(RozuvaSlides, AFailedDownloadKeepsThePreviousPictures) {
  const Problem unopened{Problem::Kind::retry, "The slides couldn't be opened. Try again."};
  const Problem unfinished{Problem::Kind::retry, "The download didn't finish. Try again."};
  struct Case {
    const char* what;
    std::function<void(Slides&)> serve;
    Problem problem;
  };
  // Three outcomes are kept apart: an answer without a page count is unreadable, a PDF that
  // doesn't match its page count can't be opened, and bytes that don't match the size or digest
  // are an unfinished download.
  const std::vector<Case> cases = {
      {"not made yet",
       [](Slides& s) {
         // This error code has its own sentence for the user, and the code stays in the problem.
         s.server.answer(fullScreen,
                         reply(409, R"({"error":{"code":"not_generated","message":"No."}})"));
       },
       Problem(Problem::Kind::refused,
               "The full-screen slides haven't been made yet. In Quillory, download the PDF "
               "once, then check again.",
               "not_generated")},
      {"a page more than the PDF", [](Slides& s) { s.answerWith(s.pdf, ",\"pages\":3"); },
       unopened},
      {"a page less", [](Slides& s) { s.answerWith(s.pdf, ",\"pages\":1"); }, unopened},
      {"no pages", [](Slides& s) { s.answerWith(s.pdf, ",\"pages\":0"); }, unopened},
      {"not a PDF", [](Slides& s) { s.answerWith("hello", ",\"pages\":1"); }, unopened},
      {"a page without area",
       [](Slides& s) {
         s.answerWith(TestSupport::handWrittenPdf(1920, 1080, 0, "0 0 1920 0"), ",\"pages\":1");
       },
       unopened},
      {"no page count", [](Slides& s) { s.answerWith(s.pdf, ""); }, Problem::unreadable},
      {"another digest",
       [](Slides& s) {
         // Written out here because answerWith always sends the true digest. Address, size and
         // page count are right, so only the digest can cause the failure.
         const ServedFile file = serve(s, "deck.pdf", s.pdf);
         s.server.answer(fullScreen, reply(200, "{\"url\":\"" + file.url + "\",\"bytes\":" +
                                                    std::to_string(file.bytes) + ",\"sha256\":\"" +
                                                    std::string(64, '0') + "\",\"pages\":2}"));
       },
       unfinished},
      {"another size",
       [](Slides& s) {
         // Announces one byte more than is served, with the right digest, so that the size is
         // tested by itself.
         const ServedFile file = serve(s, "deck.pdf", s.pdf);
         s.server.answer(fullScreen,
                         reply(200, "{\"url\":\"" + file.url +
                                        "\",\"bytes\":" + std::to_string(file.bytes + 1) +
                                        ",\"sha256\":\"" + file.sha256 + "\",\"pages\":2}"));
       },
       unfinished},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Slides slides;
    each.serve(slides);
    const auto downloaded = slides.pictures().downloadSlides(deck("d7", 7), {});
    ASSERT_FALSE(downloaded);
    ASSERT_NE(BrevaneWeb::problemIn(downloaded.error()), nullptr);
    EXPECT_EQ(*BrevaneWeb::problemIn(downloaded.error()), each.problem);
    EXPECT_TRUE(slides.keptTheOldSlides());
  }
}

TEST(RozuvaSlides, AFileSystemFailureIsPassedOnAndTheOldFolderStays) {
  // The steps fail at different stages: making folders, writing files, and the final exchange,
  // when the new pictures are already complete.
  for (const auto step : {TestSupport::FileStep::exchange, TestSupport::FileStep::write,
                          TestSupport::FileStep::createFolders}) {
    SCOPED_TRACE(static_cast<int>(step));
    Slides slides;
    slides.answerWith(slides.pdf, ",\"pages\":2");
    TestSupport::FaultyFileSystem files(step);
    const auto downloaded = slides.pictures(files).downloadSlides(deck("d7", 7), {});
    ASSERT_FALSE(downloaded);
    EXPECT_TRUE(std::holds_alternative<Platform::Failure>(downloaded.error()));
    EXPECT_TRUE(slides.keptTheOldSlides());
  }
}

}  // namespace
