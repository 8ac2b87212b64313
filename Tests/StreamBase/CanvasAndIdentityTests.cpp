/*
 * Pins the JSON form and the limits of the canvas size, the textual identities and the input key
 * that joins a source identity to a revision. Bad JSON throws a decoding error that a caller can
 * handle, while the same bad value passed to a constructor in code ends the process with the same
 * sentence.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <unordered_map>

#include "StreamBase/CanvasSize.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "Support/Decoding.h"

namespace {

using namespace StreamBase;
using Kind = DecodingError::Kind;

TEST(CanvasSize, ReadsAndRefusesJson) {
  EXPECT_EQ(decodeJson<CanvasSize>(R"({"width": 1920, "height": 1080})"), CanvasSize::hd);
  EXPECT_EQ(encodeJsonText(CanvasSize::hd), R"({"width":1920,"height":1080})");
  EXPECT_TRUE(TestSupport::refusesToDecode<CanvasSize>(R"({"width": 1920, "height": 0})",
                                                       Kind::dataCorrupted, "a canvas has a size"));
  EXPECT_TRUE(TestSupport::refusesToDecode<CanvasSize>(R"({"width": 1920.5, "height": 1080})",
                                                       Kind::dataCorrupted));
  // What counts is the value and not its notation: 1280.0 is whole and reads, 1920.5 above does
  // not.
  EXPECT_EQ(decodeJson<CanvasSize>(R"({"width": 1280.0, "height": 720})"), CanvasSize(1280, 720));
  EXPECT_NE(CanvasSize(1080, 1920), CanvasSize::hd);
}

// The statement runs in a child process, so its abort does not take the other tests down.
TEST(CanvasSizeDeathTest, NeedsASize) { EXPECT_DEATH(CanvasSize(0, 1080), "a canvas has a size"); }

TEST(SourceID, NewIdentitiesAreUpperCaseUuids) {
  const SourceID first = SourceID::newID();
  const SourceID second = SourceID::newID();
  ASSERT_EQ(first.rawValue.size(), 36u);
  for (std::size_t index = 0; index < 36; ++index) {
    const char c = first.rawValue[index];
    // The groups have 8, 4, 4, 4 and 12 digits, which puts the hyphens at 8, 13, 18 and 23.
    if (index == 8 || index == 13 || index == 18 || index == 23) {
      EXPECT_EQ(c, '-') << first.rawValue;
    } else {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'))
          << first.rawValue;
    }
  }
  // The version digit opens the third group, right after the hyphen at 13.
  EXPECT_EQ(first.rawValue[14], '4') << "a version 4 UUID";
  EXPECT_NE(first, second);
}

TEST(Identities, AreExactTextsWrittenAsBareStrings) {
  // No case folding takes place, so texts that differ only in case name different scenes.
  EXPECT_NE(SceneID("Welcome"), SceneID("welcome"));
  EXPECT_EQ(encodeJsonText(SceneID("Welcome")), R"("Welcome")");
  EXPECT_EQ(encodeJsonText(LayerID("")), R"("")");
  // The empty text is accepted as an identity like other texts.
  EXPECT_EQ(decodeJson<SourceID>(R"("")"), SourceID(""));
  EXPECT_EQ(decodeJson<LayerID>(R"("any text")"), LayerID("any text"));
  EXPECT_TRUE(TestSupport::refusesToDecode<SceneID>("{}", Kind::typeMismatch));
  EXPECT_TRUE(TestSupport::refusesToDecode<SourceID>("3", Kind::typeMismatch));
}

TEST(InputKey, ReadsAndRefusesJson) {
  EXPECT_EQ(decodeJson<InputKey>(R"({"id": "A", "revision": 0})"), InputKey(SourceID("A"), 0));
  EXPECT_EQ(encodeJsonText(InputKey(SourceID("A"), 3)), R"({"id":"A","revision":3})");
  EXPECT_TRUE(TestSupport::refusesToDecode<InputKey>(
      R"({"id": "A", "revision": -1})", Kind::dataCorrupted, "revisions count from 0"));
  EXPECT_TRUE(TestSupport::refusesToDecode<InputKey>(R"({"id": "A"})", Kind::keyNotFound));
  EXPECT_TRUE(
      TestSupport::refusesToDecode<InputKey>(R"({"id": 1, "revision": 0})", Kind::typeMismatch));
}

TEST(InputKey, RevisionsAreDifferentKeys) {
  std::unordered_map<InputKey, double> gains;
  gains[InputKey(SourceID("A"), 0)] = 0.5;
  // Lookup must take in both parts of the key: first only the revision differs, then only the case
  // of the identity.
  EXPECT_EQ(gains.count(InputKey(SourceID("A"), 1)), 0u);
  EXPECT_EQ(gains.count(InputKey(SourceID("a"), 0)), 0u);
  EXPECT_EQ(gains.at(InputKey(SourceID("A"), 0)), 0.5);
}

TEST(InputKeyDeathTest, RevisionsCountFromZero) {
  EXPECT_DEATH(InputKey(SourceID("A"), -1), "revisions count from 0");
}

}  // namespace
