#pragma once

// FixedFunctionGl: the part of OpenGL ES 1.1 the engine's renderer calls, on WebGL 1, which has
// no fixed function. The GLES 1.1 entry points themselves (glVertexPointer, glMatrixMode,
// glEnable, glDrawElements, ...) are defined in FixedFunctionGl.cpp and take precedence over the
// browser's WebGL bindings of the same name; everything else (textures, blending, clearing,
// read-back) goes straight to WebGL.
// Implements: client vertex, colour and texture-coordinate arrays streamed into one buffer per
// draw; the current colour; projection and model-view matrices (load, identity, ortho); texturing
// on or off with GL_MODULATE; wide line strips drawn as quads (WebGL draws 1-pixel lines only);
// the OES framebuffer entry points through the loader, on WebGL's own framebuffers.
// Does not implement: lighting, fog, matrix stacks, texture environments other than modulate,
// point sprites, several texture units.
// Depends on: WebGL 1 through emscripten's emscripten_gl* bindings.

namespace webgl {

class FixedFunctionGl {
public:
    // The GL loader a host hands the engine: our OES framebuffer entry points by name.
    static void* procAddress(const char* name);
    // Compiles the two shader pairs. False, with the browser's log in `error`, when they fail.
    static bool init(const char** error);
};

} // namespace webgl
