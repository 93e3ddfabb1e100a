// The fixed-function calls of GL/gl.h and GL/glu.h over WebGL: the two matrix stacks, the
// primitives turned into triangles, one light with the ambient model and front-face materials
// lit per vertex as OpenGL 1.1 lights them, and display lists recorded once into vertex buffers.
#include "fixed_function.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <webgl/webgl1.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "math/rotation_matrix.h"

namespace {

using Matrix = std::array<float, 16>;   // column-major, as OpenGL keeps it

// Interleaved exactly as the WebGL buffers hold it: six floats, 24 bytes a vertex with the normal
// 12 bytes in. drawTriangles takes its stride and offset from this struct, so a field added here
// is uploaded too, but reaches the shader only through an attribute of its own.
struct Vertex {
    float position[3];
    float normal[3];
};

struct MaterialState {       // OpenGL's start values for the front face
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    // The fourth component is the alpha of every lit pixel; the alphas of the other colours are
    // not passed to the shader.
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 0.0f;
};

struct LightState {          // light 0's start values, its position in eye coordinates
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // A w of 0 makes this a direction, here straight along +z towards the viewer, and not a place.
    float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
};

// One call kept in a display list; a draw names a run of the list's own vertices.
struct Command {
    // The calls that glEnable, the matrix functions and the others pass to submit, plus draw and
    // callList, which are recorded by glEnd and glCallList.
    enum class Op { enable, disable, depthFunc, cullFace, frontFace, blendFunc, material, normal,
                    matrixMode, loadIdentity, push, pop, translate, rotate, multiply, draw, callList };
    Op op;
    // The call's enum argument, or the list id for callList; b is used for blendFunc's destination
    // factor.
    GLenum a = 0;
    GLenum b = 0;
    // Float arguments in the order of the GL call, so rotate has its angle at 0 and its axis at 1
    // to 3; a matrix fills all 16. Unused places stay zero.
    float values[16] = {};
    // Counted in vertices from the start of the list's buffer, after the primitive has become
    // triangles.
    GLint first = 0;
    GLsizei count = 0;
};

// The largest size_t, which can't be the index of an element in a vector of commands.
constexpr std::size_t noCommand = std::size_t(-1);

struct DisplayList {
    std::vector<Command> commands;
    std::vector<Vertex> vertices;   // while compiling; uploaded to buffer at its end
    // Stays 0 for a list that recorded no vertices, since glEndList then creates no buffer.
    GLuint buffer = 0;
    // While compiling: the normal command that sets the normal the list leaves behind, updated
    // at each primitive's end (nothing in a list reads the normal, only what is drawn after
    // it); none yet, or none since the list called another, which may set its own.
    std::size_t lastNormal = noCommand;
};

std::vector<Matrix> modelviewStack;           // the top is the current matrix
std::vector<Matrix> projectionStack;
GLenum matrixMode = GL_MODELVIEW;             // the stack the matrix calls work on

MaterialState material;                       // the front face's, set by glMaterial
LightState light;                             // light 0
float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};   // the light model's ambient colour
bool lightingOn = false;                      // GL_LIGHTING
bool lightZeroOn = false;                     // GL_LIGHT0
float currentNormal[3] = {0.0f, 0.0f, 1.0f};  // given to every vertex drawn at once

std::vector<DisplayList> lists;               // list id n is lists[n - 1]
// Kept as an id and not as a pointer because glGenLists can resize lists and move its elements.
GLuint compilingId = 0;                       // the list being recorded, 0 for none
// Separate from currentNormal so that recording a list doesn't disturb the normal used for
// immediate drawing; the list's own normal command changes that one when it is played.
float compiledNormal[3] = {0.0f, 0.0f, 1.0f}; // the normal as the list being recorded sets it

// The resting value 0 equals GL_POINTS, a kind for which appendTriangles produces nothing.
GLenum primitive = 0;                         // the kind between glBegin and glEnd
std::vector<Vertex> primitiveVertices;        // as given, before they are made triangles
std::vector<Vertex> streamVertices;           // a primitive drawn at once, as triangles
GLuint streamBuffer = 0;                      // the WebGL buffer they are drawn from

GLuint program = 0;                           // the shader that lights and draws everything
struct {
    GLint modelview, projection, normalMatrix, lighting, sceneColour, diffuseProduct,
        specularProduct, shininess, lightPosition, alpha;
} uniforms;                                   // its uniforms' locations

