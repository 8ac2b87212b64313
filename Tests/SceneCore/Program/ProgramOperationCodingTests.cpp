/*
 * Pins how program operations are written to and read from JSON, how they compare and hash, and
 * what their log form hides. An operation is one object with a single member named after its case,
 * whose value holds the fields. everyCase supplies an operation with its exact text for each case
 * and feeds both the round trip and the pairwise comparison. Failed reads are checked by kind,
 * description and the path to the failing value. The log tests check that forLog swaps typed texts
 * for character counts and keeps the rest.
 */
#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

#include "SceneCore/Program/ProgramFixtures.h"
#include "StreamBase/Coding/EncodingError.h"
#include "Support/Decoding.h"
#include "Support/Hashing.h"

namespace {

using namespace ProgramFixtures;
using Kind = StreamBase::DecodingError::Kind;

// One operation of every case with its JSON; every field differs from a default, so a field
// written or read under the wrong key, or not at all, shows.
std::vector<std::pair<ProgramOperation, std::string>> everyCase() {
  const LayerID layer("L");
  // The texts are compared character by character, so field order and number style count: seconds
  // are written as 2.0 even when whole, a page step as a plain integer.
  return {
      {sceneEdit({SceneOperation::RenameSceneCase{SceneID("A"), "Songs"}}),
       R"({"scene":{"operation":{"renameScene":{"scene":"A","to":"Songs"}}}})"},
      {putInNext("A"), R"({"putInNext":{"scene":"A"}})"},
      {takeFading(1.5), R"({"take":{"style":{"fade":{"seconds":1.5}}}})"},
      {cut(), R"({"cut":{}})"},
      {{Op::EyeOnLiveCase{layer, false}}, R"({"eyeOnLive":{"layer":"L","seen":false}})"},
      {{Op::QueueCase{layer}}, R"({"queue":{"layer":"L"}})"},
      {showNow("L", SceneTransition::fade(2)),
       R"({"showNow":{"layer":"L","style":{"fade":{"seconds":2.0}}}})"},
      {clear("L"), R"({"clear":{"layer":"L"}})"},
      {{Op::ClearGraphicsCase{}}, R"({"clearGraphics":{}})"},
      {{Op::ReorderOnLiveCase{layer, Reorder::onto(LayerID("M"))}},
       R"({"reorderOnLive":{"layer":"L","move":{"onto":{"layer":"M"}}}})"},
      {{Op::RemoveOnLiveCase{layer}}, R"({"removeOnLive":{"layer":"L"}})"},
      {hold(), R"({"hold":{"style":{"cut":{}}}})"},
      {musicBreak(SceneTransition::fade(3)),
       R"({"musicBreak":{"style":{"fade":{"seconds":3.0}}}})"},
      {liveSound({SourceID("mic"), false, 0.25}),
       R"({"liveSound":{"sound":{"source":"mic","on":false,"level":0.25}}})"},
      {turnPage(-1), R"({"turnPage":{"by":-1}})"},
      {inputChanged("cam"), R"({"inputChanged":{"source":"cam"}})"},
      {inputRemoved("cam"), R"({"inputRemoved":{"source":"cam"}})"},
      {{Op::NextServiceCase{}}, R"({"nextService":{}})"},
  };
}

TEST(ProgramOperationCoding, EveryCaseIsWrittenAsOneMemberAndReadsBack) {
  const auto cases = everyCase();
  ASSERT_EQ(cases.size(), 18u);
  std::unordered_set<std::size_t> positions;
  for (const auto& [operation, json] : cases) {
    // The variant index shows which case an entry holds. Eighteen entries with one case listed
    // twice would give only 17 positions. A new case needs an entry in everyCase and both counts
    // raised.
    positions.insert(operation.value.index());
    EXPECT_EQ(StreamBase::encodeJsonText(operation), json);
    EXPECT_EQ(StreamBase::decodeJson<ProgramOperation>(json), operation) << json;
    EXPECT_EQ(TestSupport::roundTripped(operation), operation) << json;
  }
  EXPECT_EQ(positions.size(), 18u);

  // An empty optional field is left out when written and does not appear as null.
  EXPECT_EQ(StreamBase::encodeJsonText(emptyNext()), R"({"putInNext":{}})");
  EXPECT_EQ(StreamBase::encodeJsonText(liveSound({SourceID("mic"), {}, {}})),
            R"({"liveSound":{"sound":{"source":"mic"}}})");
}

TEST(ProgramOperationCoding, EqualOperationsHashAlikeAndNearOnesDiffer) {
  // Each pair is as close as two different operations can easily be: the same layer under two
  // cases, a take in the cut style against cut itself, or one field apart.
  const std::vector<std::pair<ProgramOperation, ProgramOperation>> different{
      {{Op::QueueCase{LayerID("L")}}, {Op::EyeOnLiveCase{LayerID("L"), true}}},
      {take(SceneTransition::cut()), cut()},
      {takeFading(1), takeFading(2)},
      {turnPage(0), turnPage(-1)},
      {putInNext("A"), emptyNext()},
  };
  for (const auto& [a, b] : different) {
    EXPECT_NE(a, b);
    EXPECT_NE(StreamBase::encodeJsonText(a), StreamBase::encodeJsonText(b));
  }
  EXPECT_EQ(takeFading(1), takeFading(1));
  EXPECT_EQ(TestSupport::hashOf(takeFading(1)), TestSupport::hashOf(takeFading(1)));
  // Hashes of unequal values may collide in general. This pair is pinned because the two mean
  // nearly the same and must still be kept apart.
  EXPECT_NE(TestSupport::hashOf(take(SceneTransition::cut())), TestSupport::hashOf(cut()));
  const auto cases = everyCase();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Starting at i + 1 compares each pair once and no entry with itself.
    for (std::size_t j = i + 1; j < cases.size(); ++j) EXPECT_NE(cases[i].first, cases[j].first);
  }
}

