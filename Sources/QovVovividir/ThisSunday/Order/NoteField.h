#pragma once

#include <QWidget>

#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
}  // namespace Studio

class QPlainTextEdit;

namespace QovVovividir {

// "Note for this part" and its text of 2 to 4 lines ("sunday.detail.note"): the note for the
// desk kept in this week's plan. The note is written only when Return is pressed (which adds no
// line), when another part is given (the text goes to the part it was typed for before the new
// part's note is read) and when the field is hidden or goes; never at each key. An empty text
// removes the part's note; any other is kept as typed. A write that fails leaves the text in
// the field and the studio says why. A part no longer in the show is not written. Main queue only;
// the rig outlives the field.
class NoteField final : public QWidget {
 public:
  NoteField(Studio::Rig& rig, StreamBase::SceneID part, QWidget* parent = nullptr);
  ~NoteField() override;

  const StreamBase::SceneID& part() const { return part_; }
  void setPart(StreamBase::SceneID part);

  QPlainTextEdit& text() const { return *text_; }

  static constexpr const char* placeholder =
      "Such as: baptism after the sermon, the worship leader prays";
  static constexpr int fewestLines = 2;
  static constexpr int mostLines = 4;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void load();
  void write();
  // As tall as its lines, between the fewest and the most; more scroll.
  void fitHeight();

  Studio::Rig& rig_;
  StreamBase::SceneID part_;
  QPlainTextEdit* text_;
};

}  // namespace QovVovividir
