/*
 * Works out a track's playing time by walking nested MPEG-4 boxes, without decoding media.
 * `pictureTrackSeconds` drives it: the movie box fills a `Movie` with the track's id, timescale
 * and default sample duration, and each later fragment header is read against that `Movie` to add
 * its samples to a running tick total. `forEachChild` splits a box body into children, and
 * `BoxReader` picks fields out of one child. Errors travel upward as false through the nested
 * callbacks, so one malformed header that is read makes the whole result empty. Ticks become
 * seconds only at the very end.
 */
#include "Platform/Container/PictureTrackLength.h"

#include <functional>
#include <span>
#include <vector>

#include "Platform/Container/BigEndian.h"
#include "Platform/Container/Mp4Boxes.h"

namespace Platform {

namespace {

using Bytes = std::span<const std::uint8_t>;

// A cursor over the body of one box that refuses to read past it.
class BoxReader {
 public:
  explicit BoxReader(Bytes bytes) : bytes_(bytes) {}

  // Compares with what is left instead of adding to `at_`, so a huge count cannot wrap around.
  // `at_` never exceeds the size, which keeps the subtraction from underflowing.
  bool skip(std::size_t count) {
    if (count > bytes_.size() - at_) return fail();
    at_ += count;
    return true;
  }
  bool read32(std::uint32_t& value) {
    if (bytes_.size() - at_ < 4) return fail();
    value = readBigEndian32(bytes_.data() + at_);
    at_ += 4;
    return true;
  }
  bool read64(std::uint64_t& value) {
    if (bytes_.size() - at_ < 8) return fail();
    value = readBigEndian64(bytes_.data() + at_);
    at_ += 8;
    return true;
  }
  // A full box's version and its 24 bits of flags.
  bool readVersionAndFlags(std::uint8_t& version, std::uint32_t& flags) {
    // The version is the top byte: 0x01000003 gives version 1 and flags 3.
    std::uint32_t both = 0;
    if (!read32(both)) return false;
    version = static_cast<std::uint8_t>(both >> 24);
    flags = both & 0xFFFFFF;
    return true;
  }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  // Moves to the end, so that a later read of the same box fails too instead of picking up bytes
  // at a wrong position.
  bool fail() {
    at_ = bytes_.size();
    return false;
  }

