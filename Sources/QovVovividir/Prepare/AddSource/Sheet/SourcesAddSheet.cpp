/*
 * Runs the add-a-source wizard from its opening to its close. Its state (kind, chosen sources,
 * names, scenes, page) lives here, and redraw throws the current page away and builds a new one
 * from it. Pages report back through callbacks or the shared observable values, whose observers
 * refresh the footer, the problem line and the try-out. Library kinds fetch their choices from the
 * board before moving on, and a running number sorts out late answers. Every way out through
 * closeSheet ends the try-out, closes the pages still being made and then calls the owner.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPalette>
#include <QPointer>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include <filesystem>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Library/Page/BoardPreviews.h"
#include "QovVovividir/Library/Page/SignInAgain.h"
#include "QovVovividir/Library/Picker/LibraryAlbumPicker.h"
#include "QovVovividir/Library/Picker/PickerChoice.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChosenList.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddKindGrid.h"
#include "QovVovividir/Prepare/AddSource/Sheet/GraphicsPage.h"
#include "QovVovividir/Prepare/AddSource/Sheet/NameItPage.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddFooter.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddHeader.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAdding.h"
#include "QovVovividir/Prepare/AddSource/Sheet/WhereToPage.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

using Step = Telemetry::TelemetryEvent::AddStep;

// Backgrounds is the shelf for every kind without a case of its own here.
Studio::LibraryShelf shelf(AddKind kind) {
  switch (kind) {
    case AddKind::slides:
      return Studio::LibraryShelf::slides;
    case AddKind::designs:
      return Studio::LibraryShelf::designs;
    case AddKind::packs:
      return Studio::LibraryShelf::packs;
    default:
      return Studio::LibraryShelf::backgrounds;
  }
}

// Each key gets its own shortcut, which works only while the focus is in the sheet or one of its
// children, so the window's other parts keep their keys.
void onKeys(QWidget* sheet, const std::vector<QKeySequence>& keys, std::function<void()> act) {
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, sheet);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, sheet, act);
  }
}

// Every working button of the footer answers its key only while it is shown and enabled.
bool usable(const QWidget& button) { return button.isVisible() && button.isEnabled(); }

}  // namespace

SourcesAddSheet::SourcesAddSheet(Setting setting, Studio::Rig& rig,
                                 std::optional<StreamBase::SceneID> scene,
                                 std::optional<BrevaneContent> content, std::optional<Target> layer,
                                 std::optional<Preset> preset, Close close, QWidget* parent)
    : QWidget(parent),
      setting_(std::move(setting)),
      rig_(rig),
      scene_(std::move(scene)),
      content_(std::move(content)),
      layer_(std::move(layer)),
      preset_(std::move(preset)),
      close_(std::move(close)),
      picker_(std::make_shared<PickerChoice>()),
      header_(new SourcesAddHeader(this)),
      area_(new QVBoxLayout),
      problemRow_(new QWidget(this)),
      problemText_(new WrappedText(QString(), Theme::body(), Theme::amber(), problemRow_)),
      footer_(new SourcesAddFooter({[this] { back(); }, [this] { cancel(); }, [this] { next(); }},
                                   this)) {
  setObjectName(QStringLiteral("addsource"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Theme::panel());
  palette.setColor(QPalette::WindowText, Theme::text());
  setPalette(palette);

  problemText_->setObjectName(QStringLiteral("addsource.problem"));
  auto* problemLine = new QHBoxLayout(problemRow_);
  problemLine->setContentsMargins(0, 0, 0, 0);
  problemLine->setSpacing(8);
  problemLine->addWidget(problemText_, 1);
  problemLine->addWidget(new SignInAgain(setting_.main, setting_.live.signInAgain, problemRow_), 0,
                         Qt::AlignVCenter);
  problemRow_->setVisible(false);

  area_->setContentsMargins(0, 0, 0, 0);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(header_);
  column->addLayout(area_, 1);
  column->addWidget(problemRow_);
  column->addWidget(footer_);

  // Return and Enter call next directly rather than clicking the button, so the check here is what
  // stops them while the button is hidden or disabled.
  onKeys(this, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, [this] {
    if (usable(footer_->forward())) next();
  });
  onKeys(this, {QKeySequence(Qt::Key_Escape)}, [this] { cancel(); });
  onKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), QKeySequence(QKeySequence::Back)},
         [this] {
           if (usable(footer_->back())) back();
         });

  // The try-out is renewed first, so a page or footer drawn after it sees the current trial.
  observations_ += chosen_.observe([this](const std::vector<Studio::SourceChoice>&) {
    startLook();
    // Without a choose step the page lists the chosen sources, so it follows them.
    if (listsChosen_) redraw();
    redrawFooter();
  });
  observations_ += problem_.observe([this](const std::optional<std::string>& sentence) {
    problemText_->setText(QString::fromStdString(sentence.value_or(std::string())));
    problemRow_->setVisible(sentence.has_value());
  });
  // Picks in the library change no chosen source until they are fetched, so the footer has to
  // follow the picker as well to know when Next is allowed.
  observations_ += picker_->chosen.observe([this](const auto&) { redrawFooter(); });
  observations_ += picker_->whole.observe([this](const bool&) { redrawFooter(); });
  redraw();
}

// Covers a sheet destroyed without having been closed. The observers are ended first, so that
// nothing done here can redraw a sheet that is coming apart.
SourcesAddSheet::~SourcesAddSheet() {
  // Nothing is told of it any more: the views that show the try-out go with the sheet.
  observations_.endAll();
  if (trial_.get()) rig_.inputs().endTryOut(*trial_.get());
  closePages();
}

AddLayerSheet::Wizard SourcesAddSheet::wizard(Setting setting) {
  // The setting is captured by value, so the returned function can be kept and called after the
  // caller's copy is gone.
  return [setting](Studio::Rig& rig, const std::optional<StreamBase::SceneID>& scene,
                   const std::optional<BrevaneContent>& content, const std::optional<Target>& layer,
                   const std::optional<Preset>& preset, Close close) -> std::unique_ptr<QWidget> {
    return std::make_unique<SourcesAddSheet>(setting, rig, scene, content, layer, preset,
                                             std::move(close));
  };
}

// Returns true only when this call cancelled an open sheet. A null pointer, another kind of widget
// or a sheet already closed gives false.
bool SourcesAddSheet::cancelIn(QWidget* wizard) {
  auto* sheet = dynamic_cast<SourcesAddSheet*>(wizard);
  if (sheet == nullptr || sheet->closed_) return false;
  sheet->cancel();
  return true;
}

// A sheet can be shown more than once, for example when its window is restored. Only the first
// time may run appear, which would otherwise report a second opening and put the preset back over
// the user's choices.
void SourcesAddSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!appeared_) appear();
}

void SourcesAddSheet::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A window put away keeps its try-out; a sheet closed or taken down by its window does not.
  if (!event->spontaneous()) endTryOut();
}

bool SourcesAddSheet::eventFilter(QObject* watched, QEvent* event) {
  // A sheet is never left open, and its try-out running, over a window that went away.
  if (watched == owner_ && event->type() == QEvent::Hide && !event->spontaneous()) cancel();
  return QWidget::eventFilter(watched, event);
}

// Runs at the first showing rather than in the constructor, because only then is the sheet sitting
// in its final window. When that window has a parent, the parent's window is watched so that
// hiding it cancels the wizard.
void SourcesAddSheet::appear() {
  appeared_ = true;
  if (QWidget* host = window(); host != this && host->parentWidget() != nullptr) {
    owner_ = host->parentWidget()->window();
    owner_->installEventFilter(this);
  }
  if (scene_) scenes_ = {*scene_};
  if (preset_) {
    // The kind is set before the sources, because setting the sources runs startLook, which does
    // nothing without a kind.
    kind_ = preset_->kind;
    chosen_.set(preset_->chosen);
    page_ = Page::choose;
  }
  // The opening never names a kind, even one the preset brings.
  if (setting_.record) setting_.record(SourcesAddPages::report(Step::opened, std::nullopt));
  if (preset_) record(Step::choose);
  redraw();
}

// Only a real change of page is reported, but the page is rebuilt either way.
void SourcesAddSheet::go(Page page) {
  const bool changed = page != page_;
  page_ = page;
  if (changed) record(SourcesAddPages::reportStep(page));
  redraw();
}

void SourcesAddSheet::redraw() {
  header_->setPlace(kind_, layer_.has_value(), page_);
  if (pageView_ != nullptr) {
    // The old page may be the very widget whose click led here: it goes once that is over.
    area_->removeWidget(pageView_);
    pageView_->hide();
    pageView_->setParent(nullptr);
    pageView_->deleteLater();
    pageView_ = nullptr;
  }
  // Cleared before the page is made; makeChoose sets it again only when it falls back to the plain
  // list.
  listsChosen_ = false;
  pageView_ = makeContent();
  // The choose page has no content without a kind. An empty widget stands in, so that the code
  // below always has a page to place.
  if (pageView_ == nullptr) pageView_ = new QWidget;
  pageView_->setParent(this);
  area_->addWidget(pageView_);
  pageView_->show();
  redrawFooter();
}

// The forward button waits while a library fetch runs, and on the choose page until something is
// chosen. The scenes page does not hold it back, so a source may go to no scene.
void SourcesAddSheet::redrawFooter() {
  const bool enabled = !fetching_ && (page_ != Page::choose || isChosen());
  footer_->setPlace(page_, kind_, enabled);
}

QWidget* SourcesAddSheet::makeContent() {
  switch (page_) {
    case Page::kind:
      return new AddKindGrid(layer_.has_value(), content_, [this](AddKind kind) { pick(kind); });
    case Page::choose:
      return makeChoose();
    case Page::scenes:
      return new WhereToPage(rig_, scenes_, [this](const Scenes& chosen) { scenes_ = chosen; });
    case Page::name:
      // The page gets copies of the state. An edit is written back to its place in names_ without
      // a redraw, which would replace the field being typed in; a place past the end is ignored.
      return new NameItPage(rig_, {kind_, chosen_.get(), names_, scenes_, trial_.get()},
                            [this](std::size_t place, const std::string& name) {
                              if (place < names_.size()) names_[place] = name;
                            });
  }
  return nullptr;
}

// The cases run from the most special to the most general: graphics, then a library kind with a
// signed-in offer, then the supplied choose step, and last a plain list of the chosen sources. A
// library kind without a signed-in offer falls through to the last two.
QWidget* SourcesAddSheet::makeChoose() {
  if (!kind_) return nullptr;
  if (*kind_ == AddKind::graphics) {
    return new GraphicsPage(rig_.inputs().graphicsToAdd(scene_),
                            [this](SceneCore::GraphicKind kind) { addGraphic(kind); });
  }
  if (AddKinds::isLibrary(*kind_) && content_) {
    if (const auto* library = std::get_if<BrevaneContent::SignedIn>(&content_->offer)) {
      return new LibraryAlbumPicker(setting_.main, setting_.live,
                                    boardPreviews(setting_.main, *library->board),
                                    {library->board, shelf(*kind_), library->webURL, picker_});
    }
  }
  if (setting_.choose) {
    // The step gets chosen_, problem_, trial_ and pages_ themselves to work with, so its changes
    // come back through the observers set up in the constructor.
    ChooseStepInputs inputs{rig_,
                            *kind_,
                            SourcesAdding::existing(rig_, layer_, scene_, *kind_),
                            [this](const Studio::SavedInput& input) { addExisting(input); },
                            chosen_,
                            problem_,
                            trial_,
                            pages_};
    // Ownership is let go here and taken up by redraw, which gives the page this sheet as its
    // parent.
    return setting_.choose(inputs).release();
  }
  listsChosen_ = true;
  // The list sits at the top of the page, as tall as its rows.
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ChosenList(
      chosen_.get(), *kind_,
      [this](std::vector<Studio::SourceChoice> left) { chosen_.set(std::move(left)); }));
  column->addStretch(1);
  return page;
}

// Starts the kind from nothing: a running fetch is dropped, and the sources, the library picks and
// the problem of an earlier kind are cleared before its choose page is built.
void SourcesAddSheet::pick(AddKind kind) {
  forgetFetch();
  kind_ = kind;
  chosen_.set({});
  closeAlbum();
  problem_.set(std::nullopt);
  go(Page::choose);
}

// Any fetch is dropped first, so its answer cannot carry the user forward again. On the choose
// page Back has two stages: an open album is closed and the page stays, and only the next Back
// lets the kind go. Going back from later pages keeps the kind and the chosen sources.
void SourcesAddSheet::back() {
  problem_.set(std::nullopt);
  forgetFetch();
  switch (page_) {
    case Page::kind:
      return;
    case Page::choose:
      if (picker_->album.get()) {
        closeAlbum();
        return;
      }
      endTryOut();
      kind_.reset();
      chosen_.set({});
      // Pages still being made were for the choices just let go.
      pages_->startOver();
      go(Page::kind);
      return;
    case Page::scenes:
    case Page::name:
      if (const auto before = SourcesAddPages::before(page_, kind_)) go(*before);
      return;
  }
}

// The picks and the whole-album mark belong to the open album, so they are cleared along with it.
void SourcesAddSheet::closeAlbum() {
  picker_->album.set(std::nullopt);
  picker_->chosen.set({});
  picker_->whole.set(false);
}

// Leaving the choose page depends on the kind: library kinds move on only when the fetch answers,
// the others at once. The name page is the last, so there next adds instead of moving.
void SourcesAddSheet::next() {
  if (closed_) return;
  problem_.set(std::nullopt);
  switch (page_) {
    case Page::name:
      addEverything();
      return;
    case Page::choose:
      if (!kind_) return;
      if (AddKinds::isLibrary(*kind_)) {
        fetchLibrary();
      } else {
        use(chosen_.get());
      }
      return;
    case Page::kind:
    case Page::scenes:
      if (const auto after = SourcesAddPages::after(page_, kind_)) go(*after);
      return;
  }
}

// The guard makes repeated calls harmless: Escape, the button and the owner window's hiding can
// all lead here, and only the first is reported.
void SourcesAddSheet::cancel() {
  if (closed_) return;
  endTryOut();
  record(Step::cancelled);
  closeSheet();
}

// names_ runs parallel to the chosen sources, one name per place, so both are replaced here
// together before the next page is built. Names edited earlier are lost when the choose page is
// left again.
void SourcesAddSheet::use(std::vector<Studio::SourceChoice> choices) {
  const std::optional<Page> after = SourcesAddPages::after(page_, kind_);
  if (!after) return;
  names_.clear();
  for (const Studio::SourceChoice& choice : choices) names_.push_back(choice.name);
  chosen_.set(std::move(choices));
  go(*after);
}

// Asks the board for the picked pictures, or for the album when the whole of it was marked.
// Without a signed-in offer there is no board to ask and nothing happens.
void SourcesAddSheet::fetchLibrary() {
  const auto* library =
      content_ ? std::get_if<BrevaneContent::SignedIn>(&content_->offer) : nullptr;
  if (library == nullptr) return;
  fetching_ = true;
  redrawFooter();
  // The number marks this fetch as the current one. If it is 4 and Back is pressed, forgetFetch
  // makes the counter 5, and the answer that carries 4 is dropped.
  const std::uint64_t number = ++fetch_;
  const AddKind kind = *kind_;
  std::optional<Studio::LibraryAlbum> whole;
  if (picker_->whole.get()) whole = picker_->album.get();
  // The answer may come after the sheet is destroyed; the QPointer is null by then and the answer
  // is ignored.
  QPointer<SourcesAddSheet> self(this);
  library->board->choices(
      picker_->chosen.get(), std::move(whole),
      [self, number, kind](BrevaneWeb::WebResult<std::vector<Studio::SourceChoice>> answer) {
        if (SourcesAddSheet* sheet = self.data()) sheet->fetched(number, kind, std::move(answer));
      });
}

void SourcesAddSheet::fetched(std::uint64_t number, AddKind kind,
                              BrevaneWeb::WebResult<std::vector<Studio::SourceChoice>> answer) {
  // A sheet closed, or gone elsewhere since, is not moved by a late answer.
  if (closed_ || number != fetch_) return;
  fetching_ = false;
  // The kind and page are checked as well as the number, so an answer is used only on the choose
  // page of the kind that asked for it.
  if (kind_ != kind || page_ != Page::choose) {
    redrawFooter();
    return;
  }
  if (!answer) {
    // Only the board itself cancels: there is nothing to tell.
    if (!BrevaneWeb::isCancellation(answer.error())) {
      problem_.set(BrevaneWeb::describe(answer.error()));
    }
    redrawFooter();
    return;
  }
  use(std::move(*answer));
}

// The counter goes up even when nothing is running, so any answer still to come no longer matches.
// The footer is redrawn only if a fetch was holding it back.
void SourcesAddSheet::forgetFetch() {
  ++fetch_;
  if (!fetching_) return;
  fetching_ = false;
  redrawFooter();
}

// Adds the chosen sources under their names to the chosen scenes. If that is refused, the sheet
// stays open on the name page, rebuilt from the sources in left, with the reason in the problem
// line.
void SourcesAddSheet::addEverything() {
  endTryOut();
  std::vector<Studio::SourceChoice> left = chosen_.get();
  // While this is set, startLook starts no try-out. Setting chosen_ below runs its observer, which
  // would otherwise open a remaining source again.
  adding_ = true;
  const std::optional<std::string> refused = SourcesAdding::addAll(rig_, left, names_, scenes_);
  chosen_.set(std::move(left));
  adding_ = false;
  if (refused) {
    problem_.set(*refused);
    redraw();
    return;
  }
  record(Step::added);
  closeSheet();
}

// Adds an input the show already has, straight from the choose page, with no naming or scenes. A
// returned sentence means it was refused: it is shown and the sheet stays open.
void SourcesAddSheet::addExisting(const Studio::SavedInput& input) {
  if (closed_) return;
  if (auto sentence = SourcesAdding::addExisting(rig_, target(), input)) {
    problem_.set(std::move(sentence));
    return;
  }
  record(Step::added);
  closeSheet();
}

// Graphics end here: their route has no forward button, so picking one adds it and closes the
// sheet, unless a sentence comes back.
void SourcesAddSheet::addGraphic(SceneCore::GraphicKind kind) {
  if (closed_) return;
  if (auto sentence = SourcesAdding::addGraphic(rig_, target(), kind)) {
    problem_.set(std::move(sentence));
    return;
  }
  record(Step::added);
  closeSheet();
}

// Keeps at most one try-out running: the old one ends before anything else is decided. A new one
// starts only for a kind with a live picture and exactly one chosen source that is not a file, so
// choosing a second source stops the first one's try-out.
void SourcesAddSheet::startLook() {
  endTryOut();
  if (adding_ || closed_ || !kind_ || !AddKinds::hasLivePicture(*kind_)) return;
  const std::vector<Studio::SourceChoice>& chosen = chosen_.get();
  if (chosen.size() != 1 || chosen.front().file()) return;
  trial_.set(rig_.inputs().tryOut(chosen.front()));
}

// Clearing trial_ makes a second call do nothing, which matters because cancel, closeSheet and
// hideEvent may each call this in one closing.
void SourcesAddSheet::endTryOut() {
  if (const std::optional<StreamBase::SourceID> running = trial_.get()) {
    rig_.inputs().endTryOut(*running);
    trial_.set(std::nullopt);
  }
}

void SourcesAddSheet::record(Step step) {
  if (setting_.record) setting_.record(SourcesAddPages::report(step, kind_));
}

// closed_ is set first, so that anything arriving during the close, such as a late answer or a
// second cancel, turns back at its guard. The callback comes last, as nothing here touches the
// sheet after it.
void SourcesAddSheet::closeSheet() {
  closed_ = true;
  forgetFetch();
  endTryOut();
  closePages();
  if (close_) close_();
}

// Closes the pages with a test for a file: true when a saved input of the rig has that file as its
// URL. Inputs without a URL are passed over. It looks at the rig's inputs when asked, so sources
// this sheet has just added count too.
void SourcesAddSheet::closePages() {
  pages_->close([this](const std::filesystem::path& file) {
    for (const Studio::SavedInput& input : rig_.inputs().all()) {
      if (input.url && input.url->filePath() == file) return true;
    }
    return false;
  });
}

bool SourcesAddSheet::isChosen() const {
  return SourcesAddPages::isChosen(kind_, !chosen_.get().empty(), !picker_->chosen.get().empty(),
                                   picker_->whole.get());
}

// Without a layer target from the opener, existing inputs and graphics go to the live target.
SourcesAddSheet::Target SourcesAddSheet::target() const { return layer_.value_or(Target::live()); }

}  // namespace QovVovividir
