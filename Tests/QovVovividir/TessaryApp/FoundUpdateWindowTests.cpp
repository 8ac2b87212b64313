/*
 * Checks the window that offers a found update: its headline and notes reach the user as literal
 * text, and its callback hears one answer however the window is closed. Both tests build the
 * window from the same sample item, and find its labels and buttons by object name, so renaming
 * those objects breaks the lookups here.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <optional>
#include <vector>

#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/TessaryApp/FoundUpdateWindow.h"

namespace {

using QovVovividir::FoundUpdateWindow;

// The notes carry a line break and a bold tag on purpose: read as rich text, the tag would vanish
// from toPlainText() and the comparison with item.notes would fail.
const Platform::AppcastItem item{
    "1.5", "31", "https://updates.example.org/tessary-1.5.zip", 1000, std::string(88, 'A'),
    "Faster start.\n<b>Not bold</b>: the notes are plain text."};

TEST(FoundUpdateWindow, SaysWhatWasFoundAsPlainText) {
  EXPECT_EQ(FoundUpdateWindow::headline(item), "Tessary 1.5 (31) is ready to install.");
  // The build is optional; without it the headline drops the brackets too, rather than showing an
  // empty pair.
  Platform::AppcastItem withoutBuild = item;
  withoutBuild.build.reset();
  EXPECT_EQ(FoundUpdateWindow::headline(withoutBuild), "Tessary 1.5 is ready to install.");

  FoundUpdateWindow window(item, [](bool) {});
  auto* notes = window.findChild<QPlainTextEdit*>("update.notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->isReadOnly());
  EXPECT_EQ(notes->toPlainText().toStdString(), item.notes);
  auto* headline = window.findChild<QLabel*>("update.headline");
  ASSERT_NE(headline, nullptr);
  EXPECT_EQ(headline->textFormat(), Qt::PlainText);
  ViewTests::saveGrab(window, "Settings", "found-update");
}

TEST(FoundUpdateWindow, IsAnsweredExactlyOnceWhicheverWayItCloses) {
  enum class Way { install, later, escape };
  for (const Way way : {Way::install, Way::later, Way::escape}) {
    std::vector<bool> answers;
    FoundUpdateWindow window(item, [&](bool install) { answers.push_back(install); });
    window.present(false);
    switch (way) {
      case Way::install:
        QTest::mouseClick(window.findChild<QAbstractButton*>("update.install"), Qt::LeftButton);
        break;
      case Way::later:
        QTest::mouseClick(window.findChild<QAbstractButton*>("update.later"), Qt::LeftButton);
        break;
      case Way::escape:
        QTest::keyClick(&window, Qt::Key_Escape);
        break;
    }
    EXPECT_FALSE(window.isVisible());
    // A second way out after the first changes nothing.
    window.answer(true);
    // Comparing whole vectors checks count and value together: Install must give {true}, Later and
    // Escape {false}. Were the extra answer(true) passed on, Later would give {false, true}.
    EXPECT_EQ(answers, std::vector<bool>{way == Way::install}) << static_cast<int>(way);
  }
}

}  // namespace
