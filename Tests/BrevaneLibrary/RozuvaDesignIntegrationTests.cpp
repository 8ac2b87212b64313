/*
 * Checks how downloadDesign collects the pages of a design that the server may still be drawing.
 * The Design fixture answers each page request with an address, with a null address while the page
 * isn't ready, or with 404 past the last page, and it counts the requests by page. The download
 * asks for one page after another, repeats a page that isn't ready, and replaces the target folder
 * only when it has all pages. The tests cover the normal end, the limits on asks and pages,
 * failures and cancelling, and look for leftover staging folders.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BrevaneLibrary/RozuvaPictures.h"
#include "LibraryFixture.h"
#include "Platform/Files/ReadFile.h"
#include "Support/PassThroughFileSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace LibraryTests;
using namespace std::chrono_literals;
using BrevaneLibrary::Problem;

const std::string designPage = "/api/mobile/v1/files/design-page";
// Past the last page this answer ends a download normally; for the first page it is an error.
const std::string notFound = R"({"error":{"code":"not_found","message":"Gone."}})";

// The eight bytes that open a PNG, then a text that differs by page. The download accepts this, so
// it looks at the start of a page and doesn't decode it; the index in the text shows which page
// ended up in which file.
std::string pagePicture(int index) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + "page " + std::to_string(index);
}

// A design whose pages the server draws: page i is ready from its `ready[i]`th ask on (1 for
// at once, 0 for never); pages from `pages` on are not found.
struct Design : LibraryServer {
  fs::path library = folder / "Library";
  fs::path target = library / "c1" / "design-x";
  BrevaneLibrary::RozuvaPictures pictures{"c1", api, library};
  // Guards the counting in the request handler.
  std::mutex asked;
  // Requests by page index, counted from 0, including those answered with 404 or a null address.
  std::map<int, int> asks;

  // The handler outlives this constructor, so it copies pages and ready. It also keeps this, which
  // ties it to the address of the fixture.
  Design(int pages, std::map<int, int> ready = {}) {
    for (int index = 0; index < pages; ++index)
      serve(*this, "page-" + std::to_string(index), pagePicture(index));
    server.on(designPage, [this, pages, ready](const Server::Request& request) {
      const auto query = queryOf(request);
      const int index = std::stoi(query.at("page_index"));
      // Called on the spot, so the lock covers only the increment and is released before an answer
      // is built. The result is the number of this request, starting at 1.
      const int ask = [&] {
        std::lock_guard hold(asked);
        return ++asks[index];
      }();
      if (index >= pages) return reply(404, notFound);
      const auto when = ready.find(index);
      // With ready {{1, 3}}, page 1 gets a null address on asks 1 and 2 and its real address on
      // ask 3. Pages not in the map are ready on ask 1.
      const int readyAt = when == ready.end() ? 1 : when->second;
      if (readyAt == 0 || ask < readyAt) return reply(200, R"({"url":null})");
      return reply(200, "{\"url\":\"" + server.url("/files/page-" + std::to_string(index)) + "\"}");
    });
  }

  // Stands in for an earlier download. File names count from 1 while page indexes count from 0,
  // and the fixed "page-00" gives three digits only for counts up to 9.
  void keepOldPages(int count) {
    fs::create_directories(target);
    for (int page = 1; page <= count; ++page) {
      std::ofstream(target / ("page-00" + std::to_string(page) + ".png")) << "old";
    }
  }

  std::vector<std::string> pages() { return TestSupport::entryNames(target); }
};

TEST(RozuvaDesign, PagesAreAskedForInTurnUntilOneIsNotFound) {
  Design design(3, {{1, 3}});
  // Five old pages against three new ones: page-004 and page-005 must go, which overwriting file
  // by file would not achieve.
  design.keepOldPages(5);
  // The 1ms is the wait before a page is asked for again, kept short so that repeated asks don't
  // slow the test.
  ASSERT_TRUE(design.pictures.downloadDesign("designs/x", design.target, 1ms, {}));
  EXPECT_EQ(design.pages(),
            (std::vector<std::string>{"page-001.png", "page-002.png", "page-003.png"}));
  EXPECT_EQ(Platform::readWholeFile(design.target / "page-002.png"), pagePicture(1));
  // Index 1 took three asks, the others one. Index 3 is the 404 that tells the download there are
  // three pages.
  EXPECT_EQ(design.asks, (std::map<int, int>{{0, 1}, {1, 3}, {2, 1}, {3, 1}}));
  EXPECT_EQ(queryOf(design.server.requests(designPage).at(0)),
            (std::map<std::string, std::string>{{"church_id", "c1"},
                                                {"design_id", "designs/x"},
                                                {"page_index", "0"},
                                                {"purpose", "download"}}));
  EXPECT_FALSE(holdsStaging(design.library / "c1"));
}

TEST(RozuvaDesign, APageNeverDrawnFailsAfterThirtyAsksAndKeepsTheOldPages) {
  // Page 0 is ready and page 1 never is, so the download fails with one page already obtained.
  // That page must not reach the target.
  Design design(3, {{1, 0}});
  design.keepOldPages(2);
  const auto downloaded = design.pictures.downloadDesign("x", design.target, 1ms, {});
  ASSERT_FALSE(downloaded);
  EXPECT_EQ(
      *BrevaneWeb::problemIn(downloaded.error()),
      Problem(Problem::Kind::retry, "The design is still being drawn. Try again in a minute."));
  // The limit applies to asks for the same page, 30 here, all on index 1.
  EXPECT_EQ(design.asks[1], 30);
  EXPECT_EQ(design.pages(), (std::vector<std::string>{"page-001.png", "page-002.png"}));
  EXPECT_EQ(Platform::readWholeFile(design.target / "page-001.png"), "old");
  EXPECT_FALSE(holdsStaging(design.library / "c1"));
}

TEST(RozuvaDesign, AtMostSixtyPagesAreStored) {
  Design design(70);
  ASSERT_TRUE(design.pictures.downloadDesign("x", design.target, 1ms, {}));
  EXPECT_EQ(design.pages().size(), 60u);
  EXPECT_EQ(design.pages().back(), "page-060.png");
  // Indexes 0 to 59 fill page-001 to page-060. The download stops there without asking for index
  // 60, although the server has ten more pages.
  EXPECT_FALSE(design.asks.contains(60));
}

TEST(RozuvaDesign, FailuresLeaveTheTargetAsItWas) {
  const Problem unfinished{Problem::Kind::retry, "The download didn't finish. Try again."};
  struct Case {
    const char* what;
    int pages;
    // Runs after the constructor, so what it scripts replaces the normal answers of the fixture.
    std::function<void(Design&)> change;
    Problem problem;
  };
  // The cases fail at different points: at the first request, at a later request, and in the
  // content of a page. With no pages at all, the 404 for index 0 means that the design is gone,
  // not that it is complete.
  const std::vector<Case> cases = {
      {"the first page is not found", 0, [](Design&) {},
       Problem(Problem::Kind::refused, "That's no longer available.", "not_found")},
      {"the server fails on the second page", 3,
       [](Design& d) {
         d.server.on(designPage, [&d](const Server::Request& request) {
           if (queryOf(request).at("page_index") == "1") return reply(500, "");
           return reply(200, "{\"url\":\"" + d.server.url("/files/page-0") + "\"}");
         });
       },
       Problem::unavailable},
      {"a page is not a PNG", 2,
       [](Design& d) {
         // The request for the page succeeds with status 200, so only the content can give it
         // away.
         d.server.answer("/files/page-1", {200, "<html>", "text/html", {}});
       },
       unfinished},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Design design(each.pages);
    each.change(design);
    design.keepOldPages(1);
    const auto downloaded = design.pictures.downloadDesign("x", design.target, 1ms, {});
    ASSERT_FALSE(downloaded);
    // Checks that the error is a Problem at all, before the next line dereferences the pointer.
    ASSERT_NE(BrevaneWeb::problemIn(downloaded.error()), nullptr);
    EXPECT_EQ(*BrevaneWeb::problemIn(downloaded.error()), each.problem);
    EXPECT_EQ(design.pages(), std::vector<std::string>{"page-001.png"});
    EXPECT_FALSE(holdsStaging(design.library / "c1"));
  }
}

TEST(RozuvaDesign, CancellingDuringAWaitEndsTheDownload) {
  Design design(1, {{0, 0}});
  Platform::Cancellation cancellation;
  // Cancels only after the first request has arrived, so the download is under way by then. Page 0
  // is never ready, and with 60 seconds between asks the download would otherwise sit waiting.
  std::thread canceller([&] {
    design.server.waitForRequests(designPage, 1);
    cancellation.cancel();
  });
  const auto downloaded = design.pictures.downloadDesign("x", design.target, 60s, cancellation);
  // Joined before the first ASSERT, because a failing ASSERT returns from the test and destroying
  // a thread that is still joinable ends the whole program.
  canceller.join();
  ASSERT_FALSE(downloaded);
  EXPECT_TRUE(BrevaneWeb::isCancellation(downloaded.error()));
  // The target didn't exist before the download, and a cancelled one must not create it.
  EXPECT_FALSE(fs::exists(design.target));
  EXPECT_FALSE(holdsStaging(design.library / "c1"));
}

}  // namespace
