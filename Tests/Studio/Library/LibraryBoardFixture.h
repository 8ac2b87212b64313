#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BrevaneLibrary/LibraryFixture.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Dispatch/LoopMainQueue.h"
#include "Studio/Library/LibraryBoard.h"
#include "Support/Documents/ZipArchives.h"
#include "Support/HeldWork.h"
#include "Support/Web/PageServer.h"

namespace LibraryBoardTests {

namespace fs = std::filesystem;
using LibraryTests::LibraryServer;
using LibraryTests::reply;
using Studio::LibraryBoard;

// Wednesday 23 December 2026, 18:00 UTC: the coming Sunday is "2026-12-27" in Chicago.
inline const Platform::Date wednesday{819'741'600};
inline const std::string comingSunday = "2026-12-27";

inline std::string joined(const std::vector<std::string>& entries) {
  std::string text;
  for (std::size_t at = 0; at < entries.size(); ++at) text += (at ? "," : "") + entries[at];
  return text;
}

inline std::string pack(const std::string& slug, const std::string& slides = "null",
                        const std::string& built = "b1") {
  return R"({"slug":")" + slug + R"(","name":"Pack )" + slug + R"(","built_at":")" + built +
         R"(","slide_count":)" + slides + R"(,"thumbnail_url":"https://cdn.example/)" + slug +
         R"(.png"})";
}
inline std::string background(const std::string& slug, const std::string& published = "p1",
                              const std::string& group = R"("category":"Nature")") {
  return R"({"slug":")" + slug + R"(","title":"Background )" + slug +
         R"(","published_at":")" + published + R"(",)" + group +
         R"(,"thumbnail_url":"https://cdn.example/)" + slug + R"(.jpg"})";
}
inline std::string deck(const std::string& id, const std::string& date,
                        const std::string& approval = "approved", int slides = 24) {
  return R"({"id":")" + id + R"(","title":"Sermon )" + id + R"(",)" +
         (date.empty() ? "" : R"("service_date":")" + date + R"(",)") + R"("approval":")" +
         approval + R"(","version":3,"slide_count":)" + std::to_string(slides) + "}";
}
inline std::string design(const std::string& id) {
  return R"({"id":")" + id + R"(","title":"Design )" + id +
         R"(","thumbnail_url":"https://cdn.example/)" + id + R"(.png"})";
}

inline std::string packs(const std::vector<std::string>& entries) {
  return R"({"version":"t1","packs":[)" + joined(entries) + "]}";
}
inline std::string backgrounds(const std::vector<std::string>& entries,
                               const std::string& groups = "") {
  return R"({"version":"g1",)" + (groups.empty() ? "" : R"("packs":[)" + groups + "],") +
         R"("backgrounds":[)" + joined(entries) + "]}";
}
inline std::string slides(const std::vector<std::string>& entries) {
  return R"({"version":"s1","time_zone":"America/Chicago","decks":[)" + joined(entries) + "]}";
}
inline std::string designs(const std::vector<std::string>& entries) {
  return R"({"version":"n1","designs":[)" + joined(entries) + "]}";
}

inline const std::string backgroundDownload = LibraryServer::libraryPath("backgrounds/download");
inline const std::string lowerThirds = LibraryServer::libraryPath("slides/lower-thirds");
inline const BrevaneWeb::Problem notEntitled{BrevaneWeb::Problem::Kind::refused,
                                             "Your plan doesn't include this background.",
                                             "not_entitled"};

// The background of a listing entry.
inline BrevaneLibrary::ContentItem item(const std::string& json) {
  const auto listing = BrevaneLibrary::LibraryAPI::decode<BrevaneLibrary::BackgroundListing>(
      backgrounds({json}), "test");
  return {listing->backgrounds[0]};
}

// A church's board over the real library client and a scripted maker over TLS, its
// completions run by a real main loop, its clocks the test's own.
struct BoardTest : LibraryServer {
  Platform::LoopMainQueue main;
  fs::path library = folder / "Library";
  fs::path root = library / "c1";
  fs::path items = root / "items";
  std::chrono::nanoseconds bootTime = std::chrono::hours(5);
  Platform::Date today = wednesday;
  std::shared_ptr<LibraryBoard> board;

