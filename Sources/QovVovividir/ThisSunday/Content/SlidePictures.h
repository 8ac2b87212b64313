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

// Reads the slide picture in the file as `PictureFileReader` does, on the one "Tessary slide
// pictures" queue of the whole app, the last 36 kept.
void readSlidePicture(Platform::MainQueue& main, std::filesystem::path file,
                      QPointer<QObject> owner, std::function<void(QImage)> done);

}  // namespace QovVovividir
