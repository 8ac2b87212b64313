#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "FlowRig.h"
#include "InputKit/MediaFixtures.h"
#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/After/Clips/Flow/ClipsStudio.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "StreamEngine/Runner/ServiceLogName.h"
#include "Studio/After/SermonRange.h"
#include "Support/Media/NumberedRecording.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

// Marking the sermon over a real clip flow and sender (FlowRig: the clip service and the
// fingerprints scripted) and the church's real studio, in recordings made once per test
// program: a service part written by the recorder's own writer with its service log, long and
// short files made by ffmpeg. The player's sound goes to a sound server of the test's own.
namespace TrimFixtures {

namespace fs = std::filesystem;

inline const TestSupport::TemporaryFolder& recordings() {
  static const TestSupport::TemporaryFolder folder;
  return folder;
}

// The morning service: 200 s of numbered pictures, its log putting "Sermon" on Live from 0:10
// to 3:20 with "Welcome" before and after it.
inline const Platform::Date serviceStart = Platform::Date::fromUnixSeconds(1'766'831'400);
inline constexpr double serviceSeconds = 200;

inline const fs::path& servicePart() {
  static const fs::path part = [] {
    const fs::path made = recordings() / "Recordings" / "Morning 2026-12-27 10.30.00.mp4";
    fs::create_directories(made.parent_path());
    TestSupport::NumberedRecording::Plan plan;
    plan.seconds = serviceSeconds;
    plan.toneFrom = 1;
    plan.width = 320;
    plan.height = 180;
    plan.videoBitRate = 200'000;
    EXPECT_EQ(TestSupport::NumberedRecording::write(made, plan), "");
    return made;
  }();
  return part;
}

inline const fs::path& serviceLog() {
  static const fs::path log = [] {
    auto opened = SupportKit::ServiceLog::open(
        recordings() / "Logs", StreamEngine::serviceLogRun("Morning", serviceStart), 8 << 20, 20);
    EXPECT_TRUE(opened);
    if (!opened) return fs::path();
    using Kind = SupportKit::ServiceLog::Kind;
    auto& written = **opened;
    written.record(Kind::note, StreamBase::Json{{"onLive", "Welcome"}}, serviceStart.advanced(1));
    written.record(Kind::note, StreamBase::Json{{"onLive", "Sermon"}}, serviceStart.advanced(10));
    written.record(Kind::note, StreamBase::Json{{"onLive", "Welcome"}}, serviceStart.advanced(200));
    written.flush();
    return written.file();
  }();
  return log;
}

// Made once: a minute of ffmpeg's test picture at 160 × 90 and 5 pictures a second, copied end
// to end until the file lasts `seconds`, so even hours take a moment.
inline fs::path longFile(const std::string& name, int seconds) {
  const fs::path made = recordings() / name;
  if (fs::exists(made)) return made;
  const fs::path minute = recordings() / "minute.mp4";
  if (!fs::exists(minute)) {
    InputKitTests::makeMedia(minute, "-f lavfi -i testsrc=size=160x90:rate=5:duration=60",
                             "-c:v libx264 -preset ultrafast -g 50 -crf 40");
  }
  InputKitTests::makeMedia(
      made, "-stream_loop " + std::to_string(seconds / 60 - 1) + " -i '" + minute.string() + "'",
      "-c copy");
  return made;
}

inline const fs::path& ninetyMinutes() {
  static const fs::path made = longFile("ninety.mp4", 5400);
  return made;
}

inline const fs::path& fourHoursTwo() {
  static const fs::path made = longFile("four hours.mp4", 14520);
  return made;
}

// Seven seconds of plain red, so its pictures tell themselves apart from the test picture's.
inline const fs::path& sevenSeconds() {
  static const fs::path made = [] {
    const fs::path file = recordings() / "seven.mp4";
    InputKitTests::makeMedia(file, "-f lavfi -i color=c=red:size=160x90:rate=5:duration=7",
                             "-c:v libx264 -preset ultrafast -g 10");
    return file;
  }();
  return made;
}

class TrimTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_EQ(daemon.failure(), "");
    window.resize(1300, 900);
    window.show();
    rig.sender->load();
    Studio::ClipsFlowPeer::step(*rig.flow, Studio::ClipsStep::choose);
  }
  void TearDown() override { settle(); }

