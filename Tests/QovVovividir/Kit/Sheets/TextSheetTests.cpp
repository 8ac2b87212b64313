/*
 * Drives a sheet that asks for one line of text, with real key presses and clicks, and records
 * what it hands its owner. Return or the confirm button passes the text on; Escape, the cancel
 * button and closing the window report a cancel. Neither of the sheet's buttons hides it: it stays
 * up until the owner calls dismiss(). The Renaming helper plays the owner, and each case uses a
 * new one so that its records start empty.
 */
#include "QovVovividir/Kit/Sheets/TextSheet.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <optional>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RowStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::QovButton;
using QovVovividir::TextSheet;

// A sheet renaming a scene, and what it handed its owner.
struct Renaming {
  // Keeps each text handed over, so a confirm that fired twice would be noticed.
  std::vector<QString> done;
  int cancelled = 0;
  // Declared last so that the records exist before the sheet and outlive it; its callbacks write
  // to them through `this`. For the same reason a Renaming must stay where it was made and not be
  // copied.
  TextSheet sheet;

  explicit Renaming(const std::string& start = "Worship")
      : sheet({"Rename " + start, "Name", start, "Rename", "scenes.rename",
               [this](const QString& text) { done.push_back(text); }, [this] { ++cancelled; }}) {
    sheet.show();
    // Keys and clicks are sent right after construction, so the window has to be on screen by
    // then.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  }

  // Replaces the start text instead of adding to it; an empty text just leaves the field cleared.
  void type(const QString& text) {
    sheet.field().clear();
    QTest::keyClicks(&sheet.field(), text);
  }
};

TEST(TextSheets, AreFourHundredEightyWideWithTheirOwnersIdentifiers) {
  Renaming renaming;
  ViewTests::saveGrab(renaming.sheet, "Rows", "text-sheet");
  EXPECT_EQ(renaming.sheet.width(), TextSheet::sheetWidth);
  EXPECT_EQ(renaming.sheet.field().objectName(), "scenes.rename.field");
  EXPECT_EQ(renaming.sheet.field().text(), "Worship");
  EXPECT_EQ(renaming.sheet.field().placeholderText(), "Name");
  EXPECT_NE(RowTests::childNamed<QovButton>(renaming.sheet, "scenes.rename.cancel"), nullptr);
  EXPECT_EQ(RowTests::childNamed<QovButton>(renaming.sheet, "scenes.rename.done"), &renaming.sheet.confirm());
  EXPECT_EQ(renaming.sheet.confirm().text(), "Rename");
}

// Spaces and tabs count as blank, a newline does not, so "\n" enables the button.
TEST(TextSheets, TheButtonWaitsForSomethingOtherThanSpacesAndTabs) {
  const struct {
    const char* typed;
    bool enabled;
  } cases[] = {{"", false}, {"   ", false}, {" \t ", false}, {" a ", true}, {"\n", true}};
  for (const auto& each : cases) {
    Renaming renaming;
    // Set directly because a Tab key press could move the focus and Return would hand the text
    // over, instead of putting the character in the field.
    renaming.sheet.field().setText(each.typed);
    EXPECT_EQ(renaming.sheet.confirm().isEnabled(), each.enabled) << '"' << each.typed << '"';
  }
}

// The spaces around the text are kept, so any trimming is up to the owner. Return works on an
// empty field too and hands over "", although the button would be disabled there.
TEST(TextSheets, ReturnAndTheButtonHandOverTheTextAsTyped) {
  const struct {
    const char* name;
    QString typed;
    bool byReturn;
  } cases[] = {
      {"return", "  Morning worship  ", true},
      {"return on an empty field", "", true},
      {"the button", " Sermon", false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Renaming renaming;
    renaming.type(each.typed);
    if (each.byReturn) {
      QTest::keyClick(&renaming.sheet.field(), Qt::Key_Return);
    } else {
      QTest::mouseClick(&renaming.sheet.confirm(), Qt::LeftButton);
    }
    EXPECT_EQ(renaming.done, std::vector<QString>{each.typed});
    EXPECT_TRUE(renaming.sheet.isVisible()) << "only the owner closes the sheet";
    // Now the owner closes the sheet, which must hide it at once.
    renaming.sheet.dismiss();
    EXPECT_FALSE(renaming.sheet.isVisible());
  }
}

TEST(TextSheets, EscapeAndCancelAskTheOwnerWhoClosesTheSheet) {
  for (const bool escape : {true, false}) {
    Renaming renaming;
    if (escape) {
      QTest::keyClick(&renaming.sheet.field(), Qt::Key_Escape);
    } else {
      QTest::mouseClick(RowTests::childNamed<QovButton>(renaming.sheet, "scenes.rename.cancel"), Qt::LeftButton);
    }
    EXPECT_EQ(renaming.cancelled, 1);
    EXPECT_TRUE(renaming.done.empty());
    EXPECT_TRUE(renaming.sheet.isVisible());
  }
  Renaming closing;
  // Closing the window directly has to reach the owner as well, or it would go on waiting for an
  // answer.
  closing.sheet.close();
  EXPECT_EQ(closing.cancelled, 1) << "the window's close is a cancel";
}

// A mebibyte of start text is cut to what the field holds, which stays quick to type in.
TEST(TextSheets, AHugeStartIsCutToTheFieldsLength) {
  std::string huge(1 << 20, 'a');
  // Every ninth character becomes a space or a newline in turn: a space at 0, a newline at 9, a
  // space at 18. The comparison below thus also shows that neither a leading space nor a newline
  // is lost or changed.
  for (std::size_t at = 0; at < huge.size(); at += 9) huge[at] = at % 2 == 0 ? ' ' : '\n';
  Renaming renaming(huge);
  const QString shown = renaming.sheet.field().text();
  EXPECT_EQ(shown.size(), renaming.sheet.field().maxLength());
  EXPECT_TRUE(QString::fromStdString(huge).startsWith(shown));
  QTest::keyClick(&renaming.sheet.field(), Qt::Key_Return);
  // Stops here if nothing was handed over, since done[0] would then be out of range.
  ASSERT_EQ(renaming.done.size(), 1u);
  EXPECT_EQ(renaming.done[0], shown);
}

}  // namespace
