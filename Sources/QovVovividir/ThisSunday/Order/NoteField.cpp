#include "QovVovividir/ThisSunday/Order/NoteField.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/Chrome.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/ThisSunday/Order/SundayPart.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

NoteField::NoteField(Studio::Rig& rig, StreamBase::SceneID part, QWidget* parent)
    : QWidget(parent), rig_(rig), part_(std::move(part)), text_(new QPlainTextEdit) {
  text_->setObjectName(QStringLiteral("sunday.detail.note"));
  text_->setPlaceholderText(QString::fromUtf8(placeholder));
  text_->setTabChangesFocus(true);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lines break between words only: breaking inside a word as well costs time that grows with
  // the square of the word's length, so a long pasted run without spaces would hold the
  // screen still for minutes.
  text_->setWordWrapMode(QTextOption::WordWrap);
  text_->installEventFilter(this);
  auto* box = new Chrome(Chrome::Look{}, text_, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(new PanelHeader(QStringLiteral("Note for this part"), std::nullopt, {}, this));
  column->addWidget(box);

  connect(text_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
          this, [this] { fitHeight(); });
  load();
}

// The last words typed are kept when the field goes with its screen.
NoteField::~NoteField() { write(); }

void NoteField::setPart(StreamBase::SceneID part) {
  if (part == part_) return;
  write();
  part_ = std::move(part);
  load();
}

bool NoteField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    const auto* press = static_cast<QKeyEvent*>(event);
    if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) {
      write();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void NoteField::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  write();
}

void NoteField::load() {
  text_->setPlainText(QString::fromStdString(rig_.sunday().note(part_)));
  fitHeight();
}

// Only a part still in the show is written: the words left in the field of a part just removed
// would otherwise bring back the note its removal took away.
void NoteField::write() {
  Studio::SundayActions& sunday = rig_.sunday();
  if (sundayPart(sunday, part_) == nullptr) return;
  sunday.setNote(text_->toPlainText().toStdString(), part_);
}

void NoteField::fitHeight() {
  // The plain text's layout measures the document in lines.
  const double lines = text_->document()->documentLayout()->documentSize().height();
  const int shown = std::clamp(static_cast<int>(std::ceil(lines)), fewestLines, mostLines);
  const QMargins inset = text_->contentsMargins();
  const int height = static_cast<int>(std::ceil(shown * text_->fontMetrics().lineSpacing() +
                                                2 * text_->document()->documentMargin())) +
                     inset.top() + inset.bottom();
  if (text_->height() != height) text_->setFixedHeight(height);
}

}  // namespace QovVovividir
