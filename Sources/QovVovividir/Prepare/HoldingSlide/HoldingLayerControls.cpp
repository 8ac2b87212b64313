/*
 * Shows one layer's content as a column of controls and turns each choice into one edit through
 * the editor. The observation pairs read(), which stores the editor's content in content_, with
 * present(), which picks the slideshow shape, the words shape or an empty column from it. Widgets
 * are built when the shape changes and only updated while it stays the same, so focus survives
 * ordinary changes. Handlers edit and then call springBack(), which repeats read() and present()
 * at once. text_ stands apart from content_: it holds what is typed and outlives the widgets.
 */
#include "QovVovividir/Prepare/HoldingSlide/HoldingLayerControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <limits>
#include <string>
#include <utility>

#include "QovVovividir/Kit/Controls/IconButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SegmentedChoice.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/HoldingSlide/WordColourSwatch.h"
#include "Studio/Layers/StackEditor.h"

namespace QovVovividir {

namespace {

using Studio::StackEditor;

// The length goes along because a string_view need not end in a null character.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Both the heading and the titles below go through fromLatin1, so their literals must stay within
// Latin-1.
QLabel* heading(const char* text) {
  QFont font = Theme::label();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  QLabel* label = sheetText(font, Theme::secondaryText());
  label->setText(QString::fromLatin1(text));
  return label;
}

// A control after its title, on one line.
QWidget* titled(const char* title, QWidget* control) {
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  QLabel* label = sheetText(Theme::body(), Theme::text());
  label->setText(QString::fromLatin1(title));
  label->setBuddy(control);
  control->setAccessibleName(label->text());
  row->addWidget(label);
  row->addWidget(control);
  // The stretch takes the spare width, which keeps the control right beside its title.
  row->addStretch(1);
  return line;
}

QovButton* addButton(const char* title, const char* identifier) {
  auto* button = new QovButton(
      title, QovButtonStyle{.kind = QovButtonStyle::Kind::secondary, .height = 28, .fills = false});
  button->setSymbol("plus", false);
  button->setObjectName(QString::fromLatin1(identifier));
  return button;
}

// The picture file's name as the row shows it: without its extension.
QString pictureName(const Platform::Url& picture) {
  // Only the last extension goes: "choir.final.jpg" is shown as "choir.final".
  return QString::fromStdString(std::filesystem::path(picture.lastPathComponent()).stem().string());
}

// A stored size that is no known WordSize counts as medium, both for the choice shown and for the
// size sent along with a new text or colour.
Studio::WordSize currentSize(const SceneCore::Words& words) {
  return Studio::wordSizeFromRawValue(words.size).value_or(Studio::WordSize::medium);
}

// The index in allWordSizes is also the segment's position, since makeWords() lists the titles in
// that order. A size not in the list gives -1.
int positionOf(Studio::WordSize size) {
  for (int each = 0; each < static_cast<int>(Studio::allWordSizes.size()); ++each) {
    if (Studio::allWordSizes[each] == size) return each;
  }
  return -1;
}

// Out of the column at once, so that nothing finds it any more, and deleted once the event
// that may have come from inside it is over.
void discard(QWidget* widget) {
  widget->hide();
  widget->setParent(nullptr);
  // A plain delete would be too early: a picture's remove button calls springBack(), which
  // rebuilds the rows and discards the very button whose click is still being handled.
  widget->deleteLater();
}

}  // namespace

std::unique_ptr<QWidget> makeHoldingLayerControls(Platform::MainQueue& main,
                                                  Studio::StackEditor& editor,
                                                  const StreamBase::LayerID& layer,
                                                  std::function<void()> addFromLibrary) {
  return std::make_unique<HoldingLayerControls>(main, editor, layer, std::move(addFromLibrary));
}

// The text field is not filled here: load() does that at the first show event, or earlier if
// setLayer() brings another layer.
HoldingLayerControls::HoldingLayerControls(Platform::MainQueue& main, Studio::StackEditor& editor,
                                           StreamBase::LayerID layer,
                                           std::function<void()> addFromLibrary, QWidget* parent)
    : QWidget(parent),
      main_(main),
      editor_(editor),
      layer_(std::move(layer)),
      addFromLibrary_(std::move(addFromLibrary)),
      column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("holding.content"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
  observations_.follow(
      main_, [this] { read(); }, [this] { present(); });
}

// The followed callbacks capture this, so they end before any member they use is destroyed.
HoldingLayerControls::~HoldingLayerControls() { observations_.endAll(); }

void HoldingLayerControls::setLayer(StreamBase::LayerID layer) {
  // Setting the same layer again must not reach load(), which would replace a half-typed text with
  // the layer's own.
  if (layer == layer_) return;
  layer_ = std::move(layer);
  // The old observation ends before the new one starts, or both would go on calling read() and
  // present(). layer_ is already the new one by then, because read() asks the editor for it.
  observations_.endAll();
  observations_.follow(
      main_, [this] { read(); }, [this] { present(); });
  load();
}

// The wrapper drops an empty list, so `chosen` can rely on at least one file.
void HoldingLayerControls::choosePictures(QWidget* over, bool several, Chosen chosen) {
  FilePicker::pick(over, QStringLiteral("Choose pictures"), pictureTypes(), several,
                   [chosen = std::move(chosen)](std::vector<std::filesystem::path> files) {
                     if (!files.empty()) chosen(std::move(files));
                   });
}

QStringList HoldingLayerControls::pictureTypes() { return {QStringLiteral("image/*")}; }

void HoldingLayerControls::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first showing fills the field. Hiding the controls and showing them again keeps what
  // was typed.
  if (loaded_) return;
  loaded_ = true;
  load();
}

