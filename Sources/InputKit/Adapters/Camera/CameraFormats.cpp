/*
 * Chooses the capture format for a device from the list it offers. The device's formats first
 * become candidates with their codes in the byte order used here, then plan picks one by role: a
 * camera goes through best, which demands a usable frame rate, while a switcher keeps its earlier
 * format if it can and otherwise goes through switcherChoice. Nothing is stored between calls, so
 * the same list, canvas and kept format give the same plan.
 */
#include "InputKit/Adapters/Camera/CameraFormats.h"

#include <algorithm>
#include <cstdio>

#include "Platform/Media/PixelFormat.h"

namespace InputKit {

namespace {

constexpr double tolerance = 0.01;

bool admits(const CameraFormats::RateRange& range, double rate) {
  return range.min - tolerance <= rate && range.max + tolerance >= rate;
}

bool fits(const CameraFormats::Candidate& candidate, const StreamBase::CanvasSize& canvas) {
  return candidate.width <= canvas.width && candidate.height <= canvas.height;
}

std::int64_t area(const CameraFormats::Candidate& candidate) {
  return candidate.width * candidate.height;
}

// Appends the character of one byte, read as Latin-1, in UTF-8.
void appendLatin1(std::string& text, std::uint8_t byte) {
  if (byte < 0x80) {
    text += static_cast<char>(byte);
  } else {
    // Code points from 0x80 to 0xFF take two bytes in UTF-8: 0xE9 becomes 0xC3 0xA9.
    text += static_cast<char>(0xC0 | (byte >> 6));
    text += static_cast<char>(0x80 | (byte & 0x3F));
  }
}

}  // namespace

const Platform::MediaTime CameraFormats::thirty = Platform::MediaTime::make(1, 30);
const Platform::MediaTime CameraFormats::ntsc = Platform::MediaTime::make(1001, 30000);

bool CameraFormats::isCompressed(std::uint32_t subtype) {
  return subtype == Platform::fourCharacterCode("MJPG") ||
         subtype == Platform::fourCharacterCode("JPEG");
}

// Reverses the four bytes. 'YUYV' arrives from V4L2 as 0x56595559, with its first letter lowest,
// and leaves as 0x59555956.
std::uint32_t CameraFormats::subtypeOf(std::uint32_t v4l2FourCC) {
  return ((v4l2FourCC & 0xFF) << 24) | ((v4l2FourCC & 0xFF00) << 8) | ((v4l2FourCC >> 8) & 0xFF00) |
         (v4l2FourCC >> 24);
}

std::vector<CameraFormats::Candidate> CameraFormats::candidates(
    const std::vector<Platform::CaptureFormat>& formats) {
  std::vector<Candidate> listed;
  listed.reserve(formats.size());
  for (const Platform::CaptureFormat& each : formats) {
    Candidate candidate;
    candidate.width = each.width;
    candidate.height = each.height;
    for (const Platform::CaptureFormat::Rates& rates : each.rates) {
      candidate.rates.push_back({rates.min, rates.max});
    }
    candidate.subtype = subtypeOf(each.fourCC);
    // isCompressed expects the reversed code, so the subtype has to be converted first.
    candidate.isNative = !isCompressed(candidate.subtype);
    candidate.isInterlaced = each.isInterlaced;
    listed.push_back(std::move(candidate));
  }
  return listed;
}

// 30 is tried over all the ranges before 29.97, so a device offering both gets 1/30 s whatever the
// order of its ranges. Without either rate the result is empty, and best passes the candidate
// over.
std::optional<Platform::MediaTime> CameraFormats::duration(const Candidate& candidate) {
  const auto& rates = candidate.rates;
  if (std::any_of(rates.begin(), rates.end(), [](const auto& r) { return admits(r, 30); })) {
    return thirty;
  }
  if (std::any_of(rates.begin(), rates.end(), [](const auto& r) { return admits(r, 29.97); })) {
    return ntsc;
  }
  return std::nullopt;
}

CameraFormats::Format CameraFormats::format(const Candidate& candidate) {
  double fastest = 0;
  for (const RateRange& range : candidate.rates) fastest = std::max(fastest, range.max);
  return {candidate.width, candidate.height, candidate.subtype,
          candidate.rates.empty() ? 0 : fastest};
}

std::optional<CameraFormats::Best> CameraFormats::best(const std::vector<Candidate>& candidates,
                                                       const StreamBase::CanvasSize& canvas) {
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& candidate = candidates[i];
    if (!fits(candidate, canvas) || !duration(candidate)) continue;
    if (!chosen) {
      chosen = i;
      continue;
    }
    const Candidate& current = candidates[*chosen];
    // Size outranks being native: with a 1920 by 1080 canvas, a compressed 1920 by 1080 beats a
    // native 1280 by 720. On a full tie the earlier candidate stays.
    if (area(candidate) > area(current) ||
        (area(candidate) == area(current) && candidate.isNative && !current.isNative)) {
      chosen = i;
    }
  }
  if (!chosen) return std::nullopt;
  // The duration is present here because the loop skips candidates that have none.
  return Best{*chosen, *duration(candidates[*chosen])};
}

