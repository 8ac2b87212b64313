/*
 * Passes stream thumbnail reads to one shared reader.
 */
#include "QovVovividir/ThisSunday/Stream/ThumbnailPicture.h"

#include <utility>

#include "QovVovividir/ThisSunday/Content/PictureFileReader.h"

namespace QovVovividir {

namespace {

// The thumbnail now and the one it replaced.
constexpr std::size_t keptPictures = 2;

}  // namespace

void readThumbnailPicture(Platform::MainQueue& main, std::filesystem::path file,
                          QPointer<QObject> owner, std::function<void(QImage)> done) {
  // Made at the first call and never deleted, so that later calls meet the same kept pictures and
  // no destructor takes it away at exit.
  static PictureFileReader* const reader =
      new PictureFileReader("Tessary stream thumbnail", thumbnailLongestSide, keptPictures);
  reader->read(main, std::move(file), std::move(owner), std::move(done));
}

}  // namespace QovVovividir
