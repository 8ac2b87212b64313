/*
 * Builds the strip of one source and keeps it in step with the rig. The constructor fills the
 * frame's column from top to bottom, choosing the optional controls by the source's kind. Apart
 * from the lip-sync menu's items, the handlers change the rig and then call refresh, which reads
 * the values back and sets the widgets from them, so the strip shows what the rig holds and not
 * what was pressed. Changes made elsewhere reach the same refresh through the observation. Meter
 * readings take a separate path through showMeter, and refresh leaves the meter alone.
 */
#include "QovVovividir/Prepare/Sound/SoundStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Controls/ToggleSymbol.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Rows/SoundScale.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/Sound/SoundFader.h"
#include "QovVovividir/Prepare/Sound/SoundMeter.h"
#include "QovVovividir/Prepare/Sound/SoundProcessingButton.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

using Kind = Studio::SavedInput::Kind;

constexpr double accessibilityStep = 0.05;
constexpr int buttonHeight = 32;
// The width of the strip's column, inside its margins.
constexpr int lineWidth = SoundStripFrame::stripWidth - 2 * 12;

// Setting a palette makes Qt restyle the label, so it is left alone when the colour is already
// right; refresh calls this every time.
void colourText(QLabel& label, const QColor& colour) {
  QPalette colours = label.palette();
  if (colours.color(QPalette::WindowText) == colour) return;
  colours.setColor(QPalette::WindowText, colour);
  label.setPalette(colours);
}

void restyle(QovButton& button, QovButtonStyle::Kind kind) {
  QovButtonStyle style = button.buttonStyle();
  if (style.kind == kind) return;
  style.kind = kind;
  button.setButtonStyle(style);
}

// The lip-sync menu's button: borderless, one line of body text cut at its end when the strip
// is too narrow for it, the whole text still its own for assistive technology.
class LipSyncButton final : public QToolButton {
 public:
  using QToolButton::QToolButton;

  QSize sizeHint() const override {
    return {QToolButton::sizeHint().width(), fontMetrics().height() + 6};
  }
  // A least width of 0 lets the fixed-width strip squeeze the button however long the camera's
  // name is; paintEvent then cuts the text to the width left.
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(isDown() ? 0.6 : 1.0);
    painter.setPen(Theme::text());
    painter.setFont(font());
    const QRect line = rect().adjusted(0, 0, -2, 0);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, line.width()));
  }
};

}  // namespace

// The order of the calls is the order on the strip, since each part is appended to the column. The
// observation comes last because refresh uses the name, fader, buttons and other widgets without
// checking them; only the lip-sync and processing controls may be null.
SoundStrip::SoundStrip(Studio::Rig& rig, const Studio::SavedInput& input, QWidget* parent)
    : SoundStripFrame(parent), rig_(rig), source_(input.source()), kind_(input.kind) {
  setObjectName(id(""));
  QVBoxLayout* stack = column();
  name_ = new OneLineText(QString::fromStdString(input.name), Theme::controlTitle(), Theme::text(),
                          1, this);
  stack->addWidget(name_);
  kindLine_ = sheetText(Theme::body(), Theme::secondaryText(), this);
  kindLine_->setObjectName(id(".kind"));
  stack->addWidget(kindLine_);
  if (kind_ == Kind::sound) makeLipSync();

  meter_ = new SoundMeter(this);
  fader_ = new SoundFader(
      0,
      [this](double position) {
        // The fader gives a position and the rig keeps a level, so SoundScale converts here, and
        // refresh converts back the other way to place the fader.
        rig_.inputs().setLevel(source_, SoundScale::level(position));
        refresh();
      },
      {QStringLiteral("Volume"),
       [this] { return SoundScale::words(rig_.inputs().level(source_), true); },
       [this](int step) {
         // The step starts from the rig's level, not from where the fader is drawn.
         rig_.inputs().setLevel(
             source_, SoundScale::level(steppedPosition(rig_.inputs().level(source_), step)));
         refresh();
       }},
      this);
  fader_->setObjectName(id(".level"));
  stack->addLayout(levelRow(meter_, fader_), 1);

  words_ = sheetText(Theme::font(22, Theme::Weight::bold), Theme::text(), this);
  words_->setObjectName(id(".words"));
  words_->setAlignment(Qt::AlignHCenter);
  stack->addWidget(words_);
  makeButtons();
  if (kind_ == Kind::sound || kind_ == Kind::appSound) makeProcessing();

  observations_.follow(rig_.main(), [this] { refresh(); });
}

