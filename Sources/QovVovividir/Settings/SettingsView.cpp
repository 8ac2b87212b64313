/*
 * Builds the settings column once and from then on only updates it. The build functions create the
 * widgets and connect each control to the setting behind it; the refresh functions read the
 * settings and write them into those widgets. A press goes to the setting, and the outcome comes
 * back through refresh, which runs from the observation set up in the constructor and at each
 * show. The picture size rows are matched to the choices by position, and the update button exists
 * only when updates are offered.
 */
#include "QovVovividir/Settings/SettingsView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Settings/PictureSizeRow.h"
#include "SupportKit/AppVersion.h"

namespace QovVovividir {

namespace {

// Used for the fixed width and again in sizeHint: the height is worked out for this width, so the
// two must stay the same.
constexpr int columnWidth = 480;
constexpr int margin = 24;
constexpr int spacing = 12;
// The room above the Privacy and About titles, on top of the column's spacing.
constexpr int sectionGap = 12;

const char* const reportsTitle = "Send usage and error reports";

QLabel* wrapped(const QFont& font, const QColor& colour, const char* text = "") {
  QLabel* label = sheetText(font, colour);
  label->setWordWrap(true);
  label->setText(QString::fromUtf8(text));
  return label;
}

// The administrator's signal is tested first and wins even in a copy that could send reports.
QString reportsExplanation(bool privacySignal, bool reportsConfigured) {
  if (privacySignal) return "Turned off by this computer's administrator.";
  if (reportsConfigured) {
    return QString::fromUtf8(
        "They show us where Tessary goes wrong: the screens and steps used, alarms and crashes. "
        "Never your cameras, slides, names, files or stream keys. Change it any time in "
        "Settings › Privacy.");
  }
  return "This copy of the app sends no reports.";
}

}  // namespace

SettingsView::SettingsView(Platform::MainQueue& main, Studio::PictureSizeSetting& setting,
                           AppUpdater* updater, ReportsSetting& reports, QWidget* parent)
    : QWidget(parent), setting_(setting), updater_(updater), reports_(reports) {
  setObjectName("settings");
  setFixedWidth(columnWidth);
  // A plain child widget does not paint its background by itself; this makes it fill with the
  // Window colour set below.
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Theme::panel());
  colours.setColor(QPalette::WindowText, Theme::text());
  setPalette(colours);

  // The layout must be in place before the build functions run, since they fetch it with layout().
  // Their order is the order of the sections on screen.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(margin, margin, margin, margin);
  column->setSpacing(spacing);
  buildVideo(main);
  column->addSpacing(sectionGap);
  buildPrivacy();
  column->addSpacing(sectionGap);
  buildAbout();
  column->addStretch(1);

  // Set up after the sections, because refresh uses said_, reportsSwitch_ and reportsExplanation_
  // without a null check.
  observations_.follow(main, [this] { refresh(); });
}

void SettingsView::buildVideo(Platform::MainQueue& main) {
  // The cast holds because the constructor installs a QVBoxLayout; another kind of layout there
  // would break all three build functions.
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->addWidget(wrapped(Theme::panelTitle(), Theme::text(), "Video"));
  column->addWidget(new PanelHeader("Picture size"));
  // The rows are made once and stay. refreshPictureSize pairs them with the choices by index, so
  // the setting must keep its choices in the same order.
  for (const Studio::PictureSizeSetting::Choice& choice : setting_.choices()) {
    auto* row = new PictureSizeRow(main, choice);
    // Copied out for the click handler, which runs long after the loop's `choice` is gone.
    const int height = choice.id;
    connect(row, &QAbstractButton::clicked, this, [this, height] { setting_.choose(height); });
    rows_.push_back(row);
    column->addWidget(row);
  }
  // Starts empty; refreshPictureSize fills it, and hides it while there is nothing to say so that
  // it takes no room in the column.
  said_ = wrapped(Theme::body(), Theme::amber());
  said_->setObjectName("settings.pictureSize.said");
  column->addWidget(said_);
  column->addWidget(wrapped(Theme::body(), Theme::secondaryText(),
                            "The recording keeps this size. Each stream is a scaled copy, chosen "
                            "when you go live. Checking 2K or 4K takes about two minutes."));
}

