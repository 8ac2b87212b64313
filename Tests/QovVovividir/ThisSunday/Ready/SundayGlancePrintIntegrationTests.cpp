// The printed Sunday at a glance read back from its PDF: the paper of the person's region with
// one page and embedded fonts, the printed line at the foot of the page, the job handed to the
// print dialog while the call returns, the session's print settings copied and left alone, and
// content far too long for the page scaled onto its one sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "QovVovividir/Plumbing/PrintDialogRunner.h"
#include "QovVovividir/Plumbing/SharedPrintSettings.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/ThisSunday/Ready/FakePrintRunner.h"
#include "QovVovividir/ThisSunday/Ready/GlancePage.h"
#include "QovVovividir/ThisSunday/Ready/GlancePdf.h"
#include "QovVovividir/ThisSunday/Ready/GlancePreview.h"
#include "QovVovividir/ThisSunday/Ready/SundayGlancePrint.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
namespace SundayGlancePrint = QovVovividir::SundayGlancePrint;
using GlancePdf::hasLine;
using GlancePdf::Word;

// The process's locale for one test, put back as it was after.
class ScopedLocale {
 public:
  // The old default is already in saved_ when this body runs, because members are initialised
  // before it.
  explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~ScopedLocale() { QLocale::setDefault(saved_); }
  // A copy would put the saved locale back a second time, whenever that copy happened to go.
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  // A default-constructed QLocale takes the default in force at that moment, so this needs no
  // initialiser, but it must stay a member that is built before the constructor calls setDefault.
  QLocale saved_;
};

// A glance that fits the page with room to spare, which the tests change one field at a time. They
// count on its shape: parts[0] is the welcome without a note, parts[1] the sermon with one, and
// there are already two lines in before.
Studio::SundayGlance shortGlance() {
  Studio::SundayGlance glance;
  glance.church = "Grace Chapel";
  glance.when = "Sunday 10:30";
  glance.before = {"Front camera is plugged in and shows the right picture",
                   "The recording disk has room"};
  glance.parts = {{1, "Welcome", "Worship", {"Front camera"}, ""},
                  {2, "Sermon", "Sermon", {"Side camera", "Slides"}, "Slides start at 2"}};
  glance.howToRun = {"Space: take what is in Next", "Esc: clear every graphic"};
  glance.after = {"Press End to stop the stream and the recording."};
  glance.printed = "Tessary · printed 3 January 1996";
  return glance;
}

// Gives the first word that matches exactly, in the order the vector has them, or null. The
// pointer leads into the caller's vector, so that vector must outlive it unchanged. "Sunday" is in
// both the heading and the time of shortGlance, so a search for it finds the heading as long as
// the heading is read first.
const Word* findWord(const std::vector<Word>& words, const std::string& text) {
  for (const Word& word : words) {
    if (word.text == text) return &word;
  }
  return nullptr;
}

// The window is shown before each test because the print dialog opens over it. Members go in
// reverse order: the runner first, then the window it was given, and the folder with the printed
// files last.
class SundayGlancePrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(800, 600);
    window.show();
  }

  // The glance printed as the person saving it to a PDF file would.
  fs::path printed(const Studio::SundayGlance& glance, const std::string& name) {
    // Printing only hands the job to the runner; the file appears when saveAs answers for the
    // person. The check is an EXPECT because an ASSERT cannot return from a function with a
    // result. Without a job the path is still returned, and the caller's own checks then fail on
    // the file that was never made.
    SundayGlancePrint::print(glance, &window, runner);
    EXPECT_TRUE(runner.isAsking());
    const fs::path file = folder / (name + ".pdf");
    if (runner.isAsking()) runner.saveAs(file);
    return file;
  }

  // Every word lies inside the 36-point margins of the page, and the lowest, the printed
  // line's, ends 36 points above the page's bottom.
  static void expectInsideTheMargins(const fs::path& file, QSizeF paper) {
    // Word positions are in points from the top left corner, so the lowest word is the one with
    // the largest bottom. On A4, 842 points high, that bottom must lie between 804 and 808: 36
    // points of margin, give or take 2. The ASSERTs leave only this helper, and the test that
    // called it goes on.
    const std::vector<Word> words = GlancePdf::words(file);
    ASSERT_FALSE(words.empty());
    const double margin = QovVovividir::GlancePage::padding;
    const double slack = 2;
    double lowest = 0;
    for (const Word& word : words) {
      lowest = std::max(lowest, word.bottom);
      ASSERT_GE(word.left, margin - slack) << word.text;
      ASSERT_GE(word.top, margin - slack) << word.text;
      ASSERT_LE(word.right, paper.width() - margin + slack) << word.text;
      ASSERT_LE(word.bottom, paper.height() - margin + slack) << word.text;
    }
    EXPECT_NEAR(paper.height() - lowest, margin, slack);
  }

  TestSupport::TemporaryFolder folder;
  QWidget window;
  FakePrintRunner runner;
};

