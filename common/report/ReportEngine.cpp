#include "common/report/ReportEngine.h"

#include "common/DialogQuestions.h"
#include "common/Dialogs.h"
#include "common/SafeFile.h"
#include "common/StepError.h"
#include "common/report/PictureReport.h"
#include "common/report/ReportOutputDialog.h"
#include "common/report/ReportPainting.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// A small window telling which page is being produced.
class StatusWindow
{
public:
    StatusWindow(QWidget *parent, const QString &title, const QString &pattern) : m_pattern(pattern)
    {
        if (Dialogs::isScripted())
            return;
        m_dialog = std::make_unique<QDialog>(parent);
        m_dialog->setWindowTitle(title);
        auto *layout = new QVBoxLayout(m_dialog.get());
        m_label = new QLabel(m_dialog.get());
        m_label->setMinimumWidth(240);
        layout->addWidget(m_label);
        m_dialog->show();
    }
    void page(int number)
    {
        if (!m_label)
            return;
        m_label->setText(QString(m_pattern).replace(QLatin1String("%p"), QString::number(number)));
        m_label->repaint();
    }

private:
    QString m_pattern;
    std::unique_ptr<QDialog> m_dialog;
    QLabel *m_label = nullptr;
};

} // namespace

ReportEngine::ReportEngine(ReportCaptions captions) : m_captions(std::move(captions))
{}

ReportEngine::~ReportEngine() = default;

void ReportEngine::addReport(const QString &name, Factory factory)
{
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
    std::unique_ptr<ReportLayout> layout = factory(name)();
    StatusWindow status(nullptr, m_captions.status, pageCaption.isEmpty() ? m_captions.generating : pageCaption);
    return ReportPainting::paint(*layout, device, m_params, [&status](int page) { status.page(page); });
}

QString ReportEngine::proposedFileName(const QString &name, const QString &suffix) const
{
    QString title = factory(name)()->title();
    if (title.isEmpty())
        title = name;
    QStringList texts;
    for (const QString &param : m_captions.pdfNameParams)
        if (const QString text = m_params.value(param).trimmed(); !text.isEmpty())
            texts << text;
    if (!texts.isEmpty() && texts.size() == m_captions.pdfNameParams.size())
        title += QStringLiteral(" - ") + texts.join(QLatin1Char('-'));
    // Whatever the texts hold, the name stays one plain file inside the folder.
    return SafeFile::cleanName(title) + QLatin1Char('.') + suffix;
}

QString ReportEngine::outputFileName(const QString &name, QWidget *parent, const QString &choice,
                                     const QString &filter) const
{
    const QString suffix = QFileInfo(filter).suffix();
    // The documents folder is made when it is missing, so the dialog opens in it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    QString file = Dialogs::saveFileName(parent, choice, QDir(documents).filePath(proposedFileName(name, suffix)),
                                         QStringLiteral("%1 (%2)").arg(choice, filter), suffix);
    if (file.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    // A name without an extension gets one; the file it then names was not
    // the one the dialog asked about, so replacing it is asked here.
    file += QLatin1Char('.') + suffix;
    DialogQuestions ask(parent);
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
    if (choice.isEmpty())
        return;

    if (picture && choice == outputName(Output::PngFile)) {
        const QString file = outputFileName(name, parent, m_captions.pngChoice, m_captions.pngFilter);
        if (file.isEmpty())
            return;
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
        SafeFile::writeTo(file, [&](QIODevice &out) {
            QPdfWriter writer(&out);
            writer.setTitle(m_captions.jobTitle);
            writer.setResolution(600);
            render(name, writer);
        });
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
    const bool accepted = Dialogs::choose(QStringLiteral("Imprimir"), [&] {
                              QPrintDialog dialog(&printer, parent);
                              return QVariant(dialog.exec() == QDialog::Accepted);
                          }).toBool();
    if (accepted)
        render(name, printer, m_captions.printing);
}
