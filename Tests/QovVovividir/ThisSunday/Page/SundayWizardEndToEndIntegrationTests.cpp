// The whole This Sunday screen walked through once, by clicks and keys only, over the church's
// real studio in New York: the stream, a destination at a real nginx, the content, the order of
// service, what people see, the checks and the ready step. Then a studio opened again over the
// same folder, a new screen, the printed glance and the Sunday prompts on the coming Sunday.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDateTime>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Support/FilePickerAnswers.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/ShownWindow.h"
#include "QovVovividir/ThisSunday/Checks/CheckRow.h"
#include "QovVovividir/ThisSunday/Checks/TickLabel.h"
#include "QovVovividir/ThisSunday/Order/NoteField.h"
#include "QovVovividir/ThisSunday/Page/StepStripButton.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayView.h"
#include "QovVovividir/ThisSunday/Ready/FakePrintRunner.h"
#include "QovVovividir/ThisSunday/Ready/GlancePdf.h"
#include "QovVovividir/ThisSunday/Ready/ReadySummaryRow.h"
#include "QovVovividir/ThisSunday/Sheets/SundaySheets.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayAutomatic.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/ScopedVariables.h"

namespace {

namespace fs = std::filesystem;
using HealthWatch::HealthState;
using QovVovividir::EditableRow;
using QovVovividir::SundayStep;
using QovVovividir::ThisSundayView;
using ScenesFixtures::namedScene;
using StreamBase::SceneID;

const std::string streamKey = "st-annes-sunday-key";

// Welcome counts down ten minutes from when it is shown; the Sermon shows the slides and a name
// on screen still without a name.
SceneCore::SceneSetup churchWeek() {
  using ShowBuilders::graphic;
  using ShowBuilders::picture;
  SceneCore::Scene welcome =
      namedScene("p1", "Welcome", "Welcome",
                 {picture("front1", "camA"), graphic("count1", SceneCore::GraphicKind::countdown)});
  welcome.graphics.countdown =
      SceneCore::Countdown{SceneCore::CountdownEnd::after(600), std::nullopt, std::nullopt};
  SceneCore::Scene worship = namedScene("p2", "Worship", "Worship", {picture("front2", "camA")});
  SceneCore::Scene sermon = namedScene(
      "p3", "Sermon", "Sermon",
      {picture("front3", "camA"), graphic("slides3", SceneCore::GraphicKind::sermonSlides),
       graphic("name3", SceneCore::GraphicKind::lowerThird)});
  sermon.graphics.lowerThird = SceneCore::LowerThird{"", "", std::nullopt};
  SceneCore::Scene prayers = namedScene("p4", "Prayers", "Prayers", {picture("front4", "camA")});
  SceneCore::SceneSetup show;
  show.scenes = {welcome, worship, sermon, prayers};
  return show;
}

// That time in New York on the first Sunday after today there.
Platform::Date comingSundayAt(int hour, int minute, int second = 0) {
  const QTimeZone newYork(QByteArrayLiteral("America/New_York"));
  const QDate today = QDateTime::currentDateTime().toTimeZone(newYork).date();
  const QDate sunday = today.addDays(7 - today.dayOfWeek() % 7);
  return Platform::Date::fromUnixSeconds(static_cast<double>(
      QDateTime(sunday, QTime(hour, minute, second), newYork).toSecsSinceEpoch()));
}

// How many sound and picture tags an FLV file holds after its header; -1 for a file that is not
// FLV.
int mediaTags(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.empty()) return 0;
  if (bytes.size() < 13 || bytes[0] != 'F' || bytes[1] != 'L' || bytes[2] != 'V') return -1;
  int tags = 0;
  for (std::size_t at = 13; at + 11 <= bytes.size();) {
    const unsigned type = bytes[at] & 0x1f;
    const std::size_t size =
        (std::size_t{bytes[at + 1]} << 16) | (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
    if (type == 8 || type == 9) ++tags;
    at += 11 + size + 4;
  }
  return tags;
}

class SundayWizardEndToEnd : public ScenesFixtures::ScenesTest {
 protected:
  void SetUp() override {
    ScenesTest::SetUp();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
  }

