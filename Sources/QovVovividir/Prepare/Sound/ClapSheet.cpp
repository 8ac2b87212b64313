/*
 * Drives the wizard's steps, footer and choices over the rig's one clap check. User actions and
 * phase changes pass through goTo(), which stores the step and redraws; redraw() derives the
 * texts, the visible page and the buttons from the step, the two choices and the check. The
 * constructor sets the inputs running, and release() lets them go once, whichever of done() and
 * the destructor comes first.
 */
#include "QovVovividir/Prepare/Sound/ClapSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/Sound/ClapStepMarker.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

using Phase = Studio::ClapCheckPhase;

// A failed check counts as ended too: step 4 shows its sentence as it does a measured one.
bool ended(const Phase& phase) {
  return phase.kind() == Phase::Case::measured || phase.kind() == Phase::Case::failed;
}

}  // namespace

const std::array<const char*, 4> ClapSheet::titles = {
    "Where is the sound coming from?", "Which camera sees the person clapping?",
    "Clap, clearly, in view of the camera", "The result"};

ClapSheet::ClapSheet(Studio::Rig& rig, StreamBase::SourceID source, Close close, QWidget* parent)
    : QDialog(parent), rig_(rig), close_(std::move(close)) {
  setObjectName(QStringLiteral("clap.sheet"));
  setAccessibleName(QStringLiteral("Line up sound and picture with a clap"));
  setWindowModality(Qt::WindowModal);
  setFixedSize(sheetWidth, sheetHeight);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Theme::panel());
  colours.setColor(QPalette::WindowText, Theme::text());
  setPalette(colours);
  setAutoFillBackground(true);
  setFont(Theme::body());

  // Without a pair both choices stay empty: Next then waits for a sound and Start listening for a
  // camera.
  if (const auto pair = rig_.soundPage().clapPair(source)) {
    sound_ = pair->sound;
    picture_ = pair->picture;
  }
  // After the pre-choice, so that a chosen sound the list adds runs too.
  std::set<StreamBase::SourceID> kept;
  for (const auto& input : cameras()) kept.insert(input.source());
  for (const auto& input : sounds()) kept.insert(input.source());
  rig_.inputs().keepRunning(kept);

  auto* sheet = new QVBoxLayout(this);
  sheet->setContentsMargins(24, 24, 24, 24);
  sheet->setSpacing(16);
  QLabel* title = sheetText(Theme::panelTitle(), Theme::text(), this);
  title->setText(QStringLiteral("Line up sound and picture with a clap"));
  sheet->addWidget(title);
  marker_ = new ClapStepMarker(this);
  sheet->addWidget(marker_);
  stepTitle_ = sheetText(Theme::controlTitle(), Theme::text(), this);
  sheet->addWidget(stepTitle_);
  makePages();
  sheet->addWidget(pages_, 1);
  makeFooter(*sheet);

  // Only changes seen while open move the step; the phase it opens with does not.
  phase_ = rig_.soundPage().clap().observePhase([this](const Phase&) { phaseChanged(); });
  new ShownTimer(*this, rig_.main(), redrawSeconds, [this] { redraw(); });
  new ShownTimer(*this, rig_.main(), listeningSeconds, [this] { redrawListening(); });
  new ShownTimer(*this, rig_.main(), meterSeconds, [this] { readMeters(); });
  // Comes last, since redraw() uses the marker, the pages and the footer buttons, which are null
  // until made above.
  redraw();
}

ClapSheet::~ClapSheet() {
  // The observation goes first, so that a check cancelled by release() can't call phaseChanged()
  // on a sheet being destroyed.
  phase_ = {};
  release();
}

// With 2.3 s left this gives 3, so 0 appears only once the time is up. An overrun of 1.5 s rounds
// to -1 and is raised to 0; a NaN gives 0 as well.
int ClapSheet::secondsLeft(double elapsed) {
  const double left = std::ceil(Studio::ClapCheck::seconds - elapsed);
  return std::isnan(left) ? 0 : static_cast<int>(std::max(0.0, left));
}

// Doesn't hide the sheet itself: cancel() calls close_, and the owner then ends the sheet through
// done().
void ClapSheet::reject() { cancel(); }

