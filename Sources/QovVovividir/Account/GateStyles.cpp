/*
 * Draws and assembles the visual parts of the gate's cards: the button, text labels, hairline,
 * card frame and pictures. The widget classes paint themselves from the Theme's colours, while the
 * free functions return new widgets without a parent, which belong to the caller until a layout or
 * parent takes them. Pictures are looked up in the resources folder when they are made and read
 * from disk when they are painted.
 */
#include "QovVovividir/Account/GateStyles.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Resources.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

GateButton::GateButton(std::string_view title, Kind kind, std::string_view identifier, bool fills,
                       int height, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), fills_(fills), height_(height) {
  setText(qt(title));
  setObjectName(qt(identifier));
  setAccessibleName(qt(title));
  setFont(Theme::controlTitle());
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(height_);
  setSizePolicy(fills_ ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The 24 is the 12 on each side that `paintEvent` keeps free of text: a title 100 wide asks for
// 124. Change both together, or titles are cut short at their preferred size.
QSize GateButton::sizeHint() const {
  return {QFontMetrics(font()).horizontalAdvance(text()) + 24, height_};
}

// A filling button may shrink to its side margins alone, its title then being elided; a fixed one
// never goes below its whole title.
QSize GateButton::minimumSizeHint() const {
  return fills_ ? QSize(24, height_) : sizeHint();
}

void GateButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(isEnabled() ? 1.0 : 0.4);
  if (isDown() && isEnabled()) {
    // The scaling is done about the middle, or the pressed button would slide towards its top left
    // corner. `QRectF` gives the true centre: for 100 x 44 that is (50, 22), where `QRect` would
    // round to (49, 21).
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(0.96, 0.96);
    painter.translate(-centre);
  }
  const bool primary = kind_ == Kind::primary;
  // A 1-wide pen straddles its path, so the half-unit inset keeps the whole border inside the
  // widget and on whole pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, 6, 6);
  painter.fillPath(shape, primary ? Theme::text() : Theme::control());
  if (!primary) painter.strokePath(shape, QPen(QColor::fromRgbF(1, 1, 1, 0.16F), 1));
  if (hasFocus()) {
    // The focus ring lies inside the border, as anything painted beyond the widget's rectangle
    // would be clipped.
    QPainterPath ring;
    ring.addRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
    painter.strokePath(ring, QPen(primary ? Theme::secondaryText() : Theme::selection(), 1.5));
  }
  painter.setPen(primary ? Theme::canvas() : Theme::text());
  painter.setFont(font());
  const QRect textBox = rect().adjusted(12, 0, -12, 0);
  const QString shown =
      QFontMetrics(font()).elidedText(text(), Qt::ElideRight, textBox.width());
  painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

void GateButton::keyPressEvent(QKeyEvent* event) {
  // `QAbstractButton` does not take Return and Enter as a click by itself; Space is left to it.
  // Returning here keeps the key from going on to the parent.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

QLabel* plainText(std::string_view text, const QFont& font, const QColor& colour) {
  auto* label = new QLabel(qt(text));
  // Without this the label guesses the format, and text that looks like markup would be rendered
  // instead of shown as written.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

QLabel* note(std::string_view text) {
  QLabel* label = plainText(text, Theme::body(), Theme::secondaryText());
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  return label;
}

QWidget* hairline() {
  auto* line = new QWidget;
  line->setFixedHeight(1);
  // A bare `QWidget` paints no background of its own; this makes it fill with the Window colour
  // set below.
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  // The hairline's white at 8 % over the card's panel.
  const QColor panel = Theme::panel();
  // Only the alpha of the hairline colour is used, the colour itself being taken as white. Each
  // channel moves that share of the way to 255 and is rounded: at 8 %, 30 becomes 30 + 225 * 0.08
  // = 48.
  const QColor white = Theme::hairline();
  const auto over = [&](int under) {
    return static_cast<int>(under + (255 - under) * white.alphaF() + 0.5);
  };
  palette.setColor(QPalette::Window, QColor(over(panel.red()), over(panel.green()), over(panel.blue())));
  line->setPalette(palette);
  return line;
}

GateCard::GateCard(int radius, QWidget* parent) : QWidget(parent), radius_(radius) {}

void GateCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
  painter.fillPath(shape, Theme::panel());
  painter.strokePath(shape, QPen(Theme::hairline(), 1));
}

ResourcePicture::ResourcePicture(std::optional<std::filesystem::path> file, QSize frame,
                                 bool keepAspect, QWidget* parent)
    : QWidget(parent), file_(std::move(file)), keepAspect_(keepAspect) {
  setFixedSize(frame);
  // Clicks pass through the picture to whatever lies beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ResourcePicture::paintEvent(QPaintEvent*) {
  if (!file_) return;
  // Parsed again at every paint, so a file that disappears later also leaves the frame empty.
  QSvgRenderer renderer(QString::fromStdString(file_->string()));
  if (!renderer.isValid()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF target = rect();
  if (keepAspect_ && !renderer.defaultSize().isEmpty()) {
    // The largest size of the drawing's proportions that fits the frame, then centred: a 322 x 64
    // drawing in 161 x 16 becomes 80.5 x 16 with 40.25 free on either side. A drawing without a
    // default size is stretched instead.
    target.setSize(QSizeF(renderer.defaultSize()).scaled(rect().size(), Qt::KeepAspectRatio));
    target.moveCenter(QRectF(rect()).center());
  }
  // The target already has the wanted proportions, so the renderer must fill it exactly and not
  // fit the drawing a second time.
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  renderer.render(&painter, target);
}

// A symbol over a title and a note, centred: the head of the waiting and greeting faces.
QWidget* centredHead(std::string symbol, const QColor& colour, std::string_view title,
                     std::string_view words) {
  auto* head = new QWidget;
  auto* layout = new QVBoxLayout(head);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(new SymbolView(std::move(symbol), colour, QSize(24, 24)), 0, Qt::AlignHCenter);
  QLabel* heading = plainText(title, Theme::panelTitle(), Theme::text());
  heading->setAlignment(Qt::AlignHCenter);
  layout->addWidget(heading);
  layout->addWidget(note(words));
  return head;
}

namespace {

std::optional<std::filesystem::path> resource(std::string_view name) {
  std::filesystem::path file = Resources::folder() / std::string(name);
  // The error code overload turns a failed lookup into "no picture" where the other one would
  // throw.
  std::error_code failure;
  if (!std::filesystem::is_regular_file(file, failure)) return std::nullopt;
  return file;
}

}  // namespace

ResourcePicture* appMark() {
  auto* mark = new ResourcePicture(resource("AppIcon.svg"), QSize(78, 78), false);
  mark->setObjectName("gate.appMark");
  return mark;
}

ResourcePicture* wordmark() {
  auto* mark = new ResourcePicture(resource("Brevane-wordmark-on-dark.svg"), QSize(161, 16), true);
  mark->setObjectName("gate.wordmark");
  return mark;
}

}  // namespace QovVovividir
