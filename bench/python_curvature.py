#!/usr/bin/python3
"""velmora.curvature(V, F) from NumPy arrays against velmora-cli curvature on the same mesh's
OBJ file, with the CLI's parse time taken out; run by hand, not a test.

    PYTHONPATH=build/dev/python /usr/bin/python3 bench/python_curvature.py \
        --cli build/dev/cli/velmora-cli --make-mesh build/dev/bench/make_mesh [--level 8]

make_mesh writes the icosphere (level 8: 1.3 M faces) as OBJ once; its arrays are read from
that file. Each round runs, interleaved so that a busy machine disturbs all alike:
  cli     velmora-cli curvature OBJ (parse, build, centre, curvature, summary; a process)
  load    velmora.load(OBJ): parse, build, centre
  build   velmora.Model.from_arrays(V, F): build, centre
  arrays  velmora.curvature(V, F): build, centre, curvature, the result arrays
The CLI's parse time is load - build (the same build and centring behind both), so the CLI
without its parse is cli - (load - build), compared with arrays. Medians of the wall time
are printed, and of the CPU time (all threads; the CLI's from its rusage), which a shared,
busy machine disturbs less.
"""
import argparse
import resource
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

import numpy as np

import velmora


def obj_arrays(path):
    vertices, faces = [], []
    with open(path) as lines:
        for line in lines:
            if line.startswith("v "):
                vertices.append(line[2:])
            elif line.startswith("f "):
                faces.append(line[2:])
    v = np.loadtxt(vertices, dtype=np.float64)
    f = np.loadtxt(faces, dtype=np.int64) - 1
    return v, f


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(run, cpu=time.process_time):
    """(wall seconds, CPU seconds, result) of run()."""
    start, start_cpu = time.perf_counter(), cpu()
    result = run()
    return time.perf_counter() - start, cpu() - start_cpu, result


def report(label, times):
    med = {k: statistics.median(v) for k, v in times.items()}
    parse = med["load"] - med["build"]
    cli_without_parse = med["cli"] - parse
    print(f"{label} medians: " + " ".join(f"{k}={v:.3f}s" for k, v in med.items()))
    print(f"  cli parse (load - build) = {parse:.3f}s; cli without parse = "
          f"{cli_without_parse:.3f}s; velmora.curvature / (cli without parse) = "
          f"{med['arrays'] / cli_without_parse:.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--make-mesh", required=True)
    parser.add_argument("--level", type=int, default=8)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--workdir", default=tempfile.gettempdir())
    args = parser.parse_args()

    obj = Path(args.workdir) / f"velmora_bench_icosphere_{args.level}.obj"
    if not obj.exists() or obj.stat().st_size == 0:
        subprocess.run([args.make_mesh, "icosphere", str(args.level), str(obj)], check=True,
                       stdout=subprocess.DEVNULL)
    vertices, faces = obj_arrays(obj)
    print(f"icosphere level {args.level}: {len(vertices)} vertices, {len(faces)} faces",
          flush=True)

    walls = {"cli": [], "load": [], "build": [], "arrays": []}
    cpus = {k: [] for k in walls}
    runs = {
        "cli": (lambda: subprocess.run([args.cli, "curvature", str(obj)],
                                       stdout=subprocess.DEVNULL, check=True), children_cpu),
        "load": (lambda: velmora.load(obj), time.process_time),
        "build": (lambda: velmora.Model.from_arrays(vertices, faces), time.process_time),
        "arrays": (lambda: velmora.curvature(vertices, faces), time.process_time),
    }
    for round_ in range(args.rounds):
        for name, (run, cpu) in runs.items():
            wall, used, result = timed(run, cpu)
            del result
            walls[name].append(wall)
            cpus[name].append(used)
        print(f"round {round_ + 1}: " +
              " ".join(f"{k}={walls[k][-1]:.3f}s/{cpus[k][-1]:.3f}s cpu" for k in walls),
              flush=True)
    report("wall", walls)
    report("cpu", cpus)

if __name__ == "__main__":
    main()
