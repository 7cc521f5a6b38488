"""examples/curvature_summary.py on a Dask cluster of worker processes on this machine
(listening on 127.0.0.1 only) writes the same table, byte for byte, as with its process pool."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

SOURCE_DIR = Path(os.environ.get("VELMORA_SOURCE_DIR", Path(__file__).resolve().parents[2]))

pytest.importorskip("distributed", reason="python3-distributed is not installed")
if not hasattr(__import__("velmora"), "render"):
    pytest.skip("this velmora module was built without the viewer: the example's montage needs it",
                allow_module_level=True)


def run_example(folder, out, *options):
    table, picture = out / "summary.csv", out / "montage.png"
    out.mkdir()
    result = subprocess.run(
        [sys.executable, str(SOURCE_DIR / "examples" / "curvature_summary.py"), str(folder),
         "--csv", str(table), "--png", str(picture), "--workers", "2", *options],
        capture_output=True, text=True, timeout=600, env=dict(os.environ))
    return result, table.read_bytes(), picture.read_bytes()


def test_a_local_dask_cluster_writes_the_process_pools_table(tmp_path):
    # Every reader's format, an upper-case suffix, a file that fails and one that is skipped.
    folder = tmp_path / "models"
    folder.mkdir()
    for source, name in [("samples/torus_quads.obj", "torus_quads.obj"),
                         ("samples/surfaces.nurbs", "surfaces.nurbs"),
                         ("samples/torus_curvatures.ply", "torus_curvatures.ply"),
                         ("tests/data/pmp_icosahedron_binary.stl", "icosahedron.STL"),
                         ("tests/data/pmp_chamfer-cube.off", "chamfer_cube.off")]:
        shutil.copyfile(SOURCE_DIR / source, folder / name)
    (folder / "empty.nurbs").write_text("")
    (folder / "notes.txt").write_text("not a model")

    pool, pool_table, pool_picture = run_example(folder, tmp_path / "pool")
    dask, dask_table, dask_picture = run_example(folder, tmp_path / "dask", "--dask", "local")

    assert pool.returncode == dask.returncode == 1, (pool.stderr, dask.stderr)  # empty.nurbs
    assert pool.stdout.split(":")[0] == dask.stdout.split(":")[0] == "6 files, 1 failed"
    assert dask_table == pool_table
    assert dask_picture == pool_picture
    lines = pool_table.decode().splitlines()
    assert len(lines) == 7 and not any("notes.txt" in line for line in lines)
