// Takes the municipality module's pictures for the user guide: starts its
// real windows offscreen on a sample survey, clicks through them as a user
// does and saves each window as a PNG.
//   nubrel_guide_pictures_municipal OUTPUT_FOLDER
#include "docs/capturas/Capturas.h"
#include "municipal/app/MunicipalApp.h"
#include "municipal/app/TFormCadastro.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/data/MunicipalSchema.h"
#include "municipal/results/EntradaDeDadosPage.h"
#include "municipal/results/TFormEstatistica.h"
#include "municipal/results/TFormGraficos.h"
#include "municipal/summary/TFormKavel.h"

using namespace Capturas;
using namespace MunicipalWindows;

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

// Fills a database with the sample survey, then opens the module and saves each window in the
// order a user would reach it.
void municipalPictures()
{
    TestSupport::WorkFolder folder;
    // Schema and inserts go in before MunicipalApp is constructed, because its constructor opens
    // the data sets.
    MunicipalSchema::create(MunicipalSchema::fileName);
    TestSupport::sqlite(folder.file(MunicipalSchema::fileName), QString::fromUtf8(municipalSurvey));
    MunicipalApp app;
    // The main window is saved before "Entrar". Because the survey inserts a Cadastro row,
    // "Entrar" opens the work window, not the registration.
    save(app.FormPrincipal(), QStringLiteral("municipal-principal"));
    click(app.FormPrincipal(), QStringLiteral("Entrar"));
    TFormDadosGerais *work = app.FormDadosGerais();
    // A fixed size keeps every picture of the work window the same, whatever the screen size.
    work->resize(1100, 760);
    // Each caption picks one of the three tab widgets built by the work window: the outer tabs,
    // the parameter pages and the consolidated pages.
    QTabWidget *outer = tabsWith(work, QStringLiteral("Consolidado"));
    QTabWidget *parameters = tabsWith(work, QStringLiteral("Plano amostral"));
    QTabWidget *consolidated = tabsWith(work, QStringLiteral("Entrada de dados"));
    // If any of the three is missing, no further picture is taken.
    if (!outer || !parameters || !consolidated)
        return fail(QStringLiteral("Abas da janela de trabalho não encontradas"));
    // An inner tab is visible only while the outer page holding it is current, so the outer tab is
    // chosen first.
    showTab(outer, QStringLiteral("Cálculo de parâmetros"));
    showTab(parameters, QStringLiteral("Plano amostral"));
    save(work, QStringLiteral("municipal-plano-amostral"));
    showTab(parameters, QStringLiteral("Definição de quarteirões"));
    save(work, QStringLiteral("municipal-quarteiroes"));
    showTab(outer, QStringLiteral("Planejamento de necessidades"));
    save(work, QStringLiteral("municipal-necessidades"));
    showTab(outer, QStringLiteral("Consolidado"));
    showTab(consolidated, QStringLiteral("Entrada de dados"));
    // Runs the entry page's calculation, which per the help text produces the indices shown on the
    // next page.
    click(work->entryPage(), QStringLiteral("Cálculo"));
    save(work, QStringLiteral("municipal-entrada-de-dados"));
    showTab(consolidated, QStringLiteral("Índices"));
    save(work, QStringLiteral("municipal-indices"));
    click(work, QStringLiteral("Estatística"));
    save(app.FormEstatistica(), QStringLiteral("municipal-estatistica"));
    app.FormEstatistica()->hide();
    click(work, QStringLiteral("Gráficos"));
    TFormGraficos *charts = app.FormGraficos();
    charts->resize(1100, 760);
    save(charts, QStringLiteral("municipal-graficos"));
    click(charts, QStringLiteral("Estratos com alto risco"));
    save(charts, QStringLiteral("municipal-graficos-alto-risco"));
    click(charts, QStringLiteral("Fechar")); // all strata again on the page "Índices"
    // Reaches TFormKavel::generate through the work window's summaryRequested signal, then saves
    // the summary window.
    click(work, QStringLiteral("Gerar dados para Kavel"));
    save(app.FormKavel(), QStringLiteral("municipal-resumo"));
    app.FormKavel()->hide();
    // Opens the registration through showForEditing, so the row is in edit in the picture.
    click(work, QStringLiteral("Editar Cadastro"));
    save(app.FormCadastro(), QStringLiteral("municipal-cadastro"));
}

} // namespace

int main(int argc, char *argv[])
{
    // The output folder comes from the command line.
    return Capturas::run(argc, argv, municipalPictures);
}
