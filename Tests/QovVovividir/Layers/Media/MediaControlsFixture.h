#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "InputKit/Adapters/File/FileInput.h"
#include "InputKit/Adapters/Pages/PagesInput.h"
#include "QovVovividir/Layers/Media/MediaControls.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/ShownWindow.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Support/Clips.h"
#include "Studio/Support/RigFixture.h"
#include "Support/Documents/PdfDecks.h"

namespace MediaControlsFixtures {

using namespace RigFixtures;
using QovVovividir::MediaControls;

inline const SourceID deck("deck");
inline const SourceID photos("photos");
inline const SourceID film("film");
inline const SourceID quiet("quiet");
inline const SourceID hymns("page");
inline const SourceID front("camA");
inline const SourceID side("camB");
inline const SourceID desk("mic");
inline const SourceID still("still");

// The church's studio over its real parts, whose slide deck (a 5-page PDF) and videos (the
// 2-minute sermon with sound, the 10-second silent clip) run in the program's own inputs; the
// cameras stand in for devices this machine does not have. Worship shows the deck over the
// front camera, the sermon its video over the side camera, the welcome the silent clip, and the
// hymns a web page. The views are shown on a canvas-coloured window as wide as the inspector;
// their timers run on the studio's manual queue.
class MediaControlsTest : public RigTest {
 protected:
  static void SetUpTestSuite() { StudioFixtures::makeClips(); }
  static void TearDownTestSuite() { StudioFixtures::removeClips(); }

  void SetUp() override {
    TestSupport::writeNumberedDeck(folder / "deck.pdf", 5);
    maker->real = [this](const StreamBase::InputKey& key, const InputKit::InputConfig& config)
        -> std::shared_ptr<InputKit::Input> {
      if (const auto* file = config.as<InputKit::FileConfig>())
        return std::make_shared<InputKit::FileInput>(key, *file, sound);
      if (const auto* pages = config.as<InputKit::PagesConfig>())
        return InputKit::PagesInput::make(key, *pages, StreamBase::CanvasSize::hd);
      return nullptr;
    };
  }

  // Real inputs end on threads of their own and tell the main queue, which must outlive them.
  void TearDown() override {
    stage.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (rig) rig->inputs().keepRunning({});
    RigTest::TearDown();
    sound.reset();
    EXPECT_TRUE(eventually([&] { return maker->realInputsEnded(); }));
  }

  static SceneCore::SceneSetup show() {
    using namespace ProgramFixtures;
    SceneSetup setup;
    setup.scenes = std::vector<Scene>{
        scene("worship", {picture("worship-deck", "deck"), picture("worship-cam", "camA")}),
        scene("sermon", {picture("sermon-film", "film"), picture("sermon-cam", "camB")}),
        scene("welcome", {picture("welcome-clip", "quiet")}),
        scene("hymns", {picture("hymns-page", "page")})};
    return setup;
  }

  static Studio::SavedInputs::List inputs(const std::filesystem::path& deckFile) {
    using InputActionsFixtures::record;
    using InputActionsFixtures::withUrl;
    Studio::SavedInputs::List list = churchInputs();
    list.push_back(withUrl(record("deck", "Song words", Kind::pages),
                           Platform::Url::fromFilePath(deckFile).absoluteString));
    SavedInput loose = record("photos", "Photo story", Kind::pages);
    loose.pictures = std::vector<Platform::Url>{Platform::Url("file:///pictures/one.png")};
    list.push_back(loose);
    list.push_back(withUrl(record("film", "Sermon video", Kind::file),
                           StudioFixtures::clip("sermon.mp4").absoluteString));
    list.push_back(withUrl(record("quiet", "Welcome clip", Kind::file),
                           StudioFixtures::clip("silent.mp4").absoluteString));
    list.push_back(withUrl(record("page", "Hymn words", Kind::webPage),
                           "https://example.org/hymns"));
    list.push_back(withUrl(record("still", "Welcome picture", Kind::image),
                           "file:///pictures/welcome.png"));
    return list;
  }

  // Opens the studio with the show and inputs stored first; nothing is in Live or Next.
  void openStudio() {
    saveShow(show());
    openRig(inputs(folder / "deck.pdf"));
    rig->switcher().putInNext(std::nullopt);
    main.runUntilIdle();
  }