  void settle() {
    for (int round = 0; round < 5; ++round) {
      rig.settle();
      QApplication::processEvents();
    }
  }

  // Runs the flow's queues and Qt's events until the condition holds, for at most 20 s.
  bool settledUntil(const std::function<bool()>& condition) {
    for (int round = 0; round < 2000; ++round) {
      settle();
      if (condition()) return true;
      QThread::msleep(10);
    }
    return condition();
  }

  // The morning service on the board, its sermon suggested from its log.
  Studio::RecordedService morning() {
    Studio::RecordedService service{"Morning 2026-12-27 10.30.00",
                                    "Morning",
                                    serviceStart,
                                    {{servicePart(), 1, 1000, false}},
                                    serviceLog()};
    rig.board->services.set({service});
    rig.suggested = Studio::SermonRange::suggest(service.log, service.started, serviceSeconds);
    return service;
  }

  // Chooses the recording, of that length, and goes on to marking it.
  void mark(const fs::path& file, double seconds) {
    rig.lengths[file] = seconds;
    rig.prints[file.filename().string()] = "print " + file.filename().string();
    rig.flow->select(file);
    settle();
    rig.flow->next();
    settle();
    ASSERT_EQ(rig.flow->step(), Studio::ClipsStep::trim);
  }

  const Pellora::TrimRange& range() const { return rig.sender->range.get(); }
  void setRange(double start, double end) {
    Pellora::TrimRange changed = range();
    changed.setEnd(end);
    changed.setStart(start);
    changed.setEnd(end);
    rig.sender->range.set(changed);
    settle();
  }

  TestSupport::PulseAudioDaemon daemon{"tessary_trim", 44100};
  Platform::MediaPlayer::Options sound{daemon.server()};
  ClipFlowTests::FlowRig rig;
  ClipsPageFixtures::ClipsStudio studio{rig.main, rig.folder / "Studio"};
  QWidget window;
};

// A page of the clip flow that the test makes over its flow, studio and sound server, and what
// its tests look for on it.
template <class Screen>
class PageTest : public TrimTest {
 public:
  void TearDown() override {
    screen.reset();
    TrimTest::TearDown();
  }

  void showScreen(QSize size = {1300, 900}) {
    screen = std::make_unique<Screen>(rig.main, studio.rig(), rig.flow, sound, &window);
    LiveTests::onCanvas(*screen);
    screen->setGeometry(QRect(QPoint(0, 0), size));
    screen->show();
    settle();
  }

  // The visible widget of that type and name. The views have no meta-objects of their own, so
  // the type is told by the language, not by Qt.
  template <class T>
  T* shown(const QString& name) const {
    for (QWidget* found : screen->template findChildren<QWidget*>(name)) {
      auto* typed = dynamic_cast<T*>(found);
      if (typed != nullptr && found->isVisibleTo(screen.get())) return typed;
    }
    return nullptr;
  }
  QString label(const QString& name) const {
    const QLabel* text = shown<QLabel>(name);
    return text == nullptr ? QStringLiteral("<none>") : text->text();
  }
  bool enabled(const QString& name) const {
    const QovVovividir::AfterButton* button = shown<QovVovividir::AfterButton>(name);
    return button != nullptr && button->isEnabled();
  }
  void press(const QString& name) {
    QovVovividir::AfterButton* button = shown<QovVovividir::AfterButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
  }

  std::unique_ptr<Screen> screen;
};

}  // namespace TrimFixtures
