/*
 * Lays out a target for dragged files and reports to its owner through two callbacks. One filter,
 * localFiles, serves both ends of a drag: on entry it decides whether the drag is taken at all,
 * and on the drop it runs again to give the paths handed over. Changes of the hover state after
 * construction go through setOver, which keeps the words, the border and the dragging callback in
 * step.
 */
#include "QovVovividir/Prepare/AddSource/Choose/DropZone.h"

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QUrl>

#include <string>
#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;
constexpr double corner = 10;
constexpr double dash = 6;
constexpr double dashGap = 4;
constexpr double restingLine = 1;
constexpr double overLine = 2;
constexpr int symbolSide = 34;

QString restingWords(bool tall) {
  return tall ? QStringLiteral("Drag files here, or") : QStringLiteral("Drag more files here, or");
}

const QString& overWords() {
  static const QString words = QStringLiteral("Drop them here");
  return words;
}

}  // namespace

DropZone::DropZone(bool tall, QWidget* button, Reactions reactions, QWidget* parent)
    : QWidget(parent),
      tall_(tall),
      reactions_(std::move(reactions)),
      words_(new WrappedText(restingWords(tall), Theme::body(), Theme::secondaryText())) {
  setObjectName(QStringLiteral("addsource.drop"));
  setAcceptDrops(true);
  setMinimumHeight(tall ? tallHeight : shortHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  QBoxLayout* stack = tall ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                           : static_cast<QBoxLayout*>(new QHBoxLayout(this));
  stack->setSpacing(spacing);
  // The stretches at both ends keep the contents centred together, down the tall zone and across
  // the short one.
  stack->addStretch(1);
  if (tall) {
    stack->addWidget(
        new SymbolView("arrow.down.doc", Theme::secondaryText(), QSize(symbolSide, symbolSide)), 0,
        Qt::AlignHCenter);
  }
  stack->addWidget(words_, 0, tall ? Qt::AlignHCenter : Qt::AlignVCenter);
  stack->addWidget(button, 0, tall ? Qt::AlignHCenter : Qt::AlignVCenter);
  stack->addStretch(1);
}

std::vector<std::filesystem::path> DropZone::localFiles(const QMimeData& data) {
  std::vector<std::filesystem::path> files;
  if (!data.hasUrls()) return files;
  const QList<QUrl> urls = data.urls();
  files.reserve(static_cast<std::size_t>(urls.size()));
  for (const QUrl& url : urls) {
    if (!url.isValid() || url.scheme() != QLatin1String("file")) continue;
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost")) continue;
    // Decoded from the escapes to bytes, not to text: a name that is no UTF-8 stays the name of
    // the file it was.
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // An escape such as "%00" decodes to a zero byte, which would end the name early in the
    // system's file calls; relative paths are refused too.
    if (bytes.isEmpty() || !bytes.startsWith('/') || bytes.contains('\0')) continue;
    files.emplace_back(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return files;
}

void DropZone::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double width = over_ ? overLine : restingLine;
  QColor colour = over_ ? Theme::text() : Theme::secondaryText();
  if (!over_) colour.setAlphaF(0.5F);
  // Qt measures dashes in line widths; the line lies inside the zone's edge.
  QPen outline(colour, width);
  // Dividing by the width keeps the dashes the same length in both states: at width 2 the pattern
  // is 3 and 2, at width 1 it is 6 and 4, and both draw 6 on and 4 off.
  outline.setDashPattern({dash / width, dashGap / width});
  // A stroke is centred on its path, so half its width is taken off each side and off the radius:
  // at width 2 the path's radius is 9 and the outer edge still curves at 10.
  const double inset = width / 2;
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), corner - inset,
                       corner - inset);
  painter.strokePath(shape, outline);
}

void DropZone::dragEnterEvent(QDragEnterEvent* event) {
  // A drag without a usable file is refused here, so the zone never shows itself as over for it.
  if (!isEnabled() || event->mimeData() == nullptr || localFiles(*event->mimeData()).empty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  setOver(true);
}

void DropZone::dragLeaveEvent(QDragLeaveEvent* event) {
  QWidget::dragLeaveEvent(event);
  setOver(false);
}

void DropZone::dropEvent(QDropEvent* event) {
  // Qt sends no leave event after a drop, so the hover state is ended here, before any early
  // return; the owner hears dragging(false) before it gets the files.
  setOver(false);
  std::vector<std::filesystem::path> files;
  if (isEnabled() && event->mimeData() != nullptr) files = localFiles(*event->mimeData());
  if (files.empty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  if (reactions_.dropped) reactions_.dropped(std::move(files));
}

void DropZone::setOver(bool over) {
  // Without this check a repeated state would call the owner again with nothing changed.
  if (over == over_) return;
  over_ = over;
  words_->setText(over ? overWords() : restingWords(tall_));
  update();
  if (reactions_.dragging) reactions_.dragging(over);
}

}  // namespace QovVovividir
