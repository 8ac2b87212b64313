#include "Platform/Files/Url.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

TEST(Url, EqualsByItsText) {
  const Platform::Url picture("file:///home/anna/Pictures/Welcome%20Slide.png");
  EXPECT_EQ(picture, Platform::Url("file:///home/anna/Pictures/Welcome%20Slide.png"));
  EXPECT_EQ(std::hash<Platform::Url>{}(picture),
            std::hash<Platform::Url>{}(Platform::Url(picture.absoluteString)));
  EXPECT_NE(picture, Platform::Url("file:///home/anna/Pictures/welcome%20slide.png"));
  EXPECT_NE(picture, Platform::Url("file:///home/anna/Pictures/Welcome Slide.png"));
}

TEST(Url, AFilePathIsPercentEncodedAndReadBackEqual) {
  struct Case {
    std::string path;
    std::string text;
  };
  const Case cases[] = {
      {"/home/anna/Recordings", "file:///home/anna/Recordings"},
      {"/home/anna/Sunday Services/", "file:///home/anna/Sunday%20Services/"},
      {"/home/anna/Gottesdienst März", "file:///home/anna/Gottesdienst%20M%C3%A4rz"},
      {"/media/ÉGLISE/Noël 🎄", "file:///media/%C3%89GLISE/No%C3%ABl%20%F0%9F%8E%84"},
      {"/srv/100% live/#1?", "file:///srv/100%25%20live/%231%3F"},
      {"/srv/a\\b\"c<d>e^f`g{h|i}j[k]", "file:///srv/a%5Cb%22c%3Cd%3Ee%5Ef%60g%7Bh%7Ci%7Dj%5Bk%5D"},
      {"/srv/it's (1+1)=2, & more;!$*@:~_.-", "file:///srv/it's%20(1+1)=2,%20&%20more;!$*@:~_.-"},
  };
  for (const Case& item : cases) {
    const Platform::Url url = Platform::Url::fromFilePath(item.path);
    EXPECT_EQ(url.absoluteString, item.text) << item.path;
    EXPECT_EQ(url.filePath(), std::filesystem::path(item.path)) << item.path;
  }
}

TEST(Url, OnlyAFileUrlWithWellFormedEscapesHasAPath) {
  using Platform::Url;
  EXPECT_EQ(Url("file://localhost/srv/a%20b").filePath(), std::filesystem::path("/srv/a b"));
  EXPECT_EQ(Url("FILE:///srv/x").filePath(), std::filesystem::path("/srv/x"));
  EXPECT_EQ(Url("file:///srv/a%2fb%2F").filePath(), std::filesystem::path("/srv/a/b/"));
  EXPECT_EQ(Url("file:///srv/page?query#part").filePath(), std::filesystem::path("/srv/page"));
  for (const char* text :
       {"https://example.org/a", "file:", "file://", "file://server/share", "file:///srv/%",
        "file:///srv/%4", "file:///srv/%zz", "file:///srv/%00", "/srv/plain", ""}) {
    EXPECT_EQ(Url(text).filePath(), std::nullopt) << text;
  }
}

}  // namespace