  void TearDown() override {
    if (QFileDialog* left = picker()) left->reject();
    screen.reset();
    settleAll();
    ScenesTest::TearDown();
    QLocale::setDefault(QLocale::c());
  }

  // The church's studio as the app opens it, its stream keys in a store that outlives it.
  void openStudio(std::optional<Studio::SavedInputs::List> inputs) {
    rig = Studio::Rig::open(
        account, church, folders, lock, std::move(inputs),
        [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; }, defaults, keys, false,
        StreamBase::CanvasSize::hd, main, [](const Telemetry::TelemetryEvent&) {});
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  }

  void makeScreen() {
    screen = std::make_unique<ThisSundayView>(
        *rig, church, [this] { ++openedLive; }, nullptr,
        QovVovividir::ThisSundayContext{
            desktop, printer, live, QovVovividir::SourcesAddSheet::wizard({main, live, {}, {}})});
    screen->setPalette(QovVovividir::darkPalette());
    screen->setAutoFillBackground(true);
    screen->resize(1440, 900);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    settleAll();
  }

  // The shown widget of that name and type on the screen or in its open sheet; none without.
  template <class T>
  T* shown(const std::string& name) const {
    const QString wanted = QString::fromStdString(name);
    std::vector<QWidget*> within{screen.get()};
    if (QDialog* sheet = screen->sheets().open()) within.push_back(sheet);
    for (QWidget* place : within) {
      for (QWidget* each : place->findChildren<QWidget*>(wanted)) {
        if (!each->isVisible()) continue;
        if (auto* found = dynamic_cast<T*>(each)) return found;
      }
    }
    return nullptr;
  }

  void click(const std::string& name) {
    auto* button = shown<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }
  // Picks the row of that name with a click on its left part, away from its buttons.
  void clickRow(const std::string& name) {
    QWidget* row = shown<QWidget>(name);
    ASSERT_NE(row, nullptr) << name;
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
    settleAll();
  }
  void next(SundayStep to) {
    click("sunday.next");
    ASSERT_EQ(screen->model().step.get(), to);
  }
  // Clears the field and types the words into it, key by key.
  void type(const std::string& name, const QString& typed) {
    auto* field = shown<QLineEdit>(name);
    ASSERT_NE(field, nullptr) << name;
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    settleAll();
  }
  void pressReturnIn(QWidget& widget) {
    QTest::keyClick(&widget, Qt::Key_Return);
    settleAll();
  }

  static QFileDialog* picker() { return ViewTests::shownFilePicker(); }
  // Answers the open panel with those names typed in that folder, as a person does.
  void answerPicker(const fs::path& in, const QString& typed) {
    ViewTests::answerFilePicker(in, typed);
    settleAll();
  }
  fs::path picture(const std::string& name, QColor colour) {
    const fs::path file = folder / "Pictures" / name;
    ViewTests::savePicture(file, colour);
    return file;
  }

  // Runs the studio and the window until the condition holds, for at most that long.
  bool within(std::chrono::seconds longest, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + longest;
    while (std::chrono::steady_clock::now() < deadline) {
      settleAll();
      if (condition()) return true;
      QTest::qWait(5);
    }
    return false;
  }

