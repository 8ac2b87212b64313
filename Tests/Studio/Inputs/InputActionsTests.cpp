/*
 * Checks what InputActions tells the studio about its inputs and the edits that start from those
 * lists: what a scene can still be given, adding pictures, graphics and plugged devices, the
 * hide-black delay, input roles, and commit(), which puts a list, a registry and the sound page in
 * force together. Additions to scenes travel as operations recorded in `sent`, and refusals reach
 * the user through `said`. Failing and read-only stores are staged to show that a refused edit
 * leaves the snapshot from now() as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "SceneCore/ShowBuilders.h"
#include "SetupStore/MemoryPreferences.h"
#include "../Support/InputActionsFixture.h"
#include "../Support/ScriptedDeviceListing.h"

namespace {

using namespace InputActionsFixtures;
using SceneCore::GraphicKind;
using Studio::LayerListing;
using Studio::PluggedDevice;

// The layer of the source that the scene's stack holds at the front, with its stack's selection.
struct Front {
  SceneCore::Layer layer;
  // None when nothing is selected in the scene's stack.
  std::optional<StreamBase::LayerID> selected;
};

// Its helper reads a scene's front layer, where additions go, so the scene must have at least one
// layer.
class InputActionsListsTest : public InputActionsTest {
 protected:
  Front front(const std::string& id) const {
    const SceneCore::Scene& shown = scene(id);
    return {shown.layers.front(), state().scenes.selection(StackID::scene(SceneID(id))).primary()};
  }
};

TEST_F(InputActionsListsTest, ListsFollowTheSavedList) {
  EXPECT_EQ(actions->names().at(SourceID("mic")), "Sound desk");
  EXPECT_EQ(actions->names().size(), 8u);
  EXPECT_EQ(actions->cameras(), (std::unordered_set<SourceID>{SourceID("camA"), SourceID("camB")}));
  // Pictures are whatever can be shown, so files, pages and NDI sources count along with cameras.
  // These six and the two sounds make up the eight records, each in one of the two lists and in
  // the order saved.
  EXPECT_EQ(ids(actions->pictures()),
            (std::vector<std::string>{"camA", "camB", "slide", "clip", "page", "hall"}));
  EXPECT_EQ(ids(actions->sounds()), (std::vector<std::string>{"mic", "app"}));
  EXPECT_EQ(actions->kind(SourceID("page")), Kind::webPage);
  EXPECT_EQ(actions->kind(SourceID("nobody")), std::nullopt);
}

TEST_F(InputActionsListsTest, LettersGoRoundTheAlphabetAndSkipSounds) {
  List list;
  // Two pictures more than the alphabet has letters: p25 gets Z, then p26 and p27 start again at A
  // and B. A letter is therefore not unique in a long list.
  for (int index = 0; index < 28; ++index) {
    // A sound between every two pictures must not shift the letters.
    list.push_back(record("s" + std::to_string(index), "Sound", Kind::sound, "d" + std::to_string(index)));
    list.push_back(record("p" + std::to_string(index), "Picture", Kind::image));
  }
  make(list, inputs.get());
  const auto letters = actions->letters();
  EXPECT_EQ(letters.size(), 28u);
  EXPECT_EQ(letters.at(SourceID("p0")), "A");
  EXPECT_EQ(letters.at(SourceID("p1")), "B");
  EXPECT_EQ(letters.at(SourceID("p25")), "Z");
  EXPECT_EQ(letters.at(SourceID("p26")), "A");
  EXPECT_EQ(letters.at(SourceID("p27")), "B");
  EXPECT_FALSE(letters.contains(SourceID("s0")));
}

TEST_F(InputActionsListsTest, OffersWhatTheSceneDoesNotShowYet) {
  using namespace ShowBuilders;
  SceneCore::SceneSetup show = RunnerFixtures::typedShow();
  // The worship scene also shows the slide, but only inside a group, and a countdown likewise.
  show.scenes.edit([](std::vector<SceneCore::Scene>& scenes) {
    // Scene 0 is worship; scene 2, further down, is notices.
    scenes[0].layers.edit([](std::vector<SceneCore::Layer>& layers) {
      layers.push_back(group("grouped", {picture("grouped-slide", "slide"),
                                         graphic("grouped-countdown", GraphicKind::countdown)}));
    });
    scenes[2].layers.edit([](std::vector<SceneCore::Layer>& layers) {
      layers.push_back(graphic("notices-countdown", GraphicKind::countdown));
    });
  });
  open(show);
  make(churchList(), inputs.get());

  // The slide is missing from the offer because a picture inside a group counts as shown.
  EXPECT_EQ(ids(actions->toAdd(SceneID("worship"))),
            (std::vector<std::string>{"camB", "clip", "page", "hall"}));
  EXPECT_EQ(ids(actions->toAdd(SceneID("sermon"))),
            (std::vector<std::string>{"camA", "slide", "clip", "page", "hall"}));
  // Graphics are treated differently: the countdown inside the group does not count, so worship is
  // still offered one.
  EXPECT_EQ(actions->graphicsToAdd(SceneID("worship")),
            (std::vector<GraphicKind>{GraphicKind::countdown, GraphicKind::message}));
  // Here the countdown is a layer of the scene itself, and so it is no longer offered.
  EXPECT_EQ(actions->graphicsToAdd(SceneID("notices")),
            (std::vector<GraphicKind>{GraphicKind::lowerThird}));
  // seriesBar and sermonSlides are never offered, though the sermon has no series bar.
  EXPECT_EQ(actions->graphicsToAdd(SceneID("sermon")),
            (std::vector<GraphicKind>{GraphicKind::lowerThird, GraphicKind::countdown,
                                      GraphicKind::message}));
  // Having no scene and naming one that does not exist give the same empty offer.
  for (const std::optional<SceneID>& none : {std::optional<SceneID>(), std::optional(SceneID("gone"))}) {
    EXPECT_TRUE(actions->toAdd(none).empty());
    EXPECT_TRUE(actions->graphicsToAdd(none).empty());
  }
}

TEST_F(InputActionsListsTest, AddingPutsASelectedLayerOfTheRightFit) {
  struct Case {
    const char* name;
    const char* source;
    StreamBase::Fit fit;
  };
  for (const Case& each : {Case{"a camera fills", "camB", StreamBase::Fit::fill},
                           Case{"a picture fits", "slide", StreamBase::Fit::fit}}) {
    SCOPED_TRACE(each.name);
    open(RunnerFixtures::typedShow());
    make(churchList(), inputs.get());
    putInNext("notices");
    // An addition that goes through must clear the message left by an earlier step.
    said = "an older message";
    // Putting a scene in Next may have sent something, which is not to be counted here.
    sent.clear();
    actions->add(SourceID(each.source), LayerListing::next(SceneID("notices")));
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.addPicture"}));
    const Front added = front("notices");
    EXPECT_EQ(added.layer.content, SceneCore::LayerContent::picture(SourceID(each.source)));
    EXPECT_EQ(added.layer.fit, each.fit);
    EXPECT_TRUE(added.layer.visible);
    // The new layer is selected at once, under the id the scene really holds.
    EXPECT_EQ(added.selected, added.layer.id);
    EXPECT_EQ(said, std::nullopt);
  }
}

TEST_F(InputActionsListsTest, AddingToAFullSceneAddsTheLayerHidden) {
  // The sermon shows camB; three more pictures make the four a scene may show.
  for (const char* source : {"camA", "slide", "page"}) {
    perform(SceneOperation{SceneOperation::AddPictureCase{SourceID(source), SceneID("sermon"),
                                                          LayerID(std::string("l-") + source),
                                                          StreamBase::Fit::fit, true}});
  }
  sent.clear();
  // This would be the fifth picture. The first operation asks for a visible layer and is refused,
  // the second adds it hidden.
  actions->add(SourceID("hall"), LayerListing::live(SceneID("sermon")));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.addPicture", "scene.addPicture"}));
  const Front added = front("sermon");
  EXPECT_EQ(added.layer.content, SceneCore::LayerContent::picture(SourceID("hall")));
  EXPECT_FALSE(added.layer.visible);
  EXPECT_EQ(added.selected, added.layer.id);
  // The refusal was dealt with by hiding the layer, so the user is told nothing.
  EXPECT_EQ(said, std::nullopt);
}

TEST_F(InputActionsListsTest, NothingIsSentForNoListedScene) {
  // Without a listed scene the call does nothing, and does not count as a mistake.
  actions->add(SourceID("camA"), LayerListing::none());
  actions->addGraphic(GraphicKind::countdown, LayerListing::none());
  EXPECT_TRUE(sent.empty());
}

TEST_F(InputActionsListsTest, AddingAGraphicSelectsItAndASecondIsRefused) {
  actions->addGraphic(GraphicKind::countdown, LayerListing::next(SceneID("worship")));
  const Front added = front("worship");
  EXPECT_EQ(added.layer.content, SceneCore::LayerContent::graphic(GraphicKind::countdown));
  EXPECT_EQ(added.selected, added.layer.id);
  // The second countdown is sent all the same; it is the scene that refuses it. There is no second
  // try here as there is for a full scene, so the refusal is said.
  actions->addGraphic(GraphicKind::countdown, LayerListing::next(SceneID("worship")));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.addGraphic", "scene.addGraphic"}));
  EXPECT_EQ(said, SceneCore::sentence(SceneCore::Refusal::nothingChanged));
}

// --- The hide-black delay -------------------------------------------------------------------------

class HideBlackDelayTest : public InputActionsTest {
 protected:
  // The delay belongs to the NDI runtime as a whole and not to the actions, so without this the
  // last value set here would carry over into later tests.
  void TearDown() override {
    InputKit::NDIRuntime::setBlackDelay(InputKit::NDIRuntime::standardBlackDelay);
    InputActionsTest::TearDown();
  }
  SetupStore::MemoryPreferences defaults;
};

TEST_F(HideBlackDelayTest, DelaysAreLimitedAppliedAndStored) {
  struct Case {
    double given;
    double kept;
  };
  // Loading also tells the actions where to store later changes; a delay set before it would not
  // reach `defaults`.
  actions->loadBlackDelay(defaults);
  // The limits are 0 and 10 s, so 25 becomes 10 and -1 becomes 0. Values that are not finite fall
  // back to the standard 0.3 s; infinity does not become 10.
  for (const Case& each : {Case{25, 10}, Case{-1, 0}, Case{1, 1}, Case{0.1, 0.1},
                           Case{std::numeric_limits<double>::quiet_NaN(), 0.3},
                           Case{std::numeric_limits<double>::infinity(), 0.3}}) {
    SCOPED_TRACE(each.given);
    actions->setBlackDelay(each.given);
    EXPECT_EQ(actions->blackSeconds(), each.kept);
    EXPECT_EQ(defaults.value<double>(InputActions::blackKey), each.kept);
    // 0 switches hiding off altogether.
    EXPECT_EQ(InputKit::NDIRuntime::blackDelay(),
              each.kept > 0 ? std::optional<double>(each.kept) : std::nullopt);
  }
}

TEST_F(HideBlackDelayTest, TheStoredDelayIsReadBackAndAnythingElseIsTheStandard) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    double applied;
  };
  // The stored text is read by type: 3 is a number and counts, while a quoted 3 is a text and
  // gives the standard delay, not 3. A number that is too long is limited just as a typed one is.
  for (const Case& each : {Case{"a number", "3", 3}, Case{"a text", "\"3\"", 0.3},
                           Case{"nothing", std::nullopt, 0.3}, Case{"too long", "60", 10}}) {
    SCOPED_TRACE(each.name);
    SetupStore::MemoryPreferences stored;
    ASSERT_TRUE(stored.set(each.stored, InputActions::blackKey));
    make(churchList(), inputs.get());
    actions->setBlackDelay(1);  // before loading: applied, but stored nowhere
    actions->loadBlackDelay(stored);
    EXPECT_EQ(actions->blackSeconds(), each.applied);
    // Loading does not write back: the stored 60 stays although 10 is in force.
    EXPECT_EQ(stored.data(InputActions::blackKey), each.stored);
  }
}

// --- Roles and saving -------------------------------------------------------------------------------

class InputRolesTest : public InputActionsTest {
 protected:
  // Starts the Live scene's inputs, as the engine does once the plans name them.
  void running() {
    live("worship");
    main.runUntilIdle();
  }
};

TEST_F(InputRolesTest, ARoleIsSavedAndTheInputStartedAnew) {
  running();
  // Inputs are looked up by source and revision; camA has not been changed, so it is at revision
  // 0.
  const std::shared_ptr<EngineFixtures::ScriptedInput> camera = maker->newest({SourceID("camA"), 0});
  ASSERT_TRUE(camera && camera->started);
  // The count tells a restart of the same input from the making of a new one.
  const std::size_t made = maker->made.size();

  actions->setRole(SourceID("camA"), InputKit::InputRole::switcher);
  main.runUntilIdle();
  EXPECT_EQ(engine->sources().entry(SourceID("camA"))->role, InputKit::InputRole::switcher);
  ASSERT_TRUE(saved("camA").who);
  EXPECT_EQ(saved("camA").who->role, InputKit::InputRole::switcher);
  EXPECT_EQ(stored(), actions->all());
  // A camera is reconnected: the same input stopped and started again, no new one made.
  EXPECT_TRUE(camera->stopped);
  EXPECT_EQ(maker->made.size(), made);
}

TEST_F(InputRolesTest, AnNDIInputIsMadeAnew) {
  // Only inputs that the live scene shows are started, so hall needs a layer in worship before
  // running() is called.
  perform(SceneOperation{SceneOperation::AddPictureCase{SourceID("hall"), SceneID("worship"),
                                                        LayerID("hall-layer"), StreamBase::Fit::fit,
                                                        true}});
  running();
  const auto first = maker->newest({SourceID("hall"), 0});
  ASSERT_TRUE(first);
  actions->setRole(SourceID("hall"), InputKit::InputRole::switcher);
  main.runUntilIdle();
  // The key is the same, so a new role does not raise the revision; only the object differs.
  // Because `first` still holds the old one, the new input cannot have its address, and the
  // comparison is sound.
  EXPECT_NE(maker->newest({SourceID("hall"), 0}), first);
}

TEST_F(InputRolesTest, AFailedOrRefusedRoleChangesNothing) {
  struct Case {
    const char* name;
    bool readOnly;
    std::string_view sentence;
  };
  for (const Case& each : {Case{"failed save", false, InputActions::saveFailedSentence},
                           Case{"read-only", true, Studio::SavedInputs::readOnlySentence}}) {
    SCOPED_TRACE(each.name);
    // Saves fail in both cases, so the second also shows that the read-only sentence is the one
    // given when both apply.
    reopen(each.readOnly, true);
    const Studio4 before = now();
    actions->setRole(SourceID("camA"), InputKit::InputRole::switcher);
    EXPECT_EQ(said, each.sentence);
    letSavesThrough();
    EXPECT_EQ(now(), before);
    EXPECT_EQ(engine->sources().entry(SourceID("camA"))->role, InputKit::InputRole::camera);
  }
}

TEST_F(InputActionsTest, CommitPutsTheListTheRegistryAndTheSoundPageInForce) {
  // The list and the registry are both edited as copies; nothing of them is in force until
  // commit() takes them.
  List list = actions->all();
  list[2].soundOff = true;  // the sound desk
  InputKit::SourceRegistry registry = engine->sources();
  registry.setRole(SourceID("camB"), InputKit::InputRole::switcher);

  failSaves();
  const Studio4 before = now();
  // One failed save must hold back all three parts: list, registry and sound page.
  EXPECT_FALSE(actions->commit(list, registry));
  letSavesThrough();
  EXPECT_EQ(now(), before);

  EXPECT_TRUE(actions->commit(list, registry));
  EXPECT_EQ(engine->sources(), registry);
  // The mix is worked out from the committed list; the test did not set it.
  EXPECT_FALSE(controller().sound().sources.at(SourceID("mic")).on);
  // The list handed in said nothing of camB's role, so commit() must have taken it over from the
  // registry.
  ASSERT_TRUE(saved("camB").who);  // the role remembered in the record
  EXPECT_EQ(stored(), actions->all());

  make(churchList(), nullptr);
  // Without a store even a commit of the list alone, with no registry, is turned down.
  EXPECT_FALSE(actions->commit(list, std::nullopt));
}

// --- Devices not in the list yet --------------------------------------------------------------------

InputKit::DeviceInfo device(const std::string& id, InputKit::DeviceKind kind, int channels = 0) {
  return {id, "Device " + id, kind, true, channels};
}

TEST_F(InputActionsTest, PluggedDevicesAreTheCamerasThenTheSoundsNotSaved) {
  StudioFixtures::ScriptedDeviceListing devices;
  // The sounds are listed before the cameras on purpose, to show that the order of the result is
  // not the order of the listing.
  devices.present = {
      {InputKit::DeviceKind::sound,
       {device("usb-mic", InputKit::DeviceKind::sound, 1),
        device("desk", InputKit::DeviceKind::sound, 2)}},  // the sound desk's
      {InputKit::DeviceKind::camera,
       {device("video0", InputKit::DeviceKind::camera),  // camA's
        device("video2", InputKit::DeviceKind::camera)}},
      {InputKit::DeviceKind::screen, {device("screen-1", InputKit::DeviceKind::screen)}}};
  std::vector<std::string> plugged;
  for (const PluggedDevice& each : actions->plugged(devices)) plugged.push_back(each.id());
  // Of five devices, desk and video0 are already used by saved inputs and the screen is of a kind
  // not offered, which leaves two.
  EXPECT_EQ(plugged, (std::vector<std::string>{"video2", "usb-mic"}));
}

TEST_F(InputActionsTest, APluggedCameraIsSavedRegisteredAndShown) {
  actions->add(PluggedDevice{device("video2", InputKit::DeviceKind::camera)},
               LayerListing::next(SceneID("notices")));
  const SavedInput& added = actions->all().back();
  EXPECT_EQ(added.kind, Kind::camera);
  // There is no name to type for a plugged device, so the input takes the device's own.
  EXPECT_EQ(added.name, "Device video2");
  EXPECT_EQ(engine->sources().entry(added.source())->config(), added.config());
  EXPECT_EQ(scene("notices").layers.front().content, SceneCore::LayerContent::picture(added.source()));
  EXPECT_EQ(stored(), actions->all());
}

TEST_F(InputActionsTest, APluggedSoundReachesTheSoundPageAndNoScene) {
  sent.clear();
  actions->add(PluggedDevice{device("usb-mic", InputKit::DeviceKind::sound, 1)},
               LayerListing::next(SceneID("notices")));
  const SavedInput& added = actions->all().back();
  EXPECT_EQ(added.kind, Kind::sound);
  // A new sound must be in the mix at once, or it could not be heard or switched before the next
  // start. The scene asked for is passed over.
  EXPECT_TRUE(controller().sound().sources.contains(added.source()));
  EXPECT_TRUE(sent.empty());
}

TEST_F(InputActionsTest, APluggedDeviceThatCannotBeAddedChangesNothing) {
  struct Case {
    const char* name;
    InputKit::DeviceInfo device;
    bool readOnly;
    bool failing;
    std::string sentence;
  };
  // add() returns nothing, so the sentences come through `said`. The last case is recognised by
  // its device id: it calls itself "Again", but video0 is already used by the input saved as Front
  // camera, and the sentence gives both names.
  const Case cases[] = {
      {"failed save", device("video2", InputKit::DeviceKind::camera), false, true,
       std::string(InputActions::newInputFailedSentence)},
      {"read-only", device("video2", InputKit::DeviceKind::camera), true, false,
       std::string(Studio::SavedInputs::readOnlySentence)},
      {"device in use", {"video0", "Again", InputKit::DeviceKind::camera, true, 0}, false, false,
       "Again is already in the list as Front camera."},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Must come before the snapshot, since it sets up the state that the refused add has to leave
    // alone.
    reopen(each.readOnly, each.failing);
    const Studio4 before = now();
    sent.clear();
    actions->add(PluggedDevice{each.device}, LayerListing::next(SceneID("notices")));
    EXPECT_EQ(said, each.sentence);
    letSavesThrough();
    EXPECT_EQ(now(), before);
    EXPECT_TRUE(sent.empty());
  }
}

}  // namespace
