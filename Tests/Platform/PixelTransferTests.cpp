/*
 * Converts pictures of a single colour from many sample layouts into a two-plane video-range
 * buffer and compares every sample of the result. A Layout gives the geometry, a Flat allocates
 * and fills matching arrays, and expectFlat checks the buffer that the transfer wrote. As the
 * source is flat, merging or repeating chroma samples cannot change the colour, so one expected
 * triple per coding serves all layouts.
 */
#include "Platform/Codec/PixelTransfer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Platform {
namespace {

constexpr auto bt601 = static_cast<YCbCrMatrix>(6);

// A flat picture's samples in one layout, and the planes that describe them.
struct Layout {
  std::string name;
  int width;
  int height;
  // Bytes from one luma sample to the next: 2 in packed 4:2:2, where chroma lies between them, 1
  // in a plane of its own.
  int lumaStep;
  // The same for Cb and for Cr: 4 when packed, 2 when interleaved as in NV12, 1 when planar.
  int chromaStep;
  // How many picture columns share one chroma sample; `chromaRows` is the same for rows.
  int chromaColumns;
  int chromaRows;
};

// `planes` points into the three vectors, so a Flat must outlive every use of its planes, and a
// copy's planes would still point into the original.
struct Flat {
  std::vector<std::uint8_t> luma;
  std::vector<std::uint8_t> cb;
  std::vector<std::uint8_t> cr;
  YCbCrPlanes planes;

