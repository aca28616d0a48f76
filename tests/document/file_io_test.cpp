// Replacing files whatever stands at the path: a pipe, a folder, a link, a
// read-only file, and the leftovers of saves that were killed.
#include "document/file_io.h"
#include "document/temporary_files.h"
#include "support/pipe_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace tarvelo {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

const std::vector<std::uint8_t> Dati = {'T', 'R', 'V', '\n'};

TEST(ReplaceFile, APipeIsWrittenThroughAndStaysAPipe) {
    TempDir dir;
    const std::string pipe = dir.file("tubo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const test::LettorePipe lettore(pipe);
    ASSERT_TRUE(lettore.aperto());
    ASSERT_TRUE(replaceFile(pipe, Dati).ok);
    EXPECT_EQ(lettore.leggiTutto(), "TRV\n");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(ReplaceFile, APipeNobodyReadsIsReportedNotWaitedFor) {
    TempDir dir;
    const std::string pipe = dir.file("tubo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const Esito e = replaceFile(pipe, Dati);
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.errore.find("nessun programma"), std::string::npos) << e.errore;
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(ReplaceFile, AFolderIsNotReplacedByAFile) {
    TempDir dir;
    fs::create_directories(dir.file("cartella"));
    const Esito e = replaceFile(dir.file("cartella"), Dati);
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.errore.find("è una cartella"), std::string::npos) << e.errore;
    EXPECT_TRUE(fs::is_directory(dir.file("cartella")));
}

TEST(ReplaceFile, ALinkIsWrittenThrough) {
    TempDir dir;
    TempDir::write(dir.file("vero.TRV"), {1, 2});
    fs::create_symlink(dir.file("vero.TRV"), dir.file("collegamento.TRV"));
    ASSERT_TRUE(replaceFile(dir.file("collegamento.TRV"), Dati).ok);
    EXPECT_TRUE(fs::is_symlink(dir.file("collegamento.TRV")));
    EXPECT_EQ(TempDir::read(dir.file("vero.TRV")), Dati);
}

TEST(ReplaceFile, ALinkThatLeadsNowhereIsRefusedAndStaysALink) {
    TempDir dir;
    fs::create_symlink(dir.file("sparito.TRV"), dir.file("orfano.TRV"));
    fs::create_symlink(dir.file("giro.TRV"), dir.file("giro.TRV"));
    struct Caso {
        const char* nome;
        const char* causa;
    };
    for (const Caso c : {Caso{"orfano.TRV", "non esiste"}, Caso{"giro.TRV", "se stesso"}}) {
        const Esito e = replaceFile(dir.file(c.nome), Dati);
        EXPECT_FALSE(e.ok) << c.nome;
        EXPECT_NE(e.errore.find(c.causa), std::string::npos) << e.errore;
        EXPECT_TRUE(fs::is_symlink(dir.file(c.nome)));
    }
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"giro.TRV", "orfano.TRV"}));
}

TEST(ReplaceFile, NamesOfEveryLengthAndBytesAreWritten) {
    // The temporary name is shortened to fit beside the longest name a
    // folder takes; a name that is not UTF-8 is bytes like any other.
    TempDir dir;
    for (const std::string& nome :
         {std::string(255, 'n'), std::string(250, 'n') + ".TRV", std::string("caf\xe9 \xff.pdf")}) {
        ASSERT_TRUE(replaceFile(dir.file(nome), Dati).ok) << nome.size();
        ASSERT_TRUE(replaceFile(dir.file(nome), Dati).ok) << nome.size(); // over itself
        EXPECT_EQ(TempDir::read(dir.file(nome)), Dati);
    }
    EXPECT_EQ(dir.names().size(), 3u);
}

TEST(ReplaceFile, TwoProcessesSavingOneFileBothSucceedAndOneOfThemIsWhole) {
    // Each process has a temporary file of its own: neither renames the
    // other's, and the last rename is the file.
    TempDir dir;
    const std::string path = dir.file("comune.pdf");
    const std::vector<std::uint8_t> a(100000, 'A'), b(70000, 'B');
    pid_t figli[2];
    for (int n = 0; n < 2; ++n) {
        figli[n] = ::fork();
        ASSERT_GE(figli[n], 0);
        if (figli[n] == 0) {
            int falliti = 0;
            for (int i = 0; i < 100; ++i)
                falliti += replaceFile(path, n ? b : a, Scrittura::Rapporto).ok ? 0 : 1;
            ::_exit(falliti);
        }
    }
    for (const pid_t figlio : figli) {
        int stato = -1;
        ::waitpid(figlio, &stato, 0);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << "fallite: " << stato;
    }
    const auto letto = TempDir::read(path);
    EXPECT_TRUE(letto == a || letto == b) << letto.size();
    EXPECT_EQ(dir.names(), std::vector<std::string>{"comune.pdf"});
}

