#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

// The outcome of an action over many items, for instance an import of a
// thousand files: a heading with the counts, then one line per item in a
// list that scrolls, so that the dialog fits on the screen however many lines
// there are. The warning icon tells that some item failed.
class ReportListDialog : public QDialog
{
    Q_OBJECT

public:
    ReportListDialog(QWidget *parent, const QString &title, const QString &heading, const QStringList &lines,
                     bool warning);

    QLabel *heading() const { return m_heading; }
    QLabel *icon() const { return m_icon; }
    QListWidget *list() const { return m_list; }

private:
    QLabel *m_icon;
    QLabel *m_heading;
    QListWidget *m_list;
};
