// The Prepare screen over a church's real studio: the welcome in place of the page until it is
// finished or a page is chosen, decided afresh at every showing; the pages, made anew each time
// and brought by their makers or stood in for by their titles; the Library's notice without
// the church's models; the Sound page's add-source sheets; the How you stream page.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddSourceDialog.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Prepare/FirstRun/FirstRunView.h"
#include "QovVovividir/Prepare/Page/PrepareFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Setup/SetupActions.h"

namespace {

using namespace PrepareFixtures;
using Screen = LiveModel::Screen;

// A page of another part of the program, standing in for it here: a button that calls the
// action the screen hands its page, named "<page>.act".
QWidget* pageStandIn(const char* page, std::function<void()> act = {}) {
  // Made without a parent: whoever asked for the page puts it into the screen and so comes to own
  // it.
  auto* made = new QWidget;
  made->setObjectName(QStringLiteral("standin.%1").arg(page));
  auto* column = new QVBoxLayout(made);
  auto* button = new QovVovividir::QovButton("Act", {}, made);
  button->setObjectName(QStringLiteral("%1.act").arg(page));
  // The button is also the connection's context, so the copy of the action held by the lambda goes
  // when the button does.
  QObject::connect(button, &QAbstractButton::clicked, button, [act] {
    if (act) act();
  });
  column->addWidget(button);
  return made;
}

TEST_F(PrepareTest, ANewChurchOpensOnTheWelcomeWithNoPageHighlighted) {
  openChurch();
  // The ground the rest stands on: with no answers saved, the studio itself asks for the welcome.
  ASSERT_TRUE(rig->setup().needsFirstRun());
  makeView();
  // Three states are told apart: true while the welcome is up, false once the pages show, and no
  // value while the screen is away. Comparing with true therefore also checks that the choice has
  // been made.
  EXPECT_EQ(view->firstRun(), true);
  EXPECT_EQ(shown(), "firstrun");
  EXPECT_TRUE(highlighted().empty());
  // The sidebar's entries, in order, each named by the screen's prefix and the page.
  std::vector<QString> entries;
  // An entry that is not found is left out of the list, so a missing or misnamed button shows up
  // as a difference below.
  for (PreparePage page : QovVovividir::preparePages) {
    const QString id = QString::fromStdString("prepare." + std::string(QovVovividir::name(page)));
    if (named(id) != nullptr) entries.push_back(id);
  }
  EXPECT_EQ(entries, (std::vector<QString>{"prepare.thisSunday", "prepare.setup", "prepare.scenes",
                                           "prepare.holdingSlide", "prepare.sound",
                                           "prepare.sources", "prepare.library"}));
  EXPECT_EQ(named("prepare"), view);
  ViewTests::saveGrab(*screens, "Prepare", "welcome");
}

TEST_F(PrepareTest, ChoosingAPageEndsTheWelcomeAndShowsThePageHighlighted) {
  openChurch();
  makeView();
  // The fixture's click also carries out deferred deletions, which is why the welcome can be
  // expected to be gone, and not merely hidden, a few lines on.
  click("prepare.sound");
  EXPECT_EQ(view->firstRun(), false);
  EXPECT_EQ(model.preparePage.get(), PreparePage::sound);
  EXPECT_EQ(shown(), "prepare.page.sound") << "the Sound page's stand-in";
  EXPECT_EQ(highlighted(), (std::vector<std::string>{"prepare.sound"}));
  EXPECT_EQ(named("firstrun"), nullptr) << "the welcome is gone";
  ViewTests::saveGrab(*screens, "Prepare", "stand-in sound");

  // The page already shown, chosen again, stays as it is.
  QWidget* page = view->content();
  click("prepare.sound");
  // The same pointer means the page was not rebuilt, so a second press on its entry cannot throw
  // away what someone was doing there.
  EXPECT_EQ(view->content(), page);
}

TEST_F(PrepareTest, SkippingWithoutAnswersBringsTheWelcomeBackAtTheNextShowing) {
  openChurch();
  makeView();
  click("firstrun.skip");
  EXPECT_EQ(shown(), "prepare.page.thisSunday");
  EXPECT_EQ(highlighted(), (std::vector<std::string>{"prepare.thisSunday"}));
  // This is why the welcome returns: skipping ends it for this showing only, and the next showing
  // asks the studio again.
  EXPECT_EQ(rig->setup().answers(), std::nullopt) << "skipping saves nothing";

  leavePrepare();
  // Leaving clears both the decision and the page. If the decision were kept, the next showing
  // would go to This Sunday without asking whether answers exist.
  EXPECT_EQ(view->firstRun(), std::nullopt) << "forgotten while the screen is away";
  EXPECT_EQ(view->content(), nullptr);
  showPrepare();
  EXPECT_EQ(shown(), "firstrun");

  // An answer saved while the welcome shows keeps it up; the next showing goes to the pages.
  answer(SetupAnswers{});
  // Saving answers while the welcome is up must not pull it away from under the user; the decision
  // is taken at a showing and not at each change of the answers.
  settleAll();
  EXPECT_EQ(shown(), "firstrun");
  leavePrepare();
  showPrepare();
  EXPECT_EQ(view->firstRun(), false);
  EXPECT_EQ(shown(), "prepare.page.thisSunday");
}

TEST_F(PrepareTest, AnswersOfANewerBuildShowThePagesWithoutAWelcome) {
  // Both saves come before the church is opened, so that the studio finds them when it starts.
  // What is stored last has a field "later" that is none of this test's own answers, and it still
  // has to count as answered.
  ASSERT_TRUE(SetupAnswers::save(SetupAnswers{}, *store()));
  ASSERT_TRUE(store({SetupStore::SetupKind("setup-answers", 2, {1})})
                  ->save("setup-answers", R"({"later":true})"));
  openChurch();
  ASSERT_FALSE(rig->setup().needsFirstRun());
  makeView();
  EXPECT_EQ(view->firstRun(), false);
  EXPECT_EQ(shown(), "prepare.page.thisSunday");
}

TEST_F(PrepareTest, APageSetFromOutsideShowsAtOnceWithItsHighlight) {
  openChurch(true);
  makeView();
  EXPECT_EQ(shown(), "prepare.page.thisSunday");
  // Set on the model with no press in the sidebar: the page and the highlight both have to follow
  // the model, whoever changes it.
  model.preparePage.set(PreparePage::scenes);
  settleAll();
  EXPECT_EQ(shown(), "prepare.page.scenes");
  EXPECT_EQ(highlighted(), (std::vector<std::string>{"prepare.scenes"}));
}

TEST_F(PrepareTest, APageSetWhileTheWelcomeIsUpShowsOnceItEnds) {
  openChurch();
  makeView();
  // The model takes the new page at once, but the welcome keeps its place and nothing is lit. Once
  // skipped, the screen goes to the page the model names, the Library, and not back to This
  // Sunday.
  model.preparePage.set(PreparePage::library);
  settleAll();
  EXPECT_EQ(shown(), "firstrun");
  EXPECT_TRUE(highlighted().empty());
  click("firstrun.skip");
  EXPECT_EQ(highlighted(), (std::vector<std::string>{"prepare.library"}));
  // Without the church's models the Library only says so, centred.
  auto* notice = qobject_cast<QLabel*>(view->content());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), "The Library opens once you are signed in to Brevane.");
  EXPECT_EQ(notice->alignment(), Qt::AlignCenter);
  EXPECT_EQ(notice->textFormat(), Qt::PlainText);
  ViewTests::saveGrab(*screens, "Prepare", "library not open");
}

