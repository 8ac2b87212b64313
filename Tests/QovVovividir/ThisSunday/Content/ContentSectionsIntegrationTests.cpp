#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimeEdit>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/BorderlessMenuButton.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Pieces/Workspace/OfflineWorkspace.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "QovVovividir/Support/FilePickerAnswers.h"
#include "QovVovividir/Support/ShownWindow.h"
#include "QovVovividir/ThisSunday/Content/ContentSections.h"
#include "QovVovividir/ThisSunday/Content/InnerList.h"
#include "QovVovividir/ThisSunday/Content/SlidesStrip.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"
#include "Studio/Setup/SundayChecks.h"
#include "Support/ScopedVariables.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::ContentSections;
using QovVovividir::EditableRow;
using QovVovividir::ThisSundayModel;
using SceneCore::Countdown;
using SceneCore::CountdownEnd;
using SceneCore::GraphicKind;
using SceneCore::Scene;
using ScenesFixtures::namedScene;
using StreamBase::SceneID;
using StreamBase::SourceID;
using Kind = Studio::SavedInput::Kind;

// Wednesday 23 December 2026, 18:00 UTC.
const Platform::Date wednesday{819'741'600};
// Sunday 14 March 2027, noon in Chicago, the day its clocks skip from 2:00 to 3:00.
const Platform::Date springForward{826'736'400};

Countdown countdownFor(CountdownEnd ends) { return {ends, std::nullopt, std::nullopt}; }

// The church's week: Welcome and Worship count down (600 s) over the pictures "apple" and
// "Zebra", Welcome with the front camera too; the Sermon shows the slides, a name on screen and
// a group holding another picture; the unnamed Notices part has an empty name on screen and a
// picture of a source the church never saved.
SceneCore::SceneSetup churchWeek(CountdownEnd welcomeEnds = CountdownEnd::after(600),
                                 CountdownEnd worshipEnds = CountdownEnd::after(600)) {
  using ShowBuilders::graphic;
  using ShowBuilders::picture;
  Scene welcome = namedScene("p1", "Welcome", "Welcome",
                             {graphic("count1", GraphicKind::countdown), picture("apple1", "apple"),
                              picture("front1", "camA")});
  welcome.graphics.countdown = countdownFor(welcomeEnds);
  Scene worship = namedScene("p2", "Worship", "Worship",
                             {graphic("count2", GraphicKind::countdown), picture("apple2", "apple"),
                              picture("zebra2", "zebra"), picture("apple3", "apple")});
  worship.graphics.countdown = countdownFor(worshipEnds);
  Scene sermon = namedScene(
      "p3", "Sermon", "Sermon",
      {graphic("slides3", GraphicKind::sermonSlides), graphic("name3", GraphicKind::lowerThird),
       ShowBuilders::group("group3", {picture("grouped3", "grouped")})});
  sermon.graphics.lowerThird = SceneCore::LowerThird{"Pastor Ren Alder", "", std::nullopt};
  Scene notices = namedScene(
      "p4", "", "Notices", {graphic("name4", GraphicKind::lowerThird), picture("stray4", "stray")});
  notices.graphics.lowerThird = SceneCore::LowerThird{"", "", std::nullopt};
  SceneCore::SceneSetup show;
  show.scenes = {welcome, worship, sermon, notices};
  return show;
}

Studio::SavedInputs::List churchInputs() {
  using InputActionsFixtures::record;
  Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
  inputs.push_back(record("apple", "apple", Kind::image));
  inputs.push_back(record("zebra", "Zebra", Kind::image));
  inputs.push_back(record("grouped", "Grouped", Kind::image));
  return inputs;
}

class ContentSectionsTest : public SundayPartsFixtures::SundayPartsTest {
 protected:
  void TearDown() override {
    if (QFileDialog* left = picker()) left->reject();
    panel.reset();
    if (model) model->workspace.set(nullptr);
    workspace.reset();
    SundayPartsTest::TearDown();
  }

