#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/Url.h"
#include "QovVovividir/Library/Cards/LibraryUseButtons.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Support/RigFixture.h"

namespace {

using namespace RigFixtures;
using QovVovividir::LibraryState;
using QovVovividir::LibraryUseButtons;

// The church's show: "Welcome" by its name, then a scene left unnamed whose type is "Intro".
SceneCore::SceneSetup twoScenes() {
  SceneCore::Scene welcome = ShowBuilders::scene("welcome");
  welcome.name = "Welcome";
  SceneCore::Scene intro = ShowBuilders::scene("intro");
  intro.name = "";
  intro.type = "Intro";
  SceneCore::SceneSetup setup;
  setup.scenes = std::vector<SceneCore::Scene>{welcome, intro};
  return setup;
}

// The use buttons of a downloaded still over the church's real studio.
class LibraryUseButtonsTest : public RigTest {
 protected:
  void SetUp() override {
    saveShow(twoScenes());
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
    QImage still(64, 36, QImage::Format_RGB32);
    still.fill(Qt::darkCyan);
    ASSERT_TRUE(still.save(QString::fromStdString((folder / "Hills.png").string())));
    stage = std::make_unique<ViewTests::CanvasStage>();
    buttons =
        new LibraryUseButtons(main, *rig, state, Platform::Url::fromFilePath(folder / "Hills.png"),
                              "Hills", "background.hills", stage.get());
    stage->resize(320, 60);
    stage->present();
    settle();
  }

  // The buttons end their watch of the studio before it goes.
  void TearDown() override {
    stage.reset();
    RigTest::TearDown();
  }

  void settle() {
    main.runUntilIdle();
    QApplication::processEvents();
  }

  QToolButton* menuButton() const {
    return stage->findChild<QToolButton*>(QStringLiteral("background.hills.use"));
  }
  QAbstractButton* nextButton() const {
    return stage->findChild<QAbstractButton*>(QStringLiteral("background.hills.next"));
  }
  std::vector<std::string> menuTitles() const {
    std::vector<std::string> titles;
    QToolButton* button = menuButton();
    if (button == nullptr || button->menu() == nullptr) return titles;
    for (const QAction* item : button->menu()->actions()) {
      titles.push_back(item->text().toStdString());
    }
    return titles;
  }
  void choose(std::size_t at) {
    QToolButton* button = menuButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    ASSERT_LT(at, static_cast<std::size_t>(button->menu()->actions().size()));
    button->menu()->actions().at(static_cast<qsizetype>(at))->trigger();
  }

  const SceneCore::Scene& sceneOf(const std::string& id) const {
    const auto& scenes = rig->state().scenes.setup.scenes;
    return *std::find_if(scenes.begin(), scenes.end(),
                         [&](const SceneCore::Scene& scene) { return scene.id == SceneID(id); });
  }
  // Whether the scene shows a layer of the input saved under that name.
  bool showsInput(const std::string& scene, const std::string& name) const {
    const auto& saved = rig->inputs().all();
    const auto input = std::find_if(saved.begin(), saved.end(),
                                    [&](const SavedInput& each) { return each.name == name; });
    if (input == saved.end()) return false;
    for (const auto& layer : sceneOf(scene).layers) {
      const auto sources = layer.sources();
      if (std::find(sources.begin(), sources.end(), SourceID(input->id)) != sources.end()) {
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<LibraryState> state = std::make_shared<LibraryState>();
  std::unique_ptr<ViewTests::CanvasStage> stage;
  LibraryUseButtons* buttons = nullptr;
};

// The menu offers the show's scenes in order, the unnamed one by its type; choosing it puts the
// still into that scene and says so in the page's use message.
TEST_F(LibraryUseButtonsTest, UseInSceneAddsTheStillToTheChosenScene) {
  ASSERT_NE(menuButton(), nullptr);
  EXPECT_EQ(menuButton()->text(), "Use in scene");
  EXPECT_EQ(menuTitles(), (std::vector<std::string>{"Welcome", "Intro"}));
  ViewTests::saveGrab(*stage, "Library", "use-buttons");

  choose(1);
  ASSERT_TRUE(eventually([&] { return state->used.get().has_value(); }));
  EXPECT_EQ(state->used.get(), "Hills is in Intro. It goes on air at a Take.");
  EXPECT_TRUE(showsInput("intro", "Hills"));
  EXPECT_FALSE(showsInput("welcome", "Hills"));
}

// The menu follows the show: a scene added later is offered at its place.
TEST_F(LibraryUseButtonsTest, TheMenuFollowsTheShowsScenes) {
  ASSERT_EQ(send(ProgramFixtures::sceneEdit({SceneCore::SceneOperation::AddSceneCase{
                SceneID("closing"), "service", "Tea & coffee", StreamBase::LayerID("closing-hold"),
                std::nullopt}})),
            std::nullopt);
  settle();
  const std::vector<std::string> titles = menuTitles();
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0], "Welcome");
  EXPECT_EQ(titles[1], "Intro");
  // An "&" in a name is a character of the title, not a shortcut mark.
  EXPECT_EQ(titles[2], "Tea && coffee");
}

// "Show next" puts the still on the scene in Next; with none there it says what to do first
// and nothing is added.
TEST_F(LibraryUseButtonsTest, ShowNextUsesTheSceneInNextOrSaysToPutOneThere) {
  ASSERT_NE(nextButton(), nullptr);
  rig->switcher().putInNext(std::nullopt);
  settle();
  QTest::mouseClick(nextButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return state->used.get().has_value(); }));
  EXPECT_EQ(state->used.get(), "Put a scene in Next first.");
  EXPECT_TRUE(std::none_of(rig->inputs().all().begin(), rig->inputs().all().end(),
                           [](const SavedInput& each) { return each.name == "Hills"; }));

  rig->switcher().putInNext(SceneID("welcome"));
  settle();
  QTest::mouseClick(nextButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return state->used.get() != "Put a scene in Next first."; }));
  EXPECT_EQ(state->used.get(), "Hills is on Next. Take it when ready.");
  EXPECT_TRUE(showsInput("welcome", "Hills"));
}

// An answer that comes after the page has gone still reaches the page state it was given.
TEST_F(LibraryUseButtonsTest, AnAnswerAfterTheButtonsHaveGoneReachesThePageState) {
  choose(0);
  stage.reset();
  ASSERT_TRUE(eventually([&] { return state->used.get().has_value(); }));
  EXPECT_EQ(state->used.get(), "Hills is in Welcome. It goes on air at a Take.");
}

}  // namespace
