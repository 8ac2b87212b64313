#include "QovVovividir/ThisSunday/Content/PictureFileReader.h"

#include <optional>
#include <system_error>
#include <utility>

#include "Platform/Draw/ImageFile.h"
#include "QovVovividir/Kit/Pictures/SharedImage.h"
#include "QovVovividir/Library/Previews/WholeFile.h"

namespace QovVovividir {

PictureFileReader::PictureFileReader(const char* queueName, int longestSide, std::size_t kept)
    : longestSide_(longestSide),
      kept_(kept),
      queue_(queueName, Platform::QualityOfService::userInitiated) {}

void PictureFileReader::read(Platform::MainQueue& main, std::filesystem::path file,
                             QPointer<QObject> owner, std::function<void(QImage)> done) {
  queue_.async([this, &main, file = std::move(file), owner = std::move(owner),
                done = std::move(done)]() mutable {
    // The pointer's count is atomic, so it may be asked here; the owner itself is touched only
    // on the main queue.
    if (owner.isNull()) return;
    QImage picture = readOrRecall(file);
    if (owner.isNull()) return;
    main.async(
        [owner = std::move(owner), done = std::move(done), picture = std::move(picture)]() mutable {
          if (owner) done(std::move(picture));
        });
  });
}

QImage PictureFileReader::decode(const std::filesystem::path& file) const {
  // The decoder hands over a cut-short file as a whole picture, its missing rows blank.
  if (!reachesItsEnd(file)) return {};
  const Platform::Expected<Platform::Image::Ref> read = Platform::readImageFile(file, longestSide_);
  if (!read || !*read) return {};
  return sharedImage(*read);
}

// The picture of a regular file, from the cache while the file is as it was.
QImage PictureFileReader::readOrRecall(const std::filesystem::path& file) {
  std::error_code error;
  // From the file's status: opening a FIFO or a device could block the queue or read on and on.
  if (!std::filesystem::is_regular_file(file, error) || error) return {};
  PictureFileCache::Key key{file, std::filesystem::file_size(file, error), {}};
  if (error) return {};
  key.changed = std::filesystem::last_write_time(file, error);
  if (error) return {};
  if (std::optional<QImage> known = kept_.find(key)) return *known;
  QImage picture = decode(file);
  kept_.keep(std::move(key), picture);
  return picture;
}

}  // namespace QovVovividir
