// What viewers will see in the selected part of the order of service, over a church's real
// studio: the header's key line, the layers' hover help, the studio's message, the empty step,
// and the note for the desk written only when it should be and kept in this week's plan.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Layers/Placement/StackPicture.h"
#include "QovVovividir/ThisSunday/Order/NoteField.h"
#include "QovVovividir/ThisSunday/Order/PartDetail.h"
#include "QovVovividir/ThisSunday/Order/PartDetailBody.h"
#include "QovVovividir/ThisSunday/Order/SummaryLines.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"

namespace {

using QovVovividir::EditableRow;
using QovVovividir::NoteField;
using QovVovividir::PartDetailBody;
using QovVovividir::ThisSundayModel;
using StreamBase::SceneID;
using Studio::PartSummary;
using SundayPartsFixtures::numberedParts;

class PartDetailTest : public SundayPartsFixtures::SundayPartsTest {
 protected:
  QPlainTextEdit& noteText() {
    NoteField* note = step->list().note();
    EXPECT_NE(note, nullptr);
    return note->text();
  }
  void type(const QString& text) {
    QPlainTextEdit& field = noteText();
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, text);
    settleAll();
  }
  std::string stored(const char* part) const { return rig->sunday().note(SceneID(part)); }
  bool hasEntry(const char* part) const { return rig->sunday().plan().notes.contains(part); }
};

TEST(PartDetailWords, TheKeyLineNamesTheFirstNineAndTheSummaryEndsWithTheSound) {
  EXPECT_EQ(PartDetailBody::keyLine(0), std::optional<std::string>("Key 1 on Live"));
  EXPECT_EQ(PartDetailBody::keyLine(8), std::optional<std::string>("Key 9 on Live"));
  EXPECT_EQ(PartDetailBody::keyLine(9), std::nullopt);
  EXPECT_EQ(PartDetailBody::pictureHeight(100), 160);
  EXPECT_EQ(PartDetailBody::pictureHeight(1000), 550);

  SceneCore::Scene scene = ShowBuilders::scene("s");
  PartSummary summary(scene, {}, {}, {});
  ASSERT_FALSE(summary.lines.empty());
  EXPECT_EQ(QovVovividir::SummaryLines::inShort(summary), "Sound: Nothing");
  summary.lines.insert(summary.lines.begin(), {"a", PartSummary::Kind::picture, "Front camera",
                                               "Full screen", "Hidden", std::nullopt, false});
  EXPECT_EQ(QovVovividir::SummaryLines::inShort(summary),
            "Front camera: Full screen \u00b7 Sound: Nothing");
  summary.lines.clear();
  EXPECT_EQ(QovVovividir::SummaryLines::inShort(summary), "");
}

TEST_F(PartDetailTest, TheDetailShowsTheSelectedPartWithItsKeyHelpAndTheStudiosMessage) {
  std::vector<SceneCore::Scene> parts = numberedParts(10);
  parts[8].sound = {{StreamBase::SourceID("mic"), false, std::nullopt}};
  openParts(parts);
  makeStep();
  const struct {
    const char* part;
    bool keyed;
    const char* key;
  } cases[] = {{"p1", true, "Key 1 on Live"}, {"p9", true, "Key 9 on Live"}, {"p10", false, ""}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.part);
    model->part.set(SceneID(each.part));
    settleAll();
    PartDetailBody* body = step->detail().body();
    ASSERT_NE(body, nullptr);
    auto* key = inStep<QovVovividir::OneLineText>("sunday.detail.key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->isVisibleTo(step.get()), each.keyed);
    EXPECT_EQ(key->text().toStdString(), each.key);
    EXPECT_EQ(lineText("sunday.detail.name"), std::string("Part ") + (each.part + 1));
    ASSERT_NE(inStep<QWidget>("sunday.detail.picture"), nullptr);
  }
  model->part.set(SceneID("p9"));
  settleAll();
  EXPECT_EQ(step->detail().body()->layersHeader().toolTip().toStdString(),
            "Viewers see: Front camera: fills the screen \u00b7 Sound: Nothing");

  // The studio's one-line message, in amber, while there is one.
  auto* said = inStep<QovVovividir::OneLineText>("sunday.detail.said");
  ASSERT_NE(said, nullptr);
  EXPECT_FALSE(said->isVisibleTo(step.get()));
  rig->say("Tessary could not save This Sunday. Try again.");
  settleAll();
  EXPECT_TRUE(said->isVisibleTo(step.get()));
  EXPECT_EQ(said->text(), "Tessary could not save This Sunday. Try again.");
  grab("detail-with-message");
  rig->say(std::nullopt);
  settleAll();
  EXPECT_FALSE(said->isVisibleTo(step.get()));
}

