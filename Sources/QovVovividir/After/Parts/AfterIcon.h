#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <string>
#include <string_view>

class QPainter;

namespace QovVovividir {

// A square icon of the After screens: for the name "clips" exactly, the app's own clips glyph
// filling the square; for any other name, the system symbol of that name a little inside it
// (at 0.82 of the side), centred. Drawn in the foreground colour of where it stands (its
// palette's window text) and hidden from assistive technologies, as the words beside it speak
// for it. Main queue only.
class AfterIcon final : public QWidget {
 public:
  AfterIcon(std::string name, int size, QWidget* parent = nullptr);
  // The icon in `colour`, whatever the colour of where it stands.
  static AfterIcon* tinted(std::string name, int size, const QColor& colour);

  // The same icon drawn into the square `box` in `colour`, for views that paint their icon
  // with their words.
  static void paint(QPainter& painter, const QRectF& box, std::string_view name,
                    const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const std::string name_;
};

}  // namespace QovVovividir
