/*
 * Draws fixed-function GLES 1.1 calls on WebGL 1. The state calls (matrices, client arrays,
 * colour, texturing, line width) mostly just record values in one shared State; nothing reaches
 * the browser from them until a draw. A draw call then multiplies the matrices, copies the client
 * arrays from memory into a buffer and runs one of two small shader programs, textured or flat.
 * FixedFunctionGl::init has to succeed on the current context first, and again after a context is
 * restored, because draws are dropped until it has. Client array memory is read at the draw, so it
 * must still be valid and filled then.
 */
#include "platform/web/gl/FixedFunctionGl.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The browser's own bindings of the entry points defined below, under the names emscripten gives
// them for exactly this case.
extern "C" {
void emscripten_glEnable(GLenum cap);
void emscripten_glDisable(GLenum cap);
void emscripten_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void emscripten_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
const GLubyte* emscripten_glGetString(GLenum name);
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
}

namespace {

// GLES 1.1 names WebGL does not have.
constexpr GLenum kVertexArray = 0x8074;
constexpr GLenum kColorArray = 0x8076;
constexpr GLenum kTextureCoordArray = 0x8078;
constexpr GLenum kModelView = 0x1700;
constexpr GLenum kProjection = 0x1701;
constexpr GLenum kTexture2D = 0x0DE1;
// Capabilities of the fixed-function pipeline only: switching them is a no-op here.
constexpr GLenum kFixedOnlyCaps[] = {0x0B50 /* lighting */, 0x0BC0 /* alpha test */, 0x0B60 /* fog */,
                                     0x0BA1 /* normalize */, 0x0B57 /* colour material */};

// The same attribute slots serve both programs, so bindArrays can set up attributes without asking
// which program is in use.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kColorAttribute = 1;
constexpr GLuint kTexCoordAttribute = 2;

// One array as a gl*Pointer call described it. The pointer is borrowed, not copied: the bytes are
// read when a draw streams them.
struct ClientArray {
    bool enabled = false;
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;
    const std::uint8_t* pointer = nullptr;

    // Size of one vertex's entry without padding: two floats give 8 bytes, four unsigned bytes
    // give 4. A type not named here counts as four bytes per component.
    std::size_t elementBytes() const
    {
        const std::size_t component = type == GL_UNSIGNED_BYTE || type == GL_BYTE     ? 1
                                      : type == GL_SHORT || type == GL_UNSIGNED_SHORT ? 2
                                                                                      : 4;
        return component * static_cast<std::size_t>(size);
    }
    // GL's convention: a stride of 0 means tightly packed, so two floats with stride 0 step by 8
    // bytes.
    std::size_t step() const { return stride ? static_cast<std::size_t>(stride) : elementBytes(); }
};

// Column-major as GL expects: the element at (row, column) is m[column * 4 + row], so a
// translation sits in m[12] to m[14]. It starts as the identity.
struct Matrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Returns a * b: a point transformed by the result goes through b first and then a, which is why
// draws pass the projection as a and the model-view as b.
Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            r.m[column * 4 + row] = sum;
        }
    return r;
}

// A location of -1 means the uniform is absent; the flat program has no sampler, so its sampler
// stays -1.
struct Program {
    GLuint name = 0;
    GLint mvp = -1;
    GLint sampler = -1;
};

struct State {
    bool ready = false;
    bool texturing = false;
    ClientArray vertices;
    ClientArray colors;
    ClientArray texCoords;
    float color[4] = {1, 1, 1, 1};
    GLenum matrixMode = kModelView;
    Matrix modelView;
    Matrix projection;
    float lineWidth = 1.0f;
    // x, y, width and height. The width and height convert between clip space and pixels for wide
    // lines.
    GLint viewport[4] = {0, 0, 1, 1};
    Program textured;
    Program flat;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // Scratch corners for wide lines, kept here so that the storage outlives the draw reading it
    // and can be reused by the next one.
    std::vector<float> wideLine;
    // Compile and link messages. The error text init hands out points into this string, so it
    // lasts only until the next init.
    std::string log;
};

State& state()
{
    static State s;
    return s;
}