  // The destination row of that name on the destinations step.
  EditableRow* destinationRow(const std::string& name) const {
    for (QWidget* each : screen->findChildren<QWidget*>()) {
      auto* row = dynamic_cast<EditableRow*>(each);
      if (row != nullptr && row->isVisible() && row->inputs().name == name) return row;
    }
    return nullptr;
  }
  // The check rows shown, top to bottom.
  std::vector<QovVovividir::CheckRow*> checkRows() const {
    std::vector<QovVovividir::CheckRow*> rows;
    for (QWidget* each : screen->findChildren<QWidget*>()) {
      auto* row = dynamic_cast<QovVovividir::CheckRow*>(each);
      if (row != nullptr && row->isVisible()) rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> checkIdsToFix() const {
    std::vector<std::string> ids;
    for (const QovVovividir::CheckRow* row : checkRows()) {
      if (row->check().state == HealthState::fix) ids.push_back(row->check().id);
    }
    return ids;
  }
  std::vector<std::string> readySummary() const {
    std::vector<std::string> lines;
    for (int line = 1; line <= 5; ++line) {
      auto* row = shown<QovVovividir::ReadySummaryRow>("sunday.ready.line." + std::to_string(line));
      lines.push_back(row == nullptr ? "(no line)" : row->words().text().toStdString());
    }
    return lines;
  }
  std::string readyTitle() const {
    const QWidget* panel = shown<QWidget>("sunday.ready.status");
    if (panel == nullptr) return "(no status)";
    for (QWidget* each : panel->findChildren<QWidget*>()) {
      if (auto* title = dynamic_cast<QovVovividir::OneLineText*>(each); title && title->isVisible())
        return title->text().toStdString();
    }
    return "(no title)";
  }
  QovVovividir::NoteField* note() const {
    for (QWidget* each : screen->findChildren<QWidget*>()) {
      auto* field = dynamic_cast<QovVovividir::NoteField*>(each);
      if (field != nullptr && field->isVisible()) return field;
    }
    return nullptr;
  }
  std::vector<std::string> partIds() const {
    std::vector<std::string> ids;
    for (const SceneCore::Scene& part : rig->scenes()) ids.push_back(part.id.rawValue);
    return ids;
  }

  void grab(int step) {
    ViewTests::saveGrab(*screen, "SundayScreen", "wizard-" + std::to_string(step));
  }

  const TestSupport::ScopedVariables words{
      {{"LC_ALL", std::string("en_US.UTF-8")}, {"TZ", std::string("America/New_York")}}};
  Studio::SecretStore keys = Studio::SecretStore::memory();
  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey};
  std::shared_ptr<const QovVovividir::DesktopActions> desktop =
      std::make_shared<const QovVovividir::DesktopActions>(QDBusConnection(QString()));
  std::shared_ptr<FakePrintRunner> printer = std::make_shared<FakePrintRunner>();
  int openedLive = 0;
  std::unique_ptr<ThisSundayView> screen;
};

TEST_F(SundayWizardEndToEnd, AWeekPreparedByHandIsKeptPrintedAndPromptedOnSunday) {
  saveShow(churchWeek());
  openStudio(RigFixtures::churchInputs());
  // The church's usual time from earlier weeks, moved to 10:30 this week below: 10:00, or 10:59
  // in the half hour of a Sunday when 10:00's service has gone by and 10:30's has not, where the
  // move would turn the week and leave the steps opened before it in another week.
  const auto weekOf = [&](Studio::SundayPlan::Start start) {
    Studio::SundayPlan plan;
    plan.start = start;
    return plan.weekKey(Platform::Date::now(), rig->sunday().calendar());
  };
  const Studio::SundayPlan::Start thisWeek{1, 10, 30};
  const Studio::SundayPlan::Start usual = weekOf({1, 10, 0}) == weekOf(thisWeek)
                                              ? Studio::SundayPlan::Start{1, 10, 0}
                                              : Studio::SundayPlan::Start{1, 10, 59};
  rig->sunday().edit([&](Studio::SundayPlan& plan) { plan.start = usual; });
  makeScreen();
  ASSERT_EQ(screen->model().step.get(), SundayStep::stream);
  ASSERT_EQ(rig->scenes().size(), 4u);

  // 1. The stream: a title and Return, Sunday at 10:30, a thumbnail from the open panel.
  type("sunday.title", QStringLiteral("Hope in the Waiting"));
  pressReturnIn(*shown<QLineEdit>("sunday.title"));
  EXPECT_EQ(rig->sunday().plan().title, "Hope in the Waiting");
  auto* weekday = shown<QComboBox>("sunday.weekday");
  ASSERT_NE(weekday, nullptr);
  EXPECT_EQ(weekday->currentText().toStdString(), "Sunday");
  auto* time = shown<QTimeEdit>("sunday.time");
  ASSERT_NE(time, nullptr);
  time->setFocus();
  QTest::keyClick(time, Qt::Key_Home);
  QTest::keyClick(time, Qt::Key_Tab);
  QTest::keyClicks(time, QStringLiteral("30"));
  settleAll();
  EXPECT_EQ(rig->sunday().plan().start, (Studio::SundayPlan::Start{1, 10, 30}));
  const fs::path thumbnail = picture("Thumbnail.png", Qt::darkCyan);
  click("sunday.thumbnail.choose");
  answerPicker(thumbnail.parent_path(), QStringLiteral("Thumbnail.png"));
  EXPECT_TRUE(
      within(std::chrono::seconds(20), [&] { return rig->sunday().thumbnail().has_value(); }));
  grab(1);
  next(SundayStep::destinations);

  // 2. Where it goes: the church's own server with its key, tested until the key works.
  click("sunday.destination.add");
  ASSERT_NE(screen->sheets().open(), nullptr);
  click("destination.kind.custom");
  type("destination.name", QStringLiteral("Church server"));
  type("destination.address",
       QString::fromStdString("rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live"));
  type("destination.key", QString::fromStdString(streamKey));
  click("destination.save");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settleAll();
  EXPECT_EQ(screen->sheets().open(), nullptr);
  EditableRow* server = destinationRow("Church server");
  ASSERT_NE(server, nullptr);
  click(server->objectName().toStdString() + ".primary");
  EXPECT_TRUE(within(std::chrono::seconds(45), [&] {
    EditableRow* row = destinationRow("Church server");
    return rig->sunday().testing().empty() && row != nullptr && row->inputs().status == "Key works";
  }));
  grab(2);
  next(SundayStep::content);

  // 3. The content: three slides from the open panel, the preacher's name through the name
  // sheet, and the countdown reaching zero at the start.
  for (const char* name : {"1.png", "2.png", "3.png"}) picture(name, Qt::darkBlue);
  click("sunday.slides.choose");
  answerPicker(folder / "Pictures", QStringLiteral("\"1.png\" \"2.png\" \"3.png\""));
  ASSERT_TRUE(rig->sunday().slides().has_value());
  EXPECT_EQ(rig->sunday().slides()->size(), 3u);
  click("sunday.name.add");
  ASSERT_NE(screen->sheets().open(), nullptr);
  // The Sermon already has its name layer, so the sheet offers the first part without one;
  // the Sermon is chosen with the arrow keys.
  auto* shownIn = shown<QComboBox>("sunday.namesheet.part");
  ASSERT_NE(shownIn, nullptr);
  ASSERT_EQ(shownIn->itemText(2).toStdString(), "Sermon");
  shownIn->setFocus();
  while (shownIn->currentIndex() < 2) QTest::keyClick(shownIn, Qt::Key_Down);
  type("sunday.namesheet.name", QStringLiteral("Pastor Ren Alder"));
  click("sunday.namesheet.save");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settleAll();
  EXPECT_EQ(screen->sheets().open(), nullptr);
  auto* named = shown<EditableRow>("sunday.name.Sermon");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->inputs().name, "Pastor Ren Alder");
  EXPECT_EQ(rig->scenes()[2].graphics.lowerThird->name, "Pastor Ren Alder");
  auto* useStart = shown<QAbstractButton>("sunday.countdown.start");
  ASSERT_NE(useStart, nullptr);
  EXPECT_EQ(useStart->text().toStdString(), "Use 10:30");
  click("sunday.countdown.start");
  EXPECT_EQ(rig->scenes()[0].graphics.countdown->ends, SceneCore::CountdownEnd::at(10, 30));
  grab(3);
  next(SundayStep::order);

