/*
 * Fills a picture cache with blank pictures of known size and checks what remains, by count, by
 * bytes and by lookup. Lookups are part of the setup as well as the check, since finding a picture
 * changes which one goes next.
 */
#include "InputKit/Adapters/Graphics/PictureCache.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Draw/DrawContext.h"

namespace {

using InputKit::PictureCache;

constexpr std::int64_t mebibyte = 1 << 20;

// A picture of `mebibytes` MiB: 1024 pixels (4 KiB) a row.
Platform::Image::Ref picture(int mebibytes) {
  // 256 rows of 4 KiB make 1 MiB, so the budgets below can be added up by hand.
  return *Platform::DrawContext::make(1024, 256 * mebibytes)->finishImage();
}

Platform::Url file(const std::string& name) { return Platform::Url("file:///pictures/" + name); }

TEST(PictureCache, TheLeastRecentlyUsedPicturesGoFirstAndTheNewestAlwaysStays) {
  PictureCache cache(64 * mebibyte);
  for (const char* name : {"a", "b", "c", "d"}) cache.store(file(name), 1920, picture(16));
  EXPECT_EQ(cache.count(), 4u);  // exactly the budget
  EXPECT_EQ(cache.bytes(), 64 * mebibyte);

  // Found pictures become the most recent: "b" is now the least recent.
  ASSERT_NE(cache.find(file("a"), 1920), nullptr);
  // 64 + 16 is 80 MiB, over the budget by one picture, so a single one has to go.
  cache.store(file("e"), 1920, picture(16));
  EXPECT_EQ(cache.find(file("b"), 1920), nullptr);
  for (const char* name : {"a", "c", "d", "e"}) EXPECT_NE(cache.find(file(name), 1920), nullptr);

  // A picture larger than the whole budget stays, alone, until the next one comes.
  const auto huge = picture(80);
  cache.store(file("huge"), 4096, huge);
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_EQ(cache.find(file("huge"), 4096), huge);
  // Now the 80 MiB picture is no longer the newest, and 81 MiB is over the budget: it goes
  // although the new one is small.
  cache.store(file("small"), 1920, picture(1));
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_EQ(cache.find(file("huge"), 4096), nullptr);
  EXPECT_EQ(cache.bytes(), mebibyte);
}

TEST(PictureCache, PicturesAreKeptByFileAndSideAndAStoreReplacesItsOwnEntry) {
  PictureCache cache(64 * mebibyte);
  const auto small = picture(1);
  const auto large = picture(2);
  cache.store(file("a"), 960, small);
  cache.store(file("a"), 1920, large);
  EXPECT_EQ(cache.find(file("a"), 960), small);
  EXPECT_EQ(cache.find(file("a"), 1920), large);
  EXPECT_EQ(cache.find(file("a"), 1080), nullptr);
  EXPECT_EQ(cache.find(file("b"), 960), nullptr);

  // Looks the same as the first small picture, so the lookup below can tell them apart only by
  // reference.
  const auto again = picture(1);
  cache.store(file("a"), 960, again);
  EXPECT_EQ(cache.find(file("a"), 960), again);
  EXPECT_EQ(cache.count(), 2u);
  // 1 + 2 MiB: the replaced picture's bytes are taken off again, or this would be 4.
  EXPECT_EQ(cache.bytes(), 3 * mebibyte);
}

}  // namespace
