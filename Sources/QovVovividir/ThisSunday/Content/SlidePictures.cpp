/*
 * Passes each slide request to one shared reader, made on the first call.
 */
#include "QovVovividir/ThisSunday/Content/SlidePictures.h"

#include <utility>

#include "QovVovividir/ThisSunday/Content/PictureFileReader.h"

namespace QovVovividir {

namespace {

// Three strips of twelve.
constexpr std::size_t keptPictures = 36;

}  // namespace

void readSlidePicture(Platform::MainQueue& main, std::filesystem::path file,
                      QPointer<QObject> owner, std::function<void(QImage)> done) {
  // The static holds a plain pointer, so no destructor runs for the reader when the app exits.
  static PictureFileReader* const reader =
      new PictureFileReader("Tessary slide pictures", slidePictureLongestSide, keptPictures);
  reader->read(main, std::move(file), std::move(owner), std::move(done));
}

}  // namespace QovVovividir
