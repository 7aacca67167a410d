#!/usr/bin/env bash
# Checks that the C++ sources are formatted as .clang-format says (clang-format 14): lists each
# file that is not, and fails. Formats nothing; to format a file: clang-format-14 -i FILE.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

clang_format=${CLANG_FORMAT:-}
if [[ -z $clang_format ]]; then
    for candidate in clang-format-14 clang-format; do
        if command -v "$candidate" >/dev/null 2>&1; then
            clang_format=$candidate
            break
        fi
    done
fi
[[ -n $clang_format ]] || {
    echo "check-format: clang-format 14 is missing (Debian: apt-get install clang-format-14)" >&2
    exit 1
}

mapfile -d '' files < <(git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h')
((${#files[@]} > 0)) || {
    echo "check-format: no sources found" >&2
    exit 1
}
if "$clang_format" --dry-run --Werror "${files[@]}"; then
    echo "check-format: ${#files[@]} files formatted as .clang-format says"
else
    echo "check-format: the files above differ from .clang-format" >&2
    exit 1
fi
