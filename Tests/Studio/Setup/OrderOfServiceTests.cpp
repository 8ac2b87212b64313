/*
 * Checks the editing of a service's parts: renaming, moving, adding, duplicating and removing
 * them, their names on screen, their notes and their summaries. Edits travel as scene operations
 * to the reducer, and the fixture records them in sent, so a case can tell a refused edit, which
 * sends nothing, from one that was carried out. Messages to the operator land in said. A case
 * calls forget() before the step it examines, to clear what earlier steps left behind. After it,
 * said equal to before means the step left the message alone, while none means it cleared it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Setup/SundayActionsFixture.h"

namespace {

using namespace SundayActionsFixtures;
using SceneCore::GraphicKind;
using SceneCore::LowerThird;
using SceneCore::SceneOperation;
using Studio::PartSummary;

// Both sentences are written out here and not taken from the code under test, so a change of
// wording makes these cases fail.
const std::string typeAName = "Type a name for the part.";
const std::string onAir = "This part is on air. Take another part first.";

// The church's show: Worship (a name on screen over camera A), Sermon (slides beside camera B),
// Notices (a message over camera A).
class OrderOfServiceTest : public SundayActionsTest {
 protected:
  std::vector<std::string> partIDs() const {
    std::vector<std::string> ids;
    for (const SceneCore::Scene& part : sunday->parts()) ids.push_back(part.id.rawValue);
    return ids;
  }
  std::vector<std::string> partNames() const {
    std::vector<std::string> names;
    for (const SceneCore::Scene& part : sunday->parts()) names.push_back(part.name);
    return names;
  }
  // Goes through the same kind of operation as an edit by the operator, and leaves the part's
  // values as they are. A part can thus have a name layer with nothing to show in it.
  void addLowerThirdLayer(const std::string& part, const std::string& layer) {
    perform(SceneOperation{
        SceneOperation::AddGraphicCase{GraphicKind::lowerThird, SceneID(part), LayerID(layer)}});
  }
  void setGraphics(const std::string& part, const SceneCore::GraphicContents& graphics) {
    perform(SceneOperation{SceneOperation::SetGraphicsCase{graphics, SceneID(part)}});
  }
};

// The word "scene", a space and a UUID in capitals. regex_match needs the whole string to fit, so
// nothing may come before or after.
bool isNewSceneID(const std::string& id) {
  return std::regex_match(id, std::regex("scene [0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                         "[0-9A-F]{12}"));
}

TEST_F(OrderOfServiceTest, RenamingTrimsEveryWhiteSpaceAndRefusesANameOfNothingElse) {
  // Long enough to show that no limit cuts a name short.
  const std::string longName(100'000, 'a');
  // Only the ends are trimmed: the fourth row loses its line breaks, spaces and line separator but
  // keeps the ideographic space between its words. In the fifth, FF and the lone C3 each become
  // one replacement character, EF BF BD.
  struct Case {
    std::string typed;
    std::optional<std::string> named;  // none: refused
  } cases[] = {
      {"   ", std::nullopt},
      {"\r\n\xE3\x80\x80\xE2\x80\xA8\r\n", std::nullopt},  // ideographic space, line separator
      {"", std::nullopt},
      {"\r\n  Word\xE3\x80\x80of God \xE2\x80\xA8\n", "Word\xE3\x80\x80of God"},
      {"\xFFWord\xC3", "\xEF\xBF\xBDWord\xEF\xBF\xBD"},  // not UTF-8: the bad bytes replaced
      {longName, longName},
  };
  for (const Case& row : cases) {
    forget();
    // The rows share one show, so the name to be kept is whatever the last accepted row left, not
    // the original one.
    const std::string was = scene("sermon").name;
    sunday->rename(SceneID("sermon"), row.typed);
    if (row.named) {
      EXPECT_EQ(scene("sermon").name, *row.named);
      EXPECT_EQ(sentNames(), std::vector<std::string>{"scene.renameScene"});
      EXPECT_EQ(said, std::nullopt);
    } else {
      EXPECT_EQ(scene("sermon").name, was);
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(said, typeAName);
    }
  }
  forget();
  // The part has this name already from the last row.
  sunday->rename(SceneID("sermon"), longName);
  EXPECT_EQ(said, std::nullopt) << "the same name again is no refusal";
  sunday->rename(SceneID("nowhere"), "Word");
  EXPECT_NE(said, std::nullopt) << "the reducer's sentence for a missing part";
}

TEST_F(OrderOfServiceTest, MovingAndShowingALayerGoThroughTheReducer) {
  sunday->move(SceneID("notices"), 0);
  EXPECT_EQ(partIDs(), (std::vector<std::string>{"notices", "worship", "sermon"}));
  sunday->show(LayerID("worship-cam"), SceneID("worship"), false);
  EXPECT_FALSE(layer("worship-cam", StackID::scene(SceneID("worship")))->visible);
  EXPECT_EQ(said, std::nullopt);
  // The layer exists, but in "worship". The part and the layer must belong together.
  sunday->show(LayerID("worship-cam"), SceneID("sermon"), true);
  EXPECT_NE(said, std::nullopt) << "no such layer in that part";
}

TEST_F(OrderOfServiceTest, AddingPutsTheChurchsPictureInANewPartAfterTheOneAsked) {
  // The parts were worship, sermon, notices, so the new one takes index 1 and pushes the sermon to
  // 2.
  const std::optional<SceneID> afterWorship = sunday->add("Prayers", SceneID("worship"));
  ASSERT_TRUE(afterWorship);
  EXPECT_TRUE(isNewSceneID(afterWorship->rawValue)) << afterWorship->rawValue;
  EXPECT_EQ(partIDs()[1], afterWorship->rawValue);
  const SceneCore::Scene& prayers = scene(afterWorship->rawValue);
  EXPECT_EQ(prayers.name, "Prayers");
  EXPECT_EQ(prayers.type, "Prayers");
  // The picture lies in front of the layer a new part has in any case. That one is the holding
  // slide, as the case without a picture shows.
  ASSERT_EQ(prayers.layers.size(), 2u);
  EXPECT_EQ(prayers.layers[0].content, SceneCore::LayerContent::picture(SourceID("camA")))
      << "the catalogue's first picture";
  EXPECT_TRUE(prayers.layers[0].visible);
  EXPECT_EQ(prayers.layers[0].fit, StreamBase::Fit::fill);
  EXPECT_TRUE(std::regex_match(prayers.layers[0].id.rawValue, std::regex("[0-9A-F-]{36}")));
  EXPECT_TRUE(std::regex_match(prayers.layers[1].id.rawValue, std::regex("[0-9A-F-]{36}")));
  EXPECT_EQ(said, std::nullopt);

  // After the last part, after a part that is not there and after none all go to the end.
  for (const std::optional<SceneID>& after :
       {std::optional(SceneID("notices")), std::optional(SceneID("gone")),
        std::optional<SceneID>()}) {
    // An unknown part to follow is no error: the part is added all the same, at the end.
    const std::optional<SceneID> added = sunday->add("Blessing", after);
    ASSERT_TRUE(added);
    EXPECT_EQ(partIDs().back(), added->rawValue);
  }

  answers = Studio::SetupAnswers{};
  // camB is not the catalogue's first picture, so the result tells the two sources apart.
  answers->picture = SourceID("camB");
  const std::optional<SceneID> answered = sunday->add("Offering", std::nullopt);
  ASSERT_TRUE(answered);
  EXPECT_EQ(scene(answered->rawValue).layers[0].content,
            SceneCore::LayerContent::picture(SourceID("camB")))
      << "the answers' picture before the catalogue's first";
}

TEST_F(OrderOfServiceTest, AddingWithoutAnyPictureSendsTheNewPartAlone) {
  sunday.reset();
  // The only input is a sound, so neither the catalogue nor any answers can supply a picture.
  make({record("mic", "Sound desk", Kind::sound, "desk", "desk", 2)}, nullptr);
  openSunday();
  forget();
  const std::optional<SceneID> added = sunday->add("Prayers", std::nullopt);
  ASSERT_TRUE(added);
  // Exactly one operation: with no picture to show, no second one follows to put it in.
  EXPECT_EQ(sentNames(), std::vector<std::string>{"scene.addScene"});
  ASSERT_EQ(scene(added->rawValue).layers.size(), 1u);
  EXPECT_TRUE(scene(added->rawValue).layers[0].isHoldingSlide());
}

TEST_F(OrderOfServiceTest, DuplicatingPutsEachCopyRightAfterThePartItCopies) {
  forget();
  // An unknown part is turned down before the reducer is asked: nothing is sent and the message
  // stays as it was.
  EXPECT_EQ(sunday->duplicate(SceneID("gone")), std::nullopt);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, before);

  const std::optional<SceneID> first = sunday->duplicate(SceneID("sermon"));
  const std::optional<SceneID> second = sunday->duplicate(SceneID("sermon"));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(isNewSceneID(first->rawValue) && isNewSceneID(second->rawValue));
  // Each copy goes directly behind its original, so the second pushes the first back: sermon,
  // second, first.
  EXPECT_EQ(partIDs(), (std::vector<std::string>{"worship", "sermon", second->rawValue,
                                                 first->rawValue, "notices"}));
  EXPECT_EQ(partNames(), (std::vector<std::string>{"worship", "sermon", "sermon copy",
                                                   "sermon copy", "notices"}));
  EXPECT_EQ(scene(first->rawValue).graphics, scene("sermon").graphics);
  EXPECT_EQ(scene(first->rawValue).layers.size(), scene("sermon").layers.size());
  EXPECT_EQ(said, std::nullopt);
  // Copies are not numbered. A copy of "sermon copy" gets the ending once more.
  EXPECT_EQ(scene(sunday->duplicate(*first)->rawValue).name, "sermon copy copy");
}

// One part is live and another is in next, and both have notes, so the refusal and the removal can
// be compared on each.
TEST_F(OrderOfServiceTest, RemovingTakesThePartInNextButKeepsTheLivePartAndItsNote) {
  EXPECT_EQ(Studio::SundayActions::removeQuestion("Sermon"),
            "Remove Sermon from the order of service? Its scene goes too.");
  sunday->setNote("Slides on the left", SceneID("sermon"));
  sunday->setNote("Coffee first", SceneID("notices"));
  live("notices");
  putInNext("sermon");

  forget();
  // The live part is refused before anything is sent, and its note must survive the refusal too.
  sunday->remove(SceneID("notices"));
  EXPECT_EQ(said, onAir);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(partIDs(), (std::vector<std::string>{"worship", "sermon", "notices"}));
  EXPECT_EQ(sunday->note(SceneID("notices")), "Coffee first");

  sunday->remove(SceneID("sermon"));
  EXPECT_EQ(said, std::nullopt);
  EXPECT_EQ(partIDs(), (std::vector<std::string>{"worship", "notices"}));
  EXPECT_EQ(sunday->note(SceneID("sermon")), "");
  // Opened again so that the notes come from what was saved and not from memory.
  openSunday();
  EXPECT_EQ(sunday->note(SceneID("sermon")), "") << "the note's removal was saved";
  EXPECT_EQ(sunday->note(SceneID("notices")), "Coffee first");

  forget();
  sunday->remove(SceneID("gone"));
  EXPECT_NE(said, std::nullopt);
}

// A part is listed by its layer, not by its values. The sermon gets a layer without values and is
// listed with empty strings; the notices get values without a layer of their own and are not.
TEST_F(OrderOfServiceTest, NamesOnScreenAreTheTopLevelLowerThirdLayers) {
  // Sermon: the layer but no values. Notices: values, and a name layer only inside a group.
  SceneCore::SceneSetup show = RunnerFixtures::typedShow();
  show.scenes.edit([](std::vector<SceneCore::Scene>& scenes) {
    scenes[2].layers.edit([](std::vector<SceneCore::Layer>& layers) {
      // The group puts a name layer into the part, but one level down, where it does not count.
      layers.insert(
          layers.begin(),
          ShowBuilders::group("notices-group",
                              {ShowBuilders::graphic("inner-name", GraphicKind::lowerThird)}));
    });
    scenes[2].graphics.lowerThird = LowerThird{"Ben", "Elder", std::nullopt};
  });
  reopenWith(show);
  addLowerThirdLayer("sermon", "sermon-name");

  using Name = Studio::SundayActions::Name;
  EXPECT_EQ(sunday->names(),
            (std::vector<Name>{{SceneID("worship"), "worship", "Anna Berg", "Pastor"},
                               {SceneID("sermon"), "sermon", "", ""}}));
  // The counterpart of names(): of three parts two are listed above, which leaves the notices.
  ASSERT_EQ(sunday->partsWithoutName().size(), 1u);
  EXPECT_EQ(sunday->partsWithoutName()[0].id, SceneID("notices"));
}

// The worship part has its name layer already and needs one operation. The sermon has none and
// needs two, the layer first and then the values.
TEST_F(OrderOfServiceTest, SettingANameAddsItsLayerOnlyWhereThereIsNoneAndKeepsTheDesign) {
  SceneCore::GraphicContents worship = scene("worship").graphics;
  // A design set beforehand, because setName takes only a name and a title and must carry the
  // design over.
  worship.lowerThird->design = "bold";
  setGraphics("worship", worship);

  forget();
  // Both texts are trimmed. The title is nothing but an ideographic space and becomes empty, which
  // is allowed for a title.
  sunday->setName("\n Carl Dahl \xE2\x80\xA8", "\xE3\x80\x80", SceneID("worship"));
  EXPECT_EQ(sentNames(), std::vector<std::string>{"scene.setGraphics"});
  EXPECT_EQ(scene("worship").graphics.lowerThird, (LowerThird{"Carl Dahl", "", "bold"}));
  EXPECT_EQ(said, std::nullopt);

  forget();
  sunday->setName("Dora", "Reader", SceneID("sermon"));
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.addGraphic", "scene.setGraphics"}));
  EXPECT_EQ(scene("sermon").graphics.lowerThird, (LowerThird{"Dora", "Reader", std::nullopt}));
  EXPECT_EQ(scene("sermon").graphics.sermonSlides, scene("sermon").graphics.sermonSlides);
  EXPECT_EQ(sunday->names().size(), 2u);

  const std::string longTitle(100'000, 'x');
  // C3 opens a two-byte character, but "(" cannot continue it. Only C3 is replaced and the bracket
  // stays.
  sunday->setName("\xC3(Carl", longTitle, SceneID("worship"));
  EXPECT_EQ(scene("worship").graphics.lowerThird,
            (LowerThird{"\xEF\xBF\xBD(Carl", longTitle, "bold"}))
      << "bytes that are not UTF-8 replaced, a long title kept";

  forget();
  // For a part that does not exist, both calls do nothing at all, not even clear the message.
  sunday->setName("Eve", "", SceneID("gone"));
  sunday->removeName(SceneID("gone"));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, before);
}

TEST_F(OrderOfServiceTest, RemovingTheNameTakesEveryLayerOfItAndKeepsItsValues) {
  // Two name layers, as a show file may hold though no edit makes them.
  SceneCore::SceneSetup show = RunnerFixtures::typedShow();
  show.scenes.edit([](std::vector<SceneCore::Scene>& scenes) {
    scenes[0].layers.edit([](std::vector<SceneCore::Layer>& layers) {
      // Placed at index 1, so the two name layers do not both come from the front of the list.
      layers.insert(layers.begin() + 1,
                    ShowBuilders::graphic("worship-name-2", GraphicKind::lowerThird));
    });
    scenes[0].graphics.lowerThird->design = "bold";
  });
  reopenWith(show);

  forget();
  sunday->removeName(SceneID("worship"));
  // One operation for each layer. The values in graphics are not part of the removal.
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.remove", "scene.remove"}));
  EXPECT_TRUE(sunday->names().empty());
  EXPECT_EQ(scene("worship").graphics.lowerThird, (LowerThird{"Anna Berg", "Pastor", "bold"}));

  forget();
  sunday->removeName(SceneID("worship"));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, std::nullopt) << "an empty list only clears the message";

  // The design comes back with the name, because the values were kept when the layers went.
  sunday->setName("Anna Berg", "Vicar", SceneID("worship"));
  EXPECT_EQ(scene("worship").graphics.lowerThird, (LowerThird{"Anna Berg", "Vicar", "bold"}));
}

TEST_F(OrderOfServiceTest, TheSummaryNamesTheCatalogueAndTheSoundHeardByDefault) {
  const PartSummary summary = sunday->summary(scene("worship"));
  ASSERT_EQ(summary.lines.size(), 3u);
  EXPECT_EQ(summary.lines[1].title, "Front camera");
  EXPECT_EQ(summary.firstPicture(), "Front camera");
  EXPECT_EQ(summary.lines.back().detail, "Music and Sound desk");

  // A copy of the page: the change counts only once setSound hands it back. The part's own sound
  // is untouched, so its line follows the default.
  SceneCore::SoundPage page = controller().sound();
  page.sources[SourceID("mic")].on = false;
  controller().setSound(page);
  EXPECT_EQ(sunday->summary(scene("worship")).lines.back().detail, "Music");
}

}  // namespace
