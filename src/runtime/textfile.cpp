#include "runtime/textfile.h"

#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

namespace {
constexpr size_t kBufferSize = 1 << 16;
constexpr size_t kSmallestBuffer = 1 << 12;

// The read buffer for an open file: a regular file smaller than a full buffer gets one just larger than
// itself (the whole file and the end in two reads), so that opening many small files does not clear
// 64 KiB each time. A file that grows while it is read still reads whole: the buffer doubles when a line
// fills it.
size_t readBufferSize(const struct stat& st)
{
    if (!S_ISREG(st.st_mode) || st.st_size < 0) return kBufferSize;
    const uint64_t wanted = static_cast<uint64_t>(st.st_size) + 1;
    return static_cast<size_t>(std::clamp<uint64_t>(wanted, kSmallestBuffer, kBufferSize));
}
}  // namespace

void raiseFileError(int err, bool opening)
{
    switch (err) {
    case ENOENT: raiseError(opening ? errFileNotFound : 57);
    case ENOTDIR: raiseError(errPathNotFound);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: raiseError(errDiskFull);
    case EACCES:
    case EPERM:
    case EROFS: raiseError(70);
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL: raiseError(75);
    default: raiseError(57);
    }
}

namespace {
std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// ENOENT on open: 76 when the folder is missing, 53 when only the file is.
[[noreturn]] void raiseOpenError(const std::string& path, int err)
{
    if (err == ENOENT) {
        if (!folderExists(folderOf(path))) raiseError(errPathNotFound);
        raiseError(errFileNotFound);
    }
    raiseFileError(err, true);
}

// Reads the file block by block, handing each block to `take`.
template <class Take> void readBlocks(const std::string& path, Take take)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) raiseOpenError(path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) raiseFileError(errno, false);
    std::string block(readBufferSize(st), '\0');
    for (;;) {
        ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseFileError(errno, false);
        }
        if (n == 0) return;
        take(std::string_view(block.data(), static_cast<size_t>(n)));
    }
}
}  // namespace

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void deleteFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0) raiseOpenError(path, errno);
}

std::string readFileBytes(const std::string& path)
{
    std::string all;
    readBlocks(path, [&](std::string_view block) { all.append(block); });
    return all;
}

// ---- reader

TextFileReader::~TextFileReader() { close(); }

void TextFileReader::open(const std::string& path, FileOrigin origin)
{
    close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) raiseOpenError(path, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        raiseError(75);
    }
    fd_ = fd;
    size_ = static_cast<uint64_t>(st.st_size);
    consumed_ = 0;
    buf_.assign(readBufferSize(st), '\0');
    pos_ = len_ = 0;
    eof_ = false;
    judgePending_ = adjusts_ = origin == FileOrigin::Outside;
}

void TextFileReader::openBytes(std::string_view bytes, FileOrigin origin)
{
    close();
    inMemory_ = true;
    size_ = bytes.size();
    consumed_ = 0;
    buf_.assign(bytes);
    pos_ = 0;
    len_ = bytes.size();
    eof_ = true;  // the whole content is in the buffer already
    judgePending_ = adjusts_ = origin == FileOrigin::Outside;
}

void TextFileReader::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    inMemory_ = false;
    judgePending_ = utf8_ = markPending_ = adjusts_ = false;
    plainBefore_ = asciiTo_ = 0;
}

TextEncoding TextFileReader::encoding()
{
    if (judgePending_ && !plainLineNext()) judgeOutsideText();
    return utf8_ ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

void TextFileReader::adjustLine(std::string& line)
{
    if (markPending_) {
        markPending_ = false;
        adjusts_ = utf8_;
        if (std::string_view(line).starts_with(utf8Mark)) line.erase(0, utf8Mark.size());
    }
    if (utf8_ && !isAscii(line)) {
        // files joined byte for byte (copy /b, cat) each bring their mark to the start of a line
        if (std::string_view(line).starts_with(utf8Mark)) line.erase(0, utf8Mark.size());
        line = utf8ToCp932(line);
    }
}

bool TextFileReader::fill()
{
    if (eof_ || fd_ < 0) return false;
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, len_ - pos_);
        len_ -= pos_;
        pos_ = 0;
    }
    if (len_ == buf_.size()) buf_.resize(buf_.size() * 2);
    for (;;) {
        ssize_t n = ::read(fd_, buf_.data() + len_, buf_.size() - len_);
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseFileError(errno, false);
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        len_ += static_cast<size_t>(n);
        return true;
    }
}