TEST_F(SundayGlancePrintTest, ThePaperIsLetterInTheUnitedStatesAndA4ElsewhereOnOnePage) {
  // The C locale names no region anyone prints in and stands for the fallback, which is A4.
  const struct {
    QLocale locale;
    QSizeF paper;
    const char* pageSize;
  } cases[] = {
      {QLocale(QStringLiteral("en_US")), {612, 792}, "612 x 792 pts (letter)"},
      {QLocale(QStringLiteral("en_GB")), {595, 842}, "595 x 842 pts (A4)"},
      {QLocale(QStringLiteral("de_DE")), {595, 842}, "595 x 842 pts (A4)"},
      {QLocale::c(), {595, 842}, "595 x 842 pts (A4)"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.locale.name().toStdString());
    // The paper() call takes no locale, so the default has to be set before it and stay set while
    // the page is printed. Declared inside the loop, it is undone before the next case begins.
    const ScopedLocale locale(each.locale);
    EXPECT_EQ(SundayGlancePrint::paper(), each.paper);
    const fs::path file = printed(shortGlance(), each.locale.name().toStdString());
    EXPECT_EQ(GlancePdf::infoLine(file, "Page size"), each.pageSize);
    EXPECT_EQ(GlancePdf::infoLine(file, "Pages"), "1");
    expectInsideTheMargins(file, each.paper);
    const std::vector<Word> words = GlancePdf::words(file);
    const Word* heading = findWord(words, "Sunday");
    const Word* stamp = findWord(words, "printed");
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(stamp, nullptr);
    EXPECT_NEAR(heading->left, 36, 2);
    EXPECT_NEAR(heading->top, 36, 2);
    EXPECT_NEAR(each.paper.height() - stamp->bottom, 36, 2);
  }
}

TEST_F(SundayGlancePrintTest, TheHeadingLeavesOutAnEmptyChurchOrTimeAndItsSeparator) {
  // The separator belongs between two texts, so it goes when either is empty. When both are, the
  // whole line goes, and the second line of the page is already the title of the first section.
  const struct {
    const char* church;
    const char* when;
    const char* line;
  } cases[] = {{"Grace Chapel", "", "Grace Chapel"},
               {"", "Sunday 10:30", "Sunday 10:30"},
               {"Grace Chapel", "Sunday 10:30", "Grace Chapel · Sunday 10:30"},
               {"", "", "BEFORE THE SERVICE"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.line);
    Studio::SundayGlance glance = shortGlance();
    glance.church = each.church;
    glance.when = each.when;
    // Each case prints over the same heading.pdf, so its lines are read before the next case
    // starts.
    const std::vector<std::string> lines = GlancePdf::lines(printed(glance, "heading"));
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[0], "Sunday at a glance");
    EXPECT_EQ(lines[1], each.line);
  }
}

