/*
 * Checks two readers of MPEG-4 files that may be cut off or damaged: wholeBoxes finds how many
 * bytes from the start form whole boxes, and pictureTrackSeconds works out how long the picture
 * track in them lasts. The tests build files from small byte vectors and hand them over as a byte
 * source. A fragment header counts only once a whole box follows it. Damage has to end in a
 * shorter length or in no result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Platform/Container/Mp4Boxes.h"
#include "Platform/Container/PictureTrackLength.h"
#include "Platform/Mp4BoxBytes.h"

namespace PlatformTests {
namespace {

using Platform::MemoryBytes;

// A source of the given length that holds `start` and zeros after it, so that boxes larger
// than the memory of a test can be read.
class SparseBytes final : public Platform::ByteSource {
 public:
  SparseBytes(Bytes start, std::uint64_t length) : start_(std::move(start)), length_(length) {}
  std::uint64_t length() const override { return length_; }
  std::size_t read(std::uint64_t offset, std::span<std::uint8_t> into) override {
    // Comes first because length_ - offset below is unsigned and would wrap to a huge count for an
    // offset past the end.
    if (offset >= length_) return 0;
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), length_ - offset));
    for (std::size_t i = 0; i < count; ++i) {
      into[i] = offset + i < start_.size() ? start_[offset + i] : 0;
    }
    return count;
  }

 private:
  Bytes start_;
  std::uint64_t length_;
};

Platform::WholeBoxes walked(const Bytes& bytes) {
  MemoryBytes source(bytes);
  return Platform::wholeBoxes(source);
}

std::optional<double> pictureSeconds(const Bytes& bytes) {
  MemoryBytes source(bytes);
  return Platform::pictureTrackSeconds(source);
}

const Bytes ftyp = box("ftyp", typeBytes("isom"));
// Ticks of 1/90000 s, no duration of its own and 3000 ticks per sample by default, so 30 samples
// without own durations last 30 * 3000 / 90000 = 1 s.
const Bytes smallMovie = movie("vide", 90000, 0, 3000);

TEST(Mp4Boxes, WholeBoxesEndAtTheLastWholeBoxOrFragment) {
  const Bytes mdat = box("mdat", Bytes(40, 7));
  const Bytes start = joined({ftyp, smallMovie});
  const std::uint64_t afterMovie = start.size();
  struct Case {
    const char* name;
    Bytes bytes;
    std::uint64_t length;
    bool hasMovie;
  };
  // A size of 0 means up to the end: 8 bytes of header and 100 of body give 108. A size of 1 means
  // that 64 bits follow, so the header takes 16 bytes and a body of 20 makes 36. A size of 2^64 -
  // 1 at offset 12 would wrap to an end of 11 if simply added. For a cut fragment the length falls
  // back to before its header, even though that header is whole.
  std::vector<Case> cases = {
      {"an empty file", {}, 0, false},
      {"fewer than 8 bytes", Bytes{0, 0, 0}, 0, false},
      {"whole boxes", joined({start, fragment(30), mdat}),
       afterMovie + fragment(30).size() + mdat.size(), true},
      {"a last box of size 0 reaches the end", joined({start, boxClaiming(0, "mdat", Bytes(100))}),
       afterMovie + 108, true},
      {"a 64-bit size is walked", joined({ftyp, largeBox("moov", Bytes(20)), box("free")}),
       ftyp.size() + 36 + 8, true},
      {"a 64-bit size with fewer than 16 bytes left", joined({ftyp, be32(1), typeBytes("mdat")}),
       ftyp.size(), false},
      {"a 64-bit size below 16", joined({ftyp, be32(1), typeBytes("mdat"), be64(8), Bytes(8)}),
       ftyp.size(), false},
      {"a 64-bit size of 2^64 - 1", joined({ftyp, be32(1), typeBytes("moov"), be64(UINT64_MAX)}),
       ftyp.size(), false},
      {"a box beyond the end", joined({start, boxClaiming(1000, "moof", Bytes(10))}), afterMovie,
       true},
      {"ftyp and a cut movie box", Bytes(start.begin(), start.end() - 5), ftyp.size(), false},
      {"a fragment whose media data was cut off",
       joined({start, fragment(30), mdat, fragment(30), Bytes(mdat.begin(), mdat.end() - 1)}),
       afterMovie + fragment(30).size() + mdat.size(), true},
      {"a fragment header at the very end", joined({start, fragment(30), mdat, fragment(30)}),
       afterMovie + fragment(30).size() + mdat.size(), true},
  };
  // Sizes 0 and 1 have special meanings and 8 is a bare header, so 2 to 7 can't cover even the
  // header; accepting one would send the walk on into the middle of a box.
  for (std::uint32_t size = 2; size <= 7; ++size) {
    cases.push_back({"a size between 2 and 7",
                     joined({start, boxClaiming(size, "free", Bytes(16))}), afterMovie, true});
  }
  for (const Case& c : cases) {
    const Platform::WholeBoxes result = walked(c.bytes);
    EXPECT_EQ(result.length, c.length) << c.name;
    EXPECT_EQ(result.hasMovie, c.hasMovie) << c.name;
  }
}

TEST(Mp4Boxes, PictureLengthCountsTheMovieAndItsWholeFragments) {
  const Bytes mdat = box("mdat", Bytes(16));
  const std::vector<std::uint32_t> own(30, 1500);  // 30 samples of 1/60 s
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<double> seconds;
  };
  // A readable picture track without counted samples gives 0.0, while a missing track, a timescale
  // of 0 or a broken box gives nullopt. The second case adds 30 * 3000 and 30 * 1500 ticks, and
  // 135000 / 90000 = 1.5 s. The refused run claims 31 samples but holds entries for 30.
  const std::vector<Case> cases = {
      {"an indexed file", joined({ftyp, movie("vide", 90000, 270000, 0), mdat}), 3.0},
      {"fragments with default and own durations",
       joined({ftyp, smallMovie, fragment(30), mdat, fragment(30, own), mdat}), 1.5},
      {"a fragment whose media data is missing is not counted",
       joined({ftyp, smallMovie, fragment(30), mdat, fragment(30)}), 1.0},
      {"a fragment of another track", joined({ftyp, smallMovie, fragment(30, {}, 2), mdat}), 0.0},
      {"a movie without fragments", joined({ftyp, smallMovie}), 0.0},
      {"no picture track", joined({ftyp, movie("soun", 48000, 48000, 1024), mdat}), std::nullopt},
      {"no movie box", joined({ftyp, mdat}), std::nullopt},
      {"a timescale of 0", joined({ftyp, movie("vide", 0, 100, 0)}), std::nullopt},
      {"a run claiming more samples than it holds",
       joined({ftyp, smallMovie, fragment(31, own), mdat}), std::nullopt},
      {"a child box larger than its parent",
       joined({ftyp, box("moov", boxClaiming(200, "trak", Bytes(20)))}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureSeconds(c.bytes), c.seconds) << c.name;
}

TEST(Mp4Boxes, PictureLengthRefusesHeadersAbove64MiB) {
  const std::uint64_t tooLarge = Platform::largestHeaderBytes + 8;
  SparseBytes hugeMovie(joined({ftyp, be32(1), typeBytes("moov"), be64(tooLarge)}),
                        ftyp.size() + tooLarge);
  EXPECT_EQ(Platform::pictureTrackSeconds(hugeMovie), std::nullopt);

  const Bytes start = joined({ftyp, smallMovie});
  // The 8 zero bytes after the fragment read as a box of size 0 that reaches the end, so the
  // fragment header isn't the last box and the walk keeps it. The movie alone would give 0.0, so
  // nullopt comes from the oversized header.
  SparseBytes hugeFragment(joined({start, be32(1), typeBytes("moof"), be64(tooLarge)}),
                           start.size() + tooLarge + 8);
  EXPECT_EQ(Platform::pictureTrackSeconds(hugeFragment), std::nullopt);
  // The walk itself reads only box headers, however large the boxes.
  EXPECT_EQ(Platform::wholeBoxes(hugeFragment).length, start.size() + tooLarge + 8);
}

// The fuzz target's body over random and mutated files with a fixed seed, so that the normal
// suite runs it too.
TEST(Mp4Boxes, DamagedFilesEndTheReadersSafely) {
  // Raw generator output with % gives the same files with each standard library, which the
  // standard distributions don't promise, so a failing round can be repeated.
  std::mt19937 random(20261219);
  const Bytes valid = joined({ftyp, smallMovie, fragment(30, std::vector<std::uint32_t>(30, 3000)),
                              box("mdat", Bytes(32)), fragment(30), box("mdat", Bytes(8))});
  for (int round = 0; round < 20000; ++round) {
    Bytes bytes;
    if (round % 2 == 0) {
      bytes = valid;
      const int changes = 1 + static_cast<int>(random() % 8);
      for (int i = 0; i < changes; ++i)
        bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
      // The + 1 lets the new length run from 0 up to the full size, so a mutated file can also
      // stay uncut.
      bytes.resize(random() % (bytes.size() + 1));
    } else {
      bytes.resize(random() % 300);
      for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    }
    MemoryBytes source(bytes);
    const Platform::WholeBoxes boxes = Platform::wholeBoxes(source);
    ASSERT_LE(boxes.length, bytes.size());
    const std::optional<double> seconds = Platform::pictureTrackSeconds(source);
    // No result is a valid answer for damaged bytes; a result must not be negative, and NaN would
    // fail the comparison too.
    if (seconds) {
      ASSERT_GE(*seconds, 0);
    }
  }
}

}  // namespace
}  // namespace PlatformTests
