#include "BrevaneLibrary/PreviewStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Files/ReadFile.h"
#include "Support/FaultyFileSystem.h"
#include "Support/PassThroughFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using BrevaneLibrary::PreviewStore;
using BrevaneLibrary::SlidePreview;
using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";

// The library's downloads as a test scripts them: each address answers with its bytes (or
// nothing), and while `holding` is set a download waits until the test releases its address or
// the download is cancelled.
class ScriptedPreviewFetching final : public BrevaneLibrary::PreviewFetching {
 public:
  std::map<std::string, std::optional<std::string>> answers;
  std::map<std::string, std::optional<std::string>> manifests;
  bool holding = false;

  std::string webURL() const override { return "https://web.example/app/"; }

  std::optional<std::string> file(const std::string& address,
                                  const Platform::Cancellation& cancellation) override {
    const auto wake = cancellation.onCancel([this] {
      std::lock_guard hold(mutex_);
      changed_.notify_all();
    });
    std::unique_lock hold(mutex_);
    requests_.push_back(address);
    ++running_;
    largestRunning_ = std::max(largestRunning_, running_);
    changed_.notify_all();
    changed_.wait(hold, [&] {
      return !holding || released_.contains(address) || cancellation.isCancelled();
    });
    --running_;
    if (cancellation.isCancelled()) return std::nullopt;
    const auto found = answers.find(address);
    return found == answers.end() ? std::optional<std::string>(png) : found->second;
  }

  std::optional<std::string> manifest(const std::string& churchID, const std::string& slug,
                                      const Platform::Cancellation&) override {
    std::lock_guard hold(mutex_);
    requests_.push_back("manifest " + churchID + " " + slug);
    const auto found = manifests.find(slug);
    return found == manifests.end() ? std::nullopt : found->second;
  }

  void release(const std::string& address) {
    std::lock_guard hold(mutex_);
    released_.insert(address);
    changed_.notify_all();
  }

  // Waits until `count` downloads have started.
  void waitForRequests(std::size_t count) {
    std::unique_lock hold(mutex_);
    changed_.wait(hold, [&] { return requests_.size() >= count; });
  }

  std::vector<std::string> requests() {
    std::lock_guard hold(mutex_);
    return requests_;
  }
  int largestRunning() {
    std::lock_guard hold(mutex_);
    return largestRunning_;
  }
  int running() {
    std::lock_guard hold(mutex_);
    return running_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> requests_;
  std::set<std::string> released_;
  int running_ = 0;
  int largestRunning_ = 0;
};

// The machine's file system, counting the checks whether a kept file exists: each asker makes
// one while it holds the store, so a count tells the test that an asker has come to the store.
class CountingFiles final : public TestSupport::PassThroughFileSystem {
 public:
  bool exists(const fs::path& path) override {
    ++checks;
    return real().exists(path);
  }

  // Waits until the count has reached `count`.
  void waitForChecks(int count) {
    while (checks.load() < count) std::this_thread::yield();
  }

  std::atomic<int> checks{0};
};

// What the asks that do not wait were answered, by address, as the store's threads hand it.
class Answers {
 public:
  using Got = std::vector<std::optional<fs::path>>;

  PreviewStore::Answer<std::optional<fs::path>> to(const std::string& address) {
    return [this, address](std::optional<fs::path> file) {
      std::lock_guard hold(mutex_);
      got_[address].push_back(std::move(file));
      came_.notify_all();
    };
  }
  Got of(const std::string& address) {
    std::lock_guard hold(mutex_);
    return got_[address];
  }
  // Waits until each of the addresses has been answered at least once.
  void waitFor(const std::vector<std::string>& addresses) {
    std::unique_lock hold(mutex_);
    came_.wait(hold, [&] {
      return std::all_of(addresses.begin(), addresses.end(),
                         [&](const std::string& address) { return !got_[address].empty(); });
    });
  }

