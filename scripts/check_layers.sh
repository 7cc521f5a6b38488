#!/usr/bin/env bash
# The layers of the sources: a file may include (#include "folder/...") only from its own
# folder or the layers below it. Prints file:line and the include for each one that goes up or
# sideways, and each source in a folder with no layer, then exits 1; exits 0 when there is
# none. The order is kept here only; README.md's Layout section says it in words.
set -euo pipefail
cd "$(dirname "$0")/.."

# Bottom first. Folders on one line sit side by side and include neither the other; the last
# line, the tests, benchmarks, examples and the shapes they generate, may include anything,
# each other included.
layers='
math
mesh
io
color gl_count text camera
model_io
export
platform render
view
panels
picture
app cli python
tests bench examples shapes
'

status=0
git ls-files -z -- '*.cpp' '*.h' | xargs -0 awk -v layers="$layers" '
BEGIN {
    n = split(layers, rows, "\n")
    rank = 0
    for (i = 1; i <= n; ++i) {
        if (split(rows[i], names, " ") == 0)
            continue
        ++rank
        for (j in names)
            level[names[j]] = rank
    }
    bad = 0
}
FNR == 1 {
    folder = FILENAME
    sub(/\/.*/, "", folder)
    if (index(FILENAME, "/") == 0 || !(folder in level)) {
        print FILENAME ": in a folder with no layer (add it to scripts/check_layers.sh)"
        bad = 1
        nextfile
    }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*/, "", target)
    while (substr(target, 1, 3) == "../")
        target = substr(target, 4)
    if (index(target, "/") == 0)
        next
    to = target
    sub(/\/.*/, "", to)
    if (!(to in level))
        next  # not one of ours
    if (to == folder || level[to] < level[folder] || level[folder] == rank)
        next
    where = level[to] > level[folder] ? "a layer above it" : "beside it"
    print FILENAME ":" FNR ": " folder "/ includes " to "/, " where ": " $0
    bad = 1
}
END { exit bad }
' || status=1
exit $status
