#pragma once

// Text files as the system reads and writes them: bytes in the single-byte code page, lines ended
// by CR LF on writing, CR LF, LF or CR accepted on reading.
//
// Reading is bounded: a line longer than ReadLimits::maxLineBytes or a file larger than
// ReadLimits::maxFileBytes stops the read as soon as it is met, so a hostile file (a huge line,
// /dev/zero, an endless pipe) costs at most about the limit in memory.
//
// Saving never destroys: a regular file is replaced atomically through a temporary file in its
// folder, a symbolic link is followed to the file it names, and a device, FIFO or socket is
// written directly, never replaced.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The longest line a text file may hold, in bytes without its line end: 1 MB.
inline constexpr size_t kMaxLineBytes = size_t{1} << 20;
// The largest text file that is read: 1 GB.
inline constexpr size_t kMaxTextFileBytes = size_t{1} << 30;

struct ReadLimits {
    size_t maxLineBytes = kMaxLineBytes;  // at least 1
    size_t maxFileBytes = kMaxTextFileBytes;
};

// The whole file as bytes, read in pieces of at most min(maxLineBytes, 1 MB); the limits are
// checked on each piece as it arrives.
// Throws FileError "Cannot open file %s" for a file that cannot be opened or read, and for a
// folder; LineTooLongError "Riga %d troppo lunga nel file %s" (the 1-based line, counted as
// SplitLineViews counts) for a line longer than maxLineBytes; FileTooLargeError for a file larger
// than maxFileBytes.
// ReadFileBytes("punti.not") -> "S1,100.00,200.00\r\nP1,1,2,3,4,5\r\n".
std::string ReadFileBytes(const std::string& path, ReadLimits limits = {});

// Splits a text into lines on CR LF, LF or CR. A last line without a line end is a line; a single
// line end at the very end adds nothing, two add one empty line; an empty text has no line.
// "a\r\nb" -> {"a", "b"}; "a\n\n" -> {"a", ""}; "a\rb\r\n" -> {"a", "b"}.
// The views point into the text.
std::vector<std::string_view> SplitLineViews(std::string_view text);
std::vector<std::string> SplitLines(std::string_view text);

// The lines of a text one at a time, the same lines as SplitLineViews, without forming their
// list: for a reader that takes each line once.
// LineCursor lines("a\r\nb"); std::string_view line; while (lines.Next(line)) ... -> "a", "b".
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}
    // The next line into `line`; false, leaving `line` alone, when there is none.
    bool Next(std::string_view& line);
    // The text not read yet: after Next gave "a" of "a\r\nb", "b".
    std::string_view Rest() const { return {p_, static_cast<size_t>(end_ - p_)}; }
    // How many lines a text has about, for reserving room: its LFs, or its CRs when it has no
    // LF, plus one; exact for a text with a single kind of line end.
    static size_t CountHint(std::string_view text);

  private:
    const char* p_;
    const char* end_;
};

// A text file read whole (ReadFileBytes, same limits and errors) with its lines as views into the
// one buffer that holds it: no line is copied. The views stay valid while the object lives,
// also after a move.
// TextLines file("punti.not"); file.Lines()[0] -> "S1,100.00,200.00".
class TextLines {
  public:
    explicit TextLines(const std::string& path, ReadLimits limits = {});

    const std::vector<std::string_view>& Lines() const { return lines_; }
    std::string_view Bytes() const { return *bytes_; }

  private:
    std::unique_ptr<const std::string> bytes_;  // on the heap: a move keeps the views valid
    std::vector<std::string_view> lines_;
};

// ReadFileBytes then SplitLines.
std::vector<std::string> ReadLines(const std::string& path);

class SaveBatch;

struct SaveOptions {
    // A read-only file is refused (FileError::Kind::ReadOnly) unless the user has confirmed the
    // overwrite; it is then replaced and stays read-only.
    bool replaceReadOnly = false;
    // Write into an unnamed temporary file where the file system has them, so that a save killed
    // halfway leaves nothing behind. False always uses the named temporary that is the fallback.
    bool unnamedTemporary = true;
    // One of many saves into the batch's folder (SaveBatch::Options): a file that lands in that
    // folder leaves the stale temporaries and the sync of the folder to the batch. A file that a
    // link takes to another folder is saved as any other.
    const SaveBatch* batch = nullptr;
};