// The observation's callback captures this strip, so it is ended before any member it uses is
// destroyed.
SoundStrip::~SoundStrip() { observations_.endAll(); }

QString SoundStrip::kindWords(Kind kind) {
  switch (kind) {
    case Kind::file:
      return QStringLiteral("A video's own sound");
    case Kind::webPage:
      return QStringLiteral("A web page's sound");
    case Kind::ndi:
      return QStringLiteral("Sound from the network");
    case Kind::appSound:
      return QStringLiteral("App sound");
    case Kind::camera:
    case Kind::sound:
    case Kind::image:
    case Kind::pages:
    case Kind::screen:
      // Kinds without words of their own leave the switch and share the text below with sound
      // devices. Having no default case lets the compiler warn when a new kind is added.
      break;
  }
  return QStringLiteral("Sound device");
}

double SoundStrip::steppedPosition(double level, int step) {
  // A level whose position falls outside 0 to 1 steps from the nearer end. From position 0.5 a
  // step of -1 gives 0.45; from 0.98 a step of +1 reaches 1.03 and is held at 1.
  const double from = std::clamp(SoundScale::position(level), 0.0, 1.0);
  return std::clamp(from + accessibilityStep * step, 0.0, 1.0);
}

QString SoundStrip::id(const char* part) const {
  return QStringLiteral("sound.") + QString::fromStdString(source_.rawValue) +
         QString::fromUtf8(part);
}

void SoundStrip::makeLipSync() {
  lipSync_ = new LipSyncButton(this);
  lipSync_->setObjectName(id(".lipsyncwith"));
  lipSync_->setAutoRaise(true);
  lipSync_->setFont(Theme::body());
  lipSync_->setPopupMode(QToolButton::InstantPopup);
  lipSync_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Ignored makes the column disregard the text's width, so a long camera name cannot push the
  // strip's contents wider.
  lipSync_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  lipSync_->setCursor(Qt::PointingHandCursor);
  cameras_ = new RowMenu(lipSync_);
  lipSync_->setMenu(cameras_);
  column()->addWidget(lipSync_);
}

void SoundStrip::makeButtons() {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  const QovButtonStyle look{QovButtonStyle::Kind::secondary, buttonHeight, true};
  mute_ = new QovButton("Mute", look, this);
  mute_->setObjectName(id(".mute"));
  connect(mute_, &QAbstractButton::clicked, this, [this] {
    // The new state is the opposite of what the rig says at the moment of the click, so it does
    // not depend on the button's text.
    rig_.inputs().setSound(source_, !rig_.inputs().soundOn(source_));
    refresh();
  });
  listen_ = new QovButton("Listen to this one", look, this);
  listen_->setObjectName(id(".listen"));
  listen_->setToolTip(listen_->text());
  connect(listen_, &QAbstractButton::clicked, this, [this] {
    // Pressing the button of the source being heard alone turns listening off altogether; it does
    // not go back to the whole mix. Pressing it on another strip moves listening to that source.
    if (hearingThis()) {
      rig_.soundPage().listen(false, std::nullopt);
    } else {
      rig_.soundPage().listen(true, source_);
    }
    refresh();
  });
  row->addWidget(mute_, 1);
  row->addWidget(listen_, 1);
  column()->addLayout(row);
}

void SoundStrip::makeProcessing() {
  evenOut_ = new SoundProcessingButton(QStringLiteral("Even out volume"), this);
  evenOut_->setObjectName(id(".evenout"));
  connect(evenOut_, &QAbstractButton::clicked, this, [this] {
    // The button still holds the state the last refresh took from the settings, so its opposite is
    // the value asked for.
    rig_.soundPage().setEvensOutVolume(source_, !evenOut_->isOn());
    refresh();
  });
  noise_ = new SoundProcessingButton(QStringLiteral("Cut background noise"), this);
  noise_->setObjectName(id(".noise"));
  connect(noise_, &QAbstractButton::clicked, this, [this] {
    rig_.soundPage().setCutsBackgroundNoise(source_, !noise_->isOn());
    refresh();
  });
  mustBeHeard_ = new SwitchToggle(QStringLiteral("Must be heard"), true, SwitchToggle::Size::mini,
                                  this);
  mustBeHeard_->setObjectName(id(".mustbeheard"));
  connect(mustBeHeard_, &QAbstractButton::clicked, this, [this](bool on) {
    rig_.soundPage().setMustBeHeard(source_, on);
    // A refused change leaves the settings as they were, and the switch with them.
    refresh();
  });
  column()->addWidget(evenOut_);
  column()->addWidget(noise_);
  column()->addWidget(mustBeHeard_, 0, Qt::AlignLeft);
}