TEST(ProgramOperationCoding, ReadsOnlyTheMembersNamedAfterItsCasesAndFields) {
  // Unknown members are passed over both beside the case and inside it, an optional scene may be
  // missing or null, and 2.0 is accepted as the integer 2.
  const std::vector<std::pair<std::string, ProgramOperation>> cases{
      {R"({"cut":{},"note":1})", cut()},
      {R"({"cut":{"x":1}})", cut()},
      {R"({"putInNext":{}})", emptyNext()},
      {R"({"putInNext":{"scene":null}})", emptyNext()},
      {R"({"turnPage":{"by":2.0,"page":7}})", turnPage(2)},
  };
  for (const auto& [json, operation] : cases) {
    EXPECT_EQ(StreamBase::decodeJson<ProgramOperation>(json), operation) << json;
  }
}

TEST(ProgramOperationCoding, RefusesToReadWithTheFirstFailureMet) {
  // The same message covers no known case and more than one. Names are matched exactly, so "Cut"
  // counts as no case at all.
  const std::string oneCase = "Invalid number of keys found, expected one.";
  struct Failure {
    std::string json;
    Kind kind;
    std::string description;
    // Where the failure happened, as keys joined by dots. A missing field is reported at the
    // object that lacks it, so a missing "seen" gives eyeOnLive; a field with a bad value is part
    // of the path, as in eyeOnLive.layer.
    std::string path;
  };
  // The kinds tell similar mistakes apart: 1.5 for a whole number is dataCorrupted, the string "1"
  // is typeMismatch, and null for a required value is valueNotFound, while an absent one is
  // keyNotFound.
  const std::vector<Failure> failures{
      {R"([])", Kind::typeMismatch, "", ""},
      {R"({})", Kind::typeMismatch, oneCase, ""},
      {R"({"Cut":{}})", Kind::typeMismatch, oneCase, ""},
      {R"({"cut":{},"take":{"style":{"cut":{}}}})", Kind::typeMismatch, oneCase, ""},
      {R"({"cut":1})", Kind::typeMismatch, "", "cut"},
      {R"({"cut":null})", Kind::valueNotFound, "", "cut"},
      {R"({"eyeOnLive":{"layer":"L"}})", Kind::keyNotFound,
       R"(No value associated with key "seen".)", "eyeOnLive"},
      {R"({"eyeOnLive":{"seen":true}})", Kind::keyNotFound,
       R"(No value associated with key "layer".)", "eyeOnLive"},
      {R"({"eyeOnLive":{"layer":null,"seen":true}})", Kind::valueNotFound, "", "eyeOnLive.layer"},
      {R"({"take":{"style":{"fade":{}}}})", Kind::keyNotFound, "", "take.style.fade"},
      {R"({"take":{"style":{"cut":{},"fade":{"seconds":1}}}})", Kind::typeMismatch, oneCase,
       "take.style"},
      {R"({"turnPage":{"by":1.5}})", Kind::dataCorrupted, "", "turnPage.by"},
      {R"({"turnPage":{"by":"1"}})", Kind::typeMismatch, "", "turnPage.by"},
      {R"({"liveSound":{"sound":{"on":true}}})", Kind::keyNotFound, "", "liveSound.sound"},
      {R"({"scene":{"operation":{"lock":{"layer":"L","in":{"holdingSlide":{}},"_2":true}}}})",
       Kind::keyNotFound, R"(No value associated with key "locked".)", "scene.operation.lock"},
      {R"({"scene":{"operation":{"addGraphic":{"kind":"banner","scene":"A","id":"N"}}}})",
       Kind::dataCorrupted, "", "scene.operation.addGraphic.kind"},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.json);
    EXPECT_TRUE(TestSupport::refusesToDecode<ProgramOperation>(failure.json, failure.kind,
                                                               failure.description));
    // Reads a second time to get at the error's path. That the read is refused at all is asserted
    // just above.
    try {
      (void)StreamBase::decodeJson<ProgramOperation>(failure.json);
    } catch (const StreamBase::DecodingError& error) {
      EXPECT_EQ(error.codingPath().text(), failure.path);
    }
  }
}