// The matrix that load and multiply calls act on. Any mode other than projection selects the
// model-view matrix.
Matrix& currentMatrix()
{
    State& s = state();
    return s.matrixMode == kProjection ? s.projection : s.modelView;
}

// Shared by both programs. GL fills missing position components with z = 0 and w = 1, so
// two-component positions work with the vec4 attribute.
const char* const kVertexShader = R"(
attribute vec4 aPosition;
attribute vec4 aColor;
attribute vec2 aTexCoord;
uniform mat4 uMvp;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    vColor = aColor;
    vTexCoord = aTexCoord;
    gl_Position = uMvp * aPosition;
}
)";

// GL_MODULATE on an RGBA texture: both factors multiplied, channel by channel.
const char* const kTexturedFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() { gl_FragColor = vColor * texture2D(uTexture, vTexCoord); }
)";

const char* const kFlatFragmentShader = R"(
precision mediump float;
varying vec4 vColor;
void main() { gl_FragColor = vColor; }
)";

// Returns 0 on failure, after appending the compiler's message to the log and deleting the shader.
GLuint compile(GLenum type, const char* source, std::string& log)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log += text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool link(Program& program, const char* fragmentSource, std::string& log)
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, log);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!vertex || !fragment)
        return false;
    program.name = glCreateProgram();
    glAttachShader(program.name, vertex);
    glAttachShader(program.name, fragment);
    // Locations take effect only at link time, so these bindings must come before glLinkProgram.
    glBindAttribLocation(program.name, kPositionAttribute, "aPosition");
    glBindAttribLocation(program.name, kColorAttribute, "aColor");
    glBindAttribLocation(program.name, kTexCoordAttribute, "aTexCoord");
    glLinkProgram(program.name);
    // The shaders stay attached, so GL only marks them for deletion and keeps them as long as the
    // program needs them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program.name, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program.name, sizeof text, nullptr, text);
        log += text;
        return false;
    }
    program.mvp = glGetUniformLocation(program.name, "uMvp");
    program.sampler = glGetUniformLocation(program.name, "uTexture");
    return true;
}

// Points an attribute at its part of the uploaded span. The base is the span's lowest address, so
// the difference is the byte offset in the buffer: with positions at 1000 and colours at 1008, the
// offsets are 0 and 8.
void setAttribute(GLuint index, const ClientArray& array, const std::uint8_t* base)
{
    glEnableVertexAttribArray(index);
    // Unsigned bytes are scaled to 0..1, so a colour byte of 255 reaches the shader as 1.0; other
    // types keep their values.
    const GLboolean normalized = array.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE;
    glVertexAttribPointer(index, array.size, array.type, normalized, static_cast<GLsizei>(array.step()),
                          reinterpret_cast<const void*>(array.pointer - base));
}

// Streams the client arrays covering vertices [0, vertexCount) into the vertex buffer and points
// the program's attributes at them; picks the program for the texturing state.
void bindArrays(std::size_t vertexCount, const Matrix& mvp)
{
    State& s = state();
    // Texturing alone is not enough: without a texture coordinate array the draw falls back to the
    // flat program and the plain colour.
    const bool textured = s.texturing && s.texCoords.enabled;
    const Program& program = textured ? s.textured : s.flat;
    glUseProgram(program.name);
    glUniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp.m);
    if (textured)
        glUniform1i(program.sampler, 0);

    // One upload of the bytes every enabled array spans: the renderer interleaves them.
    const ClientArray* arrays[3] = {&s.vertices, s.colors.enabled ? &s.colors : nullptr,
                                    textured ? &s.texCoords : nullptr};
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;
    for (const ClientArray* array : arrays) {
        if (!array || !array->pointer)
            continue;
        const std::uint8_t* first = array->pointer;
        // The last vertex counts only its own bytes, not a whole stride, so nothing past the
        // caller's array is read. With stride 24 and a 12-byte position, four vertices end at 24 *
        // 3 + 12 = 84. The count must be at least 1, as the subtraction is unsigned.
        const std::uint8_t* last = first + array->step() * (vertexCount - 1) + array->elementBytes();
        begin = begin ? std::min(begin, first) : first;
        end = end ? std::max(end, last) : last;
    }
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    // The draw callers have checked the position pointer, so the span has a start by now. Storage
    // is replaced on each draw, since the client memory may have changed in between.
    glBufferData(GL_ARRAY_BUFFER, end - begin, begin, GL_STREAM_DRAW);
    setAttribute(kPositionAttribute, s.vertices, begin);
    if (arrays[1]) {
        setAttribute(kColorAttribute, s.colors, begin);
    } else {
        // With the array disabled, the shader reads one constant value for all vertices: the
        // colour last set by glColor4f.
        glDisableVertexAttribArray(kColorAttribute);
        glVertexAttrib4fv(kColorAttribute, s.color);
    }
    if (arrays[2])
        setAttribute(kTexCoordAttribute, s.texCoords, begin);
    else
        glDisableVertexAttribArray(kTexCoordAttribute);
}

