#pragma once

#include "common/DialogQuestions.h"
#include "state/KavelNarrowing.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

class QueryProgress;

class BoundLineEdit;
class QCheckBox;
class DataGrid;
class DeferredPage;
class NavigatorBar;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class ReportEngine;
class StateData;

namespace StateWindows {

class ReportingPage;
class ValidationPage;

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
    QString totalsLine() const;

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
    QWidget *filters(QWidget *parent);
    void reloadFilterChoices();
    void narrow();
    void showTotals();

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
    KavelNarrowing m_narrowing;
    QListWidget *m_ufFilter = nullptr;
    QListWidget *m_periodFilter = nullptr;
    QLabel *m_totais = nullptr;
    QTimer m_totalsTimer;
    QueryProgress *m_queryProgress = nullptr;
    // The last statement typed in "Consultas SQL" that the result set shows:
    // its totals come from its rows, since it runs once.
    QString m_typedStatement;
    ValidationPage *m_validation;
    ReportingPage *m_reporting;
    DialogQuestions m_questions{this};
    QCheckBox *m_withTrend = nullptr;
};

} // namespace StateWindows