  void openWeek(const SceneCore::SceneSetup& show = churchWeek()) {
    openShow(show, churchInputs());
    model = std::make_unique<ThisSundayModel>(defaults, [this] { return now; });
  }

  void makePanel(QSize size = {1100, 900}) {
    panel = std::make_unique<ContentSections>(*rig, *model);
    panel->resize(size);
    panel->show();
    settleAll();
  }

  template <class T>
  T* inPanel(const std::string& name) const {
    return dynamic_cast<T*>(panel->findChild<QWidget*>(QString::fromStdString(name)));
  }
  // The panel's one widget of that kind (the kit's have no meta-object of their own).
  template <class T>
  T* only() const {
    for (QWidget* each : panel->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(each)) return found;
    }
    return nullptr;
  }
  // Whether the panel shows a widget of that name.
  bool showing(const std::string& name) const {
    const auto* found = inPanel<QWidget>(name);
    return found != nullptr && found->isVisibleTo(panel.get());
  }
  std::string state(const std::string& section) const {
    const auto* line = inPanel<QovVovividir::OneLineText>("sunday.section." + section + ".state");
    return line == nullptr ? "(no state)" : line->text().toStdString();
  }
  std::string labelText(const std::string& name) const {
    const auto* label = inPanel<QLabel>(name);
    return label == nullptr ? "(none)" : label->text().toStdString();
  }
  void press(const std::string& name) {
    auto* button = inPanel<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible()) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }
  // The panel's rows of a list, top to bottom.
  std::vector<EditableRow*> rowsOf(const std::string& list) const {
    std::vector<EditableRow*> rows;
    auto* holder = inPanel<QWidget>(list);
    if (holder == nullptr) return rows;
    for (QWidget* each : holder->findChildren<QWidget*>()) {
      if (auto* row = dynamic_cast<EditableRow*>(each)) rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> rowNames(const std::string& list) const {
    std::vector<std::string> names;
    for (EditableRow* row : rowsOf(list)) names.push_back(row->inputs().name);
    return names;
  }

  static QFileDialog* picker() { return ViewTests::shownFilePicker(); }
  // Types the names into the open dialog's name field in that folder and answers OK.
  void answerPicker(const fs::path& in, const QString& typed) {
    ViewTests::answerFilePicker(in, typed);
    settleAll();
  }
  fs::path picture(const std::string& name) {
    const fs::path file = folder / "Pictures" / name;
    fs::create_directories(file.parent_path());
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    return file;
  }

  std::vector<std::string> slideNames() const {
    std::vector<std::string> names;
    for (const Platform::Url& file :
         rig->sunday().slides().value_or(std::vector<Platform::Url>{})) {
      names.push_back(file.lastPathComponent());
    }
    return names;
  }
  std::optional<CountdownEnd> endOf(const std::string& part) const {
    for (const Scene& scene : rig->scenes()) {
      if (scene.id == SceneID(part) && scene.graphics.countdown)
        return scene.graphics.countdown->ends;
    }
    return std::nullopt;
  }
  void startAt(std::int64_t hour, std::int64_t minute) {
    rig->sunday().edit([&](Studio::SundayPlan& plan) {
      plan.start = Studio::SundayPlan::Start{1, hour, minute};
    });
    settleAll();
  }

  // The church's boards over a maker that cannot be reached, none of their work waited for.
  void makeWorkspace() {
    workspace = SundayPartsFixtures::offlineWorkspace(main, *rig, folders, folder / "Library",
                                                      folder / "Sermon upload");
    model->workspace.set(workspace.get());
    settleAll();
  }
  // The library's record that this Sunday uses its one listed deck.
  void recordDeck() {
    const std::string sunday = workspace->library->sunday.get();
    const fs::path library = folder / "Library" / "c1";
    fs::create_directories(library);
    std::ofstream(library / "slides.json")
        << R"({"version":"s1","time_zone":"UTC","decks":[{"id":"d1","title":"Hope","service_date":")"
        << sunday << R"(","approval":"approved","version":3,"slide_count":4}]})";
    std::ofstream(library / "deck-choice.txt") << sunday << " d1";
    workspace->library->reload();
    ASSERT_TRUE(eventually([&] {
      settleAll();
      return workspace->library->sundayDeck().has_value();
    }));
  }

  void grab(std::string_view state) { ViewTests::saveGrab(*panel, "SundayContent", state); }

  Platform::Date now = wednesday;
  std::unique_ptr<QovVovividir::WorkspaceModels> workspace;
  std::unique_ptr<ContentSections> panel;
};

