// The chosen list of the choose step: its count, one file's large thumbnail or a small one per
// row, and remove buttons that take out exactly the entries equal to theirs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/AddSource/Choose/ChoiceFixture.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChoiceRow.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChosenList.h"
#include "QovVovividir/Prepare/AddSource/Choose/FileThumbnail.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace ChoiceFixtures;
using QovVovividir::AddKind;
using QovVovividir::ChoiceRow;
using QovVovividir::ChosenList;
using QovVovividir::FileThumbnail;
using Choices = std::vector<Studio::SourceChoice>;

// The list at the choose step's width, shown, with what its remove buttons left.
struct ShownList {
  // The callback keeps `this`, so a ShownList has to stay where it was built. Members are built in
  // declaration order: `changes` exists before the list that reports into it, and the list is
  // destroyed before the stage and `changes`.
  ShownList(Choices chosen, AddKind kind)
      : list(std::move(chosen), kind, [this](Choices left) { changes.push_back(std::move(left)); }) {
    // The width is fixed at 456 and the height is the list's own hint, so the stage follows the
    // number of rows.
    stage.hold(list, {456, list.sizeHint().height()});
  }

  // Reads the first label findChild meets, so the title has to be found ahead of any label in a
  // row. Without a label the result is an empty string.
  QString header() const {
    auto* title = list.findChild<QLabel*>();
    return title != nullptr ? title->text() : QString();
  }

  // The thumbnails' widths: the large one first, then the rows' in order.
  std::vector<int> thumbnails() const {
    std::vector<int> widths;
    for (FileThumbnail* each : partsOf<FileThumbnail>(list)) widths.push_back(each->width());
    return widths;
  }

  // Entries sharing a name share a button identifier, so this can return several buttons; a name
  // that no entry has gives an empty vector.
  std::vector<QAbstractButton*> removeButtons(const std::string& name) const {
    std::vector<QAbstractButton*> found;
    for (QAbstractButton* button : list.findChildren<QAbstractButton*>())
      if (button->objectName().toStdString() == "addsource.remove." + name) found.push_back(button);
    return found;
  }

  // One element per report from the list, each holding all the choices that remain, not the ones
  // removed.
  std::vector<Choices> changes;
  Stage stage;
  ChosenList list;
};

TEST(ChosenList, TheHeaderCountsTheEntries) {
  const struct {
    std::size_t count;
    const char* title;
  } cases[] = {{1, "Chosen"}, {2, "Chosen: 2"}, {3, "Chosen: 3"}, {1000, "Chosen: 1000"}};
  // A single entry gets no number, and 1000 is written without a thousands separator.
  for (const auto& each : cases) EXPECT_EQ(ChosenList::title(each.count), each.title);

  ShownList two({cameraChoice("Front", "cam-1"), cameraChoice("Side", "cam-2")}, AddKind::camera);
  EXPECT_EQ(two.list.objectName(), "addsource.chosen");
  // The label holds the title in capitals: title(2) is "Chosen: 2", the header "CHOSEN: 2".
  EXPECT_EQ(two.header(), "CHOSEN: 2");
  ShownList one({cameraChoice("Front", "cam-1")}, AddKind::camera);
  EXPECT_EQ(one.header(), "CHOSEN");
}

TEST(ChosenList, OneFileShowsALargeThumbnailAndSeveralASmallOneInEachRow) {
  // Declared before the choices and the lists, so the folder with the picture files is destroyed
  // after them.
  const TestSupport::TemporaryFolder folder;
  const auto welcome = imageChoice("welcome", halvesPicture(folder, "welcome.png"));
  const auto notices = imageChoice("notices", halvesPicture(folder, "notices.png"));
  const struct {
    const char* state;
    Choices chosen;
    AddKind kind;
    std::vector<int> thumbnails;
  } cases[] = {
      {"one-file", {welcome}, AddKind::image, {400}},
      {"two-files", {welcome, notices}, AddKind::image, {96, 96}},
      {"one-camera", {cameraChoice("Front", "cam-1")}, AddKind::camera, {}},
      {"two-web-pages", {webChoice("hymns"), webChoice("notices")}, AddKind::webPage, {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.state);
    ShownList shown(each.chosen, each.kind);
    EXPECT_EQ(shown.thumbnails(), each.thumbnails);
    const auto rows = partsOf<ChoiceRow>(shown.list);
    EXPECT_EQ(rows.size(), each.chosen.size());
    // Only the one-file case expects exactly one thumbnail. It belongs to the list itself, and the
    // single row must hold none.
    if (each.thumbnails.size() == 1) {
      EXPECT_EQ(partOf<FileThumbnail>(*rows.front()), nullptr) << "the row shows the icon";
      const auto* large = partOf<FileThumbnail>(shown.list);
      // The tolerance covers integer rounding: 400 pixels centred in 456 span 28 to 427, whose
      // centre is 227, while 456 / 2 is 228.
      EXPECT_NEAR(large->geometry().center().x(), shown.list.width() / 2, 1) << "centred";
    }
    for (FileThumbnail* thumbnail : partsOf<FileThumbnail>(shown.list))
      EXPECT_TRUE(pictured(*thumbnail));
    ViewTests::saveGrab(shown.stage, "AddSource", std::string("chosen-") + each.state);
  }
}

TEST(ChosenList, RemovingAnEntryTakesOutEveryEqualEntryAndOnlyThose) {
  const auto front = cameraChoice("Front", "cam-1");
  const auto side = cameraChoice("Side", "cam-2");
  auto renamed = front;  // the same camera under another detail: not equal
  renamed.detail = "Camera on the balcony";
  ShownList shown({front, side, front, renamed}, AddKind::camera);
  const auto buttons = shown.removeButtons("Front");
  // Entries one, three and four are all named "Front", `renamed` included, since only its detail
  // differs.
  ASSERT_EQ(buttons.size(), 3U);
  EXPECT_EQ(buttons.front()->toolTip(), "Remove");
  QTest::mouseClick(buttons.front(), Qt::LeftButton);
  ASSERT_EQ(shown.changes.size(), 1U);
  // One click drops both equal entries in a single report; the remaining two keep their order.
  EXPECT_EQ(shown.changes.front(), (Choices{side, renamed}));
}

TEST(ChosenList, RemovingOneOfTwoFilesLeavesOneWithItsLargeThumbnail) {
  const TestSupport::TemporaryFolder folder;
  const auto welcome = imageChoice("welcome", halvesPicture(folder, "welcome.png"));
  const auto notices = imageChoice("notices", halvesPicture(folder, "notices.png"));
  ShownList two({welcome, notices}, AddKind::image);
  QTest::mouseClick(two.removeButtons("welcome").front(), Qt::LeftButton);
  ASSERT_EQ(two.changes.size(), 1U);
  ASSERT_EQ(two.changes.front(), Choices{notices});

  // The reported choices build a second list, which checks that what a removal leaves is enough to
  // show the one-file form.
  ShownList left(two.changes.front(), AddKind::image);
  EXPECT_EQ(left.thumbnails(), std::vector<int>{400});
  EXPECT_EQ(left.header(), "CHOSEN");
}

}  // namespace
