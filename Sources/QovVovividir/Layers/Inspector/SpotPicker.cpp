/*
 * Paints a grid of nine small screens in one pass, while nine child buttons that paint nothing lie
 * over the same frames and take clicks, hover and focus. A click runs from the cell through
 * `press` to the caller's `place`, and the highlight moves only when the caller answers with
 * `setActive`. A cell keeps just its spot and hover flag and asks the picker whether it is active,
 * so the drawing and the accessible state read the same value.
 */
#include "QovVovividir/Layers/Inspector/SpotPicker.h"

#include <cmath>
#include <utility>

#include <QAbstractButton>
#include <QPainter>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {
namespace {

constexpr double cellWidth = 52;
// Follows from the width: 52 × 9 / 16 = 29.25. The fraction is why cells are painted in floating
// coordinates and their buttons are rounded outwards.
constexpr double cellHeight = 29.25;  // 16:9
constexpr double gap = 4;
constexpr double markPadding = 3;

// The cell's tooltip and accessible name.
const char* spotName(SceneCore::Spot spot) {
  switch (spot) {
    case SceneCore::Spot::topLeft:
      return "Top left";
    case SceneCore::Spot::top:
      return "Top middle";
    case SceneCore::Spot::topRight:
      return "Top right";
    case SceneCore::Spot::left:
      return "Middle left";
    case SceneCore::Spot::centre:
      return "Middle";
    case SceneCore::Spot::right:
      return "Middle right";
    case SceneCore::Spot::bottomLeft:
      return "Bottom left";
    case SceneCore::Spot::bottom:
      return "Bottom middle";
    case SceneCore::Spot::bottomRight:
      return "Bottom right";
    // These spots have no cell in the grid. They are listed instead of caught by a `default`, so a
    // compiler that checks enum switches can point out a spot added later.
    case SceneCore::Spot::centreHorizontally:
    case SceneCore::Spot::centreVertically:
    case SceneCore::Spot::fullScreen:
    case SceneCore::Spot::aThirdWide:
      break;
  }
  return "";
}

}  // namespace

