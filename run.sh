#!/usr/bin/env bash
# Builds Tessary as ./test.sh does and starts it with the given arguments:
#   ./run.sh [callback address]
# It needs a display (X11 or Wayland), or QT_QPA_PLATFORM naming Qt's platform to use.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "Tessary needs a display: none is set (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)." >&2
  exit 1
fi
"$here/tools/install-packages.sh"
TESSARY_TARGETS=tessary "$here/tools/build.sh" "$here/build" -DTESSARY_SANITIZE=
exec "$here/build/Sources/QovVovividir/tessary" "$@"
