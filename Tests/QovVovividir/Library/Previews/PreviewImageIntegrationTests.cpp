#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BrevaneLibrary/LibraryFixture.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "StoreFixture.h"

namespace {

namespace fs = std::filesystem;
using LibraryTests::LibraryServer;
using LibraryViewTests::middle;
using LibraryViewTests::png;
using LibraryViewTests::StoreFixture;
using QovVovividir::PreviewImage;

// An answer the server sends only once the test releases it; `late` tells whether it was never
// released (waited out), as when nothing ended the view's wait for it.
struct HeldAnswer {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::shared_ptr<std::atomic<bool>> late = std::make_shared<std::atomic<bool>>(false);

  void serve(LibraryServer& library, const std::string& path, std::string bytes) {
    library.server.on(path, [released = released, late = late, bytes](const auto&) {
      if (released.wait_for(std::chrono::seconds(10)) != std::future_status::ready) *late = true;
      return LibraryTests::Server::Answer{200, bytes, "image/png", {}};
    });
  }
};

TEST(PreviewImageOverTheStore, TheFileComesBeforeTheAddressWhichTheStoreFetches) {
  struct Case {
    std::string what;
    bool address;
    bool absolute;
    bool file;
    QColor want;
    int fetches;
  };
  for (const Case& c : {Case{"neither", false, false, false, {}, 0},
                        Case{"file and address", true, false, true, Qt::red, 0},
                        Case{"relative address", true, false, false, Qt::blue, 1},
                        Case{"absolute address", true, true, false, Qt::blue, 1}}) {
    SCOPED_TRACE(c.what);
    StoreFixture fixture;
    LibraryTests::serve(fixture.library, "blue.png", png(Qt::blue));
    const std::string address =
        c.absolute ? fixture.library.server.url("/files/blue.png") : "/files/blue.png";
    PreviewImage view(fixture.source());
    view.resize(160, 90);
    view.show();
    view.setPicture(
        c.address ? std::optional(address) : std::nullopt, "2026-03-01",
        c.file ? std::optional(fixture.previews.picture("red.png", Qt::red)) : std::nullopt);
    fixture.previews.settleUntil([&] { return middle(view.image()) == c.want; });
    EXPECT_EQ(middle(view.image()), c.want);
    EXPECT_EQ(fixture.library.server.requestCount("/files/blue.png"), c.fetches);
    if (c.fetches == 0) continue;
    // The view asked with the version: the store has the picture of that version kept, while
    // another version is fetched anew.
    EXPECT_TRUE(fixture.store->picture(address, "2026-03-01"));
    EXPECT_EQ(fixture.library.server.requestCount("/files/blue.png"), 1);
    EXPECT_TRUE(fixture.store->picture(address, "2026-04-05"));
    EXPECT_EQ(fixture.library.server.requestCount("/files/blue.png"), 2);
  }
}

TEST(PreviewImageOverTheStore, ANewVersionAloneStartsNoLoad) {
  StoreFixture fixture;
  LibraryTests::serve(fixture.library, "cover.png", png(Qt::blue));
  PreviewImage view(fixture.source());
  view.resize(160, 90);
  view.show();
  view.setPicture("/files/cover.png", "1", std::nullopt);
  ASSERT_TRUE(fixture.previews.settleUntil([&] { return middle(view.image()) == Qt::blue; }));

  LibraryTests::serve(fixture.library, "cover.png", png(Qt::red));
  view.setPicture("/files/cover.png", "2", std::nullopt);
  fixture.previews.settle();
  EXPECT_EQ(fixture.library.server.requestCount("/files/cover.png"), 1);
  EXPECT_EQ(middle(view.image()), QColor(Qt::blue));
}

TEST(PreviewImageOverTheStore, ANewPictureEndsTheWaitAndTheLateAnswerIsDropped) {
  StoreFixture fixture;
  HeldAnswer held;
  held.serve(fixture.library, "/files/held.png", png(Qt::blue));
  LibraryTests::serve(fixture.library, "red.png", png(Qt::red));
  PreviewImage view(fixture.source());
  view.resize(160, 90);
  view.show();
  view.setPicture("/files/held.png", "", std::nullopt);
  ASSERT_TRUE(fixture.library.server.waitForRequests("/files/held.png", 1));

  // The next picture comes at once, without the held answer.
  view.setPicture("/files/red.png", "", std::nullopt);
  EXPECT_TRUE(fixture.previews.settleUntil([&] { return middle(view.image()) == Qt::red; }));
  held.release.set_value();
  EXPECT_FALSE(*held.late);
  // The held picture is kept by the store for the next ask, but this view shows what it shows.
  // The store's blocking ask returns only once the view's own ask has had its answer.
  EXPECT_TRUE(fixture.store->picture("/files/held.png", ""));
  fixture.previews.settle();
  EXPECT_EQ(middle(view.image()), QColor(Qt::red));
}

TEST(PreviewImageOverTheStore, HidingEndsTheWaitAndShowingAgainAsksAgain) {
  StoreFixture fixture;
  HeldAnswer held;
  held.serve(fixture.library, "/files/held.png", png(Qt::blue));
  PreviewImage view(fixture.source());
  view.resize(160, 90);
  view.show();
  view.setPicture("/files/held.png", "", std::nullopt);
  ASSERT_TRUE(fixture.library.server.waitForRequests("/files/held.png", 1));

  view.hide();
  fixture.previews.settle();
  EXPECT_FALSE(*held.late);
  EXPECT_TRUE(view.image().isNull());

  // Shown again, the view waits for the fetch still running: no second download.
  view.show();
  held.release.set_value();
  EXPECT_TRUE(fixture.previews.settleUntil([&] { return middle(view.image()) == Qt::blue; }));
  EXPECT_EQ(fixture.library.server.requestCount("/files/held.png"), 1);
}

// Previews load side by side: while one cover's answer is held, the covers asked after it come
// in, and the held one follows once its answer does.
TEST(PreviewImageOverTheStore, AHeldCoverHoldsUpNoOther) {
  StoreFixture fixture;
  HeldAnswer held;
  held.serve(fixture.library, "/files/held.png", png(Qt::blue));
  std::vector<std::unique_ptr<PreviewImage>> views;
  const auto cover = [&](const std::string& address) {
    views.push_back(std::make_unique<PreviewImage>(fixture.source()));
    views.back()->resize(160, 90);
    views.back()->show();
    views.back()->setPicture(address, "1", std::nullopt);
  };
  cover("/files/held.png");
  ASSERT_TRUE(fixture.library.server.waitForRequests("/files/held.png", 1));
  const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::yellow};
  for (std::size_t at = 0; at < colours.size(); ++at) {
    const std::string name = "cover-" + std::to_string(at) + ".png";
    LibraryTests::serve(fixture.library, name, png(colours[at]));
    cover("/files/" + name);
  }
  const auto othersShown = [&] {
    for (std::size_t at = 0; at < colours.size(); ++at) {
      if (middle(views[at + 1]->image()) != colours[at]) return false;
    }
    return true;
  };
  EXPECT_TRUE(fixture.previews.settleUntil(othersShown));
  EXPECT_TRUE(views[0]->image().isNull()) << "its answer is still held";
  EXPECT_FALSE(*held.late);

  held.release.set_value();
  EXPECT_TRUE(fixture.previews.settleUntil([&] { return middle(views[0]->image()) == Qt::blue; }));
}

}  // namespace
