#pragma once

#include <filesystem>

namespace QovVovividir {

// Whether a PNG or JPEG file reaches its end marker: the PNG's closing "IEND" chunk, the JPEG's
// end of image (trailing zero padding allowed). The decoder hands over a cut-short file as a
// whole picture, its missing rows drawn from nothing, so such a file is no preview.
// Files of other formats, and files that cannot be read, count as whole here: the decoder
// judges them.
bool reachesItsEnd(const std::filesystem::path& file);

}  // namespace QovVovividir