// A save of a file built piece by piece, so that a large report need not be held whole.
//
// For a regular file, or a name that does not exist yet, the bytes go to a temporary file in the
// same folder that takes the file's place on Commit (fsync of the file, rename, fsync of the
// folder; the writing of a large temporary to disk is started every 8 MB as it grows, so that the
// fsync has little left to wait for); until then the old file is untouched, and a writer destroyed
// without Commit leaves it as it was. The temporary is unnamed where the file system allows
// (O_TMPFILE, named only for the instant of the rename); otherwise it is a hidden
// ".NAME.ortix-XXXXXXXXCCCCCCCC.partial" beside the file, locked while in use, and the stale ones
// that a killed save left are removed by the next save into that folder. A save removes only a
// temporary it can prove a save made: its name carries, after eight random characters, eight
// characters that check the name (a user's file named in the same pattern matches by accident once
// in 10^14), and it is the caller's own regular file that no save holds locked. Its name always
// fits the folder's name limit. An existing file keeps its permissions (and its owner where the
// system allows); a new file gets 0666 less the umask.
//
// A symbolic link is followed to the file it finally names, which is replaced (the link stays a
// link); a link to a name that does not exist creates that file. A character device, a FIFO or a
// socket is written directly, as the bytes come (a FIFO needs a reader); so is a link that names
// an open stream rather than a file (/dev/stdout), which then receives the bytes after what it
// holds. Nothing but a regular file is ever replaced.
//
// The constructor throws FileError CannotCreate "Cannot create file %s" (the path as given) for a
// folder, a block device, a loop of links, a FIFO without a reader, a missing folder or one that
// cannot be written; FileError ReadOnly "Il file è di sola lettura: %s" for an existing file
// without write permission, or with no write permission bit at all (so also for the superuser),
// unless options.replaceReadOnly. Write and Commit throw FileError CannotCreate when the bytes
// cannot be written (a full disk, a reader that went away); a file to replace is then as it was
// (a direct target keeps what already reached it), and every later call throws the same error.
//
// AtomicFileWriter out("report.txt"); out.Write("Stazione 100\r\n"); out.Commit();
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(const std::string& path, SaveOptions options = {});
    // Discards the save unless it was committed.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    // Puts the file in place. Write or Commit after Commit throw std::logic_error.
    void Commit();
    // True for a target written directly (device, FIFO, socket, open stream).
    bool WritesDirectly() const { return direct_; }

  private:
    enum class State { Open, Committed, Failed };

    void CheckOpen(const char* operation) const;
    void Flush();
    void WriteOut(std::string_view bytes);
    [[noreturn]] void Fail();
    void Discard() noexcept;

    std::string path_;    // as given, for the messages
    std::string base_;    // the final name inside the folder
    std::string temp_;    // the temporary's name inside the folder, when it has one
    std::string buffer_;  // small writes gathered before they reach the file
    int dirFd_ = -1;
    int fd_ = -1;
    bool direct_ = false;
    bool unnamed_ = false;  // O_TMPFILE: the temporary has no name until Commit
    bool dirReadable_ = false;
    bool inBatch_ = false;  // the folder is a SaveBatch's: no cleaning, no sync of the folder
    bool exists_ = false;
    unsigned long long written_ = 0;  // bytes in the temporary
    unsigned long long started_ = 0;  // bytes whose writing to disk has been started
    State state_ = State::Open;
    unsigned mode_ = 0;
    unsigned owner_ = 0;
    unsigned group_ = 0;
};

// Many saves into one folder, as a batch of reports makes them: the stale temporaries of killed
// saves are looked for once, when the batch starts, and the folder is synced once, by Finish,
// instead of at every save. Each file is still synced before it takes its place, so a file in
// place is whole; its name survives a power cut once Finish has synced the folder. Saves of many
// threads may share one batch.
//
// SaveBatch batch("rapporti"); WriteFileAtomic("rapporti/A.txt", bytes, batch.Options());
// ...; batch.Finish();
class SaveBatch {
  public:
    // Opens the folder and removes its stale temporaries. Throws FileError CannotCreate for a
    // folder that cannot be opened.
    explicit SaveBatch(const std::string& folder);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // The options of a save in the batch: `options` with the batch set.
    SaveOptions Options(SaveOptions options = {}) const;
    // Whether an open folder is the batch's.
    bool IsFolder(int dirFd) const;
    // Syncs the folder, so that the names saved into it survive a power cut. False when the
    // system refuses (a folder that may be written but not read cannot be synced).
    bool Finish();

  private:
    int dirFd_ = -1;
    bool readable_ = false;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

// AtomicFileWriter, one Write, Commit.
void WriteFileAtomic(const std::string& path, std::string_view bytes, SaveOptions options = {});

// Every line followed by CR LF, the last one included.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// JoinLinesCrLf then WriteFileAtomic.
void WriteLines(const std::string& path, const std::vector<std::string>& lines,
                SaveOptions options = {});

}  // namespace platform
