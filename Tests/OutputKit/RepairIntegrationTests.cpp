/*
 * Makes real recording parts with PartWriter, damages or interrupts them, and checks what Repair
 * makes of them. A marker file beside a part says that it is unfinished, and the passes over a
 * folder go by these markers. A cut shortens the part in place and keeps the marker; a rewrap goes
 * on to write a copy that replaces the part, and then drops the marker. If the rewrap is stopped
 * or lacks room, the part stays playable for a later pass. The test program also serves as the
 * writer that gets killed, started again with an environment variable set.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "OutputKit/Recorder/PartWriter.h"
#include "OutputKit/Recorder/RecordingPlan.h"
#include "OutputKit/Recorder/Repair.h"
#include "Platform/Files/ReadFile.h"
#include "RecordingChecks.h"
#include "ScratchMount.h"
#include "Support/ChildProcess.h"
#include "Support/SlowedFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace OutputKitTests {
namespace {

using OutputKit::PartWriter;
using OutputKit::Repair;
namespace fs = std::filesystem;

constexpr int width = 320;
constexpr int height = 180;
const Platform::MediaTime start = hostTime(0);
// With these settings a fragment holds one second of pictures, and the tests below use fragment
// counts as seconds.
const PartWriter::Settings settings{1'000'000, 128'000, 1, false};

// Started as the writer that is killed, the test program writes one part until it is killed and
// never reaches its tests.
const char* const killedPartVariable = "TESSARY_KILLED_PART";
// Initialised before main, so a child started with the variable set begins writing before any test
// could run. It must stay below start and settings, since objects in one source file are
// initialised in the order they are written.
[[maybe_unused]] const bool writesUntilKilled = [] {
  const char* part = std::getenv(killedPartVariable);
  if (part == nullptr) return false;
  auto writer = PartWriter::make(part, {width, height}, start, settings);
  // An exit instead of a death by signal, so the parent's WIFSIGNALED check fails when the part
  // could not be opened.
  if (!writer) std::_Exit(2);
  for (int index = 0;; ++index) {
    appendProgram(**writer, start, index / 30.0, (index + 1) / 30.0, width, height);
  }
  return true;
}();

// Opening for output truncates, so an existing file is emptied. Use it for markers and for parts
// that are meant to be empty.
void touch(const fs::path& file) { std::ofstream(file, std::ios::binary).flush(); }

// A finished part of that many seconds, left with its marker as if it had not been finished.
void writePart(const fs::path& part, double seconds, bool pictures = true) {
  auto writer = PartWriter::make(part, {width, height}, start, settings);
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  ASSERT_TRUE(writer);
  if (pictures) {
    appendProgram(**writer, start, 0, seconds, width, height);
  } else {
    appendSound(**writer, start, 0, seconds);
  }
  // The part is finished properly first, so its content is whole. Tests that need damage add it
  // afterwards, and the marker alone makes the part count as unfinished.
  ASSERT_TRUE(finished(**writer));
  touch(Repair::marker(part));
}

// Cuts the file in the middle of its last media data.
void cutInLastMediaData(const fs::path& part) {
  auto bytes = Platform::FileBytes::open(part);
  ASSERT_TRUE(bytes);
  std::uint64_t cutAt = 0;
  Platform::walkBoxes(*bytes, [&](const Platform::Box& box) {
    // Each media data box overwrites the position, so the last one wins. Its header and first half
    // stay in the file, which leaves the fragment header before it whole.
    if (box.type == Platform::boxType("mdat")) cutAt = box.offset + box.size / 2;
    return true;
  });
  // Without media data the position would still be 0 and the resize would empty the file.
  ASSERT_GT(cutAt, 0u);
  fs::resize_file(part, cutAt);
}

double probedSeconds(const fs::path& file) {
  return number(stream(probe(file), "video")["duration"]);
}

const char* caseName(const Repair::Outcome& outcome) {
  // Indexed by the position in the variant, so the names must stay in the order of Outcome's
  // alternatives; the table test below compares these texts.
  static const char* const names[] = {"repaired", "playable", "nothingSaved", "unreadable"};
  return names[outcome.index()];
}

// A part's pictures begin after the sound's priming, which the file gives its time.
constexpr double priming = 1024 / 48000.0;

// The cut leaves the part playable as it is, with pictures for so many seconds.
void expectPlayable(const Repair::Outcome& outcome, const fs::path& file, double seconds) {
  // Has to come first, because std::get throws when the outcome holds another alternative.
  ASSERT_TRUE(std::holds_alternative<Repair::Playable>(outcome)) << caseName(outcome);
  EXPECT_EQ(std::get<Repair::Playable>(outcome).url, file);
  // The priming adds 1024 / 48000, about 0.0213 s, so three seconds of pictures are expected as
  // 3.0213.
  EXPECT_NEAR(std::get<Repair::Playable>(outcome).seconds, seconds + priming, 1e-6);
}

TEST(Repair, EveryStateOfAPartEndsAsItShould) {
  // Chooses the pass over the folder: cut runs Repair::all, rewrap runs Repair::rewrapAll.
  enum class Pass { cut, rewrap };
  // Which of the three files must exist after the pass. The repair copy has no field, since no
  // case may leave one behind.
  struct Files {
    bool part, marker, aside;
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    Pass pass;
    const char* outcome;
    Files files;
  };
  const std::vector<Case> cases = {
      {"a marker without its part",
       [](const fs::path&) {},
       Pass::cut,
       "nothingSaved",
       {false, false, false}},
      {"an empty part",
       [](const fs::path& part) { touch(part); },
       Pass::cut,
       "nothingSaved",
       {false, false, true}},
      {"a file type box and a cut-off movie box",
       [](const fs::path& part) {
         writePart(part, 1);
         // Sixty bytes end inside the movie box, so no track can be read and the part is set aside
         // rather than shortened.
         fs::resize_file(part, 60);
       },
       Pass::rewrap,
       "nothingSaved",
       {false, false, true}},
      {"a movie with sound and no picture",
       [](const fs::path& part) { writePart(part, 1, false); },
       Pass::rewrap,
       "nothingSaved",
       {false, false, true}},
      {"a movie without a picture track",
       [](const fs::path& part) {
         // Here the picture track itself is missing, while the case above has one without pictures
         // in it. That makes the file unreadable instead of empty: part and marker stay where they
         // are, and nothing is set aside.
         run(std::string(TESSARY_FFMPEG) + " -v error -nostdin -f lavfi -i sine=duration=1 " +
             "-c:a aac -movflags +empty_moov+default_base_moof+frag_keyframe " + quoted(part));
       },
       Pass::rewrap,
       "unreadable",
       {true, true, false}},
      {"a part with pictures, cut",
       [](const fs::path& part) { writePart(part, 2); },
       Pass::cut,
       "playable",
       {true, true, false}},
      {"a part with pictures, rewrapped",
       [](const fs::path& part) { writePart(part, 2); },
       Pass::rewrap,
       "repaired",
       {true, false, false}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that the pass finds one marker and returns one outcome.
    TestSupport::TemporaryFolder folder;
    const fs::path part = folder / "Morning worship 2026-12-20 10.30.00.mp4";
    c.make(part);
    // Made here for the cases whose make function leaves no marker. Where writePart has already
    // made one, this changes nothing.
    touch(Repair::marker(part));
    const std::vector<Repair::Outcome> outcomes =
        c.pass == Pass::cut ? Repair::all(folder.path()) : Repair::rewrapAll(folder.path());
    // Must hold before outcomes[0] is read.
    ASSERT_EQ(outcomes.size(), 1u) << c.name;
    EXPECT_STREQ(caseName(outcomes[0]), c.outcome) << c.name;
    EXPECT_EQ(fs::exists(part), c.files.part) << c.name;
    EXPECT_EQ(fs::exists(Repair::marker(part)), c.files.marker) << c.name;
    EXPECT_EQ(fs::exists(Repair::aside(part)), c.files.aside) << c.name;
    EXPECT_FALSE(fs::exists(Repair::repairCopy(part))) << c.name;
  }
}

TEST(Repair, PartsWithoutAMarkerAreLeftAlone) {
  TestSupport::TemporaryFolder folder;
  const fs::path part = folder / "Finished 2026-12-20 10.30.00.mp4";
  writePart(part, 1);
  fs::remove(Repair::marker(part));
  // Ten bytes fewer damage the end of the part, so a pass that judged by content would find work
  // here. The unchanged size below shows that the missing marker protects the part.
  fs::resize_file(part, fs::file_size(part) - 10);
  const auto size = fs::file_size(part);
  EXPECT_TRUE(Repair::all(folder.path()).empty());
  EXPECT_TRUE(Repair::rewrapAll(folder.path()).empty());
  EXPECT_EQ(fs::file_size(part), size);
}

TEST(Repair, CutEndsAtTheLastFragmentWhoseMediaDataIsWhole) {
  TestSupport::TemporaryFolder folder;
  const fs::path whole = folder / "Whole 2026-12-20 10.30.00.mp4";
  writePart(whole, 3);
  const auto size = fs::file_size(whole);
  // A whole part loses nothing: its last fragment is complete, so the cut falls at the end of the
  // file.
  expectPlayable(Repair::cut(whole), whole, 3.0);
  EXPECT_EQ(fs::file_size(whole), size);

  // Cut in its last media data, the part keeps a whole fragment header that readers would
  // count a second for; the cut leaves it out.
  const fs::path cutOff = folder / "Cut off 2026-12-20 10.30.00.mp4";
  writePart(cutOff, 3);
  cutInLastMediaData(cutOff);
  const Repair::Outcome cut = Repair::cut(cutOff);
  // Three fragments were written and the third lost half its media data, so two seconds remain.
  expectPlayable(cut, cutOff, 2.0);
  EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(cutOff)), Repair::wholeBoxes(cutOff).length);
  EXPECT_NEAR(probedSeconds(cutOff), 2.0 + priming, 1e-6);
  // Two seconds of sound at 48000 Hz in packets of 1024 samples are about 94 packets. More than 80
  // shows that the sound was kept along with the pictures.
  EXPECT_GT(packets(probe(cutOff, true), "audio"), 80);
  EXPECT_EQ(decodingErrors(cutOff), "");

  const Repair::Outcome rewrapped = Repair::rewrap(cutOff);
  ASSERT_TRUE(std::holds_alternative<Repair::Repaired>(rewrapped));
  // The priming no longer counts after a rewrap, so the length is 2.0 within one picture of 1/30
  // s.
  EXPECT_NEAR(std::get<Repair::Repaired>(rewrapped).seconds, 2.0, 1.0 / 30);
  EXPECT_NEAR(probedSeconds(cutOff), 2.0, 1.0 / 30);
  // A rewrapped part is no longer fragmented.
  EXPECT_EQ(wholeFragments(cutOff), 0);
  EXPECT_EQ(decodingErrors(cutOff), "");
}

TEST(Repair, KilledWriterKeepsItsWholeFragments) {
  TestSupport::TemporaryFolder folder;
  const fs::path part = folder / "Killed 2026-12-20 10.30.00.mp4";
  // Starts this same program again. The filter excludes all tests, so the child would run none
  // even if it got as far as main.
  const pid_t child =
      TestSupport::startChild({"/proc/self/exe", "--gtest_filter=-*"},
                              {std::string(killedPartVariable) + "=" + part.string()});
  ASSERT_GT(child, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // Waits for whole fragments rather than for a fixed time, since the child's speed varies. The
  // deadline keeps a child that writes nothing from hanging the test.
  while (wholeFragments(part) < 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // SIGKILL cannot be caught, so the writer has no chance to finish the part or remove its marker.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Counted again once waitpid has confirmed the end: the child may have completed more fragments
  // after the loop, and this count gives the expected seconds below.
  const int fragments = wholeFragments(part);
  ASSERT_GE(fragments, 3);
  // The writer made this marker itself; the test adds none here.
  EXPECT_TRUE(fs::exists(Repair::marker(part)));

  const Repair::Outcome cut = Repair::cut(part);
  expectPlayable(cut, part, fragments);
  EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(part)), Repair::wholeBoxes(part).length);
  EXPECT_NEAR(probedSeconds(part), fragments + priming, 1e-6);
  EXPECT_EQ(decodingErrors(part), "");

  const Repair::Outcome rewrapped = Repair::rewrap(part);
  ASSERT_TRUE(std::holds_alternative<Repair::Repaired>(rewrapped)) << caseName(rewrapped);
  EXPECT_NEAR(probedSeconds(part), fragments, 1.0 / 30);
  EXPECT_EQ(decodingErrors(part), "");
  EXPECT_FALSE(fs::exists(Repair::marker(part)));
  EXPECT_FALSE(fs::exists(Repair::repairCopy(part)));
}

TEST(Repair, UnfinishedPartsComeInTheTextOrderOfTheirMarkers) {
  TestSupport::TemporaryFolder folder;
  // Listed in the expected order, which compares bytes and not numbers: "part 10" precedes "part
  // 2" because 1 sorts before 2, a space precedes a dot, and the first byte of É follows all
  // ASCII. The parts themselves are not made, so the markers alone have to be enough.
  const std::vector<std::string> parts = {
      "Service 2026-12-20 10.30.00 part 10.mp4",
      "Service 2026-12-20 10.30.00 part 2.mp4",
      "Service. With dots 2026-12-20 10.30.00.mp4",
      "Église du Sud 2026-12-20 10.30.00.mp4",
  };
  for (const std::string& name : parts) touch(Repair::marker(folder / name));
  // None of these is a marker: one names no part, one lacks the leading dot, one has the ending of
  // a file set aside, and the last is a part without a marker.
  for (const char* noise : {".unfinished", "visible.mp4.unfinished", ".other.mp4.nothing-recorded",
                            "Service 2026-12-20 10.30.00.mp4"}) {
    touch(folder / noise);
  }
  fs::create_directories(folder / "sub");
  // Markers in folders below the given one are not looked for.
  touch(Repair::marker(folder / "sub" / "Nested.mp4"));
  std::vector<fs::path> expected;
  for (const std::string& name : parts) expected.push_back(folder / name);
  EXPECT_EQ(Repair::unfinished(folder.path()), expected);
  EXPECT_EQ(Repair::marker(folder / "A b.c.mp4"), folder / ".A b.c.mp4.unfinished");
  EXPECT_EQ(Repair::aside(folder / "A b.c.mp4"), folder / ".A b.c.mp4.nothing-recorded");
  // The copy's tag goes before the last extension, so the name still ends in .mp4, and the earlier
  // dot in the name stays.
  EXPECT_EQ(Repair::repairCopy(folder / "A b.c.mp4"), folder / ".A b.c.repairing.mp4");
  EXPECT_TRUE(Repair::unfinished(folder / "missing").empty());
}

TEST(Repair, SetAsideReplacesAnOlderSetAsideFile) {
  TestSupport::TemporaryFolder folder;
  const fs::path part = folder / "Empty 2026-12-20 10.30.00.mp4";
  std::ofstream(Repair::aside(part)) << "an older part";
  touch(part);
  touch(Repair::marker(part));
  EXPECT_EQ(Repair::cut(part), Repair::Outcome(Repair::NothingSaved{part}));
  // The older file held 13 bytes, so a size of 0 shows that the new, empty part took its place.
  EXPECT_EQ(fs::file_size(Repair::aside(part)), 0u);
}

TEST(Repair, FolderOrFifoInThePartsPlaceIsNotTouched) {
  TestSupport::TemporaryFolder folder;
  const fs::path asFolder = folder / "Folder.mp4";
  const fs::path asFifo = folder / "Fifo.mp4";
  fs::create_directories(asFolder);
  // Opening a FIFO for reading waits until something opens it for writing. Nothing does here, so a
  // rewrap that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo(asFifo.c_str(), 0644), 0);
  for (const fs::path& part : {asFolder, asFifo}) {
    touch(Repair::marker(part));
    // Nothing can be saved, yet the thing in the part's place is neither moved nor removed. Only
    // the marker goes, so later passes do not come back to it.
    EXPECT_EQ(Repair::rewrap(part), Repair::Outcome(Repair::NothingSaved{part})) << part;
    EXPECT_TRUE(fs::exists(part)) << part;
    EXPECT_FALSE(fs::exists(Repair::aside(part))) << part;
    EXPECT_FALSE(fs::exists(Repair::marker(part))) << part;
  }
}

TEST(Repair, RewrapNeedsRoomForTwiceThePart) {
  TestSupport::TemporaryFolder folder;
  const fs::path made = folder / "Made 2026-12-20 10.30.00.mp4";
  writePart(made, 2);
  const auto size = fs::file_size(made);
  std::string reason;
  // The mount has room for one and a half times the part. The part takes one of that, which leaves
  // about half for a copy.
  auto small = ScratchMount::tmpfs(folder / "small", size + size / 2, reason);
  if (!small) GTEST_SKIP() << reason;
  const fs::path part = small->path() / made.filename();
  fs::copy_file(made, part);
  // copy_file brought only the part, so its marker has to be made in the new folder.
  touch(Repair::marker(part));
  ASSERT_LT(OutputKit::RecordingPlan::freeBytes(small->path()).value_or(0),
            2 * static_cast<std::int64_t>(size));
  const Repair::Outcome outcome = Repair::rewrap(part);
  // Too little room is not a failure: the part is cut, stays playable and keeps its marker, so a
  // pass with more room can rewrap it.
  EXPECT_STREQ(caseName(outcome), "playable");
  EXPECT_FALSE(fs::exists(Repair::repairCopy(part)));
  EXPECT_TRUE(fs::exists(Repair::marker(part)));
}

TEST(Repair, CancelledRewrapLeavesPartsForLater) {
  TestSupport::TemporaryFolder folder;
  const fs::path first = folder / "Service 2026-12-20 10.30.00.mp4";
  const fs::path second = folder / "Service 2026-12-20 10.30.00 part 2.mp4";
  writePart(first, 1);
  writePart(second, 1);
  std::stop_source stop;
  stop.request_stop();
  // With the stop already requested, the pass takes up no part at all, so it returns no outcomes
  // and both markers stay.
  EXPECT_TRUE(Repair::rewrapAll(folder.path(), stop.get_token()).empty());
  EXPECT_TRUE(fs::exists(Repair::marker(first)));
  EXPECT_TRUE(fs::exists(Repair::marker(second)));
  // A copy cancelled on its way leaves the part cut and its marker for the next pass.
  const Repair::Outcome outcome = Repair::rewrap(first, stop.get_token());
  EXPECT_STREQ(caseName(outcome), "playable");
  EXPECT_FALSE(fs::exists(Repair::repairCopy(first)));
  EXPECT_TRUE(fs::exists(Repair::marker(first)));
}

// Asked to stop while a slow disk flushes its copy, a rewrap gives the copy up at the next step
// rather than replace the part: the part stays exactly as the cut left it, with its marker, and
// a later pass rewraps it.
TEST(Repair, AStopDuringASlowStepLeavesThePartAsItWasForALaterPass) {
  TestSupport::TemporaryFolder folder;
  const fs::path part = folder / "Service 2026-12-20 10.30.00.mp4";
  writePart(part, 2);
  // The part is whole, so the cut removes nothing and the content must still equal this
  // afterwards.
  const std::string before = Platform::readWholeFile(part).value();
  TestSupport::SlowedFileSystem files(".repairing.mp4");
  std::stop_source stop;
  Repair::Outcome outcome;
  // The thread writes outcome and the test reads it only after the join, so no lock is needed.
  std::thread rewrapping([&] { outcome = Repair::rewrap(part, stop.get_token(), files); });
  ASSERT_TRUE(files.waitUntilHeld());
  // The stop has to come while the step is still held. Released first, the rewrap could replace
  // the part before it saw the request.
  stop.request_stop();
  files.release();
  rewrapping.join();
  EXPECT_STREQ(caseName(outcome), "playable");
  EXPECT_FALSE(fs::exists(Repair::repairCopy(part)));
  EXPECT_TRUE(fs::exists(Repair::marker(part)));
  EXPECT_EQ(Platform::readWholeFile(part).value(), before);

  // The later pass goes through the same file system, now released, with a token that cannot be
  // stopped, and finds the part by the marker that was kept.
  EXPECT_STREQ(caseName(Repair::rewrapAll(folder.path(), {}, files).at(0)), "repaired");
  EXPECT_FALSE(fs::exists(Repair::marker(part)));
}

}  // namespace
}  // namespace OutputKitTests
