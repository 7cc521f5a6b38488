"""The build backend of pyproject.toml: builds the Python module's CMake target and packs the
`velmora` package into a wheel with the standard library alone.

Debian 12 packages no backend that drives a CMake project the way this one needs (only the
extension target, no tests, no viewer), so this file is that backend. It runs offline and
needs only what scripts/install-deps.sh installs.

Config settings (`pip wheel -C KEY=VALUE`, `pip install --config-settings KEY=VALUE`):
  build-dir  a CMake build directory to build the extension in. An existing configured one
             (the test command's) is built as it is configured, so nothing is compiled
             twice; otherwise it is configured for a Release build without tests. Default:
             build/wheel in the source tree.
  jobs       parallel build jobs (default: CMAKE_BUILD_PARALLEL_LEVEL, else every core).
  strip      "false" keeps the extension's debug information (default: stripped when a
             `strip` program is found).
"""
import base64
import hashlib
import os
import re
import shutil
import subprocess
import sys
import sysconfig
import tempfile
import tomllib
import zipfile
from pathlib import Path

SOURCE_DIR = Path(__file__).resolve().parents[2]
PACKAGE_DIR = SOURCE_DIR / "python" / "velmora"
PACKAGE_FILES = ("__init__.py", "__init__.pyi", "py.typed")
EXTENSION_TARGET = "velmora_python"
# The extension's init function is PyInit_velmora, so inside the package it is the
# submodule velmora.velmora.
EXTENSION_NAME = "velmora"


def _project():
    with open(SOURCE_DIR / "pyproject.toml", "rb") as f:
        return tomllib.load(f)["project"]


def _version():
    """The C++ project's version: project(velmora VERSION x.y.z) in CMakeLists.txt."""
    text = (SOURCE_DIR / "CMakeLists.txt").read_text()
    found = re.search(r"project\(\s*velmora\s+VERSION\s+([0-9][0-9.]*)", text)
    if not found:
        raise RuntimeError("CMakeLists.txt: no version in project(velmora VERSION ...)")
    return found.group(1)


def _dist_info_name():
    return f"{_project()['name']}-{_version()}.dist-info"


def _wheel_tag():
    soabi = sysconfig.get_config_var("SOABI") or ""  # cpython-311-x86_64-linux-gnu
    found = re.match(r"cpython-(\d+)", soabi)
    if sys.implementation.name != "cpython" or not found:
        raise RuntimeError(f"velmora builds for CPython only, not {sys.implementation.name}")
    python = f"cp{found.group(1)}"
    platform = re.sub(r"[^A-Za-z0-9]", "_", sysconfig.get_platform())
    return f"{python}-{python}-{platform}"


def _metadata():
    project = _project()
    lines = [
        "Metadata-Version: 2.1",
        f"Name: {project['name']}",
        f"Version: {_version()}",
        f"Summary: {project['description']}",
        f"Requires-Python: {project['requires-python']}",
    ]
    lines += [f"Classifier: {c}" for c in project.get("classifiers", [])]
    lines += [f"Requires-Dist: {d}" for d in project.get("dependencies", [])]
    for extra, requirements in project.get("optional-dependencies", {}).items():
        lines.append(f"Provides-Extra: {extra}")
        lines += [f'Requires-Dist: {r}; extra == "{extra}"' for r in requirements]
    lines.append("Description-Content-Type: text/markdown")
    readme = (SOURCE_DIR / project["readme"]).read_text(encoding="utf-8")
    return "\n".join(lines) + "\n\n" + readme


def _wheel_file():
    return ("Wheel-Version: 1.0\n"
            f"Generator: velmora_wheel {_version()}\n"
            "Root-Is-Purelib: false\n"
            f"Tag: {_wheel_tag()}\n")


def _setting(config_settings, key, default=None):
    value = (config_settings or {}).get(key, default)
    return value[-1] if isinstance(value, list) else value


def _run(command):
    print("velmora_wheel:", " ".join(map(str, command)), file=sys.stderr, flush=True)
    subprocess.run([str(c) for c in command], check=True)


