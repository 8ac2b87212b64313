// The destination sheet's parts, made once; what they show follows the state in `render`.
#include "QovVovividir/Pieces/Destinations/DestinationSheet.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <limits>
#include <utility>

#include "QovVovividir/Kit/Controls/LinkButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Fields/LabelledField.h"
#include "QovVovividir/Kit/Fields/ReadOnlyAddress.h"
#include "QovVovividir/Kit/Look/Chrome.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/SheetLook.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Pieces/Destinations/PlatformTile.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

using Kind = Studio::SavedDestination::Kind;

constexpr int sheetWidth = 620;
constexpr int padding = 24;

// A field that takes whatever is pasted or typed whole: a long key or address is the operator's
// to see refused, not to be cut short without a word.
QLineEdit* wholeField(const char* identifier) {
  // QLineEdit stops at 32767 characters unless told otherwise.
  auto* field = new QLineEdit;
  field->setObjectName(identifier);
  field->setMaxLength(std::numeric_limits<int>::max());
  return field;
}

QovButton* sheetButton(const char* title, const char* identifier, QovButtonStyle::Kind kind,
                       int height) {
  auto* button = new QovButton(title, QovButtonStyle{.kind = kind, .height = height, .fills = false});
  button->setObjectName(identifier);
  return button;
}

// Making the box with an owner installs it as that widget's layout, so an owner must not have a
// layout already. Widgets added to the line then become the owner's children.
template <class Box>
Box* lineUp(QWidget* owner, int spacing) {
  auto* line = new Box(owner);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(spacing);
  return line;
}
QHBoxLayout* row(QWidget* owner, int spacing) { return lineUp<QHBoxLayout>(owner, spacing); }
QVBoxLayout* column(QWidget* owner, int spacing) { return lineUp<QVBoxLayout>(owner, spacing); }

// The form the sheet opens with: a copy of the saved destination that has this id, or a fresh
// YouTube form. An id that matches no destination falls through to the fresh form, just as no id
// does.
Studio::DestinationForm appearing(Studio::Rig& rig, const std::optional<std::string>& editing) {
  if (editing) {
    for (const Studio::SavedDestination& each : rig.session().destinations()) {
      if (each.id == *editing) return Studio::DestinationForm(each);
    }
  }
  return Studio::DestinationForm(Kind::youTube);
}

}  // namespace

// The address starts in the changing state when the destination is custom, or when its address
// differs from the standard one for its kind; the change button in address() sets the same state
// later. With no opener given, links go to the desktop's own browser. The widgets are built before
// the first render, which fills them from the form.
DestinationSheet::DestinationSheet(Studio::Rig& rig, std::optional<std::string> editing,
                                   std::function<void()> close, Opener open, QWidget* parent)
    : QDialog(parent),
      rig_(rig),
      close_(std::move(close)),
      open_(open ? std::move(open) : Opener([](const QUrl& page) { QDesktopServices::openUrl(page); })),
      form_(appearing(rig, editing)),
      changingAddress_(form_.kind == Kind::custom ||
                       form_.address != Studio::DestinationForm::standardAddress(form_.kind)) {
  setObjectName("destination.sheet");
  makeSheet(*this, sheetWidth);
  build();
  render();
  // Test turns off when the service goes live while the sheet is open, and on again after.
  observations_.follow(
      rig.main(), [this] { live_ = rig_.session().isLive(); }, [this] { render(); });
}

// Makes the widgets from top to bottom, once. The platform tiles are made only for a new
// destination, so an edited one keeps its kind and leaves the tile pointers null, which
// orderTabs() allows for. orderTabs() comes last because it needs the widgets to exist and to sit
// in this one window.
void DestinationSheet::build() {
  auto* parts = new QVBoxLayout(this);
  parts->setContentsMargins(padding, padding, padding, padding);
  parts->setSpacing(16);
  title_ = sheetText(Theme::panelTitle(), Theme::text());
  parts->addWidget(title_);
  if (!form_.editing()) parts->addWidget(platforms());

  name_ = wholeField("destination.name");
  edits(name_, &Studio::DestinationForm::name, false);
  parts->addWidget(new LabelledField(QStringLiteral("Name"), QovFieldStyle{}.frame(name_)));
  parts->addWidget(address());
  parts->addWidget(key());
  parts->addWidget(helpLink(), 0, Qt::AlignLeft);
  parts->addWidget(testRow());
  problemLabel_ = sheetText(Theme::body(), Theme::amber());
  problemLabel_->setObjectName("destination.problem");
  problemLabel_->setWordWrap(true);
  parts->addWidget(problemLabel_);
  parts->addWidget(buttons());
  orderTabs();
}

