#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "Studio/Inputs/InputActions.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class AnswerPair;
class FrameRateNote;
class MixQuestion;
class MonitorView;
class WrappedText;

// What follows once the switcher's input is chosen: on the left the picture waiting in Next with
// the note on its picture rate; on the right whether that picture is exactly what viewers should
// see (an answer kept only here, never saved), whether the switcher already shows words, the
// note when the switcher sends no sound and the question of the church's mix.
class SwitcherFollowUps final : public QWidget {
 public:
  // The rig outlives the follow-ups; `setWords` saves the words answer.
  SwitcherFollowUps(Studio::Rig& rig, std::function<void(bool)> setWords,
                    QWidget* parent = nullptr);

  void display(bool showsWords, const std::optional<std::string>& soundNote,
               const std::optional<Studio::InputActions::List>& mixChoices);

  std::optional<bool> multiview() const { return multiview_; }

 private:
  QWidget* pictureColumn(Studio::Rig& rig);
  QWidget* questionsColumn(std::function<void(bool)> setWords);
  void answerMultiview(bool exact);

  Studio::Rig& rig_;
  std::optional<bool> multiview_;
  MonitorView* monitor_ = nullptr;
  FrameRateNote* frameRate_ = nullptr;
  AnswerPair* multiviewAnswer_ = nullptr;
  WrappedText* multiviewHint_ = nullptr;
  AnswerPair* wordsAnswer_ = nullptr;
  WrappedText* wordsLine_ = nullptr;
  WrappedText* soundNote_ = nullptr;
  MixQuestion* mix_ = nullptr;
};

}  // namespace QovVovividir
