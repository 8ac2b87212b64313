#pragma once

#include <QIcon>

#include <filesystem>

namespace QovVovividir {

// The icon a program's desktop entry names in its "Icon=" key: a picture file when the value
// is an absolute path, else an icon of the desktop's theme by that name. A null icon when the
// entry cannot be read, names no icon or names one that cannot be found.
QIcon desktopEntryIcon(const std::filesystem::path& entry);

}  // namespace QovVovividir
