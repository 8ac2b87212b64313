// The sermon player's guard on its sound, heard on a null sink: while the church is live the
// replay is silent until the operator unmutes it after the question; not live it plays aloud,
// and going live while it plays silences it. The play sheet plays as it shows and closes by its
// button or Escape.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

#include "QovVovividir/After/Player/MuteRow.h"
#include "QovVovividir/After/Player/PlaySheet.h"
#include "QovVovividir/After/Player/SermonPlayer.h"
#include "QovVovividir/Support/Grabs.h"
#include "SermonPlayerFixture.h"
#include "Support/ScopedVariables.h"

namespace {

using namespace SermonPlayerFixtures;
using QovVovividir::PlaySheet;
using QovVovividir::SermonPlayer;

// Well under the tone's level at half of full scale, well over what silence measures.
constexpr double silent = 1e-4;
constexpr double audible = 0.1;

class SermonPlayerSoundTest : public SermonPlayerTest {
 protected:
  void TearDown() override {
    view.reset();
    player.reset();
    SermonPlayerTest::TearDown();
  }

  // Plays the tone of the part from 12.5 s.
  void playTone() {
    player = std::make_unique<Platform::MediaPlayer>(sound);
    view = std::make_unique<SermonPlayer>(*rig, *player, toneAt12(), 20, 12.5, &window);
    LiveTests::onCanvas(*view);
    view->setGeometry(0, 0, 640, 420);
    view->show();
    settle();
    player->play();
    ASSERT_TRUE(settledUntil([&] { return player->currentTime() > 12.7; }));
  }

  QMessageBox* question() const { return window.findChild<QMessageBox*>("clips.unmute.question"); }

  void answer(const char* button) {
    QMessageBox* box = question();
    ASSERT_NE(box, nullptr);
    auto* pressed = box->findChild<QAbstractButton*>(QStringLiteral("clips.unmute.question.") +
                                                     QString::fromLatin1(button));
    ASSERT_NE(pressed, nullptr) << button;
    QTest::mouseClick(pressed, Qt::LeftButton);
    settle();
  }

  void pressUnmute() {
    auto* unmute = view->findChild<QAbstractButton*>("clips.unmute");
    ASSERT_NE(unmute, nullptr);
    ASSERT_TRUE(unmute->isVisibleTo(view.get()));
    QTest::mouseClick(unmute, Qt::LeftButton);
    settle();
    ASSERT_NE(question(), nullptr);
  }

  bool muteRowShown() const { return view->muteRow().isVisibleTo(view.get()); }

  std::unique_ptr<Platform::MediaPlayer> player;
  std::unique_ptr<SermonPlayer> view;
};

TEST_F(SermonPlayerSoundTest, WhileLiveTheReplayIsSilentUntilUnmutedAfterTheQuestion) {
  goLive();
  settle();
  playTone();
  EXPECT_TRUE(view->isMuted());
  EXPECT_TRUE(muteRowShown());
  ViewTests::saveGrab(*view, "After/Player", "muted-row");
  EXPECT_LT(heardLoudness(0.6), silent);

  pressUnmute();
  EXPECT_TRUE(view->muteRow().isAsking());
  EXPECT_EQ(question()->text(), "Play the sound on this computer?");
  EXPECT_EQ(question()->informativeText(),
            "A microphone may hear it and send it to viewers. Headphones are safer.");
  ViewTests::saveGrab(*question(), "After/Player", "unmute-question");
  answer("cancel");
  EXPECT_FALSE(view->muteRow().isAsking());
  EXPECT_TRUE(view->isMuted());
  EXPECT_TRUE(muteRowShown());
  EXPECT_LT(heardLoudness(0.6), silent);

  pressUnmute();
  answer("unmute");
  EXPECT_FALSE(view->muteRow().isAsking());
  EXPECT_FALSE(view->isMuted());
  EXPECT_FALSE(muteRowShown());
  EXPECT_GT(toneLevel(0.6), audible);
}

// Not live the replay is heard; the church going live while it plays silences it as soon as the
// studio's queue tells the view, and the sound comes back once the service ends.
TEST_F(SermonPlayerSoundTest, GoingLiveWhilePlayingSilencesTheReplay) {
  playTone();
  EXPECT_FALSE(view->isMuted());
  EXPECT_FALSE(muteRowShown());
  EXPECT_GT(toneLevel(0.6), audible);

  goLive();
  settle();
  EXPECT_TRUE(player->isMuted());
  EXPECT_TRUE(muteRowShown());
  // What the sound server already holds plays out within a tenth of a second.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LT(heardLoudness(0.6), silent);

  endService();
  settle();
  EXPECT_FALSE(player->isMuted());
  EXPECT_FALSE(muteRowShown());
}

// Once unmuted, the view keeps its sound on through a later service; a new view is muted again.
TEST_F(SermonPlayerSoundTest, AnUnmutedViewStaysUnmutedAndANewOneStartsMuted) {
  goLive();
  settle();
  playTone();
  pressUnmute();
  answer("unmute");
  endService();
  goLive();
  settle();
  EXPECT_FALSE(player->isMuted());
  view.reset();
  view = std::make_unique<SermonPlayer>(*rig, *player, toneAt12(), 20, 12.5, &window);
  EXPECT_TRUE(player->isMuted());
  EXPECT_TRUE(view->isMuted());
}

// The sheet plays as it shows, here with no sound server at all; "Close" and Escape both hide it
// and tell the presenter once, pausing the player.
TEST_F(SermonPlayerSoundTest, ThePlaySheetPlaysAsItShowsAndClosesByItsButtonOrEscape) {
  const TestSupport::ScopedVariables noServer(
      {{"PULSE_SERVER", std::string("unix:/nonexistent/native")}});
  for (const bool escape : {false, true}) {
    closed = 0;
    PlaySheet sheet(*rig, toneAt12(), 20, 3, close, {}, &window);
    sheet.open();
    settle();
    EXPECT_EQ(sheet.player().rate(), 1);
    EXPECT_EQ(sheet.sermonPlayer().width(), PlaySheet::playerWidth);
    ASSERT_TRUE(settledUntil([&] { return sheet.player().currentTime() > 3.5; }))
        << "the pictures play without a sound server";
    if (!escape) ViewTests::saveGrab(sheet, "After/Player", "play-sheet");
    if (escape) {
      QTest::keyClick(&sheet, Qt::Key_Escape);
    } else {
      auto* closeButton = sheet.findChild<QAbstractButton*>("clips.closeplayer");
      ASSERT_NE(closeButton, nullptr);
      QTest::mouseClick(closeButton, Qt::LeftButton);
    }
    settle();
    EXPECT_EQ(closed, 1) << escape;
    EXPECT_FALSE(sheet.isVisible()) << escape;
    EXPECT_EQ(sheet.player().rate(), 0) << escape;
  }
}

}  // namespace
