/*
 * Builds single-line fields and boxes them in a `Chrome`, either around a field the caller already
 * has or around one made on the spot. Both routes give the box the same look, in which only the
 * compactness varies.
 */
#include "QovVovividir/Kit/Look/QovFieldStyle.h"

namespace QovVovividir {

namespace {

QLineEdit* newField(std::string_view placeholder, std::string_view identifier,
                    QLineEdit::EchoMode echo) {
  // Made without a parent, since the box that receives it is still being constructed at this
  // point.
  auto* field = new QLineEdit;
  field->setPlaceholderText(QString::fromUtf8(placeholder.data(), std::ssize(placeholder)));
  field->setObjectName(QString::fromUtf8(identifier.data(), std::ssize(identifier)));
  field->setEchoMode(echo);
  return field;
}

}  // namespace

Chrome* QovFieldStyle::frame(QLineEdit* field, QWidget* parent) const {
  return new Chrome(Chrome::Look{.compact = compact, .capsule = false, .icon = {}}, field, nullptr, parent);
}

QovField::QovField(std::string_view placeholder, std::string_view identifier,
                   QLineEdit::EchoMode echo, QovFieldStyle style, QWidget* parent)
    : Chrome(Chrome::Look{.compact = style.compact, .capsule = false, .icon = {}}, newField(placeholder, identifier, echo),
             nullptr, parent) {}

}  // namespace QovVovividir
