#pragma once

#include <QAbstractButton>
#include <QString>

#include <filesystem>
#include <optional>

#include "BrevaneLibrary/Deck.h"
#include "QovVovividir/Library/Previews/PreviewSource.h"

namespace QovVovividir {

class SymbolView;

// One deck of the deck chooser ("deck." and the deck's id), on the row card, selected while it
// is the chosen deck: the radio mark, the deck's first slide (plain black while the deck has no
// pictures here), its title, "<count> slides · <date>" and whether it is approved. Only an
// approved deck can be chosen: any other is disabled and drawn at half opacity. A click only
// tells the chooser; the row shows chosen when the chooser says so. Everything the library
// wrote stays on one line. Accessibility reads the title and whether it is chosen. Main queue
// only.
class DeckRow final : public QAbstractButton {
 public:
  // `cover`: the deck's first downloaded picture, if any.
  DeckRow(const BrevaneLibrary::Deck& deck, std::optional<std::filesystem::path> cover,
          const PreviewSource& previews, QWidget* parent = nullptr);

  void setChosen(bool chosen);

  // The count, " slides · " (" slide · " for one) and the service date as written, or
  // "no date".
  static QString countLine(const BrevaneLibrary::Deck& deck);

  static constexpr int thumbnailWidth = 112;
  static constexpr int thumbnailHeight = 63;
  static constexpr double thumbnailRadius = 6;
  static constexpr double disabledOpacity = 0.5;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& point) const override;
  // Clicking never checks the row by itself.
  void nextCheckState() override {}

 private:
  SymbolView* radio_;
};

}  // namespace QovVovividir
