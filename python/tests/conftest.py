"""Shared helpers for the velmora module tests: where the sources and velmora-cli are, running
the CLI, and reading the PNG files it writes."""
import os
import struct
import subprocess
import zlib
from pathlib import Path

import numpy as np
import pytest

SOURCE_DIR = Path(os.environ.get("VELMORA_SOURCE_DIR", Path(__file__).resolve().parents[2]))
DATA_DIR = SOURCE_DIR / "tests" / "data"
SAMPLES_DIR = SOURCE_DIR / "samples"

# A module built without the viewer (-DVELMORA_BUILD_GUI=OFF) has no velmora.render.
needs_render = pytest.mark.skipif(not hasattr(__import__("velmora"), "render"),
                                  reason="this velmora module was built without the viewer")


def program_named_by(variable, what):
    path = os.environ.get(variable)
    if not path:
        pytest.fail(f"{variable} must name {what}")
    return path


@pytest.fixture(scope="session")
def cli():
    return program_named_by("VELMORA_CLI", "the velmora-cli program to compare with")


@pytest.fixture(scope="session")
def make_malformed():
    """The program that writes the generated files of the malformed-input corpus."""
    return program_named_by("VELMORA_MAKE_MALFORMED", "the make_malformed program")


def run_cli(cli_path, *args):
    return subprocess.run([cli_path, *map(str, args)], capture_output=True, text=True,
                          timeout=600)


def read_png_rgb(path):
    """The pixels of an 8-bit RGB, non-interlaced PNG (what velmora-cli writes) as H x W x 3."""
    data = Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 2, 0)
    stride = width * 3
    raw = np.frombuffer(zlib.decompress(idat), dtype=np.uint8).reshape(height, stride + 1)
    out = np.zeros((height, stride), dtype=np.uint8)
    prior = np.zeros(stride, dtype=np.int32)
    for y in range(height):
        kind, line = raw[y, 0], raw[y, 1:].astype(np.int32)
        if kind == 0:
            row = line
        elif kind == 1:  # Sub: a running sum per channel
            row = np.cumsum(line.reshape(-1, 3), axis=0).reshape(-1) & 0xFF
        elif kind == 2:  # Up
            row = (line + prior) & 0xFF
        else:  # Average and Paeth depend on the byte just decoded
            row = np.zeros(stride, dtype=np.int32)
            for x in range(stride):
                left = row[x - 3] if x >= 3 else 0
                up = prior[x]
                if kind == 3:
                    predicted = (left + up) >> 1
                else:
                    upper_left = prior[x - 3] if x >= 3 else 0
                    p = left + up - upper_left
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                    predicted = left if pa <= pb and pa <= pc else (up if pb <= pc else upper_left)
                row[x] = (line[x] + predicted) & 0xFF
        out[y] = row
        prior = row
    return out.reshape(height, width, 3)
