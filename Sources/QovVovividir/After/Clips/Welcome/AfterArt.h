#pragma once

#include <QImage>
#include <QString>

#include <filesystem>
#include <optional>

class QPainter;
class QRectF;

// The example pictures of what the clip service makes from a sermon, shipped as JPEG files in
// the resources' "AfterArt" folder: "sermon", "clip-1" to "clip-3", "post-quote" and
// "post-verse". Nothing is cached but the folder: a picture is read each time it is drawn.
// Main queue only.
namespace QovVovividir::AfterArt {

// The resources' "AfterArt" folder, found once.
const std::optional<std::filesystem::path>& folder();

// The picture "<name>.jpg" of `in`; a null image when it is missing, unreadable, not a
// picture, or would take more than `largestBytes` to hold.
QImage picture(const QString& name, const std::optional<std::filesystem::path>& in = folder());

inline constexpr qint64 largestBytes = 64LL * 1024 * 1024;

// The tile of a picture: the control colour, the picture over it scaled to fill the box
// (cut, never letterboxed), all within a rounded box of the radius.
void paint(QPainter& painter, const QRectF& box, double radius, const QString& name,
           const std::optional<std::filesystem::path>& in = folder());

}  // namespace QovVovividir::AfterArt
