/*
 * Replaces and reads whole files through POSIX calls and reports failures as Result values. A
 * write resolves the path to its real target, fills a temporary file in the same folder, and only
 * then renames it over the target and syncs the folder; that order keeps the old content whole
 * until the new is complete. A read opens the file first and checks the open descriptor, so type,
 * size and bytes belong to the same file. Errno becomes an error kind and a message right after
 * the call that failed, before another call can change it.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Set through fchmod, which the process's umask does not narrow.
constexpr mode_t kNewFileMode = 0644;
constexpr std::size_t kReadChunkBytes = 64 * 1024;

// Several codes fold into one kind; a code not listed here, such as EINVAL, counts as Io.
AtomicFile::Error ErrorOf(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR:
            return AtomicFile::Error::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return AtomicFile::Error::AccessDenied;
        case EISDIR:
            return AtomicFile::Error::IsDirectory;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return AtomicFile::Error::NoSpace;
        default:
            return AtomicFile::Error::Io;
    }
}

// Joins action, path and reason, as in "cannot open /a/b: No such file or directory", and keeps
// the reason alone as well.
AtomicFile::Result Failure(const char* what, const std::string& path, int code) {
    const std::string reason = std::strerror(code);
    return {ErrorOf(code), std::string(what) + " " + path + ": " + reason, reason};
}

// "/data/a.bin" gives "/data", "/a.bin" gives "/" and "a.bin" gives ".", so the result is never an
// empty string.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

/// Writes all of `bytes`, going on after short writes and interruptions.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    // Empty input skips the loop and succeeds. With 10 bytes and a first write of 4, the next one
    // starts at offset 4 with 6 to go.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A zero return sets no errno, and the caller builds its message from errno.
            if (written == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// For refusals that no system call reported: the reason is the given text, not one looked up from
// errno.
AtomicFile::Result NotRegular(const char* what, const std::string& path, const char* why) {
    return {AtomicFile::Error::NotARegularFile, std::string(what) + " " + path + ": " + why, why};
}

/// Where a write to `path` really goes: the path itself, or the file a link
/// names. Anything there that is not a regular file is refused.
AtomicFile::Result ResolveTarget(const std::string& path, std::string& target) {
    target = path;
    struct stat entry {};
    // lstat looks at the link itself, where stat would follow it. A missing path is no failure:
    // the target stays `path` and a new file is made there.
    if (::lstat(path.c_str(), &entry) != 0) {
        return errno == ENOENT ? AtomicFile::Result{} : Failure("cannot look at", path, errno);
    }
    if (S_ISLNK(entry.st_mode)) {
        // With a null buffer realpath allocates the result, which has to go back through free.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) return NotRegular("refused to replace", path, "it is a link to nothing");
        target = resolved;
        std::free(resolved);
        // `entry` still describes the link, so it is filled again from the file behind it before
        // the type checks.
        if (::stat(target.c_str(), &entry) != 0) return Failure("cannot look at", target, errno);
    }
    if (S_ISDIR(entry.st_mode)) return Failure("cannot replace", path, EISDIR);
    if (!S_ISREG(entry.st_mode)) {
        return NotRegular("refused to replace", path,
                          "it is not a regular file (a device, a FIFO or a socket)");
    }
    return {};
}

mode_t ModeFor(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        // The mask drops the file-type bits: 0100640 becomes 0640.
        return existing.st_mode & 07777;
    }
    return kNewFileMode;
}

/// Makes the rename itself durable: the folder entry reaches the disc.
void SyncFolder(const std::string& path) {
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place by now, so a folder that cannot be opened does not fail the
    // write.
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

/// Fills a temporary file that already exists at `tempPath` (open as `fd`).
AtomicFile::Result FillTemporary(int fd, const std::string& tempPath, const std::string& path,
                                 std::span<const std::uint8_t> bytes) {
    if (!WriteAll(fd, bytes)) return Failure("cannot write", tempPath, errno);
    // mkostemp creates the file for its owner alone, so the wanted mode is set here, before fsync,
    // so that the flush takes it in too.
    if (::fchmod(fd, ModeFor(path)) != 0) return Failure("cannot set the mode of", tempPath, errno);
    // The data must reach the disc before the caller renames; otherwise a power cut could leave
    // the target's name on an incomplete file.
    if (::fsync(fd) != 0) return Failure("cannot flush", tempPath, errno);
    return {};
}

AtomicFile::Result TooLarge(const std::string& path, std::size_t mostBytes) {
    const std::string reason =
        "it is larger than the " + std::to_string(mostBytes) + " bytes such a file may have";
    return {AtomicFile::Error::TooLarge, "cannot read " + path + ": " + reason, reason};
}

/// Reads an open file that must be a regular one of at most `mostBytes`.
AtomicFile::Result ReadOpened(int fd, const std::string& path, std::size_t mostBytes,
                              std::vector<std::uint8_t>& bytes) {
    struct stat entry {};
    if (::fstat(fd, &entry) != 0) return Failure("cannot look at", path, errno);
    if (S_ISDIR(entry.st_mode)) return Failure("cannot read", path, EISDIR);
    if (!S_ISREG(entry.st_mode)) {
        return NotRegular("cannot read", path,
                          "it is not a regular file (a device, a FIFO or a socket)");
    }
    // This check also keeps the reserve below within `mostBytes`.
    if (static_cast<std::uint64_t>(entry.st_size) > mostBytes) return TooLarge(path, mostBytes);
    bytes.reserve(static_cast<std::size_t>(entry.st_size));
    std::uint8_t chunk[kReadChunkBytes];
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof(chunk));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failure("cannot read", path, errno);
        // End of file is the one successful way out. After a failure `bytes` may hold part of the
        // file, which Read clears.
        if (got == 0) return {};
        // A file that grows while it is read (or lies about its size, as
        // some of /proc does) is still held to the bound.
        if (bytes.size() + static_cast<std::size_t>(got) > mostBytes)
            return TooLarge(path, mostBytes);
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

}  // namespace

AtomicFile::Result AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string target;
    if (Result refused = ResolveTarget(path, target); !refused.Ok()) return refused;
    // The temporary file sits beside the target because rename cannot cross file systems. mkostemp
    // overwrites the X's in place, so `tempPath` then holds the real name.
    std::string tempPath = target + ".tmp.XXXXXX";
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) return Failure("cannot create a temporary file for", path, errno);

    Result result = FillTemporary(fd, tempPath, target, bytes);
    // The descriptor is closed in either case; a close error counts only when nothing failed
    // earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && result.Ok()) result = Failure("cannot close", tempPath, errno);
    if (result.Ok() && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        result = Failure("cannot move the new file into place at", path, errno);
    }
    if (!result.Ok()) {
        ::unlink(tempPath.c_str());
        return result;
    }
    SyncFolder(target);
    return {};
}

// The text goes in byte for byte, with no terminator or newline added.
AtomicFile::Result AtomicFile::Write(const std::string& path, std::string_view text) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return Write(path, std::span<const std::uint8_t>(data, text.size()));
}

AtomicFile::Contents AtomicFile::Read(const std::string& path, std::size_t mostBytes) {
    Contents contents;
    // Not blocking: opening a FIFO must not wait for a writer; the check
    // below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        contents.result = Failure("cannot open", path, errno);
        return contents;
    }
    contents.result = ReadOpened(fd, path, mostBytes, contents.bytes);
    if (!contents.result.Ok()) contents.bytes.clear();
    ::close(fd);
    return contents;
}

// Zero bytes survive, since the string is built from a range and not from a C string. A failed
// read gives empty text.
AtomicFile::Text AtomicFile::ReadText(const std::string& path, std::size_t mostBytes) {
    Contents contents = Read(path, mostBytes);
    return {std::string(contents.bytes.begin(), contents.bytes.end()), std::move(contents.result)};
}

// stat follows links, so a link to a regular file counts. A failure to look, for lack of
// permission for instance, gives false.
bool AtomicFile::Exists(const std::string& path) {
    struct stat entry {};
    return ::stat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
}

// unlink removes a link itself and not the file it names, unlike Write, which follows the link.
AtomicFile::Result AtomicFile::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return Failure("cannot delete", path, errno);
}

// Returns string literals, so the caller frees nothing. A value outside the enum reaches the last
// return.
const char* AtomicFile::Describe(Error error) {
    switch (error) {
        case Error::None:
            return "no error";
        case Error::NotFound:
            return "not found";
        case Error::AccessDenied:
            return "access denied";
        case Error::IsDirectory:
            return "is a folder";
        case Error::NoSpace:
            return "no space left";
        case Error::Io:
            return "input/output error";
        case Error::NotARegularFile:
            return "not a regular file";
        case Error::TooLarge:
            return "too large";
    }
    return "unknown error";
}
