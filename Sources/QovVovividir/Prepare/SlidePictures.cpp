#include "QovVovividir/Prepare/SlidePictures.h"

#include <system_error>
#include <utility>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Draw/ImageFile.h"
#include "QovVovividir/Library/SharedImage.h"
#include "QovVovividir/Library/WholeFile.h"
#include "QovVovividir/Prepare/SlidePictureCache.h"

namespace QovVovividir {

namespace {

// Three strips of twelve.
constexpr std::size_t keptPictures = 36;

// Never ended, nor is its cache: the app's end must not wait for a slow file.
Platform::SerialQueue& reading() {
  static Platform::SerialQueue* const queue = new Platform::SerialQueue(
      "Tessary slide pictures", Platform::QualityOfService::userInitiated);
  return *queue;
}

// Used on the reading queue only.
SlidePictureCache& kept() {
  static SlidePictureCache* const cache = new SlidePictureCache(keptPictures);
  return *cache;
}

QImage decode(const std::filesystem::path& file) {
  // The decoder hands over a cut-short file as a whole picture, its missing rows blank.
  if (!reachesItsEnd(file)) return {};
  const Platform::Expected<Platform::Image::Ref> read =
      Platform::readImageFile(file, slidePictureLongestSide);
  if (!read || !*read) return {};
  return sharedImage(*read);
}

// The picture of a regular file, from the cache while the file is as it was.
QImage readOrRecall(const std::filesystem::path& file) {
  std::error_code error;
  // From the file's status: opening a FIFO or a device could block the queue or read on and on.
  if (!std::filesystem::is_regular_file(file, error) || error) return {};
  SlidePictureCache::Key key{file, std::filesystem::file_size(file, error), {}};
  if (error) return {};
  key.changed = std::filesystem::last_write_time(file, error);
  if (error) return {};
  if (std::optional<QImage> known = kept().find(key)) return *known;
  QImage picture = decode(file);
  kept().keep(std::move(key), picture);
  return picture;
}

}  // namespace

void readSlidePicture(Platform::MainQueue& main, std::filesystem::path file,
                      QPointer<QObject> owner, std::function<void(QImage)> done) {
  reading().async(
      [&main, file = std::move(file), owner = std::move(owner), done = std::move(done)]() mutable {
        // The pointer's count is atomic, so it may be asked here; the owner itself is touched only
        // on the main queue.
        if (owner.isNull()) return;
        QImage picture = readOrRecall(file);
        if (owner.isNull()) return;
        main.async([owner = std::move(owner), done = std::move(done),
                    picture = std::move(picture)]() mutable {
          if (owner) done(std::move(picture));
        });
      });
}

}  // namespace QovVovividir
