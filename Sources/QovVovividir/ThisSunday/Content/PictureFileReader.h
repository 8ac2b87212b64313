#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <cstddef>
#include <filesystem>
#include <functional>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/ThisSunday/Content/PictureFileCache.h"

namespace QovVovividir {

// Reads picture files for small views on a queue of its own, one file at a time, and hands each
// picture to its `done` on the main queue while its `owner` lives; a request whose owner is gone
// before its turn is passed over unread. The picture is upright, its longer side at most
// `longestSide`; it is null for anything but a regular file (judged before the file is opened,
// so a FIFO or a device never holds the queue up), for a file that is not a picture, for a PNG or
// JPEG cut short and for one whose header declares a picture too large. The last `kept`
// pictures are remembered by path, size and time of change, so a view drawn again over the same
// files reads none of them again. Made once and never destroyed: the app's end must not wait for
// a slow file. The main queue outlives the owners.
class PictureFileReader {
 public:
  PictureFileReader(const char* queueName, int longestSide, std::size_t kept);
  PictureFileReader(const PictureFileReader&) = delete;
  PictureFileReader& operator=(const PictureFileReader&) = delete;

  void read(Platform::MainQueue& main, std::filesystem::path file, QPointer<QObject> owner,
            std::function<void(QImage)> done);

 private:
  // On the reading queue only.
  QImage decode(const std::filesystem::path& file) const;
  QImage readOrRecall(const std::filesystem::path& file);

  const int longestSide_;
  PictureFileCache kept_;
  // Last, so that it would end before what its work uses.
  Platform::SerialQueue queue_;
};

}  // namespace QovVovividir
