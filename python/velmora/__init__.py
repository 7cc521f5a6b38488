"""Velmora: polygon meshes and their discrete curvatures as NumPy arrays.

The compiled extension (the submodule velmora.velmora) does the work; this package gives its
names, its documentation and the version of the C++ project it was built from.
"""
from . import velmora as _extension
from ._version import __version__
from .velmora import *  # noqa: F401,F403  (the extension's public names, listed below)

__doc__ = _extension.__doc__
__all__ = sorted(name for name in vars(_extension) if not name.startswith("_"))

# Classes report the package as their module, so that help(), repr() and error messages say
# velmora.Model rather than the submodule that happens to hold the code.
def _claim_classes():
    for name in __all__:
        value = getattr(_extension, name)
        if isinstance(value, type) and value.__module__ == _extension.__name__:
            value.__module__ = __name__


_claim_classes()
del _claim_classes
