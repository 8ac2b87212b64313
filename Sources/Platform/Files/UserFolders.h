#pragma once

#include <filesystem>

namespace Platform {

// The user's own folders, as the XDG base-directory rules name them. A variable that is unset
// or holds a relative path counts as unset.

// $HOME, else the home folder of the user's account entry, else "/".
std::filesystem::path homeFolder();
// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path configHome();
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path dataHome();

}  // namespace Platform
