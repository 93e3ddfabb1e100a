/*
 * Stands between the game's drawing code and the real GL and GLU, so that a test can read back
 * what was drawn. A call lands in its __wrap_ function, which hands name and arguments to record
 * and calls the __real_ function, whether or not a recording is open. The log and the recording
 * flag belong to the program, not to a GlRecording object, whose lifetime merely opens and closes
 * them. primitivesOf and namesOf then turn a log into forms that tests can compare.
 */
#include "gl_recorder.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "offscreen_gl.h"

namespace pelmora::testing {

namespace {
bool recording = false;
// Outlives the recording that filled it: it is emptied when the next one opens, not when this one
// closes.
std::vector<GlCall> log;

// Makes no GL call of its own, so it can run between glBegin and glEnd, where GL permits few
// calls. Floats arrive widened to double: a logged 0.1f equals double(0.1f) but not 0.1.
void record(const char* name, std::vector<double> args)
{
    if (recording)
        log.push_back({name, std::move(args)});
}

// Reads v[0] to v[3], so v must point at four floats or more.
std::vector<double> four(const float* v) { return {v[0], v[1], v[2], v[3]}; }
}  // namespace

// The observer is needed because the toolkit's cube, torus and buffer swap come by another path
// than the wrappers below. Recordings do not nest: an inner one would empty the outer one's log
// and, on closing, stop it.
GlRecording::GlRecording()
{
    log.clear();
    recording = true;
    toolkitObserver = record;
}

// Leaves no observer at all, even if a test had set its own before the recording opened.
GlRecording::~GlRecording()
{
    recording = false;
    toolkitObserver = nullptr;
}

// A reference to the shared log, so copy the calls if they must outlast the start of the next
// recording.
const std::vector<GlCall>& GlRecording::calls() const { return log; }

// Puts a test's own mark in the same log, so that its place among the GL calls shows what was
// drawn before and after it. Outside a recording the mark is dropped.
void recordEvent(const std::string& name, std::vector<double> args)
{
    if (recording)
        log.push_back({name, std::move(args)});
}

// Follows the log as GL would, carrying the current normal along. One glNormal3f and three
// vertices inside a block give one primitive holding that normal three times. Toolkit shapes and
// called lists are single entries in the log and add no primitive.
std::vector<Primitive> primitivesOf(const std::vector<GlCall>& calls)
{
    std::vector<Primitive> primitives;
    // GL's own initial normal, for vertices logged before any glNormal3f. A normal set before the
    // recording opened is not known here.
    std::vector<float> normal = {0, 0, 1};
    bool inside = false;
    for (const GlCall& call : calls) {
        if (call.name == "glBegin") {
            primitives.push_back({int(call.args[0]), {}, {}});
            inside = true;
        } else if (call.name == "glEnd") {
            inside = false;
        } else if (call.name == "glNormal3f") {
            // Taken outside a block too, since GL keeps the current normal from one block to the
            // next.
            normal = {float(call.args[0]), float(call.args[1]), float(call.args[2])};
        } else if (call.name == "glVertex3f" && inside) {
            primitives.back().vertices.push_back({float(call.args[0]), float(call.args[1]), float(call.args[2])});
            // Pushed together with the vertex, so that vertices[i] and normals[i] stay a pair.
            primitives.back().normals.push_back(normal);
        }
    }
    return primitives;
}

std::vector<std::string> namesOf(const std::vector<GlCall>& calls)
{
    std::vector<std::string> names;
    for (const GlCall& call : calls)
        names.push_back(call.name);
    return names;
}

}  // namespace pelmora::testing

using pelmora::testing::four;
using pelmora::testing::record;

