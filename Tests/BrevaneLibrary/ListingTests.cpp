#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BrevaneLibrary/ContentItem.h"
#include "BrevaneLibrary/Contents.h"
#include "BrevaneLibrary/LibraryAPI.h"
#include "BrevaneLibrary/PackDownload.h"
#include "BrevaneLibrary/Version.h"
#include "Platform/Log/Logger.h"
#include "Support/LogCapture.h"

namespace {

using namespace BrevaneLibrary;

template <class T>
T decoded(const std::string& json) {
  auto result = LibraryAPI::decode<T>(json, "library/test");
  EXPECT_TRUE(result) << json;
  return result ? *result : T{};
}

TEST(Listings, DecodeFromTheWireFormWithOptionalMembersAbsent) {
  const auto packs = decoded<TolvaraListing>(
      R"({"version":"7","packs":[{"slug":"easter","name":"Easter","built_at":"2026-03-01T10:00Z",)"
      R"("slide_count":12,"thumbnail_url":"https://cdn/e.png"},)"
      R"({"slug":"advent","name":"Advent","builtAt":"b2","slideCount":null}]})");
  ASSERT_EQ(packs.packs.size(), 2u);
  EXPECT_EQ(packs.packs[0],
            (Tolvara{"easter", "Easter", "2026-03-01T10:00Z", 12, "https://cdn/e.png"}));
  // Names already in camel case match as well; null reads as absent.
  EXPECT_EQ(packs.packs[1], (Tolvara{"advent", "Advent", "b2", std::nullopt, std::nullopt}));

  const auto backgrounds = decoded<BackgroundListing>(
      R"({"backgrounds":[{"slug":"sky","title":"Sky","published_at":"p1","category":"nature",)"
      R"("tags":["blue"],"pack":"calm","still1080_bytes":1234},{"slug":"sea","title":"Sea",)"
      R"("still1080_bytes":null}]})");
  EXPECT_EQ(backgrounds.packs, std::nullopt);
  ASSERT_EQ(backgrounds.backgrounds.size(), 2u);
  EXPECT_EQ(backgrounds.backgrounds[0].still1080Bytes, 1234);
  EXPECT_EQ(backgrounds.backgrounds[0].tags, std::vector<std::string>{"blue"});
  EXPECT_EQ(backgrounds.backgrounds[1].still1080Bytes, std::nullopt);
  EXPECT_EQ(backgrounds.backgrounds[1].publishedAt, std::nullopt);

  const auto withPacks = decoded<BackgroundListing>(
      R"({"packs":[{"slug":"calm","name":"Calm","cover_url":"http://cdn/c.png",)"
      R"("backgrounds":["sky","sea"]}],"backgrounds":[]})");
  ASSERT_TRUE(withPacks.packs);
  EXPECT_EQ((*withPacks.packs)[0],
            (BackgroundPack{"calm", "Calm", "http://cdn/c.png", {"sky", "sea"}}));

  const auto slides = decoded<SlideListing>(
      R"({"time_zone":"America/Chicago","decks":[{"id":"d1","title":"Sermon","service_date":)"
      R"("2026-12-20","approval":"approved","version":12,"slide_count":30,)"
      R"("full_screen_ready":true},{"id":"d2","title":"Draft","approval":"Approved",)"
      R"("version":1,"slide_count":2}]})");
  EXPECT_EQ(slides.timeZone, "America/Chicago");
  ASSERT_EQ(slides.decks.size(), 2u);
  EXPECT_EQ(slides.decks[0], (Deck{"d1", "Sermon", "2026-12-20", "approved", 12, 30, true}));
  EXPECT_TRUE(slides.decks[0].isApproved());
  EXPECT_FALSE(slides.decks[1].isApproved());  // letter case counts
  EXPECT_EQ(slides.decks[1].fullScreenReady, std::nullopt);

  const auto designs = decoded<DesignListing>(
      R"({"designs":[{"id":"g1"},{"id":"g2","title":null},{"id":"g3","title":"Welcome",)"
      R"("thumbnail_url":"https://cdn/g3.png"}]})");
  ASSERT_EQ(designs.designs.size(), 3u);
  EXPECT_EQ(designs.designs[0], (SavedDesign{"g1", "Untitled design", std::nullopt}));
  EXPECT_EQ(designs.designs[1].title, "Untitled design");
  EXPECT_EQ(designs.designs[2], (SavedDesign{"g3", "Welcome", "https://cdn/g3.png"}));

  EXPECT_EQ(decoded<Version>(R"({"version":"v9","unchanged":true,"packs":[]})"),
            (Version{"v9", true}));
  EXPECT_EQ(decoded<Version>(R"({"version":"v9"})"), (Version{"v9", std::nullopt}));
}

TEST(Listings, PictureAddressesOfOtherSchemesReadAsAbsent) {
  for (const std::string address :
       {"file:///etc/passwd", "/dev/zero", "ftp://cdn/x.png", "data:image/png;base64,AA", ""}) {
    SCOPED_TRACE(address);
    const auto packs = decoded<TolvaraListing>(
        R"({"packs":[{"slug":"s","name":"n","built_at":"b","thumbnail_url":")" + address +
        R"("}]})");
    EXPECT_EQ(packs.packs[0].thumbnailUrl, std::nullopt);
    const auto backgrounds = decoded<BackgroundListing>(
        R"({"packs":[{"slug":"p","name":"n","cover_url":")" + address +
        R"(","backgrounds":[]}],"backgrounds":[{"slug":"s","title":"t","thumbnail_url":")" +
        address + R"("}]})");
    EXPECT_EQ((*backgrounds.packs)[0].coverUrl, std::nullopt);
    EXPECT_EQ(backgrounds.backgrounds[0].thumbnailUrl, std::nullopt);
    const auto designs =
        decoded<DesignListing>(R"({"designs":[{"id":"g","thumbnail_url":")" + address + R"("}]})");
    EXPECT_EQ(designs.designs[0].thumbnailUrl, std::nullopt);
  }
  EXPECT_EQ(
      decoded<TolvaraListing>(
          R"({"packs":[{"slug":"s","name":"n","built_at":"b","thumbnail_url":"HTTPS://cdn/x"}]})")
          .packs[0]
          .thumbnailUrl,
      "HTTPS://cdn/x");
}

