/*
 * Covers the record that holds the usual scenes and the moment they were saved, first as JSON text
 * and then through a store. payload and read must give back an equal record, to the last bit of
 * the moment. The store tests open the same folder several times, which shows what is on disk
 * rather than in memory, and pretend once to be a newer build.
 */
#include "Studio/Setup/UsualService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SceneCore/Program/ProgramFixtures.h"
#include "StreamBase/Coding/Encoding.h"
#include "Support/TemporaryFolder.h"

namespace {

using Studio::UsualService;

std::vector<SceneCore::Scene> churchScenes() {
  return ProgramFixtures::churchShow().scenes.elements();
}

TEST(UsualServiceTest, WritesSavedBeforeScenesAndReadsBackTheSameMoment) {
  // The fraction .25 is exact in binary, so the expected text is short and certain.
  EXPECT_EQ((UsualService{{}, Platform::Date{794'000'000.25}}).payload(),
            R"({"saved":794000000.25,"scenes":[]})");

  // Moments whose fraction a fixed count of digits would round away.
  const std::vector<double> moments = {0, -1.5, 794'000'000.123456789, 0.1 + 0.2,
                                       std::nextafter(794'000'000.0, 1e10)};
  for (const double seconds : moments) {
    SCOPED_TRACE(seconds);
    const UsualService usual{churchScenes(), Platform::Date{seconds}};
    const std::optional<UsualService> read = UsualService::read(usual.payload());
    ASSERT_TRUE(read);
    // Compared for exact equality: 0.1 + 0.2 differs from 0.3 in its last digits, and nextafter
    // gives the closest neighbour of a whole number, so rounding in the text would show here.
    EXPECT_EQ(read->saved.secondsSinceReferenceDate, seconds);
    EXPECT_EQ(*read, usual);
  }
}

TEST(UsualServiceTest, TheOrderOfTheScenesIsPartOfTheRecord) {
  std::vector<SceneCore::Scene> scenes = churchScenes();
  const UsualService usual{scenes, Platform::Date{10}};
  // The same scenes in another order, so the order alone makes the records unequal.
  std::swap(scenes[0], scenes[2]);
  const UsualService reordered{scenes, Platform::Date{10}};
  EXPECT_NE(usual, reordered);
  const std::optional<UsualService> read = UsualService::read(reordered.payload());
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, reordered);
  EXPECT_NE(*read, usual);
}

TEST(UsualServiceTest, ReadsOnlyBothMembersOfTheirOwnTypes) {
  const std::string sceneArray = StreamBase::encodeJsonText(churchScenes());
  struct Case {
    const char* name;
    std::string payload;
    bool readable;
  };
  // Both members are required and null does not stand in for either, unlike in a Sunday plan.
  // Seconds may be whole or fractional. Unknown members are ignored, but the text around them must
  // still be acceptable: bad UTF-8 or ten thousand levels inside an unused member refuses the
  // record.
  const std::vector<Case> cases = {
      {"both", R"({"saved":12.5,"scenes":)" + sceneArray + "}", true},
      {"a whole number of seconds", R"({"saved":12,"scenes":[]})", true},
      {"other members", R"({"extra":[1],"saved":1,"scenes":[],"version":"two"})", true},
      {"no saved", R"({"scenes":[]})", false},
      {"saved null", R"({"saved":null,"scenes":[]})", false},
      {"saved as a date text", R"({"saved":"2026-03-05T10:00:00Z","scenes":[]})", false},
      {"saved true", R"({"saved":true,"scenes":[]})", false},
      {"no scenes", R"({"saved":1})", false},
      {"scenes null", R"({"saved":1,"scenes":null})", false},
      {"scenes an object", R"({"saved":1,"scenes":{}})", false},
      {"a scene the scene reader refuses", R"({"saved":1,"scenes":[{}]})", false},
      {"an array", "[]", false},
      {"not JSON", "{", false},
      {"invalid UTF-8", "{\"saved\":1,\"scenes\":[],\"x\":\"\xC3\x28\"}", false},
      {"nested ten thousand deep",
       R"({"saved":1,"scenes":[],"x":)" + std::string(10'000, '[') + std::string(10'000, ']') + "}",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UsualService::read(c.payload).has_value(), c.readable);
  }
  // A flag written as a number is not a flag: the scene reader refuses it.
  std::string numberFlag = R"({"saved":1,"scenes":)" + sceneArray + "}";
  const std::size_t flag = numberFlag.find("\"silentOnPurpose\":false");
  // Without this stop, a flag that was not found would make replace throw instead of failing with
  // a clear message.
  ASSERT_NE(flag, std::string::npos);
  // 23 is the length of the replaced text: 17 for the quoted name, 1 for the colon and 5 for
  // false.
  numberFlag.replace(flag, 23, "\"silentOnPurpose\":0");
  EXPECT_FALSE(UsualService::read(numberFlag));
}

class UsualServiceStoreTest : public ::testing::Test {
 protected:
  // Each call makes a new store over the same folder, so a second one sees just what the first has
  // written. The kind is a parameter so that a test can also write as a newer build.
  std::unique_ptr<SetupStore::SetupStore> open(const SetupStore::SetupKind& kind) const {
    return std::make_unique<SetupStore::SetupStore>(
        folder.path(), "Account", "St Anne's", std::vector{kind}, [] { return false; }, nullptr,
        "UTC");
  }
  TestSupport::TemporaryFolder folder;
};

TEST_F(UsualServiceStoreTest, SavedAndLoadedThroughTheStore) {
  const auto store = open(UsualService::kind());
  // A store with nothing saved gives no value but may be written, which is not the same as a file
  // that may not be.
  EXPECT_EQ(UsualService::load(*store), (Studio::SavedValue<UsualService>{std::nullopt, true}));
  const UsualService usual{churchScenes(), Platform::Date{794'000'000.125}};
  ASSERT_TRUE(UsualService::save(usual, *store));
  EXPECT_EQ(UsualService::load(*open(UsualService::kind())),
            (Studio::SavedValue<UsualService>{usual, true}));

  // A moment that is not a number cannot be written, and nothing is.
  const UsualService broken{{}, Platform::Date{std::numeric_limits<double>::quiet_NaN()}};
  // The refused save leaves the earlier record in place.
  EXPECT_FALSE(UsualService::save(broken, *store));
  EXPECT_EQ(UsualService::load(*store).value, usual);
}

TEST_F(UsualServiceStoreTest, ANewerBuildsFileIsReadButNeverWritten) {
  const UsualService usual{churchScenes(), Platform::Date{5}};
  ASSERT_TRUE(UsualService::save(usual, *open(UsualService::kind())));
  // A kind with the higher number 2 writes over the record as a newer build would.
  ASSERT_TRUE(open(SetupStore::SetupKind("usual-service", 2, {1}))->save("usual-service", "{}"));

  const auto store = open(UsualService::kind());
  // What loads is the record saved first and not the newer build's {}, which lacks both required
  // members. The false says that it may not be written, and the save below is refused accordingly.
  EXPECT_EQ(UsualService::load(*store), (Studio::SavedValue<UsualService>{usual, false}));
  EXPECT_FALSE(UsualService::save(UsualService{{}, Platform::Date{6}}, *store));
  EXPECT_EQ(UsualService::load(*store).value, usual);
}

}  // namespace
