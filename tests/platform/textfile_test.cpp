/*
 * Tests the text file layer. SplitLines and SplitLineViews split text on LF, CR LF or a lone CR.
 * ReadLines, ReadFileBytes and TextLines read whole files, bounded by per-line and per-file byte
 * limits. WriteLines, WriteFileAtomic and AtomicFileWriter save through a temporary that must
 * never replace the file before Commit, while fifos, sockets and character devices are written
 * directly. Helpers fork children to simulate killed saves, dropped rights and redirected standard
 * output, then list the folder to prove no temporary was left. SaveBatch cleans a folder's stale
 * temporaries once and hands its Options to every save made in that folder.
 */
#include "platform/textfile.h"

#include "platform/errors.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;
using Lines = std::vector<std::string>;

TEST(SplitLines, AcceptsEveryLineEnd) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // "CR CR LF" reads as a lone CR followed by a CR LF, giving an empty line between "a" and "b";
    // "LF CR" reads as two separate ends.
    const Case cases[] = {
        {"empty text has no line", "", {}},
        {"last line without end", "a\r\nb", {"a", "b"}},
        {"one final end adds nothing", "a\r\nb\r\n", {"a", "b"}},
        {"two final ends add an empty line", "a\r\n\r\n", {"a", ""}},
        {"LF only", "a\nb\n", {"a", "b"}},
        {"CR only", "a\rb\rc", {"a", "b", "c"}},
        {"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"CR CR LF is an empty line", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"lone end", "\n", {""}},
        {"blanks stay", " a \t\r\n", {" a \t"}},
        {"high bytes stay", "citt\xe0\r\n", {"citt\xe0"}},
        {"NUL is an ordinary byte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitLines(c.text), c.lines);
        // The views must split the text exactly as the owned strings do.
        const auto views = SplitLineViews(c.text);
        EXPECT_EQ(Lines(views.begin(), views.end()), c.lines);
    }
}

TEST(SplitLines, AgreesWithAByteByByteSplitOnRandomTexts) {
    // The rule read byte by byte: LF ends a line, CR LF ends one, a CR without LF after it ends
    // one; what follows the last end is a line when it is not empty.
    auto reference = [](const std::string& text) {
        // open records whether bytes followed the last line end: "a\n" gives {"a"}, while "a\n\n"
        // gives {"a", ""}.
        Lines lines;
        std::string line;
        bool open = false;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\n' || c == '\r') {
                lines.push_back(line);
                line.clear();
                open = false;
                // An LF right after a CR is skipped, so CR LF counts as one end and not two.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
            } else {
                line += c;
                open = true;
            }
        }
        if (open) {
            lines.push_back(line);
        }
        return lines;
    };
    // A fixed seed makes every failing text repeatable.
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> length(0, 300);
    // Mostly ordinary bytes, with runs of line ends of every kind and NULs.
    std::discrete_distribution<int> byte({60, 12, 12, 4, 12});
    const char bytes[] = {'x', '\r', '\n', '\0', 'y'};
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int n = length(rng);
        for (int k = 0; k < n; ++k) {
            text += bytes[byte(rng)];
        }
        const auto views = SplitLineViews(text);
        // PrintToString shows the failing text with its control bytes escaped.
        ASSERT_EQ(Lines(views.begin(), views.end()), reference(text)) << testing::PrintToString(text);
        ASSERT_EQ(SplitLines(text), reference(text)) << testing::PrintToString(text);
    }
}

TEST(TextFile, ReadsWhatWasWrittenWithCrLf) {
    TempDir dir;
    const std::string path = dir.File("punti.not");
    // Every line, the last included, ends in CR LF, and the empty line becomes a lone CR LF.
    WriteLines(path, {"S1,100.00,200.00", "", "P1,1,2,3,4,5"});
    EXPECT_EQ(ReadBytes(path), "S1,100.00,200.00\r\n\r\nP1,1,2,3,4,5\r\n");
    EXPECT_EQ(ReadLines(path), (Lines{"S1,100.00,200.00", "", "P1,1,2,3,4,5"}));
    // An empty list writes an empty file, which reads back as no lines.
    WriteLines(path, {});
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(ReadLines(path), Lines{});
}

TEST(TextFile, MissingFileCannotBeOpened) {
    TempDir dir;
    const std::string path = dir.File("nessuno.not");
    try {
        ReadLines(path);
        FAIL() << "read a missing file";
    } catch (const FileError& e) {
        // The message is "Cannot open file " followed by the path exactly as given.
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
        EXPECT_EQ(e.Path(), path);
        EXPECT_EQ(e.FaultKind(), FileError::Kind::CannotOpen);
    }
    // A folder path must fail too, rather than read as empty.
    EXPECT_THROW(ReadFileBytes(dir.Path()), FileError);  // a folder is no text file
}

TEST(TextFile, ReadsLargeFilesWhole) {
    TempDir dir;
    const std::string path = dir.File("big.txt");
    std::string bytes;
    // About 17 bytes per line over 200000 lines makes roughly 3 MB, so the read must not stop at
    // any small buffer size.
    for (int i = 0; i < 200000; ++i) {
        bytes += "P" + std::to_string(i) + ",1.0,2.0\r\n";
    }
    WriteBytes(path, bytes);
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(ReadLines(path).size(), 200000u);
}

TEST(AtomicWrite, ReplacesTheFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.File("a.txt");
    WriteBytes(path, "old\r\n");
    // The replaced file must keep 0640, not the mode a newly created file would get.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteLines(path, {"new"});
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicWrite, WritesThroughASymbolicLink) {
    TempDir dir;
    const std::string target = dir.File("real.txt");
    const std::string link = dir.File("link.txt");
    WriteBytes(target, "old\r\n");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // Saving through the link must write the target and leave the link itself in place.
    WriteLines(link, {"new"});
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Any FileError other than CannotCreate fails the check, and an exception of another type escapes
// to gtest.
void ExpectCannotCreate(const std::string& path, const std::vector<std::string>& lines) {
    try {
        WriteLines(path, lines);
        ADD_FAILURE() << "the save succeeded";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + path);
        EXPECT_EQ(e.FaultKind(), FileError::Kind::CannotCreate);
    }
}

