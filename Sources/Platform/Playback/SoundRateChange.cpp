/*
 * Wraps a libswresample context that converts interleaved stereo floats between two fixed rates.
 * `make` hands out an object only once its context is initialised, so `convert` needs no check,
 * and the destructor frees the context.
 */
#include "Platform/Playback/SoundRateChange.h"

#include <string>
#include <system_error>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace Platform {

Expected<std::unique_ptr<SoundRateChange>> SoundRateChange::make(int fromRate, int toRate) {
  SwrContext* context = nullptr;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (swr_alloc_set_opts2(&context, &stereo, AV_SAMPLE_FMT_FLT, toRate, &stereo, AV_SAMPLE_FMT_FLT,
                          fromRate, 0, nullptr) < 0 ||
      swr_init(context) < 0) {
    // `swr_free` accepts a null context, so a failed allocation and a failed initialisation can
    // share this path.
    swr_free(&context);
    return failed(std::make_error_code(std::errc::invalid_argument),
                  "The sound cannot be brought to " + std::to_string(toRate) + " frames a second.");
  }
  return std::unique_ptr<SoundRateChange>(new SoundRateChange(context));
}

SoundRateChange::~SoundRateChange() { swr_free(&context_); }

std::span<const float> SoundRateChange::convert(std::span<const float> interleaved) {
  const int frames = static_cast<int>(interleaved.size() / 2);
  // An upper bound that counts frames the filter still holds from earlier pieces; the frames
  // really made may be fewer, so the result is cut to `made`.
  const int room = swr_get_out_samples(context_, frames);
  if (room <= 0) return {};
  converted_.resize(static_cast<std::size_t>(room) * 2);
  auto* out = reinterpret_cast<std::uint8_t*>(converted_.data());
  const auto* in = reinterpret_cast<const std::uint8_t*>(interleaved.data());
  const int made = swr_convert(context_, &out, room, &in, frames);
  if (made <= 0) return {};
  return std::span<const float>(converted_.data(), static_cast<std::size_t>(made) * 2);
}

}  // namespace Platform
