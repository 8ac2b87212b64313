#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <tl/expected.hpp>

#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "InputKit/Contract/BrowseView.h"
#include "InputKit/Contract/DeviceInfo.h"
#include "InputKit/Contract/InputConfig.h"
#include "InputKit/Contract/InputRole.h"
#include "InputKit/Contract/PageDevice.h"
#include "InputKit/Contract/SourceRegistry.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Draw/Geometry.h"
#include "Platform/Files/Url.h"
#include "Platform/Observe/Observable.h"
#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SetupStore/Preferences.h"
#include "SetupStore/SetupStore.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Base/Send.h"
#include "Studio/Inputs/Choices/SourceChoice.h"
#include "Studio/Inputs/DeviceListing.h"
#include "Studio/Inputs/Media/MediaControls.h"
#include "Studio/Inputs/Media/Playback.h"
#include "Studio/Inputs/NDI/NDIAway.h"
#include "Studio/Inputs/NDI/NDIMatch.h"
#include "Studio/Inputs/NDI/NDIWatch.h"
#include "Studio/Inputs/SavedInput.h"
#include "Studio/Layers/LayerListing.h"

namespace Studio {

// A device the computer has that no saved input uses yet. Equal by every field of the device,
// identified by its id.
struct PluggedDevice {
  InputKit::DeviceInfo info;

  const std::string& id() const { return info.id; }
  const std::string& name() const { return info.name; }
  bool isCamera() const { return info.kind == InputKit::DeviceKind::camera; }

  bool operator==(const PluggedDevice&) const = default;
};

// The studio's object for the church's input catalogue: the saved list of inputs and the lists
// the views derive from it, putting inputs and graphics into the scene on Live or in Next, the
// NDI hide-black delay, the inputs' roles, and every edit of the catalogue.
//
// The catalogue is saved before it is used: every change makes a new list, saves it in the
// setup store, and only then puts it into `saved`, the engine's source registry (a copy
// changed and handed back whole) and the live sound page. A failed save leaves all three as
// they were. Without a store the list is read-only for the life of the object.
//
// Fader moves are the one exception to saving at once: `setLevel` puts the level into the live
// mix at once and saves at most once per `levelDebounce`, so that a drag does not write the
// setup file at every step. A failed level save puts the mix back to the saved list.
//
// Main queue only. `runner`, `store`, `main` and `probes` outlive the object.
class InputActions {
 public:
  using List = std::vector<SavedInput>;
  using Done = std::function<void(std::optional<std::string> sentence)>;

  static constexpr std::string_view saveFailedSentence =
      "Tessary could not save the change. Try again.";
  static constexpr std::string_view newInputFailedSentence =
      "Tessary could not save the new input. Try again.";
  static constexpr std::string_view noNextSentence = "Put a scene in Next first.";
  static constexpr std::string_view badAddressSentence =
      "Type a web address, such as www.example.org.";

  // The user-defaults key of the NDI hide-black delay, and the delays offered, in seconds
  // (0: never hide).
  static constexpr std::string_view blackKey = "ndi.hideBlack.seconds";
  static constexpr double blackChoices[] = {0, 0.1, 0.3, 1, 3};

  // Seconds from the first unsaved fader move to the save that takes it and every later one.
  static constexpr double levelDebounce = 0.5;

  // `store` null: the list is read-only. `probes` reads video files for their configuration;
  // its answers come back on `main`.
  InputActions(List saved, StreamEngine::ServiceRunner& runner, SetupStore::SetupStore* store,
               Send send, Say say, Platform::MainQueue& main, Platform::TaskQueue& probes);
  // Saves a fader move still waiting for its save.
  ~InputActions();
  InputActions(const InputActions&) = delete;
  InputActions& operator=(const InputActions&) = delete;

  // --- The list and what is derived from it --------------------------------------------------
  const List& all() const { return saved_.get(); }
  [[nodiscard]] Platform::Observation observeSaved(std::function<void(const List&)> observer) {
    return saved_.observe(std::move(observer));
  }
  bool isReadOnly() const { return store_ == nullptr; }

