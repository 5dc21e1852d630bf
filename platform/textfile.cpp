#include "platform/textfile.h"

#include "platform/errors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <mutex>
#include <pthread.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// Reads come in pieces of at most this size, so the line limit is checked as the bytes arrive.
constexpr size_t kReadPiece = size_t{1} << 20;
// Beyond the size a regular file said it has, reads ask for this much (a file that grows while it
// is read, or the end).
constexpr size_t kSizeSlack = 4096;
// Writes smaller than this are gathered before they reach the file.
constexpr size_t kWriteBuffer = size_t{1} << 18;
// The stretch of a file being saved after which its writing to disk is started.
constexpr unsigned long long kStartWriteBack = 8ULL << 20;
// As many symbolic links as the kernel follows in one name.
constexpr int kMaxLinkHops = 40;
// The temporary of a save: "." + the start of the file's name + tag + token + suffix, the token
// random characters and then a check of the name and those characters, which proves the name
// came from this program: ".lavoro.txt.ortix-Ab3dE9xYk2LmPq7R.partial".
constexpr std::string_view kTempTag = ".ortix-";
constexpr std::string_view kTempSuffix = ".partial";
constexpr size_t kRandomChars = 8;
constexpr size_t kCheckChars = 8;
constexpr size_t kTokenChars = kRandomChars + kCheckChars;
constexpr size_t kTempFixedChars = 1 + kTempTag.size() + kTokenChars + kTempSuffix.size();
constexpr std::string_view kTokenAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Closes a descriptor on every path out of a function.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// Holds SIGPIPE back while bytes go to a FIFO or a socket: a reader that went away must fail the
// write (EPIPE), not end the program. A SIGPIPE that the write raised is taken off before the old
// mask returns.
class SigpipeHeld {
  public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
        sigset_t pending;
        sigemptyset(&pending);
        wasPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigpipeHeld() {
        sigset_t pending;
        sigemptyset(&pending);
        if (!wasPending_ && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec zero{};
            ::sigtimedwait(&pipe_, nullptr, &zero);
        }
        ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

  private:
    sigset_t pipe_;
    sigset_t old_;
    bool wasPending_ = false;
};

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The umask can only be read by setting it: saves of other threads must not see it at 0.
std::mutex umaskMutex;

unsigned NewFileMode() {
    const std::lock_guard<std::mutex> lock(umaskMutex);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder part of a name, with its final '/': "a/b/c" -> "a/b/", "c" -> "".
std::string FolderOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

bool InProcFileSystem(const std::string& folder) {
    struct statfs fs {};
    return ::statfs(folder.empty() ? "." : folder.c_str(), &fs) == 0 &&
           static_cast<unsigned long>(fs.f_type) == PROC_SUPER_MAGIC;
}

struct FinalName {
    std::string name;
    // A link of the process file system was met (/dev/stdout, /proc/self/fd/N): it names an open
    // stream, not a file that may be replaced by name.
    bool throughProc = false;
};

// The name that a save replaces: the path with the symbolic links of its last part followed, one
// by one, also when the last one names nothing yet. Throws FileError CannotCreate on a loop.
FinalName FollowLinks(const std::string& path) {
    FinalName final{path, false};
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(final.name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return final;
        }
        std::string target(static_cast<size_t>(std::max<off_t>(st.st_size, 255)) + 1, '\0');
        ssize_t n = 0;
        for (;;) {
            n = ::readlink(final.name.c_str(), target.data(), target.size());
            if (n < 0) {
                throw FileError(FileError::Kind::CannotCreate, path);
            }
            if (static_cast<size_t>(n) < target.size()) {
                break;
            }
            target.resize(target.size() * 2);
        }
        target.resize(static_cast<size_t>(n));
        const std::string folder = FolderOf(final.name);
        final.throughProc = final.throughProc || InProcFileSystem(folder);
        final.name = !target.empty() && target[0] == '/' ? target : folder + target;
    }
    throw FileError(FileError::Kind::CannotCreate, path);
}

std::string RandomToken() {
    unsigned char raw[kRandomChars];
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        // No entropy yet: the clock, the process and a counter, mixed.
        static std::atomic<unsigned long long> counter{0};
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long x = static_cast<unsigned long long>(now.tv_nsec) ^
                               (static_cast<unsigned long long>(now.tv_sec) << 30) ^
                               (static_cast<unsigned long long>(::getpid()) << 12) ^
                               ((counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ULL);
        for (unsigned char& b : raw) {
            x ^= x >> 33;
            x *= 0xff51afd7ed558ccdULL;
            b = static_cast<unsigned char>(x >> 56);
        }
    }
    std::string token(kRandomChars, 'A');
    for (size_t i = 0; i < kRandomChars; ++i) {
        token[i] = kTokenAlphabet[raw[i] % kTokenAlphabet.size()];
    }
    return token;
}

// The check characters of a temporary's name: a 64-bit FNV-1a hash of the program's tag, the
// start of the file's name and the random characters, mixed (splitmix64's finalizer) and written
// in kCheckChars characters of the token alphabet (about 47 bits). A name that a user or another
// program gives a file matches it by accident once in 10^14.
std::string CheckToken(std::string_view base, std::string_view random) {
    unsigned long long h = 0xcbf29ce484222325ULL;
    const auto add = [&h](std::string_view bytes) {
        for (const char c : bytes) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ULL;
        }
        h ^= 0xFF;  // ends each part, so that the parts are not read as one
        h *= 0x100000001b3ULL;
    };
    add("ortix temporary of a save");
    add(base);
    add(random);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    std::string check(kCheckChars, 'A');
    for (char& c : check) {
        c = kTokenAlphabet[h % kTokenAlphabet.size()];
        h /= kTokenAlphabet.size();
    }
    return check;
}

