/*
 * Feeds hand-written lists of seen NDI names to lookForNDI, without a watch or a clock, and checks
 * what each look makes of the saved inputs. A look gives a missing input a verdict, and the same
 * verdict at three looks running is acted on: a switch, an offer of names or the missing state.
 * useNDI is the operator's way to the same switch, with refusals of its own. The results are read
 * back from ndiAway, ndiSeen, the saved list, the engine's registry and the user defaults, which
 * have to agree after each switch.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "InputKit/Contract/NDIConfig.h"
#include "Studio/Support/NDIInputsFixture.h"

namespace {

using namespace NDIInputsFixtures;

// Both names belong to a machine that no input here starts on, so an input saved as "HALL-PC
// (Lyrics)" finds exactly one name with its source part.
const Names projector = {"PROJ-PC (Lyrics)", "PROJ-PC (Cam 2)"};
// A look that found no source still counts as a look: three of them running make an input missing.
const Names nothing = {};
// The NDI source as the add-source window offers it.
const Studio::SourceChoice projectorLyrics{"PROJ-PC (Lyrics)", "NDI source",
                                           InputKit::NDIConfig{"PROJ-PC (Lyrics)"}};

// Looks build on each other, so the rows of a case are one sequence. In the first case the verdict
// is counted at looks 1 and 2, look 3 switches and shows back(0), looks 4 to 6 show back(1) to
// back(3), and look 7 shows nothing.
TEST_F(NDIInputsTest, LooksCountVerdictsShowAwayStatesSwitchAndRememberNeighbours) {
  struct Look {
    Names seen;
    // The whole of ndiAway after the look. Empty means that no input has a state to show, which is
    // also so while a first verdict is still being counted.
    Shown shown;
  };
  struct Case {
    const char* what;
    List inputs;
    // Set once before the first look and kept for the whole case, so such an input stays present
    // even through looks that list nothing.
    std::set<SourceID> receiving;
    std::vector<Look> looks;
    // After the last look: each input's saved name and source, the looks counted, the
    // neighbours stored.
    std::map<std::string, std::pair<std::string, std::string>> saved;
    // Inputs whose verdict is still counted after the last look. One that is present or was just
    // switched has no entry, and the count runs on past three while the verdict stays the same.
    std::map<std::string, int> counted;
    // An input without an entry here must have nothing stored at all, which is not the same as an
    // empty list.
    std::map<std::string, Names> neighbours;
  };
  // In the case of the changed verdict the counts run 1, 1, 1, 2, 3 and then 1, 2, 3, 4: a single
  // look with another result throws away what was counted. In the last case back(0) does not move
  // on to back(1), because the source is gone again at the next look.
  const std::vector<Case> cases = {
      {"a source sent from another computer is switched to at the third look, renamed only "
       "when it had its source's name, and shown reconnected until the fourth look after",
       {ndi("lyrics", "HALL-PC (Lyrics)"), ndi("pulpit", "HALL-PC (Cam 2)", "Pulpit")},
       {},
       {{projector, {}},
        {projector, {}},
        {projector, {{"lyrics", back(0)}, {"pulpit", back(0)}}},
        {projector, {{"lyrics", back(1)}, {"pulpit", back(1)}}},
        {projector, {{"lyrics", back(2)}, {"pulpit", back(2)}}},
        {projector, {{"lyrics", back(3)}, {"pulpit", back(3)}}},
        {projector, {}}},
       {{"lyrics", {"PROJ-PC (Lyrics)", "PROJ-PC (Lyrics)"}},
        {"pulpit", {"Pulpit", "PROJ-PC (Cam 2)"}}},
       {},
       {}},
      {"a name seen beside the source is a neighbour: offered, never switched to",
       {ndi("lyrics", "HALL-PC (Lyrics)")},
       {},
       {{{"HALL-PC (Lyrics)", "PROJ-PC (Lyrics)", "HALL-PC (Notes)"}, {}},
        {{"PROJ-PC (Lyrics)"}, {}},
        {{"PROJ-PC (Lyrics)"}, {}},
        {{"PROJ-PC (Lyrics)"}, {{"lyrics", choose({"PROJ-PC (Lyrics)"})}}}},
       {{"lyrics", {"HALL-PC (Lyrics)", "HALL-PC (Lyrics)"}}},
       {{"lyrics", 3}},
       {{"lyrics", {"PROJ-PC (Lyrics)"}}}},
      {"two missing inputs of one source name are both offered the one candidate",
       {ndi("lyrics", "HALL-PC (Lyrics)"), ndi("words", "SIDE-PC (Lyrics)")},
       {},
       {{{"PROJ-PC (Lyrics)"}, {}},
        {{"PROJ-PC (Lyrics)"}, {}},
        {{"PROJ-PC (Lyrics)"},
         {{"lyrics", choose({"PROJ-PC (Lyrics)"})}, {"words", choose({"PROJ-PC (Lyrics)"})}}}},
       {{"lyrics", {"HALL-PC (Lyrics)", "HALL-PC (Lyrics)"}},
        {"words", {"SIDE-PC (Lyrics)", "SIDE-PC (Lyrics)"}}},
       {{"lyrics", 3}, {"words", 3}},
       {}},
      {"without a same-source name the same machine's are offered sorted, and one another "
       "input uses never",
       {ndi("lyrics", "HALL-PC (Lyrics)"), ndi("notes", "HALL-PC (Notes)")},
       {},
       {{{"HALL-PC (Video)", "HALL-PC (Notes)", "HALL-PC (Audio)"}, {}},
        {{"HALL-PC (Video)", "HALL-PC (Notes)", "HALL-PC (Audio)"}, {}},
        {{"HALL-PC (Video)", "HALL-PC (Notes)", "HALL-PC (Audio)"},
         {{"lyrics", choose({"HALL-PC (Audio)", "HALL-PC (Video)"})}}}},
       {{"lyrics", {"HALL-PC (Lyrics)", "HALL-PC (Lyrics)"}},
        {"notes", {"HALL-PC (Notes)", "HALL-PC (Notes)"}}},
       {{"lyrics", 3}},
       {}},
      {"parts compare without regard to case",
       {ndi("lyrics", "HALL-PC (Lyrics)")},
       {},
       {{{"hall-pc (LYRICS)"}, {}},
        {{"hall-pc (LYRICS)"}, {}},
        {{"hall-pc (LYRICS)"}, {{"lyrics", back(0)}}}},
       {{"lyrics", {"hall-pc (LYRICS)", "hall-pc (LYRICS)"}}},
       {},
       {}},
      {"a changed verdict restarts the count, and the state shown stays meanwhile",
       {ndi("lyrics", "HALL-PC (Lyrics)")},
       {},
       {{nothing, {}},
        {{"HALL-PC (Notes)"}, {}},
        {nothing, {}},
        {nothing, {}},
        {nothing, {{"lyrics", missing}}},
        {{"HALL-PC (Notes)"}, {{"lyrics", missing}}},
        {{"HALL-PC (Notes)"}, {{"lyrics", missing}}},
        {{"HALL-PC (Notes)"}, {{"lyrics", choose({"HALL-PC (Notes)"})}}},
        {{"HALL-PC (Notes)"}, {{"lyrics", choose({"HALL-PC (Notes)"})}}}},
       {{"lyrics", {"HALL-PC (Lyrics)", "HALL-PC (Lyrics)"}}},
       {{"lyrics", 4}},
       {}},
      {"an input that still receives is present though not listed; one back in the list is "
       "reconnected",
       {ndi("lyrics", "HALL-PC (Lyrics)"), ndi("notes", "HALL-PC (Notes)")},
       {SourceID("lyrics")},
       {{nothing, {}},
        {nothing, {}},
        {nothing, {{"notes", missing}}},
        {{"HALL-PC (Notes)"}, {{"notes", back(0)}}},
        {nothing, {{"notes", back(0)}}}},
       {{"lyrics", {"HALL-PC (Lyrics)", "HALL-PC (Lyrics)"}},
        {"notes", {"HALL-PC (Notes)", "HALL-PC (Notes)"}}},
       {{"notes", 1}},
       {}},
      {"a switched source that goes again is shown back until its new verdict is acted on",
       {ndi("lyrics", "HALL-PC (Lyrics)")},
       {},
       {{projector, {}},
        {projector, {}},
        {projector, {{"lyrics", back(0)}}},
        {nothing, {{"lyrics", back(0)}}},
        {nothing, {{"lyrics", back(0)}}},
        {nothing, {{"lyrics", missing}}}},
       {{"lyrics", {"PROJ-PC (Lyrics)", "PROJ-PC (Lyrics)"}}},
       {{"lyrics", 3}},
       {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // The cases share the id "lyrics". The neighbour stored by the second case would turn the
    // switch expected in the last one into an offer.
    defaults.kept = {};
    maker->healths.clear();
    openWith(each.inputs);
    if (!each.receiving.empty()) receiving(each.receiving);
    // A copy taken before the first look, so that the revisions below are compared with those from
    // before any switch.
    const InputKit::SourceRegistry registered = engine->sources();
    for (std::size_t index = 0; index < each.looks.size(); ++index) {
      actions->lookForNDI(each.looks[index].seen);
      // Compares the whole map, so a state shown for an input the row does not name fails as well.
      EXPECT_EQ(actions->ndiAway(), away(each.looks[index].shown)) << "look " << index + 1;
    }
    EXPECT_EQ(looksCounted(), each.counted);
    for (const auto& [id, names] : each.saved) {
      SCOPED_TRACE(id);
      EXPECT_EQ(saved(id).name, names.first);
      EXPECT_EQ(saved(id).deviceName, names.second);
      // The id is made from the source name, so a switch has to change both: "PROJ-PC (Lyrics)"
      // goes with "ndi:PROJ-PC (Lyrics)".
      EXPECT_EQ(saved(id).deviceID, "ndi:" + names.second);
      // A switch points the engine's source at the new one in place, under its new name.
      const std::optional<InputKit::SourceEntry> entry = engine->sources().entry(SourceID(id));
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->config(), InputKit::InputConfig(InputKit::NDIConfig{names.second}));
      EXPECT_EQ(entry->name, names.first);
      // The revision must stay as registered even where the source was switched.
      EXPECT_EQ(entry->revision, registered.entry(SourceID(id))->revision);
    }
    // The stored list must match the one in memory, so a switch that was not saved fails here.
    EXPECT_EQ(stored(), actions->all());
    for (const SavedInput& input : actions->all()) {
      const auto kept = each.neighbours.find(input.id);
      EXPECT_EQ(neighbours(input.id),
                kept == each.neighbours.end() ? std::nullopt : std::optional<Names>(kept->second))
          << input.id;
    }
    actions->keepRunning({});
  }
}

// Removing an input leaves its away state in the map, and the next look drops it.
TEST_F(NDIInputsTest, AwayStatesOfInputsNoLongerInTheListGoAtTheNextLook) {
  openWith({ndi("lyrics", "HALL-PC (Lyrics)"), ndi("notes", "HALL-PC (Notes)")});
  // The third look that finds nothing makes both inputs missing.
  for (int look = 0; look < 3; ++look) actions->lookForNDI({});
  ASSERT_EQ(actions->ndiAway(), away({{"lyrics", missing}, {"notes", missing}}));
  actions->removeSource(SourceID("notes"));
  EXPECT_EQ(actions->ndiAway().size(), 2u) << "until the next look";
  actions->lookForNDI({});
  EXPECT_EQ(actions->ndiAway(), away({{"lyrics", missing}}));
}

TEST_F(NDIInputsTest, NeighboursAreOnlyAddedAndWrittenOnlyWhenOneIsNew) {
  openWith({ndi("lyrics", "HALL-PC (Lyrics)")});
  // Each input's neighbours have a key of their own, the common prefix followed by the input's id.
  const std::string key = std::string(InputActions::neighboursKey) + "lyrics";
  struct Step {
    Names seen;
    std::optional<Names> stored;
    // A running total over the steps, so an unchanged number means that the look wrote nothing.
    int writes;
  };
  // A name given twice is stored once, and a known name in another order causes no write. The
  // fourth step adds two names with one write and keeps the list sorted, and names no longer seen
  // stay in it.
  const std::vector<Step> steps = {
      {{"HALL-PC (Lyrics)", "HALL-PC (Notes)"}, std::nullopt, 0},
      {{"HALL-PC (Lyrics)", "PROJ-PC (Lyrics)", "PROJ-PC (Lyrics)"}, Names{"PROJ-PC (Lyrics)"}, 1},
      {{"PROJ-PC (Lyrics)", "HALL-PC (Lyrics)"}, Names{"PROJ-PC (Lyrics)"}, 1},
      {{"SIDE-PC (lyrics)", "HALL-PC (Lyrics)", "AAA (Lyrics)"},
       Names{"AAA (Lyrics)", "PROJ-PC (Lyrics)", "SIDE-PC (lyrics)"},
       2},
      {{"HALL-PC (Lyrics)"}, Names{"AAA (Lyrics)", "PROJ-PC (Lyrics)", "SIDE-PC (lyrics)"}, 2},
      // Missing: nothing is remembered.
      {{"ZED (Lyrics)"}, Names{"AAA (Lyrics)", "PROJ-PC (Lyrics)", "SIDE-PC (lyrics)"}, 2},
  };
  for (std::size_t index = 0; index < steps.size(); ++index) {
    SCOPED_TRACE(index);
    actions->lookForNDI(steps[index].seen);
    EXPECT_EQ(neighbours("lyrics"), steps[index].stored);
    EXPECT_EQ(defaults.writes, steps[index].writes);
  }
  EXPECT_EQ(defaults.data(key), R"j(["AAA (Lyrics)","PROJ-PC (Lyrics)","SIDE-PC (lyrics)"])j");

  // Without user defaults nothing is read or written, and looks go on.
  make(actions->all(), inputs.get());
  // Had it been remembered, "SIDE-PC (lyrics)" would now be a neighbour and the next look would
  // offer it. The verdict is a move instead, so nothing is carried from look to look without the
  // defaults.
  actions->lookForNDI({"SIDE-PC (lyrics)", "HALL-PC (Lyrics)", "NEW (Lyrics)"});
  actions->lookForNDI({"SIDE-PC (lyrics)"});
  EXPECT_EQ(actions->ndiSeen().at(SourceID("lyrics")).match,
            NDIMatch{NDIMatch::MovedCase{"SIDE-PC (lyrics)"}})
      << "no neighbours known";
  EXPECT_EQ(defaults.writes, 2);
}

// The verdict shows whether the stored text was understood: a known neighbour is offered, an
// unknown name counts as a moved source.
TEST_F(NDIInputsTest, NeighboursStoredAsAnotherTypeReadAsNone) {
  struct Case {
    const char* stored;
    NDIMatch verdict;
  };
  const NDIMatch moved{NDIMatch::MovedCase{"PROJ-PC (Lyrics)"}};
  // Just the list of strings yields a neighbour. A bare string, numbers, an object, broken JSON
  // and null all read as no neighbours, and none of them stops the look.
  for (const Case& each : {Case{R"j(["PROJ-PC (Lyrics)"])j", {NDIMatch::ChooseCase{{"PROJ-PC (Lyrics)"}}}},
                           Case{R"j("PROJ-PC (Lyrics)")j", moved}, Case{"[1, 2]", moved},
                           Case{R"j({"PROJ-PC (Lyrics)": true})j", moved}, Case{"[", moved},
                           Case{"null", moved}}) {
    SCOPED_TRACE(each.stored);
    defaults.kept = {};
    // A store that failed would leave no neighbours, and the five cases that expect a move would
    // then pass for the wrong reason.
    ASSERT_TRUE(defaults.set(std::string(each.stored),
                             std::string(InputActions::neighboursKey) + "lyrics"));
    openWith({ndi("lyrics", "HALL-PC (Lyrics)")});
    actions->lookForNDI({"PROJ-PC (Lyrics)"});
    // The verdict can be read after the first look, though it is acted on at the third.
    EXPECT_EQ(actions->ndiSeen().at(SourceID("lyrics")).match, each.verdict);
  }
}

// --- Pointing an input at another source -------------------------------------------------------

TEST_F(NDIInputsTest, TheOperatorsChoiceSwitchesTheInputInPlaceKeepingAGivenName) {
  openWith({ndi("lyrics", "HALL-PC (Lyrics)", "Words on screen"), ndi("notes", "HALL-PC (Notes)")});
  // "HALL-PC (Notes)" is on the same machine too, but the other input uses it, so one name is left
  // to offer.
  for (int look = 0; look < 3; ++look) actions->lookForNDI({"HALL-PC (Video)", "HALL-PC (Notes)"});
  ASSERT_EQ(actions->ndiAway(), away({{"lyrics", choose({"HALL-PC (Video)"})}}));
  const std::int64_t revision = engine->sources().entry(SourceID("lyrics"))->revision;

  actions->useNDI(SourceID("lyrics"), "HALL-PC (Video)");
  EXPECT_EQ(said, std::nullopt);
  // The name differs from the source's old name, so it counts as given and survives the switch.
  EXPECT_EQ(saved("lyrics").name, "Words on screen");
  EXPECT_EQ(saved("lyrics").deviceName, "HALL-PC (Video)");
  EXPECT_EQ(saved("lyrics").deviceID, "ndi:HALL-PC (Video)");
  EXPECT_EQ(stored(), actions->all());
  const InputKit::SourceEntry entry = *engine->sources().entry(SourceID("lyrics"));
  EXPECT_EQ(entry.config(), InputKit::InputConfig(InputKit::NDIConfig{"HALL-PC (Video)"}));
  EXPECT_EQ(entry.name, "Words on screen");
  EXPECT_EQ(entry.revision, revision);
  // The operator's choice is shown just as a switch made by a look is.
  EXPECT_EQ(actions->ndiAway(), away({{"lyrics", back(0)}}));
  // The old verdict goes with its count, so a source that vanishes later is counted from one
  // again.
  EXPECT_FALSE(actions->ndiSeen().contains(SourceID("lyrics")));
}

TEST_F(NDIInputsTest, UseNDIRefusesAndChangesNothing) {
  struct Case {
    const char* what;
    std::string id;
    std::string source;
    // Runs after the three looks and before the state is noted. It returns void because
    // ASSERT_TRUE needs that, and a failed one leaves the lambda but not the case.
    std::function<void()> before;
    // Without a value the request is passed over silently.
    std::optional<std::string> sentence;
  };
  const std::vector<Case> cases = {
      {"read-only", "lyrics", "PROJ-PC (Lyrics)",
       [&] { make(actions->all(), nullptr); }, std::string(Studio::SavedInputs::readOnlySentence)},
      {"used by another input", "lyrics", "HALL-PC (Notes)", [] {},
       "Notes desk already uses HALL-PC (Notes)."},
      {"tried out in the add-source window", "lyrics", "PROJ-PC (Lyrics)",
       [&] { ASSERT_TRUE(actions->tryOut(projectorLyrics)); },
       "Close Add source, then choose PROJ-PC (Lyrics) again."},
      {"the save fails", "lyrics", "PROJ-PC (Lyrics)", [&] { failSaves(); },
       std::string(InputActions::saveFailedSentence)},
      {"not an NDI input", "camA", "PROJ-PC (Lyrics)", [] {}, std::nullopt},
      {"no such input", "gone", "PROJ-PC (Lyrics)", [] {}, std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // Undoes failSaves from an earlier case before the inputs are opened again.
    letSavesThrough();
    openWith({ndi("lyrics", "HALL-PC (Lyrics)"), ndi("notes", "HALL-PC (Notes)", "Notes desk")});
    for (int look = 0; look < 3; ++look) actions->lookForNDI({"HALL-PC (Notes)"});
    each.before();
    // Noted after the preparation, since trying a source out or making the actions anew may itself
    // change what is compared.
    const Studio4 before = now();
    const Away shown = actions->ndiAway();
    // Clears what the looks or the preparation said, so the sentence checked comes from useNDI.
    said.reset();
    actions->useNDI(SourceID(each.id), each.source);
    EXPECT_EQ(said, each.sentence);
    EXPECT_EQ(now(), before);
    EXPECT_EQ(actions->ndiAway(), shown);
  }
}

// While the add-source window tries the source out, the switch due at look 3 is refused, and looks
// 4 and 5 try it again.
TEST_F(NDIInputsTest, ARefusedSwitchIsSaidAgainAtEveryLookAndTheInputStaysMissing) {
  openWith({ndi("lyrics", "HALL-PC (Lyrics)")});
  ASSERT_TRUE(actions->tryOut(projectorLyrics));
  for (int look = 1; look <= 5; ++look) {
    SCOPED_TRACE(look);
    // Without the reset the sentence of look 3 would still stand at looks 4 and 5 and hide that
    // nothing was said again.
    said.reset();
    actions->lookForNDI({"PROJ-PC (Lyrics)"});
    EXPECT_EQ(said, look < 3 ? std::nullopt
                             : std::optional<std::string>(
                                   "Close Add source, then choose PROJ-PC (Lyrics) again."));
    // A refusal keeps the verdict and its count, which is why the next look is due to switch at
    // once.
    EXPECT_EQ(actions->ndiSeen().at(SourceID("lyrics")).looks, look);
    EXPECT_TRUE(actions->ndiAway().empty());
  }
  EXPECT_EQ(saved("lyrics").deviceName, "HALL-PC (Lyrics)");
}

}  // namespace
