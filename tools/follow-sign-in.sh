#!/usr/bin/env bash
# Takes the browser's part in signing in to the local stand-in services, for a desktop without
# a browser: tools/follow-sign-in.sh <sign-in page address>, in place of xdg-open. It fetches
# the page, takes the address of its link with id "sign-in", asks for that without following
# the redirect, and starts "$TESSARY_PROGRAM" with the address the redirect names, as the
# desktop would for the app's own scheme: the app hands that to the instance already running.
set -euo pipefail

fail() {
  echo "follow-sign-in: $*" >&2
  exit 1
}

(( $# == 1 )) || fail "usage: follow-sign-in.sh <sign-in page address>"
[[ -n "${TESSARY_PROGRAM:-}" ]] || fail "TESSARY_PROGRAM names no program to hand the sign-in to"
page=$(curl -sS --fail --max-time 20 "$1") || fail "could not fetch the sign-in page $1"
# The page writes the link's address with its "&", "<", ">" and quotes as HTML references.
link=$(printf '%s\n' "$page" | sed -n 's/.*<a id="sign-in" href="\([^"]*\)".*/\1/p' | head -n 1 |
  sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e "s/&#39;/'/g" -e 's/&amp;/\&/g')
[[ -n "$link" ]] || fail "the page $1 has no sign-in link"
head=$(curl -sS --max-time 20 -o /dev/null -D - "$link") || fail "could not follow the link $link"
location=$(printf '%s\n' "$head" | tr -d '\r' | sed -n 's/^[Ll]ocation: *//p' | tail -n 1)
[[ -n "$location" ]] || fail "the link $link sent the browser nowhere"
exec "$TESSARY_PROGRAM" "$location"
