#!/usr/bin/env bash
# Shows that the layer check fails on an include that runs the wrong way: a copy of the sources
# in which the widget-free core includes a window must be refused, with the file named, and the
# copy as it is must pass.
set -euo pipefail
check=$1
sources=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$sources" "$copy/src"

python3 "$check" "$copy/src" >/dev/null || { echo "the untouched sources were refused"; exit 1; }

printf '#include "topics/window1.h"\n' >>"$copy/src/table/textrows.h"
if output=$(python3 "$check" "$copy/src" 2>&1); then
    echo "a back-edge from the core to a window was not caught"
    exit 1
fi
grep -q 'table/textrows.h:.*core layer includes "topics/window1.h" of the windows layer' <<<"$output" ||
    { echo "the refusal does not name the include: $output"; exit 1; }

# A folder that belongs to no layer is refused too.
mkdir "$copy/src/stray" && printf '// nothing\n' >"$copy/src/stray/stray.h"
sed -i '$d' "$copy/src/table/textrows.h"
if python3 "$check" "$copy/src" >/dev/null 2>&1; then
    echo "a folder of no layer was not caught"
    exit 1
fi
echo "the layer check catches a back-edge and a stray folder"
