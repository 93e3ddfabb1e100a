// A window program that leaks on purpose, for the leak check's own test: it opens its window
// as the game does (the game's display check first, whose connection stays open, then the
// toolkit's window), and every mouse button pressed there loses a block of 1000 bytes,
// allocated inside the toolkit's callback as the game's own blocks are. The toolkit ends it
// when its window is closed.
#include <GL/freeglut.h>

#include "platform/display_check.h"

namespace {

char* volatile lastLost = nullptr;   // overwritten at once: the block before it is lost

void leakInsideACallback(int, int state, int, int)
{
    if (state == GLUT_DOWN)
        lastLost = new char[1000];
}

void drag(int, int) { glutPostRedisplay(); }

void draw()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv)
{
    if (pelmora::checkDisplay(nullptr).problem != pelmora::DisplayProblem::none)
        return 2;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(400, 300);
    glutCreateWindow("leak probe");
    glutDisplayFunc(draw);
    glutMouseFunc(leakInsideACallback);
    glutMotionFunc(drag);
    glutMainLoop();
    return 0;
}