TEST(AtomicWrite, MissingFolderCannotBeCreated) {
    TempDir dir;
    ExpectCannotCreate(dir.File("no/such/folder/a.txt"), {"x"});
}

TEST(AtomicWrite, FailedSaveIntoReadOnlyFolderLeavesTheOldFile) {
    // The superuser can write into a 0555 folder, so the refusal could not be shown.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root; the disk-full case below covers it";
    }
    TempDir dir;
    const std::string path = dir.File("a.txt");
    WriteBytes(path, "old\r\n");
    // No temporary can be created in a 0555 folder; the mode is restored right after, so TempDir
    // can remove the folder.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    ExpectCannotCreate(path, {"new"});
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
}

TEST(AtomicWrite, FailedWriteHalfwayLeavesTheOldFileAndNoTemporary) {
    // A file-size limit makes the write fail midway, as a full disk would, for any user.
    TempDir dir;
    const std::string path = dir.File("a.txt");
    WriteBytes(path, "old\r\n");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending the
    // test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 100 lines of 26 bytes plus CR LF make 2800 bytes, far past the 64-byte limit.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectCannotCreate(path, std::vector<std::string>(100, "a long enough line of text"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    int entries = 0;
    // Only a.txt may remain in the folder.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// ---- helpers for the saves below

// The names in a folder, sorted.
Lines Entries(const std::string& dir) {
    // Sorted, so comparisons do not depend on directory order.
    Lines names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// lstat reports a link as S_IFLNK instead of following it; a missing path gives 0.
mode_t TypeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// stat follows links, and the mask keeps the setuid, setgid and sticky bits along with the
// permissions.
mode_t PermissionsOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The shape of a named temporary: a leading '.', the ".partial" ending and more than 18 characters
// in all.
bool IsTemporaryName(const std::string& name) {
    return name.size() > 18 && name[0] == '.' && name.ends_with(".partial");
}

// Runs body in a child process and returns its exit code, or 128 + the signal that ended it.
// The child never returns into the test framework.
int RunInChild(const std::function<int()>& body) {
    // The child leaves through _exit, so gtest's teardown and atexit handlers never run there. An
    // escaped exception gives 101, and a body that calls _exit itself supplies its own code. -1
    // means the fork or the wait failed.
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 100;
        try {
            code = body();
        } catch (...) {
            code = 101;
        }
        ::_exit(code);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Drops the superuser's rights in a child process; false when that is not possible.
bool BecomeNobody() {
    if (::geteuid() != 0) {
        return true;
    }
    // Groups are dropped first and the gid is set before the uid, since once the uid is no longer
    // root neither can be changed.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

bool FolderHasUnnamedFiles(const std::string& dir) {
    // O_TMPFILE on a folder succeeds only where the file system supports unnamed files, which sets
    // how many entries a running save shows.
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// Reads until end of file or an error, retrying on EINTR. On a nonblocking fifo it stops at the
// first read that finds no data, returning what it had.
std::string ReadAllFrom(int fd) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// Also checks that the error names the path exactly as given and that the message is
// TextBeforePath followed by that path. After an unexpected success it returns CannotOpen, a kind
// every caller here compares against CannotCreate, so the caller's own check fails as well.
FileError::Kind SaveFault(const std::string& path, std::string_view bytes,
                          SaveOptions options = {}) {
    try {
        WriteFileAtomic(path, bytes, options);
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), path);
        EXPECT_EQ(std::string(e.what()), e.TextBeforePath() + path);
        return e.FaultKind();
    }
    ADD_FAILURE() << "the save of " << path << " succeeded";
    return FileError::Kind::CannotOpen;
}

// Each save test runs once with an unnamed temporary and once with a named one.
const SaveOptions kBothTemporaries[] = {{.unnamedTemporary = true}, {.unnamedTemporary = false}};

std::string TemporaryKind(const SaveOptions& options) {
    return options.unnamedTemporary ? "unnamed temporary" : "named temporary";
}

// ---- saves through links

TEST(AtomicWrite, LinksAreFollowedToTheFileTheyNameAndStayLinks) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link, what it holds
        Lines folders;
        const char* save;     // the name given to the save
        const char* written;  // the file that must hold the bytes afterwards
    };
    // In the dangling cases the link names a file that does not exist yet, and the save must
    // create it: for l1 -> l2 -> nuovo.txt that is nuovo.txt.
    const Case cases[] = {
        {"link to a file", {{"l", "real.txt"}}, {}, "l", "real.txt"},
        {"chain of links", {{"l1", "l2"}, {"l2", "real.txt"}}, {}, "l1", "real.txt"},
        {"relative link into another folder",
         {{"sub/l", "../other/real.txt"}},
         {"sub", "other"},
         "sub/l",
         "other/real.txt"},
        {"dangling link creates its target", {{"l", "nuovo.txt"}}, {}, "l", "nuovo.txt"},
        {"dangling chain creates the last target",
         {{"l1", "l2"}, {"l2", "nuovo.txt"}},
         {},
         "l1",
         "nuovo.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SaveOptions& options : kBothTemporaries) {
            SCOPED_TRACE(TemporaryKind(options));
            TempDir dir;
            for (const std::string& folder : c.folders) {
                ASSERT_EQ(::mkdir(dir.File(folder).c_str(), 0755), 0);
            }
            WriteBytes(dir.File("real.txt"), "old\r\n");
            // other/real.txt exists only in the case that made the "other" folder.
            if (testsupport::FileExists(dir.File("other"))) {
                WriteBytes(dir.File("other/real.txt"), "old\r\n");
            }
            for (const auto& [link, target] : c.links) {
                ASSERT_EQ(::symlink(target, dir.File(link).c_str()), 0);
            }
            WriteFileAtomic(dir.File(c.save), "new\r\n", options);
            EXPECT_EQ(ReadBytes(dir.File(c.written)), "new\r\n");
            // The bytes must land in a regular file, while every link stays a link.
            EXPECT_EQ(TypeOf(dir.File(c.written)), S_IFREG);
            for (const auto& [link, target] : c.links) {
                EXPECT_EQ(TypeOf(dir.File(link)), S_IFLNK) << link;
            }
        }
    }
}

TEST(AtomicWrite, LoopsOfLinksAndTargetsThatAreNoFileCannotBeCreated) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;
        const char* save;
    };
    // The link and loop cases, a link into a missing folder, a folder, a trailing slash and an
    // empty name: each must be refused as CannotCreate.
    const Case cases[] = {
        {"link to itself", {{"l", "l"}}, "l"},
        {"loop of two", {{"a", "b"}, {"b", "a"}}, "a"},
        {"loop behind a link", {{"x", "a"}, {"a", "b"}, {"b", "a"}}, "x"},
        {"link to a folder", {{"l", "sub"}}, "l"},
        {"link into a missing folder", {{"l", "manca/a.txt"}}, "l"},
        {"a folder", {}, "sub"},
        {"a name ending in a slash", {}, "a.txt/"},
        {"empty name", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0755), 0);
        for (const auto& [link, target] : c.links) {
            ASSERT_EQ(::symlink(target, dir.File(link).c_str()), 0);
        }
        const Lines before = Entries(dir.Path());
        // An empty save name is passed as an empty string, since dir.File("") would name the
        // folder itself.
        const std::string path = *c.save != 0 ? dir.File(c.save) : std::string();
        EXPECT_EQ(SaveFault(path, "x\r\n"), FileError::Kind::CannotCreate);
        // A refused save must create nothing in the folder.
        EXPECT_EQ(Entries(dir.Path()), before);
        for (const auto& [link, target] : c.links) {
            EXPECT_EQ(TypeOf(dir.File(link)), S_IFLNK) << link;
        }
    }
}