// Asks the editor directly instead of using content_, so the result does not depend on read()
// having run for this layer.
void HoldingLayerControls::load() {
  const std::optional<SceneCore::LayerContent> content = editor_.content(layer_);
  const auto* held = content ? content->as<SceneCore::LayerContent::WordsCase>() : nullptr;
  // With no words in the layer, or no layer, text_ stays as it was.
  if (held == nullptr) return;
  text_ = QString::fromStdString(held->words.text);
  // The field exists only in the words shape. If it is built later, makeWords() fills it from
  // text_.
  if (field_ != nullptr) {
    const QSignalBlocker quiet(field_);
    field_->setText(text_);
  }
  showHint();
}

void HoldingLayerControls::read() { content_ = editor_.content(layer_); }

// Content that is neither a slideshow nor words, and a layer the editor no longer has, both end in
// clear().
void HoldingLayerControls::present() {
  if (const SceneCore::Slideshow* show = slideshow()) {
    showSlideshow(*show);
  } else if (const SceneCore::Words* held = words()) {
    showWords(*held);
  } else {
    clear();
  }
}

// A clicked control already shows the new choice, whether or not the editor took it. Presenting
// the held content again puts it right without waiting for the observation. This may discard the
// widget whose handler is running, which discard() allows for.
void HoldingLayerControls::springBack() {
  read();
  present();
}

// The pointer leads into content_ and holds only until the next read(), so handlers fetch it
// afresh and do not use it after springBack(). The same goes for words().
const SceneCore::Slideshow* HoldingLayerControls::slideshow() const {
  if (!content_) return nullptr;
  const auto* held = content_->as<SceneCore::LayerContent::SlideshowCase>();
  return held ? &held->show : nullptr;
}

const SceneCore::Words* HoldingLayerControls::words() const {
  if (!content_) return nullptr;
  const auto* held = content_->as<SceneCore::LayerContent::WordsCase>();
  return held ? &held->words : nullptr;
}

void HoldingLayerControls::showSlideshow(const SceneCore::Slideshow& show) {
  if (shape_ != Shape::slideshow) {
    // clear() comes first because it also resets shape_ and the pointers that makeSlideshow() is
    // about to set.
    clear();
    makeSlideshow();
    shape_ = Shape::slideshow;
  }
  showTiming(show);
  showPictureRows(show);
}

// Lays down the fixed parts in order: heading at 0, then the picture rows, then the buttons.
// showTiming() relies on this when it inserts its lines at 1. The rows themselves come from
// showPictureRows().
void HoldingLayerControls::makeSlideshow() {
  column_->addWidget(heading("SLIDESHOW"), 0, Qt::AlignLeft);

  auto* rows = new QWidget;
  pictureRows_ = new QVBoxLayout(rows);
  pictureRows_->setContentsMargins(0, 0, 0, 0);
  pictureRows_->setSpacing(8);
  column_->addWidget(rows);

  auto* buttons = new QWidget;
  auto* buttonColumn = new QVBoxLayout(buttons);
  buttonColumn->setContentsMargins(0, 0, 0, 0);
  buttonColumn->setSpacing(8);
  QovButton* fromComputer = addButton("Add from this computer", "holding.addpictures");
  connect(fromComputer, &QAbstractButton::clicked, this, [this] {
    // The dialog answers only while these controls are still there.
    choosePictures(this, true, [this](std::vector<std::filesystem::path> files) {
      editor_.addPictures(files, layer_, true);
      springBack();
    });
  });
  buttonColumn->addWidget(fromComputer, 0, Qt::AlignLeft);
  // Calling an empty std::function throws, so the button is made only when there is something to
  // call.
  if (addFromLibrary_) {
    QovButton* fromLibrary = addButton("Add from Brevane", "holding.addlibrary");
    connect(fromLibrary, &QAbstractButton::clicked, this, [this] { addFromLibrary_(); });
    buttonColumn->addWidget(fromLibrary, 0, Qt::AlignLeft);
  }
  column_->addWidget(buttons, 0, Qt::AlignLeft);
}

