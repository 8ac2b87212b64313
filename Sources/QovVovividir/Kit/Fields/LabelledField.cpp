/*
 * Stacks a heading, the caller's widget and a problem line in one column. The problem label exists
 * from the start and is only shown or hidden, and adding `content` to the layout makes it a child
 * of this field.
 */
#include "QovVovividir/Kit/Fields/LabelledField.h"

#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"

namespace QovVovividir {

LabelledField::LabelledField(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent), problem_(sheetText(smallText(), Theme::amber())) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  QLabel* heading = sheetText(smallText(), Theme::secondaryText());
  heading->setText(title);
  column->addWidget(heading);
  column->addWidget(content);
  problem_->setWordWrap(true);
  // A hidden label takes no room in the layout, so the field closes up without a problem.
  problem_->hide();
  column->addWidget(problem_);
}

void LabelledField::setProblem(const std::optional<std::string>& problem) {
  problem_->setText(problem ? QString::fromStdString(*problem) : QString());
  problem_->setVisible(problem.has_value());
}

QString LabelledField::problem() const { return problem_->isVisible() ? problem_->text() : QString(); }

}  // namespace QovVovividir
