/*
 * Builds one selectable card out of child widgets: a mark, a name and a line about the server,
 * stacked over a painted background. The kind is fixed at construction and decides the texts, the
 * object name and the mark. After that the chosen state alone changes, and it feeds both the
 * painted card and the value told to assistive technology. Painting and hit testing use the same
 * rectangle, so the two must change together.
 */
#include "QovVovividir/Pieces/Destinations/PlatformTile.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Pieces/Destinations/PlatformMark.h"

namespace QovVovividir {

namespace {

using Kind = Studio::SavedDestination::Kind;

constexpr int leastHeight = 112;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }

// Reads the chosen state from the tile at each query, so it keeps no copy that could go stale. The
// cast holds because the constructor takes nothing but a PlatformTile.
class TileAccessible final : public AccessiblePress {
 public:
  explicit TileAccessible(PlatformTile* tile)
      : AccessiblePress(tile, [tile] { tile->click(); }, [tile] { return tile->isChosen(); }) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) {
      return static_cast<PlatformTile*>(widget())->isChosen() ? QStringLiteral("Chosen")
                                                               : QString();
    }
    return AccessiblePress::text(kind);
  }
};

QAccessibleInterface* describe(PlatformTile& tile) { return new TileAccessible(&tile); }

QLabel* centred(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAlignment(Qt::AlignHCenter);
  // The pointer passes through to the tile, which thus gets the events over its text itself.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

PlatformTile::PlatformTile(Kind kind, QWidget* parent) : HoverButton(parent), kind_(kind) {
  provideAccessible<PlatformTile, describe>();
  setObjectName("destination.kind." + qt(Studio::rawValue(kind)));
  setAccessibleName(qt(Studio::defaultName(kind)));
  // The row shares its width equally among the tiles (each is given the same stretch).
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
  setMinimumHeight(leastHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 12, 8, 12);
  column->setSpacing(8);
  // With the stretch at the end, this keeps the content in the middle when the tile is taller than
  // it needs.
  column->addStretch();
  column->addWidget(new PlatformMark(kind, 36), 0, Qt::AlignHCenter);
  column->addWidget(centred(sheetText(Theme::controlTitle(), Theme::text()),
                            qt(Studio::defaultName(kind))));
  column->addWidget(centred(sheetText(smallText(), Theme::secondaryText()),
                            kind == Kind::custom ? QStringLiteral("RTMP or RTMPS")
                                                 : QStringLiteral("Server filled in")));
  column->addStretch();
}

void PlatformTile::setChosen(bool chosen) {
  if (chosen == chosen_) return;
  chosen_ = chosen;
  update();
}

void PlatformTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintLayerRowChrome(painter, QRectF(rect()), chosen_);
}

bool PlatformTile::hitButton(const QPoint& position) const {
  // Tests the middle of the pixel, not its corner: position (0, 0) is checked as (0.5, 0.5).
  return layerRowChromeContains(QRectF(rect()), QPointF(position) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