  Bytes bytes_;
  std::size_t at_ = 0;
};

// Calls `visit` with the type and body of each box inside `content`; false when a box does not
// fit its parent or `visit` answers false.
bool forEachChild(Bytes content, const std::function<bool(BoxType, Bytes)>& visit) {
  // Empty content has no children and succeeds; one to seven stray bytes at the end cannot hold a
  // box header and fail.
  std::size_t at = 0;
  while (at < content.size()) {
    const std::size_t left = content.size() - at;
    if (left < 8) return false;
    std::uint64_t size = readBigEndian32(content.data() + at);
    const BoxType type = readBigEndian32(content.data() + at + 4);
    std::size_t header = 8;
    // A size of 1 means that the real size is a 64-bit number after the type, making the header 16
    // bytes; a size of 0 means that the box runs to the end of its parent.
    if (size == 1) {
      if (left < 16) return false;
      size = readBigEndian64(content.data() + at + 8);
      header = 16;
    } else if (size == 0) {
      size = left;
    }
    // The size counts the header, so a smaller one would underflow the body length below. Refusing
    // it also ensures that `at` moves forward in each round.
    if (size < header || size > left) return false;
    if (!visit(type, content.subspan(at + header, static_cast<std::size_t>(size) - header))) {
      return false;
    }
    at += static_cast<std::size_t>(size);
  }
  return true;
}

// Filled piece by piece by the three readers below, in whatever order the boxes come. A box that
// is absent leaves its default, so a track without a media header keeps timescale 0, which
// `readMovie` refuses.
struct Track {
  std::uint32_t id = 0;
  bool picture = false;
  std::uint32_t timescale = 0;
  std::uint64_t duration = 0;
};

bool readTrackHeader(Bytes body, Track& track) {
  BoxReader reader(body);
  std::uint8_t version = 0;
  std::uint32_t flags = 0;
  // Skips the creation and modification times, 8 bytes each in version 1 and 4 bytes each
  // otherwise, to reach the track id.
  return reader.readVersionAndFlags(version, flags) && reader.skip(version == 1 ? 16 : 8) &&
         reader.read32(track.id);
}

bool readMediaHeader(Bytes body, Track& track) {
  BoxReader reader(body);
  std::uint8_t version = 0;
  std::uint32_t flags = 0;
  if (!reader.readVersionAndFlags(version, flags)) return false;
  if (version == 1) {
    return reader.skip(16) && reader.read32(track.timescale) && reader.read64(track.duration);
  }
  std::uint32_t duration = 0;
  if (!(reader.skip(8) && reader.read32(track.timescale) && reader.read32(duration))) return false;
  // All ones is "unknown" in both sizes; a fragmented file's movie box leaves it 0.
  track.duration = duration == 0xFFFFFFFF ? 0 : duration;
  return true;
}

bool readHandler(Bytes body, Track& track) {
  BoxReader reader(body);
  std::uint32_t handler = 0;
  // The 8 bytes skipped are the version and flags and a reserved field; the handler type follows
  // them.
  if (!(reader.skip(8) && reader.read32(handler))) return false;
  track.picture = handler == boxType("vide");
  return true;
}

// Boxes of other types are passed over with true, since false would stop the walk and fail the
// movie.
bool readTrack(Bytes trak, Track& track) {
  return forEachChild(trak, [&](BoxType type, Bytes body) {
    if (type == boxType("tkhd")) return readTrackHeader(body, track);
    if (type != boxType("mdia")) return true;
    return forEachChild(body, [&](BoxType inner, Bytes innerBody) {
      if (inner == boxType("mdhd")) return readMediaHeader(innerBody, track);
      if (inner == boxType("hdlr")) return readHandler(innerBody, track);
      return true;
    });
  });
}

// What the movie box tells about its first picture track.
struct Movie {
  Track picture;
  std::uint32_t defaultSampleDuration = 0;  // from the track's extends box, for fragments
};

bool readMovie(Bytes moov, Movie& movie) {
  bool found = false;
  // Collected first and matched after the walk, because the extends box may come before the track
  // it describes.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> defaults;  // track id, sample duration
  const bool read = forEachChild(moov, [&](BoxType type, Bytes body) {
    if (type == boxType("trak")) {
      Track track;
      // A broken header in any track, sound included, fails the whole movie box.
      if (!readTrack(body, track)) return false;
      if (track.picture && !found) {
        movie.picture = track;
        found = true;
      }
      return true;
    }
    if (type != boxType("mvex")) return true;
    return forEachChild(body, [&](BoxType inner, Bytes innerBody) {
      if (inner != boxType("trex")) return true;
      BoxReader reader(innerBody);
      std::uint32_t id = 0;
      std::uint32_t duration = 0;
      if (!(reader.skip(4) && reader.read32(id) && reader.skip(4) && reader.read32(duration))) {
        return false;
      }
      defaults.emplace_back(id, duration);
      return true;
    });
  });
  // The timescale is the divisor of the final length, so 0 is refused here.
  if (!read || !found || movie.picture.timescale == 0) return false;
  for (const auto& [id, duration] : defaults) {
    if (id == movie.picture.id) movie.defaultSampleDuration = duration;
  }
  return true;
}

// Leaves `total` unchanged when the sum would not fit in 64 bits.
bool addDuration(std::uint64_t& total, std::uint64_t more) {
  if (more > UINT64_MAX - total) return false;
  total += more;
  return true;
}

// Adds the durations of the picture track's samples in one track fragment.
bool readTrackFragment(Bytes traf, const Movie& movie, std::uint64_t& total) {
  // Set by the fragment's header box; runs are ignored until that box has named the picture track.
  bool ours = false;
  std::uint32_t defaultDuration = movie.defaultSampleDuration;
  return forEachChild(traf, [&](BoxType type, Bytes body) {
    BoxReader reader(body);
    std::uint8_t version = 0;
    std::uint32_t flags = 0;
    if (type == boxType("tfhd")) {
      std::uint32_t id = 0;
      if (!(reader.readVersionAndFlags(version, flags) && reader.read32(id))) return false;
      ours = id == movie.picture.id;
      // Optional fields are present only when their flag is set, and in this order, so each must
      // be skipped to reach the default duration. That value overrides the movie's for this track
      // fragment only.
      if ((flags & 0x01) != 0 && !reader.skip(8)) return false;  // base data offset
      if ((flags & 0x02) != 0 && !reader.skip(4)) return false;  // sample description
      if ((flags & 0x08) != 0) return reader.read32(defaultDuration);
      return true;
    }
    if (type != boxType("trun") || !ours) return true;
    std::uint32_t count = 0;
    if (!(reader.readVersionAndFlags(version, flags) && reader.read32(count))) return false;
    if ((flags & 0x01) != 0 && !reader.skip(4)) return false;  // data offset
    if ((flags & 0x04) != 0 && !reader.skip(4)) return false;  // first sample's flags
    const bool ownDurations = (flags & 0x100) != 0;
    std::size_t entry = 0;
    // Each of these flags adds one 4-byte field to every sample's entry. Flags 0x300 give 8 bytes,
    // a duration and then another field, so the loop below reads 4 and skips 4.
    for (const std::uint32_t field : {0x100u, 0x200u, 0x400u, 0x800u}) {
      if ((flags & field) != 0) entry += 4;
    }
    // Dividing avoids an overflow in count times entry, and the zero test avoids dividing by zero.
    // A forged count is thus refused before the loop starts.
    if (entry != 0 && count > reader.left() / entry) return false;
    // Without durations of their own, all samples share the default: 30 samples of 512 ticks add
    // 15360. Two 32-bit factors always fit in 64 bits.
    if (!ownDurations) return addDuration(total, std::uint64_t{count} * defaultDuration);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t duration = 0;
      if (!(reader.read32(duration) && reader.skip(entry - 4))) return false;
      if (!addDuration(total, duration)) return false;
    }
    return true;
  });
}

bool readFragment(Bytes moof, const Movie& movie, std::uint64_t& total) {
  return forEachChild(moof, [&](BoxType type, Bytes body) {
    return type != boxType("traf") || readTrackFragment(body, movie, total);
  });
}

// The body of a top-level box, read whole; nothing when it is too large or cannot be read.
std::optional<std::vector<std::uint8_t>> readBody(ByteSource& source, const Box& box) {
  const std::uint64_t bodySize = box.size - box.headerSize;
  // Checked before the allocation, so that a size claimed by the file cannot demand unbounded
  // memory.
  if (box.size > largestHeaderBytes) return std::nullopt;
  std::vector<std::uint8_t> body(static_cast<std::size_t>(bodySize));
  if (source.read(box.offset + box.headerSize, body) != body.size()) return std::nullopt;
  return body;
}

}  // namespace

