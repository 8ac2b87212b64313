// The layer list's rules and parts that need no studio: when the Live/Next choice is offered,
// when a Take changes the order on air, the remove question, the empty box and the rename
// dialog every screen shares.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Sheets/RenameDialog.h"
#include "QovVovividir/Layers/List/LayersEmptyBox.h"
#include "QovVovividir/Layers/List/LayersSection.h"
#include "QovVovividir/Layers/List/RemoveLayerAlert.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/Program/ProgramFixtures.h"

namespace {

using QovVovividir::LayersSection;
using StreamBase::SceneID;
using Studio::LayerListing;

// Runs the rule of both() through a table. It gives a pair only when a scene is on air, that scene
// has a name, and Next holds a different scene. With worship on air and sermon in Next, the pair
// is worship and sermon; with worship in both places there is nothing to choose between, so the
// result is empty.
TEST(LayersSectionRules, TheChoiceIsOfferedOnlyForANamedSceneOnAirAndAnotherInNext) {
  const SceneID worship("worship");
  const SceneID sermon("sermon");
  const struct {
    const char* name;
    std::optional<SceneID> live;
    // Absent and empty are different here: an empty string still counts as a name, while nullopt
    // withdraws the offer.
    std::optional<std::string> liveName;
    std::optional<SceneID> next;
    bool offered;
  } cases[] = {
      {"another scene in Next", worship, "Worship", sermon, true},
      {"a name that is empty still names it", worship, "", sermon, true},
      {"the same scene in Next", worship, "Worship", worship, false},
      {"nothing on air", std::nullopt, std::nullopt, sermon, false},
      {"the scene on air has no name", worship, std::nullopt, sermon, false},
      {"nothing in Next", worship, "Worship", std::nullopt, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const std::optional<LayersSection::Both> both =
        LayersSection::both(each.live, each.liveName, each.next);
    EXPECT_EQ(both.has_value(), each.offered);
    // EXPECT_EQ lets the test run on after a mismatch, so the pair is read only when there is one.
    // The rows that offer the choice set both live and next, which makes the two dereferences
    // below valid.
    if (both) {
      EXPECT_EQ(both->live, *each.live);
      EXPECT_EQ(both->next, *each.next);
    }
  }
}

// The answer depends on three things together: the sequence of layers in Next differs from the one
// on air, the list is showing the live scene, and Next still holds that same scene. The last rows
// keep the swap and take away one of the other conditions at a time, so each is tested on its own.
TEST(LayersSectionRules, OnlyADifferentSequenceOfLayersInNextChangesTheOrderOnTake) {
  using namespace ProgramFixtures;
  const auto swapped = [](std::vector<Layer>& layers) { std::swap(layers[0], layers[1]); };
  // Changes a layer without moving it, to show that the sequence is compared and not the whole
  // content of the layers.
  const auto hidden = [](std::vector<Layer>& layers) { layers[0].visible = false; };
  const auto removed = [](std::vector<Layer>& layers) { layers.erase(layers.begin()); };
  const struct {
    const char* name;
    std::function<void(std::vector<Layer>&)> edit;
    // A step applied after the edit, for rows where Next must hold something else by the time the
    // question is asked.
    std::function<CoreState(CoreState)> then;
    LayerListing listing;
    bool changes;
  } cases[] = {
      {"the same order", {}, {}, LayerListing::live(SceneID("worship")), false},
      {"two layers swapped in Next", swapped, {}, LayerListing::live(SceneID("worship")), true},
      {"a layer gone from Next", removed, {}, LayerListing::live(SceneID("worship")), true},
      {"only a layer's settings changed",
       hidden,
       {},
       LayerListing::live(SceneID("worship")),
       false},
      {"swapped, but the list shows Next",
       swapped,
       {},
       LayerListing::next(SceneID("worship")),
       false},
      {"swapped, and another scene in Next", swapped,
       [](CoreState state) { return after(state, putInNext("sermon"), 2); },
       LayerListing::live(SceneID("worship")), false},
      {"swapped, and Next empty", swapped,
       [](CoreState state) { return after(state, emptyNext(), 2); },
       LayerListing::live(SceneID("worship")), false},
      {"nothing listed", swapped, {}, LayerListing::none(), false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    CoreState state = withLive("worship");
    // A row written with {} holds an empty std::function, which tests false; calling it would
    // throw std::bad_function_call. The edit has to come before the step on the next line, because
    // that step may take the edited scene out of Next.
    if (each.edit) editSaved(state, "worship", each.edit);
    if (each.then) state = each.then(state);
    EXPECT_EQ(LayersSection::orderChangesOnTake(state, each.listing), each.changes);
  }
}

TEST(LayersSectionRemoveQuestion, NamesTheLayerAndTheSceneOnOneLine) {
  const QFont font = QApplication::font();
  EXPECT_EQ(QovVovividir::removeLayerQuestion("Front camera", "Worship", font),
            "Remove Front camera from Worship?");
  // An empty scene name is put in as it is, so the space before the question mark stays.
  EXPECT_EQ(QovVovividir::removeLayerQuestion("Front camera", "", font),
            "Remove Front camera from ?");

  // Each piece is 19 characters long, so the loop stops after 527 pieces at 10,013 characters. The
  // line breaks inside test that a name cannot split the question over several lines.
  std::string huge;
  while (huge.size() < 10'000) huge += "A name\r\nover lines ";
  const QString question = QovVovividir::removeLayerQuestion(huge, huge, font);
  EXPECT_FALSE(question.contains('\n') || question.contains('\r'));
  EXPECT_TRUE(question.startsWith("Remove A name"));
  // The layer name has to be shortened by itself: if only the whole sentence were cut at its end,
  // the scene name would be lost along with the question mark.
  EXPECT_TRUE(question.contains(QString::fromUtf8("… from A name")));
  EXPECT_TRUE(question.endsWith(QString::fromUtf8("…?")));
  EXPECT_LT(QFontMetricsF(font).horizontalAdvance(question), 560);
}

TEST(LayersSectionEmptyBox, ShowsItsSentenceAndOffersAddLayerOnlyWhenAsked) {
  int added = 0;
  QovVovividir::LayersEmptyBox box([&added] { ++added; });
  box.resize(600, QovVovividir::LayersEmptyBox::leastHeight);
  box.setContent("Nothing in this scene: viewers would see the Holding slide", true);
  auto* text = box.findChild<QLabel*>("layers.empty");
  // Looked up as a plain widget by its object name and then cast. A missing child and a child that
  // is no button both end as null, which the assertion below catches.
  auto* add = dynamic_cast<QAbstractButton*>(box.findChild<QWidget*>("layers.empty.add"));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(add, nullptr);
  ViewTests::saveGrab(box, "Layers", "empty-scene");
  EXPECT_EQ(text->text(), "Nothing in this scene: viewers would see the Holding slide");
  // Plain text keeps Qt from reading markup into the sentence.
  EXPECT_EQ(text->textFormat(), Qt::PlainText);
  // isVisible() is true only while the box is on show too, and this test makes no show() call of
  // its own, so keep the visibility and click checks after the grab.
  EXPECT_TRUE(add->isVisible());
  EXPECT_EQ(add->text(), "Add layer");
  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_EQ(added, 1);
  EXPECT_GE(box.height(), QovVovividir::LayersEmptyBox::leastHeight);

  box.setContent("No scene picked yet", false);
  // Reads the pointer found before the second setContent, so the box must hide its button and not
  // delete it.
  EXPECT_FALSE(add->isVisible());
}

// A rename dialog over a window, and what it handed its owner.
struct Renaming {
  QWidget window;
  std::vector<std::string> typed;
  // Turns null by itself once the dialog is deleted, which is how a test can tell that it is gone
  // and not merely hidden.
  QPointer<QovVovividir::RenameDialog> dialog;

  explicit Renaming(const std::string& start = "Worship") {
    window.resize(600, 400);
    window.show();
    // The callback captures this, so a Renaming has to stay where it was built for as long as the
    // dialog can call back.
    dialog = new QovVovividir::RenameDialog(
        {"Rename scene", start, [this](const std::string& text) { typed.push_back(text); },
         "scenes.rename"},
        &window);
    // Control comes back while the dialog is still up, which lets the test type and click in it
    // from the same thread.
    dialog->open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
  }
  // Closed dialogs go away.
  void settle() {
    QApplication::processEvents();
    // processEvents() does not carry out deferred deletes posted at this loop level, so they are
    // sent explicitly. Without this line a closed dialog would still exist and the pointer would
    // not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST(LayersSectionRenameDialog, StartsWithTheNameAndAsksForANewOneWindowModally) {
  Renaming renaming;
  QovVovividir::RenameDialog* dialog = renaming.dialog.data();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_EQ(dialog->field().text(), "Worship");
  EXPECT_EQ(dialog->field().placeholderText(), "Name");
  EXPECT_EQ(dialog->field().objectName(), "scenes.rename.field");
  EXPECT_EQ(dialog->confirm().text(), "Rename");
  EXPECT_EQ(dialog->confirm().objectName(), "scenes.rename.done");
  dialog->field().clear();
  EXPECT_TRUE(dialog->confirm().isEnabled()) << "an empty name is the owner's to judge";
}

TEST(LayersSectionRenameDialog, HandsOverTheTextAsTypedThenCloses) {
  const struct {
    const char* name;
    QString typed;
    std::function<void(QovVovividir::RenameDialog&)> finish;
    // An empty list means the callback was never called, which differs from being called once with
    // an empty text. The spaces in the rows above show that nothing is trimmed on the way.
    std::vector<std::string> handed;
  } cases[] = {
      {"Return",
       "  Morning worship  ",
       [](QovVovividir::RenameDialog& dialog) { QTest::keyClick(&dialog.field(), Qt::Key_Return); },
       {"  Morning worship  "}},
      {"Rename, spaces only",
       "   ",
       [](QovVovividir::RenameDialog& dialog) {
         QTest::mouseClick(&dialog.confirm(), Qt::LeftButton);
       },
       {"   "}},
      {"Cancel",
       "Sermon",
       [](QovVovividir::RenameDialog& dialog) {
         auto* cancel =
             dynamic_cast<QAbstractButton*>(dialog.findChild<QWidget*>("scenes.rename.cancel"));
         // A failed assertion in here leaves only this lambda; the loop body goes on to its own
         // checks.
         ASSERT_NE(cancel, nullptr);
         QTest::mouseClick(cancel, Qt::LeftButton);
       },
       {}},
      {"Escape",
       "Sermon",
       [](QovVovividir::RenameDialog& dialog) { QTest::keyClick(&dialog.field(), Qt::Key_Escape); },
       {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Renaming renaming;
    QovVovividir::RenameDialog* dialog = renaming.dialog.data();
    ASSERT_NE(dialog, nullptr);
    // The field starts with "Worship", so it is emptied first to leave exactly the typed text.
    dialog->field().clear();
    QTest::keyClicks(&dialog->field(), each.typed);
    each.finish(*dialog);
    // The raw dialog pointer may dangle from here on; only the QPointer is read afterwards.
    renaming.settle();
    EXPECT_EQ(renaming.typed, each.handed);
    EXPECT_EQ(renaming.dialog, nullptr) << "closed and deleted";
  }
}

}  // namespace
