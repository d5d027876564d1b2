// Tests of the path, file and folder helpers and of the text-line files.
#include "support/FileUtilities.h"

#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using KelmTest::CKelmTestEnvironment;

namespace {

// Exercises the KelmFile helpers that split paths, tell files from folders, make folders, and
// write files by lines or as a whole. The path cases work on names alone and make no files. The
// tests that touch the disk each make their own CKelmTestEnvironment, work inside its temporary
// root and lose the files when it is destroyed. Two tests fork: one to drop the superuser's
// rights, the other to get the number of a process that has ended.
TEST(FileUtilities, PathParts)
{
    EXPECT_EQ(KelmFile::GetFileName("/x/Davo.exe", ""), "Davo.exe");
    EXPECT_EQ(KelmFile::GetFileName("/x/Davo.exe", ".exe"), "Davo");
    EXPECT_EQ(KelmFile::GetFileName("/x/Davo.exe", ".EXE"), "Davo.exe") << "the extension must match exactly";
    EXPECT_EQ(KelmFile::GetFileName("/x/archive.tar.gz", ".gz"), "archive.tar");

    // Directory and title are split at the last slash, and the title loses its extension. The
    // parent ignores a slash at the end: "/a/b/" is its own directory with an empty title, yet its
    // parent is "/a/". A path without a slash has neither directory nor parent.
    const struct
    {
        const char* path;
        const char* directory;
        const char* title;
        const char* parent;
    } rows[] = {
        {"/x/Davo.exe", "/x/", "Davo", "/x/"},
        {"/a/b/", "/a/b/", "", "/a/"},
        {"Davo", "", "Davo", ""},
        {"/Davo", "/", "Davo", "/"},
        {"", "", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(KelmFile::GetDriveAndDirectory(row.path), row.directory);
        EXPECT_EQ(KelmFile::GetFileTitle(row.path), row.title);
        EXPECT_EQ(KelmFile::GetParentDirectory(row.path), row.parent);
        EXPECT_EQ(KelmFile::GetDriveLetter(row.path), '\0');
    }
    EXPECT_EQ(KelmFile::GetFullPath("/a/b/../c/./d"), "/a/c/d");
    // A path ending in ".." names a folder, so the result keeps a slash at its end: "/a/", not
    // "/a".
    EXPECT_EQ(KelmFile::GetFullPath("/a/b/.."), "/a/");
    EXPECT_EQ(KelmFile::GetFullPath("rel"), (fs::current_path() / "rel").string());
}

TEST(FileUtilities, TestsTellFilesFromFolders)
{
    CKelmTestEnvironment environment;
    const std::string file = environment.path("file.txt");
    const std::string folder = environment.path("folder");
    const std::string missing = environment.path("missing");
    CKelmTestEnvironment::writeFile(file, "x");
    fs::create_directory(folder);
    // A plain open of a pipe for writing blocks until a reader opens it. The pipe counts as an
    // existing file but not as a writable one.
    const std::string fifo = environment.path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Unlike the folder above, this one has content, so the answers must not depend on a folder
    // being empty.
    const std::string full = environment.path("full");
    CKelmTestEnvironment::writeFile(full + "/inside.txt", "x");

    const struct
    {
        std::string path;
        bool isDirectory, directoryExists, fileExists, existingFile, fileWritable, directoryWritable;
    } rows[] = {
        {file, false, false, true, true, true, false},
        {folder, true, true, false, false, false, true},
        {folder + "/", true, true, false, false, false, true},
        {missing, false, false, false, false, false, false},
        {"", false, false, false, false, false, false},
        {fifo, false, false, true, true, false, false},              // must not hang on a pipe nobody reads
        {file + "/below", false, false, false, false, false, false}, // refused even to the superuser
        {full, true, true, false, false, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(KelmFile::IsDirectory(row.path), row.isDirectory);
        EXPECT_EQ(KelmFile::DirectoryExists(row.path), row.directoryExists);
        EXPECT_EQ(KelmFile::FileExists(row.path), row.fileExists);
        EXPECT_EQ(KelmFile::IsExistingFile(row.path), row.existingFile);
        EXPECT_EQ(KelmFile::IsFileWritable(row.path), row.fileWritable);
        EXPECT_EQ(KelmFile::IsDirectoryWritable(row.path), row.directoryWritable);
    }
    // The folder was asked twice, with and without the slash at its end; anything left by either
    // call would be counted here.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 0u) << "the writability test leaves nothing behind";
}

// The superuser may write any file, so as root the check runs in a child that first gives up the
// superuser's rights; the mode bits then decide as they do for any user.
TEST(FileUtilities, ReadOnlyFileIsNotWritable)
{
    CKelmTestEnvironment environment;
    const std::string file = environment.path("readonly.txt");
    CKelmTestEnvironment::writeFile(file, "x");
    // Mode 0444: the mode bits let everyone read and nobody write.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The unprivileged child must be able to reach the file.
    fs::permissions(environment.root(), fs::perms::others_exec, fs::perm_options::add);
    if (::geteuid() != 0) {
        EXPECT_TRUE(KelmFile::FileExists(file));
        EXPECT_FALSE(KelmFile::IsFileWritable(file));
        return;
    }
    // Only the child gives up its rights, because the step cannot be undone; the parent keeps
    // those it needs to remove the folder later.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // Both ways out of this block use _exit, so the child neither returns into the test runner nor
    // runs the destructor of environment, which would remove the folder under the parent.
    if (child == 0) {
        constexpr gid_t kNobodyGroup = 65534;
        constexpr uid_t kNobody = 65534;
        // The order matters: setgroups and setgid need the superuser's rights, which setuid gives
        // up, so setuid comes last. Clearing the extra groups keeps them from granting access.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyGroup) != 0 || ::setuid(kNobody) != 0)
            ::_exit(3);
        ::_exit(!KelmFile::FileExists(file) ? 2 : KelmFile::IsFileWritable(file) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so an end by signal must be ruled out
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "the child was stopped by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the read-only file was taken as writable; 2: the child could not read it; 3: no unprivileged user";
}

TEST(FileUtilities, RecursiveCreateDirectory)
{
    CKelmTestEnvironment environment;
    const std::string deep = environment.path("a/b/c/");
    EXPECT_TRUE(KelmFile::RecursiveCreateDirectory(deep, 0700));
    EXPECT_TRUE(fs::is_directory(deep));
    // Looks at "a", the outermost of the three new folders, since a mode given to the last one
    // alone would not show there.
    struct stat status = {};
    ASSERT_EQ(::stat(environment.path("a").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "every folder made gets the mode";
    EXPECT_TRUE(KelmFile::RecursiveCreateDirectory(deep)) << "an existing folder is fine";

    const std::string file = environment.path("file");
    CKelmTestEnvironment::writeFile(file, "x");
    // A plain file in the middle of the path cannot hold a folder, so the call must fail.
    EXPECT_FALSE(KelmFile::RecursiveCreateDirectory(file + "/below"));
    EXPECT_FALSE(KelmFile::RecursiveCreateDirectory(""));
    // A bare name without a slash is refused like the empty path, while the root, which already
    // exists, succeeds.
    EXPECT_FALSE(KelmFile::RecursiveCreateDirectory("relative-without-folder"));
    EXPECT_TRUE(KelmFile::RecursiveCreateDirectory("/"));
}

TEST(FileUtilities, TextLinesWriteAppendAndFail)
{
    CKelmTestEnvironment environment;
    const std::string file = environment.path("lines.txt");
    // The bytes \xc3\xa9 are one UTF-8 character and must reach the file unchanged. Each line gets
    // a newline after it, the last one too.
    KelmFile::WriteUnicodeTextLines(file, {"first", "zweite \xc3\xa9"});
    KelmFile::AppendUnicodeTextLines(file, {"third"});
    EXPECT_EQ(CKelmTestEnvironment::readFile(file), "first\nzweite \xc3\xa9\nthird\n");
    // Writing replaces the former content, here all three lines, where appending keeps it.
    KelmFile::WriteUnicodeTextLines(file, {"again"});
    EXPECT_EQ(CKelmTestEnvironment::readFile(file), "again\n");
    struct stat status = {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Appending does not make a missing parent folder; the failure arrives as an exception, not as
    // a return value.
    EXPECT_THROW(KelmFile::AppendUnicodeTextLines(environment.path("missing/x.txt"), {"x"}),
                 std::filesystem::filesystem_error);

    // A link planted in place of the file is not followed.
    const std::string target = environment.path("target.txt");
    CKelmTestEnvironment::writeFile(target, "keep");
    const std::string link = environment.path("link.txt");
    fs::create_symlink(target, link);
    EXPECT_THROW(KelmFile::AppendUnicodeTextLines(link, {"x"}), std::filesystem::filesystem_error);
    EXPECT_THROW(KelmFile::WriteUnicodeTextLines(link, {"x"}), std::filesystem::filesystem_error);
    // The exceptions alone are not enough: the target must still hold its text, so neither call
    // emptied or extended it before failing.
    EXPECT_EQ(CKelmTestEnvironment::readFile(target), "keep");
}

TEST(FileUtilities, AWholeReplacementTakesTheNewFilesOfKilledWritersWithIt)
{
    CKelmTestEnvironment environment;
    // A process that has ended: its number names no running process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, an ended child remains as a zombie and its number still belongs to a
    // process.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    // The test's own process is surely running, so its number plays a writer still at work.
    const std::string alive = std::to_string(::getpid());
    const std::string report = environment.path("r.html");

    // A new file's name is the target's name, a process number and six characters, joined by dots,
    // as in "r.html.1234.aB3xZ9". Only the first row fits this with an ended process and must go;
    // each other row breaks one condition and must stay.
    struct Row
    {
        std::string name;
        bool stays;
    };
    const Row rows[] = {
        {"r.html." + dead + ".aB3xZ9", false},
        {"r.html." + alive + ".aB3xZ9", true}, // a write still at work
        {"r.html." + dead + ".aB3xZ", true},   // not a name the writer makes
        {"r.html.aB3xZ9", true},               // no process to ask
        {"r.html." + dead + ".aB3xZ9.keep", true},
        {"s.html." + dead + ".aB3xZ9", true}, // beside another file
    };
    const auto leave = [&] {
        for (const Row& row : rows)
            CKelmTestEnvironment::writeFile(environment.path(row.name), "left over");
    };
    const auto check = [&](const char* when) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(when) + ": " + row.name);
            EXPECT_EQ(fs::exists(environment.path(row.name)), row.stays);
        }
    };
    leave();
    KelmFile::RemoveStaleReplacements(report);
    check("at a run's start");
    // Laid out again because ReplaceFileWhole must do the same removal itself, without a call to
    // RemoveStaleReplacements before it.
    leave();
    ASSERT_TRUE(KelmFile::ReplaceFileWhole(report, "<html></html>", 0644));
    check("at the next write");
    EXPECT_EQ(CKelmTestEnvironment::readFile(report), "<html></html>");
}

} // namespace
