/*
 * Tests the runtime's CP932 conversion and widths, its text reader and writer, the replacing
 * writer and copy, and path joining. The TempFolder fixture gives each test a fresh folder named
 * by process and test name and removes it afterwards. ReplacingWriter builds on it with a target
 * file that holds known old bytes. Most error checks go through errorOf, which turns a thrown
 * rt::RuntimeError into its number. Failures are provoked with /dev/full, a file size limit,
 * missing folders and permissions. Each failure test of the replacing writer and the copy then
 * checks that the target still holds its old bytes and that the folder lists no leftover file.
 */
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "support/file_size_limit.h"
#include "support/without_permission_override.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::FileSizeLimit;
using testing_support::WithoutPermissionOverride;

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name in the folder keeps tests of one process apart. remove_all first clears a
        // folder left by an earlier run that had the same process id.
        dir = fs::temp_directory_path() / ("tolv_rt_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Removes the folder and anything a test left in it, including a replacing writer's temporary
    // file.
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// Returns 0 when f throws nothing. Exceptions of any other type are not caught and reach the test
// framework.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(Sjis, RoundTripOfFullWidthHalfWidthKatakanaAndAscii)
{
    const std::string text = "測点No.1 ﾊﾟﾗﾒｰﾀﾌｧｲﾙ ＴＫＹ２ＪＧＤ 標高版 ①";
    const std::string bytes = rt::utf8ToCp932(text);
    // 測点 (4) "No.1 " (5) ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (10) " " ＴＫＹ２ＪＧＤ (14) " " 標高版 (6) " " ① (2)
    EXPECT_EQ(bytes.size(), 4u + 5 + 10 + 1 + 14 + 1 + 6 + 1 + 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x91);  // 測 = 0x91AA
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xAA);
    EXPECT_EQ(rt::cp932ToUtf8(bytes), text);
    // The width counts the CP932 bytes the UTF-8 text takes, here 4+5+10+1+14+1+6+1+2 = 44, as the
    // sum above spells out.
    EXPECT_EQ(rt::sjisByteWidth(text), static_cast<int>(bytes.size()));
}