// ---- special files

TEST(AtomicWrite, FifoWithAReaderGetsTheBytesAndStaysAFifo) {
    TempDir dir;
    const std::string fifo = dir.File("canale");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // O_NONBLOCK lets the reader open before any writer; the save then has a reader to write to.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    WriteLines(fifo, {"Stazione 100", "fine"});  // less than a pipe holds
    EXPECT_EQ(ReadAllFrom(reader), "Stazione 100\r\nfine\r\n");
    ::close(reader);
    EXPECT_EQ(TypeOf(fifo), S_IFIFO);
    // A fifo is written in place, so no temporary or other file appears next to it.
    EXPECT_EQ(Entries(dir.Path()), Lines{"canale"});
}

TEST(AtomicWrite, FifoWithoutAReaderFailsAtOnce) {
    TempDir dir;
    const std::string fifo = dir.File("canale");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Without a reader the save fails at once instead of blocking.
    EXPECT_EQ(SaveFault(fifo, "x\r\n"), FileError::Kind::CannotCreate);
    EXPECT_EQ(TypeOf(fifo), S_IFIFO);
}

TEST(AtomicWrite, FifoWhoseReaderLeavesFailsTheSaveAndNotTheProgram) {
    TempDir dir;
    const std::string fifo = dir.File("canale");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // A fifo is written directly, with no temporary.
    AtomicFileWriter writer(fifo);
    EXPECT_TRUE(writer.WritesDirectly());
    ::close(reader);
    // A write to a pipe without a reader raises SIGPIPE, whose default ends the process.
    EXPECT_THROW(writer.Write(std::string(1 << 20, 'x')), FileError);
    // After a failed write, Commit fails as well.
    EXPECT_THROW(writer.Commit(), FileError);
    EXPECT_EQ(TypeOf(fifo), S_IFIFO);
}

TEST(AtomicWrite, SocketGetsTheBytesAndStaysASocket) {
    TempDir dir;
    const std::string path = dir.File("presa");
    // A listening AF_UNIX socket bound at the path the save is given.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The value-initialised address keeps a zero byte after the copied path.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    WriteLines(path, {"via presa"});  // the connection waits in the backlog
    // The save's connection waits in the backlog, so accept returns it only after WriteLines has
    // come back.
    const int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    EXPECT_EQ(ReadAllFrom(peer), "via presa\r\n");
    ::close(peer);
    ::close(listener);
    EXPECT_EQ(TypeOf(path), S_IFSOCK);
}

TEST(AtomicWrite, DevicesAreWrittenNeverReplaced) {
    // The system's devices only as a user who could not replace them anyway, so that a save that
    // went wrong could not damage the machine: the save must write into them.
    const int asUser = RunInChild([] {
        if (!BecomeNobody()) {
            return 77;
        }
        WriteLines("/dev/null", {"scarto"});
        if (TypeOf("/dev/null") != S_IFCHR) {
            return 1;
        }
        // A device that refuses the bytes is a failed save, not a success.
        try {
            // Writes to /dev/full fail, so this save must throw.
            WriteLines("/dev/full", {"pieno"});
            return 2;
        } catch (const FileError& e) {
            if (e.FaultKind() != FileError::Kind::CannotCreate) {
                return 3;
            }
        }
        return TypeOf("/dev/full") == S_IFCHR ? 0 : 4;
    });
    // The device checks in the child count only when it could drop its rights.
    if (asUser != 77) {
        EXPECT_EQ(asUser, 0);
    }

    // The superuser could replace a device node: nodes of its own, in a test folder.
    TempDir dir;
    const std::string null = dir.File("null");
    const std::string disk = dir.File("disco");
    // mknod needs privileges; when the nodes cannot be made, the user half above must at least
    // have run.
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod(disk.c_str(), S_IFBLK | 0600, makedev(7, 254)) != 0) {
        EXPECT_NE(asUser, 77) << "neither a user nor a device node could be tried";
        GTEST_SKIP() << "device nodes cannot be made here";
    }
    WriteLines(null, {"scarto"});
    EXPECT_EQ(TypeOf(null), S_IFCHR);
    // A block device is a whole disk: a text is never written there.
    EXPECT_EQ(SaveFault(disk, "x\r\n"), FileError::Kind::CannotCreate);
    EXPECT_EQ(TypeOf(disk), S_IFBLK);
    // Saves into devices leave no temporary behind.
    EXPECT_EQ(Entries(dir.Path()), (Lines{"disco", "null"}));
}

