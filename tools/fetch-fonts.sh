#!/usr/bin/env bash
# Fetches the DM Sans text face into a folder: tools/fetch-fonts.sh <folder>. The npm package
# @fontsource/dm-sans holds it as WOFF2; woff2_decompress turns the four weights the views use
# into TrueType files. Without npm or the network the folder stays empty (the views then use
# the system font) and the build goes on; the stamp "fetched" is written either way.
set -uo pipefail
folder=$1
version=5.3.1
mkdir -p "$folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fetched() { touch "$folder/fetched"; exit 0; }
command -v npm >/dev/null && command -v woff2_decompress >/dev/null || {
  echo "fetch-fonts: npm or woff2_decompress missing; the views use the system font" >&2
  fetched
}
( cd "$work" && timeout 120 npm pack "@fontsource/dm-sans@$version" --silent \
    --fetch-retries=0 --fetch-timeout=20000 >/dev/null 2>&1 ) || {
  echo "fetch-fonts: @fontsource/dm-sans could not be fetched; the views use the system font" >&2
  fetched
}
tar -xzf "$work"/fontsource-dm-sans-*.tgz -C "$work" || fetched
for pair in 400:Regular 500:Medium 600:SemiBold 700:Bold; do
  weight=${pair%%:*}
  name=${pair#*:}
  source="$work/package/files/dm-sans-latin-$weight-normal.woff2"
  [[ -f "$source" ]] && woff2_decompress "$source" >/dev/null 2>&1 &&
    mv "${source%.woff2}.ttf" "$folder/DMSans-$name.ttf"
done
fetched
