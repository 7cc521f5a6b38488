"""Hostile and unusable files: the malformed corpus ends in a model of the expected size or
in one exception whose text is velmora-cli's error line; OS refusals raise the matching
OSError subclass."""
import os
import random
import subprocess
import sys

import pytest

import velmora
from conftest import DATA_DIR, run_cli

MALFORMED = DATA_DIR / "malformed"


def binary_garbage():
    data = bytearray(random.Random(20261215).randbytes(1 << 16))
    # One line that starts with no keyword: nothing in it can be read.
    return b"\xff" + bytes(data).replace(b"\n", b"\x00")


def megabyte_face_line():
    return "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3 " + "4 1 2 3 " * 131072 + "\n"


def megabyte_number():
    return ("o a\nv 1" + "0" * (1 << 20) + " 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n# " +
            "x" * (1 << 20) + "\nv 1 1 0\nf 2 4 3\n")


def huge_polygon():
    n = 300000
    vertices = "".join(f"v {k} {(k * k) % 1000} 0\n" for k in range(n))
    return "o polygon\n" + vertices + "f " + " ".join(str(k) for k in range(1, n + 1)) + "\n"


def fan_against_the_ring_passes():
    n = 300000
    text = ["o fan\n"] + [f"v {k} {(k * 7) % 13} 1\n" for k in range(1, n + 2)] + ["f 1 2 3\n"]
    text += [f"f 1 {k} {k + 1}\n" for k in range(n, 2, -1)]
    return "".join(text)


def patch(degree, weight):
    text = ("START_OBJECT s\nlocation 0 0 0\ndegree " + degree + "\nnum_ctrl_pts 4 4\n"
            "knots u 0 0 0 0 1 1 1 1 1\nknots v 0 0 0 0 1 1 1 1 1\n")
    for i in range(4):
        for j in range(4):
            text += f"point {i} {j} {i} {j} {(i * j) % 3} {weight}\n"
    return text + "END_OBJECT\n"


def ten_thousand_surfaces():
    valid = patch("4 4", "1")
    broken = [patch("0 4", "1"), patch("4 4", "0"),
              "START_OBJECT cut\ndegree 4 4\nnum_ctrl_pts 4 4\n"]
    return "".join(valid if k % 10 == 0 else broken[k % 3] for k in range(10000))


# name, file (in the corpus, or the name to generate), generator, meshes, faces; the faces
# count None marks a file velmora-cli refuses (and load raises ValueError for).
CORPUS = [
    ("garbage", "garbage.obj", binary_garbage, 0, None),
    ("nul_byte", "nul_byte_mid_line.obj", None, 1, 1),
    ("utf16", "utf16le_with_bom.obj", None, 0, None),
    ("megabyte_face_line", "long_face_line.obj", megabyte_face_line, 1, 2),
    ("megabyte_number", "long_number.obj", megabyte_number, 1, 1),
    ("million_objects", "objects.obj", lambda: "o x\n" * 1000000, 1000000, 0),
    ("bad_indices", "bad_indices.obj", None, 1, 1),
    ("indices_beyond_2_64", "indices_beyond_2_64.obj", None, 1, 1),
    ("nan_and_inf", "nan_and_inf_coordinates.obj", None, 1, 1),
    ("one_vertex_three_times", "one_vertex_three_times.obj", None, 1, 2),
    ("all_faces_degenerate", "all_faces_degenerate.obj", None, 1, 6),
    ("ends_mid_line", "ends_mid_line.obj", None, 1, 2),
    ("polygon_300000", "polygon.obj", huge_polygon, 1, 299998),
    ("fan", "fan.obj", fan_against_the_ring_passes, 1, 299999),
    ("degree_zero", "degree_zero.nurbs", None, 0, None),
    ("huge_degrees", "negative_and_huge_degrees.nurbs", None, 0, None),
    ("huge_counts", "negative_and_huge_counts.nurbs", None, 0, None),
    ("too_few_knots", "too_few_knots.nurbs", None, 0, None),
    ("weights_zero", "all_weights_zero.nurbs", None, 0, None),
    ("nan_weights", "nan_weights.nurbs", None, 0, None),
    ("more_points", "more_points_than_declared.nurbs", None, 1, 450),
    ("fewer_points", "fewer_points_than_declared.nurbs", None, 0, None),
    ("degree_60", "degree_60_with_64_knots.nurbs", None, 0, None),
    ("ten_thousand_surfaces", "many.nurbs", ten_thousand_surfaces, 1000, 450000),
    ("vertices_without_faces", "vertices_without_faces.obj", None, 1, 0),
    ("cr_line_ends", "cr_line_ends.obj", None, 1, 2),
    ("unused_overflowed_vertex", "unused_overflowed_vertex.obj", None, 1, 2),
    ("ply_empty", "empty.ply", None, 0, None),
    ("ply_unknown_type", "unknown_type.ply", None, 0, None),
    ("ply_truncated", "truncated_binary.ply", None, 1, 1),
    ("ply_huge_counts", "huge_counts.ply", None, 1, 1),
    ("ply_nan", "nan_coordinates.ply", None, 1, 1),
    ("ply_bad_indices", "bad_indices.ply", None, 1, 3),
    ("stl_empty", "empty.stl", None, 0, None),
    ("stl_truncated_huge_count", "truncated_huge_count.stl", None, 0, None),
    ("stl_nan", "nan_coordinates.stl", None, 1, 1),
    ("off_empty", "empty.off", None, 0, None),
    ("off_truncated", "truncated.off", None, 1, 1),
    ("off_huge_counts", "huge_counts.off", None, 1, 1),
    ("off_nan", "nan_coordinates.off", None, 1, 1),
    ("off_bad_indices", "bad_indices.off", None, 1, 1),
]


