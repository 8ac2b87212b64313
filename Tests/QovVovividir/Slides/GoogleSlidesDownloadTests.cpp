// Downloading a shared presentation's PDF over real libcurl from a loopback HTTPS server that
// stands in for the document host: every answer that is not a deck ends in its sentence, and
// an earlier copy at the target survives every failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Files/PosixFileSystem.h"
#include "QovVovividir/Slides/GoogleSlides.h"
#include "SlideFiles.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/TemporaryFolder.h"
#include "Support/UnansweredPort.h"
#include "Support/Web/LocalWebServer.h"

namespace QovVovividir {
namespace {

using Server = TestSupport::LocalWebServer;

const std::string presentation = "1x2Y3z_-AbCdEfGhIjKlMnOpQrStUvWxYz";
const std::string link = "https://docs.google.com/presentation/d/" + presentation + "/edit";
const std::string exportPath = "/presentation/d/" + presentation + "/export/pdf";

std::string numberedDeck(const TestSupport::TemporaryFolder& folder, int pages) {
  const std::filesystem::path file = folder / ("deck-" + std::to_string(pages) + ".pdf");
  TestSupport::writeNumberedDeck(file, pages);
  return SlideFiles::bytesOf(file);
}

// The deck locked with a password for opening it, by qpdf.
std::string lockedDeck(const TestSupport::TemporaryFolder& folder) {
  TestSupport::writeNumberedDeck(folder / "open.pdf", 1);
  const std::filesystem::path locked = folder / "locked.pdf";
  const int status = TestSupport::runTool({"qpdf", "--encrypt", "reader", "owner", "256", "--",
                                           (folder / "open.pdf").string(), locked.string()});
  EXPECT_EQ(status, 0) << "qpdf";
  return SlideFiles::bytesOf(locked);
}

// A well-formed PDF whose page tree is empty.
std::string pagelessPdf() {
  return "%PDF-1.4\n"
         "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
         "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
         "trailer\n<< /Root 1 0 R /Size 3 >>\n%%EOF\n";
}

struct Fixture {
  TestSupport::TemporaryFolder folder;
  TestSupport::TestCertificates certificates{folder.path()};
  Server plain;
  Server secure{certificates.localhost()};
  GoogleSlides slides;

  Fixture() {
    slides.fetch = GoogleSlides::freshSessionFetch(certificates.authority(), 1.0);
    slides.exportOrigin = secure.url("");
  }
};

TEST(GoogleSlidesDownload, OnlyAWholeOpenDeckIsStoredAndEveryOtherAnswerHasItsSentence) {
  Fixture fixture;
  const std::string deck = numberedDeck(fixture.folder, 3);
  const std::string earlier = numberedDeck(fixture.folder, 1);
  const std::string notALink(GoogleSlides::notALink);
  const std::string unreachable(GoogleSlides::unreachable);
  const std::string notSent(GoogleSlides::notSent);
  fixture.plain.answer(exportPath, {200, deck, "application/pdf", {}});

  struct Case {
    std::string name;
    Server::Answer answer;  // what the export path answers
    std::string expected;
    std::string text = link;
    bool held = false;
    bool endless = false;
  };
  const std::vector<Case> cases = {
      {"refused", {403, "Forbidden", "text/plain", {}}, notSent},
      {"missing", {404, "Not Found", "text/plain", {}}, notSent},
      {"a sign-in page",
       {200, "<!DOCTYPE html><html><body>Sign in</body></html>", "text/html", {}},
       notSent},
      {"PDF-like garbage", {200, "%PDF-1.7\n" + std::string(4000, 'x'), "application/pdf", {}},
       notSent},
      {"a locked deck", {200, lockedDeck(fixture.folder), "application/pdf", {}}, notSent},
      {"a deck without pages", {200, pagelessPdf(), "application/pdf", {}}, notSent},
      {"a deck that does not start as one", {200, " " + deck, "application/pdf", {}}, notSent},
      {"a redirect to plain http",
       {302, "", "text/plain", {{"Location", fixture.plain.url(exportPath)}}},
       unreachable},
      {"a held answer", {}, unreachable, link, true},
      {"an endless body", {}, notSent, link, false, true},
      {"not a link", {200, deck, "application/pdf", {}}, notALink, "https://example.org/deck"},
      {"a whole deck", {200, deck, "application/pdf", {}}, "done"},
  };
  fixture.slides.largestBody = 4 << 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path target = fixture.folder / c.name / "Sermon.pdf";
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << earlier;
    Server server(fixture.certificates.localhost());
    if (c.held) {
      server.hold(exportPath);
    } else if (c.endless) {
      server.endless(exportPath);
    } else {
      server.answer(exportPath, c.answer);
    }
    fixture.slides.exportOrigin = server.url("");

    EXPECT_EQ(SlideFiles::messageOf(fixture.slides.download(c.text, target)), c.expected);
    EXPECT_EQ(SlideFiles::bytesOf(target), c.expected == "done" ? deck : earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()), {}), 1)
        << "nothing of the answer is left beside the target";
  }
  EXPECT_EQ(fixture.plain.requestCount(exportPath), 0) << "no byte went over plain http";
}

