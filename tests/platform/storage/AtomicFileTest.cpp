/*
 * Checks that a file write takes effect completely or not at all, and that reads and writes report
 * failures by kind and path. The tests work on real files in a temporary folder and compare
 * content, file type and left-over temporaries afterwards. Two of them fork a child process, one
 * to run into a file size limit and one to be killed in the middle of writing, while the parent
 * inspects what remains on disk.
 */
#include "platform/storage/AtomicFile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/StorageTestSupport.h"

namespace {

// Builds the string from a byte range, so embedded zero bytes would be kept.
std::string Text(const AtomicFile::Contents& contents) {
    return std::string(contents.bytes.begin(), contents.bytes.end());
}

/// Files in `folder` whose name holds ".tmp." (left-over temporaries).
int TemporaryCount(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".tmp.") != std::string::npos) ++count;
    }
    return count;
}

}  // namespace

// Adds path building to the shared fixture, whose root_ is the folder the test files go into.
class AtomicFileTest : public TempDataDirTest {
protected:
    std::string FileIn(const char* name) const { return (root_ / name).string(); }
};

TEST_F(AtomicFileTest, WritesReplaceTheWholeFile) {
    const std::string path = FileIn("gameslots.orv");
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("a long first content")));
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("short")));
    const AtomicFile::Contents read = AtomicFile::Read(path);
    ASSERT_TRUE(read.result.Ok()) << read.result.message;
    EXPECT_EQ(Text(read), "short");
    // The first content is 20 bytes long. Overwriting it in place without truncating would leave
    // 15 old bytes after the new 5.
    EXPECT_EQ(std::filesystem::file_size(path), 5u);
    EXPECT_EQ(TemporaryCount(root_), 0);

    // Empty content is a valid write: the file exists with no bytes, which differs from a missing
    // file.
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view()));
    EXPECT_TRUE(AtomicFile::Read(path).bytes.empty());
    EXPECT_TRUE(AtomicFile::Exists(path));
    EXPECT_TRUE(AtomicFile::Remove(path));
    EXPECT_FALSE(AtomicFile::Exists(path));
    // Removing a file that is already gone counts as success, so callers need not check Exists
    // first.
    EXPECT_TRUE(AtomicFile::Remove(path));
}

TEST_F(AtomicFileTest, FailuresSayWhatWentWrong) {
    struct Case {
        std::string path;
        bool write;
        AtomicFile::Error expected;
    };
    std::filesystem::create_directories(root_ / "folder");
    const Case cases[] = {
        {FileIn("missing.orv"), false, AtomicFile::Error::NotFound},
        {FileIn("folder"), false, AtomicFile::Error::IsDirectory},
        {FileIn("no-such-folder/x.orv"), true, AtomicFile::Error::NotFound},
        {FileIn("folder"), true, AtomicFile::Error::IsDirectory},
    };
    for (const Case& c : cases) {
        // The write flag picks the operation, since the same path can be tried both ways: the
        // folder is refused for reading and for writing.
        const AtomicFile::Result result = c.write ? AtomicFile::Write(c.path, std::string_view("x"))
                                                  : AtomicFile::Read(c.path).result;
        EXPECT_EQ(result.error, c.expected) << c.path << ": " << result.message;
        EXPECT_NE(result.message.find(c.path), std::string::npos) << result.message;
    }
    // The refused write must not have replaced the folder with a file.
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "folder"));
}

