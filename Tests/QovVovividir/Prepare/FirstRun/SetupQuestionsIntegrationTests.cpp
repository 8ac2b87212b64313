/*
 * Drives the switching question by mouse and keyboard and checks what the studio saved, what the
 * view then shows and what became of the scenes. The tests share a pattern: open a church, ask a
 * question, press a card, pick an entry in the picture list, then read the answers back from the
 * rig. The flag given to ask matters, because the wizard rewrites scenes on an answer while the
 * page leaves them alone and offers a button instead. Entry numbers depend on the state too, since
 * a prompt stands first in the list until a picture is saved.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Prepare/FirstRun/ChoiceCard.h"
#include "SetupQuestionsFixture.h"
#include "Studio/Setup/SetupWords.h"

namespace {

using namespace SetupQuestionsFixtures;
using InputActionsFixtures::record;
using QovVovividir::ChoiceCard;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;

// Reads the picture list, cards and paired buttons by name through the(), which throws when a
// widget is missing, so a wrong name fails the test instead of reading through a null pointer.
class SetupQuestionsSwitchingTest : public SetupQuestionsTest {
 protected:
  QComboBox& picker() const { return the<QComboBox>("firstrun.picture"); }
  std::vector<std::string> entries() const {
    std::vector<std::string> texts;
    for (int index = 0; index < picker().count(); ++index) {
      texts.push_back(picker().itemText(index).toStdString());
    }
    return texts;
  }
  // Picks the entry as the operator would: the picker's list opened and the entry clicked.
  void choose(int index) {
    // The index counts the prompt while there is one: with it, 1 is the front camera and 2 the
    // side camera; without it they are 0 and 1. The list is scrolled first because an entry far
    // down, such as number 200, would otherwise lie outside the viewport and the click would miss
    // it. Events are then run before the entry's place is measured.
    QComboBox& box = picker();
    box.showPopup();
    QAbstractItemView* list = box.view();
    const QModelIndex entry = box.model()->index(index, 0);
    list->scrollTo(entry);
    QApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    settle();
  }
  bool selected(std::string_view id) const { return the<ChoiceCard>(id).selected(); }
  // The chosen button of a pair is drawn in the primary style, so the style is what tells a test
  // which answer stands.
  bool primary(std::string_view id) const {
    return the<QovButton>(id).buttonStyle().kind == QovButtonStyle::Kind::primary;
  }
};

TEST_F(SetupQuestionsSwitchingTest, BeforeAnyAnswerEachQuestionShowsItsTitleAndUnselectedCards) {
  openChurch();
  struct Case {
    int question;
    std::vector<const char*> cards;
    const char* grab;
  };
  // Question 7 is expected to bring the same two cards as question 2.
  for (const Case& c :
       {Case{
            1,
            {"firstrun.switching.switcher", "firstrun.switching.several", "firstrun.switching.one"},
            "switching-unanswered"},
        Case{2, {"firstrun.sender.us", "firstrun.sender.other"}, "sender-unanswered"},
        Case{7, {"firstrun.sender.us", "firstrun.sender.other"}, "sender-question-7"}}) {
    SCOPED_TRACE(c.question);
    ask(c.question, true);
    for (const char* card : c.cards) {
      ASSERT_TRUE(shown(card)) << card;
      EXPECT_FALSE(selected(card)) << card;
    }
    // Counting by class also catches a card that the list of names above does not know.
    EXPECT_EQ(count<ChoiceCard>(*view), static_cast<int>(c.cards.size()));
    for (const char* hidden :
         {"firstrun.picture", "firstrun.monitor", "firstrun.replace", "firstrun.hidewords",
          "firstrun.destination.add", "firstrun.sender.recording"}) {
      EXPECT_FALSE(shown(hidden)) << hidden;
    }
    grab(c.grab);
  }
  EXPECT_EQ(answers(), std::nullopt) << "showing answers nothing";
}

TEST_F(SetupQuestionsSwitchingTest, EachCardSavesItsAnswerAndShowsItsPictureRow) {
  openChurch();
  ask(1, true);
  struct Step {
    const char* card;
    Switching switching;
    std::optional<std::string> picture;
    std::vector<std::string> entries;  // empty: no picture row
    bool followUps;
  };
  // The steps run in this order on one view, so each starts from the answer before it. One camera
  // takes the first camera without being asked; going on to the switcher must drop that picture
  // again and bring back the prompt. The last step presses the card that is already selected,
  // which must change nothing.
  const std::vector<Step> steps = {
      {"firstrun.switching.several", Switching::severalCameras, std::nullopt, {}, false},
      {"firstrun.switching.one",
       Switching::oneCamera,
       "camA",
       {"Front camera", "Side camera"},
       false},
      {"firstrun.switching.switcher",
       Switching::switcher,
       std::nullopt,
       {"Choose the input your switcher comes in as", "Front camera", "Side camera"},
       false},
      {"firstrun.switching.switcher",
       Switching::switcher,
       std::nullopt,
       {"Choose the input your switcher comes in as", "Front camera", "Side camera"},
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.card);
    press(step.card);
    ASSERT_TRUE(answers());
    EXPECT_EQ(answers()->switching, step.switching);
    EXPECT_EQ(answers()->picture,
              step.picture ? std::optional(SourceID(*step.picture)) : std::nullopt);
    EXPECT_EQ(rig->said(), std::nullopt);
    for (const char* card :
         {"firstrun.switching.switcher", "firstrun.switching.several", "firstrun.switching.one"}) {
      EXPECT_EQ(selected(card), std::string_view(card) == step.card) << card;
    }
    // The row is hidden for several cameras, where there is no single picture to choose.
    EXPECT_EQ(shown("firstrun.picture"), !step.entries.empty());
    if (!step.entries.empty()) {
      EXPECT_EQ(entries(), step.entries);
      EXPECT_EQ(picker().width(), 340);
    }
    // The monitor stays hidden in every step, even for the switcher, because no step has a
    // switcher picture saved yet.
    EXPECT_EQ(shown("firstrun.monitor"), step.followUps);
  }
  grab("switching-switcher-unchosen");

  // The prompt is still entry 0 here, so 2 is the side camera. Once that is saved the prompt goes
  // and the side camera moves to entry 1.
  choose(2);
  EXPECT_EQ(answers()->picture, SourceID("camB"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"Front camera", "Side camera"}))
      << "the prompt entry goes once a picture is saved";
  EXPECT_EQ(picker().currentText(), "Side camera");
  EXPECT_TRUE(shown("firstrun.monitor"));
  EXPECT_EQ(the<QovVovividir::MonitorView>("firstrun.monitor").size(), QSize(384, 216));
  grab("switching-switcher-followups");
}

TEST_F(SetupQuestionsSwitchingTest, OneCameraWithoutACameraSavesNoPictureAndSaysSo) {
  // The one input is a sound input, so there is no camera to take and the list holds nothing but
  // its prompt.
  openChurch(std::nullopt, {record("mic", "Sound desk", Kind::sound, "desk", "desk", 2)});
  ask(1, true);
  press("firstrun.switching.one");
  ASSERT_TRUE(answers());
  EXPECT_EQ(answers()->picture, std::nullopt);
  EXPECT_EQ(entries(), std::vector<std::string>{"Choose your camera"});
  EXPECT_TRUE(shown("firstrun.picture.missing"));
  EXPECT_EQ(the<QLabel>("firstrun.picture.missing").text(),
            "Plug it in, then add it from Live's Add layer.");
  grab("switching-one-no-camera");
}

TEST_F(SetupQuestionsSwitchingTest, ChoosingTheSwitcherGivesItTheRoleBeforeTheAnswersAreSaved) {
  openChurch();
  ask(1, false);
  press("firstrun.switching.switcher");
  std::vector<std::optional<std::string>> switcherWhenSaved;
  // Runs when the answers change and notes who holds the switcher role at that moment. Were the
  // role given after the save, the first note would be empty instead of the side camera.
  auto watching = rig->setup().observeAnswers([&](const std::optional<Answers>&) {
    const auto switcher = rig->setup().switcher();
    switcherWhenSaved.push_back(switcher ? std::optional(switcher->id) : std::nullopt);
  });
  choose(2);
  EXPECT_EQ(switcherWhenSaved, (std::vector<std::optional<std::string>>{"camB"}));
  EXPECT_EQ(answers()->picture, SourceID("camB"));
  // No device of the catalogue is the switcher's: it sends no sound of its own.
  EXPECT_EQ(line("firstrun.soundnote"),
            "This switcher sends no sound over USB. Add your sound desk.");
  EXPECT_EQ(the<QovVovividir::WrappedText>("firstrun.soundnote").colour(),
            QovVovividir::Theme::amber());
  grab("switching-sound-note");

  // The one camera is only saved: the switcher goes back to being a camera.
  switcherWhenSaved.clear();
  // One camera shows no prompt when there are cameras, so entry 1 is now the side camera, the same
  // input that was the switcher.
  press("firstrun.switching.one");
  choose(1);
  EXPECT_EQ(answers()->switching, Switching::oneCamera);
  EXPECT_EQ(answers()->picture, SourceID("camB"));
  EXPECT_EQ(rig->setup().switcher(), std::nullopt);
  // The press and the pick may each report a change, so the last report is the one that counts.
  EXPECT_EQ(switcherWhenSaved.back(), std::nullopt);
}

TEST_F(SetupQuestionsSwitchingTest, TheMultiviewAnswerIsTheViewsOwnAndSavesNothing) {
  openChurch();
  ask(1, true);
  press("firstrun.switching.switcher");
  choose(1);
  // Answers, scenes and the stored record are all taken before the buttons are pressed, so that a
  // change in memory and one written to the store would both be noticed.
  const std::optional<Answers> before = answers();
  const SceneCore::SceneSetup scenes = show();
  const auto stored = Answers::load(*store()).value;

  EXPECT_FALSE(primary("firstrun.multiview.yes"));
  EXPECT_FALSE(primary("firstrun.multiview.no"));
  press("firstrun.multiview.no");
  // Without a length, fromUtf8 reads up to a terminating zero, so the wording constant has to end
  // in one.
  EXPECT_EQ(line("firstrun.multiview.hint"),
            QString::fromUtf8(Studio::SetupWords::multiviewHint.data()));
  EXPECT_TRUE(primary("firstrun.multiview.no"));
  grab("switching-multiview-hint");
  press("firstrun.multiview.yes");
  EXPECT_EQ(line("firstrun.multiview.hint"), "");
  EXPECT_TRUE(primary("firstrun.multiview.yes"));
  EXPECT_FALSE(primary("firstrun.multiview.no"));

  EXPECT_EQ(answers(), before);
  EXPECT_EQ(show(), scenes);
  EXPECT_EQ(Answers::load(*store()).value, stored);
  EXPECT_EQ(rig->said(), std::nullopt);

  // Asking again replaces the view while the rig stays, which shows that the choice lived in the
  // view alone.
  ask(1, true);
  EXPECT_FALSE(primary("firstrun.multiview.yes")) << "a new view starts unanswered";
}

// What wordsShow() holds, three graphics in its first scene and two in its second. The two have to
// be changed together, or the check at the start of answerWords fails.
const std::map<GraphicKind, int> everyGraphic = {{GraphicKind::lowerThird, 1},
                                                 {GraphicKind::seriesBar, 1},
                                                 {GraphicKind::countdown, 1},
                                                 {GraphicKind::sermonSlides, 1},
                                                 {GraphicKind::message, 1}};
// What is left once the switcher shows the words itself: the lower third, the series bar and the
// sermon slides are the doubles.
const std::map<GraphicKind, int> countdownAndMessage = {{GraphicKind::countdown, 1},
                                                        {GraphicKind::message, 1}};

// Holds the steps that the wizard and the page have in common, so that the tests below differ in
// nothing but what happens to the graphics afterwards.
class SetupQuestionsWordsTest : public SetupQuestionsSwitchingTest {
 protected:
  // The switcher chosen over a show of every graphic, then "Yes, it shows words".
  void answerWords(bool firstRun) {
    openChurch(wordsShow());
    ASSERT_EQ(graphics(), everyGraphic);
    ask(1, firstRun);
    press("firstrun.switching.switcher");
    choose(1);
    // Before any press "No" already stands as the answer, unlike the multiview pair, where neither
    // button does.
    EXPECT_FALSE(primary("firstrun.words.yes"));
    EXPECT_TRUE(primary("firstrun.words.no"));
    EXPECT_EQ(line("firstrun.words.line"), QString::fromUtf8(Studio::SetupWords::wordsHelp.data()));
    EXPECT_FALSE(shown("firstrun.hidewords"));

    press("firstrun.words.yes");
    ASSERT_TRUE(answers());
    EXPECT_TRUE(answers()->showsWords);
    EXPECT_TRUE(primary("firstrun.words.yes"));
    EXPECT_EQ(line("firstrun.words.line"),
              "Your scenes keep only the countdown, the message and the Holding slide, so "
              "nothing appears twice.");
  }
};

// In the wizard the layers themselves go: graphics() also counts hidden ones, so the smaller count
// means removed, not hidden.
TEST_F(SetupQuestionsWordsTest, InTheWizardTheSwitchersWordsRemoveOurDoubles) {
  answerWords(true);
  EXPECT_EQ(graphics(), countdownAndMessage);
  EXPECT_FALSE(shown("firstrun.hidewords")) << "never offered in the wizard";
  grab("switching-words-wizard");
}

TEST_F(SetupQuestionsWordsTest, OnThePageTheSwitchersWordsRemoveNothingAndOfferHiding) {
  answerWords(false);
  EXPECT_EQ(graphics(), everyGraphic);
  ASSERT_TRUE(shown("firstrun.hidewords"));
  grab("switching-words-page");
  press("firstrun.hidewords");
  // The first count takes in hidden layers and stays at five; the second takes visible ones and
  // falls to two. Together they show that the layers can still be brought back.
  EXPECT_EQ(graphics(), everyGraphic) << "hidden, not removed";
  EXPECT_EQ(graphics(true), countdownAndMessage);
  EXPECT_FALSE(shown("firstrun.hidewords"));
}

TEST_F(SetupQuestionsSwitchingTest, TheReplaceOfferPutsTheSwitcherInEveryScene) {
  openChurch(wordsShow());
  ask(1, false);
  press("firstrun.switching.switcher");
  // Makes the side camera the switcher. The front camera is then the other picture in the scenes,
  // and the one the offer names.
  choose(2);
  ASSERT_TRUE(shown("firstrun.replace"));
  EXPECT_EQ(the("firstrun.replace").text(),
            "Use your switcher in place of Front camera in every scene");
  EXPECT_TRUE(show().scenes[0].inputs().contains(SourceID("camA")))
      << "on the page an answer leaves the scenes alone";
  grab("switching-replace-offer");
  press("firstrun.replace");
  // The second scene held the side camera from the start, so the loop covers both a scene that had
  // to change and one that did not.
  for (const SceneCore::Scene& scene : show().scenes) {
    EXPECT_FALSE(scene.inputs().contains(SourceID("camA"))) << scene.id.rawValue;
  }
  EXPECT_FALSE(shown("firstrun.replace"));
}

TEST_F(SetupQuestionsSwitchingTest, TheMixQuestionGoesOnceAMixIsChosen) {
  openChurch();
  ask(1, true);
  press("firstrun.switching.switcher");
  choose(2);
  // The switcher's own sound found beside the sound desk, which is on.
  rig->setup().addPairedSound(
      record("card-mic", "Switcher sound", Kind::sound, "card-sound", "card-sound", 2),
      SourceID("camB"));
  // The sound was added on the rig and not through press(), so the view has to be given its turns
  // here before it is read.
  settle();
  ASSERT_TRUE(shown("firstrun.mix"));
  EXPECT_EQ(the("firstrun.mix.mic").text(), "Sound desk");
  // Compared by its beginning, since the button's text may go on after the name.
  EXPECT_TRUE(the("firstrun.mix.card-mic").text().startsWith("Switcher sound"));
  EXPECT_LE(view->sizeHint().width(), 1400) << "a long name is cut, not widening the view";
  EXPECT_FALSE(primary("firstrun.mix.mic"));
  grab("switching-mix-question");
  press("firstrun.mix.card-mic");
  EXPECT_EQ(rig->setup().mixChoices(), std::nullopt);
  EXPECT_FALSE(shown("firstrun.mix"));
}

TEST_F(SetupQuestionsSwitchingTest, TabReachesACardAndSpacePicksIt) {
  openChurch();
  ask(1, true);
  view->activateWindow();
  // Keyboard focus belongs to the active window. Until the view is active, focusWidget() may be
  // null and the keys below would have no receiver.
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  the("firstrun.switching.switcher").setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), find<QWidget>("firstrun.switching.several"));
  grab("switching-card-focused");
  // Tab must only move the focus; it is Space that saves the answer.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  ASSERT_TRUE(answers());
  EXPECT_EQ(answers()->switching, Switching::severalCameras);
  EXPECT_TRUE(selected("firstrun.switching.several"));
}

TEST_F(SetupQuestionsSwitchingTest, LongNamesAndManyPicturesNeverWidenThePicker) {
  Studio::SavedInputs::List inputs;
  const std::string longName(10 * 1024, 'N');
  for (int n = 0; n < 200; ++n) {
    // The number leads the name, so the names differ from their first characters on and not after
    // ten thousand equal letters.
    const std::string id = "cam" + std::to_string(n);
    inputs.push_back(record(id, std::to_string(n) + longName, Kind::camera, "video" + id, id));
  }
  openChurch(std::nullopt, inputs);
  ask(1, false);
  press("firstrun.switching.switcher");
  // 200 cameras and the prompt. Entry 200 is therefore cam199, and the count falls to 200 once the
  // prompt goes.
  EXPECT_EQ(picker().count(), 201);
  EXPECT_EQ(picker().width(), 340);
  EXPECT_LE(view->sizeHint().width(), 1400);
  choose(200);
  EXPECT_EQ(answers()->picture, SourceID("cam199"));
  EXPECT_EQ(picker().count(), 200);
  EXPECT_EQ(picker().width(), 340);
  ASSERT_TRUE(shown("firstrun.replace")) << "every other camera named, on the page";
  // The button names 199 other cameras with very long names, so its right edge is checked against
  // the view as well.
  EXPECT_LE(the("firstrun.replace").geometry().right(), view->width());
  grab("switching-long-names");
}

}  // namespace
