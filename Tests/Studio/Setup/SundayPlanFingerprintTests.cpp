/*
 * Checks the fingerprint that tells whether a part marked as looking right has changed since. The
 * plan stores the fingerprint under the part's id, and isLooksRight holds while the part's present
 * fingerprint equals the stored one. The hash is tested first on known byte strings, then through
 * scenes that differ in one respect each, and last on content that cannot be written as JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SceneCore/ShowBuilders.h"
#include "Studio/Setup/Fnv1a.h"
#include "Studio/Setup/SundayPlan.h"

namespace {

using namespace ShowBuilders;
using SceneCore::Scene;
using Studio::SundayPlan;

// The FNV-1a starting value, which is also the hash of no bytes. It is cast to signed, the form a
// fingerprint is compared in here.
constexpr std::int64_t offsetBasis = static_cast<std::int64_t>(0xcbf29ce484222325ull);

TEST(SundayPlanFingerprintTest, HashesWithSixtyFourBitFnv1a) {
  // The last input gives its length, since a zero byte would otherwise end the string early. Its
  // 0xff byte would hash differently if it were sign-extended.
  const std::vector<std::pair<std::string, std::uint64_t>> cases = {
      {"", 0xcbf29ce484222325ull},
      {"a", 0xaf63dc4c8601ec8cull},
      {"foobar", 0x85944171f73967e8ull},
      {std::string("\xff\x00", 2), 0x0a99a607b6f60beaull},
  };
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(Studio::fnv1a64(bytes), expected);
  }
}

// A part with a camera behind a lower third, marked as looking right as it is.
Scene welcome() {
  Scene scene = ShowBuilders::scene(
      "scene 1", {graphic("name", SceneCore::GraphicKind::lowerThird), picture("cam", "camera-1")});
  // The layer puts a lower third in the picture, while its words are kept in the scene's graphics.
  // The fingerprint has to cover both.
  scene.graphics.lowerThird = SceneCore::LowerThird{"Ann Smith", "Pastor", std::nullopt};
  return scene;
}

TEST(SundayPlanFingerprintTest, AMarkLastsUntilTheLayersOrGraphicsChange) {
  SundayPlan plan;
  plan.looksRight["scene 1"] = SundayPlan::fingerprint(welcome());
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    bool keepsTheMark;
  };
  const auto firstLayer = [](Scene& scene, const std::function<void(SceneCore::Layer&)>& edit) {
    scene.layers.edit([&](std::vector<SceneCore::Layer>& all) { edit(all.front()); });
  };
  // Name, type, sound, silence and transition leave the mark alone. Layer order, visibility, a
  // layer's source and a graphic's words remove it.
  const std::vector<Case> cases = {
      {"unchanged", [](Scene&) {}, true},
      {"renamed", [](Scene& s) { s.name = "Welcome and notices"; }, true},
      {"another type", [](Scene& s) { s.type = "sermon"; }, true},
      {"its sound",
       [](Scene& s) {
         s.sound = {{StreamBase::SourceID("camera-1"), false, 0.5}};
       },
       true},
      {"silent on purpose", [](Scene& s) { s.silentOnPurpose = true; }, true},
      {"its own transition", [](Scene& s) { s.transition = SceneCore::SceneTransition::fade(2); },
       true},
      {"a layer moved",
       [](Scene& s) {
         s.layers.edit([](std::vector<SceneCore::Layer>& all) { std::swap(all[0], all[1]); });
       },
       false},
      {"a layer hidden", [&](Scene& s) { firstLayer(s, [](auto& l) { l.visible = false; }); },
       false},
      {"a layer replaced",
       [](Scene& s) {
         s.layers.edit(
             [](std::vector<SceneCore::Layer>& all) { all[1] = picture("cam", "camera-2"); });
       },
       false},
      {"a graphic changed", [](Scene& s) { s.graphics.lowerThird->title = "Minister"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so one change does not carry over into the next.
    Scene changed = welcome();
    c.change(changed);
    EXPECT_EQ(SundayPlan::fingerprint(changed) == SundayPlan::fingerprint(welcome()),
              c.keepsTheMark);
    EXPECT_EQ(plan.isLooksRight(changed), c.keepsTheMark);
  }

  Scene unmarked = welcome();
  unmarked.id = StreamBase::SceneID("scene 2");
  EXPECT_FALSE(plan.isLooksRight(unmarked)) << "the same content under another part's id";
}

// A NaN and broken UTF-8 have no JSON form, so both scenes get the hash of no bytes. Two such
// scenes therefore share a fingerprint even though they differ.
TEST(SundayPlanFingerprintTest, ContentJsonCannotHoldHashesNoBytes) {
  Scene notFinite = welcome();
  notFinite.layers.edit(
      [](std::vector<SceneCore::Layer>& all) { all.front().box.x = std::nan(""); });
  Scene notUtf8 = welcome();
  // 0xC3 opens a two-byte character, and 0x28 cannot be its second byte.
  notUtf8.graphics.lowerThird->name = "\xC3\x28";
  for (const Scene& scene : {notFinite, notUtf8}) {
    EXPECT_EQ(SundayPlan::fingerprint(scene), offsetBasis);
  }
}

}  // namespace
