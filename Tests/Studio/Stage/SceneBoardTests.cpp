/*
 * Drives a SceneBoard over the fixture's runner and checks which scene it shows, which operations
 * it sends and what it says when one is refused. A pick stays on the board and is not sent, while
 * edits go out as scene operations and come back as runner state, so tests read `sent`, `said` and
 * the show side by side. The board finds the shown scene from the picked id, falling back to the
 * first scene when that id is not in the show. Each board belongs to one opened studio, so it has
 * to go before the studio is reopened or torn down.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Studio/Stage/SceneBoard.h"
#include "Studio/Support/StudioFixture.h"

namespace {

using namespace StudioFixtures;
using SceneCore::Refusal;
using SceneCore::SceneTransition;
using SceneCore::SourceSound;
using Studio::SceneBoard;
using Studio::StackEditor;

class SceneBoardTest : public StudioTest {
 protected:
  // The board goes first, because it was made over the controller and engine and must not outlive
  // them.
  void TearDown() override {
    board_.reset();
    StudioTest::TearDown();
  }

  // The board over the runner open now, made when first asked for.
  SceneBoard& board() {
    // Making it late lets openShow() swap the studio first; the next call then builds a board over
    // the new one.
    if (!board_) {
      board_ = std::make_unique<SceneBoard>(controller(), *engine, send, say, folder / "Holding");
    }
    return *board_;
  }

  // The studio opened anew with that show, with a board of its own and nothing sent yet.
  void openShow(SceneCore::SceneSetup show) {
    // The old board goes before open() replaces what it was made over. Clearing `sent` and `said`
    // comes last, so that nothing from the opening counts in a test.
    board_.reset();
    open(std::move(show));
    sent.clear();
    said.reset();
  }
  // The church's three scenes, worship, sermon and notices, kept to the first `count`.
  void openScenes(std::size_t count = 3) {
    SceneCore::SceneSetup show = RunnerFixtures::typedShow();
    // Scenes are cut from the end, so a count of 1 leaves only worship. A count above three would
    // add default-made scenes instead of failing.
    show.scenes.edit([count](std::vector<SceneCore::Scene>& scenes) { scenes.resize(count); });
    openShow(std::move(show));
  }

  std::vector<std::string> order() const {
    std::vector<std::string> ids;
    for (const SceneCore::Scene& each : state().scenes.setup.scenes) ids.push_back(each.id.rawValue);
    return ids;
  }
  std::string shown() { return board().scene() != nullptr ? board().scene()->id.rawValue : ""; }
  // The id picked, which may name a scene the show does not hold; shown() gives the scene the
  // board settles on.
  std::optional<std::string> picked() {
    const std::optional<SceneID>& id = board().picked();
    return id ? std::optional<std::string>(id->rawValue) : std::nullopt;
  }
  // Needs at least one sent operation, and the last one must be a scene operation: back() on an
  // empty list is undefined and std::get throws on another case. Check the size of `sent` first.
  const SceneCore::SceneOperation& lastSceneEdit() const {
    return std::get<ProgramOperation::SceneCase>(sent.back().value).operation;
  }

 private:
  std::unique_ptr<SceneBoard> board_;
};

TEST_F(SceneBoardTest, ThePickedSceneIsShownWhileTheShowHoldsItAndEachSceneHasOneEditor) {
  // The observer's lambda writes here by reference, so the list is declared before the observation
  // and outlives it.
  std::vector<std::optional<SceneID>> told;
  const Platform::Observation watch =
      board().observePicked([&](const std::optional<SceneID>& id) { told.push_back(id); });
  EXPECT_EQ(board().holding().stack(), StackID::holdingSlide());
  EXPECT_EQ(board().holding().library(), folder / "Holding");

  struct Case {
    std::optional<std::string> pick;
    std::string shown;
  };
  std::shared_ptr<StackEditor> first;
  // All rows share one board, so picks carry over: "gone" falls back to worship, and the second
  // "sermon" repeats a pick already made.
  for (const Case& row : {Case{std::nullopt, "worship"}, Case{"gone", "worship"},
                          Case{"sermon", "sermon"}, Case{"sermon", "sermon"}}) {
    SCOPED_TRACE(row.pick.value_or("nothing picked"));
    if (row.pick) board().pick(SceneID(*row.pick));
    EXPECT_EQ(shown(), row.shown);
    const std::shared_ptr<StackEditor> editor = board().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->stack(), StackID::scene(SceneID(row.shown)));
    EXPECT_EQ(board().editor(), editor);
    if (first == nullptr) first = editor;
    // `first` is worship's editor from the first row, so the "gone" row must give that same object
    // and both sermon rows another.
    EXPECT_EQ(editor == first, row.shown == "worship");
  }
  // One each for worship and sermon; the unknown id made none.
  EXPECT_EQ(board().editors().size(), 2U);
  // Picking the scene picked already tells no one.
  EXPECT_EQ(told, (std::vector<std::optional<SceneID>>{SceneID("gone"), SceneID("sermon")}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(SceneBoardTest, WithoutScenesOnlyAddingASceneDoesAnything) {
  openShow(SceneCore::SceneSetup{});
  EXPECT_EQ(board().scene(), nullptr);
  EXPECT_EQ(board().editor(), nullptr);
  EXPECT_EQ(board().sound(SourceID("camA")), std::nullopt);
  // With no scene shown or found, these calls end quietly: no operation goes out and no refusal is
  // said.
  board().setSound(SourceID("camA"), false, 0.5);
  board().setSilentOnPurpose(true);
  board().setTransition(SceneTransition::cut());
  board().move(SceneID("worship"), 1);
  board().remove(SceneID("worship"));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, std::nullopt);

  board().addScene("Prayer");
  // Asserted because front() on an empty list is undefined. The id is read from the show, as the
  // board chooses it.
  ASSERT_EQ(state().scenes.setup.scenes.size(), 1U);
  EXPECT_EQ(picked(), order().front());
  EXPECT_EQ(shown(), order().front());
  EXPECT_EQ(board().scene()->name, "Prayer");
}

TEST_F(SceneBoardTest, ANewSceneComesJustAfterTheShownOneAndIsPicked) {
  // `place` is the new scene's index in the longer list, one past the shown scene: sermon is at 1,
  // so 2. With nothing or "gone" picked, worship at 0 is shown, so 1.
  struct Case {
    std::optional<std::string> pick;
    std::size_t place;
  };
  for (const Case& row : {Case{"sermon", 2}, Case{std::nullopt, 1}, Case{"gone", 1},
                          Case{"notices", 3}}) {
    SCOPED_TRACE(row.pick.value_or("nothing picked"));
    openScenes();
    if (row.pick) board().pick(SceneID(*row.pick));
    board().addScene("Prayer");
    // One operation only: picking the new scene is the board's own step and is not sent.
    EXPECT_EQ(sentNames(), std::vector<std::string>{"scene.addScene"});
    EXPECT_EQ(said, std::nullopt);
    const std::vector<std::string> ids = order();
    ASSERT_EQ(ids.size(), 4U);
    // Copied, because the second addScene() below changes the list it came from.
    const SceneCore::Scene added = scene(ids[row.place]);
    EXPECT_EQ(picked(), added.id.rawValue);
    EXPECT_EQ(added.name, "Prayer");
    EXPECT_EQ(added.type, "Prayer");
    ASSERT_EQ(added.layers.size(), 1U);
    EXPECT_EQ(added.layers[0].content, SceneCore::LayerContent::holdingSlide());

    // The new scene is shown now, so the next one comes after it, with ids of its own.
    board().addScene("Sermon");
    ASSERT_EQ(order().size(), 5U);
    const SceneCore::Scene& next = scene(order()[row.place + 1]);
    EXPECT_EQ(next.type, "Sermon");
    EXPECT_NE(next.id, added.id);
    EXPECT_NE(next.layers[0].id, added.layers[0].id);
    EXPECT_EQ(picked(), next.id.rawValue);
  }
}

TEST_F(SceneBoardTest, ARemovedScenePicksItsNeighbourAndDropsItsEditor) {
  // The pick goes to the scene that takes the removed one's index, or to the one before when the
  // last is removed. Sermon at 1 gives way to notices, while notices at 2 leaves sermon; a lone
  // scene leaves no pick.
  struct Case {
    std::size_t scenes;
    std::string removed;
    std::optional<std::string> picked;
  };
  for (const Case& row : {Case{3, "notices", "sermon"}, Case{3, "worship", "sermon"},
                          Case{3, "sermon", "notices"}, Case{1, "worship", std::nullopt}}) {
    SCOPED_TRACE(row.removed + " of " + std::to_string(row.scenes));
    openScenes(row.scenes);
    // Visiting every scene makes an editor for each, so the count below must fall by exactly one,
    // from 3 to 2 or from 1 to 0.
    for (const std::string& id : order()) {
      board().pick(SceneID(id));
      ASSERT_NE(board().editor(), nullptr);
    }
    // Placed in Next so that the last check can show the removal empties it.
    putInNext(row.removed);
    board().pick(SceneID(row.removed));
    // A view still holding the removed scene's editor finds a stack that is gone.
    const std::shared_ptr<StackEditor> held = board().editor();
    board().remove(SceneID(row.removed));
    EXPECT_TRUE(held->layers().empty());
    EXPECT_EQ(sentNames(), std::vector<std::string>{"scene.removeScene"});
    EXPECT_EQ(said, std::nullopt);
    EXPECT_EQ(state().scenes.setup.scene(SceneID(row.removed)), nullptr);
    EXPECT_EQ(picked(), row.picked);
    EXPECT_FALSE(board().editors().contains(SceneID(row.removed)));
    EXPECT_EQ(board().editors().size(), row.scenes - 1);
    EXPECT_EQ(state().next, std::nullopt);
  }
}

TEST_F(SceneBoardTest, ARemovedScenesPreviewEndsAndItsCameraIsLetGo) {
  board().pick(SceneID("sermon"));
  // Holding the editor keeps it alive past the removal, so the camera has to be let go by the
  // removal itself and not by the editor's destruction.
  const std::shared_ptr<StackEditor> held = board().editor();
  const StreamBase::InputKey camB = engine->sources().entry(SourceID("camB"))->key();
  held->setPictureWidth(320, 2);
  // Asserted first, or the check after the removal would pass for a camera that was never needed.
  ASSERT_TRUE(engine->needed().contains(camB));
  board().remove(SceneID("sermon"));
  EXPECT_FALSE(engine->needed().contains(camB));
}

// An editor is dropped only when the board's own removal goes through: first the runner refuses
// one, then a removal bypasses the board.
TEST_F(SceneBoardTest, ARefusedRemovalOrOneMadeElsewhereKeepsTheEditor) {
  board().pick(SceneID("worship"));
  const std::shared_ptr<StackEditor> worship = board().editor();
  // A drag held in the scene's editor holds its removal back.
  worship->press({10, 10}, {192, 108}, {});
  ASSERT_TRUE(state().scenes.gesture);
  board().remove(SceneID("worship"));
  EXPECT_EQ(said, SceneCore::sentence(Refusal::dragging));
  EXPECT_EQ(picked(), "worship");
  EXPECT_EQ(board().editor(), worship);
  worship->release();

  // Made without the board, so the board keeps both the editor and the pick. Only the shown scene
  // changes, to sermon, now first in the list.
  perform(SceneOperation{SceneOperation::RemoveSceneCase{SceneID("worship")}});
  EXPECT_TRUE(board().editors().contains(SceneID("worship")));
  EXPECT_EQ(shown(), "sermon");
  // Drops the refused removal sent earlier, leaving only what the next call might send.
  sent.clear();
  board().remove(SceneID("worship"));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(picked(), "worship");
}

TEST_F(SceneBoardTest, AMoveOutsideTheListSendsNothing) {
  // Sermon is at index 1, and 1 plus this value does not fit in 64 signed bits, so a range check
  // on the plain sum would not hold.
  constexpr std::int64_t farthest = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t nearest = std::numeric_limits<std::int64_t>::min();
  const std::vector<std::string> unmoved{"worship", "sermon", "notices"};
  struct Case {
    std::string scene;
    std::int64_t by;
    bool sends;
    std::vector<std::string> order;
  };
  for (const Case& row : {
           // The target index must lie within 0 to 2. Worship by -1 gives -1 and sermon by 2 gives
           // 3, so neither is sent; worship by 2 gives 2, and the other two each shift up one.
           Case{"worship", -1, false, unmoved},
           Case{"notices", 1, false, unmoved},
           Case{"gone", 1, false, unmoved},
           Case{"sermon", farthest, false, unmoved},
           Case{"sermon", nearest, false, unmoved},
           Case{"sermon", 2, false, unmoved},
           Case{"worship", 1, true, {"sermon", "worship", "notices"}},
           Case{"worship", 2, true, {"sermon", "notices", "worship"}},
           Case{"notices", -2, true, {"notices", "worship", "sermon"}},
           Case{"sermon", -1, true, {"sermon", "worship", "notices"}},
       }) {
    SCOPED_TRACE(row.scene + " by " + std::to_string(row.by));
    openScenes();
    board().move(SceneID(row.scene), row.by);
    EXPECT_EQ(sent.size(), row.sends ? 1U : 0U);
    EXPECT_EQ(said, std::nullopt);
    EXPECT_EQ(order(), row.order);
  }
}

TEST_F(SceneBoardTest, ASoundKeepsTheEntrysLevelUnlessOneIsGiven) {
  const SourceID camA("camA");
  const SourceID camB("camB");
  // With no level given, the one in the entry is sent along: camA keeps 0.5, while camB has no
  // entry and sends none. The on state is not filled in this way, so the last row sends it unset
  // although the entry had it on.
  struct Case {
    SourceID source;
    std::optional<bool> on;
    std::optional<double> level;
    SourceSound sent;
  };
  for (const Case& row : {Case{camA, false, std::nullopt, {camA, false, 0.5}},
                          Case{camB, false, std::nullopt, {camB, false, std::nullopt}},
                          Case{camA, std::nullopt, 0.8, {camA, std::nullopt, 0.8}}}) {
    SCOPED_TRACE(row.source.rawValue);
    openScenes();
    // Set without the board, so that the size check below counts only the operation from
    // setSound().
    perform(SceneOperation{SceneOperation::SetSoundCase{{camA, true, 0.5}, SceneID("sermon")}});
    board().pick(SceneID("sermon"));
    board().setSound(row.source, row.on, row.level);
    ASSERT_EQ(sent.size(), 1U);
    const auto* edit = lastSceneEdit().as<SceneOperation::SetSoundCase>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->scene, SceneID("sermon"));
    EXPECT_EQ(edit->sound, row.sent);
    EXPECT_EQ(board().sound(row.source), row.sent);
    EXPECT_TRUE(scene("worship").sound.empty());
  }

  // The last row's show is still open, with sermon picked and camA at 0.8. The refused level must
  // leave that entry as it was.
  board().setSound(camA, true, -1);
  EXPECT_EQ(said, SceneCore::sentence(Refusal::invalidValue));
  EXPECT_EQ(board().sound(camA), (SourceSound{camA, std::nullopt, 0.8}));
}

TEST_F(SceneBoardTest, ANameIsKeptWithoutTheSpaceAroundIt) {
  // Sermon is picked while notices is renamed, which shows that rename() goes by the id it is
  // given and not by the pick.
  board().pick(SceneID("sermon"));
  struct Case {
    std::string typed;
    std::string kept;
  };
  for (const Case& row : {Case{"  Welcome \n", "Welcome"}, Case{" \t ", ""},
                          Case{"Coffee time", "Coffee time"}}) {
    SCOPED_TRACE(row.typed);
    board().rename(SceneID("notices"), row.typed);
    EXPECT_EQ(said, std::nullopt);
    EXPECT_EQ(scene("notices").name, row.kept);
  }
  EXPECT_EQ(scene("sermon").name, RunnerFixtures::typedShow().scenes[1].name);
  // An unknown id is refused aloud here, unlike in move(), which stays silent.
  board().rename(SceneID("gone"), "Welcome");
  EXPECT_EQ(said, SceneCore::sentence(Refusal::notFound));
}

TEST_F(SceneBoardTest, SilenceAndTransitionAreTheShownScenesOwn) {
  board().pick(SceneID("sermon"));
  board().setSilentOnPurpose(true);
  board().setTransition(SceneTransition::fade(1.5));
  EXPECT_EQ(said, std::nullopt);
  EXPECT_TRUE(scene("sermon").silentOnPurpose);
  EXPECT_EQ(scene("sermon").transition, SceneTransition::fade(1.5));
  EXPECT_FALSE(scene("worship").silentOnPurpose);
  EXPECT_EQ(scene("worship").transition, std::nullopt);

  // Setting the value already held is refused, not quietly accepted.
  board().setSilentOnPurpose(true);
  EXPECT_EQ(said, SceneCore::sentence(Refusal::nothingChanged));
  board().setTransition(SceneTransition::fade(0));
  EXPECT_EQ(said, SceneCore::sentence(Refusal::invalidValue));
  // None: the scene follows the switcher's transition again.
  board().setTransition(std::nullopt);
  EXPECT_EQ(said, std::nullopt);
  EXPECT_EQ(scene("sermon").transition, std::nullopt);
  // Five entries for three accepted edits: the two refused ones were sent as well, so `sent` alone
  // does not prove that an edit took hold.
  EXPECT_EQ(sentNames(), (std::vector<std::string>{
                            "scene.setSilentOnPurpose", "scene.setTransition",
                            "scene.setSilentOnPurpose", "scene.setTransition",
                            "scene.setTransition"}));
}

}  // namespace
