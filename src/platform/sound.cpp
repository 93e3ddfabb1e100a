#include "platform/sound.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/audio_output.h"

namespace pelmora {

namespace {

std::function<void(const char*)> soundHook;   // a test's listener, or empty for the player
bool muted = false;                           // M: no cue plays

// Cues are handed to a thread of their own, which opens the audio device on the first one
// and reads each file: the game's thread never waits for the device or the disk.
class CuePlayer {
public:
    ~CuePlayer() { close(); }

    void start(const char* name)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!worker.joinable())
                worker = std::thread(&CuePlayer::run, this);
            if (pending.size() < maxPending)
                pending.emplace_back(name);
        }
        wake.notify_one();
    }

    void close()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (worker.joinable())
            worker.join();
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = false;
        pending.clear();
    }

private:
    static constexpr std::size_t maxPending = 16;   // a device that hangs cannot pile cues up

    void run()
    {
        AudioOutput output;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !pending.empty(); });
            if (stopping)
                return;
            const std::string name = std::move(pending.front());
            pending.pop_front();
            lock.unlock();
            output.play(name.c_str());
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> pending;   // cues asked for, not yet started
    bool stopping = false;             // close() waits for the worker to leave
    std::thread worker;                // runs while the device is open
};

CuePlayer& cuePlayer()
{
    static CuePlayer player;
    return player;
}

}  // namespace

void playSoundAsync(const char* fileName)
{
    if (muted)
        return;
    if (soundHook)
        soundHook(fileName);
    else
        cuePlayer().start(fileName);
}

void muteCues(bool mute) { muted = mute; }

bool cuesMuted() { return muted; }

void closeSound() { cuePlayer().close(); }

std::function<void(const char*)> installSoundPlayer(std::function<void(const char*)> hook)
{
    std::swap(soundHook, hook);
    return hook;
}

}  // namespace pelmora
