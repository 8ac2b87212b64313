#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "OutputKit/Service/ProbeAnswer.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/Url.h"

#include "Platform/Observe/Observable.h"
#include "Platform/Time/Date.h"
#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "SceneCore/Scene/Model/Calendar.h"
#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "SceneCore/Scene/Model/GraphicContents.h"
#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "SetupStore/SetupStore.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/Values/SharedList.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Base/Send.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Session/DateWriting.h"
#include "Studio/Session/ProbeWaits.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Setup/PartSummary.h"
#include "Studio/Setup/CheckFacts.h"
#include "Studio/Setup/SundayCheck.h"
#include "Studio/Setup/SundayGlance.h"
#include "Studio/Setup/SetupAnswers.h"
#include "Studio/Setup/SundayPlan.h"
#include "Studio/Setup/UsualService.h"

namespace Studio {

// The studio's object behind the This Sunday screens: the week's plan and the church's usual
// service, both read from the setup store once when the studio opens and from then on held here
// alone. Every change of the plan goes through `edit` and is saved at once; the order of service
// is changed only by scene operations sent through the studio's send.
//
// Without a writable plan file (a newer build wrote it) the plan still changes in memory but is
// never written. A failed save keeps the change in memory and leaves the plan unsaved: the next
// edit writes it even when it changes nothing more, until a save succeeds. The usual service is
// written or refused on its own file's terms, whatever the plan's file allows.
//
// Connection tests wait off the main queue, each apart from the others, and come back to it as
// each answers; the private test waits on the main queue's clock. What comes back after the
// object is gone is dropped, and letting go of the object waits for no answer.
//
// Main queue only. The store, the runner, the session, the main queue and the input actions
// outlive the object.
class SundayActions {
 public:
  // The church's first-run answers as they stand at the moment of the call; none unanswered.
  using Answers = std::function<std::optional<SetupAnswers>()>;

  // Loads the plan (the empty plan when none can be read) and the usual service from `store`.
  // `calendar` is the person's, whose days decide the weeks; `writing` writes dates for them.
  // Stream thumbnails are copied into `thumbnails` through `files`.
  SundayActions(SetupStore::SetupStore& store, StreamEngine::ServiceRunner& runner,
                InputActions& inputs, Send send, Say say, Answers answers,
                SceneCore::Calendar calendar, DateWriting writing, ServiceSession& session,
                Platform::MainQueue& main,
                std::optional<std::filesystem::path> thumbnails = std::nullopt,
                Platform::FileSystem& files = Platform::PosixFileSystem::shared());
  ~SundayActions();
  SundayActions(const SundayActions&) = delete;
  SundayActions& operator=(const SundayActions&) = delete;

  // The person's calendar and how dates are written for them.
  const SceneCore::Calendar& calendar() const { return calendar_; }
  const DateWriting& writing() const { return writing_; }

  // --- The plan ---------------------------------------------------------------------------------
  const SundayPlan& plan() const { return plan_.get(); }
  [[nodiscard]] Platform::Observation observePlan(std::function<void(const SundayPlan&)> observer) {
    return plan_.observe(std::move(observer));
  }
  // Whether the plan's file may be written: false when a newer build wrote it.
  bool isPlanWritable() const { return planStore_ != nullptr; }

  // Applies `change` to a copy of the plan; when that differs, or an earlier save failed, keeps
  // and saves it. The message line says when the plan cannot or could not be saved.
  void edit(const std::function<void(SundayPlan&)>& change);
  // Records that the operator opened step `step` (from 1) at `now`; the first visit in a new
  // week forgets the last week's visits and looks-right marks, keeping the rest of the plan.
  void visit(std::int64_t step, Platform::Date now);

  // The operator's note for a part; the empty text when none.
  std::string note(const StreamBase::SceneID& part) const;
  // Sets the note as given, untrimmed; the empty text removes it.
  void setNote(const std::string& text, const StreamBase::SceneID& part);
  // Whether the part was marked as looking right and its picture content is unchanged since.
  bool looksRight(const SceneCore::Scene& part) const;
  void setLooksRight(const SceneCore::Scene& part, bool looksRight);

  // --- The usual service ------------------------------------------------------------------------
  const std::optional<UsualService>& usual() const { return usual_.get(); }
  [[nodiscard]] Platform::Observation observeUsual(
      std::function<void(const std::optional<UsualService>&)> observer) {
    return usual_.observe(std::move(observer));
  }
  // Saves the order of service, without the Holding slide, as the usual Sunday saved at `now`.
  void saveUsual(Platform::Date now);
  // The label of the button that puts the order of service back.
  std::string usualWords() const;
  // Replaces every part with a copy of the usual service's scenes, or, without one, of the
  // starting scenes for the first-run answers, leaving out pictures of inputs no longer in the
  // catalogue. Refused while a service run exists; tried on a copy of the show first, so a
  // refusal sends nothing. The notes and marks of the parts that are gone go too.
  void resetToUsual();