TEST(AtomicWrite, StandardOutputThroughItsLinkGetsTheBytes) {
    struct Case {
        const char* name;
        bool pipe;              // standard output is a pipe, else a file opened for appending
        const char* savedPath;  // "" for /proc/self/fd/N of the descriptor
    };
    // Standard output is a pipe or a file opened for appending, reached through /dev/stdout,
    // /dev/fd/1 or /proc/self/fd of its own descriptor.
    const Case cases[] = {
        {"pipe through /dev/stdout", true, "/dev/stdout"},
        {"pipe through /dev/fd/1", true, "/dev/fd/1"},
        {"file through /dev/stdout", false, "/dev/stdout"},
        {"file through a descriptor of its own", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.File("log.txt");
        WriteBytes(file, "prima\r\n");
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        int ends[2] = {-1, -1};
        ASSERT_EQ(::pipe(ends), 0);
        // The child closes the pipe's read end and writes either to the pipe's write end or to the
        // file opened with O_APPEND.
        const int code = RunInChild([&] {
            ::close(ends[0]);
            const int out = c.pipe ? ends[1] : ::open(file.c_str(), O_WRONLY | O_APPEND);
            if (*c.savedPath == 0) {
                WriteLines("/proc/self/fd/" + std::to_string(out), {"rapporto"});
                return 0;
            }
            // dup2 makes descriptor 1 the pipe or the file, so /dev/stdout and /dev/fd/1 lead to
            // it.
            if (::dup2(out, STDOUT_FILENO) < 0) {
                return 2;
            }
            WriteLines(c.savedPath, {"rapporto"});
            return 0;
        });
        ::close(ends[1]);
        // The parent has closed its write end, so this read ends once the child exits.
        const std::string piped = ReadAllFrom(ends[0]);
        ::close(ends[0]);
        EXPECT_EQ(code, 0);
        if (c.pipe) {
            EXPECT_EQ(piped, "rapporto\r\n");
            EXPECT_EQ(ReadBytes(file), "prima\r\n");
        } else {
            // The stream gets the bytes after what it holds; the file is the same file.
            EXPECT_EQ(ReadBytes(file), "prima\r\nrapporto\r\n");
            struct stat after {};
            ASSERT_EQ(::stat(file.c_str(), &after), 0);
            // The same inode shows the file was appended to, not replaced by a new one.
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        EXPECT_EQ(Entries(dir.Path()), Lines{"log.txt"});
    }
}

// ---- names, permissions, failures

TEST(AtomicWrite, NamesUpToTheSystemLimitAreSaved) {
    struct Case {
        const char* name;
        std::string file;
    };
    std::vector<Case> cases;
    // Names of 248 to 255 bytes, 255 being the usual per-name limit; a temporary named with a
    // leading '.' and a ".partial" ending on top of such a name would exceed it.
    for (size_t n = 248; n <= 255; ++n) {
        cases.push_back({"plain name", std::string(n, 'n')});
    }
    std::string accented;
    // Pairs are added while the total stays within 255, ending at 254 bytes, 127 characters.
    while (accented.size() + 2 <= 255) {
        accented += "\xc3\xa0";  // 'à' in UTF-8: the cut must not split it
    }
    cases.push_back({"two-byte characters", accented});
    // A hidden name of 255 bytes, already starting with a dot.
    cases.push_back({"hidden name", "." + std::string(254, 'h')});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.file.size()));
        for (const SaveOptions& options : kBothTemporaries) {
            SCOPED_TRACE(TemporaryKind(options));
            TempDir dir;
            const std::string path = dir.File(c.file);
            WriteLines(path, {"primo"}, options);
            // The second save replaces an existing file with a name at the limit.
            WriteLines(path, {"secondo"}, options);
            EXPECT_EQ(ReadBytes(path), "secondo\r\n");
            EXPECT_EQ(Entries(dir.Path()), Lines{c.file});
        }
    }
    TempDir dir;
    // 256 bytes is past the limit: the save fails and creates nothing.
    EXPECT_EQ(SaveFault(dir.File(std::string(256, 'n')), "x"), FileError::Kind::CannotCreate);
    EXPECT_EQ(Entries(dir.Path()), Lines{});
}

TEST(AtomicWrite, ReadOnlyFileIsRefusedUntilTheOverwriteIsConfirmed) {
    TempDir dir;
    const std::string path = dir.File("punti.not");
    const std::string link = dir.File("collegamento.not");
    WriteBytes(path, "old\r\n");
    // A read-only file, and a relative link to it in the same folder.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::symlink("punti.not", link.c_str()), 0);
    for (const std::string& given : {path, link}) {
        SCOPED_TRACE(given);
        try {
            WriteLines(given, {"new"});
            ADD_FAILURE() << "a read-only file was replaced";
        } catch (const FileError& e) {
            EXPECT_EQ(e.FaultKind(), FileError::Kind::ReadOnly);
            // The error names the path as given, the link included, not its target.
            EXPECT_EQ(std::string(e.what()), "Il file \xe8 di sola lettura: " + given);
            EXPECT_EQ(e.Path(), given);
        }
        // The writer refuses in its constructor, before any byte is written.
        EXPECT_THROW(AtomicFileWriter{given}, FileError);
    }
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(Entries(dir.Path()), (Lines{"collegamento.not", "punti.not"}));

    // replaceReadOnly lets the save through the link go ahead.
    WriteLines(link, {"new"}, {.replaceReadOnly = true});
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(PermissionsOf(path), 0444u) << "the confirmed overwrite keeps the file read-only";
    EXPECT_EQ(TypeOf(link), S_IFLNK);
}

TEST(AtomicWrite, AFileOfAnotherUserIsReadOnlyToAPlainUser) {
    // Only the superuser can switch to a second user here.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs a second user";
    }
    TempDir dir;
    const std::string path = dir.File("altrui.txt");
    WriteBytes(path, "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // The folder is writable by everyone, so the other user could create a temporary there; the
    // save must still refuse, because the file itself is not theirs to write.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const int code = RunInChild([&] {
        if (!BecomeNobody()) {
            return 77;
        }
        try {
            WriteLines(path, {"new"});
        } catch (const FileError& e) {
            return e.FaultKind() == FileError::Kind::ReadOnly ? 0 : 1;
        }
        return 2;
    });
    if (code == 77) {
        GTEST_SKIP() << "cannot become another user";
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
}

