/*
 * Handles file access for the program. Small helpers read or patch byte ranges through fstreams.
 * FileSostitutivo replaces a file by writing a temporary beside it and renaming it over the
 * target. BloccoEsclusivo holds an flock while it lives. A FileSostitutivo is used in the order
 * apri, scrivi (any number of times), conferma; errore_ keeps the first failure, and abbandona
 * closes the descriptor, unlinks the temporary and drops its registry slot, both on failure and in
 * the destructor.
 */
#include "document/file_io.h"
#include "document/temporary_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarvelo {

namespace fs = std::filesystem;

// Only backslashes change: "dati\rete.txt" becomes "dati/rete.txt", and a leading "C:" is kept as
// it is.
std::string nativePath(const std::string& path) {
    std::string p = path;
    for (char& c : p) {
        if (c == '\\')
            c = '/';
    }
    return p;
}

// The error_code overload turns any filesystem error, such as a missing file, into nullopt instead
// of an exception.
std::optional<std::uintmax_t> fileSize(const std::string& path) {
    std::error_code ec;
    const auto n = fs::file_size(nativePath(path), ec);
    if (ec)
        return std::nullopt;
    return n;
}

// Only a regular file counts, so a folder, a pipe or a missing path gives false; a link counts
// when it leads to a regular file, because is_regular_file follows it.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(nativePath(path), ec);
}

Esito readAt(const std::string& path, std::uint64_t offset, std::size_t n,
             std::vector<std::uint8_t>& out) {
    std::ifstream f(nativePath(path), std::ios::binary);
    if (!f)
        return Esito::fallito("impossibile aprire il file " + path);
    // out becomes n zero bytes first, so after a short read it holds the bytes that came followed
    // by zeros. With n of 0 the call succeeds once the file opens. A seek past the end shows up as
    // a short count.
    out.assign(n, 0);
    f.seekg(static_cast<std::streamoff>(offset));
    f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
    if (static_cast<std::size_t>(f.gcount()) != n)
        return Esito::fallito("il file " + path + " è più corto del previsto");
    return {};
}

Esito readAll(const std::string& path, std::vector<std::uint8_t>& out) {
    const auto size = fileSize(path);
    if (!size)
        return Esito::fallito("impossibile aprire il file " + path);
    // The size is taken before the read, so a file that shrinks in between is reported as shorter
    // than expected.
    return readAt(path, 0, static_cast<std::size_t>(*size), out);
}

Esito writeAt(const std::string& path, std::uint64_t offset,
              const std::vector<std::uint8_t>& data) {
    // Opening with both in and out neither creates nor truncates the file: a missing file fails
    // here, and bytes outside [offset, offset + size) stay as they are.
    std::fstream f(nativePath(path), std::ios::binary | std::ios::in | std::ios::out);
    if (!f)
        return Esito::fallito("impossibile aprire in scrittura il file " + path);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushing before the check makes a buffered write error show in the stream state.
    f.flush();
    if (!f)
        return Esito::fallito("errore di scrittura nel file " + path);
    return {};
}

namespace {

// The reason of a failed call, in the user's language for the usual ones.
std::string perche(int codice) {
    switch (codice) {
    case EROFS:
        return "il disco è montato in sola lettura";
    case EACCES:
    case EPERM:
        return "permesso negato";
    case ENOSPC:
        return "il disco è pieno";
    case EDQUOT:
        return "la quota del disco è esaurita";
    case ENOENT:
        return "la cartella non esiste";
    case EIO:
        return "errore del disco";
    case EFBIG:
        return "il file supera la dimensione consentita";
    case ENAMETOOLONG:
        return "il nome è troppo lungo";
    // Any other code falls back to the system's own text for it.
    default:
        return std::strerror(codice);
    }
}

// Two 32-bit draws fill the high and low halves, and the process id is mixed in, so two processes
// drawing equal values still get different numbers.
std::uint64_t numeroCasuale() {
    std::random_device dispositivo;
    return (static_cast<std::uint64_t>(dispositivo()) << 32) ^ dispositivo() ^
           static_cast<std::uint64_t>(::getpid());
}

} // namespace

FileSostitutivo::FileSostitutivo(std::string path, Scrittura modo)
    : path_(std::move(path)), modo_(modo) {}

