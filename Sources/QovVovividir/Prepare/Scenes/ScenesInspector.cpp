/*
 * Shows the settings of the board's current scene and turns each control into a call on the board.
 * `refresh` is the way in from outside: it takes over the name of a new scene, brings the sound
 * rows in line with the saved inputs and sets the controls through `showSettings`. The toggle and
 * the pickers first ask `act` whether the board still holds the scene in `shown_`, because their
 * setters take no scene id. Their handlers then end in `showSettings` whatever the outcome, so the
 * controls show what the board holds.
 */
#include "QovVovividir/Prepare/Scenes/ScenesInspector.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>
#include <unordered_set>
#include <utility>
#include <variant>

#include "QovVovividir/Kit/Controls/SegmentedChoice.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

using Kind = Studio::SavedInput::Kind;

// The segments of a sound row, in order, and the `on` each stands for.
const QStringList soundTitles{QStringLiteral("As the Sound page"), QStringLiteral("On"),
                              QStringLiteral("Off")};
// Indexed by segment position, so it has to keep the order and length of `soundTitles`.
// `soundPosition` is the way back: position 2 sends false, and false is shown at position 2.
constexpr std::array<std::optional<bool>, 3> soundOn{std::nullopt, true, false};

// A handler reads `choices[position]`, while `showSettings` casts the enum to a position. Both
// agree only as long as this order is that of `Choice` itself.
constexpr std::array<ScenesInspector::Choice, 3> choices{
    ScenesInspector::Choice::usual, ScenesInspector::Choice::fade, ScenesInspector::Choice::cut};

// Cameras, pictures, slides and screens bring no sound of their own into a scene.
bool carriesSound(Kind kind) {
  // A kind without a case here would reach the final return and get no sound row.
  switch (kind) {
    case Kind::sound:
    case Kind::file:
    case Kind::webPage:
    case Kind::ndi:
    case Kind::appSound:
      return true;
    case Kind::camera:
    case Kind::image:
    case Kind::pages:
    case Kind::screen:
      return false;
  }
  return false;
}

// The saved inputs that can carry sound, in saved order, each id once.
std::vector<const Studio::SavedInput*> soundInputs(const Studio::InputActions::List& all) {
  // The result points into `all` and owns nothing, so it is good only while that list stands
  // unchanged.
  std::vector<const Studio::SavedInput*> kept;
  std::unordered_set<std::string> seen;
  for (const Studio::SavedInput& input : all) {
    // The kind is tested before the id is recorded, so an input without sound does not use up an
    // id that a later one with sound shares.
    if (carriesSound(input.kind) && seen.insert(input.id).second) kept.push_back(&input);
  }
  return kept;
}

int soundPosition(const std::optional<SceneCore::SourceSound>& sound) {
  // There are two ways to follow the Sound page: no setting at all, or a setting whose `on` is
  // empty. Past this line `on` has a value, hence the second dereference.
  if (!sound || !sound->on) return 0;
  return *sound->on ? 1 : 2;
}

// A fade of any length reads as a fade.
ScenesInspector::Choice choiceOf(const std::optional<SceneCore::SceneTransition>& transition) {
  if (!transition) return ScenesInspector::Choice::usual;
  return std::holds_alternative<SceneCore::SceneTransition::Cut>(transition->value)
             ? ScenesInspector::Choice::cut
             : ScenesInspector::Choice::fade;
}

// A fade chosen here is one second long.
std::optional<SceneCore::SceneTransition> transitionOf(ScenesInspector::Choice choice) {
  switch (choice) {
    case ScenesInspector::Choice::usual:
      return std::nullopt;
    case ScenesInspector::Choice::fade:
      return SceneCore::SceneTransition::fade(1);
    case ScenesInspector::Choice::cut:
      return SceneCore::SceneTransition::cut();
  }
  return std::nullopt;
}

QLabel* wrappedText(const QString& text, const QColor& colour, QWidget* parent) {
  QLabel* label = sheetText(Theme::body(), colour, parent);
  label->setText(text);
  label->setWordWrap(true);
  return label;
}

}  // namespace