std::optional<double> pictureTrackSeconds(ByteSource& source) {
  std::optional<Movie> movie;
  std::optional<Box> fragment;  // a fragment header, counted once a whole box follows it
  std::uint64_t fragments = 0;
  bool readable = true;
  // Settles the waiting fragment, if there is one, and clears it so that it is counted only once.
  // False means that its header could not be read or added up.
  const auto countFragment = [&]() {
    if (!fragment) return true;
    if (!movie) {
      fragment.reset();  // a fragment before the movie box belongs to no known track
      return true;
    }
    const auto body = readBody(source, *fragment);
    fragment.reset();
    return body && readFragment(*body, *movie, fragments);
  };
  walkBoxes(source, [&](const Box& box) {
    // Comes before the box itself is looked at, because reaching this box is what completes the
    // waiting fragment. With two fragment headers in a row, the first is counted before the second
    // replaces it.
    readable = countFragment();
    // Only the first movie box is used; later ones are ignored.
    if (readable && box.type == boxType("moov") && !movie) {
      const auto body = readBody(source, box);
      Movie read;
      readable = body && readMovie(*body, read);
      if (readable) movie = read;
    }
    if (box.type == boxType("moof")) fragment = box;
    return readable;
  });
  // A fragment still waiting when the walk ends is left out of the total.
  if (!readable || !movie) return std::nullopt;
  std::uint64_t ticks = movie->picture.duration;
  if (!addDuration(ticks, fragments)) return std::nullopt;
  // With a timescale of 30000, a movie duration of 0 and 300 fragment samples of 1001 ticks,
  // 300300 ticks give 10.01 seconds.
  return static_cast<double>(ticks) / movie->picture.timescale;
}

}  // namespace Platform
