// The clap wizard's four pages: the two lists of choices, the listening and the result.
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Hatch.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/PolledPicture.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"
#include "QovVovividir/Kit/Rows/SoundScale.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/Sound/ClapChoiceRow.h"
#include "QovVovividir/Prepare/Sound/ClapSheet.h"
#include "Studio/Session/Rig.h"
#include "Studio/Sound/SoundLine.h"

namespace QovVovividir {

namespace {

using Phase = Studio::ClapCheckPhase;

// Returns a page without a parent and hands its layout back through `stack`. The caller must place
// the page in a widget or layout that takes it over.
QWidget* column(int spacing, QVBoxLayout*& stack) {
  auto* page = new QWidget;
  stack = new QVBoxLayout(page);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing);
  stack->setAlignment(Qt::AlignTop | Qt::AlignLeading);
  return page;
}

QLabel* wrapped(const QFont& font, const QColor& colour, QWidget* parent) {
  QLabel* label = sheetText(font, colour, parent);
  label->setWordWrap(true);
  return label;
}

// A camera's thumbnail, hatched until its first picture.
PolledPicture* thumbnail(Studio::Rig& rig, const StreamBase::SourceID& camera) {
  // The camera's id is copied because the fetch runs after this function has returned; the rig is
  // held by reference and must outlive the picture.
  auto fetch = [&rig, camera](std::int64_t wide, std::int64_t high, PolledPicture::Done done) {
    rig.monitors().picture(camera, wide, high, std::move(done));
  };
  auto empty = [](QPainter& painter, const QRectF& frame) {
    painter.fillRect(frame, Theme::canvas());
    QColor lines(Qt::white);
    lines.setAlphaF(0.07f);
    paintHatch(painter, frame, 5, lines);
  };
  auto* picture = new PolledPicture(QSizeF(96, 54), camera.rawValue, std::move(fetch), false,
                                    std::move(empty));
  picture->setFixedSize(96, 54);
  picture->setObjectName(QStringLiteral("clap.camera.") + QString::fromStdString(camera.rawValue) +
                         QStringLiteral(".picture"));
  return picture;
}

}  // namespace

// The order of the four calls is the order of the steps, since redraw() picks the page by step
// number. Each list page fills in its row layout and notice label through references, so the
// notice can be named only after its page is made. The camera notice gets its text in redraw(), as
// it names the chosen camera.
void ClapSheet::makePages() {
  pages_ = new QStackedWidget(this);
  pages_->addWidget(makeListPage("Choose the microphone or sound desk whose sound is out of "
                                 "step. Talk or clap: its meter moves.",
                                 soundRows_, noSounds_));
  noSounds_->setObjectName(QStringLiteral("clap.nosound"));
  noSounds_->setText(
      QStringLiteral("Add a microphone or sound desk first, on Sources and destinations."));
  pages_->addWidget(makeListPage(
      "Choose the camera that will see you clap. Stand where it sees your hands.", cameraRows_,
      noPicture_));
  noPicture_->setObjectName(QStringLiteral("clap.nopicture"));
  pages_->addWidget(makeListeningPage());
  pages_->addWidget(makeResultPage());
}

QWidget* ClapSheet::makeListPage(const char* hint, QVBoxLayout*& rows, QLabel*& below) {
  QVBoxLayout* stack = nullptr;
  QWidget* page = column(8, stack);
  QLabel* words = wrapped(Theme::body(), Theme::secondaryText(), page);
  words->setText(QString::fromUtf8(hint));
  stack->addWidget(words);
  // `rows` is the sheet's own member, soundRows_ or cameraRows_; it stays empty until redrawList()
  // fills it.
  QWidget* list = column(8, rows);
  QScrollArea* scroll = cardScroll(list, page);
  // A bar that is always there keeps the rows' width the same when the list outgrows the page.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  stack->addWidget(scroll, 1);
  below = wrapped(Theme::body(), Theme::amber(), page);
  // Hidden at first; redraw() decides when the notice applies.
  below->hide();
  stack->addWidget(below);
  return page;
}

QWidget* ClapSheet::makeListeningPage() {
  QVBoxLayout* stack = nullptr;
  QWidget* page = column(12, stack);
  standHere_ = wrapped(Theme::body(), Theme::text(), page);
  stack->addWidget(standHere_);

  QVBoxLayout* block = nullptr;
  // The countdown, the count of claps and the meter share one widget, so redrawListening() can
  // hide them together while the instructions above stay.
  listening_ = column(8, block);
  listening_->setParent(page);
  left_ = sheetText(Theme::timer(), Theme::text(), listening_);
  left_->setObjectName(QStringLiteral("clap.left"));
  block->addWidget(left_);
  heard_ = sheetText(Theme::body(), Theme::secondaryText(), listening_);
  heard_->setObjectName(QStringLiteral("clap.heard"));
  block->addWidget(heard_);
  level_ = new LevelBar(0, listening_);
  level_->setFixedSize(240, 8);
  block->addWidget(level_);
  stack->addWidget(listening_);

  QLabel* calm = sheetText(smallText(), Theme::tertiaryText(), page);
  calm->setText(QStringLiteral("Nothing on air changes while it listens."));
  stack->addWidget(calm);
  return page;
}

