/*
 * Joins the list of parts with the selected part's detail, and keeps the model's part and the
 * board's pick in step. A change to what read() looked at runs read(), which gathers everything
 * into read_, and then present(), which hands it to the two columns. When the chosen part has left
 * the show, present() chooses another instead and leaves the showing to the next round.
 */
#include "QovVovividir/ThisSunday/Order/OrderOfServiceStep.h"

#include <QHBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Layers/List/StackRows.h"
#include "QovVovividir/ThisSunday/Order/SummaryLines.h"
#include "QovVovividir/ThisSunday/Order/SundayPart.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

OrderOfServiceStep::OrderOfServiceStep(Studio::Rig& rig, ThisSundayModel& model,
                                       std::optional<BrevaneContent> content,
                                       AddLayerSheet::Wizard wizard, QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model) {
  setObjectName(QStringLiteral("sunday.order"));
  detail_ = new PartDetail(rig_, model_, std::move(content), std::move(wizard), this);
  list_ = new OrderOfServiceList(rig_, model_, this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(detail_, 1);
  row->addWidget(list_);
  list_->setFixedWidth(listWidth(width()));

  Studio::SceneBoard& board = rig_.board();
  // This observer and the next pass on a part but not an empty value, so neither side clears the
  // other.
  observations_ += model_.part.observe([&board](const std::optional<StreamBase::SceneID>& part) {
    if (part) board.pick(*part);
  });
  observations_ +=
      board.observePicked([&model = model_](const std::optional<StreamBase::SceneID>& picked) {
        if (picked) model.part.set(picked);
      });
  // On appearing, the board's pick is taken, else the first part; the board then shows it, and
  // the model follows the board.
  Studio::SundayActions& sunday = rig_.sunday();
  // Both observers are in place by now, so a part set or picked below reaches the other side too.
  // An empty show clears the model's part even if the board has a pick.
  const StreamBase::SharedList<SceneCore::Scene>& parts = sunday.parts();
  if (board.picked()) model_.part.set(board.picked());
  if (parts.empty()) {
    model_.part.set(std::nullopt);
  } else {
    const std::optional<StreamBase::SceneID>& chosen = model_.part.get();
    const SceneCore::Scene* selected = chosen ? sundayPart(sunday, *chosen) : nullptr;
    board.pick(selected != nullptr ? selected->id : parts[0].id);
  }
  // Comes last, as read() and present() use both columns and the part settled above.
  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

// Ended before the members go, as the callbacks hold this.
OrderOfServiceStep::~OrderOfServiceStep() { observations_.endAll(); }

int OrderOfServiceStep::listWidth(double stepWidth) { return stepWidth >= 1100 ? 340 : 300; }

void OrderOfServiceStep::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  list_->setFixedWidth(listWidth(width()));
}

// Everything the step shows hangs on these reads: the show, the model's part, the board's pick
// and editor, the saved inputs (their names in the summaries and rows) and the message.
void OrderOfServiceStep::read() {
  Studio::SundayActions& sunday = rig_.sunday();
  Studio::SceneBoard& board = rig_.board();
  Studio::InputActions& inputs = rig_.inputs();
  (void)inputs.all();
  (void)rig_.scenes();
  (void)board.picked();
  const StreamBase::SharedList<SceneCore::Scene>& parts = sunday.parts();
  const std::optional<StreamBase::SceneID>& chosen = model_.part.get();
  const SceneCore::Scene* selected = chosen ? sundayPart(sunday, *chosen) : nullptr;
  // The fallback is for showing only: the model keeps its part, which followRemoval() needs to
  // find where that part stood.
  if (selected == nullptr && !parts.empty()) selected = &parts[0];
  Read now;
  PartDetailBody::Shown& shown = now.detail.detail;
  now.parts.reserve(parts.size());
  for (const SceneCore::Scene& part : parts) {
    const Studio::PartSummary summary = sunday.summary(part);
    now.parts.push_back(OrderOfServiceList::described(part, summary));
    // Compared by address: selected points into this same list, which is also what lets the
    // position be taken by subtraction below.
    if (&part == selected) shown.summary = SummaryLines::inShort(summary);
  }
  if (selected != nullptr) {
    now.selected = selected->id;
    now.detail.part = *selected;
    shown.name = selected->name;
    shown.position = static_cast<int>(selected - &parts[0]);
    shown.said = rig_.said();
    // The board may still show another part. The editor then stays empty and the detail shows no
    // body, rather than one part's layers under another's name.
    const SceneCore::Scene* onBoard = board.scene();
    if (onBoard != nullptr && onBoard->id == selected->id) {
      now.detail.editor = board.editor();
      shown.rows = now.detail.editor->rows(inputs.names(), inputs.cameras(), inputs.letters());
      shown.selected = selectedItem(shown.rows, *now.detail.editor);
    }
  }
  read_ = std::move(now);
}

void OrderOfServiceStep::present() {
  // A new choice is read again at once; what was read is shown then.
  if (followRemoval()) return;
  list_->present(read_.parts, read_.selected);
  detail_->present(read_.detail);
  // Replaced only after followRemoval() has used the order shown before.
  shownOrder_.clear();
  for (const OrderOfServiceList::Part& part : read_.parts) shownOrder_.push_back(part.scene.id);
}

// With A, B and C shown, losing B leaves A and C, and min(1, 1) = 1 chooses C; losing C leaves A
// and B, and min(2, 1) = 1 chooses B. An empty list is turned away first, as size() - 1 would
// wrap. A chosen part that is not in the last shown order has no place to go by and is left as it
// is.
bool OrderOfServiceStep::followRemoval() {
  const std::optional<StreamBase::SceneID>& chosen = model_.part.get();
  if (!chosen || read_.parts.empty()) return false;
  const auto stillHere = std::find_if(read_.parts.begin(), read_.parts.end(),
                                      [&](const auto& part) { return part.scene.id == *chosen; });
  if (stillHere != read_.parts.end()) return false;
  const auto stood = std::find(shownOrder_.begin(), shownOrder_.end(), *chosen);
  if (stood == shownOrder_.end()) return false;
  const std::size_t place =
      std::min(static_cast<std::size_t>(stood - shownOrder_.begin()), read_.parts.size() - 1);
  // The board follows the model.
  return model_.part.set(read_.parts[place].scene.id);
}

}  // namespace QovVovividir
