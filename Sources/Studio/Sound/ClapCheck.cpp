/*
 * Watches one picture and listens to one sound for claps, then offers a delay for that sound.
 * start hands the engine a collector for each side and sets a repeating timer; each look feeds
 * what they gathered to analyzer_ and decides whether to fail, finish or go on. The timer and the
 * watching belong to the listening phase, so cancel, finish and the destructor all end them
 * through stop.
 */
#include "Studio/Sound/ClapCheck.h"

#include <algorithm>
#include <climits>

#include "Studio/Sound/ClapCheckPictures.h"

namespace Studio {

namespace {

constexpr int channels = 2;

}  // namespace

ClapCheck::ClapCheck(StreamEngine::ServiceRunner& runner, Platform::MainQueue& main, Names names)
    : runner_(runner), main_(main), names_(std::move(names)) {}

// The timer's callback holds a bare `this`, so it must be cancelled before the object goes.
ClapCheck::~ClapCheck() {
  if (isRunning()) stop();
}

bool ClapCheck::isRunning() const { return phase_.get().kind() == Phase::Case::listening; }

void ClapCheck::start(const StreamBase::SourceID& sound, const StreamBase::SourceID& picture) {
  // Ends an earlier check first, so its timer and watching are gone even when this start fails
  // below.
  cancel();
  StreamEngine::StreamEngine& engine = runner_.engine();
  const std::optional<InputKit::SourceRegistry::Entry> heard = engine.sources().entry(sound);
  const std::optional<InputKit::SourceRegistry::Entry> seen = engine.sources().entry(picture);
  if (!heard || !seen) {
    phase_.set(Phase::failed("That source is no longer in the app."));
    return;
  }
  analyzer_ = SoundKit::ClapAnalyzer();
  blocks_ = 0;
  pictures_ = std::make_shared<ClapCheckPictures>();
  started_ = main_.now().seconds();
  sound_.set(sound);
  picture_.set(picture);
  phase_.set(Phase::listening(0, 0));
  ears_ = std::make_shared<SoundKit::SourceTap>();
  // The callback shares ownership of the collector instead of capturing `this`. A late frame then
  // lands in the collector of its own check, not in that of the next.
  engine.watch(
      seen->key(), heard->key(),
      [pictures = pictures_](const StreamBase::VideoFrame& frame) { pictures->see(frame); }, ears_);
  timer_ = main_.repeating(lookInterval, [this] { look(main_.now().seconds()); });
}

void ClapCheck::cancel() {
  if (isRunning()) stop();
  phase_.set(Phase::idle());
}

void ClapCheck::stop() {
  timer_.cancel();
  runner_.engine().stopWatching();
}

// stop comes before the new phase, because isRunning turns false with the phase and cancel and the
// destructor would then skip stop.
void ClapCheck::finish(Phase phase) {
  stop();
  phase_.set(std::move(phase));
}

void ClapCheck::look(double now) {
  if (!isRunning()) return;
  // Both collectors are emptied before the time is judged, so what arrived since the previous look
  // still counts in the result.
  ears_->take([this](const std::vector<float>& samples, double at) {
    ++blocks_;
    analyzer_.hear(samples, channels, at);
  });
  const std::int64_t pictures = pictures_->take(
      [this](const ClapCheckPictures::Motion& motion) { analyzer_.see(motion.change, motion.at); });
  const float loudest = analyzer_.takeLoudest();
  const double elapsed = now - started_;

  if (elapsed >= earlySeconds) {
    // The picture is judged first: when both sources are missing, the operator reads about the
    // camera only.
    if (pictures == 0) {
      finish(Phase::failed(nameOf(*picture_.get(), "The camera") + " is not sending a picture."));
      return;
    }
    // A block counts whatever its samples hold, so a quiet microphone that delivers blocks does
    // not fail here.
    if (blocks_ == 0) {
      finish(Phase::failed(nameOf(*sound_.get(), "The microphone") +
                           " has no sound. Check its cable."));
      return;
    }
  }
  if (elapsed >= seconds) {
    const auto& settings = runner_.engine().soundSettings().sources;
    const auto found = settings.find(*sound_.get());
    // A sound without stored settings is taken to have a delay of 0.
    finish(result(analyzer_.result(), found == settings.end() ? 0 : found->second.delayMs));
    return;
  }
  // Capped at the analyzer's number of claps, so further claps do not push the progress past it.
  const auto claps = static_cast<int>(
      std::min<std::size_t>(analyzer_.heard().size(), SoundKit::ClapAnalyzer::claps));
  phase_.set(Phase::listening(claps, loudest));
}

std::optional<ClapCheck::Proposal> ClapCheck::proposal() const {
  const Phase& now = phase_.get();
  if (now.kind() != Phase::Case::measured || !sound_.get()) return std::nullopt;
  return Proposal{*sound_.get(), now.delayMs()};
}

std::string ClapCheck::nameOf(const StreamBase::SourceID& id, const char* otherwise) const {
  // Held in a local, so the iterator stays valid until the name is copied out.
  const auto names = names_();
  const auto found = names.find(id);
  return found == names.end() ? otherwise : found->second;
}

void ClapCheck::grid(const Platform::PixelBuffer& picture,
                     std::span<std::uint8_t, SoundKit::ClapPicture::cells> into) {
  // A bi-planar picture is judged by its luma plane; the only other layout has one plane.
  const Platform::PixelPlane& plane = picture.plane(0);
  // The sizes are cast to int below, so a larger one, like a plane without data, gives a grid of
  // zeros instead.
  if (plane.data == nullptr || plane.width > INT_MAX || plane.rows > INT_MAX ||
      plane.bytesPerRow > INT_MAX) {
    std::ranges::fill(into, std::uint8_t{0});
    return;
  }
  const std::span<const std::uint8_t> bytes(
      plane.data, plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
  SoundKit::ClapPicture::grid(bytes, static_cast<int>(plane.width), static_cast<int>(plane.rows),
                              static_cast<int>(plane.bytesPerRow), picture.planeCount() > 1 ? 1 : 4,
                              into);
}

std::vector<std::uint8_t> ClapCheck::grid(const Platform::PixelBuffer& picture) {
  // The fixed-size span needs exactly this many elements.
  std::vector<std::uint8_t> cells(SoundKit::ClapPicture::cells);
  grid(picture, std::span<std::uint8_t, SoundKit::ClapPicture::cells>(cells));
  return cells;
}

}  // namespace Studio
