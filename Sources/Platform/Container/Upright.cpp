/*
 * Turns a picture upright in two steps: `turnOf` reduces a display matrix to a mirror flag and a
 * count of clockwise quarters, and `turnInto` copies the samples, plane by plane, into a buffer of
 * the turned size.
 */
#include "Platform/Container/Upright.h"

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" {
#include <libavutil/display.h>
}

#include "Platform/Base/Precondition.h"

namespace Platform {

namespace {

// One plane of `bytes`-byte samples, turned.
void turnPlane(const PixelPlane& from, const PixelPlane& into, int bytes, Turn turn) {
  const std::int64_t width = from.width;
  const std::int64_t height = from.rows;
  // Walks the turned picture and looks up where each sample came from, so every output position is
  // written exactly once. For a stored picture 3 wide and 2 high, turned one quarter, the output's
  // top left takes column 0, row 1: the stored bottom left.
  for (std::int64_t y = 0; y < into.rows; ++y) {
    std::uint8_t* out = into.data + static_cast<std::size_t>(y) * into.bytesPerRow;
    for (std::int64_t x = 0; x < into.width; ++x) {
      std::int64_t i = 0;  // column and row of the sample in the picture as stored
      std::int64_t j = 0;
      switch (turn.quarterTurns) {
        case 1:
          i = y;
          j = height - 1 - x;
          break;
        case 2:
          i = width - 1 - x;
          j = height - 1 - y;
          break;
        case 3:
          i = width - 1 - y;
          j = x;
          break;
        default:
          i = x;
          j = y;
          break;
      }
      // The mirror comes before the turn, so on the way back to the stored picture it is undone
      // last.
      if (turn.mirrored) i = width - 1 - i;
      std::memcpy(out + x * bytes,
                  from.data + static_cast<std::size_t>(j) * from.bytesPerRow +
                      static_cast<std::size_t>(i * bytes),
                  static_cast<std::size_t>(bytes));
    }
  }
}

}  // namespace

Turn turnOf(const std::int32_t* displayMatrix) {
  if (displayMatrix == nullptr) return {};
  std::int32_t matrix[9];
  std::memcpy(matrix, displayMatrix, sizeof matrix);
  // A mirrored picture has a matrix of negative determinant; mirror it back before reading
  // the angle.
  const double determinant =
      static_cast<double>(matrix[0]) * matrix[4] - static_cast<double>(matrix[1]) * matrix[3];
  const bool mirrored = determinant < 0;
  if (mirrored) av_display_matrix_flip(matrix, 1, 0);
  const double counterclockwise = av_display_rotation_get(matrix);
  // A matrix that yields no angle counts as no turn at all.
  if (!std::isfinite(counterclockwise)) return {};
  // The angle is counterclockwise, hence the minus: 90 becomes -1 quarter, which the next line
  // folds to 3.
  const long quarters = std::lround(-counterclockwise / 90.0);
  return {static_cast<int>(((quarters % 4) + 4) % 4), mirrored};
}

void turnInto(const PixelBuffer& from, PixelBuffer& into, Turn turn) {
  const bool deep = from.format() == PixelFormat::yuv420TenBitVideoRange;
  TESSARY_PRECONDITION(
      (from.format() == PixelFormat::yuv420VideoRange || deep) && into.format() == from.format(),
      "only '420v' and 'x420' pictures are turned, into their own format");
  const bool swapped = turn.swapsSides();
  TESSARY_PRECONDITION((swapped ? from.height() : from.width()) == into.width() &&
                           (swapped ? from.width() : from.height()) == into.height(),
                       "a picture is turned into a buffer of the turned size");
  const int bytes = deep ? 2 : 1;
  turnPlane(from.plane(0), into.plane(0), bytes, turn);
  // The second plane interleaves two chroma samples, which move together as one unit.
  turnPlane(from.plane(1), into.plane(1), 2 * bytes, turn);
}

}  // namespace Platform