  std::unordered_map<StreamBase::SourceID, std::string> names() const;
  std::unordered_set<StreamBase::SourceID> cameras() const;
  // The inputs with a picture, and those of sound, in list order.
  List pictures() const;
  List sounds() const;
  std::optional<SavedInput::Kind> kind(const StreamBase::SourceID& id) const;
  // "A" to "Z" by position among `pictures`, starting again after "Z".
  std::unordered_map<StreamBase::SourceID, std::string> letters() const;
  // The picture inputs the scene does not show yet, groups searched through; none without a
  // scene of the show.
  List toAdd(const std::optional<StreamBase::SceneID>& scene) const;
  // lowerThird, countdown, message: those the scene has no top-level layer of.
  std::vector<SceneCore::GraphicKind> graphicsToAdd(
      const std::optional<StreamBase::SceneID>& scene) const;

  // --- Into the listed scene --------------------------------------------------------------------
  // A new layer of the input, selected; hidden when the scene shows all the pictures it may.
  void add(const StreamBase::SourceID& id, const LayerListing& to);
  void addGraphic(SceneCore::GraphicKind kind, const LayerListing& to);

  // --- The NDI hide-black delay -------------------------------------------------------------
  double blackSeconds() const { return blackSeconds_.get(); }
  [[nodiscard]] Platform::Observation observeBlackSeconds(
      std::function<void(const double&)> observer) {
    return blackSeconds_.observe(std::move(observer));
  }
  // Keeps the preferences for later changes and applies the delay stored there.
  void loadBlackDelay(SetupStore::Preferences& defaults);
  // Applies the delay, limited to 0 … 10 seconds, and stores it.
  void setBlackDelay(double seconds);
  // Whether a running receiver of the NDI input hides its black picture now.
  bool isHiddenForBlack(const StreamBase::SourceID& id) const;
  void showAnyway(const StreamBase::SourceID& id);

  // --- Roles and saving ---------------------------------------------------------------------
  // Records the role, saves, and starts the input anew: an NDI input is made again, any other
  // reconnected.
  void setRole(const StreamBase::SourceID& id, InputKit::InputRole role);
  // Saves the list, with the roles of `registry` when given, then puts it in force: `saved`, the
  // engine's registry when given, the live sound page. False, changing nothing, when read-only
  // or the save failed.
  bool commit(List list, const std::optional<InputKit::SourceRegistry>& registry);

  // --- Devices not in the list yet -------------------------------------------------------------
  // The cameras, then the sound inputs, present now and used by no saved input.
  std::vector<PluggedDevice> plugged(const DeviceListing& devices) const;
  // Saves the device as a new input and, a camera, puts it into the listed scene.
  void add(const PluggedDevice& device, const LayerListing& to);

  // --- Adding ------------------------------------------------------------------------------------
  // Why an add did not happen, in one sentence.
  struct Refused {
    std::string sentence;
  };
  // Saves the source as a new input, registers it, and puts its picture into the requested
  // scenes. None when added, else the sentence.
  std::optional<std::string> addSource(const InputKit::InputConfig& config,
                                       const std::string& name,
                                       const std::unordered_set<StreamBase::SceneID>& scenes);
  // What `addSource` does, answering the new input's id.
  tl::expected<StreamBase::SourceID, Refused> add(
      const InputKit::InputConfig& config, const std::string& name,
      const std::unordered_set<StreamBase::SceneID>& scenes);
  // The configuration of a file as a new input: a picture by its extension, otherwise a video
  // file as `FileConfig::standard` makes it, read on `probes`; `done` runs on `main`.
  static void config(const Platform::Url& file, Platform::TaskQueue& probes,
                     Platform::MainQueue& main, std::function<void(InputKit::InputConfig)> done);
  // Adds the file as an input shown in that scene.
  void useInScene(const Platform::Url& file, const std::string& name,
                  const StreamBase::SceneID& scene, Done done);
  // Adds the file as an input and puts it on the scene that was in Next when this was called.
  void showNext(const Platform::Url& file, const std::string& name, Done done);

