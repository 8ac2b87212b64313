// The check step's list over real facts of the studio: destinations without keys, a camera
// without a picture, the order of service's content, and what the studio cannot see.
#include <QImage>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <set>

#include "CheckEverythingFixture.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

using namespace CheckEverythingTests;

const std::string streamKey = "check-list-key-9031";

class CheckEverythingListTest : public CheckEverythingTest {
 protected:
  // Three checks to fix (YouTube's key, the side camera's picture, the part that shows it),
  // two to look at (no music under the countdown, YouTube's event page) and five fine (the
  // recording, the cameras, the countdown, the name on screen, the slides).
  void openMixedChurch() {
    openChurch({part(1, {"camA", "camB"},
                     {ShowBuilders::graphic("count", SceneCore::GraphicKind::countdown)}),
                part(2, {"camA"},
                     {ShowBuilders::graphic("slides", SceneCore::GraphicKind::sermonSlides)})},
               {{"camA", InputHealth::receiving()}, {"camB", InputHealth::noSignal("unplugged")}},
               camerasOnly());
    save("yt", Kind::youTube, "YouTube", std::nullopt, "rtmps://a.rtmps.youtube.com/live2");
    Studio::SundayActions& sunday = rig->sunday();
    sunday.setCountdown(9, 45);
    sunday.setName("Ann Lee", "Pastor", StreamBase::SceneID("p1"));
    sunday.setSlides(
        {Platform::Url("file:///slides/one.png"), Platform::Url("file:///slides/two.png")});
    sunday.setCamerasLookRight();
    settleAll();
  }
};

// What the list shows for each mix of checks, with the switch for the short list off and on:
// the headers with their counts (an empty group shows nothing at all), the rows in the studio's
// order and the fine checks in their grid.
TEST_F(CheckEverythingListTest, EachGroupShowsItsHeaderAndRowsOnlyWhenItHasAny) {
  openMixedChurch();
  showList();
  EXPECT_EQ(headers(), (std::vector<std::string>{"NEEDS YOU NOW \u00b7 3", "WORTH A LOOK \u00b7 2",
                                                 "FINE \u00b7 5"}));
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"destination yt", "picture camB", "scenes missing",
                                                "music", "youtube"}));
  EXPECT_EQ(fineIds(),
            (std::vector<std::string>{"recording", "cameras", "countdown", "name", "slides"}));
  const QImage mixed = ViewTests::savedGrab(*list, "SundayChecks", "list-mixed");
  // The rows to fix carry an amber border, the others none: sampled on each row's leading edge.
  for (const CheckRow* shown : list->rows()) {
    const QPoint edge = shown->mapTo(list.get(), QPoint(0, shown->height() / 2));
    const QColor seen = mixed.pixelColor(edge);
    const QColor amber = QovVovividir::Theme::amber();
    const bool isAmber = std::abs(seen.red() - amber.red()) < 40 &&
                         std::abs(seen.green() - amber.green()) < 40 &&
                         std::abs(seen.blue() - amber.blue()) < 40;
    EXPECT_EQ(isAmber, shown->check().state == HealthState::fix) << shown->check().id;
  }

  auto* toggle = list->findChild<QAbstractButton*>(QStringLiteral("sunday.check.short"));
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isChecked());
  QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
  tick();
  EXPECT_TRUE(rig->sunday().isShort());
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_EQ(headers(), (std::vector<std::string>{"NEEDS YOU NOW \u00b7 3", "FINE \u00b7 1"}))
      << "nothing short is worth a look";
  EXPECT_EQ(rowIds(),
            (std::vector<std::string>{"destination yt", "picture camB", "scenes missing"}));
  EXPECT_EQ(fineIds(), std::vector<std::string>{"recording"});
  grab("list-short");

  // The setting is the studio's: a list made anew shows it as left.
  list.reset();
  showList(1);
  EXPECT_EQ(headers(), (std::vector<std::string>{"NEEDS YOU NOW \u00b7 3", "FINE \u00b7 1"}));
}

