/*
 * Makes a small sheet with a heading, a line of words and a Cancel button. The factory moves the
 * shelf and the close callback into the dialog, which keeps the shelf and gives the callback to
 * its base class. Cancel leaves through the base's dismiss and does not call the callback itself.
 */
#include "QovVovividir/Views/CountdownPicker.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Components/QovButton.h"
#include "QovVovividir/Components/SheetText.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

namespace {

constexpr int sheetWidth = 400;
constexpr int buttonHeight = 36;

}  // namespace

QDialog* makeCountdownPicker(Studio::Rig& rig, std::shared_ptr<Studio::CountdownShelf> shelf,
                             std::function<void()> close, QWidget* parent) {
  (void)rig;
  return new CountdownPickerStandIn(std::move(shelf), std::move(close), parent);
}

CountdownPickerStandIn::CountdownPickerStandIn(std::shared_ptr<Studio::CountdownShelf> shelf,
                                               Close close, QWidget* parent)
    : SheetDialog(sheetWidth, std::move(close), parent), shelf_(std::move(shelf)) {
  QLabel* heading = sheetText(Theme::panelTitle(), Theme::text(), this);
  heading->setText(QString::fromUtf8(title));
  QLabel* words = sheetText(Theme::body(), Theme::secondaryText(), this);
  words->setText(QString::fromUtf8(line));
  words->setWordWrap(true);
  auto* cancel = new QovButton("Cancel", {QovButtonStyle::Kind::secondary, buttonHeight, false},
                               this);
  connect(cancel, &QAbstractButton::clicked, this, [this] { dismiss(); });
  auto* buttons = new QHBoxLayout;
  // The stretch comes before the button, so it takes the spare width and pushes Cancel to the far
  // end.
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  // The layout belongs to the base class; rows appear in it in the order they are added here.
  QVBoxLayout* items = column();
  items->addWidget(heading);
  items->addWidget(words);
  items->addLayout(buttons);
}

}  // namespace QovVovividir