std::optional<std::size_t> CameraFormats::switcherChoice(const std::vector<Candidate>& candidates,
                                                         const StreamBase::CanvasSize& canvas) {
  const bool someFit = std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) {
    return !c.isInterlaced && fits(c, canvas);
  });
  // The largest that fits; when none fits, the smallest above the canvas.
  const auto key = [&](const Candidate& c) { return someFit ? area(c) : -area(c); };
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& candidate = candidates[i];
    if (candidate.isInterlaced || (someFit && !fits(candidate, canvas))) continue;
    if (!chosen) {
      chosen = i;
      continue;
    }
    // Order of preference: the better key, then native over compressed, then the higher top rate,
    // then the earlier place in the list. When nothing fits a 1280 by 720 canvas, 1920 by 1080 has
    // key -2073600 and beats 3840 by 2160 with -8294400.
    const Candidate& current = candidates[*chosen];
    const bool larger = key(candidate) > key(current);
    const bool sameKey = key(candidate) == key(current);
    const bool moreNative = candidate.isNative && !current.isNative;
    const bool sameNative = candidate.isNative == current.isNative;
    if (larger || (sameKey && moreNative) ||
        (sameKey && sameNative && format(candidate).maxRate > format(current).maxRate)) {
      chosen = i;
    }
  }
  return chosen;
}

CameraFormats::Plan CameraFormats::plan(InputRole role, const std::vector<Candidate>& candidates,
                                        const StreamBase::CanvasSize& canvas,
                                        const std::optional<Format>& keeping) {
  if (role == InputRole::camera) {
    if (const std::optional<Best> chosen = best(candidates, canvas)) {
      return Pinned{chosen->index, chosen->frameDuration, format(candidates[chosen->index])};
    }
    // A camera is never refused for want of a fitting format; the device is left as it is.
    return SessionDefault{};
  }
  if (keeping) {
    // The kept format is searched for by value, since its index may differ in a new list. Size,
    // subtype and top rate must all be equal.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (!candidates[i].isInterlaced && format(candidates[i]) == *keeping) {
        return Unpinned{i, *keeping};
      }
    }
  }
  if (const std::optional<std::size_t> index = switcherChoice(candidates, canvas)) {
    return Unpinned{*index, format(candidates[*index])};
  }
  // switcherChoice comes back empty only when there is no progressive candidate, so a list that is
  // not empty holds nothing but interlaced formats here.
  return Refused{std::string(candidates.empty() ? noFormat : interlaced)};
}

std::string CameraFormats::Format::words() const {
  std::string code;
  for (int shift = 24; shift >= 0; shift -= 8) {
    appendLatin1(code, static_cast<std::uint8_t>(subtype >> shift));
  }
  char rate[64];
  std::snprintf(rate, sizeof rate, "%.2f", maxRate);
  return std::to_string(width) + " \u00D7 " + std::to_string(height) + " '" + code + "' up to " +
         rate + " a second";
}

}  // namespace InputKit
