/*
 * Checks the byte layout of the work-file records. For each record type, every field is set on its
 * own to a marker whose bytes are all non-zero. The record is then encoded and compared with the
 * encoding of a value-initialised one, and the range of differing bytes shows exactly where the
 * field lands. The field sizes must add up to the record's Size. Further tests cover little-endian
 * numbers, byte-for-byte round trips of arbitrary images, and the capacity and raw bytes of Pascal
 * strings.
 */
#include "document/defaults_archive.h"
#include "document/work_records.h"
#include "support/record_bytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo {
namespace {

using namespace test;

// Every field set to a value whose bytes are all non-zero.
void mark(double& v) {
    v = DoubleMarker;
}
void mark(std::int32_t& v) {
    v = Int32Marker;
}
void mark(std::uint32_t& v) {
    // All four bytes are non-zero, so each one differs from the zeroed baseline.
    v = 0x01020304;
}
void mark(std::int16_t& v) {
    v = Int16Marker;
}
void mark(std::uint16_t& v) {
    v = 0x0102;
}
void mark(std::uint8_t& v) {
    v = ByteMarker;
}
// Filling the raw bytes, length byte included, makes the string's whole storage differ, whatever
// its capacity.
template <std::size_t N> void mark(StringaPascal<N>& s) {
    s.raw.fill(ByteMarker);
}
template <typename T, std::size_t N> void mark(std::array<T, N>& a) {
    for (auto& v : a)
        mark(v);
}
// Marking only the first field (at 0) and the last (ending at 127) is enough for the differing
// range to span all 128 bytes of a point.
void mark(TPunto& p) {
    p.tbs = DoubleMarker;
    p.riservato122.fill(ByteMarker);
}
// tbs1 starts at 0 and PuntoPortata ends at 231, so the range covers all 232 bytes, the size Dati
// takes inside TTrattamento.
void mark(TDatiTrattamento& d) {
    d.tbs1 = DoubleMarker;
    d.PuntoPortata = Int32Marker;
}
// description starts at 0 and enthalpyScaleSlope ends at 487, covering the 488 bytes that
// TestataChart takes inside TLavoro.
void mark(TTestataChart& h) {
    h.description.raw.fill(ByteMarker);
    h.enthalpyScaleSlope = Int32Marker;
}
// blockCount starts at 0 and reserved84 ends at 87, covering the 88 bytes that print and screen
// each take in the chart header.
void mark(ChartVersion& v) {
    v.blockCount = ByteMarker;
    v.reserved84.fill(ByteMarker);
}

// name labels the failure messages, offset and size are in bytes, and set marks the field in a
// record.
template <typename R> struct Field {
    const char* name;
    long offset, size;
    std::function<void(R&)> set;
};
// Turns the field name into text for the label and wraps mark(r.f) in a lambda, so one list entry
// states a field and where it belongs.
#define FIELD(R, f, off, size)                                                                     \
    Field<R> {                                                                                     \
#f, off, size, [](R & r) { mark(r.f); }                                                    \
    }

// Each field, set alone, changes exactly the bytes the layout tables give it,
// and together the fields tile the record.
template <typename R> void expectLayout(const std::vector<Field<R>>& fields) {
    // This baseline image is encoded once; each marked copy is compared against it.
    const auto zero = encoded(R{});
    long covered = 0;
    for (const Field<R>& f : fields) {
        R r{};
        f.set(r);
        // The pair holds the first and last indices where the images differ. A double at offset 8
        // must give 8 and 15.
        const auto range = differingRange(zero, encoded(r));
        EXPECT_EQ(range.first, f.offset) << f.name;
        EXPECT_EQ(range.second, f.offset + f.size - 1) << f.name;
        // Adding up the sizes and comparing the total with Size catches a field left out of the
        // list or an area that no field claims.
        covered += f.size;
    }
    EXPECT_EQ(covered, static_cast<long>(R::Size));
}

// TPunto is 128 bytes. Eleven doubles fill 0..87. Marcato and three reserved bytes bring X to 92,
// and five 4-byte integers follow. Nome takes 8 bytes: a length byte plus 7 characters, as the
// Pascal-string test shows. Two flags and six reserved bytes end the record.
TEST(WorkRecordLayout, TPunto) {
    using R = TPunto;
    expectLayout<R>({FIELD(R, tbs, 0, 8),
                     FIELD(R, UR, 8, 8),
                     FIELD(R, tbu, 16, 8),
                     FIELD(R, x, 24, 8),
                     FIELD(R, h, 32, 8),
                     FIELD(R, v, 40, 8),
                     FIELD(R, tdp, 48, 8),
                     FIELD(R, rhoSecca, 56, 8),
                     FIELD(R, rhoUmida, 64, 8),
                     FIELD(R, qm, 72, 8),
                     FIELD(R, Quota, 80, 8),
                     FIELD(R, Marcato, 88, 1),
                     FIELD(R, riservato89, 89, 3),
                     FIELD(R, X, 92, 4),
                     FIELD(R, Y, 96, 4),
                     FIELD(R, EtichDx, 100, 4),
                     FIELD(R, EtichDyStampa, 104, 4),
                     FIELD(R, EtichDyVideo, 108, 4),
                     FIELD(R, Nome, 112, 8),
                     FIELD(R, InUso, 120, 1),
                     FIELD(R, Maniglia, 121, 1),
                     FIELD(R, riservato122, 122, 6)});
}

// Reserved runs put the doubles back on multiples of 8: riservato53 brings PosEtich to 56,
// riservato82 brings perc1 to 88, and riservato169 brings S to 176. Each 4-byte Nome holds up to
// three characters.
TEST(WorkRecordLayout, TDatiTrattamento) {
    using R = TDatiTrattamento;
    expectLayout<R>({FIELD(R, tbs1, 0, 8),
                     FIELD(R, UR1, 8, 8),
                     FIELD(R, riservato16, 16, 8),
                     FIELD(R, tbs2, 24, 8),
                     FIELD(R, UR2, 32, 8),
                     FIELD(R, riservato40, 40, 1),
                     FIELD(R, Nome1, 41, 4),
                     FIELD(R, Nome2, 45, 4),
                     FIELD(R, Nome3, 49, 4),
                     FIELD(R, riservato53, 53, 3),
                     FIELD(R, PosEtich, 56, 12),
                     FIELD(R, Collega, 68, 12),
                     FIELD(R, umPortata, 80, 1),
                     FIELD(R, modoMiscela, 81, 1),
                     FIELD(R, riservato82, 82, 6),
                     FIELD(R, perc1, 88, 8),
                     FIELD(R, perc2, 96, 8),
                     FIELD(R, port1, 104, 8),
                     FIELD(R, port2, 112, 8),
                     FIELD(R, port3, 120, 8),
                     FIELD(R, modoPotenza, 128, 1),
                     FIELD(R, tipoScambiatore, 129, 1),
                     FIELD(R, protezioneGelo, 130, 1),
                     FIELD(R, bypassAttivo, 131, 1),
                     FIELD(R, motoreFuoriFlusso, 132, 1),
                     FIELD(R, riservato133, 133, 3),
                     FIELD(R, portata, 136, 8),
                     FIELD(R, potenza, 144, 8),
                     FIELD(R, vapore, 152, 1),
                     FIELD(R, modoUmidificazione, 153, 1),
                     FIELD(R, Nome4, 154, 4),
                     FIELD(R, riservato158, 158, 2),
                     FIELD(R, tMezzo, 160, 8),
                     FIELD(R, modoBatteria, 168, 1),
                     FIELD(R, riservato169, 169, 7),
                     FIELD(R, S, 176, 8),
                     FIELD(R, T, 184, 8),
                     FIELD(R, qimm, 192, 8),
                     FIELD(R, ts, 200, 8),
                     FIELD(R, fsDato, 208, 8),
                     FIELD(R, L, 216, 8),
                     FIELD(R, posLista, 224, 1),
                     FIELD(R, riservato225, 225, 3),
                     FIELD(R, PuntoPortata, 228, 4)});
}

// Punto4 sits unaligned at 19, right after three 1-byte fields, and Ghiaccio brings Dati to 24.
// Dati is a 232-byte TDatiTrattamento, and PuntoAux1 and PuntoAux2 are 128 bytes each, the size of
// a point. The 81 bytes of Etichetta are a length byte plus 80 characters.
TEST(WorkRecordLayout, TTrattamento) {
    using R = TTrattamento;
    expectLayout<R>({FIELD(R, Punto1, 0, 4),         FIELD(R, Punto2, 4, 4),
                     FIELD(R, Punto3, 8, 4),         FIELD(R, Colore, 12, 4),
                     FIELD(R, Stile0, 16, 1),        FIELD(R, Spessore, 17, 1),
                     FIELD(R, StilePenna, 18, 1),    FIELD(R, Punto4, 19, 4),
                     FIELD(R, Ghiaccio, 23, 1),      FIELD(R, Dati, 24, 232),
                     FIELD(R, PuntoAux1, 256, 128),  FIELD(R, PuntoAux2, 384, 128),
                     FIELD(R, Qtot, 512, 8),         FIELD(R, Qsen, 520, 8),
                     FIELD(R, Prestazione, 528, 8),  FIELD(R, ST, 536, 8),
                     FIELD(R, dx, 544, 8),           FIELD(R, qx, 552, 8),
                     FIELD(R, dt, 560, 8),           FIELD(R, dh, 568, 8),
                     FIELD(R, dhdx, 576, 8),         FIELD(R, dhSen, 584, 8),
                     FIELD(R, dhTot, 592, 8),        FIELD(R, QsenFan, 600, 8),
                     FIELD(R, QFan, 608, 8),         FIELD(R, Errore, 616, 2),
                     FIELD(R, CategoriaSFP, 618, 1), FIELD(R, riservato619, 619, 5),
                     FIELD(R, STcoil, 624, 8),       FIELD(R, t0, 632, 8),
                     FIELD(R, Reale, 640, 1),        FIELD(R, Estensione, 641, 1),
                     FIELD(R, Visibile, 642, 1),     FIELD(R, Etichetta, 643, 81),
                     FIELD(R, Tipo, 724, 1),         FIELD(R, riservato725, 725, 3)});
}

// The fixed fields leave two arrays out of this list: the points at 432..2991 and the treatments
// at 3000..11007. The loops below add them, and the record ends at 12063.
TEST(WorkRecordLayout, TLavoro) {
    using R = TLavoro;
    std::vector<Field<R>> fields = {FIELD(R, Descrizione, 0, 256),
                                    FIELD(R, tbsInt, 256, 8),
                                    FIELD(R, URInt, 264, 8),
                                    FIELD(R, tbsEst, 272, 8),
                                    FIELD(R, UREst, 280, 8),
                                    FIELD(R, tbsImm, 288, 8),
                                    FIELD(R, tH2O, 296, 8),
                                    FIELD(R, Csens, 304, 8),
                                    FIELD(R, Clat, 312, 8),
                                    FIELD(R, Cx, 320, 8),
                                    FIELD(R, Ctot, 328, 8),
                                    FIELD(R, CsenCtot, 336, 8),
                                    FIELD(R, riservato344, 344, 8),
                                    FIELD(R, Volume, 352, 8),
                                    FIELD(R, Qrinn, 360, 8),
                                    FIELD(R, Qimm, 368, 8),
                                    FIELD(R, tSup, 376, 8),
                                    FIELD(R, riservato384, 384, 8),
                                    FIELD(R, URD, 392, 8),
                                    FIELD(R, flgCx, 400, 1),
                                    FIELD(R, flgQimm, 401, 1),
                                    FIELD(R, umQrinn, 402, 1),
                                    FIELD(R, umQimm, 403, 1),
                                    FIELD(R, riservato404, 404, 2),
                                    FIELD(R, riservato406, 406, 2),
                                    FIELD(R, xPick, 408, 8),
                                    FIELD(R, flgXPick, 416, 1),
                                    FIELD(R, riservato417, 417, 7),
                                    FIELD(R, NumPunti, 424, 1),
                                    FIELD(R, riservato425, 425, 7),
                                    FIELD(R, NumTrattamenti, 2992, 1),
                                    FIELD(R, TipoImpianto, 2993, 1),
                                    FIELD(R, riservato2994, 2994, 6),
                                    FIELD(R, UA, 11008, 8),
                                    FIELD(R, flgRegolazione, 11016, 1),
                                    FIELD(R, oraInizio, 11017, 1),
                                    FIELD(R, oraFine, 11018, 1),
                                    FIELD(R, giornoInizio, 11019, 1),
                                    FIELD(R, giornoFine, 11020, 1),
                                    FIELD(R, RecTipo, 11021, 1),
                                    FIELD(R, RecAntigelo, 11022, 1),
                                    FIELD(R, flgRecBypass, 11023, 1),
                                    FIELD(R, VentImmMotore, 11024, 1),
                                    FIELD(R, VentRipMotore, 11025, 1),
                                    FIELD(R, RecEtaT, 11026, 8),
                                    FIELD(R, RecEtaX, 11034, 8),
                                    FIELD(R, RecBypassT, 11042, 8),
                                    FIELD(R, VentImmDp, 11050, 8),
                                    FIELD(R, VentImmEta, 11058, 8),
                                    FIELD(R, VentRipDp, 11066, 8),
                                    FIELD(R, VentRipEta, 11074, 8),
                                    FIELD(R, riservato11082, 11082, 182),
                                    FIELD(R, TitoloSequenza, 11264, 256),
                                    FIELD(R, riservato11520, 11520, 8),
                                    FIELD(R, Qv, 11528, 8),
                                    FIELD(R, QvVol, 11536, 8),
                                    FIELD(R, fs, 11544, 8),
                                    FIELD(R, Regolabilita, 11552, 8),
                                    FIELD(R, DtRiscaldamento, 11560, 8),
                                    FIELD(R, TestataChart, 11568, 488),
                                    FIELD(R, CodiceChart, 12056, 2),
                                    FIELD(R, CodiceErrore, 12058, 2),
                                    FIELD(R, riservato12060, 12060, 4)};
    // Punti[i-1] is point i, 128 bytes each from 432, so point 20 starts at 432 + 128·19 = 2864
    // and ends at 2991, where NumTrattamenti begins.
    for (long i = 1; i <= 20; ++i)
        fields.push_back({"point", 432 + 128 * (i - 1), 128, [i](R& r) { mark(r.Punti[i - 1]); }});
    // Treatment k starts at 3000 + 728·(k−1). Marking its first field, Punto1, and its last,
    // riservato725, spans all 728 bytes. Eleven treatments end at 11007, just before UA.
    for (long k = 1; k <= 11; ++k)
        fields.push_back({"treatment", 3000 + 728 * (k - 1), 728, [k](R& r) {
                              r.Trattamenti[k - 1].Punto1 = Int32Marker;
                              r.Trattamenti[k - 1].riservato725.fill(ByteMarker);
                          }});
    // R is deduced from the vector of Field<TLavoro>.
    expectLayout(fields);
    // offsetPunto and offsetTrattamento count from 1, as the loops do.
    EXPECT_EQ(offsetPunto(20), 2864u);        // point 20 at 2864..2991
    EXPECT_EQ(offsetTrattamento(11), 10280u); // treatment 11 at 10280..11007
}

// The 8-byte Firma comes first, then the two 256-byte texts. After NumFoglio, 567 reserved bytes
// run up to CalcoliValidi at 1092. The record is 2098 bytes.
TEST(WorkRecordLayout, TTestataLavoro) {
    using R = TTestataLavoro;
    expectLayout<R>({FIELD(R, Firma, 0, 8), FIELD(R, Progetto, 8, 256),
                     FIELD(R, PiePagina, 264, 256), FIELD(R, NumFoglio, 520, 4),
                     FIELD(R, righeRiservate, 524, 567), FIELD(R, riservato1091, 1091, 1),
                     FIELD(R, CalcoliValidi, 1092, 2), FIELD(R, riservato1094, 1094, 2),
                     FIELD(R, SenzaNome, 1096, 1), FIELD(R, UmStampa, 1097, 1),
                     FIELD(R, riservato1098, 1098, 1000)});
}

TEST(WorkRecordLayout, ChartHeaderAndVersionSection) {
    using V = ChartVersion;
    expectLayout<V>(
        {FIELD(V, blockCount, 0, 1), FIELD(V, reserved1, 1, 1), FIELD(V, blockSizes, 2, 40),
         FIELD(V, reserved42, 42, 6), FIELD(V, sx, 48, 8), FIELD(V, sy, 56, 8), FIELD(V, W, 64, 2),
         FIELD(V, y0, 66, 2), FIELD(V, bottomMargin, 68, 4), FIELD(V, rightMargin, 72, 4),
         FIELD(V, leftMargin, 76, 4), FIELD(V, topMargin, 80, 4), FIELD(V, reserved84, 84, 4)});
    using H = TTestataChart;
    // print and screen are 88-byte ChartVersion blocks, placed at 256 and 344.
    expectLayout<H>(
        {FIELD(H, description, 0, 256), FIELD(H, print, 256, 88), FIELD(H, screen, 344, 88),
         FIELD(H, tbsMin, 432, 4), FIELD(H, tbsMax, 436, 4), FIELD(H, xMax, 440, 4),
         FIELD(H, fileChecksum, 444, 4), FIELD(H, pressure, 448, 8), FIELD(H, printOffset, 456, 4),
         FIELD(H, dy1Print, 460, 4), FIELD(H, dy1Screen, 464, 4), FIELD(H, dx2Print, 468, 4),
         FIELD(H, dx2Screen, 472, 4), FIELD(H, enthalpyScaleX, 476, 4),
         FIELD(H, enthalpyScaleY, 480, 4), FIELD(H, enthalpyScaleSlope, 484, 4)});
    // TDefault is checked by its whole 8-byte image: two 16-bit fields, each low byte first, so
    // NumChart 0x0102 encodes as 02 01, followed by four single bytes.
    TDefault d;
    d.ChartDefault = Int16Marker;
    d.NumChart = 0x0102;
    d.UmPortataDef = 1;
    d.UmQrinnDef = 2;
    d.UmQimmDef = 3;
    d.riservato7 = 4;
    EXPECT_EQ(encoded(d), (std::vector<std::uint8_t>{0x0F, 0x0E, 0x02, 0x01, 1, 2, 3, 4}));
}

TEST(WorkRecordLayout, NumbersAreLittleEndian) {
    TLavoro l;
    l.CodiceChart = 0x0102;
    // The bits of 1.0 put 0x3F in the highest byte and 0xF0 in the next.
    l.tbsInt = 1.0; // 0x3FF0000000000000
    const auto image = encoded(l);
    // Little-endian: the low byte 0x02 comes first and 0x01 second.
    EXPECT_EQ(image[12056], 0x02);
    EXPECT_EQ(image[12057], 0x01);
    // tbsInt starts at 256, so its two highest bytes are at 263 and 262.
    EXPECT_EQ(image[256 + 7], 0x3F);
    EXPECT_EQ(image[256 + 6], 0xF0);
}

// Whatever a file holds, reserved areas and bytes beyond a string's length
// included, is written back unchanged.
TEST(WorkRecordLayout, AnyImageRoundTripsByteForByte) {
    // Three seeds each give an image that must survive decode and encode unchanged, reserved areas
    // and bytes past a string's length included.
    for (std::uint64_t seed : {1ull, 0xDEADBEEFull, 42ull}) {
        const auto lavoro = pseudoRandomBytes(TLavoro::Size, seed);
        TLavoro l;
        decode(lavoro, l);
        EXPECT_EQ(encoded(l), lavoro);

        // seed + 1 keeps the header's bytes different from the work's.
        const auto testata = pseudoRandomBytes(TTestataLavoro::Size, seed + 1);
        TTestataLavoro h;
        decode(testata, h);
        EXPECT_EQ(encoded(h), testata);
    }
}

TEST(PascalStrings, AreCutToTheirCapacity) {
    TPunto p;
    // Nome holds at most 7 characters, so ten are cut to "ABCDEFG".
    p.Nome.assegna("ABCDEFGHIJ");
    EXPECT_EQ(p.Nome.testo(), "ABCDEFG");
    const auto image = encoded(p);
    // The length byte is 7, the seventh character G lands at 119, and byte 120 (InUso) stays 0, so
    // nothing spills past the string.
    EXPECT_EQ(image[112], 7);
    EXPECT_EQ(image[119], 'G');
    EXPECT_EQ(image[120], 0); // InUso untouched

    TDatiTrattamento d;
    d.Nome1.assegna("ts12");
    // Nome1 holds 3 characters, so "ts12" loses its last one.
    EXPECT_EQ(d.Nome1.testo(), "ts1");
    TTrattamento t;
    t.Etichetta.assegna(std::string(100, 'x'));
    // Etichetta holds 80 characters.
    EXPECT_EQ(t.Etichetta.size(), 80u);

    // A length byte beyond the capacity (a damaged file) reads as the
    // capacity and is written back as it was.
    TPunto q;
    auto raw = encoded(q);
    // 200 exceeds the 7-character capacity.
    raw[112] = 200;
    decode(raw, q);
    EXPECT_EQ(q.Nome.size(), 7u);
    // The out-of-range length byte is kept as raw data and written back as it was.
    EXPECT_EQ(encoded(q), raw);
}

TEST(PascalStrings, KeepWindows1252Bytes) {
    TLavoro l;
    l.Descrizione.assegna("2\xB0 piano");
    const auto image = encoded(l);
    // The length is 8: 0xB0 counts as a single byte, as in Windows-1252.
    EXPECT_EQ(image[0], 8);
    // 0xB0 is stored unconverted right after the '2' at index 1.
    EXPECT_EQ(image[2], 0xB0);
}

} // namespace
} // namespace tarvelo
