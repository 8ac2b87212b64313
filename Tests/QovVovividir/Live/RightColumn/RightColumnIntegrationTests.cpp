/*
 * Runs the window's right column over a real studio and checks what its widgets show against what
 * the studio says. Each test opens the studio with openStudio, changes the studio, the canned
 * readings or the selection, lets the column catch up with settle or tick, and then finds widgets
 * by object name. Time on the main queue moves only when a test advances it, so the column's
 * periodic reading happens at chosen moments. Clicks go the other way, from a widget into the
 * studio or the shared LiveModel. The last test streams to a local nginx.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"
#include "QovVovividir/Kit/Rows/SoundRow.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Live/RightColumn/DestinationLine.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Live/RightColumn/RightColumn.h"
#include "QovVovividir/Live/RightColumn/SelectedRow.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "StreamEngine/ToneInput.h"
#include "Studio/Session/DestinationForm.h"
#include "Studio/Health/HealthBoardFixture.h"
#include "Studio/Support/InputActionsFixture.h"

namespace {

using InputActionsFixtures::record;
using InputActionsFixtures::withUrl;
using QovVovividir::DestinationLine;
using QovVovividir::LiveModel;
using QovVovividir::RightColumn;
using QovVovividir::SoundRow;
using RigFixtures::Kind;
using RigFixtures::SourceID;
using StreamBase::LayerID;
using Studio::SavedDestination;
namespace Theme = QovVovividir::Theme;

// The same id as the record that withPage adds, so the page's sound row is named "sound.page".
const SourceID page("page");

// The widgets under `widget` whose identifiers begin with `prefix`, in the order their layouts
// place them.
std::vector<QWidget*> laidOut(QWidget& widget, const QString& prefix) {
  // The layouts are walked because findChildren follows the parents' lists of children, which need
  // not be the order on screen.
  std::vector<QWidget*> found;
  const std::function<void(QLayout*)> walk = [&](QLayout* layout) {
    // Ends the walk at a widget without a layout and at a spacer, which has neither widget nor
    // layout.
    if (layout == nullptr) return;
    for (int index = 0; index < layout->count(); ++index) {
      QLayoutItem* item = layout->itemAt(index);
      if (QWidget* child = item->widget()) {
        if (child->objectName().startsWith(prefix)) found.push_back(child);
        // Goes on into the child even when it matched, so a match inside another match is listed
        // after it.
        walk(child->layout());
      } else {
        walk(item->layout());
      }
    }
  };
  walk(widget.layout());
  // A scroll area does not hold its content in a layout, so the walk above misses it. The content
  // of the first scroll area found is walked last, and its widgets come after the others.
  if (auto* scroll = widget.findChild<QScrollArea*>(); scroll && scroll->widget()) {
    walk(scroll->widget()->layout());
  }
  return found;
}

std::vector<std::string> names(const std::vector<QWidget*>& widgets) {
  std::vector<std::string> shown;
  for (const QWidget* each : widgets) shown.push_back(each->objectName().toStdString());
  return shown;
}

// The symbol a sound row draws.
std::string symbolOf(QWidget& row) {
  // The first symbol found counts, and a row without one gives an empty name, which no expected
  // symbol equals.
  for (QWidget* each : row.findChildren<QWidget*>()) {
    if (const auto* symbol = dynamic_cast<QovVovividir::SymbolView*>(each)) return symbol->name();
  }
  return {};
}

// Stands in for the layer inspector, which another part of the window provides: it keeps the
// row it was made for and offers the removal it was handed as a button.
class StandInInspector : public QWidget {
 public:
  // The callback moves into the button's connection and is handed the row kept here, not one
  // looked up at the time of the click. With this widget as the connection's context, the
  // connection ends when the inspector goes.
  StandInInspector(Studio::LayerItem made, RightColumn::Remove onRemove)
      : row(std::move(made)) {
    setObjectName(QStringLiteral("inspector"));
    auto* remove = new QPushButton(QStringLiteral("Remove"), this);
    remove->setObjectName(QStringLiteral("inspector.remove"));
    connect(remove, &QPushButton::clicked, this,
            [this, onRemove = std::move(onRemove)] { onRemove(this->row); });
  }
  // Never updated after construction, so a test can tell which row the inspector was made for.
  const Studio::LayerItem row;
};

// The right column over a church's real studio: the key tests' scenes, the church's inputs and
// a web page, the health board fed canned readings one tick at a time. The sound desk may be a
// real tone through the studio's sound engine.
class RightColumnTest : public SheetFixtures::SheetTest {
 protected:
  // The show is saved before a test calls openStudio, because the scene and layers the tests pick
  // by id have to be there when the studio opens.
  void SetUp() override {
    SheetTest::SetUp();
    saveShow(LiveKeysFixtures::keyShow());
  }

  // The column was made with references to the rig and the model, so it goes before the base class
  // takes the studio down; deleting it also takes it out of the window, which then does not delete
  // it again. Keeping no input running lets the real ones stop, and the last check waits until
  // they have. Both column and rig may still be null when a test failed early.
  void TearDown() override {
    delete column;
    if (rig) rig->inputs().keepRunning({});
    SheetTest::TearDown();
    EXPECT_TRUE(eventually([&] { return maker->realInputsEnded(); }));
  }

  // With `tone`, the sound desk becomes a real 1000 Hz tone of amplitude 0.5. The maker must be
  // set up before the rig opens, since the rig receives it from the callback below.
  void openStudio(Studio::SavedInputs::List inputs = withPage(), bool tone = false) {
    if (tone) {
      maker->real = [this](const StreamBase::InputKey& key,
                           const InputKit::InputConfig&) -> std::shared_ptr<InputKit::Input> {
        // Only the sound desk gets the tone; for any other key this function supplies no input.
        if (key.id != SourceID("mic")) return nullptr;
        // `sound` is read when the input is made, not when this function is set. By then the
        // callback given to Rig::open has stored the engine.
        return std::make_shared<EngineFixtures::ToneInput>(key, sound, onset, 1000, 0.5f);
      };
    }
    rig = Studio::Rig::open(account, church, folders, lock, std::move(inputs),
                            [this](std::shared_ptr<SoundKit::SoundEngine> made) {
                              sound = std::move(made);
                              return maker;
                            },
                            defaults, Studio::SecretStore::memory(), false,
                            StreamBase::CanvasSize::hd, main,
                            [this](const Telemetry::TelemetryEvent& event) {
                              events.push_back(event);
                            });
    // Opening goes on after the call returns. The steps below use the session, the health board
    // and the layers, so they wait for both conditions.
    ASSERT_TRUE(eventually([&] { return rig->isLaunched() && rig->session().isReady(); }));
    // The board reads the member anew each time, so a test changes `canned` and then updates the
    // board. The blank power reading keeps the power state of the computer running the tests out
    // of the results.
    rig->health().readings = [this] { return canned; };
    rig->health().power = [] { return HealthWatch::PowerReading{}; };
    LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);
    rig->layers().showList(true);
    column = new RightColumn(main, *rig, model, context,
                             [this](const Studio::LayerItem& row, RightColumn::Remove onRemove,
                                    const QovVovividir::LiveContext&) {
                               // Counts the calls of the factory, which lets a test tell an
                               // inspector that was kept from one that was made again.
                               ++inspectorsMade;
                               return std::make_unique<StandInInspector>(row, std::move(onRemove));
                             });
    (new QVBoxLayout(&window))->addWidget(column);
    // The program's own colours, so that the grabs show the column as it is seen.
    window.setPalette(QovVovividir::darkPalette());
    window.setAutoFillBackground(true);
    window.resize(360, 760);
    settle();
  }

  static Studio::SavedInputs::List withPage() {
    Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
    inputs.push_back(withUrl(record("page", "Hymn words", Kind::webPage), "https://example.org/"));
    return inputs;
  }

  // The column's own schedule, one period on.
  void tick() {
    // Advancing by the column's own constant keeps one tick equal to one period if the interval is
    // changed.
    main.advance(RightColumn::interval);
    settle();
  }

  // No layer clears the selection.
  void select(const std::optional<std::string>& layer) {
    rig->layers().select(layer ? std::optional<LayerID>(LayerID(*layer)) : std::nullopt);
    settle();
  }

  // Throws with the missing name instead of returning null, so the typed helpers below can return
  // references. Their casts throw as well when the widget is of another class.
  QWidget& child(const QString& name) const {
    auto* found = column->findChild<QWidget*>(name);
    if (found == nullptr) throw std::runtime_error("no " + name.toStdString());
    return *found;
  }
  SoundRow& soundRow(const std::string& source) const {
    return dynamic_cast<SoundRow&>(child(QString::fromStdString("sound." + source)));
  }
  DestinationLine& line(const std::string& id) const {
    return dynamic_cast<DestinationLine&>(child(QString::fromStdString("destination." + id)));
  }
  QString loudness() const {
    return dynamic_cast<QLabel&>(child(QStringLiteral("sound.loudness"))).text();
  }
  // The block has a different name in each form of the column: the regular one beside the scroll
  // area, the compact one above an inspector. Null when neither is there.
  QWidget* destinationsBlock() const {
    if (auto* regular = column->findChild<QWidget*>(QStringLiteral("destinations"))) return regular;
    return column->findChild<QWidget*>(QStringLiteral("destinations.compact"));
  }
  // The inspector shown now; throws in the scrolling form.
  StandInInspector& inspector() const {
    QWidget* shown = column->inspector();
    if (shown == nullptr) throw std::runtime_error("no inspector");
    return dynamic_cast<StandInInspector&>(*shown);
  }

  StreamEngine::EngineReadings canned = HealthBoardFixtures::quiet();
  std::shared_ptr<SoundKit::SoundEngine> sound;
  // Shared with the tone, so that a test can move the onset while the tone is running.
  std::shared_ptr<std::atomic<double>> onset = std::make_shared<std::atomic<double>>(0);
  LiveModel model;
  QovVovividir::LiveContext context;
  RightColumn* column = nullptr;
  int inspectorsMade = 0;
};

TEST_F(RightColumnTest, TheLoudnessWordIsADashUntilTheBoardsFirstJudgement) {
  openStudio();
  EXPECT_EQ(loudness(), QStringLiteral("—"));
  using Word = SoundKit::Loudness::Word;
  const struct {
    Word word;
    const char* shown;
  } cases[] = {{Word::tooQuiet, "Too quiet"}, {Word::good, "Good"}, {Word::tooLoud, "Too loud"}};
  // Each update gets a later time than the one before. No update comes before the loop, which is
  // why the dash is still shown above.
  double now = 0;
  for (const auto& each : cases) {
    canned.loudness = each.word;
    rig->health().update(now += 1);
    settle();
    EXPECT_EQ(loudness(), QString::fromLatin1(each.shown));
  }
}

TEST_F(RightColumnTest, OneSoundRowPerLineWithTheGlobeAndItsSwitchOnlyForAWebPage) {
  openStudio();
  window.show();
  settle();
  // The header's loudness label shares the prefix of the rows, so it heads each of these lists.
  EXPECT_EQ(names(laidOut(*column, "sound.")), (std::vector<std::string>{"sound.loudness", "sound.mic"}))
      << "a page that does not run has no row";

  maker->healths.emplace(page, StreamBase::InputHealth::receiving());
  // The saved page alone gives no row. It must be running, and the column must have had a tick,
  // before its row is expected.
  rig->inputs().keepRunning({page});
  ASSERT_TRUE(eventually([&] { return rig->inputs().isRunning(page); }));
  tick();
  EXPECT_EQ(names(laidOut(*column, "sound.")),
            (std::vector<std::string>{"sound.loudness", "sound.mic", "sound.page"}));
  const struct {
    const char* source;
    const char* name;
    const char* symbol;
    bool switched;
  } rows[] = {{"mic", "Sound desk", "mic", false}, {"page", "Hymn words", "globe", true}};
  for (const auto& each : rows) {
    SCOPED_TRACE(each.source);
    SoundRow& row = soundRow(each.source);
    EXPECT_EQ(row.name(), QString::fromLatin1(each.name));
    EXPECT_EQ(symbolOf(row), each.symbol);
    EXPECT_EQ(row.hasSwitch(), each.switched);
  }

  auto* heard = soundRow("page").findChild<QAbstractButton*>(QStringLiteral("on"));
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->toolTip(), QStringLiteral("Viewers hear this page"));
  EXPECT_EQ(heard->isChecked(), rig->inputs().soundOn(page));
  // Both values are read before the first click. With the sound on at the start they are false and
  // then true, so the two clicks switch it off and back on.
  for (const bool expected : {!rig->inputs().soundOn(page), rig->inputs().soundOn(page)}) {
    QTest::mouseClick(heard, Qt::LeftButton);
    settle();
    EXPECT_EQ(rig->inputs().soundOn(page), expected) << "the click set the page's sound";
    EXPECT_EQ(heard->isChecked(), expected) << "the switch reads the studio again";
  }
  ViewTests::saveGrab(window, "LiveWindow", "right-column");
}

TEST_F(RightColumnTest, WithoutSoundInputsOrPagesTheSoundBlockIsItsHeaderAlone) {
  // A camera alone, which gives no sound line; even after a tick only the header's label is left.
  openStudio({record("camA", "Front camera", Kind::camera, "video0", "video0")});
  window.show();
  tick();
  EXPECT_EQ(names(laidOut(*column, "sound.")), std::vector<std::string>{"sound.loudness"});
}

TEST_F(RightColumnTest, TheLevelRowsFollowARealToneOnTheColumnsSchedule) {
  openStudio(withPage(), true);
  window.show();
  settle();
  // Worked out from the amplitude the tone is made with, through the studio's own scale, so the
  // test does not repeat that formula.
  const double expected = Studio::SoundLines::fraction(0.5f);
  // This reference is used through all the ticks below, so the column has to keep the same row
  // widget from one reading to the next.
  QovVovividir::LevelBar& bar = soundRow("mic").bar();
  // Each try ticks once, because the bar moves only when the column's schedule does.
  EXPECT_TRUE(eventually([&] {
    tick();
    return std::abs(bar.fraction() - expected) < 0.02;
  })) << bar.fraction() << " for " << expected;

  // Hidden, the column reads nothing: the bar keeps its level while the tone goes silent, and
  // takes the silence up as soon as the column is shown again.
  window.hide();
  settle();
  const double held = bar.fraction();
  // An onset this far ahead leaves the tone silent for the rest of the test.
  onset->store(1e12);
  // Reads the studio directly, past the hidden column. A missing line gives -1, which cannot be
  // mistaken for the 0 of silence.
  const auto micFraction = [&] {
    for (const Studio::SoundLine& line : rig->sounds()) {
      if (line.id == SourceID("mic")) return line.fraction;
    }
    return -1.0;
  };
  // The studio must have reached silence before the ticks; otherwise an unchanged bar would not
  // show that the hidden column stopped reading.
  ASSERT_TRUE(eventually([&] { return micFraction() == 0; })) << micFraction();
  for (int n = 0; n < 3; ++n) tick();
  EXPECT_EQ(bar.fraction(), held);
  // No tick follows, so the fall to 0 comes from showing the column and not from its schedule.
  window.show();
  settle();
  EXPECT_EQ(bar.fraction(), 0);
}

TEST_F(RightColumnTest, DestinationsInSavedOrderThenTheRecordingWithTheirWordsAndLights) {
  openStudio();
  window.show();
  const struct {
    const char* name;
    std::vector<SavedDestination> saved;
    std::vector<std::string> lines;
  } cases[] = {
      {"none saved", {}, {"destination.record"}},
      {"two saved",
       {SavedDestination("yt-1", SavedDestination::Kind::youTube, "Sunday YouTube"),
        SavedDestination("own-2", SavedDestination::Kind::custom, "Hall screen",
                         Platform::Url("rtmp://127.0.0.1/live"))},
       {"destination.yt-1", "destination.own-2", "destination.record"}},
  };
  // The cases run on one column, so the second also shows that new lines go in ahead of the
  // recording, which stays last.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    rig->session().setDestinations(each.saved);
    settle();
    // The dot in the prefix keeps the block itself, named "destinations", out of the list.
    EXPECT_EQ(names(laidOut(*destinationsBlock(), "destination.")), each.lines);
    for (const SavedDestination& destination : each.saved) {
      EXPECT_EQ(line(destination.id).word(), QStringLiteral("Ready"));
      EXPECT_EQ(line(destination.id).light(), Theme::tertiaryText());
    }
    EXPECT_EQ(line("record").word(), QStringLiteral("Ready"));
    EXPECT_EQ(line("record").light(), Theme::tertiaryText());
  }

  // The empty list asks for no stream and the true for the recording, so the record line is the
  // one that changes. No value returned means that going live was not refused.
  ASSERT_EQ(rig->session().goLiveAtOnce("", true, {}, false), std::nullopt);
  tick();
  EXPECT_EQ(line("record").word(), QStringLiteral("Recording"));
  EXPECT_EQ(line("record").light(), Theme::red());
  ViewTests::saveGrab(window, "LiveWindow", "right-column-recording");
  endService();
  tick();
  EXPECT_EQ(line("record").word(), QStringLiteral("Ready"));
}

TEST_F(RightColumnTest, ALayerOfTheListGivesTheInspectorFormAndAnyOtherSelectionTheScrollingOne) {
  openStudio();
  rig->session().setDestinations(
      {SavedDestination("yt-1", SavedDestination::Kind::youTube, "Sunday YouTube")});
  window.show();
  settle();
  // The cases build on each other. The removal takes away the layer selected just before it,
  // worship-side, so the later cases must not select that one again.
  const struct {
    const char* name;
    std::optional<std::string> layer;
    bool inspected;
    bool removeIt = false;  // the selected layer removed rather than another one selected
  } cases[] = {
      {"nothing selected", std::nullopt, false},
      {"a listed row", "worship-front", true},
      {"another listed row", "worship-side", true},
      {"the selected layer removed from the scene", std::nullopt, false, true},
      {"a third listed row", "worship-name", true},
      {"the selection cleared", std::nullopt, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    if (each.removeIt) {
      // Needs a selection, which the case before it has left.
      rig->layers().remove(*rig->layers().selected());
      settle();
    } else {
      select(each.layer);
    }
    // Checks the studio's side first, so that a failure further down points at the column and not
    // at the selection.
    ASSERT_EQ(QovVovividir::selectedRow(*rig).has_value(), each.inspected);
    EXPECT_EQ(column->findChild<QScrollArea*>() != nullptr, !each.inspected);
    ASSERT_NE(destinationsBlock(), nullptr);
    EXPECT_EQ(destinationsBlock()->objectName(),
              each.inspected ? QStringLiteral("destinations.compact")
                             : QStringLiteral("destinations"));
    // The lines may be as low as 28 in the compact form and 40 in the regular one. The real height
    // is checked besides the minimum, to show that the layout did not squeeze a line below it.
    const int least = each.inspected ? 28 : 40;
    for (const char* id : {"yt-1", "record"}) {
      EXPECT_GE(line(id).height(), least) << id;
      EXPECT_EQ(line(id).minimumHeight(), least) << id;
    }
    ASSERT_EQ(column->inspector() != nullptr, each.inspected);
    if (each.inspected) {
      EXPECT_EQ(inspector().row, QovVovividir::selectedRow(*rig));
      EXPECT_EQ(inspector().row.id.rawValue, *each.layer);
      // The layout counts from 0, so position 2 is the third place.
      EXPECT_EQ(inspector().parentWidget()->layout()->indexOf(&inspector()), 2)
          << "below the two blocks";
    }
    if (each.inspected) ViewTests::saveGrab(window, "LiveWindow", "right-column-selection");
  }
  // One for each case with a listed row. Going back to the scrolling form makes none.
  EXPECT_EQ(inspectorsMade, 3);
}

TEST_F(RightColumnTest, AChangeOfTheSelectedRowKeepsItsInspector) {
  openStudio();
  window.show();
  select("worship-front");
  QWidget* first = column->inspector();
  ASSERT_NE(first, nullptr);
  rig->layers().rename(LayerID("worship-front"), "Pulpit camera");
  settle();
  ASSERT_EQ(QovVovividir::selectedRow(*rig)->name, "Pulpit camera");
  // The same pointer alone would not prove it, since a new inspector could be given the old one's
  // address; the count below settles that.
  EXPECT_EQ(column->inspector(), first);
  EXPECT_EQ(inspectorsMade, 1);
}

// The click runs from the inspector's button through the callback the column handed it, and ends
// in the model's `removing`. The layer stays in the studio and its inspector stays on show.
TEST_F(RightColumnTest, RemovingFromTheInspectorOnlyRecordsTheRowForConfirmation) {
  openStudio();
  window.show();
  select("worship-side");
  const std::vector<Studio::LayerItem> before = rig->rows();
  ASSERT_NE(column->inspector(), nullptr);
  auto* remove = inspector().findChild<QPushButton*>(QStringLiteral("inspector.remove"));
  QTest::mouseClick(remove, Qt::LeftButton);
  settle();
  ASSERT_TRUE(model.removing.get().has_value());
  EXPECT_EQ(model.removing.get()->id, LayerID("worship-side"));
  EXPECT_EQ(rig->rows(), before) << "nothing removed by itself";
  EXPECT_NE(column->inspector(), nullptr);
}

// The column's line of a destination that streams to a real nginx, whose server then goes.
class RightColumnOverNginx : public RightColumnTest {
 protected:
  // Built with the fixture, before SetUp runs, in a folder of the base class. The key given here
  // is the one the test's form has to carry.
  TestSupport::NginxRtmpServer nginx{folder / "nginx", "column-key-5521"};
};

TEST_F(RightColumnOverNginx, TheLineFollowsTheStreamFromReadyToSendingToReconnecting) {
  openStudio();
  window.show();
  Studio::DestinationForm form(SavedDestination::Kind::custom);
  form.name = "Hall server";
  // The port is asked of the running server, not fixed in the test.
  form.address = "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live";
  form.key = "column-key-5521";
  ASSERT_EQ(rig->session().save(form), std::nullopt);
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  // The id is known only after the form is saved. It names the line's widget and selects the
  // destination when going live.
  const std::string id = rig->session().destinations()[0].id;
  settle();
  EXPECT_EQ(line(id).word(), QStringLiteral("Ready"));

  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", false, {id}, false), std::nullopt);
  // Ticks before each look, since the line is read on the column's schedule. Only the start of the
  // word is compared, because the number of the try follows "Reconnecting, try ". Word and light
  // must match in the same look.
  const auto shows = [&](const QString& word, QColor light) {
    return eventually([&] {
      tick();
      return line(id).word().startsWith(word) && line(id).light() == light;
    });
  };
  EXPECT_TRUE(shows(QStringLiteral("Sending"), Theme::green())) << line(id).word().toStdString();
  ViewTests::saveGrab(window, "LiveWindow", "right-column-sending");
  EXPECT_EQ(line("record").word(), QStringLiteral("Ready")) << "streaming only";

  // The server goes while the service is still on, so the line has to turn to reconnecting and not
  // back to Ready.
  nginx.kill();
  EXPECT_TRUE(shows(QStringLiteral("Reconnecting, try "), Theme::amber()))
      << line(id).word().toStdString();
  // Ends the service while the column and the studio are still there, before TearDown takes them
  // apart.
  endService();
}

}  // namespace