void HoldingLayerControls::showTiming(const SceneCore::Slideshow& show) {
  // With one picture or none there is no change to time, so the two timing lines go away.
  const bool offered = show.pictures.size() >= 2;
  if (!offered) {
    // The box and the segments are children of timing_ and go with it, so all three pointers are
    // cleared together. The next call with two pictures builds them anew.
    if (timing_ != nullptr) discard(timing_);
    timing_ = nullptr;
    seconds_ = nullptr;
    fades_ = nullptr;
    return;
  }
  if (timing_ == nullptr) {
    seconds_ = new QComboBox;
    seconds_->setObjectName(QStringLiteral("holding.seconds"));
    // Items are added in the array's order, so the handler can use an item's index to look up its
    // seconds.
    for (const int seconds : StackEditor::slideshowSeconds) {
      seconds_->addItem(QString::number(seconds) + QStringLiteral(" s"), seconds);
    }
    // activated is sent for the operator's choice only, not for setCurrentIndex(), so showing the
    // held value below cannot send an edit back.
    connect(seconds_, &QComboBox::activated, this, [this](int index) {
      const SceneCore::Slideshow* shown = slideshow();
      if (shown == nullptr || index < 0 ||
          index >= static_cast<int>(StackEditor::slideshowSeconds.size())) {
        return;
      }
      const int seconds = StackEditor::slideshowSeconds[static_cast<std::size_t>(index)];
      // Choosing the value already held makes no edit. The fade setting is passed on as held,
      // because setTiming() takes both.
      if (seconds != shown->seconds) editor_.setTiming(layer_, seconds, shown->fades);
      springBack();
    });
    fades_ =
        new SegmentedChoice(QStringLiteral("holding.fades"),
                            {QStringLiteral("Fade"), QStringLiteral("Cut")}, [this](int position) {
                              if (const SceneCore::Slideshow* shown = slideshow()) {
                                // Position 0 is "Fade" and 1 is "Cut", matching the titles above
                                // and setChosen() below.
                                editor_.setTiming(layer_, shown->seconds, position == 0);
                              }
                              springBack();
                            });
    timing_ = new QWidget;
    auto* lines = new QVBoxLayout(timing_);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    lines->addWidget(titled("Change picture every", seconds_));
    lines->addWidget(titled("Between pictures", fades_));
    // Under the heading, above the pictures.
    column_->insertWidget(1, timing_);
  }
  // Stays -1 when the held seconds are not among those offered. The box then shows no selection
  // instead of a value the layer does not have.
  int current = -1;
  for (std::size_t each = 0; each < StackEditor::slideshowSeconds.size(); ++each) {
    if (StackEditor::slideshowSeconds[each] == show.seconds) current = static_cast<int>(each);
  }
  {
    const QSignalBlocker quiet(seconds_);
    seconds_->setCurrentIndex(current);
  }
  fades_->setChosen(show.fades ? 0 : 1);
}

void HoldingLayerControls::showPictureRows(const SceneCore::Slideshow& show) {
  std::vector<Platform::Url> pictures(show.pictures.begin(), show.pictures.end());
  // An unchanged list keeps its rows and their buttons. After clear(), shownPictures_ is empty and
  // equals no list, not even one without pictures, so the rows are always made then.
  if (shownPictures_ == pictures) return;
  // takeAt() hands over the layout item, which does not own its widget: the widget is discarded
  // and the item deleted separately.
  while (QLayoutItem* old = pictureRows_->takeAt(0)) {
    if (old->widget() != nullptr) discard(old->widget());
    delete old;
  }
  // The last picture has no remove button, so the operator cannot empty a slideshow from here.
  const bool removable = pictures.size() >= 2;
  for (std::size_t position = 0; position < pictures.size(); ++position) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(
        new OneLineText(pictureName(pictures[position]), Theme::body(), Theme::text(), 1), 1);
    if (removable) {
      // Removal goes by position, which also tells apart the same picture listed twice. The
      // captured number stays right because any change of the list rebuilds the rows: with A, B,
      // C, removing B at 1 leaves A, C, and C's new button carries 1 instead of 2.
      const auto at = static_cast<std::int64_t>(position);
      auto* remove = new IconButton("minus.circle", QStringLiteral("Remove this picture"),
                                    Theme::text(), [this, at] {
                                      editor_.removePicture(at, layer_);
                                      springBack();
                                    });
      remove->setObjectName(QStringLiteral("holding.picture.%1.remove").arg(at));
      line->addWidget(remove);
    }
    pictureRows_->addWidget(row);
  }
  shownPictures_ = std::move(pictures);
}