// CP932's user-defined characters (F040 to F9FC) are the private use characters U+E000 to U+E757 in UTF-8,
// as Windows reads them: a name that holds one goes from a UTF-8 file to a CP932 one as those two bytes,
// with a width of two, and back.
TEST(Sjis, UserDefinedCharactersRoundTripAsTheirCp932Bytes)
{
    struct Case {
        const char* utf8;
        std::string cp932;
    };
    const Case cases[] = {
        {"\uE000", "\xF0\x40"}, {"\uE0FB", "\xF1\x80"}, {"\uE757", "\xF9\xFC"}, {"水路\uE0FB", "\x90\x85\x98\x48\xF1\x80"}};
    for (const Case& c : cases) {
        EXPECT_EQ(rt::utf8ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(rt::cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
        EXPECT_TRUE(rt::fitsCp932(c.utf8)) << c.utf8;
        EXPECT_EQ(rt::sjisByteWidth(c.utf8), static_cast<int>(c.cp932.size())) << c.utf8;
        // Padding to one byte short of the whole cannot split the last two-byte character, so that
        // character is dropped whole and a space fills the width. For "\xF0\x40" at width 1 the
        // result is " ".
        EXPECT_EQ(rt::padCp932ToWidth(c.cp932, c.cp932.size() - 1), c.cp932.substr(0, c.cp932.size() - 2) + " ")
            << c.utf8 << ": cut between characters";
        std::string written;
        rt::TextFileWriter writer;
        // A writer over a string in memory, checked after close. writeLine converts to CP932 and
        // ends the line with CR LF, as the expected bytes show.
        writer.openBytes(written);
        writer.writeLine(std::string("A01,1,") + c.utf8 + ",1.000,2.000,");
        writer.close();
        EXPECT_EQ(written, "A01,1," + c.cp932 + ",1.000,2.000,\r\n") << c.utf8;
    }
}

TEST(Sjis, ByteWidths)
{
    EXPECT_EQ(rt::sjisByteWidth(""), 0);
    EXPECT_EQ(rt::sjisByteWidth("ABC"), 3);
    EXPECT_EQ(rt::sjisByteWidth("ｱｲｳ"), 3);
    EXPECT_EQ(rt::sjisByteWidth("アイウ"), 6);
    // Full-width minus, digits and full stop take two bytes each: 6 × 2 = 12.
    EXPECT_EQ(rt::sjisByteWidth("－９９９９．"), 12);
}

TEST(Sjis, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(rt::utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji has no CP932 form
}

TEST_F(TempFolder, WritesCrLfInCp932AndReadsCrLfOrLf)
{
    {
        rt::TextFileWriter w(path("out.txt"), rt::TextFileWriter::Mode::Output);
        w.writeLine("A01,1,点1,-12345.678,");
        // write adds no line end, so the empty writeLine that follows ends the "ｶﾅ" line.
        w.write("ｶﾅ");
        w.writeLine("");
        w.close();
    }
    std::ifstream in(path("out.txt"), std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), {});
    // 点 becomes 0x93 0x5F, whose second byte is '_'. The half-width ｶﾅ take one byte each, 0xB6
    // and 0xC5.
    EXPECT_EQ(raw, "A01,1,\x93_1,-12345.678,\r\n\xB6\xC5\r\n");

    // CR LF, a bare LF and a last line with no end all come back without their terminators, and
    // the position reaches the size.
    std::ofstream(path("mixed.txt"), std::ios::binary) << "one\r\ntwo\nthree";
    rt::TextFileReader r(path("mixed.txt"));
    std::string line;
    std::vector<std::string> lines;
    while (r.readLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(r.position(), r.size());
}

TEST_F(TempFolder, AppendAddsToTheEnd)
{
    // Each temporary writer ends with its statement, so this check relies on the writer's
    // destructor writing out its buffered line.
    rt::TextFileWriter(path("a.txt"), rt::TextFileWriter::Mode::Output).writeLine("1");
    rt::TextFileWriter(path("a.txt"), rt::TextFileWriter::Mode::Append).writeLine("2");
    EXPECT_EQ(rt::readFileBytes(path("a.txt")), "1\r\n2\r\n");
}

TEST_F(TempFolder, LongLinesCrossTheBuffer)
{
    const std::string longLine(200000, 'x');
    {
        rt::TextFileWriter w(path("long.txt"), rt::TextFileWriter::Mode::Output);
        w.writeLine(longLine);
        w.writeLine("end");
    }
    rt::TextFileReader r(path("long.txt"));
    std::string line;
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, longLine);
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, "end");
    EXPECT_FALSE(r.readLine(line));
}

// The read buffer is sized by the file at its opening: a file that grows afterwards, or a reader opened
// again on a larger file, must still read every line whole.
TEST_F(TempFolder, ASmallFileThatGrowsOrALargerFileOpenedNextReadsWhole)
{
    const std::string longLine(70000, 'y');
    rt::TextFileWriter(path("small.txt"), rt::TextFileWriter::Mode::Output).writeLine("a");
    // The reader opens while the file holds only "a\r\n", 3 bytes, so its buffer is sized for that
    // before the appends grow the file to over 75000 bytes.
    rt::TextFileReader r(path("small.txt"));
    {
        rt::TextFileWriter w(path("small.txt"), rt::TextFileWriter::Mode::Append);
        w.writeLine(std::string(5000, 'x'));
        w.writeLine(longLine);
        w.writeRaw("end");
    }
    std::string line;
    std::vector<size_t> lengths;
    while (r.readLineRaw(line)) lengths.push_back(line.size());
    EXPECT_EQ(lengths, (std::vector<size_t>{1, 5000, 70000, 3}));
    // Each line end counts as two bytes: 1+2 + 5000+2 + 70000+2 + 3 = 75010. "end" adds no
    // terminator because writeRaw writes none.
    EXPECT_EQ(r.position(), 1 + 2 + 5000 + 2 + 70000 + 2 + 3u);

    rt::TextFileWriter(path("large.txt"), rt::TextFileWriter::Mode::Output).writeLine(longLine);
    // Reopening the same reader on a file larger than the one it was built for must still return
    // the 70000-byte line whole.
    r.open(path("large.txt"));
    ASSERT_TRUE(r.readLineRaw(line));
    EXPECT_EQ(line, longLine);
    EXPECT_FALSE(r.readLineRaw(line));
    EXPECT_EQ(rt::readFileBytes(path("large.txt")), longLine + "\r\n");
}

// Bytes in memory read and write exactly as a file of those bytes: same lines, same counts, same bytes.
TEST_F(TempFolder, BytesInMemoryReadAndWriteAsTheirFile)
{
    // Empty, mixed line ends, no final end, empty lines only, a CR inside a line and a lone CR at
    // the end, CP932 bytes, and a 70000-byte line.
    const std::string contents[] = {"",     "a\r\nb\n", "last without end", "\r\n\n\r\n",
                                    "a\rb\r\n\r", "\x93\xfa\x96\x7b\r\nx", std::string(70000, 'z') + "\nq"};
    for (const std::string& bytes : contents) {
        std::ofstream(path("in.txt"), std::ios::binary) << bytes;
        rt::TextFileReader file(path("in.txt")), memory;
        memory.openBytes(bytes);
        EXPECT_TRUE(memory.isOpen());
        EXPECT_EQ(memory.size(), file.size());
        std::string a, b;
        // Reads both in lockstep, so each line and each position must match after every line, not
        // only the totals at the end.
        for (;;) {
            const bool more = file.readLine(a);
            ASSERT_EQ(memory.readLine(b), more) << bytes;
            if (!more) break;
            EXPECT_EQ(b, a);
            EXPECT_EQ(memory.position(), file.position());
        }
        EXPECT_TRUE(memory.atEnd());
        memory.close();
        EXPECT_FALSE(memory.isOpen());
    }

    // The sink starts with text: openBytes adds after what the string holds, and the check expects
    // "kept " still in front.
    std::string sink = "kept ";
    rt::TextFileWriter memory, file(path("out.txt"), rt::TextFileWriter::Mode::Output);
    memory.openBytes(sink);
    // Both writers get the same calls and are closed, so the memory bytes must equal the file's
    // bytes.
    for (rt::TextFileWriter* w : {&memory, &file}) {
        w->writeLine("日本 abc");
        w->writeRaw(std::string(70000, 'w'));
        w->write("end");
        w->close();
    }
    EXPECT_EQ(sink, "kept " + rt::readFileBytes(path("out.txt")));
    EXPECT_FALSE(memory.isOpen());
    // After close, a write to the memory writer raises error number 52.
    EXPECT_EQ(errorOf([&] { memory.writeRaw("x"); }), 52);
}

TEST_F(TempFolder, MissingFileAndMissingFolderRaiseTheirErrors)
{
    // A missing file in an existing folder and a missing folder give different error numbers.
    EXPECT_EQ(errorOf([&] { rt::TextFileReader r(path("none.txt")); }), rt::errFileNotFound);
    EXPECT_EQ(errorOf([&] { rt::TextFileReader r(path("nofolder/none.txt")); }), rt::errPathNotFound);
    EXPECT_EQ(errorOf([&] { rt::TextFileWriter w(path("nofolder/x.txt"), rt::TextFileWriter::Mode::Output); }),
              rt::errPathNotFound);
}

TEST(TextFileWriter, FullDiskIsError61EvenWhenItShowsOnlyAtClose)
{
    // /dev/full opens for writing, but every write to it fails for lack of space.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // a small write stays in the buffer; the shortage shows when it is flushed by close()
    EXPECT_EQ(errorOf([] {
                  rt::TextFileWriter w("/dev/full", rt::TextFileWriter::Mode::Output);
                  w.writeLine("x");
                  w.close();
              }),
              rt::errDiskFull);
    // a large write fails on the way
    EXPECT_EQ(errorOf([] {
                  rt::TextFileWriter w("/dev/full", rt::TextFileWriter::Mode::Output);
                  for (int i = 0; i < 10000; ++i) w.writeLine("0123456789012345678901234567890123456789");
              }),
              rt::errDiskFull);
}

// ---- the replacing writer

// The names in a folder, sorted: a temporary file left behind shows here.
std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Sorting makes the comparisons independent of the order the directory lists its entries in.
    std::sort(names.begin(), names.end());
    return names;
}

