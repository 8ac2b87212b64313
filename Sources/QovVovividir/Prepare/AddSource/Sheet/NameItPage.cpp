/*
 * Builds the page where chosen sources are named: a single source gets a preview above its field,
 * while several get a scrolling list of rows. The page stores no names itself; an edit goes out at
 * once through `renamed` with the source's place in `chosen`, so the owner must keep that order
 * while the page lives. The line naming the scenes is worked out once, at construction.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/NameItPage.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Prepare/AddSource/Choose/FileThumbnail.h"
#include "QovVovividir/Prepare/AddSource/Sheet/ChoicePreview.h"
#include "QovVovividir/Prepare/Scenes/SceneShownName.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

// One chosen source of several on the row card.
class NameRow final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Draws only the row's background; the thumbnail and the field are child widgets, which Qt
  // paints on top.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintLayerRowChrome(painter, QRectF(rect()), false);
  }
};

QovField* nameField(const std::string& identifier, const std::string& name, std::size_t place,
                    const NameItPage::Renamed& renamed, QWidget* parent) {
  auto* made = new QovField("Name", identifier, QLineEdit::Normal, {}, parent);
  made->field()->setText(QString::fromStdString(name));
  // Setting the text leaves the cursor at its end, so a long name would show its tail; this brings
  // its beginning into view.
  made->field()->setCursorPosition(0);
  // `textEdited` fires for the user's typing but not for `setText`, so filling in a name is not
  // reported as a change. The callback and the place are copied, as the field outlives this call.
  QObject::connect(made->field(), &QLineEdit::textEdited, made,
                   [renamed, place](const QString& text) { renamed(place, text.toStdString()); });
  return made;
}

QWidget* several(const NameItPage::Inputs& inputs, const NameItPage::Renamed& renamed) {
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(2, 0, 2, 0);
  rows->setSpacing(8);
  for (std::size_t place = 0; place < inputs.chosen.size(); ++place) {
    auto* row = new NameRow(list);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 8, 8, 8);
    line->setSpacing(12);
    const std::optional<Platform::Url> file = inputs.chosen[place].file();
    // Only a choice that is a file with a path has a thumbnail; the row of any other choice starts
    // with its name field.
    if (const auto path = file ? file->filePath() : std::nullopt) {
      line->addWidget(new FileThumbnail(*path, QStringLiteral("doc"), NameItPage::rowThumbnail), 0,
                      Qt::AlignVCenter);
    }
    // There may be fewer names than sources: the rows past the end of the names start blank.
    const std::string name = place < inputs.names.size() ? inputs.names[place] : std::string();
    // Identifiers count from 1 and places from 0: the third source has the field
    // "addsource.name.3" and reports place 2.
    line->addWidget(
        nameField("addsource.name." + std::to_string(place + 1), name, place, renamed, row), 1);
    rows->addWidget(row);
  }
  rows->addStretch(1);
  QScrollArea* scroll = cardScroll(list);
  scroll->setObjectName(QStringLiteral("addsource.names"));
  scroll->setMaximumHeight(NameItPage::listHeight);
  return scroll;
}

QString heardLine(std::optional<AddKind> kind) {
  const auto input = kind ? AddKinds::input(*kind) : std::nullopt;
  // Without a kind `input` is empty and equals neither value, so the sentence about scenes is
  // returned.
  if (input == Studio::SavedInput::Kind::sound || input == Studio::SavedInput::Kind::appSound) {
    return QStringLiteral(
        "It is heard as the Sound page says, in every scene that says nothing about it.");
  }
  return QStringLiteral(
      "It shows in those scenes from their next Take. Adding never changes what is on air.");
}

}  // namespace

NameItPage::NameItPage(Studio::Rig& rig, const Inputs& inputs, Renamed renamed, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (inputs.chosen.size() == 1) {
    if (QWidget* preview = choicePreview(rig, inputs.chosen.front(), inputs.kind, inputs.trial)) {
      preview->setParent(this);
      column->addWidget(preview);
    }
    column->addWidget(new PanelHeader(QStringLiteral("Name"), std::nullopt, {}, this));
    const std::string name = inputs.names.empty() ? std::string() : inputs.names.front();
    column->addWidget(nameField("addsource.name", name, 0, renamed, this));
  } else {
    column->addWidget(
        new PanelHeader(QStringLiteral("%1 to add, a name each").arg(inputs.chosen.size()),
                        std::nullopt, {}, this));
    QWidget* list = several(inputs, renamed);
    list->setParent(this);
    column->addWidget(list);
  }
  auto* added =
      new WrappedText(addedTo(rig, inputs.scenes), Theme::controlTitle(), Theme::text(), this);
  added->setObjectName(QStringLiteral("addsource.addedto"));
  column->addWidget(added);
  column->addWidget(
      new WrappedText(heardLine(inputs.kind), Theme::body(), Theme::secondaryText(), this));
  column->addStretch(1);
}

QString NameItPage::addedTo(const Studio::Rig& rig,
                            const std::unordered_set<StreamBase::SceneID>& scenes) {
  QStringList names;
  // Going through the show's scenes rather than the set gives the names in the show's order, as an
  // unordered set has none: with A, B and C in the show and C and A chosen, the line reads "Added
  // to: A, C".
  for (const SceneCore::Scene& scene : rig.scenes()) {
    if (scenes.contains(scene.id)) names.push_back(sceneShownName(scene));
  }
  // Chosen scenes that left the show get no layer, so they are not named either.
  if (names.isEmpty()) return QStringLiteral("Added to no scene");
  return QStringLiteral("Added to: ") + names.join(QStringLiteral(", "));
}

}  // namespace QovVovividir
