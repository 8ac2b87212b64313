/*
 * Checks what the add-source dialogue can offer and what becomes of a choice. Typed addresses,
 * pages, apps and scripted devices are turned into choices, which are then added to the saved list
 * or tried out in the engine without being saved. Work and answers share the main queue, so
 * nothing happens until a test runs it, and checks on running inputs come after that. The try-out
 * tests compare the studio before and after, and the last test maps an input's health to the words
 * and the problem mark shown for it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "../Support/InputActionsFixture.h"
#include "../Support/ScriptedDeviceListing.h"

namespace {

using namespace InputActionsFixtures;
using InputKit::DeviceInfo;
using InputKit::DeviceKind;
using StreamBase::InputHealth;
using Studio::SourceChoice;
using Choices = InputActions::Choices;

// For "video4" the choice is named "video4 camera", while the device's id and name are both
// "video4". The two differ so that a test can tell which one was used.
SourceChoice cameraChoice(const std::string& device) {
  return {device + " camera", "Camera", InputKit::CameraConfig{device, device}};
}

// The add-source choices over the church's catalogue: the devices are scripted, the work queue
// is the main one, and the inputs the engine runs are scripted too.
class SourceChoicesTest : public InputActionsTest {
 protected:
  // The runtime is made without a library folder, so no network is searched. The main queue is
  // passed twice, for the work and for the answer, and both are carried out while eventually runs
  // it.
  Choices choicesOf(Kind kind, std::unordered_set<std::string> used) {
    std::optional<Choices> answer;
    InputActions::choices(kind, std::move(used), devices, InputKit::NDIRuntime(std::nullopt), main,
                          main, [&](Choices offered) { answer = std::move(offered); });
    EXPECT_TRUE(RunnerFixtures::eventually(main, [&] { return answer.has_value(); }));
    return answer.value_or(Choices{});
  }

  std::vector<std::string> choiceIDs(const Choices& choices) const {
    std::vector<std::string> ids;
    for (const SourceChoice& choice : choices) ids.push_back(choice.id());
    return ids;
  }

  // The id must be registered, as the entry is used unchecked. Take the key before a source is
  // ended if it is needed afterwards.
  StreamBase::InputKey keyOf(const SourceID& id) const {
    return engine->sources().entry(id)->key();
  }

  ScriptedDeviceListing devices;
};

TEST(SourceChoice, TypedAddressesGiveAWebPageOrNone) {
  struct Case {
    std::string typed;
    std::optional<std::string> address;  // none: no choice
    std::string name;
  };
  // With ".org" this is 9,996 + 4 = 10,000 characters and must be taken. The refused row of 10,000
  // letters is just as long but has no dot, like "localhost".
  const std::string longHost(9'996, 'a');
  // The row with the zero byte gives its length, 11 + 1 + 1 = 13. Without it the string would end
  // at the zero byte and become the valid "example.org".
  const std::vector<Case> cases = {
      {"www.example.org", "https://www.example.org", "www.example.org"},
      {"  http://news.example.org/live \n", "http://news.example.org/live", "news.example.org"},
      {"HTTPS://Example.org", "HTTPS://Example.org", "Example.org"},
      {"https://caf%C3%A9.example.org/", "https://caf%C3%A9.example.org/", "caf%C3%A9.example.org"},
      {longHost + ".org", "https://" + longHost + ".org", longHost + ".org"},
      {"", std::nullopt, ""},
      {" \t\n ", std::nullopt, ""},
      {"http://", std::nullopt, ""},
      {"https:///path.html", std::nullopt, ""},
      {"ftp://x.org", std::nullopt, ""},
      {"localhost", std::nullopt, ""},
      {"http://localhost:8080", std::nullopt, ""},
      {"[::1]", std::nullopt, ""},
      {"http://[::1]/", std::nullopt, ""},
      {std::string(10'000, 'a'), std::nullopt, ""},
      {"exam\tple.org", std::nullopt, ""},
      {"example.org/\x01", std::nullopt, ""},
      {std::string("example.org\0x", 13), std::nullopt, ""},
      {"two words.org", std::nullopt, ""},
  };
  for (const Case& each : cases) {
    // Cut short, because two of the rows are 10,000 characters long.
    SCOPED_TRACE(each.typed.substr(0, 40));
    const std::optional<SourceChoice> choice = InputActions::page(each.typed);
    // Compared before the choice is used: a row that wrongly gives none would otherwise be skipped
    // by the next line.
    ASSERT_EQ(choice.has_value(), each.address.has_value());
    if (!choice) continue;
    EXPECT_EQ(*choice, (SourceChoice{each.name, "Web page",
                                     InputKit::WebPageConfig(Platform::Url(*each.address), 1280,
                                                             720, std::nullopt)}));
    EXPECT_EQ(choice->id(), each.name);
    EXPECT_EQ(choice->file(), std::nullopt);
  }
}

// A camera is known by its bare device id, while apps, NDI sources and screens get a prefix that
// keeps them apart from devices with the same text. Pages, images and videos have no device and
// are known by their name.
TEST(SourceChoice, ItIsKnownByItsDeviceOrNameAndTellsTheFileBehindIt) {
  const Platform::Url first("file:///slides/1.png");
  const Platform::Url deck("file:///decks/Sermon.pdf");
  const Platform::Url clip("file:///videos/anthem.mp4");
  struct Case {
    const char* name;
    SourceChoice choice;
    std::string id;
    std::optional<Platform::Url> file;
  };
  // A set of pictures tells its first one as the file behind it, and an empty set tells none.
  // Cameras, apps, NDI sources and screens have no file.
  const std::vector<Case> cases = {
      {"pictures", InputActions::pages({first, Platform::Url("file:///slides/2.png")}, "Hymns"),
       "Hymns", first},
      {"no pictures", InputActions::pages({}, "Empty"), "Empty", std::nullopt},
      {"a PDF",
       {"Sermon", "PDF, one page at a time", InputKit::PagesConfig::pdf(deck)},
       "Sermon",
       deck},
      {"an image", {"1", "Image", InputKit::InputConfig::image(first)}, "1", first},
      {"a video",
       {"anthem", "Video", InputKit::FileConfig{clip, InputKit::FileConfig::AtEnd::loop}},
       "anthem",
       clip},
      {"a camera", cameraChoice("video4"), "video4", std::nullopt},
      {"an app", InputActions::app("org.music.Player", "Player"), "app:org.music.Player",
       std::nullopt},
      {"NDI",
       {"HALL-PC (Cam 1)", "NDI", InputKit::NDIConfig{"HALL-PC (Cam 1)"}},
       "ndi:HALL-PC (Cam 1)",
       std::nullopt},
      {"a screen",
       {"Left", "Screen", InputKit::ScreenConfig{"1", "Left"}},
       "screen:1",
       std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(each.choice.id(), each.id);
    EXPECT_EQ(each.choice.file(), each.file);
  }
  // The count is of the pictures given, so the same one three times is 3 slides.
  EXPECT_EQ(InputActions::pages({first, first, first}, "Hymns").detail, "3 slides, one at a time");
  EXPECT_EQ(InputActions::pages({}, "Empty").detail, "0 slides, one at a time");
  EXPECT_EQ(InputActions::app("org.music.Player", "Player"),
            (SourceChoice{"Player", "Sound only, from the app",
                          InputKit::AppSoundConfig{"org.music.Player", "Player", false}}));
}

// The used set is made from the saved records and compared with the same identities that choices
// report, prefixes included. What is left must stay in the listing's order, which is not sorted by
// name or id here.
TEST_F(SourceChoicesTest, DevicesAlreadySavedAreLeftOutAndTheRestKeepTheCataloguesOrder) {
  devices.present[DeviceKind::camera] = {{"video4", "Balcony", DeviceKind::camera, true, 0},
                                         {"video0", "Front", DeviceKind::camera, true, 0},
                                         {"video2", "Organ", DeviceKind::camera, false, 0}};
  devices.present[DeviceKind::sound] = {{"lapel", "Lapel mic", DeviceKind::sound, true, 1},
                                        {"desk", "Desk", DeviceKind::sound, true, 2},
                                        {"usb-desk", "USB desk", DeviceKind::sound, true, 2},
                                        {"silent", "No inputs", DeviceKind::sound, false, 0}};
  devices.present[DeviceKind::screen] = {{"1", "Left", DeviceKind::screen, false, 0},
                                         {"2", "Right", DeviceKind::screen, false, 0}};
  // Front and Desk are in the listing as well as in this set, so they are the two that must go
  // missing below.
  const std::unordered_set<std::string> used = actions->usedDevices();
  EXPECT_EQ(used,
            (std::unordered_set<std::string>{"video0", "video1", "desk", "app:org.music.Player",
                                             "ndi:HALL-PC (Cam 1)", ""}));

  // Organ is offered although its flag differs from Balcony's, so that flag does not decide
  // whether a camera is listed.
  EXPECT_EQ(choicesOf(Kind::camera, used),
            (Choices{{"Balcony", "Camera", InputKit::CameraConfig{"video4", "Balcony"}},
                     {"Organ", "Camera", InputKit::CameraConfig{"video2", "Organ"}}}));
  using InputKit::SoundChannels;
  // The channels follow the device's count: 1 gives mono(1), and 2 gives the pair that starts at
  // 1. A device that reports 0 is still offered, as mono(1).
  EXPECT_EQ(
      choicesOf(Kind::sound, used),
      (Choices{{"Lapel mic", "Sound only, channel 1",
                InputKit::SoundDeviceConfig{"lapel", "Lapel mic", SoundChannels::mono(1)}},
               {"USB desk", "Sound only, channels 1 and 2",
                InputKit::SoundDeviceConfig{"usb-desk", "USB desk", SoundChannels::pair(1)}},
               {"No inputs", "Sound only, channel 1",
                InputKit::SoundDeviceConfig{"silent", "No inputs", SoundChannels::mono(1)}}}));
  // A screen's identity is its display's id after "screen:".
  EXPECT_EQ(choicesOf(Kind::screen, {"screen:2", "2"}),
            (Choices{{"Left", "This computer's screen", InputKit::ScreenConfig{"1", "Left"}}}));
  // With nothing used both screens come, so the one missing above was left out because of the set.
  EXPECT_EQ(choiceIDs(choicesOf(Kind::screen, {})),
            (std::vector<std::string>{"screen:1", "screen:2"}));
}

TEST_F(SourceChoicesTest, KindsWithoutDevicesOfferNothing) {
  // A camera is present, so the empty answers below come from the kinds asked for and not from an
  // empty listing.
  devices.present[DeviceKind::camera] = {{"video4", "Balcony", DeviceKind::camera, true, 0}};
  for (Kind kind : {Kind::image, Kind::file, Kind::pages, Kind::webPage, Kind::appSound}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(choicesOf(kind, {}), Choices{});
  }
  devices.present.clear();
  EXPECT_EQ(choicesOf(Kind::camera, {}), Choices{});
  // Without the NDI library there is no network to search.
  EXPECT_EQ(choicesOf(Kind::ndi, {}), Choices{});
}

// The name typed is trimmed at both ends: "  Hall\n" is saved as "Hall", while " \t" leaves
// nothing and falls back to the choice's own name, "video5 camera".
TEST_F(SourceChoicesTest, AChoiceIsAddedUnderTheNameTrimmedOrItsOwnWhenThatIsBlank) {
  struct Case {
    std::string device;
    std::string named;
    std::string saved;
  };
  // The rows run on one studio and their records pile up, so the devices must differ; a second use
  // of one would be refused.
  for (const Case& each : std::vector<Case>{{"video4", "", "video4 camera"},
                                            {"video5", " \t", "video5 camera"},
                                            {"video6", "Pulpit", "Pulpit"},
                                            {"video10", "  Hall\n", "Hall"},
                                            {"video11", "\n \t", "video11 camera"}}) {
    SCOPED_TRACE(each.device);
    // None means the choice was added; otherwise the returned text is the sentence to show.
    EXPECT_EQ(actions->add(cameraChoice(each.device), each.named, {SceneID("worship")}),
              std::nullopt);
    // A new record goes to the end of the list, which is why the last one is looked at.
    EXPECT_EQ(actions->all().back().name, each.saved);
    EXPECT_EQ(actions->all().back().deviceID, each.device);
    EXPECT_TRUE(scene("worship").inputs().contains(actions->all().back().source()));
  }
  EXPECT_EQ(stored(), actions->all());
  // The refusal comes back unchanged.
  EXPECT_EQ(actions->add(cameraChoice("video0"), "", {}), "Front camera is already added.");
  // Comes after the comparison with the store, because saves fail from here on.
  failSaves();
  EXPECT_EQ(actions->add(cameraChoice("video7"), "", {}),
            std::string(InputActions::saveFailedSentence));
}

TEST_F(SourceChoicesTest, ATriedSourceRunsWhileKeptAndIsNeverSaved) {
  // A snapshot of the state, compared as a whole at the end to show that the try-outs left nothing
  // behind.
  const Studio4 before = now();
  const std::optional<SourceID> first = actions->tryOut(cameraChoice("video4"));
  ASSERT_TRUE(first.has_value());
  main.runUntilIdle();
  // A copy, because its key is still needed after the source has been removed from the registry.
  const InputKit::SourceEntry entry = *engine->sources().entry(*first);
  EXPECT_EQ(entry.name, "video4 camera");
  EXPECT_EQ(entry.config(), cameraChoice("video4").config);
  EXPECT_EQ(entry.role, InputKit::InputRole::camera);
  EXPECT_EQ(entry.pairedSound, std::nullopt);
  EXPECT_TRUE(engine->running().contains(entry.key()));
  EXPECT_EQ(actions->all(), before.saved);
  EXPECT_EQ(stored(), before.stored);

  // A second try-out is the one kept running; the first stays registered until it is ended.
  const std::optional<SourceID> second = actions->tryOut(cameraChoice("video5"));
  ASSERT_TRUE(second.has_value());
  main.runUntilIdle();
  // Needed and registered are separate: the second try-out takes the first one's place among the
  // needed inputs, yet the first keeps its entry and must be ended on its own.
  EXPECT_TRUE(engine->needed().contains(keyOf(*second)));
  EXPECT_FALSE(engine->needed().contains(entry.key()));
  EXPECT_TRUE(engine->sources().entry(*first).has_value());

  actions->endTryOut(*first);
  actions->endTryOut(*second);
  main.runUntilIdle();
  EXPECT_EQ(now(), before);
  EXPECT_FALSE(engine->running().contains(entry.key()));
}

// The church's list already has video0, so the registry has no room for it a second time. The
// caller gets none, and the marker text shows that no message replaced what was said before.
TEST_F(SourceChoicesTest, AChoiceTheRegistryRefusesIsNotTriedAndNothingIsSaid) {
  const Studio4 before = now();
  said = "kept";
  EXPECT_EQ(actions->tryOut(cameraChoice("video0")), std::nullopt);
  EXPECT_EQ(now(), before);
  EXPECT_EQ(said, "kept");
}

TEST_F(SourceChoicesTest, EndingATryOutRemovesOnlyWhatTryOutGave) {
  // Puts camA on air, so the checks below can show that ending a try-out leaves a running input
  // alone.
  live("worship");
  const std::optional<SourceID> tried = actions->tryOut(cameraChoice("video4"));
  ASSERT_TRUE(tried.has_value());
  // A sound paired with the tried source goes with it.
  InputKit::SourceRegistry registry = engine->sources();
  ASSERT_TRUE(registry.add(EngineFixtures::soundDevice("video4-sound"), "Its sound",
                           SourceID("tried-sound"), InputKit::InputRole::camera, *tried,
                           std::nullopt, {}));
  engine->setSources(registry);
  main.runUntilIdle();
  const InputKit::SourceRegistry withTryOut = engine->sources();
  const StreamBase::InputKey onAir = keyOf(SourceID("camA"));
  ASSERT_TRUE(engine->running().contains(onAir));

  // A real input, on air, an unknown id and one of no try-out at all change nothing.
  for (const char* foreign : {"camA", "tried-sound", "nobody"}) {
    SCOPED_TRACE(foreign);
    actions->endTryOut(SourceID(foreign));
    main.runUntilIdle();
    EXPECT_EQ(engine->sources(), withTryOut);
    EXPECT_TRUE(engine->running().contains(onAir));
    EXPECT_TRUE(engine->needed().contains(keyOf(*tried)));
  }

  actions->endTryOut(*tried);
  main.runUntilIdle();
  EXPECT_FALSE(engine->sources().entry(*tried).has_value());
  EXPECT_FALSE(engine->sources().entry(SourceID("tried-sound")).has_value());
  // Two fewer: the tried source and the sound paired with it.
  EXPECT_EQ(engine->sources().entries().size(), withTryOut.entries().size() - 2);
  EXPECT_TRUE(engine->running().contains(onAir));

  // Its id, once ended, is foreign too: a later source that has it is left alone.
  InputKit::SourceRegistry later = engine->sources();
  // Takes the same id as the ended try-out. If ended ids were still remembered, the next call
  // would remove this source.
  ASSERT_TRUE(later.add(cameraChoice("video9").config, "Later", *tried, InputKit::InputRole::camera,
                        std::nullopt, std::nullopt, {}));
  engine->setSources(later);
  actions->endTryOut(*tried);
  EXPECT_EQ(engine->sources(), later);
}

TEST_F(SourceChoicesTest, HealthWordsOfARunningSource) {
  struct Case {
    const char* device;
    std::optional<InputHealth> health;  // none: the input tells none
    std::optional<std::string> words;
    bool problem;
  };
  // Failures and missing signals carry their own sentence, which is shown unchanged. The other
  // states have fixed words, and starting is not a problem although no picture has come yet.
  const std::vector<Case> cases = {
      {"waiting", InputHealth::needsPermission(StreamBase::Permission::camera), "Needs permission",
       true},
      {"dark", InputHealth::noSignal("The camera sends no picture."),
       "The camera sends no picture.", true},
      {"broken", InputHealth::failed("The camera was unplugged."), "The camera was unplugged.",
       true},
      {"opening", InputHealth::starting(), "Starting", false},
      {"fine", InputHealth::receiving(), "Ready", false},
  };
  // Gives the engine an input whose health is the one in the row with that device, so the row is
  // chosen by the device that is tried.
  maker->real = [&](const StreamBase::InputKey& key,
                    const InputConfig& config) -> std::shared_ptr<InputKit::Input> {
    for (const Case& each : cases) {
      if (config.deviceID() == each.device) {
        return std::make_shared<EngineFixtures::ScriptedInput>(key, each.health);
      }
    }
    return nullptr;
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.device);
    const std::optional<SourceID> tried = actions->tryOut(cameraChoice(each.device));
    ASSERT_TRUE(tried.has_value());
    // The words are derived from the health the engine holds, so the test waits until that has
    // arrived before it reads them.
    ASSERT_TRUE(RunnerFixtures::eventually(
        main, [&] { return engine->health(keyOf(*tried)) == each.health; }));
    EXPECT_EQ(actions->health(*tried), each.words);
    EXPECT_EQ(actions->hasProblem(*tried), each.problem);
    actions->endTryOut(*tried);
    main.runUntilIdle();
    // Once ended, the source has no words at all and is not marked as a problem, also for the rows
    // that were one while running.
    EXPECT_EQ(actions->health(*tried), std::nullopt);
    EXPECT_FALSE(actions->hasProblem(*tried));
  }
  // Registered but not running, and not registered at all.
  for (const char* id : {"page", "nobody"}) {
    EXPECT_EQ(actions->health(SourceID(id)), std::nullopt) << id;
    EXPECT_FALSE(actions->hasProblem(SourceID(id))) << id;
  }
}

}  // namespace
