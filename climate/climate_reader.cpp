/*
 * Reads a climate file into a year, or refuses it with a message naming the line. leggiFileClima
 * checks what the path is and its size, then reads it in chunks. leggiClima limits the size and
 * the line length, skips blank lines, and hands the first line to the EPW or CSV reader. A refused
 * result always carries an empty year.
 */
#include "climate/climate_reader.h"

#include "climate/climate_csv.h"
#include "climate/epw_reader.h"
#include "document/csv_fields.h"
#include "document/file_io.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tarvelo {

namespace {

EsitoClima rifiuto(std::string messaggio) {
    EsitoClima e;
    e.errore = std::move(messaggio);
    return e;
}

// Only riga is upper-cased, so testa must be given in upper case.
bool iniziaCon(std::string_view riga, std::string_view testa) {
    if (riga.size() < testa.size())
        return false;
    for (std::size_t i = 0; i < testa.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(riga[i])) != testa[i])
            return false;
    return true;
}

} // namespace

EsitoClima leggiClima(std::string_view testo, const PressioneSito& pressione) {
    if (testo.size() > MaxByteClima)
        return rifiuto("il file supera i 64 MB");
    // A UTF-8 byte-order mark is dropped so that it does not hide the first line's content.
    if (testo.substr(0, 3) == "\xEF\xBB\xBF")
        testo.remove_prefix(3);
    {
        RigheTesto tutte(testo);
        std::string_view r;
        while (tutte.prossima(r))
            if (r.size() > MaxCaratteriRigaClima)
                return rifiuto("riga " + std::to_string(tutte.numero()) +
                               ": più di 65 536 caratteri, troppi per un file di dati climatici");
    }
    RigheTesto righe(testo);
    std::string_view prima;
    // Lines that are blank after cellaPulita are skipped. Running out of lines before a non-blank
    // one means the file is empty.
    do {
        if (!righe.prossima(prima))
            return rifiuto("il file è vuoto");
    } while (cellaPulita(prima).empty());

    EsitoClima e;
    // A NUL byte in the first line marks the text as binary, which neither reader is tried on.
    const bool binario = prima.find('\0') != std::string_view::npos;
    if (!binario && iniziaCon(cellaPulita(prima), "LOCATION"))
        e.errore = leggiEpw(righe, prima, pressione, e.anno);
    else if (!binario && sembraCsvClima(prima))
        e.errore = leggiCsvClima(righe, prima, pressione, e.anno);
    else
        e.errore = "riga " + std::to_string(righe.numero()) +
                   ": non è un file EPW (prima riga LOCATION) né un CSV di dati climatici "
                   "(intestazione con mese, giorno, ora, tbs)";
    e.ok = e.errore.empty();
    // A reader may have filled part of the year before refusing, so it is cleared.
    if (!e.ok)
        e.anno = {};
    return e;
}

EsitoClima leggiFileClima(const std::string& path, const PressioneSito& pressione) {
    // What the path is, before it is opened: a pipe with no writer would
    // block the open, and a device could be read without end.
    namespace fs = std::filesystem;
    const std::string nativo = nativePath(path);
    std::error_code ec;
    const fs::file_status stato = fs::status(nativo, ec);
    const auto illeggibile = [](std::string m) {
        EsitoClima e = rifiuto(std::move(m));
        e.erroreLettura = true;
        return e;
    };
    // A missing file and a status error other than no_such_file_or_directory get different
    // messages. Both are marked as read errors rather than refusals.
    if (!fs::exists(stato))
        return illeggibile(ec && ec != std::errc::no_such_file_or_directory
                               ? "impossibile aprire il file " + path + ": " + ec.message()
                               : "il file " + path + " non esiste");
    if (fs::is_directory(stato))
        return rifiuto(path + " è una cartella, non un file di dati climatici");
    if (!fs::is_regular_file(stato))
        return rifiuto(path + " non è un file ordinario (è una pipe o un dispositivo): i dati "
                              "climatici si leggono da un file");
    // A file size that cannot be queried is not refused here. The limit is still enforced by the
    // read loop and by leggiClima.
    if (const std::uintmax_t n = fs::file_size(nativo, ec); !ec && n > MaxByteClima)
        return rifiuto("il file supera i 64 MB");
    std::ifstream file(nativo, std::ios::binary);
    if (!file)
        return illeggibile("impossibile aprire il file " + path);
    // Read in chunks up to one byte past the limit: a file that grows while
    // it is read is still held to it.
    std::string testo;
    constexpr std::size_t Blocco = 1 << 20;
    while (file && testo.size() <= MaxByteClima) {
        const std::size_t prima = testo.size();
        testo.resize(prima + Blocco);
        file.read(testo.data() + prima, static_cast<std::streamsize>(Blocco));
        testo.resize(prima + static_cast<std::size_t>(file.gcount()));
    }
    // Reaching the end of the file sets failbit, which ends the loop normally. Only badbit means
    // the read failed.
    if (file.bad())
        return illeggibile("errore di lettura del file " + path);
    return leggiClima(testo, pressione);
}

} // namespace tarvelo