  // --- Add-source choices ------------------------------------------------------------------
  using Choices = std::vector<SourceChoice>;
  // Seconds the network is searched for NDI sources when they are listed.
  static constexpr double ndiSearchSeconds = 1;
  // What can be added of a device-backed kind (camera, sound, NDI, screen), in the catalogue's
  // or the network's order, leaving out every device whose id is in `used`; empty for the
  // other kinds, without devices, or without the NDI library. The catalogue is asked, and the
  // network searched, on `work`; `done` runs on `main`. `catalog` outlives the answer.
  static void choices(SavedInput::Kind kind, std::unordered_set<std::string> used,
                      const DeviceListing& catalog, InputKit::NDIRuntime ndi,
                      Platform::TaskQueue& work, Platform::MainQueue& main,
                      std::function<void(Choices)> done);
  // A web page at the address the operator typed; none when it is not a usable web address.
  static std::optional<SourceChoice> page(std::string_view typed);
  // The pictures shown one at a time, in the given order.
  static SourceChoice pages(std::vector<Platform::Url> pictures, std::string name);
  // The file as an image, a video file (read on `work` for what it does at its end) or a PDF's
  // pages; none for any other kind. `done` runs on `main`.
  static void file(const Platform::Url& url, SavedInput::Kind as, Platform::TaskQueue& work,
                   Platform::MainQueue& main,
                   std::function<void(std::optional<SourceChoice>)> done);
  // An app's sound, not played on this computer while taken.
  static SourceChoice app(std::string bundleID, std::string name);

  // The device ids of all saved inputs, an empty one among them when file-like inputs exist:
  // what `choices` is to leave out.
  std::unordered_set<std::string> usedDevices() const;
  // Adds the choice as a new saved input under the name (the choice's own when blank) and puts
  // its picture into those scenes. None when added, else the sentence.
  std::optional<std::string> add(const SourceChoice& choice, const std::string& named,
                                 const std::unordered_set<StreamBase::SceneID>& scenes);
  // A temporary source of the choice that the engine keeps running without a scene, so that it
  // can be previewed; never saved. It replaces any earlier try-out as the one kept running.
  // Its id, or none when the engine's registry refuses it.
  std::optional<StreamBase::SourceID> tryOut(const SourceChoice& choice);
  // Removes the try-out of that id with the sound paired with it, and keeps nothing running for
  // a try-out any longer. An id that `tryOut` did not give changes nothing.
  void endTryOut(const StreamBase::SourceID& id);
  // The running source's state in a word or a short sentence; none when the engine does not
  // know the source or it does not run.
  std::optional<std::string> health(const StreamBase::SourceID& id) const;
  // Whether the running source reports no signal, a permission it needs, or a failure.
  bool hasProblem(const StreamBase::SourceID& id) const;

  // --- Edits -----------------------------------------------------------------------------------
  void rename(const StreamBase::SourceID& id, const std::string& name);
  // Removes the input, the sound paired with it, and their layers from every scene.
  void removeSource(const StreamBase::SourceID& id);
  std::optional<std::string> setLoops(const StreamBase::SourceID& id, bool loops);
  void setPlaysHere(const StreamBase::SourceID& id, bool playsHere);
  std::optional<std::string> setPageDevice(const StreamBase::SourceID& id,
                                           InputKit::PageDevice device);
  std::optional<std::string> changeFile(const StreamBase::SourceID& id, const Platform::Url& file);
  std::optional<std::string> changeAddress(const StreamBase::SourceID& id,
                                           const std::string& typed);
  void setSound(const StreamBase::SourceID& id, bool on);
  void setSounds(const std::map<StreamBase::SourceID, bool>& on);
  // A finite level, clamped to 0 … 2; heard at once, saved within `levelDebounce`.
  void setLevel(const StreamBase::SourceID& id, double level);
  // Pairs a sound with the picture it is lip-synced with; none unpairs.
  void pair(const StreamBase::SourceID& sound, const std::optional<StreamBase::SourceID>& picture);
  // Saves a fader move still waiting for its save now.
  void saveLevels();

  // --- Questions about one input ------------------------------------------------------------------
  InputKit::PageDevice pageDevice(const StreamBase::SourceID& id) const;
  std::optional<StreamBase::SourceID> pairedPicture(const StreamBase::SourceID& id) const;
  bool hasSound(const StreamBase::SourceID& id) const;
  bool soundOn(const StreamBase::SourceID& id) const;
  // The level saved, or waiting to be saved, for the input; 1 when it has none.
  double level(const StreamBase::SourceID& id) const;

  // --- NDI inputs whose source moved ----------------------------------------------------------
  // What the watch last saw of a missing NDI input: its verdict and the looks in a row that
  // gave it.
  struct NDISeen {
    NDIMatch match;
    int looks = 0;
    bool operator==(const NDISeen&) const = default;
  };
  using NDISearch = std::function<std::vector<std::string>()>;

