/*
 * Joins a header and a content widget to an open state that sections of the same key share.
 * Control runs one way: a click flips the state, the state tells its observers, and reflect sets
 * the header and the content.
 */
#include "QovVovividir/Layers/Inspector/CollapsibleSection.h"

#include <QVBoxLayout>

#include "QovVovividir/Layers/Inspector/SectionHeader.h"
#include "QovVovividir/Layers/Inspector/SectionState.h"

namespace QovVovividir {

CollapsibleSection::CollapsibleSection(SetupStore::Defaults& defaults, const QString& title,
                                       const std::string& key, bool standard,
                                       std::unique_ptr<QWidget> content, QWidget* parent)
    : QWidget(parent),
      state_(SectionState::of(defaults, key, standard)),
      header_(new SectionHeader(title, this)),
      content_(content.release()) {
  setObjectName(identifier(title));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(header_);
  // The content was released from its unique_ptr above; from here on this section owns it as its
  // parent.
  content_->setParent(this);
  column->addWidget(content_);
  QObject::connect(header_, &QAbstractButton::clicked, this, [this] { state_->flip(); });
  observations_ += state_->observe([this](const bool& open) { reflect(open); });
  // Brings the header and content to the stored state before any change is reported.
  reflect(state_->isOpen());
}

CollapsibleSection::~CollapsibleSection() = default;

bool CollapsibleSection::isOpen() const { return state_->isOpen(); }

QString CollapsibleSection::identifier(const QString& title) {
  // "Lower Third" becomes "layers.selected.section.lower.third", so two sections with the same
  // title share an identifier.
  return QStringLiteral("layers.selected.section.") + title.toLower().replace(' ', '.');
}

void CollapsibleSection::reflect(bool open) {
  header_->setOpen(open);
  content_->setVisible(open);
}

}  // namespace QovVovividir
