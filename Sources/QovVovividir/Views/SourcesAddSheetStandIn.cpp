/*
 * Makes a plain sheet with a title, a line of words and a Cancel button. Of its arguments, the
 * layer target chooses the title and the close callback answers Cancel. The sheet neither hides
 * nor deletes itself: leaving it is up to that callback.
 */
#include "QovVovividir/Views/SourcesAddSheetStandIn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Components/QovButton.h"
#include "QovVovividir/Components/Theme.h"
#include "QovVovividir/Live/WrappedText.h"

namespace QovVovividir {

std::unique_ptr<QWidget> sourcesAddSheetStandIn(Studio::Rig&,
                                                const std::optional<StreamBase::SceneID>&,
                                                const std::optional<BrevaneContent>&,
                                                const std::optional<AddLayerSheet::Target>& layer,
                                                const std::optional<AddLayerSheet::Preset>&,
                                                AddLayerSheet::Close close) {
  // The labels and the button are made as children of the sheet, so the returned pointer hands
  // them over with it, and an early exit would free them too.
  auto sheet = std::make_unique<QWidget>();
  sheet->setObjectName(QStringLiteral("addsource"));
  auto* column = new QVBoxLayout(sheet.get());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* title = new WrappedText(layer ? QStringLiteral("Add layer") : QStringLiteral("Add source"),
                                Theme::panelTitle(), Theme::text(), sheet.get());
  title->setObjectName(QStringLiteral("addsource.title"));
  column->addWidget(title);
  column->addWidget(new WrappedText(
      QStringLiteral("Adding sources and layers here comes with a later version of Tessary."),
      Theme::body(), Theme::secondaryText(), sheet.get()));
  auto* cancel = new QovButton("Cancel", {QovButtonStyle::Kind::secondary, 36, false}, sheet.get());
  cancel->setObjectName(QStringLiteral("addsource.cancel"));
  // The button is the context of its own connection, so the callback is kept as long as the button
  // and freed with it.
  QObject::connect(cancel, &QAbstractButton::clicked, cancel,
                   [close = std::move(close)] { close(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  column->addLayout(buttons);
  return sheet;
}

}  // namespace QovVovividir
