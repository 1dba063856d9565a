/*
 * Tests the risk-map chain. MunicipalMesh reads GeoJSON outlines, projects them onto a plane and
 * finds them by code. RiskMap joins those outlines with survey rows for one UF, or the whole
 * country when the UF is empty, and one period, giving each outline a class and listing rows that
 * have no outline. RiskMapPainter draws the areas through a transform fitted to the map's bounds,
 * and RiskMapReport turns the map into a page image or PDF. TFormMapaRisco and RiskMapView show
 * the map in the app with tooltips, click selection, wheel zoom and printing; each test first
 * fills a StateFolder, then reads its rows through StateData.
 */
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/StepError.h"
#include "common/report/ReportEngine.h"
#include "state/StateData.h"
#include "state/SurveyRows.h"
#include "state/app/RiskMapView.h"
#include "state/app/TFormMapaRisco.h"
#include "state/map/MunicipalMesh.h"
#include "state/map/RiskMap.h"
#include "state/map/RiskMapPainter.h"
#include "state/map/RiskMapReport.h"
#include "tests/state/MapPixels.h"
#include "tests/state/StateAppFixture.h"

using namespace StateWindows;
#include "tests/state/SurveyFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

namespace {

// The municipalities created after the mesh was drawn.
const long long newMunicipalities[] = {1504752, 2206720, 4212650, 4220000, 4314548, 5006275};

QColor at(const QImage &image, const QPoint &p)
{
    // QColor built from a QRgb is opaque, so it compares equal to the plain QColor(r, g, b) values
    // that the tests expect.
    return QColor(image.pixel(p));
}

} // namespace

class TestRiskMap : public QObject
{
    Q_OBJECT

private slots:
    void meshOfTheCountry();
    void readsMultiPolygonsAndRefusesOtherText();
    void smallStateColours();
    void municipalitiesWithoutOutlineAreListed();
    void pagePictureAndPdf();
    void windowPointsClicksZoomsAndPrints();
};

void TestRiskMap::meshOfTheCountry()
{
    const MunicipalMesh &mesh = MunicipalMesh::country();
    // country() returns the same object on every call.
    QVERIFY(&mesh == &MunicipalMesh::country()); // read once
    // 5,564 features, of which some carry no shape; none of the six newer municipalities.
    QVERIFY(mesh.outlines().size() > 5500 && mesh.outlines().size() <= 5564);
    // None of the six codes has an outline, so find returns null for each.
    for (const long long code : newMunicipalities)
        QVERIFY(!mesh.find(code));
    const MunicipalMesh::Outline *rioBranco = mesh.find(1200401);
    QVERIFY(rioBranco);
    QCOMPARE(rioBranco->name, QStringLiteral("Rio Branco"));
    QCOMPARE(rioBranco->uf, QStringLiteral("AC"));
    int acre = 0;
    for (const auto &o : mesh.outlines())
        acre += o.uf == QLatin1String("AC");
    QCOMPARE(acre, 22);
    // Acre lies west of Brasília and north of Porto Alegre on the plane.
    QVERIFY(mesh.bounds(QStringLiteral("AC")).right() < mesh.find(5300108)->bounds.left());
    QVERIFY(mesh.find(4314902)->bounds.top() > rioBranco->bounds.bottom());
    QCOMPARE(MunicipalMesh::ufOfCode(3304557), QStringLiteral("RJ"));
    // The UF comes from the code alone, and a code matching no UF gives an empty string.
    QCOMPARE(MunicipalMesh::ufOfCode(9900000), QString());
}

