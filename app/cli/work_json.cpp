/*
 * Converts a work, made of a header and a work record, to and from the command line's JSON.
 * Writing walks the field lists of work_fields.h with Scrittore, adds derived results when the
 * caller supplies their inputs, and embeds base64 images of both records. Reading first parses
 * with analizza, which limits depth, keys and list lengths while the text is parsed. It then fills
 * copies of the caller's records, first from the images and then field by field through Lettore,
 * refusing unknown keys. The caller's records are assigned only after every check passes; errors
 * travel as ErroreJson and come back as the returned message.
 */
#include "app/cli/work_json.h"

#include "comfort/comfort_category.h"
#include "document/work_record_ops.h"
#include "plants/dati_usati.h"
#include "plants/unit_sections.h"
#include "treatments/room_comfort.h"
#include "treatments/verifiche.h"

#include "app/cli/base64.h"
#include "app/cli/json_writer.h"
#include "app/cli/work_fields.h"
#include "engine/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace tarvelo::cli {

namespace {

// ---- Writing --------------------------------------------------------------

struct Scrittore {
    // The object the fields are written into, held by reference, so it must outlive this
    // Scrittore.
    Json& o;

    void operator()(const char* k, double v) const {
        // NaN and infinities have no JSON form; the image keeps them.
        if (std::isfinite(v))
            o[k] = v;
        else
            o[k] = nullptr;
    }
    template <std::integral I> void operator()(const char* k, I v) const { o[k] = v; }
    // Texts are held in Windows-1252 and written as UTF-8.
    template <std::size_t N> void operator()(const char* k, const StringaPascal<N>& s) const {
        o[k] = cp1252ToUtf8(s.testo());
    }
    void operator()(const char* k, const std::array<std::int32_t, 3>& a) const {
        Json lista = Json::array();
        for (const auto v : a)
            lista.push_back(v);
        o[k] = std::move(lista);
    }
    void operator()(const char* k, const TDatiTrattamento& d) const {
        o[k] = oggetto(d, [](auto& r, auto& v) { campiDati(r, v); });
    }
    void operator()(const char* k, const TPunto& p) const {
        o[k] = oggetto(p, [](auto& r, auto& v) { campiPunto(r, v); });
    }