bool TextFileReader::atEnd()
{
    if (pos_ < len_) return false;
    return !fill() && pos_ >= len_;
}

namespace {
// The first CR or LF in [p, end), or end. One pass over the bytes for both, sixteen at a time: a file
// whose lines end in a lone CR or in LF costs what a CR LF file costs, and no line is scanned twice.
inline const char* findLineEnd(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (hits != 0) return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
#endif
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n') return p;
    return end;
}

// The first byte above 0x7F in [p, end), or end, sixteen at a time.
inline const char* findHighByte(const char* p, const char* end)
{
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        if (high != 0) return p + __builtin_ctz(static_cast<unsigned>(high));
    }
#endif
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return p;
    return end;
}

// The lines of a file that hold a byte above 0x7F, each with its line end, gathered piece by piece up to
// encodingSampleBytes (and the line end that follows a line the limit falls on): the lines of ASCII
// between them are passed over, so that the sample of a file whose names come far apart takes as much of
// them as one whose names come close together. Of a line that an earlier piece began with ASCII only, the
// sample keeps what comes from this piece on: the bytes of ASCII before the first byte above 0x7F read
// the same in either encoding.
class BeyondAsciiSample {
public:
    // Takes the lines beyond ASCII of the next piece of the file; false once the sample is full.
    bool take(const char* p, const char* end);
    std::string_view text() const { return text_; }

private:
    std::string text_;
    bool inLine_ = false;  // the sample ends inside a line beyond ASCII (at the end of the last piece)
};

bool BeyondAsciiSample::take(const char* p, const char* end)
{
    while (p < end) {
        if (!inLine_) {
            const char* high = findHighByte(p, end);
            if (high == end) return true;
            while (high > p && high[-1] != '\r' && high[-1] != '\n') --high;  // the start of its line
            p = high;
            inLine_ = true;
        }
        const char* lineEnd = findLineEnd(p, end);
        const size_t content = static_cast<size_t>(lineEnd - p);
        const size_t room = encodingSampleBytes - text_.size();
        if (content > room) {
            text_.append(p, room);
            return false;
        }
        if (lineEnd == end) {
            text_.append(p, content);
            return true;
        }
        const char* next = lineEnd + (lineEnd[0] == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1);
        text_.append(p, static_cast<size_t>(next - p));
        p = next;
        inLine_ = false;
        if (text_.size() >= encodingSampleBytes) return false;
    }
    return true;
}
}  // namespace

void TextFileReader::judgeOutsideText()
{
    // the buffer is filled to a sample's length from the start of the next line on (a read may give less
    // than it was asked for), so that where the lines beyond ASCII come close together, as they mostly
    // do, the sample is in the buffer and the lines then come out of it as from any buffer
    while (len_ - pos_ < encodingSampleBytes && fill()) {
    }
    const std::string_view held(buf_.data() + pos_, len_ - pos_);
    BeyondAsciiSample sample;
    bool wantsMore = sample.take(held.data(), held.data() + held.size());
    bool seenToEnd = eof_;
    if (wantsMore && !seenToEnd) {
        // the rest of the sample is read ahead of the buffer, block by block, without moving the reader:
        // lines of ASCII that run on for megabytes cost a second read of them, not the memory to hold them
        std::string block(kBufferSize, '\0');
        uint64_t offset = consumed_ + held.size();
        while (wantsMore) {
            const ssize_t n = ::pread(fd_, block.data(), block.size(), static_cast<off_t>(offset));
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == ESPIPE) break;  // a pipe: judged from what the buffer holds
                raiseFileError(errno, false);
            }
            if (n == 0) {
                seenToEnd = true;
                break;
            }
            offset += static_cast<uint64_t>(n);
            wantsMore = sample.take(block.data(), block.data() + n);
        }
    }
    const bool atFileStart = consumed_ == 0;
    // a sample that is full ends at a line end or is cut inside a line: either way it does not run to the end
    utf8_ = rt::judgeEncoding(sample.text(), wantsMore && seenToEnd, atFileStart) == TextEncoding::Utf8;
    // the mark is dropped from the first line (not skipped here): a file of the mark alone still has
    // its one empty line
    markPending_ = atFileStart && held.starts_with(utf8Mark);
    judgePending_ = false;
    adjusts_ = utf8_ || markPending_;
}

