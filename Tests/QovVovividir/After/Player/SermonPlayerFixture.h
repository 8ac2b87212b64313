#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QMessageBox>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/After/Player/PlayerLayer.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "Support/CommandOutput.h"
#include "Support/Media/NumberedRecording.h"
#include "Support/Media/RecordingProbes.h"
#include "Support/PulseAudio/MonitorRecording.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/TemporaryFolder.h"

// The sermon player over a church's real studio, playing parts the recorder's own writer made,
// their pictures carrying their number, its sound heard on the null sink of a sound server of
// the test's own.
namespace SermonPlayerFixtures {

namespace fs = std::filesystem;
using TestSupport::NumberedRecording;

inline const TestSupport::TemporaryFolder& recordings() {
  static const TestSupport::TemporaryFolder folder;
  return folder;
}

inline fs::path writtenPart(const std::string& name, const NumberedRecording::Plan& plan) {
  const fs::path part = recordings() / name;
  EXPECT_EQ(NumberedRecording::write(part, plan), "") << name;
  return part;
}

// 20 s of numbered 1280x720 pictures, a tone from 12 s.
inline const fs::path& toneAt12() {
  static const fs::path part = writtenPart("Morning worship 2026-12-20 10.30.00.mp4", {});
  return part;
}

// A short small part whose tone begins at 9 s.
inline const fs::path& toneAt9() {
  static const fs::path part = [] {
    NumberedRecording::Plan plan;
    plan.seconds = 10;
    plan.toneFrom = 9;
    plan.width = 320;
    plan.height = 180;
    return writtenPart("Evening worship 2026-12-20 18.00.00.mp4", plan);
  }();
  return part;
}

// Two seconds of ffmpeg's test picture, no sound at all.
inline const fs::path& withoutSound() {
  static const fs::path part = [] {
    const fs::path made = recordings() / "silent.mp4";
    EXPECT_EQ(TestSupport::writeSoundlessPart(made, "320x180", 2), "");
    return made;
  }();
  return part;
}

using TestSupport::pictureTimes;

// The number a grab of the layer shows, the picture filling it: 12 blocks, 4 across and 3
// down, white for a set bit; none when a block is neither clearly white nor clearly black, or
// shows no picture.
inline std::optional<int> numberIn(const QImage& grab) {
  if (grab.isNull()) return std::nullopt;
  int number = 0;
  for (int bit = 0; bit < NumberedRecording::bits; ++bit) {
    const int x = (2 * (bit % 4) + 1) * grab.width() / 8;
    const int y = (2 * (bit / 4) + 1) * grab.height() / 6;
    const QRgb pixel = grab.pixel(x, y);
    // Where the layer draws no picture it is clear.
    if (qAlpha(pixel) < 255) return std::nullopt;
    const int grey = qGray(pixel);
    if (grey > 190) {
      number |= 1 << bit;
    } else if (grey > 60) {
      return std::nullopt;
    }
  }
  return number;
}

class SermonPlayerTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetFixtures::SheetTest::SetUp();
    ASSERT_EQ(daemon.failure(), "");
    openReady();
  }

  void TearDown() override {
    shownSheets();
    SheetFixtures::SheetTest::TearDown();
  }

  // Closes what message boxes are left open.
  void shownSheets() {
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) box->close();
    settleQtOnly();
  }

  // What the layer draws, once the player has handed over a picture.
  std::optional<int> shownNumber(QovVovividir::PlayerLayer& layer) {
    std::optional<int> number;
    settledUntil([&] {
      number = numberIn(layer.grab().toImage());
      return number.has_value();
    });
    return number;
  }

  TestSupport::MonitorRecording heard(double seconds) const {
    auto recording = TestSupport::MonitorRecording::record(daemon.server(), daemon.monitor(),
                                                           daemon.rate(), seconds);
    EXPECT_EQ(recording.failure, "");
    return recording;
  }

  // The loudness of everything heard over that time.
  double heardLoudness(double seconds) const {
    const TestSupport::MonitorRecording recording = heard(seconds);
    double sum = 0;
    for (const float sample : recording.samples) sum += static_cast<double>(sample) * sample;
    return recording.samples.empty() ? 0 : std::sqrt(sum / recording.samples.size());
  }

  // The tone's level over the later half of what was heard.
  double toneLevel(double seconds) const {
    const TestSupport::MonitorRecording recording = heard(seconds);
    const std::size_t frames = recording.samples.size() / 2;
    return recording.meanAmplitude(0, NumberedRecording::toneHertz, frames / 2, frames, 441);
  }

  void goLive() { ASSERT_EQ(rig->session().goLiveAtOnce("", true, {}, false), std::nullopt); }

  TestSupport::PulseAudioDaemon daemon{"tessary_sermon", 44100};
  Platform::MediaPlayer::Options sound{daemon.server()};
};

}  // namespace SermonPlayerFixtures
