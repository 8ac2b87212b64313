#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "OutputKit/Recorder/RecordingQuality.h"
#include "OutputKit/Recorder/SoundQuality.h"
#include "Platform/Time/Date.h"
#include "StreamBase/CanvasSize.h"

namespace OutputKit {

// The rules that decide where a recording goes, how much room it has and what its files are
// called. Nothing is kept between calls: every function reads the file system afresh, none
// fails (what cannot be read becomes a value the callers act on), and all may run on any
// thread. A folder that does not exist yet is measured on the volume of its nearest existing
// parent.
struct RecordingPlan {
  // Bytes kept free on the computer's system volume (the volume of "/" or "/var").
  static constexpr std::int64_t reservedBytes = 300'000'000;
  // Bytes kept free on any other volume.
  static constexpr std::int64_t floorBytes = 67'108'864;
  // The least recording time left that lets a recording start.
  static constexpr double minimumSeconds = 60;
  // How far below a volume's largest file a part is closed.
  static constexpr std::int64_t splitMargin = 268'435'456;
  // A part limit that holds less recording time than this splits recordings into short parts.
  static constexpr double shortPartSeconds = 1200;
  static constexpr std::string_view shortPartsSentence =
      "This disk splits recordings into short parts. Use a disk formatted for large files.";

  // The recordings folder on the computer's own disk: "Tessary" in the user's videos folder.
  static std::filesystem::path folder();

  // The size of the file; 0 when it does not exist or cannot be read.
  static std::int64_t size(const std::filesystem::path& file);

  // Bytes a second of a recording with these presets, at their 1080-line rates; the sound
  // counts twice its rate per channel, as it is stereo.
  static double bytesPerSecond(RecordingQuality quality, SoundQuality sound);
  // The same for a video bit rate the caller worked out.
  static double bytesPerSecond(std::int64_t videoBitRate, SoundQuality sound);

  // The free space of the volume that holds the folder (which need not exist yet); nothing
  // when it cannot be read. This system has one figure for it: the bytes an ordinary process
  // may still write.
  static std::optional<std::int64_t> freeBytes(const std::filesystem::path& recordings);

  // The bytes to keep free on the folder's volume: `reservedBytes` on the system volume or
  // when that cannot be told, `floorBytes` on any other.
  static std::int64_t reserve(const std::filesystem::path& recordings);

  // (free − reserved) / bytes a second, with a negative difference counting as 0.
  static double secondsLeft(std::int64_t freeBytes, double bytesPerSecond, std::int64_t reserved);
  static double secondsLeft(std::int64_t freeBytes, RecordingQuality quality, SoundQuality sound,
                            std::int64_t reserved);

  // How large one part may grow on a volume whose file sizes have that many bits: the largest
  // file less `splitMargin`. Nothing (never split) for 48 bits or more and for an unknown
  // count. Where the margin would leave nothing (29 bits or fewer), half the largest file;
  // nothing when that is 0.
  static std::optional<std::int64_t> partLimit(int fileSizeBits);
  // The part limit of the folder's volume.
  static std::optional<std::int64_t> partLimit(const std::filesystem::path& recordings);

  // `shortPartsSentence` when there is a part limit and it holds less than
  // `shortPartSeconds` of recording at that rate; otherwise nothing.
  static std::optional<std::string> shortParts(std::optional<std::int64_t> partLimit,
                                               double bytesPerSecond);

  // Whether a file exists at a path.
  using Exists = std::function<bool(const std::filesystem::path&)>;

  // The file of one part of a run, in the recordings folder:
  //   <name> <yyyy-MM-dd HH.mm.ss>[ part <part>][ <counter>].mp4
  // The name is the run's name with "/", ":", "\" and line breaks made "-", trimmed of blanks
  // ("Service" when nothing is left) and cut, at a character's end, so that every file derived
  // from the part's name fits the volume's name limit. The date is the run's start in the time
  // zone (an IANA name; the computer's zone when not given). The part suffix comes from part 2
  // on. When the name is taken (`exists`, by default the file system, where a name that
  // cannot be looked up counts as taken), a counter from 2 is added, the first free one up to
  // 9999; when all are taken, 9999.
  static std::filesystem::path fileURL(std::string_view run, int part, Platform::Date date,
                                       const std::filesystem::path& recordings,
                                       const std::optional<std::string>& timeZone = std::nullopt,
                                       const Exists& exists = {});

  // The recording time left in words, such as "Room for 1 hour 30 minutes". Negative times and
  // NaN count as 0.
  static std::string room(double seconds);
  // The same, with " at 2K" or " at 4K" after it on those canvases.
  static std::string room(double seconds, const StreamBase::CanvasSize& at);
  // A recorded length as a clock reading: "59:59", "1:00:00". Negative times and NaN count
  // as 0.
  static std::string clock(double seconds);
};

}  // namespace OutputKit
