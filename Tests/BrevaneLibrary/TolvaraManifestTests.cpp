#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrevaneLibrary/TolvaraManifest.h"

namespace {

using BrevaneLibrary::SlidePreview;
using BrevaneLibrary::TolvaraManifest;
using File = TolvaraManifest::File;

TEST(TolvaraManifest, EachSlideTakesTheThumbnailOfTheFirstFileOfItsRoleInTheFolder) {
  TolvaraManifest manifest;
  manifest.slides = std::vector<TolvaraManifest::Slide>{
      {"name", "Name"}, {"verse", "Verse"}, {"title", "Title"}, {"missing", "Missing"}};
  manifest.files = {
      {"hd", "name", false, "hd-name.png"},               // another folder
      {"broadcast", "name", true, "text-free-name.png"},  // text-free: passed over
      {"broadcast", "name", false, "name.png"},
      {"broadcast", "name", false, "second-name.png"},
      {"broadcast", "verse", false, std::nullopt},  // the first verse has no thumbnail
      {"broadcast", "verse", false, "late-verse.png"},
      {"broadcast", "title", false, "title.png"},
  };
  EXPECT_EQ(manifest.previews("broadcast"),
            (std::vector<SlidePreview>{{"Name", "name.png"}, {"Title", "title.png"}}));
  EXPECT_EQ(manifest.previews("hd"), (std::vector<SlidePreview>{{"Name", "hd-name.png"}}));
  manifest.slides.reset();
  EXPECT_TRUE(manifest.previews("broadcast").empty());
}

// A manifest from outside may be as large as an answer may be: a hundred thousand slides, each
// of a role whose only file comes last, is read in one pass, not one search of the files a slide.
TEST(TolvaraManifest, AHundredThousandSlidesAndFilesAreMatchedInOrder) {
  constexpr int count = 100'000;
  TolvaraManifest manifest;
  manifest.slides.emplace();
  for (int index = 0; index < count; ++index) {
    manifest.slides->push_back({"role-" + std::to_string(index), "Bar " + std::to_string(index)});
  }
  for (int index = count - 1; index >= 0; --index) {
    manifest.files.push_back({"broadcast", "role-" + std::to_string(index), false,
                              "bar-" + std::to_string(index) + ".png"});
  }
  const std::vector<SlidePreview> previews = manifest.previews("broadcast");
  ASSERT_EQ(previews.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(previews.front(), (SlidePreview{"Bar 0", "bar-0.png"}));
  EXPECT_EQ(previews.back(), (SlidePreview{"Bar 99999", "bar-99999.png"}));
  EXPECT_TRUE(manifest.previews("hd").empty());
}

}  // namespace
