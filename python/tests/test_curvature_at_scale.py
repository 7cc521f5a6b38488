"""Mesh.curvature(radius=...) equals velmora-cli curvature --radius R --csv to the bit, keeps
the model's one-ring values for later calls, and refuses a radius the CLI refuses with the
CLI's words."""
import numpy as np
import pytest

import velmora
from conftest import DATA_DIR, SAMPLES_DIR, needs_render, run_cli
from test_curvature_matches_cli import csv_from_module


@pytest.mark.parametrize("path, radius, cli_radius", [
    (DATA_DIR / "npm_bunny.obj", "3e", "3e"),  # a scan
    (DATA_DIR / "npm_bunny.obj", "auto", "auto"),
    (DATA_DIR / "mayavi_shuttle.obj", "2%", "2%"),  # several meshes of different sizes
    (SAMPLES_DIR / "torus_quads.obj", 0.3, "0.3"),  # a Python number is model units
    (SAMPLES_DIR / "torus_quads.obj", "auto", "auto"),  # a clean torus: auto takes a quartic
], ids=lambda p: getattr(p, "name", str(p)))
def test_fitted_columns_equal_the_cli_csv(cli, path, radius, cli_radius):
    model = velmora.load(path)
    one_ring = [mesh.curvature() for mesh in model.meshes]
    expected = run_cli(cli, "curvature", path, "--radius", cli_radius, "--csv", "-")
    assert expected.returncode == 0, expected.stderr
    ours = csv_from_module(model, radius).splitlines()
    theirs = expected.stdout.splitlines()
    assert len(ours) == len(theirs)
    for line, (a, b) in enumerate(zip(ours, theirs)):
        assert a == b, f"row {line}"
    # The fit differs from the one-ring estimates, which the model still gives afterwards.
    fitted = model.meshes[0].curvature(radius=radius)
    assert not np.array_equal(fitted["H"], one_ring[0]["H"], equal_nan=True)
    for mesh, before in zip(model.meshes, one_ring):
        after = mesh.curvature()
        for name, column in before.items():
            np.testing.assert_array_equal(after[name], column, err_msg=name)
    assert model.meshes[0].curvature(radius="one-ring")["H"].tobytes() == \
        one_ring[0]["H"].tobytes()


@needs_render
def test_a_fitted_picture_leaves_the_one_ring_values(tmp_path):
    model = velmora.load(SAMPLES_DIR / "torus_quads.obj")
    before = model.meshes[0].curvature()
    velmora.render(model, size=(64, 48), map="mean", radius="4e")
    after = model.meshes[0].curvature()
    for name, column in before.items():
        np.testing.assert_array_equal(after[name], column, err_msg=name)


@pytest.mark.parametrize("radius, shown", [
    ("3x", "3x"), ("-1", "-1"), ("0e", "0e"), ("101%", "101%"), ("nan", "nan"),
    (0, "0"), (-0.5, "-0.5"), (float("inf"), "inf"), (True, "True"), ([3], "[3]"),
])
def test_a_bad_radius_is_the_clis_error(cli, radius, shown):
    mesh = velmora.load(SAMPLES_DIR / "torus_quads.obj").meshes[0]
    with pytest.raises(ValueError) as error:
        mesh.curvature(radius=radius)
    result = run_cli(cli, "curvature", SAMPLES_DIR / "torus_quads.obj", f"--radius={shown}")
    assert result.returncode != 0
    assert result.stderr.splitlines()[0] == "velmora-cli: " + str(error.value)
