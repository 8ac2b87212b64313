/*
 * Checks how a SceneOperation is written to JSON, read back, compared and hashed, and which
 * gestures hold it back. One list with an operation of every case feeds the round trip and the
 * hash test, while tables of exact JSON fix the key names and the errors for bad input. The last
 * test asks an operation about a gesture on scene A and on the holding slide, without any scene
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "Platform/Base/Hash.h"
#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "SceneCore/ShowBuilders.h"
#include "Support/Decoding.h"

namespace {

using namespace SceneCore;
using StreamBase::LayerID;
using StreamBase::SceneID;
using StreamBase::SourceID;
using Kind = StreamBase::DecodingError::Kind;
using Op = SceneOperation;

// Scene A's stack and the holding slide's are the two kinds of stack an operation can name, and
// they are written differently in JSON.
const StackID sceneA = StackID::scene(SceneID("A"));
const StackID holding = StackID::holdingSlide();
const LayerID layerL("L");

// One operation of every case, each field set to a value other than its default, so a field
// that is written or read under the wrong key, or not at all, changes the value read back.
std::vector<SceneOperation> everyCase() {
  GraphicContents graphics;
  graphics.lowerThird = LowerThird{"Anna", "Reader", std::nullopt};
  // A new case of the operation needs an entry here, and the counts in the round trip test must be
  // raised with it. Fields of the same type get different values where it matters, such as 1.5, 2,
  // 80 and 4 for the crop, so that two sides read in each other's place show up too.
  return {
      {Op::AddPictureCase{SourceID("cam"), SceneID("A"), LayerID("new"), StreamBase::Fit::fill,
                          true}},
      {Op::AddGraphicCase{GraphicKind::countdown, SceneID("A"), LayerID("new")}},
      {Op::RemoveCase{layerL, sceneA}},
      {Op::DuplicateCase{layerL, holding, LayerID("copy")}},
      {Op::RenameCase{layerL, sceneA, "Pulpit"}},
      {Op::LockCase{layerL, sceneA, true}},
      {Op::SeeCase{layerL, sceneA, false}},
      {Op::ReorderCase{layerL, sceneA, Reorder::onto(LayerID("M"))}},
      {Op::UseWhatLiveHasCase{SceneID("A"), SceneID("B"), LayerID("stem")}},
      {Op::SetGraphicsCase{graphics, SceneID("A")}},
      {Op::AddSceneCase{SceneID("C"), "worship", "Songs", LayerID("C-hold"), 2}},
      {Op::RemoveSceneCase{SceneID("A")}},
      {Op::MoveSceneCase{SceneID("A"), -3}},
      {Op::RenameSceneCase{SceneID("A"), " Welcome "}},
      {Op::SetSceneTypeCase{SceneID("A"), "sermon"}},
      {Op::SetSoundCase{SourceSound{SourceID("cam"), true, 0.5}, SceneID("A")}},
      {Op::SetTransitionCase{SceneTransition::fade(1.5), SceneID("A")}},
      {Op::SetSilentOnPurposeCase{true, SceneID("A")}},
      {Op::TypeCase{Field::height, 720, layerL, sceneA}},
      {Op::CropCase{1.5, 2, 80, 4, layerL, sceneA}},
      {Op::ShowPartCase{StreamBase::Crop(0.1, 0.2, 0.3, 0.4), layerL, sceneA}},
      {Op::FitCase{StreamBase::Fit::stretch, layerL, sceneA}},
      {Op::SeeThroughBlackCase{true, layerL, sceneA}},
      {Op::PlaceCase{Spot::centreVertically, layerL, sceneA}},
      {Op::ResetCase{layerL, holding}},
      {Op::LayoutCase{Layout::speakerWithSlides, sceneA}},
      {Op::CropModeCase{layerL, sceneA, 1280, 720}},
      {Op::AddToHoldingSlideCase{LayerContent::words(ShowBuilders::whiteWords()), LayerID("W")}},
      {Op::SetHoldingContentCase{LayerContent::words(ShowBuilders::whiteWords()), LayerID("W")}},
      {Op::ResetHoldingSlideCase{}},
      {Op::SelectCase{Selecting::toggle(layerL), sceneA}},
      {Op::PressCase{ViewPoint{10.5, 20}, Modifiers{Modifiers::shift, Modifiers::command}, sceneA}},
      {Op::DragCase{ViewPoint{-4, 7.25}, Modifiers::option}},
      {Op::ReleaseCase{}},
      {Op::CanvasCase{StreamBase::CanvasSize(1280, 720), true}},
      {Op::UndoCase{sceneA}},
      {Op::RedoCase{holding}},
  };
}

TEST(SceneOperation, EveryCaseReadsBackAsItWasWritten) {
  const auto operations = everyCase();
  // Stops the test at once if an entry was added or dropped without the count being updated.
  ASSERT_EQ(operations.size(), 37u);
  std::unordered_set<std::size_t> cases;
  for (const SceneOperation& operation : operations) {
    // Collects the position of the held alternative in the variant. The length of the list alone
    // would not notice one case entered twice while another is left out.
    cases.insert(operation.value.index());
    // Adds the operation's JSON to any failure reported in this turn of the loop, which otherwise
    // would not tell which entry failed.
    SCOPED_TRACE(StreamBase::encodeJsonText(operation));
    EXPECT_EQ(TestSupport::roundTripped(operation), operation);
  }
  // A repeated case would leave 36 positions here although the list still has 37 entries.
  EXPECT_EQ(cases.size(), 37u);
}

TEST(SceneOperation, IsWrittenAsOneMemberNamedAfterItsCase) {
  struct Example {
    SceneOperation operation;
    std::string json;
  };
  // The texts are compared character by character, so the order of the fields and the form of the
  // numbers count: a view point's 1 is written as 1.0, a crop mode's width of 0 as 0. Modifiers
  // become a single number, 5 for shift with command. A stack is an object named after its kind,
  // so scene A is {"scene":{"scene":"A"}}.
  const std::vector<Example> examples{
      {{Op::ReleaseCase{}}, R"({"release":{}})"},
      {{Op::ResetHoldingSlideCase{}}, R"({"resetHoldingSlide":{}})"},
      {{Op::LockCase{layerL, holding, true}},
       R"({"lock":{"layer":"L","in":{"holdingSlide":{}},"locked":true}})"},
      {{Op::SelectCase{Selecting::only(layerL), sceneA}},
       R"({"select":{"selecting":{"only":{"layer":"L"}},"in":{"scene":{"scene":"A"}}}})"},
      {{Op::ReorderCase{layerL, sceneA, Reorder::front()}},
       R"({"reorder":{"layer":"L","in":{"scene":{"scene":"A"}},"move":{"front":{}}}})"},
      {{Op::DragCase{ViewPoint{1, 2}, Modifiers{Modifiers::shift, Modifiers::command}}},
       R"({"drag":{"to":{"x":1.0,"y":2.0},"modifiers":5}})"},
      // Absent optional fields are left out.
      {{Op::CropModeCase{std::nullopt, sceneA, 0, 0}},
       R"({"cropMode":{"in":{"scene":{"scene":"A"}},"width":0,"height":0}})"},
      {{Op::ShowPartCase{std::nullopt, layerL, sceneA}},
       R"({"showPart":{"layer":"L","in":{"scene":{"scene":"A"}}}})"},
      {{Op::SetTransitionCase{std::nullopt, SceneID("A")}}, R"({"setTransition":{"scene":"A"}})"},
      {{Op::AddSceneCase{SceneID("C"), "t", "n", LayerID("h"), std::nullopt}},
       R"({"addScene":{"scene":"C","type":"t","name":"n","holdingSlideLayer":"h"}})"},
  };
  for (const auto& [operation, json] : examples) {
    // A round trip cannot notice a key that is misspelt both in writing and in reading. Comparing
    // with a fixed text does, and keeps JSON stored earlier readable.
    EXPECT_EQ(StreamBase::encodeJsonText(operation), json);
    EXPECT_EQ(StreamBase::decodeJson<SceneOperation>(json), operation) << json;
  }
}

TEST(SceneOperation, ReadsMissingAndNullOptionalFieldsAsAbsent) {
  // An explicit null has to give the same operation as a missing field, the form used in the test
  // above. That holds only for optional fields: a null for a required one is refused, as the next
  // test shows.
  const std::vector<std::pair<std::string, SceneOperation>> cases{
      {R"({"cropMode":{"layer":null,"in":{"holdingSlide":{}},"width":1,"height":2}})",
       {Op::CropModeCase{std::nullopt, holding, 1, 2}}},
      {R"({"showPart":{"crop":null,"layer":"L","in":{"holdingSlide":{}}}})",
       {Op::ShowPartCase{std::nullopt, layerL, holding}}},
      {R"({"setTransition":{"transition":null,"scene":"A"}})",
       {Op::SetTransitionCase{std::nullopt, SceneID("A")}}},
      {R"({"addScene":{"scene":"C","type":"t","name":"n","holdingSlideLayer":"h","at":null}})",
       {Op::AddSceneCase{SceneID("C"), "t", "n", LayerID("h"), std::nullopt}}},
      // Members of other names are ignored, also beside the case member and in its payload.
      {R"({"release":{"x":1},"note":true})", {Op::ReleaseCase{}}},
      // The numbers of the operation itself are judged when it is applied, not when read.
      {R"({"crop":{"left":80,"top":-1,"right":0,"bottom":0,"layer":"L","in":{"holdingSlide":{}}}})",
       {Op::CropCase{80, -1, 0, 0, layerL, holding}}},
  };
  for (const auto& [json, operation] : cases) {
    EXPECT_EQ(StreamBase::decodeJson<SceneOperation>(json), operation) << json;
  }
}

TEST(SceneOperation, RefusesToReadWhatIsNotOneOperation) {
  using TestSupport::refusesToDecode;
  // The same message is expected for no case, for two cases and for an unknown one, and also for a
  // value nested inside an operation, such as the move of a reorder.
  const std::string oneCase = "Invalid number of keys found, expected one.";
  struct Failure {
    std::string json;
    Kind kind;
    std::string description;
  };
  // The kind tells the failures apart: a missing key is keyNotFound, a null is valueNotFound, and
  // a value of another JSON type is typeMismatch. A value of the right type that cannot be
  // accepted, such as an unknown name or 1.5 for a whole number, is dataCorrupted. Names are case
  // sensitive: "Release" is ignored as an unknown member, which leaves no case at all. The crop
  // with 0.5 on the left and on the right leaves nothing of the width, so it breaks the rule of a
  // tenth while it is being read.
  const std::vector<Failure> failures{
      {R"({})", Kind::typeMismatch, oneCase},
      {R"({"undo":{"stack":{"holdingSlide":{}}},"redo":{"stack":{"holdingSlide":{}}}})",
       Kind::typeMismatch, oneCase},
      {R"({"Release":{}})", Kind::typeMismatch, oneCase},
      {R"([])", Kind::typeMismatch, ""},
      {R"({"release":1})", Kind::typeMismatch, ""},
      {R"({"release":null})", Kind::valueNotFound, ""},
      {R"({"reorder":{"layer":"L","in":{"holdingSlide":{}},"move":{"up":{},"down":{}}}})",
       Kind::typeMismatch, oneCase},
      // A field under a key of its own: "_2" is not "locked".
      {R"({"lock":{"layer":"L","in":{"holdingSlide":{}},"_2":true}})", Kind::keyNotFound, ""},
      {R"({"lock":{"layer":"L","in":{"holdingSlide":{}},"locked":null}})", Kind::valueNotFound, ""},
      {R"({"lock":{"layer":"L","in":{"holdingSlide":{}},"locked":"yes"}})", Kind::typeMismatch, ""},
      {R"({"place":{"spot":"center","layer":"L","in":{"holdingSlide":{}}}})", Kind::dataCorrupted,
       ""},
      {R"({"place":{"spot":"TopLeft","layer":"L","in":{"holdingSlide":{}}}})", Kind::dataCorrupted,
       ""},
      {R"({"type":{"field":"Width","value":1,"layer":"L","in":{"holdingSlide":{}}}})",
       Kind::dataCorrupted, ""},
      {R"({"type":{"field":"width","value":1.5,"layer":"L","in":{"holdingSlide":{}}}})",
       Kind::dataCorrupted, ""},
      {R"({"layout":{"layout":"sideBySides","in":{"holdingSlide":{}}}})", Kind::dataCorrupted, ""},
      {R"({"fit":{"fit":"fits","layer":"L","in":{"holdingSlide":{}}}})", Kind::dataCorrupted, ""},
      {R"({"addGraphic":{"kind":"clock","scene":"A","id":"G"}})", Kind::dataCorrupted, ""},
      {R"({"showPart":{"crop":{"left":0.5,"top":0,"right":0.5,"bottom":0},"layer":"L","in":{"holdingSlide":{}}}})",
       Kind::dataCorrupted, "a crop keeps a tenth of the picture or more"},
      {R"({"canvas":{"size":{"width":0,"height":720},"busy":false}})", Kind::dataCorrupted,
       "a canvas has a size"},
  };
  for (const auto& [json, kind, description] : failures) {
    // The helper's result is checked with EXPECT, so one wrong entry does not keep the rest of the
    // table from running.
    EXPECT_TRUE(refusesToDecode<SceneOperation>(json, kind, description));
  }
}

TEST(SceneOperation, ReportsTheFirstBadFieldInDeclarationOrder) {
  // The payload is wrong in several ways: the layer and the stack are missing, and "seen" holds a
  // text. Only the first field may be reported, so an error of type typeMismatch would mean that
  // "seen" was read too early.
  try {
    (void)StreamBase::decodeJson<SceneOperation>(R"({"see":{"seen":"no"}})");
    // FAIL records the failure and returns from the test, so it is not caught by the handler
    // below.
    FAIL() << "read an operation without a layer";
  } catch (const StreamBase::DecodingError& error) {
    EXPECT_EQ(error.kind(), Kind::keyNotFound);
    // The path ends at the object that lacks the key. The missing key itself is not part of it.
    EXPECT_EQ(error.codingPath().text(), "see");
  }
}

TEST(SceneOperation, EqualOperationsHashAlikeAndOptionalFieldsCount) {
  // An absent crop and a crop of four zeros must stay different operations, so comparison has to
  // look at whether the optional holds a value and not only at the numbers.
  const SceneOperation whole{Op::ShowPartCase{std::nullopt, layerL, sceneA}};
  const SceneOperation zeros{Op::ShowPartCase{StreamBase::Crop(0, 0, 0, 0), layerL, sceneA}};
  EXPECT_NE(whole, zeros);
  const SceneOperation seen{Op::SeeCase{layerL, sceneA, true}};
  const SceneOperation unseen{Op::SeeCase{layerL, sceneA, false}};
  EXPECT_NE(seen, unseen);
  for (const SceneOperation& operation : everyCase()) {
    // The copy read back from JSON is a separate object with storage of its own, so the hash must
    // come from the contents and not from addresses. Different operations are not required to hash
    // differently, since hashes may collide.
    EXPECT_EQ(Platform::hashOf(operation), Platform::hashOf(TestSupport::roundTripped(operation)));
  }
}

TEST(SceneOperation, IsHeldBackByAGestureOnTheStackItChanges) {
  // A stack that neither question below asks about, so an operation on it must be held back by
  // neither gesture.
  const StackID sceneB = StackID::scene(SceneID("B"));
  struct Case {
    SceneOperation operation;
    bool byA;
    bool byHoldingSlide;
  };
  // What counts is the stack an operation changes, not each scene it names. Using what live has
  // changes its first scene and only reads the second, so swapping A and B turns the answer from
  // true to false. A new canvas size is held back by a gesture on either stack. Moving or renaming
  // a scene, selecting, crop mode and the steps of the gesture itself are not held back, or a drag
  // could not go on and end.
  const std::vector<Case> cases{
      {{Op::AddPictureCase{SourceID("c"), SceneID("A"), LayerID("n"), StreamBase::Fit::fit, true}},
       true,
       false},
      {{Op::AddPictureCase{SourceID("c"), SceneID("B"), LayerID("n"), StreamBase::Fit::fit, true}},
       false,
       false},
      {{Op::RemoveSceneCase{SceneID("A")}}, true, false},
      {{Op::SetGraphicsCase{{}, SceneID("A")}}, true, false},
      {{Op::UndoCase{sceneA}}, true, false},
      {{Op::RedoCase{holding}}, false, true},
      {{Op::LayoutCase{Layout::fullScreen, sceneA}}, true, false},
      {{Op::UseWhatLiveHasCase{SceneID("A"), SceneID("B"), LayerID("n")}}, true, false},
      {{Op::UseWhatLiveHasCase{SceneID("B"), SceneID("A"), LayerID("n")}}, false, false},
      {{Op::RemoveCase{layerL, holding}}, false, true},
      {{Op::RemoveCase{layerL, sceneB}}, false, false},
      {{Op::MoveSceneCase{SceneID("A"), 0}}, false, false},
      {{Op::RenameSceneCase{SceneID("A"), "x"}}, false, false},
      {{Op::SelectCase{Selecting::all(), sceneA}}, false, false},
      {{Op::CropModeCase{layerL, sceneA, 1, 1}}, false, false},
      {{Op::PressCase{{}, {}, sceneA}}, false, false},
      {{Op::DragCase{{}, {}}}, false, false},
      {{Op::ReleaseCase{}}, false, false},
      {{Op::CanvasCase{StreamBase::CanvasSize(1, 1), false}}, true, true},
      {{Op::AddToHoldingSlideCase{LayerContent::words({}), LayerID("W")}}, false, true},
      {{Op::SetHoldingContentCase{LayerContent::words({}), LayerID("W")}}, false, true},
      {{Op::ResetHoldingSlideCase{}}, false, true},
  };
  for (const auto& [operation, byA, byHoldingSlide] : cases) {
    SCOPED_TRACE(StreamBase::encodeJsonText(operation));
    // Both stacks are asked for every operation, so one that holds back too much fails just as one
    // that holds back too little.
    EXPECT_EQ(operation.isHeldBack(sceneA), byA);
    EXPECT_EQ(operation.isHeldBack(holding), byHoldingSlide);
  }
}

}  // namespace