// Gate for both draw calls: before a successful init, or without a position array, they do
// nothing.
bool drawable()
{
    const State& s = state();
    return s.ready && s.vertices.enabled && s.vertices.pointer;
}

// A line strip wider than a pixel, as one quad per segment in pixel space (WebGL's lines are one
// pixel wide). Only float positions of two or more components.
bool drawWideLineStrip(GLint first, GLsizei count)
{
    State& s = state();
    // False tells glDrawArrays to draw the strip the ordinary way; true means it has been dealt
    // with here.
    if (s.lineWidth <= 1.5f || s.vertices.type != GL_FLOAT || s.vertices.size < 2 || count < 2)
        return false;
    const Matrix mvp = multiply(s.projection, s.modelView);
    const float halfWidth = s.lineWidth * 0.5f;
    const float vw = static_cast<float>(s.viewport[2]);
    const float vh = static_cast<float>(s.viewport[3]);
    auto toPixels = [&](GLint i, float& px, float& py) {
        // Only x and y are read and z is taken as 0, which is why the third matrix column is
        // missing below.
        const float* v = reinterpret_cast<const float*>(s.vertices.pointer + s.vertices.step() * i);
        const float x = mvp.m[0] * v[0] + mvp.m[4] * v[1] + mvp.m[12];
        const float y = mvp.m[1] * v[0] + mvp.m[5] * v[1] + mvp.m[13];
        const float w = mvp.m[3] * v[0] + mvp.m[7] * v[1] + mvp.m[15];
        // From -1..1 to 0..width: with a viewport 800 wide, 0.5 becomes 600. Working in pixels
        // keeps the line equally thick in every direction.
        px = (x / w + 1.0f) * 0.5f * vw;
        py = (y / w + 1.0f) * 0.5f * vh;
    };
    s.wideLine.clear();
    for (GLint i = first; i + 1 < first + count; ++i) {
        float x0, y0, x1, y1;
        toPixels(i, x0, y0);
        toPixels(i + 1, x1, y1);
        const float length = std::hypot(x1 - x0, y1 - y0);
        // Two points on the same pixel position have no direction, and the division below would be
        // by zero.
        if (length <= 0.0f)
            continue;
        // The segment's normal, scaled to half the width. From (0, 0) to (10, 0) with a half width
        // of 2 it is (0, 2), so the quad reaches from y = -2 to y = 2.
        const float nx = -(y1 - y0) / length * halfWidth;
        const float ny = (x1 - x0) / length * halfWidth;
        const float corners[6][2] = {{x0 + nx, y0 + ny}, {x0 - nx, y0 - ny}, {x1 + nx, y1 + ny},
                                     {x1 + nx, y1 + ny}, {x0 - nx, y0 - ny}, {x1 - nx, y1 - ny}};
        for (const auto& c : corners) {
            // Back from pixels to clip space: 600 of 800 becomes 0.5 again.
            s.wideLine.push_back(c[0] / vw * 2.0f - 1.0f);
            s.wideLine.push_back(c[1] / vh * 2.0f - 1.0f);
        }
    }
    // Every segment had zero length: there is nothing to draw, and the ordinary path is not tried
    // either.
    if (s.wideLine.empty())
        return true;
    // bindArrays reads the shared state, so the quads take the place of the caller's arrays for
    // one draw. All three values must be put back before returning, or later draws would read the
    // scratch corners.
    const ClientArray saved = s.vertices;
    const bool colors = s.colors.enabled;
    const bool texturing = s.texturing;
    s.vertices = ClientArray{true, 2, GL_FLOAT, 0, reinterpret_cast<const std::uint8_t*>(s.wideLine.data())};
    // The strip's colour is the current one: per-vertex colours would not line up with the quads.
    s.colors.enabled = false;
    s.texturing = false;
    const std::size_t vertexCount = s.wideLine.size() / 2;
    // The identity matrix, because the corners are already in clip space.
    bindArrays(vertexCount, Matrix());
    emscripten_glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
    s.vertices = saved;
    s.colors.enabled = colors;
    s.texturing = texturing;
    return true;
}

