/*
 * Builds a card with a heading above an add button and lets it fill the panel.
 */
#include "QovVovividir/Prepare/DestinationsPanel.h"

#include <QVBoxLayout>

#include "QovVovividir/Components/QovButton.h"
#include "QovVovividir/Components/Theme.h"
#include "QovVovividir/Live/WrappedText.h"
#include "QovVovividir/Prepare/PrepareCard.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;

}  // namespace

DestinationsPanel::DestinationsPanel(Studio::Rig& rig, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      add_(new QovButton("Add a destination", {QovButtonStyle::Kind::secondary, 44, true})) {
  setObjectName("destinations");
  add_->setObjectName("destinations.add");
  add_->setSymbol("plus", false);

  auto* card = new PrepareCard(spacing, this);
  QVBoxLayout* column = card->column();
  column->addWidget(new WrappedText("Where the stream goes", Theme::panelTitle(), Theme::text()));
  // The button was made without a parent; joining the card's column gives it one, which then
  // deletes it.
  column->addWidget(add_);

  auto* outer = new QVBoxLayout(this);
  // Without margins the card's edge is the panel's edge, so it lines up with whatever surrounds
  // the panel.
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);
}

}  // namespace QovVovividir
