/*
 * Keeps the column of scene rows in step with the show and turns clicks into calls on the rig.
 * refresh() reads the rig's scenes, keeps the row of a scene whose id and type are unchanged,
 * makes the others through makeRow(), deletes what is left over and has place() settle the order.
 * rows_ and listed_ run in parallel, one index meaning one scene in both, and are replaced
 * together. Clicks and menu choices carry a scene's id to the board or the Sunday actions and
 * leave the rows alone; what they changed shows at the next refresh().
 */
#include "QovVovividir/Prepare/Scenes/ScenesList.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "Platform/Time/Date.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Sheets/TextSheet.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"
#include "QovVovividir/Prepare/Scenes/RowCardButton.h"
#include "QovVovividir/Prepare/Scenes/UsualServiceQuestion.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int rowHeight = 44;
constexpr int artSide = 40;

// The reference points into the scene itself, so it holds only while that scene exists and keeps
// its name and type.
const std::string& shownName(const SceneCore::Scene& scene) {
  return scene.name.empty() ? scene.type : scene.name;
}

// Every scene holds one layer standing for the Holding slide; the operator did not add it.
std::size_t addedLayers(const SceneCore::Scene& scene) {
  return static_cast<std::size_t>(
      std::count_if(scene.layers.begin(), scene.layers.end(),
                    [](const SceneCore::Layer& layer) { return !layer.isHoldingSlide(); }));
}

QovButton* footButton(const char* title, const char* identifier) {
  auto* button = new QovButton(title, {QovButtonStyle::Kind::secondary, 32, true});
  button->setObjectName(QString::fromUtf8(identifier));
  button->setLeastScale(0.85);
  return button;
}

}  // namespace

ScenesList::ScenesList(Studio::Rig& rig, Remove remove, QWidget* parent)
    : PrepareCard(8, parent), rig_(rig), remove_(std::move(remove)) {
  QVBoxLayout* column = this->column();
  column->addWidget(new PanelHeader(QStringLiteral("Order of service")));

  auto* list = new QWidget;
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(0);
  // The rows get a layout of their own, apart from the stretch below them, so that place() can
  // compare its count and items directly with the rows.
  rowsColumn_ = new QVBoxLayout;
  rowsColumn_->setContentsMargins(0, 0, 0, 0);
  rowsColumn_->setSpacing(8);
  listColumn->addLayout(rowsColumn_);
  listColumn->addStretch(1);
  QScrollArea* scroll = cardScroll(list);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  column->addWidget(scroll, 1);

  auto* add = new RowCardButton("Add scene", "plus");
  add->setObjectName(QStringLiteral("scenes.add"));
  QObject::connect(add, &QAbstractButton::clicked, this, [this] { addScene(); });
  column->addWidget(add);

  QovButton* saveUsual = footButton("Save as our usual Sunday", "scenes.saveusual");
  QObject::connect(saveUsual, &QAbstractButton::clicked, this,
                   [this] { rig_.sunday().saveUsual(Platform::Date::now()); });
  column->addWidget(saveUsual);
  QovButton* reset = footButton("Reset to the usual service…", "scenes.reset");
  QObject::connect(reset, &QAbstractButton::clicked, this, [this] {
    // resetting_ empties itself when the box is deleted on closing, so one question stands at a
    // time and the button works again afterwards.
    if (resetting_) return;
    resetting_ = usualServiceQuestion(rig_, QStringLiteral("scenes.resetquestion"), *this);
  });
  column->addWidget(reset);

  refresh();
}

// The add-a-scene sheet stands over the window, which may outlive the list: it goes with it.
ScenesList::~ScenesList() {
  if (adding_) adding_->dismiss();
}

void ScenesList::refresh() {
  const StreamBase::SharedList<SceneCore::Scene>& scenes = rig_.scenes();
  const SceneCore::Scene* current = rig_.board().scene();
  const std::size_t count = scenes.size();

  // The values point into listed_, which must therefore stay untouched until the loop is done; the
  // new state grows in `rows` and `listed` meanwhile.
  std::unordered_map<StreamBase::SceneID, std::pair<EditableRow*, const Listed*>> before;
  for (std::size_t index = 0; index < rows_.size(); ++index) {
    before.emplace(listed_[index].id, std::pair(rows_[index], &listed_[index]));
  }

  std::vector<EditableRow*> rows;
  std::vector<Listed> listed;
  rows.reserve(count);
  listed.reserve(count);
  int position = 0;
  for (const SceneCore::Scene& scene : scenes) {
    const auto index = static_cast<std::size_t>(position);
    // With three scenes, position 0 can move down (1 < 3) but not up, and position 2 up but not
    // down (3 < 3 fails). A single scene can do neither and cannot be removed.
    Look look{shownName(scene),
              layerCount(addedLayers(scene)),
              current != nullptr && current->id == scene.id,
              position,
              position >= 1,
              index + 1 < count,
              count >= 2};
    EditableRow* row = nullptr;
    const auto kept = before.find(scene.id);
    // The illustration is the row's from its making: a scene of another type gets a new row.
    if (kept != before.end() && kept->second.second->type == scene.type) {
      row = kept->second.first;
      if (kept->second.second->look != look) showScene(*row, scene.id, look);
      // A row taken over leaves the map, so what remains after the loop are the rows of scenes
      // that are gone or have changed type.
      before.erase(kept);
    } else {
      row = makeRow(scene, look);
    }
    rows.push_back(row);
    listed.push_back({scene.id, scene.type, std::move(look)});
    ++position;
  }
  // Deleting a row also takes it out of its layout, so place() counts only living rows. This has
  // to come before place().
  for (const auto& [id, gone] : before) delete gone.first;
  place(rows);
  rows_ = std::move(rows);
  listed_ = std::move(listed);
}

