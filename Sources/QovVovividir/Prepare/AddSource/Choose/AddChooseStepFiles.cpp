// The choose step's web address and file layouts: a typed address, dropped or picked files,
// and presentations or a shared link made into pages.
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>

#include "Platform/Random/Uuid.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Prepare/AddSource/Choose/AddChooseStep.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseFileTypes.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChosenList.h"
#include "QovVovividir/Prepare/AddSource/Choose/DropZone.h"
#include "Studio/Inputs/InputActions.h"

namespace QovVovividir {

namespace {

constexpr int webColumnWidth = 340;
constexpr int webColumns = 16;
constexpr int webSpacing = 8;
constexpr int fileSpacing = 12;
constexpr int lineSpacing = 8;
constexpr int showHeight = 28;
constexpr int chooseHeight = 36;
// A pasted address or link is taken whole, however long: a field that cut it silently would
// offer a different address than the one pasted.
constexpr int wholeText = std::numeric_limits<int>::max();

constexpr const char* couldNotMake = "The pages could not be made.";

// Decides only which note stands under the file layout. A PDF counts here although use() takes it
// where it is, because the note for these four kinds explains that as well.
bool makesPages(AddKind kind) {
  return kind == AddKind::pdf || kind == AddKind::powerPoint || kind == AddKind::keynote ||
         kind == AddKind::googleSlides;
}

// These kinds go through the converter in use(). Google Slides is left out because its pages come
// from a download that fileLayout() starts from a link, not from a file.
bool isConverted(AddKind kind) { return kind == AddKind::powerPoint || kind == AddKind::keynote; }

bool isKeynoteFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The letter is taken as unsigned char because std::tolower is undefined for negative values,
  // which a plain char can hold. "Talk.KEY" thus counts as a Keynote file.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char letter) { return std::tolower(letter); });
  return extension == ".key";
}

// The sentence a converter's or a download's own failure carries; none for the file system's.
template <class Problem>
std::optional<std::string> ownSentence(const Problem& problem) {
  // Only the variant's first alternative has a message to show. For another one the answer is
  // none, and madePages() then falls back to couldNotMake.
  if (const auto* own = std::get_if<0>(&problem)) return own->message;
  return std::nullopt;
}

WrappedText* bodyText(const QString& text, const QColor& colour) {
  return new WrappedText(text, Theme::body(), colour);
}

QovButton* secondaryButton(const QString& title, int height, const char* identifier) {
  auto* button =
      new QovButton(title.toStdString(), {QovButtonStyle::Kind::secondary, height, false});
  button->setObjectName(QString::fromUtf8(identifier));
  return button;
}

QovField* wholeField(const char* placeholder, const char* identifier, const std::string& text) {
  auto* box = new QovField(placeholder, identifier);
  // Raised before the text is set: a QLineEdit starts with a limit of 32767 characters, and
  // setText would cut a longer text to it.
  box->field()->setMaxLength(wholeText);
  box->field()->setText(QString::fromStdString(text));
  return box;
}

// Return in the address field shows the page: the field takes the key before the sheet's
// own Return (Next) can.
class KeepsReturn final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes the
    // key arrive as an ordinary key press, from which the field emits returnPressed. The key press
    // itself passes through this filter untouched.
    if (event->type() == QEvent::ShortcutOverride) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

QHBoxLayout* fieldLine(QWidget* field, QWidget* button) {
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(lineSpacing);
  line->addWidget(field, 1, Qt::AlignVCenter);
  line->addWidget(button, 0, Qt::AlignVCenter);
  return line;
}

}  // namespace

void AddChooseStep::showPage() {
  std::optional<Studio::SourceChoice> choice = Studio::InputActions::page(address_);
  if (!choice) {
    inputs_.problem.set(std::string("Type a web address, such as ") + exampleAddress);
    return;
  }
  inputs_.problem.set(std::nullopt);
  // The page replaces the whole list, so there is at most one typed address; a refused address
  // returned above and left the earlier choice standing.
  inputs_.chosen.set({std::move(*choice)});
}

void AddChooseStep::pickFiles() {
  if (!tools_->pick) return;
  tools_->pick(this, ChooseFileTypes::names(inputs_.kind),
               [step = QPointer<AddChooseStep>(this)](std::vector<std::filesystem::path> files) {
                 // The pointer turns null if the step is destroyed while the dialog is open, and
                 // the picked files are then dropped.
                 AddChooseStep* alive = step.data();
                 if (alive == nullptr) return;
                 for (const std::filesystem::path& file : files) alive->use(file);
               });
}

