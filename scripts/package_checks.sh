#!/usr/bin/env bash
# The ways Velmora is installed, checked from a built tree (the test command's):
#   1. the wheel, built by pip from pyproject.toml in that build directory (only the extension
#      target is built, and it already is), installed into a fresh venv of /usr/bin/python3;
#      the module's pytest suite then runs from outside the source tree against that install;
#   2. the .deb from `cpack -G DEB`: its files, its Depends (those of the libraries really
#      linked), and the programs and the module run from the extracted package.
# Usage: scripts/package_checks.sh BUILD_DIR    (prints how long each step took)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=$(cd "${1:?usage: package_checks.sh BUILD_DIR}" && pwd)
version=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "package check failed: $*" >&2
    exit 1
}
step() {
    echo "-- $1: ${SECONDS}s"
    SECONDS=0
}

echo "== the wheel, installed into a fresh venv, under the module's tests"
SECONDS=0
/usr/bin/python3 -m venv --system-site-packages "$scratch/venv"
python=$scratch/venv/bin/python
# pip would ask the package index for a newer pip; these machines reach no such index.
export PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1
# No index: everything comes from this machine, as on a Debian machine without network.
"$python" -m pip wheel -q --no-build-isolation --no-deps --no-index -w "$scratch/wheels" \
    --config-settings build-dir="$build" "$src"
wheel=$(ls "$scratch"/wheels/velmora-"$version"-cp3*-linux_*.whl)
"$python" -m pip install -q --no-index "$wheel"
step "wheel built and installed"
echo "wheel $(basename "$wheel"):"
"$python" -m zipfile -l "$wheel"
# From the scratch folder, so that neither the sources nor the build tree can be imported.
(
    cd "$scratch"
    "$python" - "$scratch/venv" <<'EOF'
import sys
import velmora
if not velmora.__file__.startswith(sys.argv[1] + "/"):
    sys.exit(f"velmora imported from {velmora.__file__}, not from the venv")
EOF
    VELMORA_CLI=$build/cli/velmora-cli VELMORA_MAKE_MALFORMED=$build/tests/io/make_malformed \
        VELMORA_SOURCE_DIR=$src \
        "$python" -m pytest -q -p no:cacheprovider "$src/python/tests" "$src/python/package_tests"
)
step "module tests on the installed wheel"

echo "== the .deb"
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || fail "cpack -G DEB in $build"
deb=$build/velmora_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $deb"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/contents"
pydir=/usr/lib/python3/dist-packages/velmora
expected=(/usr/bin/velmora /usr/bin/velmora-cli
    /usr/share/velmora/resources/shaders/mesh_tools_VertexShader.glsl
    /usr/share/velmora/resources/shaders/mesh_tools_FragmentShader.glsl
    /usr/share/velmora/resources/shaders/generic_VertexShader.glsl
    /usr/share/velmora/resources/shaders/generic_FragmentShader.glsl
    /usr/share/applications/velmora.desktop /usr/share/mime/packages/velmora.xml
    "$pydir/__init__.py" "$pydir/__init__.pyi" "$pydir/py.typed" "$pydir/_version.py"
    "$pydir/velmora$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')")
for size in 16 24 32 48 64 96 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/velmora.png")
done
for f in "${expected[@]}"; do
    grep -qxF "$f" "$scratch/contents" || fail "$(basename "$deb") lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
dpkg-deb -x "$deb" "$scratch/root"
# Every library the programs and the module link comes with a package in Depends.
for binary in "$scratch"/root/usr/bin/* "$scratch/root$pydir"/velmora*.so; do
    for lib in $(objdump -p "$binary" | awk '/NEEDED/ {print $2}'); do
        # "lib => /path (address)", or "/path (address)" for the dynamic loader.
        path=$(ldd "$binary" | awk -v lib="$lib" '$1 == lib && $2 == "=>" {print $3}
            substr($1, length($1) - length(lib)) == "/" lib {print $1}' | head -1)
        [ -n "$path" ] || fail "$lib, linked by $(basename "$binary"), is not found"
        echo "$path"
    done
done | sort -u >"$scratch/linked"
# dpkg names a file by the path its package ships it at (/lib or /usr/lib on a merged /usr).
while read -r path; do
    for candidate in "$path" "${path#/usr}" "/usr$path"; do
        grep -qxF "$candidate" "$scratch/linked" || echo "$candidate"
    done
done <"$scratch/linked" >"$scratch/aliases"
dpkg -S $(cat "$scratch/linked" "$scratch/aliases") 2>/dev/null >"$scratch/owners" || true
while read -r path; do
    owner=$(awk -v p="$path" -v q="${path#/usr}" -v r="/usr$path" -F': ' \
        '$2 == p || $2 == q || $2 == r {print $1; exit}' "$scratch/owners" | cut -d: -f1)
    [ -n "$owner" ] || fail "no Debian package holds $path"
    [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
        fail "Depends lacks $owner (for $path): $depends"
done <"$scratch/linked"
grep -q '^MimeType=model/obj;model/stl;model/x-ply;model/x-off;$' \
    "$scratch/root/usr/share/applications/velmora.desktop" || fail "velmora.desktop MimeType"
step "deb built, contents and Depends checked"

# The programs and the module from the extracted package, from outside the source tree; the
# programs find the shaders below their own prefix.
cd "$scratch"
cli=$scratch/root/usr/bin/velmora-cli
[ "$("$cli" --version)" = "velmora-cli $version" ] || fail "velmora-cli --version"
"$cli" curvature "$src/samples/torus_quads.obj" | grep -q "1024 faces" ||
    fail "velmora-cli curvature from the .deb"
"$cli" render "$src/samples/torus_quads.obj" --map gauss --size 64x48 --png "$scratch/t.png" ||
    fail "velmora-cli render from the .deb"
PYTHONPATH=$scratch/root$(dirname "$pydir") /usr/bin/python3 - "$scratch/root" "$version" \
    "$src/samples/torus_quads.obj" <<'EOF'
import sys
import velmora
root, version, sample = sys.argv[1:]
assert velmora.__file__.startswith(root + "/"), velmora.__file__
assert velmora.__version__ == version, velmora.__version__
assert velmora.load(sample).meshes[0].curvature()["K"].size == 512
EOF
step "programs and module run from the extracted .deb"
