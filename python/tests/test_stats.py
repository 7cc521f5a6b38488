"""Mesh.stats gives the numbers of velmora-cli curvature --stats: compared as the CLI prints
them (six significant digits), per quantity, with boundary vertices left out or taken in."""
import math

import pytest

import velmora
from conftest import DATA_DIR, run_cli

QUANTITIES = ["K", "H", "k1", "k2", "kmax", "kmin", "shape-index", "curvedness"]


def cli_stats(cli, path, include_boundary):
    result = run_cli(cli, "curvature", path, "--stats",
                     *(["--include-boundary"] if include_boundary else []))
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    left_out = int(lines[1].split(", ")[-1].split()[0])
    rows = {}
    for line in lines[3:3 + len(QUANTITIES)]:
        name, *values, not_finite = line.split()
        rows[name] = (values, int(not_finite))
    return left_out, rows


def as_cli_text(value):
    return "-" if math.isnan(value) else format(value, ".6g")


@pytest.mark.parametrize("path", [DATA_DIR / "cgal_elephant-with-holes.obj",
                                  DATA_DIR / "npm_bunny.obj"], ids=lambda p: p.name)
@pytest.mark.parametrize("include_boundary", [False, True])
def test_stats_equal_the_cli(cli, path, include_boundary):
    left_out, expected = cli_stats(cli, path, include_boundary)
    (mesh,) = velmora.load(path).meshes
    for q in QUANTITIES:
        s = mesh.stats(q, include_boundary=include_boundary)
        values, not_finite = expected[q]
        assert [as_cli_text(s[k]) for k in ("min", "p2", "median", "p98", "max")] == values, q
        assert (s["not_finite"], s["boundary_left_out"]) == (not_finite, left_out), q
        assert s["finite"] + s["not_finite"] + s["boundary_left_out"] == len(mesh.vertices)


def test_stats_takes_the_curvature_key_and_refuses_other_names():
    mesh = velmora.load(DATA_DIR / "npm_bunny.obj").meshes[0]
    assert mesh.stats("shape_index") == mesh.stats("shape-index")
    with pytest.raises(ValueError, match="quantity must be one of"):
        mesh.stats("gauss")