  // 4. The order of service: Worship moved below the Sermon with Alt+Down, a note for the
  // Sermon typed and kept with Return.
  clickRow("sunday.part.2");
  QWidget* worship = shown<QWidget>("sunday.part.2");
  ASSERT_NE(worship, nullptr);
  QTest::keyClick(worship, Qt::Key_Down, Qt::AltModifier);
  settleAll();
  EXPECT_EQ(partIds(), (std::vector<std::string>{"p1", "p3", "p2", "p4"}));
  clickRow("sunday.part.2");
  ASSERT_NE(note(), nullptr);
  EXPECT_EQ(note()->part(), SceneID("p3"));
  QPlainTextEdit& noteText = note()->text();
  noteText.setFocus();
  QTest::keyClicks(&noteText, QStringLiteral("Baptism after the sermon"));
  pressReturnIn(noteText);
  EXPECT_EQ(rig->sunday().note(SceneID("p3")), "Baptism after the sermon");
  grab(4);
  next(SundayStep::people);

  // 5. What people see: every part looks right.
  for (int part = 1; part <= 4; ++part) click("sunday.people." + std::to_string(part) + ".right");
  for (const SceneCore::Scene& part : rig->scenes()) {
    EXPECT_TRUE(rig->sunday().looksRight(part)) << part.id.rawValue;
  }
  grab(5);
  next(SundayStep::check);

