#pragma once

// Wide-gamut and HDR video made by the ffmpeg program from its test source, and ffmpeg's own
// conversion of it to SDR BT.709 on the same tone map, for the tests and benchmarks that
// measure the conversion against it.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Media/PixelBuffer.h"

namespace TestSupport {

// An HEVC clip of 10-bit BT.2020 pictures in the transfer function `transfer` (as ffmpeg names
// it: "smpte2084", "arib-std-b67", "bt2020-10"), whose white reaches `candelas`, tagged so but
// for the primaries `primaries` ("bt2020", "bt709" or "unknown"); `x265` adds parameters of the
// encoder (light levels: "max-cll=800,300"). The arguments that come before and after the
// output file of an ffmpeg command.
struct HdrClip {
  std::string inputs;
  std::string codecs;
};

inline HdrClip hdrClip(const std::string& size, const std::string& transfer, double candelas,
                       const std::string& x265 = "", const std::string& primaries = "bt2020",
                       int pictures = 4) {
  const std::string encoderPrimaries = primaries == "unknown" ? "undef" : primaries;
  return {"-f lavfi -i testsrc2=s=" + size + ":r=10:d=" + std::to_string(pictures / 10.0),
          "-vf format=yuv420p,setparams=range=tv:color_primaries=bt709:color_trc=bt709:"
          "colorspace=bt709,zscale=t=linear:npl=100,format=gbrpf32le,zscale=p=bt2020:t=" +
              transfer + ":npl=" + std::to_string(candelas) +
              ":m=bt2020nc:r=tv,format=yuv420p10le -c:v libx265 -preset ultrafast "
              "-x265-params 'log-level=none:colorprim=" +
              encoderPrimaries + ":transfer=" + transfer + ":colormatrix=bt2020nc" +
              (x265.empty() ? "" : ":" + x265) + "' -color_primaries " + primaries +
              " -color_trc " + transfer + " -colorspace bt2020nc"};
}

// The ffmpeg program that makes the reference, given the path of ffmpeg and of qemu's user-mode
// emulator: ffmpeg itself, or, where the processor has 512-bit vector instructions, ffmpeg on
// the emulator's processor, which has none, as zimg's 512-bit kernels give another picture.
inline std::string sdrReferenceProgram(const std::string& ffmpeg, const std::string& qemu) {
  if (!__builtin_cpu_supports("avx512f")) return ffmpeg;
  return qemu + " -cpu max " + ffmpeg;
}

// ffmpeg's input of the clip for its reference: its filters in one piece over the whole picture,
// since filters cut into slices filter their chroma at each slice's edge as at a picture's.
inline std::string sdrReferenceInput(const std::string& clip) {
  return "-filter_threads 1 -i '" + clip + "'";
}

// ffmpeg's filters from a clip's decoded pictures to 'nv12' SDR BT.709: zimg to linear light
// of BT.709 primaries, its tonemap filter's Möbius curve at its default knee on the brightest
// component, without desaturation, for light reaching `peak` (in multiples of SDR white, 100
// cd/m²; 0 for no tone map), and zimg to BT.709 video range.
inline std::string sdrReference(double peak) {
  const std::string toneMap =
      peak > 0 ? "tonemap=mobius:param=0.3:desat=0:peak=" + std::to_string(peak) + "," : "";
  return "zscale=t=linear:npl=100,format=gbrpf32le,zscale=p=bt709," + toneMap +
         "zscale=t=bt709:m=bt709:r=tv,format=yuv420p,format=nv12";
}

// The largest difference of any sample between a '420v' buffer and packed raw NV12 of its size;
// 256 when the raw picture is of another size.
inline int largestNv12Difference(const Platform::PixelBuffer& buffer, const std::string& raw) {
  int largest = 0;
  std::size_t at = 0;
  for (int index = 0; index < 2; ++index) {
    const auto& plane = buffer.plane(index);
    const auto row = static_cast<std::size_t>(plane.width) * (index == 0 ? 1 : 2);
    for (std::int64_t y = 0; y < plane.rows; ++y, at += row) {
      if (at + row > raw.size()) return 256;
      const std::uint8_t* mine = plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow;
      for (std::size_t x = 0; x < row; ++x) {
        largest =
            std::max(largest, std::abs(int{mine[x]} - int{static_cast<std::uint8_t>(raw[at + x])}));
      }
    }
  }
  return at == raw.size() ? largest : 256;
}

}  // namespace TestSupport