TEST_F(SundayGlancePrintTest, EveryFontIsEmbedded) {
  const fs::path file = printed(shortGlance(), "fonts");
  const std::vector<std::string> fonts = GlancePdf::fonts(file);
  ASSERT_FALSE(fonts.empty());
  for (const std::string& row : fonts) {
    SCOPED_TRACE(row);
    std::vector<std::string> columns;
    std::istringstream cells(row);
    // Splitting at runs of white space also splits a font type of several words, so the number of
    // columns varies and the wanted one is counted from the end. A row such as "Sans CID TrueType
    // Identity-H yes yes yes 7 0" has 9 columns, and 9 - 5 = 4 is the first "yes", the one under
    // emb.
    for (std::string cell; cells >> cell;) columns.push_back(cell);
    // name … emb sub uni object generation
    ASSERT_GE(columns.size(), 6U);
    EXPECT_EQ(columns[columns.size() - 5], "yes");
  }
}

TEST_F(SundayGlancePrintTest, TheJobWaitsInTheDialogOnACopyOfTheSessionsSettings) {
  QPrinter& shared = QovVovividir::SharedPrintSettings::printer();
  // The shared printer outlives this test, so its number of copies is kept here and put back on
  // the last line.
  const int sharedCopies = shared.copyCount();
  shared.setCopyCount(3);
  SundayGlancePrint::print(shortGlance(), &window, runner);

  // The call has returned while the runner still holds the job, which is why the job can be looked
  // at, and even changed, before anything is written.
  ASSERT_TRUE(runner.isAsking());
  EXPECT_EQ(runner.window(), &window);
  QPrinter& job = *runner.printer();
  EXPECT_EQ(job.docName().toStdString(), "Sunday at a glance");
  EXPECT_EQ(job.copyCount(), 3);
  EXPECT_TRUE(job.fullPage());
  // The printer adds no margin of its own because the page already brings its 36 points of
  // padding; a printer margin on top would push the words further in.
  EXPECT_EQ(job.pageLayout().margins(QPageLayout::Point), QMarginsF(0, 0, 0, 0));
  // Copying has to hold in both directions: the 3 set before printing reached the job, and the 5
  // set on the job must not reach the shared printer, neither now nor after the job is saved.
  job.setCopyCount(5);
  EXPECT_EQ(shared.copyCount(), 3);
  const fs::path file = folder / "later.pdf";
  EXPECT_FALSE(fs::exists(file));
  runner.saveAs(file);
  EXPECT_EQ(GlancePdf::infoLine(file, "Pages"), "1");
  EXPECT_EQ(shared.copyCount(), 3);
  shared.setCopyCount(sharedCopies);
}

TEST_F(SundayGlancePrintTest, ThePrintDialogOpensOverTheWindowAndPrintsWhenAccepted) {
  QPrinter& shared = QovVovividir::SharedPrintSettings::printer();
  const QString sharedFile = shared.outputFileName();
  const fs::path file = folder / "dialog.pdf";
  // The job copies the shared settings, output file included, so an accepted dialog writes
  // dialog.pdf and needs no real printer.
  shared.setOutputFileName(QString::fromStdString(file.string()));
  QovVovividir::PrintDialogRunner dialogs;

  // Cancelling comes first because both cases look at the same file: once the accepted job has
  // written it, the check that nothing is there before the answer would fail.
  const struct {
    const char* answer;
    std::function<void(QDialog&)> press;
    bool prints;
  } cases[] = {{"cancel", [](QDialog& dialog) { dialog.reject(); }, false},
               {"print", [](QDialog& dialog) { dialog.accept(); }, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.answer);
    SundayGlancePrint::print(shortGlance(), &window, dialogs);
    auto* open = window.findChild<QPrintDialog*>(
        QString::fromUtf8(QovVovividir::PrintDialogRunner::dialogId));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(fs::exists(file));
    // Turns null when the dialog is deleted, which the plain pointer cannot tell.
    const QPointer<QPrintDialog> dialog = open;
    each.press(*open);
    // Handling events does not by itself carry out a deleteLater made outside an event loop, so
    // deferred deletions are sent by hand. The old dialog must be gone before the next case
    // searches the window for one by the same name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(fs::exists(file), each.prints);
  }
  EXPECT_EQ(GlancePdf::infoLine(file, "Pages"), "1");
  EXPECT_EQ(GlancePdf::infoLine(file, "Title"), "Sunday at a glance");
  shared.setOutputFileName(sharedFile);
}

