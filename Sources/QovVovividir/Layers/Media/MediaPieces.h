#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

#include "StreamBase/SourceID.h"

class QLabel;
class QWidget;

namespace Studio {
class InputActions;
class Rig;
struct SavedInput;
}  // namespace Studio

namespace QovVovividir {

class MediaSaid;
class QovButton;

// The pieces the sections of the media controls share.
namespace MediaPieces {

// A secondary button 32 pt high across the width, its symbol before its title.
QovButton* control(const char* title, const char* symbol, const char* id, QWidget* parent);
// A line of `Theme::body` in that colour, wrapped, its text plain.
QLabel* bodyLine(const QString& text, const QColor& colour, const char* id, QWidget* parent);
// A line in 12 pt regular.
QLabel* smallLine(const QColor& colour, const char* id, QWidget* parent);
// "Its controls work while it is in Live or Next."
QLabel* idleLine(QWidget* parent);
// "On air now; turn it from Live.", in amber.
QLabel* heldLine(QWidget* parent);

// What a change made here does to viewers: at once from the live list when on air.
QString onAirNote(bool onAir, bool live);
// The saved input of that id; null when there is none.
const Studio::SavedInput* savedInput(const Studio::InputActions& inputs,
                                     const StreamBase::SourceID& source);

// "Change the file…": asks for one file of those types over `over`, points the source at it
// and says the result. Shown by its section unless the source is made of loose pictures.
QovButton* changeFile(Studio::Rig& rig, StreamBase::SourceID source, QStringList types,
                      MediaSaid& said, QWidget* over);
// Whether a pages source is made of pictures rather than one document.
bool isLoosePictures(const Studio::InputActions& inputs, const StreamBase::SourceID& source);

}  // namespace MediaPieces

}  // namespace QovVovividir
