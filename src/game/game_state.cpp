/*
 * Ends strokes and the game: endStroke stops the ball and resets the putter from the ball's place
 * and the camera's angle, holeOut picks the ending by the coins, and endingText words it.
 */
#include "game/game_state.h"

#include "platform/sound.h"

namespace pelmora {

const char* endingText(Ending ending)
{
    switch (ending) {
    case Ending::strokeLimit:
        return "You've hit twenty strokes without getting the ball in.\nGAME OVER";
    case Ending::won:
        return "Y O U   W I N !";
    case Ending::lost:
        break;
    }
    return "YOU LOSE (You have to get all three coins first!).  Try again";
}

void endStroke(GameState& game)
{
    game.ball.moving = false;
    PutterState& putter = game.putter;
    putter.mode = 0.0;
    putter.angle = game.camera.angle;
    putter.rotateHandleX = 0.0;
    putter.rotateHandleY = 30.0;
    putter.lift = putterRestLift;
    putter.restBallX = game.ball.x;
    putter.restBallY = game.ball.y;
    putter.restBallZ = game.ball.z;
    putter.leftButtonDown = 0;
    putter.rightButtonDown = 0;
    game.ball.standstillSteps = 0;

    // At least, not exactly: a count of 21 ends the game just as 20 does.
    if (game.strokeCount >= strokeLimit)
        game.ending = Ending::strokeLimit;
}

void holeOut(GameState& game)
{
    // The coins are judged once, so the cue and the ending agree.
    const bool won = game.coinsCollected >= 3;
    playSoundAsync(won ? "levcomp.wav" : "bad.wav");
    game.ending = won ? Ending::won : Ending::lost;
}

}  // namespace pelmora
