/*
 * Steers a web page source: the device it is shown as, its sound, its history and its address.
 * Each action goes to the studio, and `refresh` then redraws the controls from the studio's
 * answers. Address editing is the one state kept here: `edit` opens the field, `submit` closes it
 * when the studio accepts the address, and `editing_` tells `refresh` whether to show it. Nothing
 * is held while on air; the Browse tooltip warns instead.
 */
#include "QovVovividir/Layers/Media/MediaWebSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

#include "InputKit/Contract/PageDevice.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "QovVovividir/Layers/Browse/BrowseWindow.h"
#include "QovVovividir/Layers/Browse/PageNotice.h"
#include "QovVovividir/Layers/Media/MediaPieces.h"
#include "QovVovividir/Layers/Media/MediaSaid.h"
#include "QovVovividir/Layers/Media/MiddleCutLines.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

QovButtonStyle deviceStyle(bool current) {
  return {current ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary, 28, true};
}

// A source without an address gives an empty string, which leaves the address line and the field
// blank.
QString addressOf(const Studio::InputActions& inputs, const StreamBase::SourceID& source) {
  return QString::fromStdString(inputs.address(source).value_or(std::string()));
}

// The row comes back without a parent, so the caller has to add it to a layout, which then owns
// it.
QHBoxLayout* pair(QWidget* first, QWidget* second) {
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(first);
  row->addWidget(second);
  return row;
}

}  // namespace

MediaWebSection::MediaWebSection(Studio::Rig& rig, StreamBase::SourceID source, MediaSaid& said,
                                 QWidget* parent)
    : MediaSection(parent), rig_(rig), source_(std::move(source)), said_(said) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new SectionTitle(QStringLiteral("WEB PAGE"), std::nullopt, false, this));
  QLabel* caption = MediaPieces::smallLine(Theme::secondaryText(), nullptr, this);
  caption->setText(QStringLiteral("Shown as"));
  column->addWidget(caption);

  auto* picker = new QWidget(this);
  picker->setObjectName(QStringLiteral("layers.selected.web.device"));
  picker->setAccessibleName(QStringLiteral("Shown as"));
  auto* segments = new QHBoxLayout(picker);
  segments->setContentsMargins(0, 0, 0, 0);
  segments->setSpacing(4);
  // Button and device share an index: the button at `index` stands for `allPageDevices[index]`,
  // here, in `chooseDevice` and in `refresh`. The two arrays must therefore keep the same order
  // and length.
  for (std::size_t index = 0; index < devices_.size(); ++index) {
    const std::string_view title = InputKit::title(InputKit::allPageDevices[index]);
    // All start as not current; the `refresh` at the end of the constructor marks the right one.
    devices_[index] = new QovButton(title, deviceStyle(false), picker);
    connect(devices_[index], &QovButton::clicked, this, [this, index] { chooseDevice(index); });
    segments->addWidget(devices_[index]);
  }
  column->addWidget(picker);

  address_ = new MiddleCutLines(Theme::body(), Theme::secondaryText(), 2, this);
  address_->setObjectName(QStringLiteral("layers.selected.page.address"));
  column->addWidget(address_);
  column->addWidget(new PageNotice(rig_, source_, "layers.selected.web", this));

  sound_ = new SwitchToggle(QStringLiteral("Viewers hear its sound when on air"), true,
                            SwitchToggle::Size::regular, this);
  sound_->setObjectName(QStringLiteral("layers.selected.web.sound"));
  connect(sound_, &SwitchToggle::clicked, this, [this](bool on) {
    rig_.inputs().setSound(source_, on);
    refresh();
  });
  column->addWidget(sound_, 0, Qt::AlignLeft);

  browse_ = MediaPieces::control("Browse\u2026", "cursorarrow.click", "layers.selected.web.browse",
                                 this);
  // The part viewers see is chosen for the live list's selected layer, wherever this shows.
  connect(browse_, &QovButton::clicked, this,
          [this] { BrowseWindow::open(rig_, source_, rig_.layers().selected()); });
  column->addWidget(browse_);

  back_ = MediaPieces::control("Back", "chevron.left", "layers.selected.web.back", this);
  forward_ = MediaPieces::control("Forward", "chevron.right", "layers.selected.web.forward", this);
  connect(back_, &QovButton::clicked, this, [this] {
    rig_.inputs().back(source_);
    refresh();
  });
  connect(forward_, &QovButton::clicked, this, [this] {
    rig_.inputs().forward(source_);
    refresh();
  });
  column->addLayout(pair(back_, forward_));
  reload_ = MediaPieces::control("Reload", "arrow.clockwise", "layers.selected.web.reload", this);
  auto* editPage = MediaPieces::control("Edit page", "pencil", "layers.selected.web.edit", this);
  connect(reload_, &QovButton::clicked, this, [this] {
    rig_.inputs().reload(source_);
    refresh();
  });
  connect(editPage, &QovButton::clicked, this, [this] { edit(); });
  column->addLayout(pair(reload_, editPage));

  auto* field = new QovField("Web address", "layers.selected.web.address", QLineEdit::Normal,
                             QovFieldStyle{}, this);
  // Both are kept: `field_` is the whole framed field to show or hide, `typed_` the line edit
  // inside it that holds the text and the focus.
  field_ = field;
  typed_ = field->field();
  connect(typed_, &QLineEdit::returnPressed, this, [this] { submit(); });
  column->addWidget(field_);
  hint_ = MediaPieces::smallLine(Theme::tertiaryText(), nullptr, this);
  hint_->setText(QStringLiteral("Return opens it."));
  column->addWidget(hint_);
  refresh();
}

