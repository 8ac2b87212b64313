#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Prepare/AddSource/Choose/AddChooseStep.h"
#include "QovVovividir/Prepare/AddSource/Choose/AlreadyHereRow.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseLookPanel.h"
#include "QovVovividir/Prepare/AddSource/Choose/FoundChoiceButton.h"
#include "QovVovividir/Prepare/AddSource/Choose/RunningApps.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

using Kind = Studio::SavedInput::Kind;

constexpr int columnSpacing = 16;
constexpr int listSpacing = 8;
constexpr int narrowList = 340;
constexpr int lookAgainHeight = 28;

bool hasLookPanel(AddKind kind) {
  return kind == AddKind::camera || kind == AddKind::ndi || kind == AddKind::screen;
}

QString emptySentence(AddKind kind) {
  switch (kind) {
    case AddKind::camera:
      return QStringLiteral("No other camera is plugged into this computer.");
    case AddKind::sound:
      return QStringLiteral("No other microphone or sound desk is plugged into this computer.");
    case AddKind::ndi:
      return QStringLiteral(
          "No NDI\u00AE source found on your network. Check that the other computer or app is "
          "sending NDI and is on the same network.");
    case AddKind::screen:
      return QStringLiteral("No other screen.");
    case AddKind::appSound:
      return QStringLiteral("No app is running.");
    default:
      // A library kind lands here only while the content library cannot be reached: nothing
      // can be looked for, so the page says why rather than that no app runs.
      return QStringLiteral("The content library is not available now.");
  }
}

// Kinds whose list can be asked for again: the apps' list is taken at once, and a library kind
// has nothing to look for.
bool looksAgain(AddKind kind) {
  return kind != AddKind::appSound && AddKinds::input(kind).has_value();
}

}  // namespace

void AddChooseStep::look() {
  const std::optional<Kind> input = AddKinds::input(inputs_.kind);
  if (!input || layout_ != Layout::found || *input == Kind::webPage || *input == Kind::pages) {
    return;
  }
  if (*input == Kind::appSound) {
    found_ = runningApps();
    redraw();
    return;
  }
  ++runningLooks_;
  looking_ = true;
  redraw();
  // The tools go with the answer: the listing must outlive the look, though the step may not.
  Studio::InputActions::choices(*input, inputs_.rig.inputs().usedDevices(), *tools_->devices,
                                tools_->ndi, tools_->work, tools_->main,
                                [step = QPointer<AddChooseStep>(this),
                                 tools = tools_](std::vector<Studio::SourceChoice> found) {
                                  if (step) step->looked(std::move(found));
                                });
}

std::vector<Studio::SourceChoice> AddChooseStep::runningApps() { return RunningApps::now(); }

void AddChooseStep::looked(std::vector<Studio::SourceChoice> found) {
  // Each look's answer replaces the list, so the last to end wins; "Looking…" stays until
  // every look has ended.
  found_ = std::move(found);
  runningLooks_ = std::max(0, runningLooks_ - 1);
  looking_ = runningLooks_ > 0;
  redraw();
}

QWidget* AddChooseStep::foundLayout() {
  auto* list = new QWidget;
  auto* stack = new QVBoxLayout(list);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(listSpacing);
  if (!inputs_.existing.empty()) stack->addWidget(alreadyHere());

  std::vector<QWidget*> trailing;
  if (looksAgain(inputs_.kind)) {
    auto* again =
        new QovButton("Look again", {QovButtonStyle::Kind::secondary, lookAgainHeight, false});
    again->setObjectName(QStringLiteral("addsource.lookagain"));
    again->setEnabled(!looking_);
    connect(again, &QAbstractButton::clicked, this, [this] { look(); });
    trailing.push_back(again);
  }
  stack->addWidget(new PanelHeader(
      inputs_.existing.empty() ? QStringLiteral("Found now") : QStringLiteral("Add a new one"),
      std::nullopt, trailing));

  if (looking_ || found_.empty()) {
    auto* status =
        new WrappedText(looking_ ? QStringLiteral("Looking\u2026") : emptySentence(inputs_.kind),
                        Theme::body(), Theme::secondaryText());
    status->setObjectName(QStringLiteral("addsource.found"));
    stack->addWidget(status);
  }
  const std::vector<Studio::SourceChoice>& chosen = inputs_.chosen.get();
  for (const Studio::SourceChoice& choice : found_) {
    const bool picked = !chosen.empty() && chosen.front() == choice;
    auto* row = new FoundChoiceButton(choice, inputs_.kind, picked);
    connect(row, &QAbstractButton::clicked, this, [this, choice] {
      inputs_.chosen.set({choice});
      // Marked where they are, so that the list keeps its scroll and the keyboard its row.
      // Each one marked builds its row anew, so the buttons are all found first.
      std::vector<FoundChoiceButton*> rows;
      for (QWidget* each : content_->findChildren<QWidget*>()) {
        if (auto* found = dynamic_cast<FoundChoiceButton*>(each)) rows.push_back(found);
      }
      for (FoundChoiceButton* found : rows) found->setPicked(found->choice() == choice);
    });
    stack->addWidget(row);
  }
  stack->addStretch(1);

  auto* page = new QWidget;
  auto* columns = new QHBoxLayout(page);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(columnSpacing);
  QScrollArea* left = cardScroll(list);
  if (!hasLookPanel(inputs_.kind)) {
    columns->addWidget(left, 1);
    return page;
  }
  left->setFixedWidth(narrowList);
  columns->addWidget(left);
  auto* right = new QVBoxLayout;
  right->setSpacing(listSpacing);
  right->addWidget(lookPanel());
  right->addStretch(1);
  columns->addLayout(right, 1);
  return page;
}

// The section of `existing`, its header and its rows; the layouts add it only when `existing`
// is not empty.
QWidget* AddChooseStep::alreadyHere() {
  auto* section = new QWidget;
  auto* stack = new QVBoxLayout(section);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(listSpacing);
  stack->addWidget(new PanelHeader(QStringLiteral("Already in Tessary")));
  for (const Studio::SavedInput& input : inputs_.existing) {
    stack->addWidget(new AlreadyHereRow(input, inputs_.kind,
                                        [add = inputs_.addExisting, input] { add(input); }));
  }
  return section;
}

// It follows `chosen` and `trial` itself: a layout need not be built again for a new try-out
// to reach the look.
QWidget* AddChooseStep::lookPanel() {
  return new ChooseLookPanel(inputs_.rig, inputs_.chosen, inputs_.trial, tools_->main);
}

}  // namespace QovVovividir
