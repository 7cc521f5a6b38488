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
# "K", "H", "k1", "k2", "kmax", "kmin", "shape-index" (or "shape_index"), "curvedness".
_Quantity = str
_Range = Union[None, Literal["auto"], tuple[float, float]]

class Model:
    """A loaded model file, or one built from arrays: its meshes in file order, centred on
    the origin as a whole."""

    @property
    def meshes(self) -> list[Mesh]: ...
    @staticmethod
    def from_arrays(vertices: npt.ArrayLike, faces: npt.ArrayLike) -> Model: ...
    @property
    def path(self) -> Optional[str]: ...
    @property
    def offset(self) -> npt.NDArray[np.float64]: ...
    def save_csv(self, path: _PathArgument, radius: _Radius = None) -> None: ...
    def save_ply(
        self,
        path: _PathArgument,
        map: _ClassMap = None,
        scalar: Optional[_Quantity] = None,
        range: _Range = None,
        symmetric: Optional[bool] = None,
        include_boundary: bool = False,
        radius: _Radius = None,
    ) -> None: ...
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
    def faces(self) -> npt.NDArray[np.int64]: ...
    @property
    def face_normals(self) -> npt.NDArray[np.float64]: ...
    @property
    def face_areas(self) -> npt.NDArray[np.float64]: ...
    def stats(self, quantity: _Quantity, include_boundary: bool = False) -> dict[str, Any]: ...
    def curvature(self, radius: _Radius = None) -> dict[str, npt.NDArray[Any]]: ...

def curvature(
    vertices: npt.ArrayLike, faces: npt.ArrayLike, radius: _Radius = None
) -> dict[str, npt.NDArray[Any]]: ...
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
    scalar: Optional[_Quantity] = None,
    range: _Range = None,
    symmetric: Optional[bool] = None,
    colorbar: bool = False,
    include_boundary: bool = False,
    fit: bool = False,
) -> npt.NDArray[np.uint8]: ...
def pick(
    model_or_path: Union[Model, _PathArgument],
    x: int,
    y: int,
    size: tuple[int, int] = (800, 600),
    rotate: tuple[float, float, float] = (0.0, 0.0, 0.0),
    zoom: float = 1.0,
    flip: bool = False,
    fit: bool = False,
    radius: _Radius = None,
) -> Optional[dict[str, Any]]: ...
