#!/bin/sh
# Runs a test program under umockdev's preload library, so that the device testbeds it builds
# stand in for /sys and /dev, also while its tests are listed. AddressSanitizer wants to be the
# first library loaded; the preload library comes before it, which does no harm here.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export ASAN_OPTIONS
exec umockdev-wrapper "$@"
