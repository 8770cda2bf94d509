#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file reads and crash-safe whole-file writes, for save files.
///
/// `Write` puts the bytes in a temporary file beside the target, flushes it
/// to the disc (fsync), renames it over the target and flushes the folder, so
/// at every moment the target holds either its old content or the complete
/// new one, never a mix. A failed write leaves the old file as it was and
/// removes its temporary file. (A process killed in the middle of a write may
/// leave a "<name>.tmp.XXXXXX" file behind; the target is still whole.)
///
/// Only regular files are read or replaced: a FIFO, a device or a socket
/// at the path is refused (never waited on, never swapped for a file), and
/// a link is followed to the file it names, which is replaced in place of
/// the link. Reads are bounded: a file larger than the caller allows is
/// refused before anything is read.
///
/// Nothing here throws or logs: every result says what went wrong, and the
/// caller decides how to report it.
class AtomicFile {
public:
    enum class Error {
        None,
        /// The file (or its folder) does not exist.
        NotFound,
        /// Permission denied, or a read-only file system.
        AccessDenied,
        /// The path names a folder.
        IsDirectory,
        /// The disc, a quota or a file-size limit is full.
        NoSpace,
        /// The path names a FIFO, a device, a socket or a dangling link.
        NotARegularFile,
        /// The file is larger than the reader allows.
        TooLarge,
        /// Any other failure of the system call.
        Io,
    };

    /// What an operation did: `Error::None` on success, else the kind of
    /// failure and a message naming the file and the system's reason.
    struct Result {
        Error error = Error::None;
        std::string message;
        /// The reason alone ("No such file or directory", "it is not a
        /// regular file …"), for callers that name the file their own way.
        std::string reason;

        bool Ok() const { return error == Error::None; }
        explicit operator bool() const { return Ok(); }
    };

    /// A whole file read into memory; `bytes` is empty when `result` failed.
    struct Contents {
        std::vector<std::uint8_t> bytes;
        Result result;
    };

    /// The largest file `Read` takes by default, in bytes: far above any
    /// save, recording or content file, far below what would exhaust memory.
    static constexpr std::size_t kDefaultMostBytes = std::size_t{256} << 20;

    /// Replaces (or creates) the file at `path` with exactly `bytes`. The
    /// folder must exist. An existing file keeps its permission bits; a new
    /// one gets rw-r--r--. A path that exists and is not a regular file (or
    /// a link to one) is refused and left as it is.
    static Result Write(const std::string& path, std::span<const std::uint8_t> bytes);
    /// The same for text (JSON files and the like).
    static Result Write(const std::string& path, std::string_view text);

    /// Reads the whole file at `path`: a regular file of at most
    /// `mostBytes` bytes.
    static Contents Read(const std::string& path, std::size_t mostBytes = kDefaultMostBytes);
    /// The same, as text.
    struct Text {
        std::string text;
        Result result;
    };
    static Text ReadText(const std::string& path, std::size_t mostBytes = kDefaultMostBytes);

    /// Whether `path` names an existing regular file.
    static bool Exists(const std::string& path);
    /// Deletes the file; a file that is already missing is a success.
    static Result Remove(const std::string& path);

    /// A short name of an error kind ("not found", "access denied"…).
    static const char* Describe(Error error);
};