// Doubles as the test for whether a list is being recorded. The pointer must not be held across
// glGenLists, which may reallocate lists.
DisplayList* compiling() { return compilingId == 0 ? nullptr : &lists[compilingId - 1]; }

// With lighting off every vertex is white. Otherwise the ambient sum is the base, and diffuse and
// specular are added only where the normal faces the light, so a surface turned away gets no
// highlight. A shininess of 0 is handled apart because pow(0, 0) is undefined in GLSL, while
// OpenGL wants 1. As the normal isn't renormalised, a modelview that scales by 2 halves it, and
// the diffuse term with it.
const char* const vertexShader = R"(
attribute vec3 position;
attribute vec3 normal;
uniform mat4 modelview;
uniform mat4 projection;
uniform mat3 normalMatrix;
uniform bool lighting;
uniform vec3 sceneColour;      // the ambient terms, the same at every vertex
uniform vec3 diffuseProduct;   // light's diffuse times material's
uniform vec3 specularProduct;
uniform float shininess;
uniform vec4 lightPosition;    // in eye coordinates
uniform float alpha;           // the material's diffuse alpha
varying vec4 colour;
void main() {
    vec4 eye = modelview * vec4(position, 1.0);
    gl_Position = projection * eye;
    if (!lighting) {
        colour = vec4(1.0);
        return;
    }
    vec3 n = normalMatrix * normal;   // not renormalised: GL_NORMALIZE is off
    vec3 toLight = normalize(lightPosition.w == 0.0 ? lightPosition.xyz : lightPosition.xyz - eye.xyz);
    float nDotL = dot(n, toLight);
    vec3 rgb = sceneColour;
    if (nDotL > 0.0) {
        // the viewer at infinity along +z: the half vector of the light and (0, 0, 1)
        float nDotH = max(dot(n, normalize(toLight + vec3(0.0, 0.0, 1.0))), 0.0);
        float highlight = shininess == 0.0 ? 1.0 : pow(nDotH, shininess);
        rgb += nDotL * diffuseProduct + highlight * specularProduct;
    }
    colour = vec4(clamp(rgb, 0.0, 1.0), alpha);
}
)";

// GLSL ES gives floats no default precision in a fragment shader, so it has to be declared for
// this to compile.
const char* const fragmentShader = R"(
precision mediump float;
varying vec4 colour;
void main() { gl_FragColor = colour; }
)";

Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// The result goes into a matrix of its own, so multiplyCurrent can assign it over one of the
// factors without spoiling the input halfway.
Matrix product(const Matrix& a, const Matrix& b)
{
    Matrix m;
    pelmora::multiplyMatrices(a.data(), b.data(), m.data());
    return m;
}

// Any mode other than GL_PROJECTION selects the modelview stack. Callers use back() on the result,
// which needs the first matrix that startFixedFunction puts on both stacks.
std::vector<Matrix>& currentStack() { return matrixMode == GL_PROJECTION ? projectionStack : modelviewStack; }

// The current matrix is the first factor and the new one the second, so a transform given later
// acts on vertices earlier, as OpenGL has it.
void multiplyCurrent(const Matrix& m)
{
    Matrix& top = currentStack().back();
    top = product(top, m);
}

