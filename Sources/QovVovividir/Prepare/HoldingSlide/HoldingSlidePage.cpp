/*
 * Shows the Holding slide and edits it through one editor, with data running one way: read()
 * copies the editor's layers, rows and selection and the studio's message into members, and
 * present() fills the widgets from those copies. Buttons and menu entries call the editor and do
 * not touch the widgets for it; the page catches up through its observation of the rig. A library
 * pick runs apart from this, with an id that its sheet's callbacks carry, so that an answer counts
 * only while its own pick is open.
 */
#include "QovVovividir/Prepare/HoldingSlide/HoldingSlidePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/AspectRoom.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Layers/Inspector/LayerProperties.h"
#include "QovVovividir/Layers/List/StackRows.h"
#include "QovVovividir/Layers/List/StackRowsArea.h"
#include "QovVovividir/Layers/List/StackUndo.h"
#include "QovVovividir/Layers/Placement/PictureRoom.h"
#include "QovVovividir/Layers/Placement/StackPicture.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingAddLayerMenu.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingLayerControls.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingLibrarySheet.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingResetQuestion.h"
#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "QovVovividir/Prepare/Page/PrepareHeading.h"
#include "QovVovividir/Prepare/Page/PreparePageLook.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int margin = 32;
constexpr int columnSpacing = 16;
constexpr int maximumPictureWidth = 960;
constexpr double pictureShareOfHeight = 0.45;

}  // namespace

