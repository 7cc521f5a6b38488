// Live OpenGL objects made by Velmora's own code, per kind: a name counts from its
// glGen*/glCreate* until its glDelete*. A count that does not return to its earlier value
// after a scene is replaced is a GPU memory leak. Display lists count one per list (the
// font takes 256). The counters are relaxed atomics, cheap enough to stay on in every build.
// They do not see what Dear ImGui's OpenGL backend makes for itself (its font texture,
// program and buffers, released by its Shutdown).
#pragma once

#include <cstdint>

namespace velmora {

enum class glObjectKind {
    program,
    shader,
    vertexArray,
    buffer,
    displayList,
    texture,
    framebuffer,
    renderbuffer
};
constexpr int glObjectKindCount = 8;

// Adds `delta` (negative on deletion) to the live count of `kind`.
void countGlObjects(glObjectKind kind, std::int64_t delta);
std::int64_t liveGlObjects(glObjectKind kind);
// Every kind together.
std::int64_t liveGlObjects();

}  // namespace velmora
