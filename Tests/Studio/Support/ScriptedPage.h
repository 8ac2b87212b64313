/*
 * Answers each question about the page from a public field and notes each browsing command. A test
 * sets the fields to choose what the page shows, then reads `asked`, `browsedIn`, `browsedAt` and
 * `endedIn` to see what was done to it. Commands leave the answers as they were: `back` adds an
 * entry to `asked` but changes neither `backward` nor the address.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "InputKit/Contract/Browsable.h"
#include "InputKit/Contract/Input.h"

namespace StudioFixtures {

// A web page that does what it is told at once and remembers it: the browser itself is
// Platform/Web's to test.
class ScriptedPage final : public InputKit::Input, public InputKit::Browsable {
 public:
  explicit ScriptedPage(StreamBase::InputKey key) : key_(std::move(key)) {}

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return {}; }
  // The health goes out before `done`, so whoever waits for the start to finish finds the page
  // already receiving.
  void start(std::shared_ptr<StreamBase::InputSink> sink, InputKit::Done done) override {
    sink->health(StreamBase::InputHealth::receiving(), key_);
    done();
  }
  void stop(InputKit::Done done) override { done(); }
  void onAir(bool, double) override {}
  void seen(bool) override {}

  std::string address() const override { return shownAddress; }
  bool canGoBack() const override { return backward; }
  bool canGoForward() const override { return forwardward; }
  bool isLoading() const override { return loading; }
  std::optional<std::string> notice() const override { return shownNotice; }
  std::optional<Platform::Url> popUp() const override { return waiting; }
  void openPopUp() override { asked.push_back("openPopUp"); }
  void reload() override { asked.push_back("reload"); }
  void back() override { asked.push_back("back"); }
  void forward() override { asked.push_back("forward"); }
  void go(const Platform::Url& to) override { asked.push_back("go " + to.absoluteString); }
  void browse(InputKit::BrowseView view, const Platform::Rect& showing) override {
    browsedIn = view;
    browsedAt = showing;
  }
  // Noted apart from `browsedIn`, which stays set, so the view that ended can be compared with the
  // one that began.
  void endBrowsing(InputKit::BrowseView view) override { endedIn = view; }

  std::string shownAddress = "https://example.org/live";
  bool backward = true;
  bool forwardward = false;
  bool loading = false;
  std::optional<std::string> shownNotice;
  std::optional<Platform::Url> waiting;
  // Commands in the order they came, repeats included; `go` carries its address after a space.
  std::vector<std::string> asked;
  std::optional<InputKit::BrowseView> browsedIn;
  std::optional<Platform::Rect> browsedAt;
  std::optional<InputKit::BrowseView> endedIn;

 private:
  const StreamBase::InputKey key_;
};

}  // namespace StudioFixtures
