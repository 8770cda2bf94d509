#pragma once
// Records what OpenAL Soft mixes: a child process points OpenAL Soft's wave
// driver at a file (through an ALSOFT_CONF file), builds an engine with the
// real audio system, lets `play` set the scene up, runs frames in real time
// (the wave driver mixes at the speed of a sound card) and ends.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"

namespace citybus::testing {

/// Runs `frames` frames of 20 ms as fast as a sound card plays them.
inline void PlayInRealTime(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

/// True when the child ended well: OpenAL started with a device and `play`
/// returned 0. `frames` of 20 ms follow `play`.
inline bool RecordInChild(const std::filesystem::path& wave,
                          const std::function<int(Engine&, AudioSystem&)>& play, int frames) {
    const std::filesystem::path conf = wave.string() + ".conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << wave.string() << "\n";
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
        int code = 0;
        {
            Engine engine;
            SceneManager::CreateScene("Recording");
            AudioSystem* audio = engine.AddSystem(AudioSystem::Create());
            if (audio->IsSilent() || audio->DeviceName().empty()) code = 3;
            if (const int played = play(engine, *audio); played != 0) code = played;
            PlayInRealTime(engine, frames);
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace citybus::testing