bool IsTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// ".NAME.ortix-RRRRRRRRCCCCCCCC.partial", NAME cut (never inside a UTF-8 sequence) so that the
// whole fits nameMax bytes, R random, C the check of NAME and R.
std::string TempName(std::string_view base, size_t nameMax) {
    size_t cut = std::min(base.size(), nameMax > kTempFixedChars ? nameMax - kTempFixedChars : 0);
    while (cut > 0 && cut < base.size() && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    const std::string_view start = base.substr(0, cut);
    const std::string random = RandomToken();
    std::string name = ".";
    name.append(start);
    name.append(kTempTag);
    name += random;
    name += CheckToken(start, random);
    name.append(kTempSuffix);
    return name;
}

// Whether a name is one that TempName made: its pattern, and its check characters agree with
// the rest of it. A user's ".notes.ABCDEFGH.partial", or a name of the pattern with any other
// check, is not: a save removes only temporaries it can prove were a save's.
bool IsTempName(std::string_view name) {
    if (name.size() < kTempFixedChars || name[0] != '.' || !name.ends_with(kTempSuffix)) {
        return false;
    }
    const size_t tokenAt = name.size() - kTempSuffix.size() - kTokenChars;
    const size_t tagAt = tokenAt - kTempTag.size();
    const std::string_view token = name.substr(tokenAt, kTokenChars);
    if (name.substr(tagAt, kTempTag.size()) != kTempTag ||
        !std::all_of(token.begin(), token.end(), IsTokenChar)) {
        return false;
    }
    const std::string_view start = name.substr(1, tagAt - 1);
    const std::string_view random = token.substr(0, kRandomChars);
    return token.substr(kRandomChars) == CheckToken(start, random);
}

// Removes one temporary that no save holds any more: a save keeps its temporary locked until the
// rename, and the lock of a killed one is gone with it. Only the user's own regular files.
void RemoveIfAbandoned(int dirFd, const std::string& name) {
    struct stat byName {};
    if (::fstatat(dirFd, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(byName.st_mode) || byName.st_uid != ::geteuid()) {
        return;
    }
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::openat(dirFd, name.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        fd = ::openat(dirFd, name.c_str(), O_WRONLY | flags);
    }
    const Fd file(fd);
    struct stat opened {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !SameFile(opened, byName) ||
        ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    struct stat again {};
    if (::fstatat(dirFd, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(again, opened)) {
        ::unlinkat(dirFd, name.c_str(), 0);
    }
}

void RemoveStaleTemporaries(int dirFd) {
    const int scanFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scanFd < 0) {
        return;
    }
    DIR* dir = ::fdopendir(scanFd);
    if (dir == nullptr) {
        ::close(scanFd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTempName(entry->d_name)) {
            stale.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : stale) {
        RemoveIfAbandoned(dirFd, name);
    }
}

// Writable by the caller: the access check of the system, and for the superuser, whom that check
// lets through, at least one write permission bit.
bool IsReadOnly(int dirFd, const std::string& base, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) {
        return true;
    }
    return ::faccessat(dirFd, base.c_str(), W_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM);
}

// A descriptor to write the bytes of a save directly into a target that is no file to replace,
// or -1.
int OpenDirectFd(const std::string& path, const struct stat& target) {
    // The program's own standard output or error: the bytes join that stream where it stands.
    for (int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat st {};
        if (::fstat(stream, &st) == 0 && SameFile(st, target)) {
            return ::fcntl(stream, F_DUPFD_CLOEXEC, 3);
        }
    }
    if (S_ISFIFO(target.st_mode)) {
        // Without a reader the open fails at once (ENXIO) rather than waiting for one forever.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const int flags = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            if (fd >= 0) {
                ::close(fd);
            }
            return -1;
        }
        return fd;
    }
    if (S_ISSOCK(target.st_mode)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) {
            return -1;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 &&
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // A character device, or a regular file reached through an open stream: after its bytes.
    const int append = S_ISREG(target.st_mode) ? O_APPEND : 0;
    return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | append);
}

const char* FirstLineEnd(const char* p, size_t n) {
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', n));
    const size_t before = lf != nullptr ? static_cast<size_t>(lf - p) : n;
    const auto* cr = static_cast<const char*>(std::memchr(p, '\r', before));
    return cr != nullptr ? cr : lf;
}

const char* LastLineEnd(const char* p, size_t n) {
    const auto* lf = static_cast<const char*>(::memrchr(p, '\n', n));
    const char* from = lf != nullptr ? lf + 1 : p;
    const auto* cr =
        static_cast<const char*>(::memrchr(from, '\r', n - static_cast<size_t>(from - p)));
    return cr != nullptr ? cr : lf;
}

// The 1-based number of the line that starts at offset, as SplitLineViews numbers lines.
long long LineNumberAt(std::string_view text, size_t offset) {
    long long line = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

// The first CR or LF at or after p, or end; 16 bytes at a time where the processor has SSE2.
const char* NextLineEnd(const char* p, const char* const end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (found != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(found));
        }
        p += 16;
    }
#endif
    while (p < end && *p != '\n' && *p != '\r') {
        ++p;
    }
    return p;
}