QString ScenesInspector::title(Choice choice) {
  switch (choice) {
    case Choice::usual:
      return QStringLiteral("As usual");
    case Choice::fade:
      return QStringLiteral("Fade");
    case Choice::cut:
      return QStringLiteral("Hard cut");
  }
  return {};
}

ScenesInspector::ScenesInspector(Studio::Rig& rig, QWidget* parent)
    : PrepareCard(12, parent), rig_(rig) {
  setObjectName(QStringLiteral("scene.inspector"));

  auto* field = new QovField("", "scene.name", QLineEdit::Normal, {}, this);
  name_ = field->field();
  connect(name_, &QLineEdit::returnPressed, this, [this] { sendName(); });

  auto* settings = new QWidget;
  auto* list = new QVBoxLayout(settings);
  // Clear of the scroll bar, which is always shown.
  list->setContentsMargins(0, 0, 8, 0);
  list->setSpacing(12);
  list->addWidget(
      wrappedText(QStringLiteral("Click a layer to place it."), Theme::secondaryText(), settings));
  list->addWidget(
      new PanelHeader(QStringLiteral("Sound in this scene"), std::nullopt, {}, settings));

  soundColumn_ = new QVBoxLayout;
  soundColumn_->setContentsMargins(0, 0, 0, 0);
  soundColumn_->setSpacing(12);
  // Stays in the column for good and is only shown or hidden. `rebuildSoundRows` also takes its
  // parent as the parent of new rows.
  noSound_ = wrappedText(QStringLiteral("No sound sources yet."), Theme::secondaryText(), settings);
  soundColumn_->addWidget(noSound_);
  list->addLayout(soundColumn_);

  silent_ = new SwitchToggle(QStringLiteral("Silent on purpose"), true, SwitchToggle::Size::regular,
                             settings);
  silent_->setObjectName(QStringLiteral("scene.silent"));
  connect(silent_, &QAbstractButton::clicked, this, [this](bool on) {
    // `act` has to come first, as the setter would otherwise change whichever scene the board
    // holds now. `showSettings` runs in either case, so a dropped click does not leave the toggle
    // in the wrong position.
    if (act()) rig_.board().setSilentOnPurpose(on);
    showSettings();
  });
  list->addWidget(silent_, 0, Qt::AlignLeft);
  list->addWidget(wrappedText(QStringLiteral("The Ready check will not ask about sound for this "
                                             "scene."),
                              Theme::tertiaryText(), settings));
  list->addWidget(new PanelHeader(QStringLiteral("Change to this"), std::nullopt, {}, settings));

  QStringList titles;
  for (Choice choice : choices) titles.push_back(title(choice));
  transition_ = new SegmentedChoice(
      QStringLiteral("scene.transition"), titles,
      [this](int position) {
        if (act()) {
          // Positions follow `titles`, built from `choices` in the same order: position 1 sends a
          // one-second fade, position 0 an empty optional.
          rig_.board().setTransition(transitionOf(choices[static_cast<std::size_t>(position)]));
        }
        showSettings();
      },
      settings);
  list->addWidget(transition_);
  list->addStretch(1);

  QScrollArea* scroll = cardScroll(settings, this);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  QVBoxLayout* card = column();
  card->addWidget(new PanelHeader(QStringLiteral("Scene name"), std::nullopt, {}, this));
  card->addWidget(field);
  card->addWidget(scroll, 1);

  // Comes last, because it uses the name field, the sound column, the toggle and the transition
  // picker made above.
  refresh();
}

ScenesInspector::~ScenesInspector() = default;

void ScenesInspector::refresh() {
  const SceneCore::Scene* scene = rig_.board().scene();
  const std::optional<StreamBase::SceneID> id =
      scene != nullptr ? std::optional(scene->id) : std::nullopt;
  // Ids are compared, not names, so a refresh for the same scene keeps what is being typed. It
  // also means that a rename made elsewhere does not reach the field while this scene stays shown.
  if (id != shown_) {
    shown_ = id;
    name_->setText(scene != nullptr ? QString::fromStdString(scene->name) : QString());
  }
  showSoundInputs();
  showSettings();
}

// Null when the source has no row. A rebuild of the rows deletes the picker, so the pointer should
// not be kept across a refresh.
SegmentedChoice* ScenesInspector::sound(const StreamBase::SourceID& source) const {
  for (const SoundRow& row : soundRows_) {
    if (row.source == source) return row.choice;
  }
  return nullptr;
}