Matrix translation(float x, float y, float z)
{
    Matrix m = identity();
    // Elements 12 to 14 are the fourth column, where a column-major matrix keeps its translation.
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// The rotation as the game turns the ball's spin, which is what Mesa's glRotatef makes.
Matrix rotation(float degrees, float x, float y, float z)
{
    Matrix m = identity();
    pelmora::buildRotation(m.data(), degrees, x, y, z);   // the identity for an axis too short
    return m;
}

// The inverse transpose of the modelview's upper 3 × 3, which carries normals to eye space.
std::array<float, 9> normalMatrixOf(const Matrix& m)
{
    // The letters name the 3 × 3 part row by row, a b c on the top row, though the storage runs
    // down the columns.
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    // Signed cofactors, also row by row, with the signs already worked into the order of the
    // subtractions.
    const float cofactors[9] = {e * i - f * h, f * g - d * i, d * h - e * g,
                                c * h - b * i, a * i - c * g, b * g - a * h,
                                b * f - c * e, c * d - a * f, a * e - b * d};
    // Expanded along the top row, reusing its three cofactors.
    const float determinant = a * cofactors[0] + b * cofactors[1] + c * cofactors[2];
    // A singular matrix has no inverse; a scale of 0 then gives zero normals and avoids a division
    // by zero. For a uniform scale by 2 the diagonal cofactors are 4 and the determinant is 8, so
    // the result's diagonal is 0.5.
    const float scale = determinant == 0.0f ? 0.0f : 1.0f / determinant;
    // cofactor matrix / det is the inverse transpose; laid out column-major for the shader
    return {cofactors[0] * scale, cofactors[3] * scale, cofactors[6] * scale,
            cofactors[1] * scale, cofactors[4] * scale, cofactors[7] * scale,
            cofactors[2] * scale, cofactors[5] * scale, cofactors[8] * scale};
}

// Sends the whole fixed-function state before each draw, so the state calls need only change the
// globals. It relies on the program that startFixedFunction leaves in use.
void setUniforms()
{
    const Matrix& modelview = modelviewStack.back();
    // The transpose flag must be GL_FALSE in WebGL 1, which suits matrices already stored by
    // column.
    emscripten_glUniformMatrix4fv(uniforms.modelview, 1, GL_FALSE, modelview.data());
    emscripten_glUniformMatrix4fv(uniforms.projection, 1, GL_FALSE, projectionStack.back().data());
    emscripten_glUniformMatrix3fv(uniforms.normalMatrix, 1, GL_FALSE, normalMatrixOf(modelview).data());
    emscripten_glUniform1i(uniforms.lighting, lightingOn ? 1 : 0);
    float scene[3], diffuse[3], specular[3];
    for (int i = 0; i < 3; ++i) {
        // The products are the same for all vertices of a draw, so they are formed once here. With
        // the start values and light 0 on, the ambient sum is 0.2 * 0.2 + 0 = 0.04 and the diffuse
        // product is 1 * 0.8 = 0.8, so a surface squarely facing the light comes out at 0.84. With
        // light 0 off only the 0.04 is left.
        scene[i] = modelAmbient[i] * material.ambient[i] + (lightZeroOn ? light.ambient[i] * material.ambient[i] : 0.0f);
        diffuse[i] = lightZeroOn ? light.diffuse[i] * material.diffuse[i] : 0.0f;
        specular[i] = lightZeroOn ? light.specular[i] * material.specular[i] : 0.0f;
    }
    emscripten_glUniform3fv(uniforms.sceneColour, 1, scene);
    emscripten_glUniform3fv(uniforms.diffuseProduct, 1, diffuse);
    emscripten_glUniform3fv(uniforms.specularProduct, 1, specular);
    emscripten_glUniform1f(uniforms.shininess, material.shininess);
    emscripten_glUniform4fv(uniforms.lightPosition, 1, light.position);
    emscripten_glUniform1f(uniforms.alpha, material.diffuse[3]);
}

void drawTriangles(GLuint buffer, GLint first, GLsizei count)
{
    // The buffer has to be bound first, because glVertexAttribPointer ties each attribute to the
    // buffer bound at that moment. Attributes 0 and 1 are position and normal, as fixed before the
    // program was linked.
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer);
    emscripten_glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    emscripten_glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                     reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    setUniforms();
    emscripten_glDrawArrays(GL_TRIANGLES, first, count);
}

// Changes only the stored material; the next draw picks it up through setUniforms. Colours need
// four floats in values, shininess just one.
void setMaterial(GLenum name, const float* values)
{
    switch (name) {
    case GL_AMBIENT_AND_DIFFUSE:
        std::memcpy(material.ambient, values, sizeof material.ambient);
        std::memcpy(material.diffuse, values, sizeof material.diffuse);
        break;
    case GL_AMBIENT: std::memcpy(material.ambient, values, sizeof material.ambient); break;
    case GL_DIFFUSE: std::memcpy(material.diffuse, values, sizeof material.diffuse); break;
    case GL_SPECULAR: std::memcpy(material.specular, values, sizeof material.specular); break;
    case GL_SHININESS: material.shininess = values[0]; break;
    default: break;
    }
}

// Lighting and light 0 don't exist as WebGL capabilities, so they become flags for setUniforms.
// The rest, such as GL_DEPTH_TEST, are switched in WebGL itself.
void setCapability(GLenum cap, bool on)
{
    if (cap == GL_LIGHTING)
        lightingOn = on;
    else if (cap == GL_LIGHT0)
        lightZeroOn = on;
    else if (on)
        emscripten_glEnable(cap);
    else
        emscripten_glDisable(cap);
}

