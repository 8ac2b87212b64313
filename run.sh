#!/usr/bin/env bash
# Builds Tessary as ./test.sh does and starts it:
#   ./run.sh [--virtual-display] [--folder <try-out folder>] [callback address]
# With no QOV_* variable set, it tries the app on this computer alone: local stand-ins of the
# maker's services, and of the peers the session lacks, around the app (tools/try-out.sh),
# everything the app keeps in the try-out folder ($XDG_STATE_HOME/Tessary/try-out unless
# given). With any QOV_* variable set, it starts only the app, pointed where they say.
# It needs a display (X11 or Wayland, or QT_QPA_PLATFORM naming Qt's platform to use);
# --virtual-display runs the app on a virtual one (Xvfb).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
virtual=no
folder="${XDG_STATE_HOME:-$HOME/.local/state}/Tessary/try-out"
while (($# > 0)); do
  case "$1" in
    --virtual-display) virtual=yes; shift ;;
    --folder)
      (($# > 1)) || { echo "./run.sh: --folder needs a folder" >&2; exit 2; }
      folder=$2; shift 2 ;;
    *) break ;;
  esac
done
if [[ "$virtual" == no && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "Tessary needs a display and none is set (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM); ./run.sh --virtual-display runs it on a virtual one." >&2
  exit 1
fi
"$here/tools/install-packages.sh"
app="$here/build/Sources/QovVovividir/tessary"
if compgen -v | grep -q '^QOV_'; then
  TESSARY_TARGETS=tessary "$here/tools/build.sh" "$here/build" -DTESSARY_SANITIZE=
  if [[ "$virtual" == yes ]]; then
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$app" "$@"
  fi
  exec "$app" "$@"
fi
TESSARY_TARGETS="tessary local_services" "$here/tools/build.sh" "$here/build" -DTESSARY_SANITIZE=
exec "$here/tools/try-out.sh" "$app" "$here/build/Tests/Support/LocalServices/local_services" "$folder" "$virtual" "$@"
