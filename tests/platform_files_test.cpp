// Folder listings, line reading and standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "platform/Platform.h"
#include "tests/PlatformTestFiles.h"
#include "tests/TestNames.h"

namespace {

// Drains one listing through NextFile until it gives the empty name, which marks the end. Stopping
// after 101 names keeps a NextFile that never ends from looping for ever; the over-long vector
// then fails the comparison.
std::vector<std::string> ListAll(int dir) {
    std::vector<std::string> names;
    for (std::string name = NextFile(dir); !name.empty(); name = NextFile(dir)) {
        names.push_back(name);
        if (names.size() > 100) break;  // a listing that never ends
    }
    return names;
}

// A listing starts with "." and "..", then gives files and folders mixed in one order of raw
// bytes.
TEST(ReadDirTest, GivesDotsThenEntriesInByteOrder) {
    ScratchDir dir;
    // Made in a scrambled order; sorting is by bytes, so capitals and digits come first
    // and "ä" (two bytes above 0x7F) comes last.
    dir.Write("b.txt", "");
    dir.MakeDir("a folder");
    dir.Write("ä.txt", "");
    dir.Write("B.txt", "");
    dir.Write("10.txt", "");
    dir.Write("9.txt", "");
    // A handle of 0 means the folder could not be listed, so any nonzero value is a usable
    // listing.
    const int handle = ReadDir(dir.Path());
    ASSERT_NE(handle, 0);
    // Byte order, not number order: "10.txt" comes before "9.txt" because '1' (0x31) is below '9'
    // (0x39). Digits (0x30 up) come before capitals (0x41 up), which come before lower case, and
    // the folder "a folder" sits among the files.
    EXPECT_EQ(ListAll(handle), (std::vector<std::string>{".", "..", "10.txt", "9.txt", "B.txt",
                                                         "a folder", "b.txt", "ä.txt"}));
    // Past the end it keeps giving the empty name.
    EXPECT_EQ(NextFile(handle), "");
    EXPECT_EQ(NextFile(handle), "");
    // Frees the listing; the handle is not used after this.
    CloseDir(handle);
}

// Names on disk, and the text a listing gives for them.
struct NameCase {
    // Label shown by SCOPED_TRACE when a case fails.
    const char* what;
    // The name exactly as its bytes are created on disk.
    std::string bytes;
    // The UTF-8 name the listing must report, and by which the game opens the entry again.
    std::string text;
};

// A name that is well-formed UTF-8 is kept as it is. Any other name has each byte taken as the
// Latin-1 character of the same value and written out as UTF-8, so every byte of 0x80 or more
// becomes two bytes. For example, the lone 0xC3 at the end of "x\xC3" becomes C3 83. Overlong
// forms, surrogates and code points above U+10FFFF count as not UTF-8.
const NameCase kNames[] = {
    {"UTF-8 stays",
     "Gr\xC3\xB6\xC3\x9F"
     "e",
     "Gr\xC3\xB6\xC3\x9F"
     "e"},
    {"four-byte UTF-8 stays", "\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},
    {"Latin-1 byte", "K\xE4se", "K\xC3\xA4se"},
    {"cut-off sequence", "x\xC3", "x\xC3\x83"},
    {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
    {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
    // Valid UTF-8 made only of characters below U+0100 is taken as it is.
    {"UTF-8 of Latin-1 look", "\xC3\x83\xC2\xA4", "\xC3\x83\xC2\xA4"},
};

TEST(ReadDirTest, NamesThatAreNoUtf8AreReadAsLatin1AndStillOpen) {
    ScratchDir dir;
    // Each case gets a folder under its disk bytes, holding a file whose name has a byte that is
    // not UTF-8. The file holds the case's index, so reading it later shows which folder was
    // really opened.
    for (size_t i = 0; i < std::size(kNames); ++i) {
        dir.MakeDir(kNames[i].bytes);
        dir.Write(kNames[i].bytes +
                      "/f\xFC"
                      "r",
                  std::to_string(i) + "\n");
    }
    const int handle = ReadDir(dir.Path());
    ASSERT_NE(handle, 0);
    const std::vector<std::string> names = ListAll(handle);
    // Closed before the checks, so each sub-listing below is on its own.
    CloseDir(handle);

    for (size_t i = 0; i < std::size(kNames); ++i) {
        const NameCase& c = kNames[i];
        SCOPED_TRACE(c.what);
        // Exactly once: no two of the disk names turn into the same listed text.
        EXPECT_EQ(std::count(names.begin(), names.end(), c.text), 1);
        // Listed and opened by the name as the game holds it.
        const int sub = ReadDir(dir.Path() + "/" + c.text);
        ASSERT_NE(sub, 0);
        // The inner file, stored with the single byte 0xFC, is listed in its two-byte UTF-8 form.
        EXPECT_EQ(ListAll(sub), (std::vector<std::string>{".", "..",
                                                          "f\xC3\xBC"
                                                          "r"}));
        CloseDir(sub);
        // Every part of this path is the converted text, and both the folder and the file must
        // still be found.
        TStream stream = ReadFile(dir.Path() + "/" + c.text +
                                  "/f\xC3\xBC"
                                  "r");
        ASSERT_NE(stream, nullptr);
        // ReadLine gives the line without its newline. The index proves the file came from this
        // case's folder.
        EXPECT_EQ(ReadLine(stream), std::to_string(i));
        CloseFile(stream);
    }
    // A folder above given by its bytes, as CurrentDir gives them, and one below by its text.
    TStream mixed = ReadFile(dir.Path() + "/K\xE4se/f\xC3\xBCr");
    ASSERT_NE(mixed, nullptr);
    // "2" is the index of the "Latin-1 byte" case, the third entry of kNames, so the raw byte
    // spelling reached that folder.
    EXPECT_EQ(ReadLine(mixed), "2");
    CloseFile(mixed);
    // Mapping a converted folder name back does not make a missing file appear; the open still
    // gives null.
    EXPECT_EQ(ReadFile(dir.Path() + "/K\xC3\xA4se/missing"), nullptr);
}

TEST(ReadDirTest, TwoSpellingsOfOneNameOpenTheUtf8One) {
    ScratchDir dir;
    // Two files whose names are different bytes but give the same text: one in UTF-8, one as the
    // single Latin-1 byte.
    dir.Write("\xC3\xA4", "utf-8\n");
    dir.Write("\xE4", "latin-1\n");
    const int handle = ReadDir(dir.Path());
    // Both are listed, so the same text appears twice in one listing.
    EXPECT_EQ(ListAll(handle), (std::vector<std::string>{".", "..", "\xC3\xA4", "\xC3\xA4"}));
    CloseDir(handle);
    // When the text matches one disk name exactly, that file is opened, not the Latin-1 one.
    TStream stream = ReadFile(dir.Path() + "/\xC3\xA4");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadLine(stream), "utf-8");
    CloseFile(stream);
}

TEST(ReadDirTest, EmptyFolderHasOnlyTheDots) {
    ScratchDir dir;
    const int handle = ReadDir(dir.Path());
    ASSERT_NE(handle, 0);
    EXPECT_EQ(ListAll(handle), (std::vector<std::string>{".", ".."}));
    CloseDir(handle);
}

TEST(ReadDirTest, NotAListableFolderGivesZero) {
    ScratchDir dir;
    const std::string file = dir.Write("plain.txt", "x");
    // A missing path, a plain file and the empty path all fail the same way, with 0.
    EXPECT_EQ(ReadDir(dir.File("missing")), 0);
    EXPECT_EQ(ReadDir(file), 0);
    EXPECT_EQ(ReadDir(""), 0);
    // Listing 0 has no entries, and closing it is harmless.
    EXPECT_EQ(NextFile(0), "");
    CloseDir(0);
}

TEST(ReadDirTest, ListingsAreIndependentAndClosedOnesAreEmpty) {
    ScratchDir dir;
    dir.Write("a", "");
    const int first = ReadDir(dir.Path());
    const int second = ReadDir(dir.Path());
    ASSERT_NE(first, 0);
    // Two listings of one folder get distinct handles, each keeping its own position.
    ASSERT_NE(second, first);
    EXPECT_EQ(NextFile(first), ".");
    EXPECT_EQ(NextFile(second), ".");
    EXPECT_EQ(NextFile(first), "..");
    CloseDir(first);
    // A closed handle gives only empty names and never the entries of another listing.
    EXPECT_EQ(NextFile(first), "");
    // The second listing goes on from where it stood, untouched by closing the first.
    EXPECT_EQ(NextFile(second), "..");
    EXPECT_EQ(NextFile(second), "a");
    CloseDir(second);
}

TEST(CurrentDirTest, IsTheWorkingFolderWithSlashes) {
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    // CurrentDir is the working folder that getcwd reports.
    EXPECT_EQ(CurrentDir(), buffer);
    // Separators are forward slashes only.
    EXPECT_EQ(CurrentDir().find('\\'), std::string::npos);
}

TEST(ReadFileTest, MissingFileOrFolderGivesNull) {
    ScratchDir dir;
    EXPECT_EQ(ReadFile(dir.File("missing.txt")), nullptr);
    // A folder is no file to read and gives null.
    EXPECT_EQ(ReadFile(dir.MakeDir("sub")), nullptr);
    // An empty regular file still opens.
    EXPECT_NE(ReadFile(dir.Write("empty.txt", "")), nullptr);
}

TEST(ReadFileTest, OnlyRegularFilesOpenAndOthersGiveNullAtOnce) {
    ScratchDir dir;
    const std::string fifo = dir.File("fifo");
    // A named pipe: a special file that ReadFile must refuse.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        // With a writer the FIFO would open; it is still no file to read.
        const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(writer, 0);
        // The result is saved first so the writer is closed before the assertion can end the test.
        const bool refused = ReadFile(fifo) == nullptr;
        close(writer);
        ASSERT_TRUE(refused) << "a FIFO with a writer opened";
    }
    // Nobody writes to it: opening it for reading would wait for ever.
    EXPECT_EQ(ReadFile(fifo), nullptr);

    const std::string text = dir.Write("board.txt", "#Feld:3,2\n");
    const std::filesystem::path folder = dir.Path();
    // Links to a device, to a missing target, to the FIFO and to the regular file. ReadFile judges
    // each link by what it points to.
    std::filesystem::create_symlink("/dev/null", folder / "device");
    std::filesystem::create_symlink("missing", folder / "dangling");
    std::filesystem::create_symlink("fifo", folder / "to-fifo");
    std::filesystem::create_symlink("board.txt", folder / "to-board");
    // A link to a device, a dangling link and a link to a FIFO all give null.
    for (const char* name : {"device", "dangling", "to-fifo"})
        EXPECT_EQ(ReadFile(dir.File(name)), nullptr) << name;
    // A regular file opens both directly and through a symlink to it.
    for (const std::string& path : {text, dir.File("to-board")}) {
        TStream stream = ReadFile(path);
        ASSERT_NE(stream, nullptr) << path;
        EXPECT_EQ(ReadLine(stream), "#Feld:3,2");
        CloseFile(stream);
    }
}

TEST(ReadFileTest, NullStreamRaisesTheNullError) {
    try {
        // Reading from a null stream is a runtime error with the null-object message, not a crash.
        ReadLine(nullptr);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), kNullObjectMessage);
    }
    // Closing null throws as well, unlike closing a stream that is already closed.
    EXPECT_THROW(CloseFile(nullptr), RuntimeError);
}

