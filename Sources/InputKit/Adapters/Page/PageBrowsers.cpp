/*
 * Builds a page's sound sink and its browser and hands them out as one peer. The function that
 * chromiumPages returns makes the sink first, because its name goes into the browser's launch
 * options, then moves both into an object that owns them. Commands and the process number pass
 * straight through to the browser. A sink that cannot be made costs only the sound, while a
 * browser that cannot be launched fails the whole start.
 */
#include "InputKit/Adapters/Page/PageBrowsers.h"

#include <optional>

#include "InputKit/Runtime/OwnSinks.h"
#include "Platform/Audio/SoundServer.h"
#include "Platform/Web/ChromiumBrowser.h"

namespace InputKit {

namespace {

// A null sink that lives as long as it (one of `OwnSinks`, whose leftovers of a killed run go
// as it connects).
class PageSink {
 public:
  static std::unique_ptr<PageSink> make(const std::string& server, const std::string& name) {
    auto connected = Platform::SoundServer::connect(server, "Tessary");
    if (!connected) return nullptr;
    // Swept before this page's own sink is loaded, so the sweep cannot meet it.
    OwnSinks::removeLeftovers(**connected);
    const std::string sink = OwnSinks::name(name);
    auto module =
        (*connected)
            ->loadModule("module-null-sink",
                         "sink_name=" + sink + " sink_properties=device.description=Tessary");
    if (!module) return nullptr;
    return std::unique_ptr<PageSink>(new PageSink(std::move(*connected), *module, sink));
  }
  // The connection is held as a member because the module can only be unloaded through it.
  ~PageSink() { server_->unloadModule(module_); }
  const std::string& name() const { return name_; }

 private:
  PageSink(std::shared_ptr<Platform::SoundServer> server, std::uint32_t module, std::string name)
      : server_(std::move(server)), module_(module), name_(std::move(name)) {}

  std::shared_ptr<Platform::SoundServer> server_;
  std::uint32_t module_;
  std::string name_;
};

// The browser with its sink, which it outlives by nothing: the browser ends first.
class ChromiumPage final : public Platform::DevToolsPeer {
 public:
  ChromiumPage(std::unique_ptr<PageSink> sink, std::unique_ptr<Platform::ChromiumBrowser> browser)
      : sink_(std::move(sink)), browser_(std::move(browser)) {}
  // The members would go in this order anyway, being destroyed in reverse; the explicit reset
  // keeps the browser first even if they are rearranged.
  ~ChromiumPage() override { browser_.reset(); }

  pid_t process() const override { return browser_->process(); }
  bool send(const nlohmann::json& command) override { return browser_->send(command); }

 private:
  std::unique_ptr<PageSink> sink_;
  std::unique_ptr<Platform::ChromiumBrowser> browser_;
};

}  // namespace

PageBrowsers chromiumPages(std::string soundServer, std::vector<std::string> extraArguments) {
  return [soundServer = std::move(soundServer), extraArguments = std::move(extraArguments)](
             const PageLaunch& launch, Platform::DevToolsPeer::Handlers handlers)
             -> Platform::Expected<std::shared_ptr<Platform::DevToolsPeer>> {
    std::unique_ptr<PageSink> sink = PageSink::make(soundServer, launch.name);
    Platform::ChromiumBrowser::Options options;
    options.width = launch.width;
    options.height = launch.height;
    options.soundServer = soundServer;
    options.extraArguments = extraArguments;
    if (sink) {
      options.soundSink = sink->name();
    } else {
      // Goes into this launch's copy of the arguments, so a later launch that does get a sink is
      // not muted.
      options.extraArguments.push_back("--mute-audio");
    }
    auto browser = Platform::ChromiumBrowser::launch(options, std::move(handlers));
    // Returning here destroys the sink, which unloads its module, so a failed launch leaves none
    // behind.
    if (!browser) return Platform::failed(browser.error());
    return std::make_shared<ChromiumPage>(std::move(sink), std::move(*browser));
  };
}

}  // namespace InputKit
