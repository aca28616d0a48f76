#include "document/temporary_files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Coda = ".tmp~";
constexpr std::size_t Cifre = 12;

bool cifraEsadecimale(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

std::string nomeTemporaneo(const std::string& target, std::uint64_t caso) {
    static constexpr char Esadecimali[] = "0123456789abcdef";
    std::string coda = ".";
    for (std::size_t i = 0; i < Cifre; ++i, caso >>= 4)
        coda += Esadecimali[caso & 0xF];
    coda += Coda;
    const fs::path percorso(target);
    const fs::path cartella = percorso.parent_path();
    long limite = ::pathconf(cartella.empty() ? "." : cartella.c_str(), _PC_NAME_MAX);
    if (limite <= 0)
        limite = 255;
    std::string nome = percorso.filename().string();
    const std::size_t spazio = static_cast<std::size_t>(limite) - 1 - coda.size();
    if (nome.size() > spazio)
        nome.resize(spazio);
    return (cartella / ("." + nome + coda)).string();
}

bool eNomeTemporaneo(std::string_view nome) {
    // "." + name + "." + digits + ".tmp~", the name at least one byte long.
    if (nome.size() < 1 + 1 + 1 + Cifre + Coda.size() || nome.front() != '.' ||
        !nome.ends_with(Coda))
        return false;
    const std::size_t inizio = nome.size() - Coda.size() - Cifre;
    if (nome[inizio - 1] != '.')
        return false;
    for (std::size_t i = inizio; i < inizio + Cifre; ++i) {
        if (!cifraEsadecimale(nome[i]))
            return false;
    }
    return true;
}

void rimuoviAvanzi(const std::string& cartella) {
    // A save holds its lock from the moment it creates the file; the minute
    // covers a process stopped between the two.
    constexpr std::time_t SenzaBlocco = 60, SenzaBlocchiNelDisco = 600; // s
    std::error_code ec;
    for (fs::directory_iterator it(cartella.empty() ? fs::path(".") : fs::path(cartella), ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!eNomeTemporaneo(it->path().filename().string()))
            continue;
        // Opened without following a link, and without waiting on a pipe.
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            const std::time_t eta = std::time(nullptr) - info.st_mtime;
            bool via;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                via = eta >= SenzaBlocco; // no save holds it
            else if (errno == EWOULDBLOCK)
                via = false; // a save is writing it
            else
                via = eta >= SenzaBlocchiNelDisco;
            if (via)
                ::unlink(it->path().c_str());
        }
        ::close(fd);
    }
}

namespace {

// The table the signal handler reads. A slot is free (0), being filled (1)
// or holds a path (2); the handler reads only those that hold one.
enum : int { Libero, InScrittura, Pronto };
struct Voce {
    std::atomic<int> stato{Libero};
    char percorso[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads it");
constexpr int Posti = 32;
Voce registro[Posti];

constexpr int SegnaliFinali[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

extern "C" void alSegnale(int segnale) {
    // Only async-signal-safe calls: unlink, signal, raise.
    for (Voce& v : registro) {
        if (v.stato.load(std::memory_order_acquire) == Pronto)
            ::unlink(v.percorso);
    }
    // The signal is held back while its handler runs: raised again, it ends
    // the process with its default action as soon as the handler returns.
    ::signal(segnale, SIG_DFL);
    ::raise(segnale);
}

} // namespace

int RegistroTemporanei::creaERegistra(const std::string& path, int& posto) {
    posto = -1;
    sigset_t finali, prima;
    ::sigemptyset(&finali);
    for (const int s : SegnaliFinali)
        ::sigaddset(&finali, s);
    ::pthread_sigmask(SIG_BLOCK, &finali, &prima);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const int causa = errno;
    if (fd >= 0) {
        // Held until the descriptor is closed: rimuoviAvanzi leaves it alone.
        // Waited for: a clean-up that found the file this instant holds the
        // lock only while it looks at the file's age.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        for (int i = 0; i < Posti && path.size() < PATH_MAX; ++i) {
            int libero = Libero;
            if (registro[i].stato.compare_exchange_strong(libero, InScrittura)) {
                std::memcpy(registro[i].percorso, path.c_str(), path.size() + 1);
                registro[i].stato.store(Pronto, std::memory_order_release);
                posto = i;
                break;
            }
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &prima, nullptr);
    errno = causa;
    return fd;
}

void RegistroTemporanei::dimentica(int posto) {
    if (posto >= 0 && posto < Posti)
        registro[posto].stato.store(Libero, std::memory_order_release);
}

void rimuoviTemporaneiAlSegnale() {
    for (const int s : SegnaliFinali) {
        struct sigaction attuale {};
        if (::sigaction(s, nullptr, &attuale) != 0 || attuale.sa_handler == SIG_IGN)
            continue; // ignored by whoever started the program (nohup)
        struct sigaction azione {};
        azione.sa_handler = alSegnale;
        ::sigemptyset(&azione.sa_mask);
        ::sigaction(s, &azione, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace tarvelo
