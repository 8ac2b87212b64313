#include "BrevaneLibrary/PictureListing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace BrevaneLibrary;

std::vector<std::string> names(const std::vector<fs::path>& paths) {
  std::vector<std::string> found;
  for (const fs::path& path : paths) found.push_back(path.filename().string());
  return found;
}

TEST(PictureListing, EachListKeepsItsExtensionsInItsOrder) {
  TestSupport::TemporaryFolder folder;
  for (const char* name :
       {"slide10.png", "slide2.PNG", "b.jpeg", "a.JpG", "c.gif", ".version", "noext", "page-10.png",
        "page-2.png", "slide-1000.png", "slide-100.png", "slide-101.png", "slide-099.Png"}) {
    std::ofstream(folder / name) << "x";
  }
  EXPECT_EQ(names(PictureListing::itemPictures(folder.path())),
            (std::vector<std::string>{"a.JpG", "b.jpeg", "page-2.png", "page-10.png",
                                      "slide-099.Png", "slide-100.png", "slide-101.png",
                                      "slide-1000.png", "slide2.PNG", "slide10.png"}));
  EXPECT_EQ(
      names(PictureListing::designPages(folder.path())),
      (std::vector<std::string>{"page-10.png", "page-2.png", "slide-099.Png", "slide-100.png",
                                "slide-1000.png", "slide-101.png", "slide10.png", "slide2.PNG"}));
  EXPECT_EQ(names(PictureListing::slides(folder.path())),
            (std::vector<std::string>{"page-10.png", "page-2.png", "slide-100.png",
                                      "slide-1000.png", "slide-101.png", "slide10.png"}));
  EXPECT_EQ(PictureListing::slides(folder.path()).front(), folder / "page-10.png");
}

TEST(PictureListing, AFolderThatCannotBeListedHoldsNone) {
  TestSupport::TemporaryFolder folder;
  EXPECT_TRUE(PictureListing::itemPictures(folder / "missing").empty());
  EXPECT_TRUE(PictureListing::designPages(folder / "missing").empty());
  EXPECT_TRUE(PictureListing::slides(folder / "missing").empty());
}

}  // namespace