    // Builds a nested object by running the given field list with a fresh Scrittore over an empty
    // object. Points, treatment data and treatments are all written this way.
    template <class R, class F> static Json oggetto(const R& r, F campi) {
        Json j = Json::object();
        Scrittore s{j};
        campi(r, s);
        return j;
    }
};

// The image is the record encoded into exactly R::Size bytes and then base64-encoded. It lets a
// reader restore what the named fields cannot carry, such as non-finite doubles or bytes beyond a
// text's length.
template <class R> std::string immagine(const R& r) {
    std::vector<std::uint8_t> b(R::Size);
    encode(r, b);
    return base64(b);
}

// ---- Reading --------------------------------------------------------------

struct ErroreJson {
    std::string messaggio;
};

// The message is the path, a colon and the problem, for example "Punti[2].tbs: deve essere un
// numero".
[[noreturn]] void errore(const std::string& percorso, const std::string& cosa) {
    throw ErroreJson{percorso + ": " + cosa};
}

// Depth counts every open object or list, the root included.
constexpr std::size_t MaxProfondita = 8; // a work nests five levels
constexpr std::size_t MaxChiavi = 64;    // a work's widest object has 45

// A key as a path shows it: quoted and escaped when it holds control
// characters or the path's own signs.
std::string nomeChiave(const std::string& k) {
    // A key is plain when it is non-empty and every byte is above 0x20, is not 0x7F and is not one
    // of . [ ] ". Bytes of 0x80 and above pass, so non-ASCII names stay readable. Any other key is
    // shown as a quoted JSON string, with invalid UTF-8 replaced, so "a.b" appears as "\"a.b\""
    // and cannot be mistaken for a nested path.
    const bool semplice = !k.empty() && std::all_of(k.begin(), k.end(), [](unsigned char c) {
        return c > 0x20 && c != 0x7F && c != '.' && c != '[' && c != ']' && c != '"';
    });
    return semplice ? k : Json(k).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string alMassimo(std::size_t n, const char* cosa) {
    return "al massimo " + std::to_string(n) + " " + cosa;
}

// The three-value lists of a treatment's data.
using TreInteri = std::array<std::int32_t, 3>;
// This is 3, the length of the array type.
constexpr std::size_t MaxInteriLista = std::tuple_size_v<TreInteri>;

std::string listaDiInteri() {
    return "deve essere una lista di al massimo " + std::to_string(MaxInteriLista) + " interi";
}

// The record an object of the JSON stands for, as far as parsing must know
// it to tell where a list belongs and how long it may be.
enum class Record { Altro, Lavoro, Punto, Trattamento, Dati };

// What a member holds: a record, or a list of at most `massimo` items.
struct Membro {
    // The kind of record an object found at this place stands for.
    Record record = Record::Altro;
    // A limit of 0 does not forbid an empty list: it refuses the list at its first item.
    std::size_t massimo = 0; // 0: no list belongs here
    std::string oltre;       // the refusal of a longer list
    // The record kind of each item of the list, for example Punto for the items of "Punti".
    Record elementi = Record::Altro;
};

// Finds a member among the fields of a record by its name.
struct CercaMembro {
    std::string_view nome;
    Membro& trovato;

    // Fields of any other type never match, so only nested points, treatment data and
    // three-integer lists are recognised.
    template <class T> void operator()(const char*, const T&) const {}
    void operator()(const char* k, const TPunto&) const {
        if (nome == k)
            trovato.record = Record::Punto;
    }
    void operator()(const char* k, const TDatiTrattamento&) const {
        if (nome == k)
            trovato.record = Record::Dati;
    }
    void operator()(const char* k, const TreInteri&) const {
        if (nome == k)
            trovato = {Record::Altro, MaxInteriLista, listaDiInteri(), Record::Altro};
    }
};

// The checks of a work and the suggestions of a failed run: a few each.
constexpr std::size_t MaxDerivati = 100;

// For the work record the members are listed by name. For the other records the field list itself
// is run over a default record with CercaMembro, so limits follow the fields' types. A name not
// found yields the default Membro: an object there is treated as Altro, and a list there is
// refused at its first item.
Membro membro(Record r, std::string_view nome) {
    Membro m;
    CercaMembro cerca{nome, m};
    switch (r) {
    case Record::Lavoro:
        if (nome == "Punti")
            m = {Record::Altro, TLavoro::MaxPunti, alMassimo(TLavoro::MaxPunti, "punti"),
                 Record::Punto};
        else if (nome == "Trattamenti")
            m = {Record::Altro, TLavoro::MaxTrattamenti,
                 alMassimo(TLavoro::MaxTrattamenti, "trattamenti"), Record::Trattamento};
        else if (nome == "Verifiche" || nome == "Suggerimenti" || nome == "DatiNonUsati" ||
                 nome == "DatiCalcolati") // derived, read and left aside
            m = {Record::Altro, MaxDerivati, "troppi elementi (al massimo 100)", Record::Altro};
        break;
    case Record::Punto: {
        // A default-constructed record exists only so the visitor sees the field types. Its values
        // are never read.
        const TPunto p{};
        campiPunto(p, cerca);
        break;
    }
    case Record::Trattamento: {
        const TTrattamento t{};
        campiTrattamento(t, cerca);
        break;
    }
    case Record::Dati: {
        const TDatiTrattamento d{};
        campiDati(d, cerca);
        break;
    }
    case Record::Altro:
        break;
    }
    return m;
}

// Parses the text, refusing repeated keys, deep nesting and lists longer
// than their place in a work allows, each as soon as it is met: the parser
// looks over a whole list after each object read into it, so a long list
// would cost time quadratic in its length. Every error names where in the
// document it lies.
Json analizza(std::string_view testo) {
    // One level exists per open object or list. For example, when "tbs" is read inside the fourth
    // point the stack holds the work (key "Punti"), the list (conta 3) and the point (key "tbs").
    struct Livello {
        bool lista = false;
        Membro membro;         // what this object or list is
        std::string chiave;    // the member being read, in an object
        std::size_t conta = 0; // the items read, in a list
        std::set<std::string> viste;
    };
    std::vector<Livello> pila;
    // For the example above the path is "Punti[3].tbs". With conIndice false the innermost list's
    // index is dropped, so the error for a full list names "Punti" rather than one slot beyond its
    // end.
    const auto percorso = [&pila](bool conIndice = true) {
        std::string p;
        for (std::size_t i = 0; i < pila.size(); ++i) {
            const Livello& l = pila[i];
            if (l.lista) {
                if (conIndice || i + 1 < pila.size())
                    p += "[" + std::to_string(l.conta) + "]";
            } else if (!l.chiave.empty()) {
                p += (p.empty() ? "" : ".") + l.chiave;
            }
        }
        return p;
    };
    const auto dove = [&percorso] {
        const std::string p = percorso();
        return p.empty() ? std::string() : " (in " + p + ")";
    };
    // An item is about to be read into the innermost list: refused there
    // when the list is full, before the parser stores it.
    const auto nuovoElemento = [&] {
        // Values directly inside an object are not counted here. Only items of the innermost list
        // are checked against its limit.
        if (pila.empty() || !pila.back().lista)
            return;
        const Livello& l = pila.back();
        if (l.conta >= l.membro.massimo)
            errore(percorso(false),
                   l.membro.massimo == 0 ? "qui non è ammessa una lista" : l.membro.oltre);
    };
    // An item counts when it is finished: at a scalar value, or at the end of an object within the
    // list.
    const auto elementoFinito = [&pila] {
        if (!pila.empty() && pila.back().lista)
            ++pila.back().conta;
    };
    using Evento = Json::parse_event_t;
    const auto osserva = [&](int, Evento e, Json& valore) {
        switch (e) {
        case Evento::object_start:
        case Evento::array_start: {
            // The check runs before the push. With the root at level 1, at most MaxProfondita
            // levels can be open.
            if (pila.size() >= MaxProfondita)
                throw ErroreJson{"il JSON ha troppi livelli annidati" + dove()};
            const bool lista = e == Evento::array_start;
            Membro m;
            // The root must be an object, and it always stands for the work record.
            if (pila.empty()) {
                if (lista)
                    throw ErroreJson{"il JSON deve essere un oggetto con i campi del lavoro"};
                m.record = Record::Lavoro;
            } else if (pila.back().lista) {
                // A work has no list of lists.
                if (lista)
                    throw ErroreJson{"il JSON ha troppi livelli annidati" + dove()};
                // An object as a list item is counted against the list's limit before it is
                // stored, and it takes the list's element kind.
                nuovoElemento();
                m.record = pila.back().membro.elementi;
            } else {
                // An object or list under a key takes its meaning from the parent record and the
                // key. For example, "Dati" inside a treatment becomes Record::Dati, and "Punti" in
                // the work becomes a list of at most MaxPunti points.
                m = membro(pila.back().membro.record, pila.back().chiave);
            }
            pila.push_back({lista, std::move(m), {}, 0, {}});
            break;
        }
        case Evento::key: {
            Livello& l = pila.back();
            // The escaped form is kept for paths, while the set keeps the raw key, so duplicates
            // are compared exactly.
            const std::string k = valore.get<std::string>();
            l.chiave = nomeChiave(k);
            // A repeated key is refused instead of letting the later value silently replace the
            // earlier one.
            if (!l.viste.insert(k).second)
                errore(percorso(), "chiave ripetuta");
            // Unknown keys are refused after parsing; this bounds the work
            // of a document made of nothing else.
            if (l.viste.size() > MaxChiavi)
                errore(percorso(),
                       "troppe chiavi in un oggetto (più di " + std::to_string(MaxChiavi) + ")");
            break;
        }
        case Evento::object_end:
        case Evento::array_end:
            // The closed level is popped first, so the completed object is then counted in its
            // parent list, if the parent is one.
            pila.pop_back();
            elementoFinito();
            break;
        case Evento::value:
            nuovoElemento();
            elementoFinito();
            break;
        }
        // Returning true keeps every value. The callback only checks and never filters.
        return true;
    };
    try {
        // Parsing runs with exceptions enabled and comments not allowed. An ErroreJson thrown by
        // the callback is not a json exception, so it passes through the handlers below unchanged.
        return Json::parse(testo, osserva, true, false);
    } catch (const Json::parse_error& e) {
        // A failing position past the end of the text means the input stopped before its brackets
        // were closed.
        if (e.byte > testo.size())
            throw ErroreJson{"il JSON è troncato: finisce prima di chiudersi" + dove()};
        // e.byte is 1-based. In "{\n  x" a failure at byte 5 gives fine 4 and prima "{\n  ", which
        // contains one newline, so the error is at row 2. With aCapo 1, the column is 4 - 1 = 3.
        const std::size_t fine = e.byte == 0 ? 0 : e.byte - 1;
        const std::string_view prima = testo.substr(0, fine);
        const std::size_t riga =
            1 + static_cast<std::size_t>(std::count(prima.begin(), prima.end(), '\n'));
        const std::size_t aCapo = prima.rfind('\n');
        const std::size_t colonna = aCapo == std::string_view::npos ? fine + 1 : fine - aCapo;
        throw ErroreJson{"il JSON non è valido alla riga " + std::to_string(riga) + ", colonna " +
                         std::to_string(colonna) + dove()};
    } catch (const Json::out_of_range&) {
        // A number beyond the doubles' range.
        errore(percorso(), "il numero non è finito");
    }
}

// Reads the fields of one JSON object by name into an existing record. Each lookup records its
// name as known, even when the key is absent. An absent key leaves the field as it was, which is
// the image's value or the value the caller passed in.
class Lettore {
  public:
    Lettore(const Json& o, std::string prefisso, bool conImmagine)
        : o_(o), prefisso_(std::move(prefisso)), conImmagine_(conImmagine) {}

    template <class T> void operator()(const char* k, T& campo) {
        noti_.push_back(k);
        const auto it = o_.find(k);
        if (it != o_.end())
            leggi(*it, campo, prefisso_ + k);
    }

    // Refuses the keys no field was looked up by, nor named in `altre`.
    void nienteAltro(std::initializer_list<std::string_view> altre = {},
                     std::span<const char* const> derivate = {}) const {
        // Runs after the field list, so noti_ then holds every field name of the record.
        for (auto it = o_.begin(); it != o_.end(); ++it) {
            const std::string& k = it.key();
            if (std::find(noti_.begin(), noti_.end(), k) == noti_.end() &&
                std::find(altre.begin(), altre.end(), k) == altre.end() &&
                std::find(derivate.begin(), derivate.end(), k) == derivate.end())
                errore(prefisso_ + nomeChiave(k), "chiave sconosciuta");
        }
    }

  private:
    void leggi(const Json& j, double& d, const std::string& p) const {
        // A null is what the writer emits for non-finite doubles and for points that were not
        // computed. It is accepted only when an image supplied the value to keep.
        if (j.is_null()) {
            if (conImmagine_)
                return; // the image's value, which JSON cannot hold
            errore(p, "serve un numero finito, non null");
        }
        if (!j.is_number())
            errore(p, "deve essere un numero");
        const double v = j.get<double>();
        if (!std::isfinite(v))
            errore(p, "il numero non è finito");
        d = v;
    }
    // Numbers with a fractional form, even 1.0, are refused. The library may hold a non-negative
    // literal as unsigned, so both branches bound the value: for an int32 field, 3000000000 takes
    // the unsigned branch and is refused.
    template <std::integral I> void leggi(const Json& j, I& n, const std::string& p) const {
        using Lim = std::numeric_limits<I>;
        const std::string intervallo = "deve essere un intero da " + std::to_string(Lim::min()) +
                                       " a " + std::to_string(Lim::max());
        if (!j.is_number_integer())
            errore(p, intervallo);
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Lim::max()))
                errore(p, intervallo);
            n = static_cast<I>(v);
        } else {
            const auto v = j.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(Lim::min()) ||
                v > static_cast<std::int64_t>(Lim::max()))
                errore(p, intervallo);
            n = static_cast<I>(v);
        }
    }
    template <std::size_t N>
    void leggi(const Json& j, StringaPascal<N>& s, const std::string& p) const {
        if (!j.is_string())
            errore(p, "deve essere un testo");
        const std::string& utf8 = j.get_ref<const std::string&>();
        // The text must convert to Windows-1252 and back to the same UTF-8, so characters outside
        // that code page are refused rather than replaced. The length limit is then in
        // Windows-1252 bytes: "è" is two UTF-8 bytes but counts as one.
        const std::string testo = utf8ToCp1252(utf8);
        if (cp1252ToUtf8(testo) != utf8)
            errore(p, "contiene caratteri che un lavoro non può contenere (solo Windows-1252)");
        if (testo.size() > N)
            errore(p, "al massimo " + std::to_string(N) + " caratteri");
        // An unchanged text keeps the bytes beyond its length.
        if (testo != s.testo())
            s.assegna(testo);
    }
    // A shorter list sets only its first items, and the rest keep their previous values. Each item
    // is range-checked as an int32, with its index in the path.
    void leggi(const Json& j, std::array<std::int32_t, 3>& a, const std::string& p) const {
        if (!j.is_array() || j.size() > a.size())
            errore(p, listaDiInteri());
        for (std::size_t i = 0; i < j.size(); ++i)
            leggi(j[i], a[i], p + "[" + std::to_string(i) + "]");
    }
    void leggi(const Json& j, TDatiTrattamento& d, const std::string& p) const {
        annidato(j, d, p, [](auto& r, auto& v) { campiDati(r, v); });
    }
    void leggi(const Json& j, TPunto& pt, const std::string& p) const {
        annidato(j, pt, p, [](auto& r, auto& v) { campiPunto(r, v); });
    }
    // Keys inside a nested point or data object are refused unless they are fields of that record;
    // no derived keys are accepted at this level.
    template <class R, class F>
    void annidato(const Json& j, R& r, const std::string& p, F campi) const {
        if (!j.is_object())
            errore(p, "deve essere un oggetto");
        Lettore l(j, p + ".", conImmagine_);
        campi(r, l);
        l.nienteAltro();
    }

    // The JSON is held by reference and must outlive the reader.
    const Json& o_;
    std::string prefisso_;
    bool conImmagine_;
    std::vector<std::string> noti_;
};

