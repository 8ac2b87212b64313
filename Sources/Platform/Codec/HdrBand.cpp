/*
 * Converts one band of rows of a high-dynamic-range 4:2:0 picture to 8-bit video range. zimg turns
 * the source into linear RGB floats a few rows at a time and calls back: unpack() splits the
 * interleaved chroma before zimg reads it, and pack() takes each finished row on to finishRow().
 * That writes the luma and keeps the chroma in a four-row ring, from which writeChromaRow() makes
 * the half-height rows. The band reads margin rows beyond its own but writes only its own. Its
 * buffers are reused by every convert(), so a band can run one conversion at a time.
 */
#include "Platform/Codec/HdrBand.h"

#include <zimg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "Platform/Codec/HdrRowKernels.h"

namespace Platform {

namespace {

constexpr std::size_t alignment = 64;  // zimg's buffers start and stride on 64 bytes
// How far beyond a row zimg's chroma filter (up) and ours (down) reach, in rows of the picture.
constexpr std::int64_t margin = 2;

// Rounds up to a multiple of 64: 64 stays 64 and 65 becomes 128.
std::size_t aligned(std::size_t bytes) { return (bytes + alignment - 1) / alignment * alignment; }

Failure conversionFailure(const std::string& sentence) {
  return Failure{std::make_error_code(std::errc::invalid_argument), sentence};
}

std::string zimgError() {
  char sentence[1024] = {};
  zimg_get_last_error(sentence, sizeof sentence);
  return sentence;
}

}  // namespace

// The state of one convert() call, handed to zimg as the callbacks' user pointer. It lives on
// convert()'s stack, which outlasts the callbacks.
struct HdrBand::Pass {
  HdrBand* band;
  const PixelBuffer* from;
  PixelBuffer* into;
  std::int64_t nextRow = 0;  // of the band's source rows
};

// The memory comes from std::aligned_alloc, so it has to go back through free() and not delete.
void HdrBand::FreeMemory::operator()(std::uint8_t* memory) const { std::free(memory); }

// In a picture 1080 rows high, the band 270 to 540 reads rows 268 to 542, while a band starting at
// 0 has no margin above. Both bounds are halved to find chroma rows, so they need to be even.
HdrBand::HdrBand(std::int64_t width, std::int64_t height, PixelFormat format, const HdrPlan& plan,
                 std::int64_t first, std::int64_t end)
    : width_(width),
      height_(height),
      format_(format),
      toneMapped_(plan.toneMapped),
      toneMap_(plan.peak),
      first_(first),
      end_(end),
      sourceFirst_(std::max<std::int64_t>(0, first - margin)),
      sourceEnd_(std::min(height, end + margin)) {}

// The graph is null when make() failed before building it, which zimg accepts.
HdrBand::~HdrBand() { zimg_filter_graph_free(graph_); }

Expected<std::unique_ptr<HdrBand>> HdrBand::make(std::int64_t width, std::int64_t height,
                                                 PixelFormat format, const HdrPlan& plan,
                                                 std::int64_t first, std::int64_t end) {
  std::unique_ptr<HdrBand> band(new HdrBand(width, height, format, plan, first, end));
  const bool deep = format == PixelFormat::yuv420TenBitVideoRange;
  const std::int64_t rows = band->sourceEnd_ - band->sourceFirst_;

  zimg_image_format source;
  zimg_image_format_default(&source, ZIMG_API_VERSION);
  source.width = static_cast<unsigned>(width);
  // The graph sees the band with its margins as a whole picture, so row 0 in the callbacks is
  // sourceFirst_ of the real one.
  source.height = static_cast<unsigned>(rows);
  // 10 bits in the high bits of 16 are, to the last code, video-range 16-bit samples.
  source.pixel_type = deep ? ZIMG_PIXEL_WORD : ZIMG_PIXEL_BYTE;
  source.depth = deep ? 16 : 8;
  // zimg takes subsampling as a power of two: 1 means half the size.
  source.subsample_w = 1;
  source.subsample_h = 1;
  source.color_family = ZIMG_COLOR_YUV;
  // The plan must carry all three tags, as they are read without a check. The casts rely on the
  // tags being ITU-T H.273 code points, which is how zimg numbers its enumerations.
  source.matrix_coefficients = static_cast<zimg_matrix_coefficients_e>(*plan.tags.matrix);
  source.transfer_characteristics =
      static_cast<zimg_transfer_characteristics_e>(*plan.tags.transferFunction);
  source.color_primaries = static_cast<zimg_color_primaries_e>(*plan.tags.primaries);
  source.pixel_range = ZIMG_RANGE_LIMITED;
  source.chroma_location = ZIMG_CHROMA_LEFT;

  zimg_image_format light;
  zimg_image_format_default(&light, ZIMG_API_VERSION);
  light.width = source.width;
  light.height = source.height;
  light.pixel_type = ZIMG_PIXEL_FLOAT;
  light.color_family = ZIMG_COLOR_RGB;
  light.matrix_coefficients = ZIMG_MATRIX_RGB;
  light.transfer_characteristics = ZIMG_TRANSFER_LINEAR;
  light.color_primaries = ZIMG_PRIMARIES_709;

  zimg_graph_builder_params parameters;
  zimg_graph_builder_params_default(&parameters, ZIMG_API_VERSION);
  parameters.resample_filter_uv = ZIMG_RESIZE_BILINEAR;
  // Sets the luminance that linear 1.0 stands for, so highlights of an absolute curve such as PQ
  // come out above 1 and are left for the tone map.
  parameters.nominal_peak_luminance = HdrPlan::sdrWhite;
  parameters.allow_approximate_gamma = 1;

  band->graph_ = zimg_filter_graph_build(&source, &light, &parameters);
  if (band->graph_ == nullptr) {
    return failed(conversionFailure("The picture's colour cannot be converted: " + zimgError()));
  }
  std::size_t scratchBytes = 0;
  unsigned sourceRows = 0;
  unsigned lightRows = 0;
  // zimg says how many rows of input and output it needs at once; the rings below are sized from
  // that instead of holding the whole band.
  if (zimg_filter_graph_get_tmp_size(band->graph_, &scratchBytes) != ZIMG_ERROR_SUCCESS ||
      zimg_filter_graph_get_input_buffering(band->graph_, &sourceRows) != ZIMG_ERROR_SUCCESS ||
      zimg_filter_graph_get_output_buffering(band->graph_, &lightRows) != ZIMG_ERROR_SUCCESS) {
    return failed(conversionFailure("The picture's colour cannot be converted: " + zimgError()));
  }

  // zimg reads its rows through masks of a power of two less one, the whole plane at most.
  const auto ringRows = [](unsigned wanted, std::int64_t all) {
    const unsigned mask = zimg_select_buffer_mask(wanted);
    // A need of 5 rows gives mask 7 and 8 kept rows, so row 9 lands in slot 9 & 7 = 1.
    // ZIMG_BUFFER_MAX has all bits set, and adding one would wrap to 0, so that case keeps every
    // row.
    const std::size_t kept = mask == ZIMG_BUFFER_MAX ? static_cast<std::size_t>(all) : mask + 1u;
    return std::pair{mask, kept};
  };
  const std::int64_t chromaWidth = width / 2;
  const auto [sourceMask, sourceChromaRows] = ringRows(sourceRows, rows / 2);
  const auto [lightMask, lightPlaneRows] = ringRows(lightRows, rows);
  band->sourceChromaMask_ = sourceMask;
  band->sourceChromaStride_ = aligned(static_cast<std::size_t>(chromaWidth) * (deep ? 2 : 1));
  band->lightMask_ = lightMask;
  // Counted in floats, as is the chroma ring's stride, while the source chroma's is in bytes. A
  // width of 1900 takes 7600 bytes, padded to 7616, or 1904 floats.
  band->lightStride_ = aligned(static_cast<std::size_t>(width) * sizeof(float)) / sizeof(float);
  band->chromaRingStride_ =
      aligned(static_cast<std::size_t>(chromaWidth) * 2 * sizeof(float)) / sizeof(float);

  // All buffers share one allocation. Each size is a multiple of 64, so every part starts aligned
  // and the total meets aligned_alloc's rule that the size be a multiple of the alignment.
  const std::size_t scratchSize = aligned(scratchBytes);
  const std::size_t sourceChromaSize = 2 * sourceChromaRows * band->sourceChromaStride_;
  const std::size_t lightSize = 3 * lightPlaneRows * band->lightStride_ * sizeof(float);
  const std::size_t fullChromaSize = 2 * band->lightStride_ * sizeof(float);
  const std::size_t chromaRingSize = 4 * band->chromaRingStride_ * sizeof(float);
  const std::size_t marginLumaSize = aligned(static_cast<std::size_t>(width));
  band->memory_.reset(static_cast<std::uint8_t*>(
      std::aligned_alloc(alignment, scratchSize + sourceChromaSize + lightSize + fullChromaSize +
                                        chromaRingSize + marginLumaSize)));
  if (!band->memory_) {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "There is no memory to convert the picture's colour.");
  }
  // The parts are laid out one after another; each step must use the size computed for the part
  // just placed.
  std::uint8_t* next = band->memory_.get();
  band->scratch_ = next;
  next += scratchSize;
  band->sourceChroma_ = next;
  next += sourceChromaSize;
  band->light_ = reinterpret_cast<float*>(next);
  next += lightSize;
  band->fullChroma_ = reinterpret_cast<float*>(next);
  next += fullChromaSize;
  band->chromaRing_ = reinterpret_cast<float*>(next);
  next += chromaRingSize;
  band->marginLuma_ = next;
  return band;
}

