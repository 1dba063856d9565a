// Writes the desktop icons of both programs from their own artwork: an SVG
// and a PNG per size, in the icon theme's folder layout.
//   nubrel_icons OUTPUT_FOLDER SIZE...
#include "municipal/app/Artwork.h"
#include "state/app/StateArtwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <functional>

namespace {

constexpr int svgSize = 64;

// Writes one SVG with a 64-unit view box, then one PNG per size, e.g. sizes 16 and 48 give
// "16x16/apps/<name>.png" and "48x48/apps/<name>.png". It stops with false at the first PNG that
// fails to save, and otherwise succeeds only if the SVG is non-empty.
bool writeIcons(const QDir &out, const QString &name, const std::function<void(QPainter &, qreal)> &paint,
                const QList<int> &sizes)
{
    const QString svgPath = out.filePath(QStringLiteral("scalable/apps/%1.svg").arg(name));
    out.mkpath(QStringLiteral("scalable/apps"));
    QSvgGenerator svg;
    svg.setFileName(svgPath);
    svg.setSize(QSize(svgSize, svgSize));
    svg.setViewBox(QRect(0, 0, svgSize, svgSize));
    svg.setTitle(name);
    {
        // The painter's scope closes before the size check, ending the painting so the SVG file is
        // written out.
        QPainter p(&svg);
        paint(p, svgSize);
    }
    for (int size : sizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        out.mkpath(folder);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            paint(p, size);
        }
        if (!image.save(out.filePath(folder + QStringLiteral("/%1.png").arg(name))))
            return false;
    }
    return QFileInfo(svgPath).size() > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program itself, so a folder and at least one size are needed.
    if (args.size() < 3) {
        std::fprintf(stderr, "Uso: nubrel_icons PASTA TAMANHO...\n");
        return 2;
    }
    QList<int> sizes;
    for (const QString &s : args.mid(2))
        sizes << s.toInt();
    const QDir out(args[1]);
    // The && skips the second program's icons once the first fails.
    const bool written = writeIcons(out, QStringLiteral("org.nubrel.Municipios"), Artwork::paintLogo, sizes)
                         && writeIcons(out, QStringLiteral("org.nubrel.Estados"), StateArtwork::paintLogo, sizes);
    if (!written) {
        std::fprintf(stderr, "Não foi possível gravar os ícones em %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
