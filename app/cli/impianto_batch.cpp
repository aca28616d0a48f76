/*
 * Runs a plant calculation for each data row of a CSV. The first non-blank line is a header naming
 * the fields that each row sets, through `imposta`, on its own copy of the base work. Rows are
 * read in blocks of 64, computed by lavoraInOrdine possibly on several threads, and handed to a
 * writer callback in input order. That callback prints the block's output and messages and adds
 * its counts to the returned BatchSummary. Optional per-row trace files, repair suggestions and
 * control-mode columns add to each row. A header error, an overlong line or a read error marks the
 * summary as fatal.
 */
#include "app/cli/impianto_batch.h"

#include "app/cli/input_file.h"

#include "app/cli/csv_lines.h"
#include "document/error_messages.h"
#include "document/file_io.h"
#include "document/work_record_ops.h"
#include "engine/moist_air.h"
#include "engine/ordered_batch.h"
#include "plants/impianto_row.h"
#include "plants/plant_calc.h"
#include "plants/regolazione.h"
#include "plants/suggerimenti.h"

#include <atomic>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace tarvelo::cli {

namespace {

// The number of data rows per block. A block is the unit handed to a worker and written out in one
// piece.
constexpr std::size_t RighePerBlocco = 64;

// Spaces and tabs are trimmed at both ends; a '\r' is trimmed only at the end, so lines with CRLF
// endings read the same as LF.
std::string_view senzaSpazi(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits on every separator, with no quoting: "a;;b" gives "a", "", "b", a trailing separator
// gives a trailing empty cell, and an empty line gives one empty cell.
std::vector<std::string> celle(std::string_view riga, char sep) {
    std::vector<std::string> v;
    std::size_t inizio = 0;
    for (;;) {
        const std::size_t p = riga.find(sep, inizio);
        v.emplace_back(
            senzaSpazi(riga.substr(inizio, p == std::string_view::npos ? p : p - inizio)));
        if (p == std::string_view::npos)
            return v;
        inizio = p + 1;
    }
}

// numero counts only non-blank data rows and names the trace files. linea is the physical line in
// the file, used in messages.
struct Riga {
    long long numero = 0; // among the data rows, from 1
    long long linea = 0;  // in the file
    std::vector<std::string> valori;
};

// Holds one block's rows and everything the computation produces for them, so workers never share
// output strings or counters.
struct Blocco {
    std::vector<Riga> righe;
    std::string uscita, messaggi;
    long long fallite = 0;
    long long tracceFallite = 0;
    std::string primaTracciaFallita; // its row and cause
};

} // namespace

BatchSummary runImpiantoBatch(std::istream& in, std::ostream& out, std::ostream& err,
                              const TLavoro& base, const ImpostaCampo& imposta, int thread,
                              const std::optional<std::string>& tracce,
                              const LimitiVerifiche& limiti, bool conSuggerimenti,
                              const ComfortSettings* comfort) {
    BatchSummary esito;
    RigheCsv righe(in);
    std::string_view linea;
    // Reports the overlong line, marks the summary fatal and returns the counts reached so far.
    const auto troppoLunga = [&] {
        err << righe.erroreTroppoLunga() << "\n";
        esito.fatal = true;
        return esito;
    };
    while (true) {
        const RigheCsv::Esito e = righe.prossima(linea);
        if (e == RigheCsv::Esito::Fine)
            return senzaIntestazione(in, err);
        if (e == RigheCsv::Esito::TroppoLunga)
            return troppoLunga();
        // A UTF-8 byte-order mark is removed only from the file's first physical line.
        if (righe.numero() == 1 && linea.substr(0, 3) == "\xEF\xBB\xBF")
            linea.remove_prefix(3);
        if (!senzaSpazi(linea).empty())
            break;
    }
    const long long lineNo = righe.numero();
    // The separator is chosen from the header: a semicolon wins over a tab, and a tab over a
    // comma. "tbsEst;UREst" gives ';', and every data row is then split with that same separator.
    const char sep = linea.find(';') != std::string_view::npos    ? ';'
                     : linea.find('\t') != std::string_view::npos ? '\t'
                                                                  : ',';
    const std::vector<std::string> ingressi = celle(linea, sep);
    for (std::size_t i = 0; i < ingressi.size(); ++i) {
        const std::string& n = ingressi[i];
        // Each header name is tried by setting "0" on a scratch copy. Only an error starting with
        // "campo sconosciuto" rejects the header; any other error from the value 0 is ignored
        // here.
        TLavoro prova = base;
        if (auto e = imposta(prova, n, "0"); e && e->rfind("campo sconosciuto", 0) == 0) {
            err << "riga " << lineNo << ": intestazione: " << testoVisibile(*e) << "\n";
            esito.fatal = true;
            return esito;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (ingressi[j] == n) {
                err << "riga " << lineNo << ": intestazione: colonna ripetuta " << testoVisibile(n)
                    << "\n";
                esito.fatal = true;
                return esito;
            }
        }
    }
    // The columns of the results: the points and listed treatments of the
    // configuration with its sample data.
    ColonneRisultato col = colonneRisultato(base);
    col.suggerimento = conSuggerimenti;
    col.comfort = comfort;
    // With part-load control, the mode and the room reached follow the
    // inputs, as they follow Stato in the year's rows.
    const bool conModo = base.flgRegolazione != 0;
    {
        std::string h;
        // Header names are written as read, each followed by a comma, then the mode columns when
        // present, then the result headings.
        for (const std::string& n : ingressi)
            h += n + ",";
        if (conModo)
            h += "Modo,tbsAmb,URAmb,";
        out << h << intestazioneRisultato(col) << "\n";
    }

    const auto calcola = [&](Blocco& b) {
        for (const Riga& r : b.righe) {
            std::string problema;
            TLavoro l = base;
            // A row whose cell count differs from the header's is reported as failed and is not
            // computed.
            if (r.valori.size() != ingressi.size()) {
                problema = "attese " + std::to_string(ingressi.size()) + " colonne, trovate " +
                           std::to_string(r.valori.size());
            } else {
                // An empty cell keeps the base work's value. The first cell that cannot be set
                // stops the loop, and its error becomes the row's problem.
                for (std::size_t i = 0; i < r.valori.size() && problema.empty(); ++i)
                    if (!r.valori[i].empty())
                        if (auto e = imposta(l, ingressi[i], r.valori[i]))
                            problema = *e;
            }
            int codice = 0;
            EsitoRegolazione regolata;
            if (problema.empty()) {
                // At the work's chart pressure, on this thread only.
                const double prima = Patm;
                // The global Patm is swapped for the work's chart pressure (standard pressure when
                // that is not positive) and restored right after the calculation.
                Patm = l.TestataChart.pressure > 0 ? l.TestataChart.pressure : PatmStandard;
                TracciaDettagli traccia;
                if (l.flgRegolazione != 0) {
                    regolata = CalcolaImpiantoRegolato(l, traccia);
                } else {
                    // Without part-load control, the room reached is simply the work's indoor
                    // design condition.
                    regolata.esito = CalcolaImpianto(l, traccia);
                    regolata.tbsAmb = l.tbsInt;
                    regolata.URAmb = l.URInt;
                }
                codice = regolata.esito.codice;
                Patm = prima;
                if (tracce) {
                    const std::string& t = traccia.contenuto();
                    // The folder prefix is joined directly, so it must already end with a
                    // separator: prefix "out/" for data row 3 gives "out/DETTAGLI_3.TXT". A trace
                    // is written even when the calculation returns an error code.
                    const std::string nome =
                        *tracce + "DETTAGLI_" + std::to_string(r.numero) + ".TXT";
                    if (Esito e = replaceFile(nome, std::vector<std::uint8_t>(t.begin(), t.end()),
                                              Scrittura::Rapporto);
                        !e.ok) {
                        // One cause is enough: a missing folder or a full
                        // disk fails every row the same way.
                        if (b.tracceFallite++ == 0)
                            b.primaTracciaFallita =
                                "riga " + std::to_string(r.linea) + ": " + e.errore;
                    }
                }
                // Non-finite values are checked only when the calculation itself reported no
                // error.
                if (codice == 0 && !valoriFiniti(l))
                    problema = "il calcolo dà valori non numerici (NaN o infiniti)";
            }
            // The inputs as given, then the outcome.
            for (std::size_t i = 0; i < ingressi.size(); ++i) {
                // The inputs are echoed as given. A short row gets empty cells and a long row
                // loses its extra cells, so the columns stay aligned.
                testoCsv(b.uscita, i < r.valori.size() ? r.valori[i] : std::string());
                b.uscita += ',';
            }
            if (conModo) {
                if (problema.empty() && codice == 0) {
                    b.uscita += nomeModo(regolata.modo);
                    b.uscita += ',';
                    numeroCsv(b.uscita, regolata.tbsAmb);
                    b.uscita += ',';
                    numeroCsv(b.uscita, regolata.URAmb);
                    b.uscita += ',';
                } else {
                    // Three empty cells keep the columns aligned when a failed row has no mode.
                    b.uscita += ",,,";
                }
            }
            if (!problema.empty() || codice != 0) {
                ++b.fallite;
                // The message is the cell problem when there is one; otherwise it is the error
                // message of the calculation.
                const std::string m = problema.empty() ? MessaggioErrore(l) : problema;
                std::string consiglio;
                // A cell that could not be read has nothing to search.
                if (col.suggerimento && problema.empty() && codice != 0)
                    if (const std::vector<Suggerimento> s = suggerimenti(l, limiti, comfort, 1);
                        !s.empty())
                        consiglio = s.front().messaggio;
                risultatoFallito(b.uscita, codice, m, col, consiglio);
                b.uscita += '\n';
                // The message reads, for example, "riga 7: errore 3: …", where the line is the
                // physical one.
                b.messaggi += "riga " + std::to_string(r.linea) + ": " +
                              (codice != 0 ? "errore " + std::to_string(codice) + ": " : "") + m +
                              "\n";
                continue;
            }
            risultatoCalcolato(b.uscita, l, col, limiti);
            b.uscita += '\n';
        }
    };

    long long numero = 0;
    bool lunga = false;
    std::string primaTraccia;
    // Once the output refuses the rows (a full disk, a file past its size
    // limit) the input is read no further, as in the stato batch.
    std::atomic<bool> uscitaFallita = false;
    lavoraInOrdine<Blocco>(
        thread,
        [&](Blocco& b) {
            if (uscitaFallita.load())
                return false;
            while (b.righe.size() < RighePerBlocco) {
                const RigheCsv::Esito e = righe.prossima(linea);
                // Holds the stop reason of the last read: Fine and Riga clear it, and only an
                // overlong line sets it.
                lunga = e == RigheCsv::Esito::TroppoLunga;
                if (e != RigheCsv::Esito::Riga)
                    return false;
                if (senzaSpazi(linea).empty())
                    continue;
                // Blank lines are skipped without advancing numero, while righe.numero() still
                // counts them as file lines.
                b.righe.push_back(Riga{++numero, righe.numero(), celle(linea, sep)});
            }
            return true;
        },
        calcola,
        [&](Blocco& b) {
            // Counts are added in output order, so the trace failure cause kept is the one from
            // the earliest block that had any.
            esito.rows += static_cast<long long>(b.righe.size());
            esito.failed += b.fallite;
            if (b.tracceFallite > 0 && esito.tracceFallite == 0)
                primaTraccia = b.primaTracciaFallita;
            esito.tracceFallite += b.tracceFallite;
            err << b.messaggi;
            out.write(b.uscita.data(), static_cast<std::streamsize>(b.uscita.size()));
            // The stream is checked after every block, so a failed write stops further reading at
            // the next block.
            if (!out)
                uscitaFallita = true;
        });
    if (esito.tracceFallite > 0)
        err << "errore: " << esito.tracceFallite << " file di traccia non scritti in " << *tracce
            << " (il primo alla " << primaTraccia << ")\n";
    // An overlong line is fatal even though the rows before it have already been written.
    if (lunga)
        return troppoLunga();
    // A read error is told apart from a normal end of file through the stream's bad state.
    if (in.bad()) {
        err << "errore di lettura del file CSV\n";
        esito.fatal = true;
        esito.readError = true;
    }
    return esito;
}

} // namespace tarvelo::cli
