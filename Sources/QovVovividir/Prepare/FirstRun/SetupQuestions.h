#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/SourceID.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Setup/SetupAnswers.h"

class QVBoxLayout;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class ChoiceCard;
class DestinationRow;
class PictureChoice;
class QovButton;
class SwitcherFollowUps;
class WrappedText;

// One of the two setup questions: how the church's cameras are switched, with what follows from
// the answer (which input carries the picture, a look at it, the switcher's words, sound and
// mix, and the offer to put the switcher in place of the other cameras), or who sends the
// stream, with the destinations or the note on recording only. Every answer is saved at once
// through the studio's setup actions and everything shown is read back from the studio, so two
// views of the same question always agree; the view keeps only whether the switcher's picture
// shows its multiview and whether the destination sheet is open.
class SetupQuestions final : public QWidget {
 public:
  using Answers = Studio::SetupAnswers;

  // `question` 1 asks how the cameras are switched; any other value who sends the stream. With
  // `firstRun` (the welcome) every answer reshapes the scenes and the hide-words offer never
  // shows; without it the scenes change only through the offers. The rig outlives the view.
  SetupQuestions(Studio::Rig& rig, int question, bool firstRun, QWidget* parent = nullptr);

  // The answers after picking how the cameras are switched: the picture kept only when the
  // switching stays the same, else the first camera for one camera and none otherwise; the
  // switcher's words only for a switcher that already said so; the sender kept.
  static Answers pick(const std::optional<Answers>& current, Answers::Switching picked,
                      const std::optional<StreamBase::SourceID>& firstCamera);
  // The answers after saying whether the switcher already shows words.
  static Answers setWords(const std::optional<Answers>& current, bool showsWords);
  // The answers after choosing who sends the stream.
  static Answers setSender(const std::optional<Answers>& current, Answers::Sender sender);
  // The first input of the camera kind among those given; none when there is none.
  static std::optional<StreamBase::SourceID> firstCamera(const Studio::InputActions::List& inputs);

 private:
  void askSwitching(QVBoxLayout& items);
  void askSender(QVBoxLayout& items);
  ChoiceCard* card(const char* symbol, const char* title, const char* detail,
                   const char* identifier, std::function<void()> action);
  // Shows what the studio holds now; runs again after any change of what it read.
  void refresh();
  void showSwitching(const std::optional<Answers>& answers);
  void showSender(const std::optional<Answers>& answers);
  void answer(const Answers& answers);
  void choosePicture(const std::optional<StreamBase::SourceID>& chosen);

  Studio::Rig& rig_;
  const int question_;
  const bool firstRun_;

  std::vector<std::pair<ChoiceCard*, Answers::Switching>> switchingCards_;
  PictureChoice* picture_ = nullptr;
  SwitcherFollowUps* followUps_ = nullptr;
  QovButton* replace_ = nullptr;
  QovButton* hideWords_ = nullptr;

  std::vector<std::pair<ChoiceCard*, Answers::Sender>> senderCards_;
  DestinationRow* destinations_ = nullptr;
  WrappedText* recording_ = nullptr;

  Observations observations_;
};

}  // namespace QovVovividir