  // The user-defaults key of an NDI input's neighbours is this followed by its id: the names
  // once seen beside its own source that share its source part, sorted, never removed.
  static constexpr std::string_view neighboursKey = "ndi.neighbours.";
  // A missing input's verdict is acted on from this many equal looks in a row on.
  static constexpr int looksToAct = 3;
  // An input shown as reconnected stops being shown so after this many looks.
  static constexpr int looksShownBack = 4;

  // The away state of each NDI input that has one.
  const std::map<StreamBase::SourceID, NDIAway>& ndiAway() const { return ndiAway_.get(); }
  [[nodiscard]] Platform::Observation observeNDIAway(
      std::function<void(const std::map<StreamBase::SourceID, NDIAway>&)> observer) {
    return ndiAway_.observe(std::move(observer));
  }
  const std::map<StreamBase::SourceID, NDISeen>& ndiSeen() const { return ndiSeen_; }
  // The running watch; none before the first start.
  std::optional<NDIWatch> ndiWatch() const { return ndiWatch_; }
  // Cancels a running watch and starts a new one, which searches with the runtime for
  // `ndiSearchSeconds` (or with `search`, which blocks as long) on `probes` and looks at what it
  // found on `main`, every `NDIWatch::pause` seconds while the list holds an NDI input.
  void watchNDI(InputKit::NDIRuntime runtime);
  void watchNDI(NDISearch search);
  // One look with the NDI names seen now: counts the verdicts on the missing NDI inputs, shows
  // them away, switches those whose source moved, and remembers the neighbours of those seen.
  void lookForNDI(const std::vector<std::string>& seen);
  // Points the NDI input at that source, renaming it when it still has its source's name.
  // Says why not when read-only, another input uses the source, the add-source window is
  // trying it out, or the save fails.
  void useNDI(const StreamBase::SourceID& id, const std::string& source);

  // --- Controls of the running inputs -----------------------------------------------------------
  static constexpr std::string_view notRunningSentence =
      "Its controls work while it is in Live or Next.";
  static constexpr std::string_view loadingWords = "Loading\u2026";

  // The file or address the saved input was made from; none when it has none.
  std::optional<Platform::Url> file(const StreamBase::SourceID& id) const;
  bool isRunning(const StreamBase::SourceID& id) const { return media_.isRunning(id); }
  bool isReceiving(const StreamBase::SourceID& id) const { return media_.isReceiving(id); }
  bool isOnAir(const StreamBase::SourceID& id) const { return media_.isOnAir(id); }
  void reconnect(const StreamBase::SourceID& id) { media_.reconnect(id); }
  void keepBrowsing(const std::optional<StreamBase::SourceID>& id) { media_.keepBrowsing(id); }
  void keepRunning(const std::set<StreamBase::SourceID>& ids) { media_.keepRunning(ids); }

  std::optional<MediaControls::Pages> pages(const StreamBase::SourceID& id) const {
    return media_.pages(id);
  }
  void showPage(int page, const StreamBase::SourceID& id) { media_.showPage(page, id); }
  void turnPage(const StreamBase::SourceID& id, int by) { media_.turnPage(id, by); }

  std::optional<Playback> playback(const StreamBase::SourceID& id) const {
    return media_.playback(id);
  }
  void play(const StreamBase::SourceID& id) { media_.play(id); }
  void pause(const StreamBase::SourceID& id) { media_.pause(id); }
  void seek(const StreamBase::SourceID& id, double seconds) { media_.seek(id, seconds); }

