/*
 * Builds the buttons and lines the sections have in common and answers small questions about a
 * source's saved input. The lines build on one another: `smallLine`, `idleLine` and `heldLine` all
 * go through `bodyLine`. `changeFile` is the one piece that acts: its click opens the picker, the
 * picked file goes to the studio, and the outcome goes to the shared result line.
 */
#include "QovVovividir/Layers/Media/MediaPieces.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "Platform/Files/Url.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Layers/Media/MediaSaid.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir::MediaPieces {

// The id becomes the object name and must not be null here in practice, as each control is found
// by it; only the lines take a null id.
QovButton* control(const char* title, const char* symbol, const char* id, QWidget* parent) {
  auto* button = new QovButton(title, {QovButtonStyle::Kind::secondary, 32, true}, parent);
  button->setSymbol(symbol, SymbolPlace::before);
  button->setObjectName(QString::fromLatin1(id));
  return button;
}

QLabel* bodyLine(const QString& text, const QColor& colour, const char* id, QWidget* parent) {
  QLabel* line = noticeText(text, colour, true, parent);
  if (id != nullptr) line->setObjectName(QString::fromLatin1(id));
  return line;
}

// Starts empty; the section fills it. The font is set after `bodyLine` so that it replaces the
// body font.
QLabel* smallLine(const QColor& colour, const char* id, QWidget* parent) {
  QLabel* line = bodyLine({}, colour, id, parent);
  line->setFont(Theme::font(12, Theme::Weight::regular));
  return line;
}

// The sentence is the studio's own; its length is passed along, so the conversion does not look
// for a closing zero.
QLabel* idleLine(QWidget* parent) {
  return bodyLine(QString::fromUtf8(Studio::InputActions::notRunningSentence.data(),
                                    std::ssize(Studio::InputActions::notRunningSentence)),
                  Theme::tertiaryText(), "layers.selected.media.idle", parent);
}

QLabel* heldLine(QWidget* parent) {
  return bodyLine(QStringLiteral("On air now; turn it from Live."), Theme::amber(),
                  "layers.selected.media.fromlive", parent);
}

// Off air the note is the same from either list. On air, only the live list promises a change at
// once, because elsewhere the transport and page controls are held.
QString onAirNote(bool onAir, bool live) {
  if (!onAir) return QStringLiteral("IN NEXT");
  return live ? QStringLiteral("ON AIR NOW: CHANGES AT ONCE") : QStringLiteral("ON AIR NOW");
}

// Searches the list from the front. The pointer leads into the studio's own list, so use it
// straight away and do not keep it across a change to the inputs.
const Studio::SavedInput* savedInput(const Studio::InputActions& inputs,
                                     const StreamBase::SourceID& source) {
  const Studio::InputActions::List& all = inputs.all();
  const auto found = std::find_if(all.begin(), all.end(), [&](const Studio::SavedInput& input) {
    return input.id == source.rawValue;
  });
  return found == all.end() ? nullptr : &*found;
}

// An id with no saved input gives false.
bool isLoosePictures(const Studio::InputActions& inputs, const StreamBase::SourceID& source) {
  const Studio::SavedInput* input = savedInput(inputs, source);
  return input != nullptr && input->pictures.has_value();
}

QovButton* changeFile(Studio::Rig& rig, StreamBase::SourceID source, QStringList types,
                      MediaSaid& said, QWidget* over) {
  QovButton* button =
      control("Change the file\u2026", "doc", "layers.selected.file.change", over);
  // The answer comes only while `over` lives, and the result line is its sibling's: both go
  // with the media controls.
  QPointer<MediaSaid> line(&said);
  // The handler keeps its own copies of the source and the types, because the button can be
  // clicked many times. `over` is the context object, so the connection ends with it.
  QObject::connect(button, &QovButton::clicked, over,
                   [&rig, source = std::move(source), types = std::move(types), line, over] {
                     FilePicker::pick(over, {}, types, false,
                                      [&rig, source, line](std::vector<std::filesystem::path> files) {
                                        // No file means nothing was picked, and the previous
                                        // result stays. The line is checked because the answer can
                                        // arrive long after the click.
                                        if (files.empty() || line.isNull()) return;
                                        line->result(rig.inputs().changeFile(
                                            source, Platform::Url::fromFilePath(files.front())));
                                      });
                   });
  return button;
}

}  // namespace QovVovividir::MediaPieces
