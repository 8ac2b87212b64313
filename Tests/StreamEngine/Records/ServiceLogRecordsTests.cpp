/*
 * Checks the text of the service log's records in three stages: single records encoded to a line
 * and compared as text, a whole log written to a folder and parsed back, and counters taken from a
 * running engine. lineOf makes the line under test and lined spells out the one to expect, so the
 * two must agree on the envelope of kind, time and value. Many checks turn on one difference: a
 * value that is absent leaves its key out, while an empty string or an empty list keeps it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../EngineFixtures.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "StreamEngine/Records/Counters.h"
#include "StreamEngine/Records/HeatRecord.h"
#include "StreamEngine/Records/LiveNote.h"
#include "StreamEngine/Records/LoggedOperation.h"
#include "StreamEngine/Records/Note.h"
#include "StreamEngine/Records/SwitcherNote.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

namespace {

using namespace ProgramFixtures;
using Platform::Date;
using StreamEngine::Counters;
using StreamEngine::HeatRecord;
using StreamEngine::LiveNote;
using StreamEngine::LoggedOperation;
using StreamEngine::Note;
using StreamEngine::SwitcherNote;
using SupportKit::ServiceLog;

// The line the service log writes for a record under the record's own kind.
template <class Record>
std::string lineOf(const Record& record) {
  // Date{0} is the moment lined spells out as its `t`, so the two must change together.
  return ServiceLog::line(Record::kind, Date{0}, StreamBase::encodeJson(record)).value();
}

// Joined as plain text, so `value` must already be JSON without spaces and with its keys in
// alphabetical order, as the log writes them. The newline at the end is part of the line.
std::string lined(const std::string& kind, const std::string& value) {
  return R"({"kind":")" + kind + R"(","t":"2001-01-01T00:00:00.000Z","value":)" + value + "}\n";
}

// Leaves recordingDropped, streamDroppedBeforeEncoder and streamReconnects unset, so a case can
// add just the ones it is about and show that the others write no key.
Counters someCounters() {
  Counters counters;
  counters.frames = 3600;
  counters.lateOrRepeated = 4;
  counters.medianMs = 6.5;
  counters.p99Ms = 14.25;
  counters.poolEmpty = 1;
  counters.shedLevel = 2;
  counters.loudness = -18.5;
  return counters;
}

TEST(ServiceLogRecords, EachRecordIsOneLineOfItsKindWithOnlyTheKeysThatHoldAValue) {
  Counters recordingOnly = someCounters();
  recordingOnly.recordingDropped = 7;
  Counters streamOnly = someCounters();
  streamOnly.streamDroppedBeforeEncoder = 12;
  streamOnly.streamReconnects = 3;
  // Holds the run of keys both counter cases begin with. shedLevel is set too but cannot stand
  // here: in alphabetical order recordingDropped comes between poolEmpty and shedLevel.
  const std::string counterKeys =
      R"("frames":3600,"lateOrRepeated":4,"loudness":-18.5,"medianMs":6.5,"p99Ms":14.25,)"
      R"("poolEmpty":1,)";

  // The pairs cover both sides of each optional value. An opened note with an empty list writes
  // `"destinations":[]`, a closed note given no list writes no such key, and LiveNote{""} still
  // writes `"onLive":""`. The last pair casts 9, which is no named thermal state, and expects the
  // word unknown instead of a failure.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {lineOf(Note{"opened", "Sunday 10:00", true, std::vector<std::string>{}}),
       lined("note",
             R"({"destinations":[],"name":"Sunday 10:00","recording":true,"service":"opened"})")},
      {lineOf(Note{"opened", "Sunday 10:00", false,
                   std::vector<std::string>{"Church site", "Video/Live"}}),
       lined("note", R"({"destinations":["Church site","Video/Live"],"name":"Sunday 10:00",)"
                     R"("recording":false,"service":"opened"})")},
      {lineOf(Note{"closed", "Sunday 10:00"}),
       lined("note", R"({"name":"Sunday 10:00","service":"closed"})")},
      {lineOf(Note{"journal not written: The disk is full.", "Evening"}),
       lined("note", R"({"name":"Evening","service":"journal not written: The disk is full."})")},
      {lineOf(LiveNote{"Sermon"}), lined("note", R"({"onLive":"Sermon"})")},
      {lineOf(LiveNote{""}), lined("note", R"({"onLive":""})")},
      {lineOf(SwitcherNote{"Desk switcher", "1080p 50", 49.96}),
       lined("engine", R"({"format":"1080p 50","measuredRate":49.96,"switcher":"Desk switcher"})")},
      {lineOf(SwitcherNote{"Desk switcher"}), lined("engine", R"({"switcher":"Desk switcher"})")},
      {lineOf(LoggedOperation{takeFading(1.5), "fading"}),
       lined("operation", R"({"operation":{"take":{"style":{"fade":{"seconds":1.5}}}},)"
                          R"("refused":"fading"})")},
      {lineOf(LoggedOperation{cut()}), lined("operation", R"({"operation":{"cut":{}}})")},
      {lineOf(recordingOnly),
       lined("counters", "{" + counterKeys + R"("recordingDropped":7,"shedLevel":2})")},
      {lineOf(streamOnly), lined("counters", "{" + counterKeys +
                                                 R"("shedLevel":2,"streamDroppedBeforeEncoder":12,)"
                                                 R"("streamReconnects":3})")},
      {lineOf(HeatRecord::of(Platform::ThermalState::serious)),
       lined("heat", R"({"heat":"serious"})")},
      {lineOf(HeatRecord::of(static_cast<Platform::ThermalState>(9))),
       lined("heat", R"({"heat":"unknown"})")},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

// The operation is shortened by forLog() before it is wrapped for the log, so this covers the two
// together. The typed name has 16 characters and the title 7, and those counts are what the line
// may show in their place.
TEST(ServiceLogRecords, ALowerThirdsTypedNameIsLoggedOnlyAsItsLength) {
  SceneCore::GraphicContents graphics;
  graphics.lowerThird = SceneCore::LowerThird{"Pastor Anna Berg", "Welcome", "classic"};
  const Op typed = sceneEdit({SceneOperation::SetGraphicsCase{graphics, SceneID("A")}});

  const std::string written = lineOf(LoggedOperation{typed.forLog()});

  EXPECT_EQ(written.find("Anna"), std::string::npos) << written;
  EXPECT_EQ(written.find("Welcome"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("name":"<16 characters>")"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("title":"<7 characters>")"), std::string::npos) << written;
  // No refusal was given to LoggedOperation, so its key has to be missing altogether.
  EXPECT_EQ(written.find("refused"), std::string::npos) << written;
}

TEST(ServiceLogRecords, AClosedNoteHasExactlyItsNameAndWhatHappened) {
  const auto value = nlohmann::json::parse(lineOf(Note{"closed", "Sunday"}))["value"];
  std::vector<std::string> keys;
  // items() walks a parsed object in key order, not in the order of the text, so the expected list
  // is alphabetical.
  for (const auto& [key, unused] : value.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "service"}));
}

// The records as a run writes them reach the run's file as JSON lines the after-service views
// can read back.
TEST(ServiceLogRecords, ARunsRecordsReadBackFromItsFileInTheOrderWritten) {
  TestSupport::TemporaryFolder folder;
  auto opened = ServiceLog::open(folder.path(), "Sunday 2025-01-05T101530Z", 8'388'608, 20);
  // Stops the test here on a failure, since the next line takes the log out of `opened`.
  ASSERT_TRUE(opened.has_value());
  const std::shared_ptr<ServiceLog> log = *opened;
  // The quarter second can be held exactly and must come back as `.250Z`, which shows that the log
  // keeps fractions of a second.
  const Date at = Date::fromUnixSeconds(1'736'072'130.25);
  log->record(Note::kind, Note{"opened", "Sunday", true, std::vector<std::string>{}}, at);
  log->record(SwitcherNote::kind, SwitcherNote{"Switcher", std::nullopt, 25.0}, at);
  log->record(LiveNote::kind, LiveNote{"Welcome"}, at);
  log->record(LoggedOperation::kind, LoggedOperation{cut(), "notFound"}, at);
  log->record(Note::kind, Note{"closed", "Sunday"}, at);
  // The file is read through a second stream below, so the five lines have to be in it by now.
  log->flush();

  std::ifstream file(log->file());
  std::vector<nlohmann::json> lines;
  for (std::string text; std::getline(file, text);) lines.push_back(nlohmann::json::parse(text));
  // An ASSERT, because the checks below index up to lines[4].
  ASSERT_EQ(lines.size(), 5u);
  std::vector<std::string> kinds;
  for (const auto& line : lines) {
    kinds.push_back(line["kind"]);
    EXPECT_EQ(line["t"], "2025-01-05T10:15:30.250Z");
  }
  // The third record is a LiveNote, yet its kind is note like that of Note. A reader tells the two
  // apart by their keys, `onLive` or `service`, not by the kind.
  EXPECT_EQ(kinds, (std::vector<std::string>{"note", "engine", "note", "operation", "note"}));
  EXPECT_EQ(lines[0]["value"]["destinations"], nlohmann::json::array());
  EXPECT_EQ(lines[1]["value"]["measuredRate"], 25.0);
  EXPECT_FALSE(lines[1]["value"].contains("format"));
  EXPECT_EQ(lines[3]["value"]["refused"], "notFound");
  // Compares the whole object, so a stray `recording` or `destinations` key in a closed note would
  // fail here.
  EXPECT_EQ(lines[4]["value"], (nlohmann::json{{"name", "Sunday"}, {"service", "closed"}}));
  EXPECT_EQ(log->droppedLines(), 0);
}

using CountersFromTheEngine = EngineFixtures::EngineTest;

// Builds counters from a live engine with both outputs, with neither, and with a stream that has
// no destinations.
TEST_F(CountersFromTheEngine, TakeTheRenderersCountsAndTheOutputsTheRunerHolds) {
  using namespace EngineFixtures;
  const auto engine = make();
  engine->apply(planOf({camA}), planOf({camB}), mixOf({{mic, 1}}), std::nullopt);
  main.runUntilIdle();
  engine->start();
  maker->newest(camA)->deliver(0);
  video->advance(30);

  OutputKit::Recorder::Status recording;
  recording.droppedPictures = 5;
  OutputKit::StreamStatus streaming;
  streaming.droppedBeforeEncoder = 9;
  streaming.destinations = {{"a", "Church site"}, {"b", "Video"}};
  // The reconnects differ per destination so that the sum, 2 + 3 = 5, cannot be mistaken for the
  // count of either one.
  streaming.destinations[0].reconnects = 2;
  streaming.destinations[1].reconnects = 3;

  const Counters both(*engine, recording, streaming);
  // Read with no step of the video in between, so the counters and these stats describe the same
  // frames.
  const RenderKit::RenderStats stats = engine->renderer().stats();
  EXPECT_EQ(both.frames, stats.frames);
  EXPECT_GE(both.frames, 30);
  EXPECT_EQ(both.lateOrRepeated, stats.lateOrRepeated);
  EXPECT_EQ(both.shedLevel, stats.shedLevel);
  EXPECT_EQ(both.recordingDropped, 5);
  EXPECT_EQ(both.streamDroppedBeforeEncoder, 9);
  EXPECT_EQ(both.streamReconnects, 5);
  // Silence measures at the meter's floor.
  EXPECT_EQ(both.loudness, -70);

  const Counters neither(*engine, std::nullopt, std::nullopt);
  EXPECT_EQ(neither.recordingDropped, std::nullopt);
  EXPECT_EQ(neither.streamDroppedBeforeEncoder, std::nullopt);
  EXPECT_EQ(neither.streamReconnects, std::nullopt);

  // A stream without destinations counts 0 reconnects, whereas no stream at all gives no value, as
  // checked just above.
  streaming.destinations.clear();
  EXPECT_EQ(Counters(*engine, std::nullopt, streaming).streamReconnects, 0);
  engine->shutdown();
}

}  // namespace
