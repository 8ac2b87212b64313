#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

class QHBoxLayout;

namespace QovVovividir {

class Chip;
class FramePicture;

// A recording's still of a fixed size with a chip over its bottom-leading corner, 8 pt in from
// each side: the clip pages' picture of the sermon on its way. The chip is made again only when
// its title changes, so a page that reads the sender at every change does not flicker it.
// Main queue only.
class ChippedStill final : public QWidget {
 public:
  ChippedStill(QSize size, double radius, std::optional<std::filesystem::path> file, double seconds,
               QWidget* parent = nullptr);

  FramePicture& picture() const { return *picture_; }
  // None before the first `setChip`.
  const Chip* chip() const { return chip_; }

  void setFrame(std::optional<std::filesystem::path> file, double seconds);
  // The chip named `id` (its object name), of `title` and `icon` in `text` on `fill`.
  void setChip(const QString& id, const QString& title, std::string icon, const QColor& text,
               const QColor& fill);

 private:
  FramePicture* picture_;
  QHBoxLayout* chipRow_;
  Chip* chip_ = nullptr;
  QString chipTitle_;
};

}  // namespace QovVovividir
