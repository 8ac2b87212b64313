#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "OutputKit/Recorder/FaultSentences.h"
#include "OutputKit/Recorder/QueueWaker.h"
#include "OutputKit/Recorder/RecordingPart.h"
#include "OutputKit/Recorder/RecordingQuality.h"
#include "OutputKit/Recorder/SoundQuality.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Log/Logger.h"
#include "Platform/RealTime/RealTimeInbox.h"
#include "Platform/RealTime/RealTimeLock.h"
#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/ProgramSink.h"
#include "SupportKit/ServiceLog.h"

namespace OutputKit {

// Records the program of a service as a series of fragmented MPEG-4 parts that survive a
// crash. Attached to the program bus once its start succeeded, it takes every picture and
// every sound block; it opens a new part at a volume's file-size limit and carries on into the
// next service without a gap; while it records it watches the disk, and a fault either moves
// on to a new part or stops the recording with one sentence that says when it stopped and
// what is kept.
//
// `video` and `audio` come from the real-time threads and only count and hand over, through
// rings made with the recorder; everything else runs on the queue "Tessary recorder", and the
// disk checks on "Tessary recorder disk". `start`, `nextRun`, `stop` and `stopAndWait` come from
// the main thread, `status` from anywhere. Destroying the recorder ends its run and waits until
// every part is complete; the rewrap of parts a crash left unfinished, begun once it turned
// idle, runs on until it ends, the next recording starts or the program ends (`TidyPasses`),
// and a start never waits for it.
class Recorder final : public StreamBase::ProgramSink {
 public:
  struct Settings {
    std::filesystem::path folder;  // created when missing
    RecordingQuality quality = RecordingQuality::high;
    SoundQuality sound = SoundQuality::high;
    // The program's size, used only to estimate the room left.
    StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
    // Bytes to keep free on the volume; none: `RecordingPlan::reserve` of the folder.
    std::optional<std::int64_t> reserved;
    // The largest part file in bytes; none: the volume's limit, which may be none too. A limit
    // of 0 or less would split at every check and counts as none.
    std::optional<std::int64_t> partLimit;
    // Bits a second; none: the quality's rate for the height of each part's first picture.
    std::optional<std::int64_t> videoBitRate;
    // Pictures come in real time: the backlog limits apply and the part writers are told so.
    bool realTime = true;
    double fragmentSeconds = 1.0;
    // The least time between two flushes of the part file to the disk.
    double flushSeconds = 5.0;
    // A pause before each disk check, to try a slow disk.
    double diskStall = 0.0;

    Settings(std::filesystem::path recordings, RecordingQuality picture, SoundQuality audio)
        : folder(std::move(recordings)), quality(picture), sound(audio) {}
  };

  enum class Phase { idle, recording, finishing };

  struct Status {
    Phase phase = Phase::idle;
    std::optional<std::string> run;
    // Every part begun since the last start, in order, across next services.
    std::vector<std::filesystem::path> parts;
    std::optional<int> part;  // the number of the part begun last
    bool slowDisk = false;    // the last disk check took more than `slowDiskSeconds`
    // The current run's length: from its first picture to its last plus one frame.
    double seconds = 0;
    // Recording time left on the disk; none when the free space cannot be read.
    std::optional<double> roomSeconds;
    // Refused at intake, plus what the part writers dropped, counted as they drop them.
    int droppedPictures = 0;
    // Sound blocks that found the intake full, plus those the part writers dropped as late.
    int lateSound = 0;
    // The sentence of the fault that stopped the recording.
    std::optional<std::string> problem;

    bool operator==(const Status&) const = default;
  };

  // A refused start, with the one sentence the operator reads.
  struct Refusal {
    std::string sentence;
    bool operator==(const Refusal&) const = default;
  };

  // How many pictures, and how many of their bytes, may wait for the recorder's queue.
  struct Backlog {
    int pictures = 0;
    std::int64_t bytes = 0;
    bool operator==(const Backlog&) const = default;
  };

  static constexpr int retriesPerMinute = 3;
  static constexpr double diskTimeout = 5.0;
  static constexpr double slowDiskSeconds = 1.0;
  static constexpr double backlogSeconds = 1.0;
  static constexpr std::int64_t backlogBytes = 67'108'864;
  // Pictures larger than this wait half as long, in a larger budget of bytes.
  static constexpr std::int64_t largePictureBytes = 4'194'304;
  static constexpr std::int64_t largeBacklogBytes = 167'772'160;
  // A write error with less free space than this is a full disk.
  static constexpr std::int64_t fullBelowBytes = 67'108'864;
  // How long a closed part waits for the sound up to its end.
  static constexpr double closeSeconds = 0.5;
  // Sound blocks that may wait for the recorder's queue: ten seconds.
  static constexpr std::size_t soundSlots = 1000;
  // Names found taken when a part is opened, one after another, before the part gives up.
  static constexpr std::size_t takenNamesTried = 100;

  static Backlog backlog(std::int64_t frameBytes);

  // What the recorder uses of the world, each replaceable by a test.
  struct Environment {
    MakePart makePart = writtenParts();
    // The host clock for intervals (disk checks, flushes, retries) and the close timer's queue;
    // the recorder's own queue when none.
    Platform::TaskQueue* clock = nullptr;
    // The wall clock, for file names and records.
    std::function<Platform::Date()> date = Platform::Date::now;
    std::function<std::optional<std::int64_t>(const std::filesystem::path&)> freeBytes;
    // Keeps the computer awake while what it gives lives.
    std::function<std::shared_ptr<void>(const std::string& reason)> stayAwake;
    // Waits the disk stall, or until the recorder goes.
    std::function<void(double seconds, std::stop_token)> stall;
    Platform::FileSystem* files = nullptr;  // the machine's when none
  };

