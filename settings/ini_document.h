#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

// The text of an INI file, read and edited in place so that every line an edit does not touch
// keeps its bytes.
//
// Lexical rules: lines end with LF or CRLF; a UTF-8 byte-order mark is skipped. Blank lines and
// lines whose first non-blank character is ';' or '#' are comments. "[name]" opens a section;
// blanks around the name are ignored. "key=value" is a key line; blanks around the key and the
// value are ignored, and one pair of double quotes around the value is removed. Section and key
// names match without regard to ASCII letter case; where a key stands twice, in one section or in
// two sections of the same name, the first wins. Values are UTF-8 and read up to their first
// 2047 characters. Nothing else is interpreted: ';' inside a value is part of it.
class IniDocument {
  public:
    static constexpr std::size_t MaxValueLength = 2047;

    IniDocument() = default;
    explicit IniDocument(std::string bytes);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the first matching key's value, or adds the key at the end of the first matching
    // section, or adds the section at the end of the file. Line breaks in `value` become spaces,
    // so a value always stays one line; blanks at its ends and surrounding quotes are protected
    // by quoting, so that it reads back unchanged.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    const std::string& bytes() const { return bytes_; }

  private:
    static constexpr std::size_t None = std::string::npos;

    // One line, read where it stands: nothing is kept per line, so a file of millions of
    // lines costs no more than its bytes.
    struct Line {
        std::size_t begin = 0;      // first byte of the line's content
        std::size_t end = 0;        // one past its content, before the line ending
        std::size_t next = 0;       // one past its line ending
        std::string_view name;      // a header's section name, or a key line's key
        std::size_t equals = None;  // position of '=' on a key line
        bool isHeader = false;
        bool isBlank = false;
    };

    std::size_t firstLine() const;
    Line lineAt(std::size_t pos) const;
    // Calls visit(line) for every line in order, until visit returns false.
    template <class Visit>
    void forEachLine(Visit&& visit) const;
    std::optional<Line> findKeyLine(std::string_view section, std::string_view key) const;
    std::string_view lineEnding() const;

    std::string bytes_;
};

}  // namespace settings
