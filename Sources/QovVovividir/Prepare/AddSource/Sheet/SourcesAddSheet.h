#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "BrevaneWeb/WebFailure.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseStepFactory.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "QovVovividir/Prepare/AddSource/Sheet/MadePages.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddPages.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "Studio/Inputs/Choices/SourceChoice.h"
#include "Studio/Session/ServiceSession.h"

class QVBoxLayout;

namespace QovVovividir {

class SourcesAddFooter;
class SourcesAddHeader;
class WrappedText;
struct LiveContext;
struct PickerChoice;

// The add-a-source wizard: what kind of source, which sources, which scenes, what names, then
// the adding. It fills the sheet its presenter opens and closes only through `close`: Cancel,
// a done Add, a graphic or a saved input put into the scene. While a single source with a live
// picture is chosen it keeps one try-out running, and ends it on every way out: another choice,
// Back, Cancel, Add, the sheet hidden or deleted. Usage reports go to the recorder it is given.
// Main queue only; the rig, the main queue and the context outlive it.
class SourcesAddSheet final : public QWidget {
 public:
  using Page = SourcesAddPage;
  using Target = AddLayerSheet::Target;
  using Preset = AddLayerSheet::Preset;
  using Close = AddLayerSheet::Close;
  using Scenes = std::unordered_set<StreamBase::SceneID>;

  // What the window the wizard opens in gives every wizard it makes.
  struct Setting {
    Platform::MainQueue& main;
    // The window's sign-in-again action and what the library picker reads of it.
    const LiveContext& live;
    ChooseStepFactory choose = {};
    Studio::ServiceSession::Recorder record = Studio::ServiceSession::sharedTelemetry();
  };

  SourcesAddSheet(Setting setting, Studio::Rig& rig, std::optional<StreamBase::SceneID> scene,
                  std::optional<BrevaneContent> content, std::optional<Target> layer,
                  std::optional<Preset> preset, Close close, QWidget* parent = nullptr);
  ~SourcesAddSheet() override;

  // The factory the presenters are given: a new wizard of this setting for every opening.
  static AddLayerSheet::Wizard wizard(Setting setting);

  // Cancels the wizard the way its Cancel button does, when `wizard` is one still open: what a
  // sheet hosting it does on Escape or the window's close. False for anything else.
  static bool cancelIn(QWidget* wizard);

  // What the kind cards, the footer and its keys do.
  void pick(AddKind kind);
  void back();
  void next();
  void cancel();

  const std::vector<Studio::SourceChoice>& chosen() const { return chosen_.get(); }
  const std::vector<std::string>& names() const { return names_; }
  const Scenes& scenes() const { return scenes_; }
  const std::optional<std::string>& problem() const { return problem_.get(); }
  bool fetching() const { return fetching_; }
  const std::optional<StreamBase::SourceID>& trial() const { return trial_.get(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The first showing: the starting scene, the preset, the "opened" report.
  void appear();
  void go(Page page);
  // The library picker back at the shelf's albums, nothing picked.
  void closeAlbum();
  void redraw();
  void redrawFooter();
  QWidget* makeContent();
  QWidget* makeChoose();
  // Takes choices over from the choose page and moves on.
  void use(std::vector<Studio::SourceChoice> choices);
  void fetchLibrary();
  void fetched(std::uint64_t number, AddKind kind,
               BrevaneWeb::WebResult<std::vector<Studio::SourceChoice>> answer);
  // A fetch still answering is not waited for any more.
  void forgetFetch();
  void addEverything();
  void addExisting(const Studio::SavedInput& input);
  void addGraphic(SceneCore::GraphicKind kind);
  // Ends the try-out, starts one for a single live choice.
  void startLook();
  void endTryOut();
  void record(Telemetry::TelemetryEvent::AddStep step);
  void closeSheet();
  // Deletes the pages made that no saved input shows; later makes delete their own.
  void closePages();
  bool isChosen() const;
  Target target() const;

  // The window the sheet was opened over: when it closes, the sheet is cancelled with it.
  QPointer<QWidget> owner_;
  const Setting setting_;
  Studio::Rig& rig_;
  const std::optional<StreamBase::SceneID> scene_;
  const std::optional<BrevaneContent> content_;
  const std::optional<Target> layer_;
  const std::optional<Preset> preset_;
  const Close close_;

  Page page_ = Page::kind;
  std::optional<AddKind> kind_;
  Platform::Observable<std::vector<Studio::SourceChoice>> chosen_{{}};
  std::vector<std::string> names_;
  // The library picker's open album, picked pictures and whole-album choice.
  const std::shared_ptr<PickerChoice> picker_;
  Scenes scenes_;
  Platform::Observable<std::optional<std::string>> problem_{std::nullopt};
  bool fetching_ = false;
  // Each library fetch's number; an answer of any other number is not used.
  std::uint64_t fetch_ = 0;
  Platform::Observable<std::optional<StreamBase::SourceID>> trial_{std::nullopt};
  const std::shared_ptr<MadePages> pages_ = std::make_shared<MadePages>();
  bool appeared_ = false;
  bool adding_ = false;
  bool closed_ = false;
  // The choose page shows the chosen list in place of a choose step, and so follows `chosen`.
  bool listsChosen_ = false;

  SourcesAddHeader* header_;
  QVBoxLayout* area_;
  QWidget* pageView_ = nullptr;
  QWidget* problemRow_;
  WrappedText* problemText_;
  SourcesAddFooter* footer_;
  Observations observations_;
};

}  // namespace QovVovividir
