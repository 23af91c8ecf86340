#!/usr/bin/env bash
# tools/check_format.sh: checks that every C++ source the repository holds is laid out as the
# root's .clang-format says; names the files that differ and fails, changing none of them.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages clang-format
cd "$SUITE_ROOT"

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
echo "+ clang-format --dry-run -Werror --style=file (${#files[@]} files of git ls-files '*.cpp' '*.h')"
if report="$(clang-format --dry-run -Werror --style=file "${files[@]}" 2>&1)"; then
    echo "Format check: ${#files[@]} files as .clang-format lays them out"
    exit 0
fi

violation='^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*'
mapfile -t differ < <(sed -n "s/$violation/\\1/p" <<<"$report" | sort -u)
if [ ${#differ[@]} -eq 0 ]; then
    # clang-format failed for another reason (a bad .clang-format, an unreadable file).
    echo "$report" >&2
    exit 1
fi
echo "Format check: ${#differ[@]} files differ from .clang-format's layout:" >&2
printf '  %s\n' "${differ[@]}" >&2
echo "clang-format -i FILE lays one out." >&2
exit 1
