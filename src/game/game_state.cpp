#include "game/game_state.h"

#include <iostream>
#include <string>
#include <utility>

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

namespace {

std::function<void(const char*)> endingDisplay;   // the window's view of an ending, or empty

void showEnding(const char* text)
{
    if (endingDisplay)
        endingDisplay(text);
}

}  // namespace

std::function<void(const char*)> installEndingDisplay(std::function<void(const char*)> show)
{
    std::swap(endingDisplay, show);
    return show;
}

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
        const std::string why = "You've hit twenty strokes without getting the ball in.";
        std::cout << "\n\n" << why << std::endl;
        std::cout << "GAME OVER" << std::endl << std::endl;
        showEnding((why + "\nGAME OVER").c_str());
        endProcess(1);
    }
}

void holeOut()
{
    const bool won = coinsCollected >= 3;
    const char* const text = won ? "Y O U   W I N !" : "YOU LOSE (You have to get all three coins first!).  Try again";
    playSoundAsync(won ? "levcomp.wav" : "bad.wav");
    showEnding(text);   // the window shows it during the pause; the console after it
    sleepMs(4000);
    std::cout << text << std::endl;
    endProcess(1);
}

}  // namespace pelmora
