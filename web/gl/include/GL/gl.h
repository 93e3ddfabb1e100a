// GL/gl.h for the browser build: exactly the fixed-function calls the game's drawing code
// makes, carried out by web/gl/fixed_function.cpp over WebGL.
#pragma once

#include <GLES2/gl2.h>   // the types, and the constants WebGL shares with OpenGL 1.1

// The GLES2 header has no double type, but the GLU and toolkit calls take their sizes and angles
// in it.
typedef double GLdouble;

// WebGL's own primitive modes end at GL_TRIANGLE_FAN, 0x0006, so its draw calls reject these
// three.
#define GL_QUADS                  0x0007
#define GL_QUAD_STRIP             0x0008
#define GL_POLYGON                0x0009
#define GL_COMPILE                0x1300
#define GL_FLAT                   0x1D00
#define GL_SMOOTH                 0x1D01
#define GL_FILL                   0x1B02
#define GL_MODELVIEW              0x1700
#define GL_PROJECTION             0x1701
#define GL_MODELVIEW_MATRIX       0x0BA6
// WebGL has no such capability and would answer it with GL_INVALID_ENUM.
#define GL_LIGHTING               0x0B50
#define GL_LIGHT0                 0x4000
#define GL_LIGHT_MODEL_TWO_SIDE   0x0B52
#define GL_LIGHT_MODEL_AMBIENT    0x0B53
#define GL_AMBIENT                0x1200
#define GL_DIFFUSE                0x1201
#define GL_SPECULAR               0x1202
#define GL_POSITION               0x1203
#define GL_SHININESS              0x1601
#define GL_AMBIENT_AND_DIFFUSE    0x1602

#ifdef __cplusplus
extern "C" {
#endif

void glBegin(GLenum mode);
void glEnd(void);
void glVertex3f(GLfloat x, GLfloat y, GLfloat z);
// Sets the normal for the vertices that follow, so it must come before glVertex3f, as in the
// toolkit's sendCorner.
void glNormal3f(GLfloat x, GLfloat y, GLfloat z);

void glMatrixMode(GLenum mode);
void glLoadIdentity(void);
void glPushMatrix(void);
void glPopMatrix(void);
// Multiplies on the right: of several transforms, the one called last reaches the vertex first.
void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
// Sixteen floats by columns, so a translation sits in m[12], m[13] and m[14].
void glMultMatrixf(const GLfloat* m);
// For GL_MODELVIEW_MATRIX the caller must provide room for sixteen floats.
void glGetFloatv(GLenum name, GLfloat* values);

void glMaterialfv(GLenum face, GLenum name, const GLfloat* values);
void glMaterialf(GLenum face, GLenum name, GLfloat value);
// OpenGL transforms a GL_POSITION by the modelview matrix current at the call, so the camera must
// be set first.
void glLightfv(GLenum light, GLenum name, const GLfloat* values);
void glLightModelfv(GLenum name, const GLfloat* values);
void glLightModelf(GLenum name, GLfloat value);
void glShadeModel(GLenum mode);
void glPolygonMode(GLenum face, GLenum mode);
void glPointSize(GLfloat size);

// Returns the first of a run of consecutive names: 5 with a range of 3 means lists 5, 6 and 7.
GLuint glGenLists(GLsizei range);
void glNewList(GLuint list, GLenum mode);
void glEndList(void);
void glCallList(GLuint list);

// Shared with WebGL, passed on to it (and recorded in a display list while one is compiled).
void glEnable(GLenum cap);
// The GLES2 header declares this call and those below too, so their parameter types must keep
// matching it.
void glDisable(GLenum cap);
void glDepthFunc(GLenum func);
void glCullFace(GLenum mode);
void glFrontFace(GLenum mode);
void glBlendFunc(GLenum source, GLenum destination);
void glLineWidth(GLfloat width);
void glClear(GLbitfield mask);
void glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);

#ifdef __cplusplus
}
#endif
