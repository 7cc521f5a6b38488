#!/usr/bin/env bash
# Velmora beside its peers on the same meshes: OpenMesh (read_mesh into its half-edge mesh),
# tinyobjloader (LoadObj) and MeshLab (meshlabserver, discrete Gaussian + mean curvature), each
# run in turn, round after round, so that every tool sees the same load on a shared machine.
# Prints the medians, our ratios and whether each target holds.
#
#   bench/compare_peers.sh [--runs N] [--levels "5 7 8"] [--kinds "icosphere torus"]
#                          [--dragon PATH] [--frame-runs N] [--no-install] [--report]
#
# --levels: icosphere/torus levels, 20·4^L triangles each (5: 20 k, 7: 330 k, 8: 1.3 M); the
# highest is the one the targets are read at, and it over the one below gives the scaling.
# --dragon PATH (or VELMORA_DRAGON): a real scanned mesh, skipped when none is given or the
# file is missing.
# --frame-runs 0 skips the viewer frame-rate runs. --no-install skips apt-get. --report runs
# nothing and prints the table again from the last run's results.tsv (same options).
# VELMORA_BENCH_BUILD: build directory (default build/bench-peers); VELMORA_BENCH_WORK: meshes,
# drivers and raw results (default /tmp/velmora-peers; results.tsv keeps every run).
#
# The peers come from Debian packages installed here only, never by the project's own
# install script or CI. MeshLab reads the same meshes as ASCII OFF (the OBJ importer of
# Debian 12's meshlabserver aborts on any OBJ file); the vertex text is copied unchanged, so
# the coordinates are the same bits. meshlabserver logs no filter time, so the filter's cost
# is the median of a run with the curvature script less the median of a run that only loads.
# At the highest level each generated mesh is also written as binary PLY (float x y z, as
# scanners write it): Velmora's load of it beside its OBJ load, beside the floor any reader
# of it has (fread of the bytes and the same mesh build, velmora_phases --fread-build), and
# OpenMesh reading the same PLY.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/install_missing.sh
root=$PWD

runs=5
frame_runs=""
levels="5 7 8"
kinds="icosphere torus"
dragon=${VELMORA_DRAGON:-}
install=1
report_only=0
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --frame-runs) frame_runs=$2; shift 2 ;;
        --levels) levels=$2; shift 2 ;;
        --kinds) kinds=$2; shift 2 ;;
        --dragon) dragon=$2; shift 2 ;;
        --no-install) install=0; shift ;;
        --report) report_only=1; shift ;;
        *) echo "compare_peers.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
frame_runs=${frame_runs:-$runs}
build=${VELMORA_BENCH_BUILD:-$root/build/bench-peers}
work=${VELMORA_BENCH_WORK:-/tmp/velmora-peers}
mkdir -p "$work/bin" "$work/meshes" "$work/runs"
results=$work/results.tsv
top=$(echo $levels | tr ' ' '\n' | sort -n | tail -1)
below=$(echo $levels | tr ' ' '\n' | sort -n | tail -2 | head -1)