// Declared ahead because runList and perform call each other when one list calls another.
void perform(const Command& command);

// An id of 0 or beyond the last list does nothing. Commands act on the global state and leave it
// changed afterwards, as in OpenGL, and draws use the matrices and material current when the list
// is played.
void runList(GLuint id)
{
    if (id == 0 || id > lists.size())
        return;
    // The reference holds throughout the loop, since performing a command neither adds lists nor
    // alters recorded commands.
    const DisplayList& list = lists[id - 1];
    for (const Command& command : list.commands) {
        if (command.op == Command::Op::draw)
            drawTriangles(list.buffer, command.first, command.count);
        else
            perform(command);
    }
}

void perform(const Command& command)
{
    using Op = Command::Op;
    switch (command.op) {
    case Op::enable: setCapability(command.a, true); break;
    case Op::disable: setCapability(command.a, false); break;
    case Op::depthFunc: emscripten_glDepthFunc(command.a); break;
    case Op::cullFace: emscripten_glCullFace(command.a); break;
    case Op::frontFace: emscripten_glFrontFace(command.a); break;
    case Op::blendFunc: emscripten_glBlendFunc(command.a, command.b); break;
    case Op::material: setMaterial(command.a, command.values); break;
    case Op::normal: std::memcpy(currentNormal, command.values, sizeof currentNormal); break;
    case Op::matrixMode: matrixMode = command.a; break;
    case Op::loadIdentity: currentStack().back() = identity(); break;
    // The copy on top becomes the current matrix, and the one beneath is what a later pop brings
    // back.
    case Op::push: currentStack().push_back(currentStack().back()); break;
    case Op::pop:
        // The last matrix is never removed, so back() stays valid after one pop too many.
        if (currentStack().size() > 1)
            currentStack().pop_back();
        break;
    case Op::translate: multiplyCurrent(translation(command.values[0], command.values[1], command.values[2])); break;
    case Op::rotate:
        multiplyCurrent(rotation(command.values[0], command.values[1], command.values[2], command.values[3]));
        break;
    case Op::multiply: {
        Matrix m;
        std::memcpy(m.data(), command.values, sizeof command.values);
        multiplyCurrent(m);
        break;
    }
    case Op::draw: break;   // drawn by runList, which knows the list's buffer
    // The id is looked up when the command is played, so a list may be recorded after the list
    // that calls it.
    case Op::callList: runList(command.a); break;
    }
}

// While a list is compiled the call is kept in it; otherwise it is carried out.
void submit(const Command& command)
{
    if (DisplayList* list = compiling())
        list->commands.push_back(command);
    else
        perform(command);
}

Command with(Command::Op op, GLenum a = 0, GLenum b = 0)
{
    Command command{op};
    command.a = a;
    command.b = b;
    return command;
}

// The count must not exceed the 16 floats a command holds. The values are copied, so the caller's
// array may go away as soon as the call returns.
Command withValues(Command::Op op, const float* values, int count, GLenum a = 0)
{
    Command command = with(op, a);
    std::memcpy(command.values, values, sizeof(float) * count);
    return command;
}

// The primitive's vertices as triangles, wound as they were given.
void appendTriangles(std::vector<Vertex>* out)
{
    const std::vector<Vertex>& v = primitiveVertices;
    const std::size_t n = v.size();
    // Copies whole vertices, so a corner shared by two triangles is stored twice; the draws use no
    // index buffer.
    auto triangle = [&](std::size_t a, std::size_t b, std::size_t c) {
        out->push_back(v[a]);
        out->push_back(v[b]);
        out->push_back(v[c]);
    };
    switch (primitive) {
    case GL_TRIANGLES:
        // Leftover vertices that don't complete a triangle are dropped: with seven, i stops after
        // 3 and the seventh is ignored.
        for (std::size_t i = 0; i + 2 < n; i += 3)
            triangle(i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
        // Each triangle starts at the first vertex, so five vertices give 0 1 2, 0 2 3 and 0 3 4.
        // A polygon split this way has to be convex.
        for (std::size_t i = 1; i + 1 < n; ++i)
            triangle(0, i, i + 1);
        break;
    case GL_QUADS:
        for (std::size_t i = 0; i + 3 < n; i += 4) {
            // Cut along the diagonal from the second corner to the fourth; both halves run the
            // same way round as the quad.
            triangle(i, i + 1, i + 3);
            triangle(i + 1, i + 2, i + 3);
        }
        break;
    case GL_QUAD_STRIP:
        for (std::size_t i = 0; i + 3 < n; i += 2) {
            // The vertices come in pairs and the outline of a quad is 0, 1, 3, 2, hence the
            // swapped end of the second triangle. Six vertices give two quads that share the
            // middle pair, and an odd last vertex is dropped.
            triangle(i, i + 1, i + 2);
            triangle(i + 1, i + 3, i + 2);
        }
        break;
    default: break;
    }
}

// The compile status isn't read here; a shader that failed to compile makes the link fail, which
// startFixedFunction does check.
GLuint compileShader(GLenum kind, const char* source)
{
    const GLuint shader = emscripten_glCreateShader(kind);
    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    return shader;
}

}  // namespace

