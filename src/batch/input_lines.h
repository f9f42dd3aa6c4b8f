// The lines of an input file (SIMA, APA, point text) as the CP932 bytes on disk: CR LF or LF line ends,
// a last line with or without its line end. A UTF-8 byte-order mark, which some editors put at the start
// of a file they save, is skipped; every other byte is left to the reader that splits the line.
#pragma once

#include "runtime/textfile.h"

#include <cstdint>
#include <string>

namespace batch {

class InputLines {
public:
    InputLines() = default;
    explicit InputLines(const std::string& path) : file_(path) {}

    // Opens a file and starts its numbering again.
    void open(const std::string& path)
    {
        file_.open(path);
        lineCount_ = 0;
    }
    void close() { file_.close(); }

    // The next line without its line end; false at the end of the file.
    bool next(std::string& line);
    // Lines read so far, the current one included (64 bits: files may hold billions of lines).
    uint64_t lineCount() const { return lineCount_; }
    // Size of the file and bytes read so far, for progress.
    uint64_t size() const { return file_.size(); }
    uint64_t position() const { return file_.position(); }

private:
    rt::TextFileReader file_;
    uint64_t lineCount_ = 0;
};

// A file's first line without the UTF-8 byte-order mark (EF BB BF) in front of it, if it has one.
void dropUtf8Bom(std::string& firstLine);

}  // namespace batch