// Each wrapper records its call and hands it to the real function.
extern "C" {

// With --wrap=glBegin the linker sends calls of glBegin to __wrap_glBegin and resolves
// __real_glBegin to the library's function. It matches names by spelling, hence the C linkage. A
// further call needs a declaration here, a wrapper below and its --wrap option; without the option
// the __real_ name stays undefined and the link fails.
void __real_glBegin(GLenum);
void __real_glEnd();
void __real_glVertex3f(GLfloat, GLfloat, GLfloat);
void __real_glNormal3f(GLfloat, GLfloat, GLfloat);
void __real_glMaterialfv(GLenum, GLenum, const GLfloat*);
void __real_glMaterialf(GLenum, GLenum, GLfloat);
void __real_glPushMatrix();
void __real_glPopMatrix();
void __real_glTranslatef(GLfloat, GLfloat, GLfloat);
void __real_glRotatef(GLfloat, GLfloat, GLfloat, GLfloat);
void __real_glMultMatrixf(const GLfloat*);
void __real_glCallList(GLuint);
void __real_glDepthFunc(GLenum);
void __real_glEnable(GLenum);
void __real_glDisable(GLenum);
void __real_glLoadIdentity();
void __real_glClear(GLbitfield);
void __real_glClearColor(GLfloat, GLfloat, GLfloat, GLfloat);
void __real_glNewList(GLuint, GLenum);
void __real_glEndList();
GLuint __real_glGenLists(GLsizei);
void __real_glShadeModel(GLenum);
void __real_glFrontFace(GLenum);
void __real_glPolygonMode(GLenum, GLenum);
void __real_glCullFace(GLenum);
void __real_glLightModelfv(GLenum, const GLfloat*);
void __real_glLightModelf(GLenum, GLfloat);
void __real_glLightfv(GLenum, GLenum, const GLfloat*);
void __real_glBlendFunc(GLenum, GLenum);
void __real_glLineWidth(GLfloat);
void __real_glPointSize(GLfloat);
void __real_glGetFloatv(GLenum, GLfloat*);
void __real_glViewport(GLint, GLint, GLsizei, GLsizei);
void __real_glMatrixMode(GLenum);
void __real_gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble);
void __real_gluLookAt(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
                                          GLdouble, GLdouble, GLdouble);

