#include "Platform/Capture/Screen/ScreenScaler.h"

#include <zimg.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Capture/Screen/ScreenRows.h"

namespace Platform {

namespace {

constexpr std::size_t screenAlignment = 64;  // zimg's buffers start and stride on 64 bytes

std::size_t screenAligned(std::size_t bytes) {
  return (bytes + screenAlignment - 1) / screenAlignment * screenAlignment;
}

// zimg's Cb and Cr rows as one row of pairs. Its pointers apart, so that the compiler runs it in
// vectors.
void pairScreenChroma(const std::uint8_t* __restrict blue, const std::uint8_t* __restrict red,
                      std::int64_t count, std::uint8_t* __restrict pairs) {
  for (std::int64_t x = 0; x < count; ++x) {
    pairs[2 * x] = blue[x];
    pairs[2 * x + 1] = red[x];
  }
}

// Two rows of full-resolution Cb (or Cr) averaged in squares of four into one row of half the
// width, from chroma column `from` to `to`, rounded to the nearest code.
void halveScreenChroma(const std::uint8_t* __restrict upper, const std::uint8_t* __restrict lower,
                       std::int64_t from, std::int64_t to, std::uint8_t* __restrict halved) {
  for (std::int64_t x = from; x < to; ++x) {
    halved[x] = static_cast<std::uint8_t>(
        (upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1] + 2) >> 2);
  }
}

zimg_image_format screenFormat(int width, int height) {
  zimg_image_format format;
  zimg_image_format_default(&format, ZIMG_API_VERSION);
  format.width = static_cast<unsigned>(width);
  format.height = static_cast<unsigned>(height);
  format.pixel_type = ZIMG_PIXEL_BYTE;
  format.depth = 8;
  format.color_family = ZIMG_COLOR_YUV;
  format.matrix_coefficients = ZIMG_MATRIX_709;
  format.transfer_characteristics = ZIMG_TRANSFER_709;
  format.color_primaries = ZIMG_PRIMARIES_709;
  format.pixel_range = ZIMG_RANGE_LIMITED;
  format.chroma_location = ZIMG_CHROMA_LEFT;
  return format;
}

}  // namespace

struct ScreenScaler::Band {
  struct FreeMemory {
    void operator()(std::uint8_t* memory) const { std::free(memory); }
  };
  struct Pass {
    const Band* band;
    const ScreenGrab::Picture* picture;
  };

  int width = 0;
  int height = 0;
  // A screen of even sides hands zimg its chroma at half the size in both directions, averaged
  // in squares of four (sited at their centres), which is a quarter of the rows to resample;
  // an odd one hands it whole.
  bool halved = false;
  std::int64_t first = 0;  // the band's rows of the result, [first, end)
  std::int64_t end = 0;
  zimg_filter_graph* graph = nullptr;
  std::unique_ptr<std::uint8_t, FreeMemory> memory;
  void* scratch = nullptr;
  // Rings of the screen's Y', Cb and Cr rows, one after another; the chroma rings as many rows
  // as the luma's (more than zimg keeps of them when they are halved).
  std::uint8_t* rows = nullptr;
  std::size_t rowStride = 0;
  unsigned rowMask = 0;
  std::size_t ringBytes = 0;
  std::size_t chromaRowStride = 0;
  std::size_t chromaRingBytes = 0;
  std::uint8_t* whole = nullptr;   // two rows of full-resolution Cb, then two of Cr, when halved
  std::uint8_t* chroma = nullptr;  // zimg's Cb then Cr planes of the band, before they are paired
  std::size_t chromaStride = 0;
  std::size_t chromaPlaneBytes = 0;

  Band() = default;
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;
  ~Band() { zimg_filter_graph_free(graph); }

