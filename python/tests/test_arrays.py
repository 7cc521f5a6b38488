"""Shapes, dtypes and meaning of the arrays a Model hands out, on a small file whose answer
is known: a quad (split at load), and a second object whose face borrows a vertex of the
first (copied into it, so its ids are not a dense run)."""
import numpy as np
import pytest

import velmora

SMALL_OBJ = """o first
v 0 0 0
v 2 0 0
v 2 2 0
v 0 2 0
f 1 2 3 4
o second
v 2 0 1
v 0 2 1
f 1 5 6
"""
# The model is centred on the middle of its bounding box.
CENTRE = np.array([1.0, 1.0, 0.5])
FILE_POSITIONS = {1: (0, 0, 0), 2: (2, 0, 0), 3: (2, 2, 0), 4: (0, 2, 0), 5: (2, 0, 1),
                  6: (0, 2, 1)}


@pytest.fixture
def small_model(tmp_path):
    path = tmp_path / "small.obj"
    path.write_text(SMALL_OBJ)
    return velmora.load(path)


def test_meshes_vertices_faces_and_report(small_model):
    assert small_model.report["vertices_copied"] == 1
    assert small_model.report["lines"] == 10
    first, second = small_model.meshes
    assert (first.index, second.index) == (0, 1)

    for mesh, ids, faces in ((first, [1, 2, 3, 4], 2), (second, [1, 5, 6], 1)):
        assert mesh.vertices.dtype == np.float64 and mesh.vertices.shape == (len(ids), 3)
        assert mesh.vertex_ids.dtype == np.uint64 and mesh.vertex_ids.tolist() == ids
        assert mesh.boundary.dtype == np.bool_ and mesh.boundary.all()
        assert mesh.faces.dtype == np.int64 and mesh.faces.shape == (faces, 3)
        expected = np.array([FILE_POSITIONS[i] for i in ids], dtype=float) - CENTRE
        np.testing.assert_array_equal(mesh.vertices, expected)

    # The quad is cut along its diagonal 1-3 (a tie), keeping the loop's orientation.
    triangles = [tuple(first.vertex_ids[f].tolist()) for f in first.faces]
    assert sorted(triangles) == [(1, 2, 3), (1, 3, 4)]
    # Rows of the copied vertex found through the non-dense ids.
    assert second.vertex_ids[second.faces].tolist() == [[1, 5, 6]]


def test_curvature_arrays(small_model):
    for mesh in small_model.meshes:
        n = len(mesh.vertex_ids)
        c = mesh.curvature()
        assert set(c) == {"K", "H", "k1", "k2", "kmax", "kmin", "shape_index", "curvedness",
                          "d1", "d2", "normal", "gauss_sign", "angle_sum", "mixed_area"}
        for name, values in c.items():
            assert values.shape == ((n, 3) if name in ("d1", "d2", "normal") else (n,)), name
            assert values.dtype == (np.int32 if name == "gauss_sign" else np.float64), name
        np.testing.assert_array_equal(c["kmax"], np.maximum(c["k1"], c["k2"]))
        np.testing.assert_array_equal(c["kmin"], np.minimum(c["k1"], c["k2"]))
    # The flat quad: normals along +z, corner angles summing to 2 pi over its four corners.
    c = small_model.meshes[0].curvature()
    np.testing.assert_allclose(c["normal"], [[0, 0, 1]] * 4, atol=1e-15)
    assert c["angle_sum"].sum() == pytest.approx(2 * np.pi)


def test_arrays_are_owned_by_numpy_and_outlive_the_model(tmp_path):
    path = tmp_path / "one.obj"
    path.write_text("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")
    mesh = velmora.load(path).meshes[0]  # the Model object is dropped at once
    vertices, k = mesh.vertices, mesh.curvature()["K"]
    del mesh
    assert vertices.flags.owndata and vertices.flags.writeable and vertices.shape == (3, 3)
    assert k.shape == (3,)