  Recorder(Settings settings, std::shared_ptr<SupportKit::ServiceLog> log);
  Recorder(Settings settings, std::shared_ptr<SupportKit::ServiceLog> log, Environment environment);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  const Settings& settings() const { return settings_; }
  Status status() const;
  // The room left at the current rates, read now; none when the free space cannot be read.
  std::optional<double> roomSeconds() const;

  // Begins recording the run, whose first part has that number (1 when below 1), or refuses
  // with a sentence, leaving the recorder as it was. Blocks until the run is set up.
  tl::expected<void, Refusal> start(const std::string& run, int part, Platform::Date at);
  // Carries on into a new run at the next picture; the log replaces the current one when given.
  void nextRun(const std::string& run, Platform::Date at,
               std::shared_ptr<SupportKit::ServiceLog> log);
  // Stops recording; `done` runs on the recorder's queue once every part is complete.
  void stop(std::function<void()> done = {});
  // Stops and waits until the recorder is idle or the seconds have passed.
  void stopAndWait(double timeout);

  void video(const StreamBase::VideoFrame& frame) override;
  void audio(const StreamBase::AudioBlock& block) override;

 private:
  struct Gate {
    bool video = false;
    bool audio = false;
    int queuedFrames = 0;
    std::int64_t queuedBytes = 0;
    int dropped = 0;
    int lateSound = 0;  // sound blocks that found the ring full
  };
  struct Run {
    std::string name;
    Platform::Date date;
    int part = 1;
    std::optional<Platform::MediaTime> start;  // of its first picture written
  };
  struct NewRun {
    std::string name;
    Platform::Date date;
    std::shared_ptr<SupportKit::ServiceLog> log;
  };
  struct NextPart {};
  using Split = std::variant<NextPart, NewRun>;
  struct Picture {
    Platform::PixelBuffer::Ref pixels;
    Platform::MediaTime time;
    std::int64_t bytes = 0;
  };
  struct Sound {
    StreamBase::AudioBlock::Samples samples{};
    Platform::MediaTime time;
  };
  struct Event;
  struct DiskReading {
    bool folderExists = false;
    std::optional<double> room;
    std::int64_t size = 0;
  };
  struct FaultKind {
    bool full = false;
    bool unplugged = false;
    bool hung = false;
  };
  using Part = std::shared_ptr<RecordingPart>;

  Platform::TaskQueue& clock();
  double roomFor(std::int64_t freeBytes) const;
  void record(const Event& event);
  void publish(const std::function<void(Status&)>& change);

  // On the recorder's queue.
  void drain();
  void takeUp(const Picture& picture);
  void writePicture(const Picture& picture);
  void countDrops();
  void carryOutSplit(const Platform::MediaTime& at);
  bool openPart(const Picture& picture);
  void writeSound(const Sound& sound);
  void close(Part part, const Platform::MediaTime& end);
  void finishPart(Part part);
  void partFinished(RecordingPart* part, bool completed, double seconds, const std::string& file);
  void endRun();
  void settle();
  void tidy();
  void watchDisk(const Part& part);
  void diskChecked(const DiskReading& reading, const Platform::MediaTime& begun,
                   const std::weak_ptr<RecordingPart>& part);
  void fail(const std::optional<Platform::Failure>& error, FaultKind kind);
  void stopForFault(const std::string& sentence);

  // On the disk queue.
  DiskReading readDisk(const std::filesystem::path& part, bool flush);

  const Settings settings_;
  Environment environment_;
  const Platform::Logger logger_;

  mutable Platform::UnfairLock logLock_;
  std::shared_ptr<SupportKit::ServiceLog> log_;
  mutable Platform::RealTimeLock gateLock_{
      "recorder's gate, which the render and mix threads take"};
  Gate gate_;
  mutable Platform::UnfairLock publishedLock_;
  std::shared_ptr<const Status> published_;
  std::mutex publishing_;  // one writer of the status at a time, never a real-time thread

  // Filled under the gate's lock by the real-time threads, emptied on the recorder's queue.
  Platform::RealTimeInbox<Picture> pictures_;
  Platform::RealTimeInbox<Sound> sounds_;

  // The recorder's queue only.
  std::optional<Run> run_;
  Part current_;
  // The pictures `current_` has dropped that `gate_.dropped` counts already.
  int currentDrops_ = 0;
  Part closing_;
  std::optional<Split> split_;
  std::vector<Part> finishing_;
  std::int64_t frames_ = 0;
  Platform::MediaTime lastFrame_ = Platform::MediaTime::invalid();
  std::optional<std::int64_t> partLimit_;
  std::vector<Platform::MediaTime> retries_;
  std::optional<Platform::MediaTime> diskCheck_;
  std::optional<Platform::MediaTime> lastFlush_;
  std::shared_ptr<void> awake_;
  std::vector<std::function<void()>> whenIdle_;
  // A recording began that has not turned idle yet: no rewrap pass may begin meanwhile.
  bool recordingCounted_ = false;
  Platform::ScheduledWork closeTimer_;
  bool ending_ = false;

  std::stop_source stalls_;
  // Last, so that they go first: the waker, then the disk queue (whose last checks report to
  // the recorder's queue), then the recorder's queue, while the state they use is still there.
  Platform::SerialQueue queue_;
  Platform::SerialQueue diskQueue_;
  QueueWaker waker_;
};

}  // namespace OutputKit
