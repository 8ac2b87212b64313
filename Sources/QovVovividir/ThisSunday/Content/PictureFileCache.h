#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <optional>

namespace QovVovividir {

// The pictures read last, each under its file's path, size and time of last change, so a
// file written again is read again. Holds at most `capacity` pictures and forgets the one used
// longest ago first. Not thread-safe: one queue uses it.
class PictureFileCache {
 public:
  struct Key {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    bool operator==(const Key&) const = default;
  };

  explicit PictureFileCache(std::size_t capacity) : capacity_(capacity) {}

  // The picture kept for that key (null for a file that gave none), now the one used last.
  std::optional<QImage> find(const Key& key);
  // Keeps the picture in place of any kept for an earlier state of the same file.
  void keep(Key key, QImage picture);

 private:
  struct Kept {
    Key key;
    QImage picture;
  };

  std::size_t capacity_;
  // The one used last first.
  std::list<Kept> kept_;
};

}  // namespace QovVovividir
