#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Playback/PlayClock.h"

namespace Platform {

class PlayerSound;
struct PlayerItem;

// Plays one media file: its pictures, decoded on the player's own thread and paced on the host
// clock, handed over one by one as the newest `picture()`; its sound on the sound server's
// default output, kept with the pictures. Seeks are exact: they show the picture on screen at
// the time asked for. While a seek is decoded, newer ones wait as one (the newest), so that a
// drag over a long recording never queues up decodes. Nothing here blocks its caller on the
// file or the sound server.
//
// Called from one thread at a time (the main queue); `onPicture`'s function runs on the
// player's thread.
class MediaPlayer {
 public:
  struct Options {
    std::string soundServer;  // as PlaybackDevice::Request::server; empty for the session's own
  };

  // Times are held to this at the latest: later than any recording ends.
  static constexpr double latestTime = 1e9;

  explicit MediaPlayer(Options options = {});
  // Stops everything; no callback runs after it returns.
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // The file played, or none for no item (which clears the picture, time 0). Playing or paused
  // stays as it was: a new file plays from its start when the player was playing. A path that
  // is not a regular media file with pictures leaves no item.
  void replace(const std::optional<std::filesystem::path>& file);
  // Exact: afterwards the picture is the first one whose span covers the time (the last picture
  // past the end; 0 for NaN or negative), on a timescale of 600. A newer seek replaces a still
  // pending one, so a drag queues at most one decode behind the running one.
  void seek(double seconds);
  // Playing past the end stops at the end, paused.
  void play();
  void pause();
  double rate() const;         // 0 paused, 1 playing
  double currentTime() const;  // seconds; 0 with no item; never NaN or negative
  void setMuted(bool muted);
  bool isMuted() const;
  PixelBuffer::Ref picture() const;  // the newest picture handed over; null with none
  // Run on the player's own thread whenever `picture()` changes. Setting it (or an empty
  // function) waits for a call in progress, so the old function is never called afterwards;
  // the function must not set it in turn.
  void onPicture(std::function<void()> changed);
  std::uint64_t decodedSeeks() const;  // seeks that were actually decoded

 private:
  // The player's thread.
  void open(std::uint64_t item, const std::optional<std::filesystem::path>& file);
  void seekNow();
  void startPlaying(std::uint64_t run);
  void pace(std::uint64_t run);
  void stopSound();
  void hand(std::uint64_t item, PixelBuffer::Ref picture);
  void tellPicture();

  // The current item's length, when known; with the lock held.
  double heldToLength(double seconds) const;

  mutable std::mutex mutex_;
  // Guarded by `mutex_`. `item_` counts the items replaced, `run_` every change of what plays
  // (a replace, seek, play or pause): work of an older one stops where it stands.
  std::uint64_t item_ = 0;
  std::uint64_t run_ = 0;
  bool hasItem_ = false;
  double rate_ = 0;
  std::optional<double> length_;
  std::optional<double> pendingSeek_;
  bool seekQueued_ = false;
  PixelBuffer::Ref picture_;
  // Written with `mutex_` held; read by the sound device without it.
  PlayClock clock_;
  std::atomic<std::uint64_t> decodedSeeks_{0};

  std::mutex changedMutex_;  // held while `changed_` runs
  std::function<void()> changed_;

  // The player's thread only.
  std::unique_ptr<PlayerItem> opened_;
  std::uint64_t openedItem_ = 0;
  std::unique_ptr<PlayerSound> sound_;
  SerialQueue queue_;  // last: it ends before anything its work touches
};

}  // namespace Platform