// The distance in bytes from the Cb plane to the Cr plane. It follows the same mask rule as the
// sizes in make(); if the two differed, Cr would run past its share of the memory.
std::size_t HdrBand::sourceChromaPlane() const {
  return sourceChromaStride_ * (sourceChromaMask_ == ZIMG_BUFFER_MAX
                                    ? static_cast<std::size_t>((sourceEnd_ - sourceFirst_) / 2)
                                    : sourceChromaMask_ + 1u);
}

// The distance between colour planes, in floats and not bytes.
std::size_t HdrBand::lightPlane() const {
  return lightStride_ * (lightMask_ == ZIMG_BUFFER_MAX
                             ? static_cast<std::size_t>(sourceEnd_ - sourceFirst_)
                             : lightMask_ + 1u);
}

bool HdrBand::convert(const PixelBuffer& from, PixelBuffer& into) {
  zimg_image_buffer_const source;
  std::memset(&source, 0, sizeof source);
  source.version = ZIMG_API_VERSION;
  // Luma is read in place, starting at the band's first source row, so the picture's own plane has
  // to meet zimg's alignment. Only chroma is copied, because zimg wants Cb and Cr in separate
  // planes.
  source.plane[0].data =
      from.plane(0).data + static_cast<std::size_t>(sourceFirst_) * from.plane(0).bytesPerRow;
  source.plane[0].stride = static_cast<std::ptrdiff_t>(from.plane(0).bytesPerRow);
  source.plane[0].mask = ZIMG_BUFFER_MAX;
  for (int chroma = 1; chroma <= 2; ++chroma) {
    source.plane[chroma].data = sourceChroma_ + (chroma - 1) * sourceChromaPlane();
    source.plane[chroma].stride = static_cast<std::ptrdiff_t>(sourceChromaStride_);
    source.plane[chroma].mask = sourceChromaMask_;
  }
  zimg_image_buffer light;
  std::memset(&light, 0, sizeof light);
  light.version = ZIMG_API_VERSION;
  for (int component = 0; component < 3; ++component) {
    light.plane[component].data = light_ + component * lightPlane();
    light.plane[component].stride = static_cast<std::ptrdiff_t>(lightStride_ * sizeof(float));
    light.plane[component].mask = lightMask_;
  }
  Pass pass{this, &from, &into};
  // Succeeds only if zimg reports no error and pack() has seen every source row, margins included.
  return zimg_filter_graph_process(graph_, &source, &light, scratch_, unpack, &pass, pack, &pass) ==
             ZIMG_ERROR_SUCCESS &&
         pass.nextRow == sourceEnd_ - sourceFirst_;
}