def _build_extension(config_settings):
    """Builds the extension target and returns the directory that holds it."""
    cmake = shutil.which("cmake")
    if not cmake:
        raise RuntimeError("cmake is not on PATH (Debian: apt install cmake)")
    build_dir = Path(_setting(config_settings, "build-dir", SOURCE_DIR / "build" / "wheel"))
    if not build_dir.is_absolute():
        build_dir = SOURCE_DIR / build_dir
    if not (build_dir / "CMakeCache.txt").exists() or build_dir == SOURCE_DIR / "build" / "wheel":
        configure = [cmake, "-S", SOURCE_DIR, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
                     "-DVELMORA_BUILD_TESTS=OFF", "-DVELMORA_PYTHON=ON",
                     f"-DPython_EXECUTABLE={sys.executable}"]
        if shutil.which("ccache"):
            configure += ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache",
                          "-DCMAKE_C_COMPILER_LAUNCHER=ccache"]
        _run(configure)
    jobs = _setting(config_settings, "jobs",
                    os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 1)))
    _run([cmake, "--build", build_dir, "--target", EXTENSION_TARGET, "-j", jobs])
    return build_dir / "python"


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def _pack(wheel_path, files):
    """files: (name in the wheel, bytes, unix mode). Adds RECORD last, as the format asks."""
    record = [_record_line(name, data) for name, data, _ in files]
    record.append(f"{_dist_info_name()}/RECORD,,")
    files = files + [(f"{_dist_info_name()}/RECORD", ("\n".join(record) + "\n").encode(), 0o644)]
    with zipfile.ZipFile(wheel_path, "w", compression=zipfile.ZIP_DEFLATED) as wheel:
        for name, data, mode in files:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.external_attr = (0o100000 | mode) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            wheel.writestr(info, data)


def _extension_bytes(path, config_settings):
    strip = shutil.which("strip")
    if str(_setting(config_settings, "strip", "true")).lower() in ("0", "false", "no") or not strip:
        return path.read_bytes()
    with tempfile.TemporaryDirectory() as scratch:
        copy = Path(scratch) / path.name
        shutil.copyfile(path, copy)
        _run([strip, "--strip-debug", copy])
        return copy.read_bytes()


def _package_files(module_dir, config_settings):
    suffix = sysconfig.get_config_var("EXT_SUFFIX")
    extension = module_dir / f"{EXTENSION_NAME}{suffix}"
    if not extension.exists():
        built = sorted(p.name for p in module_dir.glob(f"{EXTENSION_NAME}.*.so"))
        raise RuntimeError(f"{extension} was not built (found: {built or 'nothing'}); the "
                           "build directory may be configured for another Python")
    files = [(f"velmora/{name}", (PACKAGE_DIR / name).read_bytes(), 0o644)
             for name in PACKAGE_FILES]
    files.append(("velmora/_version.py",
                  f'__version__ = "{_version()}"\n'.encode(), 0o644))
    files.append((f"velmora/{extension.name}", _extension_bytes(extension, config_settings),
                  0o755))
    # The renderer's shaders, where the module looks first (beside itself); a build without
    # the renderer has none.
    shaders = module_dir / "resources" / "shaders"
    for shader in sorted(shaders.glob("*.glsl")) if shaders.is_dir() else []:
        files.append((f"velmora/resources/shaders/{shader.name}", shader.read_bytes(), 0o644))
    return files


def _dist_info_files():
    dist_info = _dist_info_name()
    return [(f"{dist_info}/METADATA", _metadata().encode(), 0o644),
            (f"{dist_info}/WHEEL", _wheel_file().encode(), 0o644),
            (f"{dist_info}/top_level.txt", b"velmora\n", 0o644)]


# PEP 517 hooks.

def get_requires_for_build_wheel(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    for name, data, _ in _dist_info_files():
        path = Path(metadata_directory) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    return _dist_info_name()


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    module_dir = _build_extension(config_settings)
    files = _package_files(module_dir, config_settings) + _dist_info_files()
    name = f"{_project()['name']}-{_version()}-{_wheel_tag()}.whl"
    _pack(Path(wheel_directory) / name, files)
    return name
