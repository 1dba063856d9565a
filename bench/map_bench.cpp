// Speed of the risk map of the whole country: reading the built-in mesh,
// drawing its 5,564 outlines on a screen-sized image as the window does, and
// writing the page as PDF as "mapa" does. Each is set against a floor
// measured in the same run: the same polygons, already in device
// coordinates, filled and outlined by QPainter with nothing else around them.
// Prints medians and their ratios.

#include "state/map/MunicipalMesh.h"
#include "state/map/RiskMap.h"
#include "state/map/RiskMapPainter.h"
#include "state/map/RiskMapReport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

namespace {

double medianMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void line(const char *what, double ms, double floorMs)
{
    std::printf("%-34s median %9.1f ms   floor %9.1f ms   ratio %5.2f\n", what, ms, floorMs, ms / floorMs);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = 7;

    QElapsedTimer timer;
    timer.start();
    const MunicipalMesh &mesh = MunicipalMesh::country();
    const double readMs = timer.nsecsElapsed() / 1e6;

    // A survey of every municipality with an outline, with IIPs spread over the classes.
    QVector<SurveyRows::Row> rows;
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> iip(0.0, 6.0);
    for (const auto &o : mesh.outlines()) {
        SurveyRows::Row r;
        r.row = int(rows.size());
        r.code = o.code;
        r.name = o.name;
        r.uf = o.uf;
        r.period = QStringLiteral("1º ciclo 2026");
        r.iip = std::round(iip(random) * 10) / 10;
        r.ib = *r.iip * 1.3;
        rows.push_back(r);
    }
    timer.restart();
    const RiskMap map(mesh, rows, QString(), QStringLiteral("1º ciclo 2026"));
    const double modelMs = timer.nsecsElapsed() / 1e6;

    // The floor's polygons: already in the image's coordinates, grouped by colour.
    const QSize screen(1280, 900);
    const QTransform transform =
        RiskMapPainter::fit(map.bounds(), QRectF(QPointF(8, 8), QSizeF(screen) - QSizeF(16, 16)));
    std::vector<std::pair<QColor, std::vector<QPolygonF>>> groups;
    for (const auto &a : map.areas()) {
        const QColor colour = MunicipalRisk::colour(a.risk);
        if (groups.empty() || groups.back().first != colour)
            groups.push_back({colour, {}});
        for (const QPolygonF &p : a.outline->path.toSubpathPolygons(transform))
            groups.back().second.push_back(p);
    }
    const auto paintFloor = [&groups](QPainter &painter) {
        painter.setPen(QPen(QColor(90, 90, 90), 0));
        for (const auto &[colour, polygons] : groups) {
            painter.setBrush(colour);
            for (const QPolygonF &p : polygons)
                painter.drawPolygon(p);
        }
    };

    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    const double screenMs = medianMs(rounds, [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        RiskMapPainter::paintAreas(painter, map, transform);
    });
    const double screenFloorMs = medianMs(rounds, [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintFloor(painter);
    });

    QTemporaryDir dir;
    const RiskMapReport report(map);
    const QString pdf = dir.filePath(QStringLiteral("mapa.pdf"));
    const double pdfMs = medianMs(rounds, [&] { report.save(pdf, false); });
    const double pdfFloorMs = medianMs(rounds, [&] {
        QPdfWriter writer(dir.filePath(QStringLiteral("piso.pdf")));
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        painter.scale(writer.width() / double(screen.width()), writer.width() / double(screen.width()));
        paintFloor(painter);
    });
    const double pngMs = medianMs(rounds, [&] { report.save(dir.filePath(QStringLiteral("mapa.png")), true); });

    std::printf("Malha: %lld contornos, leitura e projeção %.1f ms, mapa %.1f ms (%d rodadas, medianas)\n",
                static_cast<long long>(mesh.outlines().size()), readMs, modelMs, rounds);
    line("Brasil na tela (1280x900)", screenMs, screenFloorMs);
    line("Brasil em PDF (página A4)", pdfMs, pdfFloorMs);
    std::printf("%-34s median %9.1f ms\n", "Brasil em PNG (1754x1240)", pngMs);
    std::printf("Metas: tela < 300 ms: %s; PDF < 2000 ms: %s\n", screenMs < 300 ? "sim" : "NÃO",
                pdfMs < 2000 ? "sim" : "NÃO");
    return 0;
}
