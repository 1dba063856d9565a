/*
 * Builds the choice of where a report goes as radio buttons in one group box, above OK and Cancel,
 * and turns the checked button back into the text ReportEngine::outputName() gives for that
 * output. The PNG button exists only when offerImage is true, and Preview starts checked.
 */
#include "common/report/ReportOutputDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ReportOutputDialog::ReportOutputDialog(const ReportCaptions &captions, bool offerImage, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(captions.outputOptions);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Destino"), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_printer = new QRadioButton(QStringLiteral("Impressora"), group);
    m_preview = new QRadioButton(QStringLiteral("Visualizar na tela"), group);
    m_pdf = new QRadioButton(captions.pdfChoice, group);
    m_preview->setChecked(true);
    groupLayout->addWidget(m_printer);
    groupLayout->addWidget(m_preview);
    groupLayout->addWidget(m_pdf);
    if (offerImage) {
        m_png = new QRadioButton(captions.pngChoice, group);
        groupLayout->addWidget(m_png);
    }
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // In Portuguese whether or not the toolkit's own translations are installed.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // accepted and rejected close the dialog through accept() and reject(), so a caller's exec()
    // returns Accepted or Rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString ReportOutputDialog::choice() const
{
    if (m_printer->isChecked())
        return ReportEngine::outputName(ReportEngine::Output::Printer);
    // m_png stays nullptr unless offerImage was set, so it is tested before it is used.
    if (m_png && m_png->isChecked())
        return ReportEngine::outputName(ReportEngine::Output::PngFile);
    if (m_pdf->isChecked())
        return ReportEngine::outputName(ReportEngine::Output::PdfFile);
    // Preview is the fallback when no other button is checked, as it is when the dialog opens.
    return ReportEngine::outputName(ReportEngine::Output::Preview);
}