TEST(ProgramOperationCoding, AnOperationWithANumberJsonCannotHoldIsNotWritten) {
  // JSON has no notation for infinity or NaN, so writing must throw; the bad number is found even
  // when nested in a style or a sound setting.
  for (const ProgramOperation& operation :
       {takeFading(std::numeric_limits<double>::infinity()),
        liveSound({SourceID("mic"), true, std::numeric_limits<double>::quiet_NaN()})}) {
    EXPECT_THROW((void)StreamBase::encodeJsonText(operation), StreamBase::EncodingError);
  }
}

// Mixes texts that must be hidden with an empty text, style names, a countdown and slide pages,
// which must all come through unchanged.
GraphicContents typedGraphics() {
  GraphicContents graphics;
  graphics.lowerThird = LowerThird{"abc", "", "classic"};
  graphics.message = Message{"Grüß Gott", "👩‍👩‍👧 welcome", "banner"};
  graphics.countdown = Countdown{CountdownEnd::after(300), std::nullopt, std::nullopt};
  graphics.sermonSlides = SermonSlides{sermonPages()};
  return graphics;
}

TEST(ProgramOperationLog, ReplacesTypedTextsByTheCharactersAReaderSees) {
  const Op logged =
      sceneEdit({SceneOperation::SetGraphicsCase{typedGraphics(), SceneID("A")}}).forLog();
  // Unwraps two variants: the program operation holds a scene operation, which holds the graphics.
  const auto& set = std::get<SceneOperation::SetGraphicsCase>(
      std::get<Op::SceneCase>(logged.value).operation.value);
  GraphicContents expected = typedGraphics();
  // The three letters become a count. The empty second text stays empty and does not turn into a
  // count of 0.
  expected.lowerThird = LowerThird{"<3 characters>", "", "classic"};
  // Counted as seen on screen, not in bytes or code points. The title is 9 characters with its
  // space and umlaut; in the second text the joined family emoji is one character, and the space
  // and seven letters make 9.
  expected.message = Message{"<9 characters>", "<9 characters>", "banner"};
  EXPECT_EQ(set.graphics, expected);
  EXPECT_EQ(set.scene, SceneID("A"));

  // A letter and a combining accent are one character.
  Words accented = whiteWords();
  accented.text = "e\u0301";
  Words redacted = accented;
  redacted.text = "<1 characters>";
  const LayerID id("W");
  // Words reach the holding slide through two operations, adding a layer and setting its content,
  // and both have to hide the text.
  EXPECT_EQ(sceneEdit({SceneOperation::AddToHoldingSlideCase{LayerContent::words(accented), id}})
                .forLog(),
            sceneEdit({SceneOperation::AddToHoldingSlideCase{LayerContent::words(redacted), id}}));
  EXPECT_EQ(sceneEdit({SceneOperation::SetHoldingContentCase{LayerContent::words(accented), id}})
                .forLog(),
            sceneEdit({SceneOperation::SetHoldingContentCase{LayerContent::words(redacted), id}}));
}

TEST(ProgramOperationLog, LeavesEverythingElseAsItIs) {
  Words empty = whiteWords();
  empty.text = "";
  GraphicContents untyped;
  untyped.lowerThird = LowerThird{"", "", std::nullopt};
  // Names of layers, scenes and slides are not treated as typed text and stay readable in the log.
  // Pictures stay too, as do words and graphics whose texts are empty, so these operations equal
  // their log form.
  const std::vector<ProgramOperation> unchanged{
      takeFading(1),
      liveSound({SourceID("mic"), true, 1}),
      sceneEdit({SceneOperation::RenameCase{LayerID("L"), StackID::holdingSlide(), "Anna Berg"}}),
      sceneEdit({SceneOperation::RenameSceneCase{SceneID("A"), "Anna's wedding"}}),
      sceneEdit({SceneOperation::AddSceneCase{SceneID("B"), "wedding", "Anna and Ben",
                                              LayerID("B-hold"), std::nullopt}}),
      sceneEdit({SceneOperation::AddToHoldingSlideCase{image("photo").content, LayerID("P")}}),
      sceneEdit({SceneOperation::SetHoldingContentCase{LayerContent::words(empty), LayerID("W")}}),
      sceneEdit({SceneOperation::SetGraphicsCase{untyped, SceneID("A")}}),
  };
  for (const ProgramOperation& operation : unchanged) {
    EXPECT_EQ(operation.forLog(), operation) << StreamBase::encodeJsonText(operation);
  }
}

}  // namespace
