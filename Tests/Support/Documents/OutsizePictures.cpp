#include "Support/Documents/OutsizePictures.h"

#include <array>
#include <stdexcept>

namespace TestSupport {

namespace {

void bigEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
    out += static_cast<char>((value >> shift) & 0xff);
  }
}

void littleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int index = 0; index < bytes; ++index) out += static_cast<char>((value >> index * 8) & 0xff);
}

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xffffffff;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void pngChunk(std::string& out, std::string_view type, const std::string& data) {
  bigEndian(out, static_cast<std::uint32_t>(data.size()), 4);
  const std::string typed = std::string(type) + data;
  out += typed;
  bigEndian(out, crc32(typed), 4);
}

std::string png(std::uint32_t width, std::uint32_t height) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  bigEndian(header, width, 4);
  bigEndian(header, height, 4);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  pngChunk(out, "IHDR", header);
  pngChunk(out, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));  // no rows
  pngChunk(out, "IEND", "");
  return out;
}

std::string jpeg(std::uint32_t width, std::uint32_t height) {
  std::string out("\xff\xd8", 2);
  out += std::string("\xff\xdb\x00\x43\x00", 5) + std::string(64, '\x01');  // quantisation table
  out += std::string("\xff\xc0\x00\x0b\x08", 5);                           // baseline frame
  bigEndian(out, height, 2);
  bigEndian(out, width, 2);
  out += std::string("\x01\x01\x11\x00", 4);
  for (const char table : {'\x00', '\x10'}) {  // one-code Huffman tables, DC and AC
    out += std::string("\xff\xc4\x00\x14", 4) + table + '\x01' + std::string(15, '\0') + '\0';
  }
  out += std::string("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00", 10);
  out += std::string(100, '\0') + "\xff\xd9";
  return out;
}

std::string gif(std::uint32_t width, std::uint32_t height) {
  std::string out = "GIF89a";
  littleEndian(out, width, 2);
  littleEndian(out, height, 2);
  out += std::string("\x80\x00\x00", 3) + std::string(6, '\0');  // a two-colour global table
  out += ',';
  littleEndian(out, 0, 4);
  littleEndian(out, width, 2);
  littleEndian(out, height, 2);
  out += std::string("\x00\x02\x02\x44\x01\x00;", 7);
  return out;
}

std::string bmp(std::uint32_t width, std::uint32_t height) {
  std::string out = "BM";
  littleEndian(out, 54 + 100, 4);
  littleEndian(out, 0, 4);
  littleEndian(out, 54, 4);
  littleEndian(out, 40, 4);
  littleEndian(out, width, 4);
  littleEndian(out, height, 4);
  littleEndian(out, 1, 2);
  littleEndian(out, 24, 2);
  out += std::string(24, '\0');
  return out + std::string(100, '\0');
}

std::string tiff(std::uint32_t width, std::uint32_t height) {
  struct Entry {
    std::uint32_t tag, type, value;
  };
  const std::array<Entry, 9> entries{{{256, 4, width},
                                      {257, 4, height},
                                      {258, 3, 8},
                                      {259, 3, 1},
                                      {262, 3, 1},
                                      {273, 4, 8 + 2 + 12 * 9 + 4},
                                      {277, 3, 1},
                                      {278, 4, height},
                                      {279, 4, 100}}};
  std::string out("II*\0", 4);
  littleEndian(out, 8, 4);
  littleEndian(out, entries.size(), 2);
  for (const Entry& entry : entries) {
    littleEndian(out, entry.tag, 2);
    littleEndian(out, entry.type, 2);
    littleEndian(out, 1, 4);
    littleEndian(out, entry.value, 4);
  }
  littleEndian(out, 0, 4);
  return out + std::string(100, '\0');
}

std::string tga(std::uint32_t width, std::uint32_t height) {
  std::string out("\x00\x00\x02", 3);
  out += std::string(9, '\0');
  littleEndian(out, width, 2);
  littleEndian(out, height, 2);
  out += std::string("\x18\x00", 2);
  return out + std::string(100, '\0');
}

std::string pnm(std::uint32_t width, std::uint32_t height) {
  return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" +
         std::string(100, '\0');
}

}  // namespace

std::string outsizePicture(std::string_view format, std::uint32_t width, std::uint32_t height) {
  if (format == "png") return png(width, height);
  if (format == "jpeg") return jpeg(width, height);
  if (format == "gif") return gif(width, height);
  if (format == "bmp") return bmp(width, height);
  if (format == "tiff") return tiff(width, height);
  if (format == "tga") return tga(width, height);
  if (format == "pnm") return pnm(width, height);
  throw std::invalid_argument("no outsize picture in that format");
}

std::vector<std::string> outsizePictureFormats() {
  return {"png", "jpeg", "gif", "bmp", "tiff", "tga", "pnm"};
}

}  // namespace TestSupport
