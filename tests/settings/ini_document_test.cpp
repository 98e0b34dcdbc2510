/*
 * Pins down IniDocument's rules with fixed inputs: how sections and keys match, how values are
 * trimmed and unquoted, which lines are ignored, and which bytes setValue changes. Reads are
 * checked on parsed text. Writes are checked either byte for byte or by parsing doc.bytes() again
 * and reading the value back.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/ini_document.h"

using settings::IniDocument;

namespace {

// An expected value of nullopt means the key must not be found.
struct ReadCase {
    const char* file;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

// Section and key names match case-insensitively, and blanks around names and values are trimmed.
// Quotes keep inner blanks, and only the first '=' splits. Lines starting with ';' or '#', lines
// without '=', keys before any section and lines after an unclosed bracket are not read. For
// duplicate keys the first wins, and a repeated section is searched as well.
TEST(IniDocument, ReadsValuesTheWayIniUsersExpect) {
    const ReadCase cases[] = {
        {"[Player]\nPLAYER1_NAME=Ann\n", "Player", "PLAYER1_NAME", "Ann"},
        {"[player]\nplayer1_name=Ann", "Player", "PLAYER1_NAME", "Ann"},
        {"  [ Player ]  \n  PLAYER1_NAME  =  Ann  \n", "Player", "PLAYER1_NAME", "Ann"},
        {"[Player]\r\nPLAYER1_NAME=Ann\r\n", "Player", "PLAYER1_NAME", "Ann"},
        {"\xEF\xBB\xBF[Player]\nPLAYER1_NAME=Ann\n", "Player", "PLAYER1_NAME", "Ann"},
        {"[Player]\nPLAYER1_NAME=\n", "Player", "PLAYER1_NAME", ""},
        {"[Player]\nPLAYER1_NAME=\" Ann \"\n", "Player", "PLAYER1_NAME", " Ann "},
        {"[Player]\nPLAYER1_NAME=a=b;c\n", "Player", "PLAYER1_NAME", "a=b;c"},
        {"[Player]\n;PLAYER1_NAME=Ann\n", "Player", "PLAYER1_NAME", std::nullopt},
        {"[Player]\n#PLAYER1_NAME=Ann\n", "Player", "PLAYER1_NAME", std::nullopt},
        {"PLAYER1_NAME=Ann\n[Player]\n", "Player", "PLAYER1_NAME", std::nullopt},
        {"[Settings]\nPLAYER1_NAME=Ann\n", "Player", "PLAYER1_NAME", std::nullopt},
        {"[Player]\nPLAYER1_NAME=Ann\nPLAYER1_NAME=Bob\n", "Player", "PLAYER1_NAME", "Ann"},
        {"[Player]\nX=1\n[Player]\nPLAYER1_NAME=Bob\n", "Player", "PLAYER1_NAME", "Bob"},
        {"[Player]\nPLAYER1_NAME\n", "Player", "PLAYER1_NAME", std::nullopt},
        {"[Player\nPLAYER1_NAME=Ann\n", "Player", "PLAYER1_NAME", std::nullopt},
        {"", "Player", "PLAYER1_NAME", std::nullopt},
        {"[Player]\nN=\xC3\xA9l\xC3\xA8ve\n", "Player", "N", "\xC3\xA9l\xC3\xA8ve"},
        {"[Player]\nN=a\0b\n", "Player", "N", std::string("a")},
    };
    // Each file is a const char*, so the last case's literal ends at its NUL and reads as
    // "[Player]\nN=a".
    for (const ReadCase& c : cases) {
        EXPECT_EQ(IniDocument(c.file).value(c.section, c.key), c.expected) << c.file;
    }
}

TEST(IniDocument, NulBytesAreOrdinaryCharacters) {
    // The explicit length of 15 keeps the NUL and the bytes after it in the string.
    const std::string file("[Player]\nN=a\0b\n", 15);
    EXPECT_EQ(IniDocument(file).value("Player", "N"), std::string("a\0b", 3));
}

// Keys appear in the order of the setValue calls, with LF line ends when the document starts
// empty.
TEST(IniDocument, AFirstWriteMakesTheSectionAndItsKeysOnly) {
    IniDocument doc;
    doc.setValue("Player", "PLAYER1_NAME", "Player 1");
    doc.setValue("Player", "PLAYER2_NAME", "Player 2");
    doc.setValue("Player", "PLAYER1_COLOR", "clRed");
    doc.setValue("Player", "PLAYER2_COLOR", "clLime");
    EXPECT_EQ(doc.bytes(),
              "[Player]\nPLAYER1_NAME=Player 1\nPLAYER2_NAME=Player 2\n"
              "PLAYER1_COLOR=clRed\nPLAYER2_COLOR=clLime\n");
}

// Only the value of PLAYER1_NAME changes, and its blanks before '=' stay. The new key lands after
// the section's trailing comment and before the blank line. The new section goes at the end, after
// a line break is added to the unterminated "x=1". New lines use CRLF like the rest of the file.
TEST(IniDocument, AWriteKeepsEveryOtherLineByteForByte) {
    const std::string before =
        "\xEF\xBB\xBF; hand-written\r\n"
        "[Settings]\r\n"
        "  STONE_SPACING = 3   \r\n"
        "\r\n"
        "[Extra]\r\n"
        "unknown=kept ; not a comment\r\n"
        "[Player]\r\n"
        "PLAYER1_NAME  =Old\r\n"
        "# trailing comment\r\n"
        "\r\n"
        "[After]\r\n"
        "x=1";
    IniDocument doc(before);
    doc.setValue("Player", "PLAYER1_NAME", "New");
    doc.setValue("Player", "PLAYER2_NAME", "Two");
    doc.setValue("Later", "K", "v");
    EXPECT_EQ(doc.bytes(),
              "\xEF\xBB\xBF; hand-written\r\n"
              "[Settings]\r\n"
              "  STONE_SPACING = 3   \r\n"
              "\r\n"
              "[Extra]\r\n"
              "unknown=kept ; not a comment\r\n"
              "[Player]\r\n"
              "PLAYER1_NAME  =New\r\n"
              "# trailing comment\r\n"
              "PLAYER2_NAME=Two\r\n"
              "\r\n"
              "[After]\r\n"
              "x=1\r\n"
              "[Later]\r\n"
              "K=v\r\n");
}

TEST(IniDocument, AKeyAddedAfterAnUnterminatedLastLineGetsItsOwnLine) {
    // Last lines with no line feed, including ones ending in a lone CR, must not swallow the added
    // key.
    for (const std::string last : {"x=1", "x=1\r", "PLAY\r", "; c\r"}) {
        IniDocument doc("[Player]\n" + last);
        doc.setValue("Player", "PLAYER1_NAME", "Ann");
        EXPECT_EQ(IniDocument(doc.bytes()).value("Player", "PLAYER1_NAME"), "Ann") << last;
    }
}

TEST(IniDocument, ALoneCarriageReturnIsNoLineBreakForNewLines) {
    IniDocument doc("; comment\r");
    doc.setValue("Player", "PLAYER1_NAME", "Ann");
    // A lone CR does not set the line style: a LF is added after it, and the new lines use LF.
    EXPECT_EQ(doc.bytes(), "; comment\r\n[Player]\nPLAYER1_NAME=Ann\n");
    EXPECT_EQ(IniDocument(doc.bytes()).value("Player", "PLAYER1_NAME"), "Ann");
}

TEST(IniDocument, TrickyNamesReadBackExactly) {
    // Names that look like syntax (blanks, quotes, '=', comment marks, a section header, another
    // key's assignment) must read back exactly and must not disturb PLAYER2_NAME.
    for (const std::string name :
         {" Ann ", "\tTab", "a=b", ";semi", "#hash", "[Player]", "\"quoted\"", "\"", "\"\"",
          "Zoë Ümlaut 名前", "", "  ", "x\"", "\"x", "PLAYER2_NAME=Mallory"}) {
        IniDocument doc("[Player]\nPLAYER1_NAME=old\nPLAYER2_NAME=Bob\n");
        doc.setValue("Player", "PLAYER1_NAME", name);
        EXPECT_EQ(IniDocument(doc.bytes()).value("Player", "PLAYER1_NAME"), name) << name;
        EXPECT_EQ(IniDocument(doc.bytes()).value("Player", "PLAYER2_NAME"), "Bob") << name;
    }
}

TEST(IniDocument, ALineBreakInAValueCannotAddALine) {
    IniDocument doc("[Player]\nPLAYER1_NAME=x\n");
    doc.setValue("Player", "PLAYER1_NAME", "Eve\n[Settings]\r\nSTONE_SPACING=100\rx");
    // Each CR and each LF becomes one blank, so "\r\n" turns into two blanks and no new line
    // appears.
    EXPECT_EQ(doc.bytes(), "[Player]\nPLAYER1_NAME=Eve [Settings]  STONE_SPACING=100 x\n");
    EXPECT_EQ(doc.value("Settings", "STONE_SPACING"), std::nullopt);
}

// The limit counts characters, not bytes: 2047 letters 'a' are 2047 bytes, but 2047 two-byte
// letters are 4094 bytes.
TEST(IniDocument, ValuesAreReadUpTo2047Characters) {
    IniDocument doc;
    doc.setValue("Player", "PLAYER1_NAME", std::string(3000, 'a'));
    EXPECT_EQ(doc.value("Player", "PLAYER1_NAME"), std::string(2047, 'a'));

    std::string wide;
    for (int i = 0; i < 2100; ++i)
        wide += "\xC3\xA9";  // é, two bytes each
    doc.setValue("Player", "PLAYER2_NAME", wide);
    EXPECT_EQ(doc.value("Player", "PLAYER2_NAME"), wide.substr(0, 2 * 2047));
}

TEST(IniDocument, SurvivesGarbageAndHugeLines) {
    std::string garbage;
    for (int i = 0; i < 100000; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    // 100000 bytes of arbitrary values must neither break parsing nor stop a later write from
    // reading back.
    IniDocument binary(garbage);
    binary.setValue("Player", "PLAYER1_NAME", "Ann");
    EXPECT_EQ(IniDocument(binary.bytes()).value("Player", "PLAYER1_NAME"), "Ann");

    // A ten-million-byte value is still cut to 2047 characters.
    IniDocument huge("[Player]\nPLAYER1_NAME=" + std::string(10'000'000, 'x') + "\n");
    EXPECT_EQ(huge.value("Player", "PLAYER1_NAME")->size(), 2047u);
}

}  // namespace
