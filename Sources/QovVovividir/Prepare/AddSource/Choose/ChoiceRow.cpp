/*
 * Lays out one choice as a picture, two lines of text and an optional check mark, and makes the
 * whole row act as a single button. The children let the mouse through, so a release reaches the
 * row itself, which runs the callback when the point lies on the painted card. The picked state is
 * set once, at construction, and drives both the check mark and the card's look, so showing
 * another state takes a new row.
 */
#include "QovVovividir/Prepare/AddSource/Choose/ChoiceRow.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <optional>
#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"
#include "QovVovividir/Prepare/AddSource/Choose/FileThumbnail.h"

namespace QovVovividir {

namespace {

constexpr int inset = 8;
constexpr int spacing = 12;
constexpr int iconFrame = 28;
constexpr double iconSide = iconFrame * 0.8;
constexpr double thumbnailWidth = 96;

// Empty in two cases: the choice has no file, or its URL gives no path. Both lead to the icon.
std::optional<std::filesystem::path> fileOf(const Studio::SourceChoice& choice) {
  const auto url = choice.file();
  return url ? url->filePath() : std::nullopt;
}

QWidget* kindIcon(AddKind kind) {
  auto* frame = new QWidget;
  frame->setFixedWidth(iconFrame);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* icon = new SourceIcon(AddKinds::mark(kind), iconSide);
  icon->setSymbolColour(Theme::secondaryText());
  layout->addWidget(icon, 0, Qt::AlignCenter);
  return frame;
}

// `thumbnail` is only a wish: without a usable file the row still gets its kind's icon, so the
// result is never null.
QWidget* pictureOf(const Studio::SourceChoice& choice, AddKind kind, bool thumbnail) {
  if (thumbnail) {
    if (auto file = fileOf(choice))
      return new FileThumbnail(std::move(*file), AddKinds::placeholderSymbol(kind), thumbnailWidth);
  }
  return kindIcon(kind);
}

}  // namespace

ChoiceRow::ChoiceRow(Studio::SourceChoice choice, AddKind kind, bool picked, bool thumbnail,
                     std::function<void()> press, QWidget* parent)
    : QWidget(parent), picked_(picked), press_(std::move(press)) {
  setAccessibleName(QString::fromStdString(choice.name));
  setMinimumHeight(leastHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

  auto* words = new QVBoxLayout;
  words->setContentsMargins(0, 0, 0, 0);
  words->setSpacing(2);
  words->addWidget(
      new OneLineText(QString::fromStdString(choice.name), Theme::controlTitle(), Theme::text(), 1));
  words->addWidget(new OneLineText(QString::fromStdString(choice.detail), Theme::body(),
                                   Theme::secondaryText(), 1));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(inset, inset, inset, inset);
  row->setSpacing(spacing);
  row->addWidget(pictureOf(choice, kind, thumbnail), 0, Qt::AlignVCenter);
  row->addLayout(words, 1);
  if (picked) {
    auto* check = new SymbolView("checkmark", Theme::green(), QSize(16, 16));
    check->setObjectName(QStringLiteral("addsource.picked"));
    row->addWidget(check, 0, Qt::AlignVCenter);
  }
  // This must stay after the layouts are filled: the widgets become children of the row only when
  // their layout joins it, and a child missed here would take the clicks that land on it.
  for (QWidget* child : findChildren<QWidget*>())
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChoiceRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintLayerRowChrome(painter, QRectF(rect()), picked_);
}

void ChoiceRow::mouseReleaseEvent(QMouseEvent* event) {
  // The position is tested because a press that began on the row can be released outside it, which
  // must not pick. Other buttons, and a row with no callback, fall through to the base class.
  if (event->button() == Qt::LeftButton && press_ &&
      layerRowChromeContains(QRectF(rect()), event->position())) {
    press_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace QovVovividir