# The medians per mesh, tool and metric, the table, our ratios and the verdicts.
print_report() {
    echo
    echo "== medians (seconds, MB); every run in $results"
    sort -t $'\t' -k1,1 -k2,2 -k3,3 -k4,4g "$results" |
        awk -F '\t' '
        { key = $1 SUBSEP $2 SUBSEP $3; n[key]++; v[key, n[key]] = $4 }
        END {
            for (key in n) {
                c = n[key]
                m = (c % 2) ? v[key, (c + 1) / 2] : (v[key, c / 2] + v[key, c / 2 + 1]) / 2
                split(key, part, SUBSEP)
                print part[1] "\t" part[2] "\t" part[3] "\t" m
            }
        }' | sort >"$work/medians.tsv"

    awk -F '\t' -v kinds="$kinds" -v top="$top" -v below="$below" '
        { m[$1, $2, $3] = $4; if (!($1 in seen)) { seen[$1] = 1; order[++count] = $1 } }
        function get(mesh, tool, metric) { return ((mesh, tool, metric) in m) ? m[mesh, tool, metric] : "" }
        function ratio(a, b) { return (a == "" || b == "" || b + 0 <= 0) ? "" : sprintf("%.2f", a / b) }
        function verdict(r, limit, below_is_good) {
            if (r == "") return "n/a"
            return (below_is_good ? (r + 0 < limit) : (r + 0 <= limit)) ? "holds" : "FAILS"
        }
        function show(x) { return x == "" ? "-" : x }
        END {
            printf "%-16s %9s | %8s %8s %8s %8s | %8s %8s | %8s %8s %8s %8s\n", "mesh", "faces",
                   "cli s", "cli MB", "load s", "curv s", "OM read", "tinyobj", "ML load",
                   "ML K+H", "ML filt", "ML MB"
            for (i = 1; i <= count; ++i) {
                x = order[i]
                if (get(x, "velmora_cli", "wall_s") == "") continue
                filt = get(x, "meshlab_curv", "wall_s") - get(x, "meshlab_load", "wall_s")
                if (get(x, "meshlab_curv", "wall_s") == "" || get(x, "meshlab_load", "wall_s") == "") filt = ""
                else filt = sprintf("%.2f", filt)
                filter[x] = filt
                printf "%-16s %9s | %8s %8s %8s %8s | %8s %8s | %8s %8s %8s %8s\n", x,
                       show(get(x, "velmora_phases", "faces")), show(get(x, "velmora_cli", "wall_s")),
                       show(get(x, "velmora_cli", "rss_mb")), show(get(x, "velmora_phases", "load_s")),
                       show(get(x, "velmora_phases", "curvature_s")), show(get(x, "openmesh", "read_s")),
                       show(get(x, "tinyobj", "parse_s")), show(get(x, "meshlab_load", "wall_s")),
                       show(get(x, "meshlab_curv", "wall_s")), show(filt),
                       show(get(x, "meshlab_curv", "rss_mb"))
            }
            print ""
            printf "%-16s | %12s %12s | %12s | %12s\n", "ratios", "cli/OM read", "cli/tinyobj",
                   "curv/ML filt", "cli MB/ML MB"
            printf "%-16s | %12s %12s | %12s | %12s\n", "(target)", "< 1.0", "< 1.5", "< 0.5", "<= 1.0"
            for (i = 1; i <= count; ++i) {
                x = order[i]
                if (get(x, "velmora_cli", "wall_s") == "") continue
                r1[x] = ratio(get(x, "velmora_cli", "wall_s"), get(x, "openmesh", "read_s"))
                r1b[x] = ratio(get(x, "velmora_cli", "wall_s"), get(x, "tinyobj", "parse_s"))
                r2[x] = ratio(get(x, "velmora_phases", "curvature_s"), filter[x])
                r3[x] = ratio(get(x, "velmora_cli", "rss_mb"), get(x, "meshlab_curv", "rss_mb"))
                printf "%-16s | %12s %12s | %12s | %12s\n", x, show(r1[x]), show(r1b[x]), show(r2[x]),
                       show(r3[x])
            }
            print ""
            print "binary PLY at level " top " (load: read + build + centre; targets: PLY load < OBJ load, PLY load <= 2x fread+build):"
            nk = split(kinds, kind, " ")
            for (k = 1; k <= nk; ++k) {
                a = kind[k] top; p = a ".ply"
                if (get(p, "velmora_phases", "load_s") == "") continue
                rp = ratio(get(p, "velmora_phases", "load_s"), get(a, "velmora_phases", "load_s"))
                rf = ratio(get(p, "velmora_phases", "load_s"), get(p, "fread_build", "fread_build_s"))
                printf "  %-12s PLY load %s s, OBJ load %s s (%s: %s); fread %s s, fread+build %s s (%s: %s); OpenMesh PLY read %s s, OBJ read %s s\n",
                       a, get(p, "velmora_phases", "load_s"), show(get(a, "velmora_phases", "load_s")),
                       show(rp), verdict(rp, 1.0, 1), show(get(p, "fread_build", "fread_s")),
                       show(get(p, "fread_build", "fread_build_s")), show(rf), verdict(rf, 2.0, 0),
                       show(get(p, "openmesh", "read_s")), show(get(a, "openmesh", "read_s"))
                printf "  %-12s CPU: PLY load %s s, OBJ load %s s, fread+build %s s\n", "",
                       show(get(p, "velmora_phases", "load_cpu_s")), show(get(a, "velmora_phases", "load_cpu_s")),
                       show(get(p, "fread_build", "fread_build_cpu_s"))
            }
            print ""
            print "scaling, level " top " over level " below " (4x the faces; target <= 4.5x):"
            nk = split(kinds, kind, " ")
            for (k = 1; k <= nk; ++k) {
                a = kind[k] top; b = kind[k] below
                s_cli[k] = ratio(get(a, "velmora_cli", "wall_s"), get(b, "velmora_cli", "wall_s"))
                s_curv[k] = ratio(get(a, "velmora_phases", "curvature_s"), get(b, "velmora_phases", "curvature_s"))
                printf "  %-10s faces %s  cli %s  curvature pass %s\n", kind[k],
                       show(ratio(get(a, "velmora_phases", "faces"), get(b, "velmora_phases", "faces"))),
                       show(s_cli[k]), show(s_curv[k])
            }
            print ""
            print "viewer at 800 x 600 (llvmpipe), medians; target fps > 30, switches < 1 s:"
            for (k = 1; k <= nk; ++k) {
                a = kind[k] top
                if (get(a, "velmora_frames", "fps_map") == "") continue
                printf "  %-12s fps plain %s, map %s, map+directions %s, map+wireframe %s; map on %s s, map switch %s s, directions on %s s, wireframe on %s s\n",
                       a, get(a, "velmora_frames", "fps_plain"), get(a, "velmora_frames", "fps_map"),
                       get(a, "velmora_frames", "fps_map_overlay"), get(a, "velmora_frames", "fps_map_wireframe"),
                       get(a, "velmora_frames", "map_on_s"), get(a, "velmora_frames", "map_switch_s"),
                       get(a, "velmora_frames", "overlay_on_s"), get(a, "velmora_frames", "wireframe_on_s")
            }
            print ""
            print "targets at level " top ":"
            for (k = 1; k <= nk; ++k) {
                a = kind[k] top
                printf "  %-12s 1: %s / %s  2: %s  3: %s  4: %s / %s", a,
                       verdict(r1[a], 1.0, 1), verdict(r1b[a], 1.5, 1), verdict(r2[a], 0.5, 1),
                       verdict(r3[a], 1.0, 0), verdict(s_cli[k], 4.5, 0), verdict(s_curv[k], 4.5, 0)
                fps = get(a, "velmora_frames", "fps_map")
                if (fps == "") { print "  5: n/a"; continue }
                slow = 0
                split("map_on_s map_switch_s overlay_on_s wireframe_on_s", sw, " ")
                for (j = 1; j <= 4; ++j) if (get(a, "velmora_frames", sw[j]) + 0 >= 1.0) slow = 1
                printf "  5: %s\n", (fps + 0 > 30 && get(a, "velmora_frames", "fps_map_overlay") + 0 > 30 && !slow) ? "holds" : "FAILS"
            }
        }' "$work/medians.tsv"
}

