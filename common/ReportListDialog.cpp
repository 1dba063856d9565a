/*
 * Builds a report dialog. A row at the top holds an icon and a word-wrapped heading, a scrolling
 * list holds one line per item, and an OK button closes it. The dialog then sizes itself to fit
 * the widest line and up to twenty rows, within four fifths of the screen.
 */
#include "common/ReportListDialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

ReportListDialog::ReportListDialog(QWidget *parent, const QString &title, const QString &heading,
                                   const QStringList &lines, bool warning)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_icon = new QLabel(this);
    // The warning flag picks both the icon and its accessible name; the icon is drawn at the
    // style's message box icon size.
    const QStyle::StandardPixmap kind = warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(kind, nullptr, this).pixmap(side, side));
    m_icon->setAccessibleName(warning ? QStringLiteral("Atenção") : QStringLiteral("Informação"));
    top->addWidget(m_icon, 0, Qt::AlignTop);
    m_heading = new QLabel(heading, this);
    m_heading->setWordWrap(true);
    // The heading can be selected so the user can copy its counts.
    m_heading->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    top->addWidget(m_heading, 1);
    layout->addLayout(top);

    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Arquivos"));
    // Every line is one text of the same height: laying out a thousand costs nothing.
    m_list->setUniformItemSizes(true);
    m_list->addItems(lines);
    layout->addWidget(m_list, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Giving the OK button focus lets Enter close the dialog at once.
    buttons->setFocus();

    // Wide enough for a line, never larger than most of the screen.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without any screen it assumes 1024×768; a screen with 1920×1080 available gives a largest
    // size of 1536×864.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize most(available.width() * 4 / 5, available.height() * 4 / 5);
    setMaximumSize(most);
    // At most twenty rows are counted for the height; the list scrolls for the rest.
    const int rows = std::min<int>(int(lines.size()), 20);
    // The widest line plus 60 px, and never less than 480: a widest line of 700 px gives 760, cut
    // down to most.width() when needed.
    const int wanted = std::max(m_list->sizeHintForColumn(0) + 60, 480);
    // The dialog's own hint plus the height of the counted rows, for example 20 rows of 18 px add
    // 360 px.
    resize(std::min(wanted, most.width()),
           std::min(sizeHint().height() + rows * m_list->sizeHintForRow(0), most.height()));
}
