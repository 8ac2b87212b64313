/*
 * Exercises the edits InputActions makes to the saved list of inputs: adding, renaming, removing,
 * reconfiguring, and setting sound, level and pairing. A test runs an edit and then compares the
 * places that must agree: the list in force, the list read back from the store, the engine's
 * source registry, the sound mix and the layers of the scenes. Refusals are judged by taking a
 * snapshot with now() before the edit and comparing it afterwards. The fixture's `sent` and `said`
 * keep what earlier steps left in them, so tests clear or preset them just before the step they
 * judge. Levels and files are handled later than the call, so those tests must move `main` on
 * before they look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../Support/InputActionsFixture.h"

namespace {

using namespace InputActionsFixtures;
using SceneCore::LayerContent;

// A scene's layers of the source: whether each is seen, front first.
std::vector<bool> seenLayersOf(const SceneCore::Scene& scene, const SourceID& source) {
  // The result has one entry for each layer found, so {false} means a hidden layer and an empty
  // vector means no layer at all.
  std::vector<bool> seen;
  for (const SceneCore::Layer& layer : scene.layers) {
    // Looks at the scene's own layers only; a picture inside a group is not counted.
    if (layer.content == LayerContent::picture(source)) seen.push_back(layer.visible);
  }
  return seen;
}

// Shared by the edit tests and, through ChangePathTest, by the cases of the change path.
// expectSaved compares the store with the list in force and nothing else, so it also holds when an
// edit did nothing; a test has to check the change itself separately.
class CatalogueEditsTest : public InputActionsTest {
 protected:
  // After an edit that went through: the store reads back the list in force.
  void expectSaved() { EXPECT_EQ(stored(), actions->all()); }

  // Fills the scene to the most pictures it may show.
  void fill(const std::string& id) {
    // Four pictures are the most a scene may show. The sermon already shows camB, so filling it
    // adds camA, slide and page and ends at four.
    for (const char* source : {"camA", "camB", "slide", "page"}) {
      // Without this skip a source already shown would be added once more.
      if (scene(id).inputs().contains(SourceID(source))) continue;
      // The layer id joins scene and source, as in "sermon-camA", so filling two scenes cannot
      // give two layers the same id.
      perform(SceneOperation{SceneOperation::AddPictureCase{
          SourceID(source), SceneID(id), LayerID(id + "-" + source), StreamBase::Fit::fit, true}});
    }
  }
};

// --- The shared add ---------------------------------------------------------------------------------

TEST_F(CatalogueEditsTest, AddingAPictureSavesRegistersAndShowsItInTheScenesAsked) {
  // With the sermon full, the picture added below would be its fifth.
  fill("sermon");
  // fill() sends operations too; they must not be counted with those of addSource.
  sent.clear();
  // The scenes are named in another order than the show's, and "gone" is in no show: it is passed
  // over and does not make the add fail.
  const std::optional<std::string> refused = actions->addSource(
      InputConfig::image(Platform::Url("file:///pictures/hymn.png")), "Hymn",
      {SceneID("notices"), SceneID("sermon"), SceneID("worship"), SceneID("gone")});
  ASSERT_EQ(refused, std::nullopt);

  // A new input goes to the end of the list. Its id is chosen during the add, so the tests find it
  // by its place.
  const SavedInput& added = actions->all().back();
  EXPECT_EQ(added.name, "Hymn");
  EXPECT_EQ(added.kind, Kind::image);
  expectSaved();
  // The registry must hold the configuration that the saved record gives, or the engine would run
  // something else than the list describes.
  const std::optional<InputKit::SourceEntry> entry = engine->sources().entry(added.source());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->config(), added.config());
  // In show order; the full sermon gets it hidden after its refusal.
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.addPicture", "scene.addPicture",
                                                   "scene.addPicture", "scene.addPicture"}));
  // Three known scenes took four operations: one each for worship and notices, and two for the
  // sermon, where the visible layer was refused and a hidden one followed.
  EXPECT_EQ(seenLayersOf(scene("worship"), added.source()), (std::vector<bool>{true}));
  EXPECT_EQ(seenLayersOf(scene("sermon"), added.source()), (std::vector<bool>{false}));
  EXPECT_EQ(seenLayersOf(scene("notices"), added.source()), (std::vector<bool>{true}));
  // The sermon's refusal along the way is not left standing as a message, since the add as a whole
  // went through.
  EXPECT_EQ(said, std::nullopt);
}

// Blank means nothing but white space, line breaks and tabs included. Any other name is kept
// exactly as given, so " Hymn " keeps its spaces here, whereas rename() trims them.
TEST_F(CatalogueEditsTest, TheNameIsTheOneGivenUnlessItIsBlank) {
  struct Case {
    std::string given;
    std::string kept;
  };
  // A picture's own name is its file's.
  for (const Case& each : {Case{"  ", "hymn.png"}, Case{"\n\t", "hymn.png"},
                           Case{" Hymn ", " Hymn "}}) {
    SCOPED_TRACE(each.given);
    // New actions over the original list, so the picture added by the previous case is not in it.
    make(churchList(), inputs.get());
    ASSERT_EQ(actions->addSource(InputConfig::image(Platform::Url("file:///pictures/hymn.png")),
                                 each.given, {}),
              std::nullopt);
    EXPECT_EQ(actions->all().back().name, each.kept);
    EXPECT_EQ(engine->sources().entry(actions->all().back().source())->name, each.kept);
  }
}

TEST_F(CatalogueEditsTest, ASoundIsSavedAndRegisteredButShownInNoScene) {
  sent.clear();
  // Worship is asked for on purpose: a sound has no place in a scene, so the request is passed
  // over and the add still succeeds.
  ASSERT_EQ(actions->addSource(EngineFixtures::soundDevice("usb-mic"), "Pulpit",
                               {SceneID("worship")}),
            std::nullopt);
  const SavedInput& added = actions->all().back();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(engine->sources().entry(added.source()));
  // The sound desk is on, so a second sound device starts off, with the warning.
  EXPECT_EQ(added.soundOff, true);
  // The record says "off" and the mix says "on", so the two flags must be opposite: soundOff true
  // goes with on false.
  EXPECT_FALSE(controller().sound().sources.at(added.source()).on);
  // The return value above was none because the sound was added; the warning about echo goes
  // through `said` instead.
  EXPECT_EQ(said, std::string(InputKit::SourceRegistry::echo));
  expectSaved();
}

TEST_F(CatalogueEditsTest, AnAddThatCannotBeDoneChangesNothing) {
  struct Case {
    const char* name;
    InputConfig config;
    bool readOnly;
    bool failing;
    std::string sentence;
  };
  // The first two configurations belong to inputs already in the list. No saved input uses video7,
  // so the last two cases can only fail for the reason they stage.
  const Case cases[] = {
      // The name of the input already there, not the name asked for.
      {"camera already added", EngineFixtures::camera("video1"), false, false,
       "Side camera is already added."},
      {"NDI source already added", InputKit::NDIConfig{"HALL-PC (Cam 1)"}, false, false,
       "Hall is already added."},
      {"failed save", EngineFixtures::camera("video7"), false, true,
       std::string(InputActions::saveFailedSentence)},
      {"read-only", EngineFixtures::camera("video7"), true, false,
       std::string(Studio::SavedInputs::readOnlySentence)},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Starts each case from a fresh state with the store it needs. The snapshot must come after
    // this, or the reopening itself would count as a change.
    reopen(each.readOnly, each.failing);
    const Studio4 before = now();
    sent.clear();
    said.reset();
    EXPECT_EQ(actions->addSource(each.config, "New", {SceneID("worship")}), each.sentence);
    letSavesThrough();
    EXPECT_EQ(now(), before);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(said, std::nullopt);  // returned, not said
  }
}

// --- Files ------------------------------------------------------------------------------------------------

TEST_F(CatalogueEditsTest, ShowNextWithoutANextSceneAnswersAtOnce) {
  // The actions are made again after the show is opened, so that they work on the new one.
  open(RunnerFixtures::typedShow());
  make(churchList(), inputs.get());
  ASSERT_EQ(state().next, std::nullopt);
  // Two optionals with different meanings: the outer one tells whether the callback has run, the
  // inner one whether it brought a sentence. A bare optional could not tell "no answer yet" from
  // "answered, all well".
  std::optional<std::optional<std::string>> answer;
  actions->showNext(Platform::Url("file:///nowhere/none.mov"), "None",
                    [&](std::optional<std::string> sentence) { answer = sentence; });
  // `main` has not been run since the call, so the answer must have come from within showNext
  // itself, before any look at the file.
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, std::string(InputActions::noNextSentence));
  EXPECT_EQ(actions->all(), churchList());
}

TEST_F(CatalogueEditsTest, ShowNextPutsTheFileOnTheSceneThatWasInNext) {
  // The scene in Next at the moment of the call is the one that counts, so notices has to be there
  // before showNext.
  putInNext("notices");
  std::optional<std::optional<std::string>> answer;
  // The extension is enough to know a picture, so the test needs no such file on disk.
  actions->showNext(Platform::Url("file:///pictures/hymn.jpg"), "Hymn",
                    [&](std::optional<std::string> sentence) { answer = sentence; });
  // Next changes while the file is looked at.
  putInNext("sermon");
  // Runs the work that showNext queued, which happens only now that the sermon has replaced
  // notices in Next.
  main.runUntilIdle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, std::nullopt);
  const SavedInput& added = actions->all().back();
  EXPECT_EQ(added.kind, Kind::image);
  EXPECT_EQ(seenLayersOf(scene("notices"), added.source()), (std::vector<bool>{true}));
  // Empty rather than {false}: the sermon has no layer of the picture, not even a hidden one.
  EXPECT_TRUE(seenLayersOf(scene("sermon"), added.source()).empty());
  expectSaved();
}

TEST_F(CatalogueEditsTest, UseInSceneAddsTheFileToThatScene) {
  std::optional<std::optional<std::string>> answer;
  actions->useInScene(Platform::Url("file:///pictures/hymn.webp"), "Hymn", SceneID("sermon"),
                      [&](std::optional<std::string> sentence) { answer = sentence; });
  EXPECT_FALSE(answer);  // the answer comes through the queue
  main.runUntilIdle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, std::nullopt);
  EXPECT_EQ(seenLayersOf(scene("sermon"), actions->all().back().source()),
            (std::vector<bool>{true}));
}

TEST_F(CatalogueEditsTest, AnAnswerAfterTheActionsAreGoneIsDropped) {
  bool answered = false;
  actions->useInScene(Platform::Url("file:///pictures/hymn.png"), "Hymn", SceneID("sermon"),
                      [&](std::optional<std::string>) { answered = true; });
  // The work is still queued when the actions go. Running the queue afterwards must not call back,
  // since whoever asked may be gone as well.
  actions.reset();
  main.runUntilIdle();
  EXPECT_FALSE(answered);
}

// --- Rename and remove -----------------------------------------------------------------------------------

TEST_F(CatalogueEditsTest, RenamingTrimsTheNameAndABlankOneChangesNothing) {
  // White space goes from both ends, the line break included, while the space between the two
  // words stays.
  actions->rename(SourceID("camA"), "  Pulpit camera \n");
  EXPECT_EQ(saved("camA").name, "Pulpit camera");
  EXPECT_EQ(engine->sources().entry(SourceID("camA"))->name, "Pulpit camera");
  expectSaved();

  const Studio4 before = now();
  // A marker: were the blank rename to clear the message or say something of its own, this text
  // would be gone. An empty `said` could not show the first of these.
  said = "kept";
  for (const char* blank : {"", "   ", "\n"}) actions->rename(SourceID("camA"), blank);
  EXPECT_EQ(now(), before);
  EXPECT_EQ(said, "kept");
}

TEST_F(CatalogueEditsTest, RemovingACameraTakesItsPairedSoundAndEveryLayerOfBoth) {
  List list = churchList();
  // Record 0 is camA. Its saved role entry names mic as the paired sound, which is what makes
  // removal take both.
  list[0].who = InputKit::SavedSource{InputKit::InputRole::switcher, SourceID("mic"), std::nullopt};
  // Registry, store and actions all have to start from the changed list; with any of them left on
  // the old one, the removal would be judged against a mixed state.
  engine->setSources(Studio::SavedInputs::registry(list));
  ASSERT_TRUE(Studio::SavedInputs::save(list, *inputs));
  make(list, inputs.get());
  // Checks the set-up: the registry must have read the pairing from the record, or the test would
  // prove nothing about it.
  ASSERT_EQ(engine->sources().entry(SourceID("camA"))->pairedSound, SourceID("mic"));
  sent.clear();

  actions->removeSource(SourceID("camA"));
  // Eight records less camA and mic leave six, in their old order.
  EXPECT_EQ(ids(actions->all()),
            (std::vector<std::string>{"camB", "app", "slide", "clip", "page", "hall"}));
  expectSaved();
  EXPECT_FALSE(engine->sources().entry(SourceID("camA")));
  EXPECT_FALSE(engine->sources().entry(SourceID("mic")));
  EXPECT_FALSE(controller().sound().sources.contains(SourceID("mic")));
  // camA is shown in worship and notices.
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"inputRemoved", "inputRemoved", "scene.remove",
                                                   "scene.remove"}));
  // Of the four operations, two stand for the two inputs that went and two for camA's layers, one
  // in each scene.
  EXPECT_FALSE(layer("worship-cam", StackID::scene(SceneID("worship"))));
  EXPECT_FALSE(layer("notices-cam", StackID::scene(SceneID("notices"))));
}

// --- The change path -------------------------------------------------------------------------------------

struct ChangeCase {
  // Also becomes part of the test's name, so no two cases may share it.
  const char* name;
  const char* source;
  // Gives back what the edit answered. An edit that returns nothing is wrapped to give none, so
  // that all cases can be checked alike.
  std::function<std::optional<std::string>(InputActions&)> edit;
  std::function<void(SavedInput&)> expected;  // none: nothing changes
};

// Runs its test once for each entry of changes().
class ChangePathTest : public CatalogueEditsTest,
                       public ::testing::WithParamInterface<ChangeCase> {};

// The first five cases go through and describe the changed record; the last five pass nullptr,
// because they set the value already there, do not suit the kind of input, or name an unknown one.
// The address case also shows that the typed text is trimmed and, having no scheme, gets https.
std::vector<ChangeCase> changes() {
  // The lambdas take these by value: the test runs them long after this function has returned, so
  // references would dangle.
  const SourceID clip("clip"), page("page"), app("app"), slide("slide"), camA("camA");
  const Platform::Url other("file:///videos/other.mp4");
  return {
      {"loops", "clip", [=](InputActions& a) { return a.setLoops(clip, true); },
       [](SavedInput& s) { s.loops = true; }},
      {"plays here", "app",
       [=](InputActions& a) {
         a.setPlaysHere(app, true);
         return std::optional<std::string>();
       },
       [](SavedInput& s) { s.playsHere = true; }},
      {"tablet", "page",
       [=](InputActions& a) { return a.setPageDevice(page, InputKit::PageDevice::tablet); },
       [](SavedInput& s) { s.pageDevice = InputKit::PageDevice::tablet; }},
      {"another file", "clip", [=](InputActions& a) { return a.changeFile(clip, other); },
       [=](SavedInput& s) { s.url = other; }},
      {"another address", "page",
       [=](InputActions& a) { return a.changeAddress(page, " hymns.example.org/today "); },
       [](SavedInput& s) { s.url = Platform::Url("https://hymns.example.org/today"); }},
      {"the same loops", "clip", [=](InputActions& a) { return a.setLoops(clip, false); },
       nullptr},
      {"a picture's file", "slide", [=](InputActions& a) { return a.changeFile(slide, other); },
       nullptr},
      {"a camera's address", "camA",
       [=](InputActions& a) { return a.changeAddress(camA, "www.example.org"); }, nullptr},
      {"a camera's page device", "camA",
       [=](InputActions& a) { return a.setPageDevice(camA, InputKit::PageDevice::phone); },
       nullptr},
      {"an unknown input", "nobody",
       [=](InputActions& a) { return a.setLoops(SourceID("nobody"), true); }, nullptr},
  };
}

TEST_P(ChangePathTest, AChangeGivesTheSourceANewRevisionThenSaves) {
  const ChangeCase& each = GetParam();
  // Puts the scene live and lets the engine settle before the snapshot, so that nothing of this is
  // mistaken for an effect of the edit.
  live("worship");
  main.runUntilIdle();
  const Studio4 before = now();
  sent.clear();
  said = "kept";
  // None is also the answer when nothing was changed: an edit that does not apply is passed over,
  // not refused.
  EXPECT_EQ(each.edit(*actions), std::nullopt);
  const std::optional<InputKit::SourceEntry> entry = engine->sources().entry(SourceID(each.source));
  // A std::function made from nullptr is empty and tests as false.
  if (!each.expected) {
    EXPECT_EQ(now(), before);
    EXPECT_EQ(said, "kept");
    return;
  }
  SavedInput changed = saved(each.source);
  // The expected record is the old one with only the case's own change applied, so an edit that
  // touched another field as well would fail here.
  SavedInput expected = *std::find_if(before.saved.begin(), before.saved.end(),
                                      [&](const SavedInput& s) { return s.id == each.source; });
  each.expected(expected);
  EXPECT_EQ(changed, expected);
  expectSaved();
  ASSERT_TRUE(entry);
  // Sources start at revision 0, so 1 shows that the edit made exactly one new revision.
  EXPECT_EQ(entry->revision, 1);
  EXPECT_EQ(entry->config(), expected.config());
  // The studio's state must follow the registry to the new revision.
  EXPECT_EQ(state().currentRevision(SourceID(each.source)), 1);
  EXPECT_EQ(said, "kept");  // a change that went through says nothing
}

// GoogleTest accepts only letters, digits and underscores in these names, so "a picture's file"
// becomes a_picture_s_file.
INSTANTIATE_TEST_SUITE_P(Edits, ChangePathTest, ::testing::ValuesIn(changes()),
                         [](const auto& param) {
                           std::string name = param.param.name;
                           // std::isalnum is undefined for negative values, which a plain char may
                           // hold; hence the cast.
                           std::replace_if(name.begin(), name.end(),
                                           [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                                           '_');
                           return name;
                         });

// The address is judged before the input is looked up. A good address for camA is passed over with
// no answer, but a bad one gets the sentence even for camA or an unknown id.
TEST_F(CatalogueEditsTest, ABadAddressIsAnsweredWhateverTheInput) {
  for (const char* input : {"page", "camA", "nobody"}) {
    // Another scheme, a single word without a dot, a space inside, and nothing at all.
    for (const char* typed : {"ftp://files.example.org", "localhost", "two words.org", ""}) {
      SCOPED_TRACE(std::string(input) + " " + typed);
      const Studio4 before = now();
      said = "kept";
      EXPECT_EQ(actions->changeAddress(SourceID(input), typed),
                std::string(InputActions::badAddressSentence));
      EXPECT_EQ(now(), before);
      EXPECT_EQ(said, "kept");  // answered, not said
    }
  }
}

TEST_F(CatalogueEditsTest, ThePageDeviceComputerIsStoredAsNone) {
  // The page is set to phone first, so that going to computer is a real change and not a repeat of
  // the default.
  ASSERT_EQ(actions->setPageDevice(SourceID("page"), InputKit::PageDevice::phone), std::nullopt);
  EXPECT_EQ(actions->pageDevice(SourceID("page")), InputKit::PageDevice::phone);
  ASSERT_EQ(actions->setPageDevice(SourceID("page"), InputKit::PageDevice::computer), std::nullopt);
  // The record keeps no value for a computer, and pageDevice() turns the missing value back into
  // computer.
  EXPECT_EQ(saved("page").pageDevice, std::nullopt);
  EXPECT_EQ(actions->pageDevice(SourceID("page")), InputKit::PageDevice::computer);
  expectSaved();
}

TEST_F(CatalogueEditsTest, AFailedSaveOnTheChangePathKeepsTheEnginesNewRevision) {
  failSaves();
  const List before = actions->all();
  // The answer is none although the save fails; the failure is told through `said`. This path
  // changes the engine first and saves afterwards.
  EXPECT_EQ(actions->setLoops(SourceID("clip"), true), std::nullopt);
  EXPECT_EQ(said, std::string(InputActions::saveFailedSentence));
  letSavesThrough();
  EXPECT_EQ(actions->all(), before);
  EXPECT_EQ(stored(), before);
  // The engine is not taken back: the list and the store still hold the old clip while the source
  // is already at revision 1. Edits that save first leave nothing changed when the save fails.
  EXPECT_EQ(engine->sources().entry(SourceID("clip"))->revision, 1);
}

TEST_F(CatalogueEditsTest, AReadOnlyCatalogueRefusesEveryEdit) {
  // Actions without a store are read-only.
  make(churchList(), nullptr);
  const Studio4 before = now();
  const std::string readOnly(Studio::SavedInputs::readOnlySentence);
  // These edits both return the sentence and say it, unlike a bad address, which is only returned.
  // Those further down return nothing, so `said` is their only way to tell.
  const std::vector<std::function<std::optional<std::string>()>> returning = {
      [&] { return actions->setLoops(SourceID("clip"), true); },
      [&] { return actions->changeFile(SourceID("clip"), Platform::Url("file:///v.mp4")); },
      [&] { return actions->changeAddress(SourceID("page"), "www.example.org"); },
      [&] { return actions->setPageDevice(SourceID("page"), InputKit::PageDevice::phone); },
  };
  for (const auto& edit : returning) {
    // Cleared for each edit, or the sentence of the previous one would let a silent edit pass.
    said.reset();
    EXPECT_EQ(edit(), readOnly);
    EXPECT_EQ(said, readOnly);
  }
  const std::vector<std::function<void()>> saying = {
      [&] { actions->setPlaysHere(SourceID("app"), true); },
      [&] { actions->rename(SourceID("camA"), "New"); },
      [&] { actions->removeSource(SourceID("camA")); },
      [&] { actions->setSound(SourceID("mic"), false); },
      [&] { actions->setLevel(SourceID("mic"), 0.5); },
      [&] { actions->pair(SourceID("mic"), SourceID("camA")); },
  };
  for (const auto& edit : saying) {
    said.reset();
    edit();
    EXPECT_EQ(said, readOnly);
  }
  // A level is saved late, so twice the waiting time passes before the comparison; a level wrongly
  // left waiting would have shown itself by then.
  main.advance(InputActions::levelDebounce * 2);
  EXPECT_EQ(now(), before);
}

TEST_F(CatalogueEditsTest, EditsWhoseSaveFailsChangeNothing) {
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"rename", [&] { actions->rename(SourceID("camA"), "New"); }},
      {"remove", [&] { actions->removeSource(SourceID("camA")); }},
      {"sound", [&] { actions->setSound(SourceID("mic"), false); }},
      {"pair", [&] { actions->pair(SourceID("mic"), SourceID("camA")); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    // Needed in each round, because the previous one ended by letting saves through again.
    failSaves();
    const Studio4 before = now();
    sent.clear();
    said.reset();
    edit();
    EXPECT_EQ(said, std::string(InputActions::saveFailedSentence));
    letSavesThrough();
    EXPECT_EQ(now(), before);
    // Removing camA normally sends operations to the scenes. They may go out only once the list is
    // saved, or layers would vanish for an input that stays in the list.
    EXPECT_TRUE(sent.empty());
  }
}

// --- Sound -----------------------------------------------------------------------------------------------

TEST_F(CatalogueEditsTest, SoundsAreSwitchedInTheListAndTheMix) {
  // One call switches several sounds. The unknown id is passed over and does not hold up the other
  // two.
  actions->setSounds({{SourceID("mic"), false}, {SourceID("clip"), false}, {SourceID("gone"), true}});
  EXPECT_EQ(saved("mic").soundOff, true);
  EXPECT_EQ(saved("clip").soundOff, true);
  EXPECT_FALSE(controller().sound().sources.at(SourceID("mic")).on);
  EXPECT_FALSE(actions->soundOn(SourceID("mic")));
  expectSaved();

  actions->setSound(SourceID("mic"), true);
  EXPECT_EQ(saved("mic").soundOff, std::nullopt);  // on is stored as nothing
  EXPECT_TRUE(controller().sound().sources.at(SourceID("mic")).on);
  expectSaved();

  // Only unknown ids: still saved.
  const std::size_t renames = files.renamed.size();
  actions->setSounds({{SourceID("gone"), false}});
  EXPECT_GT(files.renamed.size(), renames);
}

TEST_F(CatalogueEditsTest, LevelsAreClampedAndOnlyFiniteOnesCount) {
  struct Case {
    double given;
    std::optional<double> kept;
  };
  // Levels run from 0 to 2, so 3 becomes 2 and -1 becomes 0. Infinity is not cut to 2: like NaN it
  // is ignored, leaving the record without a level and the mix at 1.
  for (const Case& each : {Case{3, 2}, Case{-1, 0}, Case{0.5, 0.5},
                           Case{std::numeric_limits<double>::infinity(), std::nullopt},
                           Case{std::numeric_limits<double>::quiet_NaN(), std::nullopt}}) {
    SCOPED_TRACE(each.given);
    make(churchList(), inputs.get());
    actions->setLevel(SourceID("mic"), each.given);
    // The record gets the level only once the waiting time is over.
    main.advance(InputActions::levelDebounce);
    EXPECT_EQ(saved("mic").level, each.kept);
    EXPECT_EQ(controller().sound().sources.at(SourceID("mic")).level, each.kept.value_or(1));
    // make() replaces only the actions, so the store and the mix are put back by hand. Otherwise
    // the 0.5 of the third case would still be in the mix when the infinity case expects 1.
    ASSERT_TRUE(Studio::SavedInputs::save(churchList(), *inputs));
    controller().setSound(Studio::SavedInputs::soundPage(churchList()));
  }
}

TEST_F(CatalogueEditsTest, AFaderDragIsHeardAtOnceAndSavedOncePerDebounce) {
  const std::size_t renames = files.renamed.size();
  // A move every hundredth of a second for three quarters of a second.
  for (int step = 1; step <= 75; ++step) {
    actions->setLevel(SourceID("mic"), step / 100.0);
    // Heard at once, before any save.
    EXPECT_EQ(controller().sound().sources.at(SourceID("mic")).level, step / 100.0);
    // While a level waits to be saved, level() already gives the new value and not the one in the
    // record.
    EXPECT_EQ(actions->level(SourceID("mic")), step / 100.0);
    main.advance(0.01);
  }
  // The first fifty moves took one save, half a second after the first of them.
  EXPECT_EQ(files.renamed.size() - renames, 1u);
  // The wait runs from the first unsaved move and later moves do not restart it. The first move
  // comes at 0 s, so the save falls at 0.5 s, when move 50 has set 0.50. Were it restarted by each
  // move, nothing would be saved until the drag ended.
  EXPECT_EQ(saved("mic").level, 0.5);
  // Move 51 began a second wait, which ends about 1 s after the start; this step goes past it and
  // saves the last value, 0.75.
  main.advance(InputActions::levelDebounce);
  EXPECT_EQ(files.renamed.size() - renames, 2u);
  EXPECT_EQ(saved("mic").level, 0.75);
  expectSaved();
  // With no further move there is no further save, however long it takes.
  main.advance(InputActions::levelDebounce * 4);
  EXPECT_EQ(files.renamed.size() - renames, 2u);
}

TEST_F(CatalogueEditsTest, AFailedLevelSavePutsTheMixBack) {
  failSaves();
  actions->setLevel(SourceID("mic"), 0.25);
  EXPECT_EQ(controller().sound().sources.at(SourceID("mic")).level, 0.25);
  main.advance(InputActions::levelDebounce);
  EXPECT_EQ(said, std::string(InputActions::saveFailedSentence));
  // The level was heard before it was saved, so a failed save has to take it back; otherwise the
  // mix would differ from the list.
  EXPECT_EQ(controller().sound().sources.at(SourceID("mic")).level, 1);
  EXPECT_EQ(actions->level(SourceID("mic")), 1);
  letSavesThrough();
  EXPECT_EQ(stored(), churchList());
}

TEST_F(CatalogueEditsTest, AnotherEditTakesTheWaitingLevelWithIt) {
  actions->setLevel(SourceID("mic"), 0.25);
  actions->rename(SourceID("camA"), "Pulpit");
  // No time has passed, so the level can only have been saved along with the new name.
  EXPECT_EQ(saved("mic").level, 0.25);
  EXPECT_EQ(saved("camA").name, "Pulpit");
  expectSaved();
  const std::size_t renames = files.renamed.size();
  main.advance(InputActions::levelDebounce);
  EXPECT_EQ(files.renamed.size(), renames);  // nothing left to save
}

TEST_F(CatalogueEditsTest, AWaitingLevelIsSavedWhenTheActionsGo) {
  actions->setLevel(SourceID("mic"), 0.25);
  // Destroying the actions saves what is still waiting, without the debounce time having passed.
  actions.reset();
  ASSERT_TRUE(stored());
  // Record 2 is mic, the sound desk.
  EXPECT_EQ((*stored())[2].level, 0.25);
}

TEST_F(CatalogueEditsTest, PairingIsSavedAndAsked) {
  actions->pair(SourceID("mic"), SourceID("camB"));
  EXPECT_EQ(actions->pairedPicture(SourceID("mic")), SourceID("camB"));
  expectSaved();
  // Pairing with none takes the pair apart.
  actions->pair(SourceID("mic"), std::nullopt);
  EXPECT_EQ(actions->pairedPicture(SourceID("mic")), std::nullopt);
  expectSaved();
}

TEST_F(CatalogueEditsTest, QuestionsAboutAnUnknownInputGiveTheDefaults) {
  const SourceID nobody("nobody");
  // An unknown id gets what a record without these fields would give: sound on, level 1, a
  // computer's page and no pair.
  EXPECT_TRUE(actions->soundOn(nobody));
  EXPECT_EQ(actions->level(nobody), 1);
  EXPECT_FALSE(actions->hasSound(nobody));
  EXPECT_EQ(actions->pageDevice(nobody), InputKit::PageDevice::computer);
  EXPECT_EQ(actions->pairedPicture(nobody), std::nullopt);
  struct Case {
    const char* id;
    bool sound;
  };
  for (const Case& each : {Case{"mic", true}, Case{"app", true}, Case{"clip", true},
                           Case{"page", true}, Case{"hall", true}, Case{"camA", false},
                           Case{"slide", false}}) {
    EXPECT_EQ(actions->hasSound(SourceID(each.id)), each.sound) << each.id;
  }
}

}  // namespace