 private:
  std::mutex mutex_;
  std::condition_variable came_;
  std::map<std::string, Got> got_;
};

struct Fixture {
  TestSupport::TemporaryFolder library;
  std::shared_ptr<ScriptedPreviewFetching> api = std::make_shared<ScriptedPreviewFetching>();
  std::atomic<std::int64_t> seconds{1000};
  CountingFiles files;
  PreviewStore store;

  explicit Fixture(int limit = 6)
      : store(
            "churches/church-1", api, library.path(), limit,
            [this] { return std::chrono::nanoseconds(std::chrono::seconds(seconds.load())); },
            files) {}
};

TEST(PreviewStore, KeptNamesAreTheFirstHalfOfTheDigest) {
  EXPECT_EQ(PreviewStore::name("abc"), "ba7816bf8f01cfea414140de5dae2223");
  EXPECT_EQ(PreviewStore::name(std::string(10'000, 'x')).size(), 32u);
  Fixture fixture;
  EXPECT_EQ(fixture.store.folder(), fixture.library / "church-1" / ".previews");
}

TEST(PreviewStore, APictureIsFetchedOnceAndKeptByHostPathAndVersion) {
  Fixture fixture;
  auto& store = fixture.store;
  const auto kept = store.picture("https://cdn.example/t/a.png?sig=1", "v1");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->parent_path(), store.folder());
  EXPECT_EQ(kept->filename(), PreviewStore::name("cdn.example/t/a.png v1"));
  EXPECT_EQ(Platform::readWholeFile(*kept), png);
  // Another query, scheme or port is the same picture; another version is another.
  EXPECT_EQ(store.picture("https://cdn.example/t/a.png?sig=2#x", "v1"), kept);
  EXPECT_EQ(store.picture("http://cdn.example:8443/t/a.png", "v1"), kept);
  const auto second = store.picture("https://cdn.example/t/a.png?sig=1", "v2");
  ASSERT_TRUE(second);
  EXPECT_NE(second, kept);
  // A relative address is read against the web base address.
  EXPECT_TRUE(store.picture("/thumbs/b.png", "v1"));
  EXPECT_TRUE(store.picture("thumbs/c.png", "v1"));
  EXPECT_EQ(fixture.api->requests(),
            (std::vector<std::string>{
                "https://cdn.example/t/a.png?sig=1", "https://cdn.example/t/a.png?sig=1",
                "https://web.example/thumbs/b.png", "https://web.example/app/thumbs/c.png"}));
  // A file address is given as it is, without a look at it; other schemes give nothing.
  EXPECT_EQ(store.picture("file:///nowhere/x%20y.png", "v1"), fs::path("/nowhere/x y.png"));
  EXPECT_FALSE(store.picture("ftp://cdn.example/a.png", "v1"));
  EXPECT_FALSE(store.picture("https://[broken", "v1"));
  EXPECT_EQ(fixture.api->requests().size(), 4u);
}

TEST(PreviewStore, TwoAskersOfOneNewPictureShareOneDownload) {
  Fixture fixture;
  fixture.api->holding = true;
  const std::string address = "https://cdn.example/a.png";
  std::optional<fs::path> first;
  std::optional<fs::path> second;
  std::thread one([&] { first = fixture.store.picture(address, "1"); });
  fixture.api->waitForRequests(1);
  std::thread two([&] { second = fixture.store.picture(address, "1"); });
  fixture.files.waitForChecks(2);
  fixture.api->release(address);
  one.join();
  two.join();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(fixture.api->requests().size(), 1u);
}

TEST(PreviewStore, AtMostLimitDownloadsRunAndWaitersStartInTheirOrder) {
  Fixture fixture(6);
  fixture.api->holding = true;
  std::vector<std::string> addresses;
  for (int index = 0; index < 8; ++index) {
    addresses.push_back("https://cdn.example/" + std::to_string(index) + ".png");
  }
  std::vector<std::optional<fs::path>> kept(addresses.size());
  std::vector<std::thread> askers;
  for (std::size_t index = 0; index < addresses.size(); ++index) {
    askers.emplace_back([&, index] { kept[index] = fixture.store.picture(addresses[index], "1"); });
    // One at a time, so that they come to the store in this order.
    fixture.files.waitForChecks(static_cast<int>(index) + 1);
    if (index < 6) fixture.api->waitForRequests(index + 1);
  }
  EXPECT_EQ(fixture.api->requests().size(), 6u);
  fixture.api->release(addresses[3]);
  fixture.api->waitForRequests(7);
  EXPECT_EQ(fixture.api->requests().back(), addresses[6]);
  fixture.api->release(addresses[0]);
  fixture.api->waitForRequests(8);
  EXPECT_EQ(fixture.api->requests().back(), addresses[7]);
  for (const auto& address : addresses) fixture.api->release(address);
  for (auto& asker : askers) asker.join();
  EXPECT_EQ(fixture.api->largestRunning(), 6);
  for (const auto& each : kept) EXPECT_TRUE(each);
}

// Asks that do not wait, all from one thread: they go through the same bound of downloads at
// once, a stalled download holds up none of the others, and each ask is answered once its own
// download ends.
TEST(PreviewStore, AsksThatDoNotWaitShareTheBoundAndAreAnsweredAsTheirDownloadsEnd) {
  Answers answers;  // outlives the store, whose threads hand it the answers
  Fixture fixture(6);
  fixture.api->holding = true;
  std::vector<std::string> addresses;
  for (int index = 0; index < 8; ++index) {
    addresses.push_back("https://cdn.example/" + std::to_string(index) + ".png");
  }
  for (const std::string& address : addresses) {
    fixture.store.picture(address, "1", answers.to(address));
  }
  fixture.api->waitForRequests(6);
  // The first six asked are the ones under way, in whichever order their threads began.
  std::vector<std::string> started = fixture.api->requests();
  std::sort(started.begin(), started.end());
  EXPECT_EQ(started, std::vector<std::string>(addresses.begin(), addresses.begin() + 6));

  const std::vector<std::string> others(addresses.begin() + 1, addresses.end());
  for (const std::string& address : others) fixture.api->release(address);
  answers.waitFor(others);
  EXPECT_TRUE(answers.of(addresses[0]).empty()) << "its download is still held";
  for (const std::string& address : others) {
    ASSERT_EQ(answers.of(address).size(), 1u) << address;
    EXPECT_TRUE(answers.of(address).front()) << address;
  }

  // Asked again while held, the picture waits for the same download; a kept one is answered
  // at once, on the asking thread.
  fixture.store.picture(addresses[0], "1", answers.to(addresses[0]));
  std::optional<fs::path> kept;
  fixture.store.picture(addresses[1], "1", [&](std::optional<fs::path> file) { kept = file; });
  EXPECT_EQ(kept, answers.of(addresses[1]).front());
  fixture.api->release(addresses[0]);
  // A blocking ask of the same picture returns only once the others have been answered.
  const std::optional<fs::path> waited = fixture.store.picture(addresses[0], "1");
  ASSERT_TRUE(waited);
  EXPECT_EQ(answers.of(addresses[0]), (Answers::Got{waited, waited}));
  EXPECT_EQ(fixture.api->requests().size(), 8u);
  EXPECT_EQ(fixture.api->largestRunning(), 6);
}

// A store closing answers every ask still waiting with nothing: the one whose download it
// cancels, and those that never started, pictures and slide lists alike.
TEST(PreviewStore, ClosingAnswersTheAsksStillWaitingWithNothing) {
  TestSupport::TemporaryFolder library;
  auto api = std::make_shared<ScriptedPreviewFetching>();
  api->holding = true;
  Answers answers;
  std::vector<std::vector<SlidePreview>> lists;
  {
    PreviewStore store("c1", api, library.path(), 1);
    store.picture("https://cdn.example/running.png", "1",
                  answers.to("https://cdn.example/running.png"));
    api->waitForRequests(1);
    store.picture("https://cdn.example/later.png", "1",
                  answers.to("https://cdn.example/later.png"));
    store.slides("pack", "1", [&](std::vector<SlidePreview> got) { lists.push_back(got); });
  }
  EXPECT_EQ(answers.of("https://cdn.example/running.png"), (Answers::Got{std::nullopt}));
  EXPECT_EQ(answers.of("https://cdn.example/later.png"), (Answers::Got{std::nullopt}));
  EXPECT_EQ(lists, (std::vector<std::vector<SlidePreview>>{{}}));
  EXPECT_EQ(api->requests(), std::vector<std::string>{"https://cdn.example/running.png"});
}

TEST(PreviewStore, AFailedPictureIsNotAskedForAgainForFiveMinutes) {
  // A download that fails and one that brings an error page in place of a picture.
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>(), std::optional<std::string>("<html>Not found</html>")}) {
    Fixture fixture;
    const std::string address = "https://cdn.example/gone.png";
    fixture.api->answers[address] = answer;
    EXPECT_FALSE(fixture.store.picture(address, "1"));
    fixture.seconds += 10;
    EXPECT_FALSE(fixture.store.picture(address, "1"));
    EXPECT_EQ(fixture.api->requests().size(), 1u);
    fixture.seconds += 289;
    EXPECT_FALSE(fixture.store.picture(address, "1"));
    EXPECT_EQ(fixture.api->requests().size(), 1u);
    fixture.seconds += 1;
    fixture.api->answers[address] = png;
    EXPECT_TRUE(fixture.store.picture(address, "1"));
    EXPECT_EQ(fixture.api->requests().size(), 2u);
    EXPECT_TRUE(fs::is_empty(fixture.store.folder()) == false);
  }
}

TEST(PreviewStore, OnlyPicturesAreKept) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {png, true},         {"\xff\xd8\xff\xe0 jpeg", true},      {"GIF89a...", true},
      {"GIF87a...", true}, {"RIFF\x10\0\0\0WEBPVP8 "s, true},    {"RIFF\x10\0\0\0WAVE"s, false},
      {"", false},         {"{\"error\":\"not_found\"}", false},
  };
  Fixture fixture;
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const std::string address = "https://cdn.example/" + std::to_string(index);
    fixture.api->answers[address] = cases[index].first;
    EXPECT_EQ(fixture.store.picture(address, "1").has_value(), cases[index].second) << index;
  }
}