// Returns false when the key is absent. A present key must decode to exactly R::Size bytes, and
// the decoded image then replaces the whole record before any named field is read.
template <class R> bool leggiImmagine(const Json& radice, const char* k, R& r) {
    const auto it = radice.find(k);
    if (it == radice.end())
        return false;
    const auto b = it->is_string() ? daBase64(it->get_ref<const std::string&>()) : std::nullopt;
    if (!b || b->size() != R::Size)
        errore(k, "deve essere il base64 di " + std::to_string(R::Size) + " byte");
    decode(*b, r);
    return true;
}

// The results a heat recovery or a fan shows by name, read and left aside.
constexpr const char* ChiaviDerivateTrattamento[] = {
    "Espulsione",        "Condensa",          "Bypass", "EtaTReale",
    "PreriscaldamentoW", "PotenzaElettricaW", "SFP"};

// Item i overwrites slot[i] starting from index 0, and slots beyond the list's length keep their
// previous contents. Keys in derivate are accepted in each item and ignored.
template <class R, std::size_t M, class F>
void leggiElenco(const Json& radice, const char* k, const char* cosa, std::array<R, M>& slot,
                 bool conImmagine, F campi, std::span<const char* const> derivate = {}) {
    const auto it = radice.find(k);
    if (it == radice.end())
        return;
    if (!it->is_array())
        errore(k, "deve essere una lista");
    if (it->size() > M)
        errore(k, alMassimo(M, cosa));
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string p = std::string(k) + "[" + std::to_string(i) + "]";
        const Json& e = (*it)[i];
        if (!e.is_object())
            errore(p, "deve essere un oggetto");
        Lettore l(e, p + ".", conImmagine);
        campi(slot[i], l);
        l.nienteAltro({}, derivate);
    }
}

