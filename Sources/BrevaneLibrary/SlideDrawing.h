#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"

namespace BrevaneLibrary {

// Why a deck's PDF gave no slide pictures, apart from the file system's own errors.
enum class SlideError {
  unreadable = 1,  // not a PDF, not the promised number of pages, or a page without area or
                  // that costs more to draw than a page may
};

const std::error_category& slideErrorCategory();

inline std::error_code make_error_code(SlideError error) {
  return {static_cast<int>(error), slideErrorCategory()};
}

// The size of a full-screen slide picture, in pixels.
inline constexpr int slideWidth = 1920;
inline constexpr int slideHeight = 1080;

// Draws every page of the PDF into `folder` as a full-screen PNG picture named "slide-%03d.png"
// with its page number from 1 (slide-001.png, ... slide-1000.png), one page after the other,
// each in a helper process of its own (`Platform::ConfinedPdf`).
// The document must have exactly `pages` pages, at least one.
Platform::Expected<void> drawSlides(std::string_view pdf, int pages,
                                    const std::filesystem::path& folder,
                                    Platform::FileSystem& files);

}  // namespace BrevaneLibrary

template <>
struct std::is_error_code_enum<BrevaneLibrary::SlideError> : std::true_type {};