void TestRiskMap::readsMultiPolygonsAndRefusesOtherText()
{
    const QByteArray json = R"({"type":"FeatureCollection","features":[
        {"type":"Feature","geometry":{"type":"MultiPolygon","coordinates":[
            [[[-50,-10],[-49,-10],[-49,-11],[-50,-11],[-50,-10]]],
            [[[-48,-10],[-47,-10],[-47,-11],[-48,-11],[-48,-10]]]]},
         "properties":{"id":"1700001","name":"Ilhas"}},
        {"type":"Feature","geometry":null,"properties":{"id":"1700002","name":"Sem forma"}},
        {"type":"Feature","geometry":{"type":"Polygon","coordinates":[[[-50,-12],[-49,-12],[-49,-13],[-50,-12]]]},
         "properties":{"id":1700003,"name":"Numérico"}}]})";
    const MunicipalMesh mesh = MunicipalMesh::fromGeoJson(json);
    // Of the three features, the one with a null geometry is skipped; the numeric id of the third
    // is accepted like a string id.
    QCOMPARE(mesh.outlines().size(), 2);
    const auto *islands = mesh.find(1700001);
    QVERIFY(islands);
    // No feature carries a UF property, so "TO" is derived from the code.
    QCOMPARE(islands->uf, QStringLiteral("TO"));
    const QPointF west = MunicipalMesh::project(-49.5, -10.5);
    const QPointF east = MunicipalMesh::project(-47.5, -10.5);
    const QPointF between = MunicipalMesh::project(-48.5, -10.5);
    QVERIFY(islands->path.contains(west));
    QVERIFY(islands->path.contains(east));
    // Both polygons of the MultiPolygon end up in one path, while the point between them lies in
    // neither.
    QVERIFY(!islands->path.contains(between));
    QVERIFY(!mesh.find(1700002));
    QVERIFY(mesh.find(1700003));

    // Broken JSON, a top level that is not an object, and a coordinate that is not a number each
    // throw StepError.
    QVERIFY_THROWS_EXCEPTION(StepError, MunicipalMesh::fromGeoJson("{\"type\":"));
    QVERIFY_THROWS_EXCEPTION(StepError, MunicipalMesh::fromGeoJson("[1, 2]"));
    QVERIFY_THROWS_EXCEPTION(
        StepError, MunicipalMesh::fromGeoJson(R"({"features":[{"geometry":{"type":"Polygon","coordinates":[[["a"]]]},
                                                 "properties":{"id":"1"}}]})"));
}

void TestRiskMap::smallStateColours()
{
    StateFolder folder;
    insertAcre(folder);
    StateData data;
    const auto rows = SurveyRows::read(*data.ADOQueryKavel);
    const RiskMap map(MunicipalMesh::country(), rows, QStringLiteral("AC"), QStringLiteral("Março 2026"));
    QCOMPARE(map.title(), QStringLiteral("Classificação de risco pelo IIP – AC – Março 2026"));
    // 1 high, 1 medium, 2 low, 1 unclassified and 17 without survey make up the 22 areas of Acre.
    QCOMPARE(map.areas().size(), 22);
    QCOMPARE(map.count(MunicipalRisk::Class::High), 1);
    QCOMPARE(map.count(MunicipalRisk::Class::Medium), 1);
    QCOMPARE(map.count(MunicipalRisk::Class::Low), 2);
    QCOMPARE(map.count(MunicipalRisk::Class::Unclassified), 1);
    QCOMPARE(map.count(MunicipalRisk::Class::NoSurvey), 17);
    // Every Acre row has an outline, so nothing is listed apart.
    QVERIFY(map.withoutOutline().isEmpty());

    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Maps the map's projected bounds onto the image rectangle; the same transform later locates
    // pixels.
    const QTransform transform = RiskMapPainter::fit(map.bounds(), QRectF(image.rect()));
    {
        // The painter lives in its own block so that it ends before the image is read.
        QPainter painter(&image);
        RiskMapPainter::paintAreas(painter, map, transform);
    }
    const struct
    {
        long long code;
        QColor colour;
    } expected[] = {
        {1200401, QColor(255, 0, 0)},     // Rio Branco 4.5: Alto, red
        {1200203, QColor(255, 255, 0)},   // Cruzeiro do Sul 2.1: Médio, yellow
        {1200500, QColor(0, 255, 0)},     // Sena Madureira 0.4: Baixo, lime
        {1200609, QColor(0, 255, 0)},     // Tarauacá 0.9: Baixo
        {1200302, QColor(150, 150, 150)}, // Feijó 0.95: between the bands
        {1200708, QColor(221, 221, 221)}, // Xapuri: a row of another period only
        {1200054, QColor(221, 221, 221)}, // Assis Brasil: no row
    };
    for (const auto &e : expected) {
        const auto *outline = MunicipalMesh::country().find(e.code);
        QVERIFY(outline);
        // interiorPixel picks a pixel inside the outline under the transform; the test fails here
        // if the outline is too small to hold one.
        const std::optional<QPoint> p = interiorPixel(outline->path, transform);
        QVERIFY2(p, qPrintable(outline->name));
        QCOMPARE(at(image, *p), e.colour);
        // Mapping the pixel back through the inverted transform must hit the same municipality in
        // areaAt.
        QCOMPARE(map.areaAt(transform.inverted().map(QPointF(*p)))->outline->code, e.code);
    }
    // The other period: Rio Branco medium there, Sena Madureira without a row.
    const RiskMap january(MunicipalMesh::country(), rows, QStringLiteral("AC"), QStringLiteral("Jan/2026"));
    const auto classOf = [&january](long long code) {
        for (const auto &a : january.areas())
            if (a.outline->code == code)
                return a.risk;
        // Returned only for a code with no area; the two codes checked here are both in Acre's
        // areas.
        return MunicipalRisk::Class::Unclassified;
    };
    QCOMPARE(classOf(1200401), MunicipalRisk::Class::Medium);
    // Sena Madureira's only row is of "1º ciclo 2026", so for Jan/2026 it has no survey.
    QCOMPARE(classOf(1200500), MunicipalRisk::Class::NoSurvey);
}