void AddChooseStep::use(const std::filesystem::path& file) {
  const AddKind kind = inputs_.kind;
  // Each call sets or clears the problem line, so after several files it speaks of the latest one.
  if (!ChooseFileTypes::accepts(kind, file)) {
    inputs_.problem.set(ChooseFileTypes::refusal(kind).toStdString());
    return;
  }
  inputs_.problem.set(std::nullopt);
  if (isConverted(kind)) {
    const SlideConverter& converter = tools_->converter;
    if (!converter.engine || !converter.engine(file)) {
      // The sentence goes by the file's extension, not by the chosen kind, because a Keynote file
      // needs a different application than the others.
      inputs_.problem.set(std::string(isKeynoteFile(file) ? SlideConverter::needsKeynote
                                                          : SlideConverter::needsAnApp));
      return;
    }
    // Stopped when the wizard lets this choice go or closes: its pages would not be kept.
    madePages(file.stem().string(), MakeKind::conversion,
              [tools = tools_, file,
               stop = inputs_.pages->stop()](const std::filesystem::path& target) -> PagesOutcome {
                // The job holds the tools, the file and the stop by value and not the step, so it
                // can go on after the step is gone.
                SlideConverter::Outcome made = tools->converter.make(file, target, stop);
                if (made) return {};
                return tl::unexpected(ownSentence(made.error()));
              });
    return;
  }
  // A kind with no saved-input kind of its own is taken as an image.
  const Studio::SavedInput::Kind as =
      AddKinds::input(kind).value_or(Studio::SavedInput::Kind::image);
  Studio::InputActions::file(
      Platform::Url::fromFilePath(file), as, tools_->work, tools_->main,
      [step = QPointer<AddChooseStep>(this)](std::optional<Studio::SourceChoice> choice) {
        AddChooseStep* alive = step.data();
        // An answer without a choice adds nothing and leaves the problem line as it is.
        if (alive == nullptr || !choice) return;
        alive->arrived_.push_back(std::move(*choice));
        // The answers of one drop are queued together; the first asks for one append after
        // them all.
        if (alive->arrived_.size() == 1) {
          // appendArrived() empties arrived_, so an answer that comes after it finds a size of 1
          // again and asks for an append of its own.
          alive->tools_->main.async([step] {
            if (AddChooseStep* still = step.data()) still->appendArrived();
          });
        }
      });
}

void AddChooseStep::appendArrived() {
  if (arrived_.empty()) return;
  // Read now and not when the files were dropped, so that changes made to the list in between are
  // kept. New choices go to its end in the order they arrived.
  std::vector<Studio::SourceChoice> list = inputs_.chosen.get();
  // Equal choices have equal names, so only those of the same name are compared.
  std::unordered_multimap<std::string, std::size_t> byName;
  // Indices and not pointers, because push_back below may move the list's elements to new memory.
  for (std::size_t index = 0; index < list.size(); ++index) byName.emplace(list[index].name, index);
  for (Studio::SourceChoice& choice : arrived_) {
    const auto [first, last] = byName.equal_range(choice.name);
    const bool known =
        std::any_of(first, last, [&](const auto& each) { return list[each.second] == choice; });
    if (known) continue;
    // Done before the move, which may empty choice.name; list.size() is the index the choice is
    // about to get. Entering it here also catches repeats within one batch: of two equal files
    // dropped together, the second finds the first and is skipped.
    byName.emplace(choice.name, list.size());
    list.push_back(std::move(choice));
  }
  arrived_.clear();
  inputs_.chosen.set(std::move(list));
}

