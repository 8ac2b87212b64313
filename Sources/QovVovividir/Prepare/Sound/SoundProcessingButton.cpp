/*
 * Paints a two-state button by hand: the state given to setOn picks the fill, the border and the
 * title colour, and each paint breaks the title into lines again for the width the button has now.
 * A click does not change the state here; whoever handles the click calls setOn with the outcome.
 * Assistive technology presses the button through the same click and reads the same state.
 */
#include "QovVovividir/Prepare/Sound/SoundProcessingButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/QovButtonStyle.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double radius = 6;
constexpr int padding = 8;

QovButtonStyle look(bool on) {
  return {on ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary,
          SoundProcessingButton::height, true};
}

QAccessibleInterface* processingAccessible(SoundProcessingButton& button) {
  return new AccessiblePress(
      &button, [&button] { button.click(); }, [&button] { return button.isOn(); });
}

// The title over at most two lines, the second cut at its end when even two are too few.
QStringList twoLines(const QString& title, const QFont& font, double width) {
  QTextLayout layout(title, font);
  layout.beginLayout();
  QStringList lines;
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width decides where the line breaks, so it must be set before the line's length is read.
    line.setLineWidth(width);
    lines.push_back(title.mid(line.textStart(), line.textLength()).trimmed());
    // Text is left over after the second line, so that line is taken again from its start to the
    // title's end and cut to fit. With 30 characters and a second line covering 12 to 21, 22 is
    // less than 30, and characters 12 to 29 go to the elision.
    if (lines.size() == 2 && line.textStart() + line.textLength() < title.size()) {
      lines.back() = QFontMetricsF(font).elidedText(title.mid(line.textStart()), Qt::ElideRight,
                                                    width);
    }
  }
  layout.endLayout();
  return lines;
}

}  // namespace

SoundProcessingButton::SoundProcessingButton(const QString& title, QWidget* parent)
    : HoverButton(parent) {
  provideAccessible<SoundProcessingButton, processingAccessible>();
  setText(title);
  setAccessibleName(title);
  setFont(Theme::body());
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SoundProcessingButton::setOn(bool on) {
  // An unchanged state costs no repaint, so a strip can call this at every refresh.
  if (on == on_) return;
  on_ = on;
  update();
}

QSize SoundProcessingButton::sizeHint() const { return {96, height}; }
QSize SoundProcessingButton::minimumSizeHint() const { return {2 * padding, height}; }

void SoundProcessingButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(isEnabled() ? 1.0 : 0.4);
  const QovButtonStyle style = look(on_);
  const QRectF box(rect());
  paintRoundedBox(painter, box, radius, style.fill(hovering()),
                  style.bordered() ? Theme::hairline() : QColor(Qt::transparent));
  const QRectF face = box.adjusted(padding, 0, -padding, 0);
  painter.setFont(font());
  painter.setPen(style.titleColour());
  painter.drawText(face, Qt::AlignCenter, twoLines(text(), font(), face.width()).join('\n'));
}

}  // namespace QovVovividir
