"""The package's stub against the module it describes, and the version it reports. Run against
the build tree's module (the stub from the sources) and against the installed package (the
stub it ships)."""
import ast
import os
import re
import subprocess
import types
from pathlib import Path

import pytest

import velmora

SOURCE_DIR = Path(os.environ.get("VELMORA_SOURCE_DIR", Path(__file__).resolve().parents[2]))
IS_PACKAGE = hasattr(velmora, "__path__")


def stub_path():
    if IS_PACKAGE:
        return Path(velmora.__file__).with_name("__init__.pyi")
    return SOURCE_DIR / "python" / "velmora" / "__init__.pyi"


def public(names):
    return {n for n in names if not n.startswith("_")}


def stub_names():
    """{function: its parameter names, class: {member: parameter names, None for a
    property}}."""
    tree = ast.parse(stub_path().read_text())

    def parameters(function):
        args = function.args
        names = [a.arg for a in args.posonlyargs + args.args + args.kwonlyargs]
        return [n for n in names if n != "self"]

    def is_property(function):
        return any(isinstance(d, ast.Name) and d.id == "property" for d in function.decorator_list)

    found = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            found[node.name] = parameters(node)
        elif isinstance(node, ast.ClassDef):
            found[node.name] = {
                item.name: None if is_property(item) else parameters(item)
                for item in node.body if isinstance(item, ast.FunctionDef)}
    return {name: value for name, value in found.items() if not name.startswith("_")}


def signature_parameters(function):
    """The parameter names in pybind11's signature line ("name(a: T, b: U = 1) -> R")."""
    first = (function.__doc__ or "").lstrip().splitlines()[0]
    inside = first[first.index("(") + 1:first.rindex(") ->")]
    depth, current, names = 0, "", []
    for ch in inside + ",":
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        if ch == "," and depth == 0:
            if current.strip():
                names.append(current.split(":")[0].split("=")[0].strip())
            current = ""
        else:
            current += ch
    return [n for n in names if n != "self"]


def module_names():
    names = getattr(velmora, "__all__", None) or public(dir(velmora))
    result = {}
    for name in public(names):
        value = getattr(velmora, name)
        if isinstance(value, types.ModuleType):
            continue
        if isinstance(value, type):
            result[name] = {member: (signature_parameters(getattr(value, member))
                                     if callable(getattr(value, member)) else None)
                            for member in public(dir(value))}
        else:
            result[name] = signature_parameters(value) if callable(value) else None
    return result


def test_stub_names_and_parameters_match_the_module():
    stub, module = stub_names(), module_names()
    if not hasattr(velmora, "render"):
        stub.pop("render")  # a module built without the viewer draws no pictures
    assert set(stub) == set(module), "stub and module name different things"
    for name, members in module.items():
        if isinstance(members, dict):
            assert set(stub[name]) == set(members), f"members of {name}"
            for member, parameters in members.items():
                assert stub[name][member] == parameters, f"{name}.{member}"
        else:
            assert stub[name] == members, f"parameters of {name}"


def test_the_package_carries_its_stub_marker_and_the_projects_version():
    if not IS_PACKAGE:
        pytest.skip("the build tree holds the bare extension; the installed package has these")
    folder = Path(velmora.__file__).parent
    assert (folder / "py.typed").is_file()
    assert stub_path().is_file()
    cli = os.environ.get("VELMORA_CLI")
    if not cli:
        pytest.fail("VELMORA_CLI must name the velmora-cli program to compare with")
    out = subprocess.run([cli, "--version"], capture_output=True, text=True, check=True).stdout
    assert out == f"velmora-cli {velmora.__version__}\n"
    assert re.fullmatch(r"\d+\.\d+\.\d+", velmora.__version__)
    # Every public name of the extension is the package's, and its classes say so.
    assert velmora.Model.__module__ == "velmora"
    assert "load" in velmora.__all__ and velmora.load is velmora.velmora.load
