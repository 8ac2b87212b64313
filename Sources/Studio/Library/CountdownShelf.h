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

#include "BrevaneLibrary/RozuvaPictures.h"
#include "CountdownDesigns/CountdownCatalog.h"
#include "CountdownDesigns/CountdownDesign.h"
#include "CountdownDesigns/CountdownFonts.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Draw/Image.h"
#include "Platform/Observe/Observable.h"

namespace Studio {

// The church's countdown designs as the choosers offer them: one choice per design that runs
// ten minutes or more, read from the catalogue the library keeps, refreshed from the maker on
// request, with a small preview of each drawn when a card asks for it. Main queue only; the
// reading and drawing run on workers and hand their results back.
class CountdownShelf : public std::enable_shared_from_this<CountdownShelf> {
 public:
  struct Choice {
    std::string id;  // the design's id, the key of `previews`
    std::string name;
    std::string category;

    bool operator==(const Choice&) const = default;
  };

  // Told of every catalogue and fonts the shelf shows, the whole catalogue (none when there is
  // no usable one), so the countdowns on air are drawn from what the choosers offer.
  using Loaded = std::function<void(const std::optional<CountdownDesigns::CountdownCatalog>&,
                                    const std::optional<CountdownDesigns::CountdownFonts>&)>;

  // Where the blocking steps run: reading the catalogue and fonts and refreshing the catalogue
  // (the chooser waits for them), and drawing previews (they may follow later).
  struct Workers {
    std::shared_ptr<Platform::TaskQueue> reading;
    std::shared_ptr<Platform::TaskQueue> drawing;

    // "Tessary countdown shelf" at user-initiated and "Tessary countdown previews" at utility.
    static Workers serial();
  };

  // Shortest design offered, in seconds: a countdown before a service runs up to ten minutes.
  static constexpr std::int64_t shortestSeconds = 600;
  // Width of a preview in pixels; its height is 9/16 of it.
  static constexpr int previewWidth = 480;

  static std::shared_ptr<CountdownShelf> make(Platform::MainQueue& main,
                                              BrevaneLibrary::RozuvaPictures pictures,
                                              std::optional<std::filesystem::path> fontFolder,
                                              Workers workers = Workers::serial());

  // The offered designs in catalogue order; designs sharing an id each give a choice.
  Platform::Observable<std::vector<Choice>> choices{{}};
  // The drawn preview of each design by id, kept until the next load.
  Platform::Observable<std::map<std::string, Platform::Image::Ref>> previews{{}};
  // Set by the owner before the first load.
  Loaded loaded = [](const auto&, const auto&) {};

  // Reads the stored catalogue and the fonts and shows them; `done` runs on the main queue
  // once this load has shown what it read, or has been passed by a load started after it.
  void load(std::function<void()> done = {});
  // Refreshes the stored catalogue from the maker (a failure or an unreadable answer keeps the
  // stored one, silently), then loads.
  void sync(std::function<void()> done = {});
  // Draws the design's preview into `previews` unless it is there, the design is not offered,
  // there are no fonts or it is being drawn; `done` runs on the main queue when this call has
  // nothing more to do.
  void preview(const std::string& id, std::function<void()> done = {});

  // The offered designs by id, the first of those sharing one.
  const std::map<std::string, CountdownDesigns::CountdownDesign>& designs() const {
    return designs_;
  }
  const std::optional<CountdownDesigns::CountdownFonts>& fonts() const { return fonts_; }

 private:
  struct Read {
    std::optional<CountdownDesigns::CountdownCatalog> catalogue;
    std::optional<CountdownDesigns::CountdownFonts> fonts;
  };

  CountdownShelf(Platform::MainQueue& main, BrevaneLibrary::RozuvaPictures pictures,
                 std::optional<std::filesystem::path> fontFolder, Workers workers);

  Read read() const;
  void publish(std::uint64_t number, Read read);

  Platform::MainQueue& main_;
  const BrevaneLibrary::RozuvaPictures pictures_;
  const std::optional<std::filesystem::path> fontFolder_;
  const Workers workers_;
  std::map<std::string, CountdownDesigns::CountdownDesign> designs_;
  std::optional<CountdownDesigns::CountdownFonts> fonts_;
  std::set<std::string> drawing_;
  // Loads are numbered as they start; one that finishes after a later one has shown its
  // result would put older files back, so it shows nothing.
  std::uint64_t loadsStarted_ = 0;
  std::uint64_t newestShown_ = 0;
};

}  // namespace Studio
