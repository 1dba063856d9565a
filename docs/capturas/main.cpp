// Takes the user guide's pictures: starts both programs' real windows
// offscreen on a sample survey, clicks through them as a user does and
// saves each window as a PNG.
//   nubrel_guide_pictures OUTPUT_FOLDER
#include "common/Dialogs.h"
#include "municipal/app/MunicipalApp.h"
#include "municipal/app/TFormCadastro.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/data/MunicipalSchema.h"
#include "municipal/summary/TFormKavel.h"
#include "state/StateSchema.h"
#include "state/app/StateApp.h"
#include "state/app/TFormPrincipal.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

// Recife's survey: two strata, their neighbourhoods, the needs rates and the field counts.
const char *const municipalSurvey = R"(
insert into Cadastro values (2611606, 'Recife', 'PE', 520000, 'Jan/2026', '2026');
insert into PlanoAmostral values
  (2611606, 1, 9000, 450, 300, 30, 15, 5, 20, 7),
  (2611606, 2, 8000, 400, 250, 32, 13, 5.2, 19.2, 4);
insert into DefinicaoQuart values
  (1, 1, 'Boa Viagem', NULL, NULL, 120, '7, 27, 47, 67, 87, 107'),
  (1, 2, 'Pina', NULL, NULL, 80, '7, 27, 47, 67'),
  (1, 3, 'Imbiribeira', NULL, NULL, 100, '7, 27, 47, 67, 87'),
  (2, 1, 'Casa Amarela', NULL, NULL, 130, '4, 23, 42, 61, 80, 99, 118'),
  (2, 2, 'Água Fria', NULL, NULL, 120, '4, 23, 42, 61, 80, 99');
insert into Necessidades (CodigoMunicipio, QuantEstratosALevantar, SomaDosImoveisATrabalhar, RendImoveisHomenDia,
  ExameLarvaHoraTecnico, MediaLarvasTubito, HorasDeTrabalho) values (2611606, 2, 850, 25, 20, 5, 8);
insert into Consolidado (Estrato, ImoveisProgramados, ImoveisInspecionados, ImoveisComAegTB, ImoveisComAegOutros,
  ImoveisComAlbTB, ImoveisComAlbOutros, DepositoAegA1, DepositoAegA2, DepositoAegB, DepositoAegC, DepositoAegD1,
  DepositoAegD2, DepositoAegE) values
  (1, 450, 432, 5, 3, 1, 0, 2, 1, 3, 0, 4, 1, 0),
  (2, 400, 381, 14, 6, 2, 1, 3, 2, 6, 1, 9, 2, 1);
insert into Indices (Estrato, ImoveisProgramados) values (1, 450), (2, 400);
)";

// Summaries already imported by the state: municipalities of three states.
const char *const stateRows = R"(
insert into Kavel (Municipio, UF, IIP, IB, Periodo, CodMun, IIPalb, IBalb) values
  ('Recife', 'PE', 2.3, 2.9, 'Jan/2026', 2611606, 0.5, 0.5),
  ('Olinda', 'PE', 4.6, 5.8, 'Jan/2026', 2609600, 0.9, 1.1),
  ('Caruaru', 'PE', 0.7, 0.8, 'Jan/2026', 2604106, 0, 0),
  ('Petrolina', 'PE', 1.4, 1.6, 'Jan/2026', 2611101, 0.2, 0.2),
  ('São Gonçalo', 'RJ', 3.1, 3.8, 'Jan/2026', 3304904, 0.4, 0.5),
  ('Niterói', 'RJ', 0.5, 0.6, 'Jan/2026', 3303302, 0, 0),
  ('Campinas', 'SP', 1.1, 1.3, 'Jan/2026', 3509502, 0.3, 0.3),
  ('Santos', 'SP', 5.2, 6.4, 'Jan/2026', 3548500, 1.2, 1.4);
)";

// The folder every picture is written to; main sets it before any capture runs.
QDir output;
// Set by any failed step. A failure does not stop the run: later pictures are still attempted, and
// main returns 1 at the end.
bool failed = false;

// Shows the window and processes pending events so layout and painting are done before grab()
// takes the picture, which goes to output as name plus ".png". A failed write is reported on
// stderr and marks the run failed.
void save(QWidget *window, const QString &name)
{
    window->show();
    QApplication::processEvents();
    if (!window->grab().save(output.filePath(name + QStringLiteral(".png")))) {
        std::fprintf(stderr, "Não foi possível gravar %s.png\n", qPrintable(name));
        failed = true;
    }
}

// Looks up the widget by its caption under root and clicks it with the left button. A missing
// widget, or one that is not a button, only marks the run failed, and the caller goes on.
void click(QWidget *root, const QString &caption)
{
    auto *button = qobject_cast<QAbstractButton *>(TestSupport::findByCaption(root, caption));
    if (!button) {
        std::fprintf(stderr, "Botão \"%s\" não encontrado\n", qPrintable(caption));
        failed = true;
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// Tab texts are compared exactly, '&' marks included. If several tabs share the title the last one
// becomes current; with no match the current tab stays as it was.
void showTab(QTabWidget *tabs, const QString &title)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title)
            tabs->setCurrentIndex(i);
}

