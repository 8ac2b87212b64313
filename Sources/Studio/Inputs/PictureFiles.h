#pragma once

#include "Platform/Files/Url.h"

namespace Studio {

// Whether a file is taken as a picture rather than a video: the lower-cased extension of its
// last path component is png, jpg, jpeg, heic, tif, tiff, gif, webp or bmp.
bool isPictureFile(const Platform::Url& file);

}  // namespace Studio
