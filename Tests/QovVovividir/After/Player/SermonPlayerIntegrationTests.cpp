// The sermon player over recorder parts: exact paused seeks read back from what its layer
// draws, the control bar's time, play and scrub, the silence note, an empty player, files that
// give nothing, and that it pauses when it goes.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <sys/stat.h>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>

#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Player/PlayButton.h"
#include "QovVovividir/After/Player/PlayerControls.h"
#include "QovVovividir/After/Player/PlayerScreen.h"
#include "QovVovividir/After/Player/ScrubBar.h"
#include "QovVovividir/After/Player/SermonPlayer.h"
#include "QovVovividir/After/Player/SilenceNote.h"
#include "QovVovividir/Support/Grabs.h"
#include "SermonPlayerFixture.h"

namespace {

using namespace SermonPlayerFixtures;
using QovVovividir::PlayerControls;
using QovVovividir::ScrubBar;
using QovVovividir::SermonPlayer;

class SermonPlayerViewTest : public SermonPlayerTest {
 protected:
  void TearDown() override {
    view.reset();
    player.reset();
    SermonPlayerTest::TearDown();
  }

  void show(std::optional<fs::path> file, double duration, double from) {
    view.reset();
    player = std::make_unique<Platform::MediaPlayer>(sound);
    view = std::make_unique<SermonPlayer>(*rig, *player, std::move(file), duration, from, &window);
    LiveTests::onCanvas(*view);
    view->setGeometry(0, 0, 640, 420);
    view->show();
    settle();
  }

  QovVovividir::PlayerLayer& layer() const { return view->screen().layer(); }
  PlayerControls& controls() const { return view->screen().controls(); }
  QString timeText() {
    controls().refresh();
    return controls().time().text();
  }

  std::unique_ptr<Platform::MediaPlayer> player;
  std::unique_ptr<SermonPlayer> view;
};

// Paused, a seek into the middle of a picture's span shows that picture, and one a millisecond
// before its start shows the one before: the seeks are exact, not to the nearest key picture.
TEST_F(SermonPlayerViewTest, OpeningSeeksExactlyAndTheTimeIsShownPaused) {
  const std::vector<double> times = pictureTimes(toneAt12());
  ASSERT_GT(times.size(), 371u);
  const double middle = (times[370] + times[371]) / 2;
  show(toneAt12(), 20, middle);
  EXPECT_EQ(shownNumber(layer()), 370);
  EXPECT_EQ(timeText(), "0:12 / 0:20");
  EXPECT_FALSE(controls().playButton().showsPlaying());
  EXPECT_EQ(controls().playButton().accessibleName(), "Play");
  ASSERT_TRUE(settledUntil([&] { return !view->screen().still().picture().isNull(); }));
  ViewTests::saveGrab(*view, "After/Player", "paused-with-still");

  view->setRecording(toneAt12(), 20, times[370] - 0.001);
  EXPECT_EQ(shownNumber(layer()), 370) << "a change of the opening time alone does not seek";
  player->seek(times[370] - 0.001);
  EXPECT_TRUE(settledUntil([&] { return numberIn(layer().grab().toImage()) == 369; }));
}

// Play runs the time on; Space on the focused play button pauses it; a drag past the bar's
// right end asks for a time beyond the length and shows the last picture.
TEST_F(SermonPlayerViewTest, PlayRunsTheTimeOnAndADragPastTheEndShowsTheLastPicture) {
  show(toneAt12(), 20, 2);
  auto* play = view->findChild<QovVovividir::PlayButton*>("clips.play");
  ASSERT_NE(play, nullptr);
  QTest::mouseClick(play, Qt::LeftButton);
  EXPECT_EQ(player->rate(), 1);
  EXPECT_EQ(play->accessibleName(), "Pause");
  ASSERT_TRUE(settledUntil([&] { return player->currentTime() > 4; }));
  EXPECT_EQ(timeText().left(4), "0:04");
  play->setFocus();
  QTest::keyClick(play, Qt::Key_Space);
  EXPECT_EQ(player->rate(), 0);
  EXPECT_FALSE(play->showsPlaying());

  auto* scrub = view->findChild<ScrubBar*>("clips.scrub");
  ASSERT_NE(scrub, nullptr);
  const int y = scrub->height() / 2;
  QTest::mousePress(scrub, Qt::LeftButton, {}, QPoint(scrub->width() / 2, y));
  QTest::mouseMove(scrub, QPoint(scrub->width() + 200, y));
  QTest::mouseRelease(scrub, Qt::LeftButton, {}, QPoint(scrub->width() + 200, y));
  EXPECT_TRUE(settledUntil([&] { return numberIn(layer().grab().toImage()) == 599; }));
}

// The scrub bar's fill and the times it asks for: a length under a second counts as one, the
// fill never passes the bar, and no time is asked for before 0.
TEST(ScrubBarTest, FillsAsFarAsTheTimeHasComeAndAsksForTheTimeUnderThePointer) {
  struct Fill {
    double width, seconds, duration, expected;
  };
  for (const Fill& each : std::vector<Fill>{{200, 5, 20, 50},
                                            {200, 30, 20, 200},
                                            {200, 0.5, 0, 100},
                                            {200, 1, 0, 200},
                                            {200, 7, 0, 200},
                                            {0, 5, 20, 0}}) {
    EXPECT_DOUBLE_EQ(ScrubBar::fillWidth(each.width, each.seconds, each.duration), each.expected)
        << each.width << " " << each.seconds << " " << each.duration;
  }
  struct Ask {
    double x, width, duration, expected;
  };
  for (const Ask& each : std::vector<Ask>{{100, 200, 20, 10},
                                          {300, 200, 20, 30},
                                          {-50, 200, 20, 0},
                                          {100, 200, 0, 0},
                                          {5, 0, 20, 100}}) {
    EXPECT_DOUBLE_EQ(ScrubBar::timeAt(each.x, each.width, each.duration), each.expected)
        << each.x << " " << each.width << " " << each.duration;
  }
}

// The note along the picture's top: for a tone from 12 s, for a part without any sound, and
// none for a tone that begins within the first ten seconds.
TEST_F(SermonPlayerViewTest, TheSilenceNoteSaysHowLongTheRecordingIsSilent) {
  struct Case {
    fs::path file;
    std::optional<QString> note;
  };
  const std::vector<Case> cases{
      {toneAt12(), "No sound until 0:12. The recording itself is silent before that."},
      {withoutSound(),
       "This recording has no sound. Before your next service, check that the sound meter "
       "moves."},
      {toneAt9(), std::nullopt}};
  for (const Case& each : cases) {
    show(each.file, 20, 1);
    ASSERT_TRUE(settledUntil([&] { return view->sound().has_value(); })) << each.file;
    const auto* note = view->findChild<QovVovividir::SilenceNote*>("clips.nosound");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->note(), each.note) << each.file;
    EXPECT_EQ(note->isVisible(), each.note.has_value()) << each.file;
    if (each.file == toneAt12()) ViewTests::saveGrab(*view, "After/Player", "silence-note");
  }
}

