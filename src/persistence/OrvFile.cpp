/*
 * Carries bytes between memory and disc for the save templates in the header and for the raw-byte
 * calls. All of these meet in WriteFile and ReadFile, which use AtomicFile and turn its failures
 * into a log entry plus a plain result.
 */
#include "persistence/OrvFile.h"

#include "platform/runtime/Debug.h"
#include "platform/storage/AtomicFile.h"

bool OrvFile::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const AtomicFile::Result written = AtomicFile::Write(path, bytes);
    if (written) return true;
    Debug::LogError("OrvFile: " + written.message);
    return false;
}

std::optional<std::vector<std::uint8_t>> OrvFile::ReadFile(const std::string& path) {
    AtomicFile::Contents contents = AtomicFile::Read(path);
    if (!contents.result) {
        Debug::LogError("OrvFile: " + contents.result.message);
        return std::nullopt;
    }
    return std::move(contents.bytes);
}

// Returns false so that the save template can log and fail in one return statement.
bool OrvFile::ReportEncodeFailure(const std::string& path, const std::string& error) {
    Debug::LogError("OrvFile: " + path + " was not written: " + error);
    return false;
}

void OrvFile::ReportDecodeFailure(const std::string& path, const std::string& error) {
    Debug::LogError("OrvFile: " + path + " is not a readable save: " + error);
}

bool OrvFile::Exists(const std::string& path, bool forceCloud) {
    if (useCloud || forceCloud) return false;
    return ExistsOnDisc(path);
}

bool OrvFile::ExistsOnDisc(const std::string& path) {
    return AtomicFile::Exists(path);
}

bool OrvFile::ExistsInCloud(const std::string& path) {
    (void)path;
    return false;
}

bool OrvFile::SaveBytes(std::span<const std::uint8_t> bytes, const std::string& path) {
    // Refused without a log entry, unlike a failed disc write.
    if (useCloud) return false;
    return SaveBytesToDisc(bytes, path);
}

bool OrvFile::SaveBytesToDisc(std::span<const std::uint8_t> bytes, const std::string& path) {
    return WriteFile(path, bytes);
}

std::vector<std::uint8_t> OrvFile::LoadBytes(const std::string& path) {
    return LoadBytesFromDisc(path);
}

std::vector<std::uint8_t> OrvFile::LoadBytesFromDisc(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
    // A file that exists but is empty gives the same empty array as a failed read; callers that
    // must tell them apart need the log or a separate check.
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
}
