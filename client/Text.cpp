#include "client/Text.h"

#include <algorithm>
#include <cctype>

namespace VXC {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// The code point that starts at `position`, which moves behind it.
char32_t NextCodePoint(const std::string& text, size_t& position) {
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char first = byte(position++);
    if (first < 0x80)
        return first;
    const int length = first >= 0xF8 ? -1 : first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (length < 0 || position + length > text.size())
        return kReplacement;
    char32_t code = first & (0x3F >> length);
    for (int index = 0; index < length; ++index) {
        if ((byte(position) & 0xC0) != 0x80)
            return kReplacement;
        code = (code << 6) | (byte(position++) & 0x3F);
    }
    const char32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    return code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000) ? kReplacement : code;
}

void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xC0 | (code >> 6));
        text += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += char(0xE0 | (code >> 12));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    } else {
        text += char(0xF0 | (code >> 18));
        text += char(0x80 | ((code >> 12) & 0x3F));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
}

bool IsBlank(char character) {
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

/// The end of the word that starts at `begin`, quoted parts included.
size_t WordEnd(const std::string& line, size_t begin) {
    bool quoted = false;
    size_t position = begin;
    for (; position < line.size() && (quoted || !IsBlank(line[position])); ++position)
        if (line[position] == '"')
            quoted = !quoted;
    return position;
}

bool NamesPassword(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word.size() > 1 && (word[0] == '-' || word[0] == '/') && word.find("password") != std::string::npos;
}

} // namespace

std::u16string ToUtf16(const std::string& utf8) {
    std::u16string text;
    text.reserve(utf8.size());
    for (size_t position = 0; position < utf8.size();) {
        const char32_t code = NextCodePoint(utf8, position);
        if (code < 0x10000) {
            text += char16_t(code);
        } else {
            text += char16_t(0xD800 + ((code - 0x10000) >> 10));
            text += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return text;
}

std::string ToUtf8(const std::u16string& utf16) {
    std::string text;
    text.reserve(utf16.size());
    for (size_t position = 0; position < utf16.size(); ++position) {
        char32_t code = utf16[position];
        if (code >= 0xD800 && code < 0xDC00 && position + 1 < utf16.size() && utf16[position + 1] >= 0xDC00 &&
            utf16[position + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++position] - 0xDC00);
        else if (code >= 0xD800 && code < 0xE000)
            code = kReplacement;
        AppendUtf8(text, code);
    }
    return text;
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> words;
    for (size_t position = 0; position < line.size();) {
        if (IsBlank(line[position])) {
            ++position;
            continue;
        }
        std::string word;
        bool quoted = false;
        for (; position < line.size() && (quoted || !IsBlank(line[position])); ++position) {
            if (line[position] != '"')
                word += line[position];
            else if (quoted && position + 1 < line.size() && line[position + 1] == '"')
                word += line[++position];
            else
                quoted = !quoted;
        }
        words.push_back(word);
    }
    return words;
}

std::string HidePasswords(const std::string& line) {
    std::string shown;
    bool hideNext = false;
    for (size_t position = 0; position < line.size();) {
        if (IsBlank(line[position])) {
            shown += line[position++];
            continue;
        }
        const size_t end = WordEnd(line, position);
        const std::string word = line.substr(position, end - position);
        // An add-in's command carries its value behind "=": "-Name.Password=value"; VX also takes a quoted value right
        // behind its switch: -Password"value".
        const size_t split = word.find_first_of("=\"");
        if (hideNext)
            shown += kPasswordMask;
        else if (split != std::string::npos && NamesPassword(word.substr(0, split)))
            shown += word.substr(0, split + (word[split] == '=')) + kPasswordMask;
        else
            shown += word;
        hideNext = !hideNext && split == std::string::npos && NamesPassword(word);
        position = end;
    }
    return shown;
}

} // namespace VXC