// A make passes through three stages: startMake's job writes the file, a posted call reports the
// end of the round, and InputActions::file turns the file into a choice. The round number taken
// from started() goes along, and each stage asks `pages` about it before it goes on. Once the job
// runs, ended() is posted for it on success, failure and exception alike.
void AddChooseStep::madePages(std::string name, MakeKind kind, MakePages make) {
  // A new identifier for each make keeps two presentations of the same name, or one converted
  // twice, from writing to the same file.
  const std::filesystem::path target = tools_->pagesFolder / (Platform::newUuidText() + ".pdf");
  const std::uint64_t round = inputs_.pages->started();
  inputs_.problem.set(std::nullopt);
  // The wizard's lists outlive this step but not the wizard: they are written only while
  // `pages` says the wizard is open and still on the choices of this round.
  tools_->startMake(kind, [tools = tools_, pages = inputs_.pages, round,
                           chosen = &inputs_.chosen, problem = &inputs_.problem,
                           name = std::move(name), make = std::move(make), target]() mutable {
    // Begins as a failure without a sentence, so that an empty make or a round no longer wanted is
    // reported as ended too, with no file.
    PagesOutcome outcome = tl::unexpected(std::optional<std::string>());
    try {
      // One that waited for its turn may find its wizard gone: it is then not begun at all.
      if (make && pages->wanted(round)) outcome = make(target);
    } catch (...) {
      // The exception stops here so that the report below is still posted; otherwise the round
      // would never be ended.
      outcome = tl::unexpected(std::optional<std::string>());
    }
    if (!outcome) {
      // A make that failed half-way leaves nothing in the folder.
      std::error_code ignored;
      // This form reports through the error code instead of throwing, and a file that was never
      // written is no error to it.
      std::filesystem::remove(target, ignored);
    }
    tools->main.async([tools, pages, round, chosen, problem, name = std::move(name),
                       outcome = std::move(outcome), target] {
      const bool made = outcome.has_value();
      // Called before the outcome is looked at, because a failed make has to end its round too. It
      // gets the path only when there is a file; on false neither the problem line nor the list is
      // touched.
      if (!pages->ended(round, made ? std::optional(target) : std::nullopt)) return;
      if (!made) {
        problem->set(outcome.error().value_or(couldNotMake));
        return;
      }
      Studio::InputActions::file(
          Platform::Url::fromFilePath(target), Studio::SavedInput::Kind::pages, tools->work,
          tools->main, [pages, round, chosen, name](std::optional<Studio::SourceChoice> choice) {
            // Asked a second time because the wizard may have closed or moved to other choices
            // between the end of the make and this answer.
            if (!pages->offers(round) || !choice) return;
            // The file is named by its identifier, so the presentation's own name is put on the
            // choice instead.
            choice->name = name;
            std::vector<Studio::SourceChoice> list = chosen->get();
            list.push_back(std::move(*choice));
            chosen->set(std::move(list));
          });
    });
  });
}

// The count is held by `pages` and not by this step, so drawing the page afresh does not reset it.
bool AddChooseStep::converting() const { return inputs_.pages->running().get() > 0; }

