#pragma once

#include <QList>
#include <QMimeType>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QovVovividir/Pieces/SourceMarks/SourceMark.h"
#include "Studio/Inputs/SavedInput.h"

namespace QovVovividir {

// The kinds of source the add-a-source wizard offers, in the order it offers them.
enum class AddKind {
  backgrounds,
  slides,
  designs,
  packs,
  camera,
  sound,
  appSound,
  image,
  video,
  powerPoint,
  keynote,
  googleSlides,
  pdf,
  webPage,
  ndi,
  screen,
  graphics,
};

// A kind's card: its title and one line on what it adds.
struct AddKindWords {
  QString title;
  QString detail;
};

// Everything the wizard knows of a kind: one fixed table, pure, safe from any thread.
struct AddKinds {
  // The seventeen kinds in declaration order.
  static const std::vector<AddKind>& all();
  // The case name, which is also the kind's identity and its name in the usage events.
  static std::string rawValue(AddKind kind);
  // The kind named exactly (case and all) by the text; none for any other text.
  static std::optional<AddKind> fromRaw(std::string_view raw);

  static AddKindWords words(AddKind kind);
  // The heading of the choose page.
  static QString question(AddKind kind);
  static SourceMark mark(AddKind kind);
  // The file types a file-based kind accepts, for the open dialog and for dropped files: every
  // image type the MIME database knows for pictures, every video type for videos, the PDF type,
  // the types the database gives the extensions "ppt" then "pptx", and "key"; a type the
  // database does not know is left out. Empty for the kinds that take no file.
  static QList<QMimeType> fileTypes(AddKind kind);
  // The saved input the kind becomes; none for the library kinds and graphics.
  static std::optional<Studio::SavedInput::Kind> input(AddKind kind);
  // Whether its sources have a live picture worth trying out before adding.
  static bool hasLivePicture(AddKind kind);
  // What a file of this kind shows while it has no thumbnail: the symbol of the saved input it
  // becomes, "doc" for a kind that becomes none.
  static QString placeholderSymbol(AddKind kind);
  // The four kinds that come from the maker's content library.
  static bool isLibrary(AddKind kind);
};

}  // namespace QovVovividir
