#include "Platform/Codec/PixelTransferMatrix.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr int precision = 16;

struct Weights {
  double red;
  double blue;
};

// The luma weights of red and blue by H.273 matrix code; unknown codes read as BT.601.
Weights weightsOf(YCbCrMatrix matrix) {
  switch (static_cast<int>(matrix)) {
    case 1:
      return {0.2126, 0.0722};
    case 4:
      return {0.30, 0.11};
    case 7:
      return {0.212, 0.087};
    case 9:
    case 10:
      return {0.2627, 0.0593};
    default:
      return {0.299, 0.114};
  }
}

// Normalised Y'CbCr (luma 0…1, chroma -½…½) of one matrix to that of another, through the R'G'B'
// both describe.
struct Normalised {
  double luma[3];
  double cb[3];
  double cr[3];

  Normalised(Weights from, Weights to) {
    const auto map = [&](double y, double b, double r, double* out) {
      const double red = y + 2 * (1 - from.red) * r;
      const double blue = y + 2 * (1 - from.blue) * b;
      const double green = (y - from.red * red - from.blue * blue) / (1 - from.red - from.blue);
      const double targetLuma = to.red * red + (1 - to.red - to.blue) * green + to.blue * blue;
      out[0] = targetLuma;
      out[1] = (blue - targetLuma) / (2 * (1 - to.blue));
      out[2] = (red - targetLuma) / (2 * (1 - to.red));
    };
    double columns[3][3];
    map(1, 0, 0, columns[0]);
    map(0, 1, 0, columns[1]);
    map(0, 0, 1, columns[2]);
    for (int i = 0; i < 3; ++i) {
      luma[i] = columns[i][0];
      cb[i] = columns[i][1];
      cr[i] = columns[i][2];
    }
  }
};

// The integer map from source codes to BT.709 video-range codes, in units of 2^-precision.
struct Coefficients {
  int lumaFromLuma;
  int lumaFromCb;
  int lumaFromCr;
  int lumaOffset;  // with the rounding and the chroma's 128 taken off
  // Chroma takes nothing from luma: both codings' chroma are colour less their own luma.
  int cbFromCb;
  int cbFromCr;
  int crFromCb;
  int crFromCr;

  explicit Coefficients(const YCbCrPlanes& from) {
    const Normalised map(weightsOf(from.matrix), weightsOf(YCbCrMatrix::bt709));
    const double lumaOrigin = from.fullRange ? 0 : 16;
    const double lumaSpan = from.fullRange ? 255 : 219;
    const double chromaSpan = from.fullRange ? 255 : 224;
    const double unit = 1 << precision;
    const auto fixed = [&](double value) { return static_cast<int>(std::lround(value * unit)); };
    lumaFromLuma = fixed(219 * map.luma[0] / lumaSpan);
    lumaFromCb = fixed(219 * map.luma[1] / chromaSpan);
    lumaFromCr = fixed(219 * map.luma[2] / chromaSpan);
    lumaOffset = fixed(16 - 219 * map.luma[0] * lumaOrigin / lumaSpan) -
                 128 * (lumaFromCb + lumaFromCr) + (1 << (precision - 1));
    cbFromCb = fixed(224 * map.cb[1] / chromaSpan);
    cbFromCr = fixed(224 * map.cb[2] / chromaSpan);
    crFromCb = fixed(224 * map.cr[1] / chromaSpan);
    crFromCr = fixed(224 * map.cr[2] / chromaSpan);
  }
};

