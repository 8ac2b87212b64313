#include "Support/Documents/HostileDecks.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

namespace {

struct Entry {
  std::string name;
  std::string bytes;
};

std::vector<Entry> entriesOf(const std::filesystem::path& archive) {
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  EXPECT_NE(zip, nullptr) << archive << ": " << error;
  std::vector<Entry> entries;
  if (zip == nullptr) return entries;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat);
    Entry entry{stat.name, std::string(stat.size, '\0')};
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    EXPECT_EQ(zip_fread(file, entry.bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
    zip_fclose(file);
    entries.push_back(std::move(entry));
  }
  zip_discard(zip);
  return entries;
}

void insertBefore(std::string& text, const std::string& marker, const std::string& addition) {
  const std::size_t at = text.rfind(marker);
  ASSERT_NE(at, std::string::npos) << marker;
  text.insert(at, addition);
}

// The bytes of an archive entry that is made as it is read: a head, blank space, a tail.
struct InflatingBytes {
  std::string head;
  std::uint64_t blank = 0;
  std::string tail;
  std::uint64_t offset = 0;

  std::uint64_t size() const { return head.size() + blank + tail.size(); }

  zip_int64_t read(char* into, std::uint64_t length) {
    const std::uint64_t count = std::min(length, size() - offset);
    for (std::uint64_t done = 0; done < count;) {
      const std::uint64_t at = offset + done;
      std::uint64_t piece = 0;
      if (at < head.size()) {
        piece = std::min<std::uint64_t>(count - done, head.size() - at);
        std::memcpy(into + done, head.data() + at, piece);
      } else if (at < head.size() + blank) {
        piece = std::min<std::uint64_t>(count - done, head.size() + blank - at);
        std::memset(into + done, ' ', piece);
      } else {
        const std::uint64_t inTail = at - head.size() - blank;
        piece = count - done;
        std::memcpy(into + done, tail.data() + inTail, piece);
      }
      done += piece;
    }
    offset += count;
    return static_cast<zip_int64_t>(count);
  }
};

zip_int64_t inflatingSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto& bytes = *static_cast<InflatingBytes*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      bytes.offset = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return bytes.read(static_cast<char*>(data), length);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->size = bytes.size();
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      std::memset(data, 0, 2 * sizeof(int));
      return 2 * sizeof(int);
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                            -1);
    default:
      return -1;
  }
}

// Writes the entries, the one named `inflating` (if any) made as it is read from `bytes`.
void writeArchive(const std::filesystem::path& target, const std::vector<Entry>& entries,
                  const std::string& inflating = {}, InflatingBytes* bytes = nullptr) {
  int error = 0;
  zip_t* zip = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr) << error;
  for (const Entry& entry : entries) {
    zip_source_t* source = entry.name == inflating && bytes != nullptr
                               ? zip_source_function(zip, inflatingSource, bytes)
                               : zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << zip_strerror(zip);
    // The package's type comes first and unpacked, as the format asks.
    const bool stored = entry.name == "mimetype";
    ASSERT_EQ(zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                       stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0),
              0);
  }
  ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip);
}

const Entry& entryNamed(const std::vector<Entry>& entries, const std::string& name) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const Entry& entry) { return entry.name == name; });
  EXPECT_NE(found, entries.end()) << name;
  static const Entry none;
  return found == entries.end() ? none : *found;
}