TEST_F(AtomicFileTest, OnlyRegularFilesAreReadOrReplaced) {
    const std::string fifo = FileIn("fifo");
    // Opening a FIFO for reading normally blocks until a writer appears, so a missing type check
    // could hang the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Read without a writer: refused at once, never waited on.
    const AtomicFile::Result read = AtomicFile::Read(fifo).result;
    EXPECT_EQ(read.error, AtomicFile::Error::NotARegularFile) << read.message;
    const AtomicFile::Result written = AtomicFile::Write(fifo, std::string_view("x"));
    EXPECT_EQ(written.error, AtomicFile::Error::NotARegularFile) << written.message;
    EXPECT_NE(written.message.find("refused to replace " + fifo), std::string::npos);
    struct stat after {};
    // lstat looks at the path itself. The type has to be checked because a rename over the FIFO
    // would silently turn it into a regular file.
    ASSERT_EQ(lstat(fifo.c_str(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "the FIFO is still a FIFO";
    // This device never reaches an end, so it must be refused by its type and not read until some
    // limit.
    EXPECT_EQ(AtomicFile::Read("/dev/zero").result.error, AtomicFile::Error::NotARegularFile);
    EXPECT_EQ(TemporaryCount(root_), 0);
}

// Renaming a temporary over the link's own path would replace the link and leave the target old,
// so the write has to resolve the link first.
TEST_F(AtomicFileTest, AWriteThroughALinkReplacesTheFileItNames) {
    const std::string target = FileIn("vehicles_1.orv");
    const std::string link = FileIn("link.orv");
    ASSERT_TRUE(AtomicFile::Write(target, std::string_view("old")));
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(AtomicFile::Write(link, std::string_view("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(Text(AtomicFile::Read(target)), "new");
    // A link to nothing is refused, and the write does not create the file it points to.
    std::filesystem::create_symlink(FileIn("nowhere"), FileIn("dangling"));
    EXPECT_EQ(AtomicFile::Write(FileIn("dangling"), std::string_view("x")).error,
              AtomicFile::Error::NotARegularFile);
    EXPECT_FALSE(std::filesystem::exists(FileIn("nowhere")));
}

TEST_F(AtomicFileTest, AFileLargerThanItsReaderTakesIsRefused) {
    const std::string path = FileIn("big.json");
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view(std::string(1000, 'x'))));
    // The limit is inclusive: 1000 bytes are refused at 999 and accepted at 1000. A refused read
    // hands back no partial content.
    const AtomicFile::Contents refused = AtomicFile::Read(path, 999);
    EXPECT_EQ(refused.result.error, AtomicFile::Error::TooLarge) << refused.result.message;
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_EQ(AtomicFile::Read(path, 1000).bytes.size(), 1000u);
}

TEST_F(AtomicFileTest, AWriteThatFailsHalfwayKeepsTheOldContent) {
    const std::string path = FileIn("vehicles_1.orv");
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("old records")));

    // The limit is set in a child because it applies to the whole process and would otherwise
    // restrict the test runner too.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The disc "fills up" after 1 KB of the new file.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(100 * 1024, 'n');
        const AtomicFile::Result result = AtomicFile::Write(path, std::string_view(big));
        // _exit ends the child without running the test framework's exit code, and the status
        // carries the result to the parent, where a failure becomes visible.
        _exit(result.error == AtomicFile::Error::NoSpace ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Text(AtomicFile::Read(path)), "old records");
    EXPECT_EQ(TemporaryCount(root_), 0);
}

TEST_F(AtomicFileTest, AWriterKilledAtAnyMomentLeavesOldOrNewContent) {
    const std::string path = FileIn("gameslots.orv");
    // The contents differ in both letter and length, so a mixture or a cut-off file equals neither
    // of them.
    const std::string first(300 * 1024, 'a');
    const std::string second(200 * 1024, 'b');
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile::Write(path, std::string_view(first));
        const char byte = 1;
        // The byte tells the parent that the first write is complete. Killing the child before
        // that could leave no file at all, which the final check does not allow for.
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        // Alternates the contents until the kill: i = 0 writes the second, i = 1 the first.
        for (int i = 0;; ++i)
            AtomicFile::Write(path, std::string_view(i % 2 ? first : second));
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up. Left-over
    // temporaries are therefore not checked here.
    kill(child, SIGKILL);
    // Waiting makes sure the child has ended before the file is read.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    const std::string content = Text(AtomicFile::Read(path));
    EXPECT_TRUE(content == first || content == second) << "size " << content.size();
}
