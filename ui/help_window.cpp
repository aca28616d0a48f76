/*
 * Holds the help pages as fixed HTML text and shows them in one shared browser window. paginaAiuto
 * maps a context number to its page. apriAiuto creates the window on first use, or after it was
 * closed and deleted, and loads the page into it. tastoAiuto installs a key filter that turns a
 * plain F1 on a window into a call of the function it was given. The window pointer is the only
 * state kept between calls, and each call to apriAiuto replaces the page shown instead of opening
 * another window.
 */
#include "ui/help_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>

#include <utility>

namespace tarvelo::ui {

namespace {

// Page of context 1, also the base of the fallback page for numbers with no case. Accented letters
// are written as HTML entities in every page, so the text is plain ASCII and the conversion of a
// const char* to QString cannot alter it.
const char* const Generale =
    "<h2>TARVELO</h2>"
    "<p>Il programma disegna il diagramma psicrometrico (ASHRAE) per il campo di "
    "temperatura, di umidit&agrave; e la pressione scelti, legge lo stato dell'aria sotto il "
    "mouse e calcola stati e trattamenti.</p>"
    "<ul><li><b>File</b>: nuovo lavoro, apertura e salvataggio dei file .TRV, intestazione "
    "del foglio.</li>"
    "<li><b>Opzioni</b>: genera o seleziona un diagramma, calcolatrice psicrometrica, salva "
    "i default (unit&agrave; delle portate e diagramma predefinito).</li>"
    "<li><b>Finestre</b>: la finestra <i>Coordinate</i> mostra lo stato dell'aria nel punto "
    "del diagramma su cui si tiene premuto il tasto sinistro.</li></ul>"
    "<p>Il pulsante <i>Ridisegna</i> rigenera il diagramma per la dimensione attuale della "
    "finestra.</p>";

// Page of context 3, the sheet header dialog: the project, sheet number, sheet description and
// footer fields, and the note that OK marks the work as modified.
const char* const Intestazione =
    "<h2>Intestazione foglio di stampa</h2>"
    "<p><b>Progetto</b> (pi&ugrave; righe), <b>Foglio n.</b> (fino a 3 caratteri), "
    "<b>Descrizione foglio</b> e <b>Pi&egrave; pagina</b> compaiono nel cartiglio del foglio "
    "stampato. OK le registra nel lavoro, che risulta modificato.</p>";

// Page of context 4, printing: what the sheet holds, the flow unit and colour choices, the header,
// setup and preview buttons, and the command line that writes the sheet to PDF. That command is
// fixed text here, so a change to its syntax needs this page changed too.
const char* const Stampa =
    "<h2>Stampa</h2>"
    "<p>Il foglio di stampa contiene il diagramma con i trattamenti e i punti, il riquadro "
    "delle condizioni dei punti, i dati della zona e la tabella dei trattamenti (quando i "
    "calcoli del lavoro sono validi e senza errori), il cartiglio con progetto e numero del "
    "foglio e il pi&egrave; pagina.</p>"
    "<p><b>Portata</b> sceglie l'unit&agrave; delle portate volumiche della tabella; "
    "<b>Colore</b> stampa a colori, altrimenti in bianco e nero. <i>Intestazione</i> modifica "
    "i testi del cartiglio, <i>Impostazione</i> sceglie la stampante e la carta, "
    "<i>Anteprima</i> mostra il foglio prima di stamparlo. <i>OK</i> stampa sulla stampante "
    "attiva.</p>"
    "<p>Il foglio si pu&ograve; anche scrivere in PDF o PNG dalla riga di comando: "
    "<tt>tarvelo stampa LAVORO.TRV --pdf FOGLIO.pdf</tt>.</p>";

// Page of context 12, chart generation: the temperature range as whole numbers, the maximum
// specific humidity, pressure set from altitude, the role of the two description lines, and
// creating a chart at the first free code versus overwriting one.
const char* const GeneraChart =
    "<h2>Genera Chart</h2>"
    "<p>Un nuovo diagramma si definisce con la tbs minima e massima (&deg;C, numeri interi), "
    "l'umidit&agrave; specifica massima (g/kg) e la pressione, scelta con l'altitudine nel "
    "riquadro a destra.</p><p>La prima riga della descrizione &egrave; il titolo che compare "
    "nell'elenco dei diagrammi; la seconda accompagna il diagramma stampato.</p>"
    "<p><i>crea nuovo</i> aggiunge il diagramma con il primo codice libero; <i>sovrascrivi "
    "esistente</i> lo rigenera al posto di quello del codice indicato.</p>";

// Page of context 13, the psychrometric calculator: the pairs of known quantities, the eleven
// quantities shown, the pressure restored on closing, and the button that carries the state back
// to the window that opened it.
const char* const Calcolatrice =
    "<h2>Calcolatrice psicrometrica</h2>"
    "<p>Scelta la coppia di grandezze note (tbs con UR, tbu, x o entalpia), si scrivono i "
    "valori e si preme <i>Calcola</i>: compaiono le undici grandezze dello stato.</p>"
    "<p>La pressione segue l'altitudine impostata con il cursore o scritta nel campo; alla "
    "chiusura la pressione del diagramma in uso torna quella di prima.</p>"
    "<p><i>Riporta</i> porta lo stato calcolato nella finestra che ha aperto la "
    "calcolatrice.</p>";

// The treatment pages share the dialog's controls: OK chains the next
// treatment or ends the sequence.
#define TRATTAMENTO_COMUNE                                                                         \
    "<p><i>Calcola</i> esegue il calcolo e disegna il tratto; dopo un calcolo riuscito "           \
    "<i>OK</i> apre il menu per aggiungere il trattamento seguente o per chiudere la "             \
    "sequenza con <i>Fine trattamento</i>. <i>Annulla</i> riporta il lavoro com'era "              \
    "all'apertura.</p><p><i>Collega</i> fa coincidere il punto con un punto gi&agrave; "           \
    "calcolato; il tasto destro su temperatura, UR o x apre la calcolatrice per scegliere lo "     \
    "stato. Dal secondo trattamento la portata &egrave; quella del trattamento precedente e il "   \
    "punto 1 &egrave; la sua uscita, collegata: togliendo il segno da <i>Punto 1 = uscita del "    \
    "tratto precedente</i> il punto ha valori modificabili e una lettera propria. I nuovi punti "  \
    "prendono le lettere libere; un punto che nessun trattamento usa pi&ugrave; esce dal "         \
    "lavoro, dalla tabella dei punti e dal foglio.</p>"

// Each page of contexts 5 to 10 ends with the shared treatment paragraph. The macro is an adjacent
// string literal, so the compiler joins it to the page into one constant and nothing is built at
// run time. This page, context 5, covers mixing and its three ways of giving the flows.
const char* const Miscela =
    "<h2>Miscela</h2><p>Due correnti d'aria (punti 1 e 2) si miscelano nel punto di "
    "miscela. Le portate si danno in tre modi: la quota percentuale della portata 1 con la "
    "portata totale, la portata 1 con la totale, oppure le due portate.</p>" TRATTAMENTO_COMUNE;

// Context 6: sensible cooling at constant specific humidity, where two of power, final temperature
// and flow give the third.
const char* const Raffreddamento =
    "<h2>Raffreddamento</h2><p>Raffreddamento sensibile a umidit&agrave; specifica costante: "
    "dal punto 1 e due grandezze fra potenza (kW), temperatura finale e portata si ottiene la "
    "terza.</p>" TRATTAMENTO_COMUNE;

// Context 7: cooling coil with dehumidification, defined by sensible and total power, by surface
// temperature and contact factor, or by both points.
const char* const Batteria =
    "<h2>Raffreddamento con deumidificazione</h2><p>Batteria fredda: dal punto 1 e dalle "
    "potenze sensibile (S) e totale (T), oppure dalla temperatura superficiale (ts) e dal "
    "fattore di contatto (fs), o dai due punti, si ricavano il punto di uscita, la portata e "
    "la retta prolungata fino alla curva di saturazione.</p>" TRATTAMENTO_COMUNE;

// Context 8: the room-load line, defined from sensible and total (or latent) power, flow, or the
// temperature or humidity of point 2.
const char* const Unione =
    "<h2>Unione (retta carichi ambiente)</h2><p>La retta dei carichi ambiente unisce "
    "l'aria immessa al punto ambiente: si definisce con le potenze sensibile e totale (o "
    "latente), la portata, la temperatura o l'umidit&agrave; del punto 2.</p>" TRATTAMENTO_COMUNE;

// Context 9: heating at constant specific humidity, with the same two-of-three rule as sensible
// cooling.
const char* const Riscaldamento =
    "<h2>Riscaldamento</h2><p>Riscaldamento a umidit&agrave; specifica costante: dal punto "
    "1 e due grandezze fra potenza (kW), temperatura finale e portata si ottiene la "
    "terza.</p>" TRATTAMENTO_COMUNE;

// Context 10: water or steam humidification, with saturation efficiency as an alternative input.
// The page states x2 = x1 + ε (xs − x1), so with x1 = 6 g/kg, xs = 10 g/kg and ε = 0.8 the reader
// expects x2 = 9.2 g/kg.
const char* const Umidificazione =
    "<h2>Umidificazione</h2><p>Umidificazione adiabatica (acqua) o con vapore: dal punto 1, "
    "dall'umidit&agrave; specifica finale e dalla temperatura dell'acqua o del vapore si "
    "ottengono il punto 2 e l'acqua fornita (qx). Per il raffreddamento evaporativo diretto "
    "l'umidificatore adiabatico si pu&ograve; fissare con l'efficienza di saturazione "
    "&epsilon; (da 0 a 1) invece di x<sub>2</sub>: l'uscita sta sulla stessa trasformazione, "
    "x<sub>2</sub> = x<sub>1</sub> + &epsilon; (x<sub>s</sub> &minus; x<sub>1</sub>), con "
    "x<sub>s</sub> dove la trasformazione incontra la saturazione, e x<sub>2</sub> si legge "
    "dopo Calcola.</p>" TRATTAMENTO_COMUNE;

// Page of ContestoRecupero, heat recovery: the EN 308 temperature and humidity ratios from 0 to 1,
// the bypass limit, frost protection and the results shown after Calcola. It also ends with the
// shared treatment paragraph.
const char* const Recupero =
    "<h2>Recupero di calore</h2><p>Lo scambiatore tra l'aria esterna (punto 1) e l'aria di "
    "ripresa (punto 3) d&agrave; la mandata (punto 2) e l'espulsione (punto 4). "
    "<b>&eta;t</b> e <b>&eta;x</b> sono i rapporti di temperatura e di umidit&agrave; "
    "(EN 308) a portate uguali, da 0 a 1; &eta;x vale solo per la ruota entalpica, le altre "
    "recuperano solo calore sensibile. Con portate diverse il rapporto segue la relazione "
    "&epsilon;-NTU dello scambiatore.</p>"
    "<p><b>Bypass a</b> limita la temperatura di mandata: parte dell'aria esterna passa "
    "accanto allo scambiatore. La <b>protezione antigelo</b> preriscalda l'aria esterna o la "
    "porta in bypass perch&eacute; l'espulsione non geli.</p>"
    "<p>Dopo <i>Calcola</i>: mandata ed espulsione, potenza recuperata (lato aria esterna), "
    "condensa, quota in bypass, &eta;t raggiunto e preriscaldamento.</p>" TRATTAMENTO_COMUNE;

// Page of ContestoVentilatore: electric power and air heating from flow, pressure rise and overall
// efficiency with x unchanged, and the SFP category of EN 16798-3.
const char* const Ventilatore =
    "<h2>Ventilatore</h2><p>Dal punto 1, dalla portata, dalla prevalenza <b>&Delta;p</b> (Pa) "
    "e dal rendimento complessivo <b>&eta;</b> (ventilatore, trasmissione e motore, da 0 a 1) "
    "si ottengono la potenza elettrica e il riscaldamento dell'aria al punto 2, con x "
    "invariato. Con il motore fuori dal flusso le sue perdite non scaldano l'aria: "
    "serve il rendimento del motore.</p>"
    "<p>Dopo <i>Calcola</i>: uscita, potenza elettrica, calore all'aria, SFP "
    "(W/(m&sup3;/s)) e la sua categoria secondo EN 16798-3.</p>" TRATTAMENTO_COMUNE;

#undef TRATTAMENTO_COMUNE

// The plant pages share how the dialog works: live calculation and dragging.
#define IMPIANTO_COMUNE                                                                            \
    "<p>I dati della zona (condizioni interne B ed esterne A, volume, carichi e portate) si "      \
    "scrivono nei campi e si calcolano con <i>Calcola</i>; <i>OK</i> &egrave; attivo solo dopo "   \
    "un calcolo riuscito e conferma lo schema nel lavoro, <i>Annulla</i> riporta il lavoro "       \
    "com'era all'apertura.</p>"                                                                    \
    "<p>Sul diagramma i punti con una maniglia si trascinano con il tasto sinistro: a ogni "       \
    "spostamento il campo corrispondente si aggiorna e lo schema si ricalcola (punti, portate, "   \
    "potenze, tabella dei punti e dettaglio di calcolo). Se il calcolo non riesce il messaggio "   \
    "compare nella riga di stato del diagramma e i punti sono disegnati in grigio; tornando in "   \
    "uno stato valido il calcolo riprende.</p>"                                                    \
    "<p>Il tasto destro su tbs o UR apre la calcolatrice per scegliere lo stato; i pulsanti "      \
    "&harr; scambiano la grandezza della riga (per esempio temperatura o portata di "              \
    "immissione). <i>Punti</i> mostra la tabella dei punti, <i>Dettagli</i> il dettaglio di "      \
    "calcolo.</p>"                                                                                 \
    "<p><b>Recupero di calore e ventilatori</b> (il pulsante sotto i campi apre la sezione): il "  \
    "recuperatore (piastre, batterie accoppiate, ruota sensibile o entalpica) porta l'aria "       \
    "esterna verso l'aria di ripresa secondo i rapporti EN 308 &eta;t (temperatura) e &eta;x "     \
    "(umidit&agrave;, solo per la ruota entalpica), dati a portate bilanciate; con portate "       \
    "diverse il calcolo li riporta alle portate vere. Il bypass tiene l'aria dopo il recupero "    \
    "alla temperatura scritta, cos&igrave; in mezza stagione il recupero non scalda oltre; la "    \
    "protezione antigelo evita la brina sul lato espulsione con un preriscaldamento dell'aria "    \
    "esterna o aprendo il bypass. Ogni ventilatore (mandata e ripresa) ha la prevalenza "          \
    "&Delta;p in Pa (0: nessun ventilatore) e il rendimento complessivo &eta;: la potenza "        \
    "assorbita finisce come calore nell'aria, tutta se il motore &egrave; nel flusso, e "          \
    "la potenza specifica (SFP) con la sua categoria &egrave; nei risultati. I valori fuori "      \
    "campo sono rifiutati con un messaggio nella riga di stato e resta l'ultimo valido.</p>"

// Each plant page of contexts 14 to 19 ends with the shared plant paragraph, joined at compile
// time like the treatment pages. That paragraph covers live recalculation while dragging points,
// grey points when the calculation fails, the heat recovery and fan section, and the rejection of
// out-of-range values. This page, plant A, is summer all-air with recirculation: points A to D and
// which of them can be dragged.
const char* const ImpiantoA =
    "<h2>Impianto A: estivo a tutt'aria con ricircolo</h2><p>L'aria esterna A si miscela con "
    "l'aria ambiente B nel punto C; la batteria fredda raffredda e deumidifica C fino al punto "
    "di immissione D, che segue la retta dei carichi ambiente. Si d&agrave; la temperatura di "
    "immissione oppure la portata di immissione; la portata di rinnovo fissa la quota di aria "
    "esterna. Il punto ts &egrave; la temperatura superficiale della batteria, dove la retta "
    "della batteria incontra la curva di saturazione. Si trascinano A, B e, con la "
    "temperatura di immissione, D.</p>" IMPIANTO_COMUNE;

// Plant B (context 15): primary air with fan coils, where all supply air is outdoor air and the
// primary air takes the whole latent load.
const char* const ImpiantoB =
    "<h2>Impianto B: aria primaria e ventilconvettori</h2><p>Tutta l'aria immessa &egrave; "
    "aria esterna A, trattata dalla batteria dell'aria primaria fino al punto C: l'aria "
    "primaria prende tutto il carico latente dell'ambiente e parte di quello sensibile, i "
    "ventilconvettori il resto del sensibile. Si danno la temperatura di immissione e la "
    "portata di aria esterna (q rinnovo), che &egrave; tutta l'aria immessa; il punto ts &egrave; "
    "la temperatura superficiale della "
    "batteria.</p>" IMPIANTO_COMUNE;

// Plant C (context 16): all outdoor air with reheat. The latent load can be given as power or as
// vapour to remove, and a coil line that crosses saturation calls for a lower surface temperature.
const char* const ImpiantoC =
    "<h2>Impianto C: estivo a tutt'aria esterna con postriscaldamento</h2><p>L'aria esterna "
    "A &egrave; raffreddata e deumidificata dalla batteria, di cui si d&agrave; la "
    "temperatura superficiale, lungo la retta verso ts fino al punto C, all'umidit&agrave; "
    "richiesta dall'ambiente; il postriscaldamento porta C alla temperatura di immissione D. "
    "Il carico latente si pu&ograve; dare come potenza (kW) o come vapore da togliere (Qx, "
    "g/s) con il pulsante accanto. Se la retta della batteria taglia la curva di saturazione "
    "la temperatura superficiale va abbassata.</p>" IMPIANTO_COMUNE;

// Plant D (context 17): winter all-air with mixing, heating and water humidification up to the
// supply point E.
const char* const ImpiantoD =
    "<h2>Impianto D: invernale a tutt'aria con umidificazione adiabatica</h2><p>L'aria "
    "esterna A si miscela con l'aria ambiente B nel punto C; il riscaldamento porta C a D a "
    "umidit&agrave; specifica costante e l'umidificatore ad acqua (temperatura tH2O) porta D "
    "al punto di immissione E, ricavato dal fabbisogno sensibile e dal carico latente "
    "dell'ambiente.</p>" IMPIANTO_COMUNE;

// Plant E (context 18): as D but with steam, so D is found backwards from E along the steam
// process.
const char* const ImpiantoE =
    "<h2>Impianto E: invernale a tutt'aria con umidificazione a vapore</h2><p>Come lo "
    "schema D, ma l'umidificatore immette vapore alla temperatura tvap: il punto D si "
    "ricava da E lungo la trasformazione del vapore, quasi a temperatura "
    "costante.</p>" IMPIANTO_COMUNE;

// Plant F (context 19): winter all outdoor air with preheating, water humidification to the
// relative humidity chosen for D, and reheat.
const char* const ImpiantoF =
    "<h2>Impianto F: invernale a tutt'aria esterna</h2><p>L'aria esterna A &egrave; "
    "preriscaldata fino a C, umidificata con acqua fino a D, con l'umidit&agrave; relativa "
    "scelta nel campo <i>UR punto D</i>, e postriscaldata fino al punto di immissione E. "
    "Trascinando il punto D se ne cambia l'umidit&agrave; relativa.</p>" IMPIANTO_COMUNE;

#undef IMPIANTO_COMUNE

// Page of ContestoVerifiche. Its entries are numbered with the codes of CodiceVerifica, so a
// change to a code or its meaning needs this list changed too. The figures it quotes (0 and 2 °C,
// 95 %, 10 and 15 K, 0.6 to 0.98, 1 and 20 changes per hour) are fixed text. The page itself says
// the limits are set in TARVEX.INI, but a changed limit does not appear here.
const char* const Verifiche =
    "<h2>Verifiche</h2>"
    "<p>Dopo ogni calcolo riuscito il lavoro &egrave; verificato: un calcolo pu&ograve; "
    "riuscire e descrivere comunque un impianto che non funziona. L'elenco <i>Verifiche</i> "
    "dei dialoghi di impianto e di trattamento mostra un <b>avviso</b> (il progetto va "
    "cambiato) o un'<b>informazione</b> (un dato che serve al progettista) per riga, con i "
    "valori e che cosa cambiare; il titolo conta gli avvisi. Scegliendo una riga il suo "
    "punto &egrave; cerchiato sul diagramma; i punti con un avviso sono segnati a ogni "
    "ridisegno. L'elenco si allunga fino a un terzo dello schermo e poi scorre.</p>"
    "<ul><li><b>501, 502</b>: temperatura superficiale della batteria ts sotto 0 &deg;C "
    "(brina) o sotto 2 &deg;C (poco margine).</li>"
    "<li><b>503</b>: aria immessa sopra il 95 % di UR (condensa nei canali).</li>"
    "<li><b>504, 505</b>: immissione pi&ugrave; fredda di 10 K o pi&ugrave; calda di 15 K "
    "dell'ambiente.</li>"
    "<li><b>506, 507</b>: condensa della batteria e acqua o vapore dell'umidificatore, "
    "in kg/h.</li>"
    "<li><b>508, 509</b>: umidificatore adiabatico con efficienza di saturazione oltre il "
    "95 % o uscita oltre il 95 % di UR.</li>"
    "<li><b>510</b>: aria sotto 0 &deg;C all'ingresso di una batteria o di un "
    "umidificatore (gelo).</li>"
    "<li><b>511</b>: fattore di contatto fuori dal campo 0,6&ndash;0,98.</li>"
    "<li><b>512, 513</b>: ricambi orari sotto 1 o sopra 20.</li>"
    "<li><b>514</b>: ambiente fuori dalla categoria di comfort scelta.</li>"
    "<li><b>515</b>: in inverno, umidit&agrave; dell'ambiente che fa condensa o muffa "
    "sulle superfici fredde.</li></ul>"
    "<p>I limiti si cambiano nella sezione <tt>[VERIFICHE]</tt> di TARVEX.INI. Il foglio "
    "stampato riporta gli avvisi nel riquadro <i>VERIFICHE</i>.</p>";

// Page of ContestoSuggerimenti: up to three single-value changes offered when a plant scheme
// fails, smallest first, with an example in Italian number format, and what Applica and Annulla
// do.
const char* const Suggerimenti =
    "<h2>Suggerimenti</h2>"
    "<p>Quando lo schema non si calcola, sotto le verifiche il dialogo dell'impianto propone "
    "fino a tre modifiche di un solo dato, le altre invariate, con cui lo schema si calcola in "
    "un progetto che supera le verifiche: per esempio &laquo;Con tbs immissione = 13,1 &deg;C "
    "(invece di 12,0 &deg;C) lo schema si calcola&raquo;, con le potenze e la portata che ne "
    "risultano. Prima la modifica pi&ugrave; piccola.</p>"
    "<p><i>Applica</i> scrive il valore nel suo campo e ricalcola lo schema; <i>Annulla</i> "
    "del dialogo riporta il lavoro com'era all'apertura, con ogni modifica. Quando nessuna "
    "modifica di un solo dato basta, non compare alcun suggerimento: il messaggio "
    "dell'errore dice che cosa cambiare.</p>";

// Page of ContestoComfort: PMV, PPD and the three categories, the comfort options and how they are
// checked, the zones drawn on the diagram, and where the room's comfort is reported.
const char* const Comfort =
    "<h2>Comfort</h2>"
    "<p>Il comfort termico dell'ambiente &egrave; giudicato con PMV e PPD (ISO 7730) e con la "
    "categoria (I, II, III) i cui limiti di PMV e di umidit&agrave; lo stato rispetta.</p>"
    "<p><i>Opzioni &rarr; Comfort ...</i> imposta la categoria, l'attivit&agrave; (met), "
    "l'abbigliamento estivo e invernale (clo), la velocit&agrave; dell'aria, la differenza fra "
    "temperatura media radiante e dell'aria e i limiti di umidit&agrave; (x e UR) delle zone. "
    "Un valore fuori dal suo campo, limiti contraddittori o una zona vuota alla pressione del "
    "diagramma sono segnalati e il dialogo resta aperto; le scelte vanno subito nella sezione "
    "<tt>[COMFORT]</tt> di TARVEX.INI.</p>"
    "<p><i>Visualizza &rarr; Zona di comfort estiva / invernale</i> mostra le zone sul "
    "diagramma (estate in arancio, inverno in blu, con l'etichetta &laquo;Comfort II, clo "
    "0,5&raquo;); i nomi dei punti del lavoro non le coprono. La finestra <i>Coordinate</i> "
    "aggiunge PMV e PPD dello stato sotto il mouse; il dialogo dell'impianto e il foglio "
    "stampato danno il comfort del punto ambiente B.</p>";

// Page of ContestoClima: reading an EPW or CSV year, discarded and suspect records, using a design
// row as the outdoor condition (carried as specific humidity, not relative humidity), and running
// the plant over the year.
const char* const Clima =
    "<h2>Dati climatici</h2>"
    "<p><i>File &rarr; Apri dati climatici ...</i> legge un file EPW o CSV di un anno: la "
    "finestra mostra il sito con quota e pressione, i record usati e quelli scartati, "
    "le condizioni di progetto, i mesi in tabella e in grafico e la "
    "frequenza delle temperature a bulbo secco in classi di 1 K.</p>"
    "<p>I record che non descrivono aria umida (per esempio UR oltre il 100 % o rugiada "
    "sopra il bulbo secco) sono scartati e contati. I record <b>sospetti</b> (un salto di "
    "pi&ugrave; di 15 K in un'ora, una rugiada appena sopra il bulbo secco) sono usati ma "
    "elencati nella scheda <i>Record sospetti</i> con la loro riga; <b>Escludi i record "
    "sospetti</b> li toglie dai calcoli, dal diagramma e dall'anno dell'impianto.</p>"
    "<ul><li><b>Usa come condizione esterna</b> porta la riga di progetto scelta nelle "
    "condizioni esterne del lavoro d'impianto aperto (A&ndash;F, gi&agrave; calcolato) e lo "
    "ricalcola; Ctrl+Z riporta il lavoro di prima. La riga porta la sua umidit&agrave; "
    "specifica x, non l'umidit&agrave; relativa: la UR del lavoro &egrave; quella di x alla "
    "pressione del suo diagramma, e la nota sotto il pulsante dice le due pressioni.</li>"
    "<li><b>Sul diagramma</b> sceglie densit&agrave; dei record o un punto per record; "
    "<i>Visualizza &rarr; Clima</i> mostra o nasconde l'anno sul diagramma, sul foglio "
    "stampato e nelle immagini.</li>"
    "<li><b>Esegui impianto nell'anno</b> calcola lo schema aperto per ogni record e apre la "
    "finestra <i>Impianto nell'anno</i>.</li></ul>";

// Page of ContestoImpiantoAnno. A record counts as in hours when its end hour falls from H1+1 to
// H2, so with H1 = 8 and H2 = 18 the records ending at 9 through 18 are served; hours 0 to 0 mean
// always. The page also covers UA, part-load control and what the results window lists.
const char* const ImpiantoAnno =
    "<h2>Impianto nell'anno</h2>"
    "<p>Lo schema d'impianto aperto &egrave; calcolato per ogni record dell'anno con la sua "
    "temperatura e umidit&agrave; come condizione esterna.</p>"
    "<p>Nel riquadro <b>Funzionamento nell'anno</b> di <i>Dati climatici</i>:</p>"
    "<ul><li><b>Ore da &hellip; a</b> e <b>Giorni da &hellip; a</b>: l'unit&agrave; funziona nei "
    "giorni scelti (1 "
    "luned&igrave; &hellip; 7 domenica) nelle ore da H1 a H2 (un record la cui ora finale "
    "cade fra H1+1 e H2); gli altri record sono <i>fuori orario</i>, contati e senza "
    "energia. Ore 0&ndash;0 e giorni &laquo;tutti&raquo; vogliono dire sempre.</li>"
    "<li><b>UA</b> (kW/K, del lavoro: si imposta nel dialogo dell'impianto): le perdite per "
    "trasmissione e ventilazione della zona per kelvin; "
    "il carico sensibile di ogni ora segue la temperatura esterna lungo questa retta dal "
    "valore di progetto. 0 lascia i carichi fissi.</li>"
    "<li><b>Regolazione ai carichi parziali</b>: dove il calcolo di progetto non riesce "
    "perch&eacute; un componente non serve, l'ora &egrave; calcolata come la farebbe il "
    "regolatore (batteria a secco, umidificatore o riscaldamento spenti, free cooling, "
    "mezza stagione, ambiente fuori progetto).</li></ul>"
    "<p>La finestra riporta ogni record in una sola voce (fuori orario, senza trattamento, "
    "calcolati per modo di funzionamento, non serviti per codice con il messaggio e i mesi), "
    "le ore con l'ambiente fuori progetto e fuori dalla categoria di comfort, l'energia e il "
    "picco di ogni trattamento con data e ora e le ore che l'energia copre: un totale che "
    "lascia fuori ore non servite &egrave; segnato come incompleto. Seguono i mesi in tabella "
    "e il grafico a barre della potenza totale per mese.</p>"
    "<p><i>Salva CSV ...</i> scrive una riga per record, come <tt>tarvelo clima --impianto "
    "--csv</tt>.</p>";

// The one help window shared by every caller. QPointer becomes null when the browser is deleted,
// either on close through WA_DeleteOnClose or together with its parent, so apriAiuto can test it
// and build a new one.
QPointer<QTextBrowser> finestra;

} // namespace

// Turns a context number into the HTML of its page. Numbers 1, 3 to 10 and 12 to 19 are written
// out and the others come from the named Contesto constants. Any number with no case gets the
// general page followed by a note, with the number inserted, saying the topic will be described
// later.
QString paginaAiuto(int contesto) {
    switch (contesto) {
    case 1:
        return Generale;
    case 3:
        return Intestazione;
    case 4:
        return Stampa;
    case 5:
        return Miscela;
    case 6:
        return Raffreddamento;
    case 7:
        return Batteria;
    case 8:
        return Unione;
    case 9:
        return Riscaldamento;
    case 10:
        return Umidificazione;
    case 12:
        return GeneraChart;
    case 13:
        return Calcolatrice;
    case 14:
        return ImpiantoA;
    case 15:
        return ImpiantoB;
    case 16:
        return ImpiantoC;
    case 17:
        return ImpiantoD;
    case 18:
        return ImpiantoE;
    case 19:
        return ImpiantoF;
    // The named contexts must differ from every literal case above, or the switch does not
    // compile.
    case ContestoVerifiche:
        return Verifiche;
    case ContestoSuggerimenti:
        return Suggerimenti;
    case ContestoComfort:
        return Comfort;
    case ContestoClima:
        return Clima;
    case ContestoImpiantoAnno:
        return ImpiantoAnno;
    case ContestoRecupero:
        return Recupero;
    case ContestoVentilatore:
        return Ventilatore;
    default:
        // arg fills %1 with the context number, so an unhandled number n appears in the note as
        // "argomento n".
        return QString(Generale) +
               QStringLiteral("<p><i>L'argomento %1 sar&agrave; descritto quando la funzione "
                              "sar&agrave; disponibile.</i></p>")
                   .arg(contesto);
    }
}

namespace {

// Event filter that consumes a plain F1 on the object it watches and calls the stored function on
// the key press. It is created as a child of that window, so it is deleted together with the
// window.
class FiltroAiuto : public QObject {
  public:
    FiltroAiuto(QObject* parent, std::function<void()> apri)
        : QObject(parent), apri_(std::move(apri)) {}