// A fine check is a tick label with the check's sentence as its tooltip, in as many columns
// as the host asks for.
TEST_F(CheckEverythingListTest, FineChecksFillTheColumnsTheHostAsksFor) {
  openMixedChurch();
  for (int columns : {2, 1}) {
    SCOPED_TRACE(columns);
    showList(columns);
    const std::vector<QovVovividir::TickLabel*>& labels = list->fine().labels();
    ASSERT_EQ(labels.size(), 5U);
    std::set<int> lefts;
    std::set<int> tops;
    for (const QovVovividir::TickLabel* label : labels) {
      lefts.insert(label->x());
      tops.insert(label->y());
    }
    EXPECT_EQ(lefts.size(), static_cast<std::size_t>(columns));
    EXPECT_EQ(tops.size(), columns == 2 ? 3U : 5U);
    const auto* countdown = list->findChild<QWidget*>(QStringLiteral("sunday.check.countdown"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_FALSE(countdown->toolTip().isEmpty());
    grab(columns == 2 ? "list-fine-two-columns" : "list-fine-one-column");
    list.reset();
  }
}

// Every check fine: the short list of a church whose one destination took its key in a test.
TEST_F(CheckEverythingListTest, WhenEverythingIsFineOnlyTheFineGroupShows) {
  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey};
  openChurch({part(1, {"camA"})}, {{"camA", InputHealth::receiving()}}, frontCameraOnly());
  save("church", Kind::custom, "Church server", streamKey,
       "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live");
  rig->sunday().setShort(true);
  showList();
  EXPECT_EQ(headers(), (std::vector<std::string>{"WORTH A LOOK \u00b7 1", "FINE \u00b7 1"}))
      << "the destination is tested as the list comes on screen";
  // What the test answered and what nginx said of it, for a run that fails.
  const auto said = [&] {
    const std::optional<OutputKit::ProbeAnswer> answer = rig->sunday().probe("church");
    std::ostringstream text;
    text << "the test answered: " << (answer ? answer->sentence("Church server") : "nothing")
         << "\nnginx's log:\n"
         << std::ifstream(folder / "nginx/logs/error.log").rdbuf();
    return text.str();
  };
  // The test takes seconds of real time. The studio's clock stands still meanwhile: moved on,
  // it would reach the list's next test of the destination within a minute of its own, which
  // could start as this one answers.
  ASSERT_TRUE(settledUntil([&] { return rig->sunday().testing().empty(); })) << said();
  tick();
  EXPECT_EQ(headers(), std::vector<std::string>{"FINE \u00b7 2"}) << said();
  EXPECT_EQ(rowIds(), std::vector<std::string>{});
  EXPECT_EQ(fineIds(), (std::vector<std::string>{"destination church", "recording"}));
  grab("list-all-fine");
}

// A row stays the same widget while its check does not change, second after second; a check
// that changes gets a row of its own, and a check that is fine now leaves the rows.
TEST_F(CheckEverythingListTest, RowsAreKeptWhileTheirChecksStayTheSame) {
  openMixedChurch();
  showList();
  const QPointer<CheckRow> music = row("music");
  const QPointer<CheckRow> key = row("destination yt");
  ASSERT_TRUE(music && key);
  tick(3);
  EXPECT_EQ(row("music"), music.data());
  EXPECT_EQ(row("destination yt"), key.data());

  ASSERT_EQ(rig->session().replaceKey("yt", "a-new-key"), std::nullopt);
  tick();
  EXPECT_TRUE(key.isNull()) << "the destination's check changed";
  EXPECT_EQ(row("music"), music.data());
  ASSERT_NE(row("destination yt"), nullptr);
  EXPECT_NE(row("destination yt")->check().state, HealthState::fix);
}

// Five hundred destinations without keys, three of them with names of ten thousand letters: the
// list shows every row, wraps the long sentences and keeps redrawing in good time.
TEST_F(CheckEverythingListTest, FiveHundredRowsAndHugeSentencesDoNotFreezeTheList) {
  openChurch({part(1, {"camA"})}, {{"camA", InputHealth::receiving()}}, frontCameraOnly());
  for (int index = 0; index < 500; ++index) {
    const std::string name =
        index % 200 == 7 ? std::string(10'000, 'n') : "Server " + std::to_string(index);
    save("d" + std::to_string(index), Kind::custom, name, std::nullopt);
  }
  const auto started = std::chrono::steady_clock::now();
  showScrolledList(2, {900, 700});
  const std::vector<CheckRow*> rows = list->rows();
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const CheckRow* shown) {
                            return shown->check().id.starts_with("destination d");
                          }),
            500);
  const auto shown = std::chrono::steady_clock::now();
  tick(3);
  const auto ticked = std::chrono::steady_clock::now();
  EXPECT_LT(shown - started, std::chrono::seconds(20));
  EXPECT_LT((ticked - shown) / 3, std::chrono::milliseconds(500)) << "one second's redraw";
  const CheckRow* huge = row("destination d7");
  ASSERT_NE(huge, nullptr);
  EXPECT_LE(huge->width(), scroller->viewport()->width()) << "the sentence wraps, never widens";
  EXPECT_GT(huge->height(), 200) << "every line of the sentence";
}

}  // namespace
