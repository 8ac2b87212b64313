#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace QovVovividir {

class NoteLine;

// The warning along the top of the player's picture that the recording is silent, or silent
// for a while from its start: the note in amber beside "speaker.slash", on black at three
// quarters' opacity with corners of 6 pt, 8 pt inside and 8 pt around. Hidden while there is
// no note. Identifier "clips.nosound". Main queue only.
class SilenceNote final : public QWidget {
 public:
  explicit SilenceNote(QWidget* parent = nullptr);

  void setNote(const std::optional<QString>& note);
  // The note shown; none while hidden.
  const std::optional<QString>& note() const { return note_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QString> note_;
  QVBoxLayout* column_;
  NoteLine* line_ = nullptr;
};

}  // namespace QovVovividir
