#pragma once

#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "QovVovividir/Slides/GoogleSlides.h"
#include "QovVovividir/Slides/MakeLanes.h"
#include "QovVovividir/Slides/SlideConverter.h"
#include "Studio/Inputs/DeviceListing.h"

class QWidget;

namespace QovVovividir {

// What the choose step uses of the computer, the same for every wizard a window opens: where
// the pages made of presentations go, the devices and the NDI network a look lists, the slide
// converter and download, the open dialog, and the queues off the main one. Shared by the
// steps and by the work they started, so it lives as long as the last of them.
struct ChooseStepTools {
  // Asks for files of those MIME types ("application/pdf", "image/*"; several may be picked)
  // over the window; `chosen` gets nothing when the operator cancelled.
  using Pick = std::function<void(QWidget* over, const QStringList& mimeTypes,
                                  std::function<void(std::vector<std::filesystem::path>)> chosen)>;

  Platform::MainQueue& main;
  // Where the devices are listed and the NDI network searched for a look, and where a file is
  // read for the choice it makes.
  Platform::TaskQueue& work;
  // Starts the conversion of a presentation or the download of a shared link off the main
  // queue: a download never waits behind a conversion, nor a conversion behind a download.
  using StartMake = std::function<void(MakeKind kind, std::function<void()> make)>;
  StartMake startMake;
  // The folder "Pages" of the application's data folder: every PDF made goes there.
  std::filesystem::path pagesFolder;
  std::shared_ptr<const Studio::DeviceListing> devices;
  InputKit::NDIRuntime ndi;
  SlideConverter converter;
  GoogleSlides download;
  Pick pick;

  // This computer's: the system's device catalogue asked afresh at every look, the app's own
  // NDI runtime, "Pages" in `Studio::Folders::mac()`'s root, the window-modal file dialog, a
  // queue of its own that is never ended (the app's end must not wait for a look) and the
  // app's lanes of makes, two conversions at once.
  static std::shared_ptr<const ChooseStepTools> standard(Platform::MainQueue& main);
};

}  // namespace QovVovividir
