#!/usr/bin/env bash
# command_line_benchmark.sh <build-folder> [runs]: the time of "prismut convert" of a
# 2560 x 1600 JPEG into a screen file, headless, against QImageReader alone opening it at
# reduced size, run in turns in one run; the goal is a ratio under 2.
set -euo pipefail
build="$(realpath "$1")"
runs="${2:-50}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
reader="$build/prismut/tests/jpeg_reader"
prismut="$build/prismut/prismut"
cp "$build/prismut/header.hdr" .
"$reader" make photo.jpg

now() { date +%s%N; }
reading=0 converting=0
for _ in $(seq "$runs"); do
    start=$(now); "$reader" open photo.jpg; reading=$((reading + $(now) - start))
    start=$(now); "$prismut" convert photo.jpg --method floyd --screen screen.bin
    converting=$((converting + $(now) - start))
done
[ "$(stat -c %s screen.bin)" -eq 16512 ] || { echo "no screen file written" >&2; exit 1; }
echo "QImageReader alone, opening at reduced size: $((reading / runs / 1000)) us a run"
echo "prismut convert --method floyd, screen file:  $((converting / runs / 1000)) us a run"
awk -v c="$converting" -v r="$reading" 'BEGIN { printf "ratio, command line / reader alone: %.2fx\n", c / r }'
