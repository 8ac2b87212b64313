/*
 * Exercises SourceRegistry, the list of a studio's inputs, where a source keeps its id while its
 * configuration moves through numbered revisions. Most tests start from church(), five sources of
 * which one is paired with another, then call one method and compare the answer and the registry
 * with a copy taken before. That comparison of whole registries shows that a refused change, or
 * one for an unknown id, leaves nothing behind. Adding and changing look for device conflicts;
 * roles, pairings and identities can be saved and restored apart from the configurations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Contract/SourceRegistry.h"
#include "Support/Hashing.h"

namespace {

using namespace InputKit;
using Platform::Url;
using StreamBase::InputKey;
using StreamBase::SourceID;
using Keys = SourceRegistry::Keys;
using Sources = SourceRegistry::Sources;

// Conflicts go by the device, the first argument; the name is what a refusal quotes.
InputConfig camera(const std::string& device, const std::string& name) {
  return CameraConfig{device, name};
}
InputConfig sound(const std::string& device, const std::string& name) {
  return SoundDeviceConfig{device, name, SoundChannels::pair(1)};
}
InputConfig webPage(const std::string& address) {
  return WebPageConfig(Url(address), PageDevice::computer);
}
InputConfig picture(const std::string& address) { return InputConfig::image(Url(address)); }

const SourceID pulpit("PULPIT");
const SourceID switcher("SWITCHER");
const SourceID usbSound("USB-SOUND");
const SourceID desk("DESK");
const SourceID page("PAGE");
// church() never adds this id, so it stands for the new source in the tests.
const SourceID fresh("FRESH");

// Adds a source the plain way the studio does when it opens.
void put(SourceRegistry& registry, const SourceID& id, InputConfig config,
         const std::string& name) {
  // A fatal assertion needs a function returning void, and on failure it leaves put alone: the
  // calling test runs on.
  ASSERT_TRUE(
      registry.add(std::move(config), name, id, InputRole::camera, std::nullopt, std::nullopt, {}));
}

// A church with a pulpit camera, a switcher with its own USB sound, a sound desk and a web page.
SourceRegistry church() {
  SourceRegistry registry;
  put(registry, pulpit, camera("cam-1", "Pulpit Cam"), "Pulpit");
  put(registry, switcher, camera("usb-capture", "USB Capture HDMI"), "Switcher");
  // put gives the camera role to whatever it adds, so the switcher's role is set afterwards.
  registry.setRole(switcher, InputRole::switcher);
  // The pairing is written on the switcher's entry, so the switcher must be in the list before its
  // sound. EXPECT is used because this function returns a value.
  EXPECT_TRUE(registry.add(sound("usb-capture-sound", "USB Capture Sound"), "Switcher sound",
                           usbSound, InputRole::camera, switcher, std::nullopt, {}));
  put(registry, desk, sound("desk-1", "Sound Desk"), "Desk");
  put(registry, page, webPage("https://example.org/live"), "Welcome page");
  return registry;
}

// The revision numbers whose configurations a source still holds. The id must be in the list, as
// the entry is read without a check.
std::vector<std::int64_t> kept(const SourceRegistry& registry, const SourceID& id) {
  std::vector<std::int64_t> revisions;
  const auto entry = registry.entry(id);
  for (const auto& [revision, config] : entry->configs) revisions.push_back(revision);
  return revisions;
}

TEST(SourceRegistry, ANewRegistryIsEmpty) {
  const SourceRegistry registry;
  EXPECT_TRUE(registry.entries().empty());
  EXPECT_TRUE(registry.identities().empty());
  EXPECT_EQ(registry.config(InputKey(pulpit, 0)), std::nullopt);
  EXPECT_EQ(registry.entry(pulpit), std::nullopt);
}

TEST(SourceRegistry, TheFirstAddGivesRevisionZeroWithOneConfiguration) {
  SourceRegistry registry;
  const DeviceIdentity identity{.serial = "A1", .name = "Pulpit Cam"};
  const auto added = registry.add(camera("cam-1", "Pulpit Cam"), "Pulpit", pulpit,
                                  InputRole::switcher, std::nullopt, identity, {});
  ASSERT_TRUE(added);
  // In order: the key of the new source, whether its sound starts off, a note for the user, and
  // whether its sound must be heard.
  EXPECT_EQ(*added, (SourceRegistry::Added{InputKey(pulpit, 0), false, std::nullopt, false}));
  const auto entry = registry.entry(pulpit);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->key(), InputKey(pulpit, 0));
  EXPECT_EQ(entry->name, "Pulpit");
  EXPECT_EQ(entry->role, InputRole::switcher);
  EXPECT_EQ(entry->identity, identity);
  EXPECT_EQ(entry->pairedSound, std::nullopt);
  EXPECT_EQ(entry->configs.size(), 1u);
  EXPECT_EQ(registry.config(InputKey(pulpit, 0)), camera("cam-1", "Pulpit Cam"));
  EXPECT_EQ(registry.config(InputKey(pulpit, 1)), std::nullopt);
}

// One call of add and its expected answer, made on a new church().
struct Addition {
  const char* what;
  // Runs on the registry before the add, for rows that need more than the plain church.
  std::function<void(SourceRegistry&)> before;
  InputConfig config;
  std::optional<SourceID> pairedWith;
  // The sources whose sound is on at the moment of adding. Ids that are not in the list, and web
  // pages, do not count as sound devices here.
  Sources soundOn;
  tl::expected<SourceRegistry::Added, InputRefusal> answer;
};

// The bare unexpected compares with the answers of both add and change, whose success types
// differ.
tl::unexpected<InputRefusal> refusal(std::string sentence) {
  return tl::unexpected(InputRefusal{std::move(sentence)});
}

// An accepted source has revision 0 of the fresh id, so rows give only how its sound starts.
SourceRegistry::Added added(bool startsOff, std::optional<std::string_view> note,
                            bool mustBeHeard) {
  return {InputKey(fresh, 0), startsOff, note ? std::optional<std::string>(*note) : std::nullopt,
          mustBeHeard};
}

// Two cameras or sound devices may not share a device, even one named only by a kept older
// revision; NDI sources, displays and apps with the same text are no conflict. A sound device
// starts off while another is on, with the echo note, or with the mix question when a switcher's
// sound is among those on or is the one being added. A web page starts off without a note. A
// paired sound with no other on starts on and must be heard.
TEST(SourceRegistry, AddingTellsConflictsAndHowTheSoundStarts) {
  const auto nothing = [](SourceRegistry&) {};
  const auto moved = [](SourceRegistry& registry) {
    // The pulpit camera moved to another device; its old revision still names cam-1.
    ASSERT_TRUE(registry.change(pulpit, camera("cam-2", "Other Cam"), {}));
  };
  const std::string echo(SourceRegistry::echo);
  const std::string question(SourceRegistry::mixQuestion);
  // The mix question row has both the desk and usbSound on: usbSound is the switcher's paired
  // sound, and that turns the echo note into a question. A pairing that names no source is
  // ignored, so that row falls back to the echo note.
  const std::vector<Addition> additions{
      {"a camera whose device a source uses",
       nothing,
       camera("cam-1", "Pulpit Cam"),
       std::nullopt,
       {},
       refusal("Pulpit Cam is already in the list as Pulpit.")},
      {"a camera whose device a kept older revision uses",
       moved,
       camera("cam-1", "Front Cam"),
       std::nullopt,
       {},
       refusal("Front Cam is already in the list as Pulpit.")},
      {"a sound device already in the list",
       nothing,
       sound("desk-1", "Desk again"),
       std::nullopt,
       {},
       refusal("Desk again is already in the list as Desk.")},
      {"an id already in the list",
       nothing,
       picture("file:///a.png"),
       std::nullopt,
       {},
       refusal("This input is already in the list.")},
      {"the same web page twice",
       nothing,
       webPage("https://example.org/live"),
       std::nullopt,
       {},
       added(true, std::nullopt, false)},
      {"an NDI source named like a camera's device",
       nothing,
       NDIConfig{"cam-1"},
       std::nullopt,
       {},
       added(false, std::nullopt, false)},
      {"a display numbered like a device",
       nothing,
       ScreenConfig{"desk-1", "Screen"},
       std::nullopt,
       {},
       added(false, std::nullopt, false)},
      {"an app named like a device",
       nothing,
       AppSoundConfig{"desk-1", "App", true},
       std::nullopt,
       {desk},
       added(false, std::nullopt, false)},
      {"a sound device while the desk is on",
       nothing,
       sound("mic", "Mic"),
       std::nullopt,
       {desk},
       added(true, echo, false)},
      {"a sound device while the switcher's sound is on",
       nothing,
       sound("mic", "Mic"),
       std::nullopt,
       {desk, usbSound},
       added(true, question, false)},
      {"a sound device while only a web page is heard",
       nothing,
       sound("mic", "Mic"),
       std::nullopt,
       {page},
       added(false, std::nullopt, false)},
      {"a sound device while the sound on is gone",
       nothing,
       sound("mic", "Mic"),
       std::nullopt,
       {SourceID("GONE")},
       added(false, std::nullopt, false)},
      {"a camera while the desk is on",
       nothing,
       camera("cam-9", "Cam"),
       std::nullopt,
       {desk},
       added(false, std::nullopt, false)},
      {"a web page",
       nothing,
       webPage("https://example.org/other"),
       std::nullopt,
       {},
       added(true, std::nullopt, false)},
      {"a web page while the desk is on",
       nothing,
       webPage("https://example.org/other"),
       std::nullopt,
       {desk},
       added(true, std::nullopt, false)},
      {"a switcher's sound with nothing on",
       nothing,
       sound("mic", "Mic"),
       pulpit,
       {},
       added(false, std::nullopt, true)},
      {"a switcher's sound while the desk is on",
       nothing,
       sound("mic", "Mic"),
       pulpit,
       {desk},
       added(true, question, false)},
      {"a pairing that names no source",
       nothing,
       sound("mic", "Mic"),
       SourceID("NOBODY"),
       {desk},
       added(true, echo, false)},
      {"a pairing of something that is no sound device",
       nothing,
       camera("cam-9", "Cam"),
       pulpit,
       {},
       added(false, std::nullopt, false)},
  };
  for (const Addition& addition : additions) {
    SCOPED_TRACE(addition.what);
    SourceRegistry registry = church();
    addition.before(registry);
    const SourceRegistry before = registry;
    // The row is recognised by its text, so rewording it there means rewording it here. Its
    // picture has no device in the list, which leaves the id as the only reason to refuse.
    const bool duplicate = std::string(addition.what) == "an id already in the list";
    const SourceID id = duplicate ? desk : fresh;
    const auto answer = registry.add(addition.config, "New", id, InputRole::camera,
                                     addition.pairedWith, std::nullopt, addition.soundOn);
    EXPECT_EQ(answer, addition.answer);
    if (!answer) {
      EXPECT_EQ(registry, before);
      continue;
    }
    EXPECT_EQ(registry.entries().size(), before.entries().size() + 1);
    // New sources go to the end, so the order of the list is the order of adding.
    EXPECT_EQ(registry.entries().back().id, fresh);
    // Only a sound device can be paired. The pulpit has no sound in church(), so any other row
    // must leave it without one.
    const bool pairs = addition.pairedWith == pulpit && addition.config.isSoundDevice();
    EXPECT_EQ(registry.entry(pulpit)->pairedSound,
              pairs ? std::optional<SourceID>(fresh) : std::nullopt);
  }
}

TEST(SourceRegistry, APairingReplacesTheSwitchersEarlierSound) {
  SourceRegistry registry = church();
  ASSERT_TRUE(registry.add(sound("other", "Other"), "Other", fresh, InputRole::camera, switcher,
                           std::nullopt, {}));
  // A source has room for one paired sound, and church() had already given the switcher usbSound.
  EXPECT_EQ(registry.entry(switcher)->pairedSound, fresh);
}

// A source holds at most two configurations here: a change adds the next number and, when two are
// already held, drops one that is not on air. Numbers only go up, so after 0 and 2 comes 3
// although 1 is free, and an old key cannot come to mean a new configuration.
TEST(SourceRegistry, RevisionsOfChanges) {
  SourceRegistry registry = church();
  const InputConfig first = camera("cam-1", "Pulpit Cam");
  const InputConfig second = camera("cam-1", "Pulpit Cam (wide)");
  const InputConfig third = camera("cam-1", "Pulpit Cam (close)");
  const SourceRegistry untouched = registry;

  // Changing to the configuration already in use gives back the current key and makes no revision.
  EXPECT_EQ(registry.change(pulpit, first, {}), InputKey(pulpit, 0));
  EXPECT_EQ(registry, untouched);

  EXPECT_EQ(registry.change(pulpit, second, {}), InputKey(pulpit, 1));
  EXPECT_EQ(kept(registry, pulpit), (std::vector<std::int64_t>{0, 1}));
  EXPECT_EQ(registry.config(InputKey(pulpit, 0)), first);
  EXPECT_EQ(registry.config(InputKey(pulpit, 1)), second);

  // The new version is on air and the old one is not: the old one makes room.
  SourceRegistry liveNew = registry;
  // From 0 and 1 with 1 on air, 0 goes and 2 comes in, leaving what is shown untouched.
  EXPECT_EQ(liveNew.change(pulpit, third, {InputKey(pulpit, 1)}), InputKey(pulpit, 2));
  EXPECT_EQ(kept(liveNew, pulpit), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(liveNew.config(InputKey(pulpit, 0)), std::nullopt);

  // Nothing on air: the current revision, which nobody shows, makes room.
  SourceRegistry offAir = registry;
  // The same start with nothing on air drops 1 instead, leaving 0 and 2.
  EXPECT_EQ(offAir.change(pulpit, third, {}), InputKey(pulpit, 2));
  EXPECT_EQ(kept(offAir, pulpit), (std::vector<std::int64_t>{0, 2}));
  EXPECT_EQ(offAir.config(InputKey(pulpit, 0)), first);

  // A dropped revision number is never used again.
  EXPECT_EQ(offAir.change(pulpit, second, {}), InputKey(pulpit, 3));
}

TEST(SourceRegistry, RefusedChangesLeaveTheRegistryAsItWas) {
  SourceRegistry registry = church();
  ASSERT_TRUE(registry.change(pulpit, camera("cam-1", "Wide"), {}));
  // Revision 1 is on air, so 0 was dropped and the pulpit now holds 1 and 2. The first row below
  // relies on exactly these two.
  ASSERT_TRUE(registry.change(pulpit, camera("cam-1", "Close"), {InputKey(pulpit, 1)}));
  struct Refused {
    const char* what;
    SourceID id;
    InputConfig config;
    Keys onAir;
    std::string sentence;
  };
  // In the first row both kept revisions are on air, so neither can make room for a third and the
  // change has to wait. The other two fail for reasons that have nothing to do with what is on
  // air.
  const std::vector<Refused> refusals{
      {"a fade between both kept versions",
       pulpit,
       camera("cam-1", "Again"),
       {InputKey(pulpit, 1), InputKey(pulpit, 2)},
       "Pulpit is fading between two versions. Change it once the fade has finished."},
      {"a source that is gone",
       SourceID("GONE"),
       camera("cam-7", "Cam"),
       {},
       "This input is not in the list any more."},
      {"a device another source uses",
       pulpit,
       camera("usb-capture", "Capture"),
       {},
       "Capture is already in the list as Switcher."},
  };
  for (const Refused& refused : refusals) {
    SCOPED_TRACE(refused.what);
    // A copy for each row, so that one row cannot affect the next.
    SourceRegistry changed = registry;
    EXPECT_EQ(changed.change(refused.id, refused.config, refused.onAir), refusal(refused.sentence));
    EXPECT_EQ(changed, registry);
  }
  // Its own device, even the one of an older revision, is no conflict.
  EXPECT_EQ(registry.change(pulpit, camera("cam-1", "Again"), {InputKey(pulpit, 2)}),
            InputKey(pulpit, 3));
}

TEST(SourceRegistry, ReleaseDropsOlderRevisionsNotKept) {
  SourceRegistry registry = church();
  ASSERT_TRUE(registry.change(pulpit, camera("cam-1", "Wide"), {}));
  ASSERT_TRUE(registry.change(desk, sound("desk-1", "Desk (mono)"), {}));

  SourceRegistry keepingOld = registry;
  // The argument names what to keep. The pulpit's old revision 0 stays because it is named; the
  // desk's goes because it is not. The current revision of both stays without being named.
  keepingOld.release({InputKey(pulpit, 0)});
  EXPECT_EQ(kept(keepingOld, pulpit), (std::vector<std::int64_t>{0, 1}));
  EXPECT_EQ(kept(keepingOld, desk), (std::vector<std::int64_t>{1}));

  registry.release({});
  for (const auto& entry : registry.entries()) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(entry.configs.size(), 1u);
    // One configuration left is not enough: it must be the current one, or the source would have
    // nothing to show.
    EXPECT_TRUE(entry.configs.contains(entry.revision));
  }
  EXPECT_EQ(registry.config(InputKey(pulpit, 0)), std::nullopt);
}

// Following rewrites configurations in place and makes no new revision, unlike change, so keys
// already in use go on working and show the new configuration.
TEST(SourceRegistry, FollowChangesTheRevisionsShowingTheCurrentConfiguration) {
  const InputConfig hall = NDIConfig{"HALL-PC (Cam 1)"};
  const InputConfig renamed = NDIConfig{"HALL-PC (Stage)"};
  SourceRegistry registry = church();
  put(registry, fresh, hall, "Hall");
  // Two kept revisions with one configuration: a change and a change back.
  ASSERT_TRUE(registry.change(fresh, NDIConfig{"ELSEWHERE"}, {}));
  // Traced from revision 0, the hall: the change above gives 0 and 1; this one drops 0 and makes
  // 2, the hall again; the next drops 1 and makes 3; the last, with nothing on air, drops 3 and
  // makes 4.
  ASSERT_TRUE(registry.change(fresh, hall, {InputKey(fresh, 1)}));
  ASSERT_TRUE(registry.change(fresh, NDIConfig{"ELSEWHERE"}, {InputKey(fresh, 2)}));
  ASSERT_TRUE(registry.change(fresh, hall, {}));  // keeps 2 and 4, both the hall
  // Fatal on failure, since the checks below name revisions 2 and 4.
  ASSERT_EQ(kept(registry, fresh), (std::vector<std::int64_t>{2, 4}));

  SourceRegistry followed = registry;
  followed.follow(fresh, renamed);
  EXPECT_EQ(followed.entry(fresh)->revision, 4);
  EXPECT_EQ(followed.config(InputKey(fresh, 2)), renamed);
  EXPECT_EQ(followed.config(InputKey(fresh, 4)), renamed);

  // Only what shows the current configuration follows.
  SourceRegistry mixed = church();
  // Revision 0 keeps cam-1 and revision 1 has cam-3, so only revision 1 matches the current
  // configuration and may follow to cam-4.
  ASSERT_TRUE(mixed.change(pulpit, camera("cam-3", "New"), {}));
  mixed.follow(pulpit, camera("cam-4", "Newer"));
  EXPECT_EQ(mixed.config(InputKey(pulpit, 0)), camera("cam-1", "Pulpit Cam"));
  EXPECT_EQ(mixed.config(InputKey(pulpit, 1)), camera("cam-4", "Newer"));

  for (const auto& [what, id, config] : std::vector<std::tuple<const char*, SourceID, InputConfig>>{
           {"a device another source uses", fresh, NDIConfig{"cam-1"}},
           {"a conflict with a camera", pulpit, camera("desk-1", "Desk?")},
           {"a source that is gone", SourceID("GONE"), renamed}}) {
    SCOPED_TRACE(what);
    SourceRegistry unchanged = registry;
    // Gives the first row its conflict: two NDI sources may not share a name. The pulpit camera's
    // device has the same text and does not stand in the way of this add.
    put(unchanged, SourceID("NDI-2"), NDIConfig{"cam-1"}, "Other");
    const SourceRegistry before = unchanged;
    unchanged.follow(id, config);
    EXPECT_EQ(unchanged, before);
  }
}

// The answer lists the removed ids, the one asked for first and its paired sound after it. The
// sources left keep their order.
TEST(SourceRegistry, RemoveTakesTheSwitchersSoundAlong) {
  SourceRegistry whole = church();
  EXPECT_EQ(whole.remove(switcher), (std::vector<SourceID>{switcher, usbSound}));
  EXPECT_EQ(whole.entry(switcher), std::nullopt);
  EXPECT_EQ(whole.entry(usbSound), std::nullopt);
  EXPECT_EQ(whole.entries().size(), 3u);
  EXPECT_EQ(whole.entries()[0].id, pulpit);
  EXPECT_EQ(whole.entries()[1].id, desk);

  SourceRegistry soundOnly = church();
  // The other direction takes nothing along: the switcher stays and only loses its pairing, so it
  // does not point at a source that is gone.
  EXPECT_EQ(soundOnly.remove(usbSound), (std::vector<SourceID>{usbSound}));
  EXPECT_EQ(soundOnly.entry(switcher)->pairedSound, std::nullopt);

  SourceRegistry unknown = church();
  // An unknown id is still given back, though the registry does not change.
  EXPECT_EQ(unknown.remove(SourceID("GONE")), (std::vector<SourceID>{SourceID("GONE")}));
  EXPECT_EQ(unknown, church());
}

TEST(SourceRegistry, IdentitiesAndRestore) {
  const SourceRegistry saved = [] {
    SourceRegistry registry = church();
    // Without an identity on one source, the round trip below would not show that identities are
    // kept.
    registry.remember(switcher, DeviceIdentity{.serial = "S1", .name = "USB Capture HDMI"});
    return registry;
  }();
  // One record per source with its role, paired sound and identity. Names and configurations are
  // not in it and have to come from elsewhere.
  const auto records = saved.identities();
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records.at(switcher),
            (SavedSource{InputRole::switcher, usbSound,
                         DeviceIdentity{.serial = "S1", .name = "USB Capture HDMI"}}));
  EXPECT_EQ(records.at(pulpit), (SavedSource{InputRole::camera, std::nullopt, std::nullopt}));

  // A studio opening adds every source plainly, then restores the records.
  SourceRegistry opened;
  // Added in the saved order, since the registries are compared whole. put gives the plain camera
  // role and no pairing, so the switcher's role, its sound and its identity can only come from the
  // records.
  for (const auto& entry : saved.entries()) put(opened, entry.id, entry.config(), entry.name);
  // Comes after the adding, because a pairing holds only when the sound it names is already in the
  // list.
  opened.restore(records);
  EXPECT_EQ(opened, saved);

  SourceRegistry restored = saved;
  // A record replaces role, pairing and identity together: the switcher loses the role, the sound
  // and the identity it was saved with.
  restored.restore({
      {pulpit, SavedSource{InputRole::switcher, desk, std::nullopt}},
      {switcher, SavedSource{InputRole::camera, page, std::nullopt}},
      {desk, SavedSource{InputRole::camera, SourceID("GONE"), std::nullopt}},
      {SourceID("GONE"), SavedSource{InputRole::switcher, std::nullopt, std::nullopt}},
  });
  EXPECT_EQ(restored.entry(pulpit)->role, InputRole::switcher);
  EXPECT_EQ(restored.entry(pulpit)->pairedSound, desk);
  // A paired "sound" that is a web page, or gone, pairs nothing; no identity clears it.
  EXPECT_EQ(restored.entry(switcher)->role, InputRole::camera);
  EXPECT_EQ(restored.entry(switcher)->pairedSound, std::nullopt);
  EXPECT_EQ(restored.entry(switcher)->identity, std::nullopt);
  EXPECT_EQ(restored.entry(desk)->pairedSound, std::nullopt);
  // Sources without a record keep what they had.
  EXPECT_EQ(restored.entry(usbSound), saved.entry(usbSound));
  // The record for a source that is not in the list adds none.
  EXPECT_EQ(restored.entries().size(), saved.entries().size());
}

// The answer names the chosen source and the other sound devices to turn off, in the order given.
// The page and the pulpit camera are on too but are not sound devices, so choosing the desk lists
// only usbSound, while choosing the page lists both sound devices. The registry itself does not
// change.
TEST(SourceRegistry, ChooseMixKeepsTheChosenOnAndTurnsOtherSoundDevicesOff) {
  SourceRegistry registry = church();
  const Sources on{usbSound, desk, page, pulpit};
  const SourceRegistry before = registry;
  EXPECT_EQ(registry.chooseMix(desk, on), (SourceRegistry::Mix{desk, {usbSound}}));
  EXPECT_EQ(registry.chooseMix(usbSound, on), (SourceRegistry::Mix{usbSound, {desk}}));
  EXPECT_EQ(registry.chooseMix(page, on), (SourceRegistry::Mix{page, {usbSound, desk}}));
  EXPECT_EQ(registry.chooseMix(desk, {desk}), (SourceRegistry::Mix{desk, {}}));
  EXPECT_EQ(registry, before);
}

TEST(SourceRegistry, ChangesOfOneEntryAndUnknownIds) {
  SourceRegistry registry = church();
  registry.rename(pulpit, "  Pulpit (left) ");
  registry.setRole(pulpit, InputRole::switcher);
  registry.remember(pulpit, DeviceIdentity{.name = "Cam"});
  // The name is kept exactly as given, with its outer spaces; trimming is not done here.
  EXPECT_EQ(registry.entry(pulpit)->name, "  Pulpit (left) ");
  EXPECT_EQ(registry.entry(pulpit)->role, InputRole::switcher);
  EXPECT_EQ(registry.entry(pulpit)->identity, DeviceIdentity{.name = "Cam"});

  const SourceRegistry before = registry;
  const SourceID gone("GONE");
  // For an unknown id these three do nothing; above all they must not add an entry.
  registry.rename(gone, "x");
  registry.setRole(gone, InputRole::switcher);
  registry.remember(gone, DeviceIdentity{.name = "x"});
  EXPECT_EQ(registry, before);
  EXPECT_EQ(TestSupport::hashOf(registry), TestSupport::hashOf(before));
  // Equal registries must hash alike, and the changes to the pulpit must show in the hash.
  EXPECT_NE(TestSupport::hashOf(registry), TestSupport::hashOf(church()));
}

}  // namespace
