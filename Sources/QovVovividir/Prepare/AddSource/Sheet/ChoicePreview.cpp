/*
 * Picks the first preview that applies, in the order file thumbnail, live picture of the trial,
 * mark of the kind, and builds a widget for it.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/ChoicePreview.h"

#include <QVBoxLayout>

#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"
#include "QovVovividir/Prepare/AddSource/Choose/FileThumbnail.h"
#include "QovVovividir/Prepare/AddSource/Choose/LiveLook.h"

namespace QovVovividir {

namespace {

constexpr double markSize = 64;
constexpr int markFrameHeight = 120;

}  // namespace

// The widget comes back without a parent, so the caller must give it one, and has to expect null
// when there is no file, no trial and no kind.
QWidget* choicePreview(Studio::Rig& rig, const Studio::SourceChoice& choice,
                       std::optional<AddKind> kind,
                       const std::optional<StreamBase::SourceID>& trial) {
  const std::optional<Platform::Url> file = choice.file();
  if (const std::optional<std::filesystem::path> path = file ? file->filePath() : std::nullopt) {
    const QString symbol = kind ? AddKinds::placeholderSymbol(*kind) : QStringLiteral("doc");
    return new FileThumbnail(*path, symbol, previewWidth);
  }
  if (trial) return new LiveLook(rig, trial, previewWidth);
  if (!kind) return nullptr;
  auto* frame = new QWidget;
  frame->setFixedHeight(markFrameHeight);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new SourceIcon(AddKinds::mark(*kind), markSize), 0, Qt::AlignCenter);
  return frame;
}

}  // namespace QovVovividir
