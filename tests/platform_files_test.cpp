// Folder listings, line reading and standard output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "platform/Platform.h"
#include "tests/PlatformTestFiles.h"
#include "tests/TestNames.h"

namespace {

std::vector<std::string> ListAll(int dir) {
    std::vector<std::string> names;
    for (std::string name = NextFile(dir); !name.empty(); name = NextFile(dir)) {
        names.push_back(name);
        if (names.size() > 100) break;  // a listing that never ends
    }
    return names;
}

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
    const int handle = ReadDir(dir.Path());
    ASSERT_NE(handle, 0);
    EXPECT_EQ(ListAll(handle), (std::vector<std::string>{".", "..", "10.txt", "9.txt", "B.txt",
                                                         "a folder", "b.txt", "ä.txt"}));
    // Past the end it keeps giving the empty name.
    EXPECT_EQ(NextFile(handle), "");
    EXPECT_EQ(NextFile(handle), "");
    CloseDir(handle);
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
    ASSERT_NE(second, first);
    EXPECT_EQ(NextFile(first), ".");
    EXPECT_EQ(NextFile(second), ".");
    EXPECT_EQ(NextFile(first), "..");
    CloseDir(first);
    EXPECT_EQ(NextFile(first), "");
    EXPECT_EQ(NextFile(second), "..");
    EXPECT_EQ(NextFile(second), "a");
    CloseDir(second);
}

TEST(CurrentDirTest, IsTheWorkingFolderWithSlashes) {
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    EXPECT_EQ(CurrentDir(), buffer);
    EXPECT_EQ(CurrentDir().find('\\'), std::string::npos);
}

TEST(ReadFileTest, MissingFileOrFolderGivesNull) {
    ScratchDir dir;
    EXPECT_EQ(ReadFile(dir.File("missing.txt")), nullptr);
    EXPECT_EQ(ReadFile(dir.MakeDir("sub")), nullptr);
    EXPECT_NE(ReadFile(dir.Write("empty.txt", "")), nullptr);
}

TEST(ReadFileTest, NullStreamRaisesTheNullError) {
    try {
        ReadLine(nullptr);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), kNullObjectMessage);
    }
    EXPECT_THROW(CloseFile(nullptr), RuntimeError);
}

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;  // then empty lines for ever
};

void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.bytes);
}

class ReadLineTest : public testing::TestWithParam<LinesCase> {};

TEST_P(ReadLineTest, SplitsTheFile) {
    ScratchDir dir;
    TStream stream = ReadFile(dir.Write("f.txt", GetParam().bytes));
    ASSERT_NE(stream, nullptr);
    for (const std::string& line : GetParam().lines) EXPECT_EQ(ReadLine(stream), line);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadLine(stream), "") << "past the end";
    CloseFile(stream);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLineTest,
    testing::Values(LinesCase{"Lf", "#Feld:9,9\n#DataAnzahl:2\n", {"#Feld:9,9", "#DataAnzahl:2"}},
                    LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"LoneCrDropped", "a\rb\nc", {"ab", "c"}},
                    LinesCase{"NoFinalLf", "last", {"last"}},
                    LinesCase{"NulEndsALine", std::string("ab\0cd\n", 6), {"ab", "cd"}},
                    LinesCase{"EmptyLines", "\n\nx\n", {"", "", "x"}}, LinesCase{"Empty", "", {}},
                    // One byte a character: UTF-8 and Latin-1 bytes come through unchanged.
                    LinesCase{"HighBytes", "Gr\xc3\xbc\xdf\n\xff", {"Gr\xc3\xbc\xdf", "\xff"}}),
    [](const testing::TestParamInfo<LinesCase>& param) { return TestName(param.param.name); });

TEST(ReadLineTest, ClosedStreamGivesEmptyLines) {
    ScratchDir dir;
    TStream stream = ReadFile(dir.Write("f.txt", "a\nb\n"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadLine(stream), "a");
    CloseFile(stream);
    EXPECT_EQ(ReadLine(stream), "");
    CloseFile(stream);  // twice is harmless
}

TEST(PrintTest, WritesUtf8WithCrLf) {
    testing::internal::CaptureStdout();
    Print("Hauptmenü");
    Print("");
    Print("Glückwunsch!");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Hauptmenü\r\n\r\nGlückwunsch!\r\n");
}

}  // namespace