TEST(BloccoEsclusivo, ASecondProcessWaitsForTheFirst) {
    // The child takes the lock, writes its mark after a pause and lets go;
    // the parent, asking for the lock meanwhile, must find the mark there.
    for (const bool cartella : {false, true}) {
        TempDir dir;
        const std::string blocco = cartella ? dir.prefix() : dir.file("archivio.lock");
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            const BloccoEsclusivo b(blocco);
            char c = b.preso() ? 'y' : 'n';
            (void)!::write(tubo[1], &c, 1);
            ::usleep(200000);
            TempDir::write(dir.file("segno"), Dati);
            ::_exit(0);
        }
        char c = 0;
        ASSERT_EQ(::read(tubo[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        {
            const BloccoEsclusivo b(blocco);
            EXPECT_TRUE(b.preso());
            EXPECT_TRUE(fileExists(dir.file("segno"))) << (cartella ? "cartella" : "file");
        }
        ::waitpid(figlio, nullptr, 0);
        ::close(tubo[0]);
        ::close(tubo[1]);
    }
}

TEST(ReplaceFile, OnlyTheProgramsOwnLeftoversOfKilledSavesAreTakenAway) {
    // Every entry is two hours old unless said otherwise; after a save into
    // the folder only the temporary files of saves that no longer run are
    // gone. A user's hidden file that merely ends in ".tmp~" stays.
    TempDir dir;
    const auto indietro = [](const std::string& f, std::chrono::seconds quanto) {
        fs::last_write_time(f, fs::file_time_type::clock::now() - quanto);
    };
    const std::chrono::hours due(2);
    const struct {
        const char* nome;
        bool via;
    } casi[] = {
        {".uffici.TRV.0123456789ab.tmp~", true},
        {".a.ffffffffffff.tmp~", true},
        {".bozza tesi.tmp~", false},
        {".thesis draft.tmp~", false},
        {".uffici.TRV.tmp~", false},
        {"appunti.tmp~", false},
        {"uffici.TRV.0123456789ab.tmp~", false},  // not hidden
        {".uffici.TRV.0123456789AB.tmp~", false}, // upper-case digits
        {".uffici.TRV.0123456789a.tmp~", false},  // 11 digits
        {".uffici.TRV-0123456789ab.tmp~", false}, // no dot before them
        {"..0123456789ab.tmp~", false},           // no name
        {".uffici.TRV.0123456789ab.tmp", false},
    };
    for (const auto& c : casi) {
        TempDir::write(dir.file(c.nome), {0});
        indietro(dir.file(c.nome), due);
    }
    // A killed save's file two minutes old goes; one just made may belong to
    // a save that is starting.
    const std::string dueMinuti = dir.file(".scuola.TRV.00000000000a.tmp~");
    const std::string appena = dir.file(".scuola.TRV.00000000000b.tmp~");
    TempDir::write(dueMinuti, {0});
    TempDir::write(appena, {0});
    indietro(dueMinuti, std::chrono::minutes(2));
    // A save still writing holds its lock, however long it has been quiet.
    const std::string inCorso = dir.file(".tesi.TRV.00000000000c.tmp~");
    TempDir::write(inCorso, {0});
    indietro(inCorso, due);
    const int tenuto = ::open(inCorso.c_str(), O_RDWR);
    ASSERT_GE(tenuto, 0);
    ASSERT_EQ(::flock(tenuto, LOCK_EX), 0);
    // Named like ours but not a file: a link (and what it points to) and a
    // folder stay.
    TempDir::write(dir.file("dati.csv"), Dati);
    const std::string link = dir.file(".dati.csv.0123456789ab.tmp~");
    fs::create_symlink(dir.file("dati.csv"), link);
    const std::string cartella = dir.file(".foto.0123456789ab.tmp~");
    fs::create_directory(cartella);

    ASSERT_TRUE(replaceFile(dir.file("ospedale.TRV"), Dati).ok);
    ::close(tenuto);
    for (const auto& c : casi)
        EXPECT_EQ(fs::exists(dir.file(c.nome)), !c.via) << c.nome;
    EXPECT_FALSE(fs::exists(dueMinuti));
    EXPECT_TRUE(fs::exists(appena));
    EXPECT_TRUE(fs::exists(inCorso));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempDir::read(dir.file("dati.csv")), Dati);
    EXPECT_TRUE(fs::is_directory(cartella));
    EXPECT_EQ(TempDir::read(dir.file("ospedale.TRV")), Dati);
}

TEST(ReplaceFile, TheTemporaryNameIsRecognisedAtEveryLength) {
    TempDir dir;
    for (const std::string& nome :
         std::vector<std::string>{"a", "lavoro.TRV", std::string(254, 'n'), "caff\xe8"}) {
        const std::string t = nomeTemporaneo(dir.file(nome), 0xFEDCBA9876543210ull);
        EXPECT_TRUE(eNomeTemporaneo(fs::path(t).filename().string())) << t;
        EXPECT_LE(fs::path(t).filename().string().size(), 255u);
    }
}

TEST(ReplaceFile, AWriteThatFailsLeavesTheOldFileAndNoLeftover) {
    // The disk refuses the bytes halfway (a file-size limit stands in for a
    // full disk): the old file stays whole, the message names it.
    TempDir dir;
    const std::string path = dir.file("uffici.TRV");
    TempDir::write(path, Dati);
    const std::vector<std::uint8_t> grande(1 << 20, 0x5A);
    rlimit prima{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &prima), 0);
    const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = prima;
    limite.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const Esito e = replaceFile(path, grande);
    ::setrlimit(RLIMIT_FSIZE, &prima);
    std::signal(SIGXFSZ, segnale);
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.errore.find("uffici.TRV"), std::string::npos) << e.errore;
    EXPECT_EQ(TempDir::read(path), Dati);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"uffici.TRV"});
}