  // The running page's address, else the saved one; none when neither is there.
  std::optional<std::string> address(const StreamBase::SourceID& id) const;
  bool canGoBack(const StreamBase::SourceID& id) const { return media_.canGoBack(id); }
  bool canGoForward(const StreamBase::SourceID& id) const { return media_.canGoForward(id); }
  void back(const StreamBase::SourceID& id) { media_.back(id); }
  void forward(const StreamBase::SourceID& id) { media_.forward(id); }
  void reload(const StreamBase::SourceID& id) { media_.reload(id); }
  // Sends the running page to the typed address, read as a web address is typed when adding
  // one; the saved address stays. None when sent, else the sentence that says why not.
  std::optional<std::string> go(const StreamBase::SourceID& id, std::string_view typed);
  // "Loading…" while the running page loads, else its health in words; none when not running.
  std::optional<std::string> pageState(const StreamBase::SourceID& id) const;
  std::optional<std::string> pageNotice(const StreamBase::SourceID& id) const {
    return media_.pageNotice(id);
  }
  bool hasPopUp(const StreamBase::SourceID& id) const { return media_.hasPopUp(id); }
  void openPopUp(const StreamBase::SourceID& id) { media_.openPopUp(id); }
  void browse(const StreamBase::SourceID& id, InputKit::BrowseView view,
              const Platform::Rect& showing) {
    media_.browse(id, view, showing);
  }
  void endBrowsing(const StreamBase::SourceID& id, InputKit::BrowseView view) {
    media_.endBrowsing(id, view);
  }
  // The browse window's side of the running page (see `MediaControls`).
  void browsePictures(const StreamBase::SourceID& id, StreamEngine::InputTap::Pictures sink) {
    media_.browsePictures(id, std::move(sink));
  }
  void stopBrowsePictures() { media_.stopBrowsePictures(); }
  std::optional<InputKit::BrowseGeometry> browseGeometry(const StreamBase::SourceID& id) const {
    return media_.browseGeometry(id);
  }
  void pointer(const StreamBase::SourceID& id, const std::string& type, const Platform::Point& at,
               const std::string& button, int clicks) {
    media_.pointer(id, type, at, button, clicks);
  }
  void wheel(const StreamBase::SourceID& id, const Platform::Point& at, double dx, double dy) {
    media_.wheel(id, at, dx, dy);
  }
  void key(const StreamBase::SourceID& id, const InputKit::PageKey& key) {
    media_.sendKey(id, key);
  }
  void type(const StreamBase::SourceID& id, const std::string& text) { media_.type(id, text); }

 private:
  using Change = std::function<void(SavedInput&)>;

  const SavedInput* find(const StreamBase::SourceID& id) const;
  // Says the read-only sentence when there is no store; true when there is none.
  bool refusedReadOnly();
  // Sends `addPicture`, again hidden when the scene shows all the pictures it may.
  void addPicture(const StreamBase::SourceID& source, const StreamBase::SceneID& scene,
                  bool isCamera);
  // An edit the engine need not restart for: commits the changed list with the registry given.
  void edit(const StreamBase::SourceID& id, const std::optional<InputKit::SourceRegistry>& registry,
            const Change& change);
  // An edit that gives the source a new configuration on air first.
  std::optional<std::string> change(const StreamBase::SourceID& id, const Change& change);
  void applyBlackDelay(double seconds);
  // The saved list with the fader moves not yet saved.
  List withPendingLevels(List list) const;

  Platform::Observable<List> saved_;
  // The try-outs still in the engine: the only sources `endTryOut` may remove.
  std::unordered_set<StreamBase::SourceID> triedOut_;
  Platform::Observable<double> blackSeconds_{0.3};
  SetupStore::Preferences* ndiDefaults_ = nullptr;
  StreamEngine::ServiceRunner& runner_;
  SetupStore::SetupStore* const store_;
  const Send send_;
  const Say say_;
  Platform::MainQueue& main_;
  Platform::TaskQueue& probes_;

  // Fader moves heard but not saved yet, and the save that will take them.
  std::map<StreamBase::SourceID, double> pendingLevels_;
  Platform::ScheduledWork levelSave_;
  // Asynchronous work holds this weakly and does nothing once the object is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  // The neighbours stored for the input; none without user defaults.
  std::set<std::string> neighbours(const StreamBase::SourceID& id) const;
  // Adds the names seen that share the input's source part to its neighbours.
  void remember(const std::vector<std::string>& seen, const SavedInput& input);
  // The saved input of that id when it is an NDI input.
  const SavedInput* findNDI(const StreamBase::SourceID& id) const;

  Platform::Observable<std::map<StreamBase::SourceID, NDIAway>> ndiAway_{{}};
  std::map<StreamBase::SourceID, NDISeen> ndiSeen_;
  std::optional<NDIWatch> ndiWatch_;
  MediaControls media_{runner_};
};

}  // namespace Studio
