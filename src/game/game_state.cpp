#include "game/game_state.h"

#include <iostream>

#include "game/putter_state.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/sound.h"

namespace pelmora {

double ballX = 0.75;
double ballY = 0.0;
double ballZ = 0.0;
double ballVelX = 0.0001;
double ballVelY = 0.0001;
double ballVelZ = 0.0001;
double ballSpeed = 0.0;
double rollStep = 0.01;
float ballOrientation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

double holeX = -6.0;
double holeZ = -4.0;
const double holeRadius = 0.04 * 2.2;

bool ballMoving = true;
bool ballInHole = false;
bool ballHeldByWindmill = false;
bool skipGravityOnce = false;
double standstillX = 0.0;
double standstillY = 0.0;
double standstillZ = 0.0;
int standstillSteps = 0;
double stepStartX = 0.75;
double stepStartY = 0.0;
double stepStartZ = 0.0;
int strokeCount = 0;
int coinsCollected = 0;

void ballPlaced()
{
    stepStartX = ballX;
    stepStartY = ballY;
    stepStartZ = ballZ;
}

void endStroke()
{
    ballMoving = false;
    putterMode = 0.0;
    putterAngle = cameraAngle;
    rotateHandleX = 0.0;
    rotateHandleY = 30.0;
    putterLift = putterRestLift;
    restBallX = ballX;
    restBallY = ballY;
    restBallZ = ballZ;
    leftButtonDown = 0;
    rightButtonDown = 0;
    standstillSteps = 0;

    if (strokeCount >= strokeLimit) {
        std::cout << "\n\nYou've hit twenty strokes without getting the ball in." << std::endl;
        std::cout << "GAME OVER" << std::endl << std::endl;
        endProcess(1);
    }
}

void holeOut()
{
    const bool won = coinsCollected >= 3;
    playSoundAsync(won ? "levcomp.wav" : "bad.wav");
    sleepMs(4000);   // the window is not redrawn meanwhile
    if (won)
        std::cout << "Y O U   W I N !" << std::endl;
    else
        std::cout << "YOU LOSE (You have to get all three coins first!).  Try again" << std::endl;
    endProcess(1);
}

}  // namespace pelmora
