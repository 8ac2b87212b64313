/*
 * Builds one full-width button out of a chevron and a title, and keeps the drawn chevron, the open
 * flag and the accessible value in step. A click changes nothing here: the owner hears the
 * button's signal and answers with `setOpen`, which turns the chevron and announces the new value.
 */
#include "QovVovividir/Layers/Inspector/SectionHeader.h"

#include <QHBoxLayout>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"

namespace QovVovividir {

namespace {

const char* chevron(bool open) { return open ? "chevron.down" : "chevron.right"; }

class HeaderAccessible final : public AccessiblePress {
 public:
  explicit HeaderAccessible(SectionHeader* header)
      : AccessiblePress(header, [header] { header->click(); }) {}

  // The value is worked out from `isOpen()` at each query, so it needs no copy of the state; other
  // kinds of text, the name among them, are left to the base.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) {
      return static_cast<SectionHeader*>(widget())->isOpen() ? QStringLiteral("Open")
                                                             : QStringLiteral("Closed");
    }
    return AccessiblePress::text(kind);
  }
};

QAccessibleInterface* describe(SectionHeader& header) { return new HeaderAccessible(&header); }

}  // namespace

// The chevron starts as the open one because `open_` starts true. The two starting values must
// agree: `setOpen` returns early for an equal state and would leave a wrong chevron standing.
SectionHeader::SectionHeader(const QString& title, QWidget* parent)
    : QAbstractButton(parent),
      chevron_(new SymbolView(chevron(true), Theme::secondaryText(), QSize(10, 9), this)) {
  provideAccessible<SectionHeader, describe>();
  setAccessibleName(title);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(chevron_, 0, Qt::AlignVCenter);
  auto* text = new SectionTitle(title, std::nullopt, false, this);
  // The whole row is the button: the parts inside it take no clicks of their own.
  text->setAttribute(Qt::WA_TransparentForMouseEvents);
  chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(text, 1);
}

void SectionHeader::setOpen(bool open) {
  if (open == open_) return;
  open_ = open;
  chevron_->setName(chevron(open));
  QAccessibleValueChangeEvent changed(this, open ? QStringLiteral("Open") : QStringLiteral("Closed"));
  QAccessible::updateAccessibility(&changed);
}

// A plain button: only its chevron and title are seen.
void SectionHeader::paintEvent(QPaintEvent*) {}

}  // namespace QovVovividir
