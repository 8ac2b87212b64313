// The question before the order of service goes back to the usual Sunday, over the studio's
// real Sunday actions: what it says, and what each answer does to the scenes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

#include "Platform/Time/Date.h"
#include "QovVovividir/Layers/List/StackFixture.h"
#include "QovVovividir/Prepare/Scenes/UsualServiceQuestion.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using StackFixtures::SceneID;

// Begins with a space because the test joins it straight onto the studio's own words and compares
// the whole text exactly.
const QString fixedEnd = " Your changes to these scenes are removed.";

class ScenesUsualServiceQuestionTest : public StackFixtures::StackTest {
 protected:
  // The box deletes itself on closing, so the pointer returned is good only until the question is
  // answered.
  QMessageBox* ask() {
    QMessageBox* box = QovVovividir::usualServiceQuestion(*rig, "scenes.resetquestion", window);
    settleAll();
    return box;
  }
};

TEST_F(ScenesUsualServiceQuestionTest, ItSaysWhatComesBack) {
  // The unsaved pass has to come first: both passes share one studio, and once a usual Sunday is
  // saved the words no longer speak of the starting scenes.
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "a usual Sunday saved" : "none saved");
    if (saved) rig->sunday().saveUsual(Platform::Date::now());
    const QString words = QString::fromStdString(rig->sunday().usualWords());
    // Only the beginning is compared, since the saved wording runs on with details of a save made
    // at the current time.
    ASSERT_TRUE(words.startsWith(saved ? "Back to your usual Sunday (saved "
                                       : "Back to the starting scenes for how you stream."));
    QMessageBox* box = ask();
    ASSERT_NE(box, nullptr);
    // A QPointer turns null when its object is deleted, so the check after Escape never touches a
    // dangling box.
    const QPointer<QMessageBox> asked = box;
    EXPECT_EQ(box->objectName(), "scenes.resetquestion");
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(box->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(box->text(), "Reset to the usual service?");
    EXPECT_EQ(box->informativeText(), words + fixedEnd);
    // The button names are the name given to the question plus a suffix, here
    // "scenes.resetquestion" and ".reset".
    auto* reset = box->findChild<QAbstractButton*>("scenes.resetquestion.reset");
    auto* cancel = box->findChild<QAbstractButton*>("scenes.resetquestion.cancel");
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(reset->text(), "Reset");
    EXPECT_EQ(box->buttonRole(reset), QMessageBox::DestructiveRole);
    EXPECT_EQ(cancel->text(), "Cancel");
    if (saved) ViewTests::saveGrab(*box, "Scenes", "usual-service-question");
    QTest::keyClick(box, Qt::Key_Escape);
    settleAll();
    EXPECT_TRUE(asked.isNull()) << "closed and deleted";
  }
}

TEST_F(ScenesUsualServiceQuestionTest, ResetPutsTheUsualScenesBackAndCancelChangesNothing) {
  // Saved before the rename, so the usual Sunday holds "Sermon" while the board shows "Talk"; the
  // other order would leave Reset nothing visible to restore.
  rig->sunday().saveUsual(Platform::Date::now());
  rig->board().rename(SceneID("sermon"), "Talk");
  settleAll();
  const std::vector<std::string> changed{"Welcome", "Talk"};
  ASSERT_EQ(sceneNames(), changed);

  // Cancel goes first, while the rename is still there to be lost.
  answer(ask(), QMessageBox::RejectRole);
  EXPECT_EQ(sceneNames(), changed);
  EXPECT_EQ(rig->said(), std::nullopt);

  answer(ask(), QMessageBox::DestructiveRole);
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Welcome", "Sermon"}));
}

TEST_F(ScenesUsualServiceQuestionTest, ResetDuringAServiceLeavesTheScenesAndSaysWhy) {
  rig->sunday().saveUsual(Platform::Date::now());
  rig->board().rename(SceneID("sermon"), "Talk");
  // Going live waits until the session is ready, and an empty result from it is taken as success.
  ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {}, false), std::nullopt);
  settleAll();

  // "Talk" surviving shows that the refusal leaves the scenes as they were, with the reason in the
  // studio's message.
  answer(ask(), QMessageBox::DestructiveRole);
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Welcome", "Talk"}));
  EXPECT_EQ(rig->said(), "End the service first, then reset the order of service.");
}

}  // namespace
