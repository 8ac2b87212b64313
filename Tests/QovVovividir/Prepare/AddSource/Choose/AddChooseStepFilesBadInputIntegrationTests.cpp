// Drops a stranger's folder could hold: thousands of files at once, folders, links that lead
// nowhere, names that are no UTF-8. Each ends in choices or a refusal, and the studio goes on.
#include "AddChooseStepFilesFixture.h"

#include <QElapsedTimer>

#include <unistd.h>

namespace {

using AddChooseStepFilesFixtures::AddChooseStepFilesTest;
using QovVovividir::AddKind;

constexpr int manyFiles = 10000;

QList<QUrl> manyUrls(const std::filesystem::path& folder, const char* extension) {
  QList<QUrl> urls;
  for (int each = 0; each < manyFiles; ++each) {
    urls.append(
        AddChooseStepFilesTest::urlOf(folder / ("slide-" + std::to_string(each) + extension)));
  }
  return urls;
}

// Ten thousand files in one drop are judged by their names without reading them, and their
// choices join the list in one change, each once.
TEST_F(AddChooseStepFilesTest, TenThousandFilesInOneDropAreJudgedQuickly) {
  openChurch();
  openOn(AddKind::image);
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(drop(manyUrls(folder / "many", ".txt")));
  EXPECT_LT(clock.elapsed(), 5000) << "refused in " << clock.elapsed() << " ms";
  EXPECT_EQ(problemText(), "That is not an image. Drop a poster, photo or logo.");
  EXPECT_TRUE(wizard().chosen().empty());

  clock.restart();
  QList<QUrl> pictures = manyUrls(folder / "many", ".png");
  pictures.append(pictures.front());
  EXPECT_TRUE(drop(pictures));
  ASSERT_TRUE(chosenCount(manyFiles));
  EXPECT_LT(clock.elapsed(), 10000) << "chosen in " << clock.elapsed() << " ms";
  EXPECT_EQ(problemText(), "(none)");
  EXPECT_EQ(wizard().chosen().back().name, "slide-" + std::to_string(manyFiles - 1));
}

// A folder, a link that leads to itself, a missing file and a name of bytes that are no UTF-8:
// judged by their names like any file, never read on the main queue; the odd name's choice
// keeps the file system's own bytes.
TEST_F(AddChooseStepFilesTest, OddFilesEndInChoicesOrRefusals) {
  openChurch();
  openOn(AddKind::image);
  const std::filesystem::path odd = folder / "odd";
  std::filesystem::create_directories(odd / "Album");
  std::filesystem::create_directories(odd / "Folder.png");
  ASSERT_EQ(::symlink((odd / "Loop.png").c_str(), (odd / "Loop.png").c_str()), 0);
  const std::filesystem::path latin1 = odd / std::string(
                                                 "Kirchenb\xFC"
                                                 "cher.png");
  std::ofstream(latin1) << "not a picture";

  EXPECT_TRUE(drop({odd / "Album"}));
  EXPECT_EQ(problemText(), "That is not an image. Drop a poster, photo or logo.");
  // A folder's address as a file manager gives it, with its closing "/".
  EXPECT_TRUE(drop(
      QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString((odd / "Album").string() + "/"))}));
  EXPECT_EQ(problemText(), "That is not an image. Drop a poster, photo or logo.");
  EXPECT_TRUE(wizard().chosen().empty());

  const QUrl latin1Url =
      QUrl::fromEncoded("file://" + QByteArray::fromStdString(odd.string()).toPercentEncoding("/") +
                        "/Kirchenb%FCcher.png");
  EXPECT_TRUE(drop(QList<QUrl>{urlOf(odd / "Folder.png"), urlOf(odd / "Loop.png"),
                               urlOf(odd / "Missing.png"), latin1Url}));
  ASSERT_TRUE(chosenCount(4));
  settle();
  EXPECT_EQ(wizard().chosen()[3].file(), Platform::Url::fromFilePath(latin1));
  EXPECT_EQ(wizard().chosen()[3].file()->filePath(), latin1);
  // The thumbnails of what cannot be read come back as their placeholders.
  settle();
  EXPECT_NE(shown("addsource.chosen"), nullptr);
}

// Tab reaches the zone's button from the sheet.
TEST_F(AddChooseStepFilesTest, TabReachesTheChooseButton) {
  openChurch();
  picks = {file("Poster.png")};
  openOn(AddKind::image);
  activate();
  bool reached = false;
  for (int press = 0; press < 12 && !reached; ++press) {
    key(Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    reached = focused != nullptr && focused->objectName() == QStringLiteral("addsource.file");
  }
  ASSERT_TRUE(reached);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  ASSERT_TRUE(chosenCount(1));
}

}  // namespace
