/*
 * Shows the pictures behind the parts as rows and lets the operator add or remove one. The add
 * menu has an entry for each part and leads through the file picker to the rig's inputs; a row's
 * menu leads to a question, and only its destructive answer removes the input. Neither path
 * touches the rows: they change when the next read brings a different list.
 */
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/BorderlessMenuButton.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Sheets/RemoveAlert.h"
#include "QovVovividir/Prepare/Sources/RemoveSourceAlert.h"
#include "QovVovividir/ThisSunday/Content/ContentSection.h"
#include "QovVovividir/ThisSunday/Content/ContentSections.h"
#include "QovVovividir/ThisSunday/Content/InnerList.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int rowHeight = 36;

}  // namespace

ContentSection* ContentSections::makeBackgrounds() {
  backgrounds_ = new ContentSection(QStringLiteral("Backgrounds"), "photo", this);
  addBackground_ =
      new BorderlessMenuButton(QStringLiteral("Add a background"), "plus", backgrounds_);
  addBackground_->setObjectName(QStringLiteral("sunday.background.add"));
  backgrounds_->buttons().addWidget(addBackground_, 0, Qt::AlignLeading);
  noBackgrounds_ = note(QStringLiteral("No backgrounds in this Sunday's parts."), backgrounds_);
  backgroundList_ = new InnerList(backgrounds_);
  backgroundList_->setObjectName(QStringLiteral("sunday.backgrounds"));
  backgrounds_->content().addWidget(noBackgrounds_);
  backgrounds_->content().addWidget(backgroundList_);
  return backgrounds_;
}

void ContentSections::presentBackgrounds() {
  std::vector<RowAction> entries;
  for (const PartEntry& part : read_.parts) {
    // The entry keeps its own copy of the id, because the next read replaces read_.parts.
    entries.push_back({part.title, std::nullopt, [this, id = part.id] { addBackground(id); }});
  }
  addBackground_->setEntries(entries);

  const std::vector<ContentBackground>& backgrounds = read_.backgrounds;
  // One background gives "1 picture"; none gives "0 pictures" and two give "2 pictures".
  backgrounds_->setState(QString::number(backgrounds.size()) + (backgrounds.size() == 1
                                                                    ? QStringLiteral(" picture")
                                                                    : QStringLiteral(" pictures")));
  noBackgrounds_->setVisible(backgrounds.empty());
  backgroundList_->setVisible(!backgrounds.empty());
  // Equal lists leave the rows alone. shownBackgrounds_ starts without a value, which differs even
  // from an empty list, so the first call goes on.
  if (shownBackgrounds_ == backgrounds) return;
  shownBackgrounds_ = backgrounds;
  std::vector<EditableRow::Inputs> rows;
  for (const ContentBackground& background : backgrounds) {
    // The menu action holds a copy of the background, so it still names the right input after
    // read_ has been replaced.
    rows.push_back({.name = background.name,
                    .height = rowHeight,
                    .menu = {{"Remove\u2026", RowAction::Role::destructive,
                              [this, background] { askRemoval(background); }}},
                    .identifier = "sunday.background." + background.name});
  }
  showRows(backgroundRows_, std::move(rows), *backgroundList_);
}

// The file becomes a new saved input shown in the part. Why it could not be added is said on
// the studio's message line, so that a refused picture never looks added.
void ContentSections::addBackground(const StreamBase::SceneID& part) {
  // The callback holds the rig and not this, because the rig outlives the panel and the file may
  // be chosen after the panel is gone.
  FilePicker::pick(this, QStringLiteral("Add a background"),
                   {QStringLiteral("image/*"), QStringLiteral("video/*")}, false,
                   [rig = &rig_, part](std::vector<std::filesystem::path> chosen) {
                     // Nothing was chosen, so nothing is added.
                     if (chosen.empty()) return;
                     const std::filesystem::path& file = chosen.front();
                     // The input is named after the file without its last extension: "harvest.jpg"
                     // becomes "harvest".
                     rig->inputs().useInScene(Platform::Url::fromFilePath(file),
                                              file.stem().string(), part,
                                              [rig](std::optional<std::string> sentence) {
                                                // No sentence means there is nothing to report, and
                                                // the message line stays as it is.
                                                if (sentence) rig->say(std::move(sentence));
                                              });
                   });
}

void ContentSections::askRemoval(const ContentBackground& background) {
  // A question left open gives way to the new one, removing nothing.
  if (question_) question_->close();
  // Set only after the earlier question is closed, because that question's finished handler clears
  // removing_.
  removing_ = background;
  QMessageBox* box = removeAlert(
      {QStringLiteral("sunday.background.removealert"),
       [name = background.name](const QFont& font) { return removeSourceQuestion(name, font); },
       QStringLiteral("It leaves every part, and Live at once if it is on air."),
       QMessageBox::DestructiveRole, false},
      *this);
  // The pointer is a guarded one and turns null when the box is deleted, so the check for an open
  // question never meets a dead box.
  question_ = box;
  QObject::connect(box, &QDialog::finished, this, [this, box] {
    // Any other way of ending the question only clears removing_.
    const bool remove = box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole;
    const std::optional<ContentBackground> asked = std::move(removing_);
    // Moving out of an optional leaves it engaged, so the reset is what makes removing() report
    // none. It comes before the removal, so the question already counts as settled when the studio
    // changes.
    removing_.reset();
    if (remove && asked) rig_.inputs().removeSource(asked->source);
  });
  // open returns at once and the answer arrives through finished, so the handler is connected
  // first.
  box->open();
}

}  // namespace QovVovividir
