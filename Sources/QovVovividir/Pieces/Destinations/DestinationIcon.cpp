/*
 * Draws a platform mark with a small status light over its corner. The light's state is kept as an
 * optional: setLight() colours and shows the dot when there is one and hides it otherwise, while
 * the mark changes on its own through setKind().
 */
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/StatusDot.h"
#include "QovVovividir/Pieces/Destinations/PlatformMark.h"

namespace QovVovividir {

namespace {

using Light = Studio::DestinationStatus::Light;

constexpr int iconSide = 28;
constexpr double markSide = 18;

// The status dot ringed in the canvas colour inside its edge, which parts the light from the
// mark it overlaps.
class RingedDot : public StatusDot {
 public:
  RingedDot(QColor colour, QWidget* parent) : StatusDot(colour, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The dot is painted first so that the ring lies on top of it.
    StatusDot::paintEvent(event);
    constexpr double ring = 1.5;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::canvas(), ring));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the ellipse is drawn in by half the ring, 0.75, and the
    // full 1.5 stays inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
  }
};

}  // namespace

QColor destinationLightColour(Light light) {
  switch (light) {
    case Light::sending:
      return Theme::green();
    case Light::reconnecting:
      return Theme::amber();
    case Light::failed:
      return Theme::red();
    // Ready leaves the switch and takes the quiet colour below.
    case Light::ready:
      break;
  }
  return Theme::tertiaryText();
}

DestinationIcon::DestinationIcon(Studio::SavedDestination::Kind kind,
                                 std::optional<Light> light, QWidget* parent)
    : QWidget(parent),
      mark_(new PlatformMark(kind, markSide, this)),
      dot_(new RingedDot(Theme::tertiaryText(), this)) {
  setFixedSize(iconSide, iconSide);
  // Clicks pass through to the widget beneath, such as the row that holds the icon.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  mark_->move((iconSide - mark_->width()) / 2, (iconSide - mark_->height()) / 2);
  // The dot was created after the mark, so as a later sibling it is painted over it.
  dot_->move(iconSide - dot_->width(), iconSide - dot_->height());
  dot_->hide();
  setLight(light);
}

void DestinationIcon::setKind(Studio::SavedDestination::Kind kind) { mark_->setKind(kind); }

void DestinationIcon::setLight(std::optional<Light> light) {
  light_ = light;
  if (light) dot_->setColour(destinationLightColour(*light));
  dot_->setVisible(light.has_value());
}

}  // namespace QovVovividir