QWidget* AddChooseStep::webAddressLayout() {
  auto* page = new QWidget;
  auto* columns = new QHBoxLayout(page);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(webColumns);

  auto* left = new QWidget;
  left->setFixedWidth(webColumnWidth);
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(webSpacing);
  if (!inputs_.existing.empty()) column->addWidget(alreadyHere());
  column->addWidget(new PanelHeader(QStringLiteral("Web address")));

  // Filled from address_, which the step keeps, so a redraw does not lose what was typed.
  QovField* box = wholeField("https://", "addsource.address", address_);
  QovButton* show = secondaryButton(QStringLiteral("Show"), showHeight, "addsource.show");
  show->setEnabled(!address_.empty());
  QObject::connect(box->field(), &QLineEdit::textChanged, show, [this, show](const QString& text) {
    // Stored at every change, so showPage() finds the current text whether Return or the button
    // calls it.
    address_ = text.toStdString();
    show->setEnabled(!text.isEmpty());
  });
  // The filter is a child of the field it watches, so the two go together.
  box->field()->installEventFilter(new KeepsReturn(box->field()));
  QObject::connect(box->field(), &QLineEdit::returnPressed, this, [this] { showPage(); });
  QObject::connect(show, &QAbstractButton::clicked, this, [this] { showPage(); });
  column->addLayout(fieldLine(box, show));
  column->addWidget(
      bodyText(QStringLiteral("The page is shown without its sound until it is on air."),
               Theme::secondaryText()));
  column->addStretch(1);

  columns->addWidget(left, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->addWidget(lookPanel());
  right->addStretch(1);
  columns->addLayout(right, 1);
  return page;
}

QWidget* AddChooseStep::fileLayout() {
  // redraw() calls this method again each time. Without the flag every drawing would add one more
  // follower, and a single change would then redraw the page several times.
  if (!followsFiles_) {
    followsFiles_ = true;
    // Drawn afresh after the chosen list or the number of running makes changed; the first
    // run is this drawing itself.
    observations_.follow(
        tools_->main,
        [this] {
          (void)inputs_.chosen.get();
          (void)inputs_.pages->running().get();
        },
        [this, first = true]() mutable {
          if (first) {
            first = false;
            return;
          }
          redraw();
        });
  }
  const AddKind kind = inputs_.kind;
  const std::vector<Studio::SourceChoice>& chosen = inputs_.chosen.get();

  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(fileSpacing);
  if (!inputs_.existing.empty()) column->addWidget(alreadyHere());
  // With choices made, their list comes first and a low drop zone follows below; with none, a tall
  // zone takes the list's place. Google Slides gets neither zone, only its link field.
  if (!chosen.empty()) {
    column->addWidget(new ChosenList(
        chosen, kind, [&list = inputs_.chosen](std::vector<Studio::SourceChoice> left) {
          // Changing the list leads to redraw(), which replaces the very widget this call comes
          // from; that is why redraw() puts off the deletion.
          list.set(std::move(left));
        }));
  } else if (kind != AddKind::googleSlides) {
    column->addWidget(dropZone(true));
  }

  if (kind == AddKind::googleSlides) {
    QovField* box = wholeField("Paste a Google Slides link", "addsource.googleslides", slidesLink_);
    QovButton* get =
        secondaryButton(QStringLiteral("Get the slides"), showHeight, "addsource.googleslides.get");
    // Only typing needs a connection to keep this up to date: when a make starts or ends, the page
    // is drawn afresh and this line runs again.
    get->setEnabled(!slidesLink_.empty() && !converting());
    QObject::connect(box->field(), &QLineEdit::textChanged, get, [this, get](const QString& text) {
      slidesLink_ = text.toStdString();
      get->setEnabled(!text.isEmpty() && !converting());
    });
    QObject::connect(get, &QAbstractButton::clicked, this, [this] {
      // The link is copied at the click, so typing on in the field does not change a download
      // already asked for.
      madePages("Google Slides", MakeKind::download,
                [tools = tools_,
                 link = slidesLink_](const std::filesystem::path& target) -> PagesOutcome {
                  GoogleSlides::Outcome stored = tools->download.download(link, target);
                  if (stored) return {};
                  return tl::unexpected(ownSentence(stored.error()));
                });
    });
    column->addLayout(fieldLine(box, get));
  } else if (!chosen.empty()) {
    column->addWidget(dropZone(false));
  }

  if (converting()) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(lineSpacing);
    line->addWidget(new ActivitySpinner(tools_->main, Theme::secondaryText()), 0, Qt::AlignVCenter);
    line->addWidget(bodyText(QStringLiteral("Making the pages\u2026"), Theme::text()), 1,
                    Qt::AlignVCenter);
    column->addLayout(line);
  }
  column->addWidget(
      bodyText(makesPages(kind)
                   ? QStringLiteral("A PDF is used where it is. Keynote, PowerPoint and Google "
                                    "Slides are made into pages kept on this computer.")
                   : QStringLiteral("Files are used where they are. Keep them on this computer."),
               Theme::secondaryText()));
  column->addStretch(1);

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page takes the width of the view, so its texts wrap there and a long list of files scrolls
  // only up and down.
  scroll->setWidgetResizable(true);
  scroll->setWidget(page);
  return scroll;
}

QWidget* AddChooseStep::dropZone(bool tall) {
  auto* zone = new DropZone(
      tall,
      chooseButton(tall ? QStringLiteral("Choose files\u2026") : QStringLiteral("Add more\u2026")),
      {[this](bool over) { dropping_ = over; },
       [this](std::vector<std::filesystem::path> files) {
         // Asked again at the drop, since the zone's enabled state dates from when it was drawn.
         // It is asked once, before the loop: with three presentations dropped, the make begun for
         // the first does not turn the other two away.
         if (converting()) return;
         for (const std::filesystem::path& file : files) use(file);
       }});
  zone->setEnabled(!converting());
  return zone;
}

QWidget* AddChooseStep::chooseButton(const QString& title) {
  // Both titles share one object name, which stays unambiguous because a page holds at most one
  // drop zone.
  QovButton* button = secondaryButton(title, chooseHeight, "addsource.file");
  button->setSymbol("folder", false);
  QObject::connect(button, &QAbstractButton::clicked, this, [this] { pickFiles(); });
  return button;
}

}  // namespace QovVovividir