TEST(AtomicWrite, NewFilesHonourTheUmask) {
    TempDir dir;
    for (const SaveOptions& options : kBothTemporaries) {
        SCOPED_TRACE(TemporaryKind(options));
        const std::string path = dir.File(options.unnamedTemporary ? "unnamed.txt" : "named.txt");
        // umask 027 takes 0666 down to 0640 for a new file.
        const mode_t old = ::umask(027);
        WriteLines(path, {"x"}, options);
        ::umask(old);
        EXPECT_EQ(PermissionsOf(path), 0640u);
        // Replacing an existing file keeps its own 0604 whatever the umask.
        ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
        WriteLines(path, {"y"}, options);
        EXPECT_EQ(PermissionsOf(path), 0604u);
    }
}

TEST(AtomicWrite, FailedWriteHalfwayLeavesTheOldFileWhicheverTheTemporary) {
    for (const SaveOptions& options : kBothTemporaries) {
        SCOPED_TRACE(TemporaryKind(options));
        TempDir dir;
        const std::string path = dir.File("a.txt");
        WriteBytes(path, "old\r\n");
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // A 64 KiB limit against a 1 MiB save makes the write fail partway.
        small.rlim_cur = 1 << 16;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const FileError::Kind fault = SaveFault(path, std::string(1 << 20, 'x'), options);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(fault, FileError::Kind::CannotCreate);
        EXPECT_EQ(ReadBytes(path), "old\r\n");
        EXPECT_EQ(Entries(dir.Path()), Lines{"a.txt"});
    }
}

// ---- the streaming writer and its temporaries

TEST(AtomicFileWriter, BuildsTheFileFromPiecesAndShowsNothingBeforeCommit) {
    for (const SaveOptions& options : kBothTemporaries) {
        SCOPED_TRACE(TemporaryKind(options));
        TempDir dir;
        const std::string path = dir.File("rapporto.txt");
        WriteBytes(path, "old\r\n");
        std::string expected;
        {
            // A regular file goes through a temporary, so the writer does not write directly.
            AtomicFileWriter out(path, options);
            EXPECT_FALSE(out.WritesDirectly());
            for (int i = 0; i < 20000; ++i) {
                const std::string line = "riga " + std::to_string(i) + "\r\n";
                out.Write(line);
                expected += line;
            }
            const std::string big(700000, 'b');  // more than the writer gathers
            out.Write(big);
            expected += big;
            // An empty piece adds nothing.
            out.Write("");
            out.Write("fine\r\n");
            expected += "fine\r\n";
            // Before Commit the target still holds its old bytes.
            EXPECT_EQ(ReadBytes(path), "old\r\n");
            out.Commit();
            // After Commit, any further Write or Commit is a logic_error.
            EXPECT_THROW(out.Write("x"), std::logic_error);
            EXPECT_THROW(out.Commit(), std::logic_error);
        }
        EXPECT_EQ(ReadBytes(path), expected);
        EXPECT_EQ(Entries(dir.Path()), Lines{"rapporto.txt"});
    }
}

TEST(AtomicFileWriter, AWriterGoneWithoutCommitLeavesEverythingAsItWas) {
    for (const SaveOptions& options : kBothTemporaries) {
        SCOPED_TRACE(TemporaryKind(options));
        TempDir dir;
        const std::string path = dir.File("a.txt");
        WriteBytes(path, "old\r\n");
        {
            AtomicFileWriter out(path, options);
            out.Write(std::string(1 << 20, 'x'));
            // An unnamed temporary has no entry, so only a.txt shows; a named one adds a second
            // entry.
            const bool unnamed = options.unnamedTemporary && FolderHasUnnamedFiles(dir.Path());
            EXPECT_EQ(Entries(dir.Path()).size(), unnamed ? 1u : 2u);
        }
        { AtomicFileWriter unused(dir.File("nuovo.txt"), options); }
        EXPECT_EQ(ReadBytes(path), "old\r\n");
        EXPECT_EQ(Entries(dir.Path()), Lines{"a.txt"});
    }
}

TEST(AtomicWrite, KilledSaveLeavesOnlyTheOldFile) {
    for (const SaveOptions& options : kBothTemporaries) {
        SCOPED_TRACE(TemporaryKind(options));
        TempDir dir;
        // Where the file system has no unnamed files, this row would repeat the named case.
        if (options.unnamedTemporary && !FolderHasUnnamedFiles(dir.Path())) {
            // The save falls back to the named temporary, tried in the next row.
            std::cerr << "note: the file system of " << dir.Path() << " has no unnamed files\n";
            continue;
        }
        const std::string path = dir.File("grande.txt");
        WriteBytes(path, "old\r\n");
        int ready[2] = {-1, -1};
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            AtomicFileWriter out(path, options);
            const std::string piece(1 << 20, 'x');
            // Pieces of 1 MiB, 1024 of them: after the ninth the child tells the parent, so the
            // kill lands while the save is still writing.
            for (int i = 0; i < 1024; ++i) {
                out.Write(piece);
                if (i == 8 && ::write(ready[1], "w", 1) != 1) {
                    ::_exit(2);
                }
            }
            ::_exit(3);  // never reached: killed while writing
        }
        ::close(ready[1]);
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The old file is untouched by the killed save.
        EXPECT_EQ(ReadBytes(path), "old\r\n");
        const Lines left = Entries(dir.Path());
        if (options.unnamedTemporary) {
            EXPECT_EQ(left, Lines{"grande.txt"});
        } else {
            // The named temporary stays until the next save into the folder removes it.
            ASSERT_EQ(left.size(), 2u);
            EXPECT_TRUE(IsTemporaryName(left[0])) << left[0];
            // A save of another file into the same folder removes the stale temporary.
            WriteLines(dir.File("altro.txt"), {"x"}, options);
            EXPECT_EQ(Entries(dir.Path()), (Lines{"altro.txt", "grande.txt"}));
        }
    }
}

