/*
 * Drives the setup actions over the real input actions and a real store on disk, and compares what
 * they leave in memory, in the engine, in the scenes and in the store. openChurch saves a
 * catalogue and builds the actions on what the store then holds. Whatever a test changes in the
 * stored answers afterwards reaches the actions through reopen, which also sets the counts in told
 * back to zero. Answers outlive a row of a table, since they stay in the church's folder, so
 * tables that need an empty store call moveChurch first. Sentences shown to the user arrive in
 * said, and operations on the show in sent and answered.
 */
#include "Studio/Setup/SetupActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Observe/ReadScope.h"
#include "SceneCore/ShowBuilders.h"
#include "SetupActionsFixture.h"

namespace {

using namespace SetupActionsFixtures;
using SceneCore::GraphicKind;

// The picture is the id that withCard gives the capture card, so the two have to change together.
const SetupAnswers switched = [] {
  SetupAnswers made = answers(Switching::switcher, true);
  made.picture = SourceID("card");
  return made;
}();

// The cameras and the sound desk, with the capture card of a switcher after them.
List withCard() {
  // The card goes last, so list[1] stays the side camera and list[2] the sound desk, which tests
  // below change by index.
  List list = cameras();
  list.push_back(asSwitcher(record("card", "Switcher", Kind::camera, "video2", "video2")));
  return list;
}

// Hides the fixture's name that the using directive brings in. The base is written with its
// namespace because the bare name would mean this class itself.
class SetupActionsTest : public SetupActionsFixtures::SetupActionsTest {};

// What is shown and whether the first run is asked are checked apart because they do not follow
// from each other. Answers that only a newer build can read show nothing, yet the church is not
// asked again; a damaged file also shows nothing, but there the questions are asked.
TEST_F(SetupActionsTest, TheStoreDecidesTheAnswersShownAndWhetherTheFirstRunIsAsked) {
  struct Case {
    // Also the name of the church's folder, so two rows must not share one, or the second would
    // find the answers of the first.
    const char* name;
    std::function<void()> prepare;
    std::optional<SetupAnswers> shown;
    bool firstRun;
  };
  const SetupAnswers several = answers(Switching::severalCameras);
  const std::vector<Case> cases = {
      {"nothing saved", [] {}, std::nullopt, true},
      {"saved", [&] { ASSERT_TRUE(SetupAnswers::save(several, *church)); }, several, false},
      {"newer build, this version kept", [&] { saveNewerAnswers(several); }, several, false},
      {"newer build only", [&] { saveNewerAnswers(std::nullopt); }, std::nullopt, false},
      {"damaged file",
       [&] {
         // damageAnswers overwrites a file that exists and fails the test when it finds none, so
         // good answers are written first.
         ASSERT_TRUE(SetupAnswers::save(several, *church));
         damageAnswers();
       },
       std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: prepare writes to whichever store is current, and openChurch then loads
    // the answers from that same store.
    moveChurch(c.name);
    c.prepare();
    openChurch(cameras());
    EXPECT_EQ(setup->answers(), c.shown);
    EXPECT_EQ(setup->needsFirstRun(), c.firstRun);
  }
}

TEST_F(SetupActionsTest, AnsweringSavesTheAnswersAndTellsOnlyOfAChange) {
  openChurch(cameras());
  const SetupAnswers one = answers(Switching::oneCamera);
  setup->answer(one, false);
  EXPECT_EQ(setup->answers(), one);
  EXPECT_EQ(stored(), (Studio::SavedValue<SetupAnswers>{one, true}));
  EXPECT_FALSE(setup->needsFirstRun());
  // The same answers a second time: the count stays at 1, because a value that did not change is
  // not announced.
  setup->answer(one, false);
  EXPECT_EQ(told, (Told{1, 0, 0}));
  setup->answer(answers(Switching::severalCameras), false);
  EXPECT_EQ(told, (Told{2, 0, 0}));
  EXPECT_EQ(said, std::nullopt);
  EXPECT_TRUE(sent.empty());

  // The new actions know only what the store holds, so this shows that the last answers reached
  // the disk and not just the field in memory.
  reopen();
  EXPECT_EQ(setup->answers(), answers(Switching::severalCameras)) << "read back when reopened";
}

// Both functions work out their result from the answers, so a view that calls only them must still
// be registered as a reader of the answers behind them.
TEST_F(SetupActionsTest, AViewReadingWhatTheAnswersDecideIsToldWhenTheyChange) {
  openChurch(cameras());
  const std::vector<std::pair<const char*, std::function<void()>>> reads = {
      {"needsFirstRun", [&] { (void)setup->needsFirstRun(); }},
      {"offersHideWords", [&] { (void)setup->offersHideWords(); }},
  };
  for (const auto& [name, read] : reads) {
    SCOPED_TRACE(name);
    bool changed = false;
    Platform::ReadScope scope(main, [&] { changed = true; });
    read();
    const Platform::Observation watch = scope.close();
    // Turns showsWords over so that the answers differ in each round, since equal ones would
    // announce nothing. In the first round there are no answers and the left side gives true
    // without touching them; the second round finds true and gives false.
    setup->answer(answers(Switching::switcher, !setup->answers() || !setup->answers()->showsWords),
                  false);
    // The reader is told through main's queue, so changed is checked only once the queue has run
    // dry.
    main.runUntilIdle();
    EXPECT_TRUE(changed);
  }
}

// Saving comes before everything else an answer does: when it is impossible or fails, the roles,
// the scenes and the observers must see nothing of the new answers.
TEST_F(SetupActionsTest, AnswersThatCannotBeWrittenStayAsTheyWereWithTheRolesAndScenes) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string_view sentence;
  };
  const SetupAnswers before = answers(Switching::switcher);
  const std::vector<Case> cases = {
      {"a newer build saved them", [&] { saveNewerAnswers(before); },
       SetupActions::newerAnswersSentence},
      {"the save fails",
       [&] {
         // Written before the saves start to fail, so that there are earlier answers to fall back
         // on.
         ASSERT_TRUE(SetupAnswers::save(before, *church));
         failSaves();
       },
       SetupActions::answersNotSavedSentence},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    moveChurch(c.name);
    // openChurch saves the catalogue and needs a working store, so prepare can break it only
    // afterwards; reopen then builds the actions on what prepare left.
    openChurch(withCard());
    c.prepare();
    reopen();
    const SceneCore::SceneSetup show = state().scenes.setup;
    sent.clear();
    // The new answers have no switcher and true asks for the scenes too, so a save that was
    // wrongly passed over would show as the card losing its role or as operations sent.
    setup->answer(answers(Switching::severalCameras), true);
    EXPECT_EQ(said, std::string(c.sentence));
    EXPECT_EQ(setup->answers(), before);
    EXPECT_EQ(told, Told{});
    EXPECT_EQ(role("card"), InputRole::switcher);
    EXPECT_EQ(state().scenes.setup, show);
    EXPECT_TRUE(sent.empty());
    // Ends what failSaves began, so the answers are read back through a working file system.
    files.limit = 0;
    EXPECT_EQ(stored().value, before);
  }
}