HoldingSlidePage::HoldingSlidePage(Studio::Rig& rig, PrepareChildren::Library library,
                                   const LiveContext& live, QWidget* parent)
    : QWidget(parent), rig_(rig), library_(std::move(library)), live_(live) {
  setObjectName(QStringLiteral("holding"));
  givePreparePageLook(*this);
  const StreamBase::CanvasSize canvas = rig_.canvas();
  // A canvas without a width or a height would make the aspect zero or divide by zero; aspect_
  // then keeps its 16:9. A canvas of 1920 by 1080 gives about 1.78.
  if (canvas.width > 0 && canvas.height > 0) {
    aspect_ = static_cast<double>(canvas.width) / static_cast<double>(canvas.height);
  }

  // The card is made before the hint, which takes it as parent, and before the left column,
  // although the row places it last.
  inspector_ = new PrepareCard(12, this);
  inspector_->column()->setAlignment(Qt::AlignTop);
  placeHint_ = makePlaceHint();
  inspector_->column()->addWidget(placeHint_, 1);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(margin, margin, margin, margin);
  row->setSpacing(columnSpacing);
  row->addWidget(makeLeftColumn(), 1);
  row->addWidget(inspector_);
  // Needs both inspector_ and room_, so it can only run once the two columns are made.
  fitColumns();

  // Started last, because present() writes to the summary, the reset button, the message line, the
  // rows and the inspector card, all made above.
  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

HoldingSlidePage::~HoldingSlidePage() {
  // Ended before anything is deleted, since read() and present() work on the widgets that go
  // below.
  observations_.endAll();
  // Nothing asked or picked acts once the page goes: a pick's late answer finds no pick, and
  // the questions go before their answers could come.
  picking_.reset();
  // These three are QPointers: a sheet or box already destroyed reads as null here, and deleting
  // null does nothing.
  delete sheet_.data();
  delete resetting_.data();
  delete removing_.data();
  // The inspector edits through the Holding slide's editor and follows the rig: it goes first.
  delete properties_;
}

int HoldingSlidePage::inspectorWidth(double pageWidth) { return pageWidth >= 1600 ? 340 : 300; }

QString HoldingSlidePage::summary(const std::vector<SceneCore::Layer>& layers) {
  const auto seen = std::count_if(layers.begin(), layers.end(),
                                  [](const SceneCore::Layer& layer) { return layer.visible; });
  // An empty list counts 0 too, so a slide without layers reads the same as one whose layers are
  // all hidden.
  if (seen == 0) {
    return QStringLiteral("Nothing seen: viewers see the plain slide, \"We'll be right back\".");
  }
  // The total decides the noun: "1 of 2 layers seen".
  return QString::number(seen) + QStringLiteral(" of ") + QString::number(layers.size()) +
         (layers.size() == 1 ? QStringLiteral(" layer") : QStringLiteral(" layers")) +
         QStringLiteral(" seen. At most 4 pictures are seen; words do not count.");
}

HoldingLibrarySheet* HoldingSlidePage::librarySheet() const { return sheet_.data(); }

QWidget* HoldingSlidePage::makeLeftColumn() {
  Studio::StackEditor& holding = rig_.board().holding();
  auto* left = new QWidget(this);
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  undo_ = new StackUndo(rig_.main(), holding, "holding");
  column->addWidget(new PrepareHeading(QString::fromUtf8(title), QString::fromUtf8(detail), undo_));
  column->addWidget(new PanelHeader(QStringLiteral("What viewers see")));

  picture_ = new StackPicture(rig_.main(), rig_, holding, QStringLiteral("holding.picture"));
  // Takes the aspect as it stands now, so the constructor has to settle aspect_ before it makes
  // this column.
  room_ = new PictureRoom(picture_, aspect_, left);
  column->addWidget(room_);

  summary_ = sheetText(Theme::body(), Theme::tertiaryText(), left);
  summary_->setObjectName(QStringLiteral("holding.summary"));
  summary_->setWordWrap(true);
  column->addWidget(summary_);

  column->addWidget(
      new PanelHeader(QStringLiteral("In this slide"), std::nullopt, {makeAddLayer()}));

  saidLine_ = sheetText(Theme::body(), Theme::amber(), left);
  saidLine_->setObjectName(QStringLiteral("holding.said"));
  saidLine_->setWordWrap(true);
  saidLine_->hide();
  column->addWidget(saidLine_);

  // The only part of the column with a stretch factor, so the layer list takes the height the
  // parts above leave over.
  column->addWidget(makeLayers(), 1);
  return left;
}

// "Add layer" and "Reset to the plain slide…", 8 pt apart.
QWidget* HoldingSlidePage::makeAddLayer() {
  // The entries below capture this reference by reference, which binds the editor itself and not a
  // local of this function, so they may run long after it returns.
  Studio::StackEditor& holding = rig_.board().holding();
  std::vector<RowAction> entries;
  entries.push_back({"Pictures (slideshow)…", std::nullopt, [this, &holding] {
                       HoldingLayerControls::choosePictures(
                           this, true, [&holding](std::vector<std::filesystem::path> files) {
                             // Files chosen here pass true, where picked() passes false for the
                             // library's downloads, which stay where they are.
                             holding.addSlideshow(files, true);
                           });
                     }});
  // Without the library the entry is left out of the menu altogether. An empty slideshow means
  // that the pick makes a new one.
  if (library_) {
    entries.push_back(
        {"Pictures from Brevane…", std::nullopt, [this] { startPicking(std::nullopt); }});
  }
  entries.push_back({"Words", std::nullopt, [&holding] { holding.addWords(); }});
  entries.push_back({"A picture…", std::nullopt, [this, &holding] {
                       HoldingLayerControls::choosePictures(
                           this, false, [&holding](std::vector<std::filesystem::path> files) {
                             // One picture is wanted, so only the first file is used; front()
                             // needs the list to hold at least one.
                             holding.addPicture(files.front());
                           });
                     }});

  auto* trailing = new QWidget;
  addLayer_ = new HoldingAddLayerMenu(entries, trailing);
  addLayer_->setObjectName(QStringLiteral("holding.addlayer"));
  reset_ = new QovButton("Reset to the plain slide…", {QovButtonStyle::Kind::secondary, 32, false},
                         trailing);
  reset_->setObjectName(QStringLiteral("holding.reset"));
  connect(reset_, &QAbstractButton::clicked, this, [this] { askReset(); });
  auto* row = new QHBoxLayout(trailing);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(addLayer_, 0, Qt::AlignVCenter);
  row->addWidget(reset_, 0, Qt::AlignVCenter);
  return trailing;
}

QWidget* HoldingSlidePage::makeLayers() {
  rows_ = new StackRows(rig_, rig_.board().holding(), "holding");
  return stackRowsArea(rows_, QStringLiteral("holding.layers"), this);
}

QWidget* HoldingSlidePage::makePlaceHint() {
  auto* hint = new QWidget(inspector_);
  auto* column = new QVBoxLayout(hint);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(new PanelHeader(QStringLiteral("Place")));
  QLabel* words = sheetText(Theme::body(), Theme::secondaryText(), hint);
  words->setObjectName(QStringLiteral("holding.inspector.empty"));
  words->setWordWrap(true);
  words->setText(QStringLiteral("Click a layer in the picture or the list to place it."));
  column->addWidget(words);
  column->addStretch(1);
  return hint;
}

void HoldingSlidePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitColumns();
}

