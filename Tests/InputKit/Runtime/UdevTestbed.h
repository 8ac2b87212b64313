#pragma once

#include <umockdev.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace InputKitTests {

// A umockdev testbed: while it lives, udev in this process sees only the devices added to it
// (the program must run under umockdev's preload library; see tools/umockdev-run.sh).
class UdevTestbed {
 public:
  using Pairs = std::initializer_list<std::pair<const char*, std::string>>;

  UdevTestbed() : testbed_(umockdev_testbed_new()) {}
  ~UdevTestbed() { g_object_unref(testbed_); }
  UdevTestbed(const UdevTestbed&) = delete;
  UdevTestbed& operator=(const UdevTestbed&) = delete;

  static bool isMocked() { return umockdev_in_mock_environment() != 0; }

  // Adds a device with sysfs attributes and udev properties; gives its syspath ("/sys/…"),
  // empty when it could not be added. An empty parent puts it at the top.
  std::string add(const char* subsystem, const std::string& name, const std::string& parent,
                  Pairs attributes, Pairs properties) {
    std::vector<const gchar*> attributeList = flatten(attributes);
    std::vector<const gchar*> propertyList = flatten(properties);
    gchar* made = umockdev_testbed_add_devicev(
        testbed_, subsystem, name.c_str(), parent.empty() ? nullptr : parent.c_str(),
        const_cast<gchar**>(attributeList.data()), const_cast<gchar**>(propertyList.data()));
    if (made == nullptr) return {};
    std::string syspath(made);
    g_free(made);
    return syspath;
  }

  // Unplugs the device and everything below it.
  void remove(const std::string& syspath) {
    umockdev_testbed_remove_device(testbed_, syspath.c_str());
  }

 private:
  static std::vector<const gchar*> flatten(Pairs pairs) {
    std::vector<const gchar*> list;
    for (const auto& [key, value] : pairs) {
      list.push_back(key);
      list.push_back(value.c_str());
    }
    list.push_back(nullptr);
    return list;
  }

  UMockdevTestbed* testbed_;
};

}  // namespace InputKitTests
