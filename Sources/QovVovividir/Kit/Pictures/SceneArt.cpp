/*
 * Finds the picture of a scene type and paints it in a rounded square. The type goes through
 * name() to a file stem, a Shelf takes the PNG of that stem from its cache or its folder, and
 * paintSceneArt() crops it to the square. SceneArtView repeats the lookup at every paint, through
 * the one Shelf that image() keeps, so it holds no picture itself and relies on the cache to keep
 * repaints cheap. A null image travels along the same path and ends as a plain coloured square.
 */
#include "QovVovividir/Kit/Pictures/SceneArt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Controls/HiddenAccessible.h"
#include "QovVovividir/Kit/Look/Resources.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir::SceneArt {

namespace {

// Scene types as the scene model stores them, lower-cased, and the stems of their pictures.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> files{{
    {"pre-service", "pre-service"},
    {"welcome", "welcome"},
    {"worship", "worship"},
    {"prayer", "prayer"},
    {"announcements", "announcements"},
    {"offering", "offering"},
    {"sermon", "sermon"},
    {"response", "response"},
    {"closing", "closing"},
    {"communion", "communion"},
    {"baptism", "baptism"},
    {"testimony", "testimony"},
    {"interview", "interview"},
    {"baby dedication", "baby-dedication"},
    {"dedication", "baby-dedication"},
    {"kids moment", "kids-moment"},
    {"kids", "kids-moment"},
    {"video", "video"},
    {"video or media", "video"},
    {"media", "video"},
    {"technical break", "technical-break"},
    {"custom", "custom"},
}};

// The cache counts kilobytes: room for about a hundred illustrations of 256 × 256.
constexpr qsizetype cacheKilobytes = 32 * 1024;

}  // namespace

std::string_view name(std::string_view type) {
  std::string lowered(type);
  // std::tolower is defined only for unsigned char values and EOF, so a byte above 127 must not
  // reach it as a negative char.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
  for (const auto& [known, stem] : files) {
    // The whole text must match, so a type with a stray space falls through to "custom". The stem
    // views a literal of the table and so outlives `lowered`.
    if (known == lowered) return stem;
  }
  return "custom";
}

const std::optional<std::filesystem::path>& folder() {
  static const std::optional<std::filesystem::path> found =
      []() -> std::optional<std::filesystem::path> {
    const std::filesystem::path path = Resources::folder() / "SceneIllustrations";
    std::error_code error;
    // With an error code a failed check gives false instead of throwing, and the folder then
    // counts as absent.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    return path;
  }();
  return found;
}

Shelf::Shelf(std::optional<std::filesystem::path> folder)
    : folder_(std::move(folder)), cache_(cacheKilobytes) {}

QImage Shelf::image(std::string_view type) {
  if (!folder_) return {};
  // The key is built from the stem, so "Kids" and "Kids Moment" share one cached picture.
  const std::filesystem::path file = *folder_ / (std::string(name(type)) + ".png");
  const QString key = QString::fromStdString(file.string());
  if (const QImage* kept = cache_.object(key)) return *kept;
  QImage loaded(key, "PNG");
  if (loaded.isNull()) return {};
  // The cache owns the heap copy, which shares its pixels with `loaded`. A 256 × 256 picture of 4
  // bytes a pixel costs 256; the floor of 1 keeps tiny ones from counting as free. An insert may
  // delete a too costly object at once, so `loaded` is returned and not the cached one.
  cache_.insert(key, new QImage(loaded), std::max<qsizetype>(1, loaded.sizeInBytes() / 1024));
  return loaded;
}

QImage image(std::string_view type) {
  static Shelf shelf(folder());
  return shelf.image(type);
}

}  // namespace QovVovividir::SceneArt

namespace QovVovividir {

void paintSceneArt(QPainter& painter, const QRectF& square, const QImage& art) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double radius = square.width() / 5;
  QPainterPath corners;
  corners.addRoundedRect(square, radius, radius);
  // Intersecting keeps a clip the caller has already set; replacing it could paint outside that
  // clip.
  painter.setClipPath(corners, Qt::IntersectClip);
  if (art.isNull()) {
    painter.fillRect(square, Theme::control());
  } else {
    // Filled, not fitted: the shorter side of the picture spans the square.
    const QSizeF filled = QSizeF(art.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
    QRectF target(QPointF(), filled);
    target.moveCenter(square.center());
    painter.drawImage(target, art);
  }
  painter.restore();
}

SceneArtView::SceneArtView(std::string type, double side, QWidget* parent)
    : QWidget(parent), type_(std::move(type)), side_(side) {
  // A side of 31.5 makes a widget of 32, so the last partial point is not cut off; the painting
  // still uses 31.5.
  const int whole = static_cast<int>(std::ceil(side));
  setFixedSize(whole, whole);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  provideAccessible<SceneArtView, &HiddenAccessible::make<SceneArtView>>();
}

void SceneArtView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintSceneArt(painter, QRectF(0, 0, side_, side_), SceneArt::image(type_));
}

}  // namespace QovVovividir
