/*
 * Builds the entry window: a banner with logo and titles, a centred label naming the registered
 * municipality, a credits link, and the buttons "Entrar", "Limpar BD" and "Encerrar". The window
 * works before it has a data module. Until setDataModule hands one over, showing leaves the label
 * alone, clearing does nothing, and closing is allowed at once. Each time the window shows, the
 * label is refilled from the current registration row. "Entrar" and "Créditos" only emit signals
 * for other code to act on, while closing the window ends the whole application.
 */
#include "municipal/app/TFormPrincipal.h"

#include "common/DataSet.h"
#include "common/DialogQuestions.h"
#include "common/Dialogs.h"
#include "common/Looks.h"
#include "common/UnsavedRows.h"
#include "municipal/app/Artwork.h"
#include "municipal/data/ClearDatabase.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace MunicipalWindows {

TFormPrincipal::TFormPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Nubrel - Tarvessa"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *banner = new QLabel(central);
    banner->setPixmap(Artwork::banner(560, 120));
    auto *bannerLayout = new QHBoxLayout(banner);
    auto *logo = new QLabel(banner);
    logo->setPixmap(Artwork::logo(80));
    bannerLayout->addWidget(logo);
    auto *titles = new QVBoxLayout;
    auto *title = new DrawnLabel(QStringLiteral("Nubrel - Versão 1.2"), 22, 0, banner);
    Looks::emphasise(title, Looks::Emphasis::Bold);
    Looks::colour(title, Qt::white);
    auto *office = new DrawnLabel(QStringLiteral("Kavel - ") + QStringLiteral("Pelvane"), 12, 0, banner);
    Looks::emphasise(office, Looks::Emphasis::Plain);
    Looks::colour(office, Qt::white);
    titles->addWidget(title);
    titles->addWidget(office);
    bannerLayout->addLayout(titles);
    bannerLayout->addStretch();
    layout->addWidget(banner);

    // The label starts empty. FormShow fills it each time the window shows, and BtnLimparBDClick
    // empties it after a clear.
    m_municipality = new DrawnLabel(QString(), 14, 0, central);
    m_municipality->setObjectName(QStringLiteral("LabelMunicipio"));
    m_municipality->setAlignment(Qt::AlignCenter);
    Looks::emphasise(m_municipality, Looks::Emphasis::Bold);
    layout->addWidget(m_municipality);

    auto *credits = new QPushButton(QStringLiteral("Créditos"), central);
    credits->setFlat(true);
    credits->setCursor(Qt::PointingHandCursor);
    QFont link;
    link.setUnderline(true);
    credits->setFont(link);
    Looks::colour(credits, QColor(0x06, 0x45, 0xad));
    connect(credits, &QPushButton::clicked, this, &TFormPrincipal::creditsRequested);
    layout->addWidget(credits, 0, Qt::AlignRight);

    auto *buttons = new QHBoxLayout;
    auto *enter = new QPushButton(QStringLiteral("Entrar"), central);
    auto *clear = new QPushButton(QStringLiteral("Limpar BD"), central);
    auto *quit = new QPushButton(QStringLiteral("Encerrar"), central);
    buttons->addStretch();
    buttons->addWidget(enter);
    buttons->addWidget(clear);
    buttons->addWidget(quit);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(enter, &QPushButton::clicked, this, &TFormPrincipal::enterRequested);
    Dialogs::connectStep(clear, &QPushButton::clicked, this, &TFormPrincipal::BtnLimparBDClick);
    // "Encerrar" goes through close(), so it meets the same unsaved-row check in closeEvent as the
    // title bar's close button.
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    setCentralWidget(central);
    statusBar()->addWidget(new QLabel(QStringLiteral("Nubrel - Versão 1.2"), this));
}

QString TFormPrincipal::municipalityLabel() const
{
    return m_municipality->text();
}

void TFormPrincipal::setMunicipalityLabel(const QString &text)
{
    m_municipality->setText(text);
}

void TFormPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The base handler runs first, then the label is reread, so a window shown again after the
    // registration changed names the new municipality.
    FormShow();
}

void TFormPrincipal::closeEvent(QCloseEvent *event)
{
    // A row being edited or entered in any window is stored, dropped or kept as the user says.
    bool mayLeave = !m_dm;
    // mayLeave starts true only when there is no data module. Otherwise it stays false unless the
    // step's lambda assigns true, so the window stays open when the settling does not complete.
    if (m_dm) {
        DialogQuestions ask(this);
        Dialogs::runStep(this, [&] {
            // Only the data sets that are direct children of the data module are settled. ask
            // supplies the questions put to the user for each pending row.
            mayLeave = UnsavedRows::settleBeforeLeaving(
                m_dm->findChildren<DataSet *>(Qt::FindDirectChildrenOnly).toVector(), ask);
        });
    }
    if (!mayLeave) {
        // An ignored event leaves both the window and the program running.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    QApplication::quit(); // the program ends with its main window, whatever else is open
}

void TFormPrincipal::FormShow()
{
    // Without a data module, the label keeps whatever text it had.
    if (!m_dm)
        return;
    DataSet &cadastro = *m_dm->ADOTableCadastro;
    // A row with Municipio "Tarvo" and UF "XY" gives the label "Tarvo - XY".
    setMunicipalityLabel(cadastro.asText(MunicipalFields::Municipio) + QStringLiteral(" - ")
                         + cadastro.asText(MunicipalFields::UF));
}

void TFormPrincipal::BtnLimparBDClick()
{
    if (!m_dm)
        return;
    // One slip of the mouse must not erase a survey: ask, with "Não" as the default.
    if (!Dialogs::question(this, QStringLiteral("Limpar BD"),
                           QStringLiteral("Apagar todos os dados do levantamento atual (cadastro, plano amostral, "
                                          "bairros, necessidades e resultados)?"),
                           true))
        return;
    // This runs only after the user answered yes. The label is emptied after the clear because the
    // registration row it showed no longer exists.
    clearDatabase(*m_dm);
    setMunicipalityLabel(QString());
}

} // namespace MunicipalWindows
