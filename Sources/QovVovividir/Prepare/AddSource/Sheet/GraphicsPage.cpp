/*
 * Lays out one card per offered graphic when the page is built; a click passes that card's kind to
 * `add`. The list is taken as given, so leaving out the graphics a scene already holds is up to
 * the caller, and an empty list puts a sentence in place of the cards.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/GraphicsPage.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Pieces/SourceMarks/KindCard.h"

namespace QovVovividir {

namespace {

QString graphicTitle(SceneCore::GraphicKind kind) {
  switch (kind) {
    case SceneCore::GraphicKind::lowerThird:
      return QStringLiteral("Lower third");
    case SceneCore::GraphicKind::countdown:
      return QStringLiteral("Countdown");
    case SceneCore::GraphicKind::message:
      return QStringLiteral("Message");
    // A kind without a title of its own still gets a card, labelled with its raw name.
    default:
      return QString::fromUtf8(SceneCore::rawValue(kind));
  }
}

}  // namespace

GraphicsPage::GraphicsPage(const std::vector<SceneCore::GraphicKind>& offered,
                           std::function<void(SceneCore::GraphicKind)> add, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  auto* cells = new QGridLayout;
  cells->setSpacing(spacing);
  // Equal stretch on all five columns keeps a card at about a fifth of the width, even when only
  // one or two are offered.
  for (int each = 0; each < columns; ++each) cells->setColumnStretch(each, 1);
  // Gives each card its cell: place 6, the seventh card, goes to row 1, column 1.
  int place = 0;
  for (const SceneCore::GraphicKind kind : offered) {
    const std::string_view raw = SceneCore::rawValue(kind);
    cells->addWidget(new KindCard({.symbol = {},
                                   .mark = SourceMark(SymbolMark{"rectangle.on.rectangle"}),
                                   .title = graphicTitle(kind),
                                   .detail = QStringLiteral("Added hidden, ready to show"),
                                   .identifier = QStringLiteral("addsource.graphic.") +
                                                 QString::fromUtf8(raw.data(), std::ssize(raw)),
                                   .action = [add, kind] { add(kind); }},
                                  this),
                     place / columns, place % columns, Qt::AlignTop);
    ++place;
  }
  column->addLayout(cells);
  if (offered.empty()) {
    auto* none = new WrappedText(QStringLiteral("This scene already has every graphic."),
                                 Theme::body(), Theme::secondaryText(), this);
    none->setObjectName(QStringLiteral("addsource.graphics.none"));
    column->addWidget(none);
  }
  column->addStretch(1);
}

}  // namespace QovVovividir