if [ "$report_only" = 1 ]; then
    print_report
    exit 0
fi
: >"$results"

if [ "$install" = 1 ]; then
    bash scripts/install-deps.sh
    install_missing libopenmesh-dev libtinyobjloader-dev meshlab xvfb xauth time
fi

echo "== building Velmora ($build) and the peer drivers ($work/bin)"
# A build directory of its own gets no tests; an existing one keeps its settings.
fresh=()
[ -f "$build/CMakeCache.txt" ] || fresh=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF)
cmake -S . -B "$build" -DVELMORA_BUILD_BENCH=ON "${fresh[@]}" >/dev/null
cmake --build "$build" -j 2 --target velmora-cli velmora_phases velmora_frames make_mesh \
    >/dev/null
cli=$build/cli/velmora-cli
g++ -std=c++17 -O2 -o "$work/bin/openmesh_read" bench/peers/openmesh_read.cpp -lOpenMeshCore
g++ -std=c++17 -O2 -o "$work/bin/tinyobj_parse" bench/peers/tinyobj_parse.cpp -ltinyobjloader
cat >"$work/curvatures.mlx" <<'EOF'
<!DOCTYPE FilterScript>
<FilterScript>
 <filter name="Discrete Curvatures">
  <Param type="RichEnum" name="CurvatureType" value="1" enum_cardinality="4" enum_val0="Mean Curvature" enum_val1="Gaussian Curvature" enum_val2="RMS Curvature" enum_val3="ABS Curvature"/>
 </filter>
 <filter name="Discrete Curvatures">
  <Param type="RichEnum" name="CurvatureType" value="0" enum_cardinality="4" enum_val0="Mean Curvature" enum_val1="Gaussian Curvature" enum_val2="RMS Curvature" enum_val3="ABS Curvature"/>
 </filter>
</FilterScript>
EOF

# The OBJ's vertices and faces as OFF (zero-based, negative indices resolved), the vertex
# text copied as it is.
obj_to_off() {
    awk '$1 == "v" { v[++nv] = $2 " " $3 " " $4 }
         $1 == "f" { s = NF - 1
                     for (i = 2; i <= NF; ++i) {
                         split($i, part, "/"); k = part[1] + 0
                         if (k < 0) k = nv + 1 + k
                         s = s " " (k - 1)
                     }
                     f[++nf] = s }
         END { print "OFF"; print nv, nf, 0
               for (i = 1; i <= nv; ++i) print v[i]
               for (i = 1; i <= nf; ++i) print f[i] }' "$1" >"$2"
}

