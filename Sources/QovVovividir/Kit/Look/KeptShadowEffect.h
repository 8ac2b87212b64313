#pragma once

#include <QGraphicsDropShadowEffect>
#include <QString>

#include <functional>

namespace QovVovividir {

// A drop shadow whose blurred picture, with the widget drawn over it, is made once for each
// look and pixel ratio and then copied: blurring is the dearest part of painting a widget with
// a shadow, and views made again on every change would otherwise blur the same text each time.
// `look` names everything the widget's drawing depends on (text, font, colour, size …), so
// that two widgets with the same look share one picture. Main queue only.
class KeptShadowEffect final : public QGraphicsDropShadowEffect {
 public:
  KeptShadowEffect(std::function<QString()> look, QObject* parent = nullptr);

 protected:
  void draw(QPainter* painter) override;

 private:
  QPixmap shadowed() const;

  std::function<QString()> look_;
};

}  // namespace QovVovividir
