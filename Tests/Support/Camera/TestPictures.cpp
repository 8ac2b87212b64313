/*
 * Fills whole pictures with one colour, either as packed YUYV bytes or as a JPEG that TurboJPEG
 * encodes from three flat planes. A further step takes a finished JPEG and copies it segment by
 * segment, leaving out the Huffman tables. Nothing is kept between calls.
 */
#include "Support/Camera/TestPictures.h"

#include <turbojpeg.h>

#include <stdexcept>

namespace TestSupport {

std::vector<std::uint8_t> TestPictures::yuyv(int width, int height, YCbCr colour) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 2);
  // Each four bytes hold two pixels sharing one Cb and Cr: a 4 by 2 picture has 16 bytes, so four
  // rounds.
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    bytes[i] = colour.y;
    bytes[i + 1] = colour.cb;
    bytes[i + 2] = colour.y;
    bytes[i + 3] = colour.cr;
  }
  return bytes;
}

std::vector<std::uint8_t> TestPictures::jpeg(int width, int height, YCbCr colour) {
  // Rounded up so that an odd last column keeps its chroma: width 5 gives 3 samples a row.
  const int chromaWidth = (width + 1) / 2;
  std::vector<std::uint8_t> luma(static_cast<std::size_t>(width) * height, colour.y);
  std::vector<std::uint8_t> cb(static_cast<std::size_t>(chromaWidth) * height, colour.cb);
  std::vector<std::uint8_t> cr(cb.size(), colour.cr);
  const unsigned char* planes[3] = {luma.data(), cb.data(), cr.data()};
  const int strides[3] = {width, chromaWidth, chromaWidth};
  tjhandle encoder = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int result = tjCompressFromYUVPlanes(encoder, planes, width, strides, height, TJSAMP_422,
                                             &out, &size, 90, 0);
  std::vector<std::uint8_t> bytes;
  if (result == 0) bytes.assign(out, out + size);
  // Freed before the throw below, so a failed encoding leaks nothing.
  tjFree(out);
  tjDestroy(encoder);
  if (result != 0) throw std::runtime_error("the test JPEG could not be made");
  return bytes;
}

std::vector<std::uint8_t> TestPictures::withoutHuffmanTables(
    const std::vector<std::uint8_t>& jpeg) {
  std::vector<std::uint8_t> kept;
  std::size_t at = 0;
  // Markers up to the start of scan carry their length; the tables are the 0xC4 ones.
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const std::uint8_t marker = jpeg[at + 1];
    if (marker == 0xD8) {
      kept.insert(kept.end(), jpeg.begin() + at, jpeg.begin() + at + 2);
      at += 2;
      continue;
    }
    if (marker == 0xDA) break;
    // Big-endian, counting its own two bytes but not the marker: 0x01 0xA2 is 418, so the next
    // marker is 420 bytes on.
    const std::size_t length = (static_cast<std::size_t>(jpeg[at + 2]) << 8) | jpeg[at + 3];
    if (marker != 0xC4) {
      kept.insert(kept.end(), jpeg.begin() + at, jpeg.begin() + at + 2 + length);
    }
    at += 2 + length;
  }
  // From the start of scan on, bytes are copied unparsed, since compressed data has no segment
  // lengths to step by.
  kept.insert(kept.end(), jpeg.begin() + at, jpeg.end());
  return kept;
}

}  // namespace TestSupport