echo "== meshes ($work/meshes)"
meshes=()
for kind in $kinds; do
    for level in $levels; do
        obj=$work/meshes/$kind$level.obj
        [ -s "$obj" ] || "$build/bench/make_mesh" "$kind" "$level" "$obj"
        meshes+=("$obj")
    done
done
if [ -n "$dragon" ] && [ -r "$dragon" ]; then
    meshes+=("$dragon")
else
    echo "(no real mesh${dragon:+ at $dragon}: skipped; give one with --dragon PATH)"
fi
for obj in "${meshes[@]}"; do
    off=$work/meshes/$(basename "${obj%.obj}").off
    [ -s "$off" ] || obj_to_off "$obj" "$off"
done

# measure MESH TOOL COMMAND...: one run; records wall_s and rss_mb of the process and every
# key=value pair on the last line of its standard output.
measure() {
    local mesh=$1 tool=$2
    shift 2
    local out=$work/runs/out err=$work/runs/err usage=$work/runs/usage
    if ! /usr/bin/time -f "%e %M" -o "$usage" "$@" >"$out" 2>"$err"; then
        echo "   $tool failed on $mesh:" >&2
        tail -3 "$err" >&2
        return 0
    fi
    read -r wall rss <"$usage"
    {
        printf '%s\t%s\twall_s\t%s\n' "$mesh" "$tool" "$wall"
        awk -v kb="$rss" 'BEGIN { printf "%.1f\n", kb / 1024 }' |
            sed "s/^/$mesh\t$tool\trss_mb\t/"
        tail -1 "$out" | tr ' ' '\n' | { grep '=' || true; } |
            sed "s/^/$mesh\t$tool\t/; s/=/\t/"
    } >>"$results"
}

# MeshLab's Qt start-up wants a display; one virtual display per call.
meshlab() { xvfb-run -a -s "-screen 0 1024x768x24" "$@"; }

for obj in "${meshes[@]}"; do
    name=$(basename "${obj%.obj}")
    off=$work/meshes/$name.off
    echo "== $name: $runs rounds"
    for ((r = 1; r <= runs; ++r)); do
        measure "$name" velmora_cli "$cli" curvature "$obj"
        measure "$name" openmesh "$work/bin/openmesh_read" "$obj"
        measure "$name" velmora_phases "$build/bench/velmora_phases" "$obj"
        measure "$name" tinyobj "$work/bin/tinyobj_parse" "$obj"
        for step in load curv; do
            script=()
            [ "$step" = curv ] && script=(-s "$work/curvatures.mlx")
            if meshlab /usr/bin/time -f "%e %M" -o "$work/runs/usage" \
                meshlabserver -i "$off" "${script[@]}" >"$work/runs/out" 2>&1; then
                read -r wall rss < <(tail -1 "$work/runs/usage")
                printf '%s\tmeshlab_%s\twall_s\t%s\n' "$name" "$step" "$wall" >>"$results"
                printf '%s\tmeshlab_%s\trss_mb\t%s\n' "$name" "$step" \
                    "$(awk -v kb="$rss" 'BEGIN { printf "%.1f", kb / 1024 }')" >>"$results"
            else
                echo "   meshlabserver ($step) failed on $name:" \
                    "$(grep -m1 -iE 'problem|fail|assert' "$work/runs/out" || true)" >&2
            fi
        done
        printf '   round %d done\n' "$r"
    done
done

for kind in $kinds; do
    name=$kind$top
    ply=$work/meshes/$name.ply
    [ -s "$ply" ] || "$build/bench/make_mesh" "$kind" "$top" "$ply" >/dev/null
    echo "== $name as binary PLY: $runs rounds"
    for ((r = 1; r <= runs; ++r)); do
        measure "$name.ply" velmora_phases "$build/bench/velmora_phases" "$ply"
        measure "$name.ply" fread_build "$build/bench/velmora_phases" --fread-build "$ply"
        measure "$name.ply" openmesh "$work/bin/openmesh_read" "$ply"
        measure "$name" velmora_phases "$build/bench/velmora_phases" "$work/meshes/$name.obj"
        printf '   round %d done\n' "$r"
    done
done

if [ "$frame_runs" -gt 0 ]; then
    for kind in $kinds; do
        name=$kind$top
        echo "== viewer frames, $name at 800 x 600 (llvmpipe): $frame_runs runs"
        for ((r = 1; r <= frame_runs; ++r)); do
            measure "$name" velmora_frames env LIBGL_ALWAYS_SOFTWARE=1 \
                "$build/bench/velmora_frames" "$work/meshes/$name.obj" --frames 30
        done
    done
fi

print_report
