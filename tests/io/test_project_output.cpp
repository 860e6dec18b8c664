/*
 * Checks how a project reaches the disk: LineWriter puts lines on a stream it opens at need, and
 * ReplacingFile supplies a temporary path and puts the finished file in the target's place on
 * commit. The fixture gives each test a folder of its own under /tmp and removes it afterwards.
 * Its save helper joins the two classes in the order they need, lines first and commit last. Full
 * disks are imitated by file size limits set in child processes, so the test process keeps its own
 * limits.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/linewriter.h"
#include "io/replacingfile.h"
#include "test_project_support.h"

using project_test::contentOf;

namespace {

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class OutputTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ozmira-output-XXXXXX";
        // mkdtemp fills in the X characters in place, which is why the pattern is a writable
        // array.
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // Writes the lines the way a save does: each through the line writer on
    // the temporary file, then the commit. Answers whether all of it worked.
    static bool save(const std::string& target, const std::vector<std::string>& lines) {
        ReplacingFile file(target);
        std::ofstream stream;
        bool opened = false;
        bool written = true;
        for (const std::string& line : lines) {
            // The write stands before &&, so later lines are still tried after one has failed,
            // while written stays false.
            written = LineWriter::write(file.getTemporaryPath(), line, stream, opened) && written;
        }
        // The commit comes first in the condition and so runs even when a line failed; it gets the
        // stream and can see its state.
        return file.commit(stream) && written;
    }

    // The same in a child process that may not write more than limit bytes
    // to any file; the child's answer is its exit status.
    static bool saveWithFileSizeLimit(const std::string& target,
                                      const std::vector<std::string>& lines, rlim_t limit) {
        const pid_t child = fork();
        if (child == 0) {
            // Writing past the limit raises SIGXFSZ, which would kill the child. Ignored, the
            // write fails with an error instead, as on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
            const bool saved = save(target, lines);
            // _exit skips the exit handlers and the stdio buffers copied from the parent, so test
            // output is not printed twice.
            _exit(saved ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string folder;
};

} // namespace

TEST_F(OutputTest, FirstLineTruncatesAndLaterLinesAppend) {
    const std::string path = folder + "/out.txt";
    // The old text is longer than the new lines, so a file opened without truncation would show a
    // leftover tail.
    std::ofstream(path) << "old content that is longer\n";
    std::ofstream stream;
    bool opened = false;
    EXPECT_TRUE(LineWriter::write(path, "one", stream, opened));
    EXPECT_TRUE(opened);
    // An open stream takes the line whatever path comes with it.
    EXPECT_TRUE(LineWriter::write(folder + "/elsewhere.txt", "two", stream, opened));
    EXPECT_EQ(contentOf(path), "one\ntwo\n");
    EXPECT_FALSE(exists(folder + "/elsewhere.txt"));

    stream.close();
    // The stream is closed but opened is still true, so the file is opened again for appending and
    // keeps its first two lines.
    EXPECT_TRUE(LineWriter::write(path, "three", stream, opened));
    EXPECT_EQ(contentOf(path), "one\ntwo\nthree\n");
}

TEST_F(OutputTest, MissingFolderFailsEveryLine) {
    const std::string path = folder + "/gone/out.txt";
    std::ofstream stream;
    bool opened = false;
    EXPECT_FALSE(LineWriter::write(path, "one", stream, opened));
    // The flag is set by the attempt, even a failed one.
    EXPECT_TRUE(opened);
    EXPECT_FALSE(LineWriter::write(path, "two", stream, opened));
    EXPECT_FALSE(save(path, {"a", "b"}));
    EXPECT_FALSE(exists(path));
}

TEST_F(OutputTest, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
    const std::string target = folder + "/drawing.tvd";
    std::ofstream(target) << "old\n";
    // A mode set by hand shows that the new file takes over the permissions of the one it
    // replaces.
    chmod(target.c_str(), 0640);
    ASSERT_TRUE(save(target, {"new", "file"}));
    EXPECT_EQ(contentOf(target), "new\nfile\n");
    EXPECT_FALSE(exists(ReplacingFile(target).getTemporaryPath()));
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(OutputTest, AbandonedFileLeavesTargetAndRemovesTemporary) {
    const std::string target = folder + "/drawing.tvd";
    std::ofstream(target) << "old\n";
    std::string temporary;
    {
        // The stream is declared after the file, so it is closed before the destructor of
        // ReplacingFile removes the temporary file.
        ReplacingFile file(target);
        temporary = file.getTemporaryPath();
        std::ofstream stream;
        bool opened = false;
        ASSERT_TRUE(LineWriter::write(temporary, "half", stream, opened));
        EXPECT_TRUE(exists(temporary));
    }
    EXPECT_FALSE(exists(temporary));
    EXPECT_EQ(contentOf(target), "old\n");
}

TEST_F(OutputTest, FullFileSystemKeepsTheEarlierFile) {
    const std::string target = folder + "/drawing.tvd";
    const std::string earlier(10000, 'x');
    std::ofstream(target) << earlier;
    // Each line is 99 characters and a newline, so the save needs 200 * 100 = 20000 bytes: more
    // than 4096, less than 1 << 20.
    const std::vector<std::string> lines(200, std::string(99, 'y'));
    EXPECT_FALSE(saveWithFileSizeLimit(target, lines, 4096));
    EXPECT_EQ(contentOf(target), earlier);
    EXPECT_TRUE(saveWithFileSizeLimit(target, lines, 1 << 20));
    EXPECT_EQ(contentOf(target).size(), 200u * 100u);
}

TEST_F(OutputTest, WriteErrorIsReportedOnThatLineAndAfter) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // "short" with its newline takes 6 of the 10 bytes; the second line needs 14 more. Its
        // failure shows in its own call only if the bytes leave the stream's buffer there.
        const rlimit size{10, 10};
        setrlimit(RLIMIT_FSIZE, &size);
        std::ofstream stream;
        bool opened = false;
        const std::string path = folder + "/small.txt";
        const bool first = LineWriter::write(path, "short", stream, opened);
        const bool second = LineWriter::write(path, "much too long", stream, opened);
        const bool third = LineWriter::write(path, "x", stream, opened);
        _exit(first && !second && !third ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

bool isLinkTo(const std::string& link, const std::string& points) {
    struct stat info;
    char buffer[4096];
    // readlink adds no terminating zero and answers -1 on failure, so the length is checked before
    // the string is built from it.
    const ssize_t length = readlink(link.c_str(), buffer, sizeof buffer);
    return lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && length >= 0 &&
           std::string(buffer, static_cast<std::size_t>(length)) == points;
}

// A save onto a symbolic link replaces the file the link ends at, through
// relative, absolute and chained links, and leaves every link as it was.
TEST_F(OutputTest, SaveThroughALinkReplacesTheFileItEndsAt) {
    ASSERT_EQ(mkdir((folder + "/real").c_str(), 0755), 0);
    const std::string file = folder + "/real/drawing.tvd";
    std::ofstream(file) << "old\n";
    ASSERT_EQ(symlink("real/drawing.tvd", (folder + "/near.tvd").c_str()), 0);
    ASSERT_EQ(symlink(file.c_str(), (folder + "/far.tvd").c_str()), 0);
    // A relative link is resolved from the folder the link is in: chain.tvd leads to near.tvd and
    // on to real/drawing.tvd.
    ASSERT_EQ(symlink("near.tvd", (folder + "/chain.tvd").c_str()), 0);
    const std::pair<std::string, std::string> links[] = {
        {"near.tvd", "first"}, {"far.tvd", "second"}, {"chain.tvd", "third"}};
    for (const auto& [link, line] : links) {
        ASSERT_TRUE(save(folder + "/" + link, {line})) << link;
        EXPECT_EQ(contentOf(file), line + "\n") << link;
    }
    EXPECT_TRUE(isLinkTo(folder + "/near.tvd", "real/drawing.tvd"));
    EXPECT_TRUE(isLinkTo(folder + "/far.tvd", file));
    EXPECT_TRUE(isLinkTo(folder + "/chain.tvd", "near.tvd"));
    EXPECT_FALSE(exists(ReplacingFile(file).getTemporaryPath()));

    // A link to a file not made yet: the file is made where the link points.
    ASSERT_EQ(symlink("real/later.tvd", (folder + "/later.tvd").c_str()), 0);
    ASSERT_TRUE(save(folder + "/later.tvd", {"new"}));
    EXPECT_TRUE(isLinkTo(folder + "/later.tvd", "real/later.tvd"));
    EXPECT_EQ(contentOf(folder + "/real/later.tvd"), "new\n");
}

// Links that loop end nowhere; the save replaces the link it was given.
TEST_F(OutputTest, LinksThatLoopAreReplacedByTheFile) {
    // a.tvd leads to b.tvd and back, so there is no final file to find.
    ASSERT_EQ(symlink("b.tvd", (folder + "/a.tvd").c_str()), 0);
    ASSERT_EQ(symlink("a.tvd", (folder + "/b.tvd").c_str()), 0);
    ASSERT_TRUE(save(folder + "/a.tvd", {"new"}));
    EXPECT_EQ(contentOf(folder + "/a.tvd"), "new\n");
    EXPECT_TRUE(isLinkTo(folder + "/b.tvd", "a.tvd"));
}

// The process number goes before the extension. A dot in a folder name (a.b/c) or at the start of
// the file name (.hidden) does not begin an extension, so there the number goes at the end.
TEST(ReplacingFileName, TemporaryNameKeepsFolderAndExtension) {
    const std::string pid = std::to_string(getpid());
    const std::pair<std::string, std::string> cases[] = {
        {"a/drawing.tvd", "a/drawing~" + pid + ".tvd"},
        {"drawing", "drawing~" + pid},
        {"a.b/c", "a.b/c~" + pid},
        {"/x/.hidden", "/x/.hidden~" + pid},
    };
    for (const auto& [target, temporary] : cases) {
        EXPECT_EQ(ReplacingFile(target).getTemporaryPath(), temporary) << target;
    }
}