// Without a file, and with files that give nothing to play, the player is empty: the plain
// still, no picture, no note, "0:00" over the length; none of it holds the main queue.
TEST_F(SermonPlayerViewTest, NoFileOrAFileThatGivesNothingLeavesThePlayerEmpty) {
  const fs::path text = recordings() / "notes.txt";
  std::ofstream(text) << "Not a recording\n";
  const fs::path truncated = recordings() / "truncated.mp4";
  {
    std::ifstream whole(toneAt12(), std::ios::binary);
    // Cut inside the header: nothing of it can be read.
    std::vector<char> head(300);
    whole.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(truncated, std::ios::binary).write(head.data(), whole.gcount());
  }
  const fs::path fifo = recordings() / "pipe.mp4";
  fs::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::optional<fs::path>> files{std::nullopt, text, truncated, fifo,
                                                   recordings() / "missing.mp4"};
  for (const auto& file : files) {
    const std::string name = file ? file->filename().string() : "none";
    show(file, 65, 3);
    // The opening time stands until the player's own thread finds the file gives nothing.
    ASSERT_TRUE(settledUntil([&] {
      return player->currentTime() == 0 && !view->screen().still().isLoading();
    })) << name;
    settle();
    EXPECT_EQ(player->picture(), nullptr) << name;
    EXPECT_EQ(timeText(), "0:00 / 1:05") << name;
    EXPECT_TRUE(view->screen().still().picture().isNull()) << name;
    EXPECT_FALSE(view->findChild<QovVovividir::SilenceNote*>("clips.nosound")->isVisible()) << name;
  }
}

// Hidden, the player pauses; shown again it opens the file afresh at the opening time.
TEST_F(SermonPlayerViewTest, GoingAwayPausesThePlayer) {
  show(toneAt12(), 20, 1);
  player->play();
  ASSERT_TRUE(settledUntil([&] { return player->currentTime() > 1.2; }));
  view->hide();
  EXPECT_EQ(player->rate(), 0);
}

TEST(PlayerTimeText, IsTheClockOfTheTimeOverTheClockOfTheLength) {
  EXPECT_EQ(PlayerControls::timeText(0, 65), "0:00 / 1:05");
  EXPECT_EQ(PlayerControls::timeText(3725, 4000), "1:02:05 / 1:06:40");
  EXPECT_EQ(PlayerControls::timeText(std::nan(""), -4), "0:00 / 0:00");
  EXPECT_EQ(PlayerControls::timeText(-3, std::numeric_limits<double>::infinity()), "0:00 / 0:00");
}

}  // namespace
