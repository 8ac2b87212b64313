/*
 * Makes a saved design's card from a preview with its title and a row with the View button and a
 * note. One handler, holding the design's Look and the shared state, serves both the card and the
 * button, so either press puts the same picture up to be looked at.
 */
#include "QovVovividir/Library/Cards/DesignCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/IconLabel.h"
#include "QovVovividir/Library/Cards/LibraryCard.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"

namespace QovVovividir {

// The thumbnail's address goes along as it is; the field after it is left empty and the last is
// the sentence about the Holding slide.
Look designLook(const BrevaneLibrary::SavedDesign& design) {
  return {design.id, design.title, design.thumbnailUrl, std::nullopt,
          "To put it on the stream, use the Holding slide's Add from Brevane."};
}

QWidget* designCard(const LibraryPage& page, const BrevaneLibrary::SavedDesign& design) {
  const std::shared_ptr<LibraryState> state = page.state;
  const Look look = designLook(design);
  // Holds its own copies of the state pointer and the look, so it stays usable once the page and
  // design references are gone.
  const auto open = [state, look] { state->setLooking(look); };
  const QString title = QString::fromStdString(design.title);

  auto* top = new QWidget;
  auto* topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(0, 0, 0, 0);
  topColumn->setSpacing(0);
  auto* preview = new PreviewImage(page.previews, top);
  preview->setAspect(16.0 / 9.0);
  preview->setPicture(design.thumbnailUrl, std::string(), std::nullopt);
  topColumn->addWidget(preview);
  auto* name = new OneLineText(title, Theme::font(13, Theme::Weight::bold), Theme::text(), 1, top);
  auto* nameRoom = new QHBoxLayout;
  // No bottom margin here, as the button row brings 10 of its own at the top.
  nameRoom->setContentsMargins(10, 10, 10, 0);
  nameRoom->addWidget(name);
  topColumn->addLayout(nameRoom);

  auto* buttons = new QWidget;
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(10, 10, 10, 10);
  row->setSpacing(8);
  auto* view = new QovButton("View", {QovButtonStyle::Kind::secondary, 36, false}, buttons);
  IconLabel{"View", "eye"}.applyTo(*view);
  view->setObjectName(QString::fromStdString("design.view." + design.id));
  view->setAccessibleName("View " + title);
  // With the button as context as well as sender, the connection ends when the button is
  // destroyed.
  QObject::connect(view, &QAbstractButton::clicked, view, open);
  row->addWidget(view, 0, Qt::AlignVCenter);
  auto* note =
      new OneLineText("Added on the Holding slide", Theme::font(12, Theme::Weight::regular),
                      Theme::secondaryText(), 1, buttons);
  // Stretch 1 gives the note the room the button leaves.
  row->addWidget(note, 1, Qt::AlignVCenter);

  return new LibraryCard("design-" + design.id, "View " + title, open, top, buttons);
}

}  // namespace QovVovividir
