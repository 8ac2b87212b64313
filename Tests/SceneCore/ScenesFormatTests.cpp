/*
 * Checks how scenes and the Holding slide are written to bytes and read back, each in an envelope
 * with a version and a payload. A reading ends as a current document, a newer one that may still
 * be readable, a damaged one with a reason, or a reader error. The small templates below turn each
 * outcome into an optional, so a test can compare it directly and see nothing when another outcome
 * occurred. Saved fixtures cover real documents; short texts and generated nesting cover the
 * edges.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SceneCore/Scene/Format/ScenesFormat.h"
#include "SceneCore/ShowBuilders.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EncodingError.h"

namespace {

using namespace SceneCore;
using Kind = StreamBase::DecodingError::Kind;
using Scenes = StreamBase::SharedList<Scene>;

std::string fixture(const std::string& name) {
  // Opened as binary so that no line ending is translated: the round-trip tests compare every
  // byte.
  std::ifstream file(std::filesystem::path(SCENECORE_FIXTURES) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  // A file that cannot be opened is in a failed state without being at its end, so it is reported
  // here by name. The check does not stop the test, which goes on with empty text.
  EXPECT_TRUE(file.good() || file.eof()) << name;
  return bytes.str();
}

// The outcome of a reading, as values: what a test compares.
template <class Payload>
std::optional<Payload> current(const ScenesFormat::Reading<Payload>& reading) {
  const auto* loaded = reading.loaded();
  if (!loaded) return std::nullopt;
  // A loaded document is either current or newer; a newer one gives nothing here, even if its
  // payload could be read.
  const auto* found = std::get_if<typename ScenesFormat::Loaded<Payload>::Current>(&loaded->value);
  if (!found) return std::nullopt;
  return found->payload;
}

// Returns the whole entry, because a test needs both the version and whether a payload came with
// it.
template <class Payload>
std::optional<typename ScenesFormat::Loaded<Payload>::Newer> newer(
    const ScenesFormat::Reading<Payload>& reading) {
  const auto* loaded = reading.loaded();
  if (!loaded) return std::nullopt;
  const auto* found = std::get_if<typename ScenesFormat::Loaded<Payload>::Newer>(&loaded->value);
  if (!found) return std::nullopt;
  return *found;
}

// Damage means the text could be read but its version is too old or its content breaks a rule of
// the show. Text that cannot be read at all is a reader error instead.
template <class Payload>
std::optional<std::string> damage(const ScenesFormat::Reading<Payload>& reading) {
  if (const auto* damaged = reading.damaged()) return damaged->reason;
  return std::nullopt;
}

template <class Payload>
std::optional<Kind> readerError(const ScenesFormat::Reading<Payload>& reading) {
  if (const auto* error = reading.readerError()) return error->kind();
  return std::nullopt;
}

TEST(ScenesFormat, AnEmptyShowIsExactlyTheEnvelope) {
  const std::string bytes = ScenesFormat::encode(Scenes{});
  // The members are in sorted order, so the payload comes before the version that decides how it
  // is read.
  EXPECT_EQ(bytes, R"({"payload":[],"version":4})");
  const auto reading = ScenesFormat::decodeScenes(bytes);
  ASSERT_TRUE(current(reading).has_value());
  EXPECT_TRUE(current(reading)->empty());
  EXPECT_EQ(ScenesFormat::encode(HoldingSlide{}), R"({"payload":{"layers":[]},"version":4})");
}

// The saved documents are written byte for byte as they always were: members sorted at every
// depth, slashes escaped, whole numbers without a fraction, text as UTF-8.
TEST(ScenesFormat, CurrentDocumentsReadAndWriteBackToTheSameBytes) {
  const std::string scenesBytes = fixture("scenes-v4.json");
  const auto scenes = current(ScenesFormat::decodeScenes(scenesBytes));
  ASSERT_TRUE(scenes.has_value());
  ASSERT_EQ(scenes->size(), 2u);
  const Scene& welcome = (*scenes)[0];
  // Equal bytes alone would not reveal a reader and writer that mix up two members in the same
  // way, so a few values are checked by name.
  EXPECT_EQ(welcome.graphics.countdown->backdrop, Platform::Url("file:///pictures/back.png"));
  EXPECT_EQ(welcome.layers[2].crop, StreamBase::Crop(0.1, 0, 0.1, 0.25));
  EXPECT_EQ(welcome.layers[2].seeThroughBlack, true);
  EXPECT_EQ(ScenesFormat::encode(*scenes), scenesBytes);

  const std::string holdingBytes = fixture("holding-slide-v4.json");
  const auto holding = current(ScenesFormat::decodeHoldingSlide(holdingBytes));
  ASSERT_TRUE(holding.has_value());
  EXPECT_EQ(holding->layers.size(), 3u);
  EXPECT_EQ(ScenesFormat::encode(*holding), holdingBytes);
}

TEST(ScenesFormat, TellsNewerAndDamagedDocumentsApart) {
  // An older version counts as damage, not as a reader error.
  EXPECT_EQ(damage(ScenesFormat::decodeScenes(fixture("scenes-v3.json"))),
            "version 3 is not readable by this build");

  const auto v5 = newer(ScenesFormat::decodeScenes(fixture("scenes-v5.json")));
  ASSERT_TRUE(v5.has_value());
  EXPECT_EQ(v5->version, 5);
  // Version 5 is still tried with the present reader, and what it yields equals the version 4
  // fixture.
  EXPECT_EQ(v5->readable, current(ScenesFormat::decodeScenes(fixture("scenes-v4.json"))))
      << "members this build does not know are passed over";

  const auto v7 = newer(ScenesFormat::decodeScenes(fixture("scenes-v7.json")));
  ASSERT_TRUE(v7.has_value());
  EXPECT_EQ(v7->version, 7);
  // When the payload cannot be used, the document is still reported as newer, with its version,
  // and not as damaged.
  EXPECT_FALSE(v7->readable.has_value());

  EXPECT_EQ(damage(ScenesFormat::decodeScenes(fixture("scenes-v4-damaged.json"))),
            "scene sermon needs one Holding slide layer");
  const auto newerDamaged = newer(ScenesFormat::decodeScenes(fixture("scenes-v5-damaged.json")));
  ASSERT_TRUE(newerDamaged.has_value());
  // The same goes for a version 5 document with a fault: a newer document never gets the damage
  // sentence that a version 4 one gets above.
  EXPECT_FALSE(newerDamaged->readable.has_value());

  EXPECT_EQ(readerError(ScenesFormat::decodeScenes(fixture("scenes-v4-truncated.json"))),
            Kind::dataCorrupted);
}

TEST(ScenesFormat, ReadsTheVersionBeforeThePayload) {
  struct Case {
    const char* bytes;
    std::optional<std::string> damage;
    bool readerError;
    std::optional<std::int64_t> newerVersion;
    bool readable;
  };
  // A version below the current one is refused without a look at the payload, which may be missing
  // or of the wrong type. Version 5 without a payload is newer but not readable, while version 4
  // without one is a reader error. The version must be a whole number: "4" as text and 4.5 both
  // fail.
  const std::vector<Case> cases{
      {R"({"version":-1})", "version -1 is not readable by this build", false, {}, false},
      {R"({"version":0,"payload":"whatever"})",
       "version 0 is not readable by this build",
       false,
       {},
       false},
      {R"({"version":5,"payload":[]})", {}, false, 5, true},
      {R"({"version":5})", {}, false, 5, false},
      {R"({"payload":[]})", {}, true, {}, false},
      {R"({"version":"4","payload":[]})", {}, true, {}, false},
      {R"({"version":4.5,"payload":[]})", {}, true, {}, false},
      {"not json", {}, true, {}, false},
      {R"({"version":4})", {}, true, {}, false},
      {R"({"version":4,"payload":{}})", {}, true, {}, false},
  };
  for (const Case& c : cases) {
    const auto reading = ScenesFormat::decodeScenes(c.bytes);
    EXPECT_EQ(damage(reading), c.damage) << c.bytes;
    EXPECT_EQ(readerError(reading).has_value(), c.readerError) << c.bytes;
    const auto newerDocument = newer(reading);
    EXPECT_EQ(newerDocument.has_value(), c.newerVersion.has_value()) << c.bytes;
    // The check above already reports a mismatch; this keeps the lines below from reading an empty
    // optional.
    if (newerDocument && c.newerVersion) {
      EXPECT_EQ(newerDocument->version, *c.newerVersion);
      EXPECT_EQ(newerDocument->readable.has_value(), c.readable) << c.bytes;
    }
  }
  EXPECT_EQ(current(ScenesFormat::decodeScenes(R"({"version":4,"payload":[],"note":{"x":1}})")),
            Scenes{});
}

TEST(ScenesFormat, JudgesEachDocumentAsItsOwnHalfOfTheShow) {
  // The same layer id in the scenes and in the Holding slide breaks no rule of either document.
  const Scenes scenes{ShowBuilders::scene("S", {ShowBuilders::picture("shared", "camera")})};
  // In one setup the two layers would clash over their id. Each document is read without the
  // other, so both pass.
  const HoldingSlide holding{{ShowBuilders::words("shared")}};
  EXPECT_EQ(current(ScenesFormat::decodeScenes(ScenesFormat::encode(scenes))), scenes);
  EXPECT_EQ(current(ScenesFormat::decodeHoldingSlide(ScenesFormat::encode(holding))), holding);

  // Writing does not check the rules, so this slide can be encoded; the fault is found on reading.
  const HoldingSlide wrong{{ShowBuilders::picture("P", "camera")}};
  EXPECT_EQ(damage(ScenesFormat::decodeHoldingSlide(ScenesFormat::encode(wrong))),
            "layer P is in the wrong stack for its content");
}

TEST(ScenesFormat, RefusesToWriteANumberThatIsNotFinite) {
  Layer words = ShowBuilders::words("W");
  // JSON has no way to write infinity, so encoding must throw and not produce a document that
  // cannot be read back.
  words.content = LayerContent::words({"Hello", 1, 1, 1, std::numeric_limits<double>::infinity()});
  EXPECT_THROW(ScenesFormat::encode(HoldingSlide{{words}}), StreamBase::EncodingError);
}

// A scenes document whose one scene holds groups nested `depth` deep around a picture, written
// as text: a show of that depth would overflow the stack of the very code that writes it.
std::string nestedGroups(int depth) {
  std::string document =
      ScenesFormat::encode(Scenes{ShowBuilders::scene("S", {ShowBuilders::picture("P", "C")})});
  // The picture layer's object: its members are sorted, "box" first, and none after "id" holds
  // an object.
  const std::size_t id = document.find(R"("id":"P")");
  // Searching backwards from the id finds the nearest object that opens with "box", which is the
  // picture's own.
  const std::size_t start = document.rfind(R"({"box")", id);
  // The first closing brace after the id ends the layer; adding one takes the brace into the
  // copied text.
  const std::size_t end = document.find('}', id) + 1;
  std::string layers = document.substr(start, end - start);
  // Wraps from the inside out, so "g1" holds the picture and the highest number is outermost. With
  // a depth of 2 the result is g2 around g1 around P.
  for (int level = 1; level <= depth; ++level) {
    layers = R"({"box":{"height":1,"width":1,"x":0,"y":0},"content":{"group":{"children":[)" +
             layers + R"(]}},"fit":"fit","id":"g)" + std::to_string(level) +
             R"(","locked":false,"sticky":false,"visible":true})";
  }
  // Only the picture's text is swapped, so the envelope and the scene's Holding slide layer stay
  // as the encoder wrote them.
  return document.replace(start, end - start, layers);
}

TEST(ScenesFormat, DeeplyNestedGroupsAreRefusedWithTheReadersError) {
  // About 8,000 groups in a megabyte: refused before any walk over them can run out of stack.
  const std::string deep = nestedGroups(8000);
  // Confirms that the nesting really was built: 8,000 levels at more than 125 bytes each.
  EXPECT_GT(deep.size(), 1'000'000u);
  const auto reading = ScenesFormat::decodeScenes(deep);
  const auto* error = reading.readerError();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), Kind::dataCorrupted);

  // Groups shallow enough for the JSON reader are still held to a small depth by the layers'
  // own reader; up to that depth they read, and the show's rule then finds the inner group.
  const auto nine = ScenesFormat::decodeScenes(nestedGroups(9));
  const auto* tooDeep = nine.readerError();
  ASSERT_NE(tooDeep, nullptr);
  EXPECT_EQ(tooDeep->kind(), Kind::dataCorrupted);
  // Both limits give the same kind of error, so the text is what shows that this one came from the
  // layers' reader.
  EXPECT_EQ(tooDeep->description(), "groups nest more than 8 deep");
  // Eight levels are still read. The outermost group is g8, so its child g7 is the first group
  // found inside another.
  EXPECT_EQ(damage(ScenesFormat::decodeScenes(nestedGroups(8))), "group g7 is inside a group");
}

}  // namespace
