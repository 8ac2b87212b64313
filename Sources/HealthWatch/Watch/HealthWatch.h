#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "HealthWatch/Alarms/Alarm.h"
#include "HealthWatch/Alarms/HealthState.h"
#include "HealthWatch/Detectors/FrozenPicture.h"
#include "HealthWatch/Detectors/Hold.h"
#include "HealthWatch/Detectors/Struggling.h"
#include "HealthWatch/Readings/Readings.h"

namespace HealthWatch {

// The rules that turn each second's readings into the alarms that hold now, sorted for the
// operator. Between updates it keeps hold timers and detectors per source and rule, so an alarm
// comes only after its condition has lasted a while and goes only after it has been gone a
// while. A plain value: no clock, no threads, no input or output; every duration is a
// difference of readings' times.
class HealthWatch {
 public:
  using SourceID = StreamBase::SourceID;

  static constexpr double blackFor = 20;
  static constexpr const char* switcherStopped =
      "The picture from your switcher has stopped. Check its cable and that it is switched on, "
      "then press Reconnect.";
  static constexpr const char* switcherBlack =
      "Your switcher is sending a black picture. Check Fade to Black on the switcher, or "
      "Reconnect.";
  static constexpr double lateOn = 5;
  static constexpr double lateOff = 10;
  // Seconds of lag above which a picture arrives late.
  static constexpr double lateAbove = 0.1;
  // Seconds of lag above which a source's sound arrives late.
  static constexpr double lateSoundAbove = 0.2;
  static constexpr double offWhileSpeakingOn = 5;
  static constexpr double offWhileSpeakingOff = 10;
  static constexpr double rateChangedAfter = 2;
  static constexpr float playingAbove = 0.005623f;
  static constexpr double playingFor = 2;
  static constexpr double leftOffUntilQuiet = 30;
  static constexpr double batteryAfter = 5;
  static constexpr double quietMore = 20;
  static constexpr std::array<double, 4> silenceChoices = {10, 20, 30, 60};
  static constexpr float silenceBelow = 0.003162f;
  static constexpr double afterMusicBreak = 10;
  static constexpr double roomLook = 900;
  static constexpr double roomFix = 300;
  static constexpr double slowInternetFor = 10;
  static constexpr double slowInternetShare = 0.01;
  static constexpr const char* platformEndedScope =
      "Tessary notices an ended stream on Facebook and custom servers. On YouTube, check the "
      "stream in YouTube Studio.";

  // Runs the checks at `readings.time`, stores the sorted result in `alarms()` and returns it.
  const std::vector<Alarm>& update(const Readings& readings);

  // The operator calls the source's black picture wanted; it lasts while the service is open.
  void meantToBe(const SourceID& id);
  // The operator leaves the source's sound as it is; the choice lasts until the source has not
  // played for `leftOffUntilQuiet` seconds.
  void leaveOff(const SourceID& id);

  // Seconds of silence before the silence alarm. Not checked: the studio sets one of
  // `silenceChoices` before every update; a value that is not a finite number never raises it.
  double silenceAfter = 20;

  const std::vector<Alarm>& alarms() const { return alarms_; }
  HealthState state() const { return healthState(alarms_); }

 private:
  // The late hold of a source's picture and that of its sound are two entries.
  struct LateKey {
    SourceID id;
    Alarm::Media media;
    bool operator==(const LateKey&) const = default;
  };
  // The stream's counters at one update.
  struct Sent {
    double time;
    std::int64_t encoded;
    std::unordered_map<std::string, std::int64_t> dropped;  // by destination id
  };
  struct LateKeyHash {
    std::size_t operator()(const LateKey& key) const {
      return std::hash<SourceID>{}(key.id) * 31 + static_cast<std::size_t>(key.media);
    }
  };

  std::vector<Alarm> pictures(const Readings& readings, double now);
  // Ends with the alarm of `loudness`.
  std::vector<Alarm> sound(const Readings& readings, double now);
  std::vector<Alarm> loudness(const Readings& readings, double now);
  // Heat, missed pictures and battery.
  std::vector<Alarm> mac(const Readings& readings, double now);
  std::vector<Alarm> recording(const Readings& readings, double now);
  std::vector<Alarm> stream(const Readings& readings, double now);
  // The crash journal that lets the service carry on after a crash.
  std::vector<Alarm> carryOn(const Readings& readings, double now);
  Hold& lateHold(const SourceID& id, Alarm::Media media);
  void forgetLateHoldsOfGoneSources(const Readings& readings);

  std::unordered_map<SourceID, FrozenPicture> frozen_;
  std::unordered_map<SourceID, Hold> black_;
  std::unordered_set<SourceID> blackMeant_;
  std::unordered_map<LateKey, Hold, LateKeyHash> late_;
  std::unordered_map<SourceID, Hold> offWhileSpeaking_;
  std::unordered_map<SourceID, Hold> rateChanged_;
  std::unordered_map<SourceID, Hold> unheard_;
  // Sources left off, with the time the choice was last renewed.
  std::unordered_map<SourceID, double> leftOff_;
  double lastTime_ = 0;
  Hold battery_{batteryAfter, 0};
  Hold quiet_{quietMore, 0};
  std::optional<double> silentSince_;
  Hold slowDisk_{5, 10};
  // The time of the last update during a music break.
  std::optional<double> breakEnded_;
  Struggling struggling_;
  std::optional<std::int64_t> recorderDrops_;
  // Pictures the recorder dropped while its disk was not reported slow.
  std::int64_t macDrops_ = 0;
  // The stream's counters over the last `slowInternetFor` seconds, oldest first.
  std::vector<Sent> sent_;
  std::vector<Alarm> alarms_;
};

}  // namespace HealthWatch
