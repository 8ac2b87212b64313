/*
 * Makes one labelled line edit for each field of a box and passes numbers out and text in. load
 * turns a box into whole numbers through shown, and Return gives the raw text to the callback,
 * which has to parse and judge it. fields_ is filled in the order of allFields but read by the
 * enum's own value, so those two orders must be the same.
 */
#include "QovVovividir/Layers/Inspector/BoxNumbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"

namespace QovVovividir {

namespace {

const char* label(SceneCore::Field field) {
  switch (field) {
    case SceneCore::Field::x:
      return "X";
    case SceneCore::Field::y:
      return "Y";
    case SceneCore::Field::width:
      return "W";
    case SceneCore::Field::height:
      return "H";
  }
  // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
  // about a new field without a label.
  return "";
}

}  // namespace

BoxNumbers::BoxNumbers(Commit commit, QWidget* parent)
    : QWidget(parent), commit_(std::move(commit)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnMinimumWidth(0, 10);
  grid->setColumnMinimumWidth(1, 10);
  for (std::size_t index = 0; index < SceneCore::allFields.size(); ++index) {
    const SceneCore::Field field = SceneCore::allFields[index];
    auto* cell = new QWidget(this);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* name = sheetText(Theme::label(), Theme::tertiaryText(), cell);
    name->setText(QString::fromLatin1(label(field)));
    column->addWidget(name);
    auto* edit = new QLineEdit;
    // A string view need not end in a null character, so its length goes along with it.
    const std::string_view raw = SceneCore::rawValue(field);
    edit->setObjectName(QStringLiteral("layers.selected.") +
                        QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size())));
    column->addWidget(QovFieldStyle{.compact = true}.frame(edit, cell));
    QObject::connect(edit, &QLineEdit::returnPressed, this,
                     [this, field, edit] { commit_(field, edit->text()); });
    fields_[index] = edit;
    // Fills row by row: index 1 goes to row 0, column 1, and index 2 to row 1, column 0.
    grid->addWidget(cell, static_cast<int>(index / 2), static_cast<int>(index % 2));
  }
  for (std::size_t index = 1; index < fields_.size(); ++index) {
    QWidget::setTabOrder(fields_[index - 1], fields_[index]);
  }
}

void BoxNumbers::load(const StreamBase::PixelRect& box) {
  for (std::size_t index = 0; index < fields_.size(); ++index) {
    // setText would otherwise send textChanged, as if the content had been changed by hand.
    const QSignalBlocker quiet(fields_[index]);
    fields_[index]->setText(QString::number(shown(box, SceneCore::allFields[index])));
  }
}

// The model keeps its boxes on whole pixels; a value beyond every canvas reads as its limit
// rather than as a conversion the language leaves undefined.
std::int64_t BoxNumbers::shown(const StreamBase::PixelRect& box, SceneCore::Field field) {
  const std::array<double, 4> values{box.x, box.y, box.width, box.height};
  // The enum's value is the index, so the values above must stand in the enum's order: x, y,
  // width, height.
  const double value = values[static_cast<std::size_t>(field)];
  // NaN has to go first: clamp would let it through, and casting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  // Just under the largest 64-bit integer, about 9.22e18, so the cast below always fits. -3.7
  // reads as -3, and 1e300 or infinity as 9000000000000000000.
  constexpr double limit = 9.0e18;
  return static_cast<std::int64_t>(std::trunc(std::clamp(value, -limit, limit)));
}

QLineEdit* BoxNumbers::field(SceneCore::Field field) const {
  return fields_[static_cast<std::size_t>(field)];
}

}  // namespace QovVovividir
