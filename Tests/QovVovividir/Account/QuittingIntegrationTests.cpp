#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Account/AppDelegate.h"
#include "QovVovividir/Account/QuitFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::AlertAnswer;
using ViewTests::whenModal;

class QuittingTest : public ViewTests::QuitTest {
 protected:
  // The quit question of each state: what is asked (none: quit at once) and whether the
  // "Don't ask again" box comes with it. `studio` rows need an open studio.
  struct Row {
    const char* what;
    const char* grab;
    bool studio;
    std::function<void(QuittingTest&)> arrange;
    std::function<void(QuittingTest&)> undo;
    std::optional<std::string> question;
    bool box;
  };
  static std::vector<Row> rows() {
    return {
        {"streaming", "quit-live", true, [](QuittingTest& t) { t.streaming(); },
         [](QuittingTest& t) { t.endService(); }, "You are live. Quit anyway?", false},
        // A stored "Don't ask again" never silences a recording.
        {"recording, told not to ask", "quit-recording", true,
         [](QuittingTest& t) {
           t.dontAsk(true);
           t.recording();
         },
         [](QuittingTest& t) {
           t.endService();
           t.dontAsk(false);
         },
         "You are recording. Quit anyway?", false},
        {"sending, told not to ask", "quit-sending", false,
         [](QuittingTest& t) {
           t.dontAsk(true);
           t.sending();
         },
         [](QuittingTest& t) {
           t.sender->stop();
           t.dontAsk(false);
         },
         "Your sermon is still being sent. Quit anyway?", false},
        {"nothing running", "quit-plain", false, [](QuittingTest&) {}, [](QuittingTest&) {},
         "Quit Tessary?", true},
    };
  }

  // Asks with each row arranged, the person cancelling, and checks the alert; nothing is shut
  // down by a cancelled quit.
  void askEachRow(bool withStudio) {
    studioOpen = withStudio;
    for (const Row& row : rows()) {
      if (row.studio && !withStudio) continue;
      SCOPED_TRACE(std::string(row.what) + (withStudio ? ", studio open" : ", no studio"));
      row.arrange(*this);
      const auto stored = defaults.value("quit.dontAsk");
      alerts.asked.clear();
      alerts.answers = {AlertAnswer{"Cancel", true}};
      EXPECT_FALSE(delegate()->shouldTerminate());
      ASSERT_EQ(alerts.asked.size(), 1u);
      EXPECT_EQ(alerts.asked[0].message, row.question);
      EXPECT_EQ(alerts.asked[0].buttons, (std::vector<std::string>{"Quit", "Cancel"}));
      EXPECT_EQ(alerts.asked[0].checkBox.has_value(), row.box);
      if (row.box) {
        EXPECT_EQ(alerts.asked[0].checkBox, "Don't ask again");
      }
      EXPECT_FALSE(shutDown());
      EXPECT_EQ(defaults.value("quit.dontAsk"), stored) << "a cancelled quit stores nothing";
      row.undo(*this);
    }
  }
};

TEST_F(QuittingTest, EachStateAsksItsQuestionWithAStudioOpen) {
  launched();
  askEachRow(true);
}

TEST_F(QuittingTest, WithoutAStudioOnlyTheSenderAndTheChoiceCount) {
  launched();
  askEachRow(false);
}

// Told not to ask and nothing running: no alert, the studio shut down, the answer yes; with or
// without a studio, and a wrongly typed value reads as not told.
TEST_F(QuittingTest, DontAskQuitsAtOnceOnlyWhenNothingRuns) {
  launched();
  ASSERT_TRUE(defaults.set("quit.dontAsk", std::string("true")));
  studioOpen = false;
  EXPECT_FALSE(delegate()->shouldTerminate());
  ASSERT_EQ(alerts.asked.size(), 1u) << "a string is not a yes";
  EXPECT_EQ(alerts.asked[0].message, "Quit Tessary?");

  dontAsk(true);
  EXPECT_TRUE(delegate()->shouldTerminate()) << "no studio";
  EXPECT_FALSE(shutDown()) << "the studio it was not given stays up";

  studioOpen = true;
  const auto quitting = delegate();
  EXPECT_TRUE(quitting->shouldTerminate());
  EXPECT_EQ(alerts.asked.size(), 1u) << "no alert";
  EXPECT_TRUE(shutDown());
  EXPECT_TRUE(quitting->shouldTerminate()) << "a second ask after the yes";
  EXPECT_EQ(alerts.asked.size(), 1u);
}

// "Quit" shuts the studio down and answers yes; the ticked box is kept only where it was shown.
TEST_F(QuittingTest, QuitStoresTheBoxOnlyWhenItWasShown) {
  launched();
  recording();
  alerts.answers = {AlertAnswer{"Quit", true}};
  EXPECT_TRUE(delegate()->shouldTerminate());
  EXPECT_EQ(defaults.value("quit.dontAsk"), std::nullopt) << "no box while recording";
  EXPECT_TRUE(shutDown());
  EXPECT_FALSE(rig->session().isLive()) << "the service is closed by the shutdown";
}