// How many times c occurs in the text; 16 bytes at a time where the processor has SSE2.
size_t CountByte(std::string_view text, char c) {
    const char* p = text.data();
    const char* const end = p + text.size();
    size_t count = 0;
#if defined(__SSE2__)
    // Each byte of the counter adds one per match (a match compares as -1); 255 blocks at most,
    // then the bytes are summed.
    const __m128i wanted = _mm_set1_epi8(c);
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const ptrdiff_t blocks = std::min<ptrdiff_t>((end - p) / 16, 255);
        __m128i counter = zero;
        for (ptrdiff_t i = 0; i < blocks; ++i, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            counter = _mm_sub_epi8(counter, _mm_cmpeq_epi8(bytes, wanted));
        }
        const __m128i sums = _mm_sad_epu8(counter, zero);
        count += static_cast<size_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    return count + static_cast<size_t>(std::count(p, end, c));
}

template <typename Line>
std::vector<Line> Split(std::string_view text) {
    std::vector<Line> lines;
    // One allocation for the list.
    lines.reserve(LineCursor::CountHint(text));
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace

bool LineCursor::Next(std::string_view& line) {
    if (p_ >= end_) {
        return false;
    }
    const char* q = NextLineEnd(p_, end_);
    line = std::string_view(p_, static_cast<size_t>(q - p_));
    if (q < end_ && *q == '\r' && q + 1 < end_ && q[1] == '\n') {
        ++q;
    }
    p_ = q < end_ ? q + 1 : end_;
    return true;
}

size_t LineCursor::CountHint(std::string_view text) {
    const size_t ends = CountByte(text, '\n');
    return (ends > 0 ? ends : CountByte(text, '\r')) + 1;
}

std::string ReadFileBytes(const std::string& path, ReadLimits limits) {
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || S_ISDIR(st.st_mode)) {
        throw FileError(FileError::Kind::CannotOpen, path);
    }
    const size_t maxLine = std::max<size_t>(limits.maxLineBytes, 1);
    // A piece no longer than the line limit holds no whole line over the limit: only a line
    // that runs across pieces can pass it, and that one is checked at the first and the last
    // line end of each piece.
    const size_t piece = std::min(maxLine, kReadPiece);
    std::string bytes;
    // A regular file says its size: no read asks for much more, so that a small file does not
    // pay for clearing a whole piece of buffer that its bytes never fill.
    size_t expected = 0;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        expected = std::min(static_cast<size_t>(st.st_size), limits.maxFileBytes);
        bytes.reserve(expected + 1);
    }
    size_t lineStart = 0;  // where the line being read began
    for (;;) {
        const size_t old = bytes.size();
        if (old > limits.maxFileBytes) {
            throw FileTooLargeError(limits.maxFileBytes, path);
        }
        // No more than the line being read may still take, so that a line without end stops at
        // the first byte over the limit; no more than the file may still take, likewise.
        const size_t room = limits.maxFileBytes - old;
        const size_t want =
            std::min({piece, maxLine - (old - lineStart) + 1, room < piece ? room + 1 : piece,
                      S_ISREG(st.st_mode) ? std::max(expected, old) - old + kSizeSlack : piece});
        bytes.resize(old + want);
        const ssize_t n = ::read(fd.Get(), bytes.data() + old, want);
        if (n < 0) {
            bytes.resize(old);
            if (errno == EINTR) {
                continue;
            }
            throw FileError(FileError::Kind::CannotOpen, path);
        }
        bytes.resize(old + static_cast<size_t>(n));
        if (n == 0) {
            return bytes;
        }
        const char* const data = bytes.data() + old;
        const char* const first = FirstLineEnd(data, static_cast<size_t>(n));
        const size_t lineEnd =
            first != nullptr ? static_cast<size_t>(first - bytes.data()) : bytes.size();
        if (lineEnd - lineStart > maxLine) {
            throw LineTooLongError(LineNumberAt(bytes, lineStart), path);
        }
        if (first != nullptr) {
            lineStart =
                static_cast<size_t>(LastLineEnd(data, static_cast<size_t>(n)) - bytes.data()) + 1;
        }
    }
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    return Split<std::string_view>(text);
}

