/*
 * Lays out a section's name and, when there is one, its state word in a row. Both have stretch 0,
 * so the final stretch takes the spare width.
 */
#include "QovVovividir/Kit/Text/SectionTitle.h"

#include <QHBoxLayout>
#include <QLabel>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/TitleText.h"

namespace QovVovividir {

SectionTitle::SectionTitle(const QString& text, std::optional<QString> state, bool warn,
                           QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(titleText(text, 0.6, this), 0, Qt::AlignVCenter);
  if (state) {
    auto* word = new OneLineText(*state, Theme::label(),
                                 warn ? Theme::amber() : Theme::tertiaryText(), 0.8, this);
    // The id is the same constant for each section title, so look a state word up from its own
    // title, not from the window.
    word->setObjectName(QString::fromLatin1(stateId));
    row->addWidget(word, 0, Qt::AlignVCenter);
  }
  // The state follows the name directly; what room is left stays after both.
  row->addStretch(1);
}

}  // namespace QovVovividir
