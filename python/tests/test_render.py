"""velmora.render gives velmora-cli render's pixels, from a path and from a loaded Model,
needing no display."""
import numpy as np
import pytest

import velmora
from conftest import DATA_DIR, SAMPLES_DIR, needs_render, read_png_rgb, run_cli

pytestmark = needs_render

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
    ("scalar_range_colorbar", DATA_DIR / "npm_bunny.obj",
     dict(size=(240, 180), scalar="H", range=(-40, 40), colorbar=True),
     ["--size", "240x180", "--scalar", "H", "--range", "-40,40", "--colorbar"]),
    ("curvedness_boundary_fit_turned", DATA_DIR / "cgal_elephant-with-holes.obj",
     dict(size=(200, 160), scalar="curvedness", symmetric=True, include_boundary=True,
          colorbar=True, fit=True, rotate=(0, 90, 0), zoom=1.5),
     ["--size", "200x160", "--scalar", "curvedness", "--symmetric", "--include-boundary",
      "--colorbar", "--fit", "--rotate", "0,90,0", "--zoom", "1.5"]),
    ("shape_index_overlays_flipped", SAMPLES_DIR / "torus_quads.obj",
     dict(size=(200, 150), scalar="shape_index", symmetric=False, wireframe=True,
          vertex_normals=True, flip=True, fit=True),
     ["--size", "200x150", "--scalar", "shape-index", "--no-symmetric", "--wireframe",
      "--vertex-normals", "--flip", "--fit"]),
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


# The values velmora-cli render refuses, refused in its words with Python's names.
REFUSED = [
    (dict(map="curvy"), 'map must be None, "gauss", "mean" or "k1k2", not "curvy"'),
    (dict(size=(0, 10)), "size needs (width, height) with both sides from 1 to 8192, e.g. "
                         "(800, 600), not (0, 10)"),
    (dict(size=(16384, 1)), "size needs (width, height) with both sides from 1 to 8192"),
    (dict(size=(2 ** 32 + 800, 600)), "size needs (width, height) with both sides"),
    (dict(size=(800,)), "size needs (width, height) with both sides"),
    (dict(size=(800.0, 600)), "size needs (width, height) with both sides"),
    (dict(zoom=0.0), "zoom needs a distance factor from 0.01 to 100, e.g. 2, not 0.0"),
    (dict(zoom=float("nan")), "zoom needs a distance factor from 0.01 to 100, e.g. 2, not nan"),
    (dict(zoom=1e30), "zoom needs a distance factor from 0.01 to 100"),
    (dict(zoom=0.0099), "zoom needs a distance factor from 0.01 to 100"),
    (dict(rotate=(float("nan"), 0, 0)), "rotate needs finite angles in degrees (at most 1e9 in "
                                        "size), not nan"),
    (dict(rotate=(0, 0, 1e39)), "rotate needs finite angles in degrees"),
    (dict(radius="3x"), '--radius needs a radius: 0.25 (model units), 3e (mean edge lengths)'),
    (dict(scalar="gaussian"), 'quantity must be one of "K", "H", "k1", "k2", "kmax", "kmin", '
                              '"shape-index", "curvedness", not \'gaussian\''),
    (dict(scalar="K", map="gauss"), "scalar excludes map"),
    (dict(colorbar=True), "colorbar needs scalar"),
    (dict(range=(0, 1)), "range needs scalar"),
    (dict(symmetric=False), "symmetric needs scalar"),
    (dict(scalar="K", range=(1, 1)), "range needs (lo, hi) with finite lo < hi, or \"auto\", "
                                     "not (1, 1)"),
    (dict(scalar="K", range=(0, float("inf"))), "range needs (lo, hi) with finite lo < hi"),
    (dict(scalar="K", range="0,1"), "range needs (lo, hi) with finite lo < hi"),
    (dict(scalar="K", symmetric=1), "symmetric must be None, True or False, not 1"),
]


@pytest.mark.parametrize("kwargs, message", REFUSED, ids=[str(r[0]) for r in REFUSED])
def test_render_refuses_what_the_cli_refuses(kwargs, message):
    with pytest.raises(ValueError) as error:
        velmora.render(SAMPLES_DIR / "torus_quads.obj", **kwargs)
    assert str(error.value).startswith(message)


def test_render_takes_the_zoom_bounds_and_refuses_missing_files(tmp_path):
    for zoom in (0.01, 100):
        assert velmora.render(SAMPLES_DIR / "torus_quads.obj", size=(8, 8), zoom=zoom).shape == \
            (8, 8, 3)
    with pytest.raises(FileNotFoundError):
        velmora.render(tmp_path / "missing.obj")