std::vector<std::string> SplitLines(std::string_view text) {
    return Split<std::string>(text);
}

TextLines::TextLines(const std::string& path, ReadLimits limits)
    : bytes_(std::make_unique<const std::string>(ReadFileBytes(path, limits))),
      lines_(SplitLineViews(*bytes_)) {}

std::vector<std::string> ReadLines(const std::string& path) {
    return SplitLines(ReadFileBytes(path));
}

AtomicFileWriter::AtomicFileWriter(const std::string& path, SaveOptions options) : path_(path) {
    auto cannotCreate = [&]() { return FileError(FileError::Kind::CannotCreate, path_); };
    auto openDirect = [&](const struct stat& target) {
        direct_ = true;
        fd_ = OpenDirectFd(path_, target);
        if (fd_ < 0) {
            throw cannotCreate();
        }
    };
    try {
        struct stat followed {};
        const bool exists = ::stat(path.c_str(), &followed) == 0;
        const int statError = errno;
        if (path.empty() || (!exists && statError == ELOOP) ||
            (exists && (S_ISDIR(followed.st_mode) || S_ISBLK(followed.st_mode)))) {
            // A block device is a whole disk: never the place of a text.
            throw cannotCreate();
        }
        if (exists && !S_ISREG(followed.st_mode)) {
            openDirect(followed);
            return;
        }
        const FinalName final = FollowLinks(path);
        struct stat atFinal {};
        if (exists && (final.throughProc || ::lstat(final.name.c_str(), &atFinal) != 0 ||
                       !SameFile(atFinal, followed))) {
            openDirect(followed);
            return;
        }

        const std::string folder = FolderOf(final.name);
        base_ = final.name.substr(folder.size());
        if (base_.empty() || base_ == "." || base_ == "..") {
            throw cannotCreate();
        }
        const char* const folderName = folder.empty() ? "." : folder.c_str();
        dirFd_ = ::open(folderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dirReadable_ = dirFd_ >= 0;
        if (dirFd_ < 0) {
            // A folder that may be written but not listed: saves work, stale temporaries stay.
            dirFd_ = ::open(folderName, O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        if (dirFd_ < 0) {
            throw cannotCreate();
        }
        struct stat st {};
        exists_ = ::fstatat(dirFd_, base_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (exists_ && !S_ISREG(st.st_mode)) {
            throw cannotCreate();  // changed under us since the name was followed
        }
        if (exists_) {
            mode_ = st.st_mode & 07777;
            owner_ = st.st_uid;
            group_ = st.st_gid;
            if (!options.replaceReadOnly && IsReadOnly(dirFd_, base_, st)) {
                throw FileError(FileError::Kind::ReadOnly, path_);
            }
        } else {
            mode_ = NewFileMode();
        }
        inBatch_ = options.batch != nullptr && options.batch->IsFolder(dirFd_);
        if (dirReadable_ && !inBatch_) {
            RemoveStaleTemporaries(dirFd_);
        }

        if (options.unnamedTemporary && ::access("/proc/self/fd", X_OK) == 0) {
            fd_ = ::openat(dirFd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
            unnamed_ = fd_ >= 0;
        }
        if (unnamed_) {
            // Locked from the start, so that no other save takes it for a stale temporary in the
            // instant it has a name.
            ::flock(fd_, LOCK_EX | LOCK_NB);
            return;
        }
        const long limit = ::fpathconf(dirFd_, _PC_NAME_MAX);
        const size_t nameMax = limit > 0 ? static_cast<size_t>(limit) : 255;
        for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
            temp_ = TempName(base_, nameMax);
            fd_ = ::openat(dirFd_, temp_.c_str(),
                           O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd_ < 0) {
                if (errno == EEXIST) {
                    continue;
                }
                temp_.clear();
                throw cannotCreate();
            }
            // Another save that cleans the folder may have taken this new file for a stale one
            // between its creation and the lock: then it is gone, or going, and a new one is made.
            struct stat mine {};
            if ((::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
                (::fstat(fd_, &mine) == 0 && mine.st_nlink == 0)) {
                ::close(fd_);
                fd_ = -1;
            }
        }
        if (fd_ < 0) {
            temp_.clear();
            throw cannotCreate();
        }
    } catch (...) {
        Discard();
        throw;
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

void AtomicFileWriter::Discard() noexcept {
    if (!temp_.empty() && dirFd_ >= 0) {
        ::unlinkat(dirFd_, temp_.c_str(), 0);
    }
    temp_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (dirFd_ >= 0) {
        ::close(dirFd_);
        dirFd_ = -1;
    }
}

void AtomicFileWriter::Fail() {
    Discard();
    state_ = State::Failed;
    throw FileError(FileError::Kind::CannotCreate, path_);
}

void AtomicFileWriter::CheckOpen(const char* operation) const {
    if (state_ == State::Failed) {
        throw FileError(FileError::Kind::CannotCreate, path_);
    }
    if (state_ == State::Committed) {
        throw std::logic_error(std::string("AtomicFileWriter::") + operation + " after Commit");
    }
}

void AtomicFileWriter::WriteOut(std::string_view bytes) {
    bool written = false;
    if (direct_) {
        const SigpipeHeld held;
        written = WriteAll(fd_, bytes);
    } else {
        written = WriteAll(fd_, bytes);
    }
    if (!written) {
        Fail();
    }
    if (!direct_) {
        // A large file starts on its way to the disk while the rest is still being formed, so
        // that the sync of Commit waits only for the last stretch. Only a start: a failure
        // shows up, if at all, in that sync.
        written_ += bytes.size();
        if (written_ - started_ >= kStartWriteBack) {
            ::sync_file_range(fd_, static_cast<off_t>(started_),
                              static_cast<off_t>(written_ - started_), SYNC_FILE_RANGE_WRITE);
            started_ = written_;
        }
    }
}

void AtomicFileWriter::Flush() {
    if (!buffer_.empty()) {
        WriteOut(buffer_);
        buffer_.clear();
    }
}

void AtomicFileWriter::Write(std::string_view bytes) {
    CheckOpen("Write");
    if (buffer_.size() + bytes.size() <= kWriteBuffer) {
        if (buffer_.capacity() < kWriteBuffer) {
            buffer_.reserve(kWriteBuffer);
        }
        buffer_.append(bytes);
        return;
    }
    Flush();
    if (bytes.size() >= kWriteBuffer) {
        WriteOut(bytes);
    } else {
        buffer_.append(bytes);
    }
}

void AtomicFileWriter::Commit() {
    CheckOpen("Commit");
    Flush();
    if (direct_) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            Fail();
        }
        state_ = State::Committed;
        Discard();
        return;
    }
    if (::fsync(fd_) != 0) {
        Fail();
    }
    struct stat st {};
    if (exists_ && ::fstat(fd_, &st) == 0 && (st.st_uid != owner_ || st.st_gid != group_)) {
        // Keeps the owner where the system lets us (the superuser saving a user's file); a plain
        // user's new file stays the user's.
        [[maybe_unused]] const int kept = ::fchown(fd_, owner_, group_);
    }
    if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) {
        Fail();
    }
    if (unnamed_) {
        // The unnamed file gets a temporary name in the folder, then takes the file's place.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        const long limit = ::fpathconf(dirFd_, _PC_NAME_MAX);
        const size_t nameMax = limit > 0 ? static_cast<size_t>(limit) : 255;
        for (int tries = 0; tries < 100 && temp_.empty(); ++tries) {
            std::string name = TempName(base_, nameMax);
            if (::linkat(AT_FDCWD, self.c_str(), dirFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                temp_ = std::move(name);
            } else if (errno != EEXIST) {
                Fail();
            }
        }
        if (temp_.empty()) {
            Fail();
        }
    }
    if (::renameat(dirFd_, temp_.c_str(), dirFd_, base_.c_str()) != 0) {
        Fail();
    }
    temp_.clear();
    state_ = State::Committed;
    // The new name survives a power cut only once the folder is on disk too (in a batch, when
    // the batch ends). The file is in place by now: a folder that cannot be synced does not undo
    // the save.
    if (dirReadable_ && !inBatch_) {
        ::fsync(dirFd_);
    }
    Discard();
}

SaveBatch::SaveBatch(const std::string& folder) {
    const char* const name = folder.empty() ? "." : folder.c_str();
    dirFd_ = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    readable_ = dirFd_ >= 0;
    if (dirFd_ < 0) {
        dirFd_ = ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    struct stat st {};
    if (dirFd_ < 0 || ::fstat(dirFd_, &st) != 0) {
        if (dirFd_ >= 0) {
            ::close(dirFd_);
        }
        throw FileError(FileError::Kind::CannotCreate, folder);
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    if (readable_) {
        RemoveStaleTemporaries(dirFd_);
    }
}

SaveBatch::~SaveBatch() {
    ::close(dirFd_);
}

SaveOptions SaveBatch::Options(SaveOptions options) const {
    options.batch = this;
    return options;
}

bool SaveBatch::IsFolder(int dirFd) const {
    struct stat st {};
    return ::fstat(dirFd, &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

bool SaveBatch::Finish() {
    return readable_ && ::fsync(dirFd_) == 0;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes, SaveOptions options) {
    AtomicFileWriter writer(path, options);
    writer.Write(bytes);
    writer.Commit();
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines,
                SaveOptions options) {
    WriteFileAtomic(path, JoinLinesCrLf(lines), options);
}

}  // namespace platform
