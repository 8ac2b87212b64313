/*
 * Passes typed text from one masked field to the confirm action and acts on the optional answer: a
 * sentence is shown and the field emptied, no value closes the sheet. The forgot action shares the
 * problem line but leaves the sheet open. `confirm_` is called without a test, so it has to be
 * given; `forgot_` may be empty.
 */
#include "QovVovividir/Live/Sheets/PINSheet.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

constexpr int sheetWidth = 360;
constexpr int fieldWidth = 140;
constexpr int buttonHeight = 36;
constexpr int forgotHeight = 28;

}  // namespace

PINSheet::PINSheet(const Words& words, Confirm confirm, Close cancel, Forgot forgot,
                   QWidget* parent)
    : SheetDialog(sheetWidth, std::move(cancel), parent),
      confirm_(std::move(confirm)),
      forgot_(std::move(forgot)),
      field_(nullptr),
      problem_(new WrappedText({}, Theme::body(), Theme::amber(), this)) {
  setObjectName("pin");
  auto* title = new WrappedText(words.title, Theme::panelTitle(), Theme::text(), this);
  title->setObjectName("pin.title");
  auto* detail = new WrappedText(words.detail, Theme::body(), Theme::secondaryText(), this);
  detail->setObjectName("pin.detail");
  auto* box = new QovField("4 numbers", "pin.field", QLineEdit::Password, {}, this);
  box->setFixedWidth(fieldWidth);
  field_ = box->field();
  problem_->setObjectName("pin.problem");
  problem_->hide();

  auto* cancelButton =
      new QovButton("Cancel", {QovButtonStyle::Kind::secondary, buttonHeight, false}, this);
  cancelButton->setObjectName("pin.cancel");
  auto* confirmButton = new QovButton(words.buttonTitle.toStdString(),
                                      {QovButtonStyle::Kind::primary, buttonHeight, false}, this);
  confirmButton->setObjectName("pin.confirm");
  // Return in the field and the confirm button both end in submit(), so they cannot differ in what
  // they do.
  connect(field_, &QLineEdit::returnPressed, this, [this] { submit(); });
  connect(cancelButton, &QAbstractButton::clicked, this, [this] { dismiss(); });
  connect(confirmButton, &QAbstractButton::clicked, this, [this] { submit(); });

  QVBoxLayout* items = column();
  items->addWidget(title);
  items->addWidget(detail);
  items->addWidget(box, 0, Qt::AlignLeading);
  items->addWidget(problem_);
  // The button is the only caller of forget() and exists only when the action was given, which is
  // why forget() can call `forgot_` without a test.
  if (forgot_) {
    auto* forgotButton = new QovButton(
        "Forgot the PIN?", {QovButtonStyle::Kind::secondary, forgotHeight, false}, this);
    forgotButton->setObjectName("pin.forgot");
    connect(forgotButton, &QAbstractButton::clicked, this, [this] { forget(); });
    items->addWidget(forgotButton, 0, Qt::AlignLeading);
  }
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  buttons->addStretch(1);
  buttons->addWidget(cancelButton, 0, Qt::AlignVCenter);
  buttons->addWidget(confirmButton, 0, Qt::AlignVCenter);
  items->addLayout(buttons);
  field_->setFocus();
}

void PINSheet::submit() {
  // The action may clear the flag that keeps this sheet up before dismiss() is reached. The
  // presenter removes a sheet with deleteLater(), so the members used below still exist.
  const std::optional<std::string> problem = confirm_(field_->text().toStdString());
  setProblem(problem);
  if (problem) {
    // setText, unlike clear, also drops the field's undo history of what was typed.
    field_->setText({});
  } else {
    dismiss();
  }
}

// An answer without a value also hides a sentence left from an earlier try.
void PINSheet::forget() { setProblem(forgot_()); }

void PINSheet::setProblem(const std::optional<std::string>& problem) {
  problem_->setText(QString::fromStdString(problem.value_or("")));
  problem_->setVisible(problem.has_value());
}

// Covers each way of being hidden, including an accepted PIN, which submit() leaves in the field
// when it dismisses the sheet.
void PINSheet::hideEvent(QHideEvent* event) {
  field_->setText({});
  SheetDialog::hideEvent(event);
}

}  // namespace QovVovividir