// Parts without the slides, the countdown, names or pictures leave each section with its plain
// words and no buttons but "Add a name" and "Add a background".
TEST_F(ContentSectionsTest, AWeekWithoutContentSaysSoInEverySection) {
  openParts(SundayPartsFixtures::numberedParts(2));
  model = std::make_unique<ThisSundayModel>(defaults, [this] { return now; });
  makePanel();
  EXPECT_EQ(state("Slides"), "No part shows slides");
  EXPECT_EQ(state("Countdown"), "Not in any part");
  EXPECT_EQ(state("Names on screen"), "0 names");
  EXPECT_EQ(state("Backgrounds"), "0 pictures");
  for (const char* absent :
       {"sunday.slides.deck", "sunday.slides.choose", "sunday.slides.none", "sunday.countdown.time",
        "sunday.countdown.design", "sunday.countdown.start"}) {
    EXPECT_FALSE(showing(absent)) << absent;
  }
  EXPECT_TRUE(showing("sunday.name.add"));
  EXPECT_TRUE(showing("sunday.background.add"));
  auto* strip = only<QovVovividir::SlidesStrip>();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->files().empty());
  EXPECT_TRUE(rowsOf("sunday.names").empty());
  EXPECT_EQ(inPanel<QovVovividir::InnerList>("sunday.names")->rowCount(), 1);
  grab("empty");
}

// The first part's slides come in the order their names read, not the order they were chosen;
// "No slides this week" takes them out of every part that shows slides.
TEST_F(ContentSectionsTest, ChosenSlidesAreStoredInReadingOrderAndCanBeTakenAway) {
  openWeek();
  makePanel();
  EXPECT_EQ(state("Slides"), "None this week");
  EXPECT_TRUE(showing("sunday.slides.choose"));
  EXPECT_TRUE(showing("sunday.slides.none"));
  EXPECT_FALSE(showing("sunday.slides.deck")) << "no church boards, no deck";

  for (const char* name : {"10.png", "2.png", "1.png"}) picture(name);
  press("sunday.slides.choose");
  ASSERT_NE(picker(), nullptr);
  EXPECT_EQ(picker()->windowTitle().toStdString(), ContentSections::slidesPrompt);
  EXPECT_EQ(picker()->fileMode(), QFileDialog::ExistingFiles);
  answerPicker(folder / "Pictures", QStringLiteral("\"10.png\" \"2.png\" \"1.png\""));
  EXPECT_EQ(slideNames(), (std::vector<std::string>{"1.png", "2.png", "10.png"}));
  EXPECT_EQ(state("Slides"), "On this computer");
  ASSERT_NE(only<QovVovividir::SlidesStrip>(), nullptr);
  EXPECT_EQ(only<QovVovividir::SlidesStrip>()->files().size(), 3u);
  QTest::qWait(200);
  settleAll();
  grab("full");

  press("sunday.slides.choose");
  ASSERT_NE(picker(), nullptr);
  picker()->reject();
  settleAll();
  EXPECT_EQ(slideNames().size(), 3u) << "cancelling changes nothing";

  press("sunday.slides.none");
  EXPECT_TRUE(slideNames().empty());
  EXPECT_EQ(state("Slides"), "None this week");
}

