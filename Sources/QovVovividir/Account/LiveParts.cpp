/*
 * Fills the table of functions through which the live window makes its other screens, sheets and
 * overlays. Filling it makes no widget: each function runs when its part is asked for, and the
 * Prepare and After screens then get tables of their own for their inner pages. The Next overlay
 * and the inspector work on the studio given to liveParts, while the other functions that need a
 * studio take it at the call. The main queue is captured by reference throughout, and the inner
 * pages' functions hold the context the same way, so both must outlive whatever can still call
 * them.
 */
#include "QovVovividir/Account/LiveParts.h"

#include <memory>
#include <utility>

#include "QovVovividir/After/Clips/Flow/MakeClipsPage.h"
#include "QovVovividir/After/Detail/ServiceDetail.h"
#include "QovVovividir/After/Parts/AfterView.h"
#include "QovVovividir/After/Recordings/RecordingsPage.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Layers/Inspector/LayerProperties.h"
#include "QovVovividir/Layers/List/AddLayerDialog.h"
#include "QovVovividir/Layers/List/LayersSection.h"
#include "QovVovividir/Layers/Placement/PlacementOverlay.h"
#include "QovVovividir/Library/Page/LibraryView.h"
#include "QovVovividir/Library/Page/PictureSheet.h"
#include "QovVovividir/Library/Tabs/LibraryBackgroundsTab.h"
#include "QovVovividir/Library/Tabs/LibraryCountdownsTab.h"
#include "QovVovividir/Library/Tabs/LibraryDecksTab.h"
#include "QovVovividir/Library/Tabs/LibraryDesignsTab.h"
#include "QovVovividir/Library/Tabs/LibraryPacksTab.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "QovVovividir/Plumbing/PrintDialogRunner.h"
#include "QovVovividir/Prepare/AddSource/Choose/AddChooseStep.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseStepTools.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingSlidePage.h"
#include "QovVovividir/Prepare/Page/PrepareView.h"
#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"
#include "QovVovividir/Prepare/Scenes/ScenesPage.h"
#include "QovVovividir/Prepare/Sound/ClapSheet.h"
#include "QovVovividir/Prepare/Sound/SoundPage.h"
#include "QovVovividir/Prepare/Sources/SourcesPage.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayView.h"

