// Text files of the program: CP932 on disk, UTF-8 in memory, lines ended by CR LF when written and by
// CR LF or LF when read. The objects own their file and close it on every exit path.
//
// Opening a file that does not exist raises 53, a path whose folder does not exist 76. A write that finds
// the disk full raises 61, also when the shortage only shows when the buffer is flushed or the file closed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class TextFileReader {
public:
    TextFileReader() = default;
    explicit TextFileReader(const std::string& path) { open(path); }
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    void open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // The next line in UTF-8 without its line end; false at the end of the file.
    bool readLine(std::string& line);
    // The next line as the CP932 bytes on disk.
    bool readLineRaw(std::string& line);
    // The whole remaining content as raw bytes.
    bool atEnd();
    // Size of the file in bytes.
    uint64_t size() const { return size_; }
    // Bytes consumed so far (for progress).
    uint64_t position() const { return consumed_; }

private:
    bool fill();
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t consumed_ = 0;
    std::string buf_;
    size_t pos_ = 0;
    size_t len_ = 0;
    bool eof_ = false;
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
    // Flushes and closes; raises 61 on a full disk. Closing a closed writer does nothing.
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Writes the UTF-8 text in CP932, then CR LF.
    void writeLine(std::string_view utf8);
    // Writes the UTF-8 text in CP932 without a line end.
    void write(std::string_view utf8);
    // Writes bytes as they are.
    void writeRaw(std::string_view bytes);

private:
    void flush();
    int fd_ = -1;
    std::string buf_;
};

// Raises the error a failed open/read/write with this errno stands for (53, 61, 70, 75, 76, 57).
[[noreturn]] void raiseFileError(int err, bool opening);

// Whole file helpers.
std::string readFileBytes(const std::string& path);
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
void deleteFile(const std::string& path);  // raises 53 when missing

}  // namespace rt
