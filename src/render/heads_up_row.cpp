/*
 * Draws a game's collected coins and its remaining strokes five units in front of the eye, placing
 * each shape under its own pushed matrix so that no offset carries over to the next.
 */
#include "render/heads_up_row.h"

#include <GL/freeglut.h>

namespace pelmora {

void drawRow(const Game& game, const RowLayout& row, const Material& markers)
{
    for (const auto& object : game.course.objects) {
        if (!object->shownInRow())
            continue;
        glPushMatrix();
        {
            glTranslatef(float(object->index * 0.2 + row.coinsLeft), float(row.coinsHeight), -5.0f);
            object->drawShape();
        }
        glPopMatrix();
    }
    applyMaterial(markers);
    // Zero or less draws no marker; three left puts cubes at x −2.5, −2.35 and −2.2.
    const int strokesLeft = strokeLimit - game.strokeCount;
    for (int i = 0; i < strokesLeft; ++i) {
        glPushMatrix();
        {
            glTranslatef(float(i * 0.15 + -2.5), float(row.markersHeight), -5.0f);
            glutSolidCube(row.markerSize);
        }
        glPopMatrix();
    }
}

}  // namespace pelmora
