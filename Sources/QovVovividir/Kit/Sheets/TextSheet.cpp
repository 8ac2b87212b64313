#include "QovVovividir/Kit/Sheets/TextSheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// Only spaces and tabs count as blank here: a line break is something typed.
bool blank(const QString& typed) {
  for (const QChar character : typed) {
    if (character != ' ' && character != '\t') return false;
  }
  return true;
}

}  // namespace

TextSheet::TextSheet(Inputs inputs, QWidget* parent) : QDialog(parent), inputs_(std::move(inputs)) {
  setFixedWidth(sheetWidth);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Theme::panel());
  setPalette(colours);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  column->setSizeConstraint(QLayout::SetFixedSize);
  auto* title = new OneLineText(text(inputs_.title), Theme::panelTitle(), Theme::text(), 1, this);
  title->setFixedWidth(sheetWidth - 48);
  column->addWidget(title);

  auto* field = new QovField(inputs_.field, inputs_.id + ".field", QLineEdit::Normal, {}, this);
  field_ = field->field();
  column->addWidget(field);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QovButton("Cancel", {QovButtonStyle::Kind::secondary, 36, false}, this);
  cancel->setObjectName(text(inputs_.id + ".cancel"));
  QObject::connect(cancel, &QAbstractButton::clicked, this, [this] {
    if (inputs_.cancel) inputs_.cancel();
  });
  buttons->addWidget(cancel);
  confirm_ = new QovButton(inputs_.button, {QovButtonStyle::Kind::primary, 36, false}, this);
  confirm_->setObjectName(text(inputs_.id + ".done"));
  QObject::connect(confirm_, &QAbstractButton::clicked, this, [this] { finish(); });
  buttons->addWidget(confirm_);
  column->addLayout(buttons);

  QObject::connect(field_, &QLineEdit::textChanged, this, [this](const QString& typed) {
    confirm_->setEnabled(acceptsBlank_ || !blank(typed));
  });
  // Return hands over whatever is typed, blank too: refusing it is the owner's to say.
  QObject::connect(field_, &QLineEdit::returnPressed, this, [this] { finish(); });
  // A start longer than the field holds (32,767 characters) is cut to it, so the field stays
  // quick to type in; what `done` gets is what the field shows.
  field_->setText(text(inputs_.start));
  confirm_->setEnabled(!blank(field_->text()));
}

void TextSheet::acceptBlank() {
  acceptsBlank_ = true;
  confirm_->setEnabled(true);
}

void TextSheet::finish() {
  if (inputs_.done) inputs_.done(field_->text());
}

void TextSheet::reject() {
  if (inputs_.cancel) inputs_.cancel();
}

void TextSheet::dismiss() { QDialog::done(QDialog::Rejected); }

}  // namespace QovVovividir