namespace QovVovividir {

namespace {

// Pairs each tab with the function that makes its body. The functions are only named here, not
// called, so building the table builds no tab.
LibraryView::Bodies libraryBodies() {
  using Tab = LibraryState::Tab;
  return {{Tab::packs, makePacksTab},
          {Tab::backgrounds, makeBackgroundsTab},
          {Tab::designs, makeDesignsTab},
          {Tab::decks, makeDecksTab},
          {Tab::countdowns, makeCountdownsTab}};
}

// The add-a-source wizard's setting in every window: the real choose step over this computer.
SourcesAddSheet::Setting wizardSetting(Platform::MainQueue& main, const LiveContext& context) {
  // Makes a new choose-step factory at each call; callers that want to share one wizard must build
  // it once and copy it, as prepareChildren does.
  return {main, context, AddChooseStep::factory(ChooseStepTools::standard(main))};
}

// The Prepare screen's pages that exist so far; the others show their titles.
PrepareChildren prepareChildren(Platform::MainQueue& main, const LiveContext& context) {
  // Runs once for each Prepare screen made. The page functions keep references to `main` and
  // `context`, not copies, so a context that lives only for the call would leave them dangling
  // when a page is opened later.
  PrepareChildren pages;
  pages.library = [&main, &context](Studio::Rig& rig, WorkspaceModels& models) -> QWidget* {
    return new LibraryView({main, models.library, models.countdowns, &rig, context.signInAgain},
                           libraryBodies());
  };
  // Built once and copied into the functions below, so Sources, Scenes and This Sunday offer the
  // same way to add a source as the screen's own addSource.
  const AddLayerSheet::Wizard wizard = SourcesAddSheet::wizard(wizardSetting(main, context));
  pages.sources = [wizard](Studio::Rig& rig, const PrepareChildren::Library& library) -> QWidget* {
    return new SourcesPage(rig, library, wizard);
  };
  pages.scenes = [wizard](Studio::Rig& rig, const PrepareChildren::Library& library) -> QWidget* {
    return new ScenesPage(rig, library, wizard);
  };
  pages.holdingSlide = [&context](Studio::Rig& rig,
                                  const PrepareChildren::Library& library) -> QWidget* {
    return new HoldingSlidePage(rig, library, context);
  };
  pages.sound = [](Studio::Rig& rig, PrepareChildren::AddSource addSource) -> QWidget* {
    return new SoundPage(rig, std::move(addSource));
  };
  // One desktop and one print dialog for every This Sunday screen of the window.
  auto desktop = std::make_shared<const DesktopActions>();
  auto printer = std::make_shared<PrintDialogRunner>();
  // Copying the two shared pointers into the function keeps the desktop and the printer alive for
  // as long as it exists, even after prepareChildren has returned.
  pages.thisSunday = [&context, wizard, desktop, printer](
                         Studio::Rig& rig, const std::string& church, WorkspaceModels* workspace,
                         PrepareChildren::OpenLive openLive) -> QWidget* {
    return new ThisSundayView(rig, church, std::move(openLive), workspace,
                              {desktop, printer, context, wizard});
  };
  pages.addSource = wizard;
  return pages;
}

}  // namespace

LiveChildren liveParts(Platform::MainQueue& main, Studio::Rig& rig) {
  LiveChildren children;
  // The context arrives only when the screen is made and is passed on by reference into its page
  // functions, so the caller's object has to stay in place while the Prepare screen can still open
  // pages.
  children.prepare = [&main](Studio::Rig& shown, const std::string& church, LiveModel& model,
                             WorkspaceModels* workspace, const LiveContext& context) -> QWidget* {
    return new PrepareView(shown, church, model, workspace, prepareChildren(main, context));
  };
  children.after = [&main](Studio::Rig& shown, Studio::ClipsFlow& clips,
                           const LiveContext& context) -> QWidget* {
    // One set of desktop actions for each After screen, shared by its clips page, its recordings
    // page and the service details opened from there.
    auto desktop = std::make_shared<DesktopActions>();
    AfterView::Pages pages;
    pages.make = [&main, desktop, &context](Studio::Rig& studio,
                                            Studio::ClipsFlow& flow) -> QWidget* {
      // shared_from_this gives the page shared ownership of the flow, which requires that a
      // shared_ptr already owns it; a flow on the stack or held by value would throw here.
      return new MakeClipsPage(main, studio, flow.shared_from_this(), desktop, context.signInAgain);
    };
    pages.recordings = [&main, desktop](Studio::ClipsFlow& flow,
                                        std::function<void()> makeClips) -> QWidget* {
      // Takes its own copy of makeClips, and must do so before the original is moved into the page
      // below; in the other order the details would get an emptied function. The flow is held by
      // reference only, so it must outlive this function.
      auto detail = [&flow, makeClips, desktop](const Studio::RecordedService& service) {
        return new ServiceDetail(flow, service, makeClips, desktop);
      };
      return new RecordingsPage(main, flow.shared_from_this(), std::move(makeClips),
                                std::move(detail));
    };
    return new AfterView(shown, clips, std::move(pages));
  };
  children.layers = [&main](Studio::Rig& shown, LiveModel& model, const LiveContext&) -> QWidget* {
    return new LayersSection(main, shown, model);
  };
  // The Next monitor sizes it to its picture; it places through the rig's layer actions.
  children.nextOverlay = [&rig] {
    // Made without a parent and with an invalid size, so the caller has to take ownership of it as
    // well as size it.
    return new PlacementOverlay(rig, QSize(), nullptr, QStringLiteral("next"));
  };
  // The live window's inspector edits the listed scene through the rig's own layer actions.
  children.inspector = [&rig](const Studio::LayerItem& row, RightColumn::Remove onRemove,
                              const LiveContext& context) -> std::unique_ptr<QWidget> {
    // The context goes in by address, so it must stay valid for as long as the inspector may read
    // it. The function for adding from the library is left empty.
    return std::make_unique<LayerProperties>(rig, row, std::move(onRemove), nullptr,
                                             LayerProperties::AddFromLibrary{}, &context);
  };
  children.sheets.addLayer = [&main](Studio::Rig& studio, const LiveContext& context,
                                     LiveSheets::Close close, QWidget* parent) -> QDialog* {
    // Passes the content as a plain pointer without a share in its ownership; the context must
    // keep it alive while the dialog uses it. The wizard is made anew for each dialog.
    return new AddLayerDialog(studio, AddLayerSheet::Target::live(), context.brevaneContent.get(),
                              SourcesAddSheet::wizard(wizardSetting(main, context)),
                              std::move(close), parent);
  };
  children.sheets.clap = [](Studio::Rig& studio, const StreamBase::SourceID& source,
                            LiveSheets::Close close, QWidget* parent) -> QDialog* {
    return new ClapSheet(studio, source, std::move(close), parent);
  };
  children.addSceneSheet = [](QWidget& over, AddSceneSheet::Done done) {
    // Unlike the two sheets above, this one is presented directly over the given widget, and no
    // dialog is returned to the caller.
    AddSceneSheet::present(over, QStringLiteral("live.scenes.add"), std::move(done));
  };
  return children;
}

}  // namespace QovVovividir
