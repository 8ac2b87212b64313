/*
 * Drives the layer actions against a running engine and checks what they send as well as the state
 * that results. The fixture supplies the show, the send and the say: sent gathers operations in
 * order, while said holds the latest message or nothing. A test usually puts a scene on Live, acts
 * on the list through actions(), then compares sentNames() and reads the scene back. Which scene
 * an action reaches depends on the listing, which follows Live until showList(true) turns it to
 * Next. Several edits depend on Next too, so many tests put another scene there first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "SceneCore/ShowBuilders.h"
#include "Studio/Layers/CropStart.h"
#include "Studio/Layers/LayerActions.h"
#include "Support/StudioFixture.h"

namespace {

using namespace StudioFixtures;
using SceneCore::Box;
using SceneCore::Reorder;
using Studio::LayerActions;
using Studio::LayerListing;

// Keeps one LayerActions between calls, because choices such as showList(true) in one statement
// have to hold for the next. Tests that need a separate object, or one with a different send,
// build it themselves from the same controller, engine, send and say.
class LayerActionsTest : public StudioTest {
 protected:
  // The actions over the studio's send, made for the runner open now.
  LayerActions& actions() {
    // Opening another show can replace the runner, so its address tells whether the kept object
    // still belongs to it. Replacing the object ends any reference taken earlier; call actions()
    // again after open rather than holding on to its result.
    if (!acting_ || madeFor_ != runner.get()) {
      acting_ = std::make_unique<LayerActions>(controller(), *engine, send, say);
      madeFor_ = runner.get();
    }
    return *acting_;
  }

  // The actions over a send that refuses every change of Next and performs everything else.
  LayerActions refusingNext() {
    // The send captures the fixture, so the returned actions must not outlive the test. Operations
    // other than putInNext go on to the ordinary send and change the state as usual.
    return LayerActions(controller(), *engine,
                        [this](const ProgramOperation& operation) -> std::optional<SceneCore::Refusal> {
                          if (operation.as<ProgramOperation::PutInNextCase>()) {
                            // The refused operation is recorded as well, so a test can tell that
                            // it was tried and that nothing followed it.
                            sent.push_back(operation);
                            // Leaves the refusal's sentence in said, as a refusal by the ordinary
                            // send does.
                            said = std::string(SceneCore::sentence(SceneCore::Refusal::notFound));
                            return SceneCore::Refusal::notFound;
                          }
                          return send(operation);
                        },
                        say);
  }

  // The ids in the scene's own order, front layer first, so front() is what a move to the front
  // should have changed.
  std::vector<std::string> layerIDs(const std::string& id) const {
    std::vector<std::string> ids;
    for (const SceneCore::Layer& each : scene(id).layers) ids.push_back(each.id.rawValue);
    return ids;
  }

 private:
  std::unique_ptr<LayerActions> acting_;
  // Only compared with the open runner's address and never followed, so it may point at a runner
  // that is gone.
  const StreamEngine::ServiceRunner* madeFor_ = nullptr;
};

TEST_F(LayerActionsTest, EditsOfTheLiveListPutItsSceneInNextFirst) {
  struct Case {
    const char* name;
    bool sermonInNext;
    bool nextRefused;
    std::vector<std::string> sent;
    bool removed;
  };
  // A live scene is also in Next until another takes its place. Removing worship-cam therefore
  // needs putInNext only when the sermon was put there. If that step is refused, the edit stops:
  // scene.remove is not sent and the layer stays.
  const Case cases[] = {
      {"another scene in Next", true, false, {"putInNext", "scene.remove"}, true},
      {"the scene already in Next", false, false, {"scene.remove"}, true},
      {"Next refused", true, true, {"putInNext"}, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Each case removes a layer, so each one starts from a newly opened show.
    open(RunnerFixtures::typedShow());
    live("worship");
    if (each.sermonInNext) putInNext("sermon");
    sent.clear();
    LayerActions acting(controller(), *engine, send, say);
    LayerActions refusing = refusingNext();
    // The list still shows worship while the sermon is in Next, which is what makes the extra
    // putInNext necessary.
    ASSERT_EQ(acting.listing(), LayerListing::live(SceneID("worship")));
    (each.nextRefused ? refusing : acting).remove(LayerID("worship-cam"));
    EXPECT_EQ(sentNames(), each.sent);
    EXPECT_EQ(!layer("worship-cam", StackID::scene(SceneID("worship"))), each.removed);
    // After a refusal the sermon is still in Next; otherwise the edited scene has taken its place.
    EXPECT_EQ(state().next, SceneID(each.nextRefused ? "sermon" : "worship"));
  }
}

TEST_F(LayerActionsTest, MovingAndShowingAPartAlsoPutTheSceneInNextFirst) {
  live("worship");
  putInNext("sermon");
  actions().reorder(LayerID("worship-cam"), Reorder::front());
  EXPECT_EQ(layerIDs("worship").front(), "worship-cam");
  // The reorder left worship in Next. Without putting the sermon back, showPart would have nothing
  // to replace and would send scene.showPart alone.
  putInNext("sermon");
  actions().showPart(StreamBase::Crop(0.1, 0, 0.1, 0), LayerID("worship-cam"));
  // Both putInNext entries come from the actions. The fixture's own putInNext calls are not
  // recorded in sent.
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"putInNext", "scene.reorder", "putInNext",
                                                   "scene.showPart"}));
  EXPECT_EQ(layer("worship-cam", StackID::scene(SceneID("worship")))->crop,
            StreamBase::Crop(0.1, 0, 0.1, 0));
}

TEST_F(LayerActionsTest, TheEyeActsOnTheSceneTheListShows) {
  live("worship");
  putInNext("sermon");
  actions().eye(LayerID("worship-cam"), false);
  actions().showList(true);
  actions().eye(LayerID("sermon-cam"), false);
  // Unlike a reorder or a removal, the eye on the live list sends no putInNext although the sermon
  // is in Next: it has an operation of its own, eyeOnLive. On the list of Next the eye is a plain
  // scene edit.
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"eyeOnLive", "scene.see"}));
  // The name scene.see does not tell which scene or layer was meant, so the whole operation is
  // compared.
  EXPECT_EQ(sent.back(), Studio::sceneEdit({SceneOperation::SeeCase{
                            LayerID("sermon-cam"), StackID::scene(SceneID("sermon")), false}}));
  EXPECT_FALSE(layer("worship-cam", StackID::scene(SceneID("worship")))->visible);
  EXPECT_FALSE(layer("sermon-cam", StackID::scene(SceneID("sermon")))->visible);
}

TEST_F(LayerActionsTest, ShowingTheHoldingSlideLayerNowHoldsTheProgram) {
  live("worship");
  actions().showNow(LayerID("worship-hold"), SceneCore::SceneTransition::cut());
  // The request was showNow with a cut, but for a Holding slide layer it goes out as hold.
  EXPECT_EQ(sentNames(), std::vector<std::string>{"hold"});
  EXPECT_TRUE(state().live.side.holding);
  actions().showNow(LayerID("worship-cam"), SceneCore::SceneTransition::fade(1));
  actions().queue(LayerID("worship-cam"));
  actions().clear(LayerID("worship-cam"));
  // The list runs on from the first check, so hold is still at its head. For a camera layer the
  // three requests keep their own names.
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"hold", "showNow", "queue", "clear"}));
}

TEST_F(LayerActionsTest, TheSlotRule) {
  const std::vector<LayerID> order{LayerID("A"), LayerID("B"), LayerID("C"), LayerID("D")};
  struct Case {
    const char* layer;
    std::int64_t slot;
    std::optional<Reorder> move;
  };
  // A slot is a gap in the order as it stands before the move: 0 is before A and 4 is after D.
  // Moving A to slot 3 puts it between C and D, so it takes C's place; moving D to slot 1 takes
  // B's. B stands at index 1, so gaps 1 and 2 on either side of it are no move. Slots outside 0 to
  // 4 and layers not in the order give none, and the two extremes check that this holds without
  // overflow.
  const Case cases[] = {
      {"A", 3, Reorder::onto(LayerID("C"))},
      {"D", 0, Reorder::front()},
      {"A", 4, Reorder::back()},
      {"D", 1, Reorder::onto(LayerID("B"))},
      {"B", 1, std::nullopt},
      {"B", 2, std::nullopt},
      {"B", 5, std::nullopt},
      {"B", -1, std::nullopt},
      {"B", INT64_MIN, std::nullopt},
      {"B", INT64_MAX, std::nullopt},
      {"E", 0, std::nullopt},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(LayerActions::reorder(LayerID(each.layer), each.slot, order), each.move)
        << each.layer << " to " << each.slot;
  }
}

TEST_F(LayerActionsTest, MovingToTheSlotItStandsInSendsNothing) {
  live("worship");
  const std::vector<LayerID> order{LayerID("worship-name"), LayerID("worship-cam"),
                                   LayerID("worship-hold")};
  // The camera is at index 1, so slots 1 and 2 are the gaps before and after it.
  actions().move(LayerID("worship-cam"), 1, order);
  actions().move(LayerID("worship-cam"), 2, order);
  EXPECT_TRUE(sent.empty());
  // From index 2 to slot 0 is a real move and becomes a reorder to the front.
  actions().move(LayerID("worship-hold"), 0, order);
  EXPECT_EQ(sentNames(), std::vector<std::string>{"scene.reorder"});
  EXPECT_EQ(layerIDs("worship").front(), "worship-hold");
}

TEST_F(LayerActionsTest, PlacesOnlyOnTheSceneInNextWhileTheListShowsIt) {
  live("worship");
  // Worship is both live and in Next here, so the listed scene is the one that can be placed.
  EXPECT_TRUE(actions().canPlace());
  putInNext("sermon");
  EXPECT_FALSE(actions().canPlace());
  EXPECT_EQ(actions().placeTitle(), "PLACE ON NEXT");
  // With worship listed and the sermon in Next, the press begins no gesture.
  actions().press({10, 10}, {192, 108}, {});
  EXPECT_FALSE(state().scenes.gesture);
  EXPECT_FALSE(actions().canCrop(LayerID("worship-cam")));
  actions().showList(true);
  EXPECT_TRUE(actions().canPlace());
  EXPECT_EQ(actions().placesOnNext(), SceneID("sermon"));
  // The sermon's two seen layers, its Holding slide layer left out.
  const std::vector<Studio::PlacingLayers::EditedBox> boxes = actions().editedBoxes();
  ASSERT_EQ(boxes.size(), 2U);
  EXPECT_EQ(boxes[0].id, LayerID("sermon-slides"));
  // Boxes are in pixels of a 1920 by 1080 canvas: the slides fill the right half, from x 960, and
  // the camera the left.
  EXPECT_EQ(boxes[0].box, (StreamBase::PixelRect{960, 0, 960, 1080}));
  EXPECT_EQ(boxes[1].box, (StreamBase::PixelRect{0, 0, 960, 1080}));

  // A press goes to the controller directly, past the studio's send and its message.
  said = "before";
  actions().press({10, 10}, {192, 108}, {});
  EXPECT_TRUE(state().scenes.gesture);
  EXPECT_TRUE(sent.empty() || sentNames() == std::vector<std::string>{});
  EXPECT_EQ(said, "before");
  // The release does go through the studio's send, so the whole gesture leaves one entry in sent.
  actions().release();
  EXPECT_EQ(sentNames(), std::vector<std::string>{"scene.release"});
}

TEST_F(LayerActionsTest, PixelBoxesSpotsAndTypedValues) {
  live("worship");
  using SceneCore::Field;
  const LayerID cam("worship-cam");
  actions().set(Field::width, 960, cam);
  actions().set(Field::height, 540, cam);
  actions().set(Field::x, 480, cam);
  actions().set(Field::y, 270, cam);
  // Typed values are pixels of a 1920 by 1080 canvas, while the layer stores fractions: 480 / 1920
  // and 270 / 1080 are 0.25, 960 / 1920 and 540 / 1080 are 0.5. The margins left and right are
  // both 480, above and below both 270, hence the centre spot below.
  EXPECT_EQ(actions().placement(cam)->box, (StreamBase::PixelRect{480, 270, 960, 540}));
  EXPECT_EQ(layer("worship-cam", StackID::scene(SceneID("worship")))->box,
            Box(0.25, 0.25, 0.5, 0.5));
  EXPECT_EQ(actions().spot(cam), SceneCore::Spot::centre);
  actions().place(SceneCore::Spot::topLeft, cam);
  EXPECT_EQ(actions().spot(cam), SceneCore::Spot::topLeft);
  actions().place(SceneCore::Spot::fullScreen, cam);
  // Full screen can be asked for as a spot but is not reported back as one.
  EXPECT_EQ(actions().spot(cam), std::nullopt);
  EXPECT_EQ(actions().spot(LayerID("missing")), std::nullopt);
  EXPECT_EQ(actions().placement(LayerID("missing")), std::nullopt);

  // Values at the ends of the range are the reducer's to judge: refused or kept inside.
  for (const std::int64_t extreme : {INT64_MIN, INT64_MAX}) {
    for (const Field field : {Field::x, Field::y, Field::width, Field::height}) {
      // The sets build on one another, so each extreme is tried on the box the earlier ones left.
      actions().set(field, extreme, cam);
      EXPECT_TRUE(layer("worship-cam", StackID::scene(SceneID("worship")))
                      ->box.isInsideAndAboveTheFloor());
    }
  }
}

TEST_F(LayerActionsTest, ThePartOfTheSourceSeenOnTheCanvas) {
  SceneCore::SceneSetup show = RunnerFixtures::typedShow();
  show.scenes.edit([](std::vector<SceneCore::Scene>& scenes) {
    scenes[0].layers.edit([](std::vector<SceneCore::Layer>& layers) {
      // The box runs from 0.75 to 1.25, so only its first 0.25 of 0.5 lies on the canvas. Stretch
      // maps the whole source onto the box, so the left half of the source is seen: x 0, width
      // 0.5, as fractions and not pixels.
      layers[1].box = Box(0.75, 0, 0.5, 1);
      layers[1].fit = StreamBase::Fit::stretch;
    });
  });
  open(show);
  const std::optional<StreamBase::PixelRect> seen =
      actions().seenPart(LayerID("worship-cam"), {1280, 720});
  ASSERT_TRUE(seen);
  EXPECT_DOUBLE_EQ(seen->x, 0);
  EXPECT_DOUBLE_EQ(seen->width, 0.5);
  EXPECT_DOUBLE_EQ(seen->y, 0);
  EXPECT_DOUBLE_EQ(seen->height, 1);
  EXPECT_EQ(actions().seenPart(LayerID("missing"), {1280, 720}), std::nullopt);
  // A source without width has no part to show, so the answer is none rather than a division by
  // zero.
  EXPECT_EQ(actions().seenPart(LayerID("worship-cam"), {0, 720}), std::nullopt);
  EXPECT_EQ(actions().crop(LayerID("worship-cam")), std::nullopt);
}

TEST_F(LayerActionsTest, TheListedScenesGraphics) {
  EXPECT_EQ(actions().listing(), LayerListing::none());
  EXPECT_EQ(actions().countdown(), std::nullopt);
  actions().setLowerThird("Anna", "Pastor");
  // With no scene listed there is nothing to change, and the call sends nothing.
  EXPECT_TRUE(sent.empty());

  live("sermon");
  actions().setLowerThird("Anna", "Pastor");
  EXPECT_EQ(scene("sermon").graphics.lowerThird, (SceneCore::LowerThird{"Anna", "Pastor", std::nullopt}));
  // The lower third must exist before its design can be set through the pointer, which the call
  // above ensures. The designs set here show whether the text setters below keep them.
  actions().changeGraphics([](SceneCore::GraphicContents& graphics) {
    graphics.lowerThird->design = "gold";
    graphics.message = SceneCore::Message{"Coffee", "", "plain"};
  });
  actions().setLowerThird("Ben", "Reader");
  actions().setMessage("Tea", "in the hall");
  EXPECT_EQ(actions().lowerThird(), (SceneCore::LowerThird{"Ben", "Reader", "gold"}));
  EXPECT_EQ(actions().message(), (SceneCore::Message{"Tea", "in the hall", "plain"}));

  // The scene had no countdown, so one is made with neither design nor backdrop.
  actions().setCountdown(SceneCore::CountdownEnd::after(600));
  EXPECT_EQ(actions().countdown(),
            (SceneCore::Countdown{SceneCore::CountdownEnd::after(600), std::nullopt, std::nullopt}));
  actions().changeGraphics([](SceneCore::GraphicContents& graphics) {
    graphics.countdown->design = "candles";
    graphics.countdown->backdrop = Platform::Url("file:///backdrops/nave.png");
  });
  // Only the end is replaced; the design and backdrop chosen above stay.
  actions().setCountdown(SceneCore::CountdownEnd::at(10, 30));
  EXPECT_EQ(actions().countdown(),
            (SceneCore::Countdown{SceneCore::CountdownEnd::at(10, 30), "candles",
                                  Platform::Url("file:///backdrops/nave.png")}));
}

TEST_F(LayerActionsTest, ACropStartsOnlyOnceThePictureHasShown) {
  live("worship");
  const LayerID cam("worship-cam");
  ASSERT_TRUE(actions().canCrop(cam));
  // canCrop is already true, but the crop needs the picture's size, which is not known before a
  // picture has come through.
  actions().startCrop(cam);
  EXPECT_EQ(said, std::string(Studio::cropNeedsThePicture));
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(state().scenes.cropping);

  const StreamBase::InputKey key = engine->sources().entry(SourceID("camA"))->key();
  // The input is made in the background, so the test waits for it before delivering a picture
  // through it.
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return maker->newest(key) != nullptr; }));
  maker->newest(key)->deliver(1);
  // Delivery alone is not enough: startCrop would still be turned down until the renderer knows
  // the size.
  ASSERT_TRUE(RunnerFixtures::eventually(
      main, [&] { return engine->renderer().pictureSize(key).has_value(); }));
  actions().startCrop(cam);
  EXPECT_EQ(said, std::nullopt);
  ASSERT_TRUE(state().scenes.cropping);
  EXPECT_EQ(state().scenes.cropping->source, (StreamBase::PixelSize{64, 36}));
  EXPECT_EQ(actions().cropping(), cam);
  actions().endCrop();
  EXPECT_FALSE(state().scenes.cropping);
  // Starting and ending a crop are the same operation, so the name appears twice. The first
  // attempt left nothing.
  EXPECT_EQ(sentNames(), (std::vector<std::string>{"scene.cropMode", "scene.cropMode"}));
}

TEST_F(LayerActionsTest, CropsThatCannotStartOrEndChangeNothingAndSayNothing) {
  live("worship");
  actions().lock(LayerID("worship-cam"), true);
  // Drops the lock just sent, so whatever the loop adds would stand out.
  sent.clear();
  // A locked camera, a lower third, which has no picture to crop, and an id that no layer has.
  for (const char* id : {"worship-cam", "worship-name", "missing"}) {
    EXPECT_FALSE(actions().canCrop(LayerID(id))) << id;
    actions().startCrop(LayerID(id));
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, std::nullopt);

  // A crop edit of another stack is not this list's to end.
  SceneCore::SceneSetup show = RunnerFixtures::typedShow();
  show.holdingSlide.layers = {ShowBuilders::image("holding-picture")};
  open(show);
  live("worship");
  // Performed directly, not through send, so sent stays empty for the check at the end.
  perform(SceneOperation{SceneOperation::CropModeCase{LayerID("holding-picture"),
                                                      StackID::holdingSlide(), 1920, 1080}});
  LayerActions other(controller(), *engine, send, say);
  EXPECT_EQ(other.cropping(), std::nullopt);
  // The crop under way belongs to the holding slide, so this list reports none and leaves it
  // running.
  other.endCrop();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(state().scenes.cropping);
}

TEST_F(LayerActionsTest, TheListIsAskedForAndToldOnlyOfChanges) {
  int told = 0;
  const Platform::Observation watching = actions().observeListsNext([&](const bool&) { ++told; });
  EXPECT_FALSE(actions().listsNext());
  actions().showList(true);
  actions().showList(true);
  actions().showList(false);
  // Three calls, two changes: to true and back to false. The repeated true is not told.
  EXPECT_EQ(told, 2);

  live("worship");
  actions().select(LayerID("worship-cam"));
  EXPECT_EQ(actions().selected(), LayerID("worship-cam"));
  actions().select(std::nullopt);
  EXPECT_EQ(actions().selected(), std::nullopt);
  actions().duplicate(LayerID("worship-cam"));
  actions().rename(LayerID("worship-cam"), "Pulpit");
  actions().setFit(StreamBase::Fit::stretch, LayerID("worship-cam"));
  actions().setSeeThroughBlack(true, LayerID("worship-cam"));
  EXPECT_TRUE(actions().seesThroughBlack(LayerID("worship-cam")));
  EXPECT_FALSE(actions().seesThroughBlack(LayerID("worship-name")));
  // Three layers and the duplicate. The edits after it name the original's id, so the copy is not
  // what they change.
  EXPECT_EQ(scene("worship").layers.size(), 4U);
  EXPECT_EQ(layer("worship-cam", StackID::scene(SceneID("worship")))->name, "Pulpit");
  EXPECT_EQ(said, std::nullopt);
  actions().lock(LayerID("worship-cam"), true);
  // The lock makes the same call that passed above end in a refusal, whose sentence is said.
  actions().setFit(StreamBase::Fit::fill, LayerID("worship-cam"));
  EXPECT_EQ(said, std::string(SceneCore::sentence(SceneCore::Refusal::locked)));
}

}  // namespace
