/*
 * Reads and edits what the parts show for the service: the countdown, the sermon slides and the
 * thumbnail in the plan. Reading takes the values of the first part that shows the graphic, while
 * writing goes through changeEach to every part that shows it, so the parts stay in step. The
 * thumbnail lives outside the scenes: the picture is copied into the studio's own folder, the plan
 * is pointed at the copy, and only after that may the previous copy be deleted.
 */
#include <system_error>

#include "Platform/Random/Uuid.h"
#include "StreamBase/DurableWrite.h"
#include "Studio/Setup/SceneHas.h"
#include "Studio/Setup/SundayActions.h"

namespace Studio {

namespace {

using SceneCore::CountdownEnd;
using SceneCore::GraphicContents;
using SceneCore::GraphicKind;
using SceneCore::Scene;
using SceneCore::SceneOperation;

const char* const setTheTimeFirst = "Set the service time in step 1 first.";
const char* const notCopied = "That picture could not be copied into Tessary.";

// The largest picture taken as a thumbnail; the streaming platforms take far smaller ones.
constexpr std::size_t largestThumbnail = 64 * 1024 * 1024;

// A fresh name for the copy: a UUID and the picture's own extension, its case kept, or "png"
// for a name without one (".hidden" has none).
std::string copyName(const std::filesystem::path& picture) {
  const std::string extension = picture.filename().extension().string();
  // An extension of one character is a bare dot, as in "photo.", and counts as none. "Cover.JPG"
  // gives the UUID followed by ".JPG".
  return Platform::newUuidText() + "." + (extension.size() > 1 ? extension.substr(1) : "png");
}

// The countdown a part gets when its countdown layer has no values yet.
SceneCore::Countdown newCountdown(CountdownEnd ends) { return {std::move(ends), {}, {}}; }

}  // namespace

// Returns null when no part shows the graphic. The pointer leads into the list of parts, so the
// callers here copy out what they need before they return.
const Scene* SundayActions::firstShowing(GraphicKind kind) const {
  for (const Scene& scene : parts()) {
    if (has(scene, kind)) return &scene;
  }
  return nullptr;
}

// The change is tried on a copy of each part's graphics, and the operations are collected first
// and performed together, so the parts are not altered while the loop walks them. The callback may
// meet a graphic without values and must create them itself.
void SundayActions::changeEach(GraphicKind kind,
                               const std::function<void(GraphicContents&)>& change) {
  std::vector<SceneOperation> operations;
  for (const Scene& scene : parts()) {
    if (!has(scene, kind)) continue;
    GraphicContents graphics = scene.graphics;
    change(graphics);
    // A part that already holds the wanted values needs no operation.
    if (graphics == scene.graphics) continue;
    operations.push_back(SceneOperation{SceneOperation::SetGraphicsCase{graphics, scene.id}});
  }
  perform(operations);
}

std::optional<CountdownEnd> SundayActions::countdown() const {
  const Scene* scene = firstShowing(GraphicKind::countdown);
  if (scene == nullptr || !scene->graphics.countdown) return std::nullopt;
  return scene->graphics.countdown->ends;
}

// Empty in three cases: no part shows a countdown, its layer has no values yet, or the countdown
// has no design chosen.
std::optional<std::string> SundayActions::countdownDesign() const {
  const Scene* scene = firstShowing(GraphicKind::countdown);
  if (scene == nullptr || !scene->graphics.countdown) return std::nullopt;
  return scene->graphics.countdown->design;
}

void SundayActions::setCountdown(std::int64_t hour, std::int64_t minute) {
  const CountdownEnd ends = CountdownEnd::at(hour, minute);
  changeEach(GraphicKind::countdown, [&](GraphicContents& graphics) {
    // Only a countdown without values is created; an existing one keeps its design and gets the
    // new end.
    if (!graphics.countdown) graphics.countdown = newCountdown(ends);
    graphics.countdown->ends = ends;
  });
}

void SundayActions::countdownToStart() {
  const std::optional<SundayPlan::Start>& start = plan_->start;
  if (!start) {
    say_(setTheTimeFirst);
    return;
  }
  setCountdown(start->hour, start->minute);
}

void SundayActions::setCountdownDesign(const std::optional<std::string>& design) {
  const std::optional<SundayPlan::Start>& start = plan_->start;
  // The end is used only for a countdown that has no values yet: the service's start, or 10:00
  // while none is set. A countdown that exists keeps its own end.
  const CountdownEnd atStart =
      start ? CountdownEnd::at(start->hour, start->minute) : CountdownEnd::at(10, 0);
  changeEach(GraphicKind::countdown, [&](GraphicContents& graphics) {
    if (!graphics.countdown) graphics.countdown = newCountdown(atStart);
    graphics.countdown->design = design;
  });
}

// No value means that no part shows slides, while an empty list means that a part shows them but
// no files are chosen. The desk page relies on this difference.
std::optional<std::vector<Platform::Url>> SundayActions::slides() const {
  const Scene* scene = firstShowing(GraphicKind::sermonSlides);
  if (scene == nullptr) return std::nullopt;
  if (!scene->graphics.sermonSlides) return std::vector<Platform::Url>{};
  const auto& files = scene->graphics.sermonSlides->files;
  return std::vector<Platform::Url>(files.begin(), files.end());
}

void SundayActions::setSlides(const std::vector<Platform::Url>& files) {
  changeEach(GraphicKind::sermonSlides, [&](GraphicContents& graphics) {
    if (files.empty()) {
      // An empty choice removes the values but not the layer, so slides() then answers with an
      // empty list rather than none.
      graphics.sermonSlides.reset();
    } else {
      graphics.sermonSlides = SceneCore::SermonSlides{files};
    }
  });
}

std::optional<Platform::Url> SundayActions::thumbnail() const {
  if (!plan_->thumbnail) return std::nullopt;
  const std::filesystem::path path(*plan_->thumbnail);
  std::error_code failure;
  // Checked at each call, since the file may have been removed after the plan was written. With
  // the error code a failed lookup counts as no file instead of throwing.
  if (!path.is_absolute() || !std::filesystem::is_regular_file(path, failure)) {
    return std::nullopt;
  }
  return Platform::Url::fromFilePath(path);
}

// Guards the deletion in setThumbnail: true only for a regular file directly inside the thumbnails
// folder. symlink_status does not follow links, so a link is refused even when its target is a
// picture.
bool SundayActions::isOwnThumbnail(const std::filesystem::path& path) const {
  std::error_code failure;
  if (!thumbnails_ || !path.is_absolute() || !path.has_filename()) return false;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, failure))) {
    return false;
  }
  // Both folders are resolved before they are compared, so different spellings of one folder
  // match. With the folder /a/thumbs, /a/thumbs/x.png passes, while /a/thumbs/old/x.png and
  // /a/thumbs/../x.png do not.
  const std::filesystem::path parent = std::filesystem::canonical(path.parent_path(), failure);
  if (failure) return false;
  const std::filesystem::path folder = std::filesystem::canonical(*thumbnails_, failure);
  return !failure && parent == folder;
}

