#pragma once

#include "common/report/ReportLayout.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QPagedPaintDevice;
class QWidget;

// The texts of the engine's own windows.
struct ReportCaptions
{
    QString outputOptions = QStringLiteral("Opções de saída");
    QString status = QStringLiteral("Status do relatório");
    QString preview = QStringLiteral("Visualização");
    QString generating = QStringLiteral("Generating page %p");
    QString printing = QStringLiteral("Printing page %p");
    QString cancelled = QStringLiteral("Relatório cancelado: nenhum arquivo foi gravado e nada foi impresso.");
    QString jobTitle = QStringLiteral("Rave Report");
    QString pdfChoice = QStringLiteral("Adobe Acrobat (PDF)");
    QString pdfFilter = QStringLiteral("*.pdf");
    // Offered for reports of one picture.
    QString pngChoice = QStringLiteral("Imagem PNG");
    QString pngFilter = QStringLiteral("*.png");
    // The parameters whose texts follow the report's title in a proposed file
    // name, joined by '-': "<title> - <Municipio>-<UF>.pdf".
    QStringList pdfNameParams;
};

// Runs reports by name with text parameters. The user chooses the output:
// the printer, a preview on screen, or a PDF file.
class ReportEngine
{
public:
    enum class Output { Printer, Preview, PdfFile, PngFile };
    using Factory = std::function<std::unique_ptr<ReportLayout>()>;

    explicit ReportEngine(ReportCaptions captions);
    ~ReportEngine();

    void addReport(const QString &name, Factory factory);
    void setParam(const QString &name, const QString &value);

    // Asks for the output and produces the report there; a report of one
    // picture can also be saved as a PNG image. The pages of a PDF file or a
    // print job can be cancelled: no file is written, the job is dropped.
    // Throws StepError for an unknown report or an output that cannot be written.
    void executeReport(const QString &name, QWidget *parent = nullptr);

    // Paints a report onto a paged device; returns the number of pages.
    int render(const QString &name, QPagedPaintDevice &device, const QString &pageCaption = QString());

    // The answers of the output options dialog, for Dialogs::answerNext().
    static QString outputName(Output output);

private:
    int render(const QString &name, QPagedPaintDevice &device, const QString &pageCaption, bool cancellable);
    const Factory &factory(const QString &name) const;
    // "<title> - <Municipio>-<UF>.<suffix>", from the report's title and the parameters set.
    QString proposedFileName(const QString &name, const QString &suffix) const;
    // Asks for the output file: in the documents folder, with its extension,
    // proposing the report's name.
    QString outputFileName(const QString &name, QWidget *parent, const QString &choice, const QString &filter) const;

    ReportCaptions m_captions;
    std::map<QString, Factory> m_factories;
    ReportParams m_params;
};