int HdrBand::unpack(void* user, unsigned row, unsigned left, unsigned right) {
  const Pass& pass = *static_cast<Pass*>(user);
  const HdrBand& self = *pass.band;
  const PixelPlane& chroma = pass.from->plane(1);
  const std::size_t bandChromaRow = row / 2;
  // With sourceFirst_ at 268, band row 6 is chroma row 3 of the band and 134 + 3 = 137 of the
  // picture.
  const std::size_t chromaRow = static_cast<std::size_t>(self.sourceFirst_ / 2) + bandChromaRow;
  const std::size_t first = left / 2;
  // The right edge rounds up so that a half-covered pair is included: pixels 5 up to 9 need chroma
  // columns 2, 3 and 4.
  const std::size_t end =
      std::min<std::size_t>((right + 1) / 2, static_cast<std::size_t>(chroma.width));
  std::uint8_t* blue =
      self.sourceChroma_ + (bandChromaRow & self.sourceChromaMask_) * self.sourceChromaStride_;
  std::uint8_t* red = blue + self.sourceChromaPlane();
  const std::uint8_t* pairs = chroma.data + chromaRow * chroma.bytesPerRow;
  if (self.format_ == PixelFormat::yuv420TenBitVideoRange) {
    auto* blueWords = reinterpret_cast<std::uint16_t*>(blue);
    auto* redWords = reinterpret_cast<std::uint16_t*>(red);
    const auto* pairWords = reinterpret_cast<const std::uint16_t*>(pairs);
    for (std::size_t x = first; x < end; ++x) {
      // Words are copied unshifted, since the graph was told to read them as 16-bit samples.
      blueWords[x] = pairWords[2 * x];
      redWords[x] = pairWords[2 * x + 1];
    }
  } else {
    for (std::size_t x = first; x < end; ++x) {
      blue[x] = pairs[2 * x];
      red[x] = pairs[2 * x + 1];
    }
  }
  return 0;
}