void SundayActions::setThumbnail(const Platform::Url& picture) {
  if (!thumbnails_) return;
  // Only a regular file is opened: a pipe or a device would block the main queue on its read.
  const std::optional<std::filesystem::path> source = picture.filePath();
  std::error_code failure;
  if (!source || !std::filesystem::is_regular_file(*source, failure)) {
    say_(notCopied);
    return;
  }
  const std::filesystem::path copy = *thumbnails_ / copyName(*source);
  const Platform::Expected<std::string> bytes = files_.readWholeFile(*source, largestThumbnail);
  // The steps stop at the first failure, so an unreadable or too large picture creates neither
  // folder nor file, and the plan keeps its previous thumbnail.
  if (!bytes || !files_.createFolders(*thumbnails_) ||
      !StreamBase::DurableWrite::create(*bytes, copy, files_)) {
    say_(notCopied);
    return;
  }

  // Copied before the edit, which overwrites this field.
  const std::optional<std::string> previous = plan_->thumbnail;
  edit([&](SundayPlan& plan) { plan.thumbnail = copy.string(); });
  // Until the plan is saved its file still names the previous copy, which must stay, and the
  // message line keeps the sentence that says the save failed.
  if (planStore_ == nullptr || unsaved_) return;
  // A path that is not one of the studio's own copies is left alone. A failed removal is ignored,
  // as it only leaves an unused file behind.
  if (previous && isOwnThumbnail(*previous)) (void)files_.remove(*previous);
  say_(std::nullopt);
}

}  // namespace Studio
