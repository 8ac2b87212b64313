#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SceneCore/Scene/ScenesFormat.h"
#include "SceneCore/ShowBuilders.h"
#include "StreamBase/Coding/EncodingError.h"

namespace {

using namespace SceneCore;
using Kind = StreamBase::DecodingError::Kind;
using Scenes = SharedList<Scene>;

std::string fixture(const std::string& name) {
  std::ifstream file(std::filesystem::path(SCENECORE_FIXTURES) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  EXPECT_TRUE(file.good() || file.eof()) << name;
  return bytes.str();
}

template <class Payload>
const Payload* current(const ScenesFormat::Reading<Payload>& reading) {
  const auto* loaded = reading.loaded();
  if (!loaded) return nullptr;
  const auto* found = std::get_if<typename ScenesFormat::Loaded<Payload>::Current>(&loaded->value);
  return found ? &found->payload : nullptr;
}

template <class Payload>
const typename ScenesFormat::Loaded<Payload>::Newer* newer(
    const ScenesFormat::Reading<Payload>& reading) {
  const auto* loaded = reading.loaded();
  return loaded ? std::get_if<typename ScenesFormat::Loaded<Payload>::Newer>(&loaded->value)
                : nullptr;
}

TEST(ScenesFormat, AnEmptyShowIsExactlyTheEnvelope) {
  const std::string bytes = ScenesFormat::encode(Scenes{});
  EXPECT_EQ(bytes, R"({"payload":[],"version":4})");
  const auto reading = ScenesFormat::decodeScenes(bytes);
  ASSERT_NE(current(reading), nullptr);
  EXPECT_TRUE(current(reading)->empty());
  EXPECT_EQ(ScenesFormat::encode(HoldingSlide{}), R"({"payload":{"layers":[]},"version":4})");
}

// The saved documents are written byte for byte as they always were: members sorted at every
// depth, slashes escaped, whole numbers without a fraction, text as UTF-8.
TEST(ScenesFormat, CurrentDocumentsReadAndWriteBackToTheSameBytes) {
  const std::string scenesBytes = fixture("scenes-v4.json");
  const auto scenes = ScenesFormat::decodeScenes(scenesBytes);
  ASSERT_NE(current(scenes), nullptr);
  ASSERT_EQ(current(scenes)->size(), 2u);
  const Scene& welcome = (*current(scenes))[0];
  EXPECT_EQ(welcome.graphics.countdown->backdrop, Platform::Url("file:///pictures/back.png"));
  EXPECT_EQ(welcome.layers[2].crop, StreamBase::Crop(0.1, 0, 0.1, 0.25));
  EXPECT_EQ(welcome.layers[2].seeThroughBlack, true);
  EXPECT_EQ(ScenesFormat::encode(*current(scenes)), scenesBytes);

  const std::string holdingBytes = fixture("holding-slide-v4.json");
  const auto holding = ScenesFormat::decodeHoldingSlide(holdingBytes);
  ASSERT_NE(current(holding), nullptr);
  EXPECT_EQ(current(holding)->layers.size(), 3u);
  EXPECT_EQ(ScenesFormat::encode(*current(holding)), holdingBytes);
}

TEST(ScenesFormat, TellsNewerAndDamagedDocumentsApart) {
  const auto v3 = ScenesFormat::decodeScenes(fixture("scenes-v3.json"));
  ASSERT_NE(v3.damaged(), nullptr);
  EXPECT_EQ(v3.damaged()->reason, "version 3 is not readable by this build");

  const auto v5 = ScenesFormat::decodeScenes(fixture("scenes-v5.json"));
  ASSERT_NE(newer(v5), nullptr);
  EXPECT_EQ(newer(v5)->version, 5);
  ASSERT_TRUE(newer(v5)->readable.has_value());
  EXPECT_EQ(*newer(v5)->readable, *current(ScenesFormat::decodeScenes(fixture("scenes-v4.json"))))
      << "members this build does not know are passed over";

  const auto v7 = ScenesFormat::decodeScenes(fixture("scenes-v7.json"));
  ASSERT_NE(newer(v7), nullptr);
  EXPECT_EQ(newer(v7)->version, 7);
  EXPECT_FALSE(newer(v7)->readable.has_value());

  const auto damaged = ScenesFormat::decodeScenes(fixture("scenes-v4-damaged.json"));
  ASSERT_NE(damaged.damaged(), nullptr);
  EXPECT_EQ(damaged.damaged()->reason, "scene sermon needs one Holding slide layer");
  const auto newerDamaged = ScenesFormat::decodeScenes(fixture("scenes-v5-damaged.json"));
  ASSERT_NE(newer(newerDamaged), nullptr);
  EXPECT_FALSE(newer(newerDamaged)->readable.has_value());

  const auto truncated = ScenesFormat::decodeScenes(fixture("scenes-v4-truncated.json"));
  ASSERT_NE(truncated.readerError(), nullptr);
  EXPECT_EQ(truncated.readerError()->kind(), Kind::dataCorrupted);
}

TEST(ScenesFormat, ReadsTheVersionBeforeThePayload) {
  struct Case {
    const char* bytes;
    const char* damage;  // the reason, when the document is damaged
    bool readerError;
    std::optional<std::int64_t> newerVersion;
    bool readable;
  };
  const std::vector<Case> cases{
      {R"({"version":-1})", "version -1 is not readable by this build", false, {}, false},
      {R"({"version":0,"payload":"whatever"})", "version 0 is not readable by this build", false, {}, false},
      {R"({"version":5,"payload":[]})", nullptr, false, 5, true},
      {R"({"version":5})", nullptr, false, 5, false},
      {R"({"payload":[]})", nullptr, true, {}, false},
      {R"({"version":"4","payload":[]})", nullptr, true, {}, false},
      {R"({"version":4.5,"payload":[]})", nullptr, true, {}, false},
      {"not json", nullptr, true, {}, false},
      {R"({"version":4})", nullptr, true, {}, false},
      {R"({"version":4,"payload":{}})", nullptr, true, {}, false},
  };
  for (const Case& c : cases) {
    const auto reading = ScenesFormat::decodeScenes(c.bytes);
    if (c.damage) {
      ASSERT_NE(reading.damaged(), nullptr) << c.bytes;
      EXPECT_EQ(reading.damaged()->reason, c.damage);
    } else if (c.readerError) {
      EXPECT_NE(reading.readerError(), nullptr) << c.bytes;
    } else {
      ASSERT_NE(newer(reading), nullptr) << c.bytes;
      EXPECT_EQ(newer(reading)->version, *c.newerVersion);
      EXPECT_EQ(newer(reading)->readable.has_value(), c.readable) << c.bytes;
    }
  }
  const auto extra = ScenesFormat::decodeScenes(R"({"version":4,"payload":[],"note":{"x":1}})");
  ASSERT_NE(current(extra), nullptr);
}

TEST(ScenesFormat, JudgesEachDocumentAsItsOwnHalfOfTheShow) {
  // The same layer id in the scenes and in the Holding slide breaks no rule of either document.
  const Scenes scenes{ShowBuilders::scene("S", {ShowBuilders::picture("shared", "camera")})};
  const HoldingSlide holding{{ShowBuilders::words("shared")}};
  EXPECT_NE(current(ScenesFormat::decodeScenes(ScenesFormat::encode(scenes))), nullptr);
  EXPECT_NE(current(ScenesFormat::decodeHoldingSlide(ScenesFormat::encode(holding))), nullptr);

  const HoldingSlide wrong{{ShowBuilders::picture("P", "camera")}};
  const auto reading = ScenesFormat::decodeHoldingSlide(ScenesFormat::encode(wrong));
  ASSERT_NE(reading.damaged(), nullptr);
  EXPECT_EQ(reading.damaged()->reason, "layer P is in the wrong stack for its content");
}

TEST(ScenesFormat, RefusesToWriteANumberThatIsNotFinite) {
  Layer words = ShowBuilders::words("W");
  words.content = LayerContent::words({"Hello", 1, 1, 1, std::numeric_limits<double>::infinity()});
  EXPECT_THROW(ScenesFormat::encode(HoldingSlide{{words}}), StreamBase::EncodingError);
}

}  // namespace