TEST_F(QuittingTest, ClosingTheQuestionIsACancel) {
  launched();
  alerts.answers = {AlertAnswer{std::nullopt, true}};
  EXPECT_FALSE(delegate()->shouldTerminate());
  EXPECT_EQ(defaults.value("quit.dontAsk"), std::nullopt);
  EXPECT_FALSE(shutDown());
}

// The real box: the plain question with its check box ticked and "Quit" clicked.
TEST_F(QuittingTest, TheTickedBoxOfThePlainQuestionIsStored) {
  launched();
  QovVovividir::MessageBoxAlerts boxes;
  std::string shown;
  whenModal([&](QMessageBox& box) {
    shown = box.text().toStdString();
    auto* check = box.findChild<QCheckBox*>("alert.check");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text().toStdString(), "Don't ask again");
    check->setChecked(true);
    ASSERT_EQ(box.defaultButton()->text().toStdString(), "Quit");
    QTest::mouseClick(box.defaultButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(delegate(&boxes)->shouldTerminate());
  EXPECT_EQ(shown, "Quit Tessary?");
  EXPECT_EQ(defaults.value("quit.dontAsk"), std::optional<SetupStore::Defaults::Value>(true));
  EXPECT_TRUE(shutDown());
}

// Locked and live: the refusal, with the real box, and then nothing else: no question, no
// shutdown, the sender not even made. Locked but off air, the plain question follows.
TEST_F(QuittingTest, TheLockedStudioOnAirRefusesToQuit) {
  launched();
  lockVolunteerView();
  recording();
  QovVovividir::MessageBoxAlerts boxes;
  std::string message, informative;
  std::vector<std::string> buttons;
  whenModal([&](QMessageBox& box) {
    message = box.text().toStdString();
    informative = box.informativeText().toStdString();
    for (QAbstractButton* button : box.buttons()) buttons.push_back(button->text().toStdString());
    EXPECT_EQ(box.checkBox(), nullptr);
    ViewTests::saveGrab(box, "Shell", "quit-refused");
    QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
  });
  EXPECT_FALSE(delegate(&boxes)->shouldTerminate());
  EXPECT_EQ(message, "The service is on air.");
  EXPECT_EQ(informative, "Leave the Volunteer view with the PIN before quitting.");
  EXPECT_EQ(buttons, std::vector<std::string>{"OK"});
  EXPECT_FALSE(shutDown());
  EXPECT_TRUE(rig->session().isLive());
  EXPECT_EQ(senderUses, 0);

  endService();
  alerts.answers = {AlertAnswer{"Cancel", false}};
  EXPECT_FALSE(delegate()->shouldTerminate());
  ASSERT_EQ(alerts.asked.size(), 1u);
  EXPECT_EQ(alerts.asked[0].message, "Quit Tessary?");
}

// Each question as the person sees it, cancelled with Escape.
TEST_F(QuittingTest, EachQuitAlertOnScreen) {
  launched();
  QovVovividir::MessageBoxAlerts boxes;
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    row.arrange(*this);
    bool seen = false;
    whenModal([&](QMessageBox& box) {
      seen = true;
      EXPECT_EQ(box.text().toStdString(), row.question);
      EXPECT_EQ(box.checkBox() != nullptr, row.box);
      ViewTests::saveGrab(box, "Shell", row.grab);
      QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_FALSE(delegate(&boxes)->shouldTerminate());
    EXPECT_TRUE(seen);
    row.undo(*this);
  }
  EXPECT_FALSE(shutDown());
}

// A logout with leave to ask is the quit decision, and a refusal cancels it; without leave,
// the studio is shut down at once and the logout goes on.
TEST_F(QuittingTest, LogoutsAskOnlyWhenTheyMay) {
  launched();
  recording();
  alerts.answers = {AlertAnswer{"Cancel", false}};
  EXPECT_FALSE(delegate()->answerLogout(true));
  EXPECT_EQ(alerts.asked.size(), 1u);
  EXPECT_FALSE(shutDown());

  EXPECT_TRUE(delegate()->answerLogout(false));
  EXPECT_EQ(alerts.asked.size(), 1u) << "no question without leave to interact";
  EXPECT_TRUE(shutDown());
  EXPECT_FALSE(rig->session().isLive());
}

// A termination signal's shutdown: no question, even while live, and once only.
TEST_F(QuittingTest, TerminateNowShutsDownWithoutAsking) {
  launched();
  streaming();
  const auto quitting = delegate();
  quitting->terminateNow();
  EXPECT_TRUE(alerts.asked.empty());
  EXPECT_TRUE(shutDown());
  EXPECT_FALSE(rig->session().isLive());
  EXPECT_TRUE(quitting->shouldTerminate());
  EXPECT_TRUE(alerts.asked.empty());
}

// A signal that ends the program while the question is up has shut the studio down: the
// answer is yes, whatever the person then clicks.
TEST_F(QuittingTest, ASignalDuringTheQuestionWins) {
  launched();
  const auto quitting = delegate();
  alerts.whileShown = [&] { quitting->terminateNow(); };
  alerts.answers = {AlertAnswer{"Cancel", false}};
  EXPECT_TRUE(quitting->shouldTerminate());
  EXPECT_TRUE(shutDown());
}

}  // namespace