  // 6. The checks: each row to fix pressed by its own button, then all checked again. The
  // scripted sound desk never gives a level, so its row stays to fix whatever is pressed.
  const std::vector<std::string> cannotBeFixedHere{"sound mic"};
  for (const std::string& id : checkIdsToFix()) {
    const std::string button = "sunday.check." + id + ".button";
    if (shown<QAbstractButton>(button) != nullptr) click(button);
  }
  click("sunday.check.again");
  EXPECT_TRUE(within(std::chrono::seconds(45), [&] { return rig->sunday().testing().empty(); }));
  EXPECT_EQ(checkIdsToFix(), cannotBeFixedHere);
  const std::string serverCheck = "destination " + rig->session().destinations().at(0).id;
  // A destination whose key works is one of the fine checks, ticked, not a row.
  EXPECT_EQ(shown<QovVovividir::CheckRow>("sunday.check." + serverCheck), nullptr);
  EXPECT_NE(shown<QovVovividir::TickLabel>("sunday.check." + serverCheck), nullptr);
  grab(6);
  next(SundayStep::ready);

  // 7. Ready: what is left to fix is only what this machine cannot fix, the three prompts on,
  // who to call kept with Return, and Open Live.
  if (cannotBeFixedHere.empty()) {
    EXPECT_EQ(readyTitle(), "Everything is working");
  } else {
    EXPECT_EQ(readyTitle(), "1 thing needs you");
  }
  for (const char* prompt : {"sunday.auto.countdown", "sunday.auto.golive", "sunday.auto.remind"}) {
    auto* toggle = shown<QCheckBox>(prompt);
    ASSERT_NE(toggle, nullptr) << prompt;
    if (!toggle->isChecked()) click(prompt);
    EXPECT_TRUE(toggle->isChecked()) << prompt;
  }
  type("sunday.whotocall", QStringLiteral("Ann Lee 555 0100"));
  pressReturnIn(*shown<QLineEdit>("sunday.whotocall"));
  EXPECT_EQ(rig->sunday().plan().whoToCall, "Ann Lee 555 0100");
  const std::vector<std::string> summary = readySummary();
  grab(7);
  click("sunday.openlive");
  EXPECT_EQ(openedLive, 1);
  // Testing the key publishes under it without sending anything of the stream: whatever the
  // ingest recorded holds no sound or picture.
  const std::vector<fs::path> afterTheKeyTest = nginx.recordings();
  for (const fs::path& file : afterTheKeyTest) EXPECT_EQ(mediaTags(file), 0) << file;

