#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseStepFactory.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseStepTools.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

class QVBoxLayout;

namespace QovVovividir {

// The add-a-source wizard's second page: which source of the chosen kind. It finds what is
// plugged in, running or on the network (with a live look at the one chosen), takes a typed web
// address, or takes files dropped or picked (presentations and shared links made into pages
// first). It adds nothing itself: it writes the wizard's chosen list and problem line, and
// hands a saved input picked again to `addExisting`. Looks, file reading and page making run
// off the main queue; their answers come back only while the step or, for made pages, the
// wizard is still there. Main queue only.
class AddChooseStep final : public QWidget {
 public:
  enum class Layout {
    found,       // devices, apps and NDI sources found now
    webAddress,  // one typed address
    files,       // dropped or picked files, and for Google Slides a shared link
  };

  AddChooseStep(const ChooseStepInputs& inputs, std::shared_ptr<const ChooseStepTools> tools,
                QWidget* parent = nullptr);
  ~AddChooseStep() override;

  // What the wizard is given: a new step of these tools at every showing of its choose page.
  static ChooseStepFactory factory(std::shared_ptr<const ChooseStepTools> tools);

  static Layout layout(AddKind kind);

  // Starts a look for the found kinds (the apps' list is taken at once); nothing for the others.
  void look();
  // The programs playing through the sound server now, as app-sound choices: one per app id,
  // named by the client's "application.name" (else the id), without this program and the
  // browsers it started, in natural order of their names.
  static std::vector<Studio::SourceChoice> runningApps();

  // The typed address as the chosen web page, or the refusal.
  void showPage();
  // The open dialog; every file picked is used in the dialog's order.
  void pickFiles();
  // One dropped or picked file: refused, made a choice of, or converted to pages.
  void use(const std::filesystem::path& file);

  // What writing a PDF to a target ended with: nothing, or the failure's own sentence for the
  // operator (none: a failure without one, worded "The pages could not be made.").
  using PagesOutcome = tl::expected<void, std::optional<std::string>>;
  using MakePages = std::function<PagesOutcome(const std::filesystem::path& target)>;
  // Starts the make, of that kind, for a new file of the pages folder off the main queue, and
  // adds the pages as a choice under the name.
  void madePages(std::string name, MakeKind kind, MakePages make);

  // The view's state, for its tests.
  const std::vector<Studio::SourceChoice>& found() const { return found_; }
  bool looking() const { return looking_; }
  bool converting() const;
  bool dropping() const { return dropping_; }
  const std::string& address() const { return address_; }
  const std::string& slidesLink() const { return slidesLink_; }

  static constexpr const char* exampleAddress = "https://example.org";

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Builds the page afresh from the state.
  void redraw();
  QWidget* foundLayout();
  QWidget* webAddressLayout();
  QWidget* fileLayout();
  // Parts the layouts share: saved inputs to add again, and the look at the try-out.
  QWidget* alreadyHere();
  QWidget* lookPanel();
  QWidget* dropZone(bool tall);
  QWidget* chooseButton(const QString& title);
  // --- The found layout's own (AddChooseStepFound.cpp) ---
  // A look's answer.
  void looked(std::vector<Studio::SourceChoice> found);
  int runningLooks_ = 0;  // looks started and not ended yet

  // --- The web address and file layouts' own (AddChooseStepFiles.cpp) ---
  // Whether the file layout follows the chosen list and the running makes yet.
  bool followsFiles_ = false;
  // File choices answered and not appended yet: a drop of many files changes the list once.
  std::vector<Studio::SourceChoice> arrived_;
  void appendArrived();

  const ChooseStepInputs inputs_;
  const std::shared_ptr<const ChooseStepTools> tools_;
  const Layout layout_;

  std::vector<Studio::SourceChoice> found_;
  bool looking_ = false;
  std::string address_;
  std::string slidesLink_;
  bool dropping_ = false;

  QVBoxLayout* column_;
  QWidget* content_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