bool SoundStrip::hearingThis() const {
  const Studio::SoundActions& sound = rig_.soundPage();
  // Both parts are needed: the source may be the chosen one while listening is off. When no single
  // source is chosen, the empty value equals no source and the answer is false.
  return sound.listening() && sound.hearingOnly() == source_;
}

void SoundStrip::refresh() {
  const Studio::InputActions& inputs = rig_.inputs();
  const auto names = inputs.names();
  // A source that is no longer in the list keeps the last name shown.
  if (const auto named = names.find(source_); named != names.end()) {
    name_->setText(QString::fromStdString(named->second));
  }
  const bool on = inputs.soundOn(source_);
  const double level = inputs.level(source_);
  // One line, cut at its end: the strip is narrower than some kinds' words.
  const QString kind = on ? kindWords(kind_) : QStringLiteral("Muted");
  // The label's text may be cut below, so the whole wording goes to assistive technology
  // separately.
  kindLine_->setAccessibleName(kind);
  kindLine_->setText(kindLine_->fontMetrics().elidedText(kind, Qt::ElideRight, lineWidth));
  colourText(*kindLine_, on ? Theme::secondaryText() : Theme::amber());
  fader_->setFraction(SoundScale::position(level));
  words_->setText(SoundScale::words(level, on));

  mute_->setSymbol(on ? ToggleSymbol::on("mic") : std::string("mic.slash"), true);
  mute_->setText(on ? QStringLiteral("Mute") : QStringLiteral("Turn on"));
  mute_->setToolTip(mute_->text());
  mute_->setAccessibleName(mute_->text());
  restyle(*mute_, on ? QovButtonStyle::Kind::secondary : QovButtonStyle::Kind::primary);

  const bool alone = hearingThis();
  listen_->setSymbol(alone ? ToggleSymbol::on("headphones") : std::string("headphones"), true);
  restyle(*listen_, alone ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary);
  setBorder(alone ? Theme::amber() : Theme::hairline(), alone ? 1.5 : 1);

  // These pointers are set only for the kinds that have the controls, so they stand in for a test
  // of the kind. evenOut_ speaks for all three processing controls, which are made together.
  if (lipSync_ != nullptr) refreshLipSync();
  if (evenOut_ != nullptr) refreshProcessing();
}

void SoundStrip::refreshLipSync() {
  const Studio::InputActions& inputs = rig_.inputs();
  const auto names = inputs.names();
  const std::optional<StreamBase::SourceID> paired = inputs.pairedPicture(source_);
  // With no pairing, or a paired camera that has no name in the list, this is the end iterator and
  // the button falls back to its general invitation.
  const auto named = paired ? names.find(*paired) : names.end();
  lipSync_->setText(named != names.end()
                        ? QStringLiteral("Lip sync with ") + QString::fromStdString(named->second)
                        : QStringLiteral("Lip sync with a camera") + QChar(0x2026));
  std::vector<std::pair<StreamBase::SourceID, std::string>> cameras;
  for (const Studio::SavedInput& picture : inputs.pictures()) {
    if (picture.kind == Kind::camera) cameras.emplace_back(picture.source(), picture.name);
  }
  // Made again only when the cameras change, which the input list's change brings: an item
  // never remakes the menu itself, since clearing it would delete the item being run.
  if (cameras == shownCameras_) return;
  // The remembered list starts as an empty optional, which differs even from an empty vector. The
  // first pass therefore gets here with no cameras at all and still gives the menu its "No camera"
  // item.
  shownCameras_ = cameras;
  cameras_->clear();
  cameras_->addRowAction(
      {"No camera", std::nullopt, [this] { rig_.inputs().pair(source_, std::nullopt); }});
  for (const auto& [camera, name] : cameras) {
    // The camera's id is captured by copy because the vector being walked is gone once this method
    // returns, while the menu item lives on.
    cameras_->addRowAction({"Lip sync with " + name, std::nullopt,
                            [this, camera] { rig_.inputs().pair(source_, camera); }});
  }
}

void SoundStrip::refreshProcessing() {
  const auto settings = rig_.soundPage().settings(source_);
  // A source with no settings shows all three controls as off.
  evenOut_->setOn(settings && settings->evensOutVolume);
  noise_->setOn(settings && settings->cutsBackgroundNoise);
  mustBeHeard_->setOn(settings && settings->mustBeHeard);
}

void SoundStrip::showMeter(std::optional<float> reading) {
  meter_->setFraction(SoundScale::meterFraction(reading));
}

}  // namespace QovVovividir