// The results of a heat recovery (kind 7) and of a fan (kind 8) by name,
// from where their record keeps them.
void derivatiTrattamento(const TLavoro& l, const TTrattamento& t, Json& o) {
    // Punto4 is 1-based, and a value outside 1..MaxPunti simply omits "Espulsione". perc1 is a
    // percentage written as a fraction (30 gives 0.3), and potenza is multiplied by 1000 for the
    // watt keys (2.5 gives 2500).
    Scrittore s{o};
    if (t.Tipo == 7) {
        if (t.Punto4 >= 1 && t.Punto4 <= static_cast<int>(TLavoro::MaxPunti))
            o["Espulsione"] = Scrittore::oggetto(l.Punti[static_cast<std::size_t>(t.Punto4 - 1)],
                                                 [](auto& r, auto& v) { campiPunto(r, v); });
        s("Condensa", t.qx);
        s("Bypass", t.Dati.perc1 / 100.0);
        s("EtaTReale", t.Prestazione);
        s("PreriscaldamentoW", t.Dati.potenza * 1000.0);
    } else if (t.Tipo == 8) {
        s("PotenzaElettricaW", t.Dati.potenza * 1000.0);
        s("SFP", t.Prestazione);
    }
}

} // namespace

// Each pointer argument is optional: a null pointer leaves out the sections built from it.
std::string lavoroJson(const TTestataLavoro& h, const TLavoro& l, const LimitiVerifiche* limiti,
                       const std::vector<Suggerimento>* suggerimenti,
                       const ComfortSettings* comfort, const EsitoRegolazione* regolazione) {
    Json j = Json::object();
    Scrittore s{j};
    campiLavoro(h, l, s);
    Json punti = Json::array();
    // The count is capped at the array's capacity, so an out-of-range NumPunti cannot index past
    // Punti.
    for (std::size_t i = 0; i < std::min<std::size_t>(l.NumPunti, TLavoro::MaxPunti); ++i) {
        punti.push_back(Scrittore::oggetto(l.Punti[i], [](auto& r, auto& v) { campiPunto(r, v); }));
        // A point reserved but not computed has no air state: null, which
        // reads back as the image's value.
        if (l.Punti[i].InUso && statoNonCalcolato(l, l.Punti[i]))
            for (const char* k : {"tbs", "UR", "tbu", "x", "h", "v", "tdp", "rhoSecca", "rhoUmida"})
                punti.back()[k] = nullptr;
    }
    j["Punti"] = std::move(punti);
    Json trattamenti = Json::array();
    for (std::size_t k = 0; k < std::min<std::size_t>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
         ++k) {
        trattamenti.push_back(
            Scrittore::oggetto(l.Trattamenti[k], [](auto& r, auto& v) { campiTrattamento(r, v); }));
        derivatiTrattamento(l, l.Trattamenti[k], trattamenti.back());
    }
    j["Trattamenti"] = std::move(trattamenti);
    // The checks, the real flow and the used-data lists are written only when limits are given.
    if (limiti) {
        // QvReale and RicambiReali are written only when the real flow is positive.
        if (const PortataReale q = portataReale(l); q.QvReale > 0) {
            j["QvReale"] = q.QvReale;
            j["RicambiReali"] = q.RicambiReali;
        }
        Json v = Json::array();
        for (const Verifica& c : verificheConComfort(l, *limiti, comfort))
            v.push_back({{"Codice", c.codice},
                         {"Livello", nomeLivello(c.livello)},
                         {"Messaggio", c.messaggio},
                         {"Punto", c.punto > 0 ? Json(c.punto) : Json(nullptr)},
                         {"Trattamento", c.trattamento > 0 ? Json(c.trattamento) : Json(nullptr)}});
        j["Verifiche"] = std::move(v);
        if (l.TipoImpianto <= 5)
            for (const auto& [chiave, uso] : {std::pair{"DatiNonUsati", UsoDato::NonUsato},
                                              std::pair{"DatiCalcolati", UsoDato::Calcolato}}) {
                Json nomi = Json::array();
                for (std::string_view n : datiPerUso(l, uso))
                    nomi.push_back(std::string(n));
                j[chiave] = std::move(nomi);
            }
    }
    if (comfort)
        if (const std::optional<ComfortAmbiente> a = comfortAmbiente(l, *comfort))
            j["Comfort"] = {{"Punto", a->punto},
                            {"PMV", a->risultato.pmv},
                            {"PPD", a->risultato.ppd},
                            {"Categoria", categoryName(a->risultato.category)}};
    if (suggerimenti) {
        Json v = Json::array();
        for (const Suggerimento& c : *suggerimenti)
            v.push_back({{"Campo", c.campo}, {"Valore", c.valore}, {"Messaggio", c.messaggio}});
        j["Suggerimenti"] = std::move(v);
    }
    // UA is written divided by 1000, and only for plant types up to 5 with a non-zero value.
    if (l.TipoImpianto <= 5 && l.UA != 0)
        j["UA"] = l.UA / 1000.0;
    if (haSezioni(l))
        j["Sezioni"] = {{"RecTipo", l.RecTipo},
                        {"RecEtaT", l.RecEtaT},
                        {"RecEtaX", l.RecEtaX},
                        {"RecBypassT", l.flgRecBypass == 1 ? Json(l.RecBypassT) : Json(nullptr)},
                        {"RecAntigelo", l.RecAntigelo},
                        {"VentImmDp", l.VentImmDp},
                        {"VentImmEta", l.VentImmEta},
                        {"VentImmMotore", l.VentImmMotore},
                        {"VentRipDp", l.VentRipDp},
                        {"VentRipEta", l.VentRipEta},
                        {"VentRipMotore", l.VentRipMotore}};
    if (regolazione)
        j["Regolazione"] = {{"Modo", std::string(nomeModo(regolazione->modo))},
                            {"tbsAmb", regolazione->tbsAmb},
                            {"URAmb", regolazione->URAmb}};
    // Both images are always written, so a reader can restore the values the fields above wrote as
    // null.
    j[ChiaveByteTestata] = immagine(h);
    j[ChiaveByteLavoro] = immagine(l);
    return testoJson(j);
}

