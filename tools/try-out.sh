#!/usr/bin/env bash
# Starts Tessary on one computer with nothing reaching the maker's services:
#   tools/try-out.sh <tessary> <local_services> <folder> <virtual display: yes|no> [app arguments…]
# It starts local stand-ins of the sign-in, library and clip services, the peers a service
# needs that this session lacks (a display, a keyring, a sound server) and an RTMP server on
# loopback to stream to, keeps everything the app writes in <folder>, runs the app, and ends
# everything it started, by pid, when the app ends. ./run.sh calls it when no QOV_* variable
# is set.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$1
services=$2
folder=$3
virtual=$4
shift 4

started=()
# Ended in the reverse of the order they started: the app's peers outlive the app, the
# display outlives them all.
end_started() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
  done
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    wait "${started[i]}" 2>/dev/null || true
  done
}
trap end_started EXIT
trap 'exit 130' INT TERM

say() { printf '  %s\n' "$*"; }

# Waits up to 20 s for a check to pass; gives its failure otherwise.
eventually() {
  local tries=200
  until "$@" >/dev/null 2>&1; do
    ((--tries > 0)) || return 1
    sleep 0.1
  done
}

listening() { ss -Hltn "sport = :$1" | grep -q .; }

# A port on 127.0.0.1 that nothing listens on now, from the given one upwards.
free_port() {
  local port=$1
  while listening "$port"; do port=$((port + 1)); done
  echo "$port"
}

mkdir -p "$folder"/{home,config,data,cache,state,runtime,services,nginx,logs,bin,Videos}
chmod 700 "$folder" "$folder/runtime"
folder=$(cd "$folder" && pwd -P)
logs="$folder/logs"

# Everything the app and its peers keep stays in the folder: their home, their XDG folders and
# the recordings' folder (the desktop's user-dirs file names it).
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data"
export XDG_CACHE_HOME="$folder/cache" XDG_STATE_HOME="$folder/state"
printf 'XDG_VIDEOS_DIR="%s"\n' "$folder/Videos" > "$XDG_CONFIG_HOME/user-dirs.dirs"
# A desktop session has a runtime folder of its own, where its display, bus and sound server
# listen; without one, the folder's own stands in.
[[ -n "${XDG_RUNTIME_DIR:-}" && -d "${XDG_RUNTIME_DIR}" ]] || export XDG_RUNTIME_DIR="$folder/runtime"

echo "Trying Tessary on this computer; nothing here reaches the maker's services."