TEST(Listings, AnUnreadableListingIsLoggedWithWhereItFailedAndIsUnreadable) {
  struct Case {
    std::string json;
    std::string logged;
  };
  const Case cases[] = {
      {R"({"packs":[{"name":"n","built_at":"b"}]})", "missing packs.[0].slug"},
      {R"({"packs":[{"slug":7,"name":"n","built_at":"b"}]})", "not String at packs.[0].slug"},
      {R"({"packs":[{"slug":null,"name":"n","built_at":"b"}]})", "null at packs.[0].slug"},
      {R"({"packs":{}})", "not Array at packs"},
      {R"({})", "missing packs"},
      {R"([])", "not Dictionary at "},
      {R"({"packs":[{"slug":"s","name":"n","built_at":"b","slide_count":1e30}]})",
       "unreadable at packs.[0].slideCount"},
      {R"({"packs":[{"slug":"s","name":"n","built_at":"b","slide_count":1.5}]})",
       "unreadable at packs.[0].slideCount"},
      {R"({"packs":[{"slug":"s","name":"n","built_at":"b","slide_count":"3"}]})",
       "not Int at packs.[0].slideCount"},
      {"{\"packs\":[{\"slug\":\"\xff\"}]}", "unreadable at "},
      {R"({"packs":[)", "unreadable at "},
      {"not json", "unreadable at "},
      {std::string(100'000, '[') + std::string(100'000, ']'), "unreadable at "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.substr(0, 80));
    TestSupport::LogCapture log;
    const auto result = LibraryAPI::decode<TolvaraListing>(c.json, "library/tolvaras");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), BrevaneWeb::WebFailure(Problem::unreadable));
    const auto records = log.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].subsystem, "com.brevane.stream");
    EXPECT_EQ(records[0].category, "library");
    EXPECT_EQ(records[0].level, Platform::LogLevel::error);
    EXPECT_EQ(records[0].message, "library/tolvaras answer unreadable: " + c.logged);
  }
  const auto deck = LibraryAPI::decode<SlideListing>(
      R"({"time_zone":"UTC","decks":[{"id":"a","title":"t","approval":"approved","version":1,)"
      R"("slide_count":1},{"id":"b","title":"t","version":1,"slide_count":1}]})",
      "library/slides");
  EXPECT_FALSE(deck);
}

TEST(Listings, APackAnswerHoldsAtMostItsBoundOfFiles) {
  const auto answer = [](std::size_t files) {
    std::string json = R"({"files":[)";
    for (std::size_t index = 0; index < files; ++index) {
      json += std::string(index == 0 ? "" : ",") +
              R"({"role":"r","text_free":false,"ext":"png","bytes":1,"url":"https://c/f"})";
    }
    return json + "]}";
  };
  const auto full = PackDownload::read(answer(PackDownload::mostFiles), "library/packs");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->files.size(), PackDownload::mostFiles);
  EXPECT_EQ(full->files[0].role, "r");

  TestSupport::LogCapture log;
  const auto over = PackDownload::read(answer(PackDownload::mostFiles + 1), "library/packs");
  ASSERT_FALSE(over);
  EXPECT_EQ(over.error(), BrevaneWeb::WebFailure(Problem::unreadable));
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].message, "library/packs answer unreadable: 1001 files, more than 1000");
}

TEST(ContentItem, KeysAndVersionTexts) {
  const Tolvara pack{"sky", "Sky", "2026-01-01T00:00:00.5Z", std::nullopt, std::nullopt};
  Background background;
  background.slug = "sky";
  background.title = "Sky";
  const Deck deck{"d7", "Sermon", std::nullopt, "approved", 12, 3, std::nullopt};
  EXPECT_EQ(ContentItem{pack}.key(), "pack-sky");
  EXPECT_EQ(ContentItem{background}.key(), "background-sky");
  EXPECT_EQ(ContentItem{deck}.key(), "deck-d7");
  EXPECT_EQ(ContentItem{pack}.versionText(), "2026-01-01T00:00:00.5Z");
  EXPECT_EQ(ContentItem{background}.versionText(), "");
  EXPECT_EQ(ContentItem{deck}.versionText(), "12");
  background.publishedAt = "p2";
  EXPECT_EQ(ContentItem{background}.versionText(), "p2");
  EXPECT_NE(ContentItem{pack}, ContentItem{background});
}

TEST(Contents, ComparesEveryListingDownToOneDecksFlag) {
  Deck deck{"d1", "Sermon", std::nullopt, "approved", 1, 1, std::nullopt};
  Contents one;
  one.slides = SlideListing{"UTC", {deck}};
  Contents other = one;
  EXPECT_EQ(one, other);
  deck.fullScreenReady = false;
  other.slides = SlideListing{"UTC", {deck}};
  EXPECT_NE(one, other);
  EXPECT_NE(one, Contents());
}

}  // namespace
