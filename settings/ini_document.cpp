/*
 * Parses and edits INI text by rescanning bytes_ line by line on every call instead of keeping a
 * parsed structure. lineAt classifies one line as a header, a key line or neither, and records
 * byte positions into bytes_. forEachLine walks these lines from just after the byte-order mark,
 * and findKeyLine and setValue build on that walk. Edits splice bytes_ in place, so a Line's
 * positions and name view hold only until the next edit.
 */
#include "settings/ini_document.h"

#include <algorithm>

#include "platform/utf8.h"

namespace settings {
namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Folds ASCII letters only, so the non-ASCII bytes of a UTF-8 name must match exactly.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, asciiLower, asciiLower);
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    // Returning early for all-blank text keeps find_last_not_of's npos out of the length
    // computation.
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool isQuoted(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

std::string encodedValue(std::string_view value) {
    std::string text(value);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // Quotes are added only when reading would change the value: edge blanks would be trimmed, and
    // an already quoted value would lose its quotes. So " a" is written in quotes, and a value
    // that is itself quoted gets a second pair.
    const bool needsQuotes =
        !text.empty() && (Blanks.find(text.front()) != std::string_view::npos ||
                          Blanks.find(text.back()) != std::string_view::npos || isQuoted(text));
    return needsQuotes ? '"' + text + '"' : text;
}

}  // namespace

IniDocument::IniDocument(std::string bytes) : bytes_(std::move(bytes)) {}

std::size_t IniDocument::firstLine() const {
    return bytes_.starts_with(Bom) ? Bom.size() : 0;
}

IniDocument::Line IniDocument::lineAt(std::size_t pos) const {
    Line line;
    line.begin = pos;
    const std::size_t newline = bytes_.find('\n', pos);
    line.next = newline == std::string::npos ? bytes_.size() : newline + 1;
    line.end = newline == std::string::npos ? bytes_.size() : newline;
    // A CR just before the LF, or as the file's last byte, counts as part of the line ending, not
    // the content.
    if (line.end > line.begin && bytes_[line.end - 1] == '\r') --line.end;

    const std::string_view content(bytes_.data() + line.begin, line.end - line.begin);
    const std::string_view text = trimmed(content);
    line.isBlank = text.empty();
    // A header needs only a leading '[' and some later ']'; text after the ']' is ignored, and
    // "[a=b]" is a header, never a key line.
    if (text.starts_with('[') && text.find(']') != std::string_view::npos) {
        line.isHeader = true;
        line.name = trimmed(text.substr(1, text.find(']') - 1));
    } else if (!line.isBlank && text.front() != ';' && text.front() != '#' &&
               text.find('=') != std::string_view::npos) {
        // The key is the trimmed text before the first '=', so "a=b=c" has key a and value b=c.
        line.name = trimmed(text.substr(0, text.find('=')));
        // equals is an absolute offset into bytes_. For "  k = v" starting at byte 10, the text
        // starts 2 bytes in and its '=' is at index 2, so equals is 14.
        line.equals = line.begin + (text.data() - content.data()) + text.find('=');
    }
    return line;
}

template <class Visit>
void IniDocument::forEachLine(Visit&& visit) const {
    for (std::size_t pos = firstLine(); pos < bytes_.size();) {
        const Line line = lineAt(pos);
        if (!visit(line)) return;
        pos = line.next;
    }
}

std::optional<IniDocument::Line> IniDocument::findKeyLine(std::string_view section,
                                                          std::string_view key) const {
    std::optional<Line> found;
    bool inSection = false;  // no key line before the first header belongs to a section
    forEachLine([&](const Line& line) {
        if (line.isHeader) {
            // Each header resets inSection, so every section carrying that name is searched in
            // order, and no other section is.
            inSection = sameName(line.name, section);
        } else if (inSection && line.equals != None && !line.name.empty() &&
                   sameName(line.name, key)) {
            // A line such as "=x" has an empty name and is skipped by the check above.
            found = line;
            return false;
        }
        return true;
    });
    return found;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const auto line = findKeyLine(section, key);
    if (!line) return std::nullopt;
    std::string_view text =
        trimmed(std::string_view(bytes_).substr(line->equals + 1, line->end - line->equals - 1));
    if (isQuoted(text)) text = text.substr(1, text.size() - 2);
    return std::string(platform::firstCharacters(text, MaxValueLength));
}

std::string_view IniDocument::lineEnding() const {
    // The file's first line break sets the style; a lone CR is no line break.
    if (firstLine() >= bytes_.size()) return "\n";
    const Line first = lineAt(firstLine());
    if (bytes_[first.next - 1] != '\n') return "\n";
    // For "a\r\nb", end is 1 and next is 3; a gap of 2 means CRLF.
    return first.next - first.end == 2 ? "\r\n" : "\n";
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string encoded = encodedValue(value);
    if (const auto line = findKeyLine(section, key)) {
        // Only the bytes after '=' are replaced, so the key, the blanks before '=' and the line
        // ending stay: "k = old" becomes "k =new".
        bytes_.replace(line->equals + 1, line->end - line->equals - 1, encoded);
        return;
    }

    const std::string ending(lineEnding());
    const std::string keyLine = std::string(key) + '=' + encoded + ending;
    // The new key goes after the last non-blank line of the first section with that name.
    std::optional<Line> insertAfter;
    bool inFirstMatch = false;
    forEachLine([&](const Line& line) {
        if (line.isHeader) {
            // The walk stops at the header after the first matching section, so later sections of
            // the same name never receive the new key.
            if (inFirstMatch) return false;
            inFirstMatch = sameName(line.name, section);
            // The header is the insertion point when the section has no non-blank lines; comment
            // lines count as non-blank, so the key goes after a trailing comment.
            if (inFirstMatch) insertAfter = line;
        } else if (inFirstMatch && !line.isBlank) {
            insertAfter = line;
        }
        return true;
    });

    if (!insertAfter) {
        if (!bytes_.empty() && bytes_.back() != '\n') bytes_ += ending;
        bytes_ += '[' + std::string(section) + ']' + ending + keyLine;
    } else {
        // bytes_ is still unchanged here, so the walk's positions are valid; a final line without
        // LF gets a line ending before the key.
        const bool terminated = bytes_[insertAfter->next - 1] == '\n';
        bytes_.insert(insertAfter->next, terminated ? keyLine : ending + keyLine);
    }
}

}  // namespace settings