class ReplacingWriter : public TempFolder {
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        // Each test starts with the target holding oldBytes, two CR LF lines, one of them with a
        // CP932 character.
        std::ofstream(target(), std::ios::binary) << oldBytes;
    }
    std::string target() const { return path("points.txt"); }
    const std::string oldBytes = "A01,1,\x93_1,-1.000,2.000,\r\nA01,2,old,3.000,4.000,\r\n";
};

TEST_F(ReplacingWriter, ReplacesTheFileOnlyAtCommitInCp932WithCrLfAndKeepsItsPermissions)
{
    // Mode 0640 is set so the test can see that the replacement keeps the target's permissions,
    // not the defaults of a new file.
    fs::permissions(target(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    rt::ReplacingFileWriter w(target());
    w.writeLine("A01,1,点1,");
    w.write("ｶﾅ");
    // until the commit the new content sits beside the target, which is still the old file
    EXPECT_EQ(fs::path(w.temporaryPath()).parent_path(), dir);
    // Two names: the target and the writer's temporary file beside it.
    EXPECT_EQ(namesIn(dir).size(), 2u);
    EXPECT_EQ(rt::readFileBytes(target()), oldBytes);

    w.commit();
    EXPECT_FALSE(w.isOpen());
    // No CR LF after ｶﾅ, because write adds no line end.
    EXPECT_EQ(rt::readFileBytes(target()), "A01,1,\x93_1,\r\n\xB6\xC5");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"points.txt"});
    EXPECT_EQ(fs::status(target()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // a new file, and a file reached through a symbolic link, whose link stays a link
    rt::ReplacingFileWriter fresh(path("new.txt"));
    fresh.writeLine("1");
    fresh.commit();
    EXPECT_EQ(rt::readFileBytes(path("new.txt")), "1\r\n");
    // A relative link resolved inside the folder. The commit writes through to points.txt and
    // leaves link.txt a symbolic link.
    fs::create_symlink("points.txt", dir / "link.txt");
    rt::ReplacingFileWriter viaLink(path("link.txt"));
    viaLink.writeLine("2");
    viaLink.commit();
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(rt::readFileBytes(target()), "2\r\n");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"link.txt", "new.txt", "points.txt"}));
}