// Returns the first tab widget under root, in findChildren() order, that has a tab with exactly
// this title; nullptr when there is none.
QTabWidget *tabsWith(QWidget *root, const QString &title)
{
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title)
                return tabs;
    return nullptr;
}

void municipalPictures()
{
    // The schema is created and the sample survey written into that file before MunicipalApp is
    // built, so its windows open on that data.
    TestSupport::WorkFolder folder;
    MunicipalSchema::create(MunicipalSchema::fileName);
    TestSupport::sqlite(folder.file(MunicipalSchema::fileName), QString::fromUtf8(municipalSurvey));
    MunicipalApp app;
    save(app.FormPrincipal, QStringLiteral("municipal-principal"));
    // "Entrar" opens the work window whose tabs are captured next.
    click(app.FormPrincipal, QStringLiteral("Entrar"));
    TFormDadosGerais *work = app.FormDadosGerais;
    work->resize(1100, 760);
    // Each of the three tab widgets is found by a tab it holds. If any is missing, the municipal
    // pictures end here and the run is marked failed.
    QTabWidget *outer = tabsWith(work, QStringLiteral("Consolidado"));
    QTabWidget *parameters = tabsWith(work, QStringLiteral("Plano amostral"));
    QTabWidget *consolidated = tabsWith(work, QStringLiteral("Entrada de dados"));
    if (!outer || !parameters || !consolidated) {
        std::fprintf(stderr, "Abas da janela de trabalho não encontradas\n");
        failed = true;
        return;
    }
    showTab(outer, QStringLiteral("Cálculo de parâmetros"));
    showTab(parameters, QStringLiteral("Plano amostral"));
    save(work, QStringLiteral("municipal-plano-amostral"));
    showTab(parameters, QStringLiteral("Definição de quarteirões"));
    save(work, QStringLiteral("municipal-quarteiroes"));
    showTab(outer, QStringLiteral("Planejamento de necessidades"));
    save(work, QStringLiteral("municipal-necessidades"));
    showTab(outer, QStringLiteral("Consolidado"));
    showTab(consolidated, QStringLiteral("Entrada de dados"));
    // The "Cálculo" button is looked up only under entryPage(), not the whole work window.
    click(work->entryPage(), QStringLiteral("Cálculo"));
    save(work, QStringLiteral("municipal-entrada-de-dados"));
    showTab(consolidated, QStringLiteral("Índices"));
    save(work, QStringLiteral("municipal-indices"));
    click(work, QStringLiteral("Gerar dados para Kavel"));
    save(app.FormKavel, QStringLiteral("municipal-resumo"));
    // The summary window is hidden before the next click so it is out of the way of the
    // registration picture.
    app.FormKavel->hide();
    click(work, QStringLiteral("Editar Cadastro"));
    save(app.FormCadastro, QStringLiteral("municipal-cadastro"));
}

void statePictures()
{
    TestSupport::WorkFolder folder;
    StateSchema::create(StateSchema::fileName);
    // The state rows are stored before StateApp is built, so its first window already lists them.
    TestSupport::sqlite(folder.file(StateSchema::fileName), QString::fromUtf8(stateRows));
    StateApp app;
    TFormPrincipal *window = app.FormPrincipal;
    window->resize(1100, 680);
    save(window, QStringLiteral("estadual-registro"));
    QTabWidget *tabs = tabsWith(window, QStringLiteral("Classificação"));
    if (!tabs) {
        std::fprintf(stderr, "Aba \"Classificação\" não encontrada\n");
        failed = true;
        return;
    }
    showTab(tabs, QStringLiteral("Classificação"));
    save(window, QStringLiteral("estadual-tabela"));
    auto *classes = qobject_cast<QComboBox *>(
        TestSupport::findByCaption(window, QStringLiteral("Classificar municípios por faixa de IIP :")));
    if (classes) {
        // setCurrentText() selects the item with that text; if no item matches, the selection
        // stays as it was.
        classes->setCurrentText(QStringLiteral("IIP>=4"));
        save(window, QStringLiteral("estadual-classificacao"));
    } else {
        std::fprintf(stderr, "Lista de classes não encontrada\n");
        failed = true;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform must be set before QApplication is built, since it is chosen when the
    // application starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The argument is checked only after QApplication exists; a wrong count ends with exit code 2.
    if (argc != 2) {
        std::fprintf(stderr, "Uso: nubrel_guide_pictures PASTA\n");
        return 2;
    }
    // The folder is made absolute at once, so it stays fixed to the directory that was current at
    // start.
    output.setPath(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    // mkpath(".") creates the folder and any missing parent folders.
    output.mkpath(QStringLiteral("."));
    // Nothing is asked: the sample survey is complete, and a question would stop here.
    Dialogs::setScripted(true);
    // Held in a named variable so it lives until main returns, across both capture runs.
    const auto home = TestSupport::ownHome();
    // The municipal run comes first, then the state run. Each run builds its own work folder and
    // application, which are gone when it returns.
    municipalPictures();
    statePictures();
    // Exit code 0 only if every step succeeded, 1 if any step failed.
    return failed ? 1 : 0;
}
