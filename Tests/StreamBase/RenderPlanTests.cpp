/*
 * Checks the values that describe what to draw, and how they behave as keys. A RenderPlan holds
 * ordered draws, an optional transition and a fallback list; RenderPlan::shown picks between draws
 * and fallback from the set of inputs that are gone. Equality and hashing are tested together
 * throughout, from whole plans down to a single DrawSource, because equal values must hash alike.
 * RenderTarget is used as a map key, and TransitionStyle is read and written by its exact name.
 */
#include "StreamBase/RenderPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "StreamBase/RenderTarget.h"
#include "Support/Decoding.h"
#include "Support/Hashing.h"

namespace {

using namespace StreamBase;
using Kind = DecodingError::Kind;
using Platform::MediaTime;
using TestSupport::hashOf;

// Id and revision together identify an input, so the same id at another revision is a different
// key.
InputKey key(const char* id, std::int64_t revision = 0) { return InputKey(SourceID(id), revision); }

const PixelRect screen{0, 0, 1920, 1080};

// Clip, crop and layer are left unset, which lets the equality test below set each one and expect
// a difference.
Draw step(DrawSource source) {
  return Draw{.source = std::move(source),
              .box = screen,
              .fit = Fit::fit,
              .opacity = 1,
              .seeThroughBlack = false};
}

Graphic message(const char* text) {
  return Graphic{Graphic::Content::Message{text, std::nullopt}, {960, 160}};
}

// The fallback needs at least one drawn input, and every drawn input in the gone set; graphics do
// not count. With A, a graphic and B drawn, losing A alone keeps the draws, while losing both
// switches to the fallback although the graphic could still be drawn. A list without inputs stays
// as it is, so "all inputs gone" must not be taken as true when there are none.
TEST(RenderPlan, ShownFallsBackOnlyWhenEveryDrawnInputIsGone) {
  const Draw a = step(key("A"));
  const Draw b = step(key("B"));
  const Draw g = step(message("Welcome"));
  const std::vector<Draw> fallback{step(message("We'll be right back"))};
  const std::vector<Draw> inputsAndGraphic{a, g, b};
  const std::vector<Draw> graphics{g, step(message("Amen"))};
  // One gone key accounts for both draws, so comparing the number of draws with the number of gone
  // keys would give the wrong answer.
  const std::vector<Draw> twiceA{a, a};
  const std::vector<Draw> none;
  using Gone = std::unordered_set<InputKey>;
  struct Case {
    const char* what;
    // A pointer, so that the address of the result can be compared with the list passed in.
    const std::vector<Draw>* draws;
    Gone gone;
    bool fallsBack;
  };
  const std::vector<Case> cases{
      {"nothing to draw", &none, {key("A"), key("B")}, false},
      {"graphics alone", &graphics, {key("A"), key("B")}, false},
      {"one input left", &inputsAndGraphic, {key("A")}, false},
      {"the other input left", &inputsAndGraphic, {key("B")}, false},
      {"every input gone", &inputsAndGraphic, {key("A"), key("B")}, true},
      {"another revision gone", &inputsAndGraphic, {key("A", 1), key("B")}, false},
      {"another source gone", &inputsAndGraphic, {key("a"), key("B")}, false},
      {"nothing gone", &inputsAndGraphic, {}, false},
      {"one input drawn twice, gone", &twiceA, {key("A")}, true},
      {"one input drawn twice, there", &twiceA, {key("B")}, false},
  };
  for (const Case& c : cases) {
    // The result refers to one of the arguments, so both lists must outlive it; a temporary list
    // would leave it dangling.
    const std::vector<Draw>& shown = RenderPlan::shown(*c.draws, fallback, c.gone);
    // The answer is one of the two lists itself, never a copy.
    EXPECT_EQ(&shown, c.fallsBack ? &fallback : c.draws) << c.what;
  }
}

TEST(RenderPlan, EqualsOnlyAnExactlyEqualPlan) {
  const Draw camera = step(key("Camera"));
  const Draw words = step(message("Welcome"));
  // In order: the steps faded from, their own fallback, the start as a fraction (1/2 s) and the
  // length in seconds.
  const Transition fade{{words}, {}, MediaTime::make(1, 2), 0.5};
  const RenderPlan plan{.draws = {camera, words}, .transition = fade, .fallback = {words}};

  // Applies one change to a fresh copy, so each row differs from the plan in that respect alone
  // and a failure names the part that was overlooked.
  auto changed = [&plan](auto change) {
    RenderPlan other = plan;
    change(other);
    return other;
  };
  struct Case {
    const char* what;
    RenderPlan other;
  };
  // Absent and neutral are not the same: a crop of zero on all sides differs from no crop, even
  // though it cuts nothing away. Order counts as well, since swapping two steps makes another
  // plan.
  const std::vector<Case> different{
      {"opacity", changed([](RenderPlan& p) { p.draws[0].opacity = 0.999; })},
      {"box", changed([](RenderPlan& p) { p.draws[0].box.x = 0.5; })},
      {"clip", changed([](RenderPlan& p) { p.draws[0].clip = screen; })},
      {"crop", changed([](RenderPlan& p) { p.draws[0].crop = Crop(0, 0, 0, 0); })},
      {"fit", changed([](RenderPlan& p) { p.draws[0].fit = Fit::fill; })},
      {"layer", changed([](RenderPlan& p) { p.draws[0].layer = LayerID("L1"); })},
      {"see-through black", changed([](RenderPlan& p) { p.draws[0].seeThroughBlack = true; })},
      {"another revision", changed([](RenderPlan& p) { p.draws[0].source = key("Camera", 1); })},
      {"steps swapped", changed([](RenderPlan& p) { std::swap(p.draws[0], p.draws[1]); })},
      {"one step less", changed([](RenderPlan& p) { p.draws.pop_back(); })},
      {"no transition", changed([](RenderPlan& p) { p.transition.reset(); })},
      {"transition's start",
       changed([](RenderPlan& p) { p.transition->start = MediaTime::make(1, 3); })},
      {"transition's length", changed([](RenderPlan& p) { p.transition->seconds = 1; })},
      {"transition's steps", changed([](RenderPlan& p) { p.transition->from.clear(); })},
      {"transition's fallback",
       changed([&](RenderPlan& p) { p.transition->fromFallback.push_back(camera); })},
      {"fallback", changed([](RenderPlan& p) { p.fallback.clear(); })},
  };
  for (const Case& c : different) {
    EXPECT_NE(c.other, plan) << c.what;
    // Stricter than hashing requires, as unequal values may collide. It catches a field that
    // equality compares but the hash leaves out.
    EXPECT_NE(hashOf(c.other), hashOf(plan)) << c.what;
  }

  // These differ in representation only: 2/4 s is the same moment as 1/2 s, and -0.0 equals 0. The
  // hash must therefore work on the time's value, not on its numerator and timescale as stored.
  const std::vector<Case> equal{
      {"a copy", plan},
      {"start at another timescale",
       changed([](RenderPlan& p) { p.transition->start = MediaTime::make(2, 4); })},
      {"negative zero", changed([](RenderPlan& p) { p.draws[0].box.x = -0.0; })},
  };
  for (const Case& c : equal) {
    EXPECT_EQ(c.other, plan) << c.what;
    EXPECT_EQ(hashOf(c.other), hashOf(plan)) << c.what;
  }
}

// The case is compared along with its content, and message text is case-sensitive.
TEST(RenderPlan, DrawSourcesCompareByCaseAndPayload) {
  const DrawSource camera = key("Camera", 2);
  EXPECT_EQ(camera, DrawSource(key("Camera", 2)));
  EXPECT_EQ(hashOf(camera), hashOf(DrawSource(key("Camera", 2))));
  EXPECT_NE(camera, DrawSource(key("Camera", 3)));
  EXPECT_NE(DrawSource(message("Camera")), DrawSource(message("camera")));
  // The accessor returns a pointer into the source's own variant, not to a copy, so it is valid
  // only while that source lives and keeps its case. For the other case it is null, which callers
  // must check.
  EXPECT_EQ(camera.input(), &std::get<InputKey>(camera.value));
  EXPECT_EQ(camera.graphic(), nullptr);
  EXPECT_EQ(DrawSource(message("Amen")).input(), nullptr);
}

TEST(RenderTarget, NamesOneTargetEach) {
  std::unordered_map<RenderTarget, std::string> plans;
  plans[RenderTarget::live()] = "live";
  plans[RenderTarget::next()] = "next";
  plans[RenderTarget::scene(SceneID("Welcome"))] = "welcome";
  plans[RenderTarget::scene(SceneID("Sermon"))] = "sermon";
  // Had two targets compared equal, the later assignment would have replaced the earlier one and
  // left fewer than four entries.
  EXPECT_EQ(plans.size(), 4u);
  EXPECT_EQ(plans.at(RenderTarget::scene(SceneID("Welcome"))), "welcome");
  // Looks up with count, because operator[] would insert the missing target. Scene ids are
  // case-sensitive.
  EXPECT_EQ(plans.count(RenderTarget::scene(SceneID("welcome"))), 0u);
  EXPECT_NE(RenderTarget::live(), RenderTarget::next());
  EXPECT_EQ(RenderTarget::scene(SceneID("Sermon")).kind(), RenderTarget::Case::scene);
  EXPECT_EQ(RenderTarget::scene(SceneID("Sermon")).sceneID(), SceneID("Sermon"));
  // Only a scene target carries an id; asking the live one gives an empty optional instead of
  // failing.
  EXPECT_EQ(RenderTarget::live().sceneID(), std::nullopt);
}

// The name must match exactly, with no folding of case or trimming of spaces. The plain lookup
// answers a wrong name with an empty optional, while decoding turns it into an error that quotes
// the name.
TEST(TransitionStyle, OnlyFadeNamesAFade) {
  EXPECT_EQ(transitionStyleFromRawValue("fade"), TransitionStyle::fade);
  for (const char* other : {"Fade", "FADE", "fade ", "", "dissolve"}) {
    EXPECT_EQ(transitionStyleFromRawValue(other), std::nullopt) << other;
  }
  EXPECT_EQ(rawValue(TransitionStyle::fade), "fade");
  EXPECT_EQ(encodeJsonText(TransitionStyle::fade), R"("fade")");
  EXPECT_EQ(decodeJson<TransitionStyle>(R"("fade")"), TransitionStyle::fade);
  EXPECT_TRUE(TestSupport::refusesToDecode<TransitionStyle>(
      R"("Fade")", Kind::dataCorrupted,
      "Cannot initialize TransitionStyle from invalid String value Fade"));
  // Valid JSON of the wrong shape: an object where a string is expected is a type mismatch, not
  // corrupted data.
  EXPECT_TRUE(TestSupport::refusesToDecode<TransitionStyle>(R"({"fade":{}})", Kind::typeMismatch));
}

}  // namespace