TEST_F(PrepareTest, EveryShowingMakesThePageAnewAndEveryPageHasAStandIn) {
  openChurch(true);
  makeView();
  for (PreparePage page : QovVovividir::preparePages) {
    if (page == PreparePage::setup || page == PreparePage::library) continue;
    const std::string raw(QovVovividir::name(page));
    SCOPED_TRACE(raw);
    click(QString::fromStdString("prepare." + raw));
    ASSERT_EQ(shown().toStdString(), "prepare.page." + raw);
    auto* title = view->content()->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), QovVovividir::title(page));
    ViewTests::saveGrab(*screens, "Prepare", "stand-in " + raw);
  }
  // A QPointer turns null when its widget is deleted. Comparing plain addresses would prove less,
  // as a new page may be given the address of the old one.
  const QPointer<QWidget> before = view->content();
  leavePrepare();
  showPrepare();
  EXPECT_TRUE(before.isNull()) << "the page of the last showing is gone";
  EXPECT_EQ(shown(), "prepare.page.sources");
}

TEST_F(PrepareTest, ThePagesComeFromTheirMakersWithTheStudioAndTheirActions) {
  openChurch(true);
  std::vector<std::string> made;
  PrepareChildren children;
  children.thisSunday = [&](Studio::Rig& studio, const std::string& name,
                            QovVovividir::WorkspaceModels* workspace,
                            PrepareChildren::OpenLive openLive) {
    EXPECT_EQ(&studio, rig.get());
    EXPECT_EQ(workspace, nullptr);
    made.push_back("thisSunday for " + name);
    return pageStandIn("thisSunday", openLive);
  };
  // The parameters left unnamed are not looked at; what counts here is that the library is an
  // empty optional and not a library with nothing in it.
  children.holdingSlide = [&](Studio::Rig&, const PrepareChildren::Library& library) {
    EXPECT_EQ(library, std::nullopt) << "no content library without the church's models";
    made.push_back("holdingSlide");
    return pageStandIn("holdingSlide");
  };
  makeView(std::move(children));
  EXPECT_EQ(shown(), "standin.thisSunday");
  click("prepare.holdingSlide");
  click("prepare.thisSunday");
  // This Sunday is there twice: coming back to a page calls its maker again, and no earlier widget
  // is kept for reuse.
  EXPECT_EQ(made, (std::vector<std::string>{"thisSunday for St Anne's", "holdingSlide",
                                            "thisSunday for St Anne's"}));

  // Its open-live action goes to the Live screen, and leaves it be when it is there already.
  model.screen.set(Screen::prepare);
  int told = 0;
  // Observing starts after the screen was set to Prepare, so the count holds only what the action
  // itself changes.
  const auto watching = model.screen.observe([&](Screen) { ++told; });
  click("thisSunday.act");
  EXPECT_EQ(model.screen.get(), Screen::live);
  EXPECT_EQ(told, 1);
  // The fixture's stack does not follow the model's screen, so the button is still there to be
  // pressed. With the model on Live already, the action must cause no second notice.
  QTest::mouseClick(button("thisSunday.act"), Qt::LeftButton);
  EXPECT_EQ(told, 1);
}