bool isFixedOnlyCap(GLenum cap)
{
    return std::find(std::begin(kFixedOnlyCaps), std::end(kFixedOnlyCaps), cap) != std::end(kFixedOnlyCaps);
}

// Null for an array kind not handled here; the callers then ignore the request.
ClientArray* clientArray(GLenum array)
{
    State& s = state();
    switch (array) {
    case kVertexArray: return &s.vertices;
    case kColorArray: return &s.colors;
    case kTextureCoordArray: return &s.texCoords;
    default: return nullptr;
    }
}

void setPointer(ClientArray& array, GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    array.size = size;
    array.type = type;
    array.stride = stride;
    array.pointer = static_cast<const std::uint8_t*>(pointer);
}

// The OES framebuffer entry points: WebGL has framebuffers in its core.
void genFramebuffersOes(GLsizei n, GLuint* names)
{
    glGenFramebuffers(n, names);
}
void deleteFramebuffersOes(GLsizei n, const GLuint* names)
{
    glDeleteFramebuffers(n, names);
}
void bindFramebufferOes(GLenum target, GLuint name)
{
    glBindFramebuffer(target, name);
}
void framebufferTexture2DOes(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level)
{
    glFramebufferTexture2D(target, attachment, textarget, texture, level);
}
GLenum checkFramebufferStatusOes(GLenum target)
{
    return glCheckFramebufferStatus(target);
}

} // namespace

namespace webgl {

// Builds both programs and the buffers on the current context. On failure the error points to the
// log text and ready stays false, so draws do nothing.
bool FixedFunctionGl::init(const char** error)
{
    State& s = state();
    // WebHost calls this again for a restored context, where the old program and buffer names mean
    // nothing, so they are forgotten rather than deleted. Matrices, arrays and colour return to
    // their defaults too.
    s = State();
    if (!link(s.textured, kTexturedFragmentShader, s.log) || !link(s.flat, kFlatFragmentShader, s.log)) {
        *error = s.log.c_str();
        return false;
    }
    glGenBuffers(1, &s.vertexBuffer);
    glGenBuffers(1, &s.indexBuffer);
    // Wide lines need the viewport even if glViewport is not called before the first draw.
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    s.ready = true;
    return true;
}

// Finds an entry point by exact name, for the loader that WebHost hands to AppHost; unknown names
// give null.
void* FixedFunctionGl::procAddress(const char* name)
{
    struct Entry {
        const char* name;
        void* address;
    };
    static const Entry entries[] = {
        {"glGenFramebuffersOES", reinterpret_cast<void*>(&genFramebuffersOes)},
        {"glDeleteFramebuffersOES", reinterpret_cast<void*>(&deleteFramebuffersOes)},
        {"glBindFramebufferOES", reinterpret_cast<void*>(&bindFramebufferOes)},
        {"glFramebufferTexture2DOES", reinterpret_cast<void*>(&framebufferTexture2DOes)},
        {"glCheckFramebufferStatusOES", reinterpret_cast<void*>(&checkFramebufferStatusOes)},
    };
    for (const Entry& entry : entries)
        if (std::strcmp(entry.name, name) == 0)
            return entry.address;
    return nullptr;
}

} // namespace webgl