QWidget* ClapSheet::makeResultPage() {
  QVBoxLayout* stack = nullptr;
  QWidget* page = column(12, stack);
  result_ = wrapped(Theme::controlTitle(), Theme::text(), page);
  result_->setObjectName(QStringLiteral("clap.result"));
  stack->addWidget(result_);
  resultHint_ = wrapped(Theme::body(), Theme::secondaryText(), page);
  resultHint_->setObjectName(QStringLiteral("clap.result.hint"));
  stack->addWidget(resultHint_);
  return page;
}

// The rows are made again only when the inputs listed change; the choice is shown each time.
void ClapSheet::redrawList(const List& inputs, bool sounds) {
  auto& choices = sounds ? soundChoices_ : cameraChoices_;
  auto& shown = sounds ? shownSounds_ : shownCameras_;
  QVBoxLayout* rows = sounds ? soundRows_ : cameraRows_;
  std::vector<StreamBase::SourceID> ids;
  for (const auto& input : inputs) ids.push_back(input.source());
  // Order counts: A, B turning into B, A makes the rows again. An unchanged list keeps its rows,
  // and with them the thumbnails and meters already running.
  if (ids != shown) {
    for (auto& [id, row] : choices) {
      row->hide();
      // Deleted later because a row's own click can lead here. With C listed only for being
      // chosen, a click on A turns C, A, B into A, B, and A's row is replaced while its click is
      // still being handled. Hiding it takes it out of view until then.
      row->deleteLater();
    }
    choices.clear();
    // The meters are children of the rows and go with them, so readMeters() must not find the old
    // pointers.
    if (sounds) soundMeters_.clear();
    for (const auto& input : inputs) {
      const StreamBase::SourceID id = input.source();
      // The meter or thumbnail has no parent until the ClapChoiceRow constructor takes it over.
      QWidget* detail = nullptr;
      if (sounds) {
        auto* meter = new LevelBar(0);
        meter->setFixedSize(160, 8);
        soundMeters_[id] = meter;
        detail = meter;
      } else {
        detail = thumbnail(rig_, id);
      }
      auto* row = new ClapChoiceRow(QString::fromStdString(input.name), detail,
                                    rows->parentWidget());
      row->setObjectName((sounds ? QStringLiteral("clap.sound.") : QStringLiteral("clap.camera.")) +
                         QString::fromStdString(input.id));
      connect(row, &QAbstractButton::clicked, this, [this, id, sounds] {
        (sounds ? sound_ : picture_) = id;
        // Redraws both lists and the footer, so the row chosen before loses its mark and Next or
        // Start listening follows the new choice.
        redraw();
      });
      rows->addWidget(row);
      choices[id] = row;
    }
    shown = ids;
  }
  const std::optional<StreamBase::SourceID>& chosen = sounds ? sound_ : picture_;
  // An empty choice equals no id, so then every row is shown unchosen.
  for (auto& [id, row] : choices) row->setChosen(chosen == id);
}

void ClapSheet::redrawListening() {
  const Phase& phase = rig_.soundPage().clap().phase();
  const bool listening = phase.kind() == Phase::Case::listening;
  listening_->setVisible(listening);
  // Outside listening the block is hidden, and its texts and level are left as they were.
  if (!listening) return;
  // Both times come from the main queue's clock; started_ was taken from it in listen().
  const double elapsed = rig_.main().now().seconds() - started_;
  left_->setText(QStringLiteral("Listening: ") + QString::number(secondsLeft(elapsed)) +
                 QStringLiteral(" seconds left"));
  // Capped so that the line never reads more than 3 of 3: a fourth clap heard still shows 3.
  heard_->setText(QStringLiteral("Heard ") + QString::number(std::min(phase.heard(), 3)) +
                  QStringLiteral(" of 3 claps"));
  level_->setFraction(SoundScale::meterFraction(phase.level()));
}

void ClapSheet::readMeters() {
  if (soundMeters_.empty()) return;
  // One reading of the levels serves all the meters, so they show the same moment.
  const Studio::SoundLines::Levels levels = rig_.engine().sound().levels();
  for (auto& [id, meter] : soundMeters_) {
    meter->setFraction(SoundScale::meterFraction(Studio::SoundLines::level(levels, id)));
  }
}

}  // namespace QovVovividir
