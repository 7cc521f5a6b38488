"""Every curvature column equals velmora-cli curvature --csv, compared as the CLI's printed
text (%.17g, which round-trips every double), on real meshes and a .nurbs file."""
import numpy as np
import pytest

import velmora
from conftest import DATA_DIR, SAMPLES_DIR, run_cli


def csv_from_module(model, radius=None):
    def text(value):
        return format(value, ".17g")

    lines = ["mesh,id,x,y,z,nx,ny,nz,K,H,k1,k2,gauss_sign,d1x,d1y,d1z,d2x,d2y,d2z,angle_sum,"
             "mixed_area,boundary"]
    for m, mesh in enumerate(model.meshes):
        c = mesh.curvature(radius=radius)
        columns = [mesh.vertices, c["normal"], c["K"][:, None], c["H"][:, None],
                   c["k1"][:, None], c["k2"][:, None]]
        head = np.hstack(columns).tolist()
        tail = np.hstack([c["d1"], c["d2"], c["angle_sum"][:, None],
                          c["mixed_area"][:, None]]).tolist()
        for vid, a, sign, b, boundary in zip(mesh.vertex_ids.tolist(), head,
                                            c["gauss_sign"].tolist(), tail,
                                            mesh.boundary.tolist()):
            lines.append(",".join([str(m), str(vid), *map(text, a), str(sign), *map(text, b),
                                   "1" if boundary else "0"]))
    return "\n".join(lines) + "\n"


@pytest.mark.parametrize("path, flip", [
    (DATA_DIR / "cgal_elephant-with-holes.obj", False),  # holes: boundary vertices
    (DATA_DIR / "mayavi_shuttle.obj", True),  # several objects, flipped
    (SAMPLES_DIR / "surfaces.nurbs", False),
    (SAMPLES_DIR / "torus_quads.obj", True),  # quads split at load
], ids=lambda p: getattr(p, "name", str(p)))
def test_every_column_equals_the_cli_csv(cli, path, flip):
    model = velmora.load(path)
    if flip:
        model.flip()
    expected = run_cli(cli, "curvature", path, "--csv", "-", *(["--flip"] if flip else []))
    assert expected.returncode == 0, expected.stderr
    ours = csv_from_module(model).splitlines()
    theirs = expected.stdout.splitlines()
    assert len(ours) == len(theirs)
    for line, (a, b) in enumerate(zip(ours, theirs)):
        assert a == b, f"row {line}"


def test_flip_keeps_k_and_negates_h_k1_k2():
    model = velmora.load(SAMPLES_DIR / "torus_quads.obj")
    before = model.meshes[0].curvature()
    model.flip()
    after = model.meshes[0].curvature()
    np.testing.assert_array_equal(after["K"], before["K"])
    for name in ("H", "k1", "k2"):
        np.testing.assert_allclose(after[name], -before[name], atol=1e-12, err_msg=name)
