"""velmora.pick gives velmora-cli pick's row, value for value, for the same view options, on a
Model or a path; a background pixel gives None where the CLI says "no vertex under"."""
import pytest

import velmora
from conftest import DATA_DIR, SAMPLES_DIR, run_cli

INTS = {"mesh", "id", "gauss_sign"}

# name, file, pixel, keyword arguments, the same as CLI options
CASES = [
    ("centre", DATA_DIR / "npm_bunny.obj", (400, 300), {}, []),
    ("fit_turned_zoomed", DATA_DIR / "npm_bunny.obj", (130, 95),
     dict(size=(240, 180), fit=True, rotate=(10, -30, 0), zoom=1.4),
     ["--size", "240x180", "--fit", "--rotate", "10,-30,0", "--zoom", "1.4"]),
    ("flipped_fitted_curvature", SAMPLES_DIR / "torus_quads.obj", (440, 321),
     dict(flip=True, radius="3e"), ["--flip", "--radius", "3e"]),
    ("second_object", SAMPLES_DIR / "two_objects.obj", (561, 283), dict(fit=True), ["--fit"]),
]


def cli_row(cli, path, x, y, options):
    result = run_cli(cli, "pick", path, "--at", f"{x},{y}", *options)
    if result.returncode != 0:
        assert "no vertex under" in result.stderr, result.stderr
        return None
    header, row = result.stdout.splitlines()
    return dict(zip(header.split(","), row.split(",")))


def as_cli_text(key, value):
    if key == "boundary":
        return "1" if value else "0"
    return str(value) if key in INTS else format(value, ".17g")


@pytest.mark.parametrize("name, path, at, kwargs, options", CASES, ids=[c[0] for c in CASES])
def test_pick_equals_the_cli_row(cli, name, path, at, kwargs, options):
    expected = cli_row(cli, path, *at, options)
    assert expected is not None, "the case should hit the model"
    for source in (path, velmora.load(path)):
        row = velmora.pick(source, *at, **kwargs)
        assert list(row) == list(expected)
        assert {k: as_cli_text(k, v) for k, v in row.items()} == expected
        assert isinstance(row["boundary"], bool) and isinstance(row["id"], int)
    if name == "second_object":
        assert row["mesh"] == 1


def test_background_and_outside_pixels(cli):
    path = SAMPLES_DIR / "torus_quads.obj"
    assert cli_row(cli, path, 2, 2, []) is None
    assert velmora.pick(path, 2, 2) is None
    for x, y in ((800, 0), (-1, 5), (0, 600)):
        with pytest.raises(ValueError, match="is outside the 800x600 picture"):
            velmora.pick(path, x, y)