TEST(PreviewStore, ACancelledAskerGetsNothingButTheDownloadServesTheNext) {
  Fixture fixture;
  fixture.api->holding = true;
  const std::string address = "https://cdn.example/slow.png";
  Platform::Cancellation cancellation;
  std::optional<fs::path> cancelled = fs::path("unset");
  std::thread asker([&] { cancelled = fixture.store.picture(address, "1", cancellation); });
  fixture.api->waitForRequests(1);
  cancellation.cancel();
  asker.join();
  EXPECT_FALSE(cancelled);
  fixture.api->release(address);
  EXPECT_TRUE(fixture.store.picture(address, "1"));
  EXPECT_EQ(fixture.api->requests().size(), 1u);
}

TEST(PreviewStore, DestroyingTheStoreEndsItsDownloadsBeforeItIsGone) {
  TestSupport::TemporaryFolder library;
  auto api = std::make_shared<ScriptedPreviewFetching>();
  api->holding = true;
  const std::string address = "https://cdn.example/slow.png";
  {
    PreviewStore store("c1", api, library.path(), 6);
    Platform::Cancellation cancellation;
    std::thread asker([&] { (void)store.picture(address, "1", cancellation); });
    api->waitForRequests(1);
    cancellation.cancel();
    asker.join();
    EXPECT_EQ(api->running(), 1);
  }
  // A download left running would read the store's church, files and clock after they are gone.
  EXPECT_EQ(api->running(), 0);
  EXPECT_EQ(api->requests().size(), 1u);
}

