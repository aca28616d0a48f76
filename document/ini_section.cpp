/*
 * Rewrites INI text with one section replaced by the given entries, keeping every other line byte
 * for byte. replaceIniSection walks the text line by line with each line's own ending, drops the
 * lines under any header of the section, puts the new block at its first header or appends it, and
 * writeIniSection applies this to a file's bytes.
 */
#include "document/ini_section.h"

#include <cctype>

namespace tarvelo {

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether the line opens a section, and which.
bool sectionHeader(const std::string& line, std::string& name) {
    std::size_t a = 0;
    while (a < line.size() && (line[a] == ' ' || line[a] == '\t'))
        ++a;
    if (a == line.size() || line[a] != '[')
        return false;
    const std::size_t b = line.find(']', a + 1);
    if (b == std::string::npos)
        return false;
    // The name is what lies between '[' and the first ']', untrimmed: "[ Rete ]" gives " Rete ",
    // which does not match "Rete"; text after ']' is ignored.
    name = line.substr(a + 1, b - a - 1);
    return true;
}

} // namespace

std::string replaceIniSection(const std::string& text, const std::string& section,
                              const std::vector<IniEntry>& entries) {
    const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::string block = "[" + section + "]" + eol;
    for (const IniEntry& e : entries)
        block += e.key + "=" + e.value + eol;

    const std::string wanted = lower(section);
    std::string out;
    bool inTarget = false, written = false, blockLast = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        start = end;
        std::string bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r'))
            bare.pop_back();
        std::string name;
        if (sectionHeader(bare, name)) {
            inTarget = lower(name) == wanted;
            if (inTarget) {
                if (!written) {
                    out += block;
                    // blockLast stays true until a copied line follows the block, so only a header
                    // right after it gets the blank line: "[a]\nx=1\n[b]\n" with a set to y=2
                    // becomes "[a]\ny=2\n\n[b]\n".
                    written = blockLast = true;
                }
                continue;
            }
            // A section that follows ours starts after a blank line.
            if (blockLast)
                out += eol;
        }
        if (!inTarget) {
            out += line;
            blockLast = false;
        }
    }
    if (!written) {
        // Text whose last line lacks a newline gets one first, then a blank line; empty text gives
        // the block alone.
        if (!out.empty() && out.back() != '\n')
            out += eol;
        if (!out.empty())
            out += eol;
        out += block;
    }
    return out;
}

Esito writeIniSection(const std::string& path, const std::string& section,
                      const std::vector<IniEntry>& entries) {
    std::vector<std::uint8_t> bytes;
    // A missing file reads as empty text; a read error is returned before anything is written.
    if (fileExists(path)) {
        if (Esito e = readAll(path, bytes); !e.ok)
            return e;
    }
    const std::string text =
        replaceIniSection(std::string(bytes.begin(), bytes.end()), section, entries);
    return replaceFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace tarvelo