// The conversion's functions are inlined (always_inline) into one entry for processors with
// AVX2 and one for the others, each compiled for its instructions.
[[gnu::always_inline]] inline std::uint8_t clipped(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// A step known when compiled (positive) or read from the picture (0).
template <int known>
[[gnu::always_inline]] inline int stepOf(int given) {
  return known > 0 ? known : given;
}

// One layout's conversion; the template's positive numbers are the steps and chroma spans the
// compiler may count on, 0 the ones read from the picture.
template <int lumaStepKnown, int chromaStepKnown, int columnsKnown, int rowsKnown>
[[gnu::always_inline]] inline void convertLayout(const YCbCrPlanes& from, const Coefficients& k,
                                                 PixelBuffer& into) {
  const int lumaStep = stepOf<lumaStepKnown>(from.luma.step);
  const int cbStep = stepOf<chromaStepKnown>(from.cb.step);
  const int crStep = stepOf<chromaStepKnown>(from.cr.step);
  const int columns = stepOf<columnsKnown>(from.chromaColumns);
  const int rows = stepOf<rowsKnown>(from.chromaRows);
  const std::int64_t width = from.width;
  const std::int64_t height = from.height;
  const PixelPlane& lumaOut = into.plane(0);
  const PixelPlane& chromaOut = into.plane(1);

  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* luma = from.luma.data + static_cast<std::size_t>(y) * from.luma.bytesPerRow;
    const std::size_t chromaRow = static_cast<std::size_t>(y / rows);
    const std::uint8_t* cb = from.cb.data + chromaRow * from.cb.bytesPerRow;
    const std::uint8_t* cr = from.cr.data + chromaRow * from.cr.bytesPerRow;
    std::uint8_t* out = lumaOut.data + static_cast<std::size_t>(y) * lumaOut.bytesPerRow;
    if (columns == 2) {
      const std::int64_t pairs = width / 2;
      for (std::int64_t pair = 0; pair < pairs; ++pair) {
        const int shared =
            k.lumaFromCb * cb[pair * cbStep] + k.lumaFromCr * cr[pair * crStep] + k.lumaOffset;
        out[2 * pair] = clipped((k.lumaFromLuma * luma[2 * pair * lumaStep] + shared) >> precision);
        out[2 * pair + 1] =
            clipped((k.lumaFromLuma * luma[(2 * pair + 1) * lumaStep] + shared) >> precision);
      }
      if (width % 2 == 1) {
        const std::int64_t x = width - 1;
        out[x] = clipped((k.lumaFromLuma * luma[x * lumaStep] + k.lumaFromCb * cb[pairs * cbStep] +
                          k.lumaFromCr * cr[pairs * crStep] + k.lumaOffset) >>
                         precision);
      }
    } else {
      for (std::int64_t x = 0; x < width; ++x) {
        out[x] = clipped((k.lumaFromLuma * luma[x * lumaStep] + k.lumaFromCb * cb[x * cbStep] +
                          k.lumaFromCr * cr[x * crStep] + k.lumaOffset) >>
                         precision);
      }
    }
  }

  // Each output chroma sample sums the source samples it covers: `count` of them, a power of 2.
  const int countShift = (columns == 1 ? 1 : 0) + (rows == 1 ? 1 : 0);
  const int shift = precision + countShift;
  const int count = 1 << countShift;
  const int cbOffset =
      (128 << shift) - 128 * count * (k.cbFromCb + k.cbFromCr) + (1 << (shift - 1));
  const int crOffset =
      (128 << shift) - 128 * count * (k.crFromCb + k.crFromCr) + (1 << (shift - 1));
  const std::int64_t chromaWidth = (width + 1) / 2;
  const std::int64_t chromaHeight = (height + 1) / 2;
  for (std::int64_t j = 0; j < chromaHeight; ++j) {
    // The source rows the output row covers: one, or the pair (the last row twice when the
    // height is odd).
    const std::int64_t upper = rows == 2 ? j : 2 * j;
    const std::int64_t lower = rows == 2 ? j : std::min(2 * j + 1, height - 1);
    const std::uint8_t* cbUpper =
        from.cb.data + static_cast<std::size_t>(upper) * from.cb.bytesPerRow;
    const std::uint8_t* crUpper =
        from.cr.data + static_cast<std::size_t>(upper) * from.cr.bytesPerRow;
    const std::uint8_t* cbLower =
        from.cb.data + static_cast<std::size_t>(lower) * from.cb.bytesPerRow;
    const std::uint8_t* crLower =
        from.cr.data + static_cast<std::size_t>(lower) * from.cr.bytesPerRow;
    std::uint8_t* out = chromaOut.data + static_cast<std::size_t>(j) * chromaOut.bytesPerRow;
    if (columns == 2) {
      for (std::int64_t i = 0; i < chromaWidth; ++i) {
        int cbSum = cbUpper[i * cbStep];
        int crSum = crUpper[i * crStep];
        if (rows == 1) {
          cbSum += cbLower[i * cbStep];
          crSum += crLower[i * crStep];
        }
        out[2 * i] = clipped((k.cbFromCb * cbSum + k.cbFromCr * crSum + cbOffset) >> shift);
        out[2 * i + 1] = clipped((k.crFromCb * cbSum + k.crFromCr * crSum + crOffset) >> shift);
      }
    } else {
      for (std::int64_t i = 0; i < chromaWidth; ++i) {
        const std::int64_t left = 2 * i;
        const std::int64_t right = std::min(2 * i + 1, width - 1);
        int cbSum = cbUpper[left * cbStep] + cbUpper[right * cbStep];
        int crSum = crUpper[left * crStep] + crUpper[right * crStep];
        if (rows == 1) {
          cbSum += cbLower[left * cbStep] + cbLower[right * cbStep];
          crSum += crLower[left * crStep] + crLower[right * crStep];
        }
        out[2 * i] = clipped((k.cbFromCb * cbSum + k.cbFromCr * crSum + cbOffset) >> shift);
        out[2 * i + 1] = clipped((k.crFromCb * cbSum + k.crFromCr * crSum + crOffset) >> shift);
      }
    }
  }
}

[[gnu::always_inline]] inline void convertLaidOut(const YCbCrPlanes& from, const Coefficients& k,
                                                  PixelBuffer& into) {
  const auto laidOut = [&](int lumaStep, int chromaStep, int columns, int rows) {
    return from.luma.step == lumaStep && from.cb.step == chromaStep && from.cr.step == chromaStep &&
           from.chromaColumns == columns && from.chromaRows == rows;
  };
  if (laidOut(2, 4, 2, 1)) return convertLayout<2, 4, 2, 1>(from, k, into);  // YUYV, UYVY
  if (laidOut(1, 2, 2, 2)) return convertLayout<1, 2, 2, 2>(from, k, into);  // NV12
  if (laidOut(1, 1, 2, 2)) return convertLayout<1, 1, 2, 2>(from, k, into);  // planar 4:2:0
  // Planar 4:2:2, as most Motion-JPEG cameras send.
  if (laidOut(1, 1, 2, 1)) return convertLayout<1, 1, 2, 1>(from, k, into);
  convertLayout<0, 0, 0, 0>(from, k, into);
}

[[gnu::target("avx2")]] void convertWithAvx2(const YCbCrPlanes& from, const Coefficients& k,
                                             PixelBuffer& into) {
  convertLaidOut(from, k, into);
}

void convertPlainly(const YCbCrPlanes& from, const Coefficients& k, PixelBuffer& into) {
  convertLaidOut(from, k, into);
}

}  // namespace

void convertToRec709(const YCbCrPlanes& from, PixelBuffer& into) {
  static const bool avx2 = __builtin_cpu_supports("avx2") != 0;
  const Coefficients k(from);
  if (avx2) {
    convertWithAvx2(from, k, into);
  } else {
    convertPlainly(from, k, into);
  }
}

}  // namespace Platform
