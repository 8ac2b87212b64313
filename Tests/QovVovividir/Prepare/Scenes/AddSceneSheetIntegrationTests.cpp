/*
 * Exercises the sheet that asks which part of the service to add, at three distances from the
 * program. Made directly with recording callbacks, it only reports presses and ways out and stays
 * open until dismissed. Shown through AddSceneSheet::present, it reports one answer, a type or
 * none, then hides at once and is deleted when deferred deletions run. Reached from the live order
 * of service, a card's press ends in a new scene after the picked one. Because deletion is
 * deferred, the moment at which a test settles decides whether the sheet is merely hidden or gone.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Account/LiveParts.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Live/Take/OrderOfServiceView.h"
#include "QovVovividir/Pieces/SourceMarks/KindCard.h"
#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::AddSceneSheet;
using QovVovividir::KindCard;
using QovVovividir::OneLineText;
using Told = std::vector<std::optional<std::string>>;

// Plain event processing may leave deferred deletions waiting, since a test runs in no event loop
// of its own, so they are sent by hand. The first pass lets queued work ask for deletions; the
// last handles what the deletions leave behind.
void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// Settles after the click, so a sheet that deletes itself on the press is gone when this returns;
// tests that look at it in between click directly. A null button ends only this function, and the
// test that called it goes on.
void press(QWidget* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  settle();
}

// The sheet alone, as a caller that records what it is told and closes nothing.
class AddSceneSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(1000, 800);
    window.show();
  }

  // Neither callback closes the sheet, so whatever closes it in these tests is its own doing. The
  // identifier begins the names of its widgets: "scenes.add" gives "scenes.add.cancel" and
  // "scenes.add.type.Sermon".
  void makeSheet(const QString& identifier = QStringLiteral("scenes.add")) {
    sheet =
        new AddSceneSheet({identifier, [this](const std::string& type) { picked.push_back(type); },
                           [this] { ++cancelled; }},
                          &window);
    sheet->show();
    settle();
  }

  // Null both when no widget has the name and when the one that has it is of another class, so a
  // check against null covers the two.
  template <class T>
  T* named(const QString& name) const {
    return dynamic_cast<T*>(sheet->findChild<QWidget*>(name));
  }

  QWidget window;
  // The window owns the sheet as its parent. This pointer only watches, and turns null when a
  // presented sheet deletes itself.
  QPointer<AddSceneSheet> sheet;
  std::vector<std::string> picked;
  int cancelled = 0;
};

TEST_F(AddSceneSheetTest, EveryPartTypeHasItsCardInTableOrderNamedAfterItAsWritten) {
  makeSheet();
  const std::vector<AddSceneSheet::Type>& types = AddSceneSheet::types();
  // Eighteen cards at three a row make the six rows that the scrolling test counts on.
  ASSERT_EQ(types.size(), 18U);
  const KindCard* previous = nullptr;
  for (std::size_t index = 0; index < types.size(); ++index) {
    const std::string& type = types[index].type;
    SCOPED_TRACE(type);
    KindCard* card = sheet->card(type);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->objectName().toStdString(), "scenes.add.type." + type);
    EXPECT_EQ(card->accessibleName().toStdString(), type);
    EXPECT_FALSE(card->selected());
    EXPECT_TRUE(card->isEnabled());
    EXPECT_TRUE(card->shortcut().isEmpty());
    // Three a row, left to right, then the next row.
    if (previous != nullptr) {
      // Cards 0, 1 and 2 share a row; card 3 starts the next, so it must lie lower than card 2 and
      // to the left of it.
      if (index % 3 == 0) {
        EXPECT_GT(card->y(), previous->y());
        EXPECT_LT(card->x(), previous->x());
      } else {
        EXPECT_EQ(card->y(), previous->y());
        EXPECT_GT(card->x(), previous->x());
      }
    }
    previous = card;
  }
  EXPECT_EQ(named<KindCard>(QStringLiteral("scenes.add.type.Kids moment")),
            sheet->card("Kids moment"))
      << "the space and the capital are kept";
  // Types are matched letter for letter, and an unknown one gives null rather than some nearby
  // card.
  EXPECT_EQ(sheet->card("kids moment"), nullptr);
  ASSERT_NE(named<QAbstractButton>(QStringLiteral("scenes.add.cancel")), nullptr);

  std::vector<QString> texts;
  for (QWidget* child : sheet->findChildren<QWidget*>()) {
    if (auto* line = dynamic_cast<OneLineText*>(child)) texts.push_back(line->text());
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Add a scene"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "What is this part of the service?"),
            texts.end());
}

// The sheet only tells; whether it closes is its caller's to say.
TEST_F(AddSceneSheetTest, CardsPickAtEveryPressAndNoWayOutClosesTheSheetByItself) {
  makeSheet(QStringLiteral("sunday.addpart"));
  press(sheet->card("Sermon"));
  // The second press on the same card is told as well: the sheet keeps no memory of having been
  // answered, so telling only once is left to whoever shows it.
  press(sheet->card("Sermon"));
  press(sheet->card("Kids moment"));
  EXPECT_EQ(picked, (std::vector<std::string>{"Sermon", "Sermon", "Kids moment"}));
  EXPECT_TRUE(sheet->isVisible());

  press(named<QAbstractButton>(QStringLiteral("sunday.addpart.cancel")));
  EXPECT_EQ(cancelled, 1);
  QTest::keyClick(sheet, Qt::Key_Escape);
  settle();
  EXPECT_EQ(cancelled, 2);
  // The window's close is refused and told as a cancel, just like the button and Escape, so the
  // count reaches 3 with the sheet still up.
  sheet->close();
  settle();
  EXPECT_EQ(cancelled, 3);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());

  // No default button: Return chooses nothing.
  QTest::keyClick(sheet, Qt::Key_Return);
  settle();
  EXPECT_EQ(picked.size(), 3U);
  EXPECT_EQ(cancelled, 3);

  // Of the ways tried here, this is the one that takes the sheet away; it is the caller's call.
  sheet->dismiss();
  settle();
  EXPECT_FALSE(sheet->isVisible());
}

TEST_F(AddSceneSheetTest, TheGridScrollsInsideTheFixedFrameWhileTitleAndCancelStay) {
  makeSheet();
  EXPECT_EQ(sheet->size(), QSize(640, 560));
  EXPECT_EQ(sheet->minimumSize(), sheet->maximumSize()) << "the frame is fixed";
  auto* scroll = sheet->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // A maximum above 0 means the cards are taller than the viewport. Without that the scrolling
  // below would move nothing and prove nothing.
  ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "six rows of cards do not fit";
  ViewTests::saveGrab(*sheet, "Scenes", "add-a-scene sheet");

  QWidget* cancel = named<QWidget>(QStringLiteral("scenes.add.cancel"));
  ASSERT_NE(cancel, nullptr);
  OneLineText* title = nullptr;
  for (QWidget* child : sheet->findChildren<QWidget*>()) {
    auto* line = dynamic_cast<OneLineText*>(child);
    if (line != nullptr && line->text() == "Add a scene") title = line;
  }
  ASSERT_NE(title, nullptr);
  // Both places are taken in the sheet's own coordinates before scrolling, so the comparison
  // afterwards shows that the title and Cancel lie outside the scrolled area.
  const QPoint titleAt = title->mapTo(sheet, QPoint());
  const QPoint cancelAt = cancel->mapTo(sheet, QPoint());
  EXPECT_LE(cancelAt.y() + cancel->height(), sheet->size().height());

  KindCard* last = sheet->card("Custom");
  // Counts a card as shown only when the whole of it lies inside the viewport; one cut by the edge
  // does not count.
  const auto shown = [&](const KindCard* card) {
    const QRect inViewport(card->mapTo(scroll->viewport(), QPoint()), card->size());
    return scroll->viewport()->rect().contains(inViewport);
  };
  EXPECT_FALSE(shown(last));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  settle();
  EXPECT_TRUE(shown(last));
  EXPECT_FALSE(shown(sheet->card("Pre-service")));
  EXPECT_EQ(title->mapTo(sheet, QPoint()), titleAt);
  EXPECT_EQ(cancel->mapTo(sheet, QPoint()), cancelAt);
  ViewTests::saveGrab(*sheet, "Scenes", "add-a-scene sheet scrolled");
}

TEST_F(AddSceneSheetTest, PresentedTheFirstCardIsToldOnceAndTheSheetCloses) {
  Told told;
  // A widget within the window, not the window itself, so that the parent check below shows the
  // sheet looked up the window it belongs over.
  QWidget* inside = new QWidget(&window);
  sheet = AddSceneSheet::present(
      *inside, QStringLiteral("live.scenes.add"),
      [&told](const std::optional<std::string>& type) { told.push_back(type); });
  settle();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->parentWidget(), &window) << "over the widget's window";
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_TRUE(told.empty());

  KindCard* worship = sheet->card("Worship");
  KindCard* sermon = sheet->card("Sermon");
  // Clicked without the settling that press() adds: the sheet must be seen hidden but not yet
  // deleted, and settling would delete it before the next checks.
  QTest::mouseClick(worship, Qt::LeftButton, {}, worship->rect().center());
  EXPECT_EQ(told, (Told{std::string("Worship")}));
  ASSERT_TRUE(sheet) << "deleted later, not under the press";
  EXPECT_FALSE(sheet->isVisible());
  // A press that reaches the closing sheet is not told.
  sermon->click();
  sheet->reject();
  EXPECT_EQ(told.size(), 1U);
  settle();
  EXPECT_FALSE(sheet) << "deleted once closed";
}

TEST_F(AddSceneSheetTest, PresentedEscapeOrTheWindowsCloseTellsNoneOnce) {
  // Each round has its own record, which the callback refers to, so the sheet has to be gone
  // before the round ends; the settling and the last check see to that.
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "the window's close");
    Told told;
    sheet = AddSceneSheet::present(
        window, QStringLiteral("scenes.add"),
        [&told](const std::optional<std::string>& type) { told.push_back(type); });
    settle();
    ASSERT_TRUE(sheet);
    if (escape) {
      QTest::keyClick(sheet, Qt::Key_Escape);
    } else {
      sheet->close();
    }
    // An empty optional is how no choice is told, and it comes before any settling, during the key
    // press or the close itself.
    EXPECT_EQ(told, (Told{std::nullopt}));
    auto* cancel = named<QAbstractButton>(QStringLiteral("scenes.add.cancel"));
    ASSERT_NE(cancel, nullptr);
    // The sheet is closed but still exists, so its Cancel can be reached; pressing it must not
    // tell a second none.
    cancel->click();
    settle();
    EXPECT_EQ(told.size(), 1U);
    EXPECT_FALSE(sheet);
  }
}

// The live window's order of service opens the sheet through the slot the app fills.
class AddSceneSheetLiveTest : public ScenesFixtures::ScenesTest {};

TEST_F(AddSceneSheetLiveTest, TheLiveWindowsSlotOpensTheSheetAndACardAddsAfterThePickedScene) {
  using ScenesFixtures::namedScene;
  SceneCore::SceneSetup show;
  show.scenes = std::vector<SceneCore::Scene>{namedScene("welcome", "Welcome", "Welcome"),
                                              namedScene("worship", "Worship", "Worship"),
                                              namedScene("sermon", "Sermon", "Sermon")};
  openShow(show);
  // Picking the first of three scenes tells the two likely places apart: after the picked scene is
  // index 1, while the end of the show would be index 3.
  rig->board().pick(StreamBase::SceneID("welcome"));
  QovVovividir::LiveChildren children = QovVovividir::liveParts(main, *rig);
  // The slot is a function that may be empty; filled, it is the one the app itself uses, so the
  // order of service gets the real sheet.
  ASSERT_TRUE(children.addSceneSheet);
  auto view =
      std::make_unique<QovVovividir::OrderOfServiceView>(main, *rig, children.addSceneSheet);
  view->resize(280, 700);
  view->show();
  settleAll();

  auto* add = dynamic_cast<QAbstractButton*>(view->findChild<QWidget*>("live.scenes.add"));
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
  settleAll();
  AddSceneSheet* sheet = nullptr;
  // The view has no parent and so is its own window, which makes the sheet one of its descendants.
  // The cast picks it out from any other dialog.
  for (QDialog* dialog : view->findChildren<QDialog*>()) {
    if (auto* found = dynamic_cast<AddSceneSheet*>(dialog)) sheet = found;
  }
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(view->addingScene());
  EXPECT_TRUE(sheet->isVisible());

  KindCard* baptism = dynamic_cast<KindCard*>(
      sheet->findChild<QWidget*>(QStringLiteral("live.scenes.add.type.Baptism")));
  ASSERT_NE(baptism, nullptr);
  QTest::mouseClick(baptism, Qt::LeftButton, {}, baptism->rect().center());
  settleAll();
  EXPECT_FALSE(view->addingScene());
  // Baptism lands between Welcome and Worship and takes its name from the card's type.
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Welcome", "Baptism", "Worship", "Sermon"}));
  EXPECT_EQ(rig->scenes()[1].type, "Baptism");
  ASSERT_NE(shownScene(), nullptr);
  EXPECT_EQ(shownScene()->id, rig->scenes()[1].id) << "the new scene is picked";
  // Checked after settling, since a sheet that was only hidden and waiting for deletion would
  // still be found among the view's children.
  for (QDialog* dialog : view->findChildren<QDialog*>()) {
    EXPECT_EQ(dynamic_cast<AddSceneSheet*>(dialog), nullptr) << "the sheet is gone";
  }
}

}  // namespace
