#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>

#include "Platform/Dispatch/MainQueue.h"

namespace QovVovividir {

// The longest side, in pixels, a slide is read at for its thumbnail: twice the tile's 116 pt.
constexpr int slidePictureLongestSide = 232;

// Reads the slide picture in the file on the one queue that reads slides for the whole app, one
// file at a time, and hands it to `done` on the main queue while `owner` lives; a request whose
// owner is gone before its turn is passed over unread. The picture is upright, its longer side
// at most `slidePictureLongestSide`; it is null for anything but a regular file (judged before
// the file is opened, so a FIFO or a device never holds the queue up), for a file that is not a
// picture, for a PNG or JPEG cut short and for one whose header declares a picture too large.
// The last pictures read are kept by path, size and time of change, so a strip drawn again over
// the same files reads none of them again. The main queue outlives the owner.
void readSlidePicture(Platform::MainQueue& main, std::filesystem::path file,
                      QPointer<QObject> owner, std::function<void(QImage)> done);

}  // namespace QovVovividir
