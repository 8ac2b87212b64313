#pragma once

#include <cstdint>
#include <filesystem>

namespace TestSupport {

// Presentations that a stranger could send to make a converter take too much, written from a
// small real deck in the PowerPoint format (`base`, a .pptx that LibreOffice made).

// The deck with `extraSlides` more copies of its first slide.
void writeManySlidesDeck(const std::filesystem::path& base, const std::filesystem::path& target,
                         int extraSlides);

// The deck with `inflatedBytes` of blank space in its first slide's XML: a small archive that
// inflates to far more, written without ever holding the inflated bytes.
void writeInflatingDeck(const std::filesystem::path& base, const std::filesystem::path& target,
                        std::uint64_t inflatedBytes);

// A flat presentation file (.fodp) of one slide showing a black PNG picture that declares
// `width` × `height` pixels in one bit each, so its file stays small however large it declares.
void writeHugePictureDeck(const std::filesystem::path& target, std::uint32_t width,
                          std::uint32_t height);

}  // namespace TestSupport