// Whether the next line of an outside file not judged yet holds ASCII only (or there is none), so that it
// reads the same in either encoding. The buffer is searched once for its first byte above 0x7F; every line
// that starts before the last line end ahead of that byte is plain, which a line then costs one comparison
// to know. Where neither that byte nor a line end is in the buffer, it reads on as the line would.
bool TextFileReader::plainLineNext()
{
    for (;;) {
        if (consumed_ < plainBefore_) return true;
        const char* base = buf_.data();
        const size_t from = pos_ + static_cast<size_t>(asciiTo_ > consumed_ ? asciiTo_ - consumed_ : 0);
        const size_t high = static_cast<size_t>(findHighByte(base + from, base + len_) - base);
        asciiTo_ = consumed_ + (high - pos_);
        size_t plainEnd = high;  // just after the last line end before the byte
        while (plainEnd > pos_ && base[plainEnd - 1] != '\r' && base[plainEnd - 1] != '\n') --plainEnd;
        if (plainEnd > pos_) {
            plainBefore_ = consumed_ + (plainEnd - pos_);
            return true;
        }
        if (high < len_) return false;  // the byte is in the next line
        if (!fill()) return true;       // the last line, ASCII, or none
    }
}

// A line ends at CR LF, at LF or at a lone CR (files saved by old Mac editors and some survey instruments'
// software): a file gives the same lines with any of the three.
inline bool TextFileReader::nextLine(std::string& line)
{
    line.clear();
    size_t scanFrom = pos_;
    bool lastRead = eof_;
    for (;;) {
        const char* base = buf_.data();
        const size_t end = static_cast<size_t>(findLineEnd(base + scanFrom, base + len_) - base);
        // a CR that is the last byte read may be the first half of a CR LF: the line waits for the next read
        if (end < len_ && (end + 1 < len_ || base[end] == '\n' || lastRead)) {
            size_t next = end + 1;
            if (base[end] == '\r' && next < len_ && base[next] == '\n') ++next;
            line.assign(base + pos_, end - pos_);
            consumed_ += next - pos_;
            pos_ = next;
            return true;
        }
        const size_t scanned = end - pos_;  // bytes of the line that hold no line end
        const bool more = fill();           // moves the buffer: positions are taken again from pos_
        scanFrom = pos_ + scanned;
        lastRead = !more;
        if (lastRead && scanFrom >= len_) {
            if (pos_ >= len_) return false;
            line.assign(buf_.data() + pos_, len_ - pos_);
            consumed_ += len_ - pos_;
            pos_ = len_;
            return true;
        }
    }
}

bool TextFileReader::readLineRaw(std::string& line)
{
    if (adjusts_) [[unlikely]] {
        if (judgePending_) {
            if (consumed_ < plainBefore_ || plainLineNext()) return nextLine(line);
            judgeOutsideText();
        }
        if (!nextLine(line)) return false;
        if (adjusts_) adjustLine(line);
        return true;
    }
    return nextLine(line);
}

bool TextFileReader::readLine(std::string& line)
{
    if (!readLineRaw(line)) return false;
    if (!isAscii(line)) line = cp932ToUtf8(line);
    return true;
}

// ---- writer

TextFileWriter::~TextFileWriter()
{
    try {
        close();
    } catch (...) {
    }
}

void TextFileWriter::open(const std::string& path, Mode mode)
{
    if (isOpen()) close();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) raiseOpenError(path, errno);
    fd_ = fd;
    // the buffer grows with what is written (up to a little over kBufferSize) and keeps its room when the
    // writer is opened again: a small file costs no 64 KiB block
    buf_.clear();
}

void TextFileWriter::openBytes(std::string& sink)
{
    if (isOpen()) close();
    sink_ = &sink;
    buf_.clear();
}

