"""The example script runs on the samples (plus a file it cannot read) in worker processes and
writes its table and montage."""
import csv
import os
import subprocess
import sys

from conftest import SAMPLES_DIR, SOURCE_DIR, needs_render, read_png_rgb


@needs_render
def test_curvature_summary_example(tmp_path):
    folder = tmp_path / "models"
    folder.mkdir()
    for name in ("torus_quads.obj", "surfaces.nurbs"):
        (folder / name).write_bytes((SAMPLES_DIR / name).read_bytes())
    (folder / "empty.nurbs").write_text("")
    table, picture = tmp_path / "summary.csv", tmp_path / "montage.png"
    result = subprocess.run(
        [sys.executable, str(SOURCE_DIR / "examples" / "curvature_summary.py"), str(folder),
         "--csv", str(table), "--png", str(picture), "--workers", "2"],
        capture_output=True, text=True, timeout=300, env=dict(os.environ))
    assert result.returncode == 1, result.stderr  # the empty file fails
    rows = {os.path.basename(r["file"]): r for r in csv.DictReader(table.open())}
    assert rows["empty.nurbs"]["error"].endswith(": the file holds no mesh")
    assert (rows["torus_quads.obj"]["meshes"], rows["torus_quads.obj"]["faces"]) == ("1", "1024")
    assert rows["surfaces.nurbs"]["meshes"] == "2"
    # A closed torus: the angle deficit sums to 2 pi chi = 0.
    assert abs(float(rows["torus_quads.obj"]["total_angle_deficit"])) < 1e-6
    assert read_png_rgb(picture).shape == (150, 4 * 200, 3)