struct LinesCase {
    const char* name;
    // The exact content written to the file.
    std::string bytes;
    std::vector<std::string> lines;  // then empty lines for ever
};

// gtest prints a parameter with this. Contents over 64 bytes are shown as their first 16 bytes and
// a size, so the cap cases do not flood the output.
void PrintTo(const LinesCase& c, std::ostream* os) {
    if (c.bytes.size() <= 64)
        *os << ::testing::PrintToString(c.bytes);
    else
        *os << ::testing::PrintToString(c.bytes.substr(0, 16)) << "... (" << c.bytes.size()
            << " bytes)";
}

class ReadLineTest : public testing::TestWithParam<LinesCase> {};

TEST_P(ReadLineTest, SplitsTheFile) {
    ScratchDir dir;
    TStream stream = ReadFile(dir.Write("f.txt", GetParam().bytes));
    ASSERT_NE(stream, nullptr);
    for (const std::string& line : GetParam().lines) EXPECT_EQ(ReadLine(stream), line);
    // After the last line every read gives "", the same as an empty line, so a reader cannot tell
    // an empty line from the end of the file.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadLine(stream), "") << "past the end";
    CloseFile(stream);
}

// Rules shown by the cases: LF or CR LF ends a line, a lone CR is dropped rather than splitting,
// and NUL ends a line like LF. A file without a final LF still gives its last line. A line of
// exactly kMaxLineLength is kept whole. A longer one is cut there and the rest skipped up to the
// next LF or NUL: "rest" disappears and "next" follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLineTest,
    testing::Values(LinesCase{"Lf", "#Feld:9,9\n#DataAnzahl:2\n", {"#Feld:9,9", "#DataAnzahl:2"}},
                    LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"LoneCrDropped", "a\rb\nc", {"ab", "c"}},
                    LinesCase{"NoFinalLf", "last", {"last"}},
                    LinesCase{"NulEndsALine", std::string("ab\0cd\n", 6), {"ab", "cd"}},
                    LinesCase{"EmptyLines", "\n\nx\n", {"", "", "x"}}, LinesCase{"Empty", "", {}},
                    // One byte a character: UTF-8 and Latin-1 bytes come through unchanged.
                    LinesCase{"HighBytes", "Gr\xc3\xbc\xdf\n\xff", {"Gr\xc3\xbc\xdf", "\xff"}},
                    // A longer line is cut, and the rest of it up to its end skipped.
                    LinesCase{"AtTheCapWhole",
                              std::string(kMaxLineLength, 'y') + "\r\nz",
                              {std::string(kMaxLineLength, 'y'), "z"}},
                    LinesCase{"PastTheCapCut",
                              std::string(kMaxLineLength, 'x') + "rest\nnext",
                              {std::string(kMaxLineLength, 'x'), "next"}},
                    LinesCase{"PastTheCapUpToNul",
                              std::string(kMaxLineLength + 1, 'a') + std::string("\0b", 2),
                              {std::string(kMaxLineLength, 'a'), "b"}}),
    [](const testing::TestParamInfo<LinesCase>& param) { return TestName(param.param.name); });

TEST(ReadLineTest, ClosedStreamGivesEmptyLines) {
    ScratchDir dir;
    TStream stream = ReadFile(dir.Write("f.txt", "a\nb\n"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadLine(stream), "a");
    CloseFile(stream);
    // Reading a closed stream gives empty lines instead of an error.
    EXPECT_EQ(ReadLine(stream), "");
    // A second close does nothing, unlike closing null, which throws.
    CloseFile(stream);  // twice is harmless
}

TEST(PrintTest, WritesUtf8WithCrLf) {
    testing::internal::CaptureStdout();
    // Print writes the UTF-8 bytes unchanged and ends each line with CR LF. An empty string gives
    // the bare CR LF.
    Print("Hauptmenü");
    Print("");
    Print("Glückwunsch!");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Hauptmenü\r\n\r\nGlückwunsch!\r\n");
}

}  // namespace