namespace pelmora::web {

// Must succeed before matrix calls or drawing: it needs a current WebGL context, and it fills the
// matrix stacks whose tops those calls read. On a failed link it returns false with the stacks
// still empty.
bool startFixedFunction()
{
    program = emscripten_glCreateProgram();
    emscripten_glAttachShader(program, compileShader(GL_VERTEX_SHADER, vertexShader));
    emscripten_glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, fragmentShader));
    // Attribute locations take effect at the next link, so they are bound before it; drawTriangles
    // counts on 0 and 1.
    emscripten_glBindAttribLocation(program, 0, "position");
    emscripten_glBindAttribLocation(program, 1, "normal");
    emscripten_glLinkProgram(program);
    GLint linked = GL_FALSE;
    emscripten_glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
        return false;
    emscripten_glUseProgram(program);
    uniforms.modelview = emscripten_glGetUniformLocation(program, "modelview");
    uniforms.projection = emscripten_glGetUniformLocation(program, "projection");
    uniforms.normalMatrix = emscripten_glGetUniformLocation(program, "normalMatrix");
    uniforms.lighting = emscripten_glGetUniformLocation(program, "lighting");
    uniforms.sceneColour = emscripten_glGetUniformLocation(program, "sceneColour");
    uniforms.diffuseProduct = emscripten_glGetUniformLocation(program, "diffuseProduct");
    uniforms.specularProduct = emscripten_glGetUniformLocation(program, "specularProduct");
    uniforms.shininess = emscripten_glGetUniformLocation(program, "shininess");
    uniforms.lightPosition = emscripten_glGetUniformLocation(program, "lightPosition");
    uniforms.alpha = emscripten_glGetUniformLocation(program, "alpha");
    // Both arrays stay enabled from here on, so a draw sets only their pointers.
    emscripten_glEnableVertexAttribArray(0);
    emscripten_glEnableVertexAttribArray(1);
    emscripten_glGenBuffers(1, &streamBuffer);
    // One identity matrix each, OpenGL's starting state and the bottom that a pop leaves in place.
    modelviewStack.assign(1, identity());
    projectionStack.assign(1, identity());
    return true;
}

}  // namespace pelmora::web

extern "C" {

void glBegin(GLenum mode)
{
    primitive = mode;
    primitiveVertices.clear();
}

// The normal is copied into the vertex now, so a later glNormal3f affects only the vertices after
// it.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    const float* normal = compiling() ? compiledNormal : currentNormal;
    primitiveVertices.push_back({{x, y, z}, {normal[0], normal[1], normal[2]}});
}

// Not submitted as a command: while a list is recorded the normal goes into its vertices, and
// glEnd records the one left at the end.
void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    float* normal = compiling() ? compiledNormal : currentNormal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void glEnd()
{
    if (DisplayList* list = compiling()) {
        Command draw = with(Command::Op::draw);
        // Where this primitive begins among the list's vertices. A quad recorded first takes 0 to
        // 5; a five-vertex fan after it starts at 6 with a count of 9.
        draw.first = GLint(list->vertices.size());
        appendTriangles(&list->vertices);
        draw.count = GLsizei(list->vertices.size()) - draw.first;
        list->commands.push_back(draw);
        // One normal command serves a run of primitives: the first adds it just after its draw and
        // later ones overwrite its values. Its early place does no harm, as recorded draws carry
        // their normals in the vertices. After a call to another list a new one is added, so that
        // it takes effect after whatever that list sets.
        if (list->lastNormal == noCommand) {
            list->lastNormal = list->commands.size();
            list->commands.push_back(withValues(Command::Op::normal, compiledNormal, 3));
        } else {
            std::memcpy(list->commands[list->lastNormal].values, compiledNormal, sizeof compiledNormal);
        }
    } else {
        streamVertices.clear();
        appendTriangles(&streamVertices);
        // Too few vertices, or a kind that appendTriangles doesn't handle, leaves nothing to
        // upload or draw.
        if (!streamVertices.empty()) {
            emscripten_glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
            // Replaces the buffer's contents for each primitive, which is why one stream buffer is
            // enough for all immediate drawing.
            emscripten_glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(streamVertices.size() * sizeof(Vertex)),
                                    streamVertices.data(), GL_STREAM_DRAW);
            drawTriangles(streamBuffer, 0, GLsizei(streamVertices.size()));
        }
    }
    primitive = 0;
    primitiveVertices.clear();
}

