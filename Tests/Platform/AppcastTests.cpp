#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AppcastInput.h"
#include "Platform/Base/Base64.h"
#include "Platform/Update/Appcast.h"
#include "Platform/Update/HttpsAddress.h"
#include "Platform/Update/UpdateError.h"
#include "Platform/Update/UpdateVersion.h"
#include "Support/MutatedBytes.h"

namespace {

using nlohmann::json;
using Platform::Appcast;
using Platform::AppcastItem;
using Platform::UpdateVersion;

const std::string signature64 = Platform::base64Encoded(std::string(64, 's'));

json validEntry() {
  return {{"version", "1.4.2"},
          {"build", "27"},
          {"url", "https://updates.example.org/Tessary-1.4.2.zip"},
          {"length", 48213},
          {"ed25519", signature64},
          {"notes", "Fixes the countdown."}};
}

std::string feedOf(const std::vector<json>& entries) {
  json items = json::array();
  for (const auto& entry : entries) items.push_back(entry);
  json feed = json::object();
  feed["items"] = items;
  return feed.dump();
}

TEST(UpdateVersion, ReadsOnlyDottedWholeNumbers) {
  struct Case {
    std::string text;
    std::optional<std::vector<std::uint32_t>> numbers;
  };
  const std::vector<Case> cases{
      {"1", std::vector<std::uint32_t>{1}},
      {"1.4", std::vector<std::uint32_t>{1, 4}},
      {"1.4.2", std::vector<std::uint32_t>{1, 4, 2}},
      {"0.0.0.7", std::vector<std::uint32_t>{0, 0, 0, 7}},
      {"999999.0", std::vector<std::uint32_t>{999999, 0}},
      {"", std::nullopt},
      {"1.x", std::nullopt},
      {"1..2", std::nullopt},
      {".1", std::nullopt},
      {"1.", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"v1", std::nullopt},
      {"1.4 ", std::nullopt},
      {" 1.4", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"1000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1.4-beta", std::nullopt},
      {std::string("1\0", 2), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = UpdateVersion::parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.numbers.has_value()) << '"' << c.text << '"';
    if (parsed) {
      EXPECT_EQ(parsed->numbers(), *c.numbers) << c.text;
    }
  }
}

TEST(UpdateVersion, ComparesNumberByNumberWithMissingNumbersZero) {
  struct Case {
    const char* lower;
    const char* higher;
  };
  for (const auto& c : std::vector<Case>{{"1.9", "1.10"},
                                         {"1.4", "1.4.1"},
                                         {"1.4.9", "1.5"},
                                         {"2", "10"},
                                         {"0.999999", "1"},
                                         {"1.0.0.1", "1.0.0.2"}}) {
    const auto lower = *UpdateVersion::parse(c.lower);
    const auto higher = *UpdateVersion::parse(c.higher);
    EXPECT_LT(lower, higher) << c.lower << " < " << c.higher;
    EXPECT_GT(higher, lower) << c.higher << " > " << c.lower;
    EXPECT_NE(lower, higher);
  }
  EXPECT_EQ(*UpdateVersion::parse("1.4"), *UpdateVersion::parse("1.4.0.0"));
  EXPECT_EQ(*UpdateVersion::parse("01.4"), *UpdateVersion::parse("1.4"));
}

TEST(HttpsAddress, TakesOnlyHttpsWithAHostAndNoUserInformation) {
  struct Case {
    std::string text;
    bool accepted;
  };
  const std::vector<Case> cases{
      {"https://updates.example.org/Tessary.zip", true},
      {"https://127.0.0.1:8443/a.zip?x=1#f", true},
      {"https://[::1]/a.zip", true},
      {"https://example.org", true},
      {"http://updates.example.org/Tessary.zip", false},
      {"HTTPS://updates.example.org/Tessary.zip", false},
      {"https:updates.example.org", false},
      {"https:", false},
      {"https://", false},
      {"https:///a.zip", false},
      {"https://:8443/a.zip", false},
      {"https://anna@updates.example.org/a.zip", false},
      {"https://anna:secret@updates.example.org/a.zip", false},
      {"https://evil.example@updates.example.org/a.zip", false},
      {"https://updates.example.org/a zip", false},
      {"https://updates.example.org/a.zip\r\nX-Injected: 1", false},
      {"file:///etc/passwd", false},
      {"updates.example.org/a.zip", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Platform::isHttpsAddress(c.text), c.accepted) << c.text;
  }
  // User information is refused even when the path carries an "@" after it.
  EXPECT_TRUE(Platform::isHttpsAddress("https://example.org/people/@anna"));
}

TEST(Appcast, ReadsEveryFieldOfAWellFormedItem) {
  json minimal = validEntry();
  minimal.erase("build");
  minimal.erase("notes");
  minimal["version"] = "2";
  minimal["length"] = std::uint64_t{4} << 30;
  const auto items = Appcast::parse(feedOf({validEntry(), minimal}));
  ASSERT_TRUE(items) << items.error().sentence;
  const std::vector<AppcastItem> expected{
      {"1.4.2", "27", "https://updates.example.org/Tessary-1.4.2.zip", 48213, signature64,
       "Fixes the countdown."},
      {"2", std::nullopt, "https://updates.example.org/Tessary-1.4.2.zip", std::uint64_t{4} << 30,
       signature64, ""},
  };
  EXPECT_EQ(*items, expected);
}

TEST(Appcast, SkipsEachMalformedItemAndKeepsTheRest) {
  struct Case {
    const char* name;
    const char* field;
    json value;  // null: the field is left out
  };
  const std::vector<Case> cases{
      {"no version", "version", nullptr},
      {"version not a string", "version", 1.4},
      {"version 1.x", "version", "1.x"},
      {"version empty", "version", ""},
      {"no url", "url", nullptr},
      {"http url", "url", "http://updates.example.org/a.zip"},
      {"url with user info", "url", "https://anna:secret@updates.example.org/a.zip"},
      {"url not a string", "url", json::array({"https://updates.example.org/a.zip"})},
      {"no length", "length", nullptr},
      {"length 0", "length", 0},
      {"length -1", "length", -1},
      {"length a fraction", "length", 1.5},
      {"length a whole float", "length", 48213.0},
      {"length above 4 GiB", "length", (std::uint64_t{4} << 30) + 1},
      {"length a string", "length", "48213"},
      {"no signature", "ed25519", nullptr},
      {"signature of 63 bytes", "ed25519", Platform::base64Encoded(std::string(63, 's'))},
      {"signature of 65 bytes", "ed25519", Platform::base64Encoded(std::string(65, 's'))},
      {"signature not base64", "ed25519", std::string(86, '*') + "=="},
      {"signature with a line break", "ed25519",
       signature64.substr(0, 40) + "\n" + signature64.substr(40)},
      {"build not a string", "build", 27},
      {"notes not a string", "notes", json::object()},
  };
  for (const auto& c : cases) {
    json broken = validEntry();
    if (c.value.is_null()) {
      broken.erase(c.field);
    } else {
      broken[c.field] = c.value;
    }
    json kept = validEntry();
    kept["version"] = "1.5";
    const auto items = Appcast::parse(feedOf({broken, kept}));
    ASSERT_TRUE(items) << c.name << ": " << items.error().sentence;
    ASSERT_EQ(items->size(), 1u) << c.name;
    EXPECT_EQ(items->front().version, "1.5") << c.name;
  }
  // Entries that are not objects at all are skipped the same way.
  const auto items = Appcast::parse(feedOf({7, "item", nullptr, json::array(), validEntry()}));
  ASSERT_TRUE(items);
  EXPECT_EQ(items->size(), 1u);
}

TEST(Appcast, RefusesAMalformedFeedWhole) {
  const auto nested = [](int depth) {
    return "{\"items\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  // Small entries, so that the count and not the size refuses it.
  const std::vector<json> manyItems(10000, json(0));
  const std::vector<json> justTooMany(201, validEntry());
  std::string twoMebibytes = feedOf({validEntry()});
  twoMebibytes.append(2 * 1024 * 1024, ' ');
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases{
      {"empty", ""},
      {"not JSON", "<rss><channel></channel></rss>"},
      {"JSON cut short", feedOf({validEntry()}).substr(0, 40)},
      {"two documents", feedOf({}) + feedOf({})},
      {"2 MiB", twoMebibytes},
      {"10,000 items", feedOf(manyItems)},
      {"201 items", feedOf(justTooMany)},
      {"nested 10,000 deep", nested(10000)},
      {"nested 17 deep", nested(16)},
      {"an array, not an object", json::array({validEntry()}).dump()},
      {"no items", json{{"entries", json::array({validEntry()})}}.dump()},
      {"items not an array", json{{"items", validEntry()}}.dump()},
      {"ill-formed UTF-8", "{\"items\":[],\"x\":\"\xC3\x28\"}"},
  };
  for (const auto& c : cases) {
    const auto items = Appcast::parse(c.bytes);
    ASSERT_FALSE(items) << c.name;
    EXPECT_EQ(items.error().code, Platform::UpdateError::badFeed) << c.name;
  }
}

TEST(Appcast, AcceptsAFeedAtEachBound) {
  const std::vector<json> twoHundred(200, validEntry());
  const auto full = Appcast::parse(feedOf(twoHundred));
  ASSERT_TRUE(full) << full.error().sentence;
  EXPECT_EQ(full->size(), 200u);

  // 16 levels: the object, "items", and 14 arrays inside it.
  const auto deep =
      Appcast::parse("{\"items\":[" + std::string(14, '[') + std::string(14, ']') + "]}");
  ASSERT_TRUE(deep) << deep.error().sentence;
  EXPECT_TRUE(deep->empty());

  std::string exactlyOneMebibyte = feedOf({validEntry()});
  exactlyOneMebibyte.append(Appcast::largestFeed - exactlyOneMebibyte.size(), ' ');
  const auto large = Appcast::parse(exactlyOneMebibyte);
  ASSERT_TRUE(large) << large.error().sentence;
  EXPECT_EQ(large->size(), 1u);
  EXPECT_FALSE(Appcast::parse(exactlyOneMebibyte + " "));
}

TEST(Appcast, CutsLongNotesAtACharactersStart) {
  struct Case {
    std::string notes;
    std::string kept;
  };
  const std::string fits(Appcast::longestNotes, 'a');
  // "é" is two bytes: placed across the bound it is left out whole.
  const std::string across = std::string(Appcast::longestNotes - 1, 'a') + "\xC3\xA9" + "tail";
  const std::string euroAcross = std::string(Appcast::longestNotes - 2, 'a') + "\xE2\x82\xAC";
  const std::vector<Case> cases{
      {fits, fits},
      {fits + "b", fits},
      {across, std::string(Appcast::longestNotes - 1, 'a')},
      {euroAcross + "z", std::string(Appcast::longestNotes - 2, 'a')},
      {"Line one\nLine <b>two</b>", "Line one\nLine <b>two</b>"},
  };
  for (const auto& c : cases) {
    json entry = validEntry();
    entry["notes"] = c.notes;
    const auto items = Appcast::parse(feedOf({entry}));
    ASSERT_TRUE(items) << items.error().sentence;
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ(items->front().notes, c.kept) << c.notes.size();
  }
}

TEST(Appcast, OffersOnlyTheNewestItemAboveTheRunningVersion) {
  const auto item = [](const char* version) {
    AppcastItem made;
    made.version = version;
    return made;
  };
  const std::vector<AppcastItem> items{item("1.4"), item("1.10"), item("1.9.9"), item("1.2")};
  struct Case {
    std::optional<std::string> running;
    std::optional<std::string> offered;
  };
  const std::vector<Case> cases{
      {"1.4", "1.10"},
      {"1.9.9", "1.10"},
      {"1.1", "1.10"},
      // Nothing above the running version: an older or equal item is never a downgrade.
      {"1.10", std::nullopt},
      {"1.10.0", std::nullopt},
      {"2.0", std::nullopt},
      // A development build, or a version that is not one, takes nothing.
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"dev", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto offered = Appcast::newestAbove(items, c.running);
    ASSERT_EQ(offered.has_value(), c.offered.has_value()) << c.running.value_or("(none)");
    if (offered) {
      EXPECT_EQ(offered->version, *c.offered) << *c.running;
    }
  }
  EXPECT_EQ(Appcast::newestAbove({}, "1.0"), std::nullopt);
}

// The fuzz target's checks over random bytes and over mutations of its seeds, bounded and with
// a fixed seed, so that the normal suite runs them too.
TEST(AppcastRandom, NoInputCrashesTheReaderOrYieldsABrokenItem) {
  const auto seeds = TestSupport::seedsIn(TESSARY_APPCAST_SEEDS);
  ASSERT_FALSE(seeds.empty());
  std::mt19937 random(20261229);
  for (int round = 0; round < 4000; ++round) {
    Platform::readAppcast(TestSupport::mutatedBytes(random, round, seeds));
  }
}

}  // namespace
