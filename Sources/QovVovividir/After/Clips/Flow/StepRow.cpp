/*
 * Measures and paints the row of steps, keeping nothing beyond the three values fixed at
 * construction. itemWidth gives the width of one step, and both sizeHint and paintEvent add it up,
 * so the room asked for and the room painted agree. markOf turns a step and the current one into a
 * mark, from which paintEvent picks dot, symbol and colours while it moves x from left to right.
 * The width left over after the steps and gaps goes to the lines between them. A change to fonts
 * or spacing must reach the measuring and the painting alike.
 */
#include "QovVovividir/After/Clips/Flow/StepRow.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int dot = 24;
constexpr int itemHeight = 30;
constexpr int gap = 12;  // between items and lines
constexpr int dotToWords = 10;
// The least length of a line between steps: sizeHint asks for it, and paintEvent does not go below
// it.
constexpr int shortestLine = 24;

QFont titleFont() { return Theme::font(13, Theme::Weight::semibold); }
QFont hereFont() { return Theme::font(11, Theme::Weight::regular); }

QString hereLine(bool warn) {
  return warn ? QStringLiteral("Needs you") : QStringLiteral("You are here");
}

}  // namespace

StepRow::StepRow(int current, bool needsYou, bool full, QWidget* parent)
    : QWidget(parent), current_(current), needsYou_(needsYou), full_(full) {
  // The height is fixed at the hint's; only the width is left for a layout to vary.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// With current 2, step 1 is done, step 2 is here or warn, and steps 3 and 4 are ahead. With
// current 5 every step is done, and needsYou has no effect because no step equals it.
StepRow::Mark StepRow::markOf(int step, int current, bool needsYou) {
  if (step < current) return Mark::done;
  if (step == current) return needsYou ? Mark::warn : Mark::here;
  return Mark::ahead;
}

QString StepRow::title(int step) {
  static const std::array<const char*, steps> titles{"Choose the video", "Mark the sermon", "Send",
                                                     "Sending"};
  // Clamping keeps the index within the array: step 0 takes the first title and step 5 the last,
  // so at() does not throw.
  return QString::fromUtf8(titles.at(static_cast<std::size_t>(std::clamp(step, 1, steps) - 1)));
}

QString StepRow::titleLine(int step) {
  return QStringLiteral("Step %1 \u00b7 %2").arg(step).arg(title(step));
}

QColor StepRow::connectorColour(int step, int current) {
  return step < current ? Theme::green() : Theme::hairline();
}

// The current step has a second line under its title, so the wider of the two counts. paintEvent
// uses this same width for both text boxes and for moving on to the next step.
int StepRow::wordsWidth(int step) const {
  int widest = QFontMetrics(titleFont()).horizontalAdvance(titleLine(step));
  if (step == current_) {
    widest = std::max(widest, QFontMetrics(hereFont()).horizontalAdvance(hereLine(needsYou_)));
  }
  return widest;
}

int StepRow::itemWidth(int step) const {
  return dot + (showsWords(step) ? dotToWords + wordsWidth(step) : 0);
}

QSize StepRow::sizeHint() const {
  // Three lines at their shortest, each with a gap on both sides: 3 * (24 + 24) = 144, before the
  // steps themselves.
  int width = (steps - 1) * (shortestLine + 2 * gap);
  for (int step = 1; step <= steps; ++step) width += itemWidth(step);
  // Room for both lines of words is counted even when no step is current, so the height does not
  // depend on the step.
  const int words = QFontMetrics(titleFont()).height() + QFontMetrics(hereFont()).height();
  return {width, std::max(itemHeight, words)};
}

void StepRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  int items = 0;
  for (int step = 1; step <= steps; ++step) items += itemWidth(step);
  // The spare width is split evenly among the three lines. With steps of 256 in all and a width of
  // 460, each gets (460 - 256 - 72) / 3 = 44; at the hinted width of 400 each gets exactly 24. Any
  // narrower and the result is held at 24, so the row runs past the right edge and is cut there.
  const int lines = std::max(shortestLine, (width() - items - (steps - 1) * 2 * gap) / (steps - 1));
  const double middle = height() / 2.0;
  int x = 0;
  for (int step = 1; step <= steps; ++step) {
    const Mark mark = markOf(step, current_, needsYou_);
    const QRectF circle(x, middle - dot / 2.0, dot, dot);
    if (mark == Mark::done || mark == Mark::warn) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(mark == Mark::done ? Theme::green() : Theme::amber());
      painter.drawEllipse(circle);
      // Leaves an 11 by 11 square for the symbol in the middle of the 24 wide dot.
      const QRectF symbol = circle.adjusted(6.5, 6.5, -6.5, -6.5);
      if (mark == Mark::done) {
        Symbols::paint(painter, symbol, "checkmark", QColor(6, 33, 15));
      } else {
        Symbols::paint(painter, symbol, "exclamationmark.triangle", Theme::onAmber());
      }
    } else {
      const bool here = mark == Mark::here;
      const double pen = here ? 2 : 1;
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(here ? Theme::text() : Theme::tertiaryText(), pen));
      // A pen is centred on the outline it draws, so the circle shrinks by half the pen's width to
      // keep the ring within the dot's 24.
      painter.drawEllipse(circle.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
      painter.setFont(Theme::font(12, Theme::Weight::bold));
      painter.setPen(here ? Theme::text() : Theme::secondaryText());
      painter.drawText(circle, Qt::AlignCenter, QString::number(step));
    }
    x += dot;
    if (showsWords(step)) {
      x += dotToWords;
      const QFontMetrics titleMetrics(titleFont());
      const bool here = step == current_;
      // The title alone, or the title with the line below it, is centred on the same middle as the
      // dot.
      const int wordsHeight =
          titleMetrics.height() + (here ? QFontMetrics(hereFont()).height() : 0);
      const int top = static_cast<int>(middle - wordsHeight / 2.0);
      painter.setFont(titleFont());
      painter.setPen(mark == Mark::ahead ? Theme::secondaryText() : Theme::text());
      painter.drawText(QRect(x, top, wordsWidth(step), titleMetrics.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, titleLine(step));
      if (here) {
        painter.setFont(hereFont());
        painter.setPen(mark == Mark::warn ? Theme::amber() : Theme::secondaryText());
        painter.drawText(QRect(x, top + titleMetrics.height(), wordsWidth(step),
                               QFontMetrics(hereFont()).height()),
                         Qt::AlignLeft | Qt::AlignVCenter, hereLine(mark == Mark::warn));
      }
      x += wordsWidth(step);
    }
    if (step < steps) {
      x += gap;
      painter.fillRect(QRectF(x, middle - 0.5, lines, 1), connectorColour(step, current_));
      x += lines + gap;
    }
  }
}

}  // namespace QovVovividir
