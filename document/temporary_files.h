// The temporary files a FileSostitutivo writes beside its target: their
// name, the clean-up of those a killed save left behind, and their removal
// when the process is stopped by a signal in the middle of a write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvelo {

// ".<name>.<12 hex digits>.tmp~" beside `target` (`caso` gives the digits),
// the name shortened when the whole would pass the folder's limit on names.
std::string nomeTemporaneo(const std::string& target, std::uint64_t caso);

// True for a name nomeTemporaneo makes, and for no other: a dot, a name of
// at least one byte, a dot, 12 lower-case hex digits and ".tmp~". A user's
// ".bozza tesi.tmp~" is not one.
bool eNomeTemporaneo(std::string_view nome);

// Takes away, in `cartella`, the temporary files (eNomeTemporaneo) of saves
// that are no longer running: a save holds a lock (flock) on its temporary
// file while it writes, so one without the lock and untouched for a minute
// belongs to a process that was killed. Where the file system has no locks,
// only those untouched for ten minutes go. Nothing else is touched.
void rimuoviAvanzi(const std::string& cartella);

// Where a FileSostitutivo records its temporary file while it exists, so
// that a signal that ends the process removes it (see
// rimuoviTemporaneiAlSegnale). A fixed table, written before the signal
// handler may read it: the handler only calls unlink().
class RegistroTemporanei {
  public:
    // Creates the file with open(O_CREAT | O_EXCL) and records it, with the
    // ending signals held back in between so that no signal finds the file
    // unrecorded. Returns the descriptor (or -1 with errno) and the slot
    // (-1 when the table is full: the file is then left to rimuoviAvanzi).
    static int creaERegistra(const std::string& path, int& posto);
    // After the file has been removed or renamed.
    static void dimentica(int posto);
};

// From now on SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE remove the
// recorded temporary files and then end the process as they would have
// (signals the process was started with ignored stay ignored); SIGXFSZ (a
// file past `ulimit -f`) is ignored, so that the write fails with EFBIG and
// is reported like a full disk. Called once, at the start of the program.
void rimuoviTemporaneiAlSegnale();

} // namespace tarvelo