  // --- The order of service ---------------------------------------------------------------------
  const StreamBase::SharedList<SceneCore::Scene>& parts() const;
  // Sends the scene operations in order, passing over those that change nothing; true when none
  // was refused otherwise. A refusal stops the list (the send has shown its sentence) and leaves
  // the operations before it done; a list sent whole clears the message.
  bool perform(const std::vector<SceneCore::SceneOperation>& operations);

  // The name on screen of one part: its lower third's two lines, empty when the part's
  // graphics hold none.
  struct Name {
    StreamBase::SceneID part;
    std::string partName;
    std::string name;
    std::string title;

    bool operator==(const Name&) const = default;
  };

  // Each of these reads the show at the moment of the call and changes it only through scene
  // operations, so the reducer's refusals and the undo history hold. A part that does not exist
  // is refused by the reducer with its own sentence, except where said.

  // Gives the part the name trimmed of white space; a name of white space only is refused.
  void rename(const StreamBase::SceneID& part, const std::string& name);
  // Moves the part to that place of the order of service, counted from 0.
  void move(const StreamBase::SceneID& part, std::int64_t index);
  // The question the screens ask before `remove`.
  static std::string removeQuestion(const std::string& name);
  // Removes the part and its note, unless it is on air.
  void remove(const StreamBase::SceneID& part);
  // Adds a part after `after` (at the end when that names no part) showing the church's
  // picture input; its id when every operation went through.
  std::optional<StreamBase::SceneID> add(const std::string& named,
                                         const std::optional<StreamBase::SceneID>& after);
  // Adds a copy of the part named "<name> copy" right after it; its id when it went through,
  // none without sending anything for a part that does not exist.
  std::optional<StreamBase::SceneID> duplicate(const StreamBase::SceneID& part);
  // What the scene shows and plays, with the catalogue's names and the sound heard by default.
  PartSummary summary(const SceneCore::Scene& scene) const;
  // Shows or hides one layer of the part.
  void show(const StreamBase::LayerID& layer, const StreamBase::SceneID& part, bool shown);
  // The parts with a name-on-screen layer, in order, and those without one.
  std::vector<Name> names() const;
  std::vector<SceneCore::Scene> partsWithoutName() const;
  // Sets the part's name on screen, trimmed, adding its layer when it has none; keeps the
  // design. Nothing for a part that does not exist.
  void setName(const std::string& name, const std::string& title, const StreamBase::SceneID& part);
  // Removes every name-on-screen layer of the part, keeping its values for a later `setName`.
  void removeName(const StreamBase::SceneID& part);

  // --- Sunday content ---------------------------------------------------------------------------
  // The countdown and the slides live in the parts that show them through a graphic layer of
  // their own: the first such part is read, every such part is written, one scene operation for
  // each part that changes, all in one list. Parts without the layer are never touched.

  // The end of the first countdown part's countdown; none without one or its values.
  std::optional<SceneCore::CountdownEnd> countdown() const;
  // Every countdown part ends at that clock time, keeping its design and backdrop. The ranges
  // are the reducer's to judge.
  void setCountdown(std::int64_t hour, std::int64_t minute);
  // Every countdown part ends at the plan's service time; refused without one.
  void countdownToStart();
  // The design of the first countdown part's countdown; none for the plain countdown.
  std::optional<std::string> countdownDesign() const;
  // Every countdown part uses that design (none: the plain one); a part without countdown values
  // gets a countdown ending at the service time, or at 10:00 without one.
  void setCountdownDesign(const std::optional<std::string>& design);
  // The stream thumbnail, when the plan names one and it is a file that exists.
  std::optional<Platform::Url> thumbnail() const;
  // Copies the picture into the thumbnails folder under a new name and makes the copy the
  // thumbnail, deleting the previous copy once the plan is saved. A picture that cannot be copied
  // changes nothing. Nothing without a thumbnails folder.
  void setThumbnail(const Platform::Url& picture);
  // The slide pictures of the first slides part, empty when it holds none; none without one.
  std::optional<std::vector<Platform::Url>> slides() const;
  // Every slides part shows those pictures; the empty list takes them away.
  void setSlides(const std::vector<Platform::Url>& files);

  // --- The checks -------------------------------------------------------------------------------
  // The check list shows only what would stop the broadcast.
  bool isShort() const { return short_.get(); }
  void setShort(bool onlyStoppers) { short_.set(onlyStoppers); }
  [[nodiscard]] Platform::Observation observeShort(std::function<void(const bool&)> observer) {
    return short_.observe(std::move(observer));
  }
  // The id of the run started as a private test; none when none was.
  void setPrivateRun(std::optional<std::string> run) { privateRun_.set(std::move(run)); }
  // A private test's run is the open one.
  bool isTestingPrivately() const;