// The inspector takes its width from the page's; the picture as much of what is left as it
// may, asked of its room as a height only, so that no new width comes of it.
void HoldingSlidePage::fitColumns() {
  // A page 1600 by 1000 gives the inspector 340 and leaves 1600 - 64 - 16 - 340 = 1180, so the
  // picture's room is capped at 960 by 450. A page 1200 wide leaves 1200 - 64 - 16 - 300 = 820,
  // all of which the room may use.
  const int inspector = inspectorWidth(width());
  inspector_->setFixedWidth(inspector);
  // On a page narrower than 380 the subtraction goes below zero; the room's width then stays at 0.
  const int left = std::max(0, width() - 2 * margin - columnSpacing - inspector);
  const QSize room(std::min(left, maximumPictureWidth),
                   static_cast<int>(std::max(0.0, pictureShareOfHeight * height())));
  room_->setWantedHeight(AspectRoom::fitted(room, aspect_).height());
}

// Everything the page shows hangs on these reads: the Holding slide's layers and rows, its
// selection and the studio's message.
void HoldingSlidePage::read() {
  Studio::StackEditor& holding = rig_.board().holding();
  const StreamBase::SharedList<SceneCore::Layer> layers = holding.layers();
  layers_.assign(layers.begin(), layers.end());
  items_ = holding.rows({}, {}, {});
  // Looked up among the rows just read, so items_ has to be refreshed first.
  selected_ = selectedItem(items_, holding);
  said_ = rig_.said();
}

void HoldingSlidePage::present() {
  summary_->setText(summary(layers_));
  // A reset takes away pictures and leaves the words, so with no layers, or with words alone,
  // there is nothing to reset. The test is on content and not on visibility: a hidden picture
  // keeps the button enabled.
  reset_->setEnabled(std::any_of(layers_.begin(), layers_.end(), [](const SceneCore::Layer& layer) {
    return layer.content.isPicture();
  }));
  saidLine_->setText(said_ ? QString::fromStdString(*said_) : QString());
  saidLine_->setVisible(said_.has_value());
  rows_->setRows(items_);
  showInspector();
}