FileSostitutivo::~FileSostitutivo() {
    // After a successful conferma, fd_ is -1 and temp_ is empty, so nothing is closed or unlinked
    // here.
    abbandona();
}

// Each step resets its own field, so a second call closes and unlinks nothing. For a pipe or
// device, temp_ is empty and only the descriptor is closed.
void FileSostitutivo::abbandona() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    RegistroTemporanei::dimentica(posto_);
    posto_ = -1;
}

Esito FileSostitutivo::apri() {
    fs::path target = nativePath(path_);
    std::error_code ec;
    // A link is followed: the file it names is the one replaced. One that
    // leads nowhere is not turned into a file of its own.
    if (fs::is_symlink(target, ec)) {
        // canonical resolves the whole chain, so a link to a link ends at the last file. A loop
        // reports too_many_symbolic_link_levels, and any other error is taken to mean the target
        // is missing.
        const fs::path resolved = fs::canonical(target, ec);
        if (ec)
            return errore_ = Esito::fallito(
                       "impossibile scrivere " + path_ + ": " +
                       (ec == std::errc::too_many_symbolic_link_levels
                            ? std::string("il collegamento rimanda a se stesso")
                            : std::string("il collegamento punta a un file che non esiste")));
        target = resolved;
    }
    target_ = target.string();
    // status follows links. A missing target gives a not_found status that passes both checks, so
    // a new file will be created.
    const fs::file_status stato = fs::status(target, ec);
    if (fs::is_directory(stato))
        return errore_ = Esito::fallito("impossibile scrivere " + path_ + ": è una cartella");
    if (fs::exists(stato) && !fs::is_regular_file(stato)) {
        if (!fs::is_fifo(stato) && !fs::is_character_file(stato))
            return errore_ = Esito::fallito("impossibile scrivere " + path_ + ": non è un file");
        // A pipe or a device takes the bytes as they come; a pipe nobody
        // reads is reported at once instead of waiting for a reader.
        diretto_ = true;
        fd_ = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            return errore_ = Esito::fallito("impossibile scrivere " + path_ + ": " +
                                            (errno == ENXIO
                                                 ? std::string("nessun programma ne legge i dati")
                                                 : perche(errno)));
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return {};
    }
    // A write-protected file stays as it is, as it would if written in place.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return errore_ =
                   Esito::fallito(errno == EROFS ? "impossibile scrivere il file " + path_ +
                                                       ": il disco è montato in sola lettura"
                                                 : "il file " + path_ + " è protetto in scrittura");
    // Reached only on the temporary-file path; a pipe or device has already returned and leaves
    // its folder untouched.
    rimuoviAvanzi(target.parent_path().string());
    // A name of its own: two processes writing one file never share it. It
    // is recorded for the signals that end the process (see
    // rimuoviTemporaneiAlSegnale).
    for (int tentativo = 0; fd_ < 0 && tentativo < 100; ++tentativo) {
        // Only EEXIST, a name already taken, earns another draw, up to 100 in all. Any other error
        // stops at once, with errno still set for the message below.
        const std::string nome = nomeTemporaneo(target.string(), numeroCasuale());
        fd_ = RegistroTemporanei::creaERegistra(nome, posto_);
        if (fd_ >= 0)
            temp_ = nome;
        else if (errno != EEXIST)
            break;
    }
    if (fd_ < 0)
        return errore_ = Esito::fallito("impossibile scrivere nella cartella del file " + path_ +
                                        ": " + perche(errno));
    return {};
}

// write may take fewer bytes than asked: for n of 10 and a first write of 6, the next call asks
// for the remaining 4 from p + 6. EINTR retries the same chunk.
Esito FileSostitutivo::scrivi(const void* data, std::size_t n) {
    if (!errore_.ok)
        return errore_;
    if (fd_ < 0)
        return errore_ = Esito::fallito("il file " + path_ + " non è aperto");
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd_, p + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        // A return of 0 is treated as EIO so the loop cannot spin. The temporary is abandoned, and
        // conferma then returns the stored failure.
        if (w <= 0) {
            errore_ = Esito::fallito((diretto_ ? "errore di scrittura in " + path_
                                               : "errore di scrittura del file " + path_) +
                                     ": " + perche(w < 0 ? errno : EIO));
            abbandona();
            return errore_;
        }
        done += static_cast<std::size_t>(w);
    }
    return {};
}

