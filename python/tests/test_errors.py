"""Hostile and unusable files: the malformed corpus ends in a model of the expected size or
in one exception whose text is velmora-cli's error line; OS refusals raise the matching
OSError subclass."""
import os
import subprocess
import sys

import pytest

import velmora
from conftest import DATA_DIR, run_cli

MALFORMED = DATA_DIR / "malformed"

# name, file, generated (made by make_malformed, the C++ corpus test's own generator, else in
# the corpus directory), meshes, faces; the faces count None marks a file velmora-cli refuses
# (and load raises ValueError for).
CORPUS = [
    ("garbage", "garbage.obj", True, 0, None),
    ("nul_byte", "nul_byte_mid_line.obj", False, 1, 1),
    ("utf16", "utf16le_with_bom.obj", False, 0, None),
    ("megabyte_face_line", "long_face_line.obj", True, 1, 2),
    ("megabyte_number", "long_number.obj", True, 1, 1),
    ("million_objects", "objects.obj", True, 1000000, 0),
    ("bad_indices", "bad_indices.obj", False, 1, 1),
    ("indices_beyond_2_64", "indices_beyond_2_64.obj", False, 1, 1),
    ("nan_and_inf", "nan_and_inf_coordinates.obj", False, 1, 1),
    ("one_vertex_three_times", "one_vertex_three_times.obj", False, 1, 2),
    ("all_faces_degenerate", "all_faces_degenerate.obj", False, 1, 6),
    ("ends_mid_line", "ends_mid_line.obj", False, 1, 2),
    ("polygon_300000", "polygon.obj", True, 1, 299998),
    ("fan", "fan.obj", True, 1, 299999),
    ("degree_zero", "degree_zero.nurbs", False, 0, None),
    ("huge_degrees", "negative_and_huge_degrees.nurbs", False, 0, None),
    ("huge_counts", "negative_and_huge_counts.nurbs", False, 0, None),
    ("too_few_knots", "too_few_knots.nurbs", False, 0, None),
    ("weights_zero", "all_weights_zero.nurbs", False, 0, None),
    ("nan_weights", "nan_weights.nurbs", False, 0, None),
    ("more_points", "more_points_than_declared.nurbs", False, 1, 450),
    ("fewer_points", "fewer_points_than_declared.nurbs", False, 0, None),
    ("degree_60", "degree_60_with_64_knots.nurbs", False, 0, None),
    ("ten_thousand_surfaces", "many.nurbs", True, 1000, 450000),
    ("vertices_without_faces", "vertices_without_faces.obj", False, 1, 0),
    ("cr_line_ends", "cr_line_ends.obj", False, 1, 2),
    ("unused_overflowed_vertex", "unused_overflowed_vertex.obj", False, 1, 2),
    ("ply_empty", "empty.ply", False, 0, None),
    ("ply_unknown_type", "unknown_type.ply", False, 0, None),
    ("ply_truncated", "truncated_binary.ply", False, 1, 1),
    ("ply_huge_counts", "huge_counts.ply", False, 1, 1),
    ("ply_nan", "nan_coordinates.ply", False, 1, 1),
    ("ply_bad_indices", "bad_indices.ply", False, 1, 3),
    ("stl_empty", "empty.stl", False, 0, None),
    ("stl_truncated_huge_count", "truncated_huge_count.stl", False, 0, None),
    ("stl_nan", "nan_coordinates.stl", False, 1, 1),
    ("off_empty", "empty.off", False, 0, None),
    ("off_truncated", "truncated.off", False, 1, 1),
    ("off_huge_counts", "huge_counts.off", False, 1, 1),
    ("off_nan", "nan_coordinates.off", False, 1, 1),
    ("off_bad_indices", "bad_indices.off", False, 1, 1),
]


def cli_error(cli, path):
    result = run_cli(cli, "info", path)
    assert result.returncode == 1
    line = result.stderr.splitlines()
    assert len(line) == 1 and line[0].startswith("velmora-cli: ")
    return line[0][len("velmora-cli: "):]


@pytest.mark.parametrize("name, file, generated, meshes, faces", CORPUS,
                         ids=[c[0] for c in CORPUS])
def test_malformed_corpus(cli, make_malformed, tmp_path, name, file, generated, meshes, faces):
    path = MALFORMED / file
    if generated:
        path = tmp_path / file
        subprocess.run([make_malformed, file, path], check=True)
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
    if hasattr(velmora, "render"):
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
