/*
 * Loads an INI file into one map keyed by the lower-cased section and key joined by a newline, and
 * answers typed lookups from it. load reads the raw bytes, leaves out lines too long for the
 * parser's line buffer while naming each in avvisi_, and passes the rest to inih, whose callback
 * keeps the first value of each key. Every reader goes through find, so before load, or after one
 * that failed, each key gives the caller's default.
 */
#include "document/ini_file.h"

#include "document/file_io.h"

#include <ini.h>

#include <cctype>
#include <charconv>
#include <limits>

namespace tarvelo {

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string keyOf(const std::string& section, const std::string& key) {
    // The newline cannot occur inside a section or key taken from one line, so section "ab" with
    // key "c" and section "a" with key "bc" stay distinct.
    return lower(section) + '\n' + lower(key);
}

int onValue(void* user, const char* section, const char* name, const char* value) {
    auto& values = *static_cast<std::map<std::string, std::string>*>(user);
    // The first occurrence wins, as with the profile functions.
    values.emplace(keyOf(section, name), value);
    return 1;
}

} // namespace

bool IniFile::load(const std::string& path) {
    values_.clear();
    avvisi_.clear();
    std::vector<std::uint8_t> bytes;
    if (!fileExists(path) || !readAll(path, bytes).ok)
        return false;
    // The parser reads lines into a buffer of INI_MAX_LINE bytes and cuts
    // longer ones: those are left out and named instead.
    std::string text;
    std::size_t start = 0, lineNo = 1;
    const std::string all(bytes.begin(), bytes.end());
    // The test is <= so that a last line without a newline is still handled; a file that ends in a
    // newline, or is empty, gives one more empty line, which only adds a blank line.
    while (start <= all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string line = all.substr(start, end - start);
        // The two extra bytes are the newline and the terminating NUL the buffer must also hold,
        // so a line of INI_MAX_LINE - 2 bytes still passes whole.
        if (line.size() + 2 > INI_MAX_LINE)
            avvisi_.push_back(path + ", riga " + std::to_string(lineNo) +
                              ": troppo lunga, ignorata");
        else
            text += line + "\n";
        start = end + 1;
        ++lineNo;
    }
    // Lines inih cannot parse are skipped; what it could read is kept.
    ini_parse_string(text.c_str(), onValue, &values_);
    return true;
}

std::vector<std::string> IniFile::chiavi(const std::string& sezione) const {
    const std::string prefisso = lower(sezione) + '\n';
    std::vector<std::string> k;
    // The map is sorted, so every key of the section follows lower_bound(prefisso) in one run,
    // ended by the first key without the prefix.
    for (auto it = values_.lower_bound(prefisso);
         it != values_.end() && it->first.compare(0, prefisso.size(), prefisso) == 0; ++it)
        k.push_back(it->first.substr(prefisso.size()));
    return k;
}

const std::string* IniFile::find(const std::string& sezione, const std::string& chiave) const {
    const auto it = values_.find(keyOf(sezione, chiave));
    return it == values_.end() ? nullptr : &it->second;
}

std::string IniFile::leggiStringa(const std::string& sezione, const std::string& chiave,
                                  const std::string& predefinito) const {
    const std::string* v = find(sezione, chiave);
    return v ? *v : predefinito;
}

long IniFile::leggiIntero(const std::string& sezione, const std::string& chiave,
                          long predefinito) const {
    const std::string* v = find(sezione, chiave);
    if (!v || v->empty())
        return predefinito;
    std::string_view s = *v;
    bool negative = false;
    // With the sign taken first, "-$1F" is read in base 16 over "1F", 31, and returns -31.
    if (s.front() == '-' || s.front() == '+') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // The magnitude is read unsigned (a second sign is not a digit), so that
    // the smallest long is taken and nothing overflows.
    unsigned long n = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), n, base);
    // An empty magnitude, as in "$" or "-", and any trailing character, as in "12 ", also give the
    // default.
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size())
        return predefinito;
    constexpr unsigned long massimo = std::numeric_limits<long>::max();
    if (n > massimo + (negative ? 1UL : 0UL))
        return predefinito;
    if (!negative)
        return static_cast<long>(n);
    return n == massimo + 1UL ? std::numeric_limits<long>::min() : -static_cast<long>(n);
}

bool IniFile::leggiBool(const std::string& sezione, const std::string& chiave,
                        bool predefinito) const {
    // A word such as "true" or "yes" is not an integer, so it gives the default.
    return leggiIntero(sezione, chiave, predefinito ? 1 : 0) != 0;
}

} // namespace tarvelo
