/*
 * Exercises an editor bound to one stack of layers, either a scene or the holding slide, over the
 * studio fixture. Edits go through `send`, which the fixture records in `sent`, and refusals come
 * back as sentences in `said`, so a test can tell a silent no-op from a refusal. The results are
 * read back from the editor or from the studio's state. Opening another show replaces the runner,
 * so an editor is made again after each `open()`.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SceneCore/ShowBuilders.h"
#include "Studio/Layers/CropStart.h"
#include "Studio/Layers/LayerActions.h"
#include "Studio/Layers/StackEditor.h"
#include "Support/StudioFixture.h"

namespace {

using namespace StudioFixtures;
using SceneCore::Box;
using SceneCore::Layer;
using Studio::StackEditor;

class StackEditorTest : public StudioTest {
 protected:
  // An editor of that stack over the studio's send, for the runner open now.
  std::unique_ptr<StackEditor> editor(StackID stack) {
    // The editor gets the fixture's own `send` and `say`, which is what fills `sent` and `said`.
    return std::make_unique<StackEditor>(std::move(stack), controller(), *engine, send, say,
                                         std::nullopt);
  }
  std::unique_ptr<StackEditor> sceneEditor(const std::string& id) {
    return editor(StackID::scene(SceneID(id)));
  }

  // The worship scene with more pictures in front: its camera and `count` - 1 others.
  void openWithPictures(int count, std::vector<Layer> more = {}) {
    SceneCore::SceneSetup show = RunnerFixtures::typedShow();
    show.scenes.edit([&](std::vector<SceneCore::Scene>& scenes) {
      scenes[0].layers.edit([&](std::vector<Layer>& layers) {
        // Counting starts at 1 because the scene's own camera is the first picture: a `count` of 3
        // adds two, and 1 adds none.
        for (int index = 1; index < count; ++index) {
          layers.insert(layers.begin(), ShowBuilders::picture("extra-" + std::to_string(index),
                                                              "cam" + std::to_string(index)));
        }
        // Inserted last, so `more` ends up in front of the extra pictures and keeps its own order.
        layers.insert(layers.begin(), more.begin(), more.end());
      });
    });
    open(show);
  }
};

TEST_F(StackEditorTest, APictureAddedToAFullSceneComesInHiddenAndSelected) {
  // Four shown pictures make a scene full. With three the new one comes in visible through one
  // operation; with four it comes in hidden, and two operations are sent.
  for (const int shown : {3, 4}) {
    SCOPED_TRACE(shown);
    openWithPictures(shown);
    sent.clear();
    const auto worship = sceneEditor("worship");
    worship->addPicture(SourceID("camZ"), true);
    // The list is kept in a variable because `added` refers into it and is still used after
    // further calls on the editor.
    const StreamBase::SharedList<Layer> layers = worship->layers();
    const Layer& added = layers.front();
    EXPECT_EQ(added.content, SceneCore::LayerContent::picture(SourceID("camZ")));
    EXPECT_EQ(added.visible, shown < 4);
    EXPECT_EQ(added.fit, StreamBase::Fit::fill);
    EXPECT_EQ(worship->selected(), added.id);
    EXPECT_EQ(said, std::nullopt);
    EXPECT_EQ(sent.size(), shown < 4 ? 1U : 2U);
  }
  const auto worship = sceneEditor("worship");
  // The second argument decides the fit: `true` gave fill above, `false` gives fit, so the whole
  // picture stays in view.
  worship->addPicture(SourceID("slide"), false);
  EXPECT_EQ(worship->layers().front().fit, StreamBase::Fit::fit);
}

TEST_F(StackEditorTest, ASourceTheSceneHoldsHiddenIsShownAgain) {
  openWithPictures(1, {ShowBuilders::hidden(ShowBuilders::picture("old-b", "camB"))});
  const auto worship = sceneEditor("worship");
  // The count is taken first to show that adding camB again makes no second layer: the hidden one
  // is shown and selected.
  const std::size_t before = worship->layers().size();
  worship->addPicture(SourceID("camB"), true);
  EXPECT_EQ(worship->layers().size(), before);
  EXPECT_TRUE(layer("old-b", StackID::scene(SceneID("worship")))->visible);
  EXPECT_EQ(worship->selected(), LayerID("old-b"));

  worship->addGraphic(SceneCore::GraphicKind::countdown);
  EXPECT_EQ(worship->layers().front().content,
            SceneCore::LayerContent::graphic(SceneCore::GraphicKind::countdown));
  EXPECT_EQ(worship->selected(), worship->layers().front().id);
  EXPECT_EQ(said, std::nullopt);
  // The countdown is now there and visible, so adding it once more has nothing to change, and the
  // user is told so.
  worship->addGraphic(SceneCore::GraphicKind::countdown);
  EXPECT_EQ(said, std::string(SceneCore::sentence(SceneCore::Refusal::nothingChanged)));
}

TEST_F(StackEditorTest, SceneOnlyOperationsAreInertOnTheHoldingSlide) {
  const auto holding = editor(StackID::holdingSlide());
  // A marker text, so that both clearing and replacing the message would be noticed. These calls
  // must be silent as well as without effect.
  said = "before";
  holding->addPicture(SourceID("camA"), true);
  holding->addGraphic(SceneCore::GraphicKind::lowerThird);
  holding->setLowerThird("Anna", "Pastor");
  holding->setMessage("Coffee", "");
  holding->changeGraphics([](SceneCore::GraphicContents& graphics) {
    graphics.message = SceneCore::Message{"Tea", "", std::nullopt};
  });
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, "before");
  EXPECT_EQ(holding->lowerThird(), std::nullopt);
  EXPECT_EQ(holding->graphicContents(), std::nullopt);
  EXPECT_EQ(holding->placeTitle(), "PLACE");
  EXPECT_TRUE(holding->canPlace());
  // Each stack is rendered to a target of its own, named differently from the scene itself, which
  // keeps an edit preview apart from the scene's own target.
  EXPECT_EQ(holding->target(),
            StreamBase::RenderTarget::scene(SceneID("prepare holding slide")));
  EXPECT_EQ(sceneEditor("sermon")->target(),
            StreamBase::RenderTarget::scene(SceneID("editing sermon")));
}

TEST_F(StackEditorTest, AnEditorOfAGoneSceneReadsEmptyAndIsRefused) {
  const auto notices = sceneEditor("notices");
  // The editor is made before its scene is removed, so it now holds an id that leads nowhere.
  // `perform()` doesn't add to `sent`, which is checked to be empty below.
  perform(SceneOperation{SceneOperation::RemoveSceneCase{SceneID("notices")}});
  EXPECT_TRUE(notices->layers().empty());
  EXPECT_TRUE(notices->rows({}, {}, {}).empty());
  EXPECT_EQ(notices->message(), std::nullopt);
  // Setting the message sends nothing for a gone scene, while renaming a layer does get a refusal.
  // The two are handled differently.
  notices->setMessage("Coffee", "");
  EXPECT_TRUE(sent.empty());
  notices->rename(LayerID("notices-cam"), "Door");
  EXPECT_EQ(said, std::string(SceneCore::sentence(SceneCore::Refusal::notFound)));
}

TEST_F(StackEditorTest, ThePictureWidthIsToldOnceAndThePlanShownEveryTime) {
  const auto sermon = sceneEditor("sermon");
  std::vector<std::optional<int>> told;
  const Platform::Observation watching =
      sermon->observePictureWidth([&](const std::optional<int>& width) { told.push_back(width); });
  const StreamBase::InputKey camB = engine->sources().entry(SourceID("camB"))->key();
  // Nothing needs camB before the editor has a picture width.
  EXPECT_FALSE(engine->needed().contains(camB));

  // The width in pixels is points times scale: 320 × 2 = 640.
  sermon->setPictureWidth(320, 2);
  EXPECT_EQ(sermon->pictureWidth(), 640);
  EXPECT_TRUE(engine->needed().contains(camB));
  // Forgetting withdraws the plan, so camB is no longer needed, but the width is remembered. The
  // same width set again brings the plan back without telling the observer a second time, hence
  // the single 640 in `told`.
  sermon->forget();
  EXPECT_FALSE(engine->needed().contains(camB));
  sermon->setPictureWidth(320, 2);
  EXPECT_TRUE(engine->needed().contains(camB));
  EXPECT_EQ(told, (std::vector<std::optional<int>>{640}));

  // Halves away from zero.
  sermon->setPictureWidth(160.25, 2);
  EXPECT_EQ(sermon->pictureWidth(), 321);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Each pair gives a width that is not finite, not positive or too large for an `int`, and the
  // 321 from before must stay. 2147483648 is one more than the largest `int`; the largest itself
  // is accepted below.
  for (const auto& [points, scale] : std::vector<std::pair<double, double>>{
           {nan, 2}, {320, nan}, {infinity, 1}, {0, 2}, {-320, 2}, {320, -2}, {1e10, 1},
           {2147483648.0, 1}}) {
    sermon->setPictureWidth(points, scale);
    EXPECT_EQ(sermon->pictureWidth(), 321) << points << " × " << scale;
  }
  sermon->setPictureWidth(2147483647.0, 1);
  EXPECT_EQ(sermon->pictureWidth(), 2147483647);
  sermon->forget();
}

TEST_F(StackEditorTest, TheHoldingSlidesPlanLeavesTheScenesGraphicsOut) {
  const auto holding = editor(StackID::holdingSlide());
  const StreamBase::RenderPlan words = holding->plan();
  // One draw for the words, and a fallback equal to the draws: no graphic of a scene gets in. The
  // worship plan is the contrast, with a longer fallback.
  ASSERT_EQ(words.draws.size(), 1U);
  EXPECT_EQ(words.draws[0].layer, LayerID("holding-words"));
  EXPECT_EQ(words.fallback, words.draws);
  EXPECT_FALSE(words.transition);
  // The first scene's lower third stands in front of its Holding slide layer, so its own
  // fallback draws it.
  const StreamBase::RenderPlan worship =
      state().renderPlan(StreamBase::RenderTarget::scene(SceneID("worship")));
  EXPECT_GT(worship.fallback.size(), words.draws.size());

  // With the words hidden the plan is not empty: one draw remains, and it belongs to no layer.
  holding->eye(LayerID("holding-words"), false);
  const StreamBase::RenderPlan plain = holding->plan();
  ASSERT_EQ(plain.draws.size(), 1U);
  EXPECT_EQ(plain.draws[0].layer, std::nullopt);

  // A show that is given a holding slide but no scene. Its plan draws nothing, even though the
  // words layer is there.
  SceneCore::SceneSetup empty;
  empty.holdingSlide.layers = {ShowBuilders::words("holding-words")};
  open(empty);
  const StreamBase::RenderPlan none = editor(StackID::holdingSlide())->plan();
  EXPECT_TRUE(none.draws.empty());
  EXPECT_TRUE(none.fallback.empty());
  EXPECT_FALSE(none.transition);
}

TEST_F(StackEditorTest, ThumbnailsOfWhatALayerDraws) {
  const auto worship = sceneEditor("worship");
  bool missing = false;
  // A layer that doesn't exist is answered with a null picture before the call returns, which is
  // why the result is checked without waiting and a local variable may be captured by reference.
  worship->thumbnail(LayerID("missing"), 160, 90, [&](Platform::PixelBuffer::Ref picture) {
    missing = picture == nullptr;
  });
  EXPECT_TRUE(missing);

  const StreamBase::InputKey camA = engine->sources().entry(SourceID("camA"))->key();
  // The width makes the editor need its cameras. Only then does a source for camA appear, which
  // can deliver a frame, and the thumbnail is asked for once the renderer knows that frame's size.
  // Asking earlier could find no picture to draw.
  worship->setPictureWidth(320, 1);
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return maker->newest(camA) != nullptr; }));
  maker->newest(camA)->deliver(1);
  ASSERT_TRUE(RunnerFixtures::eventually(
      main, [&] { return engine->renderer().pictureSize(camA).has_value(); }));
  // 0 means no answer yet, 1 a picture of the right width, -1 a wrong or missing one. It is atomic
  // and shared because the answer comes later, perhaps on another thread, and may arrive after the
  // test has given up waiting.
  auto drawn = std::make_shared<std::atomic<int>>(0);
  worship->thumbnail(LayerID("worship-cam"), 160, 90, [drawn](Platform::PixelBuffer::Ref picture) {
    drawn->store(picture != nullptr && picture->width() == 160 ? 1 : -1);
  });
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return drawn->load() != 0; }));
  EXPECT_EQ(drawn->load(), 1);
  worship->forget();
}

TEST_F(StackEditorTest, UndoIsSharedWithTheLiveWindowsEditsOfTheScene) {
  live("worship");
  // A second way to edit the scene, which is live here. The rename goes through it, while undo and
  // redo go through the editor, so both must work on one history.
  Studio::LayerActions actions(controller(), *engine, send, say);
  const auto worship = sceneEditor("worship");
  EXPECT_FALSE(worship->canUndo());
  actions.rename(LayerID("worship-cam"), "Pulpit");
  ASSERT_TRUE(worship->canUndo());
  worship->undo();
  EXPECT_EQ(layer("worship-cam", StackID::scene(SceneID("worship")))->name, std::nullopt);
  EXPECT_TRUE(worship->canRedo());
  worship->redo();
  EXPECT_EQ(layer("worship-cam", StackID::scene(SceneID("worship")))->name, "Pulpit");
  // The single undone step was already redone, so a second redo has nothing left to do and is
  // refused.
  worship->redo();
  EXPECT_EQ(said, std::string(SceneCore::sentence(SceneCore::Refusal::nothingChanged)));
}

TEST_F(StackEditorTest, BoxesRowsAndOrderOfItsOwnStack) {
  // The box is given in fractions of the canvas. In pixels of 1920 × 1080 a third is 640 and half
  // the height is 540, which gives the {640, 0, 640, 540} expected below.
  openWithPictures(1, {ProgramFixtures::boxed(ShowBuilders::picture("third", "camB"),
                                           Box(1.0 / 3, 0, 1.0 / 3, 0.5))});
  const auto worship = sceneEditor("worship");
  const std::vector<Studio::PlacingLayers::EditedBox> boxes = worship->editedBoxes();
  // The scene has four layers, as the rows below show, but three boxes: not every layer has one to
  // edit.
  ASSERT_EQ(boxes.size(), 3U);
  EXPECT_EQ(boxes[0].box, (StreamBase::PixelRect{640, 0, 640, 540}));
  EXPECT_EQ(boxes[2].id, LayerID("worship-cam"));

  const std::vector<Studio::LayerItem> rows =
      worship->rows({{SourceID("camB"), "Side"}}, {SourceID("camB")}, {{SourceID("camB"), "B"}});
  ASSERT_EQ(rows.size(), 4U);
  // The layer has no name of its own here, so the row takes "Side" from the map of names, and the
  // letter from the last map.
  EXPECT_EQ(rows[0].name, "Side");
  EXPECT_EQ(rows[0].letter, "B");
  EXPECT_EQ(rows[0].state, Studio::LayerItem::State::next);
  EXPECT_FALSE(rows[0].canShow);
  EXPECT_EQ(editor(StackID::holdingSlide())->rows({}, {}, {}).front().name, "Welcome");

  const std::vector<LayerID> order{LayerID("third"), LayerID("worship-name"),
                                   LayerID("worship-cam"), LayerID("worship-hold")};
  // Places are gaps between layers in `order`, front first. "worship-name" stands at 1, so gap 1
  // is just before it and gap 2 just after it; both leave it where it is, and nothing is sent. Gap
  // 0 brings the held layer to the front.
  worship->move(LayerID("worship-name"), 1, order);
  worship->move(LayerID("worship-name"), 2, order);
  EXPECT_TRUE(sent.empty());
  worship->move(LayerID("worship-hold"), 0, order);
  EXPECT_EQ(worship->layers().front().id, LayerID("worship-hold"));
  worship->layout(SceneCore::Layout::sideBySide);
  worship->eye(LayerID("third"), false);
  EXPECT_FALSE(layer("third", StackID::scene(SceneID("worship")))->visible);
}

TEST_F(StackEditorTest, CropsOfItsOwnStackOnly) {
  SceneCore::SceneSetup show = RunnerFixtures::typedShow();
  show.holdingSlide.layers = {ShowBuilders::image("holding-picture"),
                              ShowBuilders::words("holding-words")};
  open(show);
  const auto holding = editor(StackID::holdingSlide());
  const auto sermon = sceneEditor("sermon");
  // Ending a crop that was not begun, and starting one on words or on a missing layer, all pass
  // without an operation or a message.
  holding->endCrop();
  holding->startCrop(LayerID("holding-words"));
  holding->startCrop(LayerID("missing"));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, std::nullopt);

  // A camera layer could be cropped, but no picture has arrived from it, so its size is unknown.
  // This case is told to the user, unlike those above.
  sermon->startCrop(LayerID("sermon-cam"));
  EXPECT_EQ(said, std::string(Studio::cropNeedsThePicture));
  EXPECT_TRUE(sent.empty());

  ASSERT_TRUE(holding->canCrop(LayerID("holding-picture")));
  holding->startCrop(LayerID("holding-picture"));
  ASSERT_TRUE(state().scenes.cropping);
  // The size of the picture being cropped is stored with the crop when it starts.
  EXPECT_EQ(state().scenes.cropping->source, (StreamBase::PixelSize{1920, 1080}));
  EXPECT_EQ(holding->cropping(), LayerID("holding-picture"));
  EXPECT_EQ(sermon->cropping(), std::nullopt);
  sent.clear();
  // The crop belongs to the holding slide, so the sermon's editor can't end it and sends nothing.
  // `sent` was cleared first because starting the crop had filled it.
  sermon->endCrop();
  EXPECT_TRUE(sent.empty());
  holding->endCrop();
  EXPECT_FALSE(state().scenes.cropping);
}

}  // namespace