bool ScenesInspector::act() {
  const SceneCore::Scene* scene = rig_.board().scene();
  // An empty `shown_` equals no id, so a card that shows no scene refuses the click too.
  if (scene != nullptr && shown_ == scene->id) return true;
  // The board's setters change the board's scene, which is no longer the one shown here: the
  // click is dropped and the card shows the board's scene instead.
  refresh();
  return false;
}

void ScenesInspector::sendName() {
  if (!shown_) return;
  // `rename` is given the scene's id, so the name goes to the scene shown here even if the board
  // has moved on, and `act` is not needed.
  rig_.board().rename(*shown_, name_->text().toStdString());
  showSettings();
}

void ScenesInspector::showSoundInputs() {
  const std::vector<const Studio::SavedInput*> inputs = soundInputs(rig_.inputs().all());
  // The sizes are compared first, which lets the loop use one index for both lists. Order counts:
  // two inputs that swapped places lead to a rebuild.
  bool same = inputs.size() == soundRows_.size();
  for (std::size_t index = 0; same && index < inputs.size(); ++index) {
    same = soundRows_[index].source == inputs[index]->source();
  }
  if (!same) {
    rebuildSoundRows(inputs);
    return;
  }
  for (std::size_t index = 0; index < inputs.size(); ++index) {
    // The sources match one to one here, so the index pairs each row with its input. Changing only
    // the title keeps the row's picker alive.
    SoundRow& row = soundRows_[index];
    if (row.name == inputs[index]->name) continue;
    row.name = inputs[index]->name;
    row.title->setText(QString::fromStdString(row.name));
  }
}

void ScenesInspector::rebuildSoundRows(const std::vector<const Studio::SavedInput*>& inputs) {
  for (SoundRow& row : soundRows_) {
    soundColumn_->removeWidget(row.widget);
    // The row may hold the segment whose click led here: it goes once control is back in the
    // loop.
    row.widget->hide();
    row.widget->deleteLater();
  }
  // The list is emptied at once, though the old widgets live until the event loop deletes them, so
  // `showSettings` no longer reaches their pickers.
  soundRows_.clear();
  QWidget* holder = noSound_->parentWidget();
  for (const Studio::SavedInput* input : inputs) {
    SoundRow row{input->source(), input->name};
    row.widget = new QWidget(holder);
    auto* lines = new QVBoxLayout(row.widget);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    row.title = new OneLineText(QString::fromStdString(input->name), Theme::controlTitle(),
                                Theme::text(), 1, row.widget);
    // The handler holds its own copy of the source, because `row` is a local that is moved into
    // the list at the end of this pass.
    row.choice = new SegmentedChoice(
        QStringLiteral("scene.sound.") + QString::fromStdString(input->id), soundTitles,
        [this, source = row.source](int position) {
          if (act()) {
            rig_.board().setSound(source, soundOn[static_cast<std::size_t>(position)],
                                  std::nullopt);
          }
          showSettings();
        },
        row.widget);
    lines->addWidget(row.title);
    lines->addWidget(row.choice);
    soundColumn_->addWidget(row.widget);
    row.widget->show();
    soundRows_.push_back(std::move(row));
  }
  // The line about missing sources shows exactly when no row was made.
  noSound_->setVisible(soundRows_.empty());
}

// Calls no setter of the board and does not go through `act`, so handlers and `refresh` can end
// here without starting another round.
void ScenesInspector::showSettings() {
  Studio::SceneBoard& board = rig_.board();
  const SceneCore::Scene* scene = board.scene();
  name_->setPlaceholderText(scene != nullptr ? QString::fromStdString(scene->type) : QString());
  for (const SoundRow& row : soundRows_) {
    // Without a scene the pickers get -1, a position that no segment has, and the toggle below is
    // set to off.
    row.choice->setChosen(scene != nullptr ? soundPosition(board.sound(row.source)) : -1);
  }
  silent_->setOn(scene != nullptr && scene->silentOnPurpose);
  transition_->setChosen(scene != nullptr ? static_cast<int>(choiceOf(scene->transition)) : -1);
}

}  // namespace QovVovividir