  // The band of result rows [first, end), both even, of a screen of `width` x `height` scaled to
  // `toWidth` x `toHeight`. zimg is given the whole screen and the part of it that maps onto the
  // band, so that its filters reach the same screen rows beyond the band's edges as when it
  // scales the whole result, and each band's bytes are those of the whole.
  static std::unique_ptr<Band> make(int width, int height, std::int64_t toWidth,
                                    std::int64_t toHeight, std::int64_t first, std::int64_t end) {
    auto made = std::make_unique<Band>();
    made->width = width;
    made->height = height;
    made->first = first;
    made->end = end;
    made->halved = width % 2 == 0 && height % 2 == 0;
    zimg_image_format from = screenFormat(width, height);
    if (made->halved) {
      from.subsample_w = 1;
      from.subsample_h = 1;
      from.chroma_location = ZIMG_CHROMA_CENTER;
    }
    const double screenRowsPerRow = static_cast<double>(height) / static_cast<double>(toHeight);
    from.active_region.left = 0;
    from.active_region.width = width;
    from.active_region.top = static_cast<double>(first) * screenRowsPerRow;
    from.active_region.height = static_cast<double>(end - first) * screenRowsPerRow;
    const std::int64_t rows = end - first;
    zimg_image_format to = screenFormat(static_cast<int>(toWidth), static_cast<int>(rows));
    to.subsample_w = 1;
    to.subsample_h = 1;
    zimg_graph_builder_params parameters;
    zimg_graph_builder_params_default(&parameters, ZIMG_API_VERSION);
    // libswscale's bicubic (B = 0, C = 0.6), as sharp as the screen was before.
    parameters.resample_filter = ZIMG_RESIZE_BICUBIC;
    parameters.filter_param_a = 0;
    parameters.filter_param_b = 0.6;
    parameters.resample_filter_uv = ZIMG_RESIZE_BILINEAR;
    made->graph = zimg_filter_graph_build(&from, &to, &parameters);
    if (made->graph == nullptr) return nullptr;
    std::size_t scratchBytes = 0;
    unsigned rowsWanted = 0;
    if (zimg_filter_graph_get_tmp_size(made->graph, &scratchBytes) != ZIMG_ERROR_SUCCESS ||
        zimg_filter_graph_get_input_buffering(made->graph, &rowsWanted) != ZIMG_ERROR_SUCCESS) {
      return nullptr;
    }
    made->rowMask = zimg_select_buffer_mask(rowsWanted);
    const std::size_t ringRows = made->rowMask == ZIMG_BUFFER_MAX ? static_cast<std::size_t>(height)
                                                                  : made->rowMask + std::size_t{1};
    made->rowStride = screenAligned(static_cast<std::size_t>(width));
    made->ringBytes = ringRows * made->rowStride;
    made->chromaRowStride =
        made->halved ? screenAligned(static_cast<std::size_t>(width / 2)) : made->rowStride;
    made->chromaRingBytes = ringRows * made->chromaRowStride;
    const std::size_t wholeBytes = made->halved ? 4 * made->rowStride : 0;
    made->chromaStride = screenAligned(static_cast<std::size_t>(toWidth / 2));
    made->chromaPlaneBytes = made->chromaStride * static_cast<std::size_t>(rows / 2);
    const std::size_t scratchSize = screenAligned(scratchBytes);
    made->memory.reset(static_cast<std::uint8_t*>(std::aligned_alloc(
        screenAlignment, scratchSize + made->ringBytes + 2 * made->chromaRingBytes + wholeBytes +
                             2 * made->chromaPlaneBytes)));
    if (!made->memory) return nullptr;
    made->scratch = made->memory.get();
    made->rows = made->memory.get() + scratchSize;
    made->whole = made->rows + made->ringBytes + 2 * made->chromaRingBytes;
    made->chroma = made->whole + wholeBytes;
    return made;
  }

  std::uint8_t* blueRing() const { return rows + ringBytes; }
  std::uint8_t* redRing() const { return rows + ringBytes + chromaRingBytes; }

  static int unpack(void* user, unsigned row, unsigned left, unsigned right) {
    const Pass& pass = *static_cast<const Pass*>(user);
    const Band& self = *pass.band;
    const std::uint8_t* pixels = pass.picture->pixels;
    const std::size_t bytesPerRow = pass.picture->bytesPerRow;
    if (!self.halved) {
      const std::size_t at = (row & self.rowMask) * self.rowStride + left;
      screenRowToYCbCr(pixels + row * bytesPerRow + 4 * left, right - left, self.rows + at,
                       self.blueRing() + at, self.redRing() + at);
      return 0;
    }
    // Two rows at a time, row even: their Y' into the ring, their chroma halved into one row.
    const std::int64_t from = left / 2;
    const std::int64_t to = (right + 1) / 2;
    const std::size_t column = static_cast<std::size_t>(2 * from);
    const std::size_t columns = static_cast<std::size_t>(2 * (to - from));
    std::uint8_t* const blue[2] = {self.whole, self.whole + self.rowStride};
    std::uint8_t* const red[2] = {self.whole + 2 * self.rowStride, self.whole + 3 * self.rowStride};
    for (unsigned each = 0; each < 2; ++each) {
      const unsigned y = row + each;
      screenRowToYCbCr(pixels + y * bytesPerRow + 4 * column, columns,
                       self.rows + (y & self.rowMask) * self.rowStride + column,
                       blue[each] + column, red[each] + column);
    }
    const std::size_t at = ((row / 2) & self.rowMask) * self.chromaRowStride;
    halveScreenChroma(blue[0], blue[1], from, to, self.blueRing() + at);
    halveScreenChroma(red[0], red[1], from, to, self.redRing() + at);
    return 0;
  }