// With the church's boards the slides offer the library's deck and the countdown its designs,
// each a flag for the screen to open its chooser by.
TEST_F(ContentSectionsTest, TheChurchsBoardsBringTheDeckAndDesignButtons) {
  openWeek();
  makePanel();
  EXPECT_FALSE(showing("sunday.countdown.design"));
  makeWorkspace();
  ASSERT_TRUE(showing("sunday.slides.deck"));
  EXPECT_EQ(inPanel<QAbstractButton>("sunday.slides.deck")->text().toStdString(), "Choose a deck");
  press("sunday.slides.deck");
  EXPECT_TRUE(model->choosingDeck.get());
  press("sunday.countdown.design");
  EXPECT_TRUE(model->choosingCountdown.get());

  recordDeck();
  EXPECT_EQ(inPanel<QAbstractButton>("sunday.slides.deck")->text().toStdString(),
            "Choose another deck");
  // The boards' shelf names no design yet.
  rig->sunday().setCountdownDesign("candles");
  settleAll();
  EXPECT_NE(labelText("sunday.countdown.sentence").find(" Design: your church's design."),
            std::string::npos);
}

// The picker shows the countdown's clock time, else the service's start, else 10:00, as today
// has it; a time set there becomes every countdown's end.
TEST_F(ContentSectionsTest, TheTimePickerShowsAndSetsWhenEveryCountdownEnds) {
  openWeek();
  makePanel();
  auto* time = inPanel<QTimeEdit>("sunday.countdown.time");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(state("Countdown"), "On");
  EXPECT_EQ(time->time(), QTime(10, 0)) << "a countdown of seconds without a start";

  startAt(9, 30);
  EXPECT_EQ(time->time(), QTime(9, 30));
  EXPECT_EQ(endOf("p1"), CountdownEnd::after(600)) << "showing writes nothing";

  time->setTime(QTime(9, 45));
  settleAll();
  EXPECT_EQ(endOf("p1"), CountdownEnd::at(9, 45));
  EXPECT_EQ(endOf("p2"), CountdownEnd::at(9, 45));
  EXPECT_EQ(time->time(), QTime(9, 45));
}

TEST_F(ContentSectionsTest, ATimeTheDaySkipsShowsAsTheEndOfTheGap) {
  const TestSupport::ScopedVariables chicago({{"TZ", std::string("America/Chicago")}});
  now = springForward;
  openWeek(churchWeek(CountdownEnd::at(2, 30)));
  ASSERT_EQ(rig->sunday().calendar().timeZoneID(), "America/Chicago");
  makePanel();
  EXPECT_EQ(inPanel<QTimeEdit>("sunday.countdown.time")->time(), QTime(3, 0));
}

// The line is the check list's own countdown row, with the design's name after its sentence,
// and its button while the countdown misses the service's start.
TEST_F(ContentSectionsTest, TheCountdownLineOffersToReachZeroAtTheStart) {
  openWeek(churchWeek(CountdownEnd::at(9, 55), CountdownEnd::at(9, 55)));
  startAt(10, 0);
  makePanel();
  const auto countdownRow = [&] {
    for (const Studio::SundayCheck& row :
         Studio::SundayChecks::rows(rig->sunday().facts(), false)) {
      if (row.id == "countdown") return row;
    }
    return Studio::SundayCheck{};
  };
  const Studio::SundayCheck before = countdownRow();
  ASSERT_EQ(before.id, "countdown");
  EXPECT_EQ(inPanel<QovVovividir::OneLineText>("sunday.countdown.title")->text().toStdString(),
            before.title);
  EXPECT_EQ(labelText("sunday.countdown.sentence"), before.sentence + " Design: Plain.");
  EXPECT_NE(before.title.find("9:55"), std::string::npos) << before.title;
  ASSERT_TRUE(showing("sunday.countdown.start"));
  EXPECT_EQ(inPanel<QAbstractButton>("sunday.countdown.start")->text().toStdString(),
            before.actionTitle);
  EXPECT_NE(before.actionTitle.find("10:00"), std::string::npos) << before.actionTitle;

  press("sunday.countdown.start");
  EXPECT_EQ(endOf("p1"), CountdownEnd::at(10, 0));
  EXPECT_EQ(endOf("p2"), CountdownEnd::at(10, 0));
  const Studio::SundayCheck after = countdownRow();
  EXPECT_EQ(labelText("sunday.countdown.sentence"), after.sentence + " Design: Plain.");
  EXPECT_FALSE(showing("sunday.countdown.start"));

  // A design the church's shelf cannot name, with no shelf at all.
  rig->sunday().setCountdownDesign("candles");
  settleAll();
  EXPECT_EQ(labelText("sunday.countdown.sentence"),
            countdownRow().sentence + " Design: your church's design.");
}

