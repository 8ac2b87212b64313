#!/bin/sh
# Runs a test program with a home of its own: "keyring" in a D-Bus session of its own, with
# gnome-keyring-daemon serving secrets from an unlocked login keyring there; "none" with the
# session bus at a socket that does not exist, so that no Secret Service can be reached.
set -eu
mode=$1
shift
home=$(mktemp -d "${TMPDIR:-/tmp}/tessary-keyring.XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/share" "$home/config" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config"
export XDG_RUNTIME_DIR="$home/runtime"
case "$mode" in
  none)
    DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" "$@"
    ;;
  keyring)
    dbus-run-session -- sh -c '
      printf %s "tessary test keyring" |
        gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
      "$@"' keyring-session "$@"
    ;;
  *)
    echo "usage: keyring-session.sh keyring|none program [arguments]" >&2
    exit 2
    ;;
esac