  // A studio opened again over the same folder holds the week; a new screen lands on ready with
  // the six steps before it seen.
  screen.reset();
  settleAll();
  rig->shutdown();
  rig.reset();
  openStudio(std::nullopt);
  const Studio::SundayPlan& plan = rig->sunday().plan();
  EXPECT_EQ(plan.title, "Hope in the Waiting");
  EXPECT_EQ(plan.start, (Studio::SundayPlan::Start{1, 10, 30}));
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  EXPECT_EQ(rig->session().destinations()[0].name, "Church server");
  EXPECT_TRUE(rig->session().hasKey(rig->session().destinations()[0]));
  ASSERT_TRUE(rig->sunday().slides().has_value());
  EXPECT_EQ(rig->sunday().slides()->size(), 3u);
  EXPECT_EQ(rig->sunday().note(SceneID("p3")), "Baptism after the sermon");
  EXPECT_EQ(plan.whoToCall, "Ann Lee 555 0100");
  EXPECT_TRUE(plan.startsCountdown);
  EXPECT_TRUE(plan.asksToGoLive);
  EXPECT_TRUE(plan.remindsToStop);
  EXPECT_EQ(partIds(), (std::vector<std::string>{"p1", "p3", "p2", "p4"}));

  makeScreen();
  EXPECT_EQ(screen->model().step.get(), SundayStep::ready);
  using Rail = QovVovividir::ThisSundayModel::RailState;
  for (int step = 1; step <= 7; ++step) {
    auto* button = shown<QovVovividir::StepStripButton>("sunday.step." + std::to_string(step));
    ASSERT_NE(button, nullptr) << step;
    // The check step shows what is left to fix over its eye.
    const Rail expected = step == 7                                 ? Rail::here
                          : step == 6 && !cannotBeFixedHere.empty() ? Rail::toFix
                                                                    : Rail::seen;
    EXPECT_EQ(button->status().state, expected) << step;
  }
  EXPECT_EQ(readySummary(), summary);
  auto* whoToCall = shown<QLineEdit>("sunday.whotocall");
  ASSERT_NE(whoToCall, nullptr);
  EXPECT_EQ(whoToCall->text().toStdString(), "Ann Lee 555 0100");
  grab(8);

  // The printed glance holds the service time, the note and who to call.
  QTest::keyClick(screen.get(), Qt::Key_P, Qt::ControlModifier);
  settleAll();
  ASSERT_TRUE(printer->isAsking());
  const fs::path pdf = folder / "glance.pdf";
  printer->saveAs(pdf);
  const std::vector<std::string> printed = GlancePdf::lines(pdf);
  EXPECT_TRUE(GlancePdf::mentions(printed, "10:30")) << ::testing::PrintToString(printed);
  EXPECT_TRUE(GlancePdf::mentions(printed, "Baptism after the sermon"));
  EXPECT_TRUE(GlancePdf::mentions(printed, "Ann Lee 555 0100"));

  // On the coming Sunday the countdown part goes on air ten minutes before, the question comes
  // at the start, and nothing goes live by itself.
  Studio::SundayAutomatic& automatic = rig->automatic();
  const auto onAir = [&] { return rig->runner().controller().state().live.side.composition.scene; };
  const auto passAt = [&](Platform::Date moment) {
    automatic.tick(moment);
    settleAll();
  };
  passAt(comingSundayAt(10, 20));
  EXPECT_TRUE(eventually([&] { return onAir() == SceneID("p1"); })) << "the countdown part";
  EXPECT_FALSE(automatic.isAskingToGoLive());
  passAt(comingSundayAt(10, 30));
  EXPECT_TRUE(automatic.isAskingToGoLive());
  for (int minute = 31; minute <= 40; ++minute) {
    passAt(comingSundayAt(10, minute));
    EXPECT_FALSE(rig->session().isLive()) << "10:" << minute;
  }
  EXPECT_EQ(nginx.recordings(), afterTheKeyTest) << "nothing was published";
  for (const fs::path& file : nginx.recordings()) EXPECT_EQ(mediaTags(file), 0) << file;
}

}  // namespace
