#pragma once

#include <filesystem>
#include <vector>

#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"

namespace BrevaneLibrary {

// The picture files in the folders of the church's library; a folder that cannot be listed
// (one not downloaded yet) holds none.
namespace PictureListing {

// An item's pictures: "png", "jpg" and "jpeg" files in any letter case, in the order a person
// reads names (numbers by their value: "2" before "10").
std::vector<std::filesystem::path> itemPictures(
    const std::filesystem::path& folder,
    Platform::FileSystem& files = Platform::PosixFileSystem::shared());

// A design's pages: "png" files in any letter case, by name byte for byte.
std::vector<std::filesystem::path> designPages(
    const std::filesystem::path& folder,
    Platform::FileSystem& files = Platform::PosixFileSystem::shared());

// A deck's full-screen slides: files ending exactly ".png", by name byte for byte, which is
// page order for their three-digit numbers.
std::vector<std::filesystem::path> slides(
    const std::filesystem::path& folder,
    Platform::FileSystem& files = Platform::PosixFileSystem::shared());

}  // namespace PictureListing

}  // namespace BrevaneLibrary
