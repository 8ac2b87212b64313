#pragma once

#include <filesystem>
#include <vector>

namespace Platform {

// The user's own folders, as the XDG base-directory rules name them. A variable that is unset
// or holds a relative path counts as unset.

// $HOME, else the home folder of the user's account entry, else "/".
std::filesystem::path homeFolder();
// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path configHome();
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path dataHome();
// $XDG_CACHE_HOME, else ~/.cache: files the program may lose and make again.
std::filesystem::path cacheHome();
// The folders of $XDG_CONFIG_DIRS, most important first (the absolute entries of the
// colon-separated list), else /etc/xdg: settings the computer's administrator gives every user.
std::vector<std::filesystem::path> configDirs();
// The folders of $XDG_DATA_DIRS, most important first, else /usr/local/share and /usr/share:
// data every user shares, such as the installed applications' entries.
std::vector<std::filesystem::path> dataDirs();

}  // namespace Platform
