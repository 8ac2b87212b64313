// Files, presentations and shared slides chosen on the wizard's file page, made at test time by
// the real programs (ImageMagick, ffmpeg, Cairo, LibreOffice) or served by a loopback HTTPS host
// in place of the shared-slides service, added to "Welcome" and drawn by the studio's monitors.
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

#include "AddSourceEndToEndFixture.h"
#include "AddSourceFilePeers.h"
#include "QovVovividir/Slides/SlideConverter.h"
#include "QovVovividir/Slides/SlideFiles.h"

namespace {

namespace fs = std::filesystem;
using AddSourceEndToEnd::AddSourceEndToEndTest;
using QovVovividir::AddKind;
using Kind = Studio::SavedInput::Kind;

// How long a conversion may take: LibreOffice's first run here also sets up its profile.
constexpr double conversionSeconds = 90;

class AddSourceEndToEndFiles : public AddSourceEndToEndTest {
 protected:
  QovVovividir::SourcesAddSheet* wizard() const {
    QovVovividir::AddSourceDialog* open = page ? page->adding() : nullptr;
    return open != nullptr ? dynamic_cast<QovVovividir::SourcesAddSheet*>(open->wizard()) : nullptr;
  }
  bool mayGoOn() const {
    auto* next = shown<QAbstractButton>("addsource.next");
    return next != nullptr && next->isEnabled();
  }
  // "Choose files…", the open dialog answering with the file.
  void pickFile(const fs::path& file) {
    picks = {file};
    click("addsource.file");
  }
  // Waits until the step has put something on the chosen list.
  void waitForChoice(double seconds = 30) {
    ASSERT_TRUE(until([&] { return mayGoOn(); }, seconds))
        << "nothing chosen; the problem line says "
        << (wizard() != nullptr ? wizard()->problem().value_or("nothing") : "(no wizard)");
  }

  // The rest of the road from the chosen source: added to "Welcome", its picture drawn by the
  // studio, and the saved input there again after the studio is opened anew, its file still
  // where the input says.
  void addAndExpect(AddKind kind, Kind saved, const fs::path& file,
                    const std::function<bool(const QImage&)>& looks) {
    grabChoosePage(kind);
    const auto added = addToWelcome();
    const std::optional<Studio::SavedInput> input = savedOf(saved);
    ASSERT_TRUE(input.has_value()) << "nothing of that kind was saved";
    ASSERT_TRUE(input->url.has_value());
    EXPECT_EQ(input->url->filePath(), file);
    EXPECT_TRUE(sceneShows(AddSourceEndToEnd::welcome, input->source()));
    const std::optional<double> seconds = secondsToPicture(input->source(), added, looks);
    ASSERT_TRUE(seconds.has_value())
        << "not the expected picture; its middle was "
        << lastPicture.pixelColor(lastPicture.rect().center()).name().toStdString();
    report(kind, *seconds, "picture");

    reopenStudio();
    EXPECT_EQ(savedOf(saved), input);
    EXPECT_TRUE(sceneShows(AddSourceEndToEnd::welcome, input->source()));
    EXPECT_TRUE(fs::is_regular_file(file)) << "the file it shows is kept";
  }
  // The one PDF made into the application's "Pages"; empty when there is not exactly one.
  fs::path madePages() const {
    const fs::path pages = folders.root / "Pages";
    if (!fs::is_directory(pages)) return {};
    const std::vector<std::string> made = QovVovividir::SlideFiles::namesIn(pages);
    if (made.size() != 1 || !made[0].ends_with(".pdf")) return {};
    return pages / made[0];
  }