TEST_F(ReplacingWriter, ContentDroppedWithoutCommitLeavesTheOldFile)
{
    {
        // A writer that leaves its scope without commit drops what it wrote, just as discard below
        // does.
        rt::ReplacingFileWriter w(target());
        w.writeLine("never seen");
    }
    rt::ReplacingFileWriter w(target());
    w.writeLine("never seen");
    w.discard();
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(rt::readFileBytes(target()), oldBytes);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"points.txt"});
}

TEST_F(ReplacingWriter, AFailedWriteLeavesTheOldFileByteForByteAndNoTemporaryFile)
{
    const std::string line(99, 'x');  // 101 bytes a line with CR LF
    std::ofstream(path("source.txt"), std::ios::binary) << std::string(300000, 'y');
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"over the limit on the way",
         [&] {
             rt::ReplacingFileWriter w(target());
             try {
                 // 3000 lines × 101 bytes = 303000 bytes, far past the 1000-byte limit, so writing
                 // fails before the loop ends.
                 for (int i = 0; i < 3000; ++i) w.writeLine(line);
             } catch (const rt::RuntimeError&) {
                 // removed when the write fails, not only when the writer goes
                 EXPECT_FALSE(w.isOpen());
                 EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"points.txt", "source.txt"}));
                 throw;
             }
         }},
        {"over the limit only when flushed at the commit",
         [&] {
             rt::ReplacingFileWriter w(target());
             // 50 × 101 = 5050 bytes, over the 1000-byte limit. The case expects the error to
             // surface from commit.
             for (int i = 0; i < 50; ++i) w.writeLine(line);
             w.commit();
         }},
        {"a copy over the limit", [&] { rt::replaceFileCopy(path("source.txt"), target()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int error = 0;
        {
            // The limit is scoped so that it is lifted before the checks read the target and list
            // the folder.
            FileSizeLimit limit(1000);
            ASSERT_TRUE(limit.ok());
            error = errorOf(c.run);
        }
        EXPECT_EQ(error, rt::errDiskFull);
        EXPECT_EQ(rt::readFileBytes(target()), oldBytes);
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"points.txt", "source.txt"}));
    }
}