// Adds whole pieces, so the text may run over the length by less than one piece: "Grace Chapel "
// has 13 bytes, and 788 of them make 10244 for a length of 10240. The piece must not be empty, or
// the loop would not end.
std::string repeated(const std::string& piece, std::size_t length) {
  std::string text;
  while (text.size() < length) text += piece;
  return text;
}

TEST_F(SundayGlancePrintTest, ContentFarTooLongForThePageIsScaledOntoItsOneSheet) {
  // Each change is made to a fresh short glance. Where no lines are listed, only the page count
  // and the margins are checked, since text broken over many lines has no single line to look for.
  const struct {
    const char* name;
    std::function<void(Studio::SundayGlance&)> change;
    std::vector<std::string> lines;
  } cases[] = {
      {"a 10 kB church name",
       [](Studio::SundayGlance& glance) { glance.church = repeated("Grace Chapel ", 10240); },
       {}},
      {"a 10 kB name without spaces",
       [](Studio::SundayGlance& glance) { glance.parts[0].name = std::string(10240, 'W'); },
       {}},
      {"notes with line breaks",
       [](Studio::SundayGlance& glance) {
         glance.parts[1].note = "Slides start at 2\nthen the video\r\nthen the prayer\rAmen";
       },
       {"Slides start at 2", "then the video", "then the prayer", "Amen"}},
      {"100 lines before the service",
       [](Studio::SundayGlance& glance) {
         // These follow the two checks the short glance already has, so the section holds 102
         // lines. Finding the first and the last added shows that the end was not cut off.
         for (int line = 1; line <= 100; ++line) {
           glance.before.push_back("Check number " + std::to_string(line));
         }
       },
       {"Check number 1", "Check number 100"}},
      {"1 MiB to call",
       [](Studio::SundayGlance& glance) {
         glance.whoToCall = repeated("Sam 07700 900123 ", std::size_t{1} << 20);
       },
       {}},
  };
  const QSizeF paper = SundayGlancePrint::paper();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Studio::SundayGlance glance = shortGlance();
    each.change(glance);
    const fs::path file = printed(glance, each.name);
    EXPECT_EQ(GlancePdf::infoLine(file, "Pages"), "1");
    expectInsideTheMargins(file, paper);
    const std::vector<std::string> lines = GlancePdf::lines(file);
    for (const std::string& line : each.lines) EXPECT_TRUE(hasLine(lines, line)) << line;
  }
  Studio::SundayGlance overfull = shortGlance();
  // Index 3 is the case with 100 lines before the service, so a case put in ahead of it changes
  // which page the saved picture shows.
  cases[3].change(overfull);
  QovVovividir::GlancePreview preview(QovVovividir::GlancePage(overfull), paper);
  ViewTests::saveGrab(preview, "SundayChecks", "glance-scaled");
}

TEST_F(SundayGlancePrintTest, AFileThatCannotBeWrittenGetsNothingAndNothingBreaks) {
  const fs::path locked = folder / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  struct Target {
    const char* name;
    fs::path file;
  };
  // Both fail for anyone who runs the tests: one path has no parent folder, the other is itself a
  // folder.
  std::vector<Target> targets = {{"in a folder that is not there", folder / "missing" / "g.pdf"},
                                 {"a folder", folder.path()}};
  // Root writes into a read-only folder all the same.
  if (geteuid() != 0) targets.push_back({"in a read-only folder", locked / "g.pdf"});
  for (const Target& target : targets) {
    SCOPED_TRACE(target.name);
    SundayGlancePrint::print(shortGlance(), &window, runner);
    ASSERT_TRUE(runner.isAsking());
    runner.saveAs(target.file);
    // Asks for a regular file and not for mere existence, because the second target exists all
    // along as a folder.
    EXPECT_FALSE(fs::is_regular_file(target.file));
  }
  EXPECT_TRUE(fs::is_directory(folder.path()));
  // The failed job must not have created the absent parent folder on its way either.
  EXPECT_FALSE(fs::exists(folder / "missing"));
  EXPECT_TRUE(fs::is_empty(locked));
  fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
