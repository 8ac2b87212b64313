#pragma once

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AddChooseStepFixture.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Prepare/AddSource/Choose/DropZone.h"
#include "Support/Documents/PdfDecks.h"

// The file and web address layouts of the real choose step: files written in the test's folder,
// dropped on the zone as a file manager drops them, and a converter and a download of the test's
// own that write real PDFs, held up until the test lets them go when it asks.
namespace AddChooseStepFilesFixtures {

using QovVovividir::AddKind;
using QovVovividir::SlideConverter;

// Holds every run that waits on it until `open`; runs that come after it pass at once.
class Gate {
 public:
  void wait() {
    std::unique_lock<std::mutex> hold(mutex_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(hold, [this] { return open_; });
  }
  void open() {
    const std::lock_guard<std::mutex> hold(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int waiting() {
    const std::lock_guard<std::mutex> hold(mutex_);
    return waiting_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int waiting_ = 0;
};

class AddChooseStepFilesTest : public AddChooseStepFixtures::AddChooseStepTest {
 public:
  static QUrl urlOf(const std::filesystem::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
  }

 protected:
  void TearDown() override {
    // A conversion still held would hold the join of its thread.
    for (const std::shared_ptr<Gate>& gate : gates) gate->open();
    AddChooseStepFixtures::AddChooseStepTest::TearDown();
  }

  std::filesystem::path pagesFolder() const { return folder / "Tessary" / "Pages"; }

  // A file of that name in the test's files folder: a small real picture for the picture
  // extensions, a few bytes otherwise.
  std::filesystem::path file(const std::string& name) {
    const std::filesystem::path path = folder / "files" / name;
    std::filesystem::create_directories(path.parent_path());
    const std::string extension = path.extension().string();
    if (extension == ".png" || extension == ".jpg") {
      QImage picture(64, 36, QImage::Format_RGB32);
      picture.fill(Qt::darkCyan);
      picture.save(QString::fromStdString(path.string()));
    } else {
      std::ofstream(path) << "not much";
    }
    return path;
  }

  // Converts every presentation into a three-page PDF, each run first waiting on a gate of its
  // own when `held`: the n-th file the step took to convert waits on `gates[n]`, whichever of
  // the makes running side by side comes first. `engine` false: no program here converts
  // anything.
  void scriptConverter(bool held = false, bool engine = true) {
    struct Taken {
      std::mutex mutex;
      std::vector<std::filesystem::path> files;
    };
    auto taken = std::make_shared<Taken>();
    tools().converter.engine =
        [engine,
         taken](const std::filesystem::path& file) -> std::optional<SlideConverter::Engine> {
      if (!engine) return std::nullopt;
      // Asked when the file is taken and again when its make begins.
      const std::lock_guard<std::mutex> hold(taken->mutex);
      if (std::find(taken->files.begin(), taken->files.end(), file) == taken->files.end()) {
        taken->files.push_back(file);
      }
      return SlideConverter::Engine::libreOffice("/usr/bin/test-soffice");
    };
    auto heldGates = std::make_shared<std::vector<std::shared_ptr<Gate>>>();
    if (held) {
      for (int each = 0; each < 4; ++each) gates.push_back(std::make_shared<Gate>());
      *heldGates = gates;
    }
    tools().converter.run = [heldGates, taken](
                                const SlideConverter::Engine&, const std::filesystem::path& source,
                                const std::filesystem::path& target,
                                const Platform::Cancellation&) -> SlideConverter::Outcome {
      std::shared_ptr<Gate> gate;
      {
        const std::lock_guard<std::mutex> hold(taken->mutex);
        const auto found = std::find(taken->files.begin(), taken->files.end(), source);
        const auto index = static_cast<std::size_t>(found - taken->files.begin());
        if (index < heldGates->size()) gate = (*heldGates)[index];
      }
      if (gate) gate->wait();
      TestSupport::writeNumberedDeck(target, 3);
      return {};
    };
  }

  // The export a fetch answers with: a real deck of one page.
  void scriptDownload() {
    const std::filesystem::path deck = folder / "export.pdf";
    TestSupport::writeNumberedDeck(deck, 1);
    QFile in(QString::fromStdString(deck.string()));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const std::string bytes = in.readAll().toStdString();
    tools().download.fetch = [bytes, this](const std::string& address,
                                           std::size_t) -> Platform::HttpResult {
      const std::lock_guard<std::mutex> hold(fetchedMutex);
      fetched.push_back(address);
      return Platform::HttpResponse{200, {}, bytes, address, 0};
    };
  }

  // Drags the addresses over the zone and drops them there, as a file manager does; whether
  // the zone took the drop.
  bool drop(const QList<QUrl>& urls) {
    auto* zone = shown<QovVovividir::DropZone>("addsource.drop");
    EXPECT_NE(zone, nullptr) << "the drop zone is shown";
    if (zone == nullptr) return false;
    QMimeData data;
    data.setUrls(urls);
    const QPoint middle = zone->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &enter);
    QDropEvent dropped(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &dropped);
    settle();
    return dropped.isAccepted();
  }
  bool drop(const std::vector<std::filesystem::path>& files) {
    QList<QUrl> urls;
    for (const std::filesystem::path& each : files) urls.append(urlOf(each));
    return drop(urls);
  }

  std::vector<std::string> chosenNames() const {
    std::vector<std::string> names;
    for (const Studio::SourceChoice& choice : wizard().chosen()) names.push_back(choice.name);
    return names;
  }
  std::string problemText() const { return wizard().problem().value_or("(none)"); }

  // The names in the pages folder now.
  std::vector<std::string> pageFiles() const {
    std::vector<std::string> names;
    if (!std::filesystem::exists(pagesFolder())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(pagesFolder()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // Whether a text of these words is on the sheet and shown.
  bool showsText(const QString& words) const {
    if (dialog.isNull()) return false;
    // The text has no meta-object of its own, so Qt's cast would take any widget for one.
    for (QWidget* each : dialog->findChildren<QWidget*>()) {
      const auto* text = dynamic_cast<const QovVovividir::WrappedText*>(each);
      if (text != nullptr && text->text() == words && text->isVisible()) return true;
    }
    return false;
  }
  bool showsMaking() const { return showsText(QStringLiteral("Making the pages\u2026")); }

  // Waits until every make started so far has ended and its answer was used.
  bool slidesDone() {
    makes.join();
    settle();
    return true;
  }

  // Waits until the wizard has chosen so many.
  bool chosenCount(std::size_t count) {
    return settledUntil([&] { return wizard().chosen().size() == count; });
  }

  std::vector<std::shared_ptr<Gate>> gates;
  std::mutex fetchedMutex;
  std::vector<std::string> fetched;
};

}  // namespace AddChooseStepFilesFixtures