// The highlight comes from the re-read, so a refused device leaves the earlier button marked, with
// the problem in the result line.
void MediaWebSection::chooseDevice(std::size_t index) {
  said_.result(rig_.inputs().setPageDevice(source_, InputKit::allPageDevices[index]));
  refresh();
}

// Starts from the current address, so pressing Edit page again drops what was typed and not sent.
void MediaWebSection::edit() {
  typed_->setText(addressOf(rig_.inputs(), source_));
  // Clears the last result, since the hint shows only while there is no sentence.
  said_.say(std::nullopt);
  editing_ = true;
  refresh();
  // Comes after `refresh`, which is what makes the field visible.
  typed_->setFocus();
}

void MediaWebSection::submit() {
  const std::optional<std::string> problem =
      rig_.inputs().changeAddress(source_, typed_->text().toStdString());
  said_.result(problem);
  // On a problem the field stays open with the typed text, ready to be corrected; on success it
  // closes and the result line stays.
  editing_ = problem.has_value();
  refresh();
}

// Does not touch the text in `typed_`, so a half-typed address survives the timed re-reads.
void MediaWebSection::refresh() {
  const Studio::InputActions& inputs = rig_.inputs();
  const InputKit::PageDevice device = inputs.pageDevice(source_);
  for (std::size_t index = 0; index < devices_.size(); ++index) {
    const QovButtonStyle style = deviceStyle(InputKit::allPageDevices[index] == device);
    // The style is set only when it differs, so at most the old and the new button change.
    if (devices_[index]->buttonStyle() != style) devices_[index]->setButtonStyle(style);
  }
  address_->setText(addressOf(inputs, source_));
  sound_->setOn(inputs.soundOn(source_));
  browse_->setToolTip(inputs.isOnAir(source_)
                          ? QStringLiteral("On air: viewers see what you do in the page")
                          : QStringLiteral("Click, scroll and type in the page"));
  // Back and Forward follow the page's history, which also moves when links are followed in the
  // page, so they are asked for at each re-read.
  back_->setEnabled(inputs.canGoBack(source_));
  forward_->setEnabled(inputs.canGoForward(source_));
  reload_->setEnabled(inputs.isRunning(source_));
  field_->setVisible(editing_);
  // After a refused address the field is still open, but the problem sentence takes the hint's
  // place.
  hint_->setVisible(editing_ && !said_.said().has_value());
}

}  // namespace QovVovividir