// Returns an empty string on success and the error message otherwise. All work is done on copies,
// so on any error h and l are left as they were.
std::string lavoroDaJson(std::string_view testo, TTestataLavoro& h, TLavoro& l) {
    try {
        // The size is checked before parsing, so an oversized text is never parsed.
        if (testo.size() > MaxTestoJson)
            throw ErroreJson{"il JSON è troppo lungo per un lavoro (più di 4 MB)"};
        const Json radice = analizza(testo);
        if (!radice.is_object())
            throw ErroreJson{"il JSON deve essere un oggetto con i campi del lavoro"};
        auto testata = std::make_unique<TTestataLavoro>(h);
        auto lavoro = std::make_unique<TLavoro>(l);
        // The images are applied first and the named fields afterwards, so a field present in the
        // JSON takes precedence over its image.
        leggiImmagine(radice, ChiaveByteTestata, *testata);
        // Only the work record's image allows null numbers; the header's image does not affect
        // conImmagine.
        const bool conImmagine = leggiImmagine(radice, ChiaveByteLavoro, *lavoro);
        Lettore campi(radice, "", conImmagine);
        campiLavoro(*testata, *lavoro, campi);
        leggiElenco(radice, "Punti", "punti", lavoro->Punti, conImmagine,
                    [](auto& r, auto& v) { campiPunto(r, v); });
        leggiElenco(
            radice, "Trattamenti", "trattamenti", lavoro->Trattamenti, conImmagine,
            [](auto& r, auto& v) { campiTrattamento(r, v); }, ChiaviDerivateTrattamento);
        // At the root, the list keys, the image keys and the derived result names are accepted
        // besides the fields.
        campi.nienteAltro({"Punti", "Trattamenti", ChiaveByteTestata, ChiaveByteLavoro},
                          ChiaviDerivate);
        // Without its signature the file would not open again.
        const auto& firma = testata->Firma.raw;
        // The first raw byte is the Pascal length, which must be 7, followed by "TRV~".
        if (firma[0] != 7 || std::memcmp(firma.data() + 1, "TRV~", 4) != 0)
            errore("Firma", "deve essere di 7 caratteri e cominciare con \"TRV~\"");
        // The caller's records are assigned only here, after every check has passed.
        h = *testata;
        l = *lavoro;
        return {};
    } catch (const ErroreJson& e) {
        return e.messaggio;
    }
}

} // namespace tarvelo::cli
