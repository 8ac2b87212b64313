/*
 * Builds a ZIP file through libzip by adding each entry in order, then setting its compression,
 * Unix attributes and encryption by the index it was given. A failed step ends the function at its
 * gtest assertion.
 */
#include "Support/Documents/ZipArchives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace TestSupport {

void writeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << error;
  for (const ZipEntry& entry : entries) {
    zip_int64_t index = -1;
    if (entry.kind == ZipEntry::Kind::folder) {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The source points into the entry's own bytes without copying them (last argument 0), and
      // libzip reads them only in zip_close, so the entries must stay alive and unchanged until
      // then.
      zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
      ASSERT_NE(source, nullptr);
      index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
      // zip_file_add takes over the source only when it succeeds.
      if (index < 0) zip_source_free(source);
    }
    ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
    const auto at = static_cast<zip_uint64_t>(index);
    if (entry.kind == ZipEntry::Kind::file) {
      ASSERT_EQ(zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9), 0);
    }
    if (entry.kind == ZipEntry::Kind::link) {
      // Unix mode bits sit in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF,
      // recorded as 0xA1FF0000.
      const zip_uint32_t mode = S_IFLNK | 0777;
      ASSERT_EQ(zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, mode << 16), 0);
    } else if (entry.mode != 0) {
      ASSERT_EQ(zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                                 zip_uint32_t{entry.mode} << 16),
                0);
    }
    if (entry.encrypted) {
      ASSERT_EQ(zip_file_set_encryption(archive, at, ZIP_EM_AES_256, "sesame"), 0);
    }
  }
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

}  // namespace TestSupport
