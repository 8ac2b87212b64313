#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Files/Url.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/SceneID.h"

class QToolButton;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class LibraryState;
class RowMenu;

// What a downloaded file offers the service: the "Use in scene" menu of the show's scenes, in
// their order and each by its name (by its type when it has none), which adds the file to the
// chosen scene, and "Show next", which adds it to the scene in Next. The outcome, done or why
// not, becomes the page's use message. The menu follows the show's scenes. `id` starts the two
// controls' names: `id` + ".use" and `id` + ".next". The rig outlives the widget; the page state
// is held for the answers that come after it. Main queue only.
class LibraryUseButtons final : public QWidget {
 public:
  LibraryUseButtons(Platform::MainQueue& main, Studio::Rig& rig,
                    std::shared_ptr<LibraryState> state, Platform::Url file, std::string title,
                    const std::string& id, QWidget* parent = nullptr);

  // A scene as the menu shows it.
  struct Choice {
    StreamBase::SceneID scene;
    std::string title;
    bool operator==(const Choice&) const = default;
  };

 private:
  void read();
  void fill();
  void useIn(const Choice& choice);
  void showNext();

  Studio::Rig& rig_;
  const std::shared_ptr<LibraryState> state_;
  const Platform::Url file_;
  const std::string title_;
  QToolButton* menuButton_;
  RowMenu* menu_;
  std::vector<Choice> read_;
  std::vector<Choice> shown_;
  Observations observations_;
};

}  // namespace QovVovividir