Esito FileSostitutivo::conferma() {
    if (!errore_.ok)
        return errore_;
    if (fd_ < 0)
        return errore_ = Esito::fallito("il file " + path_ + " non è aperto");
    const int fd = fd_;
    // fd_ is cleared before the close so that abbandona, on the failure paths below, does not
    // close the same descriptor again.
    fd_ = -1;
    if (diretto_) {
        if (::close(fd) != 0)
            return errore_ =
                       Esito::fallito("errore di scrittura in " + path_ + ": " + perche(errno));
        return {};
    }
    // In Rapporto mode the fsync is skipped and salvato is true. When fsync fails, its errno is
    // kept and a close error cannot replace it; otherwise a close error becomes the cause.
    const bool salvato = modo_ != Scrittura::Sicura || ::fsync(fd) == 0;
    int causa = salvato ? 0 : errno;
    if (::close(fd) != 0 && salvato)
        causa = errno;
    if (causa != 0) {
        errore_ = Esito::fallito("errore di scrittura del file " + path_ + ": " + perche(causa));
        abbandona();
        return errore_;
    }
    std::error_code ec;
    // Keep the permissions of the file being replaced; a new file gets the
    // ones the user's mask allows (the temporary file was made with them).
    if (fs::exists(target_, ec))
        fs::permissions(temp_, fs::status(target_, ec).permissions(), ec);
    // Within one folder, rename replaces the target in one step, so readers see either the old
    // file or the whole new one. On failure the temporary is removed and the target is untouched.
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        errore_ = Esito::fallito("impossibile sostituire il file " + path_ + ": " + perche(errno));
        abbandona();
        return errore_;
    }
    // Cleared before the slot is forgotten, so the destructor's abbandona does not unlink the
    // name, which is now the target.
    temp_.clear();
    RegistroTemporanei::dimentica(posto_);
    posto_ = -1;
    return {};
}

namespace {

Esito sostituisci(const std::string& path, const void* data, std::size_t n, Scrittura modo) {
    // The object is local, so each early return runs its destructor and removes the temporary.
    FileSostitutivo f(path, modo);
    if (Esito e = f.apri(); !e.ok)
        return e;
    if (Esito e = f.scrivi(data, n); !e.ok)
        return e;
    return f.conferma();
}

} // namespace

Esito replaceFile(const std::string& path, const std::vector<std::uint8_t>& data, Scrittura modo) {
    return sostituisci(path, data.data(), data.size(), modo);
}

Esito replaceFile(const std::string& path, std::string_view data, Scrittura modo) {
    return sostituisci(path, data.data(), data.size(), modo);
}

BloccoEsclusivo::BloccoEsclusivo(const std::string& path) {
    const std::string p = nativePath(path);
    // O_CREAT makes the lock file when it is missing. When that open fails, a read-only open still
    // lets flock work on a folder or an existing file.
    fd_ = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) // a folder, or a file in a read-only folder
        fd_ = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    int r;
    // The wait blocks until the lock is free. An interrupting signal retries, and any other
    // failure leaves preso_ false with the descriptor open until destruction.
    do
        r = ::flock(fd_, LOCK_EX);
    while (r != 0 && errno == EINTR);
    preso_ = r == 0;
}

BloccoEsclusivo::~BloccoEsclusivo() {
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

std::string cartellaDi(const std::string& path) {
    const fs::path cartella = fs::path(nativePath(path)).parent_path();
    // "a/b.txt" gives "a"; for "b.txt" the parent is empty and "." is returned.
    return cartella.empty() ? std::string(".") : cartella.string();
}

std::string freeBackupName(const std::string& path) {
    std::string name = path + ".bak";
    // For "r.dat" with "r.dat.bak" taken, "r.dat.1.bak" is tried next. A dangling link counts as
    // taken, since fileExists follows links and alone would miss it.
    for (int n = 1; fileExists(name) || fs::is_symlink(nativePath(name)); ++n)
        name = path + "." + std::to_string(n) + ".bak";
    return name;
}

} // namespace tarvelo
