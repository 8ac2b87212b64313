/*
 * Drives the file picker through its real dialog. A test asks, finds the dialog that came up,
 * accepts or rejects it, and reads what the callback stored in the fixture's `answer`. Because
 * `answer` is optional, no answer yet and an empty answer stay apart. The last test needs no
 * dialog and checks the name filters built from MIME types.
 */
#include "QovVovividir/Kit/Fields/FilePicker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "QovVovividir/Support/ShownWindow.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::FilePicker;
using Paths = std::vector<std::filesystem::path>;

// The picker's dialog now up, if any.
QFileDialog* shownPicker() { return ViewTests::shownWindow<QFileDialog>(FilePicker::dialogId); }

// Types the names into the dialog's name field in that folder and answers OK, as the
// operator does (QFileDialog keeps `accept` to itself).
void answerOK(QFileDialog& dialog, const std::filesystem::path& folder, const QString& typed) {
  // The folder comes first, since the typed names are relative and are looked up in the dialog's
  // current directory.
  dialog.setDirectory(QString::fromStdString(folder.string()));
  // This is the object name inside Qt's own widget dialog; a native dialog has no such child. A
  // failed assertion leaves this helper alone, and the test then fails at its check of `answer`.
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(typed);
  // `accept` is virtual, so the call through QDialog still runs QFileDialog's version, which reads
  // the name field.
  static_cast<QDialog&>(dialog).accept();
}

// Carries out what `deleteLater` has queued, since the tests run no event loop that would do it.
void dropDeleted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class MediaControlsFilePickerTests : public ::testing::Test {
 protected:
  // Rejects a dialog left up by a failed test while its parent window still lives. Its callback
  // may then still write to `answer`, which outlasts this method.
  void TearDown() override {
    if (QFileDialog* left = shownPicker()) left->reject();
    window.reset();
    dropDeleted();
  }

  // The temporary stream closes at the end of its statement, so the file is complete on disk
  // before the dialog, which takes existing files only, looks for it.
  std::filesystem::path file(const char* name) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path) << "x";
    return path;
  }

  // Asks as the views do and gives the dialog that came up; the answer lands in `answer`.
  QFileDialog* ask(const QStringList& types, bool several) {
    FilePicker::pick(window.get(), QStringLiteral("Choose"), types, several,
                     [this](Paths paths) { answer = std::move(paths); });
    return shownPicker();
  }

  TestSupport::TemporaryFolder folder;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  std::optional<Paths> answer;
};

TEST_F(MediaControlsFilePickerTests, AsksWithoutANestedLoopAndGivesTheChosenFile) {
  window->show();
  const std::filesystem::path deck = file("Sunday deck.pdf");
  QFileDialog* dialog = ask({QStringLiteral("application/pdf")}, false);
  ASSERT_NE(dialog, nullptr);
  // open() returned at once: nothing is answered while the operator looks.
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_EQ(dialog->parentWidget(), window.get());
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose"));
  EXPECT_TRUE(dialog->nameFilters().front().contains(QStringLiteral("*.pdf")));

  answerOK(*dialog, folder.path(), QStringLiteral("Sunday deck.pdf"));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, Paths{deck});
  dropDeleted();
  EXPECT_EQ(shownPicker(), nullptr);
}

TEST_F(MediaControlsFilePickerTests, SeveralFilesComeBackTogether) {
  window->show();
  const std::filesystem::path first = file("one.png");
  const std::filesystem::path second = file("two.png");
  QFileDialog* dialog = ask({}, true);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
  // Qt's dialog reads several names from one line when each stands in double quotes.
  answerOK(*dialog, folder.path(), QStringLiteral("\"one.png\" \"two.png\""));
  ASSERT_TRUE(answer.has_value());
  Paths sorted = *answer;
  // Sorted, so the test does not depend on the order in which the dialog lists its files.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (Paths{first, second}));
}

TEST_F(MediaControlsFilePickerTests, CancellingGivesNoPaths) {
  window->show();
  QFileDialog* dialog = ask({QStringLiteral("video/*")}, false);
  ASSERT_NE(dialog, nullptr);
  // Cancelling is an answer too: the callback runs with an empty list.
  dialog->reject();
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->empty());
}

TEST_F(MediaControlsFilePickerTests, AWindowClosedMeanwhileGetsNoAnswer) {
  window->show();
  file("late.pdf");
  ASSERT_NE(ask({QStringLiteral("application/pdf")}, false), nullptr);
  // The dialog is the window's child and goes with it, and its end must not count as a cancel:
  // `answer` has to stay unset.
  window.reset();
  dropDeleted();
  EXPECT_EQ(shownPicker(), nullptr);
  EXPECT_FALSE(answer.has_value());
}

TEST_F(MediaControlsFilePickerTests, FiltersByTheTypesGiven) {
  EXPECT_TRUE(FilePicker::nameFilter({}).isEmpty());

  const QString pdf = FilePicker::nameFilter({QStringLiteral("application/pdf")});
  EXPECT_TRUE(pdf.contains(QStringLiteral("(*.pdf)"))) << pdf.toStdString();

  // Every video type the MIME database knows, one filter for them all.
  const QString videos = FilePicker::nameFilter({QStringLiteral("video/*")});
  for (const char* pattern : {"*.mp4", "*.mov", "*.mkv", "*.webm"})
    EXPECT_TRUE(videos.contains(QString::fromLatin1(pattern))) << pattern;
  EXPECT_FALSE(videos.contains(QStringLiteral("*.pdf")));
  // One opening bracket means that all the patterns share a single filter.
  EXPECT_EQ(videos.count('('), 1);

  // A type nobody knows keeps the dialog from offering every file.
  const QString unknown = FilePicker::nameFilter({QStringLiteral("application/x-no-such-type")});
  // An empty filter is what no types at all give, so an unknown type must give something else, and
  // not the pattern for all files either.
  EXPECT_FALSE(unknown.isEmpty());
  EXPECT_FALSE(unknown.contains(QStringLiteral("(*)")));
}

}  // namespace
