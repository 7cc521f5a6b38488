"""velmora.render gives velmora-cli render's pixels, from a path and from a loaded Model,
needing no display."""
import numpy as np
import pytest

import velmora
from conftest import DATA_DIR, SAMPLES_DIR, read_png_rgb, run_cli

CASES = [
    # name, file, keyword arguments, the same as CLI options
    ("defaults", SAMPLES_DIR / "torus_quads.obj", {}, []),
    ("gauss_wireframe_turned", SAMPLES_DIR / "torus_quads.obj",
     dict(size=(320, 180), map="gauss", wireframe=True, rotate=(-50, 0, 0), zoom=2.0),
     ["--size", "320x180", "--map", "gauss", "--wireframe", "--rotate", "-50,0,0", "--zoom", "2"]),
    ("nurbs_k1k2_directions_flipped", SAMPLES_DIR / "surfaces.nurbs",
     dict(size=(240, 200), map="k1k2", directions=True, flip=True, rotate=(20, 30, 10)),
     ["--size", "240x200", "--map", "k1k2", "--directions", "--flip", "--rotate", "20,30,10"]),
    ("mean_normals", DATA_DIR / "cgal_mpi.obj",
     dict(size=(200, 150), map="mean", face_normals=True, vertex_normals=True, zoom=0.5),
     ["--size", "200x150", "--map", "mean", "--face-normals", "--vertex-normals", "--zoom",
      "0.5"]),
    ("bunny_fitted_mean_directions", DATA_DIR / "npm_bunny.obj",
     dict(size=(240, 180), map="mean", directions=True, zoom=1.8, radius="auto"),
     ["--size", "240x180", "--map", "mean", "--directions", "--zoom", "1.8", "--radius", "auto"]),
]


@pytest.mark.parametrize("name, path, kwargs, options", CASES, ids=[c[0] for c in CASES])
def test_render_equals_the_cli_png(cli, tmp_path, name, path, kwargs, options):
    png = tmp_path / "cli.png"
    result = run_cli(cli, "render", path, "--png", png, *options)
    assert result.returncode == 0, result.stderr
    expected = read_png_rgb(png)

    from_path = velmora.render(path, **kwargs)
    assert from_path.dtype == np.uint8 and from_path.shape == expected.shape
    np.testing.assert_array_equal(from_path, expected)

    model = velmora.load(path)
    np.testing.assert_array_equal(velmora.render(model, **kwargs), expected)
    # The picture is not just background.
    assert len(np.unique(expected.reshape(-1, 3), axis=0)) > 10


def test_render_rejects_bad_options_and_files(tmp_path):
    path = SAMPLES_DIR / "torus_quads.obj"
    for kwargs in (dict(map="curvy"), dict(size=(0, 10)), dict(size=(20000, 10)),
                   dict(zoom=0.0), dict(zoom=float("nan")), dict(radius="3x")):
        with pytest.raises(ValueError):
            velmora.render(path, **kwargs)
    with pytest.raises(FileNotFoundError):
        velmora.render(tmp_path / "missing.obj")