// The operator's edits of the field go into the form; those of the address and the key turn the
// field problems on.
void DestinationSheet::edits(QLineEdit* field, std::string Studio::DestinationForm::*value,
                             bool touches) {
  // textEdited fires for the operator's typing and pasting but not for setText, so text set from
  // code does not come back here as an edit. Once touched_ is true, a later edit of the name does
  // not clear it.
  connect(field, &QLineEdit::textEdited, this, [this, value, touches](const QString& text) {
    form_.*value = text.toStdString();
    touched_ = touched_ || touches;
    render();
  });
}

QWidget* DestinationSheet::platforms() {
  auto* holder = new QWidget;
  QHBoxLayout* line = row(holder, 12);
  for (std::size_t index = 0; index < tiles_.size(); ++index) {
    // Tiles and kinds are paired by index, and at() throws if there are more tiles than kinds. The
    // click handler captures the kind by value, because the variable ends with each turn of the
    // loop.
    const Kind kind = Studio::SavedDestination::allKinds.at(index);
    tiles_.at(index) = new PlatformTile(kind);
    connect(tiles_.at(index), &QAbstractButton::clicked, this, [this, kind] { choose(kind); });
    line->addWidget(tiles_.at(index), 1, Qt::AlignVCenter);
  }
  return holder;
}

// Makes both forms of the address, the editable box and the read-only line with its change button,
// along with the backup server's line. They share one labelled block, so the sheet can go from one
// form to the other without being rebuilt.
QWidget* DestinationSheet::address() {
  auto* content = new QWidget;
  QVBoxLayout* lines = column(content, 4);
  addressField_ = wholeField("destination.address");
  addressField_->setPlaceholderText(Studio::DestinationForm::exampleAddress);
  edits(addressField_, &Studio::DestinationForm::address, true);
  addressBox_ = QovFieldStyle{}.frame(addressField_);
  lines->addWidget(addressBox_);
  shownAddress_ = new ReadOnlyAddress;
  connect(shownAddress_->change(), &QAbstractButton::clicked, this, [this] {
    // The state changes and the sheet is rendered before the focus moves, so the field is already
    // up to date when it takes the keyboard.
    changingAddress_ = true;
    render();
    addressField_->setFocus();
  });
  lines->addWidget(shownAddress_);
  backup_ = sheetText(smallText(), Theme::tertiaryText());
  backup_->setText("Backup server: " +
                   QString::fromStdString(Studio::DestinationForm::youTubeBackup()));
  lines->addWidget(backup_);
  addressBlock_ = new LabelledField(QStringLiteral("Server address"), content);
  return addressBlock_;
}

// The key's field, its two buttons and a note on where the key is kept. The wording depends on
// whether a destination is being edited, and is set once here.
QWidget* DestinationSheet::key() {
  auto* content = new QWidget;
  QVBoxLayout* lines = column(content, 4);
  auto* fieldRow = new QWidget;
  QHBoxLayout* line = row(fieldRow, 8);
  keyField_ = wholeField("destination.key");
  // The field starts masked; the Show button flips showsKey_ and leaves the rest to render().
  keyField_->setEchoMode(QLineEdit::Password);
  // The dots for a saved key are a placeholder, not text in the field, so they never reach the
  // form as a key.
  keyField_->setPlaceholderText(form_.editing() ? QStringLiteral("•••••••••••• (saved)")
                                                : QStringLiteral("Paste the stream key"));
  edits(keyField_, &Studio::DestinationForm::key, true);
  line->addWidget(QovFieldStyle{}.frame(keyField_), 1, Qt::AlignVCenter);
  show_ = sheetButton("Show", "destination.key.show", QovButtonStyle::Kind::secondary, 36);
  connect(show_, &QAbstractButton::clicked, this, [this] {
    showsKey_ = !showsKey_;
    render();
  });
  line->addWidget(show_, 0, Qt::AlignVCenter);
  paste_ = sheetButton("Paste", "destination.key.paste", QovButtonStyle::Kind::secondary, 36);
  connect(paste_, &QAbstractButton::clicked, this, [this] { paste(); });
  line->addWidget(paste_, 0, Qt::AlignVCenter);
  lines->addWidget(fieldRow);
  QLabel* kept = sheetText(smallText(), Theme::tertiaryText());
  kept->setText(form_.editing()
                    ? QStringLiteral("Saved in this computer's keyring. Paste a new key only to "
                                     "replace it.")
                    : QStringLiteral("Kept in this computer's keyring, never shown again."));
  lines->addWidget(kept);
  keyBlock_ = new LabelledField(QStringLiteral("Stream key"), content);
  return keyBlock_;
}

