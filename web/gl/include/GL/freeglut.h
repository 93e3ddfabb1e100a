// GL/freeglut.h for the browser build: the toolkit calls the game makes, carried out by
// web/gl/toolkit.cpp; the page's own events reach the callbacks registered here.
#pragma once

#include <GL/glu.h>

#ifdef __cplusplus
extern "C" {
#endif

void glutPostRedisplay(void);
void glutSwapBuffers(void);
void glutSolidCube(GLdouble size);
void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings);

void glutMouseFunc(void (*callback)(int button, int state, int x, int y));
void glutMotionFunc(void (*callback)(int x, int y));
void glutSpecialFunc(void (*callback)(int key, int x, int y));
void glutIdleFunc(void (*callback)(void));

#ifdef __cplusplus
}
#endif