TEST(PreviewStore, SlidePreviewsComeFromTheKeptManifest) {
  Fixture fixture;
  auto& manifests = fixture.api->manifests;
  manifests["pack"] = R"({
    "slides": [{"role": "title", "name": "Title"}, {"role": "verse", "name": "Verse"},
               {"role": "blank", "name": "Blank"}, {"role": "end", "name": "End"}],
    "files": [
      {"folder": "broadcast", "role": "title", "text_free": true, "thumbnail_url": "t-free"},
      {"folder": "hd", "role": "title", "text_free": false, "thumbnail_url": "t-hd"},
      {"folder": "broadcast", "role": "title", "textFree": false, "thumbnailUrl": "t-b"},
      {"folder": "broadcast", "role": "verse", "text_free": false},
      {"folder": "broadcast", "role": "verse", "text_free": false, "thumbnail_url": "v-later"},
      {"folder": "broadcast", "role": "end", "text_free": false, "thumbnail_url": null},
      {"folder": "hd", "role": "end", "text_free": false, "thumbnail_url": "e-hd"}
    ]})";
  manifests["no-slides"] = R"({"files": []})";
  manifests["no-files"] = R"({"slides": [{"role": "title", "name": "Title"}]})";
  auto& store = fixture.store;
  EXPECT_EQ(store.slides("pack", "7"), (std::vector<SlidePreview>{{"Title", "t-b"}}));
  EXPECT_EQ(store.wideSlides("pack", "7"),
            (std::vector<SlidePreview>{{"Title", "t-hd"}, {"End", "e-hd"}}));
  EXPECT_TRUE(store.slides("no-slides", "7").empty());
  EXPECT_TRUE(store.slides("no-files", "7").empty());
  EXPECT_TRUE(store.slides("missing", "7").empty());
  // Kept, or remembered as failed, a list is answered at once by an ask that does not wait.
  std::vector<std::vector<SlidePreview>> answered;
  const auto keep = [&](std::vector<SlidePreview> got) { answered.push_back(std::move(got)); };
  store.wideSlides("pack", "7", keep);
  store.slides("missing", "7", keep);
  EXPECT_EQ(answered,
            (std::vector<std::vector<SlidePreview>>{{{"Title", "t-hd"}, {"End", "e-hd"}}, {}}));
  // Each manifest is asked for once while kept or remembered as failed; a new version asks
  // again.
  EXPECT_TRUE(store.slides("no-files", "7").empty());
  EXPECT_EQ(store.slides("pack", "7").size(), 1u);
  EXPECT_EQ(store.slides("pack", "8").size(), 1u);
  EXPECT_EQ(fixture.api->requests(),
            (std::vector<std::string>{
                "manifest churches/church-1 pack", "manifest churches/church-1 no-slides",
                "manifest churches/church-1 no-files", "manifest churches/church-1 missing",
                "manifest churches/church-1 pack"}));
}

