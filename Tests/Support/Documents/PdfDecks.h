#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// PDF documents for the tests, written with Cairo's PDF surface: `pages` US Letter pages
// (612 × 792 points, upright), page n (from 1) a light grey page with a black bar across its
// top and n black squares along its left edge, so a picture of it tells which page it is.
void writeNumberedDeck(const std::filesystem::path& file, int pages);

// How many squares a picture of a deck page shows: counted along the left edge of the top-left
// quarter of a picture of `width` × `height` BGRA pixels, `bytesPerRow` apart.
int pageNumberShown(const unsigned char* pixels, int width, int height, std::size_t bytesPerRow);

// Runs a program with its arguments (no shell) and gives its exit status; -1 when it could not
// be started.
int runTool(const std::vector<std::string>& arguments);

}  // namespace TestSupport