  // The check list as it stands, short or full as set; the same rows for any date.
  std::vector<SundayCheck> checks(Platform::Date now) const;
  // What the check list looks at, read now; facts that cannot be read are absent.
  CheckFacts facts() const;
  // When the checks were last run again.
  const std::optional<Platform::Date>& checked() const { return checked_.get(); }
  // Starts a connection test of every destination with a key that is not being tested.
  void checkAgain(Platform::Date now);
  // Tests one destination without sending a picture and keeps the answer of the newest test
  // started; an unknown destination, or one with nowhere to connect to, is not tested.
  void testConnect(const std::string& id);
  // The ids whose connection test runs.
  const std::set<std::string>& testing() const { return testing_.get(); }
  [[nodiscard]] Platform::Observation observeTesting(
      std::function<void(const std::set<std::string>&)> observer) {
    return testing_.observe(std::move(observer));
  }
  // The destination's last test answer while it still speaks for the key and the address
  // stored now; none otherwise.
  std::optional<OutputKit::ProbeAnswer> probe(const std::string& id) const;
  bool camerasLookRight() const { return camerasLookRight_.get(); }
  void setCamerasLookRight() { camerasLookRight_.set(true); }

  struct SessionDestination {
    std::string name;
    bool hasKey = false;
    bool operator==(const SessionDestination&) const = default;
  };
  // The session's destinations in saved order, each with whether a stream key is stored for it.
  std::vector<SessionDestination> sessionDestinations() const;
  // The note on the switcher's measured picture rate; none without a switcher or a note.
  std::optional<std::string> frameRate() const;
  // Seconds of recording the recordings folder's volume still holds above its reserve, at the
  // canvas's rate; none when the volume cannot be read.
  std::optional<double> roomSeconds() const;
  // Records a service of that many seconds without streaming: refused while live; ends on its
  // own unless the operator ended it first or another run followed.
  void testPrivately(double seconds);

  // The desk page for the church at `now`, read from the studio as it stands.
  SundayGlance glance(const std::string& church, Platform::Date now) const;

  static constexpr const char* alreadyOnAir = "The service is already on air.";
  static constexpr const char* privateTestRecorded =
      "The private test is recorded in Videos › Tessary. Nothing was streamed.";
  // Bytes a second of recording, by the canvas's height.
  static double recordingRate(std::int64_t canvasHeight);

 private:
  void save(const SundayPlan& plan);
  // The scenes a reset puts back, before stale pictures are dropped.
  std::vector<SceneCore::Scene> usualScenes() const;

  // Order of service
  // The part with that id in the show now; null when there is none.
  const SceneCore::Scene* part(const StreamBase::SceneID& id) const;
  // The first part with a layer of that graphic; null when none has one.
  const SceneCore::Scene* firstShowing(SceneCore::GraphicKind kind) const;
  // Sends the graphics `change` makes of each part with a layer of that kind, for the parts
  // whose graphics it changes.
  void changeEach(SceneCore::GraphicKind kind,
                  const std::function<void(SceneCore::GraphicContents&)>& change);
  // Whether the path names a copy this object made: a regular file, not a link, right inside
  // the thumbnails folder. Any other path a plan holds is left alone.
  bool isOwnThumbnail(const std::filesystem::path& path) const;
  // Where stream thumbnails are copied; none: they cannot be set.
  const std::optional<std::filesystem::path> thumbnails_;
  Platform::FileSystem& files_;

  Platform::Observable<SundayPlan> plan_;
  Platform::Observable<std::optional<UsualService>> usual_;
  Platform::Observable<bool> short_{false};
  Platform::Observable<std::optional<std::string>> privateRun_{std::nullopt};

  StreamEngine::ServiceRunner& runner_;
  InputActions& inputs_;
  SetupStore::SetupStore& store_;
  // The plan's store while its file may be written.
  SetupStore::SetupStore* planStore_;
  // Whether the usual service's own file may be written.
  bool usualWritable_;
  // The last save of the plan failed, so memory holds what the file does not.
  bool unsaved_ = false;
  const Send send_;
  const Say say_;
  const Answers answers_;
  const SceneCore::Calendar calendar_;
  const DateWriting writing_;

  // Checks
  // A finished connection test: its answer, with what it tested, so that a key or an address
  // changed since leaves the destination untested. No key text is kept.
  struct Tested {
    OutputKit::ProbeAnswer answer;
    std::string keyDigest;
    std::optional<Platform::Url> address;

    bool operator==(const Tested&) const = default;
  };
  using Self = std::shared_ptr<SundayActions*>;
  using Weak = std::weak_ptr<SundayActions*>;
  // The key's digest as stored now; empty without a key.
  std::string keyDigest(const std::string& id) const;
  void tested(const std::string& id, std::uint64_t number, Tested result);
  void endPrivateTest(const std::string& run);
  CheckFacts::Picture picture(const SavedInput& input) const;

  ServiceSession& session_;
  Platform::MainQueue& main_;
  Platform::Observable<std::map<std::string, Tested>> probes_{{}};
  Platform::Observable<std::set<std::string>> testing_{{}};
  // The number of the newest test started for each destination.
  std::map<std::string, std::uint64_t> started_;
  Platform::Observable<bool> camerasLookRight_{false};
  Platform::Observable<std::optional<Platform::Date>> checked_{std::nullopt};
  Platform::ScheduledWork privateTimer_;
  // Waits for the connection tests' answers; after the fields the answers change, so that it
  // goes first.
  ProbeWaits waits_;
  const Self self_;
};

}  // namespace Studio
