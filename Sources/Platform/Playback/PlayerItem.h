#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "Platform/Container/MediaSource.h"
#include "Platform/Container/PictureReader.h"

namespace Platform {

// A file opened for playing: its pictures, read on in order from the last seek, the one read
// ahead of those shown, and its length. Opened and read on the player's thread only.
struct PlayerItem {
  MediaSource source;
  std::unique_ptr<PictureReader> pictures;
  std::optional<double> seconds;  // its length, when the file tells it
  std::optional<DecodedPicture> upcoming;
  bool ended = false;    // the pictures have all been read
  double lastShown = 0;  // the media time of the last picture handed on

  // None for a path that is not a regular file with pictures that can be decoded. The first
  // picture is read ahead.
  static std::unique_ptr<PlayerItem> open(const std::filesystem::path& file);

  // Reads on from the key picture before `to` to the picture on screen then.
  void seek(double to);
  // The next picture in order, read ahead and kept until it is taken; null once the pictures
  // have all been read.
  const DecodedPicture* ahead();
  // Takes the picture `ahead` gives (which is not null), as the one shown.
  PixelBuffer::Ref take();
};

}  // namespace Platform