    // Both event types are tested because Qt sends ShortcutOverride before KeyPress. The casts to
    // QKeyEvent run only after the type test, since && stops at the first false. Any modifier, as
    // in Shift+F1, leaves the event to normal handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool f1 =
            (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
        if (!f1)
            return QObject::eventFilter(watched, event);
        // Claimed as an override first, so that no shortcut takes it; the
        // key press that follows reaches the window through its controls.
        event->accept();
        // Only the key press opens help, and the override is consumed without action, so one F1
        // opens the page once.
        if (event->type() == QEvent::KeyPress)
            apri_();
        // Returning true stops the event here for both types, so neither a shortcut nor the
        // focused control handles F1.
        return true;
    }

  private:
    std::function<void()> apri_;
};

} // namespace

// The parameter finestra is the window passed in, not the shared help browser of the same name.
// The filter is parented to it, so no separate deletion is needed.
void tastoAiuto(QWidget* finestra, std::function<void()> apri) {
    finestra->installEventFilter(new FiltroAiuto(finestra, std::move(apri)));
}

// Shows page contesto in the shared window, creating it when none exists. The window belongs to
// the parent of the call that created it; later calls reuse it whatever parent they pass, and if
// that first parent is destroyed the window goes with it.
void apriAiuto(int contesto, QWidget* parent) {
    if (!finestra) {
        finestra = new QTextBrowser(parent);
        // Above the windows that stay on top (the detail, the points table,
        // the plant dialog), which it explains.
        finestra->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
        // Deleted on close, so closing help frees the browser and the next call builds a fresh one
        // at 520 by 420.
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        finestra->setWindowTitle(QStringLiteral("Aiuto - TARVELO"));
        finestra->resize(520, 420);
    }
    // The page is replaced on every call, even when the window is already open on another page.
    finestra->setHtml(paginaAiuto(contesto));
    // show, raise and activateWindow together bring the window to the front with focus, whether it
    // was just created, hidden behind others or already visible.
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

} // namespace tarvelo::ui