if [[ "$virtual" == yes ]]; then
  # Xvfb picks a free display and writes its number on the pipe it is given.
  numbers="$folder/runtime/display-number"
  rm -f "$numbers"
  mkfifo "$numbers"
  exec {displayfd}<>"$numbers"
  Xvfb -displayfd "$displayfd" -screen 0 1920x1080x24 -nolisten tcp >"$logs/xvfb.log" 2>&1 &
  started+=($!)
  number=""
  read -r -t 20 -u "$displayfd" number || true
  exec {displayfd}<&-
  rm -f "$numbers"
  [[ -n "$number" ]] || { echo "Xvfb did not start; see $logs/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  say "Display: a virtual one (Xvfb) at $DISPLAY"
fi

# The keyring: the desktop's Secret Service when its session has one, else gnome-keyring in a
# D-Bus session of our own, whose login keyring lives in the folder.
has_secret_service() {
  [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] &&
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
    grep -q 'boolean true'
}
if has_secret_service; then
  say "Keyring: the desktop's"
else
  bus="$XDG_RUNTIME_DIR/tessary-try-out-bus"
  rm -f "$bus"
  dbus-daemon --session --nofork --address="unix:path=$bus" >"$logs/dbus.log" 2>&1 &
  started+=($!)
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus"
  eventually test -S "$bus" || { echo "D-Bus did not start; see $logs/dbus.log" >&2; exit 1; }
  # The login keyring's password is made once and kept beside it, readable by this user alone:
  # the keyring holds only the stand-ins' tokens.
  password="$folder/keyring-password"
  if [[ ! -s "$password" ]]; then
    (umask 077 && head -c 24 /dev/urandom | base64 > "$password")
  fi
  gnome-keyring-daemon --foreground --unlock --components=secrets < "$password" \
    >"$logs/keyring.log" 2>&1 &
  started+=($!)
  eventually has_secret_service || { echo "The keyring did not start; see $logs/keyring.log" >&2; exit 1; }
  say "Keyring: gnome-keyring, its keyrings in $XDG_DATA_HOME/keyrings"
fi

# Sound: the session's server when one answers, else PulseAudio of our own with a null output.
if pactl info >/dev/null 2>&1; then
  say "Sound: the session's server"
else
  socket="$folder/runtime/pulse-native"
  rm -f "$socket"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no \
    --realtime=no --high-priority=no --log-target=stderr \
    -L "module-null-sink sink_name=try_out rate=48000 channels=2" \
    -L "module-native-protocol-unix socket=$socket auth-anonymous=1" >"$logs/pulseaudio.log" 2>&1 &
  started+=($!)
  export PULSE_SERVER="unix:$socket"
  eventually pactl info || { echo "PulseAudio did not start; see $logs/pulseaudio.log" >&2; exit 1; }
  say "Sound: PulseAudio of its own, playing into a null output"
fi

# An RTMP server on loopback that takes any stream and records it, to stream to as a custom
# destination. A port is free only when it was looked at: another program (another try-out,
# say) may bind it first, and then this nginx gives up while the port still answers. So the port
# counts only once this nginx holds it; otherwise the next one is tried.
nginx_folder="$folder/nginx"
mkdir -p "$nginx_folder"/{recordings,temp}
write_nginx_config() {
  cat > "$nginx_folder/nginx.conf" <<EOF
load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;
daemon off;
master_process off;
pid $nginx_folder/nginx.pid;
error_log $logs/nginx.log info;
events { worker_connections 64; }
rtmp {
  access_log off;
  server {
    listen 127.0.0.1:$1;
    application live { live on; record all; record_path $nginx_folder/recordings; }
  }
}
http {
  access_log off;
  client_body_temp_path $nginx_folder/temp/body;
  proxy_temp_path $nginx_folder/temp/proxy;
  fastcgi_temp_path $nginx_folder/temp/fastcgi;
  uwsgi_temp_path $nginx_folder/temp/uwsgi;
  scgi_temp_path $nginx_folder/temp/scgi;
}
EOF
}
holds() { ss -Hltnp "sport = :$2" | grep -q "pid=$1,"; } # pid port
holds_or_ended() { holds "$@" || ! kill -0 "$1" 2>/dev/null; }
rtmp_port=1935
for ((tries = 10; ; tries--)); do
  rtmp_port=$(free_port "$rtmp_port")
  write_nginx_config "$rtmp_port"
  /usr/sbin/nginx -p "$nginx_folder" -c "$nginx_folder/nginx.conf" -e "$logs/nginx.log" &
  nginx_pid=$!
  started+=($nginx_pid)
  eventually holds_or_ended "$nginx_pid" "$rtmp_port" || true
  holds "$nginx_pid" "$rtmp_port" && break
  kill "$nginx_pid" 2>/dev/null || true
  wait "$nginx_pid" 2>/dev/null || true
  unset 'started[-1]'
  ((tries > 1)) || { echo "nginx did not start; see $logs/nginx.log" >&2; exit 1; }
  rtmp_port=$((rtmp_port + 1))
done
say "RTMP server for a custom destination: rtmp://127.0.0.1:$rtmp_port/live (any stream key)"
say "  what it receives is kept in $nginx_folder/recordings"

# The maker's services, stood in for on loopback; the app is pointed at them. The app keeps its
# sign-in under the services' address, so they listen where they did the last time, when that
# port is free: started again, the app is still signed in.
port_file="$folder/services/port"
ready_or_ended() { grep -qx ready "$logs/services.log" || ! kill -0 "$services_pid" 2>/dev/null; }
start_services() {
  "$services" --folder "$folder/services" "$@" >"$logs/services.log" 2>"$logs/services-errors.log" &
  services_pid=$!
  started+=($services_pid)
  eventually ready_or_ended || true
}
last_port=""
[[ -s "$port_file" ]] && last_port=$(<"$port_file")
if [[ "$last_port" =~ ^[0-9]+$ ]]; then
  start_services --port "$last_port"
  grep -qx ready "$logs/services.log" || {
    say "The stand-ins' last port, $last_port, is taken: the app will ask to sign in again"
    unset 'started[-1]'
    start_services
  }
else
  start_services
fi
grep -qx ready "$logs/services.log" || {
  echo "The local services did not start; see $logs/services-errors.log" >&2
  exit 1
}
while IFS= read -r line; do
  case "$line" in
    QOV_*=*) export "${line?}" ;;
    ready) break ;;
    *) say "$line" ;;
  esac
done < "$logs/services.log"
say "Sign-in, library and clip service: local stand-ins at ${QOV_WEB_URL%/web/}"
port=${QOV_WEB_URL#http://127.0.0.1:}
printf '%s\n' "${port%%/*}" > "$port_file"
say "  each sermon they receive is written in $logs/services.log"

# The browser. The app opens pages with xdg-open, which takes the default browser of the
# try-out's own settings: a script of its own. On a desktop with a browser it hands the page to
# that browser, whose callback then comes to the app through the desktop entry the app writes;
# on the virtual display, or with no browser, it presses the stand-in sign-in page's one button
# itself and hands the app the callback, and only says which other page the app asked for.
browser=""
if [[ "$virtual" == no ]] && command -v x-www-browser >/dev/null; then
  browser=$(command -v x-www-browser)
fi
cat > "$folder/bin/tessary-try-out-browser" <<EOF
#!/bin/sh
[ -n "$browser" ] && exec "$browser" "\$1"
case "\$1" in
  "${QOV_WEB_URL}connect/tessary"*)
    TESSARY_PROGRAM="$program" exec "$here/tools/follow-sign-in.sh" "\$1" ;;
  *)
    echo "Tessary asks to open \$1 (the try-out has no browser)" >&2 ;;
esac
EOF
chmod +x "$folder/bin/tessary-try-out-browser"
mkdir -p "$XDG_DATA_HOME/applications"
cat > "$XDG_DATA_HOME/applications/tessary-try-out-browser.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Tessary try-out browser
Exec=tessary-try-out-browser %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;
NoDisplay=true
EOF
cat > "$XDG_CONFIG_HOME/mimeapps.list" <<EOF
[Default Applications]
x-scheme-handler/http=tessary-try-out-browser.desktop
x-scheme-handler/https=tessary-try-out-browser.desktop
EOF
export PATH="$folder/bin:$PATH"
if [[ -n "$browser" ]]; then
  say "Sign-in: in this desktop's browser, on the stand-in's page"
else
  say "Sign-in: the stand-in's page, its button pressed for you"
fi

say "Everything the app keeps is in $folder"
status=0
"$program" "$@" || status=$?
grep '^Received ' "$logs/services.log" | sed 's/^/  /' || true
exit "$status"