QWidget* DestinationSheet::helpLink() {
  help_ = new LinkButton(QString(), "questionmark.circle");
  help_->setObjectName("destination.help");
  connect(help_, &QAbstractButton::clicked, this, [this] {
    // The help is looked up at the click, so it belongs to the platform chosen at that moment. A
    // kind without help opens nothing.
    if (auto help = Studio::DestinationForm::help(form_.kind)) {
      open_(QUrl(QString::fromStdString(help->link)));
    }
  });
  return help_;
}

QWidget* DestinationSheet::testRow() {
  auto* holder = new QWidget;
  QHBoxLayout* line = row(holder, 8);
  test_ = sheetButton("Test connect", "destination.test", QovButtonStyle::Kind::secondary, 36);
  connect(test_, &QAbstractButton::clicked, this, [this] { test(); });
  line->addWidget(test_, 0, Qt::AlignLeft | Qt::AlignVCenter);
  saidLabel_ = sheetText(Theme::body(), Theme::secondaryText());
  saidLabel_->setObjectName("destination.said");
  saidLabel_->setWordWrap(true);
  // The result's label takes the width the button leaves and wraps within it, so a long message
  // grows downwards and does not widen the sheet.
  line->addWidget(saidLabel_, 1, Qt::AlignVCenter);
  return holder;
}

QWidget* DestinationSheet::buttons() {
  auto* holder = new QWidget;
  QHBoxLayout* line = row(holder, 8);
  // The stretch comes first and pushes both buttons to the right edge.
  line->addStretch();
  cancel_ = sheetButton("Cancel", "destination.cancel", QovButtonStyle::Kind::secondary, 44);
  // Cancel goes through reject(), as the Escape key does in a QDialog, so both ways out run the
  // same code.
  connect(cancel_, &QAbstractButton::clicked, this, [this] { reject(); });
  line->addWidget(cancel_);
  save_ = sheetButton(form_.editing() ? "Save" : "Add destination", "destination.save",
                      QovButtonStyle::Kind::primary, 44);
  connect(save_, &QAbstractButton::clicked, this, [this] { save(); });
  line->addWidget(save_);
  return holder;
}

// From the platforms down the sheet, the key's two buttons right after its field.
void DestinationSheet::orderTabs() {
  std::vector<QWidget*> order;
  for (PlatformTile* tile : tiles_) {
    // The tiles are null when the sheet edits a saved destination; the order then starts at the
    // name.
    if (tile != nullptr) order.push_back(tile);
  }
  // Both the address field and the change button are listed, whichever is showing, because Tab
  // passes over hidden widgets. The order therefore stays right when the address changes form and
  // need not be set again.
  for (QWidget* each : std::initializer_list<QWidget*>{name_, addressField_, shownAddress_->change(),
                                                       keyField_, show_, paste_, help_, test_,
                                                       cancel_, save_}) {
    order.push_back(each);
  }
  // Links neighbours from front to back: for name, address and key it sets name to address, then
  // address to key. Each call places the second widget right after the first, so running the pairs
  // in another order could break links already made.
  for (std::size_t index = 1; index < order.size(); ++index) {
    setTabOrder(order[index - 1], order[index]);
  }
}

void DestinationSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Typing starts in the name each time the sheet is shown, whether or not the tiles come before
  // it in the tab order.
  name_->setFocus();
}

}  // namespace QovVovividir