void glMatrixMode(GLenum mode) { submit(with(Command::Op::matrixMode, mode)); }
void glLoadIdentity() { submit(with(Command::Op::loadIdentity)); }
void glPushMatrix() { submit(with(Command::Op::push)); }
void glPopMatrix() { submit(with(Command::Op::pop)); }

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    const float values[] = {x, y, z};
    submit(withValues(Command::Op::translate, values, 3));
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    const float values[] = {angle, x, y, z};
    submit(withValues(Command::Op::rotate, values, 4));
}

void glMultMatrixf(const GLfloat* m) { submit(withValues(Command::Op::multiply, m, 16)); }

// Copies the top of the modelview stack, whatever the matrix mode; for other names values is left
// untouched.
void glGetFloatv(GLenum name, GLfloat* values)
{
    if (name == GL_MODELVIEW_MATRIX)
        std::memcpy(values, modelviewStack.back().data(), sizeof(float) * 16);
}

void glMaterialfv(GLenum face, GLenum name, const GLfloat* values)
{
    if (face != GL_FRONT && face != GL_FRONT_AND_BACK)
        return;   // back faces are culled and two-sided lighting is off: only fronts are lit
    // Shininess is a single float, and glMaterialf passes the address of just one, so reading four
    // for it would run past the value.
    submit(withValues(Command::Op::material, values, name == GL_SHININESS ? 1 : 4, name));
}

void glMaterialf(GLenum face, GLenum name, GLfloat value) { glMaterialfv(face, name, &value); }

void glLightfv(GLenum lightId, GLenum name, const GLfloat* values)
{
    if (lightId != GL_LIGHT0)
        return;
    switch (name) {
    case GL_AMBIENT: std::memcpy(light.ambient, values, sizeof light.ambient); break;
    case GL_DIFFUSE: std::memcpy(light.diffuse, values, sizeof light.diffuse); break;
    case GL_SPECULAR: std::memcpy(light.specular, values, sizeof light.specular); break;
    case GL_POSITION: {
        // kept in eye coordinates: carried by the modelview matrix current now
        const Matrix& m = modelviewStack.back();
        // With a modelview that moves by -5 along z, a light at (0, 0, 1, 1) is stored as (0, 0,
        // -4, 1), while the direction (0, 0, 1, 0) stays as it is because its w cancels the
        // translation. Later matrix changes don't move the stored light.
        for (int row = 0; row < 4; ++row)
            light.position[row] = m[row] * values[0] + m[4 + row] * values[1] + m[8 + row] * values[2] + m[12 + row] * values[3];
        break;
    }
    default: break;
    }
}

void glLightModelfv(GLenum name, const GLfloat* values)
{
    if (name == GL_LIGHT_MODEL_AMBIENT)
        std::memcpy(modelAmbient, values, sizeof modelAmbient);
}

// Two-sided lighting off is the only model drawn; flat shading, polygon modes other than fill
// and point sizes have no WebGL counterpart, and the game ends with smooth, filled polygons.
void glLightModelf(GLenum, GLfloat) {}
void glShadeModel(GLenum) {}
void glPolygonMode(GLenum, GLenum) {}
void glPointSize(GLfloat) {}

// The new ids run on from the last: with three lists already there, a range of 2 returns 4 and
// creates lists 4 and 5, both empty and playable as no-ops.
GLuint glGenLists(GLsizei range)
{
    const GLuint first = GLuint(lists.size()) + 1;
    lists.resize(lists.size() + std::size_t(range));
    return first;
}