// Leaves the field alone: when the layer's words change elsewhere, the typed text stays and the
// hint shows that the two differ.
void HoldingLayerControls::showWords(const SceneCore::Words& words) {
  if (shape_ != Shape::words) {
    clear();
    makeWords();
    shape_ = Shape::words;
  }
  showHint();
  size_->setChosen(positionOf(currentSize(words)));
  const Studio::WordColour current = Studio::wordColourOf(words);
  for (WordColourSwatch* swatch : swatches_) swatch->setCurrent(swatch->colour() == current);
}

void HoldingLayerControls::makeWords() {
  column_->addWidget(heading("WORDS"), 0, Qt::AlignLeft);

  auto* box = new QovField(placeholder, "holding.words.text", QLineEdit::Normal,
                           QovFieldStyle{.compact = false});
  field_ = box->field();
  // Qt cuts a field's text at 32,767 characters by default; the words go as they are.
  field_->setMaxLength(std::numeric_limits<int>::max());
  // text_ outlives clear(), so a text typed before the column was rebuilt comes back here.
  field_->setText(text_);
  // textEdited is sent for the operator's typing and not for setText(), so filling the field never
  // counts as typing.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    text_ = typed;
    showHint();
  });
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    // Return sends the typed text with the colour and size the layer holds now. If the layer no
    // longer holds words, nothing is sent.
    if (const SceneCore::Words* held = words()) {
      editor_.setWords(layer_, text_.toStdString(), Studio::wordColourOf(*held),
                       currentSize(*held));
    }
    springBack();
  });
  column_->addWidget(box);

  hint_ = sheetText(Theme::font(12, Theme::Weight::regular), Theme::tertiaryText());
  hint_->setText(QString::fromLatin1(hint));
  column_->addWidget(hint_, 0, Qt::AlignLeft);

  QStringList sizes;
  for (const Studio::WordSize size : Studio::allWordSizes) sizes << fromUtf8(Studio::title(size));
  size_ = new SegmentedChoice(QStringLiteral("holding.words.size"), sizes, [this](int position) {
    if (const SceneCore::Words* held = words()) {
      // Sends the layer's own text, not text_, so a new size does not publish unfinished typing.
      // With "Soon" held and "Soon, at ten" in the field, "Soon" is sent again and the hint stays.
      // The swatches below do the same.
      editor_.setWords(layer_, held->text, Studio::wordColourOf(*held),
                       Studio::allWordSizes[static_cast<std::size_t>(position)]);
    }
    springBack();
  });
  size_->setAccessibleName(QStringLiteral("Size"));
  column_->addWidget(size_);

  auto* colours = new QWidget;
  auto* row = new QHBoxLayout(colours);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (const Studio::WordColour colour : Studio::allWordColours) {
    auto* swatch = new WordColourSwatch(colour, [this, colour] {
      if (const SceneCore::Words* held = words()) {
        editor_.setWords(layer_, held->text, colour, currentSize(*held));
      }
      springBack();
    });
    // Kept so that showWords() can mark the current colour. The column's widgets own the swatches,
    // so clear() only empties this list.
    swatches_.push_back(swatch);
    row->addWidget(swatch, 0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  column_->addWidget(colours);
}

// Compares the field with content_ as last read, so it has to run after each keystroke and each
// new content. Before makeWords() there is no label to show.
void HoldingLayerControls::showHint() {
  if (hint_ == nullptr) return;
  const SceneCore::Words* held = words();
  hint_->setVisible(held != nullptr && text_ != QString::fromStdString(held->text));
}

void HoldingLayerControls::clear() {
  while (QLayoutItem* old = column_->takeAt(0)) {
    if (old->widget() != nullptr) discard(old->widget());
    delete old;
  }
  // Every pointer into the column is reset here, since its widget is about to be deleted. text_
  // and loaded_ are left, as they belong to the typing and not to the widgets.
  shape_ = Shape::empty;
  timing_ = nullptr;
  seconds_ = nullptr;
  fades_ = nullptr;
  pictureRows_ = nullptr;
  // Without this, a slideshow rebuilt with the same pictures would compare equal in
  // showPictureRows() and keep an empty list of rows.
  shownPictures_.reset();
  field_ = nullptr;
  hint_ = nullptr;
  size_ = nullptr;
  swatches_.clear();
}

}  // namespace QovVovividir
