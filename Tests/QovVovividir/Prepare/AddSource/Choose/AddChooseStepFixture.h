#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Contract/DeviceInfo.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Prepare/AddSource/Choose/AddChooseStep.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseStepTools.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheetFixture.h"
#include "QovVovividir/Support/MakeThreads.h"

// The real choose step in the real wizard over the church's real studio, with the computer
// around it scripted where the test needs it: the devices a look lists, the NDI runtime (none
// by default: the library is missing), the open dialog's answers and the pages folder in the
// test's own folder. Queues of the test's own do the looks and the page making.
namespace AddChooseStepFixtures {

using QovVovividir::AddChooseStep;
using QovVovividir::AddKind;
using QovVovividir::ChooseStepTools;

// Devices as the test lists them; each look reads the list as it is then.
class ScriptedDevices final : public Studio::DeviceListing {
 public:
  void set(std::vector<InputKit::DeviceInfo> devices) {
    const std::lock_guard<std::mutex> hold(mutex_);
    devices_ = std::move(devices);
  }
  std::vector<InputKit::DeviceInfo> devices(InputKit::DeviceKind kind) const override {
    const std::lock_guard<std::mutex> hold(mutex_);
    std::vector<InputKit::DeviceInfo> listed;
    for (const InputKit::DeviceInfo& device : devices_) {
      if (device.kind == kind) listed.push_back(device);
    }
    return listed;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<InputKit::DeviceInfo> devices_;
};

class AddChooseStepTest : public SourcesAddSheetFixtures::SourcesAddSheetTest {
 protected:
  // The tools every step of the test's wizards gets; change them before the sheet opens.
  ChooseStepTools& tools() {
    if (!tools_) {
      tools_ = std::make_shared<ChooseStepTools>(
          ChooseStepTools{main, work, makes.starter(), folder / "Tessary" / "Pages", devices,
                          InputKit::NDIRuntime(std::nullopt), QovVovividir::SlideConverter{},
                          QovVovividir::GoogleSlides{},
                          [this](QWidget*, const QStringList& mimeTypes,
                                 std::function<void(std::vector<std::filesystem::path>)> chosen) {
                            asked.push_back(mimeTypes);
                            chosen(picks);
                          }});
    }
    return *tools_;
  }

  // Opens the wizard straight on the choose step of the kind.
  QovVovividir::SourcesAddSheet* openOn(AddKind kind,
                                        SourcesAddSheetFixtures::Opening opening = {}) {
    tools();
    choose = AddChooseStep::factory(tools_);
    opening.preset = SourcesAddSheetFixtures::Preset{kind, {}};
    return openSheet(std::move(opening));
  }

  AddChooseStep* step() const { return shown<AddChooseStep>("addsource.choose"); }

  std::shared_ptr<ScriptedDevices> devices = std::make_shared<ScriptedDevices>();
  // What the open dialog answers with, and the types it was asked for each time.
  std::vector<std::filesystem::path> picks;
  std::vector<QStringList> asked;
  Platform::SerialQueue work{"Tessary test sources"};
  ViewTests::MakeThreads makes;

 private:
  std::shared_ptr<ChooseStepTools> tools_;
};

}  // namespace AddChooseStepFixtures