def cli_error(cli, path):
    result = run_cli(cli, "info", path)
    assert result.returncode == 1
    line = result.stderr.splitlines()
    assert len(line) == 1 and line[0].startswith("velmora-cli: ")
    return line[0][len("velmora-cli: "):]


@pytest.mark.parametrize("name, file, generate, meshes, faces", CORPUS, ids=[c[0] for c in CORPUS])
def test_malformed_corpus(cli, tmp_path, name, file, generate, meshes, faces):
    path = MALFORMED / file
    if generate is not None:
        path = tmp_path / file
        content = generate()
        path.write_bytes(content if isinstance(content, bytes) else content.encode())
    if faces is None:
        with pytest.raises(ValueError) as error:
            velmora.load(path)
        assert str(error.value) == cli_error(cli, path)
        return
    model = velmora.load(path)
    mesh_list = model.meshes
    assert len(mesh_list) == meshes
    # Every mesh with faces comes first in these files; a million empty ones need no look.
    assert sum(len(mesh.faces) for mesh in mesh_list[:1000]) == faces
    if mesh_list:
        # The first curvature call computes every mesh of the model.
        c = mesh_list[0].curvature()
        assert len(c["K"]) == len(mesh_list[0].vertex_ids)


def test_refusals_raise_the_oserror_the_system_gave(cli, tmp_path):
    cases = [(tmp_path / "missing.obj", FileNotFoundError),
             (tmp_path / "folder.obj", IsADirectoryError),
             (tmp_path / "model.stl", ValueError)]
    (tmp_path / "folder.obj").mkdir()
    (tmp_path / "model.stl").write_text("solid x\n")
    if os.geteuid() != 0:  # root reads any file
        locked = tmp_path / "locked.obj"
        locked.write_text("v 0 0 0\n")
        locked.chmod(0)
        cases.append((locked, PermissionError))
    for path, kind in cases:
        with pytest.raises(kind) as error:
            velmora.load(path)
        assert str(error.value) == cli_error(cli, path), path
        assert type(error.value) is kind
        if kind is not ValueError:
            assert error.value.errno is not None


class _PathLike:
    def __init__(self, path):
        self.path = path

    def __fspath__(self):
        return self.path


def test_file_names_are_taken_as_open_takes_them(tmp_path):
    # A name that is not UTF-8: os.listdir gives it as a str with surrogates.
    raw = os.path.join(os.fsencode(tmp_path), b"caf\xe9 model.obj")
    with open(raw, "w") as out:
        out.write("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")
    listed = os.path.join(str(tmp_path), os.listdir(tmp_path)[0])
    for name in (raw, listed, _PathLike(raw), _PathLike(listed)):
        model = velmora.load(name)
        assert len(model.meshes[0].faces) == 1, name
        assert model.path == listed
        assert os.fsencode(model.path) == raw
    assert velmora.render(raw, size=(8, 8)).shape == (8, 8, 3)
    missing = raw.replace(b"model", b"gone")
    with pytest.raises(FileNotFoundError) as error:
        velmora.load(missing)
    assert str(error.value).startswith(os.fsdecode(missing) + ": cannot open")
    with pytest.raises(TypeError):
        velmora.load(3)


def test_running_out_of_memory_raises_memory_error(tmp_path):
    # Run apart, under an address-space limit just above what the interpreter already holds.
    path = tmp_path / "vertices.obj"
    path.write_bytes(b"v 1 2 3\n" * 4000000)
    script = f"""
import resource, velmora
size = int(next(l for l in open('/proc/self/status') if l.startswith('VmSize')).split()[1])
limit = (size + 48 * 1024) * 1024
resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
try:
    velmora.load({str(path)!r})
except MemoryError as error:
    print('MemoryError', error)
"""
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                            timeout=300)
    assert result.returncode == 0, result.stderr
    assert result.stdout == f"MemoryError out of memory reading {path}\n"
