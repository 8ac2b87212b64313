/*
 * Checks the rules a show must keep, the lookups and replacements on its stacks, and its JSON
 * form. Setups are put together from the builders and then broken on purpose; `brokenInvariant`
 * answers with a sentence for the first broken rule it meets, or with nothing. Because only one
 * sentence comes back, many cases here pin down the order of the checks as well as the rules. The
 * lists share storage between copies, so the helpers change elements through `edit`.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "SceneCore/Scene/Model/SceneSetup.h"
#include "SceneCore/ShowBuilders.h"
#include "Support/Decoding.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using StreamBase::LayerID;
using StreamBase::SceneID;
using StreamBase::SourceID;
using Kind = StreamBase::DecodingError::Kind;

// Nothing is checked here, so a setup that breaks the rules can be built as easily as a valid one.
SceneSetup setupOf(std::vector<Scene> scenes, std::vector<Layer> holdingSlide = {}) {
  return SceneSetup{std::move(scenes), HoldingSlide{std::move(holdingSlide)}};
}

// The lambda spells out its reference return type; otherwise it would return a copy of the scene,
// not the element in the list. The index must exist, and the reference should be used at once,
// since a later change to the list can move its elements.
Scene& sceneAt(SceneSetup& setup, std::size_t index) {
  return setup.scenes.edit([index](std::vector<Scene>& all) -> Scene& { return all[index]; });
}

// Works like `sceneAt`, one level down. It reaches top-level layers only; a child of a group has
// to be changed by replacing its group.
Layer& layerAt(Scene& scene, std::size_t index) {
  return scene.layers.edit([index](std::vector<Layer>& all) -> Layer& { return all[index]; });
}

// Starts from a show whose second scene breaks every rule at once and mends one rule at a time:
// each step must reveal the next sentence, in the order the rules are checked.
TEST(SceneSetupInvariant, NamesEveryBrokenRuleInCheckingOrder) {
  // Planted here: a second scene called S, the id L1 on two layers, the lower third twice, and
  // words, which do not belong in a scene's stack.
  Scene broken =
      scene("S", {graphic("L1", GraphicKind::lowerThird), graphic("L2", GraphicKind::lowerThird),
                  picture("L1", "camera"), words("Y")});
  // The builder puts the given layers in front of the Holding slide layer, so the last entry is
  // the one to remove.
  broken.layers.edit([](std::vector<Layer>& all) { all.pop_back(); });  // no Holding slide layer
  layerAt(broken, 2).sticky = true;
  broken.graphics.countdown = Countdown{CountdownEnd::after(0), std::nullopt, std::nullopt};
  // Both entries are valid in themselves and only their order is wrong, so swapping them is the
  // whole mend.
  broken.sound = {{SourceID("B"), std::nullopt, std::nullopt}, {SourceID("A"), true, 1}};
  broken.transition = SceneTransition::fade(0);
  // The sound scene comes first, so the repeated id is found on the second one, at index 1, where
  // all the mending happens.
  SceneSetup setup = setupOf({scene("S"), broken});

  // Each sentence is expected before its mend runs. Later sentences use the ids given by earlier
  // mends: S becomes T, and the second L1 becomes X. The added Holding slide layer goes to the
  // end, which leaves indices 0 to 3 as they were. The mends of layer 3 each plant the next fault:
  // words Y gives way to a group holding a group, then to one holding a graphic, then to one
  // holding a picture, which is allowed.
  const std::vector<std::pair<std::string, std::function<void(Scene&)>>> ladder{
      {"scene S is not unique", [](Scene& s) { s.id = SceneID("T"); }},
      {"scene T needs one Holding slide layer",
       [](Scene& s) { s.layers.edit([](auto& all) { all.push_back(holding("T-hold")); }); }},
      {"scene T has a graphic twice",
       [](Scene& s) { layerAt(s, 1).content = LayerContent::graphic(GraphicKind::message); }},
      {"scene T has a countdown's end is out of range",
       [](Scene& s) { s.graphics.countdown->ends = CountdownEnd::after(300); }},
      {"scene T has a sound entry out of order, twice or out of range",
       [](Scene& s) { std::swap(s.sound[0], s.sound[1]); }},
      {"scene T has a fade of no length",
       [](Scene& s) { s.transition = SceneTransition::fade(0.5); }},
      {"layer L1 is not unique", [](Scene& s) { layerAt(s, 2).id = LayerID("X"); }},
      {"layer X has sticky but not a graphic", [](Scene& s) { layerAt(s, 2).sticky = false; }},
      {"layer Y is in the wrong stack for its content",
       [](Scene& s) { layerAt(s, 3) = group("G", {group("Inner", {})}); }},
      {"group Inner is inside a group",
       [](Scene& s) { layerAt(s, 3) = group("G", {graphic("C", GraphicKind::seriesBar)}); }},
      {"group G holds the Holding slide or a graphic",
       [](Scene& s) { layerAt(s, 3) = group("G", {picture("C", "camera")}); }},
  };
  for (const auto& [sentence, mend] : ladder) {
    // Compared before mending, so a rule checked too early or too late shows up as the wrong
    // sentence at this step.
    EXPECT_EQ(setup.brokenInvariant(), sentence);
    mend(sceneAt(setup, 1));
  }
  EXPECT_EQ(setup.brokenInvariant(), std::nullopt);
}

TEST(SceneSetupInvariant, ChecksTheHoldingSlideFirstAndLayerIDsAcrossTheWholeShow) {
  struct Case {
    const char* what;
    SceneSetup setup;
    std::optional<std::string> sentence;
  };
  Layer hiddenHold = holding("S-hold");
  // Where a case breaks two rules, the sentence shows which is checked first. `Scene{}` has no
  // Holding slide layer, but the wrong picture in the Holding slide is reported. A repeated scene
  // id is found only after the layers of the scene before it. A group in the Holding slide is
  // named itself, while in a scene the wrong child is named.
  const std::vector<Case> cases{
      {"an empty show", setupOf({}), std::nullopt},
      {"a new scene", setupOf({scene("S")}), std::nullopt},
      {"a valid Holding slide", setupOf({}, {words("W"), image("I"), slideshow("P")}),
       std::nullopt},
      {"the Holding slide before the scenes", setupOf({Scene{}}, {picture("P", "camera")}),
       "layer P is in the wrong stack for its content"},
      {"a Holding slide layer in the Holding slide", setupOf({}, {holding("H")}),
       "layer H is in the wrong stack for its content"},
      {"a group in the Holding slide holding a picture",
       setupOf({}, {group("G", {picture("P", "camera")})}),
       "layer G is in the wrong stack for its content"},
      {"one id in the Holding slide and in a scene",
       setupOf({scene("S", {words("W")})}, {words("W")}), "layer W is not unique"},
      {"one id in two scenes",
       setupOf({scene("S", {picture("P", "a")}), scene("T", {picture("P", "b")})}),
       "layer P is not unique"},
      {"one id on a group and its child", setupOf({scene("S", {group("G", {picture("G", "a")})})}),
       "layer G is not unique"},
      {"a scene with no layers", setupOf({Scene{SceneID("S"), "", "", {}, {}, {}, false, {}}}),
       "scene S needs one Holding slide layer"},
      {"two Holding slide layers", setupOf({scene("S", {holding("H2")})}),
       "scene S needs one Holding slide layer"},
      {"the only Holding slide layer inside a group",
       [] {
         Scene s = scene("S");
         // Replaces the whole list, including the layer the builder added. The nested one is not
         // counted, since the rule looks for the Holding slide layer at the top level.
         s.layers = {group("G", {holding("H")})};
         return setupOf({s});
       }(),
       "scene S needs one Holding slide layer"},
      {"a second Holding slide layer inside a group",
       setupOf({scene("S", {group("G", {holding("H")})})}),
       "group G holds the Holding slide or a graphic"},
      {"a repeated scene after a broken layer of the first",
       setupOf({scene("S", {words("W")}), scene("S")}),
       "layer W is in the wrong stack for its content"},
      {"a slideshow inside a group of a scene",
       setupOf({scene("S", {group("G", {slideshow("P")})})}),
       "layer P is in the wrong stack for its content"},
      {"a broken child of a group", setupOf({scene("S", {group("G", {image("I")})})}),
       "layer I is in the wrong stack for its content"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.setup.brokenInvariant(), c.sentence) << c.what;
}

TEST(SceneSetupInvariant, SoundEntriesAscendOnceEachWithLevelsInRange) {
  // Comparisons with NaN are false, so a check that only looked for levels below zero would let it
  // through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  using Entries = std::vector<SourceSound>;
  const auto entry = [](const char* source, std::optional<double> level = std::nullopt) {
    return SourceSound{SourceID(source), std::nullopt, level};
  };
  // A missing level is allowed, and so is 5, so levels do not end at 1. Negative zero equals zero
  // and passes, whereas -0.5, NaN and infinity are refused. Equal neighbours fail like descending
  // ones: sources must strictly ascend.
  const std::vector<std::pair<Entries, bool>> cases{
      {{}, true},
      {{entry("A"), entry("B")}, true},
      {{entry("A", 0), entry("B", 5), entry("C", -0.0)}, true},
      {{entry("B"), entry("A")}, false},
      {{entry("A"), entry("A")}, false},
      {{entry("A", -0.5)}, false},
      {{entry("A", nan)}, false},
      {{entry("A", infinity)}, false},
      // Compared as canonical text: "é" composed and "e" with a combining accent are one source,
      // and the composed form orders by its scalar value (U+00E9 after "f").
      {{entry("\xC3\xA9"), entry("e\xCC\x81")}, false},
      {{entry("f"), entry("e\xCC\x81")}, true},
      {{entry("e\xCC\x81"), entry("f")}, false},
  };
  for (const auto& [sound, keepsTheRules] : cases) {
    Scene s = scene("S");
    s.sound = sound;
    const auto sentence = setupOf({s}).brokenInvariant();
    // Order, repetition and range share one sentence, so the cases cannot tell which of the three
    // was found.
    if (keepsTheRules) {
      EXPECT_EQ(sentence, std::nullopt) << testing::PrintToString(sound.size());
    } else {
      EXPECT_EQ(sentence, "scene S has a sound entry out of order, twice or out of range");
    }
  }
}

TEST(SceneSetupInvariant, AFadeNeedsALength) {
  // NaN is neither above nor below zero and infinity is above it, so a plain comparison with zero
  // would not catch both.
  for (double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
    Scene s = scene("S");
    s.transition = SceneTransition::fade(seconds);
    EXPECT_EQ(setupOf({s}).brokenInvariant(), "scene S has a fade of no length") << seconds;
  }
  // A cut has no length to check, so the rule leaves it alone.
  for (const auto& transition : {SceneTransition::fade(0.25), SceneTransition::cut()}) {
    Scene s = scene("S");
    s.transition = transition;
    EXPECT_EQ(setupOf({s}).brokenInvariant(), std::nullopt);
  }
}

TEST(SceneSetup, LooksUpAndReplacesStacks) {
  SceneSetup setup = setupOf({scene("S", {picture("P", "camera")}), scene("T")}, {words("W")});
  EXPECT_EQ(setup.scene(SceneID("T"))->id, SceneID("T"));
  EXPECT_EQ(setup.scene(SceneID("nobody")), nullptr);
  EXPECT_EQ(setup.layers(StackID::holdingSlide())->size(), 1u);
  // The picture plus the Holding slide layer the builder adds.
  EXPECT_EQ(setup.layers(StackID::scene(SceneID("S")))->size(), 2u);
  // A missing scene gives no list at all, while an existing stack without layers gives an empty
  // one, as the next check shows. Callers can tell the two apart.
  EXPECT_EQ(setup.layers(StackID::scene(SceneID("nobody"))), std::nullopt);
  EXPECT_EQ(setupOf({}).layers(StackID::holdingSlide()), StreamBase::SharedList<Layer>{});

  const SceneSetup before = setup;
  // Replacing the layers of an unknown scene does nothing. The storage check below is stricter
  // than equality: it would fail if the scene list had been copied only to end up the same.
  setup.setLayers({picture("Q", "screen")}, StackID::scene(SceneID("nobody")));
  EXPECT_EQ(setup, before);
  EXPECT_TRUE(setup.scenes.sharesStorageWith(before.scenes));

  // The new list takes the place of the old one in the order given, so Q ends up last, behind
  // "T-hold".
  setup.setLayers({holding("T-hold"), picture("Q", "screen")}, StackID::scene(SceneID("T")));
  setup.setLayers({}, StackID::holdingSlide());
  EXPECT_EQ(setup.scene(SceneID("T"))->layers.back().id, LayerID("Q"));
  EXPECT_TRUE(setup.holdingSlide.layers.empty());
  EXPECT_EQ(before.scene(SceneID("T"))->layers.size(), 1u) << "a copy keeps what it had";
  // Scene S was not named in either replacement and must come through unchanged.
  EXPECT_EQ(setup.scenes[0], before.scenes[0]);
}

TEST(SceneSetup, GathersLayerIDsAndInputsAtEveryDepth) {
  const Scene s = scene("S", {hidden(picture("P", "camera")),
                              group("G", {picture("C", "screen"), picture("D", "camera")}),
                              graphic("L", GraphicKind::lowerThird)});
  // "camera" is used by P and again inside the group, but appears once in the set. The graphic and
  // the Holding slide layer add no input.
  EXPECT_EQ(s.inputs(), (std::unordered_set<SourceID>{SourceID("camera"), SourceID("screen")}));
  const SceneSetup setup = setupOf({s}, {words("W")});
  // Unlike the inputs, this covers both stacks and counts a group as well as its children.
  EXPECT_EQ(setup.layerIDs(),
            (std::unordered_set<LayerID>{LayerID("W"), LayerID("P"), LayerID("G"), LayerID("C"),
                                         LayerID("D"), LayerID("L"), LayerID("S-hold")}));
}

TEST(Scene, ANewSceneHoldsOnlyItsHiddenHoldingSlideLayer) {
  const Scene s = Scene::newScene(SceneID("S"), "sermon", "Sermon", LayerID("H"));
  EXPECT_EQ(s.type, "sermon");
  EXPECT_EQ(s.name, "Sermon");
  // Stops the test here if the list is empty, before the first layer is read.
  ASSERT_EQ(s.layers.size(), 1u);
  // Written out in full because the `holding` builder makes a visible layer; the first of the
  // three flags is false here.
  Layer expected(LayerID("H"), LayerContent::holdingSlide(), std::nullopt, Box::full,
                 StreamBase::Fit::fit, std::nullopt, false, false, false);
  EXPECT_EQ(s.layers[0], expected);
  EXPECT_EQ(s.graphics, GraphicContents{});
  EXPECT_TRUE(s.sound.empty());
  EXPECT_FALSE(s.silentOnPurpose);
  // No transition is set at all, which is not the same as a cut.
  EXPECT_EQ(s.transition, std::nullopt);
  // The `scene` builder starts from such a scene, so the other tests rely on it keeping the rules.
  EXPECT_EQ(setupOf({s}).brokenInvariant(), std::nullopt);
}

TEST(SceneJson, WritesOptionalMembersOnlyWhenPresentAndHasNoDefaults) {
  Scene s = scene("S");
  s.sound = {{SourceID("A"), std::nullopt, std::nullopt}, {SourceID("B"), false, 0.5}};
  const StreamBase::Json json = StreamBase::encodeJson(s);
  EXPECT_FALSE(json.contains("transition"));
  // An absent value leaves no member behind, not even null; a value that is present is written
  // even when it is false, as in the next entry.
  EXPECT_EQ(json["sound"][0].dump(), R"({"source":"A"})");
  EXPECT_EQ(json["sound"][1].dump(), R"({"source":"B","on":false,"level":0.5})");
  s.transition = SceneTransition::fade(1.5);
  EXPECT_EQ(TestSupport::roundTripped(s), s);
  const SceneSetup setup = setupOf({s, scene("T")}, {words("W")});
  EXPECT_EQ(TestSupport::roundTripped(setup), setup);

  // Each round encodes afresh, so exactly one member is missing at a time. An empty list or a
  // false flag is not assumed in its place.
  for (const char* member : {"sound", "silentOnPurpose", "layers", "graphics", "type"}) {
    StreamBase::Json missing = StreamBase::encodeJson(s);
    missing.erase(member);
    EXPECT_TRUE(TestSupport::refusesToDecode<Scene>(missing.dump(), Kind::keyNotFound)) << member;
  }
  StreamBase::Json nullTransition = StreamBase::encodeJson(s);
  // Null reads as absent for an optional member, and an unknown member is passed over, so the
  // result equals the scene with its transition reset.
  nullTransition["transition"] = nullptr;
  nullTransition["note"] = "ignored";
  s.transition.reset();
  EXPECT_EQ(StreamBase::decodeJson<Scene>(nullTransition.dump()), s);
}

TEST(SceneJson, EnumerationsHoldExactlyOneCase) {
  const char* oneCase = "Invalid number of keys found, expected one.";
  EXPECT_EQ(StreamBase::encodeJsonText(SceneTransition::cut()), R"({"cut":{}})");
  EXPECT_EQ(StreamBase::encodeJsonText(SceneTransition::fade(0.5)), R"({"fade":{"seconds":0.5}})");
  // Only known case names are counted: "seconds" is not one of them, so a single case remains.
  EXPECT_EQ(StreamBase::decodeJson<SceneTransition>(R"({"cut": {}, "seconds": 1})"),
            SceneTransition::cut());
  EXPECT_EQ(StreamBase::encodeJsonText(StackID::scene(SceneID("S"))), R"({"scene":{"scene":"S"}})");
  EXPECT_EQ(StreamBase::encodeJsonText(StackID::holdingSlide()), R"({"holdingSlide":{}})");
  EXPECT_EQ(TestSupport::roundTripped(StackID::scene(SceneID("S"))), StackID::scene(SceneID("S")));
  EXPECT_EQ(StreamBase::decodeJson<StackID>(R"({"holdingSlide": {"x": 1}})"),
            StackID::holdingSlide());
  EXPECT_NE(StackID::scene(SceneID("S")), StackID::scene(SceneID("T")));

  // Two cases and none at all fail in the same way, with the same text.
  for (const char* text : {R"({"cut": {}, "fade": {"seconds": 1}})", "{}"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<SceneTransition>(text, Kind::typeMismatch, oneCase))
        << text;
  }
  EXPECT_TRUE(TestSupport::refusesToDecode<StackID>(
      R"({"scene": {"scene": "S"}, "holdingSlide": {}})", Kind::typeMismatch, oneCase));
  // Once the case is settled its contents are checked too: a fade needs its seconds, and the value
  // of a cut must be an object, not true.
  EXPECT_TRUE(TestSupport::refusesToDecode<SceneTransition>(R"({"fade": {}})", Kind::keyNotFound));
  EXPECT_TRUE(
      TestSupport::refusesToDecode<SceneTransition>(R"({"cut": true})", Kind::typeMismatch));
}

}  // namespace
