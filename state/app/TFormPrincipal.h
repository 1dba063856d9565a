#pragma once

#include "common/DialogQuestions.h"

#include <QHash>
#include <QMainWindow>

class BoundLineEdit;
class QCheckBox;
class DataGrid;
class DeferredPage;
class NavigatorBar;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class ReportEngine;
class StateData;

namespace StateWindows {

// The state module's one window: the record view and the table view over
// the current result set, with import, classification, free queries, export
// and printing.
class TFormPrincipal : public QMainWindow
{
    Q_OBJECT

public:
    TFormPrincipal(StateData &data, ReportEngine &reports, QWidget *parent = nullptr);

    QString recordViewLabel() const;

    // Imports files opened from the desktop as "Importar dados" imports the
    // files chosen in its dialog, with the same questions and report.
    void importFiles(const QStringList &paths);
    QString tableViewLabel() const;
    // Shows the record view on the current row, with its position label.
    void showRecordView();

signals:
    void helpRequested();
    void creditsRequested();
    void mapRequested();
    void trendRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *topBar(QWidget *central);
    QWidget *recordView();
    QWidget *identityPanel(QWidget *page);
    QWidget *indicesPanel(QWidget *page);
    QWidget *riskClassesPanel(QWidget *page);
    QWidget *containersPanel(QWidget *page);
    QHBoxLayout *navigatorRow(QWidget *page);
    void buildTableView(QWidget *page);
    BoundLineEdit *box(const QString &field, const QString &caption, QWidget *parent);
    void updatePositionLabels();
    void showPeriodo();
    // Export and print cover stored rows only: a row being edited or entered
    // is stored first. Throws StepError, the row kept as typed, when it cannot be.
    void storePendingRow();

    void BtnImportarClick();
    void importPaths(const QStringList &paths);
    void BtnApagarClick();
    void ComboClassificacaoChange();
    void LabelConsultasClick();
    void BtnExportarClick();
    void BtnImprimirClick();

    StateData &m_data;
    ReportEngine &m_reports;
    QHash<QString, BoundLineEdit *> m_boxes; // by field name
    QTabWidget *m_tabs;
    NavigatorBar *m_navigator;
    DeferredPage *m_tableView;
    QString m_positionText; // what both position labels show
    DataGrid *m_gridKavel = nullptr;
    QLabel *m_labelRegistro1;
    QLabel *m_labelRegistro2 = nullptr;
    QLabel *m_periodo = nullptr;
    QComboBox *m_comboClassificacao = nullptr;
    QPlainTextEdit *m_memoConsulta = nullptr;
    DialogQuestions m_questions{this};
    QCheckBox *m_withTrend = nullptr;
};

} // namespace StateWindows
