"""Models built from NumPy arrays: the same mesh, skips, report and curvature as the file the
arrays come from; bad arrays refused with TypeError or ValueError or skipped and counted, never
a crash; the centring shift that leads back to the file's coordinates."""
import numpy as np
import pytest

import velmora
from conftest import DATA_DIR, SAMPLES_DIR


def obj_arrays(path):
    """The v and f records of a single-object OBJ file, as float64 and int64 (0-based)."""
    vertices, faces = [], []
    for line in path.read_text().splitlines():
        fields = line.split()
        if fields and fields[0] == "v":
            vertices.append([float(x) for x in fields[1:4]])
        elif fields and fields[0] == "f":
            faces.append([int(x.split("/")[0]) - 1 for x in fields[1:]])
    return np.array(vertices, dtype=np.float64), np.array(faces, dtype=np.int64)


def assert_same_model(a, b):
    for mesh_a, mesh_b in zip(a.meshes, b.meshes, strict=True):
        for name in ("vertices", "vertex_ids", "faces", "boundary", "face_normals",
                     "face_areas"):
            np.testing.assert_array_equal(getattr(mesh_a, name), getattr(mesh_b, name), name)
        ca, cb = mesh_a.curvature(), mesh_b.curvature()
        for name in ca:
            # Bit for bit: the same bytes, NaN included.
            assert ca[name].tobytes() == cb[name].tobytes(), name


@pytest.mark.parametrize("path", [
    DATA_DIR / "npm_bunny.obj",
    DATA_DIR / "cgal_torus_quad.obj",  # quads, split at the build as at load
    SAMPLES_DIR / "torus_quads.obj",
], ids=lambda p: p.name)
def test_arrays_of_a_file_give_its_model_bit_for_bit(path):
    vertices, faces = obj_arrays(path)
    loaded = velmora.load(path)
    built = velmora.Model.from_arrays(vertices, faces)
    assert_same_model(built, loaded)
    assert built.offset.tobytes() == loaded.offset.tobytes()
    assert built.path is None and loaded.path == str(path)
    # The one-call form gives the same dict.
    direct = velmora.curvature(vertices, faces)
    expected = loaded.meshes[0].curvature()
    assert direct.keys() == expected.keys()
    for name in expected:
        assert direct[name].tobytes() == expected[name].tobytes(), name


def test_any_layout_dtype_and_byte_order_reads_the_same():
    vertices, faces = obj_arrays(DATA_DIR / "npm_bunny.obj")
    wide = np.zeros((len(vertices), 7))
    wide[:, 1:6:2] = vertices  # every other column: strided rows and columns
    for v, f in [
        (wide[:, 1:6:2], faces),
        (np.asfortranarray(vertices), np.asfortranarray(faces)),
        (np.ascontiguousarray(vertices[::-1])[::-1], np.ascontiguousarray(faces[::-1])[::-1]),
        (vertices.astype(">f8"), faces.astype(">i4")),
        (vertices, faces.astype(np.uint16)),
        (vertices, faces.astype(np.uint64)),
        (vertices.tolist(), faces.tolist()),
    ]:
        # A fresh reference: the curvature pass recomputes the face normals on centred positions.
        assert_same_model(velmora.Model.from_arrays(v, f), velmora.Model.from_arrays(vertices, faces))
    # float32 vertices are widened exactly.
    single = vertices.astype(np.float32)
    assert_same_model(velmora.Model.from_arrays(single, faces),
                      velmora.Model.from_arrays(single.astype(np.float64), faces))


SQUARE = np.array([[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0]], dtype=np.float64)
NAN_ROW = np.array([[np.nan, 0, 0]])

