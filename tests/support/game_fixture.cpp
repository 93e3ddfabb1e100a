#include "support/game_fixture.h"

#include "game/game_state.h"
#include "math/vec3.h"
#include "physics/course_surface.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/sound.h"

namespace pelmora::testing {

void placeBall(Vec3 p, Vec3 v)
{
    ballX = p.x;
    ballY = p.y;
    ballZ = p.z;
    ballVelX = v.x;
    ballVelY = v.y;
    ballVelZ = v.z;
    stepStartX = p.x - v.x;   // as if the last step had brought it there
    stepStartY = p.y - v.y;
    stepStartZ = p.z - v.z;
}

FakePlatform::FakePlatform()
{
    installClock([this] {
        const std::uint32_t now = nowMs;
        nowMs += clockStepMs;
        return now;
    });
    installSleep([this](std::uint32_t ms) { sleeps.push_back(ms); });
    installSoundPlayer([this](const char* name) { sounds.emplace_back(name); });
    installProcessEnd([](int code) { throw ProcessEnded{code}; });
}

FakePlatform::~FakePlatform()
{
    installClock({});
    installSleep({});
    installSoundPlayer({});
    installProcessEnd({});
}

}  // namespace pelmora::testing