  // Closes the studio and opens it again from what it saved.
  void reopen() {
    stage.reset();
    rig->shutdown();
    rig.reset();
    sound.reset();
    openRig(std::nullopt);
  }

  void openRig(std::optional<Studio::SavedInputs::List> saved) {
    rig = Rig::open(
        account, church, folders, lock, std::move(saved),
        [this](std::shared_ptr<SoundKit::SoundEngine> engine) {
          sound = std::move(engine);
          return maker;
        },
        defaults, Studio::SecretStore::memory(), false, StreamBase::CanvasSize::hd, main,
        [this](const Telemetry::TelemetryEvent& event) { events.push_back(event); });
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  }

  // Puts the scene in Next and waits until its deck or video runs, when it has one.
  void inNext(const char* scene) {
    rig->switcher().putInNext(SceneID(scene));
    main.runUntilIdle();
  }
  // The scene in Live by a cut, nothing in Next.
  void onAir(const char* scene) {
    inNext(scene);
    rig->switcher().cut();
    main.runUntilIdle();
  }
  bool deckRuns(int page = 0) {
    return eventually([&] {
      const auto pages = rig->inputs().pages(deck);
      return pages && pages->count == 5 && pages->page == page;
    });
  }
  bool filmRuns() {
    return eventually([&] {
      const auto played = rig->inputs().playback(film);
      return played && played->duration > 119;
    });
  }

  // The controls of the source on a new window, shown, as the inspector of the live window's
  // list (`live`) or of a scene editor shows them.
  MediaControls& controls(const SourceID& source, bool live) {
    stage = std::make_unique<ViewTests::CanvasStage>();
    auto* column = new QVBoxLayout(stage.get());
    column->setContentsMargins(12, 12, 12, 12);
    view = new MediaControls(*rig, source, live);
    column->addWidget(view);
    column->addStretch(1);
    stage->resize(320, 560);
    stage->present();
    return *view;
  }

  // The twice-a-second re-read, as the studio's clock brings it.
  void redraw() {
    main.advance(0.5);
    QApplication::processEvents();
  }

  template <class Widget = QWidget>
  Widget* find(const QString& id) const {
    return dynamic_cast<Widget*>(view->findChild<QWidget*>(id));
  }
  template <class Widget = QWidget>
  Widget* find(const char* id) const {
    return find<Widget>(QString::fromLatin1(id));
  }
  // Whether the element is there and would be seen with the window.
  bool shows(const char* id) const {
    const QWidget* found = find(id);
    return found != nullptr && found->isVisibleTo(stage.get());
  }
  std::string text(const char* id) const {
    const auto* label = find<QLabel>(id);
    return label == nullptr ? "<none>" : label->text().toStdString();
  }
  bool enabled(const char* id) const {
    const QWidget* found = find(id);
    return found != nullptr && found->isEnabled();
  }
  void click(const char* id) {
    QWidget* found = find(id);
    ASSERT_NE(found, nullptr) << id;
    ASSERT_TRUE(found->isVisible() && found->isEnabled()) << id;
    QTest::mouseClick(found, Qt::LeftButton, {}, found->rect().center());
    QApplication::processEvents();
  }
  // The file dialog up now; null when none is.
  static QFileDialog* shownPicker() { return ViewTests::shownWindow<QFileDialog>(); }
  // Answers the file dialog up now with that file, as the operator picks it in its folder.
  static void choose(const std::filesystem::path& file) {
    QFileDialog* dialog = shownPicker();
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(QString::fromStdString(file.parent_path().string()));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(file.filename().string()));
    static_cast<QDialog*>(dialog)->accept();
    QApplication::processEvents();
  }

  // The state word of the section's title (its text is its accessible name); none without.
  std::optional<std::string> state() const {
    const QWidget* word = find("layers.selected.state");
    if (word == nullptr) return std::nullopt;
    return word->accessibleName().toStdString();
  }

  std::shared_ptr<SoundKit::SoundEngine> sound;
  std::unique_ptr<ViewTests::CanvasStage> stage;
  MediaControls* view = nullptr;
};

}  // namespace MediaControlsFixtures