void TestRiskMap::municipalitiesWithoutOutlineAreListed()
{
    StateFolder folder;
    insertSurveyRows(folder, {
                                 {"Mojuí dos Campos", "PA", 1504752, "1.5", "2.0", "2º ciclo 2026"},
                                 {"Nazária", "PI", 2206720, "4.0", "5.0", "2º ciclo 2026"},
                                 {"Balneário Rincão", "SC", 4212650, "0.5", "0.5", "2º ciclo 2026"},
                                 {"Pescaria Brava", "SC", 4220000, "0.0", "0.0", "2º ciclo 2026"},
                                 {"Pinto Bandeira", "RS", 4314548, "", "", "2º ciclo 2026"},
                                 {"Paraíso das Águas", "MS", 5006275, "2.0", "2.5", "2º ciclo 2026"},
                                 {"Florianópolis", "SC", 4205407, "1.0", "1.0", "2º ciclo 2026"},
                                 {"Sem código", "SC", 0, "1.0", "1.0", "2º ciclo 2026"},
                             });
    StateData data;
    const auto rows = SurveyRows::read(*data.ADOQueryKavel);
    // An empty UF makes the map cover the whole country, titled "Brasil".
    const RiskMap country(MunicipalMesh::country(), rows, QString(), QStringLiteral("2º ciclo 2026"));
    QCOMPARE(country.title(), QStringLiteral("Classificação de risco pelo IIP – Brasil – 2º ciclo 2026"));
    // Seven entries: the six newer codes plus the row with code 0; Florianópolis has an outline
    // and is not listed.
    QCOMPARE(country.withoutOutline().size(), 7);
    for (const long long code : newMunicipalities)
        QVERIFY2(country.withoutOutline().filter(QString::number(code)).size() == 1, qPrintable(QString::number(code)));
    QVERIFY(country.withoutOutline().contains(QStringLiteral("Nazária (2206720): Alto")));
    // A row with code 0 is listed by name alone, without a code in parentheses.
    QVERIFY(country.withoutOutline().contains(QStringLiteral("Sem código: Médio")));
    // Counted in their classes all the same.
    QCOMPARE(country.count(MunicipalRisk::Class::Medium), 4);
    QCOMPARE(country.count(MunicipalRisk::Class::Low), 2);
    QCOMPARE(country.count(MunicipalRisk::Class::High), 1);
    QCOMPARE(country.count(MunicipalRisk::Class::Unclassified), 1);

    const RiskMap sc(MunicipalMesh::country(), rows, QStringLiteral("SC"), QStringLiteral("2º ciclo 2026"));
    // Within SC, Balneário Rincão, Pescaria Brava and Sem código have no outline; Florianópolis
    // and Sem código are the two medium ones.
    QCOMPARE(sc.withoutOutline().size(), 3);
    QCOMPARE(sc.count(MunicipalRisk::Class::Medium), 2);
}