TEST_F(PrepareTest, EachAddSourceOpeningIsANewWindowModalSheetWithNoSceneLayerOrPreset) {
  openChurch(true);
  // What one opening was handed: the scene itself, and for the other three only whether there was
  // a value.
  struct Opening {
    std::optional<StreamBase::SceneID> scene;
    bool content, layer, preset;
  };
  std::vector<Opening> openings;
  const QovVovividir::LiveContext live;
  PrepareChildren children;
  children.sound = [](Studio::Rig&, PrepareChildren::AddSource addSource) {
    return pageStandIn("sound", std::move(addSource));
  };
  // Notes the arguments and then hands them on to the real wizard, so the sheet under test is the
  // true one. The closing action has to be passed on, or Cancel could not dismiss the sheet.
  children.addSource = [&](Studio::Rig& studio, const std::optional<StreamBase::SceneID>& scene,
                           const std::optional<QovVovividir::BrevaneContent>& content,
                           const std::optional<QovVovividir::AddLayerSheet::Target>& layer,
                           const std::optional<QovVovividir::AddLayerSheet::Preset>& preset,
                           QovVovividir::AddLayerSheet::Close closing) {
    openings.push_back({scene, content.has_value(), layer.has_value(), preset.has_value()});
    return QovVovividir::SourcesAddSheet::wizard({main, live, {}, {}})(
        studio, scene, content, layer, preset, std::move(closing));
  };
  makeView(std::move(children));
  click("prepare.sound");
  click("sound.act");
  // The QPointer is kept to see the sheet go; the plain pointer beside it serves the checks while
  // the sheet is up.
  const QPointer<QDialog> first = view->addingSource();
  QDialog* const firstSheet = first.data();
  ASSERT_NE(firstSheet, nullptr);
  EXPECT_TRUE(firstSheet->isVisible());
  EXPECT_EQ(firstSheet->windowModality(), Qt::WindowModal);
  EXPECT_EQ(firstSheet->size(),
            QSize(QovVovividir::AddSourceDialog::width, QovVovividir::AddSourceDialog::height));
  ViewTests::saveGrab(*firstSheet, "Prepare", "add-source sheet");
  // The name is looked up below the stack of screens, so this also needs the sheet to be a
  // descendant of the screen. The click's settling then carries out the deletion that the next
  // line checks.
  click("addsource.cancel");
  EXPECT_TRUE(first.isNull()) << "the wizard's close dismissed and dropped the sheet";

  click("sound.act");
  const QPointer<QDialog> second = view->addingSource();
  QDialog* const secondSheet = second.data();
  ASSERT_NE(secondSheet, nullptr);
  EXPECT_TRUE(secondSheet->isVisible());
  // Asserted before the loop, which would pass without checking anything if no opening had been
  // noted.
  ASSERT_EQ(openings.size(), 2u) << "a wizard made for each opening";
  for (const Opening& each : openings) {
    EXPECT_EQ(each.scene, std::nullopt);
    EXPECT_FALSE(each.content);
    EXPECT_FALSE(each.layer);
    EXPECT_FALSE(each.preset);
  }
  // Escape closes it as Cancel does.
  QTest::keyClick(second, Qt::Key_Escape);
  settleAll();
  EXPECT_TRUE(second.isNull());
}

