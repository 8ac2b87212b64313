#pragma once

#include <filesystem>

#include "Studio/Session/PictureSizeSetting.h"

namespace Studio {

// The machine check as the picture size setting runs it on this computer: 120 seconds, on a
// worker queue of its own, one check after another. Its test recording goes to
// `headroomCheckFolder()`, not to the system's temporary folder, which is often held in memory
// while a 4K check writes hundreds of megabytes.
//
// Letting the last copy of the check go cuts a running check short and waits for it to stop and
// remove its test folder; its reading then reaches no one.
PictureSizeSetting::Check standardHeadroomCheck();

// "Tessary/Headroom" in the user's cache folder.
std::filesystem::path headroomCheckFolder();

}  // namespace Studio
