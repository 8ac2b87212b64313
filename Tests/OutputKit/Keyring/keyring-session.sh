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
    # The daemon takes its name on the bus only after it has gone to the background. A program
    # asking before then would have the bus start a second, locked, daemon; so the program
    # starts once the name is owned. The daemon is ended by its pid when the program ends.
    dbus-run-session -- sh -c '
      printf %s "tessary test keyring" |
        gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
      ask() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
          "org.freedesktop.DBus.$1" string:org.freedesktop.secrets 2>/dev/null
      }
      tries=100
      until ask NameHasOwner | grep -q "boolean true"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { echo "gnome-keyring did not start" >&2; exit 1; }
        sleep 0.1
      done
      keyring=$(ask GetConnectionUnixProcessID | sed -n "s/.*uint32 //p")
      status=0
      "$@" || status=$?
      [ -n "$keyring" ] && kill "$keyring" 2>/dev/null
      exit "$status"' keyring-session "$@"
    ;;
  *)
    echo "usage: keyring-session.sh keyring|none program [arguments]" >&2
    exit 2
    ;;
esac