void ClapSheet::done(int result) {
  // Before QDialog::done(), so that whoever hears its finished signal finds the check stopped and
  // the inputs let go.
  release();
  QDialog::done(result);
}

void ClapSheet::release() {
  // done() and the destructor both come here. The flag keeps the second call from clearing the
  // running inputs again, which by then could be those of a newer sheet.
  if (released_) return;
  released_ = true;
  Studio::ClapCheck& check = rig_.soundPage().clap();
  // A check that has ended is left as it stands; cancel() and back() cancel it in whatever phase
  // it is.
  if (check.phase().kind() == Phase::Case::listening) check.cancel();
  rig_.inputs().keepRunning({});
}

void ClapSheet::cancel() {
  rig_.soundPage().clap().cancel();
  if (close_) close_();
}

void ClapSheet::apply() {
  // Applied before close_, since the owner's callback ends the sheet.
  rig_.soundPage().applyClap();
  if (close_) close_();
}

void ClapSheet::listen() {
  if (!sound_ || !picture_) return;
  // Set before the check starts, since redrawListening() counts the seconds left from it. Start
  // again and Try again come here too, so each gets a full countdown.
  started_ = rig_.main().now().seconds();
  Studio::ClapCheck& check = rig_.soundPage().clap();
  check.start(*sound_, *picture_);
  // The check may have ended already when start() returns. phaseChanged() acts at step 3 only and
  // would have missed that at step 2 or 4, so the phase is looked at here.
  goTo(ended(check.phase()) ? 4 : 3);
}

// Steps 3 and 4 both return to the camera list, step 2 to the sound list. The check is cancelled
// while step_ still tells where the sheet was.
void ClapSheet::back() {
  if (step_ >= 3) rig_.soundPage().clap().cancel();
  goTo(step_ >= 3 ? 2 : 1);
}

void ClapSheet::phaseChanged() {
  // Other phases leave the step alone, and an end seen at another step moves nothing.
  if (step_ == 3 && ended(rig_.soundPage().clap().phase())) goTo(4);
}

void ClapSheet::goTo(int step) {
  step_ = step;
  redraw();
  // redraw() leaves the listening block out, so without this call it would show its old state
  // until its own timer next fires.
  redrawListening();
}

// The fallback words stand in both when nothing is chosen and when the rig has no name for the
// choice.
QString ClapSheet::name(const std::optional<StreamBase::SourceID>& id,
                        const char* otherwise) const {
  if (id) {
    const auto names = rig_.inputs().names();
    if (const auto found = names.find(*id); found != names.end()) {
      return QString::fromStdString(found->second);
    }
  }
  return QString::fromUtf8(otherwise);
}

// Keeps the chosen sound in view even if the rig's list of sounds leaves it out: with A and B
// listed and C chosen, the result is C, A, B. A choice no longer among all inputs isn't added.
ClapSheet::List ClapSheet::sounds() const {
  List listed = rig_.inputs().sounds();
  if (!sound_) return listed;
  const auto isChosen = [this](const Studio::SavedInput& input) {
    return input.source() == *sound_;
  };
  if (std::any_of(listed.begin(), listed.end(), isChosen)) return listed;
  const List& all = rig_.inputs().all();
  if (const auto found = std::find_if(all.begin(), all.end(), isChosen); found != all.end()) {
    listed.insert(listed.begin(), *found);
  }
  return listed;
}

ClapSheet::List ClapSheet::cameras() const {
  List listed;
  // Picture inputs of other kinds are left out.
  for (const auto& input : rig_.inputs().pictures()) {
    if (input.kind == Studio::SavedInput::Kind::camera) listed.push_back(input);
  }
  return listed;
}

// False without a chosen camera too, so Start listening needs no separate test for one.
bool ClapSheet::cameraSends() const {
  return picture_ && rig_.inputs().isReceiving(*picture_);
}

bool ClapSheet::hasProposal() const {
  return rig_.soundPage().clap().proposal().has_value();
}

