/*
 * Passes the opening and writing of sound files on to SndFileStream, and tells by name alone
 * whether a path looks like a sound file. The name test never touches the disc, so a match does
 * not promise that the file can be opened.
 */
#include "platform/audio/AudioFileStream.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/audio/detail/SndFileStream.h"

AudioFileStream::Opened AudioFileStream::Open(const std::filesystem::path& path) {
    return SndFileStream::Open(path);
}

bool AudioFileStream::HasSoundExtension(const std::filesystem::path& path) {
    static constexpr std::array<std::string_view, 4> kExtensions = {".ogg", ".oga", ".flac",
                                                                    ".wav"};
    std::string extension = path.extension().string();
    // Lower-casing lets ".OGG" match ".ogg". The unsigned char parameter matters because
    // std::tolower is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

bool AudioFileStream::Write(const std::filesystem::path& path, Kind kind,
                            std::span<const float> samples, int channels, int sampleRate,
                            std::string& error) {
    return SndFileStream::Write(path, kind, samples, channels, sampleRate, error);
}