void TextFileWriter::flush()
{
    if (sink_) {
        sink_->append(buf_);
        buf_.clear();
        return;
    }
    size_t done = 0;
    while (done < buf_.size()) {
        ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            buf_.clear();
            raiseFileError(e, false);
        }
        done += static_cast<size_t>(n);
    }
    buf_.clear();
}

void TextFileWriter::close()
{
    if (sink_) {
        flush();
        sink_ = nullptr;
        return;
    }
    if (fd_ < 0) return;
    int fd = fd_;
    try {
        flush();
    } catch (...) {
        fd_ = -1;
        ::close(fd);
        throw;
    }
    fd_ = -1;
    // a network or quota file system may report the shortage only when the file is closed
    if (::close(fd) != 0 && errno != EINTR) raiseFileError(errno, false);
}

void TextFileWriter::writeRaw(std::string_view bytes)
{
    if (!isOpen()) raiseError(52);
    buf_.append(bytes);
    if (buf_.size() >= kBufferSize) flush();
}

void TextFileWriter::write(std::string_view utf8)
{
    if (isAscii(utf8))
        writeRaw(utf8);
    else
        writeRaw(utf8ToCp932(utf8));
}

void TextFileWriter::writeLine(std::string_view utf8)
{
    write(utf8);
    writeRaw("\r\n");
}

// ---- replacing writer

namespace {
std::atomic<unsigned> temporaryCount{0};
}

ReplacingFileWriter::~ReplacingFileWriter() { discard(); }

void ReplacingFileWriter::open(const std::string& target)
{
    discard();
    std::string resolved = target;
    struct stat st;
    bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            resolved = real;
            std::free(real);
        }
        exists = ::stat(resolved.c_str(), &st) == 0;
    }
    if (exists && S_ISDIR(st.st_mode)) raiseError(75);
    // a file the user may not write stays protected, as it would be against an ordinary open
    if (exists && ::faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) != 0) raiseFileError(errno, true);

    const std::string folder = folderOf(resolved);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = joinPath(folder, ".tolv-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(temporaryCount.fetch_add(1)) + ".tmp");
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) raiseOpenError(temporary, errno);
    }
    if (exists) (void)::fchmod(fd, st.st_mode & 07777);
    target_ = resolved;
    temporary_ = temporary;
    out_.fd_ = fd;
    out_.buf_.clear();
}

template <class Step> void ReplacingFileWriter::guarded(Step step)
{
    try {
        step();
    } catch (...) {
        discard();
        throw;
    }
}

void ReplacingFileWriter::writeLine(std::string_view utf8)
{
    guarded([&] { out_.writeLine(utf8); });
}

void ReplacingFileWriter::write(std::string_view utf8)
{
    guarded([&] { out_.write(utf8); });
}

void ReplacingFileWriter::writeRaw(std::string_view bytes)
{
    guarded([&] { out_.writeRaw(bytes); });
}

void ReplacingFileWriter::commit()
{
    if (!isOpen()) raiseError(52);
    guarded([&] {
        out_.flush();
        // on the disk before the name points at it, so that a crash leaves the old file or the new one
        while (::fsync(out_.fd_) != 0)
            if (errno != EINTR) raiseFileError(errno, false);
        out_.close();
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) raiseFileError(errno, false);
    });
    temporary_.clear();
}

void ReplacingFileWriter::discard() noexcept
{
    if (out_.fd_ >= 0) ::close(out_.fd_);
    out_.fd_ = -1;
    out_.buf_.clear();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

namespace {
// Runs a step of a copy, an error of it told as the given file's (one that already is stays as it is).
template <class Step> void asCopySide(CopySide side, Step step)
{
    try {
        step();
    } catch (const CopyError&) {
        throw;
    } catch (const RuntimeError& e) {
        throw CopyError(e, side);
    }
}
}  // namespace

void replaceFileCopy(const std::string& source, const std::string& target)
{
    ReplacingFileWriter out;
    asCopySide(CopySide::Target, [&] { out.open(target); });
    asCopySide(CopySide::Source, [&] {
        readBlocks(source, [&](std::string_view block) { asCopySide(CopySide::Target, [&] { out.writeRaw(block); }); });
    });
    asCopySide(CopySide::Target, [&] { out.commit(); });
}

}  // namespace rt