QovButton* ClapSheet::footerButton(const char* title, bool primary, const char* id) {
  auto* button = new QovButton(
      title,
      {primary ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary, 36, false},
      this);
  button->setObjectName(QString::fromUtf8(id));
  return button;
}

void ClapSheet::makeFooter(QVBoxLayout& sheet) {
  auto* footer = new QHBoxLayout;
  footer->setSpacing(8);
  QovButton* cancelButton = footerButton("Cancel", false, "clap.cancel");
  connect(cancelButton, &QAbstractButton::clicked, this, [this] { cancel(); });
  footer->addWidget(cancelButton);
  footer->addStretch(1);
  back_ = footerButton("Back", false, "clap.back");
  connect(back_, &QAbstractButton::clicked, this, [this] { back(); });
  next_ = footerButton("Next", true, "clap.next");
  connect(next_, &QAbstractButton::clicked, this, [this] { goTo(2); });
  start_ = footerButton("Start listening", true, "clap.start");
  restart_ = footerButton("Start again", false, "clap.restart");
  again_ = footerButton("Try again", false, "clap.again");
  // All three begin a new listening with the two choices as they stand.
  for (QovButton* listening : {start_, restart_, again_}) {
    connect(listening, &QAbstractButton::clicked, this, [this] { listen(); });
  }
  apply_ = footerButton("Apply", true, "clap.apply");
  connect(apply_, &QAbstractButton::clicked, this, [this] { apply(); });
  // All six share the row and redraw() shows those of the step: Next at 1; Back and Start
  // listening at 2; Back and Start again at 3; Back, Try again and, given a proposal, Apply at 4.
  for (QovButton* button : {back_, next_, start_, restart_, again_, apply_}) {
    footer->addWidget(button);
  }
  sheet.addLayout(footer);
}

void ClapSheet::redraw() {
  marker_->setStep(step_);
  stepTitle_->setText(QString::number(step_) + QStringLiteral(". ") +
                      QString::fromUtf8(titles[static_cast<std::size_t>(step_ - 1)]));
  stepTitle_->setObjectName(QStringLiteral("clap.step.") + QString::number(step_));
  // Steps count from 1, pages and titles from 0: step 3 shows page 2, so makePages() must add the
  // pages in step order.
  pages_->setCurrentIndex(step_ - 1);

  const List listedSounds = sounds();
  redrawList(listedSounds, true);
  noSounds_->setVisible(listedSounds.empty());
  redrawList(cameras(), false);
  // Stays hidden until a camera is chosen, then goes at the first redraw that finds it sending.
  noPicture_->setVisible(picture_.has_value() && !cameraSends());
  noPicture_->setText(QStringLiteral("No picture from ") + name(picture_, "this camera") +
                QStringLiteral(" yet. Check that it is plugged in and turned on; Start listening "
                               "works once it sends one."));
  standHere_->setText(QStringLiteral("Stand in front of ") + name(picture_, "the camera") +
                      QStringLiteral(" and clap once, clearly, three times, a second or two "
                                     "apart."));

  // The proposal, not the phase, decides the colour, the hint and whether Apply shows.
  const bool proposal = hasProposal();
  const auto sentence = Studio::ClapCheck::sentence(rig_.soundPage().clap().phase());
  result_->setText(QString::fromStdString(sentence.value_or(std::string())));
  QPalette colours = result_->palette();
  colours.setColor(QPalette::WindowText, proposal ? Theme::text() : Theme::amber());
  result_->setPalette(colours);
  resultHint_->setText(proposal ? QStringLiteral("Apply changes ") + name(sound_, "the sound") +
                                      QStringLiteral("'s delay at once, on air too. It is kept "
                                                     "on the Sound page.")
                                : QStringLiteral("Check the microphone and the camera, then try "
                                                 "again."));

  back_->setVisible(step_ >= 2);
  next_->setVisible(step_ == 1);
  next_->setEnabled(sound_.has_value());
  start_->setVisible(step_ == 2);
  start_->setEnabled(cameraSends());
  restart_->setVisible(step_ == 3);
  again_->setVisible(step_ == 4);
  apply_->setVisible(step_ == 4 && proposal);
}

}  // namespace QovVovividir