// A nonzero return makes zimg stop, and convert() then gives false.
int HdrBand::pack(void* user, unsigned row, unsigned left, unsigned right) {
  Pass& pass = *static_cast<Pass*>(user);
  // The chroma is filtered across whole rows, taken in order.
  if (left != 0 || right != pass.band->width_ || row != pass.nextRow) return 1;
  pass.band->finishRow(pass.band->sourceFirst_ + row, *pass.into);
  ++pass.nextRow;
  return 0;
}

void HdrBand::finishRow(std::int64_t row, PixelBuffer& into) {
  // The mask picks the row's slot in zimg's ring; green and blue follow red at whole-plane
  // distances.
  float* const red =
      light_ + (static_cast<std::size_t>(row - sourceFirst_) & lightMask_) * lightStride_;
  float* const green = red + lightPlane();
  float* const blue = green + lightPlane();
  // Margin rows still pass through the whole conversion because the chroma filter needs them;
  // their luma goes to a spare row that is never read.
  std::uint8_t* const luma =
      row >= first_ && row < end_
          ? into.plane(0).data + static_cast<std::size_t>(row) * into.plane(0).bytesPerRow
          : marginLuma_;
  float* const fullBlue = fullChroma_;
  float* const fullRed = fullChroma_ + lightStride_;
  const std::int64_t width = width_;
  finishHdrRow(toneMapped_ ? &toneMap_ : nullptr, red, green, blue, width, luma, fullBlue, fullRed);
  // Each chroma sample sits on an even pixel, between its two neighbours.
  float* const ring = chromaRing_ + (static_cast<std::size_t>(row) & 3) * chromaRingStride_;
  // The first pixel has no left neighbour and stands in for it, so its weight is 0.5 + 0.25.
  ring[0] = 0.75f * fullBlue[0] + 0.25f * fullBlue[1];
  ring[1] = 0.75f * fullRed[0] + 0.25f * fullRed[1];
  const std::int64_t chromaWidth = width / 2;
  for (std::int64_t k = 1; k < chromaWidth; ++k) {
    ring[2 * k] = 0.25f * (fullBlue[2 * k - 1] + fullBlue[2 * k + 1]) + 0.5f * fullBlue[2 * k];
    ring[2 * k + 1] = 0.25f * (fullRed[2 * k - 1] + fullRed[2 * k + 1]) + 0.5f * fullRed[2 * k];
  }
  // A chroma row sits between its two rows and takes in one more on each side: it is written
  // once the row below its lower one is in the ring, or the picture's last row is.
  const auto write = [&](std::int64_t index) {
    // Margin rows also complete chroma rows that belong to a neighbouring band. Skipping those
    // keeps bands from writing each other's output.
    if (index >= first_ / 2 && index < end_ / 2) writeChromaRow(index, into);
  };
  // Row 4 completes chroma row 1, which is made from rows 1 to 4. For a band 270 to 540, row 540
  // completes its last chroma row, 269, and the further margin row serves zimg's own filter.
  if (row >= 2 && row % 2 == 0) write(row / 2 - 1);
  // No row follows the last one to trigger its chroma row: at height 1080, row 1079 writes chroma
  // row 539.
  if (row == height_ - 1) write(height_ / 2 - 1);
}

void HdrBand::writeChromaRow(std::int64_t index, PixelBuffer& into) const {
  // Repeats the picture's edge rows where the filter reaches outside. The clamp has to come before
  // the mask, as -1 & 3 would pick slot 3, which holds another row. The four rows asked for are
  // consecutive, so they take separate slots.
  const auto ringRow = [this](std::int64_t row) {
    return chromaRing_ +
           (static_cast<std::size_t>(std::clamp<std::int64_t>(row, 0, height_ - 1)) & 3) *
               chromaRingStride_;
  };
  const float* above = ringRow(2 * index - 1);
  const float* upper = ringRow(2 * index);
  const float* lower = ringRow(2 * index + 1);
  const float* below = ringRow(2 * index + 2);
  std::uint8_t* out =
      into.plane(1).data + static_cast<std::size_t>(index) * into.plane(1).bytesPerRow;
  const std::int64_t samples = width_;  // Cb and Cr of every chroma column
  for (std::int64_t x = 0; x < samples; ++x) {
    // The weights 1/8, 3/8, 3/8 and 1/8 add up to 1, so flat colour keeps its value; rows of 0.1,
    // 0.2, 0.4 and 0.5 give 0.3.
    const float value = 0.125f * (above[x] + below[x]) + 0.375f * (upper[x] + lower[x]);
    // 8-bit video-range chroma spans 224 codes centred on 128, from 16 to 240.
    out[x] = HdrRow::videoCode(value, 224, 128);
  }
}

}  // namespace Platform