void SettingsView::buildPrivacy() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->addWidget(wrapped(Theme::panelTitle(), Theme::text(), "Privacy"));
  // The title is drawn beside the switch in the control font; the switch keeps it as its name.
  reportsSwitch_ = new SwitchToggle(reportsTitle, false, SwitchToggle::Size::regular);
  reportsSwitch_->setObjectName("settings.reports");
  // Follows clicked, not toggled: Qt emits toggled for changes made in code too, and
  // refreshReports sets the switch in code.
  connect(reportsSwitch_, &QAbstractButton::clicked, this,
          [this](bool on) { reports_.choose(on); });
  auto* line = new QHBoxLayout;
  line->setSpacing(spacing);
  QLabel* title = sheetText(Theme::controlTitle(), Theme::text());
  title->setText(reportsTitle);
  line->addWidget(title, 0, Qt::AlignVCenter);
  line->addStretch(1);
  line->addWidget(reportsSwitch_, 0, Qt::AlignVCenter);
  column->addLayout(line);
  reportsExplanation_ = wrapped(Theme::body(), Theme::secondaryText());
  column->addWidget(reportsExplanation_);
}

void SettingsView::buildAbout() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->addWidget(wrapped(Theme::panelTitle(), Theme::text(), "About"));
  QLabel* version = sheetText(Theme::controlTitle(), Theme::text());
  version->setObjectName("settings.version");
  version->setText(QString::fromStdString(SupportKit::AppVersion::running().line()));
  version->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(version);
  // Decided once, while the view is built. Without an updater or its controller no button is made
  // and checkForUpdates_ stays null.
  const bool offersUpdates = updater_ != nullptr && updater_->hasController();
  if (offersUpdates) {
    checkForUpdates_ = new QovButton("Check for Updates…", QovButtonStyle{});
    checkForUpdates_->setObjectName("settings.checkForUpdates");
    // The studio may have turned busy since the button was last drawn: asked again at the press.
    connect(checkForUpdates_, &QAbstractButton::clicked, this, [this] {
      if (updater_->hasController() && !updater_->gate().isBusy()) updater_->checkForUpdates();
    });
    column->addWidget(checkForUpdates_, 0, Qt::AlignLeft);
  }
  // Chosen by the same flag as the button, so text and button agree.
  QLabel* updates = wrapped(Theme::body(), Theme::secondaryText(),
                            offersUpdates ? "Tessary looks for a new version once a day and asks "
                                            "before installing it. It never asks or installs "
                                            "while you are live or recording."
                                          : "This copy of the app does not check for updates.");
  updates->setObjectName("settings.updates");
  column->addWidget(updates);
}

QSize SettingsView::sizeHint() const {
  // The texts wrap, so the height depends on the width and has to be asked of the layout for this
  // one.
  return {columnWidth, layout()->heightForWidth(columnWidth)};
}

void SettingsView::showEvent(QShowEvent* event) {
  refresh();
  QWidget::showEvent(event);
}

void SettingsView::refresh() {
  refreshPictureSize();
  refreshReports();
  refreshUpdates();
}

void SettingsView::refreshPictureSize() {
  // The lock is asked afresh; whatever observed values it reads are followed with the rest.
  const std::optional<std::string> lock = setting_.lock();
  // One answer for all rows: a lock, or a check of any one size, disables every row until it is
  // over.
  const bool enabled = !lock && !setting_.checking();
  const std::vector<Studio::PictureSizeSetting::Choice> choices = setting_.choices();
  // Stops at the shorter of the two lists, so a differing count never reads past either end.
  for (std::size_t index = 0; index < rows_.size() && index < choices.size(); ++index) {
    rows_[index]->setChoice(choices[index]);
    rows_[index]->setEnabled(enabled);
  }
  // The reason for a lock goes before the setting's own message, which shows again once the lock
  // is gone.
  const std::optional<std::string>& said = lock ? lock : setting_.said();
  said_->setText(said ? QString::fromStdString(*said) : QString());
  said_->setVisible(said.has_value());
}

void SettingsView::refreshReports() {
  // The signal is read from the administrator's files as they are now.
  const bool privacySignal = reports_.consent().privacySignal();
  const bool configured = reports_.config().isActive();
  reportsSwitch_->setOn(reports_.on().get());
  // The switch can be used only when reports are configured and no signal forbids them. While
  // disabled it still shows the stored choice, and the text below gives the reason.
  reportsSwitch_->setEnabled(!privacySignal && configured);
  reportsExplanation_->setText(reportsExplanation(privacySignal, configured));
}

void SettingsView::refreshUpdates() {
  // The button is made only when there is an updater, so this check also covers the use of
  // updater_.
  if (checkForUpdates_ != nullptr) checkForUpdates_->setEnabled(!updater_->gate().isBusy());
}

}  // namespace QovVovividir