// One cell: it takes the pointer, the focus and the Space key, and tells the picker, which
// draws it.
class SpotCell final : public QAbstractButton {
 public:
  SpotCell(SpotPicker& picker, SceneCore::Spot spot, const std::string& identifier)
      : QAbstractButton(&picker), picker_(picker), spot_(spot) {
    const std::string_view raw = SceneCore::rawValue(spot);
    // The raw value is a view that need not end in a null, so its length is passed along with its
    // data.
    setObjectName(QString::fromStdString(identifier) + '.' +
                  QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
    const QString name = QString::fromUtf8(spotName(spot));
    setToolTip(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { picker_.press(spot_); });
  }

  SceneCore::Spot spot() const { return spot_; }
  bool hovering() const { return hovering_; }
  bool isActive() const { return picker_.active() == spot_; }

 protected:
  // The picker paints every cell in floating coordinates underneath.
  void paintEvent(QPaintEvent*) override {}

  void enterEvent(QEnterEvent* event) override {
    setHovering(true);
    QAbstractButton::enterEvent(event);
  }

  void leaveEvent(QEvent* event) override {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
  }

 private:
  void setHovering(bool hovering) {
    // The picker draws the hover look, so it is the picker that must repaint; an unchanged flag
    // asks for no repaint.
    if (hovering_ == hovering) return;
    hovering_ = hovering;
    picker_.update();
  }

  SpotPicker& picker_;
  SceneCore::Spot spot_;
  bool hovering_ = false;
};

namespace {

// A cell is a button that carries the selected state while its spot is the active one.
QAccessibleInterface* accessibleFor(SpotCell& cell) {
  // The press goes through `click()`, so it takes the same path as the pointer and the Space key.
  // The selected state is asked for at query time and needs no update when the active spot moves.
  return new AccessiblePress(
      &cell, [&cell] { cell.click(); }, [&cell] { return cell.isActive(); });
}

// Where the mark sits along one side: at the start, in the middle or at the end.
double along(int place, double length, double markLength) {
  if (place == 0) return markPadding;
  if (place == 1) return (length - markLength) / 2;
  return length - markPadding - markLength;
}

}  // namespace

SpotPicker::SpotPicker(std::optional<SceneCore::Spot> active, const std::string& identifier,
                       std::function<void(SceneCore::Spot)> place, QWidget* parent)
    : QWidget(parent), active_(active), place_(std::move(place)) {
  provideAccessible<SpotCell, accessibleFor>();
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFixedSize(sizeHint());
  // The index is the cell's place in `nineSpots`, in `cells_` and in the grid alike, so the order
  // of the nine spots must run row by row from the top left.
  for (std::size_t index = 0; index < SceneCore::nineSpots.size(); ++index) {
    auto* cell = new SpotCell(*this, SceneCore::nineSpots[index], identifier);
    // The smallest whole-pixel box around the cell's frame, so the whole cell takes clicks.
    const QRectF frame = cellFrame(index);
    // The middle row runs from 33.25 to 62.5, so its buttons reach from 33 to 63. Columns start at
    // 0, 56 and 112 and are 52 wide, whole numbers that need no rounding.
    const int top = static_cast<int>(std::floor(frame.top()));
    const int bottom = static_cast<int>(std::ceil(frame.bottom()));
    cell->setGeometry(static_cast<int>(frame.left()), top, static_cast<int>(frame.width()),
                      bottom - top);
    cells_[index] = cell;
  }
}

void SpotPicker::setActive(std::optional<SceneCore::Spot> active) {
  if (active_ == active) return;
  active_ = active;
  update();
}

QSize SpotPicker::sizeHint() const {
  // The last cell ends at 164 by 95.75, which rounds up to 164 by 96 so that its lower border is
  // not cut off.
  const QRectF last = cellFrame(SceneCore::nineSpots.size() - 1);
  return {static_cast<int>(std::ceil(last.right())), static_cast<int>(std::ceil(last.bottom()))};
}

QRectF SpotPicker::cellFrame(std::size_t index) {
  // The division is done on integers before the cast, which drops the remainder: index 5 gives row
  // 1 and column 2, a frame at 112, 33.25.
  const auto row = static_cast<double>(index / 3);
  const auto column = static_cast<double>(index % 3);
  return {column * (cellWidth + gap), row * (cellHeight + gap), cellWidth, cellHeight};
}

void SpotPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (std::size_t index = 0; index < cells_.size(); ++index) {
    const SpotCell& cell = *cells_[index];
    const bool active = cell.isActive();
    const bool lit = active || cell.hovering();
    const QRectF screen = cellFrame(index);
    painter.fillRect(screen, lit ? Theme::hover() : Theme::control());
    const double border = active ? 1.5 : 1;
    painter.setPen(QPen(active ? Theme::selection() : Theme::hairline(), border));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the rectangle is drawn in by half the border (0.75 for the
    // active cell) to keep the stroke inside the cell.
    painter.drawRect(screen.adjusted(border / 2, border / 2, -border / 2, -border / 2));

    const double markWidth = cellWidth / 3;
    const double markHeight = cellHeight / 3;
    const int column = static_cast<int>(index % 3);
    const int row = static_cast<int>(index / 3);
    const QRectF mark(screen.left() + along(column, cellWidth, markWidth),
                      screen.top() + along(row, cellHeight, markHeight), markWidth, markHeight);
    painter.fillRect(mark, active            ? Theme::text()
                           : cell.hovering() ? Theme::secondaryText()
                                             : Theme::tertiaryText());
  }
}

// Leaves `active_` alone: until the caller calls `setActive`, the old spot stays lit. Without a
// `place` function the press does nothing.
void SpotPicker::press(SceneCore::Spot spot) {
  if (place_) place_(spot);
}

}  // namespace QovVovividir
