#include "app/program_entry.h"

#include <GL/freeglut.h>
#include <iostream>
#include <string>

#include "app/frame_driver.h"
#include "app/scene.h"
#include "controls/camera.h"
#include "controls/frame_rendering.h"
#include "controls/putter.h"
#include "platform/console.h"

namespace pelmora {

namespace {

const char* const rule =
    "-------------------------------------------------------------------------------\n\n";

void showObjectivePage()
{
    std::cout << "P E L M O R A" << std::endl;
    std::cout << makerCredit << std::endl;
    std::cout << makerYear << std::endl;
    std::cout << std::endl;
    std::cout << "----Objective------------------------------------------------------------------\n";
    std::cout << "In each level...\n  1) Get all three energy coins\n  2) Get the ball in the hole\n";
    std::cout << "  3) Make sure you don't use too many strokes! (indicated on the bottom)\n";
    std::cout << rule;
    std::cout << "NOTE: Switch to 16-bit color mode for optimal performance\n\n";
    std::cout << "Press any key to continue...";
}

void showControlsPage()
{
    std::cout << "----Controls-------------------------------------------------------------------\n";
    std::cout << "There are two modes... Rotate and Swing." << std::endl;
    std::cout << "  Rotate: While holding down the left mouse button..." << std::endl;
    std::cout << "    Make small circles with the mouse to rotate the putter around the ball."
              << std::endl << std::endl;
    std::cout << "  Swing: While holding down the right mouse button..." << std::endl;
    std::cout << "    Slowly move the mouse up and down to control the putter." << std::endl;
    std::cout << "    When you're ready to swing, hit the ball with the desired velocity."
              << std::endl << std::endl;
    std::cout << "  Left and Right - Rotate the camera around the ball." << std::endl;
    std::cout << "  Up and Down - Zoom the camera in and out." << std::endl << std::endl;
    std::cout << "  TIP: Alter the camera frequently!" << std::endl;
    std::cout << rule;
    std::cout << "This is just a fragment of Pelmora.  It is constantly being updated and\n";
    std::cout << "improved.";
    std::cout << "  See the following web site for current versions of Pelmora andother games...\n\n";
    std::cout << makerAddress << " \n\n";
    std::cout << "KEEP THIS WINDOW OPEN!\nPress any key to start...";
}

}  // namespace

void showIntro()
{
    showObjectivePage();
    waitForKey();
    clearConsole();
    showControlsPage();
    waitForKey();
    std::cout << "GAME STARTED!\n" << std::flush;
}

int runProgram(int argc, char** argv)
{
    showIntro();

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    const std::string title = std::string("P E L M O R A (demo) - ") + makerCredit + " - " + makerAddress;
    glutCreateWindow(title.c_str());

    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutSpecialFunc(specialKey);
    glutMouseFunc(mouseButton);
    glutMotionFunc(mouseMotion);
    glutIdleFunc(idle);

    initScene();
    glutMainLoop();
    return 0;
}

}  // namespace pelmora