TEST_F(SetupActionsTest, AnswersWithoutASwitcherMakeTheFirstSwitcherACameraAndLeaveTheScenes) {
  struct Case {
    Switching switching;
    InputRole first;
  };
  // The rows share one store, so each starts with the answers of the row before. The roles do not
  // carry over, because openChurch saves and sets the catalogue anew.
  for (const Case& c : {Case{Switching::switcher, InputRole::switcher},
                        Case{Switching::severalCameras, InputRole::camera},
                        Case{Switching::oneCamera, InputRole::camera}}) {
    SCOPED_TRACE(static_cast<int>(c.switching));
    List list = withCard();
    // Puts a second switcher ahead of the card, so the test can tell the first in the list from
    // the others.
    list[1] = asSwitcher(list[1]);
    openChurch(list);
    const SceneCore::SceneSetup show = state().scenes.setup;
    sent.clear();
    setup->answer(answers(c.switching), false);
    EXPECT_EQ(role("camB"), c.first);
    EXPECT_EQ(role("card"), InputRole::switcher) << "only the first switcher changes";
    // An entry without who is compared by the default role of a SavedSource, which avoids reading
    // an empty optional.
    EXPECT_EQ(saved("camB").who.value_or(InputKit::SavedSource{}).role, c.first) << "saved";
    EXPECT_EQ(state().scenes.setup, show);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(said, std::nullopt);
  }
}

