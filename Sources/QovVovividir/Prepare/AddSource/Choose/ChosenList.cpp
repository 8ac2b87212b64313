#include "QovVovividir/Prepare/AddSource/Choose/ChosenList.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChoiceRow.h"
#include "QovVovividir/Prepare/AddSource/Choose/FileThumbnail.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 8;
constexpr double largeThumbnail = 400;
constexpr int removeHeight = 28;
constexpr std::size_t rowsPerGroup = 64;

QWidget* removeButton(const Studio::SourceChoice& choice, std::function<void()> remove) {
  auto* button = new QovButton("Remove", {QovButtonStyle::Kind::secondary, removeHeight, false});
  button->setSymbol("xmark", true);
  button->setToolTip(QStringLiteral("Remove"));
  button->setObjectName(QStringLiteral("addsource.remove.") + QString::fromStdString(choice.name));
  QObject::connect(button, &QAbstractButton::clicked, button, std::move(remove));
  return button;
}

}  // namespace

QString ChosenList::title(std::size_t count) {
  return count == 1 ? QStringLiteral("Chosen") : QStringLiteral("Chosen: %1").arg(count);
}

ChosenList::ChosenList(std::vector<Studio::SourceChoice> chosen, AddKind kind,
                       std::function<void(std::vector<Studio::SourceChoice>)> changed,
                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("addsource.chosen"));
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing);
  stack->addWidget(new PanelHeader(title(chosen.size())));

  const bool one = chosen.size() == 1;
  if (one) {
    if (const auto url = chosen.front().file()) {
      if (auto file = url->filePath()) {
        stack->addWidget(
            new FileThumbnail(std::move(*file), AddKinds::placeholderSymbol(kind), largeThumbnail),
            0, Qt::AlignHCenter);
      }
    }
  }

  // Every button removes from the whole list as it was given, so the caller's list is what
  // each change is made to until it gives a new one.
  auto shared = std::make_shared<std::vector<Studio::SourceChoice>>(std::move(chosen));
  auto report =
      std::make_shared<std::function<void(std::vector<Studio::SourceChoice>)>>(std::move(changed));
  // Rows go in groups of their own: Qt clips each widget it paints against every sibling
  // over it, so thousands of sibling rows (a drop of a whole folder) would take seconds a paint.
  QVBoxLayout* group = nullptr;
  std::size_t inGroup = rowsPerGroup;
  for (const Studio::SourceChoice& choice : *shared) {
    if (inGroup == rowsPerGroup) {
      auto* box = new QWidget;
      group = new QVBoxLayout(box);
      group->setContentsMargins(0, 0, 0, 0);
      group->setSpacing(spacing);
      stack->addWidget(box);
      inGroup = 0;
    }
    ++inGroup;
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    line->addWidget(new ChoiceRow(choice, kind, false, !one), 1);
    line->addWidget(removeButton(choice,
                                 [shared, report, choice] {
                                   std::erase(*shared, choice);
                                   if (*report) (*report)(*shared);
                                 }),
                    0, Qt::AlignVCenter);
    group->addLayout(line);
  }
}

}  // namespace QovVovividir
