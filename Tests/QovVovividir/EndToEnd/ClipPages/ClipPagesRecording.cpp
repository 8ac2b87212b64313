/*
 * Lays out on disk a finished recording and the service log that goes with it. The costly encoding
 * happens once per process, and every call of placeIn copies that file under the name
 * RecordingPlan gives. Recording and log are both named from "Morning" and the same start, so the
 * two must change together.
 */
#include "ClipPagesRecording.h"

#include <gtest/gtest.h>

#include "OutputKit/Recorder/RecordingPlan.h"
#include "StreamEngine/Runner/ServiceLogName.h"
#include "Support/Media/NumberedRecording.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

namespace ClipPagesEndToEndTests::ClipPagesRecording {

namespace fs = std::filesystem;

namespace {

// Small pictures whose fine detail moves, so that the encoder spends the whole rate on them.
const fs::path& madeOnce() {
  // Static and declared before the path, so the folder outlives it and later calls still find the
  // file.
  static const TestSupport::TemporaryFolder folder;
  static const fs::path part = [] {
    const fs::path made = folder / "part.mp4";
    EXPECT_EQ(TestSupport::NumberedRecording::write(made, {.seconds = seconds,
                                                           .toneFrom = 1,
                                                           .width = 320,
                                                           .height = 180,
                                                           .videoBitRate = 255'000,
                                                           .moving = true,
                                                           .cutAfter = std::nullopt}),
              "");
    return made;
  }();
  return part;
}

}  // namespace

void placeIn(const fs::path& recordings, const fs::path& logs) {
  fs::create_directories(recordings);
  const fs::path part = OutputKit::RecordingPlan::fileURL("Morning", 1, started, recordings);
  // Without copy options this throws if the target exists, so each call needs a recordings folder
  // not yet filled.
  fs::copy_file(madeOnce(), part);
  auto opened = SupportKit::ServiceLog::open(logs, StreamEngine::serviceLogRun("Morning", started),
                                             8 << 20, 20);
  EXPECT_TRUE(opened);
  if (!opened) return;
  using Kind = SupportKit::ServiceLog::Kind;
  auto& log = **opened;
  log.record(Kind::note, StreamBase::Json{{"onLive", "Welcome"}}, started.advanced(1));
  // "Sermon" lasts until the next note, 196 - 6 = 190 seconds, just over the three minutes a
  // suggestion needs.
  log.record(Kind::note, StreamBase::Json{{"onLive", "Sermon"}}, started.advanced(sermonFrom));
  log.record(Kind::note, StreamBase::Json{{"onLive", "Welcome"}}, started.advanced(sermonTo));
  log.flush();
}

}  // namespace ClipPagesEndToEndTests::ClipPagesRecording