// With true, one answer both saves and goes on to the scenes: the card takes the cameras' place,
// and because switched has showsWords set, the graphics that would repeat its words are hidden.
// Both offers are then false, as nothing is left for them to do.
TEST_F(SetupActionsTest, ShapingTheScenesPutsTheSwitcherInPlaceOfTheCamerasWithoutDoubledWords) {
  openChurch(withCard());
  ASSERT_TRUE(setup->offersReplace());
  setup->answer(switched, true);
  EXPECT_FALSE(sent.empty());
  for (const SceneCore::Scene& scene : state().scenes.setup.scenes) {
    SCOPED_TRACE(scene.id.rawValue);
    EXPECT_FALSE(scene.inputs().contains(SourceID("camA")));
    EXPECT_FALSE(scene.inputs().contains(SourceID("camB")));
  }
  EXPECT_TRUE(scene("worship").inputs().contains(SourceID("card")));
  EXPECT_FALSE(setup->offersHideWords());
  EXPECT_FALSE(setup->offersReplace());
  EXPECT_EQ(said, std::nullopt);
}

TEST_F(SetupActionsTest, ReplacingTheCamerasPassesOverNothingChangedAndStopsAtARefusal) {
  openChurch(withCard());
  // Behind a hidden camera the switcher's new layer already fills the canvas, so its reset
  // changes nothing; the locked camera of the next scene cannot be removed.
  perform(SceneOperation{
      SceneOperation::SeeCase{LayerID("worship-cam"), StackID::scene(SceneID("worship")), false}});
  perform(SceneOperation{
      SceneOperation::LockCase{LayerID("sermon-cam"), StackID::scene(SceneID("sermon")), true}});
  const SceneCore::Scene notices = scene("notices");
  setup->replaceCameras();

  // answered keeps the replies in the order sent. A nothingChanged among them with more replies
  // after it shows that the run went on, while locked as the last one shows that it ended there.
  EXPECT_NE(std::find(answered.begin(), answered.end(), SceneCore::Refusal::nothingChanged),
            answered.end())
      << "the new layer's reset";
  EXPECT_EQ(answered.back(), SceneCore::Refusal::locked);
  EXPECT_EQ(said, std::string(SceneCore::sentence(SceneCore::Refusal::locked)));
  EXPECT_EQ(scene("worship").inputs(), (std::unordered_set<SourceID>{SourceID("card")}))
      << "done before the refusal, and kept";
  EXPECT_EQ(scene("notices"), notices) << "nothing sent after the refusal";
}