// The temporary that a save of `file` killed before its rename leaves behind, made in a folder of
// its own (a save into `dir` would clean the ones made before) and moved into `dir`; its name.
std::string TemporaryOfAKilledSave(const TempDir& dir, const std::string& file) {
    // A separate folder, so no cleaning in dir can remove temporaries made earlier.
    const TempDir workshop;
    const int code = RunInChild([&] {
        AtomicFileWriter out(workshop.File(file), {.unnamedTemporary = false});
        out.Write("half a file");
        ::_exit(0);  // as a kill would: no destructor removes the temporary
        // Never reached; it gives the lambda its int return type.
        return 1;
    });
    EXPECT_EQ(code, 0);
    const Lines left = Entries(workshop.Path());
    if (left.size() != 1) {
        ADD_FAILURE() << "the killed save left " << left.size() << " files";
        return {};
    }
    // Moved into dir under the same name, as if the killed save had run there.
    EXPECT_EQ(::rename(workshop.File(left[0]).c_str(), dir.File(left[0]).c_str()), 0);
    return left[0];
}

// A save removes the temporaries that killed saves left, and nothing else: not a user's file
// named in the pattern (the old one, or the new one with any other check), not a folder or a
// link that bears a temporary's name, not the temporary of a save in progress.
TEST(AtomicWrite, CleaningRemovesOnlyAbandonedTemporariesItCanProveASaveMade) {
    TempDir dir;
    const std::string staleA = TemporaryOfAKilledSave(dir, "a.txt");
    const std::string staleB = TemporaryOfAKilledSave(dir, "lavoro con spazi \xC3\xA0.txt");
    const std::string asFolder = TemporaryOfAKilledSave(dir, "cartella.txt");
    const std::string asLink = TemporaryOfAKilledSave(dir, "legame.txt");
    ASSERT_FALSE(staleA.empty() || staleB.empty() || asFolder.empty() || asLink.empty());
    for (const std::string& name : {staleA, staleB, asFolder, asLink}) {
        EXPECT_TRUE(IsTemporaryName(name)) << name;
    }
    // Two of the temporaries' names are reused for a folder and a link, which cleaning must leave
    // in place.
    ASSERT_EQ(::unlink(dir.File(asFolder).c_str()), 0);
    ASSERT_EQ(::mkdir(dir.File(asFolder).c_str(), 0755), 0);
    ASSERT_EQ(::unlink(dir.File(asLink).c_str()), 0);
    ASSERT_EQ(::symlink("lavoro.txt", dir.File(asLink).c_str()), 0);

    // The killed save's name with one check character changed: the pattern, not the proof.
    std::string otherCheck = staleA;
    // The character just before ".partial" is flipped between 'A' and 'B', keeping the pattern but
    // not the check.
    char& last = otherCheck[otherCheck.size() - std::string_view(".partial").size() - 1];
    last = last == 'A' ? 'B' : 'A';
    // Files shaped like a temporary, or close to one, that no save of this program made; each must
    // survive.
    const Lines usersFiles = {
        ".a.txt.ABCDEF",                          // an older pattern
        ".a.txt.ABCDEFGH.partial",                // the older pattern of a temporary
        "..Zz09Zz09.partial",                     // the same, with an empty name
        ".notes.ABCDEFGH.partial",                // a user's own hidden notes
        ".a.txt.ortix-ABCDEFGHABCDEFGH.partial",  // the pattern with an invented token
        otherCheck,
        staleA.substr(1),  // not hidden
        "lavoro.txt",
    };
    for (const std::string& name : usersFiles) {
        WriteBytes(dir.File(name), "keep");
    }
    // A save in progress holds its temporary: another save into the folder leaves it alone.
    AtomicFileWriter inProgress(dir.File("lavoro.txt"), {.unnamedTemporary = false});
    inProgress.Write("nuovo lavoro\r\n");
    WriteLines(dir.File("b.txt"), {"b"});
    Lines expected = usersFiles;
    // The stale staleA and staleB are gone, while the folder, the link and b.txt stay.
    expected.insert(expected.end(), {asFolder, asLink, "b.txt"});
    std::sort(expected.begin(), expected.end());
    Lines now = Entries(dir.Path());
    // The running save's temporary has an unpredictable name, so it is found by its prefix and
    // shape.
    const auto temp = std::find_if(now.begin(), now.end(), [&](const std::string& n) {
        return n.starts_with(".lavoro.txt.") && IsTemporaryName(n);
    });
    ASSERT_NE(temp, now.end()) << "the save in progress lost its temporary";
    now.erase(temp);
    EXPECT_EQ(now, expected);
    for (const std::string& name : usersFiles) {
        if (name != "lavoro.txt") {
            EXPECT_EQ(ReadBytes(dir.File(name)), "keep") << name;
        }
    }
    // Committing after the other save's cleaning still puts the new bytes in place.
    inProgress.Commit();
    EXPECT_EQ(ReadBytes(dir.File("lavoro.txt")), "nuovo lavoro\r\n");
    EXPECT_EQ(Entries(dir.Path()), expected);
}

// ---- saves in a batch

// The temporary that a save killed halfway leaves, named as the program names them.
void LeaveStaleTemporary(const std::string& path) {
    // Exit code 7 proves the child got past its write to the _exit.
    ASSERT_EQ(RunInChild([&] {
                  AtomicFileWriter out(path, {.unnamedTemporary = false});
                  out.Write("a met\xE0\r\n");
                  ::_exit(7);  // killed: no destructor, no commit
                  // Never reached; it gives the lambda its int return type.
                  return 0;
              }),
              7);
}

Lines TemporariesIn(const std::string& dir) {
    Lines temporaries;
    for (const std::string& name : Entries(dir)) {
        if (IsTemporaryName(name)) {
            temporaries.push_back(name);
        }
    }
    return temporaries;
}

// The batch cleans its folder when it starts; its saves do not look again (a temporary that a
// save killed during the batch stays until a save outside it); each file is whole in place.
TEST(SaveBatch, CleansTheFolderOnceForAllItsSaves) {
    TempDir dir;
    LeaveStaleTemporary(dir.File("vecchio.txt"));
    ASSERT_EQ(TemporariesIn(dir.Path()).size(), 1u);
    // Making the batch cleans at once: the stale temporary is gone.
    SaveBatch batch(dir.Path());
    EXPECT_EQ(Entries(dir.Path()), Lines{});

    // A temporary left after the batch started is not seen by the batch's saves.
    LeaveStaleTemporary(dir.File("ucciso.txt"));
    const Lines killedDuringTheBatch = TemporariesIn(dir.Path());
    ASSERT_EQ(killedDuringTheBatch.size(), 1u);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        WriteFileAtomic(dir.File(name), std::string(name) + "\r\n", batch.Options());
        EXPECT_EQ(ReadBytes(dir.File(name)), std::string(name) + "\r\n");
    }
    EXPECT_EQ(TemporariesIn(dir.Path()), killedDuringTheBatch);
    // Finish reports success.
    EXPECT_TRUE(batch.Finish());

    // A save outside the batch cleans as usual, removing the temporary left during the batch.
    WriteFileAtomic(dir.File("d.txt"), "d\r\n");
    EXPECT_EQ(Entries(dir.Path()), (Lines{"a.txt", "b.txt", "c.txt", "d.txt"}));
}

