// The confirmation sheet on its own: which keys and presses confirm, which keep, and what
// `waiting` and `closesOnConfirm` change. Only a click, or Space on the focused confirm button,
// may confirm: a stray Return must never end a service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Sheets/ConfirmSheet.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace {

using QovVovividir::ConfirmSheet;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;

// Shares one window and one sheet at a time, and counts the two callbacks. The counts run on when
// make() is called again within a test, so later expectations are totals.
class ConfirmSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { window.show(); }

  ConfirmSheet& make(bool closesOnConfirm, std::optional<QString> detail = std::nullopt) {
    // Replacing the sheet destroys the one before, so pointers to its buttons must not be kept
    // across make(). The last word, "remove", is the prefix of the names the tests look up, such
    // as remove.confirm.
    sheet = std::make_unique<ConfirmSheet>(
        ConfirmSheet::Words{"Remove the part?", detail, "Keep it", "Remove",
                            QovButtonStyle::Kind::live, "remove"},
        closesOnConfirm, [this] { ++closed; }, [this] { ++confirmed; }, &window);
    sheet->open();
    // Lets the events of opening be handled before a test sends keys or clicks.
    QApplication::processEvents();
    return *sheet;
  }
  QovButton* button(const char* name) const { return sheet->findChild<QovButton*>(name); }

  QWidget window;
  // Declared after the window so that it is destroyed first; a window that went first would delete
  // a sheet parented to it, and the pointer would then delete it again.
  std::unique_ptr<ConfirmSheet> sheet;
  int closed = 0;
  int confirmed = 0;
};

TEST_F(ConfirmSheetTest, ReturnEnterAndEscapeKeepEvenWithTheConfirmButtonFocused) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    // Reset for each key, whereas `confirmed` is left alone: it must stay 0 over all three.
    closed = 0;
    make(true);
    // The hardest case: with the focus here, a button that reacted to Return would confirm.
    button("remove.confirm")->setFocus();
    QTest::keyClick(button("remove.confirm"), key);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sheet->isVisible());
  }
}

TEST_F(ConfirmSheetTest, AClickOrSpaceOnTheConfirmButtonConfirmsThenCloses) {
  make(true);
  QTest::mouseClick(button("remove.confirm"), Qt::LeftButton);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(closed, 1);

  make(true);
  button("remove.confirm")->setFocus();
  QTest::keyClick(button("remove.confirm"), Qt::Key_Space);
  EXPECT_EQ(confirmed, 2);
  // Confirming closes the sheet as well, so both totals rise by one, while the keep button below
  // raises `closed` alone.
  EXPECT_EQ(closed, 2);

  make(true);
  QTest::mouseClick(button("remove.keep"), Qt::LeftButton);
  EXPECT_EQ(confirmed, 2);
  EXPECT_EQ(closed, 3);
}

TEST_F(ConfirmSheetTest, WithoutClosesOnConfirmTheActionDecidesWhetherToClose) {
  make(false);
  QTest::mouseClick(button("remove.confirm"), Qt::LeftButton);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(closed, 0);
  // The action has run but the sheet stays, for instance to show that it is waiting for the
  // result.
  EXPECT_TRUE(sheet->isVisible());
}

TEST_F(ConfirmSheetTest, WaitingDisablesBothButtons) {
  make(true);
  sheet->setWaiting(true);
  for (const char* name : {"remove.keep", "remove.confirm"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(button(name)->isEnabled());
    // Clicks the disabled button too, since a greyed look alone would not prove that neither
    // callback runs.
    QTest::mouseClick(button(name), Qt::LeftButton);
  }
  EXPECT_EQ(confirmed, 0);
  EXPECT_EQ(closed, 0);
  sheet->setWaiting(false);
  EXPECT_TRUE(button("remove.keep")->isEnabled());
  EXPECT_TRUE(button("remove.confirm")->isEnabled());
}

TEST_F(ConfirmSheetTest, TheDetailLineShowsOnlyWhenGivenAndTheKeepButtonIsPrimary) {
  make(true);
  // Without a detail the label is not created at all, rather than left empty and taking up space.
  EXPECT_EQ(sheet->findChild<QWidget*>("remove.detail"), nullptr);
  EXPECT_EQ(button("remove.keep")->buttonStyle().kind, QovButtonStyle::Kind::primary);
  EXPECT_EQ(button("remove.confirm")->buttonStyle().kind, QovButtonStyle::Kind::live);
  EXPECT_EQ(sheet->width(), 400);
  // This sheet replaces the first, so the detail is looked up afresh.
  make(true, "The words go too.");
  auto* detail = sheet->findChild<QovVovividir::WrappedText*>("remove.detail");
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->text(), "The words go too.");
}

}  // namespace