  // Each array apart, its rows a little longer than the samples need.
  Flat(const Layout& layout, int y, int cbValue, int crValue) {
    const auto filled = [&](std::size_t columns, std::size_t rows, int step, int value,
                            std::vector<std::uint8_t>& samples) {
      // Seven columns at a step of 2 make rows of 7 * 2 + 3 = 17 bytes. With a step of 0 the row
      // length is 0 too, so every position leads to the same single sample.
      const std::size_t row = step == 0 ? 0 : columns * static_cast<std::size_t>(step) + 3;
      samples.assign(step == 0 ? 1 : row * rows, static_cast<std::uint8_t>(value));
      // The pointer is taken after the assign, which allocates the storage.
      return YCbCrPlanes::Samples{samples.data(), row, step};
    };
    // Rounded up so that a partly covered last column has a sample: 7 columns in pairs give (7 + 2
    // - 1) / 2 = 4.
    const auto chromaWidth =
        static_cast<std::size_t>((layout.width + layout.chromaColumns - 1) / layout.chromaColumns);
    const auto chromaHeight =
        static_cast<std::size_t>((layout.height + layout.chromaRows - 1) / layout.chromaRows);
    planes.luma = filled(static_cast<std::size_t>(layout.width),
                         static_cast<std::size_t>(layout.height), layout.lumaStep, y, luma);
    // A step of 0 stands for a grey picture's one neutral chroma sample.
    const bool grey = layout.chromaStep == 0;
    planes.cb = filled(chromaWidth, chromaHeight, layout.chromaStep, grey ? 128 : cbValue, cb);
    planes.cr = filled(chromaWidth, chromaHeight, layout.chromaStep, grey ? 128 : crValue, cr);
    planes.width = layout.width;
    planes.height = layout.height;
    planes.chromaColumns = layout.chromaColumns;
    planes.chromaRows = layout.chromaRows;
  }
};

// Every sample of the result, to its last column and row, is the flat colour's.
void expectFlat(const PixelBuffer& buffer, int y, int cb, int cr) {
  const PixelPlane& luma = buffer.plane(0);
  const PixelPlane& chroma = buffer.plane(1);
  // Mismatches are counted, so a wrong picture gives one failure instead of one for each sample.
  int wrong = 0;
  for (std::int64_t row = 0; row < buffer.height(); ++row) {
    for (std::int64_t x = 0; x < buffer.width(); ++x) {
      wrong += luma.data[row * luma.bytesPerRow + x] != y;
    }
  }
  for (std::int64_t row = 0; row < chroma.rows; ++row) {
    for (std::int64_t x = 0; x < chroma.width; ++x) {
      wrong += chroma.data[row * chroma.bytesPerRow + 2 * x] != cb;
      wrong += chroma.data[row * chroma.bytesPerRow + 2 * x + 1] != cr;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(PixelTransfer, ConvertsEveryLayoutToTheLastColumnAndRow) {
  const std::vector<Layout> layouts{
      {"packed 4:2:2", 6, 4, 2, 4, 2, 1},      {"packed 4:2:2, odd", 7, 5, 2, 4, 2, 1},
      {"NV12, odd", 5, 3, 1, 2, 2, 2},         {"planar 4:2:0, odd", 9, 7, 1, 1, 2, 2},
      {"planar 4:2:2", 8, 2, 1, 1, 2, 1},      {"planar 4:4:4, odd", 5, 5, 1, 1, 1, 1},
      {"planar 4:4:0, odd", 3, 5, 1, 1, 1, 2},
  };
  struct Coding {
    std::string name;
    YCbCrMatrix matrix;
    bool fullRange;
    std::array<int, 3> expected;  // of the source colour 200, 100, 160
  };
  // The first coding is already that of the result, so its samples pass unchanged; the BT.601 ones
  // are recoded, which shifts luma as well as chroma.
  const std::vector<Coding> codings{
      {"BT.709 video range", YCbCrMatrix::bt709, false, {200, 100, 160}},
      {"BT.601 video range", bt601, false, {197, 103, 159}},
      {"BT.601 full range", bt601, true, {185, 106, 155}},
  };
  for (const Layout& layout : layouts) {
    for (const Coding& coding : codings) {
      SCOPED_TRACE(layout.name + ", " + coding.name);
      Flat flat(layout, 200, 100, 160);
      flat.planes.matrix = coding.matrix;
      flat.planes.fullRange = coding.fullRange;
      const auto buffer =
          PixelBuffer::make(layout.width, layout.height, PixelFormat::yuv420VideoRange);
      ASSERT_TRUE(PixelTransfer::transfer(flat.planes, *buffer));
      expectFlat(*buffer, coding.expected[0], coding.expected[1], coding.expected[2]);
    }
  }
  // A grey JPEG's planes: one neutral chroma sample read everywhere.
  Flat grey({"grey", 5, 3, 1, 0, 1, 1}, 200, 0, 0);
  grey.planes.fullRange = true;
  const auto buffer = PixelBuffer::make(5, 3, PixelFormat::yuv420VideoRange);
  ASSERT_TRUE(PixelTransfer::transfer(grey.planes, *buffer));
  // Full-range luma is squeezed into video range: 16 + 200 * 219 / 255 = 187.8, rounded to 188.
  // Neutral chroma stays 128.
  expectFlat(*buffer, 188, 128, 128);
}

TEST(PixelTransfer, RefusesPlanesItCannotRead) {
  const Layout nv12{"NV12", 4, 4, 1, 2, 2, 2};
  const auto buffer = PixelBuffer::make(4, 4, PixelFormat::yuv420VideoRange);
  // Each of the three differs from a readable Flat in one value only, so its refusal can be put
  // down to that value.
  Flat wide(nv12, 50, 60, 70);
  wide.planes.chromaColumns = 4;
  Flat missing(nv12, 50, 60, 70);
  missing.planes.cr.data = nullptr;
  Flat empty(nv12, 50, 60, 70);
  empty.planes.width = 0;
  for (const Flat* flat : {&wide, &missing, &empty}) {
    EXPECT_FALSE(PixelTransfer::transfer(flat->planes, *buffer));
  }
  const Flat fine(nv12, 50, 60, 70);
  EXPECT_FALSE(
      PixelTransfer::transfer(fine.planes, *PixelBuffer::make(4, 6, PixelFormat::yuv420VideoRange)))
      << "a result of another size";
  EXPECT_FALSE(PixelTransfer::transfer(fine.planes, *PixelBuffer::make(4, 4, PixelFormat::bgra)))
      << "a result that is not '420v'";
  // The buffer the refused planes were offered takes good ones, so those refusals were due to the
  // planes.
  EXPECT_TRUE(PixelTransfer::transfer(fine.planes, *buffer));
}

}  // namespace
}  // namespace Platform