// Integers are converted by hand because a braced list refuses to narrow them to double. A 32-bit
// enum fits a double exactly, so tests can compare it with ==.
void __wrap_glBegin(GLenum mode) { record("glBegin", {double(mode)}); __real_glBegin(mode); }
void __wrap_glEnd() { record("glEnd", {}); __real_glEnd(); }
void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z) { record("glVertex3f", {x, y, z}); __real_glVertex3f(x, y, z); }
void __wrap_glNormal3f(GLfloat x, GLfloat y, GLfloat z) { record("glNormal3f", {x, y, z}); __real_glNormal3f(x, y, z); }
// Shininess is a single float, and reading four would run past the caller's value. The entry
// therefore has three arguments for GL_SHININESS and six for a colour.
void __wrap_glMaterialfv(GLenum face, GLenum name, const GLfloat* v)
{
    std::vector<double> args = {double(face), double(name)};
    const std::vector<double> values = name == GL_SHININESS ? std::vector<double>{v[0]} : four(v);
    args.insert(args.end(), values.begin(), values.end());
    record("glMaterialfv", args);
    __real_glMaterialfv(face, name, v);
}
void __wrap_glMaterialf(GLenum face, GLenum name, GLfloat v) { record("glMaterialf", {double(face), double(name), v}); __real_glMaterialf(face, name, v); }
void __wrap_glPushMatrix() { record("glPushMatrix", {}); __real_glPushMatrix(); }
void __wrap_glPopMatrix() { record("glPopMatrix", {}); __real_glPopMatrix(); }
void __wrap_glTranslatef(GLfloat x, GLfloat y, GLfloat z) { record("glTranslatef", {x, y, z}); __real_glTranslatef(x, y, z); }
void __wrap_glRotatef(GLfloat a, GLfloat x, GLfloat y, GLfloat z) { record("glRotatef", {a, x, y, z}); __real_glRotatef(a, x, y, z); }
void __wrap_glMultMatrixf(const GLfloat* m)
{
    // Kept in memory order, which GL takes column by column: a translation sits in args[12] to
    // args[14].
    record("glMultMatrixf", std::vector<double>(m, m + 16));
    __real_glMultMatrixf(m);
}
// The list's contents run inside the library, past the wrappers, so a replay leaves just this
// entry. The contents are logged while the list is compiled.
void __wrap_glCallList(GLuint list) { record("glCallList", {double(list)}); __real_glCallList(list); }
void __wrap_glDepthFunc(GLenum f) { record("glDepthFunc", {double(f)}); __real_glDepthFunc(f); }
void __wrap_glEnable(GLenum c) { record("glEnable", {double(c)}); __real_glEnable(c); }
void __wrap_glDisable(GLenum c) { record("glDisable", {double(c)}); __real_glDisable(c); }
void __wrap_glLoadIdentity() { record("glLoadIdentity", {}); __real_glLoadIdentity(); }
void __wrap_glClear(GLbitfield m) { record("glClear", {double(m)}); __real_glClear(m); }
void __wrap_glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { record("glClearColor", {r, g, b, a}); __real_glClearColor(r, g, b, a); }
void __wrap_glNewList(GLuint list, GLenum mode) { record("glNewList", {double(list), double(mode)}); __real_glNewList(list, mode); }
void __wrap_glEndList() { record("glEndList", {}); __real_glEndList(); }
GLuint __wrap_glGenLists(GLsizei n)
{
    // The real call comes first here because the entry includes its result: one list named 7 is
    // logged as {1, 7}.
    const GLuint first = __real_glGenLists(n);
    record("glGenLists", {double(n), double(first)});
    return first;
}
void __wrap_glShadeModel(GLenum m) { record("glShadeModel", {double(m)}); __real_glShadeModel(m); }
void __wrap_glFrontFace(GLenum m) { record("glFrontFace", {double(m)}); __real_glFrontFace(m); }
void __wrap_glPolygonMode(GLenum f, GLenum m) { record("glPolygonMode", {double(f), double(m)}); __real_glPolygonMode(f, m); }
void __wrap_glCullFace(GLenum m) { record("glCullFace", {double(m)}); __real_glCullFace(m); }
void __wrap_glLightModelfv(GLenum p, const GLfloat* v)
{
    record("glLightModelfv", {double(p), v[0], v[1], v[2], v[3]});
    __real_glLightModelfv(p, v);
}
void __wrap_glLightModelf(GLenum p, GLfloat v) { record("glLightModelf", {double(p), v}); __real_glLightModelf(p, v); }
void __wrap_glLightfv(GLenum l, GLenum p, const GLfloat* v)
{
    record("glLightfv", {double(l), double(p), v[0], v[1], v[2], v[3]});
    __real_glLightfv(l, p, v);
}
void __wrap_glBlendFunc(GLenum s, GLenum d) { record("glBlendFunc", {double(s), double(d)}); __real_glBlendFunc(s, d); }
void __wrap_glLineWidth(GLfloat w) { record("glLineWidth", {w}); __real_glLineWidth(w); }
void __wrap_glPointSize(GLfloat s) { record("glPointSize", {s}); __real_glPointSize(s); }
// Logs which state was asked for, not the answer, as v is not filled until the real call returns.
void __wrap_glGetFloatv(GLenum p, GLfloat* v) { record("glGetFloatv", {double(p)}); __real_glGetFloatv(p, v); }
void __wrap_glViewport(GLint x, GLint y, GLsizei w, GLsizei h) { record("glViewport", {double(x), double(y), double(w), double(h)}); __real_glViewport(x, y, w, h); }
void __wrap_glMatrixMode(GLenum m) { record("glMatrixMode", {double(m)}); __real_glMatrixMode(m); }
void __wrap_gluPerspective(GLdouble f, GLdouble a, GLdouble n, GLdouble z) { record("gluPerspective", {f, a, n, z}); __real_gluPerspective(f, a, n, z); }
void __wrap_gluLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
                      GLdouble ux, GLdouble uy, GLdouble uz)
{
    // Eye in args[0] to args[2], the point looked at in args[3] to args[5], up in args[6] to
    // args[8].
    record("gluLookAt", {ex, ey, ez, cx, cy, cz, ux, uy, uz});
    __real_gluLookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz);
}

}  // extern "C"
