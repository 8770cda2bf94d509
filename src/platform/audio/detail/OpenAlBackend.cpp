/*
 * Plays clips and streams through OpenAL sources, each addressed by a voice number that indexes
 * `sources_` and `used_`, which grow together. A clip is uploaded once to a buffer kept by clip
 * id, while a stream is fed through its own small set of buffers, so `Advance` has to be called
 * regularly to refill them. An entry in `streams_` is what marks a voice as streaming: `Update`,
 * `IsPlaying` and `Time` look it up to choose their behaviour, and starting, stopping or
 * destroying a voice detaches it first.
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
#include "platform/audio/AudioStream.h"
#include "platform/runtime/Debug.h"

namespace {
/// Whether OpenAL's default device opens, asked in a child process so that
/// this process's OpenAL has not read its configuration yet.
bool DefaultDeviceOpens() {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // OpenAL and ALSA complain on standard error when there is no device.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        ALCdevice* device = alcOpenDevice(nullptr);
        // The exit code carries the answer back. `_exit` skips the exit handlers and stdio
        // flushing that the child inherited from the parent.
        _exit(device ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    // A child killed by a signal inside the driver counts as no device.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A variable that is set but empty counts as not set.
bool UserChoseDriver() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    const char* conf = std::getenv("ALSOFT_CONF");
    return (drivers && *drivers) || (conf && *conf);
}

ALCdevice* Device(void* d) {
    return static_cast<ALCdevice*>(d);
}

// Mirrors z for positions and directions alike: (1, 2, 3) becomes (1, 2, -3).
void ToOpenAl(const glm::vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
    // This has to come before the first `alcOpenDevice` of this process, or the variable set below
    // would be read too late. A driver chosen by the user skips the child process altogether.
    if (!UserChoseDriver() && !DefaultDeviceOpens()) {
        Debug::Log("Audio: no sound device; OpenAL Soft mixes to its null driver");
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
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    backend->device_ = device;
    backend->context_ = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    backend->deviceName_ = name ? name : "OpenAL";
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // The variable is checked as well as the name, since it may be "null" from the fallback above
    // or from the user.
    backend->silent_ =
        backend->deviceName_ == "No Output" || (drivers && std::string(drivers) == "null");
    // Gain falls in a straight line from the reference to the maximum distance: with 1 and 11, a
    // source 6 away plays at half its gain. The model belongs to the context, so one must be
    // current by now.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return backend;
}

OpenAlBackend::~OpenAlBackend() {
    // `DetachStream` erases the entry it is given, so this takes the first one until none are
    // left.
    while (!streams_.empty())
        DetachStream(streams_.begin()->first);
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        alSourceStop(sources_[i]);
        alDeleteSources(1, &sources_[i]);
    }
    // OpenAL refuses to delete a buffer still attached to a source, so the sources go first.
    for (auto& [id, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
    // A current context cannot be destroyed, and a device cannot close while it has contexts;
    // hence this order.
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(Device(device_));
}

// Takes the first free slot before making a new source. Slots are never erased, so a voice number
// keeps its meaning while others come and go.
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
    DetachStream(voice);
    alSourceStop(sources_[static_cast<std::size_t>(voice)]);
    // The source itself stays for the next `CreateVoice`; only its clip is let go.
    alSourcei(sources_[static_cast<std::size_t>(voice)], AL_BUFFER, 0);
    used_[static_cast<std::size_t>(voice)] = false;
}

unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    // Clips are made once at start-up, so their buffers stay until shutdown.
    if (auto it = buffers_.find(clip.Id()); it != buffers_.end()) return it->second;
    std::vector<ALshort> pcm(clip.samples().size());
    // Clamping first keeps the cast within 16 bits: 0.5 becomes 16383 and 1.7 becomes 32767.
    std::transform(clip.samples().begin(), clip.samples().end(), pcm.begin(), [](float s) {
        return static_cast<ALshort>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.sampleRate());
    buffers_.emplace(clip.Id(), buffer);
    return buffer;
}

void OpenAlBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params) {
    // Detaching comes before `Update`, which would otherwise still find a stream and ignore the
    // clip's pitch and loop. An empty clip leaves the voice stopped.
    DetachStream(voice);
    const ALuint source = sources_.at(static_cast<std::size_t>(voice));
    alSourceStop(source);
    if (clip.sampleCount() == 0) return;
    // A source takes a new buffer only while it is not playing or paused, hence the stop above.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    Update(voice, params);
    alSourcePlay(source);
}

void OpenAlBackend::Stop(int voice) {
    DetachStream(voice);
    alSourceStop(sources_.at(static_cast<std::size_t>(voice)));
}

// Acts only on a real change of state: `alSourcePlay` resumes a paused source but would restart a
// playing one from its beginning. Resuming a stopped voice does nothing.
void OpenAlBackend::SetPaused(int voice, bool paused) {
    const ALuint source = sources_.at(static_cast<std::size_t>(voice));
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlBackend::Update(int voice, const VoiceParams& p) {
    const ALuint source = sources_.at(static_cast<std::size_t>(voice));
    alSourcef(source, AL_GAIN, std::max(p.gain, 0.0f));
    // A stream plays as it is made, at its own pace, and never loops: its
    // buffers are filled anew.
    const bool streaming = StreamOf(voice) != nullptr;
    alSourcef(source, AL_PITCH, streaming ? 1.0f : std::clamp(p.pitch, 0.01f, 4.0f));
    const bool loop = p.loop && !streaming;
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // A voice that is not spatial sits at zero relative to the listener, so it stays equally loud
    // wherever the listener goes.
    alSourcei(source, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    ALfloat position[3] = {0, 0, 0};
    if (p.spatial) ToOpenAl(p.position, position);
    alSourcefv(source, AL_POSITION, position);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
    // Keeps some distance for the falloff to run over: 5 and 5 become 5 and 5.01.
    alSourcef(source, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance + 0.01f));
}

bool OpenAlBackend::IsPlaying(int voice) const {
    ALint state = 0;
    alGetSourcei(sources_.at(static_cast<std::size_t>(voice)), AL_SOURCE_STATE, &state);
    // A stream that ran dry plays on once `Advance` has refilled it.
    const StreamVoice* stream = StreamOf(voice);
    // A paused voice reads as not playing. A stream whose last frames are queued still counts
    // until they have been heard.
    return state == AL_PLAYING || (stream && state == AL_STOPPED && !stream->ended);
}

float OpenAlBackend::Time(int voice) const {
    const ALuint source = sources_.at(static_cast<std::size_t>(voice));
    if (const StreamVoice* stream = StreamOf(voice)) {
        ALint offset = 0;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        // The offset counts from the head of the queue, so frames already taken back are added:
        // 11025 heard plus an offset of 2205 at 44100 Hz is 0.3 seconds.
        return static_cast<float>(static_cast<double>(stream->heardFrames + offset) /
                                  stream->stream->SampleRate());
    }
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// --- streams ----------------------------------------------------------------

const OpenAlBackend::StreamVoice* OpenAlBackend::StreamOf(int voice) const {
    const auto it = streams_.find(voice);
    return it == streams_.end() ? nullptr : &it->second;
}

void OpenAlBackend::PlayStream(int voice, std::shared_ptr<AudioStream> stream,
                               const VoiceParams& params) {
    DetachStream(voice);
    const ALuint source = sources_.at(static_cast<std::size_t>(voice));
    alSourceStop(source);
    // Clears any clip left on the source, since OpenAL will not queue buffers on a source that
    // holds a single one.
    alSourcei(source, AL_BUFFER, 0);
    if (!stream) return;
    StreamVoice& playing = streams_[voice];
    playing.stream = std::move(stream);
    alGenBuffers(kStreamBuffers, playing.buffers.data());
    // Stops at the first buffer that gets nothing. A stream of 20000 frames fills one buffer with
    // 11025 and a second with 8975, which sets `ended`, so the third is refused.
    for (int i = 0; i < kStreamBuffers && QueueStreamBuffer(source, playing, i); ++i) {
    }
    // The entry in `streams_` exists by now, so `Update` fixes the pitch at 1 and turns looping
    // off.
    Update(voice, params);
    alSourcePlay(source);
}

bool OpenAlBackend::QueueStreamBuffer(unsigned source, StreamVoice& voice, int index) {
    if (voice.ended) return false;
    AudioStream& stream = *voice.stream;
    const int channels = stream.Channels() == 2 ? 2 : 1;
    streamSamples_.resize(static_cast<std::size_t>(kStreamFrames * channels));
    const std::size_t frames = stream.Read(streamSamples_);
    // A short read means the end. A stream of exactly 22050 frames fills two buffers and is only
    // found ended when the third read gives 0.
    if (frames < static_cast<std::size_t>(kStreamFrames)) voice.ended = true;
    voice.framesIn[static_cast<std::size_t>(index)] = static_cast<int>(frames);
    // The buffer stays out of the queue but remains in `buffers`, so `DetachStream` still deletes
    // it.
    if (frames == 0) return false;
    const std::size_t count = frames * static_cast<std::size_t>(channels);
    streamPcm_.resize(count);
    std::transform(
        streamSamples_.begin(), streamSamples_.begin() + static_cast<std::ptrdiff_t>(count),
        streamPcm_.begin(),
        [](float s) { return static_cast<short>(std::clamp(s, -1.0f, 1.0f) * 32767.0f); });
    ALuint buffer = voice.buffers[static_cast<std::size_t>(index)];
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, streamPcm_.data(),
                 static_cast<ALsizei>(count * sizeof(short)), stream.SampleRate());
    alSourceQueueBuffers(source, 1, &buffer);
    return true;
}

// Takes back the buffers already played, oldest first, and queues each again with new frames while
// the stream has any.
void OpenAlBackend::RefillStream(unsigned source, StreamVoice& voice) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        const auto at = std::find(voice.buffers.begin(), voice.buffers.end(), buffer);
        const int index = static_cast<int>(at - voice.buffers.begin());
        if (index >= kStreamBuffers) continue;
        // Counted before the refill below, which overwrites `framesIn` for this buffer.
        voice.heardFrames +=
            static_cast<std::uint64_t>(voice.framesIn[static_cast<std::size_t>(index)]);
        voice.framesIn[static_cast<std::size_t>(index)] = 0;
        QueueStreamBuffer(source, voice, index);
    }
    ALint state = 0, queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    // `Stop` removes the entry, so a stopped source seen here has run out of buffers. A paused one
    // has another state and is left alone.
    if (state == AL_STOPPED && queued > 0) alSourcePlay(source);
}

// The time passed is not needed, as the source's own progress tells which buffers are due.
void OpenAlBackend::Advance(float) {
    for (auto& [voice, stream] : streams_)
        RefillStream(sources_.at(static_cast<std::size_t>(voice)), stream);
}

// The order matters: stopping lets the queue be cleared, and only buffers no longer queued can be
// deleted. Voices without a stream are left untouched.
void OpenAlBackend::DetachStream(int voice) {
    const auto it = streams_.find(voice);
    if (it == streams_.end()) return;
    const ALuint source = sources_.at(static_cast<std::size_t>(voice));
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteBuffers(kStreamBuffers, it->second.buffers.data());
    streams_.erase(it);
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::vec3& forward,
                                const glm::vec3& up) {
    ALfloat p[3];
    ToOpenAl(position, p);
    alListenerfv(AL_POSITION, p);
    // OpenAL wants six floats in one array, forward first and then up.
    ALfloat orientation[6];
    ToOpenAl(forward, orientation);
    ToOpenAl(up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}
