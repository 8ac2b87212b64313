/*
 * Draws a source mark either into any painter, through paintSourceIcon, or as a fixed-size widget
 * whose paintEvent calls that same function. Each drawing asks the mark for its picture again and
 * falls back by the mark's case when there is none. All measures are fractions of the square's
 * width, so a mark keeps its proportions at any size.
 */
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>
#include <vector>

#include "Platform/Base/Precondition.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/ScaledText.h"

namespace QovVovividir {

namespace {

QRectF centred(const QRectF& around, double width, double height) {
  QRectF frame(0, 0, width, height);
  frame.moveCenter(around.center());
  return frame;
}

// Members without a picture are skipped before the grid is measured, so they leave no holes;
// symbols and nested clusters are among them, as picture() gives nothing for either. Two cells and
// a gap fill the square: 0.46 + 0.08 + 0.46 = 1.
void paintCluster(QPainter& painter, const QRectF& square, const ClusterMark& cluster,
                  const SourceMark::AppAt& appAt) {
  std::vector<std::pair<const SourceMark*, MarkPicture>> shown;
  for (const SourceMark& member : cluster.members) {
    if (shown.size() == 4) break;
    if (auto picture = member.picture(appAt)) shown.emplace_back(&member, std::move(*picture));
  }
  if (shown.empty()) return;
  const double s = square.width();
  const double side = 0.46 * s;
  const double gap = 0.08 * s;
  // Rounds up to whole rows: three pictures make (3 + 1) / 2 = 2 rows.
  const auto rows = static_cast<int>((shown.size() + 1) / 2);
  double top = square.center().y() - (rows * side + (rows - 1) * gap) / 2;
  for (std::size_t first = 0; first < shown.size(); first += 2, top += side + gap) {
    const std::size_t count = std::min<std::size_t>(2, shown.size() - first);
    // Each row is centred by its own count, so the third of three pictures sits in the middle of
    // the second row.
    double left = square.center().x() - (count * side + (count - 1) * gap) / 2;
    for (std::size_t i = first; i < first + count; ++i, left += side + gap) {
      shown[i].second.paint(painter, QRectF(left, top, side, side));
    }
  }
}

void paintLetters(QPainter& painter, const QRectF& square, const std::string& letters) {
  const double s = square.width();
  const QRectF frame = centred(square, 0.8 * s, s);
  const ScaledText text = scaledText(QString::fromStdString(letters), QFont::Bold, 0.32 * s);
  // The baseline lies below the centre by half of ascent minus descent: with ascent 8 and descent
  // 2 it is 3 lower, and the text reaches 5 above and 5 below the centre.
  const QPointF baseline(frame.center().x() - text.advance / 2,
                         frame.center().y() + (text.ascent - text.descent) / 2);
  painter.fillPath(text.outline.translated(baseline), Theme::text());
  // Stroked inside the frame's edge: the rectangle inset by half the line.
  QPen outline(Theme::secondaryText(), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  outline.setMiterLimit(10);
  QPainterPath box;
  // The corner radius shrinks by the same half point as the rectangle, which keeps the line's
  // outer edge on a radius of 0.12 of the side.
  box.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 0.12 * s - 0.5, 0.12 * s - 0.5);
  painter.strokePath(box, outline);
}

}  // namespace

void paintSourceIcon(QPainter& painter, const QRectF& square, const SourceMark& mark,
                     const SourceMark::AppAt& appAt, const std::optional<QColor>& symbol) {
  if (square.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& value = mark.value();
  // Clusters are handled first because picture() returns nothing for them and no later branch
  // would draw them.
  if (const auto* cluster = std::get_if<ClusterMark>(&value)) {
    paintCluster(painter, square, *cluster, appAt);
  } else if (const auto picture = mark.picture(appAt)) {
    picture->paint(painter, square);
  } else if (const auto* app = std::get_if<AppMark>(&value)) {
    paintLetters(painter, square, app->letters);
  } else if (const auto* named = std::get_if<SymbolMark>(&value)) {
    const double side = 0.82 * square.width();
    Symbols::paint(painter, centred(square, side, side), named->name,
                   symbol.value_or(Theme::text()));
  }
  painter.restore();
}

SourceIcon::SourceIcon(SourceMark mark, double size, QWidget* parent)
    : SourceIcon(std::move(mark), size, SourceMark::installedApp, parent) {}

SourceIcon::SourceIcon(SourceMark mark, double size, SourceMark::AppAt appAt, QWidget* parent)
    : QWidget(parent), mark_(std::move(mark)), size_(size), appAt_(std::move(appAt)) {
  // Checked before the size is rounded to an int, since converting a NaN or infinite value is
  // undefined. The next check reads the member, as the parameter has been moved from.
  TESSARY_PRECONDITION(std::isfinite(size) && size > 0, "a mark has a positive finite size");
  TESSARY_PRECONDITION(static_cast<bool>(appAt_), "programs are looked up somewhere");
  // Rounded up so that a fractional size is not cut off: 18.5 gives a widget of 19, and paintEvent
  // centres the 18.5 square in it with 0.25 on each side.
  const int side = static_cast<int>(std::ceil(size));
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Affects symbol marks alone; the other cases ignore the colour when drawn.
void SourceIcon::setSymbolColour(const QColor& colour) {
  symbolColour_ = colour;
  update();
}

void SourceIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintSourceIcon(painter, centred(QRectF(rect()), size_, size_), mark_, appAt_, symbolColour_);
}

}  // namespace QovVovividir
