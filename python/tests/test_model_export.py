"""Model.save_csv and Model.save_ply write velmora-cli curvature's --csv and --ply files byte
for byte, and fail as its atomic output does: with an OSError, the old file kept."""
import pytest

import velmora
from conftest import DATA_DIR, SAMPLES_DIR, run_cli

# name, file, flip, save method, keyword arguments, the same as CLI options
CASES = [
    ("csv", DATA_DIR / "cgal_elephant-with-holes.obj", False, "save_csv", {}, ["--csv"]),
    ("csv_fitted_flipped", SAMPLES_DIR / "torus_quads.obj", True, "save_csv",
     dict(radius="3e"), ["--radius", "3e", "--csv"]),
    ("ply", SAMPLES_DIR / "two_objects.obj", False, "save_ply", {}, ["--ply"]),
    ("ply_gauss", DATA_DIR / "npm_bunny.obj", False, "save_ply", dict(map="gauss"),
     ["--map", "gauss", "--ply"]),
    ("ply_scalar_range", DATA_DIR / "cgal_elephant-with-holes.obj", True, "save_ply",
     dict(scalar="k1", range=(-2, 3), include_boundary=True),
     ["--scalar", "k1", "--range", "-2,3", "--include-boundary", "--ply"]),
    ("ply_scalar_auto", SAMPLES_DIR / "surfaces.nurbs", False, "save_ply",
     dict(scalar="curvedness", symmetric=True), ["--scalar", "curvedness", "--symmetric", "--ply"]),
]


@pytest.mark.parametrize("name, path, flip, method, kwargs, options", CASES,
                         ids=[c[0] for c in CASES])
def test_saved_file_equals_the_cli_file(cli, tmp_path, name, path, flip, method, kwargs,
                                        options):
    theirs = tmp_path / "cli.out"
    result = run_cli(cli, "curvature", path, *(["--flip"] if flip else []), *options, theirs)
    assert result.returncode == 0, result.stderr
    model = velmora.load(path)
    if flip:
        model.flip()
    ours = tmp_path / "new" / "folder" / "ours.out"  # missing folders are made
    getattr(model, method)(ours, **kwargs)
    assert ours.read_bytes() == theirs.read_bytes()
    # A fitted save leaves the model's one-ring curvature as it was.
    if "radius" in kwargs:
        fresh = velmora.load(path)
        if flip:
            fresh.flip()
        assert model.meshes[0].curvature()["H"].tobytes() == \
            fresh.meshes[0].curvature()["H"].tobytes()


def test_failed_save_raises_and_keeps_the_old_file(tmp_path):
    model = velmora.load(SAMPLES_DIR / "torus_quads.obj")
    folder = tmp_path / "a_folder"
    folder.mkdir()
    with pytest.raises(OSError, match="a_folder"):
        model.save_csv(folder)
    blocked = tmp_path / "file_in_the_way"
    blocked.write_text("keep")
    with pytest.raises(OSError):
        model.save_ply(blocked / "out.ply")
    assert blocked.read_text() == "keep"
    with pytest.raises(ValueError, match="scalar excludes map"):
        model.save_ply(tmp_path / "x.ply", map="gauss", scalar="K")
    with pytest.raises(ValueError, match="map must be None"):
        model.save_ply(tmp_path / "x.ply", map="curvy")