std::string ScenesList::layerCount(std::size_t count) {
  return count == 1 ? "1 layer" : std::to_string(count) + " layers";
}

EditableRow* ScenesList::row(int position) const {
  // Positions count from 0 here, while the rows' identifiers count from 1.
  if (position < 0 || position >= rowCount()) return nullptr;
  return rows_[static_cast<std::size_t>(position)];
}

// The row starts without a parent and gets one when place() adds it to the column.
EditableRow* ScenesList::makeRow(const SceneCore::Scene& scene, const Look& look) {
  auto* row = new EditableRow({}, new SceneArtView(scene.type, artSide));
  showScene(*row, scene.id, look);
  return row;
}

// Hands the row its whole set of inputs anew, menu included. The callbacks hold a copy of the id,
// not a reference to the scene, which may be gone by the time they run.
void ScenesList::showScene(EditableRow& row, const StreamBase::SceneID& id, const Look& look) {
  // The actions look their scene up when chosen: the row outlives renames and moves.
  std::vector<RowAction> menu;
  menu.push_back({"Rename", std::nullopt, [this, id] {
                    if (const SceneCore::Scene* scene = find(id)) rename(*scene);
                  }});
  menu.push_back({"Duplicate", std::nullopt, [this, id] { duplicate(id); }});
  if (look.movesUp) {
    menu.push_back({"Move up", std::nullopt, [this, id] { rig_.board().move(id, -1); }});
  }
  if (look.movesDown) {
    menu.push_back({"Move down", std::nullopt, [this, id] { rig_.board().move(id, 1); }});
  }
  if (look.removable) {
    menu.push_back({"Remove…", RowAction::Role::destructive, [this, id] {
                      const SceneCore::Scene* scene = find(id);
                      if (scene != nullptr && remove_) remove_(*scene);
                    }});
  }
  // The identifier follows the place, not the scene: position 0 is "scenes.row.1". As position is
  // part of Look, a moved row is given its new identifier too.
  row.setInputs({.name = look.name,
                 .detail = look.detail,
                 .selected = look.selected,
                 .height = rowHeight,
                 .menu = std::move(menu),
                 .identifier = "scenes.row." + std::to_string(look.position + 1),
                 .select = [this, id] { rig_.board().pick(id); }});
}

void ScenesList::place(const std::vector<EditableRow*>& rows) {
  bool inOrder = rowsColumn_->count() == static_cast<int>(rows.size());
  for (int index = 0; inOrder && index < rowsColumn_->count(); ++index) {
    inOrder = rowsColumn_->itemAt(index)->widget() == rows[static_cast<std::size_t>(index)];
  }
  if (inOrder) return;
  // Every row is taken out before the first is added, since adding appends at the end: A B C
  // becomes B A C only from an empty column. Removing a new row that is not in the layout yet does
  // nothing.
  for (EditableRow* row : rows) rowsColumn_->removeWidget(row);
  for (EditableRow* row : rows) {
    rowsColumn_->addWidget(row);
    row->show();
  }
}

// The pointer leads into the rig's own list, so use it at once and do not keep it across a change
// of the show.
const SceneCore::Scene* ScenesList::find(const StreamBase::SceneID& id) const {
  for (const SceneCore::Scene& scene : rig_.scenes()) {
    if (scene.id == id) return &scene;
  }
  return nullptr;
}

void ScenesList::rename(const SceneCore::Scene& scene) {
  closeRename();
  const std::string& name = shownName(scene);
  auto* sheet = new TextSheet({.title = "Rename " + name,
                               .field = "Name",
                               .start = name,
                               .button = "Rename",
                               .id = "scenes.rename",
                               .done =
                                   [this, id = scene.id](const QString& typed) {
                                     // The new name is sent before the sheet is closed, while the
                                     // typed text and this callback's id are still sure to exist.
                                     rig_.board().rename(id, typed.toStdString());
                                     closeRename();
                                   },
                               .cancel = [this] { closeRename(); }},
                              this);
  sheet->setWindowModality(Qt::WindowModal);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  renaming_ = sheet;
  sheet->open();
}

void ScenesList::closeRename() {
  // renaming_ is emptied before the sheet is dismissed, so a cancel arriving from the dismissal
  // finds nothing left to close.
  if (TextSheet* sheet = std::exchange(renaming_, nullptr)) sheet->dismiss();
}

void ScenesList::duplicate(const StreamBase::SceneID& id) {
  // Without a copy there is no id, and the picked scene stays as it was.
  if (const std::optional<StreamBase::SceneID> copy = rig_.sunday().duplicate(id)) {
    rig_.board().pick(*copy);
  }
}

void ScenesList::addScene() {
  if (adding_) return;
  // The answer may come after the list is gone; the guarded pointer is then null and the answer is
  // dropped.
  QPointer<ScenesList> list(this);
  adding_ = AddSceneSheet::present(*this, QStringLiteral("scenes.add"),
                                   [list](const std::optional<std::string>& type) {
                                     ScenesList* const owner = list.data();
                                     if (owner == nullptr) return;
                                     // Cleared before the scene is added, so addingScene() is
                                     // already false when the board changes. An answer without a
                                     // type adds nothing.
                                     owner->adding_ = nullptr;
                                     if (type) owner->rig_.board().addScene(*type);
                                   });
}

}  // namespace QovVovividir