void TestRiskMap::pagePictureAndPdf()
{
    StateFolder folder;
    insertAcre(folder);
    // Code 1299999 has no outline, so "Nova" raises the high count to 2 and appears under "Sem
    // contorno", while the 22 outlined areas keep 17 without survey.
    insertSurveyRows(folder, {{"Nova", "AC", 1299999, "4.2", "5.0", "Março 2026"}});
    StateData data;
    const auto rows = SurveyRows::read(*data.ADOQueryKavel);
    const RiskMap map(MunicipalMesh::country(), rows, QStringLiteral("AC"), QStringLiteral("Março 2026"));
    const RiskMapReport report(map);
    const QImage page = report.image();
    QCOMPARE(page.size(), QSize(1754, 1240));
    for (const QColor &c : {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(221, 221, 221)})
        QVERIFY(pixelsOf(page, c) > 500);

    const QString pdf = folder.folder.file(QStringLiteral("mapa.pdf"));
    report.save(pdf, false);
    const QString text = TestSupport::pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Classificação de risco pelo IIP – AC – Março 2026")), qPrintable(text));
    for (const char *s : {"Legenda", "Baixo: 2", "Médio: 1", "Alto: 2", "Sem classificação: 1", "Sem levantamento: 17",
                          "Sem contorno na malha (1):", "Nova (1299999): Alto", "Malha municipal: IBGE"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    // Each page ends in a form feed in the extracted text, so one form feed means one page.
    QCOMPARE(text.count(QLatin1Char('\f')), 1); // one page
}

void TestRiskMap::windowPointsClicksZoomsAndPrints()
{
    StateAppFixture f;
    insertAcre(f.state);
    DataSet &kavel = *f.app->Data()->ADOQueryKavel;
    // The rows inserted by insertAcre become visible only after this reread; record 2, Cruzeiro do
    // Sul, then decides the UF and period that the window opens on.
    kavel.postAndReread();
    kavel.moveTo(2); // Cruzeiro do Sul, Março 2026
    click(f, QStringLiteral("Mapa de risco"));
    TFormMapaRisco *window = f.app->FormMapaRisco();
    QVERIFY(window->isVisible());
    QVERIFY(window->map());
    QCOMPARE(window->map()->title(), QStringLiteral("Classificação de risco pelo IIP – AC – Março 2026"));
    QVERIFY(TestSupport::findByCaption(window, QStringLiteral("Estado inteiro")));
    QStringList legend;
    for (QLabel *l : window->findChildren<QLabel *>())
        legend << l->text();
    QVERIFY(legend.contains(QStringLiteral("Alto: 1")));
    QVERIFY(legend.contains(QStringLiteral("Sem levantamento: 17")));
    QVERIFY(legend.contains(QStringLiteral("Malha municipal: IBGE")));
    // Every control in the window must carry a name.
    QVERIFY(TestSupport::unnamedControls(window).isEmpty());

    // Pointing at Rio Branco tells its figures; clicking it makes its row current.
    RiskMapView *view = window->view();
    // The view is sized before its transform is read, so the interior pixel matches what is
    // painted.
    view->resize(800, 600);
    const auto *rioBranco = MunicipalMesh::country().find(1200401);
    const std::optional<QPoint> p = interiorPixel(rioBranco->path, view->transform());
    QVERIFY(p);
    const QString tip = view->tipAt(*p);
    QVERIFY2(tip.contains(QStringLiteral("Rio Branco")), qPrintable(tip));
    QVERIFY(tip.contains(QStringLiteral("IIP: ") + TestSupport::local(QStringLiteral("4.5"))));
    QVERIFY(tip.contains(QStringLiteral("IB: ") + TestSupport::local(QStringLiteral("6.2"))));
    QVERIFY(tip.contains(QStringLiteral("Classe: Alto")));
    f.showTab(QStringLiteral("Classificação"));
    QTest::mouseClick(view, Qt::LeftButton, {}, *p);
    // Clicking moves the current record to Rio Branco's row and switches from "Classificação" to
    // the first tab.
    QCOMPARE(kavel.recNo(), 1);
    QCOMPARE(kavel.asText(QStringLiteral("Municipio")), QStringLiteral("Rio Branco"));
    QCOMPARE(f.window()->findChild<QTabWidget *>()->currentIndex(), 0);
    QCOMPARE(f.window()->recordViewLabel(), QStringLiteral("Registro n°  1  de  9"));

    // Zoom with the wheel about a point, then the whole state again.
    const QTransform whole = view->transform();
    // An angle delta of 240 is two standard wheel steps of 120; the view must zoom by more than
    // 1.5 while keeping the point under the pointer.
    QWheelEvent wheel(QPointF(*p), view->mapToGlobal(QPointF(*p)), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    QVERIFY(view->transform().m11() > whole.m11() * 1.5);
    QVERIFY(view->tipAt(*p).contains(QStringLiteral("Rio Branco"))); // zoomed about the pointer
    QTest::mouseClick(TestSupport::findByCaption(window, QStringLiteral("Estado inteiro")), Qt::LeftButton);
    // "Estado inteiro" must give back exactly the transform from before the zoom.
    QCOMPARE(view->transform(), whole);

    // Another UF and period through the lists.
    window->findChild<QComboBox *>()->setCurrentText(TFormMapaRisco::wholeCountry());
    QCOMPARE(window->map()->uf(), QString());
    QVERIFY(window->map()->areas().size() > 5500);

    // Printed as PNG through the output choices.
    const QString png = f.state.folder.file(QStringLiteral("mapa.png"));
    // The queued answers are used in order: first the output kind, then the file name.
    Dialogs::answerNext(ReportEngine::outputName(ReportEngine::Output::PngFile));
    Dialogs::answerNext(png);
    QTest::mouseClick(TestSupport::findByCaption(window, QStringLiteral("Imprimir")), Qt::LeftButton);
    // Printing must report no error.
    QVERIFY(f.errors().isEmpty());
    const QImage image(png);
    QCOMPARE(image.size(), QSize(1754, 1240));
}

QTEST_MAIN(TestRiskMap)
#include "tst_riskmap.moc"