TEST(PreviewStore, APictureThatCannotBeKeptWholeIsNotKeptAndCountsAsFailed) {
  TestSupport::TemporaryFolder library;
  auto api = std::make_shared<ScriptedPreviewFetching>();
  TestSupport::FaultyFileSystem files(TestSupport::FileStep::write);
  std::int64_t seconds = 1000;
  PreviewStore store(
      "c1", api, library.path(), 6,
      [&] { return std::chrono::nanoseconds(std::chrono::seconds(seconds)); }, files);
  EXPECT_FALSE(store.picture("https://cdn.example/a.png", "1"));
  EXPECT_TRUE(TestSupport::entryNames(store.folder()).empty());
  seconds += 10;
  EXPECT_FALSE(store.picture("https://cdn.example/a.png", "1"));
  EXPECT_EQ(api->requests().size(), 1u);
}

TEST(PreviewStore, AChurchIdWithoutAFolderOfItsOwnKeepsNothing) {
  TestSupport::TemporaryFolder library;
  auto api = std::make_shared<ScriptedPreviewFetching>();
  for (const std::string churchID : {"", "..", "a/..", "."}) {
    PreviewStore store(churchID, api, library.path(), 6);
    EXPECT_FALSE(store.picture("https://cdn.example/a.png", "1")) << churchID;
    EXPECT_TRUE(store.slides("pack", "1").empty());
  }
  EXPECT_TRUE(api->requests().empty());
  EXPECT_TRUE(fs::is_empty(library.path()));
}

}  // namespace
