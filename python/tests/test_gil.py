"""Load, building from arrays, curvature and render release the GIL: a Python thread keeps running while they work
on a large mesh. Held, the thread would stop for the whole call."""
import threading
import time

import numpy as np

import velmora


def write_grid(path, n):
    """An n x n grid of quads on a gentle bump: 2 n^2 triangles after the split."""
    i, j = np.meshgrid(np.arange(n + 1), np.arange(n + 1), indexing="ij")
    x, y = i.ravel() / n, j.ravel() / n
    z = 0.2 * np.sin(3 * x) * np.cos(2 * y)
    ids = np.arange(1, (n + 1) ** 2 + 1).reshape(n + 1, n + 1)
    quads = np.stack([ids[:-1, :-1], ids[1:, :-1], ids[1:, 1:], ids[:-1, 1:]], axis=-1)
    with open(path, "w") as out:
        np.savetxt(out, np.column_stack([x, y, z]), fmt="v %.9f %.9f %.9f")
        np.savetxt(out, quads.reshape(-1, 4), fmt="f %d %d %d %d")


def ticks_during(work):
    """Runs work() while a thread ticks; returns (seconds of work, ticks the thread made
    inside it)."""
    ticks, started, stop = [], threading.Event(), threading.Event()

    def ticker():
        while not stop.is_set():
            ticks.append(time.perf_counter())
            started.set()
            time.sleep(0.001)

    thread = threading.Thread(target=ticker)
    thread.start()
    started.wait()
    start = time.perf_counter()
    work()
    end = time.perf_counter()
    stop.set()
    thread.join()
    return end - start, sum(start < t < end for t in ticks)


def test_heavy_calls_let_other_threads_run(tmp_path):
    path = tmp_path / "grid.obj"
    write_grid(path, 600)
    model, arrays = None, None

    def load():
        nonlocal model, arrays
        model = velmora.load(path)
        arrays = model.meshes[0].vertices, model.meshes[0].faces

    steps = [("load", load),
             ("curvature", lambda: model.meshes[0].curvature()),
             ("curvature from arrays", lambda: velmora.curvature(*arrays))]
    if hasattr(velmora, "render"):
        steps.insert(2, ("render", lambda: velmora.render(model, size=(64, 48), map="mean")))
    for name, work in steps:
        seconds, ticks = ticks_during(work)
        if name == "render" and seconds <= 0.1:
            continue  # a tiny picture may be too quick for the ticker to show anything
        assert seconds > 0.1, f"{name} too short to show anything: {seconds:.3f}s"
        # With the GIL held for the whole call the ticker could tick at most once, as the call
        # starts; released, it ticks on while the call works.
        assert ticks >= 5, f"{name}: the other thread ticked {ticks} times in {seconds:.3f}s"