  void open(LibraryBoard::Workers workers = LibraryBoard::Workers::serial()) {
    open(api, std::move(workers));
  }
  void open(const BrevaneLibrary::LibraryAPI& through, LibraryBoard::Workers workers) {
    board = LibraryBoard::make(
        main, BrevaneLibrary::ContentLibrary("c1", through, library), std::move(workers),
        [this] { return bootTime; }, [this] { return today; });
  }
  // An API whose maker cannot be reached.
  BrevaneLibrary::LibraryAPI unreachable() const {
    return {std::make_shared<TestSupport::ScriptedWebAccount>(
                "https://127.0.0.1:" + std::to_string(TestSupport::PageServer::closedPort()) +
                "/"),
            session};
  }

  void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The listing file of a kind, as a check would have left it.
  void store(const std::string& kind, const std::string& json) {
    write(root / (kind + ".json"), json);
  }
  // What the maker answers for a kind's listing.
  void serve(const std::string& kind, const std::string& json, int status = 200) {
    server.answer(LibraryServer::libraryPath(kind), reply(status, json));
  }
  void serveAll(int status, const std::string& json) {
    for (const char* kind : {"slides", "tolvaras", "backgrounds", "designs"}) {
      serve(kind, json, status);
    }
  }
  // Every listing answered, and empty.
  void serveEmpty() {
    serve("slides", slides({}));
    serve("tolvaras", packs({}));
    serve("backgrounds", backgrounds({}));
    serve("designs", designs({}));
  }
  // A downloaded item's folder with its version and files.
  void downloaded(const std::string& key, const std::string& version,
                  const std::vector<std::string>& files) {
    fs::create_directories(items / key);
    write(items / key / ".version", version);
    for (const std::string& name : files) write(items / key / name, "picture " + name);
  }

  // Starts the operation and runs the main loop until its completion has run.
  void await(const std::function<void(std::function<void()>)>& start) {
    bool finished = false;
    start([&] {
      finished = true;
      if (main.isCurrent()) main.quit();
    });
    if (!finished) main.runFor(60);
    ASSERT_TRUE(finished);
  }
  void check() {
    await([&](auto done) { board->check(done); });
  }
  // Runs what the main loop has been handed so far.
  void drain() {
    main.async([this] { main.quit(); });
    main.runFor(60);
  }
};

// A board whose workers wait for the test to run their work.
struct HeldBoardTest : BoardTest {
  std::shared_ptr<TestSupport::HeldWork> checks = std::make_shared<TestSupport::HeldWork>();
  std::shared_ptr<TestSupport::HeldWork> downloads = std::make_shared<TestSupport::HeldWork>();

  void openHeld() { open({checks, downloads}); }
  // Runs the oldest held work of the worker and the main queue's answer to it.
  void step(TestSupport::HeldWork& worker) {
    ASSERT_GT(worker.count(), 0u);
    worker.run(0);
    drain();
  }
};

// The maker serves a still for every background, refusing those named in `refused` with a 403.
inline void serveStills(BoardTest& test, std::vector<std::string> refused = {}) {
  const auto still = LibraryTests::serve(test, "still.png", "still picture");
  test.server.on(backgroundDownload, [still, refused](const LibraryTests::Server::Request& asked) {
    const std::string slug = nlohmann::json::parse(asked.body).at("slug");
    if (std::find(refused.begin(), refused.end(), slug) != refused.end()) {
      return reply(403, R"({"error":{"code":"not_entitled","message":")" + notEntitled.message +
                            R"("}})");
    }
    return reply(200, R"({"filename":"still.png","url":")" + still.url + R"("})");
  });
}

// The maker serves the lower thirds of every deck as one archive of these entries.
inline void serveThirds(BoardTest& test, const std::vector<TestSupport::ZipEntry>& entries) {
  TestSupport::writeZip(test.folder / "thirds.zip", entries);
  const auto archive =
      LibraryTests::serve(test, "thirds.zip", *Platform::readWholeFile(test.folder / "thirds.zip"));
  test.server.answer(lowerThirds,
                     reply(200, R"({"url":")" + archive.url + R"(","bytes":)" +
                                    std::to_string(archive.bytes) + R"(,"sha256":")" +
                                    archive.sha256 + R"("})"));
}

}  // namespace LibraryBoardTests