  bool scale(const ScreenGrab::Picture& picture, PixelBuffer& into) const {
    zimg_image_buffer_const source;
    std::memset(&source, 0, sizeof source);
    source.version = ZIMG_API_VERSION;
    const std::uint8_t* const planes[3] = {rows, blueRing(), redRing()};
    for (int plane = 0; plane < 3; ++plane) {
      source.plane[plane].data = planes[plane];
      source.plane[plane].stride =
          static_cast<std::ptrdiff_t>(plane == 0 ? rowStride : chromaRowStride);
      source.plane[plane].mask = rowMask;
    }
    const PixelPlane& luma = into.plane(0);
    zimg_image_buffer result;
    std::memset(&result, 0, sizeof result);
    result.version = ZIMG_API_VERSION;
    result.plane[0].data = luma.data + static_cast<std::size_t>(first) * luma.bytesPerRow;
    result.plane[0].stride = static_cast<std::ptrdiff_t>(luma.bytesPerRow);
    result.plane[0].mask = ZIMG_BUFFER_MAX;
    for (int plane = 1; plane < 3; ++plane) {
      result.plane[plane].data = chroma + static_cast<std::size_t>(plane - 1) * chromaPlaneBytes;
      result.plane[plane].stride = static_cast<std::ptrdiff_t>(chromaStride);
      result.plane[plane].mask = ZIMG_BUFFER_MAX;
    }
    Pass pass{this, &picture};
    if (zimg_filter_graph_process(graph, &source, &result, scratch, unpack, &pass, nullptr,
                                  nullptr) != ZIMG_ERROR_SUCCESS) {
      return false;
    }
    const PixelPlane& pairs = into.plane(1);
    for (std::int64_t y = 0; y < (end - first) / 2; ++y) {
      const std::uint8_t* blue = chroma + static_cast<std::size_t>(y) * chromaStride;
      pairScreenChroma(blue, blue + chromaPlaneBytes, pairs.width,
                       pairs.data + static_cast<std::size_t>(first / 2 + y) * pairs.bytesPerRow);
    }
    return true;
  }
};

struct ScreenScaler::Scaling {
  int width = 0;
  int height = 0;
  std::vector<std::unique_ptr<Band>> bands;

  // In `count` bands of even bounds, or in one for a screen smaller than 720p or a result of
  // too few rows for its bands' margins to pay.
  static std::unique_ptr<Scaling> make(int width, int height, std::int64_t toWidth,
                                       std::int64_t toHeight, int count) {
    if (static_cast<std::int64_t>(width) * height < 1280 * 720 ||
        toHeight / leastBandRows < count) {
      count = 1;
    }
    auto made = std::make_unique<Scaling>();
    made->width = width;
    made->height = height;
    std::int64_t first = 0;
    for (int band = 1; band <= count; ++band) {
      const std::int64_t end = rowBandEnd(toHeight, band, count);
      auto each = Band::make(width, height, toWidth, toHeight, first, end);
      if (!each) return nullptr;
      made->bands.push_back(std::move(each));
      first = end;
    }
    return made;
  }
};

struct ScreenScaler::Job {
  const Scaling* scaling;
  const ScreenGrab::Picture* picture;
  PixelBuffer* into;
  std::atomic<bool> failed{false};
};

void ScreenScaler::scaleBand(void* job, int band) {
  Job& done = *static_cast<Job*>(job);
  const auto& bands = done.scaling->bands;
  // A crew of more helpers than this size of screen has bands: the others have nothing to do.
  if (static_cast<std::size_t>(band) >= bands.size()) return;
  if (!bands[static_cast<std::size_t>(band)]->scale(*done.picture, *done.into)) {
    done.failed = true;
  }
}

// Without a crew (no threads to give) each screen is scaled in one band, as on a small machine.
ScreenScaler::ScreenScaler(std::int64_t width, std::int64_t height, int bands)
    : pool_(width, height, PixelFormat::yuv420VideoRange, poolLimit),
      crew_(HelperCrew::startedOrNone(std::min(bands, 8) - 1, "Tessary screen band")) {
  if (width < 2 || height < 2 || width % 2 != 0 || height % 2 != 0) std::abort();
}

ScreenScaler::~ScreenScaler() = default;

PixelBuffer::Ref ScreenScaler::convert(const ScreenGrab::Picture& picture) {
  if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0) return nullptr;
  if (!scaling_ || picture.width != scaling_->width || picture.height != scaling_->height) {
    scaling_ = Scaling::make(picture.width, picture.height, pool_.width(), pool_.height(),
                             crew_ ? crew_->shares() : 1);
    if (!scaling_) return nullptr;
  }
  PixelBuffer::Ref buffer = pool_.take();
  if (!buffer) return nullptr;
  Job job{scaling_.get(), &picture, buffer.get()};
  if (crew_ && scaling_->bands.size() > 1) {
    crew_->run(&ScreenScaler::scaleBand, &job);
  } else {
    scaleBand(&job, 0);
  }
  if (job.failed) return nullptr;
  buffer->setColourTags(ColourTags::bt709());
  return buffer;
}

int ScreenScaler::bands() const { return scaling_ ? static_cast<int>(scaling_->bands.size()) : 0; }

}  // namespace Platform
