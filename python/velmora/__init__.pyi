# Type stub of the package `velmora`, written from the extension's signatures and docstrings.
# python/package_tests/test_stub.py fails when its names and the module's part ways.
import os
from typing import Any, Literal, Optional, Union

import numpy as np
import numpy.typing as npt

__version__: str

_PathArgument = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
# A number in model units, or "0.25", "3e" (mean edge lengths), "1%" (of the bounding-box
# diagonal), "auto" or "one-ring"; None for the one-ring estimates.
_Radius = Union[None, float, str]
_ClassMap = Optional[Literal["gauss", "mean", "k1k2"]]

class Model:
    """A loaded model file: its meshes in file order, centred on the origin as a whole."""

    @property
    def meshes(self) -> list[Mesh]: ...
    @property
    def path(self) -> str: ...
    @property
    def report(self) -> dict[str, Any]: ...
    def flip(self) -> None: ...

class Mesh:
    """One triangle mesh of a Model; every array is a new copy on each access."""

    @property
    def index(self) -> int: ...
    @property
    def vertices(self) -> npt.NDArray[np.float64]: ...
    @property
    def vertex_ids(self) -> npt.NDArray[np.uint64]: ...
    @property
    def boundary(self) -> npt.NDArray[np.bool_]: ...
    @property
    def faces(self) -> npt.NDArray[np.int32]: ...
    def curvature(self, radius: _Radius = None) -> dict[str, npt.NDArray[Any]]: ...

def load(path: _PathArgument) -> Model: ...
def render(
    model_or_path: Union[Model, _PathArgument],
    size: tuple[int, int] = (800, 600),
    map: _ClassMap = None,
    wireframe: bool = False,
    rotate: tuple[float, float, float] = (0.0, 0.0, 0.0),
    zoom: float = 1.0,
    flip: bool = False,
    curvatures: bool = False,
    face_normals: bool = False,
    vertex_normals: bool = False,
    directions: bool = False,
    radius: _Radius = None,
) -> npt.NDArray[np.uint8]: ...
