// The lines of an input file (SIMA, APA, point text) as CP932 bytes: CR LF or LF line ends, a last line
// with or without its line end. A user's file is read as a file from outside (rt::FileOrigin::Outside): a
// UTF-8 byte-order mark at the start is skipped, and a file that shows itself UTF-8 hands over its lines
// turned into CP932; every other byte is left to the reader that splits the line. A work file the program
// wrote itself is read as the CP932 it wrote (rt::FileOrigin::Program), never judged.
#pragma once

#include "runtime/textfile.h"

#include <cstdint>
#include <string>

namespace batch {

class InputLines {
public:
    InputLines() = default;
    explicit InputLines(const std::string& path, rt::FileOrigin origin = rt::FileOrigin::Outside)
        : file_(path, origin)
    {
    }

    // Opens a file and starts its numbering again.
    void open(const std::string& path, rt::FileOrigin origin = rt::FileOrigin::Outside)
    {
        file_.open(path, origin);
        lineCount_ = 0;
    }
    void close() { file_.close(); }

    // The next line without its line end; false at the end of the file.
    bool next(std::string& line)
    {
        if (!file_.readLineRaw(line)) return false;
        ++lineCount_;
        return true;
    }
    // Lines read so far, the current one included (64 bits: files may hold billions of lines).
    uint64_t lineCount() const { return lineCount_; }
    // Size of the file and bytes read so far, for progress.
    uint64_t size() const { return file_.size(); }
    uint64_t position() const { return file_.position(); }

private:
    rt::TextFileReader file_;
    uint64_t lineCount_ = 0;
};

}  // namespace batch
