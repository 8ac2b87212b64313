#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QColor>
#include <QWidget>

class QPainter;
class QRectF;

namespace QovVovividir::Symbols {

// The picture of a system symbol's name ("tv", "checkmark.circle"): "<resources>/Symbols/
// <name>.svg", which the build fills from Adwaita's symbolic icons and our own drawings.
// Nothing for a name that is empty or holds "/" or "..", so no name reaches outside the folder.
std::optional<std::filesystem::path> file(std::string_view name);

// Draws the symbol in one colour, fitted into the rectangle with its aspect kept; nothing when
// the name is unknown or its picture cannot be read.
void paint(QPainter& painter, const QRectF& box, std::string_view name, const QColor& colour);

}  // namespace QovVovividir::Symbols

namespace QovVovividir {

// A symbol in a box of its own size, for rows and headers; hidden from accessibility.
class SymbolView : public QWidget {
 public:
  SymbolView(std::string name, QColor colour, QSize size, QWidget* parent = nullptr);

  const std::string& name() const { return name_; }
  // Draws another symbol in the same box.
  void setName(std::string name);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string name_;
  QColor colour_;
};

}  // namespace QovVovividir
