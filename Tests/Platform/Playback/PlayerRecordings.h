#pragma once

// The recordings the player's tests play, each made on first use and kept for the program's
// run, and what ffprobe reads of their pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Playback/MediaPlayer.h"
#include "Support/CommandOutput.h"
#include "Support/Eventually.h"
#include "Support/Media/NumberedRecording.h"
#include "Support/Media/RecordingProbes.h"
#include "Support/TemporaryFolder.h"

namespace PlaybackTests {

namespace fs = std::filesystem;
using TestSupport::NumberedRecording;

using TestSupport::quotedPath;

inline const TestSupport::TemporaryFolder& recordingsFolder() {
  static const TestSupport::TemporaryFolder folder;
  return folder;
}

// A part as the recorder writes it: 20 s of numbered 1280x720 pictures, a tone from 12 s.
inline const fs::path& numberedPart() {
  static const fs::path part = [] {
    const fs::path made = recordingsFolder() / "Morning worship 2026-12-20 10.30.00.mp4";
    const std::string failure = NumberedRecording::write(made, {});
    EXPECT_EQ(failure, "");
    return made;
  }();
  return part;
}

// The same, left behind by a writer let go after 7.5 s, as the app leaves it when it dies.
inline const fs::path& cutOffPart() {
  static const fs::path part = [] {
    const fs::path made = recordingsFolder() / "Evening worship 2026-12-20 18.00.00.mp4";
    NumberedRecording::Plan plan;
    plan.cutAfter = 7.5;
    const std::string failure = NumberedRecording::write(made, plan);
    EXPECT_EQ(failure, "");
    return made;
  }();
  return part;
}

// Four seconds of ffmpeg's moving test picture and no sound at all.
inline const fs::path& silentPart() {
  static const fs::path part = [] {
    const fs::path made = recordingsFolder() / "silent.mp4";
    EXPECT_EQ(TestSupport::writeSoundlessPart(made, "320x240", 4), "");
    return made;
  }();
  return part;
}

using TestSupport::pictureTimes;

// The length of the file as ffprobe reads it.
inline double formatSeconds(const fs::path& file) {
  return std::stod(TestSupport::commandOutput(std::string(TESSARY_FFPROBE) +
                                              " -v error -show_entries format=duration -of "
                                              "csv=p=0 " +
                                              quotedPath(file)));
}

// The number the player's picture carries; none without a picture or a number.
inline std::optional<int> numberShown(const Platform::MediaPlayer& player) {
  const Platform::PixelBuffer::Ref picture = player.picture();
  if (!picture) return std::nullopt;
  return NumberedRecording::numberOf(*picture);
}

// Waits until the player has decoded `seeks` seeks since it was made, and gives the number
// its picture then carries.
inline std::optional<int> shownOnceDecoded(const Platform::MediaPlayer& player,
                                           std::uint64_t seeks) {
  if (!TestSupport::eventually([&] { return player.decodedSeeks() >= seeks; })) {
    ADD_FAILURE() << "the player decoded " << player.decodedSeeks() << " seeks, not " << seeks;
  }
  return numberShown(player);
}

}  // namespace PlaybackTests