// A link in the batch's folder to a file elsewhere: that folder is not the batch's, so the save
// cleans and syncs it as any save does.
TEST(SaveBatch, ALinkToAnotherFolderIsSavedAsAlways) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("lotto"));
    std::filesystem::create_directories(dir.File("altrove"));
    LeaveStaleTemporary(dir.File("altrove/vero.txt"));
    ASSERT_EQ(::symlink("../altrove/vero.txt", dir.File("lotto/legame.txt").c_str()), 0);
    SaveBatch batch(dir.File("lotto"));
    // The link leads into altrove, so that folder's stale temporary is removed by this save.
    WriteFileAtomic(dir.File("lotto/legame.txt"), "x\r\n", batch.Options());
    EXPECT_EQ(ReadBytes(dir.File("altrove/vero.txt")), "x\r\n");
    EXPECT_EQ(Entries(dir.File("altrove")), Lines{"vero.txt"});
    EXPECT_EQ(TypeOf(dir.File("lotto/legame.txt")), static_cast<mode_t>(S_IFLNK));
}

TEST(SaveBatch, AFolderThatCannotBeOpenedIsRefused) {
    TempDir dir;
    // A missing folder and a regular file given as the folder are both refused.
    EXPECT_THROW(SaveBatch(dir.File("manca")), FileError);
    WriteBytes(dir.File("file"), "x");
    EXPECT_THROW(SaveBatch(dir.File("file")), FileError);
}

// Threads saving new files into one batch at once: every file whole, and every one with the
// permissions the umask gives, which a save reads by setting it for an instant.
TEST(SaveBatch, ThreadsShareOneBatch) {
    TempDir dir;
    // umask 027 must give each new file 0640, even while other threads' saves set the umask for an
    // instant.
    const mode_t old = ::umask(027);
    {
        SaveBatch batch(dir.Path());
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 100; ++i) {
                    // t and i make each of the 400 names unique.
                    const std::string name = std::to_string(t) + "-" + std::to_string(i) + ".txt";
                    WriteFileAtomic(dir.File(name), name, batch.Options());
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        EXPECT_TRUE(batch.Finish());
    }
    ::umask(old);
    const Lines names = Entries(dir.Path());
    ASSERT_EQ(names.size(), 400u);
    for (const std::string& name : names) {
        ASSERT_EQ(ReadBytes(dir.File(name)), name);
        ASSERT_EQ(PermissionsOf(dir.File(name)), 0640u) << name;
    }
}

// ---- bounded reading

struct LineLimitCase {
    const char* name;
    std::string text;
    size_t limit;
    long long tooLongLine;  // 0: the text reads whole
};

// Either the text reads whole, which requires tooLongLine to be 0, or the error must name that
// line, its kind and the message.
void ExpectLineLimit(const std::string& path, const LineLimitCase& c) {
    WriteBytes(path, c.text);
    try {
        EXPECT_EQ(ReadFileBytes(path, {.maxLineBytes = c.limit}), c.text);
        EXPECT_EQ(c.tooLongLine, 0) << "no line was found too long";
    } catch (const LineTooLongError& e) {
        EXPECT_EQ(e.Line(), c.tooLongLine);
        EXPECT_EQ(e.FaultKind(), FileError::Kind::LineTooLong);
        EXPECT_EQ(std::string(e.what()),
                  "Riga " + std::to_string(c.tooLongLine) + " troppo lunga nel file " + path);
    }
}

TEST(BoundedRead, ALineOverTheLimitStopsTheReadNamingTheLine) {
    const LineLimitCase cases[] = {
        {"line at the limit", "abcde\r\nab", 5, 0},
        {"one byte over", "abcdef", 5, 1},
        {"line ends do not count", "abcde\r\nabcde\r\n", 5, 0},
        {"third line over, CR LF", "a\r\nb\r\nxxxxxx\r\n", 5, 3},
        {"CR only", "a\rb\rxxxxxx", 5, 3},
        {"CR CR LF is an empty line between", "a\r\r\nxxxxxx", 5, 3},
        {"LF CR is two ends", "a\n\rxxxxxx", 5, 3},
        {"last line without end", "ok\r\nok\r\nxxxxxxxxxxxxxxxxxxxxxx", 5, 3},
        {"across many pieces", std::string(3, 'a') + "\n" + std::string(40, 'x'), 4, 2},
        {"CR LF split by a piece", "abc\r\nxxxxx", 3, 2},
        {"empty file", "", 1, 0},
        {"only line ends", "\r\n\n\r\r\n", 1, 0},
    };
    TempDir dir;
    for (const LineLimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLineLimit(dir.File("t.txt"), c);
    }
}

TEST(BoundedRead, AgreesWithTheLinesOfSplitLineViewsOnRandomTexts) {
    // The reader checks lines piece by piece as they arrive; the splitter sees the whole text.
    std::mt19937 rng(14);
    std::uniform_int_distribution<int> length(0, 80);
    std::uniform_int_distribution<int> limitOf(1, 9);
    std::discrete_distribution<int> byte({70, 10, 10, 10});
    const char bytes[] = {'x', '\r', '\n', '\0'};
    TempDir dir;
    const std::string path = dir.File("r.txt");
    int tooLong = 0;
    for (int i = 0; i < 3000; ++i) {
        LineLimitCase c{"random", "", static_cast<size_t>(limitOf(rng)), 0};
        const int n = length(rng);
        for (int k = 0; k < n; ++k) {
            c.text += bytes[byte(rng)];
        }
        // The expected answer is the first view longer than the limit, numbered from 1.
        const auto lines = SplitLineViews(c.text);
        for (size_t k = 0; k < lines.size(); ++k) {
            if (lines[k].size() > c.limit) {
                c.tooLongLine = static_cast<long long>(k) + 1;
                ++tooLong;
                break;
            }
        }
        SCOPED_TRACE(testing::PrintToString(c.text) + " limit " + std::to_string(c.limit));
        ExpectLineLimit(path, c);
        if (HasFailure()) {
            break;
        }
    }
    // The bounds make sure the random texts exercise both outcomes in large numbers.
    EXPECT_GT(tooLong, 300);
    EXPECT_LT(tooLong, 2700);
}

