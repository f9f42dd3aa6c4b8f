// Text files of the program: CP932 on disk, UTF-8 in memory, lines ended by CR LF when written and by
// CR LF or LF when read. The objects own their file and close it on every exit path.
//
// Opening a file that does not exist raises 53, a path whose folder does not exist 76. A write that finds
// the disk full raises 61, also when the shortage only shows when the buffer is flushed or the file closed.
#pragma once

#include "runtime/errors.h"
#include "runtime/sjis.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Where a file that is read comes from.
enum class FileOrigin {
    // The program's own files (work files, listings, settings files, parameter files): CP932 whatever
    // their bytes.
    Program,
    // Point files a user chooses, which other programs wrote: CP932 unless the file shows itself UTF-8
    // (rt::judgeEncoding). Lines of ASCII are the same bytes either way: they are handed over as they
    // stand, and the file is judged once, when its first line that holds a byte above 0x7F is to be read,
    // from a sample of the lines beyond ASCII from that line on: the buffer, filled on from there, and
    // where lines of ASCII run on past it, blocks read ahead and read again later, so that the sample costs
    // a few buffers' memory however far it reaches (a pipe, which cannot be read ahead, is judged from the
    // buffer alone). Opening reads nothing, and a file that cannot be read fails where any file fails. A
    // UTF-8 byte-order mark at the start is skipped, whichever way the file is read, and in a UTF-8 file one
    // at the start of any line (files joined byte for byte, each saved with it). A UTF-8 file reads as its
    // CP932 copy would: every line from the judged one on is turned into CP932 as it is read, a character
    // CP932 cannot hold and a byte that is no UTF-8 becoming "?", so names are cut, padded and written in
    // CP932 like those of any other file. A CP932 file costs one test a line more than a file of the program,
    // and so do the ASCII lines before the judgement (their buffer is searched for a byte above 0x7F once,
    // sixteen bytes at a time).
    Outside,
};

class TextFileReader {
public:
    TextFileReader() = default;
    explicit TextFileReader(const std::string& path, FileOrigin origin = FileOrigin::Program) { open(path, origin); }
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    void open(const std::string& path, FileOrigin origin = FileOrigin::Program);
    // Reads the given bytes as if they were the file's content (a copy is kept): the same lines as a file
    // of those bytes, without a file.
    void openBytes(std::string_view bytes, FileOrigin origin = FileOrigin::Program);
    void close();
    bool isOpen() const { return fd_ >= 0 || inMemory_; }
    // How the next line of the open file is read: UTF-8 only for an outside file that has shown itself so
    // (judged now when the next line is the first that holds a byte above 0x7F). Until then an outside
    // file's lines are ASCII and read as CP932, the same bytes.
    TextEncoding encoding();

    // The next line in UTF-8 without its line end; false at the end of the file.
    bool readLine(std::string& line);
    // The next line as CP932 bytes: as on disk, or for a UTF-8 file the line turned into CP932.
    bool readLineRaw(std::string& line);
    // The whole remaining content as raw bytes.
    bool atEnd();
    // Size of the file in bytes.
    uint64_t size() const { return size_; }
    // Bytes consumed so far (for progress).
    uint64_t position() const { return consumed_; }

private:
    bool fill();
    bool nextLine(std::string& line);
    bool plainLineNext();
    void judgeOutsideText();
    void adjustLine(std::string& line);
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t consumed_ = 0;
    std::string buf_;
    size_t pos_ = 0;
    size_t len_ = 0;
    bool eof_ = false;
    bool inMemory_ = false;
    bool judgePending_ = false;  // an outside file whose lines so far hold ASCII only
    uint64_t plainBefore_ = 0;   // while judgePending_: a line that starts before this offset holds ASCII only
    uint64_t asciiTo_ = 0;       // while judgePending_: the bytes from the next line up to this offset are ASCII
    bool utf8_ = false;
    bool markPending_ = false;  // the first line still begins with the UTF-8 mark
    bool adjusts_ = false;      // judgePending_ || utf8_ || markPending_: the one test a line costs
};

class TextFileWriter {
public:
    enum class Mode { Output, Append };
    TextFileWriter() = default;
    TextFileWriter(const std::string& path, Mode mode) { open(path, mode); }
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void open(const std::string& path, Mode mode);
    // Writes into `sink` (appended to, kept by the caller) the bytes a file would get, without a file.
    void openBytes(std::string& sink);
    // Flushes and closes; raises 61 on a full disk. Closing a closed writer does nothing.
    void close();
    bool isOpen() const { return fd_ >= 0 || sink_ != nullptr; }

    // Writes the UTF-8 text in CP932, then CR LF.
    void writeLine(std::string_view utf8);
    // Writes the UTF-8 text in CP932 without a line end.
    void write(std::string_view utf8);
    // Writes bytes as they are.
    void writeRaw(std::string_view bytes);

private:
    friend class ReplacingFileWriter;
    void flush();
    int fd_ = -1;
    std::string* sink_ = nullptr;
    std::string buf_;
};

// Replaces a user's file only when the new content is complete. The text goes to a temporary file beside
// the target (same folder, so the rename cannot cross a file system); commit() flushes it, syncs it to
// the disk, closes it and renames it over the target in one step. The new file keeps the old one's
// permissions. On any failure (open, write, a full disk at flush, sync or close, the rename) and when the
// writer is dropped without commit(), the temporary file is removed and the old target stays byte for
// byte; the failure raises the error a TextFileWriter raises for it (61 full disk, 76 missing folder,
// 70 no permission, 75 the target is a folder).
class ReplacingFileWriter {
public:
    ReplacingFileWriter() = default;
    explicit ReplacingFileWriter(const std::string& target) { open(target); }
    ~ReplacingFileWriter();
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

    // Starts a new content for the target (a writer that is still open discards what it had).
    void open(const std::string& target);
    bool isOpen() const { return !temporary_.empty(); }
    // The file that commit() replaces (a symbolic link's destination, so that the link stays).
    const std::string& target() const { return target_; }
    // Where the content goes until commit(); empty when closed.
    const std::string& temporaryPath() const { return temporary_; }

    // As TextFileWriter: UTF-8 written in CP932 (then CR LF), or bytes as they are.
    void writeLine(std::string_view utf8);
    void write(std::string_view utf8);
    void writeRaw(std::string_view bytes);

    // Puts the content in place of the target.
    void commit();
    // Drops the content; the target stays as it was. Does nothing when closed.
    void discard() noexcept;

private:
    template <class Step> void guarded(Step step);
    TextFileWriter out_;
    std::string target_;
    std::string temporary_;
};

// The file of a copy whose operation failed: the one read or the one replaced.
enum class CopySide { Source, Target };
// A failed replaceFileCopy: the error, and which of its two files raised it, so that a message names that
// one, whatever state the other is in by then.
class CopyError : public RuntimeError {
public:
    CopyError(const RuntimeError& error, CopySide side) : RuntimeError(error), side_(side) {}
    CopySide side() const { return side_; }

private:
    CopySide side_;
};

// Copies the source's bytes over the target through a ReplacingFileWriter: the target is either the
// whole copy or what it was before. A missing source raises 53 and leaves the target untouched. Errors
// are raised as CopyError.
void replaceFileCopy(const std::string& source, const std::string& target);

// Raises the error a failed open/read/write with this errno stands for (53, 61, 70, 75, 76, 57).
[[noreturn]] void raiseFileError(int err, bool opening);

// Whole file helpers.
std::string readFileBytes(const std::string& path);
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
void deleteFile(const std::string& path);  // raises 53 when missing

}  // namespace rt
