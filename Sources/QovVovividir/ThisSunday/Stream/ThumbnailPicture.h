#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>

#include "Platform/Dispatch/MainQueue.h"

namespace QovVovividir {

// The size the stream thumbnail is read at: twice its 192 by 108 point box.
constexpr int thumbnailLongestSide = 384;

// Reads the stream thumbnail in the file as `PictureFileReader` does, on the "Tessary stream
// thumbnail" queue of its own, the last two kept.
void readThumbnailPicture(Platform::MainQueue& main, std::filesystem::path file,
                          QPointer<QObject> owner, std::function<void(QImage)> done);

}  // namespace QovVovividir
