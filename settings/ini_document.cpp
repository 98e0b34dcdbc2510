#include "settings/ini_document.h"

#include <algorithm>

namespace settings {
namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Bom = "\xEF\xBB\xBF";

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, asciiLower, asciiLower);
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool isQuoted(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// The first `limit` UTF-8 characters; a stray continuation byte counts with the character
// before it.
std::string_view firstCharacters(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > limit) return text.substr(0, i);
    }
    return text;
}

std::string encodedValue(std::string_view value) {
    std::string text(value);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    const bool needsQuotes =
        !text.empty() && (Blanks.find(text.front()) != std::string_view::npos ||
                          Blanks.find(text.back()) != std::string_view::npos || isQuoted(text));
    return needsQuotes ? '"' + text + '"' : text;
}

}  // namespace

IniDocument::IniDocument(std::string bytes) : bytes_(std::move(bytes)) {
    parse();
}

void IniDocument::parse() {
    lines_.clear();
    std::size_t header = None;
    std::size_t pos = bytes_.starts_with(Bom) ? Bom.size() : 0;
    while (pos < bytes_.size()) {
        Line line;
        line.begin = pos;
        const std::size_t newline = bytes_.find('\n', pos);
        line.next = newline == std::string::npos ? bytes_.size() : newline + 1;
        line.end = newline == std::string::npos ? bytes_.size() : newline;
        if (line.end > line.begin && bytes_[line.end - 1] == '\r') --line.end;
        pos = line.next;

        const std::string_view content(bytes_.data() + line.begin, line.end - line.begin);
        const std::string_view text = trimmed(content);
        line.isBlank = text.empty();
        const std::size_t offset = line.begin + (text.data() - content.data());
        if (text.starts_with('[') && text.find(']') != std::string_view::npos) {
            const std::string_view name = trimmed(text.substr(1, text.find(']') - 1));
            line.isHeader = true;
            line.nameBegin =
                name.empty() ? offset + 1 : line.begin + (name.data() - content.data());
            line.nameEnd = line.nameBegin + name.size();
            header = lines_.size();
        } else if (!line.isBlank && text.front() != ';' && text.front() != '#' &&
                   text.find('=') != std::string_view::npos) {
            const std::string_view key = trimmed(text.substr(0, text.find('=')));
            line.equals = offset + text.find('=');
            line.nameBegin = key.empty() ? line.equals : line.begin + (key.data() - content.data());
            line.nameEnd = line.nameBegin + key.size();
        }
        line.header = line.isHeader ? None : header;
        lines_.push_back(line);
    }
}

std::string_view IniDocument::name(const Line& line) const {
    if (line.nameBegin == None) return {};
    return std::string_view(bytes_).substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

bool IniDocument::inSection(const Line& line, std::string_view section) const {
    return line.header != None && sameName(name(lines_[line.header]), section);
}

std::optional<std::size_t> IniDocument::findKeyLine(std::string_view section,
                                                    std::string_view key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.equals != None && inSection(line, section) && !name(line).empty() &&
            sameName(name(line), key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const auto index = findKeyLine(section, key);
    if (!index) return std::nullopt;
    const Line& line = lines_[*index];
    std::string_view text =
        trimmed(std::string_view(bytes_).substr(line.equals + 1, line.end - line.equals - 1));
    if (isQuoted(text)) text = text.substr(1, text.size() - 2);
    return std::string(firstCharacters(text, MaxValueLength));
}

std::string_view IniDocument::lineEnding() const {
    // The file's first line break sets the style; a lone CR is no line break.
    if (lines_.empty() || bytes_[lines_.front().next - 1] != '\n') return "\n";
    return lines_.front().next - lines_.front().end == 2 ? "\r\n" : "\n";
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string encoded = encodedValue(value);
    if (const auto index = findKeyLine(section, key)) {
        const Line& line = lines_[*index];
        bytes_.replace(line.equals + 1, line.end - line.equals - 1, encoded);
        parse();
        return;
    }

    const std::string ending(lineEnding());
    const std::string keyLine = std::string(key) + '=' + encoded + ending;
    // The new key goes after the last non-blank line of the first section with that name.
    std::size_t headerIndex = None;
    std::size_t insertAfter = None;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (headerIndex == None) {
            if (line.isHeader && sameName(name(line), section)) headerIndex = insertAfter = i;
        } else if (line.header == headerIndex && !line.isBlank) {
            insertAfter = i;
        }
    }

    if (insertAfter == None) {
        if (!bytes_.empty() && bytes_.back() != '\n') bytes_ += ending;
        bytes_ += '[' + std::string(section) + ']' + ending + keyLine;
    } else {
        const Line& line = lines_[insertAfter];
        const bool terminated = bytes_[line.next - 1] == '\n';
        bytes_.insert(line.next, terminated ? keyLine : ending + keyLine);
    }
    parse();
}

}  // namespace settings