void appendChunk(std::string& png, const char* type, const std::string& data) {
  const auto bigEndian = [&png](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(value >> shift));
  };
  bigEndian(static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + data;
  png += typed;
  bigEndian(static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A black one-bit greyscale PNG of that size, its rows deflated one at a time.
std::string blackPng(std::uint32_t width, std::uint32_t height) {
  z_stream stream{};
  deflateInit(&stream, 9);
  const std::string row(1 + (width + 7) / 8, '\0');
  std::string compressed;
  std::vector<char> out(1 << 16);
  const auto pump = [&](int flush) {
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      compressed.append(out.data(), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  };
  for (std::uint32_t line = 0; line < height; ++line) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    stream.avail_in = static_cast<uInt>(row.size());
    pump(Z_NO_FLUSH);
  }
  pump(Z_FINISH);
  deflateEnd(&stream);

  std::string header;
  for (const std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>(value >> shift));
  }
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", compressed);
  appendChunk(png, "IEND", "");
  return png;
}

std::string base64(const std::string& bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    std::uint32_t group = static_cast<unsigned char>(bytes[at]) << 16;
    if (at + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
    if (at + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[at + 2]);
    text.push_back(digits[(group >> 18) & 63]);
    text.push_back(digits[(group >> 12) & 63]);
    text.push_back(at + 1 < bytes.size() ? digits[(group >> 6) & 63] : '=');
    text.push_back(at + 2 < bytes.size() ? digits[group & 63] : '=');
  }
  return text;
}

}  // namespace

void writeManySlidesDeck(const std::filesystem::path& base, const std::filesystem::path& target,
                         int extraSlides) {
  std::vector<Entry> entries = entriesOf(base);
  const std::string slide = entryNamed(entries, "ppt/slides/slide1.xml").bytes;
  const std::string links = entryNamed(entries, "ppt/slides/_rels/slide1.xml.rels").bytes;
  std::string ids;
  std::string relationships;
  std::string types;
  for (int copy = 0; copy < extraSlides; ++copy) {
    const std::string name = "copy" + std::to_string(copy);
    ids += "<p:sldId id=\"" + std::to_string(1000 + copy) + "\" r:id=\"rIdCopy" +
           std::to_string(copy) + "\"/>";
    relationships += "<Relationship Id=\"rIdCopy" + std::to_string(copy) +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/slide\" Target=\"slides/" + name + ".xml\"/>";
    types += "<Override PartName=\"/ppt/slides/" + name +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.presentationml."
             "slide+xml\"/>";
  }
  for (Entry& entry : entries) {
    if (entry.name == "ppt/presentation.xml") insertBefore(entry.bytes, "</p:sldIdLst>", ids);
    if (entry.name == "ppt/_rels/presentation.xml.rels") {
      insertBefore(entry.bytes, "</Relationships>", relationships);
    }
    if (entry.name == "[Content_Types].xml") insertBefore(entry.bytes, "</Types>", types);
  }
  for (int copy = 0; copy < extraSlides; ++copy) {
    const std::string name = "copy" + std::to_string(copy);
    entries.push_back({"ppt/slides/" + name + ".xml", slide});
    entries.push_back({"ppt/slides/_rels/" + name + ".xml.rels", links});
  }
  writeArchive(target, entries);
}

void writeInflatingDeck(const std::filesystem::path& base, const std::filesystem::path& target,
                        std::uint64_t inflatedBytes) {
  const std::vector<Entry> entries = entriesOf(base);
  const std::string slide = entryNamed(entries, "ppt/slides/slide1.xml").bytes;
  // Blank space between the declaration and the root element is well-formed XML.
  const std::size_t afterDeclaration = slide.find("?>") + 2;
  InflatingBytes bytes{slide.substr(0, afterDeclaration), inflatedBytes,
                       slide.substr(afterDeclaration)};
  writeArchive(target, entries, "ppt/slides/slide1.xml", &bytes);
}

void writeHugePictureDeck(const std::filesystem::path& target, std::uint32_t width,
                          std::uint32_t height) {
  std::ofstream out(target, std::ios::binary);
  out << R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.presentation">
 <office:body><office:presentation><draw:page draw:name="Picture">
  <draw:frame svg:x="1cm" svg:y="1cm" svg:width="20cm" svg:height="15cm"><draw:image>
   <office:binary-data>)"
      << base64(blackPng(width, height)) << R"(</office:binary-data>
  </draw:image></draw:frame>
 </draw:page></office:presentation></office:body>
</office:document>
)";
}

}  // namespace TestSupport