// The selected layer's inspector, kept and handed the row again while a layer stays selected;
// the hint on placing while none is.
void HoldingSlidePage::showInspector() {
  if (!selected_) {
    // The pointer is cleared as well as the widget deleted, because the next selection tests it to
    // choose between reusing the inspector and making a new one.
    delete properties_;
    properties_ = nullptr;
    placeHint_->show();
    return;
  }
  // Also the way taken when the selection moves straight from one layer to another: the same
  // widget gets the new layer's row.
  if (properties_ != nullptr) {
    properties_->setItem(*selected_);
    return;
  }
  // Stays an empty function without the library, which is how the inspector is told that there is
  // none to add from.
  LayerProperties::AddFromLibrary addFromLibrary;
  if (library_) {
    addFromLibrary = [this](const StreamBase::LayerID& slideshow) { startPicking(slideshow); };
  }
  // The hint and the inspector take turns in the same card column, each with stretch 1, so one is
  // hidden before the other is added.
  placeHint_->hide();
  properties_ = new LayerProperties(
      rig_, *selected_, [this](const Studio::LayerItem& item) { askRemove(item); },
      &rig_.board().holding(), std::move(addFromLibrary), nullptr, inspector_);
  inspector_->column()->addWidget(properties_, 1);
  properties_->show();
}

void HoldingSlidePage::askReset() {
  // While a question is open, a further click leaves it as it is. The box deletes itself on close,
  // which turns this QPointer null and lets the next click ask again.
  if (resetting_) return;
  resetting_ =
      holdingResetQuestion(rig_.board().holding(), QStringLiteral("holding.resetquestion"), *this);
}

// Unlike askReset(), a new question replaces the open one, since it may be about another layer.
void HoldingSlidePage::askRemove(const Studio::LayerItem& item) {
  // Closed unanswered, the question before removes nothing.
  if (removing_) removing_->close();
  // The layer as it was asked about: one gone meanwhile is refused by the stack.
  Studio::StackEditor& holding = rig_.board().holding();
  removing_ = removeQuestion(
      item, QStringLiteral("holding.removelayer"),
      [&holding](const Studio::LayerItem& asked) { holding.remove(asked.id); }, *this);
}

void HoldingSlidePage::startPicking(std::optional<StreamBase::LayerID> slideshow) {
  if (!library_) return;
  // The pick before ends unanswered: its sheet's answers no longer find their pick.
  if (picking_) endPicking();
  // The pick is recorded before its sheet exists, and the sheet's callbacks hold a copy of the id,
  // not a look at picking_. If pick A is open when pick B starts, A is ended first; files that A's
  // sheet still delivers carry A's id, differ from B's and are dropped in picked().
  picking_ = Picking{QUuid::createUuid(), std::move(slideshow)};
  const QUuid pick = picking_->id;
  auto* sheet = new HoldingLibrarySheet(
      rig_.main(), live_, *library_,
      [this, pick](std::vector<std::filesystem::path> files) { picked(pick, std::move(files)); },
      [this, pick] {
        // The id is compared here too, so that a sheet closing late cannot end the pick that
        // replaced its own.
        if (picking_ && picking_->id == pick) endPicking();
      },
      this);
  // The sheet goes once closed and sheet_, a QPointer, then reads null, so librarySheet() never
  // returns a deleted sheet.
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet_ = sheet;
  sheet->open();
}

void HoldingSlidePage::picked(const QUuid& pick, std::vector<std::filesystem::path> files) {
  if (!picking_ || picking_->id != pick) return;
  Studio::StackEditor& holding = rig_.board().holding();
  // The library's own downloads: kept where they are, not copied.
  if (!files.empty()) {
    // A pick started from a slideshow's inspector appends to that slideshow; one started from the
    // menu makes a new slideshow of its files.
    if (picking_->slideshow) {
      holding.addPictures(files, *picking_->slideshow, false);
    } else {
      holding.addSlideshow(files, false);
    }
  }
  // Reached for an empty answer too: nothing is added, yet the pick ends and its sheet closes.
  endPicking();
}

// Both members are cleared before the sheet is closed. Should closing run the sheet's callback, it
// finds no pick and does not come back in here; the local QPointer keeps hold of the sheet for the
// close.
void HoldingSlidePage::endPicking() {
  picking_.reset();
  const QPointer<HoldingLibrarySheet> sheet = sheet_;
  sheet_ = nullptr;
  if (sheet) sheet->close();
}

}  // namespace QovVovividir
