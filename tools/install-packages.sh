#!/usr/bin/env bash
# Installs the Debian packages of debian-packages.txt that are missing; apt-get runs only then.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t wanted < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/debian-packages.txt")
# One query for all of them: asked one at a time they took a second a call, and CI's run makes
# nine (one for each ./test.sh), six of them with nothing else running.
declare -A installed=()
while IFS=$'\t' read -r package status; do
  [[ "$status" == "install ok installed" ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for package in "${wanted[@]}"; do
  [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
done
# The build fetches the DM Sans text face with npm (tools/fetch-fonts.sh). NodeSource's nodejs,
# which some machines carry, has npm inside and conflicts with Debian's npm package; Debian's own
# nodejs has no npm without that package, and the views' tests measure their words in DM Sans.
command -v npm >/dev/null || missing+=(npm)
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
