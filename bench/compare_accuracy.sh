#!/usr/bin/env bash
# Curvature accuracy and cost: Velmora's one-ring estimates and its fitted family (2, 3, 5 and
# 8 mean edge lengths and the automatic radius) beside CGAL's jet fitting over 2, 3 and 4
# rings, on the analytic surfaces of bench/accuracy_surfaces.h with noise along the normal
# (0, 0.1 e, 0.3 e). Every tool reads the same noisy meshes; one table of mean relative
# errors, the time of every pass at 20 k faces, then the passes on a large icosphere with the
# memory the fitted pass adds.
#
#   bench/compare_accuracy.sh [--surfaces "sphere saddle"] [--speed-level L] [--no-install]
#
# --speed-level: the large icosphere, 20·4^L faces (default 8: 1.3 M; 0 skips it).
# VELMORA_BENCH_BUILD: build directory (default build/bench-accuracy); VELMORA_BENCH_WORK:
# meshes, the peer's results and the driver (default /tmp/velmora-accuracy). Everything runs
# under nice (VELMORA_NICE, default 10) and, Velmora included, on one thread.
#
# CGAL comes from Debian's libcgal-dev (header-only, with Eigen), installed here only, never
# by the project's own install script or CI.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/install_missing.sh
root=$PWD

surfaces=""
speed_level=8
install=1
while [ $# -gt 0 ]; do
    case $1 in
        --surfaces) surfaces=$2; shift 2 ;;
        --speed-level) speed_level=$2; shift 2 ;;
        --no-install) install=0; shift ;;
        *) echo "compare_accuracy.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
build=${VELMORA_BENCH_BUILD:-$root/build/bench-accuracy}
work=${VELMORA_BENCH_WORK:-/tmp/velmora-accuracy}
run="nice -n ${VELMORA_NICE:-10}"
mkdir -p "$work/bin" "$work/meshes"

if [ "$install" = 1 ]; then
    bash scripts/install-deps.sh
    install_missing libcgal-dev libeigen3-dev
fi

echo "== building velmora_accuracy ($build) and the CGAL driver ($work/bin)"
# A build directory of its own gets neither tests nor the viewer; an existing one keeps its
# settings.
fresh=()
[ -f "$build/CMakeCache.txt" ] || fresh=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF
    -DVELMORA_BUILD_GUI=OFF -DVELMORA_PYTHON=OFF)
cmake -S . -B "$build" -DVELMORA_BUILD_BENCH=ON "${fresh[@]}" >/dev/null
$run cmake --build "$build" -j 2 --target velmora_accuracy make_mesh >/dev/null
accuracy=$build/bench/velmora_accuracy
driver=$work/bin/cgal_jet
# CGAL's headers take a minute to compile: only when the driver changed.
if [ ! -x "$driver" ] || [ bench/peers/cgal_jet.cpp -nt "$driver" ]; then
    $run g++ -std=c++17 -O2 -DNDEBUG -DCGAL_EIGEN3_ENABLED -I/usr/include/eigen3 \
        -o "$driver" bench/peers/cgal_jet.cpp
fi

surface_args=()
[ -n "$surfaces" ] && surface_args=(--surfaces "$surfaces")
echo "== noisy meshes ($work/meshes)"
rm -f "$work/meshes"/*.obj "$work/meshes"/*.cgal*.txt
$run "$accuracy" --dir "$work/meshes" --meshes-only "${surface_args[@]}" 2>/dev/null
echo "== CGAL jet fitting over 2, 3 and 4 rings"
for obj in "$work/meshes"/*.obj; do
    for rings in 2 3 4; do
        $run "$driver" "$obj" "$rings" "${obj%.obj}.cgal$rings.txt" >/dev/null
    done
done
echo "== Velmora's estimates, scored with the peer's"
echo
$run "$accuracy" --dir "$work/meshes" "${surface_args[@]}" 2>/dev/null

if [ "$speed_level" -gt 0 ]; then
    echo
    echo "== the passes on an icosphere of level $speed_level, one thread each"
    $run "$accuracy" --speed --level "$speed_level"
    big=$work/icosphere$speed_level.obj
    [ -s "$big" ] || "$build/bench/make_mesh" icosphere "$speed_level" "$big" >/dev/null
    fit_s=$($run "$driver" "$big" 3 "$work/icosphere$speed_level.cgal3.txt" |
        sed -n 's/.*fit_s=\([0-9.]*\).*/\1/p')
    printf '%-26s %7.2f s   (its 3-ring neighbourhoods and fits; the read not counted)\n' \
        "CGAL jet fit, 3 rings" "$fit_s"
fi