TEST(BoundedRead, AHugeLineInALargeFileIsFoundAtTheDefaultLimit) {
    TempDir dir;
    const std::string path = dir.File("enorme.not");
    std::string text = "S1,100.00,200.00\r\n";
    text += std::string(kMaxLineBytes, 'a') + "\r\n";  // at the limit: allowed
    text += std::string(kMaxLineBytes + 1, 'b') + "\r\n";
    text += "P1,1,2,3,4,5\r\n";
    WriteBytes(path, text);
    try {
        ReadFileBytes(path);
        FAIL() << "read a line over the limit";
    } catch (const LineTooLongError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_EQ(e.Path(), path);
        EXPECT_EQ(std::string(e.what()), "Riga 3 troppo lunga nel file " + path);
    }
    EXPECT_THROW(ReadLines(path), LineTooLongError);
    // ReadLines and TextLines stop at the same line as ReadFileBytes.
    EXPECT_THROW(TextLines{path}, LineTooLongError);
    // Doubling the limit lets the same text read whole.
    EXPECT_EQ(ReadFileBytes(path, {.maxLineBytes = 2 * kMaxLineBytes}), text);
}

// The address sanitizer's shadow memory grows with every allocation, also untouched ones.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeIsTheProgramsOwn = false;
#else
// Without the sanitizer the resident size measures only this program's memory.
constexpr bool kResidentSizeIsTheProgramsOwn = true;
#endif

// Returns the kilobyte count that follows the field's label in /proc/self/status, or -1 when the
// field is missing.
long ResidentKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::stol(line.substr(std::string(field).size()));
        }
    }
    return -1;
}

TEST(BoundedRead, EndlessAndSparseFilesStopAtTheFirstLimitWithLittleMemory) {
    TempDir dir;
    const std::string sparse = dir.File("vuoto.not");
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // 2 GiB of zeros with no line end, and no data blocks on disk.
        ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);  // 2 GB of zeros, no disk
        ::close(fd);
    }
    for (const std::string& path : {std::string("/dev/zero"), sparse}) {
        SCOPED_TRACE(path);
        // The peak resident size, reset here, shows what the read took.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = ResidentKilobytes("VmRSS:");
        try {
            ReadFileBytes(path);
            ADD_FAILURE() << "read a line of zeros without end";
        } catch (const LineTooLongError& e) {
            EXPECT_EQ(e.Line(), 1);
        }
        const long peak = ResidentKilobytes("VmHWM:");
        // The memory check is made only where the resident size is the program's own and both
        // readings were found.
        if (kResidentSizeIsTheProgramsOwn && before > 0 && peak > 0) {
            EXPECT_LT(peak - before, 32 * 1024) << "kB taken by a read that stops at 1 MB";
        }
    }
    // An endless stream of short lines stops at the file limit.
    try {
        // Random bytes, read with a file limit of 1 MiB, must reach that limit before any line
        // limit.
        ReadFileBytes("/dev/urandom", {.maxLineBytes = kMaxLineBytes, .maxFileBytes = 1 << 20});
        ADD_FAILURE() << "read an endless stream";
    } catch (const FileTooLargeError& e) {
        EXPECT_EQ(e.LimitBytes(), 1u << 20);
        EXPECT_EQ(std::string(e.what()), "File troppo grande (oltre 1 MB): /dev/urandom");
    }
}

TEST(BoundedRead, TheFileLimitIsTheLastByteAllowed) {
    TempDir dir;
    const std::string path = dir.File("a.txt");
    WriteBytes(path, std::string(50, 'x') + "\r\n");
    // 52 bytes are read with a limit of 52, but a limit of 51 fails, naming "51 byte".
    EXPECT_EQ(ReadFileBytes(path, {.maxFileBytes = 52}).size(), 52u);
    try {
        ReadFileBytes(path, {.maxFileBytes = 51});
        FAIL() << "read past the file limit";
    } catch (const FileTooLargeError& e) {
        EXPECT_EQ(e.FaultKind(), FileError::Kind::TooLarge);
        EXPECT_EQ(std::string(e.what()), "File troppo grande (oltre 51 byte): " + path);
    }
}

TEST(TextLines, ViewsIntoOneBufferThatSurviveAMove) {
    TempDir dir;
    const std::string path = dir.File("p.asp");
    WriteBytes(path, "P1,2,3\r\n\r\nP2,4,5\rP3,6,7\nx");
    TextLines file(path);
    const Lines expected = {"P1,2,3", "", "P2,4,5", "P3,6,7", "x"};
    // Every line must be a view that lies inside Bytes.
    const auto check = [&](const TextLines& t) {
        ASSERT_EQ(t.Lines().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(t.Lines()[i], expected[i]);
            EXPECT_GE(t.Lines()[i].data(), t.Bytes().data());
            EXPECT_LE(t.Lines()[i].data() + t.Lines()[i].size(),
                      t.Bytes().data() + t.Bytes().size());
        }
    };
    check(file);
    // After the move, the views still give the same lines and still lie inside the moved object's
    // buffer.
    const TextLines moved = std::move(file);
    check(moved);
    // A text short enough to sit inside a string object itself.
    WriteBytes(path, "a\nb");
    // A short std::string keeps its characters inside the object, so moving it moves them to a new
    // address; the moved TextLines must still give the right lines.
    TextLines small(path);
    const TextLines movedSmall = std::move(small);
    EXPECT_EQ(Lines(movedSmall.Lines().begin(), movedSmall.Lines().end()), (Lines{"a", "b"}));
    // A missing file fails as FileError.
    EXPECT_THROW(TextLines{dir.File("nessuno")}, FileError);
}

}  // namespace
}  // namespace platform
