#!/usr/bin/python3
"""Curvature of every model in a folder, in parallel: one summary row per file (CSV) and one
montage of Gauss-map thumbnails (PNG).

    /usr/bin/python3 examples/curvature_summary.py samples --csv summary.csv --png montage.png

Each file is independent work, so summarize() is all a cluster needs too. --dask local runs
it on a Dask cluster of worker processes on this machine; --dask tcp://HOST:8786 on an
existing Dask cluster, whose workers must see the folder at the same path (a shared file
system) and have velmora installed. The table is the same whichever way it runs.
"""
import argparse
import concurrent.futures
import csv
import os
import struct
import sys
import zlib
from pathlib import Path

import numpy as np

import velmora

THUMB = (200, 150)
# The montage shows the first models only: 10,000 thumbnails would make a picture of 375,000
# rows and keep 900 MB of them in memory for no reader.
MONTAGE_LIMIT = 400
# The suffixes velmora.load reads (the last three in any letter case).
SUFFIXES = (".obj", ".nurbs")
ANY_CASE_SUFFIXES = (".ply", ".stl", ".off")
COLUMNS = ["file", "error", "meshes", "vertices", "faces", "boundary_vertices",
           "K_mean", "H_mean", "curvedness_mean", "shape_index_mean", "total_angle_deficit"]


def summarize(path, thumbnail=True):
    """One file's summary row and its thumbnail (None when it cannot be drawn or is not
    asked for)."""
    row = {"file": str(path), "error": ""}
    try:
        model = velmora.load(path)
    except (OSError, ValueError) as error:
        row["error"] = str(error)
        return row, None
    columns = {name: [] for name in ("K", "H", "curvedness", "shape_index")}
    deficit, vertices, faces, boundary = 0.0, 0, 0, 0
    for mesh in model.meshes:
        c = mesh.curvature()
        for name, values in columns.items():
            values.append(c[name])
        inner = ~mesh.boundary
        # Gauss-Bonnet: the angle deficit over interior vertices sums to 2 pi chi on a
        # closed surface.
        deficit += float(np.sum(2 * np.pi - c["angle_sum"][inner]))
        vertices += len(mesh.vertex_ids)
        faces += len(mesh.faces)
        boundary += int(mesh.boundary.sum())
    row.update(meshes=len(model.meshes), vertices=vertices, faces=faces,
               boundary_vertices=boundary, total_angle_deficit=f"{deficit:.6g}")
    for name, parts in columns.items():
        values = np.concatenate(parts)
        finite = values[np.isfinite(values)]
        row[f"{name}_mean"] = f"{finite.mean():.6g}" if finite.size else ""
    if not thumbnail:
        return row, None
    try:
        picture = velmora.render(model, size=THUMB, map="gauss", zoom=3.0)
    except RuntimeError:  # no OpenGL on this machine: the table still gets written
        picture = None
    return row, picture


def write_png(path, rgb):
    """An 8-bit RGB PNG with the standard library only."""
    height, width, _ = rgb.shape
    raw = b"".join(b"\x00" + rgb[y].tobytes() for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def montage(thumbnails, columns=4):
    width, height = THUMB
    rows = max(1, -(-len(thumbnails) // columns))
    sheet = np.full((rows * height, columns * width, 3), 32, dtype=np.uint8)
    for k, picture in enumerate(thumbnails):
        if picture is not None:
            y, x = divmod(k, columns)
            sheet[y * height:(y + 1) * height, x * width:(x + 1) * width] = picture
    return sheet


def wanted_thumbnails(files):
    return [k < MONTAGE_LIMIT for k in range(len(files))]


def is_model(path):
    return path.is_file() and (path.suffix in SUFFIXES or
                               path.suffix.lower() in ANY_CASE_SUFFIXES)


def summarize_on_dask(scheduler, files, workers):
    """summarize() over the files on a Dask cluster, results in file order. "local" starts a
    cluster of worker processes on this machine, listening on the loopback interface only."""
    from dask.distributed import Client, LocalCluster

    if scheduler == "local":
        cluster = LocalCluster(n_workers=workers or os.cpu_count() or 1, threads_per_worker=1,
                               processes=True, host="127.0.0.1", dashboard_address=None)
    else:
        cluster = None
    try:
        with Client(cluster if cluster is not None else scheduler) as client:
            return client.gather(client.map(summarize, files, wanted_thumbnails(files)))
    finally:
        if cluster is not None:
            cluster.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path)
    parser.add_argument("--csv", type=Path, default=Path("summary.csv"))
    parser.add_argument("--png", type=Path, default=Path("montage.png"),
                        help=f"montage of the first {MONTAGE_LIMIT} models' Gauss maps")
    parser.add_argument("--workers", type=int, default=None,
                        help="worker processes on this machine (default: one per core)")
    parser.add_argument("--dask", metavar="SCHEDULER",
                        help="run on Dask: 'local' for a cluster on this machine, or the "
                             "address of a running scheduler (tcp://HOST:8786)")
    args = parser.parse_args()

    files = sorted(p for p in args.folder.iterdir() if is_model(p))
    if args.dask:
        results = summarize_on_dask(args.dask, files, args.workers)
    else:
        with concurrent.futures.ProcessPoolExecutor(max_workers=args.workers) as pool:
            results = list(pool.map(summarize, files, wanted_thumbnails(files)))

    with open(args.csv, "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=COLUMNS)
        writer.writeheader()
        writer.writerows(row for row, _ in results)
    write_png(args.png, montage([picture for _, picture in results[:MONTAGE_LIMIT]]))
    failed = sum(1 for row, _ in results if row["error"])
    print(f"{len(files)} files, {failed} failed: {args.csv}, {args.png}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
