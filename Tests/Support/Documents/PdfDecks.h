#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// PDF documents for the tests, written with Cairo's PDF surface: `pages` US Letter pages
// (612 × 792 points, upright), page n (from 1) a light grey page with a black bar across its
// top and n black squares along its left edge, so a picture of it tells which page it is.
void writeNumberedDeck(const std::filesystem::path& file, int pages);

// One page of each size (width, height in points), in order: white, with a red band across
// the top 5 points and the bottom 5 points and a green band inside each of them 5 points
// wide, so a picture of it shows how much of each edge was cut.
void writeBandedDeck(const std::filesystem::path& file,
                     const std::vector<std::pair<double, double>>& pageSizes);

// A one-page PDF written by hand: a page of `width` × `height` points turned by `rotate`
// degrees, white with a black band across the top 100 points of the page as drawn before the
// turn; `cropBox` ("x y w h" corners, as PDF writes them) when it is not empty.
std::string handWrittenPdf(double width, double height, int rotate,
                           const std::string& cropBox = {});

// A one-page PDF whose page saves the graphics state a million times before it draws: poppler
// keeps every saved state, some 1.5 GB, and takes seconds.
std::string deeplyNestedPdf();

// How many squares a picture of a deck page shows: counted along the left edge of the top-left
// quarter of a picture of `width` × `height` BGRA pixels, `bytesPerRow` apart.
int pageNumberShown(const unsigned char* pixels, int width, int height, std::size_t bytesPerRow);

// Runs a program with its arguments (no shell) and gives its exit status; -1 when it could not
// be started.
int runTool(const std::vector<std::string>& arguments);

}  // namespace TestSupport