TEST(ReplaceFile, KilledWhileSavingTheOldOrTheNewFileIsWhole) {
    // A child saves two versions in turn over the same file and is killed at
    // a different moment each time: the file is always one of them, whole.
    TempDir dir;
    const std::string path = dir.file("lavoro.TRV");
    const std::vector<std::uint8_t> a(300000, 'A'), b(200000, 'B');
    TempDir::write(path, a);
    for (int prova = 0; prova < 40; ++prova) {
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            for (int i = 0;; ++i)
                replaceFile(path, i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(200 + prova * 137 % 3000));
        ::kill(figlio, SIGKILL);
        int stato = 0;
        ::waitpid(figlio, &stato, 0);
        const auto letto = TempDir::read(path);
        ASSERT_TRUE(letto == a || letto == b) << "prova " << prova << ": " << letto.size();
    }
    // Nothing runs after SIGKILL: the temporary files the children left are
    // taken away by the next save into the folder once a minute has passed.
    for (const std::string& nome : dir.names()) {
        if (nome != "lavoro.TRV")
            fs::last_write_time(dir.file(nome),
                                fs::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    ASSERT_TRUE(replaceFile(path, a).ok);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"lavoro.TRV"});
}

TEST(ReplaceFile, ASignalThatEndsASaveTakesItsTemporaryFileAway) {
    // A child writes part of a file and waits, as a batch does on an
    // endless input; the signal ends it as it would have, and only the old
    // file is left. A signal the child was started with ignored stays so.
    for (const int segnale : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        TempDir dir;
        const std::string path = dir.file("uscita.csv");
        TempDir::write(path, Dati);
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            ::close(tubo[0]);
            ::signal(SIGQUIT, SIG_IGN);
            rimuoviTemporaneiAlSegnale();
            ::raise(SIGQUIT);
            FileSostitutivo f(path);
            const std::vector<std::uint8_t> blocco(100000, 'x');
            if (!f.apri().ok || !f.scrivi(blocco.data(), blocco.size()).ok)
                ::_exit(3);
            if (::write(tubo[1], "k", 1) != 1)
                ::_exit(4);
            for (;;)
                ::pause();
        }
        ::close(tubo[1]);
        char c = 0;
        ASSERT_EQ(::read(tubo[0], &c, 1), 1) << "segnale " << segnale;
        ::close(tubo[0]);
        EXPECT_EQ(dir.names().size(), 2u) << "the temporary file, while the save runs";
        ::kill(figlio, segnale);
        int stato = 0;
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        EXPECT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == segnale) << segnale << " " << stato;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"uscita.csv"}) << "segnale " << segnale;
        EXPECT_EQ(TempDir::read(path), Dati);
    }
}

TEST(ReplaceFile, PastTheFileSizeLimitTheSaveFailsWithItsMessage) {
    // `ulimit -f`: the signal that would end the process unannounced is
    // ignored, the write fails, and the message says why.
    TempDir dir;
    const std::string path = dir.file("uscita.csv");
    TempDir::write(path, Dati);
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        ::close(tubo[0]);
        ::signal(SIGXFSZ, SIG_DFL);
        rimuoviTemporaneiAlSegnale();
        rlimit limite{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        const Esito e = replaceFile(path, std::vector<std::uint8_t>(1 << 20, 'x'));
        const ssize_t n = ::write(tubo[1], e.errore.data(), e.errore.size());
        ::_exit(e.ok || n < 0 ? 1 : 0);
    }
    ::close(tubo[1]);
    std::string messaggio;
    char buf[256];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;)
        messaggio.append(buf, static_cast<std::size_t>(n));
    ::close(tubo[0]);
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << stato;
    EXPECT_EQ(messaggio,
              "errore di scrittura del file " + path + ": il file supera la dimensione consentita");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"uscita.csv"});
    EXPECT_EQ(TempDir::read(path), Dati);
}

} // namespace
} // namespace tarvelo
