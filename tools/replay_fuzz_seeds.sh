#!/usr/bin/env bash
# tools/replay_fuzz_seeds.sh [FOLDER]: runs each libFuzzer target of FOLDER (default the fuzz
# preset's build/fuzz/fuzz) once over every seed of its */tests/corpus/<target>, without fuzzing
# and without writing into the seed folder. A target without seeds, seeds without a target, a
# crash, a leak or a sanitizer report fails; each target's output is kept in build/fuzz/replay/.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$SUITE_ROOT"

targets="${1:-build/fuzz/fuzz}"
logs=build/fuzz/replay
artifacts=build/fuzz/artifacts
mkdir -p "$logs" "$artifacts"

# The targets that open a window need a platform without a display, and leave the font
# library's own leaks behind.
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$SUITE_ROOT/tools/lsan_fonts.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

failed=()
seen=()
total=0
for target in "$targets"/*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name="$(basename "$target")"
    seen+=("$name")
    seeds=(*/tests/corpus/"$name")
    if [ ! -d "${seeds[0]}" ]; then
        echo "$name: no seed folder */tests/corpus/$name" >&2
        failed+=("$name")
        continue
    fi
    mapfile -d '' files < <(find "${seeds[@]}" -type f -print0 | sort -z)
    # Files as arguments run each once; -runs=0 keeps libFuzzer from fuzzing even if handed a
    # folder, and a crash's input goes to build/fuzz/artifacts, never beside the seeds.
    echo "+ $target -runs=0 -timeout=300 -artifact_prefix=$artifacts/$name- ${seeds[*]}/* (${#files[@]} files)"
    if "$target" -runs=0 -timeout=300 -artifact_prefix="$artifacts/$name-" "${files[@]}" \
        >"$logs/$name.log" 2>&1; then
        total=$((total + ${#files[@]}))
    else
        echo "$name failed; the end of $logs/$name.log:" >&2
        tail -n 40 "$logs/$name.log" >&2
        failed+=("$name")
    fi
done

for folder in */tests/corpus/*/; do
    name="$(basename "$folder")"
    if [[ " ${seen[*]} " != *" $name "* ]]; then
        echo "$folder: no fuzz target $name in $targets" >&2
        failed+=("$name")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Seed replay failed: ${failed[*]}" >&2
    exit 1
fi
echo "Seed replay: ${#seen[@]} targets, $total seeds, none failed"
