/*
 * Builds a search box from a line edit and a clear button inside the shared Chrome frame. The text
 * drives the button: each change shows or hides it, and a click clears the text, which hides the
 * button through that same signal.
 */
#include "QovVovividir/Kit/Fields/SearchField.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPainter>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

// A string_view need not end in a null character, so its length is passed along.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }

// The clear button: only its symbol, no platform chrome, and it never takes the focus from the
// field it clears.
class ClearButton : public QAbstractButton {
 public:
  explicit ClearButton(std::string_view id) {
    setObjectName(qt(id) + ".clear");
    setToolTip("Clear");
    setAccessibleName("Clear search");
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setFixedSize(16, 16);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Symbols::paint(painter, QRectF(rect()), "xmark.circle.fill", Theme::secondaryText());
  }
};

QLineEdit* searchText(std::string_view prompt, std::string_view id) {
  auto* field = new QLineEdit;
  field->setPlaceholderText(qt(prompt));
  field->setObjectName(qt(id));
  return field;
}

}  // namespace

// Delegates so that the one new button can go both to the Chrome base, which is built first, and
// to `clear_`.
SearchField::SearchField(std::string_view prompt, std::string_view id, QWidget* parent)
    : SearchField(prompt, id, new ClearButton(id), parent) {}

SearchField::SearchField(std::string_view prompt, std::string_view id, QAbstractButton* clear,
                         QWidget* parent)
    : Chrome(Chrome::Look{.compact = false, .capsule = true, .icon = "magnifyingglass"}, searchText(prompt, id),
             clear, parent),
      clear_(clear) {
  // The field starts empty and textChanged has not fired yet, so the button must be hidden by
  // hand.
  clear_->setVisible(false);
  // textChanged also fires when code sets the text, which textEdited would not, so the button
  // stays right when the owner writes to the field.
  QObject::connect(field(), &QLineEdit::textChanged, clear_,
                   [this](const QString& text) { clear_->setVisible(!text.isEmpty()); });
  QObject::connect(clear_, &QAbstractButton::clicked, field(), &QLineEdit::clear);
}

}  // namespace QovVovividir