TEST(GoogleSlidesDownload, AServiceThatCannotBeReachedKeepsTheCopyOnThisComputer) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::TestCertificates certificates(folder.path());
  const TestSupport::UnansweredPort closed;
  GoogleSlides slides;
  slides.fetch = GoogleSlides::freshSessionFetch(certificates.authority(), 1.0);
  slides.exportOrigin = "https://127.0.0.1:" + std::to_string(closed.port());
  std::ofstream(folder / "kept.pdf") << "kept";
  EXPECT_EQ(SlideFiles::messageOf(slides.download(link, folder / "kept.pdf")), GoogleSlides::unreachable);
  EXPECT_EQ(SlideFiles::bytesOf(folder / "kept.pdf"), "kept");

  // A server whose certificate this computer does not trust is not the service.
  Server untrusted(certificates.selfSigned());
  untrusted.answer(exportPath, {200, numberedDeck(folder, 1), "application/pdf", {}});
  slides.exportOrigin = untrusted.url("");
  EXPECT_EQ(SlideFiles::messageOf(slides.download(link, folder / "kept.pdf")), GoogleSlides::unreachable);
  EXPECT_EQ(untrusted.requestCount(exportPath), 0);
}

TEST(GoogleSlidesDownload, MakesTheTargetFolderOrPassesOnTheFileSystemsFailure) {
  Fixture fixture;
  const std::string deck = numberedDeck(fixture.folder, 2);
  fixture.secure.answer(exportPath, {200, deck, "application/pdf", {}});

  const std::filesystem::path deep = fixture.folder / "Application Support" / "Tessary" / "Pages";
  ASSERT_TRUE(fixture.slides.download("  " + link + "\n", deep / "Sunday.pdf"));
  EXPECT_EQ(SlideFiles::bytesOf(deep / "Sunday.pdf"), deck);
  EXPECT_EQ(fixture.secure.requests(exportPath).front().method, "GET");

  // A file stands where the folder would be made.
  std::ofstream(fixture.folder / "blocker") << "a file";
  const GoogleSlides::Outcome blocked =
      fixture.slides.download(link, fixture.folder / "blocker" / "Pages" / "Sunday.pdf");
  ASSERT_FALSE(blocked);
  ASSERT_TRUE(std::holds_alternative<Platform::Failure>(blocked.error()));
  EXPECT_TRUE(std::get<Platform::Failure>(blocked.error()).code);
  EXPECT_EQ(SlideFiles::bytesOf(fixture.folder / "blocker"), "a file");
}

TEST(GoogleSlidesDownload, TheBodyIsBoundedByTheLargestDocumentUnlessToldOtherwise) {
  EXPECT_EQ(GoogleSlides().largestBody, Platform::PdfDocument::largestFile);
  EXPECT_EQ(GoogleSlides().exportOrigin, "https://docs.google.com");
}

}  // namespace
}  // namespace QovVovividir
