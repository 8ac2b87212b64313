#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Codec/EncodedPacket.h"

struct AVFormatContext;
struct AVIOContext;

namespace Platform {

// A fragmented MPEG-4 file of one H.264 picture track and one AAC sound track that survives
// being cut off: the movie box comes first, then one fragment (moof + mdat) for every
// `fragmentSeconds` of picture. Each fragment is written, flushed and synced to the disk as soon
// as it is whole, so a crash or a power cut keeps every whole fragment. The packets of the open
// fragment are held until it closes. Both tracks are moved later by the sound encoder's priming
// (`Sound::initialPadding`), so that no time in the file is negative and the first sound sample
// plays with the first picture. Not for a real-time thread: writing blocks on the disk.
class FragmentedMp4Writer {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    std::int64_t bitRate = 0;
    int ticksPerSecond = 90'000;       // the unit of picture packet times
    std::vector<std::uint8_t> header;  // avcC
  };
  struct Sound {
    int sampleRate = 48'000;  // also the unit of sound packet times
    int channels = 2;
    std::int64_t bitRate = 0;
    int initialPadding = 0;
    int frameSize = 1024;
    std::vector<std::uint8_t> header;  // AudioSpecificConfig
  };

  // Creates the file (0644), which must not exist yet: anything of that name fails with
  // `std::errc::file_exists` and is left untouched. Then writes the movie box.
  static Expected<std::unique_ptr<FragmentedMp4Writer>> create(const std::filesystem::path& path,
                                                               const Picture& picture,
                                                               const Sound& sound,
                                                               double fragmentSeconds);
  // Closes the file as it stands, without completing it, when `finish` was not called.
  ~FragmentedMp4Writer();
  FragmentedMp4Writer(const FragmentedMp4Writer&) = delete;
  FragmentedMp4Writer& operator=(const FragmentedMp4Writer&) = delete;

  // A picture packet, in decoding order; one that begins a new fragment's time closes the open
  // fragment first.
  Expected<void> writePicture(EncodedPacket packet);
  Expected<void> writeSound(EncodedPacket packet);

  // Writes the last fragment, ending the picture track at `pictureEnd` ticks (pictures from
  // there on are left out; the last one lasts until then) and the sound track at `soundEnd`
  // (the last packet lasts only until then), and the file's index; then syncs and closes the
  // file.
  Expected<void> finish(std::int64_t pictureEnd, std::int64_t soundEnd);

  // Fragments written so far.
  int fragments() const { return fragments_; }

 private:
  FragmentedMp4Writer() = default;
  Expected<void> closeFragment(std::int64_t nextPicture);
  Expected<void> writeHeld(std::int64_t nextPicture, std::optional<std::int64_t> soundEnd);
  Expected<void> written(int status, const char* what);
  static int writeBytes(void* opaque, std::uint8_t* bytes, int count);
  static std::int64_t seekBytes(void* opaque, std::int64_t offset, int whence);

  int descriptor_ = -1;
  int lastError_ = 0;
  AVFormatContext* context_ = nullptr;
  AVIOContext* io_ = nullptr;
  std::int64_t soundTicks_ = 1;    // a second of sound
  std::int64_t pictureShift_ = 0;  // the sound's priming, in picture ticks
  std::int64_t soundShift_ = 0;
  std::int64_t fragmentTicks_ = 0;
  std::int64_t nextFragment_ = 0;
  std::vector<EncodedPacket> heldPictures_;
  std::vector<EncodedPacket> heldSound_;
  int fragments_ = 0;
};

}  // namespace Platform
