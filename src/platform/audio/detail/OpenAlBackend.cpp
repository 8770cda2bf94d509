/*
 * Plays voices through OpenAL, one source per voice and one buffer per clip. Open picks a driver,
 * then creates the device and the context; the remaining calls act on that current context.
 * Sources are reused once their voice is destroyed, and buffers are kept by clip id, so both live
 * until the destructor releases them. Positions and directions pass through ToOpenAl on their way
 * in.
 */
#include "platform/audio/detail/OpenAlBackend.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <al.h>
#include <alc.h>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Debug.h"

namespace {
/// Whether OpenAL's default device opens, asked in a child process so that
/// this process's OpenAL has not read its configuration yet.
bool DefaultDeviceOpens() {
    // The child gets its own copy of the process, so the library state it sets up vanishes with it
    // and the parent can still choose a driver through the environment.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // OpenAL and ALSA complain on standard error when there is no device.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        ALCdevice* device = alcOpenDevice(nullptr);
        // Leaves at once, without running exit handlers or flushing output buffers copied from the
        // parent. The exit code carries the answer.
        _exit(device ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    // A child that was killed, for instance by a crash in a driver, counts as no device.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A variable that is set but empty counts as no choice.
bool UserChoseDriver() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    const char* conf = std::getenv("ALSOFT_CONF");
    return (drivers && *drivers) || (conf && *conf);
}

ALCdevice* Device(void* d) {
    return static_cast<ALCdevice*>(d);
}

void ToOpenAl(const glm::vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Negating z turns the game's axes into OpenAL's right-handed ones, where forward is -z.
    out[2] = -v.z;
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
    if (!UserChoseDriver() && !DefaultDeviceOpens()) {
        Debug::Log("Audio: no sound device; OpenAL Soft mixes to its null driver");
        // Must happen before this process first opens a device, because OpenAL Soft reads the
        // variable when it initialises.
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Debug::LogWarning("Audio: OpenAL could not open a device; the game stays silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Debug::LogWarning("Audio: OpenAL could not make a context; the game stays silent");
        // From here on every failure has to undo the steps before it: first the context, then its
        // device.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    backend->device_ = device;
    backend->context_ = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    backend->deviceName_ = name ? name : "OpenAL";
    // Read again because the fallback above may have just set it. Only the exact value "null"
    // counts as silent, not a list that contains it.
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    backend->silent_ =
        backend->deviceName_ == "No Output" || (drivers && std::string(drivers) == "null");
    // Volume falls in a straight line from the near to the far distance: with 1 and 500, a source
    // at 250.5 is at half gain.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return backend;
}

// The order matters: OpenAL refuses to delete a buffer that a source still uses, and a context
// should not be current when it is destroyed. The device closes last.
OpenAlBackend::~OpenAlBackend() {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        alSourceStop(sources_[i]);
        alDeleteSources(1, &sources_[i]);
    }
    for (auto& [id, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(Device(device_));
}

// sources_ and used_ run in parallel: the voice number is the index into both, so they must grow
// together.
int OpenAlBackend::CreateVoice() {
    for (std::size_t i = 0; i < used_.size(); ++i) {
        if (!used_[i]) {
            used_[i] = true;
            return static_cast<int>(i);
        }
    }
    ALuint source = 0;
    alGenSources(1, &source);
    sources_.push_back(source);
    used_.push_back(true);
    return static_cast<int>(sources_.size() - 1);
}

void OpenAlBackend::DestroyVoice(int voice) {
    if (voice < 0 || voice >= static_cast<int>(sources_.size())) return;
    alSourceStop(sources_[static_cast<std::size_t>(voice)]);
    // Detaches the buffer but keeps the source for the next CreateVoice.
    alSourcei(sources_[static_cast<std::size_t>(voice)], AL_BUFFER, 0);
    used_[static_cast<std::size_t>(voice)] = false;
}

unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    // Clips are made once at start-up, so their buffers stay until shutdown.
    if (auto it = buffers_.find(clip.Id()); it != buffers_.end()) return it->second;
    std::vector<ALshort> pcm(clip.samples().size());
    std::transform(clip.samples().begin(), clip.samples().end(), pcm.begin(), [](float s) {
        // Clamping first matters because converting a float outside the range of a short is
        // undefined. 1.0 becomes 32767 and 0.5 becomes 16383.
        return static_cast<ALshort>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // Mono is required for placed sounds; OpenAL does not position stereo buffers.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.sampleRate());
    buffers_.emplace(clip.Id(), buffer);
    return buffer;
}

void OpenAlBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params) {
    const ALuint source = sources_.at(static_cast<std::size_t>(voice));
    // A source must be stopped before its buffer can change. An empty clip therefore leaves the
    // voice silent, not playing its old sound.
    alSourceStop(source);
    if (clip.sampleCount() == 0) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    // Set before the start, so the first samples already have the right gain and position.
    Update(voice, params);
    alSourcePlay(source);
}

void OpenAlBackend::Stop(int voice) {
    alSourceStop(sources_.at(static_cast<std::size_t>(voice)));
}

void OpenAlBackend::SetPaused(int voice, bool paused) {
    const ALuint source = sources_.at(static_cast<std::size_t>(voice));
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(source);
    // Only a paused source is resumed; calling play on a stopped one would start its clip again.
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlBackend::Update(int voice, const VoiceParams& p) {
    const ALuint source = sources_.at(static_cast<std::size_t>(voice));
    alSourcef(source, AL_GAIN, std::max(p.gain, 0.0f));
    // A pitch of 0 or less becomes 0.01, so the voice crawls on rather than standing still.
    alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.0f));
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // A flat voice is placed relative to the listener at the origin, so it stays centred however
    // the listener moves.
    alSourcei(source, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    ALfloat position[3] = {0, 0, 0};
    if (p.spatial) ToOpenAl(p.position, position);
    alSourcefv(source, AL_POSITION, position);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
    // Kept above the near distance because the linear model divides by the span between the two.
    alSourcef(source, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance + 0.01f));
}

bool OpenAlBackend::IsPlaying(int voice) const {
    ALint state = 0;
    alGetSourcei(sources_.at(static_cast<std::size_t>(voice)), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlBackend::Time(int voice) const {
    ALfloat seconds = 0.0f;
    alGetSourcef(sources_.at(static_cast<std::size_t>(voice)), AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::vec3& forward,
                                const glm::vec3& up) {
    ALfloat p[3];
    ToOpenAl(position, p);
    alListenerfv(AL_POSITION, p);
    // OpenAL expects six numbers, the forward vector followed by the up vector.
    ALfloat orientation[6];
    ToOpenAl(forward, orientation);
    ToOpenAl(up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}
