/*
 * Shows a calculation's checks in a list whose height follows its wrapped messages, and reports
 * the point of the chosen check to a callback. mostra fills the list, counts the warnings into the
 * title and resets the choice to none. adattaAltezza runs again after each fill and each width
 * change, so the fixed height follows the text and the width.
 */
#include "ui/lista_verifiche.h"

#include "ui/help_window.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvelo::ui {

ListaVerifiche::ListaVerifiche(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Verifiche"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    titolo_ = new QLabel(QStringLiteral("&Verifiche"), this);
    elenco_ = new QListWidget(this);
    elenco_->setObjectName(QStringLiteral("lstVerifiche"));
    elenco_->setAccessibleName(QStringLiteral("Verifiche"));
    elenco_->setWordWrap(true);
    elenco_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    elenco_->setSelectionMode(QAbstractItemView::SingleSelection);
    titolo_->setBuddy(elenco_);
    v->addWidget(titolo_);
    v->addWidget(elenco_);
    // Each check's point travels in the item's Qt::UserRole data. A cleared selection, or the
    // "Nessuna osservazione" item, which carries no such data, gives 0.
    connect(elenco_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item, QListWidgetItem*) {
                if (scelto_)
                    scelto_(item ? item->data(Qt::UserRole).toInt() : 0);
            });
    // Ahead of the dialog's own page: what the checks are and their limits.
    tastoAiuto(this, [this] { apriAiuto(ContestoVerifiche, this); });
    // Sizes the still-empty list to its three-row minimum before the first mostra.
    adattaAltezza();
}

void ListaVerifiche::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the width changes how the messages wrap, and the height is what adattaAltezza itself
    // sets.
    if (event->size().width() != event->oldSize().width())
        adattaAltezza();
}

void ListaVerifiche::adattaAltezza() {
    // Each message wrapped at the list's width beside its icon. The list
    // takes this widget's width (the viewport follows only after this
    // widget's resize); before it is laid out, the width its window asks.
    int esterna = width();
    if (!testAttribute(Qt::WA_WState_Visible) && parentWidget())
        esterna = std::max(esterna, parentWidget()->sizeHint().width() - 24);
    const int icona = elenco_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, elenco_);
    const int barra = elenco_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, elenco_);
    // Text width left beside the icon, at least 120: a width of 400, a frame of 1, a scroll bar of
    // 16 and an icon of 16 leave 400 - 2 - 16 - 16 - 16 = 350.
    const int larghezza = std::max(120, esterna - 2 * elenco_->frameWidth() - barra - icona - 16);
    const QFontMetrics fm = elenco_->fontMetrics();
    int alto = 0;
    for (int i = 0; i < elenco_->count(); ++i) {
        const QRect r = fm.boundingRect(QRect(0, 0, larghezza, 100000), Qt::TextWordWrap,
                                        elenco_->item(i)->text());
        alto += std::max(icona, r.height()) + 6;
    }
    const int righe = 3 * (fm.height() + 6); // the empty list keeps room for a few
    const int schermo = screen() ? screen()->availableGeometry().height() : 800;
    const int cornice = 2 * elenco_->frameWidth() + 4;
    // Clamped between three rows and a third of the screen, then the frame is added. With rows of
    // 16 (a minimum of 66), a 1080-high screen (a cap of 360) and messages totalling 500, the list
    // gets 360 + 6 = 366 and scrolls the rest.
    elenco_->setFixedHeight(std::clamp(alto, righe, std::max(righe, schermo / 3)) + cornice);
}

void ListaVerifiche::mostra(const std::vector<Verifica>& verifiche, bool calcolato) {
    // Keeps clear() and the new items from firing currentItemChanged, so scelto_ hears only the
    // single reset to 0 at the end.
    const QSignalBlocker blocco(elenco_);
    elenco_->clear();
    avvisi_ = 0;
    const QIcon avviso = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon informa = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    for (const Verifica& c : verifiche) {
        const bool grave = c.livello == LivelloVerifica::Avviso;
        avvisi_ += grave ? 1 : 0;
        auto* item = new QListWidgetItem(grave ? avviso : informa,
                                         QString::fromUtf8(c.messaggio.c_str()), elenco_);
        item->setData(Qt::UserRole, c.punto);
        item->setToolTip(
            QStringLiteral("%1 %2").arg(c.codice).arg(QString::fromUtf8(nomeLivello(c.livello))));
    }
    // A clean calculation with no checks says so in one item, while a run that ended in an error
    // leaves the list empty.
    if (verifiche.empty() && calcolato)
        new QListWidgetItem(QStringLiteral("Nessuna osservazione"), elenco_);
    adattaAltezza();
    // The & mnemonic is kept, since the label is the list's buddy; 2 warnings read "&Verifiche (2
    // avvisi)".
    titolo_->setText(avvisi_ == 0   ? QStringLiteral("&Verifiche")
                     : avvisi_ == 1 ? QStringLiteral("&Verifiche (1 avviso)")
                                    : QStringLiteral("&Verifiche (%1 avvisi)").arg(avvisi_));
    if (scelto_)
        scelto_(0);
}

} // namespace tarvelo::ui
