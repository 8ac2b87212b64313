/*
 * Checks the text fields for lower thirds and messages, from keystroke to the studio's layers and
 * back. A test lists a scene, opens a view on one of its rows, types into the fields and reads the
 * words back from the rig at once, since each keystroke is sent on its own. The messages collected
 * in said serve as a second witness: an unwanted or refused send shows up there as a sentence.
 * Other tests load rows, change the view's row or reopen the studio, and expect the fields to
 * follow without sending anything.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Layers/Inspector/KindControlsFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using KindControlsFixtures::LayerID;
using SceneCore::LowerThird;
using SceneCore::Message;

constexpr const char* nameId = "layers.selected.lowerthird.name";
constexpr const char* titleId = "layers.selected.lowerthird.title";
constexpr const char* headingId = "layers.selected.message.heading";
constexpr const char* lineId = "layers.selected.message.line";

// Adds a recorder of lower third changes to the shared fixture. Recording starts only when a test
// asks for it, so whatever happened while the view loaded is not counted.
class LayerKindControlsWords : public KindControlsFixtures::KindControlsTest {
 protected:
  // Every lower third the listed scene had, one entry for each change of it.
  void recordLowerThirds() {
    recording = std::make_unique<Platform::Observation>(
        rig->runner().controller().observeState([this](const SceneCore::CoreState&) {
          const std::optional<LowerThird> now = rig->layers().lowerThird();
          // State notifications that leave the lower third as it was add nothing; the empty() test
          // comes first because back() needs an entry.
          if (kept.empty() || kept.back() != now) kept.push_back(now);
        }));
  }
  void TearDown() override {
    // The callback reads the rig and writes to kept, so the observation ends before the base class
    // takes its own things down.
    recording.reset();
    KindControlsTest::TearDown();
  }

  // Declared before the observation, so it is destroyed after it and the callback can't outlive
  // the list it fills.
  std::vector<std::optional<LowerThird>> kept;
  std::unique_ptr<Platform::Observation> recording;
};

TEST_F(LayerKindControlsWords, AFirstLetterMakesTheLowerThirdAndEveryKeystrokeSendsOnce) {
  listNext("credits");
  const auto view = controls(row("credits-name"), rig->layers());
  QLineEdit* name = field(*view, nameId);
  QLineEdit* title = field(*view, titleId);
  ASSERT_TRUE(name && title);
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(title->text(), "");
  EXPECT_EQ(name->placeholderText(), "Name");
  EXPECT_EQ(title->placeholderText(), "Title");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(name);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Name");
  EXPECT_EQ(rig->layers().lowerThird(), std::nullopt) << "loading sent something";
  recordLowerThirds();

  QTest::keyClicks(name, "J");
  // One letter in one field is enough to make the whole lower third, with an empty title rather
  // than a missing one.
  EXPECT_EQ(rig->layers().lowerThird(), (LowerThird{"J", "", std::nullopt}));
  QTest::keyClicks(name, "o");
  QTest::keyClicks(title, "Host");
  QTest::keyClick(title, Qt::Key_Backspace);
  settle();
  EXPECT_EQ(rig->layers().lowerThird(), (LowerThird{"Jo", "Hos", std::nullopt}));
  // Counted as J, o, then H, o, s, t, then Backspace: 2 + 4 + 1 = 7.
  EXPECT_EQ(kept.size(), 7U) << "one change for each of the seven keystrokes";
  // GoogleTest evaluates the streamed text only when the check fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(said.empty()) << said.front();

  // What makes the test see a second send of the same words: the studio refuses it aloud.
  rig->layers().setLowerThird("Jo", "Hos");
  EXPECT_EQ(said, std::vector<std::string>{"Nothing to change."});
}

TEST_F(LayerKindControlsWords, LoadingAndAnotherSelectedRowSendNothing) {
  listNext("worship");
  const auto view = controls(row("worship-name"), rig->layers());
  EXPECT_EQ(field(*view, nameId)->text(), "Anna Berg");
  EXPECT_EQ(field(*view, titleId)->text(), "Pastor");
  ViewTests::saveGrab(*view, "Inspector", "words");

  listNext("credits");
  // The same view is handed a row of another scene. Filling its fields with empty words must not
  // count as typing, or this scene would gain a lower third.
  view->setItem(row("credits-name"));
  settle();
  EXPECT_EQ(field(*view, nameId)->text(), "");
  EXPECT_EQ(field(*view, titleId)->text(), "");
  EXPECT_EQ(rig->layers().lowerThird(), std::nullopt);

  listNext("worship");
  view->setItem(row("worship-name"));
  settle();
  EXPECT_EQ(field(*view, nameId)->text(), "Anna Berg");
  EXPECT_TRUE(said.empty()) << said.front();
}

TEST_F(LayerKindControlsWords, ClearingTheTitleSendsAnEmptyTitle) {
  listNext("worship");
  const auto view = controls(row("worship-name"), rig->layers());
  QLineEdit* title = field(*view, titleId);
  ASSERT_NE(title, nullptr);
  title->setFocus();
  // Selecting all first makes the deletion a single step, so only one change is sent: from the
  // full title to none.
  QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(title, Qt::Key_Backspace);
  EXPECT_EQ(rig->layers().lowerThird(), (LowerThird{"Anna Berg", "", std::nullopt}));
}

TEST_F(LayerKindControlsWords, AMessageSendsItsHeadingAndLine) {
  listNext("notices");
  const auto view = controls(row("notices-message"), rig->layers());
  EXPECT_EQ(view->findChild<QLineEdit*>(nameId), nullptr);
  QLineEdit* heading = field(*view, headingId);
  QLineEdit* line = field(*view, lineId);
  ASSERT_TRUE(heading && line);
  EXPECT_EQ(heading->placeholderText(), "Heading");
  EXPECT_EQ(line->placeholderText(), "Line");
  EXPECT_EQ(heading->text(), "Coffee");
  // Typing goes on at the end of the loaded words, so "in the hall" becomes "in the hall now" and
  // "Coffee" becomes "Coffee!".
  QTest::keyClicks(line, " now");
  QTest::keyClicks(heading, "!");
  EXPECT_EQ(rig->layers().message(), (Message{"Coffee!", "in the hall now", std::nullopt}));
  EXPECT_TRUE(said.empty()) << said.front();
}

// Long words, line breaks and the spaces around words go as they are: the scene decides what
// it draws of them.
TEST_F(LayerKindControlsWords, PastedWordsAreSentAsTyped) {
  listNext("credits");
  const auto view = controls(row("credits-name"), rig->layers());
  QLineEdit* name = field(*view, nameId);
  ASSERT_NE(name, nullptr);
  // The first text is longer than the 32,767 characters a QLineEdit takes by default, so it fits
  // only if the field's limit was raised.
  for (const QString& pasted : {QString(100'000, QChar('w')), QStringLiteral("  Anna\nBerg  "),
                                QStringLiteral("Zoë Ørsted")}) {
    QApplication::clipboard()->setText(pasted);
    name->setFocus();
    // Each paste replaces the one before it, which keeps the length check below exact.
    name->selectAll();
    QTest::keySequence(name, QKeySequence::Paste);
    ASSERT_FALSE(name->text().isEmpty());
    const std::optional<LowerThird> sent = rig->layers().lowerThird();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->name, name->text().toStdString());
    // Only the length is compared with the pasted text: a line break may become another single
    // character, but nothing may be dropped or cut off.
    EXPECT_EQ(name->text().size(), pasted.size());
  }
  EXPECT_TRUE(said.empty()) << said.front();
}

TEST_F(LayerKindControlsWords, ARefusedEditSpringsBack) {
  listNext("worship");
  rig->layers().lock(LayerID("worship-name"), true);
  settle();
  // Drops anything said while locking, so the check below sees the refusal of the keystroke alone.
  said.clear();
  const auto view = controls(row("worship-name"), rig->layers());
  QLineEdit* name = field(*view, nameId);
  ASSERT_NE(name, nullptr);
  QTest::keyClicks(name, "x");
  EXPECT_EQ(said, std::vector<std::string>{"This layer is locked. Unlock it to change it."});
  // There is no settle() in between: the field must already show the layer's name again when the
  // keystroke returns.
  EXPECT_EQ(name->text(), "Anna Berg");
  EXPECT_EQ(rig->layers().lowerThird(), (LowerThird{"Anna Berg", "Pastor", std::nullopt}));
}

TEST_F(LayerKindControlsWords, TypedWordsSurviveReopeningTheStudio) {
  listNext("credits");
  {
    // The inner scope destroys this view, which was given the rig's layers, before reopen() runs.
    // The words read afterwards can then come only from what the studio kept.
    const auto view = controls(row("credits-name"), rig->layers());
    QTest::keyClicks(field(*view, nameId), "Jo Lind");
    QTest::keyClicks(field(*view, titleId), "Elder");
  }
  reopen();
  listNext("credits");
  const auto view = controls(row("credits-name"), rig->layers());
  EXPECT_EQ(field(*view, nameId)->text(), "Jo Lind");
  EXPECT_EQ(field(*view, titleId)->text(), "Elder");
}

TEST_F(LayerKindControlsWords, ARowReadAgainKeepsItsFieldsAnotherKindRemakesThem) {
  listNext("worship");
  Studio::LayerItem item = row("worship-name");
  const auto view = controls(item, rig->layers());
  QLineEdit* name = field(*view, nameId);
  QTest::keyClicks(name, "!");
  // Only the state and the name of the row change; its layer and kind stay the same, so this is
  // the same row read again.
  item.state = Studio::LayerItem::State::onAir;
  item.name = "Pastor's name";
  view->setItem(item);
  settle();
  // Compares pointers: a remade field with the same text would lose the typist's cursor and focus,
  // so the widget itself has to survive.
  EXPECT_EQ(view->findChild<QLineEdit*>(nameId), name);
  EXPECT_EQ(name->text(), "Anna Berg!");

  listNext("notices");
  // A lower third row gives way to a message row, so the old fields must go and the new ones load
  // their own words.
  view->setItem(row("notices-message"));
  settle();
  EXPECT_EQ(view->findChild<QLineEdit*>(nameId), nullptr);
  EXPECT_EQ(field(*view, headingId)->text(), "Coffee");
  EXPECT_TRUE(said.empty()) << said.front();
}

}  // namespace