TEST_F(PrepareTest, HowYouStreamNamesThePictureSizeOfTheCanvas) {
  const struct {
    StreamBase::CanvasSize canvas;
    const char* line;
  } cases[] = {
      {StreamBase::CanvasSize::hd, "Picture size: 1080p. Change it in Settings › Video."},
      {StreamBase::CanvasSize(1280, 720), "Picture size: 720p. Change it in Settings › Video."},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.line);
    // Each canvas needs a studio of its own, so every round opens one, and takes it down again at
    // its end.
    open(RigFixtures::churchInputs(), false, each.canvas);
    answer(SetupAnswers{});
    makeView();
    click("prepare.setup");
    EXPECT_EQ(shown(), "setup");
    auto* size = view->findChild<QLabel*>("setup.pictureSize");
    ASSERT_NE(size, nullptr);
    // The line holds a character beyond ASCII, so its bytes are read as UTF-8 for the comparison.
    EXPECT_EQ(size->text(), QString::fromUtf8(each.line));
    EXPECT_EQ(size->textFormat(), Qt::PlainText);
    ViewTests::saveGrab(*screens, "Prepare", std::string("how you stream ") + rig->canvasName());
    // The screen goes first because the view was given a reference to the studio. Deferred
    // deletions are carried out next, and only then is the studio shut down and dropped. From here
    // until the next makeView, the fixture's view points at a deleted widget.
    screens.reset();
    settleAll();
    rig->shutdown();
    rig.reset();
  }
}

}  // namespace
