// The folder file and the options file, as start-up reads them, and the
// comfort options of the folder file: read, written back into the same text
// and read again unchanged.
#include "comfort/comfort_settings.h"
#include "document/ini_file.h"
#include "fuzz_support.h"

using namespace tarvelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = fuzz::cartella().prefisso() + "ini/";
    std::filesystem::create_directories(dir);
    fuzz::scrivi(dir + "TARVEX.INI", data, size);
    fuzz::scrivi(dir + "TRV.INI", data, size);
    const TDriveMdl s = TDriveMdl::crea(dir);
    fuzz::verifica(s.stampa.MaskData.size() <= 12 && s.stampa.StrPag.size() <= 80,
                   "una maschera oltre la sua misura");

    IniFile ini;
    ini.load(s.fileCartelle());
    std::vector<std::string> avvisi;
    const ComfortSettings comfort = readComfortSettings(ini, avvisi);
    fuzz::verifica(comfort.met > 0 && comfort.cloSummer >= 0 && comfort.cloWinter >= 0 &&
                       comfort.humidity.xMin < comfort.humidity.xMax,
                   "opzioni di comfort fuori dai loro limiti");
    const std::string testo(reinterpret_cast<const char*>(data), size);
    const std::string riscritto =
        replaceIniSection(testo, ComfortSection, comfortSettingsEntries(comfort));
    fuzz::scrivi(dir + "TARVEX.INI", reinterpret_cast<const std::uint8_t*>(riscritto.data()),
                 riscritto.size());
    IniFile riletto;
    riletto.load(dir + "TARVEX.INI");
    std::vector<std::string> ancora;
    // A line too long for the parser is left out whatever it holds.
    if (riletto.avvisi().empty())
        fuzz::verifica(readComfortSettings(riletto, ancora) == comfort,
                       "le opzioni di comfort riscritte non si rileggono uguali");
    return 0;
}