  fs::path files = folder / "Files";
};

// A file kind's row: the file the test makes, the detail line its choice has and what its
// first picture shows, a colour in its middle or the first page of the numbered deck.
struct FileRow {
  AddKind kind;
  std::function<fs::path(const fs::path& folder)> make;
  Kind saved;
  std::string detail;
  std::optional<QColor> colour;
};

std::string rowName(const ::testing::TestParamInfo<FileRow>& row) {
  return QovVovividir::AddKinds::rawValue(row.param.kind);
}
void PrintTo(const FileRow& row, std::ostream* out) {
  *out << QovVovividir::AddKinds::rawValue(row.kind);
}

class AddSourceEndToEndFileKinds : public AddSourceEndToEndFiles,
                                   public ::testing::WithParamInterface<FileRow> {};

TEST_P(AddSourceEndToEndFileKinds, ThePickedFileIsAddedToWelcomeAndShowsItsFirstPicture) {
  const FileRow& row = GetParam();
  const fs::path file = row.make(files);
  ASSERT_TRUE(fs::is_regular_file(file));
  startAdding(row.kind);
  pickFile(file);
  waitForChoice();
  ASSERT_EQ(wizard()->chosen().size(), 1u);
  EXPECT_EQ(wizard()->chosen()[0].name, file.stem().string());
  EXPECT_EQ(wizard()->chosen()[0].detail, row.detail);
  // Used where it lies.
  addAndExpect(row.kind, row.saved, file, [&row](const QImage& picture) {
    return row.colour ? middleIs(picture, *row.colour)
                      : AddSourceEndToEnd::showsNumberedPage(picture, 1);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Files, AddSourceEndToEndFileKinds,
    ::testing::Values(FileRow{AddKind::image, AddSourceEndToEnd::madePicture, Kind::image, "Image",
                              AddSourceEndToEnd::pictureColour},
                      // 45 s with sound, so under the minute that makes a video play again.
                      FileRow{AddKind::video, AddSourceEndToEnd::madeVideo, Kind::file,
                              "Video, plays again at its end", AddSourceEndToEnd::videoColour},
                      FileRow{AddKind::pdf, AddSourceEndToEnd::madePdf, Kind::pages,
                              "PDF, one page at a time", std::nullopt}),
    rowName);

// The PowerPoint deck is made into a PDF of its three slides in the application's "Pages" by
// LibreOffice, and those pages are added.
TEST_F(AddSourceEndToEndFiles, APowerPointDeckBecomesThreePagesAddedToWelcome) {
  const fs::path deck = AddSourceEndToEnd::madePowerPoint(files);
  startAdding(AddKind::powerPoint);
  pickFile(deck);
  waitForChoice(conversionSeconds);
  const fs::path made = madePages();
  ASSERT_FALSE(made.empty()) << "not one PDF in Pages";
  EXPECT_EQ(QovVovividir::SlideFiles::pageCount(made), 3);
  ASSERT_EQ(wizard()->chosen().size(), 1u);
  EXPECT_EQ(wizard()->chosen()[0].name, deck.stem().string());
  EXPECT_EQ(wizard()->chosen()[0].detail, "PDF, one page at a time");
  // The pages added stay when the wizard closes, which deletes only those it made for nothing.
  addAndExpect(AddKind::powerPoint, Kind::pages, made, AddSourceEndToEnd::showsTextSlide);
}

// A Keynote file is refused with Keynote's sentence, LibreOffice installed or not: only
// Keynote opens Keynote files, and this computer has none.
TEST_F(AddSourceEndToEndFiles, AKeynoteFileGetsTheKeynoteSentenceAndNothingIsAdded) {
  ASSERT_TRUE(QovVovividir::SlideConverter::installed("deck.pptx").has_value())
      << "LibreOffice is installed";
  startAdding(AddKind::keynote);
  pickFile(AddSourceEndToEnd::madeKeynote(files));
  EXPECT_EQ(wizard()->problem(), std::string(QovVovividir::SlideConverter::needsKeynote));
  EXPECT_TRUE(wizard()->chosen().empty());
  EXPECT_FALSE(mayGoOn());
  grabChoosePage(AddKind::keynote);
  EXPECT_FALSE(fs::exists(folders.root / "Pages") &&
               !QovVovividir::SlideFiles::namesIn(folders.root / "Pages").empty())
      << "no pages were made";
  click("addsource.cancel");
  EXPECT_TRUE(rig->inputs().all().empty());
}

// A shared link is fetched from the host over HTTPS and its export's pages added.
TEST_F(AddSourceEndToEndFiles, SharedSlidesAreFetchedAddedToWelcomeAndShowTheirFirstPage) {
  AddSourceEndToEnd::SlidesHost host(folder / "Slides host");
  tools().download = host.download();
  startAdding(AddKind::googleSlides);
  auto* link = shown<QLineEdit>("addsource.googleslides");
  ASSERT_NE(link, nullptr);
  link->setFocus();
  QTest::keyClicks(link, QString::fromStdString(AddSourceEndToEnd::SlidesHost::link));
  settle();
  click("addsource.googleslides.get");
  waitForChoice();
  EXPECT_EQ(host.exports(), 1);
  ASSERT_EQ(wizard()->chosen().size(), 1u);
  EXPECT_EQ(wizard()->chosen()[0].name, "Google Slides");
  const fs::path made = madePages();
  ASSERT_FALSE(made.empty()) << "not one PDF in Pages";
  EXPECT_EQ(QovVovividir::SlideFiles::pageCount(made), 3);
  addAndExpect(AddKind::googleSlides, Kind::pages, made, [](const QImage& picture) {
    return AddSourceEndToEnd::showsNumberedPage(picture, 1);
  });
}

}  // namespace