// Only non-empty names count; an empty one is listed as missing, in amber; "Edit" asks the
// screen for its sheet and "Remove…" takes the name off at once.
TEST_F(ContentSectionsTest, NamesAreListedCountedEditedAndRemoved) {
  openWeek();
  makePanel();
  EXPECT_EQ(state("Names on screen"), "1 names");
  EXPECT_EQ(rowNames("sunday.names"),
            (std::vector<std::string>{"Pastor Ren Alder", "No name yet"}));
  const std::vector<EditableRow*> rows = rowsOf("sunday.names");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->inputs().status, "in Sermon");
  EXPECT_FALSE(rows[0]->inputs().warn);
  EXPECT_TRUE(rows[1]->inputs().warn);
  EXPECT_EQ(rows[0]->objectName().toStdString(), "sunday.name.Sermon");
  EXPECT_EQ(inPanel<QovVovividir::InnerList>("sunday.names")->rowCount(), 2);

  press("sunday.name.add");
  EXPECT_TRUE(model->addingName.get());
  press("sunday.name.Sermon.primary");
  EXPECT_EQ(model->nameEditing.get(), SceneID("p3"));

  rig->sunday().setName("Pastor Ren Alder", "Hope in the Waiting", SceneID("p3"));
  settleAll();
  EXPECT_EQ(rowsOf("sunday.names")[0]->inputs().status, "Hope in the Waiting \u00b7 in Sermon");

  chooseMenuItem(rowsOf("sunday.names")[0], "Remove\u2026");
  EXPECT_EQ(rowNames("sunday.names"), (std::vector<std::string>{"No name yet"}));
  EXPECT_EQ(state("Names on screen"), "0 names");
  EXPECT_EQ(panel->removalQuestion(), nullptr) << "a name goes without a question";
}

// Each picture the parts show is listed once by its saved name in plain character order: no
// camera, nothing inside a group, no source without a saved name.
TEST_F(ContentSectionsTest, BackgroundsAreThePartsOwnPicturesOnceEach) {
  openWeek();
  makePanel();
  EXPECT_EQ(rowNames("sunday.backgrounds"), (std::vector<std::string>{"Zebra", "apple"}));
  EXPECT_EQ(state("Backgrounds"), "2 pictures");
  ASSERT_EQ(rowsOf("sunday.backgrounds").size(), 2u);
  EXPECT_EQ(rowsOf("sunday.backgrounds")[0]->objectName().toStdString(), "sunday.background.Zebra");

  // The menu offers every part, an unnamed one by its type.
  auto* add = inPanel<QovVovividir::BorderlessMenuButton>("sunday.background.add");
  ASSERT_NE(add, nullptr);
  std::vector<std::string> entries;
  for (QAction* item : add->entries().actions()) entries.push_back(item->text().toStdString());
  EXPECT_EQ(entries, (std::vector<std::string>{"Welcome", "Worship", "Sermon", "Notices"}));

  // A removal waits for its question; Cancel keeps the picture.
  chooseMenuItem(rowsOf("sunday.backgrounds")[1], "Remove\u2026");
  ASSERT_NE(panel->removalQuestion(), nullptr);
  EXPECT_EQ(panel->removing()->name, "apple");
  EXPECT_EQ(panel->removalQuestion()->text().toStdString(), "Remove apple?");
  answer(panel->removalQuestion(), QMessageBox::RejectRole);
  EXPECT_FALSE(panel->removing().has_value());
  EXPECT_EQ(rowNames("sunday.backgrounds").size(), 2u);

  chooseMenuItem(rowsOf("sunday.backgrounds")[1], "Remove\u2026");
  answer(panel->removalQuestion(), QMessageBox::DestructiveRole);
  EXPECT_EQ(rowNames("sunday.backgrounds"), (std::vector<std::string>{"Zebra"}));
  EXPECT_EQ(state("Backgrounds"), "1 picture");
  for (const Scene& part : rig->scenes()) {
    EXPECT_FALSE(part.inputs().contains(SourceID("apple"))) << part.id.rawValue;
  }
}