# name, vertices, faces, the error (type, start of its message) or the faces kept and the
# skips counted ({reason: count}) with the rows of the first notes.
BAD = [
    ("vertices_two_columns", SQUARE[:, :2], [[0, 1, 2]],
     (ValueError, "vertices must be N x 3, not of shape (4, 2)")),
    ("vertices_flat", SQUARE.ravel(), [[0, 1, 2]], (ValueError, "vertices must be N x 3")),
    ("faces_five_columns", SQUARE, [[0, 1, 2, 3, 0]],
     (ValueError, "faces must be F x 3 or F x 4, not of shape (1, 5)")),
    ("faces_flat", SQUARE, np.array([0, 1, 2]), (ValueError, "faces must be F x 3 or F x 4")),
    ("faces_float", SQUARE, np.array([[0.0, 1.0, 2.0]]),
     (TypeError, "faces must be of an integer dtype, not float64")),
    ("faces_bool", SQUARE, np.ones((1, 3), dtype=bool), (TypeError, "faces must be of an")),
    ("vertices_complex", SQUARE.astype(np.complex128), [[0, 1, 2]],
     (TypeError, "vertices must be float32 or float64, not complex128")),
    ("vertices_int", SQUARE.astype(np.int64), [[0, 1, 2]],
     (TypeError, "vertices must be float32 or float64, not int64")),
    ("vertices_strings", [["a", "b", "c"]], [[0, 1, 2]], (ValueError, "could not convert")),
    ("vertices_empty", np.zeros((0, 3)), np.zeros((0, 3), dtype=int),
     (ValueError, "vertices is empty")),
    ("every_vertex_nan", np.full((3, 3), np.nan), [[0, 1, 2]],
     (ValueError, "the arrays hold no mesh")),
    ("faces_empty", SQUARE, np.zeros((0, 3), dtype=np.int32), (0, {}, [])),
    ("negative_index", SQUARE, [[0, 1, 2], [0, -1, 2]],
     (1, {"face index outside the vertex list": 1}, [1])),
    ("index_past_the_end", SQUARE, [[0, 1, 4], [0, 2, 3]],
     (1, {"face index outside the vertex list": 1}, [0])),
    ("index_beyond_int64", SQUARE, np.array([[0, 1, 2], [0, 2, 2 ** 63 + 5]], dtype=np.uint64),
     (1, {"face index outside the vertex list": 1}, [1])),
    ("repeated_corner", SQUARE, [[0, 1, 1, 2], [0, 2, 3, 3]],
     (0, {"face that names one vertex twice": 2}, [0, 1])),
    ("repeated_face", SQUARE, [[0, 1, 2], [2, 1, 0], [0, 2, 3]],
     (2, {"face over the corners of an earlier face": 1}, [1])),
    ("nan_vertex", np.vstack([SQUARE, NAN_ROW]), [[0, 1, 2], [0, 2, 4]],
     (1, {"vertex with a non-finite coordinate": 1, "face that uses a skipped vertex": 1},
      [4, 1])),
    ("infinite_float32_vertex", np.vstack([SQUARE, [[0, np.inf, 0]]]).astype(np.float32),
     [[0, 1, 2]], (1, {"vertex with a non-finite coordinate": 1}, [4])),
]


@pytest.mark.parametrize("name, vertices, faces, outcome", BAD, ids=[b[0] for b in BAD])
def test_bad_arrays_are_refused_or_skipped_and_counted(name, vertices, faces, outcome):
    if isinstance(outcome[0], type):
        error, message = outcome
        with pytest.raises(error) as raised:
            velmora.Model.from_arrays(vertices, faces)
        assert str(raised.value).startswith(message), str(raised.value)
        return
    kept, skipped, rows = outcome
    model = velmora.Model.from_arrays(vertices, faces)
    (mesh,) = model.meshes
    assert len(mesh.faces) == kept
    assert model.report["skipped"] == skipped
    assert [where for kind, where, _ in model.report["notes"]] == rows
    assert all(kind == "row" for kind, _, _ in model.report["notes"])


def test_offset_leads_back_to_the_file_coordinates(tmp_path):
    # Far from the origin, where centring moves every coordinate.
    rng = np.random.default_rng(7)
    positions = rng.uniform(-1, 1, (40, 3)) * [3, 5, 7] + [1.5e4, -2.5e3, 123.25]
    faces = rng.permuted(np.tile(np.arange(40), (60, 1)), axis=1)[:, :3]
    path = tmp_path / "far.obj"
    path.write_text("".join(f"v {x!r} {y!r} {z!r}\n" for x, y, z in positions) +
                    "".join(f"f {a + 1} {b + 1} {c + 1}\n" for a, b, c in faces))
    for model in (velmora.load(path), velmora.Model.from_arrays(positions, faces)):
        assert model.offset.dtype == np.float64 and model.offset.shape == (3,)
        np.testing.assert_allclose(model.offset, (positions.min(0) + positions.max(0)) / 2,
                                   rtol=0, atol=0)
        mesh = model.meshes[0]
        rows = mesh.vertex_ids.astype(np.int64) - 1
        # Centring subtracts and the offset adds back: exact but for the last bit.
        np.testing.assert_allclose(mesh.vertices + model.offset, positions[rows], rtol=1e-15,
                                   atol=0)


def test_face_arrays_and_boundary_of_a_known_mesh():
    # A unit square of two triangles and a lone triangle standing up behind it.
    vertices = np.vstack([SQUARE, [[0, 0, 1], [1, 0, 1]]])
    model = velmora.Model.from_arrays(vertices, np.array([[0, 1, 2], [0, 2, 3], [0, 4, 5]],
                                                         dtype=np.int8))
    mesh = model.meshes[0]
    assert mesh.faces.dtype == np.int64 and mesh.faces.tolist() == [[0, 1, 2], [0, 2, 3],
                                                                    [0, 4, 5]]
    assert mesh.face_normals.dtype == np.float64 and mesh.face_normals.shape == (3, 3)
    np.testing.assert_allclose(mesh.face_normals, [[0, 0, 1], [0, 0, 1], [0, 1, 0]],
                               atol=1e-15)
    np.testing.assert_allclose(mesh.face_areas, [0.5, 0.5, 0.5])
    assert mesh.boundary.dtype == np.bool_ and mesh.boundary.all()
    assert repr(model) == "<velmora.Model from arrays with 1 meshes>"
    assert model.report["skipped"] == {}
