/*
 * Builds the cards and follow-up widgets for one of two setup questions and turns each choice into
 * a saved set of answers. A click reads the current answers from the rig, passes them through
 * pick(), setWords() or setSender() to get a changed copy, and answer() hands that copy to the
 * rig's setup. The clicks don't touch the widgets themselves: refresh() reads the rig and sets
 * what is selected, filled in and visible. Only the widgets of the question asked are made, so
 * building and refreshing must branch the same way on question_.
 */
#include "QovVovividir/Prepare/FirstRun/SetupQuestions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>
#include <string_view>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Prepare/FirstRun/ChoiceCard.h"
#include "QovVovividir/Prepare/FirstRun/DestinationRow.h"
#include "QovVovividir/Prepare/FirstRun/PictureChoice.h"
#include "QovVovividir/Prepare/FirstRun/SwitcherFollowUps.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SetupWords.h"

namespace QovVovividir {

namespace {

using Answers = Studio::SetupAnswers;
using Switching = Answers::Switching;
using Sender = Answers::Sender;

constexpr int itemSpacing = 16;
constexpr int cardSpacing = 12;
constexpr int offerHeight = 36;
// The replace offer names every other camera: a long list is cut, never wider than this.
constexpr int widestOffer = 720;

// The length is passed along because a string_view need not end in a null character.
QString words(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QLabel* questionTitle(std::string_view text, QWidget* parent) {
  QLabel* title = sheetText(Theme::font(20, Theme::Weight::bold), Theme::text(), parent);
  title->setText(words(text));
  return title;
}

// The button starts without text. The hide-words offer gets its text right after it is made, the
// replace offer in showSwitching(), because its title comes from the setup.
QovButton* offer(const char* identifier, QovButtonStyle::Kind kind, QWidget* parent) {
  auto* button = new QovButton("", {kind, offerHeight, false}, parent);
  button->setObjectName(identifier);
  return button;
}

}  // namespace

SetupQuestions::SetupQuestions(Studio::Rig& rig, int question, bool firstRun, QWidget* parent)
    : QWidget(parent), rig_(rig), question_(question), firstRun_(firstRun) {
  setObjectName(question == 1 ? "firstrun.question.switching" : "firstrun.question.sender");
  auto* items = new QVBoxLayout(this);
  items->setContentsMargins(0, 0, 0, 0);
  items->setSpacing(itemSpacing);
  items->setAlignment(Qt::AlignTop | Qt::AlignLeading);
  if (question == 1) {
    askSwitching(*items);
  } else {
    askSender(*items);
  }
  // Comes after the widgets are built, because refresh() uses their pointers without testing them.
  observations_.follow(rig.main(), [this] { refresh(); });
}

// Starts from fresh answers and carries over only what still fits. Take a switcher with a picture
// and showsWords true: picking one camera gives the first camera as picture and showsWords false,
// and picking the switcher again then gives no picture and showsWords still false. Picking the
// switcher while it is already picked keeps both.
Answers SetupQuestions::pick(const std::optional<Answers>& current, Switching picked,
                             const std::optional<StreamBase::SourceID>& firstCamera) {
  const bool same = current && current->switching == picked;
  Answers answers{.switching = picked};
  if (picked == Switching::switcher && same) answers.picture = current->picture;
  // Picking one camera again keeps its picture even when that is empty; the first camera is filled
  // in only on a change to one camera or a first answer.
  if (picked == Switching::oneCamera) answers.picture = same ? current->picture : firstCamera;
  answers.showsWords = picked == Switching::switcher && current && current->showsWords;
  // The sender belongs to the other question, so a change of switching must not reset it.
  if (current) answers.sender = current->sender;
  return answers;
}

Answers SetupQuestions::setWords(const std::optional<Answers>& current, bool showsWords) {
  // Without earlier answers the switching has to be something, so several cameras stands in;
  // setSender() does the same. Answering the sender question first therefore also records several
  // cameras.
  Answers answers = current.value_or(Answers{.switching = Switching::severalCameras});
  answers.showsWords = showsWords;
  return answers;
}

Answers SetupQuestions::setSender(const std::optional<Answers>& current, Sender sender) {
  Answers answers = current.value_or(Answers{.switching = Switching::severalCameras});
  answers.sender = sender;
  return answers;
}

std::optional<StreamBase::SourceID> SetupQuestions::firstCamera(
    const Studio::InputActions::List& inputs) {
  // The order of the list decides: inputs of other kinds are passed over and the first camera
  // wins.
  for (const Studio::SavedInput& input : inputs) {
    if (input.kind == Studio::SavedInput::Kind::camera) return input.source();
  }
  return std::nullopt;
}

ChoiceCard* SetupQuestions::card(const char* symbol, const char* title, const char* detail,
                                 const char* identifier, std::function<void()> action) {
  return new ChoiceCard({symbol, title, detail, identifier, std::move(action)}, this);
}

void SetupQuestions::askSwitching(QVBoxLayout& items) {
  // Makes the click action for one card. The inner function copies the value, as it outlives this
  // call, and reads the answers and inputs when clicked, so it works from what the rig holds then
  // and not from what it held when the card was built.
  auto picking = [this](Switching value) {
    return [this, value] {
      answer(pick(rig_.setup().answers(), value, firstCamera(rig_.inputs().pictures())));
    };
  };
  switchingCards_ = {
      {card("rectangle.3.group", "A switcher or a capture card",
            "ATEM, Roland, Web Presenter or another box that already switches the cameras.",
            "firstrun.switching.switcher", picking(Switching::switcher)),
       Switching::switcher},
      {card("video.badge.plus", "Several cameras into this computer",
            "Each camera plugs into this computer and you switch between them here.",
            "firstrun.switching.several", picking(Switching::severalCameras)),
       Switching::severalCameras},
      {card("video", "One camera", "One camera shows the whole service.", "firstrun.switching.one",
            picking(Switching::oneCamera)),
       Switching::oneCamera},
  };
  auto* cards = new QHBoxLayout;
  cards->setSpacing(cardSpacing);
  // Equal stretch gives each card the same share of the row's width.
  for (const auto& [each, value] : switchingCards_) cards->addWidget(each, 1, Qt::AlignTop);

  picture_ = new PictureChoice(
      [this](const std::optional<StreamBase::SourceID>& chosen) { choosePicture(chosen); }, this);
  // The words answer is made inside the follow-ups but saved here, so it takes the same path
  // through answer() as the cards.
  followUps_ = new SwitcherFollowUps(
      rig_, [this](bool showsWords) { answer(setWords(rig_.setup().answers(), showsWords)); },
      this);
  replace_ = offer("firstrun.replace", QovButtonStyle::Kind::primary, this);
  replace_->setMaximumWidth(widestOffer);
  connect(replace_, &QAbstractButton::clicked, this, [this] { rig_.setup().replaceCameras(); });
  hideWords_ = offer("firstrun.hidewords", QovButtonStyle::Kind::secondary, this);
  hideWords_->setText("Hide our words in every scene");
  connect(hideWords_, &QAbstractButton::clicked, this, [this] { rig_.setup().hideWords(); });

  items.addWidget(questionTitle(Studio::SetupWords::switchQuestion, this));
  items.addLayout(cards);
  items.addWidget(picture_);
  items.addWidget(followUps_);
  items.addWidget(replace_, 0, Qt::AlignLeading);
  items.addWidget(hideWords_, 0, Qt::AlignLeading);
}

void SetupQuestions::askSender(QVBoxLayout& items) {
  auto choosing = [this](Sender value) {
    return [this, value] { answer(setSender(rig_.setup().answers(), value)); };
  };
  senderCards_ = {
      {card("dot.radiowaves.left.and.right", "Tessary",
            "This computer sends the service to YouTube, Facebook or another server, and records "
            "it.",
            "firstrun.sender.us", choosing(Sender::tessary)),
       Sender::tessary},
      {card("arrow.up.forward.app", "Something else sends it",
            "The switcher, Resi, BoxCast or ProPresenter streams. Tessary records and adds "
            "graphics only.",
            "firstrun.sender.other", choosing(Sender::somethingElse)),
       Sender::somethingElse},
  };
  auto* cards = new QHBoxLayout;
  cards->setSpacing(cardSpacing);
  for (const auto& [each, value] : senderCards_) cards->addWidget(each, 1, Qt::AlignTop);

  destinations_ = new DestinationRow(rig_, this);
  recording_ = new WrappedText({}, Theme::body(), Theme::secondaryText(), this);
  recording_->setObjectName("firstrun.sender.recording");

  items.addWidget(questionTitle(Studio::SetupWords::senderQuestion, this));
  items.addLayout(cards);
  items.addWidget(destinations_);
  items.addWidget(recording_);
}

void SetupQuestions::refresh() {
  // No answers yet is a normal state: no card is selected and the parts that depend on an answer
  // stay hidden.
  const std::optional<Answers>& answers = rig_.setup().answers();
  if (question_ == 1) {
    showSwitching(answers);
  } else {
    showSender(answers);
  }
}

void SetupQuestions::showSwitching(const std::optional<Answers>& answers) {
  Studio::SetupActions& setup = rig_.setup();
  // Sets every card, not just the chosen one, so the card chosen before loses its mark.
  for (const auto& [each, value] : switchingCards_) {
    each->setSelected(answers && answers->switching == value);
  }
  // Several cameras have no single picture to choose, so the picture choice shows only for a
  // switcher or one camera. The same test guards the reading of the answers, which may be empty.
  const bool asksPicture = answers && answers->switching != Switching::severalCameras;
  if (asksPicture)
    picture_->display(answers->switching, answers->picture, rig_.inputs().pictures());
  picture_->setVisible(asksPicture);

  // The follow-ups need a picture as well as the switcher answer. After a change from one camera
  // to the switcher pick() leaves the picture empty, so they stay hidden until an input is chosen.
  const bool followsUp = answers && answers->switching == Switching::switcher && answers->picture;
  if (followsUp) followUps_->display(answers->showsWords, setup.soundNote(), setup.mixChoices());
  followUps_->setVisible(followsUp);

  const bool offersReplace = setup.offersReplace();
  // The title is read anew on each refresh while the offer stands; a hidden offer keeps its old
  // text.
  if (offersReplace) replace_->setText(QString::fromStdString(setup.replaceTitle()));
  replace_->setVisible(offersReplace);
  hideWords_->setVisible(!firstRun_ && setup.offersHideWords());
}

// At most one of the two parts below the cards is visible: the destinations for one sender, the
// recording note for the other, neither without answers.
void SetupQuestions::showSender(const std::optional<Answers>& answers) {
  for (const auto& [each, value] : senderCards_) {
    each->setSelected(answers && answers->sender == value);
  }
  const bool streams = answers && answers->sender == Sender::tessary;
  if (streams) {
    destinations_->display(
        rig_.session().destinations(),
        Studio::SetupWords::goLiveNote(answers, rig_.setup().switcher().has_value()));
  }
  destinations_->setVisible(streams);

  const bool records = answers && answers->sender == Sender::somethingElse;
  if (records) {
    // When there is no note, only the first sentence is shown.
    recording_->setText(QString::fromStdString(
        "Go live becomes Start recording. " +
        Studio::SetupWords::goLiveNote(answers, false).value_or(std::string())));
  }
  recording_->setVisible(records);
}

void SetupQuestions::answer(const Answers& answers) { rig_.setup().answer(answers, firstRun_); }

// Saves the picture chosen for the current switching. An empty choice clears the picture and skips
// chooseSwitcher(), and before the first question is answered there is nothing to attach a picture
// to, so the call does nothing.
void SetupQuestions::choosePicture(const std::optional<StreamBase::SourceID>& chosen) {
  if (!rig_.setup().answers()) return;
  // A copy: choosing the switcher may change what the studio holds.
  Answers answers = *rig_.setup().answers();
  // The switcher is chosen before the answers are saved, so the answers saved last carry the new
  // picture whatever this call changed in them.
  if (answers.switching == Switching::switcher && chosen) rig_.setup().chooseSwitcher(*chosen);
  answers.picture = chosen;
  answer(answers);
}

}  // namespace QovVovividir