// The GLES 1.1 entry points the engine calls.
extern "C" {

// Texturing is no WebGL capability: it becomes a flag that picks the program at the next draw.
// Other capabilities go to the browser, except the fixed-only ones, which WebGL would reject as
// errors.
void glEnable(GLenum cap)
{
    if (cap == kTexture2D)
        state().texturing = true;
    else if (!isFixedOnlyCap(cap))
        emscripten_glEnable(cap);
}

void glDisable(GLenum cap)
{
    if (cap == kTexture2D)
        state().texturing = false;
    else if (!isFixedOnlyCap(cap))
        emscripten_glDisable(cap);
}

void glEnableClientState(GLenum array)
{
    if (ClientArray* a = clientArray(array))
        a->enabled = true;
}

void glDisableClientState(GLenum array)
{
    if (ClientArray* a = clientArray(array))
        a->enabled = false;
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    setPointer(state().vertices, size, type, stride, pointer);
}

void glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    setPointer(state().colors, size, type, stride, pointer);
}

void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    setPointer(state().texCoords, size, type, stride, pointer);
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    float* c = state().color;
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
}

void glMatrixMode(GLenum mode)
{
    state().matrixMode = mode;
}

void glLoadIdentity()
{
    currentMatrix() = Matrix();
}

void glLoadMatrixf(const GLfloat* m)
{
    // All 16 values are copied, column by column, so the caller may reuse its array at once.
    std::copy(m, m + 16, currentMatrix().m);
}

// Multiplies onto the current matrix, so a glLoadIdentity usually comes first. With left 0 and
// right 800, m[0] is 0.0025 and m[12] is -1, taking x = 0 to -1 and x = 800 to 1. The two bounds
// of each pair must differ, as their difference is a divisor.
void glOrthof(GLfloat left, GLfloat right, GLfloat bottom, GLfloat top, GLfloat zNear, GLfloat zFar)
{
    Matrix ortho;
    ortho.m[0] = 2.0f / (right - left);
    ortho.m[5] = 2.0f / (top - bottom);
    ortho.m[10] = -2.0f / (zFar - zNear);
    ortho.m[12] = -(right + left) / (right - left);
    ortho.m[13] = -(top + bottom) / (top - bottom);
    ortho.m[14] = -(zFar + zNear) / (zFar - zNear);
    currentMatrix() = multiply(currentMatrix(), ortho);
}

// Modulate is the only environment the renderer uses, and the only one the shaders draw.
void glTexEnvi(GLenum, GLenum, GLint) {}

void glLineWidth(GLfloat width)
{
    state().lineWidth = width;
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // A copy is kept so that wide lines need not query the context, alongside the real call.
    GLint* v = state().viewport;
    v[0] = x;
    v[1] = y;
    v[2] = width;
    v[3] = height;
    emscripten_glViewport(x, y, width, height);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (!drawable() || count <= 0)
        return;
    if (mode == GL_LINE_STRIP && drawWideLineStrip(first, count))
        return;
    State& s = state();
    // The upload starts at vertex 0, so first keeps its meaning in the buffer: first 4 and count 6
    // upload ten vertices.
    bindArrays(static_cast<std::size_t>(first + count), multiply(s.projection, s.modelView));
    emscripten_glDrawArrays(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    // Only 16-bit indices in client memory are drawn; other index types, or a null pointer, draw
    // nothing.
    if (!drawable() || count <= 0 || type != GL_UNSIGNED_SHORT || !indices)
        return;
    State& s = state();
    const auto* index = static_cast<const std::uint16_t*>(indices);
    // The vertex count is not given, so the highest index decides how much to upload: 0, 1, 2, 2,
    // 1, 3 needs four vertices.
    const std::uint16_t highest = *std::max_element(index, index + count);
    bindArrays(static_cast<std::size_t>(highest) + 1, multiply(s.projection, s.modelView));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, count * sizeof(std::uint16_t), indices, GL_STREAM_DRAW);
    // The indices now sit in the bound buffer, so the null pointer means offset 0 there.
    emscripten_glDrawElements(mode, count, type, nullptr);
}

const GLubyte* glGetString(GLenum name)
{
    // Framebuffers and textures of any size are WebGL 1 core (clamped, without mipmaps, as the
    // engine makes them).
    if (name == GL_EXTENSIONS)
        return reinterpret_cast<const GLubyte*>("GL_OES_framebuffer_object GL_OES_texture_npot");
    return emscripten_glGetString(name);
}

} // extern "C"
