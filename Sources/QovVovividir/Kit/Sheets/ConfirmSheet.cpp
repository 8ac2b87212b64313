/*
 * Builds a question with two answers, keep and confirm, in the column of a `SheetDialog`. Keeping,
 * by button or key, goes straight to `dismiss`; confirming runs the owner's function first and
 * then closes only if asked to. An owner whose work takes time can leave the sheet open, disable
 * both buttons with `setWaiting` and change the words meanwhile.
 */
#include "QovVovividir/Kit/Sheets/ConfirmSheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

constexpr int sheetWidth = 400;
constexpr int buttonHeight = 36;

}  // namespace

ConfirmSheet::ConfirmSheet(const Words& words, bool closesOnConfirm, Close close,
                           std::function<void()> confirm, QWidget* parent)
    : SheetDialog(sheetWidth, std::move(close), parent),
      title_(new WrappedText(words.title, Theme::panelTitle(), Theme::text(), this)),
      keep_(new QovButton(words.keepTitle.toStdString(),
                          {QovButtonStyle::Kind::primary, buttonHeight, false}, this)),
      confirm_(new QovButton(words.confirmTitle.toStdString(),
                             {words.confirmKind, buttonHeight, false}, this)) {
  setObjectName(words.id);
  // Each part's name extends the sheet's own: an id of "remove" gives "remove.title",
  // "remove.keep" and "remove.confirm".
  title_->setObjectName(words.id + ".title");
  keep_->setObjectName(words.id + ".keep");
  confirm_->setObjectName(words.id + ".confirm");
  for (QovButton* button : {keep_, confirm_}) button->setFocusPolicy(Qt::StrongFocus);
  connect(keep_, &QAbstractButton::clicked, this, [this] { dismiss(); });
  connect(confirm_, &QAbstractButton::clicked, this,
          [this, closesOnConfirm, confirm = std::move(confirm)] {
            // With `closesOnConfirm` the sheet is still used after `confirm` returns, so `confirm`
            // must not delete it outright.
            if (confirm) confirm();
            if (closesOnConfirm) dismiss();
          });

  QVBoxLayout* items = column();
  items->addWidget(title_);
  // No widget is made without a detail, so the column holds no empty item between title and
  // buttons.
  if (words.detail) {
    auto* detail = new WrappedText(*words.detail, Theme::body(), Theme::secondaryText(), this);
    detail->setObjectName(words.id + ".detail");
    items->addWidget(detail);
  }
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  buttons->addStretch(1);
  buttons->addWidget(keep_);
  buttons->addWidget(confirm_);
  items->addLayout(buttons);
  // Space presses the focused button, so starting on keep means confirming takes a click or a
  // deliberate move of the focus.
  keep_->setFocus();
}

void ConfirmSheet::setWaiting(bool waiting) {
  // Both buttons change together, so neither answer can be clicked while waiting;
  // `setWaiting(false)` makes them usable again.
  keep_->setEnabled(!waiting);
  confirm_->setEnabled(!waiting);
}

void ConfirmSheet::setTitle(const QString& title) { title_->setText(title); }

void ConfirmSheet::setKeepTitle(const QString& title) { keep_->setText(title); }

// Return and Enter would otherwise reach the dialog, which presses a default button; here they
// keep, like Escape. Space still presses the focused button.
void ConfirmSheet::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // Accepting stops the key here, so it does not travel on to a parent widget.
      event->accept();
      dismiss();
      return;
    default:
      SheetDialog::keyPressEvent(event);
  }
}

}  // namespace QovVovividir
