/*
 * Lays out the wizard's bottom row once and then only shows, hides, renames or enables its parts
 * as the wizard moves. The buttons call the actions given at construction and keep no wizard state
 * themselves. Each move has to come through setPlace, which works out everything but the enabled
 * flag from the page and kind.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddFooter.h"

#include <QHBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

// The button is also the context of the connection, so the stored action goes away with the
// button.
QovButton* button(const char* title, QovButtonStyle::Kind kind, const char* identifier,
                  std::function<void()> action, QWidget* parent) {
  auto* made = new QovButton(title, {kind, SourcesAddFooter::buttonHeight, false}, parent);
  made->setObjectName(QString::fromUtf8(identifier));
  QObject::connect(made, &QAbstractButton::clicked, made,
                   [action = std::move(action)] { action(); });
  return made;
}

}  // namespace

// The buttons are made from left to right, which is also the order in which Tab reaches them.
SourcesAddFooter::SourcesAddFooter(Actions actions, QWidget* parent)
    : QWidget(parent),
      back_(button("Back", QovButtonStyle::Kind::secondary, "addsource.back",
                   std::move(actions.back), this)),
      credit_(new WrappedText(QStringLiteral("NDI\u00AE is a registered trademark of Vizrt NDI AB"),
                              Theme::label(), Theme::tertiaryText(), this)),
      cancel_(button("Cancel", QovButtonStyle::Kind::secondary, "addsource.cancel",
                     std::move(actions.cancel), this)),
      forward_(button("Next", QovButtonStyle::Kind::primary, "addsource.next",
                      std::move(actions.next), this)) {
  credit_->setObjectName(QStringLiteral("addsource.ndicredit"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(back_, 0, Qt::AlignVCenter);
  row->addWidget(credit_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  row->addWidget(cancel_, 0, Qt::AlignVCenter);
  row->addWidget(forward_, 0, Qt::AlignVCenter);
}

// On the name page with the NDI kind, Back and the credit show and the forward button reads "Add".
// An empty kind never equals ndi, so the credit stays hidden until a kind is picked.
void SourcesAddFooter::setPlace(SourcesAddPage page, std::optional<AddKind> kind,
                                bool forwardEnabled) {
  back_->setVisible(page != SourcesAddPage::kind);
  credit_->setVisible(kind == AddKind::ndi);
  forward_->setVisible(SourcesAddPages::hasForward(page, kind));
  forward_->setText(SourcesAddPages::forwardTitle(page));
  forward_->setEnabled(forwardEnabled);
}

}  // namespace QovVovividir
