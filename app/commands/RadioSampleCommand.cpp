// citybus radio-sample STATION OUT: writes a stretch of one of the bus
// radio's stations to a sound file (WAV, FLAC or Ogg Vorbis by OUT's
// extension), to listen to a station away from the game.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "platform/audio/AudioFileStream.h"
#include "services/radio/RadioProgramme.h"
#include "services/radio/SingleRadioStation.h"

namespace {

// Without options the sample is 30 seconds from the start of the broadcast.
struct SampleOptions {
    std::string station;
    std::string out;
    double seconds = 30.0;
    double at = 0.0;
    std::string musicFolder;
};

// Compares the end of the path letter by letter, so "a.wav" matches and "a.WAV" gives nothing. The
// length test comes first because the subtraction would wrap round for a path shorter than the
// extension.
std::optional<AudioFileStream::Kind> KindOf(const std::string& path) {
    const auto ends = [&path](const char* end) {
        const std::string e(end);
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".wav")) return AudioFileStream::Kind::Wav;
    if (ends(".flac")) return AudioFileStream::Kind::Flac;
    if (ends(".ogg")) return AudioFileStream::Kind::OggVorbis;
    return std::nullopt;
}

// Returns 0 on success, 1 when the station list cannot be loaded or the sound file cannot be
// written, and 2 when the arguments name an unknown station or extension.
int RunRadioSample(const SampleOptions& o) {
    std::string error;
    const auto stations = SingleRadioStation::LoadDefinitions(error);
    if (!stations) {
        std::fprintf(stderr, "citybus radio-sample: %s\n", error.c_str());
        return 1;
    }
    // The name must match exactly, capitals included; a miss prints the names that would have
    // worked.
    const auto found = std::find_if(stations->begin(), stations->end(),
                                    [&o](const auto& s) { return s.name == o.station; });
    if (found == stations->end()) {
        std::fprintf(stderr, "citybus radio-sample: no station \"%s\"; the stations are:\n",
                     o.station.c_str());
        for (const auto& s : *stations)
            std::fprintf(stderr, "  %s\n", s.name.c_str());
        return 2;
    }
    // Checked before tuning, so a wrong extension is reported before any sound is read.
    const std::optional<AudioFileStream::Kind> kind = KindOf(o.out);
    if (!kind) {
        std::fprintf(stderr, "citybus radio-sample: OUT must end in .wav, .flac or .ogg\n");
        return 2;
    }
    SingleRadioStation station;
    station.Set(*found);
    const auto programme = station.Tune(o.at, o.musicFolder);
    // A frame holds one sample for each channel. At 44100 Hz, 30 seconds make 1,323,000 frames,
    // and two channels make 2,646,000 floats.
    const auto frames = static_cast<std::size_t>(o.seconds * programme->SampleRate());
    std::vector<float> samples(frames * static_cast<std::size_t>(programme->Channels()));
    const std::size_t got = programme->Read(samples);
    // The programme may give fewer frames than asked for. Cutting the buffer keeps the unused
    // zeros out of the file and out of the loudness figures.
    samples.resize(got * static_cast<std::size_t>(programme->Channels()));
    double sum = 0.0, peak = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    if (!AudioFileStream::Write(o.out, *kind, samples, programme->Channels(),
                                programme->SampleRate(), error)) {
        std::fprintf(stderr, "citybus radio-sample: cannot write %s: %s\n", o.out.c_str(),
                     error.c_str());
        return 1;
    }
    // All channels count together: samples of 0.5 and -0.5 give an RMS of 0.5. An empty read gives
    // 0 instead of a division by zero.
    const double rms = samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    std::printf("citybus radio-sample: %s, %.1f s (RMS %.3f, peak %.3f), now \"%s\": %s\n",
                found->name.c_str(), static_cast<double>(got) / programme->SampleRate(), rms, peak,
                programme->NowPlaying().c_str(), o.out.c_str());
    return 0;
}

CommandRegistration radioSampleCommand{[](CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "radio-sample", "Write a stretch of a bus radio station to a WAV, FLAC or Ogg file");
    // Static, because the parser fills these fields and runs the callback after this function has
    // returned.
    static SampleOptions options;
    command->add_option("station", options.station, "The station's name (\"Drift FM\")")
        ->required();
    command->add_option("out", options.out, "The file to write (.wav, .flac or .ogg)")->required();
    command->add_option("--seconds", options.seconds, "How long")->check(CLI::Range(0.1, 3600.0));
    command->add_option("--at", options.at, "Seconds into the station's broadcast")
        ->check(CLI::Range(0.0, 1.0e7));
    command->add_option("--music-folder", options.musicFolder,
                        "The folder the music-folder station plays");
    command->callback([&exitCode] { exitCode = RunRadioSample(options); });
}};

}  // namespace
