#include "AddChooseStepFilesFixture.h"

#include "QovVovividir/Prepare/AddSource/Choose/ChooseFileTypes.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using AddChooseStepFilesFixtures::AddChooseStepFilesTest;
using QovVovividir::AddKind;
using QovVovividir::SlideConverter;

// Each kind takes the files of its own types by their names and refuses every other with its
// sentence; a refused file changes nothing that was chosen.
TEST_F(AddChooseStepFilesTest, EachKindTakesItsOwnFilesAndRefusesOthersWithItsSentence) {
  openChurch();
  scriptConverter();
  const std::string noImage = "That is not an image. Drop a poster, photo or logo.";
  const std::string noVideo = "That is not a video. Drop an MP4 or MOV file.";
  const std::string noPowerPoint = "That is not a PowerPoint file. Drop a .pptx file.";
  const std::string noKeynote = "That is not a Keynote file. Drop a .key file.";
  const std::string noPdf = "That is not a PDF. Drop a PDF file.";
  const struct Case {
    AddKind kind;
    const char* name;
    std::string refusal;  // empty: taken
  } cases[] = {
      {AddKind::image, "Poster.png", ""},      {AddKind::image, "Logo.JPG", ""},
      {AddKind::image, "notes.txt", noImage},  {AddKind::image, "Poster", noImage},
      {AddKind::video, "Clip.mp4", ""},        {AddKind::video, "Clip.png", noVideo},
      {AddKind::pdf, "Hymns.pdf", ""},         {AddKind::pdf, "Hymns.docx", noPdf},
      {AddKind::pdf, "Hymns", noPdf},          {AddKind::powerPoint, "Sermon.pptx", ""},
      {AddKind::powerPoint, "Sermon.ppt", ""}, {AddKind::powerPoint, "Sermon.key", noPowerPoint},
      {AddKind::powerPoint, "Sermon.odp", ""}, {AddKind::keynote, "Sermon.odp", noKeynote},
      {AddKind::keynote, "Sermon.key", ""},    {AddKind::keynote, "Sermon.pptx", noKeynote},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    openOn(each.kind);
    ASSERT_NE(step(), nullptr);
    EXPECT_TRUE(drop({file(each.name)}));
    if (each.refusal.empty()) {
      ASSERT_TRUE(chosenCount(1));
      EXPECT_EQ(problemText(), "(none)");
      EXPECT_EQ(wizard().chosen().front().name, std::filesystem::path(each.name).stem().string());
    } else {
      EXPECT_EQ(problemText(), each.refusal);
      EXPECT_TRUE(wizard().chosen().empty());
    }
    wizard().cancel();
    settle();
  }
}

// What each file becomes, and the problem line after several files: the last one judged
// leaves its sentence or clears it.
TEST_F(AddChooseStepFilesTest, FilesBecomeTheirChoicesAndTheLastJudgedSetsTheProblem) {
  openChurch();
  openOn(AddKind::pdf);
  const std::filesystem::path hymns = file("Hymns.pdf");
  EXPECT_TRUE(drop({file("a.txt"), hymns}));
  ASSERT_TRUE(chosenCount(1));
  EXPECT_EQ(problemText(), "(none)");
  const Studio::SourceChoice& choice = wizard().chosen().front();
  EXPECT_EQ(choice.detail, "PDF, one page at a time");
  EXPECT_EQ(choice.file(), Platform::Url::fromFilePath(hymns));

  EXPECT_TRUE(drop({file("Notices.pdf"), file("b.txt")}));
  ASSERT_TRUE(chosenCount(2));
  EXPECT_EQ(problemText(), "That is not a PDF. Drop a PDF file.");
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Hymns", "Notices"}));
}

// The same picture dropped twice, in one drop or two, is chosen once.
TEST_F(AddChooseStepFilesTest, TheSamePictureDroppedTwiceIsChosenOnce) {
  openChurch();
  openOn(AddKind::image);
  const std::filesystem::path poster = file("Poster.png");
  EXPECT_TRUE(drop({poster, poster}));
  ASSERT_TRUE(chosenCount(1));
  ViewTests::saveGrab(host(), "AddSourceChoose", "files-one-chosen");
  // The short zone under the list takes more.
  EXPECT_TRUE(drop({poster, file("Logo.png")}));
  ASSERT_TRUE(chosenCount(2));
  settle();
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Poster", "Logo"}));
  ViewTests::saveGrab(host(), "AddSourceChoose", "files-chosen");
}

// The open dialog is asked for the kind's types and each file picked is used in its order;
// a cancelled dialog changes nothing.
TEST_F(AddChooseStepFilesTest, PickedFilesAreUsedInTheDialogsOrder) {
  openChurch();
  picks = {file("Second.png"), file("First.png"), file("skip.txt")};
  openOn(AddKind::image);
  ViewTests::saveGrab(host(), "AddSourceChoose", "files-empty");
  click("addsource.file");
  ASSERT_TRUE(chosenCount(2));
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Second", "First"}));
  EXPECT_EQ(problemText(), "That is not an image. Drop a poster, photo or logo.");
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked.front(), QovVovividir::ChooseFileTypes::names(AddKind::image));
  EXPECT_TRUE(asked.front().contains(QStringLiteral("image/png")));

  picks.clear();
  click("addsource.file");
  settle();
  EXPECT_EQ(wizard().chosen().size(), 2U);
}

// The zone shows that a drag of files is over it, and takes local files only: a drop of web
// addresses or of nothing is refused.
TEST_F(AddChooseStepFilesTest, TheZoneTakesLocalFilesOnly) {
  openChurch();
  openOn(AddKind::image);
  auto* zone = shown<QovVovividir::DropZone>("addsource.drop");
  ASSERT_NE(zone, nullptr);
  QMimeData files;
  files.setUrls({urlOf(file("Poster.png"))});
  QDragEnterEvent enter(zone->rect().center(), Qt::CopyAction, &files, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(zone, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_TRUE(step()->dropping());
  EXPECT_TRUE(showsText(QStringLiteral("Drop them here")));
  ViewTests::saveGrab(host(), "AddSourceChoose", "files-dragging");
  QDragLeaveEvent leave;
  QApplication::sendEvent(zone, &leave);
  EXPECT_FALSE(step()->dropping());
  EXPECT_TRUE(showsText(QStringLiteral("Drag files here, or")));

  EXPECT_FALSE(drop(QList<QUrl>{QUrl(QStringLiteral("https://example.org/poster.png")),
                                QUrl(QStringLiteral("http://example.org/logo.png"))}));
  EXPECT_FALSE(drop(QList<QUrl>{}));
  EXPECT_FALSE(drop(QList<QUrl>{QUrl(QStringLiteral("file://elsewhere/poster.png"))}));
  EXPECT_TRUE(wizard().chosen().empty());
  EXPECT_EQ(problemText(), "(none)");
}

}  // namespace
