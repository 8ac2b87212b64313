#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QCache>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace QovVovividir::SceneArt {

// The stem of the picture file of a scene type ("Worship" → "worship", "Kids" →
// "kids-moment"), in any letter case; "custom" for a type not in the table. Only the table names
// files, so no scene type reaches a path of its own.
std::string_view name(std::string_view type);

// The "SceneIllustrations" folder of the application's resources, looked for once; none when
// it does not exist.
const std::optional<std::filesystem::path>& folder();

// The illustrations of one folder (none: no illustrations), each read from disk once and then
// served from memory while the cache keeps it; a missing or unreadable file is looked for again
// at every call. Main thread only.
class Shelf {
 public:
  explicit Shelf(std::optional<std::filesystem::path> folder);

  // The illustration of the scene type, or a null image when there is none or it cannot be read.
  QImage image(std::string_view type);

 private:
  std::optional<std::filesystem::path> folder_;
  QCache<QString, QImage> cache_;
};

// The illustration of the scene type from the application's folder; main thread only.
QImage image(std::string_view type);

}  // namespace QovVovividir::SceneArt

namespace QovVovividir {

// The illustration filling the square (cut at the edges rather than leaving bars), or the
// control colour when `art` is null; clipped to corners of a fifth of the side.
void paintSceneArt(QPainter& painter, const QRectF& square, const QImage& art);

// The square illustration of a scene type, `side` points wide; hidden from accessibility (the
// card or row beside it carries the scene's name).
class SceneArtView : public QWidget {
 public:
  SceneArtView(std::string type, double side, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string type_;
  double side_;
};

}  // namespace QovVovividir