void glNewList(GLuint id, GLenum)
{
    if (id == 0 || id > lists.size())
        return;
    compilingId = id;
    // Starts from an empty list, so recording an id again replaces its commands and doesn't add to
    // them.
    lists[id - 1] = DisplayList();
    // Vertices recorded before the list's first glNormal3f take the normal in force as recording
    // starts.
    std::memcpy(compiledNormal, currentNormal, sizeof compiledNormal);
}

void glEndList()
{
    if (!compiling())
        return;
    // Taken before compilingId is cleared, since compiling() returns null afterwards.
    DisplayList& list = *compiling();
    compilingId = 0;
    if (list.vertices.empty())
        return;
    emscripten_glGenBuffers(1, &list.buffer);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, list.buffer);
    emscripten_glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(Vertex)),
                            list.vertices.data(), GL_STATIC_DRAW);
    // The vertices now live in the WebGL buffer, and the draw commands refer to them by first and
    // count, so the copy in memory can be released.
    list.vertices.clear();
    list.vertices.shrink_to_fit();
}

void glCallList(GLuint id)
{
    if (DisplayList* list = compiling()) {
        list->commands.push_back(with(Command::Op::callList, id));
        // The called list may set the normal when played, so the next glEnd has to record a fresh
        // normal command after this call.
        list->lastNormal = noCommand;
    } else {
        runList(id);
    }
}

void glEnable(GLenum cap) { submit(with(Command::Op::enable, cap)); }
void glDisable(GLenum cap) { submit(with(Command::Op::disable, cap)); }
void glDepthFunc(GLenum func) { submit(with(Command::Op::depthFunc, func)); }
void glCullFace(GLenum mode) { submit(with(Command::Op::cullFace, mode)); }
void glFrontFace(GLenum mode) { submit(with(Command::Op::frontFace, mode)); }
void glBlendFunc(GLenum source, GLenum destination) { submit(with(Command::Op::blendFunc, source, destination)); }
void glLineWidth(GLfloat width) { emscripten_glLineWidth(width); }
void glClear(GLbitfield mask) { emscripten_glClear(mask); }
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { emscripten_glClearColor(r, g, b, a); }
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) { emscripten_glViewport(x, y, width, height); }

// Multiplies into the current matrix, so the caller selects the projection stack and loads the
// identity first. The aspect must not be 0, and zNear and zFar must differ.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    const double radians = fovy / 2 * M_PI / 180;
    const double depth = zFar - zNear;
    const double cotangent = std::cos(radians) / std::sin(radians);
    Matrix m = identity();
    m[0] = float(cotangent / aspect);
    m[5] = float(cotangent);
    // Together with m[14] this maps the near plane to -1 and the far one to 1 after the division
    // by w, which is -z. With planes at 1 and 3 they are -2 and -3: z = -1 gives -1 / 1, and z =
    // -3 gives 3 / 3.
    m[10] = float(-(zFar + zNear) / depth);
    m[11] = -1.0f;
    m[14] = float(-2 * zNear * zFar / depth);
    m[15] = 0.0f;
    glMultMatrixf(m.data());
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
               GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    // A zero vector is left as it is, which avoids a division by zero.
    auto normalise = [](float v[3]) {
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length == 0.0f)
            return;
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
    };
    // Writes out while still reading a and b, so out must not be either of them.
    auto cross = [](const float a[3], const float b[3], float out[3]) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    float forward[3] = {float(centreX - eyeX), float(centreY - eyeY), float(centreZ - eyeZ)};
    float up[3] = {float(upX), float(upY), float(upZ)};
    float side[3];
    normalise(forward);
    cross(forward, up, side);
    normalise(side);
    // Makes up perpendicular to the view, so the caller's up may lean; it only must not be
    // parallel to the line of sight, which would leave side at zero. Side and forward are unit
    // vectors at right angles, so this needs no normalising.
    cross(side, forward, up);
    Matrix m = identity();
    for (int i = 0; i < 3; ++i) {
        // The three axes become the rows of the rotation. From (0, 0, 5) towards the origin with y
        // up, forward is (0, 0, -1) and side (1, 0, 0), which gives the identity.
        m[i * 4 + 0] = side[i];
        m[i * 4 + 1] = up[i];
        m[i * 4 + 2] = -forward[i];
    }
    glMultMatrixf(m.data());
    // Multiplied in after the rotation, so it acts on points first: the eye moves to the origin
    // and the scene is then turned about it.
    glTranslatef(float(-eyeX), float(-eyeY), float(-eyeZ));
}

}  // extern "C"