TEST_F(ReplacingWriter, RefusalsBeforeAnythingIsWrittenLeaveTheFolderAsItWas)
{
    fs::create_directory(dir / "sub");
    std::ofstream(path("sub/locked.txt"), std::ios::binary) << oldBytes;
    fs::permissions(dir / "sub" / "locked.txt", fs::perms::owner_read | fs::perms::group_read);
    WithoutPermissionOverride asAnyUser;
    // Checks with the effective ids whether the read-only file can still be written. If it can,
    // that case is skipped and the test is marked skipped at its end.
    const bool rootStillWrites = ::faccessat(AT_FDCWD, path("sub/locked.txt").c_str(), W_OK, AT_EACCESS) == 0;
    const struct {
        const char* target;
        int error;
    } cases[] = {
        {"missing/points.txt", rt::errPathNotFound},
        {"sub", 75},              // a folder
        {"sub/locked.txt", 70},   // a read-only file stays protected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Skipped when the read-only file is writable anyway, since no refusal would come.
        if (c.error == 70 && rootStillWrites) continue;
        EXPECT_EQ(errorOf([&] { rt::ReplacingFileWriter w(path(c.target)); }), c.error);
        // Each refusal leaves both folders listing exactly what they held before.
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"points.txt", "sub"}));
        EXPECT_EQ(namesIn(dir / "sub"), std::vector<std::string>{"locked.txt"});
    }
    // A missing source is refused with the target untouched.
    EXPECT_EQ(errorOf([&] { rt::replaceFileCopy(path("none.txt"), target()); }), rt::errFileNotFound);
    EXPECT_EQ(rt::readFileBytes(target()), oldBytes);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"points.txt", "sub"}));
    if (rootStillWrites) GTEST_SKIP() << "this user writes read-only files; the read-only file was not tried";
}

TEST_F(ReplacingWriter, AReadOnlyFolderLeavesTheOldFileByteForByte)
{
    WithoutPermissionOverride asAnyUser;
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string probe = path("probe");
    // A probe file tells whether this user can still create files in the read-only folder. It is
    // removed again at once.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
    }
    // -1 marks the case as not run when the probe succeeded.
    int error = fd >= 0 ? -1 : errorOf([&] {
        rt::ReplacingFileWriter w(target());
        w.writeLine("never seen");
        w.commit();
    });
    // Write permission is restored before the skip or the checks, so TearDown can remove the
    // folder's entries.
    fs::permissions(dir, fs::perms::owner_all);
    if (fd >= 0) GTEST_SKIP() << "this user writes into a read-only folder";
    // Expects error number 70, with the target still holding its old bytes.
    EXPECT_EQ(error, 70);
    EXPECT_EQ(rt::readFileBytes(target()), oldBytes);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"points.txt"});
}

