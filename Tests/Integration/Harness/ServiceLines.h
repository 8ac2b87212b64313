#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Integration/Harness/HealthCheck.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "SupportKit/CrashJournal.h"

namespace ServiceHarness {

// What a harnessed service tells on standard output, one line a milestone, so that a test can
// follow it line by line: each new recording part ("part <path>"), the part the crash journal
// names ("journal part 1"), the destinations it names once the stream is up ("journal streams to
// Church stream"), the pictures the outputs dropped under load ("recorder dropped 2",
// "stream dropped 3"), where the program shows the marker's flash ("marker phase 3.2 ms"), the
// seconds gone ("live for 7 s") and "failure: …" for every check that does not hold.
class ServiceLines {
 public:
  // Where the program shows the marker's flash, once it has shown one.
  using Phase = std::function<std::optional<double>()>;

  ServiceLines(StreamEngine::ServiceRunner& runner, const std::filesystem::path& journal,
               Phase phase);

  void say(const std::string& line);
  void fail(const std::string& why);
  bool failed() const { return failed_; }

  // One second of the service: the parts, the journal, the readings' health, the drops and the
  // marker's phase said as they change, then "live for <n> s". The check begins after the
  // inputs have settled.
  void everySecond(HealthCheck& check);
  int seconds() const { return seconds_; }
  // Says once where the program shows the marker's flash, when it is known.
  void sayPhase();
  // Says how many pictures the outputs have dropped, when that changed: every recorder the
  // service had so far together (a next service brings a new one) and its stream output. The
  // outputs are held, so that their last counts can be said once they have stopped.
  void sayDrops();

 private:
  StreamEngine::ServiceRunner& runner_;
  const SupportKit::CrashJournal journal_;
  const Phase phase_;
  int seconds_ = 0;
  bool phaseSaid_ = false;
  std::optional<std::int64_t> journalPart_;
  bool journalStreams_ = false;
  std::set<std::filesystem::path> partsSaid_;
  std::vector<std::shared_ptr<OutputKit::Recorder>> recorders_;
  std::shared_ptr<OutputKit::StreamOutput> stream_;
  std::int64_t recorderDrops_ = 0;
  std::int64_t streamDrops_ = 0;
  bool failed_ = false;
};

}  // namespace ServiceHarness
