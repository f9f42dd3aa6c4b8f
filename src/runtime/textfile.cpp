#include "runtime/textfile.h"

#include "runtime/errors.h"
#include "runtime/sjis.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {
constexpr size_t kBufferSize = 1 << 16;
}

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
// ENOENT on open: 76 when the folder is missing, 53 when only the file is.
[[noreturn]] void raiseOpenError(const std::string& path, int err)
{
    if (err == ENOENT) {
        auto slash = path.find_last_of('/');
        std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
        if (!folderExists(folder)) raiseError(errPathNotFound);
        raiseError(errFileNotFound);
    }
    raiseFileError(err, true);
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
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) raiseOpenError(path, errno);
    for (;;) {
        char b[kBufferSize];
        ssize_t n = ::read(fd, b, sizeof b);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            raiseFileError(e, false);
        }
        if (n == 0) break;
        all.append(b, static_cast<size_t>(n));
    }
    ::close(fd);
    return all;
}

// ---- reader

TextFileReader::~TextFileReader() { close(); }

void TextFileReader::open(const std::string& path)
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
    buf_.assign(kBufferSize, '\0');
    pos_ = len_ = 0;
    eof_ = false;
}

void TextFileReader::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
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

bool TextFileReader::readLineRaw(std::string& line)
{
    line.clear();
    size_t scanFrom = pos_;
    for (;;) {
        const char* start = buf_.data() + scanFrom;
        const void* nl = std::memchr(start, '\n', len_ - scanFrom);
        if (nl) {
            size_t end = static_cast<size_t>(static_cast<const char*>(nl) - buf_.data());
            size_t lineEnd = end;
            if (lineEnd > pos_ && buf_[lineEnd - 1] == '\r') --lineEnd;
            line.assign(buf_.data() + pos_, lineEnd - pos_);
            consumed_ += end + 1 - pos_;
            pos_ = end + 1;
            return true;
        }
        size_t scanned = len_ - pos_;
        if (!fill()) {
            if (pos_ >= len_) return false;
            size_t lineEnd = len_;
            if (lineEnd > pos_ && buf_[lineEnd - 1] == '\r') --lineEnd;
            line.assign(buf_.data() + pos_, lineEnd - pos_);
            consumed_ += len_ - pos_;
            pos_ = len_;
            return true;
        }
        scanFrom = pos_ + scanned;
    }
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
    if (fd_ >= 0) close();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) raiseOpenError(path, errno);
    fd_ = fd;
    buf_.clear();
    buf_.reserve(kBufferSize);
}

void TextFileWriter::flush()
{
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
    if (fd_ < 0) raiseError(52);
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

}  // namespace rt