// The title is built whether or not the offer stands, so the rows without an offer check its text
// too. The sound desk appears in no title, because only picture inputs are named.
TEST_F(SetupActionsTest, TheReplaceOfferNamesEveryPictureInputButTheSwitcher) {
  struct Case {
    const char* name;
    List list;
    bool offered;
    std::string title;
  };
  // There is a switcher here, but no scene of the open show has camC, so there is nothing to
  // replace.
  List shownNowhere = {record("camC", "Balcony", Kind::camera, "video3", "video3"),
                       asSwitcher(record("card", "Switcher", Kind::camera, "video2", "video2"))};
  List oneOther = cameras();
  // With camB as the switcher only camA is left to name, which checks the title without its "and".
  oneOther[1] = asSwitcher(oneOther[1]);
  const std::vector<Case> cases = {
      {"no switcher", cameras(), false,
       "Use your switcher in place of Front camera and Side camera in every scene"},
      {"one other", oneOther, true, "Use your switcher in place of Front camera in every scene"},
      {"two others", withCard(), true,
       "Use your switcher in place of Front camera and Side camera in every scene"},
      {"no scene shows the other", shownNowhere, false,
       "Use your switcher in place of Balcony in every scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openChurch(c.list);
    EXPECT_EQ(setup->offersReplace(), c.offered);
    EXPECT_EQ(setup->replaceTitle(), c.title);
  }
}

TEST_F(SetupActionsTest, HidingTheWordsHidesOnlyTheSwitchersDoubles) {
  using namespace ShowBuilders;
  // Only name and bar are to be hidden here. The countdown and the message are not doubles,
  // hidden-name is already off, and the graphic inside the group is left as it is.
  SceneCore::Scene first = ShowBuilders::scene(
      "first",
      {graphic("name", GraphicKind::lowerThird), graphic("bar", GraphicKind::seriesBar),
       graphic("countdown", GraphicKind::countdown), graphic("message", GraphicKind::message),
       hidden(graphic("hidden-name", GraphicKind::lowerThird)),
       group("group", {graphic("grouped-name", GraphicKind::lowerThird)}), picture("cam", "camA")});
  SceneCore::Scene second =
      ShowBuilders::scene("second", {graphic("slides", GraphicKind::sermonSlides)});
  StudioTest::open(SceneCore::SceneSetup{{first, second}, {}});
  openChurch(cameras());

  struct Case {
    std::optional<SetupAnswers> answers;
    bool offered;
  };
  // The offer needs both a switcher and words on its picture: the second row lacks the words, the
  // third the switcher. The row with both comes last, so its answers are in force when hideWords
  // is called below.
  for (const Case& c : {Case{std::nullopt, false}, Case{answers(Switching::switcher), false},
                        Case{answers(Switching::severalCameras, true), false},
                        Case{answers(Switching::switcher, true), true}}) {
    if (c.answers) setup->answer(*c.answers, false);
    EXPECT_EQ(setup->offersHideWords(), c.offered);
  }
  const SceneCore::SceneSetup before = state().scenes.setup;
  setup->hideWords();
  // One operation each for name, bar and slides; a fourth would mean that a layer already hidden
  // or not a double was sent as well.
  EXPECT_EQ(sentNames(), (std::vector<std::string>(3, "scene.see")));
  EXPECT_EQ(said, std::nullopt);
  EXPECT_FALSE(setup->offersHideWords());
  for (const auto& [id, stack] :
       {std::pair{"name", "first"}, std::pair{"bar", "first"}, std::pair{"slides", "second"}}) {
    EXPECT_FALSE(layer(id, StackID::scene(SceneID(stack)))->visible) << id;
  }
  // Showing the three layers again by hand must give back the whole setup copied before, which
  // also catches changes to layers that no check above names.
  for (const char* id : {"name", "bar"}) {
    perform(SceneOperation{
        SceneOperation::SeeCase{LayerID(id), StackID::scene(SceneID("first")), true}});
  }
  perform(SceneOperation{
      SceneOperation::SeeCase{LayerID("slides"), StackID::scene(SceneID("second")), true}});
  EXPECT_EQ(state().scenes.setup, before) << "nothing else changed";
}

// The switcher's sound device as the catalogue would offer it.
SavedInput cardSound(const std::string& device = "card-sound") {
  // The id stays card-mic whatever the device, so cardSound("desk") is a new id on a device the
  // catalogue already has.
  return record("card-mic", "Switcher sound", Kind::sound, device, device, 2);
}

// With the desk on, the new sound comes in switched off and the user is asked to choose between
// mic and card-mic. With the desk off there is nothing to choose, so it comes in on and must be
// heard at once.
TEST_F(SetupActionsTest, TheSwitchersSoundIsAddedPairedAndAsksForTheMixWhenAnotherSoundIsOn) {
  struct Case {
    const char* name;
    bool deskOn;
    std::optional<bool> soundOff;
    bool mustBeHeard;
    std::optional<std::vector<std::string>> choices;
  };
  for (const Case& c :
       {Case{"the desk is on", true, true, false, std::vector<std::string>{"mic", "card-mic"}},
        Case{"nothing else is on", false, std::nullopt, true, std::nullopt}}) {
    SCOPED_TRACE(c.name);
    List list = withCard();
    if (!c.deskOn) list[2].soundOff = true;
    openChurch(list);
    setup->addPairedSound(cardSound(), SourceID("card"));

    // The four inputs of withCard and the new one; asserted because the next checks read the last
    // entry as the new sound.
    ASSERT_EQ(inputs->all().size(), 5u);
    EXPECT_EQ(inputs->all().back().id, "card-mic");
    EXPECT_EQ(inputs->all().back().soundOff, c.soundOff);
    EXPECT_EQ(engine->sources().entry(SourceID("card"))->pairedSound, SourceID("card-mic"));
    EXPECT_EQ(SavedInputs::load(*church).list, inputs->all());
    EXPECT_TRUE(controller().sound().sources.contains(SourceID("card-mic")));
    const auto& settings = engine->soundSettings().sources;
    // at throws for an id without settings, so contains is asked first and a missing entry counts
    // as not having to be heard.
    EXPECT_EQ(
        settings.contains(SourceID("card-mic")) && settings.at(SourceID("card-mic")).mustBeHeard,
        c.mustBeHeard);
    std::optional<std::vector<std::string>> choices;
    if (setup->mixChoices()) choices = InputActionsFixtures::ids(*setup->mixChoices());
    EXPECT_EQ(choices, c.choices);
    EXPECT_EQ(told, (Told{0, c.choices ? 1 : 0, 0}));
    EXPECT_EQ(said, std::nullopt);
  }
}

// Each row is refused for another reason, and the catalogue in memory, the engine's sources, the
// sound page and the saved list must all be as before.
TEST_F(SetupActionsTest, ASwitchersSoundThatCannotBeAddedChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    SavedInput sound;
    std::string sentence;
    // Handed to openChurch, because the input actions get their store there and reopen does not
    // build them again.
    bool readOnlyInputs = false;
  };
  const std::vector<Case> cases = {
      {"a newer build saved the answers", [&] { saveNewerAnswers(std::nullopt); }, cardSound(),
       std::string(SavedInputs::readOnlySentence)},
      {"the catalogue is read-only", [] {}, cardSound(), std::string(SavedInputs::readOnlySentence),
       true},
      {"the device is the desk's", [] {}, cardSound("desk"), ""},
      {"the save fails", [&] { failSaves(); }, cardSound(),
       std::string(SetupActions::soundNotSavedSentence)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    moveChurch(c.name);
    openChurch(withCard(), c.readOnlyInputs);
    c.prepare();
    // reopen gives the setup actions no store when the loaded answers are not writable, though the
    // input actions keep theirs. The first row shows that this alone stops the sound from being
    // added.
    reopen();
    const InputKit::SourceRegistry registry = engine->sources();
    const SceneCore::SoundPage page = controller().sound();
    // Clears what an earlier row said, so that the assertion below can be met only by this call.
    said.reset();
    setup->addPairedSound(c.sound, SourceID("card"));
    EXPECT_EQ(inputs->all(), withCard());
    EXPECT_EQ(engine->sources(), registry);
    EXPECT_EQ(controller().sound(), page);
    EXPECT_EQ(setup->mixChoices(), std::nullopt);
    ASSERT_TRUE(said);
    // The row with the desk's device leaves the wording open and checks only that something was
    // said.
    if (!c.sentence.empty()) {
      EXPECT_EQ(*said, c.sentence);
    }
    files.limit = 0;
    EXPECT_EQ(SavedInputs::load(*church).list, withCard());
  }
}

TEST_F(SetupActionsTest, TheMixChosenIsHeardAndTheOtherSoundDevicesGoOff) {
  List list = withCard();
  list.push_back(record("choir", "Choir", Kind::sound, "choir", "choir", 1));
  openChurch(list);
  // The desk gets settings that would show a reset, and the choir gets none although it is on, so
  // choosing the mix has to switch off a device that has no entry.
  SoundKit::SoundSettings settings = engine->soundSettings();
  settings.sources.insert_or_assign(SourceID("mic"),
                                    SoundKit::SoundSettings::Source(40, true, false, true));
  settings.sources.erase(SourceID("choir"));
  runner->setSoundSettings(settings);
  setup->addPairedSound(cardSound(), SourceID("card"));
  ASSERT_TRUE(setup->mixChoices());

  setup->chooseMix(SourceID("card-mic"));
  EXPECT_EQ(saved("card-mic").soundOff, std::nullopt);
  EXPECT_EQ(saved("mic").soundOff, true);
  EXPECT_EQ(saved("choir").soundOff, true);
  const auto& now = engine->soundSettings().sources;
  EXPECT_EQ(now.at(SourceID("card-mic")), SoundKit::SoundSettings::Source(0, false, false, true));
  EXPECT_EQ(now.at(SourceID("mic")), SoundKit::SoundSettings::Source(40, true, false, false))
      << "only its must-be-heard changes";
  EXPECT_FALSE(now.contains(SourceID("choir"))) << "switched off, and given no settings";
  EXPECT_EQ(setup->mixChoices(), std::nullopt);
  // One announcement when adding the sound brought up the choices, and one when choosing took them
  // away.
  EXPECT_EQ(told, (Told{0, 2, 0}));
  EXPECT_EQ(SavedInputs::load(*church).list, inputs->all());
}

}  // namespace