// A failed copy says which of its files failed, so that its message names that one: the source that
// cannot be read, or the target that cannot be written, also when the source has gone as well.
TEST_F(ReplacingWriter, AFailedCopySaysWhichFileFailed)
{
    std::ofstream(path("source.txt"), std::ios::binary) << std::string(3000, 'y');
    const struct {
        const char* source;
        const char* target;
        bool limited;
        rt::CopySide side;
        int error;
    } cases[] = {
        {"none.txt", "points.txt", false, rt::CopySide::Source, rt::errFileNotFound},
        {"gone/source.txt", "points.txt", false, rt::CopySide::Source, rt::errPathNotFound},
        {"source.txt", "missing/points.txt", false, rt::CopySide::Target, rt::errPathNotFound},
        {"none.txt", "missing/points.txt", false, rt::CopySide::Target, rt::errPathNotFound},
        {"source.txt", "points.txt", true, rt::CopySide::Target, rt::errDiskFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        // The limit exists only for the limited case. reset lifts it before the target is read
        // back.
        std::optional<FileSizeLimit> limit;
        if (c.limited) {
            ASSERT_TRUE(limit.emplace(1000).ok());
        }
        try {
            rt::replaceFileCopy(path(c.source), path(c.target));
            // Reached only if the copy threw nothing.
            ADD_FAILURE() << "copied";
        } catch (const rt::CopyError& e) {
            // side tells whether the source or the target failed. Both missing counts as the
            // target when its folder is missing.
            EXPECT_EQ(e.side(), c.side);
            EXPECT_EQ(e.number(), c.error);
        }
        limit.reset();
        EXPECT_EQ(rt::readFileBytes(target()), oldBytes);
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"points.txt", "source.txt"}));
    }
}

TEST_F(ReplacingWriter, CopyReplacesTheTargetWithTheSourceBytes)
{
    std::string bytes;
    // 7 is coprime with 256, so every 256 bytes run through all byte values once.
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7 % 256);  // CR, LF, lead bytes, NUL
    std::ofstream(path("source.bin"), std::ios::binary) << bytes;
    std::ofstream(target(), std::ios::binary) << bytes << bytes;  // longer than the copy
    rt::replaceFileCopy(path("source.bin"), target());
    EXPECT_EQ(rt::readFileBytes(target()), bytes);
    // Copying a file onto itself keeps its bytes and leaves no temporary file.
    rt::replaceFileCopy(target(), target());
    EXPECT_EQ(rt::readFileBytes(target()), bytes);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"points.txt", "source.bin"}));
}

TEST(Paths, JoinCollapsesADoubledSeparatorButKeepsALeadingOne)
{
    EXPECT_EQ(rt::joinPath("/home/u/work", "temp"), "/home/u/work/temp");
    EXPECT_EQ(rt::joinPath("/", "temp"), "/temp");
    EXPECT_EQ(rt::joinPath("/home/u/work/", "temp"), "/home/u/work/temp");
    // A leading "//" stays as it is, and only the joint between the two parts is a single "/".
    EXPECT_EQ(rt::joinPath("//server/share", "a.par"), "//server/share/a.par");
}

}  // namespace

namespace {
TEST(Sjis, WidthOfACharacterCp932CannotHoldIsTheOneByteWrittenForIt)
{
    // "a" takes one byte and the emoji is written as "?", one byte: a width of 2.
    EXPECT_EQ(rt::sjisByteWidth("a\xF0\x9F\x98\x80"), 2);
}
}  // namespace