TEST_F(PartDetailTest, WithoutPartsTheDetailInvitesOneAndAddsNothingItself) {
  openParts({});
  makeStep();
  EXPECT_EQ(step->detail().body(), nullptr);
  EXPECT_TRUE(step->detail().noParts().isVisibleTo(step.get()));
  clickIn("sunday.detail.addpart");
  EXPECT_TRUE(model->addingPart.get());
  EXPECT_TRUE(rig->scenes().empty());
}

TEST_F(PartDetailTest, TheNoteIsWrittenOnReturnOnAnotherPartAndWhenItGoes) {
  openParts(numberedParts(3));
  makeStep();
  model->part.set(SceneID("p1"));
  settleAll();
  EXPECT_EQ(noteText().placeholderText().toStdString(), NoteField::placeholder);

  // Typing alone writes nothing.
  type("Baptism after the sermon");
  EXPECT_EQ(stored("p1"), "");
  // Return writes it, adding no line.
  QTest::keyClick(&noteText(), Qt::Key_Return);
  settleAll();
  EXPECT_EQ(stored("p1"), "Baptism after the sermon");
  EXPECT_EQ(noteText().toPlainText(), "Baptism after the sermon");

  // Another part: the words go to the part they were typed for, then its own note shows.
  type("  The worship leader prays  ");
  model->part.set(SceneID("p2"));
  settleAll();
  EXPECT_EQ(stored("p1"), "  The worship leader prays  ") << "kept as typed";
  EXPECT_EQ(noteText().toPlainText(), "");
  type("Offering");
  model->part.set(SceneID("p1"));
  settleAll();
  EXPECT_EQ(stored("p2"), "Offering");
  EXPECT_EQ(noteText().toPlainText(), "  The worship leader prays  ");

  // An empty note on Return removes the part's entry.
  noteText().clear();
  QTest::keyClick(&noteText(), Qt::Key_Return);
  settleAll();
  EXPECT_FALSE(hasEntry("p1"));

  // The field going with the step (another step shown) writes what it holds.
  model->part.set(SceneID("p3"));
  settleAll();
  type("Kids leave for their class");
  step->hide();
  EXPECT_EQ(stored("p3"), "Kids leave for their class");
  step->show();
  type("Kids stay");
  step.reset();
  settleAll();
  EXPECT_EQ(stored("p3"), "Kids stay");

  // The plan holds the notes after the studio opens again over the same folder.
  rig->shutdown();
  rig.reset();
  open();
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  EXPECT_EQ(stored("p2"), "Offering");
  EXPECT_EQ(stored("p3"), "Kids stay");
  EXPECT_FALSE(hasEntry("p1"));
  makeStep();
  model->part.set(SceneID("p2"));
  settleAll();
  EXPECT_EQ(noteText().toPlainText(), "Offering");
}

TEST_F(PartDetailTest, ALongNoteIsKeptAsTypedAndARemovedPartsWordsBringNothingBack) {
  openParts(numberedParts(3));
  makeStep();
  model->part.set(SceneID("p2"));
  settleAll();
  const QString mebibyte(1 << 20, QChar('n'));
  noteText().setPlainText(mebibyte + QStringLiteral("\nend"));
  QTest::keyClick(&noteText(), Qt::Key_Return);
  settleAll();
  EXPECT_EQ(stored("p2").size(), (1u << 20) + 4);
  EXPECT_LE(noteText().height(), 4 * noteText().fontMetrics().lineSpacing() + 40)
      << "at most four lines show; the rest scrolls";

  // Words typed for a part that is then removed stay out of the plan.
  type("Not wanted");
  rig->sunday().remove(SceneID("p2"));
  settleAll();
  EXPECT_EQ(model->part.get(), std::optional(SceneID("p3")));
  EXPECT_FALSE(hasEntry("p2"));
  EXPECT_EQ(noteText().toPlainText(), "");
}

}  // namespace