// A chosen file becomes a new picture of the part, listed by its name without its extension.
TEST_F(ContentSectionsTest, AnAddedBackgroundJoinsItsPart) {
  openWeek();
  makePanel();
  picture("Hills.png");
  auto* add = inPanel<QovVovividir::BorderlessMenuButton>("sunday.background.add");
  ASSERT_NE(add, nullptr);
  add->entries().actions().at(3)->trigger();
  settleAll();
  answerPicker(folder / "Pictures", QStringLiteral("Hills.png"));
  ASSERT_TRUE(eventually([&] {
    settleAll();
    return rowNames("sunday.backgrounds").size() == 3;
  }));
  EXPECT_EQ(rowNames("sunday.backgrounds"), (std::vector<std::string>{"Hills", "Zebra", "apple"}));
  EXPECT_EQ(rig->scenes()[3].inputs().size(), 2u) << "the stray picture and the new one";
}

// When the studio refuses the file (here a catalogue a later build wrote, which this one may
// not change), the refusal is said on the message line instead of looking added.
TEST_F(ContentSectionsTest, ARefusedBackgroundSaysWhy) {
  saveShow(churchWeek());
  {
    const auto ours = store();
    ASSERT_TRUE(Studio::SavedInputs::save(churchInputs(), *ours));
    const auto newer = store({SetupStore::SetupKind("inputs", 6, {5})});
    ASSERT_TRUE(newer->save("inputs", "[]"));
  }
  open(std::nullopt);
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  ASSERT_TRUE(rig->inputs().isReadOnly());
  model = std::make_unique<ThisSundayModel>(defaults, [this] { return now; });
  makePanel();
  picture("Hills.png");
  rig->say(std::nullopt);
  inPanel<QovVovividir::BorderlessMenuButton>("sunday.background.add")
      ->entries()
      .actions()
      .at(0)
      ->trigger();
  settleAll();
  answerPicker(folder / "Pictures", QStringLiteral("Hills.png"));
  ASSERT_TRUE(eventually([&] {
    settleAll();
    return rig->said().has_value();
  }));
  EXPECT_EQ(*rig->said(), Studio::SavedInputs::readOnlySentence);
  EXPECT_EQ(rowNames("sunday.backgrounds"), (std::vector<std::string>{"Zebra", "apple"}));
}

// What the panel changed is the week's, read back by the next opening of the studio.
TEST_F(ContentSectionsTest, WhatThePanelSetsIsThereAfterReopening) {
  openWeek();
  makePanel();
  picture("1.png");
  press("sunday.slides.choose");
  answerPicker(folder / "Pictures", QStringLiteral("1.png"));
  inPanel<QTimeEdit>("sunday.countdown.time")->setTime(QTime(9, 40));
  settleAll();
  chooseMenuItem(rowsOf("sunday.names")[0], "Remove\u2026");
  rig->sunday().setCountdownDesign("candles");
  settleAll();
  panel.reset();
  rig->shutdown();
  rig.reset();
  settleAll();

  open(churchInputs());
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  makePanel();
  EXPECT_EQ(slideNames(), (std::vector<std::string>{"1.png"}));
  EXPECT_EQ(endOf("p2"), CountdownEnd::at(9, 40));
  EXPECT_EQ(rowNames("sunday.names"), (std::vector<std::string>{"No name yet"}));
  EXPECT_EQ(rig->sunday().countdownDesign(), "candles");
  EXPECT_NE(labelText("sunday.countdown.sentence").find(" Design: your church's design."),
            std::string::npos);
}

}  // namespace
