/*
 * Keeps named report factories and text parameters, and runs a report to the output the user
 * picks: a printer, a preview, a PDF file, or a PNG file for a picture report. executeReport()
 * asks for the output, then for a file name or a printer, and hands the device to render().
 * render() takes a layout from the factory and paints it through ReportPainting while a
 * StatusWindow reports each page. A cancelled page throws Cancelled, which executeReport() catches
 * and answers with a message.
 */
#include "common/report/ReportEngine.h"

#include "common/DialogQuestions.h"
#include "common/Dialogs.h"
#include "common/SafeFile.h"
#include "common/StepError.h"
#include "common/report/PictureReport.h"
#include "common/report/ReportOutputDialog.h"
#include "common/report/ReportPainting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>

namespace {

// The report's pages stopped by "Cancelar".
struct Cancelled
{};

// A window telling which page is being produced, with "Cancelar": a
// cancelled PDF file is not written, a cancelled print job is dropped.
class StatusWindow
{
public:
    StatusWindow(QPagedPaintDevice &device, const QString &title, const QString &pattern, bool cancellable)
        : m_device(device), m_pattern(pattern)
    {
        // Without a way to cancel, a test's run shows nothing.
        if (Dialogs::isScripted() && !cancellable)
            return;
        // A range of 0 to 0 makes the dialog a busy indicator with no percentage; the unique_ptr
        // closes it when the status window goes.
        m_dialog = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Cancelar"), 0, 0);
        m_dialog->setWindowTitle(title);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setMinimumWidth(240);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        if (!cancellable)
            m_dialog->setCancelButton(nullptr);
    }
    void page(int number)
    {
        if (!m_dialog)
            return;
        // Every %p in the pattern becomes the page number: a pattern "Página %p" on page 3 reads
        // "Página 3".
        m_dialog->setLabelText(QString(m_pattern).replace(QLatin1String("%p"), QString::number(number)));
        m_dialog->show();
        // Processing events here paints the dialog and lets a click on Cancelar be seen between
        // pages.
        QCoreApplication::processEvents();
        if (!m_dialog->wasCanceled())
            return;
        // Only a printer has a job to abort; the exception then unwinds through the painting up to
        // executeReport().
        if (auto *printer = dynamic_cast<QPrinter *>(&m_device))
            printer->abort();
        throw Cancelled{};
    }

private:
    QPagedPaintDevice &m_device;
    QString m_pattern;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

ReportEngine::ReportEngine(ReportCaptions captions) : m_captions(std::move(captions))
{}

ReportEngine::~ReportEngine() = default;

void ReportEngine::addReport(const QString &name, Factory factory)
{
    // A name added again replaces the earlier factory.
    m_factories[name] = std::move(factory);
}

void ReportEngine::setParam(const QString &name, const QString &value)
{
    m_params[name] = value;
}

QString ReportEngine::outputName(Output output)
{
    switch (output) {
    case Output::Printer:
        return QStringLiteral("printer");
    case Output::Preview:
        return QStringLiteral("preview");
    case Output::PngFile:
        return QStringLiteral("png");
    case Output::PdfFile:
        break;
    }
    // Any value that the switch does not return for also ends here, as "pdf".
    return QStringLiteral("pdf");
}

const ReportEngine::Factory &ReportEngine::factory(const QString &name) const
{
    const auto it = m_factories.find(name);
    if (it == m_factories.end())
        throw StepError(QStringLiteral("Relatório '%1' não encontrado.").arg(name));
    return it->second;
}

int ReportEngine::render(const QString &name, QPagedPaintDevice &device, const QString &pageCaption)
{
    return render(name, device, pageCaption, false);
}

int ReportEngine::render(const QString &name, QPagedPaintDevice &device, const QString &pageCaption, bool cancellable)
{
    // The layout is taken from the factory for this run alone and is destroyed when render()
    // returns.
    std::unique_ptr<ReportLayout> layout = factory(name)();
    StatusWindow status(device, m_captions.status, pageCaption.isEmpty() ? m_captions.generating : pageCaption,
                        cancellable);
    // The status window's page() runs as each page starts and may throw Cancelled out of the
    // painting.
    return ReportPainting::paint(*layout, device, m_params, [&status](int page) { status.page(page); });
}

QString ReportEngine::proposedFileName(const QString &name, const QString &suffix) const
{
    // A layout is made only to read its title; a report without a title is named by its report
    // name.
    QString title = factory(name)()->title();
    if (title.isEmpty())
        title = name;
    QStringList texts;
    for (const QString &param : m_captions.pdfNameParams)
        if (const QString text = m_params.value(param).trimmed(); !text.isEmpty())
            texts << text;
    // The parameter texts join the name only when every listed parameter has one: a title T with
    // texts 12 and X becomes "T - 12-X", while one missing text leaves just T.
    if (!texts.isEmpty() && texts.size() == m_captions.pdfNameParams.size())
        title += QStringLiteral(" - ") + texts.join(QLatin1Char('-'));
    // Whatever the texts hold, the name stays one plain file inside the folder.
    return SafeFile::cleanName(title) + QLatin1Char('.') + suffix;
}

QString ReportEngine::outputFileName(const QString &name, QWidget *parent, const QString &choice,
                                     const QString &filter) const
{
    // The suffix comes from the filter text: "*.pdf" gives "pdf".
    const QString suffix = QFileInfo(filter).suffix();
    // The documents folder is made when it is missing, so the dialog opens in it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    QString file = Dialogs::saveFileName(parent, choice, QDir(documents).filePath(proposedFileName(name, suffix)),
                                         QStringLiteral("%1 (%2)").arg(choice, filter), suffix);
    // An empty name means the dialog was cancelled; a name that has its own extension is kept as
    // typed.
    if (file.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    // A name without an extension gets one; the file it then names was not
    // the one the dialog asked about, so replacing it is asked here.
    file += QLatin1Char('.') + suffix;
    DialogQuestions ask(parent);
    // A refused replacement gives an empty name, which the callers take as cancelled.
    return SafeFile::mayReplace(ask, file) ? file : QString();
}

void ReportEngine::executeReport(const QString &name, QWidget *parent)
{
    // An unknown report fails before anything is asked.
    const std::unique_ptr<ReportLayout> layout = factory(name)();
    const auto *picture = dynamic_cast<const PictureReport *>(layout.get());
    const QString choice = Dialogs::choose(m_captions.outputOptions, [&] {
                               ReportOutputDialog dialog(m_captions, picture != nullptr, parent);
                               return dialog.exec() == QDialog::Accepted ? QVariant(dialog.choice()) : QVariant();
                           }).toString();
    // A rejected output dialog gives an empty variant, hence an empty choice, and nothing is done.
    if (choice.isEmpty())
        return;

    if (picture && choice == outputName(Output::PngFile)) {
        const QString file = outputFileName(name, parent, m_captions.pngChoice, m_captions.pngFilter);
        if (file.isEmpty())
            return;
        // The PNG holds the picture at its own size on white.
        SafeFile::writeTo(file, [&](QIODevice &out) {
            if (!picture->image().save(&out, "PNG"))
                throw StepError(QStringLiteral("Não foi possível gravar o arquivo '%1'.").arg(file));
        });
        return;
    }
    if (choice == outputName(Output::PdfFile)) {
        const QString file = outputFileName(name, parent, m_captions.pdfChoice, m_captions.pdfFilter);
        if (file.isEmpty())
            return;
        try {
            SafeFile::writeTo(file, [&](QIODevice &out) {
                QPdfWriter writer(&out);
                writer.setTitle(m_captions.jobTitle);
                // The 600 dpi resolution sets the device scale that ReportCanvas uses, about 23.6
                // units per millimetre.
                writer.setResolution(600);
                // Cancellable, so the page window offers Cancelar; a Cancelled exception leaves
                // the writeTo callback unfinished and is caught below.
                render(name, writer, QString(), true);
            });
        } catch (const Cancelled &) {
            Dialogs::message(parent, m_captions.status, m_captions.cancelled);
        }
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_captions.jobTitle);
    if (choice == outputName(Output::Preview)) {
        Dialogs::choose(m_captions.preview, [&] {
            QPrintPreviewDialog preview(&printer, parent);
            preview.setWindowTitle(m_captions.preview);
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                             [&](QPrinter *p) { render(name, *p); });
            preview.exec();
            return QVariant();
        });
        return;
    }
    // The print dialog's answer comes back as a bool; a rejected dialog prints nothing.
    const bool accepted = Dialogs::choose(QStringLiteral("Imprimir"), [&] {
                              QPrintDialog dialog(&printer, parent);
                              return QVariant(dialog.exec() == QDialog::Accepted);
                          }).toBool();
    if (!accepted)
        return;
    try {
        // Printing shows the printing caption for each page and may be cancelled, which aborts the
        // printer's job.
        render(name, printer, m_captions.printing, true);
    } catch (const Cancelled &) {
        Dialogs::message(parent, m_captions.status, m_captions.cancelled);
    }
}
