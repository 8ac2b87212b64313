#include "Platform/Playback/PlayerItem.h"

#include <cmath>
#include <utility>

#include "Platform/Container/ContainerProbe.h"
#include "Platform/Container/PictureTrackLength.h"

namespace Platform {

namespace {

constexpr std::int32_t nanoseconds = MediaTime::nanosecondTimescale;

std::optional<double> usable(std::optional<double> seconds) {
  if (seconds && std::isfinite(*seconds) && *seconds > 0) return seconds;
  return std::nullopt;
}

// What the file says of its length, else the length of its picture track (all that a recording
// cut off before its end may tell).
std::optional<double> lengthOf(const MediaSource& source) {
  if (auto facts = probeContainer(source)) {
    if (auto seconds = usable(facts->seconds)) return seconds;
  }
  auto bytes = source.byteSource();
  if (!bytes) return std::nullopt;
  return usable(pictureTrackSeconds(**bytes));
}

}  // namespace

std::unique_ptr<PlayerItem> PlayerItem::open(const std::filesystem::path& file) {
  MediaSource source(file);
  // A seek decodes every picture from its key picture to the one shown.
  auto pictures = PictureReader::open(source, MediaTime::make(0, nanoseconds),
                                      PictureReader::Decoding::onThreadsOfItsOwn);
  if (!pictures) return nullptr;
  auto item = std::make_unique<PlayerItem>(PlayerItem{source, std::move(*pictures), {}, {}});
  // A file whose index promises pictures it does not hold (cut off before its first whole
  // fragment) is no recording to play.
  if (!item->ahead()) return nullptr;
  item->seconds = lengthOf(source);
  return item;
}

void PlayerItem::seek(double to) {
  const MediaTime at = MediaTime::make(std::llround(to * nanoseconds), nanoseconds);
  pictures->seek(at, at);
  upcoming.reset();
  ended = false;
}

const DecodedPicture* PlayerItem::ahead() {
  if (!upcoming && !ended) {
    auto read = pictures->next();
    // A picture that cannot be converted ends the pictures as the end of the stream does.
    if (read && *read) {
      upcoming = std::move(**read);
    } else {
      ended = true;
    }
  }
  return upcoming ? &*upcoming : nullptr;
}

PixelBuffer::Ref PlayerItem::take() {
  lastShown = upcoming->time.seconds();
  PixelBuffer::Ref pixels = std::move(upcoming->pixels);
  upcoming.reset();
  return pixels;
}

}  // namespace Platform
