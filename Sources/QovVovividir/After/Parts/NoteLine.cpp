#include "QovVovividir/After/Parts/NoteLine.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPalette>

#include <utility>

#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

// The line is read as one element, its text, with nothing inside it to reach.
class NoteAccessible final : public QAccessibleWidget {
 public:
  explicit NoteAccessible(QWidget* line) : QAccessibleWidget(line, QAccessible::StaticText) {}

  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* describe(NoteLine& line) { return new NoteAccessible(&line); }

}  // namespace

NoteLine::NoteLine(std::string icon, const QString& text, const QColor& colour, QWidget* parent)
    : QWidget(parent),
      // A font that sets nothing: the text takes the font of the line's surroundings.
      text_(new WrappedText(text, QFont(), colour)) {
  provideAccessible<NoteLine, describe>();
  setAccessibleName(text);
  auto* symbol = AfterIcon::tinted(std::move(icon), 16, colour);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(symbol, 0, Qt::AlignTop);
  row->addWidget(text_, 1, Qt::AlignTop);
}

void NoteLine::setText(const QString& text) {
  if (text == text_->text()) return;
  text_->setText(text);
  setAccessibleName(text);
}

}  // namespace QovVovividir
