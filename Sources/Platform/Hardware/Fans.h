#pragma once

#include <filesystem>

namespace Platform {

// Whether the computer has a fan, as the kernel shows it under a sysfs tree. Only a portable
// computer (class/dmi/id/chassis_type: portable, laptop, notebook, sub-notebook, tablet,
// convertible or detachable) may lack one, so only such a computer that shows no fan anywhere
// (no hwmon fan*_input reading, no thermal cooling device of type "Fan") answers false. Every
// other computer answers true, and so does a tree whose chassis type is missing or unreadable:
// without knowing, the answer that warns nobody. Read afresh at every question.
bool hasFan(const std::filesystem::path& sysRoot = "/sys");

}  // namespace Platform
