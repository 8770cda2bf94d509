#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/serialization/NrbfResult.h"

/// How one stored type is turned into file bytes and back. Each type that is
/// saved with OrvFile specialises it next to its declaration (the save-slot
/// list in GameSlots.h, the vehicle list in VehiclesManager.h) with:
///     static NrbfResult<std::vector<std::uint8_t>> Encode(const T&);  // MS-NRBF
///     static NrbfResult<T> Decode(std::span<const std::uint8_t>);
///     static std::string EncodeXml(const T&);
///     static NrbfResult<T> DecodeXml(std::span<const std::uint8_t>);
template <class T>
struct OrvFileFormat;

/// Whole objects and raw bytes as files. Paths are full: the persistent data
/// folder followed by a name that begins with "/" (callers build them;
/// nothing is added). Every write replaces the file atomically (a temporary
/// beside it, flushed and renamed over it), so a crash leaves the old file or
/// the new one, never a half-written save.
///
/// Failures are logged (with the file's name and the reason) and answered
/// with a result, never thrown: a failed load gives nothing, a failed save
/// leaves the old file in place.
///
/// The cloud switch is off and nothing turns it on; the cloud branches are
/// inert: `Save(…, true)` writes nothing, `Exists(…, true)` is false.
class OrvFile {
public:
    /// Always false: there is no cloud store.
    static inline bool useCloud = false;

    /// `SaveToDisc` unless the cloud is selected; true when the file was
    /// written (false also for the inert cloud branch).
    template <class T>
    static bool Save(const T& object, const std::string& path, bool forceCloud = false) {
        if (useCloud || forceCloud) return false;
        return SaveToDisc(object, path);
    }
    /// Writes the object as one MS-NRBF stream. False (logged) when it could
    /// not be encoded or written.
    template <class T>
    static bool SaveToDisc(const T& object, const std::string& path) {
        NrbfResult<std::vector<std::uint8_t>> bytes = OrvFileFormat<T>::Encode(object);
        if (!bytes) return ReportEncodeFailure(path, bytes.Error());
        return WriteFile(path, bytes.Value());
    }
    /// `LoadFromDisc(path)`; `forceCloud` is ignored.
    template <class T>
    static std::optional<T> Load(const std::string& path, bool forceCloud = false) {
        (void)forceCloud;
        return LoadFromDisc<T>(path);
    }
    /// Reads one MS-NRBF object graph holding a T. Nothing (logged) when the
    /// file is missing or unreadable, the stream is malformed or holds
    /// another type.
    template <class T>
    static std::optional<T> LoadFromDisc(const std::string& path) {
        std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
        if (!bytes) return std::nullopt;
        NrbfResult<T> object = OrvFileFormat<T>::Decode(*bytes);
        if (!object) {
            ReportDecodeFailure(path, object.Error());
            return std::nullopt;
        }
        return std::move(object.Value());
    }

    /// False when the cloud is selected; else whether the file exists.
    static bool Exists(const std::string& path, bool forceCloud = false);
    static bool ExistsOnDisc(const std::string& path);
    /// Always false.
    static bool ExistsInCloud(const std::string& path);
    /// Always false.
    static bool IsCloudReady() { return false; }
    /// The commit point of the former cloud store: does nothing.
    static void Apply(bool forceCloud = false) { (void)forceCloud; }

    /// `SaveBytesToDisc` unless the cloud is selected.
    static bool SaveBytes(std::span<const std::uint8_t> bytes, const std::string& path);
    /// Makes the file hold exactly `bytes` (no length prefix); a longer old
    /// file is not left with a tail. False (logged) on failure.
    static bool SaveBytesToDisc(std::span<const std::uint8_t> bytes, const std::string& path);
    static std::vector<std::uint8_t> LoadBytes(const std::string& path);
    /// The whole file; an empty array (logged) on any failure.
    static std::vector<std::uint8_t> LoadBytesFromDisc(const std::string& path);

    /// The object as XML text, as bytes.
    template <class T>
    static std::vector<std::uint8_t> SerializeObject(const T& object) {
        const std::string text = OrvFileFormat<T>::EncodeXml(object);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    /// The inverse of `SerializeObject`; a failure names what was wrong.
    template <class T>
    static NrbfResult<T> DeserializeObject(std::span<const std::uint8_t> bytes) {
        return OrvFileFormat<T>::DecodeXml(bytes);
    }

private:
    static bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);
    static bool ReportEncodeFailure(const std::string& path, const std::string& error);
    static void ReportDecodeFailure(const std::string& path, const std::string& error);
};
