/*
 * Lists the names on screen, one row for each entry the studio gives, including those still
 * without a name. Adding and editing only set flags on the model, while removing calls the studio
 * directly. The rows are rebuilt only when the list differs from the one last shown.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/ThisSunday/Content/ContentSection.h"
#include "QovVovividir/ThisSunday/Content/ContentSections.h"
#include "QovVovividir/ThisSunday/Content/InnerList.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int rowHeight = 36;

}  // namespace

ContentSection* ContentSections::makeNames() {
  names_ = new ContentSection(QStringLiteral("Names on screen"), "person.text.rectangle", this);
  QovButton* add = makeButton("Add a name", "sunday.name.add", names_);
  add->setSymbol("plus", SymbolPlace::before);
  names_->buttons().addWidget(add, 0, Qt::AlignLeading);
  QObject::connect(add, &QAbstractButton::clicked, this, [this] { model_.addingName.set(true); });
  nameList_ = new InnerList(names_);
  nameList_->setObjectName(QStringLiteral("sunday.names"));
  noNames_ = note(QStringLiteral("No names yet. Add a name."), nameList_);
  // The note is the first item in the layout that also takes the rows, so rows added by showRows
  // come below it.
  nameList_->rows().addWidget(noNames_);
  names_->content().addWidget(nameList_);
  return names_;
}

void ContentSections::presentNames() {
  const std::vector<Studio::SundayActions::Name>& names = read_.names;
  // Entries without a name get a row but are not counted: three entries, one of them blank, give
  // "2 names".
  const auto named = std::count_if(names.begin(), names.end(),
                                   [](const auto& each) { return !each.name.empty(); });
  names_->setState(QString::number(named) + QStringLiteral(" names"));
  // shownNames_ has no value at first, so even an empty first list passes and sets the note.
  if (shownNames_ == names) return;
  shownNames_ = names;
  std::vector<EditableRow::Inputs> rows;
  for (const Studio::SundayActions::Name& name : names) {
    // The part identifies the entry to edit, and it is copied because read_ is replaced at each
    // read. The row's own button and its menu share this action.
    const auto edit = [this, part = name.part] { model_.nameEditing.set(part); };
    std::string status = "in " + name.partName;
    // The title "Pastor" in the part "Sermon" gives "Pastor · in Sermon"; without a title it is
    // "in Sermon".
    if (!name.title.empty()) status = name.title + " \u00b7 " + status;
    rows.push_back({.name = name.name.empty() ? "No name yet" : name.name,
                    .status = status,
                    .warn = name.name.empty(),
                    .height = rowHeight,
                    .primary = RowAction{"Edit", std::nullopt, edit},
                    .menu = {{"Edit", std::nullopt, edit},
                             {"Remove\u2026", RowAction::Role::destructive,
                              [rig = &rig_, part = name.part] { rig->sunday().removeName(part); }}},
                    .identifier = "sunday.name." + name.partName});
  }
  // Asked before rows is moved into showRows, after which its contents can't be relied on.
  noNames_->setVisible(rows.empty());
  showRows(nameRows_, std::move(rows), *nameList_);
}

}  // namespace QovVovividir
